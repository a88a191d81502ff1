// SPDX-License-Identifier: MIT
#pragma once
// The player's persistent record. Loads every stored value once, when first reached, and
// writes each change straight through to the settings store, flushing in the same call.
// Nothing else touches the store's keys. Also answers the rules' score lookups, from
// tables built with the board's scoring formulas.

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Settings.h"

class TabbixDataMgr {
public:
    TabbixDataMgr();

    /// Rebuilds the group-score and leftover-bonus tables; returns true.
    bool init();

    // ---- rules ---------------------------------------------------------------------------
    /// 5 * n^2 for n in 2..100, else 0.
    int getScoreByReduceNum(int n) const;
    /// Appends the per-tile increments of a group of n (5, 15, then 10i - 5); nothing
    /// outside 2..100.
    void GetScores(int n, std::deque<int>& out) const;
    /// Leftover bonus: 2500 for 0, 2000 - 20 L^2 for 1..9, else 0.
    int getScoreByLeftNum(int left) const;
    /// Praise level 0..4 of a group of n.
    int getReduceLv(int n) const;
    /// T(1) = 1000, T(2) = 2500, T(3) = 4500, T(n) = T(n-1) + 20n + 1940.
    int getTargetScoreByLevel(int level) const;

    // ---- memory-only game in progress ----------------------------------------------------
    int getCurScore() const { return m_nCurScore; }
    void setCurScore(int score) { m_nCurScore = score; }
    int getLevel() const { return m_nLevel; }
    void setLevel(int level) { m_nLevel = level; }
    /// Current score 0, level 1, in-memory saved board emptied; the store is not touched.
    void clearData();

    // ---- best scores ---------------------------------------------------------------------
    int getHistoryScore() const { return m_nHistoryScore; }
    /// Raises the best total (and writes "historyMaxLevel" = level) only when greater.
    void setHistoryScore(int score);
    /// 0 past the stored entries.
    int getHistoryLevelScoreByLevel(int level) const;
    /// Overwrites (level <= n), appends (level = n + 1), else logs
    /// "setHistoryLevelScoreByLevel error, level=%d score=%d" and stores nothing
    /// (also for a level below 1).
    void setHistoryLevelScore(int level, int score);
    size_t getHistoryLevelCount() const { return m_vecHistoryLevelScore.size(); }

    // ---- stored integers -----------------------------------------------------------------
    int getCurMoney() const { return m_nCurMoney; }
    void setCurMoney(int v);
    int getHammerCount() const { return m_nHammerCount; }
    void setHammerCount(int v);
    int getChangeColorCount() const { return m_nChangeColorCount; }
    void setChangeColorCount(int v);
    int getResetCount() const { return m_nResetCount; }
    void setResetCount(int v);
    int getLifeItemCount() const { return m_nLifeItemCount; }
    void setLifeItemCount(int v);
    int getLastScore() const { return m_nLastScore; }
    void setLastScore(int v);
    int getPauseLv() const { return m_nPauseLv; }
    void setPauseLv(int v);
    int getPauseScore() const { return m_nPauseScore; }
    void setPauseScore(int v);
    int getSuccessLv() const { return m_nSuccessLv; }
    void setSuccessLv(int v);
    int getSuccessScore() const { return m_nSuccessScore; }
    void setSuccessScore(int v);
    int getFailLv() const { return m_nFailLv; }
    void setFailLv(int v);
    int getFailScore() const { return m_nFailScore; }
    void setFailScore(int v);
    int getBackgroundMusic() const { return m_nBackgroundMusic; }
    void setBackgroundMusic(int v);
    int getMusicEffect() const { return m_nMusicEffect; }
    void setMusicEffect(int v);
    int getHaveGetAward() const { return m_nHaveGetAward; }
    void setHaveGetAward(int v);
    int getLastGetAwardTime() const { return m_nLastGetAwardTime; }
    void setLastGetAwardTime(int v);
    int getCurEnergyTime() const { return m_nCurEnergyTime; }
    void setCurEnergyTime(int v);
    int get_SoundFlag() const { return m_nSoundFlag; }
    void set_SoundFlag(int v);
    int getCurEnergy() const { return m_nCurEnergy; }
    void setCurEnergy(int v);
    int getMaxScore() const { return m_nMaxScore; }
    void setMaxScore(int v);
    int getOffGameTm() const { return m_nOffGameTm; }
    void setOffGameTm(int v);
    int getHeadId() const { return m_nHeadId; }
    void setHeadId(int v);
    int getPlayerId() const { return m_nPlayerId; }
    void setPlayerId(int v);

