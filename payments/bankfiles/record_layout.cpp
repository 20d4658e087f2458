/*
 * Builds fixed-width records from position tables. A layout proves at construction that its fields
 * cover the record without gaps or overlaps, and a record starts from that layout with constants
 * and zeros in place. Setting a field converts the value to its final bytes and overwrites just
 * that field's positions, so the record keeps its width throughout. Misuse by a programmer throws,
 * while a bad value is kept as the record's error for the caller to test once all fields are set.
 */
#include "payments/bankfiles/record_layout.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/report/windows1252.h"

namespace kerv::payments {
namespace {

bool ascii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// Conversions are remembered per thread: a file repeats its payees' names and addresses.
std::string codePageBytes(std::string_view utf8) {
  // ASCII text has the same bytes in both encodings, so it skips the conversion and the memory of
  // past ones.
  if (ascii(utf8)) return std::string(utf8);
  constexpr std::size_t kRemembered = 20000;
  thread_local std::unordered_map<std::string, std::string> converted;
  auto found = converted.find(std::string(utf8));
  if (found != converted.end()) return found->second;
  // Emptying the whole map at the limit bounds its memory; the cost is converting some texts
  // again.
  if (converted.size() >= kRemembered) converted.clear();
  return converted[std::string(utf8)] = report::toWindows1252(utf8);
}

// Only trailing blanks go; leading ones are part of the value.
std::string clipped(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The fields keep views of their names and sources, so these texts must outlive the layout, as
// string literals do.
RecordLayout::RecordLayout(std::string_view name, int width, std::vector<LayoutField> fields)
    : name_(name), width_(width), fields_(std::move(fields)) {
  int next = 1;
  for (const LayoutField& f : fields_) {
    // `next` is the first position not yet covered: after fields of width 1 and 15 it is 17, and a
    // field starting at 16 or 18 is rejected.
    if (f.start != next || f.width <= 0)
      throw std::logic_error(name_ + ": field " + std::string(f.name) + " out of place");
    if (f.kind == FieldKind::Fixed && !f.source.empty() &&
        static_cast<int>(f.source.size()) != f.width)
      throw std::logic_error(name_ + ": constant of " + std::string(f.name) + " not its width");
    next += f.width;
  }
  if (next != width_ + 1) throw std::logic_error(name_ + ": fields do not cover the record");
}

const LayoutField& RecordLayout::field(std::string_view name) const {
  for (const LayoutField& f : fields_)
    if (f.name == name) return f;
  throw std::logic_error(name_ + ": no field " + std::string(name));
}

std::string RecordLayout::check(std::string_view bytes) const {
  // The width is tested first because the cuts below rely on every field lying inside the bytes.
  if (static_cast<int>(bytes.size()) != width_)
    return name_ + ": " + std::to_string(bytes.size()) + " bytes in place of " +
           std::to_string(width_);
  for (const LayoutField& f : fields_) {
    const std::string_view value = bytes.substr(f.start - 1, f.width);
    if (f.kind == FieldKind::Fixed) {
      const std::string expected =
          f.source.empty() ? std::string(f.width, ' ') : std::string(f.source);
      if (value != expected) return name_ + ": " + std::string(f.name) + " is not its constant";
    } else if (f.kind == FieldKind::Digits) {
      for (char c : value)
        if (!isDigit(c)) return name_ + ": " + std::string(f.name) + " holds other than digits";
    }
  }
  return {};
}

// The record keeps a pointer to the layout, which must outlive it. Digits fields begin as zeros,
// so one that is never set still holds only digits.
FixedRecord::FixedRecord(const RecordLayout& layout)
    : layout_(&layout), bytes_(layout.width(), ' ') {
  for (const LayoutField& f : layout.fields()) {
    if (f.kind == FieldKind::Fixed) place(f, std::string(f.source));
    if (f.kind == FieldKind::Digits) place(f, std::string(f.width, '0'));
  }
}

FixedRecord& FixedRecord::set(std::string_view field, std::string_view value) {
  const LayoutField& column = layout_->field(field);
  if (column.kind == FieldKind::Fixed) throw std::logic_error("constant field set");
  if (column.kind == FieldKind::Digits) {
    const std::optional<std::string> digits = zeroFilled(value, column.width);
    // The field keeps its earlier content, and the refusal shows only through ok() and error().
    if (!digits)
      refuse(column, value, "no es un número que quepa en el campo");
    else
      place(column, *digits);
    return *this;
  }
  // Conversion comes before the cut because the width counts bytes: "PEÑA" takes five in UTF-8 and
  // four in Windows-1252, and cutting the UTF-8 form could split the Ñ.
  std::string bytes = codePageBytes(clipped(value));
  if (static_cast<int>(bytes.size()) > column.width) bytes.resize(column.width);
  if (column.kind == FieldKind::RightText)
    bytes.insert(0, static_cast<std::size_t>(column.width) - bytes.size(), ' ');
  place(column, bytes);
  return *this;
}

FixedRecord& FixedRecord::set(std::string_view field, std::int64_t value) {
  const LayoutField& column = layout_->field(field);
  if (column.kind != FieldKind::Digits) throw std::logic_error("number set in a text field");
  // The sign has to be caught here, since zeroFilled drops dashes and would turn -5 into 5.
  if (value < 0) {
    refuse(column, std::to_string(value), "es negativo");
    return *this;
  }
  return set(field, std::string_view(std::to_string(value)));
}

void FixedRecord::place(const LayoutField& column, const std::string& bytes) {
  std::string cell = bytes;
  // Short values are filled with blanks on the right; this also turns the empty source of a Fixed
  // field into blanks.
  cell.resize(column.width, ' ');
  bytes_.replace(column.start - 1, column.width, cell);
}

void FixedRecord::refuse(const LayoutField& column, std::string_view value, std::string_view why) {
  // Later refusals are dropped, so the message names the first bad field in the order the caller
  // set them.
  if (!error_.empty()) return;
  error_ = std::string(layout_->name()) + ":" + std::string(column.name) + " " + clipped(value) +
           " " + std::string(why);
}

// With width 15, "800.123.456-7" becomes "000008001234567". A text without digits, the empty one
// included, gives all zeros.
std::optional<std::string> zeroFilled(std::string_view text, int width) {
  std::string digits;
  for (char c : clipped(text)) {
    if (isDigit(c)) {
      digits += c;
    } else if (c != '.' && c != '-' && c != ' ') {
      return std::nullopt;
    }
  }
  // Leading zeros do not count against the width, so "000123" fits a field of three.
  const auto first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "" : digits.substr(first);
  if (static_cast<int>(digits.size()) > width) return std::nullopt;
  return std::string(width - digits.size(), '0') + digits;
}

// 5 March 2024 is 20240000 + 300 + 5 = 20240305.
std::int64_t yyyymmdd(Date d) { return year(d) * 10000 + month(d) * 100 + day(d); }
// The remainder loses leading zeros: 5 January 2005 gives 50105, which a Digits field of six fills
// to "050105".
std::int64_t yymmdd(Date d) { return yyyymmdd(d) % 1000000; }

std::int64_t wholeUnits(double amount) { return std::llround(amount); }
std::int64_t cents(double amount) { return std::llround(amount * 100.0); }

}  // namespace kerv::payments
