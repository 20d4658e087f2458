#include "posting/commitment_report.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "core/exports.h"
#include "core/process_log.h"
#include "core/report_procedure.h"
#include "outside/oskov/account_balances.h"
#include "outside/plimo/cont_fct.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "posting/commitment_lines.h"
#include "posting/commitment_posting.h"
#include "posting/posting_report_layout.h"
#include "posting/posting_report_styles.h"
#include "posting/posting_variables.h"
#include "posting/voucher_balance.h"

namespace kerv::posting {
namespace {

using report::Value;

constexpr const PostingReportStyle& kStyle = kCommitmentPostingReport;
constexpr int kLibraryCycleEvery = 30;

void fetchAccount(std::string_view account) {
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = GLO::CIAUSR;
  zunel::CUE.CUENTA = account;
  if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
}

class RptPreContableFCT : public core::ReportProcedure {
 public:
  RptPreContableFCT(const CommitmentRunParams& params, CommitmentQueue& commitments)
      : ReportProcedure(std::string(kStyle.key), kStyle.options()),
        params_(params),
        commitments_(commitments),
        title_(kStyle.title(params.TIPO_CONT.view().front())) {
    declareLayout();
  }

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
    return lineTextFields(obs_, line_, accountName_);
  }

  void PrintClosingMessage() override {
    if (rejected_ != 0) return;
    commitment_ = {};
    obs_ = std::string(kStyle.closingMessage);
    engine().print("Mensaje");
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

    std::vector<LQFCT_Record> work(commitments_.begin(), commitments_.end());
    std::vector<std::string> keys;
    for (const LQFCT_Record& entry : work) keys.push_back(entry.CNSFCT.clip());
    if (keys.empty()) {
      ui::message("No Existen Compromisos para contabilizar ", "Contabilización de Compromisos",
                  ui::Warning);
      SkipPreview();
      return;
    }

    std::unordered_set<std::string> dropped;
    if (GLO::TP_APLICACION.clip() != "1") {
      runOwnEngine(settings, keys, dropped);
    } else {
      PostThroughLibrary(settings, work, dropped);
    }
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
    CommitmentRunView view;
    view.row = [this](std::string_view text) { progress().row(text); };
    view.cycle = [this] { progress().cycle(); };
    view.message = [this](const zunel::FCT_Record& commitment, const zunel::PRO_Record& party,
                          std::string_view text) {
      showCommitment(commitment, party);
      obs_ = std::string(text);
      engine().print("Mensaje");
    };
    view.debugStop = [](std::string_view text) { ui::stop(text); };
    CommitmentRun run(settings, view);
    progress().restart(static_cast<std::int64_t>(keys.size()));
    run.BuildCommitmentLines(keys);
    rejected_ = run.rejectedCount();
    if (preview()) {
      printPreview(run);
    } else {
      progress().restart(static_cast<std::int64_t>(run.commitments().records()));
      // A voucher's lines come one by one once it committed; they are printed together,
      // with the totals of the lines printed.
      std::vector<QMCH_Record> voucher;
      zunel::FCT_Record commitment;
      zunel::PRO_Record party;
      const auto printVoucher = [&] {
        VoucherTotals totals;
        for (const QMCH_Record& line : voucher) totals.add(line);
        showCommitment(commitment, party);
        debits_ = totals.debits;
        credits_ = totals.credits;
        for (const QMCH_Record& line : voucher) printLine(line);
        voucher.clear();
      };
      PostCommitmentRun(run, [&](const zunel::FCT_Record& posted, const zunel::PRO_Record& of,
                                 const QMCH_Record& line, const zunel::MCP_Record&) {
        if (!voucher.empty() && !textEqual(voucher.front().MCPCNS.view(), line.MCPCNS.view())) {
          printVoucher();
        }
        commitment = posted;
        party = of;
        voucher.push_back(line);
      });
      if (!voucher.empty()) printVoucher();
    }
    for (const std::string& key : keys) {
      if (run.rejected(key)) dropped.insert(key);
    }
  }

