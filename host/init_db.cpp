/*
 * Creates the declared tables on an empty database and, for a demo, fills in a company, a user and
 * the Word templates. initDatabase does the work on a connection that is already open; runInitDb
 * wraps it for the command line, opening and closing the database and turning the outcome into
 * text and an exit code. Database changes share one transaction, and each early return before the
 * commit abandons them. The templates are files, outside that transaction, so they follow the
 * commit.
 */
#include "host/init_db.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>

#include "host/demo_company.h"
#include "host/demo_data.h"
#include "host/sign_in.h"
#include "platform/data/database.h"
#include "platform/data/ddl.h"
#include "platform/data/errors.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"
#include "platform/types/user_folders.h"

namespace kerv::host {

namespace {

using kerv::data::Dialect;
using kerv::data::Driver;
using kerv::data::TableDef;

// Fits the steps up to the commit, since the text says that nothing was written. A later template
// failure is therefore added to the success message instead.
InitDbResult failed(const std::string& why) {
  return {InitDbOutcome::Failed,
          "No se pudo inicializar la base de datos: " + why + "\nNo se ha escrito nada.", ""};
}

// The names of the tables the database holds (upper case), or false when the catalogue
// cannot be read.
bool databaseTables(Driver& db, std::vector<std::string>& names) {
  // On PostgreSQL only the current schema counts, the first existing one of the search path. A
  // fresh schema is thus seen as empty even when other schemas of the server hold Kerv tables.
  std::unique_ptr<kerv::data::Cursor> rows =
      db.query(db.dialect() == Dialect::Postgres
                   ? "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                     "current_schema()"
                   : "SELECT name FROM sqlite_master WHERE type = 'table'");
  if (!rows) return false;
  while (rows->next()) names.push_back(kerv::upper(rows->text(0)));
  return true;
}

// Both sides are compared in upper case, because PostgreSQL folds unquoted names to lower case
// while SQLite keeps them as written. The result follows the order of the declared tables.
std::vector<std::string> present(const std::vector<const TableDef*>& tables,
                                 const std::vector<std::string>& inDatabase) {
  std::vector<std::string> found;
  for (const TableDef* t : tables)
    if (std::find(inDatabase.begin(), inDatabase.end(), kerv::upper(t->name)) != inDatabase.end())
      found.push_back(t->name);
  return found;
}

// Stops at the first statement that fails, so the driver's last message, which the caller reports,
// is about that statement.
bool createTables(Driver& db, const std::vector<const TableDef*>& tables) {
  for (const TableDef* t : tables)
    for (const std::string& statement : kerv::data::createTableSql(*t, db.dialect()))
      if (!db.exec(statement)) return false;
  return true;
}

std::string createdMessage(const InitDbOptions& options) {
  std::string text = fmt::format("Base de datos creada: {} tablas.", options.tables.size());
  if (!options.demo) return text;
  std::size_t rows = 0;
  // Counts the rows from the same date that addDemoCompany was given. The demo user is not part of
  // the sum; it has a line of its own.
  for (const DemoTable& t : demoCompanyTables(options.today)) rows += t.rows.size();
  return text +
         fmt::format("\nCompañía de demostración {} {} cargada: {} filas.", demo::kCompany,
                     demo::kCompanyName, rows) +
         fmt::format("\nUsuario de demostración {} (administrador).", demo::kUser);
}

}  // namespace

std::string demoTemplateFolder(const std::string& url) {
  if (kerv::data::isPostgresUrl(url))
    return kerv::userFolder("XDG_DATA_HOME", ".local/share") + "/kerv/plantillas";
  std::string_view file = url;
  if (file.starts_with("sqlite:")) file.remove_prefix(7);
  std::error_code error;
  // Made absolute because the print policies store this folder and may be used from another
  // working folder. With "sqlite:kerv.db" started in /work the result is /work/plantillas. If the
  // working folder cannot be read, the path stays as given and the result is plain "plantillas".
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return ((error ? std::filesystem::path(file) : absolute).parent_path() / "plantillas").string();
}

// The order matters: the folder length is tested before the database is touched, the table check
// comes before the first CREATE, and the templates wait for the commit. The length is in bytes, so
// an accented letter in UTF-8 counts as two.
InitDbResult initDatabase(const InitDbOptions& options) {
  // The print policy keeps the folder in a column of 200 characters.
  if (options.demo && options.templateFolder.size() > kMaxTemplateFolder)
    return failed("la carpeta de las plantillas de Word es demasiado larga: " +
                  options.templateFolder);
  Driver& db = kerv::data::connection();
  if (!db.connected()) return failed(db.lastMessage());

  // SQLite and PostgreSQL both run CREATE TABLE inside a transaction, so a failure halfway leaves
  // no tables.
  kerv::data::TransactionGuard transaction;
  if (transaction.start(1, {}) != kerv::data::kNoError)
    return failed(kerv::data::lastError().driverMessage);

  std::vector<std::string> inDatabase;
  if (!databaseTables(db, inDatabase)) return failed(db.lastMessage());
  // One declared table is enough to refuse: a partly created schema is neither completed nor
  // repaired.
  if (std::vector<std::string> found = present(options.tables, inDatabase); !found.empty())
    return {InitDbOutcome::AlreadyCreated,
            fmt::format("La base de datos ya tiene tablas de Kerv ({} de {}, entre ellas {}).\n"
                        "init-db solo trabaja sobre una base de datos vacía: no se ha cambiado "
                        "nada.",
                        found.size(), options.tables.size(), found.front()),
            ""};

  if (!createTables(db, options.tables)) return failed(db.lastMessage());
  // Stays empty when the caller gave a password, which is how runInitDb knows that there is none
  // to show.
  std::string generated;
  if (options.demo) {
    if (addDemoCompany(options.today) != kerv::data::kNoError)
      return failed(kerv::data::lastError().driverMessage);
    const std::string password =
        options.demoPassword.empty() ? (generated = generatePassword()) : options.demoPassword;
    if (createUser(demo::demoUser(), password) != kerv::data::kNoError)
      return failed(kerv::data::lastError().driverMessage);
    // The folder's name goes into the database here, before its files exist.
    if (demo::nameTemplateFolder(options.templateFolder) != kerv::data::kNoError)
      return failed(kerv::data::lastError().driverMessage);
  }
  if (transaction.commit() != kerv::data::kNoError)
    return failed(kerv::data::lastError().driverMessage);
  // A rollback could not take files back, so they are written once the data is certain to stay.
  std::string message = createdMessage(options);
  // The database stands without the templates: their print says a template is missing.
  if (std::string why; options.demo && !demo::writeTemplates(options.templateFolder, why))
    message += "\nNo se pudieron escribir las plantillas de Word: " + why;
  else if (options.demo)
    message += "\nPlantillas de Word en " + options.templateFolder + ".";
  return {InitDbOutcome::Created, message, generated};
}

int runInitDb(const std::string& url, bool demo, const std::string& demoPassword, std::ostream& out,
              std::ostream& err) {
  // An empty name would open a private temporary database that keeps nothing.
  if (url.empty()) {
    err << failed("falta el nombre de la base de datos (--db)").message << '\n';
    return kExitFailed;
  }
  kerv::data::openDatabase(url);
  // The date and the table list keep their defaults: today and all declared tables.
  InitDbResult result = initDatabase(
      {.demo = demo, .demoPassword = demoPassword, .templateFolder = demoTemplateFolder(url)});
  // This thread's connection goes first, then the database itself. The result owns its strings, so
  // it can be printed afterwards.
  kerv::data::closeThreadConnection();
  kerv::data::closeDatabase();
  switch (result.outcome) {
    case InitDbOutcome::Created:
      out << result.message << '\n';
      // The password is shown only after a commit, when the user really exists.
      if (!result.generatedPassword.empty())
        out << "Clave generada para " << demo::kUser << ": " << result.generatedPassword
            << "\n(guárdela: no se muestra de nuevo)\n";
      return kExitCreated;
    case InitDbOutcome::AlreadyCreated:
      err << result.message << '\n';
      return kExitAlreadyCreated;
    case InitDbOutcome::Failed:
      // Leaves the switch for the error lines below, which return the same code as an empty URL.
      break;
  }
  err << result.message << '\n';
  return kExitFailed;
}

}  // namespace kerv::host
