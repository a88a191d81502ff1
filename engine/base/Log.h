// SPDX-License-Identifier: MIT
#pragma once
// The one log of the engine and the game. Lines go to standard error (or to a sink that
// tests install). Formats are always literals of our code: text from a file is passed as
// an argument ("%s"), never as the format.

#include <functional>
#include <string>

namespace engine {

/// Writes one line (a newline is added). printf-style; the format must be a literal.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A debug line: written as `log` writes, but only while debug logging is on. It is off
/// unless something turns it on (a test, a developer's build).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Turns debug lines on or off; returns the previous setting.
bool setDebugLogging(bool on);

/// Replaces where log lines go; an empty function restores standard error.
/// Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

/// Logs "assertion failed: MESSAGE (FILE:LINE)" and goes on; nothing aborts.
void logAssertion(const char* file, int line, const std::string& message);

}  // namespace engine

/// Logs an assertion message naming this source file and line when `cond` is false.
#define ENGINE_ASSERT(cond, message)                               \
    do {                                                           \
        if (!(cond))                                               \
            ::engine::logAssertion(__FILE__, __LINE__, (message)); \
    } while (0)
