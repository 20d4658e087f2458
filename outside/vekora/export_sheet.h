#pragma once
// A list as the export writes it: its title, its columns and its rows, each cell already
// shown through its column's picture. Built from the queues the caller fills, and written by
// the writers of export_writers.h.
#include <string>
#include <string_view>
#include <vector>

#include "outside/vekora/export_queues.h"

namespace vekora {

enum class CellKind { Text, Number, Date, Time };

struct ExportColumn {
  std::string title;
  int width = 0;  // in characters; 0 for a column the list hides
  std::string picture;
  CellKind kind = CellKind::Text;
};

struct ExportCell {
  std::string raw;    // the value as the caller gave it, trailing blanks dropped
  std::string shown;  // through the column's picture, without padding
};

struct ExportSheet {
  std::string title;
  std::vector<ExportColumn> columns;
  std::vector<std::vector<ExportCell>> rows;  // one cell per column
  bool withTitles = true;
};

// What the picture shows: numbers (@n), dates (@d), times (@t) or texts (anything else).
CellKind cellKind(std::string_view picture);
// The value shown through the picture, without the padding the picture adds; a blank value
// shows blank.
std::string showCell(std::string_view raw, std::string_view picture);

// The parameter of that row (1-based), empty when the queue has fewer rows.
std::string parameter(const ExportParameterQueue& parameters, std::size_t row);
// The row fields the columns show, in column order, from the field list "1,2,4,"; empty
// when the list is.
std::vector<int> fieldList(std::string_view list);

// Column i shows field fields[i - 1] of each row (field i without a field list; nothing when
// the list is shorter than the columns).
ExportSheet buildSheet(const ExportColumnQueue& columns, const ExportDataQueue& data,
                       const ExportParameterQueue& parameters, std::string_view title);

}  // namespace vekora
