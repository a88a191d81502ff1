// SPDX-License-Identifier: MIT
#include "TabbixDataMgr.h"

#include <cstdio>
#include <memory>

#include "Board/Scoring.h"
#include "User/RecordBounds.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/Settings.h"

namespace {

// Holds the player's values in memory, loaded from the settings store by the constructor, and
// sends changes back to it. Setters update their member first and then go through write, which
// stores and flushes at once or, while a WriteGroup lives, queues the pair until endWriteGroup
// sends the whole queue. Score rules are answered from two tables that init fills, plus a few
// fixed values. getTabbixDataMgr creates the single record on demand, so the store must be ready
// before its first call.
constexpr int kMinGroup = 2;
constexpr int kMaxGroup = 100;
// Ample for the longest key: 17 letters, up to 11 characters for an int with its sign, and the
// terminator make 29 bytes.
constexpr size_t kLevelKeyBytes = 64;
constexpr int kBoardCells = 100;

// (praise level, smallest group that earns it), scanned in order.
constexpr int kReduceLevels[][2] = {{0, 1}, {1, 4}, {2, 6}, {3, 8}, {4, 10}};

std::string LevelScoreKey(int level) {
    char key[kLevelKeyBytes];
    std::snprintf(key, sizeof key, "historyLevelScore%d", level);
    return key;
}

engine::Settings& Store() {
    return engine::Settings::instance();
}

int ReadInt(const char* key, int fallback = 0) {
    return Store().getIntegerForKey(key, fallback);
}

std::string ReadString(const char* key) {
    return Store().getStringForKey(key, "");
}

// Owns the one record; null until the first getTabbixDataMgr call and again after a reset.
std::unique_ptr<TabbixDataMgr> g_record;

/// One log line for a stored value out of range; returns what stands in for it.
int Absent(const char* key, int value, int fallback) {
    engine::log("record: \"%s\" = %d is out of range; it is treated as absent", key, value);
    return fallback;
}

}  // namespace

TabbixDataMgr::TabbixDataMgr() {
    m_nHistoryScore = ReadInt("historyTotalScore");
    // The count is read before the scores because it decides how many per-level keys are fetched.
    // A new record gets 1, and so one entry of 0.
    int levelCount = ReadInt("historyMaxLevel", 1);
    // A damaged count would read (and keep) billions of entries.
    if (!record_bounds::IsPlayableLevel(levelCount))
        levelCount = Absent("historyMaxLevel", levelCount, 1);
    // Levels count from 1 and the vector from 0, so the score of level n sits at n - 1; the
    // lookups below rely on that.
    for (int level = 1; level <= levelCount; ++level)
        m_vecHistoryLevelScore.push_back(Store().getIntegerForKey(LevelScoreKey(level), 0));

    m_nHammerCount = ReadInt("hammer_count");
    m_nResetCount = ReadInt("item_reset_count");
    m_nChangeColorCount = ReadInt("change_color_count");
    m_nLifeItemCount = ReadInt("item_life_count");
    m_strCurStarsEnc = ReadString("save_cur_stars_enc");
    m_strCurStars = ReadString("save_cur_stars");
    m_strListRec = ReadString("save_list_rec");
    m_nSoundFlag = ReadInt("tabbix_sound");
    m_strUserName = ReadString("save_user_name");
    m_strNickName = ReadString("save_nick_name");
    // When nothing is stored the current clock time stands in, so a new record does not seem to
    // have been left at time 0.
    m_nOffGameTm = ReadInt("offgame_time", engine::Director::instance().getClock().secondsNow());
    m_nCurEnergy = ReadInt("cur_energy");
    m_nCurEnergyTime = ReadInt("cur_energy_time");
    m_nCurMoney = ReadInt("cur_money");
    m_nHeadId = ReadInt("cur_headid");
    m_nMaxScore = ReadInt("max_score");
    m_nPlayerId = ReadInt("cur_playerid");
    m_strItemData = ReadString("items_data");
    m_strCharEnc = ReadString("char_enc");
    m_nPauseLv = ReadInt("pause_lv");
    m_nOfferTakenLv = ReadInt("x_offer_taken_lv");
    m_nPauseScore = ReadInt("pause_score");
    // Music and effects default to 1, matching their member initialisers, while most other
    // integers fall back to 0.
    m_nBackgroundMusic = ReadInt("back_ground_music", 1);
    m_nMusicEffect = ReadInt("music_effect", 1);
    m_nFailScore = ReadInt("fail_curscore");
    m_nFailLv = ReadInt("fail_curlv");
    m_nSuccessScore = ReadInt("success_score");
    m_nSuccessLv = ReadInt("success_lv");
    m_nHaveGetAward = ReadInt("have_get_award");
    m_nLastScore = ReadInt("last_lv_score");
    m_nLastGetAwardTime = ReadInt("last_get_award_time");
    m_strUserId = ReadString("user_id");
    // Must follow the reads, since it corrects the members they have just filled. The pause level
    // and score are not among them and stay as read.
    BoundPlayedValues();
    init();
}

