/*
 * Converts single record fields to bound parameters and read values back into fields, switching on
 * the field's kind. Both directions reach the field through the address ref() gives and view it as
 * the C++ type paired with the kind, so the two switches must agree on that pairing. Reading
 * raises no error: a number that cannot be parsed becomes 0, and so does a text that is no date.
 */
#include "platform/data/field_value.h"

#include <cmath>
#include <cstdio>

#include "platform/types/number_text.h"
#include "platform/types/text.h"

namespace kerv::data {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

double toDouble(std::string_view s) { return parseNumber(s).value_or(0); }

std::int64_t toInteger(std::string_view s) {
  // The integer parse comes first because a double cannot hold every 64-bit value exactly. On the
  // second path the fraction is cut toward zero, so -12.9 gives -12.
  if (const auto n = parseInteger(s)) return *n;
  return static_cast<std::int64_t>(std::trunc(toDouble(s)));
}

// The cast is unchecked: T must be the type the field really has in the record.
template <class T>
T& member(const FieldDef& f, void* record) {
  return *static_cast<T*>(f.ref(record));
}

int digits(std::string_view s, std::size_t from, std::size_t count) {
  int v = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    // A non-digit or the end of the text gives -1, which the range checks in parseSqlDate() then
    // refuse.
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

Date parseSqlDate(std::string_view text) {
  std::string_view s = trimmed(text);
  // The length test comes first so that positions 4 and 7 exist. Both separators must be the same,
  // so 2024-03/05 gives 0.
  if (s.size() < 10 || (s[4] != '-' && s[4] != '/') || s[7] != s[4]) return 0;
  int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
  if (y <= 0 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
  return makeDate(m, d, y);
}

std::string formatSqlDate(Date d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year(d), month(d), day(d));
  return buf;
}

Param fieldParam(const FieldDef& f, void* record) {
  switch (f.kind) {
    case FieldKind::STRING:
    case FieldKind::CSTRING:
      return std::string(clipView(f.viewText(f.ref(record))));
    case FieldKind::BYTE:
      return std::to_string(member<std::uint8_t>(f, record));
    case FieldKind::SHORT:
      return std::to_string(member<std::int16_t>(f, record));
    case FieldKind::USHORT:
      return std::to_string(member<std::uint16_t>(f, record));
    case FieldKind::LONG:
      return std::to_string(member<std::int32_t>(f, record));
    case FieldKind::TIME:
      return std::to_string(member<Time>(f, record));
    case FieldKind::ROWID:
      return std::to_string(member<std::int64_t>(f, record));
    case FieldKind::REAL:
      return exactText(member<double>(f, record));
    case FieldKind::DATE: {
      Date d = member<Date>(f, record);
      // Day number 0 means no date and must become NULL before formatSqlDate() would turn it into
      // a date text.
      if (d == 0) return std::nullopt;
      return formatSqlDate(d);
    }
  }
  return std::nullopt;
}

void setField(const FieldDef& f, void* record, std::string_view text, bool null) {
  // NULL takes the same path as an empty text, which is also how clearField() resets a field of
  // any kind.
  if (null) text = {};
  switch (f.kind) {
    case FieldKind::STRING:
    case FieldKind::CSTRING:
      f.assignText(f.ref(record), text);
      break;
    case FieldKind::BYTE:
      member<std::uint8_t>(f, record) = static_cast<std::uint8_t>(toInteger(text));
      break;
    case FieldKind::SHORT:
      member<std::int16_t>(f, record) = static_cast<std::int16_t>(toInteger(text));
      break;
    case FieldKind::USHORT:
      member<std::uint16_t>(f, record) = static_cast<std::uint16_t>(toInteger(text));
      break;
    case FieldKind::LONG:
      member<std::int32_t>(f, record) = static_cast<std::int32_t>(toInteger(text));
      break;
    case FieldKind::TIME:
      member<Time>(f, record) = static_cast<Time>(toInteger(text));
      break;
    case FieldKind::ROWID:
      member<std::int64_t>(f, record) = toInteger(text);
      break;
    case FieldKind::REAL:
      member<double>(f, record) = toDouble(text);
      break;
    case FieldKind::DATE:
      member<Date>(f, record) = parseSqlDate(text);
      break;
  }
}

void clearField(const FieldDef& f, void* record) { setField(f, record, {}, true); }

}  // namespace kerv::data
