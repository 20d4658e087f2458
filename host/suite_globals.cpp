/*
 * Gives access to the suite's global variables by name, with their values as text. One table maps
 * each name to its kind, its width and a pair of functions that read and write the variable. A
 * value to be set goes through normalise, which checks it against the kind and brings it to the
 * form the setter expects; the setters themselves report nothing, so they must not be reached any
 * other way. Comparisons use the same normal form, so that an expected value and the text of a
 * global can be compared directly.
 */
#include "host/suite_globals.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "outside/zunel/globals.h"
#include "platform/types/date.h"
#include "platform/types/number_text.h"
#include "platform/types/textfuncs.h"

namespace kerv::host {

namespace {

struct Global {
  GlobalInfo info;
  // Stays 0 for the other kinds, where normalise does not look at it.
  std::size_t width = 0;  // texts: the characters the global holds
  std::function<std::string()> get;
  std::function<void(std::string_view)> set;  // the value already checked and normalised
};

// The functions hold a reference to the variable, so a read gives its present value and not that
// of the time the table was built. The width comes from the variable's own type.
template <class T>
Global text(T& var, bool settable = true) {
  return {{GlobalKind::Text, settable},
          T::capacity,
          [&var] { return var.clip(); },
          [&var](std::string_view v) { var = v; }};
}

std::string dateText(kerv::Date d) {
  // Zero or less means no date and is shown as an empty text, which readDate turns back into 0.
  if (d <= 0) return "";
  return fmt::format("{:04}-{:02}-{:02}", kerv::year(d), kerv::month(d), kerv::day(d));
}

std::optional<kerv::Date> readDate(std::string_view v) {
  if (v.empty()) return 0;
  int y = 0, m = 0, d = 0;
  char extra = 0;
  // The trailing %c catches surplus characters: a good date converts exactly three items, one
  // followed by an "x" converts four and is refused. The day is checked against the length of its
  // month, so day 31 of month 4 is refused too.
  if (std::sscanf(std::string(v).c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) != 3 || m < 1 ||
      m > 12 || d < 1 || d > kerv::daysInMonth(m, y))
    return std::nullopt;
  return kerv::makeDate(m, d, y);
}

std::string timeText(kerv::Time t) {
  // As with dates, an unset time reads as an empty text.
  if (t <= 0) return "";
  return fmt::format("{:02}:{:02}:{:02}", kerv::hours(t), kerv::minutes(t), kerv::seconds(t));
}

std::optional<kerv::Time> readTime(std::string_view v) {
  if (v.empty()) return 0;
  int h = 0, m = 0, s = 0;
  char extra = 0;
  // Hours run from 0 to 23, so 24:00:00 is refused; the fourth conversion again detects text after
  // the seconds.
  if (std::sscanf(std::string(v).c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &extra) != 3 || h > 23 ||
      m > 59 || s > 59 || h < 0 || m < 0 || s < 0)
    return std::nullopt;
  return kerv::makeTime(h, m, s);
}

Global date(kerv::Date& var) {
  // The 0 for an unreadable value is only a fallback, as normalise has refused such texts before.
  return {{GlobalKind::Date, true},
          0,
          [&var] { return dateText(var); },
          [&var](std::string_view v) { var = readDate(v).value_or(0); }};
}

Global time(kerv::Time& var) {
  return {{GlobalKind::Time, true},
          0,
          [&var] { return timeText(var); },
          [&var](std::string_view v) { var = readTime(v).value_or(0); }};
}

std::string numberText(double value) { return exactText(value); }

template <class N>
Global number(N& var) {
  // Values pass through double in both directions and are cast to the variable's own type on
  // writing.
  return {{GlobalKind::Number, true},
          0,
          [&var] { return numberText(static_cast<double>(var)); },
          [&var](std::string_view v) { var = static_cast<N>(parseNumber(v).value_or(0)); }};
}

const std::map<std::string, Global>& globals() {
  // Built on first use and constant from then on, which is why find can hand out pointers into it.
  // Keys must be written in capitals, since find looks up the name in capitals. The second
  // argument `false` marks a text that a scenario may read but not set.
  static const std::map<std::string, Global> all = {
      // The signed-in user's: read only.
      {"GLO:CIAUSR", text(GLO::CIAUSR, false)},
      {"GLO:EMPRESA", text(GLO::EMPRESA, false)},
      {"GLO:NIT", text(GLO::NIT, false)},
      {"GLO:USUARIO", text(GLO::USUARIO, false)},
      {"GLO:GRUPO", text(GLO::GRUPO, false)},
      {"GLO:IDSEDE", text(GLO::IDSEDE, false)},
      {"VEK:USUARIO", text(VEK::USUARIO, false)},
      {"VEK:GRUPO", text(VEK::GRUPO, false)},
      {"VEK:APLICACION", text(VEK::APLICACION, false)},
      {"VEK:COMPANIA", text(VEK::COMPANIA, false)},
      // What the host's menus and the day give.
      {"GLO:TP_APLICACION", text(GLO::TP_APLICACION)},
      {"GLO:ANO", text(GLO::ANO)},
      {"GLO:MES", text(GLO::MES)},
      {"GLO:ANOCNT", text(GLO::ANOCNT)},
      {"GLO:F_I", date(GLO::F_I)},
      {"GLO:FCIERRE", date(GLO::FCIERRE)},
      {"GLO:CLASE_NOM", text(GLO::CLASE_NOM)},
      {"GLO:TIPOFCT", text(GLO::TIPOFCT)},
      {"GLO:FECHA", date(GLO::FECHA)},
      {"GLO:HORA", time(GLO::HORA)},
      {"GLO:TREG", number(GLO::TREG)},
      {"GLO:PATHDLL", text(GLO::PATHDLL)},
      {"GLO:FILTRADO", text(GLO::FILTRADO)},
      {"GLO:ORDEN", text(GLO::ORDEN)},
      {"GLO:DRIVERPEGAR", text(GLO::DRIVERPEGAR)},
      {"GLO:INDICE", text(GLO::INDICE)},
      {"GLO:PORCENTAJE", number(GLO::PORCENTAJE)},
      {"GLO:VARIABLEALFA", text(GLO::VARIABLEALFA)},
      {"GLO:STRING", text(GLO::STRING)},
      {"GLO:STRING99", text(GLO::STRING99)},
      {"GLO:PREFIJOCNS", text(GLO::PREFIJOCNS)},
      {"GLO:OUPUT", text(GLO::OUPUT)},
      {"GLO:BORRA", text(GLO::BORRA)},
      // What the library's procedures hand each other.
      {"GLO:CLASE", text(GLO::CLASE)},
      {"GLO:COMPROBANTE", text(GLO::COMPROBANTE)},
      {"GLO:NRODOCTO", text(GLO::NRODOCTO)},
      {"GLO:MODONUM", text(GLO::MODONUM)},
      {"GLO:HASTA", text(GLO::HASTA)},
      {"GLO:PORDCTO", text(GLO::PORDCTO)},
      {"GLO:BANCO", text(GLO::BANCO)},
      {"GLO:CTA_BCO", text(GLO::CTA_BCO)},
      {"GLO:FECHAORDEN", date(GLO::FECHAORDEN)},
      {"GLO:CNSDFR", text(GLO::CNSDFR)},
      {"GLO:VALORCUOTA", number(GLO::VALORCUOTA)},
      {"GLO:CONAVI", text(GLO::CONAVI)},
      {"GLO:ARCHIVOBANCO", text(GLO::ARCHIVOBANCO)},
      {"GLO:ARCHIVOBOGOTA", text(GLO::ARCHIVOBOGOTA)},
      {"GLO:OFICINA", text(GLO::OFICINA)},
      {"GLO:MODOWORD", text(GLO::MODOWORD)},
      {"GLO:ARCHIVORRU", text(GLO::ARCHIVORRU)},
  };
  return all;
}

const Global* find(std::string_view name) {
  auto it = globals().find(kerv::upper(name));
  return it == globals().end() ? nullptr : &it->second;
}

// today, today+N or today-N as a date; nullopt for another word.
std::optional<std::string> dayFromToday(std::string_view word) {
  // Case is ignored. For today-3 the rest is "-3": the sign is taken off, 3 is read and then
  // negated, giving the day three days back.
  const std::string w = kerv::lower(word);
  if (!w.starts_with("today")) return std::nullopt;
  int offset = 0;
  std::string_view rest = std::string_view(w).substr(5);
  if (!rest.empty()) {
    const bool back = rest[0] == '-';
    if (!back && rest[0] != '+') return std::nullopt;
    rest.remove_prefix(1);
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), offset);
    // The number must use up the whole rest, so "today+" and "today+2x" are both refused.
    if (ec != std::errc() || p != rest.data() + rest.size() || rest.empty()) return std::nullopt;
    if (back) offset = -offset;
  }
  return dateText(kerv::today() + offset);
}

