// SPDX-License-Identifier: MIT
#pragma once
// Screens opened by name. A layer that leads to a screen above it in the folders of the
// game (the game screen, the pause dialog and the result dialogs going back to the main
// menu) names the screen instead of including it; the launch, which knows every screen,
// registers the screen's loader under that name before the first screen opens.

#include <string>

#include "engine/layout/LayoutReader.h"

/// Makes a new, autoreleased loader of one layout class.
using ScreenLoaderMaker = engine::NodeLoader* (*)();

/// Registers (or replaces) the loader of `className` for OpenScreen; lives to the end of
/// the process.
void RegisterScreen(const std::string& className, ScreenLoaderMaker makeLoader);

template <class T>
void RegisterScreen(const std::string& className) {
    RegisterScreen(className,
                   []() -> engine::NodeLoader* { return engine::NodeLoaderFor<T>::loader(); });
}

/// Opens the screen registered under `className` as OpenLayer does (the layout file
/// `fileName`, added to the running scene with `zOrder` and `tag`). Null, with a log line,
/// when no loader is registered under that name or the layout cannot be read.
engine::Node* OpenScreen(const std::string& className, const std::string& fileName, int zOrder,
                         int tag);
