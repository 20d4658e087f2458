#pragma once
// Running another program (the print system, the office suite) without a shell: its arguments
// reach it as they are, whatever they hold.
#include <string>
#include <vector>

namespace kerv::report {

// Runs the program (args[0], an absolute path) and waits for it; returns its exit status, or
// -1 when it could not be started or did not exit normally. `quiet`: what it prints is dropped.
int runProgram(const std::vector<std::string>& args, bool quiet = false);

// The program of that name found on PATH, or empty when none is installed.
std::string findProgram(const std::string& name);

}  // namespace kerv::report
