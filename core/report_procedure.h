#pragma once
// The life of every report procedure of the library. A report is a class derived from
// ReportProcedure: its constructor declares the report's bands on layout(); its ProcessRow()
// does the report's work for each row of its process (a run-once report: once, for the one
// row of its process) and prints bands on engine(); TextLineFields() gives the fields of the
// report text line. The base does the rest: the output dialog before the rights check, the
// progress window with its Cancel button (the only control rights address), the look of the
// report from the output settings, the page export, the preview and the printer, the report
// text file, and putting the printer back at the end.
//
//   class RptSaldos : public core::ReportProcedure {
//    public:
//     RptSaldos() : ReportProcedure("Kerv:RptSaldos", options()) {
//       core::addCommonPageHeader(layout().pageHeader, {key(), [] { return "Saldos"; }});
//       layout().addDetail("Linea", 200).add(report::valueString("CUENTA", 0, 0, 1600, 200,
//                                                              "@s16", [] { return ...; }));
//     }
//    protected:
//     ui::Level ProcessRow() override {
//       progress().restart(total);
//       while (... && progress().row("Imprimiendo Cuenta " + cuenta)) engine().print("Linea");
//       return ui::Level::Benign;
//     }
//     std::vector<std::string> TextLineFields() override { return {cuenta, amountField(v)}; }
//    private:
//     static core::ReportOptions options() {
//       core::ReportOptions o;
//       o.layoutTemplate = core::layoutTemplate(344, 1854, 7875, 8708, 281);
//       return o;
//     }
//   };
//   void KERV_RPTSALDOS() { core::runProcedure<RptSaldos>(); }
//
// A run: Init (the output dialog: cancelled, the procedure ends with the cancelled response
// and the printer as it was; the rights check; the tables; the process; the progress window
// opened), the report opened with the output settings applied, the process (ProcessRow per
// row, the text line after each), then the end: completed, the pages exported and shown in
// the preview, printed when the user chooses to; cancelled, the closing message printed, the
// pages exported, no preview. Kill puts the printer back and closes the text file.
#include <memory>
#include <string>
#include <vector>

#include "core/procedure.h"
#include "core/progress_window.h"
#include "core/report_output.h"
#include "outside/vekora/procedure_titles.h"
#include "platform/report/engine.h"
#include "platform/ui/process.h"

namespace kerv::core {

// The one row a run-once report processes.
enum class RunOnceRow {
  LogoVariable,   // the system variable "RPT:Logo" of VSV
  CompanyPeriod,  // the period of CPC of GLO::CIAUSR, GLO::ANO and GLO::MES
  Once,           // one row read from no table: a posting that runs as a report runs whatever
                  // the tables hold
};

struct ReportOptions {
  std::string layoutTemplate;  // first line of the page list file (layoutTemplate())
  std::string progressTitle = "Generando Reporte ...";
  std::string cancelText = "Cancelar";
  PageExport pageExport = PageExport::Full;
  RunOnceRow runOnce = RunOnceRow::LogoVariable;
  // The preview shows a completed run even when it printed nothing (the posting reports).
  bool previewEmpty = false;
};

class ReportProcedure : public Procedure {
 public:
  ReportProcedure(std::string key, ReportOptions options);
  ~ReportProcedure() override;

  report::Report& layout() { return layout_; }
  ProgressWindow& progress() { return progress_; }
  const ReportRun& output() const { return run_; }
  // True once the user cancelled the report.
  bool cancelled() const { return progress_.cancelled(); }

  ui::Level Ask() override;

 protected:
  // The report's work for one row of its process; Level::Notify stops the process.
  virtual ui::Level ProcessRow() = 0;
  // The fields of the report text line written after each row ("Archivo"); none: no line.
  virtual std::vector<std::string> TextLineFields() { return {}; }
  // Prints the report's closing message when the run does not complete.
  virtual void PrintClosingMessage() {}
  // The rows of the process: the run-once row of the options unless a report reads others.
  virtual void SetupProcess(ui::ProcessClass& process);
  // A report text line now ("Archivo"), for a report that writes one per printed line.
  void WriteTextLine(const std::vector<std::string>& fields) { WriteReportTextLine(run_, fields); }
  // A completed run that ends without the preview (a run with nothing to do).
  void SkipPreview() { skipPreview_ = true; }
  // The preview's title: the procedure's title.
  virtual std::string PreviewTitle() const { return vekora::procedureTitle(key()); }

  // The printing report, while the report is open.
  report::ReportEngine& engine();

  ui::Level BeforeAccessCheck() final;
  void SetupManagers() final;
  // Derived reports that clean up call this too.
  void CleanUp() override;

 private:
  class RowProcess;
  void openReport();
  void takeRecord();
  void endReport(bool completed);

  ReportOptions options_;
  report::Report layout_;
  ProgressWindow progress_;
  ReportRun run_;
  std::unique_ptr<RowProcess> process_;
  std::unique_ptr<report::ReportEngine> engine_;
  bool skipPreview_ = false;
};

}  // namespace kerv::core
