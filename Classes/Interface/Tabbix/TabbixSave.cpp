// SPDX-License-Identifier: MIT
// Saving the board into the player record (cell colours, the pop queue as JSON, level and
// score, and an MD5 digest over them) and rebuilding a board from it.

#if defined(__EMSCRIPTEN__)
// The browser build takes MD5 from libmd: libcrypto would add half a megabyte for it.
#include <md5.h>
#else
#include <openssl/evp.h>
#endif

#include <json/json.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Board/Scoring.h"
#include "Common/StringUtil.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/RecordBounds.h"
#include "User/TabbixDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

namespace {

constexpr size_t kCells = 100;
// A save queues at most the 100 cells, under 40 bytes each in the compact form the game
// writes; 64 KiB leaves room for a hand-formatted queue and still parses in a moment.
constexpr size_t kLongestListText = 64 * 1024;

constexpr int kHighestResumableLevel = record_bounds::kHighestLevel;
constexpr int kHighestResumableScore = record_bounds::kHighestScore;

std::string Md5Hex(const std::string& text) {
#if defined(__EMSCRIPTEN__)
    unsigned char digest[MD5_DIGEST_LENGTH];
    unsigned int length = MD5_DIGEST_LENGTH;
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    MD5Final(digest, &context);
#else
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        engine::log("MD5 of the saved board could not be computed");
        return std::string();
    }
#endif
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xf]);
    }
    return hex;
}

// The compact form: sorted members, no spaces, one final newline.
std::string ListToJson(const std::deque<_tagStarPos>& queue) {
    Json::Value list(Json::arrayValue);
    for (const _tagStarPos& entry : queue) {
        Json::Value item(Json::objectValue);
        item["_nIndex"] = entry._nIndex;
        item["col"] = entry.col;
        item["row"] = entry.row;
        list.append(item);
    }
    Json::Value root(Json::objectValue);
    root["list"] = list;
    return Json::FastWriter().write(root);
}

// A member as an unsigned integer, or false when it is absent or of another kind.
bool ReadUInt(const Json::Value& object, const char* name, unsigned& out) {
    const Json::Value& value = object[name];
    if (!value.isUInt())
        return false;
    out = value.asUInt();
    return true;
}

// Reads the saved pop queue. False when the text is not JSON (the queue stays as it is);
// a document without a "list" array gives no entries. Entries outside the board, and any
// past the hundredth, are dropped.
bool ParseSavedList(const std::string& text, std::vector<_tagStarPos>& out) {
    // A longer text is no save, and parsing it could take seconds and gigabytes.
    if (text.size() > kLongestListText) {
        engine::log("saved pop queue is %zu bytes, longer than any save; it is ignored",
                    text.size());
        return false;
    }
    Json::Value root;
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            engine::log("saved pop queue is not valid JSON; it is ignored");
            return false;
        }
    } catch (const Json::Exception&) {
        engine::log("saved pop queue could not be read; it is ignored");
        return false;
    }
    if (!root.isObject())
        return true;
    const Json::Value& list = root["list"];
    if (!list.isArray())
        return true;

    unsigned dropped = 0;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& item = list[i];
        unsigned row = 0, col = 0, index = 0;
        if (out.size() >= kCells || !item.isObject() || !ReadUInt(item, "row", row) ||
            !ReadUInt(item, "col", col) || row > 9 || col > 9) {
            ++dropped;
            continue;
        }
        if (!ReadUInt(item, "_nIndex", index))
            index = 0;
        out.push_back(_tagStarPos{int(row), int(col), int(std::min<unsigned>(index, INT_MAX))});
    }
    if (dropped > 0)
        engine::log("saved pop queue: %u entries outside the board or past 100 dropped", dropped);
    return true;
}

void ShowNumber(engine::LabelBMFont* label, int value) {
    if (label)
        label->setString(ConvertToStr(value));
}

}  // namespace

