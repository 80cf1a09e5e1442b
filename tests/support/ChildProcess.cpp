/*
 * Starts test programs with posix_spawnp and optionally waits for them. spawnProgram builds
 * null-terminated argv and envp arrays that point into its own by-value vectors, so the strings
 * live until the spawn returns. Standard input comes from /dev/null, and standard output is
 * appended to the output file, created with mode 0600, with standard error duplicated onto it. One
 * runProgram overload blocks until the child ends; the other polls every 20 ms and kills the child
 * with SIGKILL once the deadline passes.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace movrik::test {

pid_t spawnProgram(std::vector<std::string> arguments, const std::string& output,
                   std::vector<std::string> environment) {
    // The entries point into the buffers of the copied arguments, so the vector must outlive the
    // spawn call. The closing nullptr ends the array, as exec expects.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // File actions run in order, so this duplication comes after stdout is opened and sends stderr
    // to the same file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                                      environment.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot run " + arguments[0] +
                                 " (is its Debian package installed?)");
    return pid;
}

bool runProgram(std::vector<std::string> arguments, const std::string& output) {
    const pid_t pid = spawnProgram(std::move(arguments), output);
    int status = 0;
    // Counts as success only when this pid was reaped and it exited normally with status 0; death
    // by a signal counts as failure.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runProgram(std::vector<std::string> arguments, const std::string& output,
                std::vector<std::string> environment, std::chrono::milliseconds timeout) {
    const pid_t pid = spawnProgram(std::move(arguments), output, std::move(environment));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace movrik::test
