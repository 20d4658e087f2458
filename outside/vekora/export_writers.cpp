/*
 * Writes a sheet as CSV, plain text, HTML, XML or an Excel workbook. The four text formats build
 * the whole content in memory and pass it to writeFile, so a failure there is reported in one
 * place; the workbook goes through libxlsxwriter, which writes its own file. Plain text, HTML and
 * XML use the shown text of each cell, while CSV and Excel go back to the raw value where it is a
 * number, and Excel also where it is a date. Pictures are translated into spreadsheet formats for
 * that, and CSV takes its count of decimals from the same translation. The writers look up columns
 * by cell position, so a row must not have more cells than the sheet has columns.
 */
#include "outside/vekora/export_writers.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/types/date.h"
#include "platform/types/date_picture.h"
#include "platform/types/textfuncs.h"

namespace vekora {
namespace {

// The day number a date column's cell holds; none for another column, or for a value no day
// number can be.
std::optional<kerv::Date> dayNumber(CellKind kind, const std::string& raw) {
  if (kind != CellKind::Date || !kerv::numeric(raw)) return std::nullopt;
  const double value = kerv::val(raw);
  // Written as a negated range so that a NaN is refused too. The upper limit is tested before the
  // cast because converting a double that does not fit is undefined; a fraction is simply cut off.
  if (!(value >= 1 && value <= std::numeric_limits<kerv::Date>::max())) return std::nullopt;
  return static_cast<kerv::Date>(value);
}

// Binary mode keeps the line ends exactly as each writer put them. The file is closed before the
// last test because buffered data may reach the disk only then, and a full disk would otherwise go
// unnoticed.
OutputResult writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << content;
  if (out) out.close();
  if (!out) {
    return OutputResult::failure("No se pudo escribir el archivo " + path + ": " +
                                 std::strerror(errno));
  }
  return {};
}

// Serves both element text and quoted attributes, hence the two quote characters. The cast to
// unsigned char matters: the bytes of accented UTF-8 letters can be negative as plain char and
// would be taken for control characters.
std::string escapeMarkup(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Control characters have no place in XML 1.0; they show as blanks.
        out +=
            static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' ? ' ' : c;
    }
  }
  return out;
}

// Plain text has no quoting, so a line break inside a cell would split its row. Each break
// character becomes a blank, two of them for a CR and LF pair.
std::string oneLine(std::string_view s) {
  std::string out(s);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return out;
}

