// SPDX-License-Identifier: MIT
#pragma once
// The configuration tables read from the XML files under "xml/" at launch, read-only after.
// Pointers returned by the lookups live as long as the process.
// A missing attribute reads as 0 (numbers) or the empty text; numbers are read as decimal
// floating-point text truncated toward zero (a word reads 0).

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Common/GameTypes.h"

struct _tagWeights {
    int ID = 0;
    int Weights = 0;
};

struct _tagErrorInfo {
    int id = 0;
    std::string name;
    std::string des;
};

struct _tagLogicConfData {
    std::string name;
    int value = 0;
};

struct _tagGiftInfo {
    int index = 0;
    int label = 0;
    int dec = 0;
    int icon = 0;
    std::string name;
    std::string tip;
    int icon1 = 0;
    std::string item1;
    int icon2 = 0;
    std::string item2;
    int icon3 = 0;
    std::string item3;
    int icon4 = 0;
    std::string item4;
};

struct _tagGiftItem {
    int index = 0;
    int label = 0;
    int dec = 0;
    int icon = 0;
    std::string name;
    std::string tip;
};

struct _tagCoinItem {
    int index = 0;
    std::string coin;  // coin image name
    std::string num;   // number text
    std::string num1;  // second number text
    std::string dec;   // description image suffix
};

struct _tagShopItemConf {
    int index = 0;
    std::string label;
    std::string icon;
    std::string name;
};

struct _tagGiftData {
    int itemconfid = 0;
    int num = 0;
    int index = 0;
};

struct _tagShopGift {
    int giftid = 0;
    std::vector<_tagGiftData> items;
};

class PStringData {
public:
    /// Reads every file; see the load order in the .cpp. Safe to call again (tables are
    /// emptied first).
    void LoadConf();

    std::string GetData(int key) const;
    const _tagCoinItem* GetCoinItem(int index) const;
    const _tagShopGift* GetShopGift(int giftid) const;
    const _tagGiftInfo* GetGiftInfo(int index) const;
    const _tagGiftItem* GetGiftItem(int index) const;
    const _tagShopItemConf* GetShopItem(int index) const;
    std::string GetErrorDes(int id) const;
    int GetConfData(const std::string& name) const;
    int GetConfData(const char* name) const;

    std::vector<_tagWeights>& GetStartTypeWeights() { return m_vecStartType; }
    const std::deque<_tagStarPos>& GetRotationPos() const { return m_deqRotationPos; }
    /// True when the rotation order names each of the 100 cells exactly once.
    bool IsRotationComplete() const { return m_bRotationComplete; }
    size_t GetCoinItemCount() const { return m_vecCoinItem.size(); }
    const std::string& GetServerAddress() const { return m_strServer; }

    /// Loaders by file, public for tests (each empties its table first; a missing file
    /// logs one line and leaves the table empty). The first two return false when the
    /// file has no section "data".
    bool LoadStringData(const std::string& xml);
    bool LoadConfXml(const std::string& xml);
    void LoadErrorXml(const std::string& xml);
    void LoadStartType(const std::string& xml);
    void LoadStartTypePos(const std::string& xml);
    void LoadGameLogic(const std::string& xml);
    void LoadGiftInfo(const std::string& xml);
    void LoadGiftData(const std::string& xml);
    void Clear();

private:
    std::map<int, std::string> m_mapText;
    std::string m_strServer;
    std::map<int, _tagErrorInfo> m_mapError;
    std::vector<_tagWeights> m_vecStartType;
    std::deque<_tagStarPos> m_deqRotationPos;
    bool m_bRotationComplete = false;
    std::vector<_tagLogicConfData> m_vecLogic;
    std::vector<_tagGiftInfo> m_vecGiftInfo;
    std::vector<_tagGiftItem> m_vecGiftItem;
    std::vector<_tagCoinItem> m_vecCoinItem;
    std::vector<_tagShopItemConf> m_vecShopItem;
    std::vector<_tagShopGift> m_vecShopGift;
};

PStringData* getPStringData();

/// Weighted pick over `weights` with lrand48: -1 for an empty table or a sum of 0 or less
/// (no draw then), else the ID of the first row where r < running total (0 if none).
int Gen(std::vector<_tagWeights>& weights);
