/*
 * Holds the parts of marked-row lists that do not depend on the row type: mark column, icons,
 * button state and the export. The export builds one queue from the list control's columns and the
 * given titles, has the callback fill a reused field buffer for each row, copies those fields into
 * a second queue, and passes both with the parameters to the export window.
 */
#include "core/tagged_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/security.h"
#include "outside/vekora/export_window.h"
#include "platform/types/text.h"

namespace kerv::core {
namespace {

// The titles of the list's columns, as the window gives them.
struct ExportTitleRecord {
  CText<300> F2N;
  CText<100> F2P;
};

constexpr const char* kExportFormats = "HTML|EXCEL|WORD|ASCII|XML|PRT|";
constexpr std::size_t kTitleLength = 100;
constexpr std::size_t kFolderLength = 2000;

void addParameter(vekora::ExportParameterQueue& parameters, std::string_view value) {
  parameters.FIELDPAR = value;
  parameters.add();
}

}  // namespace

ui::Column markColumn() {
  ui::Column c;
  c.width = 10;
  c.picture = "@n3";
  c.align = ui::Align::Left;
  c.icon = true;
  return c;
}

void setMarkIcons(ui::Control& list) { list.icons({kMarkedIconFile, kUnmarkedIconFile}); }

void enableWhileRows(ui::Window& window, const std::vector<std::string>& buttons,
                     std::size_t rows) {
  for (const std::string& name : buttons) {
    // Names the window does not have are skipped, so an absent button is no error.
    if (ui::Control* button = window.find(name)) button->enable(rows > 0);
  }
}

std::string ExportFields::numberText(double value) {
  char buffer[64];
  // Plain digits: the shortest form would write 400000 as "4e+05", which the export reads as 4.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string ExportFields::clipText(std::string_view text) { return clip(text); }

int highestField(std::string_view fieldList) {
  int highest = 0;
  int current = 0;
  for (const char c : fieldList) {
    if (c >= '0' && c <= '9') {
      // Builds the number digit by digit: in "4,15," the 4 is compared at its comma, then 1
      // becomes 1 * 10 + 5 = 15.
      current = current * 10 + (c - '0');
      continue;
    }
    highest = std::max(highest, current);
    current = 0;
  }
  // Counts a last number that has no comma after it.
  highest = std::max(highest, current);
  return std::min(highest, vekora::QDAT_Record::kFields);
}

void ExportList(ui::WindowManager& manager, std::string_view procedureKey, std::string_view list,
                const ListExport& values, std::size_t rows,
                const std::function<void(std::size_t row, ExportFields& out)>& fill) {
  vekora::ExportParameterQueue parameters;
  for (const std::string_view p :
       {std::string_view(values.fieldList), std::string_view(";"), std::string_view("Spanish"),
        std::string_view(), std::string_view("1"), std::string_view(), std::string_view("1"),
        std::string_view(kExportFormats)}) {
    // Empty values are added as rows too, so the ones after them keep their position.
    addParameter(parameters, p);
  }

  Queue<ExportTitleRecord> titles;
  for (const ListExport::Title& t : values.titles) {
    titles.F2N = t.title;
    titles.F2P = t.picture;
    titles.add();
  }

  vekora::ExportColumnQueue columns;
  const std::vector<ui::Column>& listColumns = manager.window().control(list).state().columns;
  for (std::size_t i = 1; i <= listColumns.size(); ++i) {
    // With more columns than titles the read fails; clearing the buffer keeps the previous title
    // and picture from being repeated.
    if (titles.get(i) != 0) titles.clear();
    columns.ID = static_cast<std::int16_t>(i);
    columns.NOMBRE = titles.F2N;
    // The export gets half the list width in whole numbers: 10 becomes 5, 15 becomes 7.
    columns.LONGITUD = static_cast<std::int16_t>(listColumns[i - 1].width / 2);
    columns.PICT = titles.F2P;
    columns.add();
  }

  const std::string title(
      utf8Prefix(values.title.empty() ? manager.window().title() : values.title, kTitleLength));
  std::error_code error;
  // Taken before the export window runs, so that the folder can be restored at the end.
  const std::filesystem::path folder = std::filesystem::current_path(error);
  const std::string kept(utf8Prefix(folder.string(), kFolderLength));
  const std::string defaultName = keyFileName(procedureKey);

  vekora::ExportDataQueue data;
  const int highest = highestField(values.fieldList);
  ExportFields out;
  for (std::size_t row = 1; row <= rows; ++row) {
    // Both buffers are emptied for each row; a row with fewer fields would otherwise keep cells of
    // the one before.
    data.clear();
    out.reset();
    fill(row, out);
    const std::vector<std::string>& fields = out.fields();
    // Field numbers serve as column numbers, so unlisted fields are copied as well: "1,2,4," fills
    // columns 1 to 4, field 3 included.
    for (int j = 1; j <= highest && static_cast<std::size_t>(j) <= fields.size(); ++j) {
      data.column(j) = fields[static_cast<std::size_t>(j - 1)];
    }
    data.add();
  }

  vekora::WINEXPEXCEL(columns, data, parameters, 0, title, 0, 0, clip(kept) + "\\" + defaultName);
  // Skipped when the folder could not be read at the start, since there is then nothing to return
  // to.
  if (!error) std::filesystem::current_path(folder, error);
}

}  // namespace kerv::core