void Tabbix::saveCurStars() {
    // A board without tiles has reached its level end, which records the result; saved,
    // it would come back as a level that can never end.
    if (getLeftStarNum() == 0)
        return;
    TabbixDataMgr* record = getTabbixDataMgr();
    // The five keys of a save are one save: a kill keeps the old one or the new one whole.
    TabbixDataMgr::WriteGroup group(record);
    std::string text;
    text.reserve(kCells);
    for (const auto& row : m_pStars)
        for (const Star* star : row)
            text.push_back(star ? char('0' + star->getColor()) : '0');
    record->saveCurStarsToFile(text);
    record->setPauseLv(record->getLevel());
    record->setPauseScore(record->getCurScore());
    record->saveCurListRecToFile(m_deqListRec.empty() ? std::string() : ListToJson(m_deqListRec));

    std::string saved;
    record->getCurStars(saved);
    const std::string digest =
        Md5Hex(saved + ConvertToStr(record->getPauseLv()) + ConvertToStr(record->getPauseScore()) +
               record->getCurListRec());
    record->setCurStarsEnc(digest);
}

void Tabbix::SetListRec(const std::vector<_tagStarPos>& items) {
    m_deqListRec.clear();
    m_deqListRec.insert(m_deqListRec.end(), items.begin(), items.end());
    // Queued tiles are a group being eliminated: taps wait until it has popped.
    if (!m_deqListRec.empty())
        m_bEliminating = true;
}

void Tabbix::resume() {
    m_bInitRunning = false;
    if (m_pLayer)
        m_pLayer->SwitchControl(true);
    TabbixDataMgr* record = getTabbixDataMgr();
    std::string text;
    record->getCurStars(text);
    if (text.empty())
        return;

    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            RemoveFromScreen(m_pStars[row][col]);
            PutStar(row, col, nullptr);
        }
    }

    const std::string list = record->getCurListRec();
    if (!list.empty()) {
        std::vector<_tagStarPos> items;
        if (ParseSavedList(list, items))
            SetListRec(items);
    }

    // Out of range is absent: the board plays level 1 from 0, and the stored values stay
    // as they are until the next save replaces them.
    int level = record->getPauseLv();
    if (level > kHighestResumableLevel) {
        engine::log("saved pause level %d is past the highest level; the board resumes at level 1",
                    level);
        level = 1;
    } else if (level < 1) {
        engine::log("saved pause level %d is below 1; the board resumes at level 1", level);
        level = 1;
    }
    int score = record->getPauseScore();
    if (score > kHighestResumableScore) {
        engine::log("saved pause score %d is past the highest score; the board resumes at 0",
                    score);
        score = 0;
    } else if (score < 0) {
        engine::log("saved pause score %d is below 0; the board resumes at 0", score);
        score = 0;
    }
    record->setCurScore(score);
    record->setLevel(level);

    bool damaged = text.size() != kCells;
    for (size_t i = 0; i < kCells && i < text.size(); ++i) {
        const char ch = text[i];
        const int color = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
        if (color > 5 || (color == 0 && ch != '0'))
            damaged = true;
        if (color < 1 || color > 5 || !m_pLayer)
            continue;
        const int row = int(i / 10);
        const int col = int(i % 10);
        Star* star = Star::create(color, row, col);
        if (!star)
            continue;
        star->setPos(CellCenter(row, col));
        m_pLayer->addChild(star, 0);
        PutStar(row, col, star);
    }
    if (damaged)
        engine::log("saved board text is not 100 cells of 0 to 5; other cells stay empty");

    m_bStarUpdate = true;
    m_bReady = true;
    m_bPassNotified = false;
    setInitialState(std::make_unique<GameRunningState>(this));

    if (m_pLayer) {
        m_pLayer->StartBoardUpdate();
        m_pLayer->setDisplayedScore(score);
        ShowNumber(m_pLayer->getScoreLabel(), record->getCurScore());
        ShowNumber(m_pLayer->getMissionLabel(), level);
        ShowNumber(m_pLayer->getTargetScoreLabel(), record->getTargetScoreByLevel(level));
        m_pLayer->SwitchControl(true);
    }

    engine::Audio& audio = engine::Audio::instance();
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic("sounds/battle.mp3", true);
    audio.setBackgroundMusicVolume(record->getBackgroundMusic() == 1 ? 1.f : 0.f);

    // Queued pops run the level-end test themselves once they are done; without them an
    // empty board would wait for a tap that cannot come.
    m_bEndTestAfterResume = m_deqListRec.empty();
}
