// SPDX-License-Identifier: MIT
#pragma once
// A fresh settings store in a temporary directory, a fresh player record, and the log
// lines written meanwhile.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "User/TabbixDataMgr.h"
#include "engine/base/Log.h"
#include "engine/store/Settings.h"

class FreshStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tabbix-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_dir = made;
        ASSERT_TRUE(engine::Settings::instance().open(m_dir));
        resetTabbixDataMgrForTests();
        m_previousSink =
            engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }

    void TearDown() override {
        engine::setLogSink(m_previousSink);
        resetTabbixDataMgrForTests();
        engine::Settings::instance().close();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    /// Forgets the record in memory and loads it again from the store.
    TabbixDataMgr* Reload() {
        resetTabbixDataMgrForTests();
        return getTabbixDataMgr();
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : m_log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::string m_dir;
    std::vector<std::string> m_log;
    engine::LogSink m_previousSink;
};
