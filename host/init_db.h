#pragma once
// `kerv init-db`: creates the schema of the declared tables on an empty database and, when
// asked, loads the demo company; all in one transaction, so a failure leaves nothing behind.
#include <iosfwd>
#include <string>
#include <vector>

#include "outside/zunel/registry.h"
#include "platform/data/schema.h"
#include "platform/types/date.h"

namespace kerv::host {

enum class InitDbOutcome { Created, AlreadyCreated, Failed };

struct InitDbResult {
  InitDbOutcome outcome;
  std::string message;            // what to tell the user, in Spanish
  std::string generatedPassword;  // the demo user's password when none was given
};

struct InitDbOptions {
  bool demo = false;
  // The password of the demo user (an administrator); empty: a new random one, handed back in
  // the result. No password is built in.
  std::string demoPassword{};
  kerv::Date today = kerv::today();  // the day the demo's periods and documents start from
  // Where the demo's Word templates are written, and the folder its print policies name: by
  // default "plantillas" below the working folder (a scenario's own work folder); the command
  // puts them with the database (demoTemplateFolder).
  std::string templateFolder = "plantillas";
  std::vector<const kerv::data::TableDef*> tables = zunel::declaredTables();
};

// The longest template folder the demo's print policies can name.
inline constexpr std::size_t kMaxTemplateFolder = 197;

// The demo's templates go with its data: "plantillas" beside an SQLite file, and in Kerv's data
// folder ($XDG_DATA_HOME/kerv/plantillas, ~/.local/share/kerv/plantillas) for a server URL.
std::string demoTemplateFolder(const std::string& url);

// Works on the process's database (kerv::data::openDatabase) through the calling thread's
// connection. A database that holds any of the tables already is left as it is.
InitDbResult initDatabase(const InitDbOptions& options = {});

// Exit codes of the command.
inline constexpr int kExitCreated = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitAlreadyCreated = 2;

// The command: opens the database of `url` (an SQLite file, or a postgresql:// URL), runs
// initDatabase and prints its message (to `err` when it did not create the schema), and the
// demo user's password when it was generated.
int runInitDb(const std::string& url, bool demo, const std::string& demoPassword, std::ostream& out,
              std::ostream& err);

}  // namespace kerv::host