// Quotes are added only when the cell holds the separator, a quote or a line break, and inner
// quotes are doubled: 5" tubo is written as "5"" tubo".
std::string csvCell(std::string_view s, char separator) {
  if (s.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string_view::npos)
    return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// The picture without its '@' and kind letter: "@n-17.2" -> "-17.2".
std::string_view pictureBody(std::string_view picture) {
  picture = kerv::clipView(picture);
  while (!picture.empty() && picture.front() == ' ') picture.remove_prefix(1);
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  // Drops the kind letter whether or not an '@' came before it, so "n-17.2" gives the same body as
  // "@n-17.2".
  if (!picture.empty()) picture.remove_prefix(1);
  return picture;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number cell as spreadsheets read it: plain digits, "." before the decimals the picture
// shows, whatever the locale; any other cell as shown.
std::string csvValue(const ExportCell& cell, const ExportColumn& column) {
  if (column.kind != CellKind::Number || !kerv::numeric(cell.raw)) return cell.shown;
  const std::string format = spreadsheetNumberFormat(column.picture);
  const std::size_t point = format.find('.');
  // Counts the zeros right after the point. In "#,##0.00;(#,##0.00)" the count stops at the
  // semicolon and gives 2, as it does for "#,##0.00"; a format without a point gives 0.
  const int decimals =
      point == std::string::npos
          ? 0
          : static_cast<int>(format.find_first_not_of('0', point + 1) == std::string::npos
                                 ? format.size() - point - 1
                                 : format.find_first_not_of('0', point + 1) - point - 1);
  // Read and written without the locale (a "." is the decimal point, as the raw value has it).
  std::string_view raw = kerv::clipView(cell.raw);
  // from_chars accepts neither leading blanks nor a plus sign, so both are removed first. For a
  // value of blanks alone the search finds nothing and min() limits the removal to the whole text.
  raw.remove_prefix(std::min(raw.find_first_not_of(' '), raw.size()));
  if (!raw.empty() && raw.front() == '+') raw.remove_prefix(1);
  double value = 0;
  if (std::from_chars(raw.data(), raw.data() + raw.size(), value).ec != std::errc())
    return cell.shown;
  char text[64];
  // "1234.5" under "@n10.2" is written as 1234.50, without the thousands separator. A number too
  // long for the buffer gives an error, and the cell is then written as shown.
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(text, end) : cell.shown;
}

}  // namespace

OutputResult writeCsv(const std::string& path, const ExportSheet& sheet, char separator) {
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; without it
  // accented letters may be misread.
  std::string out = "\xEF\xBB\xBF";
  // Titles and rows share this helper, so a title that holds the separator is quoted like any
  // cell.
  auto line = [&](auto cellText, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) out += separator;
      out += csvCell(cellText(i), separator);
    }
    out += "\r\n";
  };
  if (sheet.withTitles)
    line([&](std::size_t i) { return sheet.columns[i].title; }, sheet.columns.size());
  for (const auto& row : sheet.rows)
    line([&](std::size_t i) { return csvValue(row[i], sheet.columns[i]); }, row.size());
  return writeFile(path, out);
}

// Unlike the CSV form this has no byte order mark, ends its lines with a bare LF, takes a
// separator of more than one character and writes numbers as shown.
OutputResult writeText(const std::string& path, const ExportSheet& sheet,
                       std::string_view separator) {
  std::string out;
  auto line = [&](auto cellText, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) out += separator;
      out += oneLine(cellText(i));
    }
    out += '\n';
  };
  if (sheet.withTitles)
    line([&](std::size_t i) { return sheet.columns[i].title; }, sheet.columns.size());
  for (const auto& row : sheet.rows) line([&](std::size_t i) { return row[i].shown; }, row.size());
  return writeFile(path, out);
}

// The title and every cell pass through escapeMarkup, so a "<" in the data shows as text and
// cannot break the table. Numbers are aligned by the class "n" of their cell.
OutputResult writeHtml(const std::string& path, const ExportSheet& sheet) {
  std::ostringstream out;
  const std::string title = escapeMarkup(sheet.title);
  out << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << title
      << "</title>\n<style>table{border-collapse:collapse}th,td{border:1px solid "
         "#999;padding:2px 6px}td.n{text-align:right}</style>\n</head>\n<body>\n<h1>"
      << title << "</h1>\n<table>\n";
  if (sheet.withTitles) {
    out << "<thead><tr>";
    for (const auto& c : sheet.columns) out << "<th>" << escapeMarkup(c.title) << "</th>";
    out << "</tr></thead>\n";
  }
  out << "<tbody>\n";
  for (const auto& row : sheet.rows) {
    out << "<tr>";
    for (std::size_t i = 0; i < row.size(); ++i) {
      out << (sheet.columns[i].kind == CellKind::Number ? "<td class=\"n\">" : "<td>")
          << escapeMarkup(row[i].shown) << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</tbody>\n</table>\n</body>\n</html>\n";
  return writeFile(path, out.str());
}

// Columns and rows are numbered from 1, and the "columna" of each field refers to the "numero" of
// a column described at the top. The column titles are part of that description and are written
// even when the sheet has its titles turned off.
OutputResult writeXml(const std::string& path, const ExportSheet& sheet) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista titulo=\"" << escapeMarkup(sheet.title)
      << "\">\n  <columnas>\n";
  for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
    const auto& c = sheet.columns[i];
    out << "    <columna numero=\"" << i + 1 << "\" nombre=\"" << escapeMarkup(c.title)
        << "\" ancho=\"" << c.width << "\" picture=\"" << escapeMarkup(c.picture) << "\"/>\n";
  }
  out << "  </columnas>\n";
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    out << "  <fila numero=\"" << r + 1 << "\">\n";
    for (std::size_t i = 0; i < sheet.rows[r].size(); ++i) {
      out << "    <campo columna=\"" << i + 1 << "\">" << escapeMarkup(sheet.rows[r][i].shown)
          << "</campo>\n";
    }
    out << "  </fila>\n";
  }
  out << "</lista>\n";
  return writeFile(path, out.str());
}

