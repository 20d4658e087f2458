/*
 * Picks, stores and masks the database URL of the sign-in. Masking doubles as the password test: a
 * URL that comes back changed held one and is not stored.
 */
#include "host/desktop/host_settings.h"

#include <regex>

namespace kerv::host::desktop {

std::string proposedDatabase(const std::optional<std::string>& given, ui::IniManager& ini) {
  if (given && !given->empty()) return *given;
  const std::string stored = ini.Fetch(kHostSection, kDatabaseKey);
  return stored.empty() ? kDefaultDatabase : stored;
}

data::WholeFileResult rememberDatabase(ui::IniManager& ini, const std::string& url) {
  if (shownDatabase(url) != url) return {};
  return ini.Update(kHostSection, kDatabaseKey, url);
}

std::string shownDatabase(const std::string& url) {
  // Matches only right after the scheme, where "user:abc@" becomes "user:*****@"; a user without a
  // password is left alone.
  static const std::regex inUserInfo(R"(^([A-Za-z][A-Za-z0-9+.-]*://[^/@:?#]*):[^@/?#]*@)");
  static const std::regex inParameters(R"(([?&]password=)[^&#]*)", std::regex::icase);
  std::string shown = std::regex_replace(url, inUserInfo, "$1:*****@");
  return std::regex_replace(shown, inParameters, "$1*****");
}

}  // namespace kerv::host::desktop
