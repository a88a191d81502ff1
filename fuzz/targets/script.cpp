// SPDX-License-Identifier: MIT
// Session scripts of the headless driver, played against a control that does nothing, for
// a bounded number of driver calls (a long wait is many calls of a million frames).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Runner.h"

namespace {

class IdleControl : public engine::HeadlessControl {
public:
    void tap(engine::Vec2) override {}
    bool press(const std::string& name) override { return name == "btn_start"; }
    void pauseRequest() override {}
    void enterBackground() override {}
    void enterForeground() override {}
    bool shot(const std::string&) override { return false; }
};

constexpr int kMostDriverCalls = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchDir() + "/session.txt";
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    std::unique_ptr<engine::HeadlessDriver> driver = engine::makeScriptDriver(path);
    if (!driver)
        return 0;
    IdleControl control;
    for (int call = 0; call < kMostDriverCalls; ++call) {
        if (driver->beforeFrames(control) < 1)
            break;
    }
    return 0;
}
