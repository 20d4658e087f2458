#pragma once
// The list export window.
#include <cstdint>
#include <string_view>

#include "outside/vekora/export_queues.h"

namespace vekora {

// Offers the formats of parameter row 8 (see export_queues.h) and a file name, proposed from
// the default file name (written the suite's way: backslashes separate folders), and writes
// the list in the chosen format: HTML (.html), Excel (.xlsx), Word (.doc, a page word
// processors open), ASCII (.txt, cells joined by the separator of parameter row 2), CSV
// (.csv) and XML (.xml); a name without an extension gets the format's. "Imprimir" shows the
// list as report pages and prints them on the process's printer when the user chooses to.
// A file that cannot be written is told in a message and the window stays open.
// The short and the two byte arguments select nothing.
void WINEXPEXCEL(const ExportColumnQueue& columns, const ExportDataQueue& data,
                 const ExportParameterQueue& parameters, std::int16_t, std::string_view title,
                 std::uint8_t, std::uint8_t = 0, std::string_view defaultFileName = "");

}  // namespace vekora
