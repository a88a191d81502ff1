// SPDX-License-Identifier: MIT
// Every configuration table loader on the same text: they share the XML front end but each
// walks its own sections and attributes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "User/PStringData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    PStringData tables;
    tables.LoadStringData(xml);
    tables.LoadConfXml(xml);
    tables.LoadErrorXml(xml);
    tables.LoadStartType(xml);
    tables.LoadStartTypePos(xml);
    tables.LoadGameLogic(xml);
    tables.LoadGiftInfo(xml);
    tables.LoadGiftData(xml);

    // The lookups the game makes once the tables are loaded.
    for (int key = -1; key < 4; ++key) {
        tables.GetData(key);
        tables.GetCoinItem(key);
        tables.GetShopGift(key);
        tables.GetGiftInfo(key);
        tables.GetGiftItem(key);
        tables.GetShopItem(key);
        tables.GetErrorDes(key);
    }
    tables.GetConfData("");
    tables.IsRotationComplete();
    Gen(tables.GetStartTypeWeights());
    return 0;
}
