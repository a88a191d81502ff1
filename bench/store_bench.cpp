// SPDX-License-Identifier: MIT
// One settings write with its flush, as every setter of the player record does it.
// Reports the median per write next to Google Benchmark's mean.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Settings.h"

namespace {

// mkdtemp() overwrites the six X's in place, so `pattern` holds the name of the directory just
// created. An empty string comes back when that fails.
std::string scratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tabbix-store-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void runWrites(benchmark::State& state, bool flush) {
    std::string dir = scratchDirectory();
    auto& settings = engine::Settings::instance();
    settings.open(dir);
    // Gives the store forty other keys before timing starts, so the measured writes go to a
    // populated store.
    for (int i = 0; i < 40; ++i)
        settings.setIntegerForKey("key" + std::to_string(i), i);

    std::vector<double> micros;
    int32_t value = 0;
    for (auto _ : state) {
        // Each write is timed by hand as well, because a median needs the single samples and not
        // only their sum.
        auto start = std::chrono::steady_clock::now();
        settings.setIntegerForKey("cur_money", ++value);
        if (flush)
            settings.flush();
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // After sorting, 2000 samples give index 1000 for the median and 2000 * 95 / 100 = 1900
        // for the 95th percentile. Multiplying first keeps the integer division from yielding 0.
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p95_us"] = micros[micros.size() * 95 / 100];
    }
    // Closed before its directory is deleted. The error_code overload keeps a failed removal from
    // throwing.
    settings.close();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void BM_StoreWriteWithFlush(benchmark::State& state) {
    runWrites(state, true);
}
void BM_StoreWriteOnly(benchmark::State& state) {
    runWrites(state, false);
}

BENCHMARK(BM_StoreWriteWithFlush)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_StoreWriteOnly)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
