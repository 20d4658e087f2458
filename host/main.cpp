// kerv: the host program. Each sub-command lives in a file of its own; without one, the
// program tells what it offers.
#include <iostream>
#include <optional>
#include <string>

#include "host/command_line.h"
#include "host/desktop/desktop.h"
#include "host/init_db.h"
#include "host/play.h"
#include "host/procedure_list.h"

namespace {

// Handed to the desktop command, which prints it when there is no screen to open a window on.
constexpr const char* kUsage =
    "Kerv: tesorería y diferidos.\n"
    "\n"
    "Uso:\n"
    "  kerv [--db URL]                    abre el escritorio (ingreso de usuario y menús)\n"
    "  kerv init-db [--demo] [--db URL]   crea las tablas en una base de datos vacía;\n"
    "                                     con --demo carga la compañía de demostración\n"
    "                                     y su usuario DEMO (--demo-password CLAVE, o una\n"
    "                                     clave generada que se muestra una vez)\n"
    "  kerv play ARCHIVO [--db URL]       ejecuta un escenario (docs/scenarios.md) como el\n"
    "                                     usuario --user, con la clave de --password-file,\n"
    "                                     --password-env NOMBRE o pedida en la terminal\n"
    "  kerv procedures                    lista los procedimientos que el programa exporta\n"
    "  kerv --version                     muestra la versión\n"
    "  kerv SUBCOMANDO --help             muestra las opciones de un sub-comando\n"
    "\n"
    "URL: un archivo SQLite (por omisión kerv.db) o postgresql://usuario@servidor/base.\n"
    "El escritorio necesita una pantalla (DISPLAY).\n";

}  // namespace

// Declares the options, parses once, then runs one command. CLI11 keeps references to the
// variables bound below, so they must live until the parse is done; their starting values are the
// defaults.
int main(int argc, char** argv) {
  CLI::App app{"Kerv: tesorería y diferidos", "kerv"};
  kerv::host::speakSpanish(app);
  // Lets an option that a sub-command does not know be taken by the main program. CLI11 copies
  // this setting into sub-commands as they are created, so it comes before them.
  app.fallthrough();
  std::string db = "kerv.db";
  // This option and those of init-db and play write the same variable, so --db works before or
  // after the sub-command. The last text is just the default shown in the help, which differs for
  // each.
  kerv::host::addDatabaseOption(app, db, "la usada la última vez, si no kerv.db");

  bool demo = false;
  CLI::App* initDb =
      kerv::host::addSubcommand(app, "init-db", "Crea las tablas en una base de datos vacía");
  kerv::host::addDatabaseOption(*initDb, db, "kerv.db");
  initDb->add_flag("--demo", demo, "Carga también la compañía de demostración");
  // Empty means that initDatabase generates one.
  std::string demoPassword;
  initDb
      ->add_option("--demo-password", demoPassword,
                   "Clave del usuario de demostración (sin ella se genera una)")
      ->type_name("CLAVE");

  kerv::host::PlayOptions play;
  CLI::App* playCommand = kerv::host::addSubcommand(app, "play", "Ejecuta un archivo de escenario");
  // Being required, a missing file name ends in a parse error, and runPlay is not reached.
  playCommand->add_option("ARCHIVO", play.scenarioFile, "Archivo de escenario")->required();
  kerv::host::addDatabaseOption(*playCommand, db,
                                "kerv.db; con --fresh-demo, una base de datos temporal");
  playCommand->add_option("--user", play.user, "Usuario que inicia la sesión")
      ->type_name("USUARIO");
  playCommand
      ->add_option("--password-file", play.password.file, "Archivo cuya primera línea es la clave")
      ->type_name("ARCHIVO");
  playCommand
      ->add_option("--password-env", play.password.environment,
                   "Variable de entorno que tiene la clave")
      ->type_name("NOMBRE");
  // Also changes what is assumed when options are left out: the demo user, a generated password
  // and a temporary database.
  playCommand->add_flag("--fresh-demo", play.freshDemo,
                        "Trabaja sobre una base de datos nueva con la compañía de demostración");
  playCommand
      ->add_option("--step-limit", play.stepLimitMs,
                   "Milisegundos que un paso espera como máximo (por omisión: 5000)")
      ->type_name("MS");
  playCommand
      ->add_option("--workdir", play.workFolder,
                   "Carpeta de trabajo de los procedimientos (se conserva)")
      ->type_name("CARPETA");

  CLI::App* proceduresCommand = kerv::host::addSubcommand(
      app, "procedures", "Lista los procedimientos que el programa exporta");

  // A value here means that the run ends now with that exit code; without one, a command still has
  // to be chosen.
  if (std::optional<int> exitCode =
          kerv::host::parseCommandLine(app, argc, argv, std::cout, std::cerr))
    return *exitCode;
  if (*proceduresCommand) return kerv::host::listProcedures(std::cout);
  // The text of db cannot tell whether it was typed, since "kerv.db" is also its default. The
  // counts can: "kerv --db a.db play x" gives 1 + 0 + 0.
  const bool dbGiven = app.count("--db") + initDb->count("--db") + playCommand->count("--db") > 0;
  // Takes db as it stands, default included, unlike the two commands below.
  if (*initDb) return kerv::host::runInitDb(db, demo, demoPassword, std::cout, std::cerr);
  if (*playCommand) {
    // Left empty otherwise, which runPlay reads as kerv.db, or as a temporary file with
    // --fresh-demo.
    if (dbGiven) play.database = db;
    return kerv::host::runPlay(play, std::cout, std::cerr);
  }
  kerv::host::desktop::DesktopOptions desktop;
  desktop.usage = kUsage;
  // Unset when --db was not typed, so the desktop can tell a choice from the default.
  if (dbGiven) desktop.database = db;
  // Qt keeps a reference to argc for as long as the application lives; main's own variable lasts
  // long enough.
  return kerv::host::desktop::runDesktop(argc, argv, desktop);
}
