/*
 * Posts a list of commitments, or previews them without writing, and prints the resulting voucher
 * lines. ProcessRow hands the whole list to PostCommitments, which reads the settings, copies the
 * rows and sends them either to the in-house CommitmentRun or to the accounting-functions library.
 * Both routes print through voucherShown and gather in one set the keys that were refused or not
 * reached. The caller's queue is then emptied and refilled without those keys, so what it holds
 * afterwards is the outcome of the run.
 */
#include "posting/commitment_report.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/exports.h"
#include "core/process_log.h"
#include "outside/plimo/cont_fct.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "posting/commitment_lines.h"
#include "posting/commitment_posting.h"
#include "posting/posting_report.h"
#include "posting/posting_report_layout.h"
#include "posting/posting_variables.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {
namespace {

using report::Value;

constexpr const PostingReportStyle& kStyle = kCommitmentPostingReport;

// The report is also the PostingListener of the run it starts, so the run's observations and
// vouchers reach the paper while the run is still working. The bands read the current document and
// line through the base class.
class RptPreContableFCT : public PostingReport {
 public:
  RptPreContableFCT(const CommitmentRunParams& params, CommitmentQueue& commitments)
      : PostingReport(kStyle),
        params_(params),
        commitments_(commitments),
        title_(kStyle.title(params.TIPO_CONT.view().front())) {
    declareLayout();
  }

  // The count is reset before the base class asks, so a report run again does not lose its closing
  // message to an earlier run's rejections.
  ui::Level Ask() override {
    rejected_ = 0;
    return ReportProcedure::Ask();
  }

 protected:
  ui::Level ProcessRow() override {
    PostCommitments();
    return ui::Level::Benign;
  }

  std::vector<std::string> TextLineFields() override {
    return lineTextFields(observationText(), line(), accountName());
  }

  void PrintClosingMessage() override {
    if (rejected_ != 0) return;
    observation({}, kStyle.closingMessage);
  }

  // The library's lines show their dimensions on a band of their own.
  void linePrinted(const QMCH_Record& line) override {
    // The band name must match the one declareLayout registers. Lines of the in-house engine never
    // get this band, because the flag is raised only in PostThroughLibrary.
    if (dimensionsBand_ && !dimensionsBlank(line)) engine().print("Dimensiones");
  }

 private:
  bool preview() const { return params_.TIPO_CONT.clip() == "P"; }

  void PostCommitments() {
    CommitmentRunSettings settings;
    settings.overCuma = core::readNumber(vars::OverCuma);
    settings.contTipo = core::readNumber(vars::Fct_Cont_Tipo);
    settings.polContable = core::readNumber(vars::Fct_Pol_Contable);
    core::ResetProcessLog();
    GLO::ANOCNT = GLO::ANO;

    // The rows are copied because the queue is emptied further down, and the refill and the
    // library route both need them complete.
    std::vector<LQFCT_Record> work(commitments_.begin(), commitments_.end());
    std::vector<std::string> keys;
    for (const LQFCT_Record& entry : work) keys.push_back(entry.CNSFCT.clip());
    // An empty list returns here, before the queue is touched and before the process log is shown.
    if (keys.empty()) {
      ui::message("No Existen Compromisos para contabilizar ", "Contabilización de Compromisos",
                  ui::Warning);
      SkipPreview();
      return;
    }

    std::unordered_set<std::string> dropped;
    // Only "1" selects the library; any other value, blank included, goes to the in-house engine.
    if (GLO::TP_APLICACION.clip() != "1") {
      runOwnEngine(settings, keys, dropped);
    } else {
      PostThroughLibrary(settings, work, dropped);
    }
    // Rows come back in their original order and are dropped by key, so rows sharing a key share
    // its fate: with A, B, A and A rejected, only B returns.
    commitments_.free();
    for (const LQFCT_Record& entry : work) {
      if (dropped.contains(entry.CNSFCT.clip())) continue;
      commitments_.buffer() = entry;
      commitments_.add();
    }
    core::ShowProcessLog();
  }

  void runOwnEngine(const CommitmentRunSettings& settings, const std::vector<std::string>& keys,
                    std::unordered_set<std::string>& dropped) {
    // The report passes itself as listener and must outlive the run, which keeps a reference to
    // it.
    CommitmentRun run(settings, *this, [](std::string_view text) { ui::stop(text); });
    progress().restart(static_cast<std::int64_t>(keys.size()));
    if (preview()) {
      // Each page has to be printed inside the callback, since the run forgets its lines when the
      // next page starts.
      RunCommitmentPages(run, keys, [this](CommitmentRun& page) { printPreview(page); });
    } else {
      RunCommitmentPages(run, keys);
    }
    // Starting a page keeps the count, so one read after the last page covers the whole list. It
    // counts rejections made while lines were built; the keys tested below also include vouchers
    // that failed in writing and commitments a cancel left unreached.
    rejected_ = run.rejectedCount();
    for (const std::string& key : keys) {
      if (run.rejected(key)) dropped.insert(key);
    }
  }

