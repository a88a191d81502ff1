#pragma once
// Where the running program's file is. An installed program is usually started by name
// through PATH, so argv[0] alone often says nothing about where its files are.

#include <string>

namespace engine {

/// The absolute path of the running executable as the kernel knows it (symbolic links
/// resolved), else `argv0` as given.
std::string executablePath(const std::string& argv0);

}  // namespace engine
