// SPDX-License-Identifier: MIT
#pragma once
// Where the running program's file is. An installed program is usually started by name
// through PATH, so argv[0] alone often says nothing about where its files are.

#include <string>

namespace engine {

/// The absolute path of the running executable as the kernel knows it (symbolic links
/// resolved); without that, `argv0`, looked up in $PATH when it names no folder.
std::string executablePath(const std::string& argv0);

/// Where a shell would find the program `name` among the ':'-separated `folders` (an empty
/// one is the current folder): the first that holds an executable file of that name. A
/// name with a slash, or one found nowhere, comes back as it is.
std::string findOnPath(const std::string& name, const std::string& folders);

}  // namespace engine