  // SumPreviewTotals and PrintPreviewLines: every line of the run, grouped by commitment,
  // with its voucher's totals.
  void printPreview(CommitmentRun& run) {
    auto& lines = run.voucher().lines();
    // The lines of a voucher must be adjacent before the ranges are taken, because a range is just
    // a first and a last row. The reindex follows the sort because rows may have moved.
    lines.sort(&QMCH_Record::MCPCNS, &QMCH_Record::COMPROBANTE, &QMCH_Record::DOCUMENTO);
    run.voucher().reindex();
    const auto ranges = VoucherLineRanges(lines);
    std::vector<std::pair<std::size_t, VoucherLinesRange>> vouchers;
    for (const auto& [key, range] : ranges) {
      // Rows count from 1, so position 0 means the key matches no commitment read, and that range
      // is not printed.
      if (const std::size_t position = run.positionOf(key); position != 0) {
        vouchers.emplace_back(position, range);
      }
    }
    // Vouchers are printed in the order of their lines, whatever order the map yields: ranges 4-6
    // and 1-3 come out as 1-3, then 4-6.
    std::sort(vouchers.begin(), vouchers.end(),
              [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    for (const auto& [position, range] : vouchers) {
      const zunel::FCT_Record& commitment = run.commitments().row(position);
      std::string type;
      if (run.settings().byCommitmentType()) {
        zunel::CFTP.clear();
        zunel::CFTP.CLASE = GLO::CLASE_NOM.clip();
        zunel::CFTP.TIPO = commitment.TIPO.clip();
        // A preview never reaches the step that chooses the voucher type for posting, so the type
        // is looked up here. When it is not found the record is cleared and the lines show a blank
        // type; nothing is rejected.
        if (zunel::CFTP.get(zunel::CFTP.CFTPLLAVE) != 0) zunel::CFTP.clear();
        type = zunel::CFTP.COMPROBANTE.clip();
      }
      std::vector<QMCH_Record> shown;
      // Both ends are included: first 4 and last 6 give rows 4, 5 and 6. Each row is copied, so
      // the type set for printing does not alter the run's own lines.
      for (std::size_t i = range.first; i <= range.last; ++i) {
        QMCH_Record line = lines.row(i);
        if (run.settings().byCommitmentType()) line.COMPROBANTE = type;
        progress().step("Imprimiendo Cuenta " + line.CUENTA.clip());
        shown.push_back(line);
      }
      voucherShown(commitmentDocument(commitment, run.thirdPartyOf(position)), shown);
    }
  }

  // The accounting-functions library posts (or, pre-posting, only builds) each commitment;
  // its lines are printed with the running totals of the commitment. A commitment it refuses
  // is logged and does not go back as handled.
  void PostThroughLibrary(const CommitmentRunSettings& settings,
                          const std::vector<LQFCT_Record>& work,
                          std::unordered_set<std::string>& dropped) {
    progress().restart(static_cast<std::int64_t>(work.size()));
    bool cancelled = false;
    for (const LQFCT_Record& entry : work) {
      // A cancel stops before the next commitment: those not reached do not go back.
      if (cancelled || !progress().row(entry.N_FACTURA.clip())) {
        cancelled = true;
        dropped.insert(entry.CNSFCT.clip());
        continue;
      }
      // The call below receives no commitment key in its arguments; the shared FCT record
      // identifies the commitment. Clearing it first keeps columns of the previous entry from
      // staying behind.
      zunel::FCT.clear();
      zunel::FCT.CNSFCT = entry.CNSFCT.clip();
      zunel::FCT.IDTERCERO = entry.IDTERCERO.clip();
      zunel::FCT.N_FACTURA = entry.N_FACTURA.clip();
      zunel::PRO.clear();
      zunel::PRO.IDTERCERO = zunel::FCT.IDTERCERO;
      if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
      const PostedDocument document = commitmentDocument(zunel::FCT.record(), zunel::PRO.record());

      plimo::DTO1_Group dto1;
      dto1.TIPO = preview() ? "P" : "N";
      // The two settings are reduced differently: CONT_TIPO is 1 only when the setting is exactly
      // 1, while any nonzero setting turns POL_CONTABLE on. A value of 2 therefore gives 0 in the
      // first and 1 in the second.
      dto1.CONT_TIPO = settings.byCommitmentType() ? 1 : 0;
      dto1.POL_CONTABLE = settings.polContable != 0 ? 1 : 0;
      dto1.IND_GLOBAL = 1;
      Queue<plimo::ContFctLine> lines;
      plimo::CONT_FCT(dto1, lines);
      // A refusal ends only this commitment: its message is logged, its key dropped, none of its
      // lines printed, and the loop continues.
      if (dto1.ERROR != 0) {
        std::uint8_t errorFlag = 0;
        core::writeProcessLog("ERROR AL CONTABILIZAR LA FACTURA " + entry.N_FACTURA.clip() +
                                  " DEL TERCERO " + entry.IDTERCERO.clip() + " " +
                                  dto1.MENSAJE.clip(),
                              errorFlag);
        dropped.insert(entry.CNSFCT.clip());
        continue;
      }
      std::vector<QMCH_Record> shown;
      for (const plimo::ContFctLine& returned : lines) {
        QMCH_Record line;
        // Only the MCH part of the line is assigned, and it goes first so that it cannot overwrite
        // the values set next. Voucher type and number come from dto1 and are the same on every
        // line of the commitment.
        static_cast<zunel::MCH_Record&>(line) = returned;
        line.CNSFCT = returned.CNSFCT.clip();
        line.COMPROBANTE = dto1.COMPROBANTE.clip();
        line.DOCUMENTO = dto1.DOCUMENTO.clip();
        shown.push_back(line);
      }
      dimensionsBand_ = true;
      voucherShown(document, shown);
      dimensionsBand_ = false;
    }
  }

  // Most values are given as functions, so they are read when a band prints and not when the
  // layout is declared.
  void declareLayout() {
    report::Report& r = layout();
    addPostingReportBands(
        r, kStyle,
        {.body = {344, 1906, 7875, 8656},
         .title = [this] { return Value(title_); },
         .documentHeadings = {{0, "Factura"},
                              {900, "Fecha "},
                              {1600, "Tercero"},
                              {4600, "Cbte"},
                              {5300, "Docto"},
                              {6300, "Porcentaje"}},
         .lineHeadings = {{0, "Cuenta"}, {1100, "Valor"}, {6900, "Base"}},
         .breakName = "FCT:CNSFCT",
         .voucherKey = [this] { return reportText(document().key); },
         .voucherHeading = {{"FCT:CNSFCT", 0, 0, 700, "@s10",
                             [this] { return reportText(document().key); }},
                            {"FCT:N_FACTURA", 700, 0, 900, "@s12",
                             [this] { return reportText(document().number); }},
                            {"FCT:F_FACTURA", 1600, 0, 700, "@d6.",
                             [this] { return reportNumber(document().date); }},
                            {"LOC:TERCERO", 2300, 0, 2800, "@s80",
                             [this] { return Value(document().thirdParty); }},
                            {"QMCH:COMPROBANTE", 5100, 0, 700, "@s10",
                             [this] { return reportText(line().COMPROBANTE.view()); }},
                            {"QMCH:DOCUMENTO", 5800, 0, 1000, "@s15",
                             [this] { return reportText(line().DOCUMENTO.view()); }}},
         .debits = [this] { return reportNumber(debits()); },
         .credits = [this] { return reportNumber(credits()); }});

    report::Band& message = r.addDetail("Mensaje", kReportRowHeight);
    addReportFields(message,
                    {{"LOC:OBS", 0, 0, 5600, "@s80", [this] { return Value(observationText()); }}});

    const auto right = report::Align::Right;
    report::Band& band = r.addDetail("Linea", kReportRowHeight);
    // Each field gives its left edge first and its width third, and neighbours must not overlap:
    // VALOR starts at 1100, is 1300 wide and ends at 2400, just before TIPO at 2450.
    addReportFields(
        band,
        {{"QMCH:CUENTA", 0, 0, 1100, "@s16", [this] { return reportText(line().CUENTA.view()); }},
         {"QMCH:VALOR", 1100, 0, 1300, "@n-18.2", [this] { return reportNumber(line().VALOR); },
          right},
         {"QMCH:TIPO", 2450, 0, 250, "@s2", [this] { return reportText(line().TIPO.view()); }},
         {"CUE:NOMCUENTA", 2700, 0, 3500, "@s60", [this] { return Value(accountName()); }},
         {"QMCH:PORCENTAJE", 6200, 0, 600, "@n6.2b",
          [this] { return reportNumber(line().PORCENTAJE); }, right},
         {"QMCH:VALORBASE", 6800, 0, 1100, "@n-18.2b",
          [this] { return reportNumber(line().VALORBASE); }, right}},
        kStyle.lineTypeface);

    addDimensionBand(r, "Dimensiones", line());
  }

  CommitmentRunParams params_;
  // A reference to the caller's queue, which must outlive the report because the result is written
  // back into it.
  CommitmentQueue& commitments_;
  std::string title_;
  std::int32_t rejected_ = 0;
  bool dimensionsBand_ = false;
};

}  // namespace
}  // namespace kerv::posting

void KERV_RPTPRECONTABLEFCT(kerv::posting::CommitmentRunParams& params,
                            kerv::posting::CommitmentQueue& commitments) {
  kerv::core::runProcedure<kerv::posting::RptPreContableFCT>(params, commitments);
}

KERV_EXPORT(KERV_RPTPRECONTABLEFCT, "Kerv:RptPreContableFCT", "Contabilización de Compromisos", 2,
            nullptr)
