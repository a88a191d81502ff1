// SPDX-License-Identifier: MIT
#include "cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace cli {

namespace {

// Starts child processes with fork and exec, and gives tests their output and exit status.
// runProgram sends the child's two output streams through pipes, collects them with drain until
// both end, and then reaps the child with wait. start returns at once instead, so its caller must
// pass the process id to wait later. The argument array built here only points into the caller's
// strings, which must outlive it.
std::vector<char*> argvFor(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The exec calls find the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    return argv;
}

void drain(int fd, std::string& into, bool& open) {
    char buffer[4096];
    // One read per call, made after poll has reported the descriptor, so it does not hold up the
    // other stream. Zero bytes or an error ends the stream.
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, size_t(n));
    } else {
        open = false;
    }
}

}  // namespace

std::string binary() {
    if (const char* path = std::getenv("TABBIX_BIN"); path && *path)
        return path;
    // The program is built beside the test binaries.
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / "tabbix").string();
}

Result run(const std::vector<std::string>& args, const std::string& cwd) {
    return runProgram(binary(), args, cwd);
}

Result runProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& cwd) {
    Result result;
    int out[2], err[2];
    if (program.empty() || pipe(out) != 0 || pipe(err) != 0)
        return result;
    std::vector<char*> argv = argvFor(program, args);
    pid_t pid = fork();
    if (pid == 0) {
        // The pipes become standard output and error first; then the original descriptors can go,
        // as the copies stay open across exec.
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        close(out[1]);
        close(err[1]);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        execvp(program.c_str(), argv.data());
        // Reached only when exec fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    // The parent must drop its write ends, or the reads would never see the end of the output and
    // the loop would not finish.
    close(out[1]);
    close(err[1]);
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // Both pipes are watched together: reading one to its end first could leave the child
        // blocked on the other once that was full.
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            break;
        // Any event counts, not just POLLIN, because a stream closed without data may report only
        // a hang-up.
        if (outOpen && fds[0].revents)
            drain(out[0], result.out, outOpen);
        if (errOpen && fds[1].revents)
            drain(err[0], result.err, errOpen);
    }
    close(out[0]);
    close(err[0]);
    result.status = wait(pid);
    return result;
}

pid_t start(const std::vector<std::string>& args) {
    std::string program = binary();
    std::vector<char*> argv = argvFor(program, args);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tabbix-cli-XXXXXX").string();
    // mkdtemp fills in the X characters in place. On failure the path stays empty, and the
    // destructor then removes nothing.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
}

}  // namespace cli
