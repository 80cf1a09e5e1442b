#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace movrik::test {

// Starts a program found on the PATH, its output (both streams) appended to the file output
// and no input, with this process's environment or, when given, exactly the one given
// ("NAME=value" each); throws when it cannot be started.
pid_t spawnProgram(std::vector<std::string> arguments, const std::string& output,
                   std::vector<std::string> environment = {});

// Runs a program to its end; whether it ended with status 0.
bool runProgram(std::vector<std::string> arguments, const std::string& output);

// Runs a program with exactly this environment to its end, or kills it after the timeout;
// whether it ended in time with status 0.
bool runProgram(std::vector<std::string> arguments, const std::string& output,
                std::vector<std::string> environment, std::chrono::milliseconds timeout);

} // namespace movrik::test
