/*
 * Runs a program in a child process through fork and execvp, with its standard output and error on
 * two pipes, and returns both streams and the exit status; it also searches PATH for an
 * executable. readAll drains both pipes in one poll loop, so a child that fills one pipe while the
 * parent waits on the other cannot stall both. In the child, a failed chdir exits with 126 and a
 * failed exec with 127, and these come back as exitStatus.
 */
#include "process.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace velmoran::test {

namespace {

void readAll(int outFd, int errFd, std::string& out, std::string& err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    // A stream counts as finished on end of file or on a read error other than EINTR. Its
    // descriptor is then closed and set to -1, which poll skips, and the loop ends once both
    // streams are finished.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            // A hang-up with no data left also sets revents; read then returns 0, which closes
            // that stream.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& directory)
{
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        throw std::runtime_error("pipe failed");

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // After dup2 the child closes all four pipe ends, so only descriptors 1 and 2 refer to the
        // write ends.
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        if (chdir(directory.c_str()) != 0)
            _exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent must drop its own write ends, or read would never see end of file while the
    // parent itself still holds a writer.
    close(outPipe[1]);
    close(errPipe[1]);

    ProcessResult result;
    readAll(outPipe[0], errPipe[0], result.out, result.err);
    int status = 0;
    // The wait comes only after both pipes reach end of file. An interrupted waitpid is retried,
    // and a child ended by a signal is reported as -1.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::optional<std::string> findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= lets a trailing colon produce one last empty entry, e.g. "/bin:" tries "/bin/name"
    // and then "./name".
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty PATH entry stands for the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace velmoran::test