void TabbixDataMgr::BoundPlayedValues() {
    // A pending passed or failed level and the last level's score are played from; out of
    // range they are absent (0, "none"), in memory only: the record keeps them until the
    // game writes these keys again.
    if (m_nSuccessLv != 0 && !record_bounds::IsPlayableLevel(m_nSuccessLv))
        m_nSuccessLv = Absent("success_lv", m_nSuccessLv, 0);
    // Level and score are judged separately: a pending level 5 with a negative score stays
    // pending, with score 0. Level 0 means none and passes without a log line, while 14557 is one
    // past the highest level and becomes 0.
    if (!record_bounds::IsPlayableScore(m_nSuccessScore))
        m_nSuccessScore = Absent("success_score", m_nSuccessScore, 0);
    if (m_nFailLv != 0 && !record_bounds::IsPlayableLevel(m_nFailLv))
        m_nFailLv = Absent("fail_curlv", m_nFailLv, 0);
    if (!record_bounds::IsPlayableScore(m_nFailScore))
        m_nFailScore = Absent("fail_curscore", m_nFailScore, 0);
    if (!record_bounds::IsPlayableScore(m_nLastScore))
        m_nLastScore = Absent("last_lv_score", m_nLastScore, 0);
}

bool TabbixDataMgr::init() {
    m_mapReduceScore.clear();
    for (int n = kMinGroup; n <= kMaxGroup; ++n)
        m_mapReduceScore[n] = board::GroupPoints(n);
    // Starts at 1 because a leftover of 0 is answered directly by getScoreByLeftNum.
    m_mapLeftScore.clear();
    for (int left = 1; left <= 9; ++left)
        m_mapLeftScore[left] = board::LeftoverBonus(left);
    return true;
}

// ---- rules -----------------------------------------------------------------------------

int TabbixDataMgr::getScoreByReduceNum(int n) const {
    // Sizes without an entry, such as 1 or 101, give 0; find avoids adding entries for them.
    auto it = m_mapReduceScore.find(n);
    return it == m_mapReduceScore.end() ? 0 : it->second;
}

// For n = 4 this appends 5, 15, 25 and 35, which add up to 80, the points of a group of four. It
// only appends, so a caller wanting just this group passes an empty deque.
void TabbixDataMgr::GetScores(int n, std::deque<int>& out) const {
    if (n < kMinGroup || n > kMaxGroup)
        return;
    // The first two steps are literals because the table has no entry for 1: the difference for
    // the second tile would come out as 20 rather than 15.
    out.push_back(5);
    out.push_back(15);
    for (int i = 3; i <= n; ++i)
        out.push_back(getScoreByReduceNum(i) - getScoreByReduceNum(i - 1));
}

int TabbixDataMgr::getScoreByLeftNum(int left) const {
    // Answered before the table lookup, which would find no entry for 0 and return no bonus.
    if (left == 0)
        return 2500;
    auto it = m_mapLeftScore.find(left);
    return it == m_mapLeftScore.end() ? 0 : it->second;
}

// Keeps overwriting the level while thresholds are met: n = 7 passes 1, 4 and 6 and ends at 2.
// Sizes of 10 and up give 4, and sizes below 4 give 0.
int TabbixDataMgr::getReduceLv(int n) const {
    int level = 0;
    for (const auto& row : kReduceLevels)
        if (n >= row[1])
            level = row[0];
    return level;
}

int TabbixDataMgr::getTargetScoreByLevel(int level) const {
    return board::TargetScore(level);
}

// Leaves the list record, the encoded board and the pause values as they are; clearStoredSave is
// the call that forgets the save itself.
void TabbixDataMgr::clearData() {
    m_nCurScore = 0;
    m_nLevel = 1;
    m_strCurStars.clear();
}

