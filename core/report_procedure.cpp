/*
 * Drives a report from the output dialog to the printer. SetupManagers prepares the text file and
 * the process over the rows the options choose; Ask then opens the report, steps the process until
 * it ends or the window is closing, and hands over to endReport. RowProcess links each row back to
 * the report, so that ProcessRow prints before takeRecord writes the text line. CleanUp closes the
 * text file again and restores the printer, which covers a run that never reached endReport.
 */
#include "core/report_procedure.h"

#include <stdexcept>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/report/printer.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"

namespace kerv::core {

class ReportProcedure::RowProcess : public ui::ProcessClass {
 public:
  explicit RowProcess(ReportProcedure& owner) : owner_(owner) {}
  ui::Level TakeRecord() override {
    // The level is held until the text line is written, so a row that stops the process still gets
    // its line.
    const ui::Level level = owner_.ProcessRow();
    owner_.takeRecord();
    return level;
  }

 private:
  ReportProcedure& owner_;
};

// The base reads progressTitle before the options are moved into options_. progress_ takes
// cancelText from the member, which is declared ahead of it, because the parameter has been moved
// from by then.
ReportProcedure::ReportProcedure(std::string key, ReportOptions options)
    : Procedure(std::move(key), options.progressTitle, SecurityKind::Report),
      options_(std::move(options)),
      progress_(*this, options_.cancelText),
      process_(std::make_unique<RowProcess>(*this)) {
  run_.layoutTemplate = options_.layoutTemplate;
  run_.pageExport = options_.pageExport;
  // The cancel button is the progress part's, not declared here: it follows the report's own
  // secured controls in the rights list.
  setSecuredControls({std::string(kProgressCancel)});
  setCloseButton({});
}

// Defined here because the unique_ptr needs RowProcess to be complete when it deletes it.
ReportProcedure::~ReportProcedure() = default;

report::ReportEngine& ReportProcedure::engine() {
  // The engine exists only from openReport on, so a derived constructor has to work on layout()
  // instead.
  if (!engine_) throw std::logic_error("the report is not open");
  return *engine_;
}

ui::Level ReportProcedure::BeforeAccessCheck() { return SetupReportOutput(run_, key()); }

void ReportProcedure::SetupManagers() {
  AddItem(kProgressCancel, ui::RequestCancelled);
  CreateReportTextFile(run_);
  SetupProcess(*process_);
}

void ReportProcedure::SetupProcess(ui::ProcessClass& process) {
  std::string filter;
  if (options_.runOnce == RunOnceRow::Once) {
    process.InitOneRow();
  } else if (options_.runOnce == RunOnceRow::LogoVariable) {
    filter = "VSV.IDVARIABLE = " + plimo::FNSQLFMT("RPT:Logo");
    // A failed filter is not reported here: its code is captured and returned by the first read,
    // so the process meets the error in place of a row.
    const int code = zunel::VSV.setFilter(filter, zunel::VSV.VSVLLAVE);
    process.Init([code] { return code == 0 ? zunel::VSV.next() : code; }, 1);
  } else {
    filter = "CPC.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()) +
             " AND CPC.ANO = " + plimo::FNSQLFMT(GLO::ANO.view()) +
             " AND CPC.MES = " + plimo::FNSQLFMT(GLO::MES.view());
    const int code = zunel::CPC.setFilter(filter, zunel::CPC.CPCLLAVE);
    process.Init([code] { return code == 0 ? zunel::CPC.next() : code; }, 1);
  }
}

ui::Level ReportProcedure::Ask() {
  if (!window().isOpen()) Open();
  window().display();
  window().publish();
  openReport();
  while (!closing() && process_->Step()) progress_.cycle();
  // Read once before endReport, so the preview and the response rest on the same answer; running
  // out of rows counts as completed.
  const bool completed = !closing();
  endReport(completed);
  SetResponse(completed ? ui::RequestCompleted : ui::RequestCancelled);
  return ui::Level::Benign;
}

void ReportProcedure::openReport() {
  engine_ = std::make_unique<report::ReportEngine>(layout_);
  ApplyReportSettings(engine_->report());
  engine_->open();
}

void ReportProcedure::takeRecord() {
  const std::vector<std::string> fields = TextLineFields();
  // Without this test an empty field list would add a blank line to the file.
  if (!fields.empty()) WriteReportTextLine(run_, fields);
}

void ReportProcedure::endReport(bool completed) {
  // The message goes through the engine, so it must be printed before close() takes the pages.
  if (!completed) PrintClosingMessage();
  report::PageList pages = engine_->close();
  // The export comes ahead of the preview, so the pages shown and printed are already numbered.
  ExportReportPages(run_, pages);
  const bool shown = pages.pageCount() > 0 || options_.previewEmpty;
  // The preview call stands last in the condition, so it opens only when the run completed, was
  // not told to skip it, and has pages or previewEmpty set.
  if (completed && shown && !skipPreview_ &&
      ui::preview(pages, PreviewTitle()) == ui::PreviewAnswer::Print) {
    if (const report::OutputResult printed = report::printPages(pages, report::systemPrinter());
        !printed) {
      ui::message(printed.message, "Imprimir", ui::Warning);
    }
  }
  CloseReportTextFile(run_);
}

void ReportProcedure::CleanUp() {
  RestoreReportPrinter(run_);
  CloseReportTextFile(run_);
}

}  // namespace kerv::core
