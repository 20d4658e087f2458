/*
 * Gathers the mail settings from a file and from environment variables, and notes in `problem` why
 * they cannot be used. The file becomes a map, the password check may take an entry out of it, and
 * only then does pick fill the fields, so that check has to stay ahead of the picks.
 */
#include "outside/vekora/mail_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/types/textfuncs.h"
#include "platform/types/user_folders.h"

namespace vekora {
namespace {

using kerv::userFolder;

// An unset variable and an empty one look the same, so setting a variable to nothing does not
// override the file.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string settingsFile() {
  if (std::string file = environment("KERV_MAIL_SETTINGS"); !file.empty()) return file;
  return userFolder("XDG_CONFIG_HOME", ".config") + "/kerv/mail.conf";
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return std::string(s);
}

// A file that cannot be opened gives an empty map, the same as a file without settings.
std::map<std::string, std::string> readFile(const std::string& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = trimmed(line);
    const std::size_t eq = text.find('=');
    // A '#' counts as a comment only at the start of the line; later in the line it belongs to the
    // value.
    if (text.empty() || text.front() == '#' || eq == std::string::npos) continue;
    // Splits at the first '=', so "URL = a=b" stores "a=b" under "url". When a name is repeated,
    // the last line wins.
    values[kerv::lower(trimmed(std::string_view(text).substr(0, eq)))] =
        trimmed(std::string_view(text).substr(eq + 1));
  }
  return values;
}

// One permission bit for group or others is enough to fail: 0600 and 0400 pass, 0640 does not. The
// file must also belong to the user running the program.
bool privateToOwner(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 &&
         info.st_uid == ::getuid();
}

}  // namespace

LoadedMailSettings loadMailSettings() {
  LoadedMailSettings loaded;
  const std::string file = settingsFile();
  std::map<std::string, std::string> values = readFile(file);
  if (values.contains("smtp_password") && !privateToOwner(file)) {
    values.erase("smtp_password");
    loaded.problem = "El archivo de configuración del correo " + file +
                     " guarda una contraseña y otros usuarios pueden leerlo (debe tener permisos "
                     "0600)";
  }
  auto pick = [&](const char* variable, const char* name) {
    if (std::string value = environment(variable); !value.empty()) return value;
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  };
  MailSettings& s = loaded.settings;
  s.smtpUrl = pick("KERV_SMTP_URL", "smtp_url");
  s.user = pick("KERV_SMTP_USER", "smtp_user");
  s.password = pick("KERV_SMTP_PASSWORD", "smtp_password");
  s.from = pick("KERV_MAIL_FROM", "from");
  s.to = pick("KERV_MAIL_TO", "to");
  s.outbox = pick("KERV_MAIL_OUTBOX", "outbox");
  if (s.outbox.empty()) s.outbox = userFolder("XDG_DATA_HOME", ".local/share") + "/kerv/outbox";
  // A user without a password matters only when there is a server to log in to. An earlier problem
  // is kept, since it tells why the password is missing.
  if (!s.user.empty() && s.password.empty() && loaded.problem.empty() && !s.smtpUrl.empty())
    loaded.problem = "Falta la contraseña del usuario del servidor de correo";
  return loaded;
}

}  // namespace vekora
