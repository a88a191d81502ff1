// SPDX-License-Identifier: MIT
// What touching memory costs straight after the window loop's sleep, on the machine at hand:
// reading, writing or copying a block once 15 ms of sleep have passed, as a frame of the
// idle menu does, against the same back to back. Where other work shares the machine, the
// caches are not the program's by the time it wakes, and a frame then costs about as much
// as the bytes it touches, whatever its instruction count says: these give the price of a
// mebibyte to set a frame's bytes against (the menu's figures are in bench/README.md).
//
//   build/tabbix_bench --benchmark_filter=AfterSleep
//
// The first argument is the block in KiB, the second the sleep before each pass in ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

enum class Touch { Read, Write, Copy };

void touchAfterSleep(benchmark::State& state, Touch touch) {
    const size_t bytes = size_t(state.range(0)) * 1024;
    const auto sleep = std::chrono::milliseconds(state.range(1));
    std::vector<uint8_t> block(bytes, 1), source(bytes, 2);
    for (auto _ : state) {
        if (sleep.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(sleep);
            state.ResumeTiming();
        }
        switch (touch) {
            case Touch::Read: {
                // One load a cache line: what bringing the block back costs, not adding it up.
                uint32_t sum = 0;
                for (size_t i = 0; i < bytes; i += 64)
                    sum += block[i];
                benchmark::DoNotOptimize(sum);
                break;
            }
            case Touch::Write:
                std::memset(block.data(), int(state.iterations() & 0xff), bytes);
                break;
            case Touch::Copy:
                std::memcpy(block.data(), source.data(), bytes);
                break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_ReadAfterSleep(benchmark::State& state) {
    touchAfterSleep(state, Touch::Read);
}
void BM_WriteAfterSleep(benchmark::State& state) {
    touchAfterSleep(state, Touch::Write);
}
void BM_CopyAfterSleep(benchmark::State& state) {
    touchAfterSleep(state, Touch::Copy);
}

// 1 MiB is about what the idle menu's areas hold at 1080 x 1920; 200 passes, so that the
// sleeping ones take 3 s each.
void blocks(benchmark::internal::Benchmark* b) {
    for (int kib : {256, 1024, 4096}) {
        for (int sleepMs : {0, 15})
            b->Args({kib, sleepMs});
    }
    b->Iterations(200)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ReadAfterSleep)->Apply(blocks);
BENCHMARK(BM_WriteAfterSleep)->Apply(blocks);
BENCHMARK(BM_CopyAfterSleep)->Apply(blocks);

}  // namespace
