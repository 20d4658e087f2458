// The bank files' fixed-record layouts: whatever a payee's name, account or amount holds, a
// record keeps its width and its constants; a record the writer accepts passes the layout's
// check; a digit field holds exactly the number, zero-filled, or refuses it; a text of
// Latin-1 characters lands byte for byte in Windows-1252, cut or blank-filled to its field;
// the check reads any bytes; amounts become cents and whole units to the nearest.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "payments/bankfiles/record_layout.h"

namespace {

using kerv::payments::FieldKind;
using kerv::payments::FixedRecord;
using kerv::payments::LayoutField;
using kerv::payments::RecordLayout;

// The Windows-1252 bytes of a text whose characters are printable ASCII or U+00A0..U+00FF
// (the same code points there); none for any other text.
bool latin1Bytes(std::string_view utf8, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else if ((c == 0xc2 || c == 0xc3) && i + 1 < utf8.size()) {
      const auto d = static_cast<unsigned char>(utf8[++i]);
      if (d < 0x80 || d > 0xbf || (c == 0xc2 && d < 0xa0)) return false;
      out += static_cast<char>(c == 0xc2 ? d : d + 0x40);
    } else {
      return false;
    }
  }
  return true;
}

std::string cut(std::string s, int width, bool right) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (static_cast<int>(s.size()) > width) s.resize(width);
  const std::string fill(width - s.size(), ' ');
  return right ? fill + s : s + fill;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  using kerv::fuzz::require;
  using kerv::fuzz::shown;

  // A layout of up to eight fields one after the other, as a writer declares it.
  const int count = in.ConsumeIntegralInRange(1, 8);
  std::vector<std::string> names, constants;
  names.reserve(count);
  constants.reserve(count);
  std::vector<LayoutField> fields;
  int start = 1;
  for (int i = 0; i < count; ++i) {
    const int width = in.ConsumeIntegralInRange(1, 40);
    const auto kind = static_cast<FieldKind>(in.ConsumeIntegralInRange(0, 3));
    names.push_back("F" + std::to_string(i));
    constants.push_back(kind == FieldKind::Fixed ? cut(in.ConsumeBytesAsString(width), width, false)
                                                 : std::string());
    fields.push_back({start, width, names.back(), kind, constants.back()});
    start += width;
  }
  const RecordLayout layout("FUZ", start - 1, fields);

  FixedRecord record(layout);
  std::vector<std::string> expected(fields.size());  // a field's bytes, when they are known
  bool refused = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const LayoutField& f = fields[i];
    if (f.kind == FieldKind::Fixed) {
      expected[i] = constants[i];
      continue;
    }
    if (f.kind == FieldKind::Digits && in.ConsumeBool()) {
      const auto value = in.ConsumeIntegral<std::int64_t>();
      record.set(f.name, value);
      const std::string digits = std::to_string(value);
      if (value < 0 || static_cast<int>(digits.size()) > f.width) {
        refused = true;
      } else {
        expected[i] = std::string(f.width - digits.size(), '0') + digits;
      }
      continue;
    }
    const std::string value = in.ConsumeRandomLengthString(80);
    record.set(f.name, value);
    if (f.kind == FieldKind::Digits) {
      const auto digits = kerv::payments::zeroFilled(value, f.width);
      if (digits) {
        require(static_cast<int>(digits->size()) == f.width, "a number fills its field");
        expected[i] = *digits;
      } else {
        refused = true;
      }
    } else if (std::string bytes; latin1Bytes(value, bytes)) {
      expected[i] = cut(bytes, f.width, f.kind == FieldKind::RightText);
    }
  }

  const std::string& bytes = record.bytes();
  require(static_cast<int>(bytes.size()) == layout.width(), "a record keeps its width",
          shown(bytes));
  require(record.ok() == !refused, "a value is refused exactly when it does not fit",
          record.error());
  if (!record.ok()) {
    require(record.error().starts_with("FUZ:F"), "a refusal names the record and the field",
            record.error());
  } else {
    require(layout.check(bytes).empty(), "an accepted record passes the check",
            layout.check(bytes));
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (expected[i].empty()) continue;
    const std::string field = bytes.substr(fields[i].start - 1, fields[i].width);
    require(field == expected[i], "a field holds its value",
            shown(field) + " " + shown(expected[i]));
  }

  // The check reads any bytes; bytes of another length are never a record.
  const std::string other = in.ConsumeRandomLengthString(200);
  const std::string problem = layout.check(other);
  if (static_cast<int>(other.size()) != layout.width()) {
    require(!problem.empty(), "bytes of another length are not a record");
  }

  // Amounts: cents and whole units to the nearest, for amounts a bank file can hold.
  const double amount = in.ConsumeFloatingPoint<double>();
  if (std::isfinite(amount) && std::fabs(amount) < 1e13) {
    const auto c = kerv::payments::cents(amount);
    const auto u = kerv::payments::wholeUnits(amount);
    require(std::fabs(static_cast<double>(c) - amount * 100.0) <= 0.5000001,
            "cents to the nearest");
    require(std::fabs(static_cast<double>(u) - amount) <= 0.5000001, "whole units to the nearest");
  }
  return 0;
}
