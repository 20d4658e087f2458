#pragma once
// The request window of a report over a range of codes and a range of dates ("Reporte de
// Conceptos", "Reporte de Cartera"): a first and a last code, each with its lookup, a first and
// a last day, each with its calendar, "Reporte" and "Salir". A typed code that is not in its
// table opens the lookup; the first code and the first day fill a blank last one. "Reporte"
// runs the report and the window stays open, with its fields as they were.
#include <functional>
#include <string>
#include <string_view>

#include "core/procedure.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::tools {

struct RangeReportWindowOptions {
  std::string key, title;
  std::string firstField, lastField;  // "?LOC:IPF_D", "?LOC:IPF_H"
  std::string rangePrompt;            // "Imputación :"
  std::function<void()> lookup;       // the table's lookup (both buttons)
  // The code into the table's record buffer, read by its key: true when it is there.
  std::function<bool(std::string_view code)> fetch;
  std::function<std::string()> picked;  // the code of the row the lookup left in the buffer
  // The window's checks before the report; false, told, keeps the window as it is.
  std::function<bool(std::string_view first, std::string_view last, Date from, Date to)> check;
  std::function<void(std::string_view first, std::string_view last, Date from, Date to)> report;
};

class RangeReportWindow : public core::Procedure {
 public:
  explicit RangeReportWindow(RangeReportWindowOptions options);

 protected:
  ui::Level TakeAccepted() override;

 private:
  // A typed code: kept when its row is there, else the one picked; false when none was picked.
  bool codeTyped(const std::string& control, CText<17>& code, int lookup);
  void lookupButton(CText<17>& code, int lookup);
  void fillLast();

  RangeReportWindowOptions options_;
  struct Locals {
    CText<17> FIRST, LAST;
    Date F_D = 0, F_H = 0;
  } LOC;
};

}  // namespace kerv::tools
