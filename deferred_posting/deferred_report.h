#pragma once
// The report the deferred postings print: the progress window over the run, a heading per
// charge (invoice, third party, voucher type and document), the observation lines and the
// voucher lines with their dimensions.
#include <functional>
#include <string>
#include <vector>

#include "core/report_procedure.h"
#include "deferred_posting/deferred_run.h"

namespace kerv::deferred_posting {

struct DeferredReportStyle {
  std::string key;
  std::string title;
  std::string layoutTemplate;
  std::string progressTitle;
  report::Rect body;
  // Printed when the run does not complete and passed nothing over; empty: nothing.
  std::string closingMessage;
};

class DeferredPostingReport : public core::ReportProcedure, private DeferredRunListener {
 public:
  using Run = std::function<DeferredOutcome(DeferredRunListener&)>;
  DeferredPostingReport(const DeferredReportStyle& style, Run run);

 protected:
  ui::Level ProcessRow() override;
  std::vector<std::string> TextLineFields() override;
  void PrintClosingMessage() override;

 private:
  void declareLayout(const DeferredReportStyle& style);
  void heading(const zunel::DFR_Record& charge);
  void restart(std::int64_t total) override { progress().restart(total); }
  void row(std::string_view text) override { progress().row(text); }
  void observation(const zunel::DFR_Record& charge, std::string_view text) override;
  void lineShown(const zunel::DFR_Record& charge, std::string_view thirdParty,
                 const zunel::MCH_Record& line) override;

  std::string title_, closingMessage_;
  Run run_;
  DeferredOutcome outcome_;
  zunel::DFR_Record charge_;
  zunel::MCH_Record line_;
  std::string obs_, thirdParty_, accountName_;
};

}  // namespace kerv::deferred_posting