bool isNumber(std::string_view v) {
  double d = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // from_chars stops at the first character it cannot use, so the end position has to be compared
  // as well: "12a" would otherwise pass as 12.
  return !v.empty() && ec == std::errc() && p == v.data() + v.size();
}

// The value in the form the global's setter takes, or why it does not fit.
std::string normalise(const Global& g, std::string_view name, std::string_view value, bool bare,
                      std::string& out) {
  const std::string n(name);
  switch (g.info.kind) {
    case GlobalKind::Text:
      if (bare) return n + " takes a text in double quotes";
      // The width is compared with characters, not bytes: "año" counts as 3 although it takes 4
      // bytes in UTF-8.
      if (utf8Length(value) > g.width)
        return n + " holds " + std::to_string(g.width) + " characters, the text has " +
               std::to_string(utf8Length(value));
      out = value;
      return "";
    case GlobalKind::Date:
      // Only an unquoted value may be a word such as today; a quoted one must be a written date,
      // or empty to clear the global.
      if (bare) {
        std::optional<std::string> d = dayFromToday(value);
        if (!d) return n + " takes a date: \"YYYY-MM-DD\", today, today+N or today-N";
        out = *d;
        return "";
      }
      if (!readDate(value)) return n + " takes a date written \"YYYY-MM-DD\"";
      out = value;
      return "";
    case GlobalKind::Time:
      // `bare` plays no part for times and numbers, so these are judged by their text alone,
      // quoted or not.
      if (!readTime(value)) return n + " takes a time written \"HH:MM:SS\"";
      out = value;
      return "";
    case GlobalKind::Number:
      if (!isNumber(value)) return n + " takes a number";
      // Written again through numberText, the form the getter uses, so that different spellings of
      // one number compare equal.
      out = numberText(*parseNumber(value));
      return "";
  }
  return "";
}

}  // namespace