// Walks the picture from left to right: currency, sign, fill, width, grouping, decimals. "@n-17.2"
// gives "#,##0.00", "@n06" gives "0" and "@n(10.2)" gives "#,##0.00;(#,##0.00)". The width itself
// is skipped, as it has no part in the result.
std::string spreadsheetNumberFormat(std::string_view picture) {
  std::string_view body = pictureBody(picture);
  if (!body.empty() && body.front() == '~') {  // a leading currency sign is left out
    const std::size_t end = body.find('~', 1);
    // A currency sign that is never closed takes the rest of the picture with it, leaving the
    // plain "#,##0".
    body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
  }
  const bool parentheses = body.find('(') != std::string_view::npos;
  std::size_t i = 0;
  while (i < body.size() && (body[i] == '-' || body[i] == '(')) ++i;
  // A leading zero means zero fill, which turns grouping off unless a grouping character follows
  // the width.
  const bool zeroFill = i < body.size() && body[i] == '0';
  if (i < body.size() && (body[i] == '0' || body[i] == '_' || body[i] == '*')) ++i;
  while (i < body.size() && isDigit(body[i])) ++i;
  bool grouping = !zeroFill;
  if (i < body.size() && (body[i] == ',' || body[i] == '.' || body[i] == '_')) {
    // A point can be either mark. In "10.2" a digit follows, so it starts the decimals; in "10.`2"
    // it asks for grouping and the backquote starts the decimals.
    const bool decimalsFollow = (body[i] == '.') && i + 1 < body.size() && isDigit(body[i + 1]);
    if (!decimalsFollow) {
      grouping = body[i] != '_';
      ++i;
    }
  }
  int decimals = 0;
  if (i < body.size() && (body[i] == '.' || body[i] == '`' || body[i] == 'v')) {
    ++i;
    while (i < body.size() && isDigit(body[i])) decimals = decimals * 10 + (body[i++] - '0');
  }
  std::string format = grouping ? "#,##0" : "0";
  if (decimals > 0) format += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return parentheses ? format + ";(" + format + ")" : format;
}

std::string spreadsheetDateFormat(std::string_view picture) {
  // Indexed by the picture's number; entry 0 serves a picture with no number or one above 18.
  static constexpr std::array<const char*, 19> kFormats{
      "dd/mm/yyyy", "mm/dd/yy",   "mm/dd/yyyy", "mmm dd, yyyy", "mmmm dd, yyyy",
      "dd/mm/yy",   "dd/mm/yyyy", "dd mmm yy",  "dd mmm yyyy",  "yy/mm/dd",
      "yyyy/mm/dd", "yymmdd",     "yyyymmdd",   "mm/yy",        "mm/yyyy",
      "yy/mm",      "yyyy/mm",    "dd/mm/yyyy", "dd mmm yyyy"};
  std::string_view body = pictureBody(picture);
  std::size_t i = 0;
  int number = 0;
  while (i < body.size() && isDigit(body[i])) number = number * 10 + (body[i++] - '0');
  // A leading zero does not change the number, so "@d06" and "@d6" both give "dd/mm/yyyy", and
  // "@d10" gives "yyyy/mm/dd".
  std::string format = kFormats[number >= 1 && number <= 18 ? number : 0];
  const char suffix = i < body.size() ? kerv::pictures::separatorOf(body[i]) : '\0';
  // The separator replaces every slash: with '-' the format of "@d6" becomes "dd-mm-yyyy". A
  // colon, or no suffix at all, keeps the slash, and formats without slashes are unaffected.
  const char separator = suffix && suffix != ':' ? suffix : '/';
  std::replace(format.begin(), format.end(), '/', separator);
  return format;
}

