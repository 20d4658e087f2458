#pragma once
// The host's own settings: its INI file in the user's settings folder, the error manager it
// hands the library, and the database the sign-in proposes.
//
//   [Kerv:Host]
//   Database=/srv/kerv/kerv.db
//   Clase=P
//   Marco=AdnQywAD...        (the frame's place and size, as Qt saves a window's geometry)
#include <optional>
#include <string>

#include "platform/ui/error_manager.h"
#include "platform/ui/ini_manager.h"

namespace kerv::host::desktop {

inline constexpr const char* kHostIniFile = "KervHost.INI";
inline constexpr const char* kHostSection = "Kerv:Host";
inline constexpr const char* kDatabaseKey = "Database";
inline constexpr const char* kClassKey = "Clase";
inline constexpr const char* kFrameKey = "Marco";
inline constexpr const char* kDefaultDatabase = "kerv.db";

// The managers the host passes to KERV_INIT; they outlive the session that hands them on.
struct HostManagers {
  ui::ErrorManager errors;
  ui::IniManager ini{kHostIniFile, ui::IniManager::UserSettings};
};

// The database the sign-in proposes: the one given on the command line, else the host's
// setting, else kerv.db in the working folder.
std::string proposedDatabase(const std::optional<std::string>& given, ui::IniManager& ini);

// Keeps the database for the next sign-in, unless its URL holds a password: a password is
// never stored in clear. A setting that cannot be saved says why; the old one stays.
data::WholeFileResult rememberDatabase(ui::IniManager& ini, const std::string& url);

// The URL as it may be shown: a password in it (user:password@ or password=) replaced by
// asterisks. Other URLs come back as they are.
std::string shownDatabase(const std::string& url);

}  // namespace kerv::host::desktop
