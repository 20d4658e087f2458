#pragma once
// The report side of the posting runs: the one listener of the order, note and commitment
// postings as their reports print them. The run's loops move the progress window (whose
// Cancel stops the run between documents), an observation prints the "Mensaje" band, and a
// voucher prints its "Linea" band once per line, with the voucher's debit and credit totals
// taken from the lines printed. Each report declares its bands over document(), line(),
// accountName(), observationText() and the totals.
#include <string>
#include <vector>

#include "core/report_procedure.h"
#include "posting/posting_listener.h"
#include "posting/posting_report_styles.h"

namespace kerv::posting {

class PostingReport : public core::ReportProcedure, protected PostingListener {
 public:
  explicit PostingReport(const PostingReportStyle& style);

 protected:
  void restart(std::int64_t total) override;
  bool row(std::string_view text) override;
  bool step(std::string_view text) override;
  bool cycle() override;
  void observation(const PostedDocument& document, std::string_view text) override;
  void voucherShown(const PostedDocument& document, const std::vector<QMCH_Record>& lines) override;
  // After a line's band: the report may print more of the line.
  virtual void linePrinted(const QMCH_Record& /*line*/) {}

  const PostedDocument& document() const { return document_; }
  const QMCH_Record& line() const { return line_; }
  const std::string& accountName() const { return accountName_; }
  const std::string& observationText() const { return observation_; }
  double debits() const { return debits_; }
  double credits() const { return credits_; }
  // The closing message in the "Mensaje" band.
  void printMessage(std::string_view text);

 private:
  PostedDocument document_;
  QMCH_Record line_;
  std::string accountName_, observation_;
  double debits_ = 0, credits_ = 0;
};

}  // namespace kerv::posting
