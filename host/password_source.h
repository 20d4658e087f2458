#pragma once
// Where a command that signs in takes the password from: a file (its first line), an
// environment variable named by an option, or the terminal, asked without echo. The password
// is never taken from the command line, where other users of the machine could read it.
#include <optional>
#include <string>

namespace kerv::host {

struct PasswordSource {
  std::string file;         // --password-file
  std::string environment;  // --password-env NAME
};

// The password, or nullopt with `why` in Spanish when none could be had.
std::optional<std::string> readPassword(const PasswordSource& source, const std::string& user,
                                        std::string& why);

}  // namespace kerv::host
