// SPDX-License-Identifier: MIT
#pragma once
// The gift grant: adds the contents of a configured gift pack to the player record.
// Created once at launch; reached through CSingleton<Item>::Instance().

#include "Common/CSingleton.h"

class Item : public CSingleton<Item> {
public:
    Item() = default;
    ~Item() = default;

    /// Adds every entry of gift pack `giftId` ("xml/giftdata.xml") to its counter: 200
    /// hammers, 201 change-colour tools, 202 resets, 203 lives, 300 coins; other codes are
    /// skipped. An unknown pack changes nothing. Each counter is stored at once.
    void AddGift(int giftId);
};