// ---- best scores -----------------------------------------------------------------------

void TabbixDataMgr::setHistoryScore(int score) {
    if (score <= m_nHistoryScore)
        return;
    m_nHistoryScore = score;
    // The count of per-level entries goes with the best total it belongs to.
    WriteGroup group(this);
    writeInt("historyTotalScore", score);
    // The next load reads this many per-level entries: a value of 7 fetches the keys for levels 1
    // to 7.
    writeInt("historyMaxLevel", m_nLevel);
}

int TabbixDataMgr::getHistoryLevelScoreByLevel(int level) const {
    // The test for levels below 1 comes first because 0 would pass the size test and then wrap
    // around to a huge index.
    if (level < 1 || size_t(level) > m_vecHistoryLevelScore.size())
        return 0;
    return m_vecHistoryLevelScore[size_t(level) - 1];
}

// With three entries, level 2 overwrites, level 4 appends and level 5 is refused. Refusing gaps
// keeps each score at index level - 1. The score is stored as given, even when lower than the old
// one, so comparing is up to the caller.
void TabbixDataMgr::setHistoryLevelScore(int level, int score) {
    const std::string key = LevelScoreKey(level);
    const size_t count = m_vecHistoryLevelScore.size();
    if (level >= 1 && size_t(level) <= count) {
        m_vecHistoryLevelScore[size_t(level) - 1] = score;
    } else if (level >= 1 && size_t(level) == count + 1) {
        m_vecHistoryLevelScore.push_back(score);
    } else {
        engine::log("setHistoryLevelScoreByLevel error, level=%d score=%d", level, score);
        return;
    }
    writeInt(key, score);
}

// ---- stored values ---------------------------------------------------------------------

void TabbixDataMgr::writeInt(const std::string& key, int value) {
    write(key, int32_t(value));
}

void TabbixDataMgr::writeString(const std::string& key, const std::string& value) {
    write(key, value);
}

void TabbixDataMgr::write(const std::string& key, engine::Settings::Value value) {
    // Inside a group the pair is only queued, in call order. The member already has its new value,
    // so getters are ahead of the store until the outermost group ends.
    if (m_nWriteGroups > 0) {
        m_vecPendingWrites.emplace_back(key, std::move(value));
        return;
    }
    Store().setValues({{key, std::move(value)}});
    Store().flush();
}

TabbixDataMgr::WriteGroup::WriteGroup(TabbixDataMgr* record) : m_pRecord(record) {
    // A null record turns the group into a no-op; the destructor makes the same test.
    if (m_pRecord)
        ++m_pRecord->m_nWriteGroups;
}

// Ending the group in the destructor means that an early return from the scope still stores what
// was queued.
TabbixDataMgr::WriteGroup::~WriteGroup() {
    if (m_pRecord)
        m_pRecord->endWriteGroup();
}

void TabbixDataMgr::endWriteGroup() {
    // Groups nest by counting: with two open, the inner end takes the count from 2 to 1 and keeps
    // the queue, and the outer end reaches 0 and stores it. A group that wrote nothing causes no
    // flush.
    if (--m_nWriteGroups > 0 || m_vecPendingWrites.empty())
        return;
    std::vector<std::pair<std::string, engine::Settings::Value>> writes;
    // Swapping empties the member queue before the store is called, so the next group cannot send
    // these pairs again.
    writes.swap(m_vecPendingWrites);
    Store().setValues(writes);
    Store().flush();
}

// Defines a setter that takes any value as it comes, with no range check or comparison. The member
// changes before the write, so getters agree with the caller even inside a group.
#define TABBIX_INT_SETTER(Setter, member, key) \
    void TabbixDataMgr::Setter(int v) {        \
        member = v;                            \
        writeInt(key, v);                      \
    }
#define TABBIX_STRING_SETTER(Setter, member, key)      \
    void TabbixDataMgr::Setter(const std::string& v) { \
        member = v;                                    \
        writeString(key, v);                           \
    }

