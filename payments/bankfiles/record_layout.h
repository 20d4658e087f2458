#pragma once
// Fixed-width records of the bank transfer files. Each writer declares its records as a
// position table, as the bank publishes them, and fills the fields by name:
//
//   const RecordLayout kDetail{"DTI", 95, {
//       {1, 1, "TPREG", Fixed, "6"},
//       {2, 15, "CEDULA", Digits, "PRO:NIT"},
//       {17, 18, "NOMBRE", Text, "PRO:RAZONSOCIAL"}, ...}};
//   FixedRecord r(kDetail);
//   r.set("CEDULA", payee.nit).set("NOMBRE", payee.name);
//   if (!r.ok()) ... r.error() names the field and the value
//
// Texts are converted to Windows-1252 (one byte per character, transliterated) before they
// are cut and padded, so every field keeps its width. Digit fields are right-aligned and
// zero-filled; a value that is negative, holds other characters than digits (besides the
// points, dashes and blanks of a display form) or needs more digits than the field has is
// refused, never cut.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/date.h"

namespace kerv::payments {

enum class FieldKind {
  Fixed,      // the source is the field's constant text (blank when empty)
  Text,       // left-aligned, blank-filled, cut at the width
  RightText,  // right-aligned, blank-filled on the left, cut at the width
  Digits,     // right-aligned, zero-filled
};

struct LayoutField {
  int start = 0;  // first position, counting from 1
  int width = 0;
  std::string_view name;
  FieldKind kind = FieldKind::Text;
  std::string_view source;  // where the value comes from; a Fixed field's constant
};

class RecordLayout {
 public:
  // The fields must cover positions 1 to width one after the other (a programmer error
  // otherwise: std::logic_error).
  RecordLayout(std::string_view name, int width, std::vector<LayoutField> fields);

  std::string_view name() const { return name_; }
  int width() const { return width_; }
  const std::vector<LayoutField>& fields() const { return fields_; }
  const LayoutField& field(std::string_view name) const;  // std::logic_error when unknown

  // Empty when the bytes are a record of this layout: exactly its width, every Fixed field
  // holding its constant and every Digits field only digits; else what is wrong.
  std::string check(std::string_view bytes) const;

 private:
  std::string name_;
  int width_;
  std::vector<LayoutField> fields_;
};

class FixedRecord {
 public:
  explicit FixedRecord(const RecordLayout& layout);

  // A text field takes the text; a Digits field the digits of a display form ("800.123.456-7").
  FixedRecord& set(std::string_view field, std::string_view value);
  FixedRecord& set(std::string_view field, const char* value) {
    return set(field, std::string_view(value));
  }
  // A Digits field takes the whole number.
  FixedRecord& set(std::string_view field, std::int64_t value);

  bool ok() const { return error_.empty(); }
  // The first refused value: the record, the field and the value.
  const std::string& error() const { return error_; }
  const std::string& bytes() const { return bytes_; }
  const RecordLayout& layout() const { return *layout_; }

 private:
  void place(const LayoutField& column, const std::string& bytes);
  void refuse(const LayoutField& column, std::string_view value, std::string_view why);

  const RecordLayout* layout_;
  std::string bytes_;
  std::string error_;
};

// The digits of a display form ("800.123.456-7": points, dashes and blanks dropped),
// zero-filled to the width; none when it holds another character or more digits.
std::optional<std::string> zeroFilled(std::string_view text, int width);

// A date as the digits of its year, month and day (YYYYMMDD), or with a two-digit year.
std::int64_t yyyymmdd(Date date);
std::int64_t yymmdd(Date date);

// Whole units of an amount, half away from zero.
std::int64_t wholeUnits(double amount);
// An amount in cents, half away from zero.
std::int64_t cents(double amount);

}  // namespace kerv::payments
