#pragma once
// The suite's globals by their names as the suite writes them ("GLO:CLASE_NOM"), for the
// host's own settings and for scenario files. Values are written as texts: a text as it is,
// a date "YYYY-MM-DD" (or today, today+N, today-N; "" no date), a time "HH:MM:SS", a number
// in decimal. The globals of the signed-in user (company, user, group, site, the system
// library's user and application) can be read but not set: they come from the sign-in only.
#include <string>
#include <string_view>

namespace kerv::host {

enum class GlobalKind { Text, Date, Time, Number };

struct GlobalInfo {
  GlobalKind kind = GlobalKind::Text;
  bool settable = false;
};

// The global of that name (letter case ignored), or false when there is none.
bool findGlobal(std::string_view name, GlobalInfo& info);

// Why the value cannot be given to the global (empty when it can); `bare` tells a value
// written without quotes (only dates, times and numbers may be).
std::string checkGlobalValue(std::string_view name, std::string_view value, bool bare);

// Sets the global; returns why not (empty when done).
std::string setGlobal(std::string_view name, std::string_view value, bool bare);
// The global's value in the written form above (texts without trailing blanks).
std::string globalText(std::string_view name);
// The value as the global would show it after setGlobal (dates resolved from today).
std::string normalisedValue(std::string_view name, std::string_view value, bool bare);

}  // namespace kerv::host
