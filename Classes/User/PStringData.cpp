// SPDX-License-Identifier: MIT
#include "PStringData.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"

namespace {

// Turns the text of eight XML files into in-memory tables and answers lookups from them. LoadConf
// reads each file into a string and hands it to that file's loader, which empties its table,
// parses the text and walks the row elements. The first two loaders can stop the run; a failure in
// a later one costs only its own tables. Lookups report a miss as null, empty text or 0, and the
// pointers they return lead into the table vectors, so they hold only until the next load or
// Clear. Gen stands apart and draws an ID from the weight table passed to it.
constexpr int kBoardSide = 10;

// Decimal text to int, truncated toward zero. A word reads 0; values beyond the int range
// are held at its ends so that a damaged file cannot make the conversion undefined.
int ReadNumber(const TiXmlElement* element, const char* name) {
    const char* text = element->Attribute(name);
    if (!text)
        return 0;
    // strtod stops at the first character that is not part of a number: "12.9" ends as 12, "-3.7"
    // as -3, "12abc" as 12.
    const double value = std::strtod(text, nullptr);
    // strtod accepts the text "nan". Both range tests below are false for NaN, so without this
    // line it would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The ends are compared as doubles, before the cast: "3000000000" returns 2147483647 here
    // instead of overflowing.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

std::string ReadText(const TiXmlElement* element, const char* name) {
    const char* text = element->Attribute(name);
    // Building a std::string from a null pointer is undefined, hence the test. An absent attribute
    // and an empty one look the same to the caller.
    return text ? std::string(text) : std::string();
}

// Each table's file, named in what the loaders log.
constexpr const char* kStringDataFile = "xml/stringdata.xml";
constexpr const char* kConfFile = "xml/conf.xml";
constexpr const char* kErrorFile = "xml/error.xml";
constexpr const char* kStartTypeFile = "xml/starttype.xml";
constexpr const char* kRotationFile = "xml/starttype1pos.xml";
constexpr const char* kGameLogicFile = "xml/gamelogic.xml";
constexpr const char* kGiftInfoFile = "xml/giftinfo.xml";
constexpr const char* kGiftDataFile = "xml/giftdata.xml";

// Parses `xml` (the text of `file`); false (with a line for text that is there but broken) when it
// is not a well-formed document. Empty text means the file could not be read, which is already
// logged by the reader.
bool Parse(TiXmlDocument& doc, const std::string& xml, const char* file) {
    if (xml.empty())
        return false;
    if (engine::parseXmlText(doc, xml, file))
        return true;
    if (!doc.Error())
        return false;  // not UTF-8: logged
    engine::log("%s: not well-formed XML (row %d): %s", file, doc.ErrorRow(), doc.ErrorDesc());
    return false;
}

// The rows of a section: its first child element named `first`, then every following
// sibling element whatever its name. Null when the section or the first row is absent.
const TiXmlElement* FirstRow(const TiXmlNode* parent, const char* section,
                             const char* first = "Param") {
    // Only the first section of this name is looked at; a second one with the same name is
    // ignored.
    const TiXmlElement* sectionElement = parent->FirstChildElement(section);
    return sectionElement ? sectionElement->FirstChildElement(first) : nullptr;
}

// A null row means zero rounds, so loaders pass the result of FirstRow straight in without testing
// it.
template <class Fn>
void ForEachRow(const TiXmlElement* row, Fn&& fn) {
    for (; row; row = row->NextSiblingElement())
        fn(row);
}

// Needs no final search for missing cells: exactly 100 entries, all on the board and none
// repeated, must cover all 100 cells.
bool IsCompleteBoardOrder(const std::deque<_tagStarPos>& order) {
    if (order.size() != size_t(kBoardSide * kBoardSide))
        return false;
    bool seen[kBoardSide][kBoardSide] = {};
    for (const _tagStarPos& pos : order) {
        // The range test has to come before the lookup in seen, since positions come straight from
        // the file and would index outside the array.
        if (pos.row < 0 || pos.row >= kBoardSide || pos.col < 0 || pos.col >= kBoardSide)
            return false;
        if (seen[pos.row][pos.col])
            return false;
        seen[pos.row][pos.col] = true;
    }
    return true;
}

// Failure is reported as empty text, which Parse takes as nothing to load, so callers need no
// separate error path.
std::string ReadConfFile(const char* path) {
    std::string text;
    if (!engine::FileUtils::instance().readAsset(path, text))
        text.clear();
    return text;
}

// Linear search over rows that have an index field; on duplicate indexes the row that comes first
// in the file wins. The result points into the table itself, so the table must be passed by
// reference and outlive the pointer. The front() call sits inside decltype and is not evaluated,
// so an empty table is fine.
template <class Table>
auto FindByIndex(const Table& table, int index) -> decltype(&table.front()) {
    for (const auto& row : table)
        if (row.index == index)
            return &row;
    return nullptr;
}

}  // namespace

// ---- loading ---------------------------------------------------------------------------

void PStringData::Clear() {
    m_mapText.clear();
    m_strServer.clear();
    m_mapError.clear();
    m_vecStartType.clear();
    m_deqRotationPos.clear();
    // Has to fall together with the deque, because an empty order is not a complete one.
    m_bRotationComplete = false;
    m_vecLogic.clear();
    m_vecGiftInfo.clear();
    m_vecGiftItem.clear();
    m_vecCoinItem.clear();
    m_vecShopItem.clear();
    m_vecShopGift.clear();
}

void PStringData::LoadConf() {
    // Emptying everything first matters for the early returns below: the tables they skip end up
    // empty rather than holding rows of a previous load.
    Clear();
    // A false result here ends the whole load, so without a usable string table no other file is
    // read. The next step does the same, but leaves the strings already loaded in place.
    if (!LoadStringData(ReadConfFile(kStringDataFile)))
        return;
    if (!LoadConfXml(ReadConfFile(kConfFile)))
        return;
    // From here on no result is checked: a broken file leaves its own tables empty and the
    // remaining files still load.
    LoadErrorXml(ReadConfFile(kErrorFile));
    LoadStartType(ReadConfFile(kStartTypeFile));
    LoadStartTypePos(ReadConfFile(kRotationFile));
    LoadGameLogic(ReadConfFile(kGameLogicFile));
    LoadGiftInfo(ReadConfFile(kGiftInfoFile));
    LoadGiftData(ReadConfFile(kGiftDataFile));
}

bool PStringData::LoadStringData(const std::string& xml) {
    m_mapText.clear();
    TiXmlDocument doc;
    // Only a failed parse or a missing "data" element counts as failure. A "data" element without
    // rows returns true with an empty table, and LoadConf goes on.
    if (!Parse(doc, xml, kStringDataFile) || !doc.FirstChildElement("data"))
        return false;
    ForEachRow(FirstRow(&doc, "data"), [this](const TiXmlElement* row) {
        // Assignment through the map means that the last row with a given Key wins. A row without
        // a Key is filed under 0.
        m_mapText[ReadNumber(row, "Key")] = ReadText(row, "Name");
    });
    return true;
}

bool PStringData::LoadConfXml(const std::string& xml) {
    m_strServer.clear();
    TiXmlDocument doc;
    if (!Parse(doc, xml, kConfFile) || !doc.FirstChildElement("data"))
        return false;
    // Each row overwrites the same string, so the last row decides, even when it has no IP and
    // leaves the text empty.
    ForEachRow(FirstRow(&doc, "data"),
               [this](const TiXmlElement* row) { m_strServer = ReadText(row, "IP"); });
    return true;
}

void PStringData::LoadErrorXml(const std::string& xml) {
    m_mapError.clear();
    TiXmlDocument doc;
    if (!Parse(doc, xml, kErrorFile))
        return;
    ForEachRow(FirstRow(&doc, "data", "Error"), [this](const TiXmlElement* row) {
        _tagErrorInfo info;
        info.id = ReadNumber(row, "ID");
        info.name = ReadText(row, "Name");
        info.des = ReadText(row, "Des");
        m_mapError[info.id] = info;
    });
}

// Rows stay in file order, duplicates included. Gen adds the weights up in that order.
void PStringData::LoadStartType(const std::string& xml) {
    m_vecStartType.clear();
    TiXmlDocument doc;
    if (!Parse(doc, xml, kStartTypeFile))
        return;
    ForEachRow(FirstRow(&doc, "data"), [this](const TiXmlElement* row) {
        _tagWeights weights;
        weights.ID = ReadNumber(row, "ID");
        weights.Weights = ReadNumber(row, "Weights");
        m_vecStartType.push_back(weights);
    });
}

void PStringData::LoadStartTypePos(const std::string& xml) {
    m_deqRotationPos.clear();
    TiXmlDocument doc;
    // Does not return on a failed parse as the other loaders do: the completeness flag and the log
    // line below must also be settled for an empty order.
    if (Parse(doc, xml, kRotationFile)) {
        ForEachRow(FirstRow(&doc, "data"), [this](const TiXmlElement* row) {
            _tagStarPos pos;
            // The file gives x and y; y becomes the row and x the column. Swapping them would
            // still pass the completeness check, but would transpose the order.
            pos.row = ReadNumber(row, "y");
            pos.col = ReadNumber(row, "x");
            pos._nIndex = 0;
            m_deqRotationPos.push_back(pos);
        });
    }
    m_bRotationComplete = IsCompleteBoardOrder(m_deqRotationPos);
    if (!m_bRotationComplete)
        engine::log(
            "%s: the rotation order does not name each of the 100 cells once (%zu "
            "entries); the rotation patterns are placing tiles row by row",
            kRotationFile, m_deqRotationPos.size());
}

// Repeated names are all kept, and GetConfData returns the first; this is the reverse of the map
// tables, where the last row wins.
void PStringData::LoadGameLogic(const std::string& xml) {
    m_vecLogic.clear();
    TiXmlDocument doc;
    if (!Parse(doc, xml, kGameLogicFile))
        return;
    ForEachRow(FirstRow(&doc, "data"), [this](const TiXmlElement* row) {
        _tagLogicConfData data;
        data.value = ReadNumber(row, "value");
        data.name = ReadText(row, "name");
        m_vecLogic.push_back(data);
    });
}

// One file fills four tables, each from its own section. All four are emptied before parsing, so a
// broken file clears them together, while a missing section leaves just its own table empty.
void PStringData::LoadGiftInfo(const std::string& xml) {
    m_vecGiftInfo.clear();
    m_vecGiftItem.clear();
    m_vecCoinItem.clear();
    m_vecShopItem.clear();
    TiXmlDocument doc;
    if (!Parse(doc, xml, kGiftInfoFile))
        return;
    ForEachRow(FirstRow(&doc, "giftinfo"), [this](const TiXmlElement* row) {
        _tagGiftInfo info;
        info.index = ReadNumber(row, "index");
        info.label = ReadNumber(row, "giftlabel");
        info.dec = ReadNumber(row, "giftdec");
        info.icon = ReadNumber(row, "gifticon");
        info.name = ReadText(row, "giftname");
        info.tip = ReadText(row, "gifttip");
        info.icon1 = ReadNumber(row, "icon1");
        info.item1 = ReadText(row, "item1");
        info.icon2 = ReadNumber(row, "icon2");
        info.item2 = ReadText(row, "item2");
        info.icon3 = ReadNumber(row, "icon3");
        info.item3 = ReadText(row, "item3");
        info.icon4 = ReadNumber(row, "icon4");
        info.item4 = ReadText(row, "item4");
        m_vecGiftInfo.push_back(info);
    });
    ForEachRow(FirstRow(&doc, "giftitem"), [this](const TiXmlElement* row) {
        _tagGiftItem item;
        item.index = ReadNumber(row, "index");
        item.label = ReadNumber(row, "giftlabel");
        item.dec = ReadNumber(row, "giftdec");
        item.icon = ReadNumber(row, "gifticon");
        item.tip = ReadText(row, "gifttip");
        item.name = ReadText(row, "giftname");
        m_vecGiftItem.push_back(item);
    });
    ForEachRow(FirstRow(&doc, "coinitem"), [this](const TiXmlElement* row) {
        _tagCoinItem item;
        item.index = ReadNumber(row, "index");
        item.coin = ReadText(row, "coin");
        item.num = ReadText(row, "num");
        item.num1 = ReadText(row, "num1");
        item.dec = ReadText(row, "dec");
        m_vecCoinItem.push_back(item);
    });
    // Label and icon are text in this section, whereas the two gift sections above read them as
    // numbers.
    ForEachRow(FirstRow(&doc, "shopitem"), [this](const TiXmlElement* row) {
        _tagShopItemConf item;
        item.index = ReadNumber(row, "index");
        item.label = ReadText(row, "giftlabel");
        item.icon = ReadText(row, "gifticon");
        item.name = ReadText(row, "name");
        m_vecShopItem.push_back(item);
    });
}

void PStringData::LoadGiftData(const std::string& xml) {
    m_vecShopGift.clear();
    TiXmlDocument doc;
    if (!Parse(doc, xml, kGiftDataFile))
        return;
    // Packs are top-level elements of the document with no section around them, so the walk starts
    // at the document and not through FirstRow.
    ForEachRow(doc.FirstChildElement("giftinfo"), [this](const TiXmlElement* pack) {
        _tagShopGift gift;
        gift.giftid = ReadNumber(pack, "giftid");
        // The inner walk fills the local gift through a reference and finishes before the pack is
        // copied into the table below. A pack without Param rows is still kept, so GetShopGift
        // finds it with an empty item list.
        ForEachRow(pack->FirstChildElement("Param"), [&gift](const TiXmlElement* row) {
            _tagGiftData data;
            data.itemconfid = ReadNumber(row, "itemconfid");
            data.num = ReadNumber(row, "num");
            data.index = ReadNumber(row, "index");
            gift.items.push_back(data);
        });
        m_vecShopGift.push_back(gift);
    });
}

// ---- lookups ---------------------------------------------------------------------------

std::string PStringData::GetData(int key) const {
    // find is used because operator[] would insert an entry for each unknown key and cannot be
    // called in a const method.
    auto it = m_mapText.find(key);
    return it == m_mapText.end() ? std::string() : it->second;
}

const _tagCoinItem* PStringData::GetCoinItem(int index) const {
    return FindByIndex(m_vecCoinItem, index);
}

// Has its own loop because packs are keyed by giftid, not by the index field FindByIndex compares.
const _tagShopGift* PStringData::GetShopGift(int giftid) const {
    for (const _tagShopGift& gift : m_vecShopGift)
        if (gift.giftid == giftid)
            return &gift;
    return nullptr;
}

const _tagGiftInfo* PStringData::GetGiftInfo(int index) const {
    return FindByIndex(m_vecGiftInfo, index);
}

const _tagGiftItem* PStringData::GetGiftItem(int index) const {
    return FindByIndex(m_vecGiftItem, index);
}

const _tagShopItemConf* PStringData::GetShopItem(int index) const {
    return FindByIndex(m_vecShopItem, index);
}

std::string PStringData::GetErrorDes(int id) const {
    auto it = m_mapError.find(id);
    return it == m_mapError.end() ? std::string() : it->second.des;
}

// A result of 0 can mean an unknown name or a stored 0; callers cannot tell the two apart.
int PStringData::GetConfData(const std::string& name) const {
    for (const _tagLogicConfData& data : m_vecLogic)
        if (data.name == name)
            return data.value;
    return 0;
}

int PStringData::GetConfData(const char* name) const {
    // The explicit std::string selects the other overload; passing name on as it is would call
    // this method again without end.
    return name ? GetConfData(std::string(name)) : 0;
}

PStringData* getPStringData() {
    // Constructed on the first call, with empty tables; lookups find nothing until LoadConf has
    // run.
    static PStringData data;
    return &data;
}

// With weights 10, 30 and 60 the sum is 100 and r lies in 0 to 99. For r = 10 the first running
// total, 10, is not greater, the second, 40, is, so the second row's ID is returned.
int Gen(std::vector<_tagWeights>& weights) {
    if (weights.empty())
        return -1;
    // 64 bits wide because two weights near the int maximum would already overflow an int sum.
    int64_t sum = 0;
    for (const _tagWeights& w : weights)
        sum += w.Weights;
    // Also keeps the remainder below from dividing by zero.
    if (sum <= 0)
        return -1;
    const int64_t r = int64_t(lrand48()) % sum;
    int64_t running = 0;
    for (const _tagWeights& w : weights) {
        running += w.Weights;
        // The comparison is strict so that a row of weight 0 is not picked: with weights 0 and 5
        // and r = 0, the first test is 0 < 0 and the second row wins.
        if (r < running)
            return w.ID;
    }
    return 0;
}
