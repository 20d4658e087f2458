// kerv: the host program. Each sub-command lives in a file of its own; without one, the
// program tells what it offers.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "host/init_db.h"

namespace {

constexpr const char* kUsage =
    "Kerv: tesorería y diferidos.\n"
    "\n"
    "Uso:\n"
    "  kerv init-db [--demo] [--db URL]   crea las tablas en una base de datos vacía;\n"
    "                                     con --demo carga la compañía de demostración\n"
    "\n"
    "URL: un archivo SQLite (por omisión kerv.db) o postgresql://usuario@servidor/base.\n"
    "La interfaz de escritorio llegará más adelante.\n";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kerv: tesorería y diferidos", "kerv"};
  app.fallthrough();
  std::string db = "kerv.db";
  app.add_option("--db", db, "Base de datos: archivo SQLite o URL postgresql://...");

  bool demo = false;
  CLI::App* initDb = app.add_subcommand("init-db", "Crea las tablas en una base de datos vacía");
  initDb->add_flag("--demo", demo, "Carga también la compañía de demostración");

  CLI11_PARSE(app, argc, argv);
  if (*initDb) return kerv::host::runInitDb(db, demo, std::cout, std::cerr);
  std::cout << kUsage;
  return 0;
}