  // SumPreviewTotals and PrintPreviewLines: every line of the run, grouped by commitment,
  // with its voucher's totals.
  void printPreview(CommitmentRun& run) {
    auto& lines = run.voucher().lines();
    lines.sort(&QMCH_Record::MCPCNS, &QMCH_Record::COMPROBANTE, &QMCH_Record::DOCUMENTO);
    run.voucher().reindex();
    struct Totals {
      double debits = 0, credits = 0;
    };
    std::unordered_map<std::string, Totals> totals;
    for (const QMCH_Record& line : lines) {
      Totals& t = totals[line.MCPCNS.clip()];
      (oskov::isDebit(line.TIPO.view()) ? t.debits : t.credits) += line.VALOR;
    }
    progress().restart(static_cast<std::int64_t>(lines.records()));
    for (QMCH_Record line : lines) {
      const Totals& t = totals[line.MCPCNS.clip()];
      debits_ = t.debits;
      credits_ = t.credits;
      const std::size_t position = run.positionOf(line.MCPCNS.view());
      if (position == 0) continue;
      const zunel::FCT_Record* commitment = &run.commitments().row(position);
      if (run.settings().byCommitmentType()) {
        zunel::CFTP.clear();
        zunel::CFTP.CLASE = GLO::CLASE_NOM.clip();
        zunel::CFTP.TIPO = commitment->TIPO.clip();
        if (zunel::CFTP.get(zunel::CFTP.CFTPLLAVE) != 0) zunel::CFTP.clear();
        line.COMPROBANTE = zunel::CFTP.COMPROBANTE.clip();
      }
      showCommitment(*commitment, run.thirdPartyOf(position));
      progress().row("Imprimiendo Cuenta " + line.CUENTA.clip());
      printLine(line);
    }
  }

  // The accounting-functions library posts (or, pre-posting, only builds) each commitment;
  // its lines are printed with the running totals of the commitment. A commitment it refuses
  // is logged and does not go back as handled.
  void PostThroughLibrary(const CommitmentRunSettings& settings,
                          const std::vector<LQFCT_Record>& work,
                          std::unordered_set<std::string>& dropped) {
    progress().restart(static_cast<std::int64_t>(work.size()));
    int processed = 0;
    for (const LQFCT_Record& entry : work) {
      if (++processed % kLibraryCycleEvery == 0) progress().cycle();
      zunel::FCT.clear();
      zunel::FCT.CNSFCT = entry.CNSFCT.clip();
      zunel::FCT.IDTERCERO = entry.IDTERCERO.clip();
      zunel::FCT.N_FACTURA = entry.N_FACTURA.clip();
      progress().row(entry.N_FACTURA.clip());
      zunel::PRO.clear();
      zunel::PRO.IDTERCERO = zunel::FCT.IDTERCERO;
      if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
      showCommitment(zunel::FCT.record(), zunel::PRO.record());

      plimo::DTO1_Group dto1;
      dto1.TIPO = preview() ? "P" : "N";
      dto1.CONT_TIPO = settings.byCommitmentType() ? 1 : 0;
      dto1.POL_CONTABLE = settings.polContable != 0 ? 1 : 0;
      dto1.IND_GLOBAL = 1;
      Queue<plimo::ContFctLine> lines;
      plimo::CONT_FCT(dto1, lines);
      if (dto1.ERROR != 0) {
        std::uint8_t errorFlag = 0;
        core::writeProcessLog("ERROR AL CONTABILIZAR LA FACTURA " + entry.N_FACTURA.clip() +
                                  " DEL TERCERO " + entry.IDTERCERO.clip() + " " +
                                  dto1.MENSAJE.clip(),
                              errorFlag);
        dropped.insert(entry.CNSFCT.clip());
        continue;
      }
      debits_ = 0;
      credits_ = 0;
      for (const plimo::ContFctLine& returned : lines) {
        QMCH_Record line;
        static_cast<zunel::MCH_Record&>(line) = returned;
        line.CNSFCT = returned.CNSFCT.clip();
        line.COMPROBANTE = dto1.COMPROBANTE.clip();
        line.DOCUMENTO = dto1.DOCUMENTO.clip();
        (oskov::isDebit(line.TIPO.view()) ? debits_ : credits_) += line.VALOR;
        printLine(line);
        if (!dimensionsBlank(line)) engine().print("Dimensiones");
      }
    }
  }

