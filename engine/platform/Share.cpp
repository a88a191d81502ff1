// SPDX-License-Identifier: MIT
#include "engine/platform/Share.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Keeps one sink, one trace flag and the last placed text for the whole process, and hands each
// shared text to the sink, which must be set before a share can succeed.
struct ShareState {
    ShareSink sink;
    bool trace = false;
    std::string last;
};

ShareState& state() {
    static ShareState shared;
    return shared;
}

}  // namespace

void setShareSink(ShareSink sink) {
    state().sink = std::move(sink);
}

void setShareTrace(bool trace) {
    state().trace = trace;
}

const std::string& lastSharedText() {
    return state().last;
}

bool shareText(const std::string& text) {
    ShareState& s = state();
    if (s.trace) {
        std::fprintf(stderr, "share %s\n", text.c_str());
        std::fflush(stderr);
    }
    if (!s.sink) {
        log("share: no clipboard here; the text was not placed");
        return false;
    }
    // A refusal returns before the text is remembered, so the last text stays one that a sink
    // accepted.
    if (!s.sink(text))
        return false;
    s.last = text;
    return true;
}

}  // namespace engine
