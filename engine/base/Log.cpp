#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

LogSink& currentSink() {
    static LogSink* sink = new LogSink();
    return *sink;
}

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

}  // namespace

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(copy);
        return;
    }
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

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void logAssertion(const char* file, int line, const std::string& message) {
    log("assertion failed: %s (%s:%d)", message.c_str(), baseName(file ? file : "?"), line);
}

}  // namespace engine
