// SPDX-License-Identifier: MIT
#pragma once
// Handing a short text to the player's other programs. The window puts it on the
// clipboard; a headless run keeps it in a stand-in clipboard of its own. With the trace on
// (`--trace`), each share is one line "share TEXT" on standard error, beside the audio
// requests.

#include <functional>
#include <string>

namespace engine {

/// Places the text; false when it could not (one log line from the sink says why).
using ShareSink = std::function<bool(const std::string& text)>;

/// The backend's clipboard; an empty sink means there is none (sharing then fails).
void setShareSink(ShareSink sink);
void setShareTrace(bool trace);
/// The text last placed (what a paste would give), empty before any.
const std::string& lastSharedText();

/// Shares `text`; true when it reached a clipboard.
bool shareText(const std::string& text);

}  // namespace engine
