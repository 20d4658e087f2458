/*
 * Runs a scenario file against a database as a signed-in user and turns the result into an exit
 * code. runPlay first settles what needs no database: the parsed scenario, the user, the password
 * and the absolute paths. It then enters the work folder, opens or creates the database, signs in
 * and plays the steps. Teardown goes in reverse: connections close, the work folder is left, and
 * last the fresh database is removed.
 */
#include "host/play.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "core/library.h"
#include "core/process_log.h"
#include "frontends/scenario/runner.h"
#include "frontends/scenario/scenario.h"
#include "host/demo_company.h"
#include "host/fresh_database.h"
#include "host/init_db.h"
#include "host/scenario_host.h"
#include "host/sign_in.h"
#include "platform/data/database.h"
#include "platform/data/driver.h"

namespace kerv::host {

namespace {

namespace fs = std::filesystem;

// The file's text; false with the reason when it is not a file that can be read.
bool readScenario(const std::string& file, std::string& text, std::string& why) {
  std::error_code error;
  // Tested first because on Linux a folder can be opened as a stream and fails only when read.
  if (fs::is_directory(file, error)) {
    why = "es una carpeta, no un archivo de escenario";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = fs::exists(file, error) ? "no se pudo leer el archivo" : "el archivo no existe";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// A mistake's text as printed: a long one (it may quote a huge line) is cut, never inside a
// UTF-8 character.
std::string shortened(const std::string& message) {
  constexpr std::size_t kLimit = 200;
  if (message.size() <= kLimit) return message;
  // Steps back over continuation bytes (10xxxxxx). If a two-byte "é" fills bytes 199 and 200, byte
  // 200 is a continuation, so the cut moves to 199 and the whole letter is left out.
  std::size_t cut = kLimit;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  return message.substr(0, cut) + "… (" + std::to_string(message.size()) + " bytes)";
}

// Parses and checks the whole file; prints every mistake with its line.
std::optional<scenario::Scenario> loadScenario(const std::string& file, std::ostream& err) {
  std::string text;
  std::string why;
  if (!readScenario(file, text, why)) {
    err << file << ": " << why << "\n";
    return std::nullopt;
  }
  const fs::path folder = fs::absolute(file).parent_path();
  // An included file is found beside the file that includes it.
  const auto readIncluded = [&](const std::string& path,
                                const std::string& from) -> std::optional<std::string> {
    // An empty `from` is the main file. With the scenario in /s, "b.txt" included from "lib/a.txt"
    // is read from /s/lib/b.txt.
    const fs::path base = from.empty() ? folder : (folder / from).parent_path();
    std::string included;
    std::string unread;
    if (!readScenario((base / path).string(), included, unread)) return std::nullopt;
    return included;
  };
  scenario::ParseResult parsed = scenario::parse(text, readIncluded);
  std::vector<scenario::ParseError> errors = parsed.errors;
  // The check needs a scenario that parsed, so it runs only when there are no parse errors.
  if (errors.empty()) errors = scenario::check(parsed.scenario, ScenarioHostForPlay{});
  for (const scenario::ParseError& e : errors)
    err << (e.file.empty() ? file : e.file) << ":" << e.line << ": " << shortened(e.message)
        << "\n";
  if (!errors.empty()) return std::nullopt;
  return std::move(parsed.scenario);
}

// The folder the procedures work in, and the one the command was started in, given back.
class WorkFolder {
 public:
  // Changes the current folder of the whole process, so relative paths must be resolved before
  // this object is made.
  explicit WorkFolder(const std::string& given) : kept_(fs::current_path()) {
    if (given.empty()) {
      folder_ = fs::temp_directory_path() / ("kerv-play-" + std::to_string(::getpid()));
      // Clears what an earlier process with the same id may have left.
      fs::remove_all(folder_);
      temporary_ = true;
    } else {
      folder_ = fs::absolute(given);
    }
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  ~WorkFolder() {
    std::error_code ignored;
    // The process steps out before the folder is removed. Error codes are used so that the
    // destructor does not throw.
    fs::current_path(kept_, ignored);
    if (temporary_) fs::remove_all(folder_, ignored);
  }
  const fs::path& path() const { return folder_; }

 private:
  fs::path kept_;
  fs::path folder_;
  bool temporary_ = false;
};

std::string absoluteDatabase(const std::string& url) {
  // Empty stays empty, since FreshDatabase::make takes it as a request for a temporary file.
  if (url.empty() || kerv::data::isPostgresUrl(url)) return url;
  return fs::absolute(url).string();
}

// Opens the database the run works on (`url` already absolute); false with the reason printed.
bool openForRun(const PlayOptions& options, const std::string& url, const std::string& password,
                std::unique_ptr<FreshDatabase>& fresh, std::ostream& err) {
  if (!options.freshDemo) {
    if (!kerv::data::isPostgresUrl(url) && !fs::exists(url)) {
      err << "No existe la base de datos " << url << " (kerv init-db la crea)\n";
      return false;
    }
    kerv::data::openDatabase(url);
    if (kerv::data::connection().connected()) return true;
    err << "No se pudo abrir la base de datos: " << kerv::data::connection().lastMessage() << "\n";
    return false;
  }
  std::string why;
  // Handed to the caller before the tables are made, so a failed initDatabase still has its file
  // or schema removed.
  fresh = FreshDatabase::make(url, why);
  if (!fresh) {
    err << "No se pudo crear la base de datos: " << why << "\n";
    return false;
  }
  kerv::data::openDatabase(fresh->url());
  // No template folder is given, so the default "plantillas" lands in the work folder, which is
  // current by now.
  InitDbResult made = initDatabase({.demo = true, .demoPassword = password});
  if (made.outcome == InitDbOutcome::Created) return true;
  err << made.message << "\n";
  return false;
}

}  // namespace

int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<scenario::Scenario> steps = loadScenario(options.scenarioFile, err);
  if (!steps) return kPlayBadScenario;
  const std::string user = options.user.empty() && options.freshDemo ? demo::kUser : options.user;
  if (user.empty()) {
    err << "Falta el usuario: use --user\n";
    return kPlayBadScenario;
  }

  std::string why;
  const bool passwordGiven =
      !options.password.file.empty() || !options.password.environment.empty();
  // A fresh demo without a password source generates one and never asks at the terminal. The same
  // value creates the demo user and signs him in.
  std::optional<std::string> password = options.freshDemo && !passwordGiven
                                            ? std::optional<std::string>(generatePassword())
                                            : readPassword(options.password, user, why);
  if (!password) {
    err << why << "\n";
    return kPlaySignInRefused;
  }

  // Resolved while the starting folder is still current; inside the block below a relative name
  // would point into the work folder.
  const fs::path scenarioFolder = fs::absolute(options.scenarioFile).parent_path();
  // A relative database names a file of the folder the command was started in, not of the
  // work folder.
  const std::string database = options.database.empty() && !options.freshDemo
                                   ? absoluteDatabase("kerv.db")
                                   : absoluteDatabase(options.database);
  std::unique_ptr<FreshDatabase> fresh;
  // Stands unless openForRun succeeds; after that, the sign-in or the run sets it.
  int exitCode = kPlayNoDatabase;
  {
    // The block ends the work folder's life after the database is closed, so no open file is left
    // in it when it is removed.
    WorkFolder folder(options.workFolder);
    core::setProcessLogName((folder.path() / "RRU.TXT").string());
    if (openForRun(options, database, *password, fresh, err)) {
      KERV_INIT(nullptr, nullptr);
      SignInResult signedIn = signIn(user, *password);
      if (!signedIn.ok) {
        err << signedIn.message << "\n";
        exitCode = kPlaySignInRefused;
      } else {
        ScenarioHostForPlay host(user, *password);
        scenario::RunSummary summary =
            scenario::run(*steps, host,
                          {.scenarioFolder = scenarioFolder,
                           .stepLimit = std::chrono::milliseconds(options.stepLimitMs)},
                          out);
        exitCode = summary.failed == 0 ? kPlayPassed : kPlayFailed;
      }
      // Pairs with KERV_INIT after a refused sign-in as well as after a run.
      KERV_KILL();
    }
    kerv::data::closeThreadConnection();
    kerv::data::closeDatabase();
  }
  // Must follow the closing above: an open connection could hold locks that block the drop of the
  // schema.
  fresh.reset();
  return exitCode;
}

}  // namespace kerv::host
