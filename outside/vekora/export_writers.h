#pragma once
// The files of the list export, one writer per format. Every writer puts the titles first
// (unless the sheet leaves them out) and then the rows, each cell as its column's picture
// shows it; the spreadsheet keeps numbers and dates as numbers and dates, with a format made
// from the picture, and CSV writes numbers as spreadsheets read them. Texts are UTF-8.
#include <string>
#include <string_view>

#include "outside/vekora/export_sheet.h"
#include "platform/report/output_result.h"

namespace vekora {

using kerv::report::OutputResult;

// Comma-separated values (RFC 4180, CRLF lines, a byte order mark so that spreadsheets read
// the accents): a cell with the separator, a quote or a line break is quoted; a number is
// plain digits with "." before the picture's decimals.
OutputResult writeCsv(const std::string& path, const ExportSheet& sheet, char separator = ',');
// Plain text: the cells joined by the separator, one line per row, nothing quoted; line
// breaks inside a cell become blanks.
OutputResult writeText(const std::string& path, const ExportSheet& sheet,
                       std::string_view separator);
// A page with the title as heading and the list as a table (numbers right-aligned). The
// word-processor format is the same page (named .html), which word processors open.
OutputResult writeHtml(const std::string& path, const ExportSheet& sheet);
// <lista titulo="..."> with the columns (number, title, width, picture) and one <fila> per
// row of <campo columna="n"> elements.
OutputResult writeXml(const std::string& path, const ExportSheet& sheet);
// A workbook of one sheet "Lista": the titles in bold, then the rows.
OutputResult writeXlsx(const std::string& path, const ExportSheet& sheet);

// The spreadsheet's number format for a number picture ("@n-17.2" -> "#,##0.00") and date
// format for a date picture ("@d6." -> "dd.mm.yyyy").
std::string spreadsheetNumberFormat(std::string_view picture);
std::string spreadsheetDateFormat(std::string_view picture);

}  // namespace vekora