// Each key must be the one the constructor reads into the same member; otherwise the value would
// be stored but not come back on the next load.
TABBIX_INT_SETTER(setCurMoney, m_nCurMoney, "cur_money")
TABBIX_INT_SETTER(setHammerCount, m_nHammerCount, "hammer_count")
TABBIX_INT_SETTER(setChangeColorCount, m_nChangeColorCount, "change_color_count")
TABBIX_INT_SETTER(setResetCount, m_nResetCount, "item_reset_count")
TABBIX_INT_SETTER(setLifeItemCount, m_nLifeItemCount, "item_life_count")
TABBIX_INT_SETTER(setLastScore, m_nLastScore, "last_lv_score")
TABBIX_INT_SETTER(setPauseLv, m_nPauseLv, "pause_lv")
TABBIX_INT_SETTER(setOfferTakenLv, m_nOfferTakenLv, "x_offer_taken_lv")
TABBIX_INT_SETTER(setPauseScore, m_nPauseScore, "pause_score")
TABBIX_INT_SETTER(setSuccessLv, m_nSuccessLv, "success_lv")
TABBIX_INT_SETTER(setSuccessScore, m_nSuccessScore, "success_score")
TABBIX_INT_SETTER(setFailLv, m_nFailLv, "fail_curlv")
TABBIX_INT_SETTER(setFailScore, m_nFailScore, "fail_curscore")
TABBIX_INT_SETTER(setBackgroundMusic, m_nBackgroundMusic, "back_ground_music")
TABBIX_INT_SETTER(setMusicEffect, m_nMusicEffect, "music_effect")
TABBIX_INT_SETTER(setHaveGetAward, m_nHaveGetAward, "have_get_award")
TABBIX_INT_SETTER(setLastGetAwardTime, m_nLastGetAwardTime, "last_get_award_time")
TABBIX_INT_SETTER(setCurEnergyTime, m_nCurEnergyTime, "cur_energy_time")
TABBIX_INT_SETTER(set_SoundFlag, m_nSoundFlag, "tabbix_sound")
TABBIX_INT_SETTER(setCurEnergy, m_nCurEnergy, "cur_energy")
TABBIX_INT_SETTER(setMaxScore, m_nMaxScore, "max_score")
TABBIX_INT_SETTER(setOffGameTm, m_nOffGameTm, "offgame_time")
TABBIX_INT_SETTER(setHeadId, m_nHeadId, "cur_headid")
TABBIX_INT_SETTER(setPlayerId, m_nPlayerId, "cur_playerid")

TABBIX_STRING_SETTER(setUserId, m_strUserId, "user_id")
TABBIX_STRING_SETTER(setCharEnc, m_strCharEnc, "char_enc")
TABBIX_STRING_SETTER(setUserName, m_strUserName, "save_user_name")
TABBIX_STRING_SETTER(setNickName, m_strNickName, "save_nick_name")
TABBIX_STRING_SETTER(setItemData, m_strItemData, "items_data")
TABBIX_STRING_SETTER(setCurStarsEnc, m_strCurStarsEnc, "save_cur_stars_enc")
TABBIX_STRING_SETTER(saveCurStarsToFile, m_strCurStars, "save_cur_stars")
TABBIX_STRING_SETTER(saveCurListRecToFile, m_strListRec, "save_list_rec")

#undef TABBIX_INT_SETTER
#undef TABBIX_STRING_SETTER

void TabbixDataMgr::clearCurStars() {
    // Goes through writeString and so joins an open group. The zeros reach m_strCurStars only when
    // the record is loaded again.
    writeString("save_cur_stars", std::string(kBoardCells, '0'));
}

void TabbixDataMgr::clearStoredSave() {
    m_strCurStars.clear();
    m_strListRec.clear();
    m_strCurStarsEnc.clear();
    m_nPauseLv = 0;
    m_nPauseScore = 0;
    // Calls the store directly instead of write, so it takes effect at once even while a group is
    // open, ahead of anything that group has queued. The values equal what the constructor assumes
    // for absent keys.
    Store().setValues({{"save_cur_stars", std::string()},
                       {"save_list_rec", std::string()},
                       {"save_cur_stars_enc", std::string()},
                       {"pause_lv", 0},
                       {"pause_score", 0}});
    Store().flush();
}

// ---- the one record --------------------------------------------------------------------

TabbixDataMgr* getTabbixDataMgr() {
    if (!g_record)
        g_record = std::make_unique<TabbixDataMgr>();
    return g_record.get();
}

void resetTabbixDataMgrForTests() {
    // Destroys the record, so pointers from earlier calls, including one held by a live
    // WriteGroup, must not be used afterwards. The current score and level have no key of their
    // own and start over at 0 and 1.
    g_record.reset();
}
