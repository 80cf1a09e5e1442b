#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace movrik::test {

// Starts a program found on the PATH, its output (both streams) appended to the file output
// and no input; throws when it cannot be started.
pid_t spawnProgram(std::vector<std::string> arguments, const std::string& output);

// Runs a program to its end; whether it ended with status 0.
bool runProgram(std::vector<std::string> arguments, const std::string& output);

} // namespace movrik::test
