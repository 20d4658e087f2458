#pragma once
// The kerv program's command line in Spanish: help, labels and error messages, `--version`,
// and the exit code of a bad argument (kExitBadArgument).
#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>

namespace kerv::host {

inline constexpr int kExitBadArgument = 2;

// The program's version, as `kerv --version` prints it.
std::string versionText();

// Gives the application (and the sub-commands added later through addSubcommand) Spanish
// labels, a Spanish help flag and `--version`.
void speakSpanish(CLI::App& app);

CLI::App* addSubcommand(CLI::App& app, const std::string& name, const std::string& description);

// `--db URL` on `app`, bound to `url`, with what it takes when not given; an empty URL is
// refused.
CLI::Option* addDatabaseOption(CLI::App& app, std::string& url, const std::string& byDefault);

// Parses the arguments. nullopt when the program goes on; otherwise the exit code, with the
// help or version printed on `out`, or a bad argument explained on `err`.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv, std::ostream& out,
                                    std::ostream& err);

}  // namespace kerv::host