  void showCommitment(const zunel::FCT_Record& commitment, const zunel::PRO_Record& party) {
    commitment_ = commitment;
    thirdParty_ = commitment.IDTERCERO.clip() + "  " + party.RAZONSOCIAL.clip();
  }

  void printLine(const QMCH_Record& line) {
    line_ = line;
    fetchAccount(line.CUENTA.view());
    accountName_ = zunel::CUE.NOMCUENTA.clip();
    engine().print("Linea");
  }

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
         .voucherKey = [this] { return reportText(commitment_.CNSFCT.view()); },
         .voucherHeading = {{"FCT:CNSFCT", 0, 0, 700, "@s10",
                             [this] { return reportText(commitment_.CNSFCT.view()); }},
                            {"FCT:N_FACTURA", 700, 0, 900, "@s12",
                             [this] { return reportText(commitment_.N_FACTURA.view()); }},
                            {"FCT:F_FACTURA", 1600, 0, 700, "@d6.",
                             [this] { return reportNumber(commitment_.F_FACTURA); }},
                            {"LOC:TERCERO", 2300, 0, 2800, "@s80",
                             [this] { return Value(thirdParty_); }},
                            {"QMCH:COMPROBANTE", 5100, 0, 700, "@s10",
                             [this] { return reportText(line_.COMPROBANTE.view()); }},
                            {"QMCH:DOCUMENTO", 5800, 0, 1000, "@s15",
                             [this] { return reportText(line_.DOCUMENTO.view()); }}},
         .debits = [this] { return reportNumber(debits_); },
         .credits = [this] { return reportNumber(credits_); }});

    report::Band& message = r.addDetail("Mensaje", kReportRowHeight);
    addReportFields(message, {{"LOC:OBS", 0, 0, 5600, "@s80", [this] { return Value(obs_); }}});

    const auto right = report::Align::Right;
    report::Band& band = r.addDetail("Linea", kReportRowHeight);
    addReportFields(
        band,
        {{"QMCH:CUENTA", 0, 0, 1100, "@s16", [this] { return reportText(line_.CUENTA.view()); }},
         {"QMCH:VALOR", 1100, 0, 1300, "@n-18.2", [this] { return reportNumber(line_.VALOR); },
          right},
         {"QMCH:TIPO", 2450, 0, 250, "@s2", [this] { return reportText(line_.TIPO.view()); }},
         {"CUE:NOMCUENTA", 2700, 0, 3500, "@s60", [this] { return Value(accountName_); }},
         {"QMCH:PORCENTAJE", 6200, 0, 600, "@n6.2b",
          [this] { return reportNumber(line_.PORCENTAJE); }, right},
         {"QMCH:VALORBASE", 6800, 0, 1100, "@n-18.2b",
          [this] { return reportNumber(line_.VALORBASE); }, right}},
        kStyle.lineTypeface);

    addDimensionBand(r, "Dimensiones", line_);
  }

  CommitmentRunParams params_;
  CommitmentQueue& commitments_;
  std::string title_;
  zunel::FCT_Record commitment_;
  QMCH_Record line_;
  std::string thirdParty_, accountName_, obs_;
  double debits_ = 0, credits_ = 0;
  std::int32_t rejected_ = 0;
};

}  // namespace
}  // namespace kerv::posting

void KERV_RPTPRECONTABLEFCT(kerv::posting::CommitmentRunParams& params,
                            kerv::posting::CommitmentQueue& commitments) {
  kerv::core::runProcedure<kerv::posting::RptPreContableFCT>(params, commitments);
}

KERV_EXPORT(KERV_RPTPRECONTABLEFCT, "Kerv:RptPreContableFCT", "Contabilización de Compromisos", 2,
            nullptr)