OutputResult writeXlsx(const std::string& path, const ExportSheet& sheet) {
  // The workbook owns the sheet and the formats made from it, and workbook_close both writes the
  // file and frees them. A return added between the two calls would have to release the book
  // itself.
  lxw_workbook* book = workbook_new(path.c_str());
  if (!book) return OutputResult::failure("No se pudo crear el archivo " + path);
  std::string title = sheet.title;  // the library takes the text as writable
  // Zeroed so that the properties left unset are null and not stray pointers.
  lxw_doc_properties properties{};
  properties.title = title.data();
  workbook_set_properties(book, &properties);
  lxw_worksheet* ws = workbook_add_worksheet(book, "Lista");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);

  // One entry per column, null for texts and times, so that it can be indexed by the cell's
  // position.
  std::vector<lxw_format*> formats;
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    const ExportColumn& column = sheet.columns[c];
    lxw_format* format = nullptr;
    if (column.kind == CellKind::Number || column.kind == CellKind::Date) {
      format = workbook_add_format(book);
      format_set_num_format(
          format, (column.kind == CellKind::Number ? spreadsheetNumberFormat(column.picture)
                                                   : spreadsheetDateFormat(column.picture))
                      .c_str());
    }
    formats.push_back(format);
    // A hidden column, with width 0, gets 12 characters; the others are held between 6 and 80.
    const int width = std::clamp(column.width > 0 ? column.width : 12, 6, 80);
    worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    if (sheet.withTitles)
      worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), column.title.c_str(), bold);
  }

  // The first data row is 1 under a title row and 0 without one, as the library counts rows from
  // 0.
  lxw_row_t r = sheet.withTitles ? 1 : 0;
  for (const auto& row : sheet.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto col = static_cast<lxw_col_t>(c);
      const ExportCell& cell = row[c];
      const CellKind kind = sheet.columns[c].kind;
      // A blank value leaves its cell truly empty, where it might otherwise become a zero or an
      // empty text.
      if (cell.raw.empty()) continue;
      if (kind == CellKind::Number && kerv::numeric(cell.raw)) {
        // Stored as a number so that the spreadsheet can add it up; the column's format only
        // governs how it looks.
        worksheet_write_number(ws, r, col, kerv::val(cell.raw), formats[c]);
        continue;
      }
      // The library's dates start in 1900, so an earlier one falls through and is written as text.
      if (const std::optional<kerv::Date> date = dayNumber(kind, cell.raw);
          date && kerv::year(*date) >= 1900) {
        lxw_datetime when{kerv::year(*date), kerv::month(*date), kerv::day(*date), 0, 0, 0};
        worksheet_write_datetime(ws, r, col, &when, formats[c]);
        continue;
      }
      // Also takes times, and values in a number or date column that could not be read as such.
      worksheet_write_string(ws, r, col, cell.shown.c_str(), nullptr);
    }
    ++r;
  }
  // The file is written here, so a path that cannot be written shows up now and not when the book
  // was created. The book is freed even on an error and must not be used after this.
  const lxw_error error = workbook_close(book);
  if (error != LXW_NO_ERROR) {
    return OutputResult::failure("No se pudo escribir el archivo " + path + ": " +
                                 lxw_strerror(error));
  }
  return {};
}

}  // namespace vekora