    // ---- stored strings ------------------------------------------------------------------
    std::string getUserId() const { return m_strUserId; }
    void setUserId(const std::string& v);
    std::string getCharEnc() const { return m_strCharEnc; }
    void setCharEnc(const std::string& v);
    std::string getUserName() const { return m_strUserName; }
    void setUserName(const std::string& v);
    std::string getNickName() const { return m_strNickName; }
    void setNickName(const std::string& v);
    std::string getItemData() const { return m_strItemData; }
    void setItemData(const std::string& v);

    // ---- saved board ---------------------------------------------------------------------
    /// Memory and "save_cur_stars", flushed.
    void saveCurStarsToFile(const std::string& text);
    /// Memory and "save_list_rec", flushed.
    void saveCurListRecToFile(const std::string& text);
    void getCurStars(std::string& out) const { out = m_strCurStars; }
    std::string getCurListRec() const { return m_strListRec; }
    std::string getCurStarsEnc() const { return m_strCurStarsEnc; }
    void setCurStarsEnc(const std::string& v);
    /// Writes 100 "0" characters under "save_cur_stars"; memory keeps its text.
    void clearCurStars();
    /// Forgets the saved board in memory and in the store: "save_cur_stars",
    /// "save_list_rec", "save_cur_stars_enc", "pause_lv" and "pause_score" back to their
    /// defaults in one write, so a kill leaves either the old save whole or none.
    void clearStoredSave();

    // ---- keys of our own -----------------------------------------------------------------
    /// The level whose level-passed offer was taken during its pending pass
    /// ("x_offer_taken_lv"); 0, the default, when none was.
    int getOfferTakenLv() const { return m_nOfferTakenLv; }
    void setOfferTakenLv(int v);

    /// Keys that belong together (a saved board, a level's result, a grant) are written in
    /// one transaction: while a group lives, the setters change memory at once and keep
    /// their writes; when the outermost group ends they are stored together, so a kill
    /// leaves all of them or none.
    class WriteGroup {
    public:
        explicit WriteGroup(TabbixDataMgr* record);
        ~WriteGroup();
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;

    private:
        TabbixDataMgr* m_pRecord;
    };

private:
    /// Levels and scores read from the record that the game would play, range-checked.
    void BoundPlayedValues();
    void writeInt(const std::string& key, int value);
    void writeString(const std::string& key, const std::string& value);
    void write(const std::string& key, engine::Settings::Value value);
    void endWriteGroup();

    int m_nWriteGroups = 0;
    std::vector<std::pair<std::string, engine::Settings::Value>> m_vecPendingWrites;

    std::map<int, int> m_mapReduceScore;
    std::map<int, int> m_mapLeftScore;
    int m_nCurScore = 0;
    int m_nLastScore = 0;
    int m_nLevel = 1;
    int m_nHistoryScore = 0;
    int m_nHammerCount = 0;
    int m_nResetCount = 0;
    int m_nChangeColorCount = 0;
    int m_nLifeItemCount = 0;
    int m_nSoundFlag = 0;
    std::vector<int> m_vecHistoryLevelScore;
    std::string m_strCurStars;
    std::string m_strListRec;
    std::string m_strCurStarsEnc;
    std::string m_strUserName;
    std::string m_strNickName;
    int m_nFailScore = 0;
    int m_nFailLv = 0;
    int m_nSuccessScore = 0;
    int m_nSuccessLv = 0;
    int m_nHaveGetAward = 0;
    int m_nLastGetAwardTime = 0;
    int m_nCurEnergy = 0;
    int m_nCurEnergyTime = 0;
    int m_nCurMoney = 0;
    int m_nHeadId = 0;
    int m_nOffGameTm = 0;
    int m_nMaxScore = 0;
    int m_nPlayerId = 0;
    int m_nPauseLv = 0;
    int m_nPauseScore = 0;
    std::string m_strItemData;
    std::string m_strCharEnc;
    int m_nBackgroundMusic = 1;
    int m_nMusicEffect = 1;
    std::string m_strUserId;
    int m_nOfferTakenLv = 0;
};

/// The one record, created (and loaded) on first call.
TabbixDataMgr* getTabbixDataMgr();
/// Drops the record so the next getTabbixDataMgr() loads it again (tests, new store).
void resetTabbixDataMgrForTests();
