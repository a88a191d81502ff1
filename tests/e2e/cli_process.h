// SPDX-License-Identifier: MIT
#pragma once
// Running the built tabbix program (its path is in $TABBIX_BIN) and a scratch directory.

#include <sys/types.h>

#include <string>
#include <vector>

namespace cli {

struct Result {
    int status = -1;  ///< exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

/// The program's path: $TABBIX_BIN, else `tabbix` beside this test binary.
std::string binary();
/// Runs the program with `args` in the working directory `cwd` (empty: this one).
Result run(const std::vector<std::string>& args, const std::string& cwd = "");
/// Runs another program (looked up in $PATH when `program` has no slash) the same way.
Result runProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& cwd = "");
/// Starts the program with `args`, its output thrown away; returns its process id.
pid_t start(const std::vector<std::string>& args);
/// Waits for a started program; its exit status, or -1 when a signal ended it.
int wait(pid_t pid);

/// A fresh directory, removed with everything in it at the end of the scope.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& content) const;

private:
    std::string m_path;
};

}  // namespace cli
