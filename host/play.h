#pragma once
// `kerv play FILE`: signs in like any user and runs a scenario file through the headless
// front end (frontends/scenario). The whole file is parsed and checked first; a mistake in it
// names its line and nothing runs. A wrong password runs nothing either.
//
// The run works in a folder of its own (the current folder of the procedures: their INI file,
// their exports, the process log), a fresh temporary one unless told, removed at the end.
#include <iosfwd>
#include <string>

#include "host/password_source.h"

namespace kerv::host {

struct PlayOptions {
  std::string scenarioFile;
  std::string database;  // an SQLite file or a postgresql:// URL; empty: kerv.db
  std::string user;      // empty: the demo user, with --fresh-demo only
  PasswordSource password;
  // Runs on a fresh database with the demo company (see host/fresh_database.h) whose demo user
  // gets the password given, or a new random one when none is given.
  bool freshDemo = false;
  int stepLimitMs = 5000;
  std::string workFolder;  // kept when given
};

inline constexpr int kPlayPassed = 0;
inline constexpr int kPlayFailed = 1;
inline constexpr int kPlayBadScenario = 2;
inline constexpr int kPlaySignInRefused = 3;
inline constexpr int kPlayNoDatabase = 4;

int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kerv::host
