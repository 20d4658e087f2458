#pragma once
// The page header every report of the library prints: the company, "Sistema - Tarvello",
// the title, the date and time of the run, the user, the period, "Ref - " and the procedure
// key, the logo and the page number.
#include <string>

#include "platform/report/report.h"

namespace kerv::core {

enum class PageNumberStyle {
  Number,       // "Pagina : " and the page number
  Placeholder,  // "Pagina xxxxx de xxxxx", numbered at the report's end as page i of n
};

struct PageHeaderOptions {
  std::string procedureKey;
  report::Binding title;  // the title, read as each page starts
  PageNumberStyle pageNumber = PageNumberStyle::Number;
  std::string typeface = "Garamond";
  bool period = true;  // "Período" with GLO::ANO and GLO::MES
};

// The height the common header takes; a report's column headings go below it.
inline constexpr int kCommonHeaderHeight = 1250;

// Adds the header's controls to the band (the logo as the image control kLogoControl of
// report_output.h) and makes the band at least kCommonHeaderHeight tall.
void addCommonPageHeader(report::Band& header, const PageHeaderOptions& options);

}  // namespace kerv::core