bool findGlobal(std::string_view name, GlobalInfo& info) {
  const Global* g = find(name);
  // `info` is left untouched when the name is unknown, so callers must look at the result first.
  if (g) info = g->info;
  return g != nullptr;
}

std::string checkGlobalValue(std::string_view name, std::string_view value, bool bare) {
  const Global* g = find(name);
  if (!g) return "there is no global " + std::string(name);
  // The normalised text is thrown away here; only the reason matters, and the global keeps its
  // value.
  std::string normalised;
  return normalise(*g, name, value, bare, normalised);
}

std::string setGlobal(std::string_view name, std::string_view value, bool bare) {
  const Global* g = find(name);
  if (!g) return "there is no global " + std::string(name);
  // Refused before the value is examined, so a read-only global gives this reason even for a value
  // that would not fit.
  if (!g->info.settable) return std::string(name) + " comes from the sign-in and cannot be set";
  std::string normalised;
  if (std::string why = normalise(*g, name, value, bare, normalised); !why.empty()) return why;
  g->set(normalised);
  return "";
}

std::string globalText(std::string_view name) {
  const Global* g = find(name);
  // An unknown name gives the same empty text as an empty global; use findGlobal to tell them
  // apart.
  return g ? g->get() : "";
}

std::string normalisedValue(std::string_view name, std::string_view value, bool bare) {
  const Global* g = find(name);
  std::string normalised;
  // Falls back to the value as given, so the caller always has a text to compare and show.
  if (!g || !normalise(*g, name, value, bare, normalised).empty()) return std::string(value);
  return normalised;
}

}  // namespace kerv::host
