// kerv: the host program. Each sub-command lives in a file of its own; without one, the
// program tells what it offers.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "host/desktop/desktop.h"
#include "host/init_db.h"
#include "host/play.h"
#include "host/procedure_list.h"

namespace {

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
    "\n"
    "URL: un archivo SQLite (por omisión kerv.db) o postgresql://usuario@servidor/base.\n"
    "El escritorio necesita una pantalla (DISPLAY).\n";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kerv: tesorería y diferidos", "kerv"};
  app.fallthrough();
  std::string db = "kerv.db";
  app.add_option("--db", db, "Base de datos: archivo SQLite o URL postgresql://...");

  bool demo = false;
  CLI::App* initDb = app.add_subcommand("init-db", "Crea las tablas en una base de datos vacía");
  initDb->add_flag("--demo", demo, "Carga también la compañía de demostración");
  std::string demoPassword;
  initDb->add_option("--demo-password", demoPassword,
                     "Clave del usuario de demostración (sin ella se genera una)");

  kerv::host::PlayOptions play;
  CLI::App* playCommand = app.add_subcommand("play", "Ejecuta un archivo de escenario");
  playCommand->add_option("file", play.scenarioFile, "Archivo de escenario")->required();
  playCommand->add_option("--user", play.user, "Usuario que inicia la sesión");
  playCommand->add_option("--password-file", play.password.file,
                          "Archivo cuya primera línea es la clave");
  playCommand->add_option("--password-env", play.password.environment,
                          "Variable de entorno que tiene la clave");
  playCommand->add_flag("--fresh-demo", play.freshDemo,
                        "Trabaja sobre una base de datos nueva con la compañía de demostración");
  playCommand->add_option("--step-limit", play.stepLimitMs,
                          "Milisegundos que un paso espera como máximo (5000)");
  playCommand->add_option("--workdir", play.workFolder,
                          "Carpeta de trabajo de los procedimientos (se conserva)");

  CLI::App* proceduresCommand =
      app.add_subcommand("procedures", "Lista los procedimientos que el programa exporta");

  CLI11_PARSE(app, argc, argv);
  if (*proceduresCommand) return kerv::host::listProcedures(std::cout);
  if (*initDb) return kerv::host::runInitDb(db, demo, demoPassword, std::cout, std::cerr);
  if (*playCommand) {
    if (app.get_option("--db")->count() > 0) play.database = db;
    return kerv::host::runPlay(play, std::cout, std::cerr);
  }
  kerv::host::desktop::DesktopOptions desktop;
  desktop.usage = kUsage;
  if (app.count("--db") > 0) desktop.database = db;
  return kerv::host::desktop::runDesktop(argc, argv, desktop);
}
