#pragma once
// How the three posting reports (orders, commitments, financial notes) differ on the common
// report scheme: their keys, titles by mode, progress window, page number, typefaces, layout
// template and closing message. The posting procedures build their report from these.
#include <array>
#include <string>
#include <string_view>

#include "core/report_header.h"
#include "core/report_procedure.h"

namespace kerv::posting {

struct ModeTitle {
  char mode = 0;
  std::string_view title;
};

struct PostingReportStyle {
  std::string_view key;
  std::array<ModeTitle, 2> titles;  // the title for each mode named (mode 0: unused)
  std::string_view otherTitle;      // the title for any other mode
  std::string_view cancelText;
  core::PageNumberStyle pageNumber = core::PageNumberStyle::Number;
  std::string_view reportTypeface;   // every control unless a band names its own
  std::string_view headerTypeface;   // the page header
  std::string_view headingTypeface;  // the heading of a document (empty: the report's)
  std::string_view lineTypeface;     // line band and totals (empty: the report's)
  std::string_view layoutTemplate;
  // Printed when the run does not complete (empty: none); the commitment report prints it
  // only when no commitment was rejected, which it decides itself.
  std::string_view closingMessage;

  std::string title(char mode) const {
    for (const ModeTitle& t : titles) {
      if (t.mode != 0 && t.mode == mode) return std::string(t.title);
    }
    return std::string(otherTitle);
  }
  core::ReportOptions options() const {
    core::ReportOptions o;
    o.layoutTemplate = std::string(layoutTemplate);
    o.cancelText = std::string(cancelText);
    o.previewEmpty = true;
    return o;
  }
  core::PageHeaderOptions header(report::Binding title) const {
    return {std::string(key), std::move(title), pageNumber, std::string(headerTypeface)};
  }
};

inline constexpr PostingReportStyle kOrderPostingReport{
    "Kerv:RptPreContableCIG",
    {{{'P', "PreContabilización de Comprobantes"}, {'C', "Contabilización de Comprobantes"}}},
    "",
    "Cancelar",
    core::PageNumberStyle::Number,
    "Arial",
    "Garamond",
    "",
    "",
    "#REPORT,AT(344,1854,7875,8708),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,281)",
    ""};

inline constexpr PostingReportStyle kCommitmentPostingReport{
    "Kerv:RptPreContableFCT",
    {{{'P', "PreContabilización de Compromisos"}, {0, ""}}},
    "Contabilización de Compromisos",
    "Cancelar",
    core::PageNumberStyle::Placeholder,
    "Arial",
    "Garamond",
    "",
    "",
    "#REPORT,AT(344,1906,7875,8656),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,146)",
    " No hay inconsistencias"};

inline constexpr PostingReportStyle kNotePostingReport{
    "Kerv:RptPreContableNDC",
    {{{'C', "Contabilización de Notas"}, {0, ""}}},
    "PreContabilización de Notas",
    "Cancel",
    core::PageNumberStyle::Number,
    "Thaoma",
    "Thaoma",
    "Tahoma",
    "Arial",
    "#REPORT,AT(344,2042,7875,8521),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,52)",
    " No hay inconsistencias"};

}  // namespace kerv::posting
