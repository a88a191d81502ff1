// SPDX-License-Identifier: MIT
// Every test binary starts with the environment the tests expect, whether it is run by
// CTest or by hand: dummy SDL drivers, and where the assets, the built game and the source
// tree are. Values already set in the environment win.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("TABBIX_ASSETS", TABBIX_TEST_ASSETS, 0);
        setenv("TABBIX_BIN", TABBIX_TEST_BIN, 0);
        setenv("TABBIX_SOURCE", TABBIX_TEST_SOURCE, 0);
    }
};

const TestEnvironment environment;

}  // namespace
