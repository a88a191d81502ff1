// SPDX-License-Identifier: MIT
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Formats printf-style messages into whole lines and passes each to one process-wide sink, or to
// standard error while that sink is empty. The public calls go through emitFormatted and then
// emit, and logDebug stops before formatting while its flag is off. The sink object is never
// freed, so destructors that run at exit can still log.
LogSink& currentSink() {
    static LogSink* sink = new LogSink();
    return *sink;
}

bool g_debugLogging = false;

void emit(const std::string& line) {
    LogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

const char* baseName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}

void emitFormatted(const char* format, va_list args) {
    char small[512];
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy, ended on every path.
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    if (needed < 0) {
        va_end(copy);
        return;
    }
    // needed leaves out the terminator: 511 characters still fit here, while 512 take the heap
    // path with 513 bytes.
    if (size_t(needed) < sizeof small) {
        va_end(copy);
        emit(std::string(small, size_t(needed)));
        return;
    }
    std::vector<char> big(size_t(needed) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    emit(std::string(big.data(), size_t(needed)));
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emitFormatted(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!g_debugLogging)
        return;
    va_list args;
    va_start(args, format);
    emitFormatted(format, args);
    va_end(args);
}

bool setDebugLogging(bool on) {
    const bool previous = g_debugLogging;
    g_debugLogging = on;
    return previous;
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void logAssertion(const char* file, int line, const std::string& message) {
    log("assertion failed: %s (%s:%d)", message.c_str(), baseName(file ? file : "?"), line);
}

}  // namespace engine
