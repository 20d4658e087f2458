/*
 * Turns the caller's three queues into a sheet that is ready to be written. buildSheet reads the
 * parameters, copies the columns with the kind their picture implies, and then picks for each
 * column the row field it shows. Each cell keeps both the clipped raw value and the shown text, so
 * that a writer can choose between a real number or date and its printed form.
 */
#include "outside/vekora/export_sheet.h"

#include <cctype>
#include <charconv>

#include "platform/types/picture.h"

namespace vekora {
namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return kerv::clipView(s);
}

}  // namespace

// The '@' is optional and the letter's case does not matter: "@N10.2" and "n10.2" are both
// numbers.
CellKind cellKind(std::string_view picture) {
  picture = trimBlanks(picture);
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  if (picture.empty()) return CellKind::Text;
  switch (std::tolower(static_cast<unsigned char>(picture.front()))) {
    case 'n':
      return CellKind::Number;
    case 'd':
      return CellKind::Date;
    case 't':
      return CellKind::Time;
    default:
      return CellKind::Text;
  }
}

std::string showCell(std::string_view raw, std::string_view picture) {
  raw = kerv::clipView(raw);
  picture = trimBlanks(picture);
  if (raw.empty()) return {};
  if (picture.empty()) return std::string(raw);
  const std::string shown = kerv::format(raw, picture);
  // Texts lose only their trailing blanks, since leading ones may belong to the value; other kinds
  // also lose the blanks that pad them on the left.
  return std::string(cellKind(picture) == CellKind::Text ? kerv::clipView(shown)
                                                         : trimBlanks(shown));
}

std::string parameter(const ExportParameterQueue& parameters, std::size_t row) {
  if (row < 1 || row > parameters.records()) return {};
  return parameters.row(row).FIELDPAR.clip();
}

// An item that is not a number is skipped and takes no place: "1,,4," gives 1 and 4. The final
// comma adds nothing.
std::vector<int> fieldList(std::string_view list) {
  std::vector<int> fields;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = trimBlanks(list.substr(0, comma));
    int field = 0;
    if (!item.empty() &&
        std::from_chars(item.data(), item.data() + item.size(), field).ec == std::errc())
      fields.push_back(field);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return fields;
}

ExportSheet buildSheet(const ExportColumnQueue& columns, const ExportDataQueue& data,
                       const ExportParameterQueue& parameters, std::string_view title) {
  ExportSheet sheet;
  sheet.title = kerv::clip(title);
  // Only "0" turns the titles off; a missing or empty row 7 leaves them on.
  sheet.withTitles = parameter(parameters, 7) != "0";
  for (const ExportColumnRecord& c : columns) {
    sheet.columns.push_back(
        {c.NOMBRE.clip(), std::max<int>(c.LONGITUD, 0), c.PICT.clip(), cellKind(c.PICT.view())});
  }
  const std::vector<int> fields = fieldList(parameter(parameters, 1));
  for (const QDAT_Record& r : data) {
    std::vector<ExportCell>& row = sheet.rows.emplace_back();
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      // With the list "3,1" and three columns, the first shows C3, the second C1 and the third is
      // blank, since 0 stands for no field.
      const int field = fields.empty()      ? static_cast<int>(i) + 1
                        : i < fields.size() ? fields[i]
                                            : 0;
      // The range is tested here because column() indexes its array without a check.
      const std::string raw =
          field >= 1 && field <= QDAT_Record::kFields ? r.column(field).clip() : std::string();
      row.push_back({raw, showCell(raw, sheet.columns[i].picture)});
    }
  }
  return sheet;
}

}  // namespace vekora
