#include "posting/note_posting.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/exports.h"
#include "core/process_log.h"
#include "core/voucher_mark.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/run_reads.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_report.h"
#include "posting/posting_report_layout.h"
#include "posting/posting_report_styles.h"
#include "posting/reference_reads.h"
#include "posting/voucher_balance.h"
#include "posting/voucher_number.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {
namespace {

// The voucher of one note, written by the voucher unit.
class NoteVoucher {
 public:
  NoteVoucher(VoucherLines& lines, const BuiltNote& built, const zunel::MCP_Record& header,
              VoucherLinesRange range, VoucherNumbering& numbering)
      : lines_(lines), built_(built), header_(header), range_(range), numbering_(numbering) {}

  // `cancelled` is set when the user cancelled while the voucher was written (it still
  // commits or rolls back whole).
  plimo::VoucherResult write(PostingListener& shown, bool& cancelled) {
    plimo::VoucherWork work;
    work.header = header_;
    work.lines = linesOf(lines_.lines(), range_);
    work.tables = {"NDC", "NDCH"};
    work.kind = "NOTA";
    work.document = built_.note.N_NOTA.clip();
    work.number = [this](plimo::VoucherUnit& unit, zunel::MCP_Record& header) {
      return number(unit, header);
    };
    work.marks = [this](plimo::VoucherUnit& unit) {
      markNote(unit, unit.failed());
      markNoteLines(unit, unit.failed());
    };
    work.headerFailed = [this](const zunel::MCP_Record&) {
      return "ERROR AL CREAR COMPROBANTE CONTABLE PARA IMPUTACION " +
             ofNote(built_.firstImputation) + " (MCP)";
    };
    work.lineFailed = [this](const zunel::MCH_Record& line) {
      return "ERROR AL CREAR MOVIMIENTO CONTABLE PARA IMPUTACION " + ofNote(imputationOf(line)) +
             " (MCH)";
    };
    work.balanceFailed = [this](const zunel::MCH_Record& line, int) {
      return "ERROR AL ACTUALIZAR SALDO CUENTA " + line.CUENTA.clip() + " PARA IMPUTACION " +
             ofNote(imputationOf(line));
    };
    std::uint8_t errorFlag = 0;
    LoggedVoucherListener told(errorFlag, [&](std::string_view text) {
      if (!shown.step(text)) cancelled = true;
    });
    const plimo::VoucherResult result = plimo::PostVoucher(work, told);
    numbering_.voucherEnded(result == plimo::VoucherResult::Committed);
    if (result == plimo::VoucherResult::Committed) numberLines(lines_.lines(), range_, work.header);
    return result;
  }

 private:
  std::string ofNote(std::string_view imputation) const {
    return std::string(imputation) + " DE NOTA " + built_.note.N_NOTA.clip() + " DEL TERCERO " +
           built_.note.IDTERCERO.clip();
  }

  bool number(plimo::VoucherUnit& unit, zunel::MCP_Record& header) {
    const std::string type = GLO::COMPROBANTE.clip();
    const VoucherNumber number = numbering_.NewVoucherNumber(type);
    switch (number.status) {
      case NumberStatus::Numbered:
        GLO::NRODOCTO = number.document;
        header.COMPROBANTE = type;
        header.DOCUMENTO = number.document;
        return true;
      case NumberStatus::NoVoucherType:
        unit.fail("COMPROBANTE CONTABLE " + type + " NO DEFINIDO");
        return false;
      case NumberStatus::NoClassParameters:
        unit.fail("PARAMETROS DE COMPROMISOS NO DEFINIDOS");
        return false;
      case NumberStatus::NoNumber:
        break;
    }
    GLO::NRODOCTO.clear();
    unit.fail("CONSECUTIVO PARA COMPROBANTE NO GENERADO");
    return false;
  }

  std::string imputationOf(const zunel::MCH_Record& line) const {
    const auto found = built_.imputationOf.find(line.NROASIENTO.clip());
    return found == built_.imputationOf.end() ? std::string() : found->second;
  }

  // The note takes its period and posting state while it is not annulled; one annulled
  // since it was listed fails the voucher as moved.
  void markNote(plimo::VoucherUnit& unit, bool skip) {
    if (skip) return;
    core::SqlStatement update("UPDATE NDC SET ANOCNT = ");
    update.value(GLO::ANO).sql(", MESCNT = ").value(GLO::MES);
    update.sql(", EST_CONTAB = ").value("C").sql(" WHERE NDC.NDCCNS = ").value(header_.MCPCNS);
    update.sql(" AND NDC.ESTADO <> ").value("A");
    core::markVoucher(unit, update, 1,
                      "ERROR AL ACTUALIZAR NOTA " + built_.note.N_NOTA.clip() + " DEL TERCERO " +
                          built_.note.IDTERCERO.clip());
  }

  // Every line of the note still pending takes the voucher key; when not all of those the
  // build read are pending any more, another run posted them meanwhile.
  void markNoteLines(plimo::VoucherUnit& unit, bool skip) {
    if (skip) return;
    core::SqlStatement update("UPDATE NDCH SET MCPCNS = ");
    update.value(header_.MCPCNS.clip()).sql(" WHERE ").sql("NDCH.NDCCNS = ");
    update.value(header_.MCPCNS.clip()).sql(" AND ").sql("NDCH.MCPCNS = ").value(" ");
    core::markVoucher(unit, update, built_.pendingLines,
                      "ERROR AL ACTUALIZAR CONSECUTIVO DE CONTABILIZACION DE NOTA " +
                          built_.note.N_NOTA.clip() + " DEL TERCERO " +
                          built_.note.IDTERCERO.clip());
  }

  VoucherLines& lines_;
  const BuiltNote& built_;
  zunel::MCP_Record header_;
  VoucherLinesRange range_;
  VoucherNumbering& numbering_;
};

// The note's lines shown, one progress row each; false when the user cancelled meanwhile.
void showLines(const VoucherLines& lines, VoucherLinesRange range, const BuiltNote& built,
               PostingListener& listener, std::string_view progressText) {
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = built.note.IDTERCERO;
  if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
  const std::string thirdParty = built.note.IDTERCERO.clip() + "  " + zunel::PRO.RAZONSOCIAL.clip();
  std::vector<QMCH_Record> shown;
  for (std::size_t i = range.first; i <= range.last; ++i) {
    const QMCH_Record& line = lines.lines().row(i);
    listener.step(std::string(progressText) + line.CUENTA.clip());
    shown.push_back(line);
  }
  const zunel::NDC_Record& note = built.note;
  listener.voucherShown({note.NDCCNS.clip(), note.N_NOTA.clip(), note.FECHA, thirdParty}, shown);
}

}  // namespace

namespace {

// Notes built and posted together: the lines of one page are in memory at a time, so a run's
// memory does not grow with the notes it posts.
constexpr std::size_t kNotesPerPage = 256;

// The end of the page that starts at `first` of the notes in `order` (their positions in the
// list): kNotesPerPage notes on, and never between two entries of the same note, which is built
// once.
std::size_t pageEnd(const NoteQueue& notes, const std::vector<ListPosition>& order,
                    std::size_t first) {
  const auto key = [&](std::size_t i) { return notes.row(order[i]).NDCCNS.view(); };
  std::size_t end = std::min(order.size(), first + kNotesPerPage);
  while (end < order.size() && textEqual(key(end), key(end - 1))) ++end;
  return end;
}

}  // namespace

PostingOutcome RunNotePosting(std::string_view mode, NoteQueue& notes, PostingListener& listener,
                              VoucherLines::Clock clock) {
  PostingOutcome outcome;
  const bool posting = clip(mode) == "C";
  core::ResetProcessLog();
  const data::RunReads reads(kPostingReferenceTables);
  // The notes' positions in the list, sorted as the queue sorts: the notes themselves stay in
  // the list, and a run keeps no copy of it.
  std::vector<ListPosition> order(notes.records());
  std::iota(order.begin(), order.end(), ListPosition{1});
  std::stable_sort(order.begin(), order.end(), [&](ListPosition a, ListPosition b) {
    return queue_detail::compareRows(notes.row(a), notes.row(b),
                                     queue_detail::asField(&LQNDC_Record::NDCCNS)) < 0;
  });

  // One main loop over the notes, built and posted a page at a time: a note counts when it is
  // built, its vouchers' lines show their text. A cancel while a page is built writes nothing
  // of that page; while its vouchers are written, it stops before the next note.
  bool cancelled = false;
  NoteLines builder([&] { cancelled = !listener.cycle() || cancelled; }, std::move(clock));
  VoucherNumbering numbering(Numbering::ByClassRequired);
  // The positions of the notes that went through take the place of the run's own, in place:
  // they follow the notes' order, and a page is handed back only after it was read.
  std::size_t through = 0;
  listener.restart(static_cast<std::int64_t>(order.size()));
  for (std::size_t first = 0; first < order.size() && !cancelled;) {
    const std::size_t end = pageEnd(notes, order, first);
    std::vector<ListPosition> built;
    {
      // The page's notes are read in one read transaction.
      const data::ReadTransaction pageReads;
      std::vector<std::string> keys;
      for (std::size_t i = first; i < end; ++i) keys.push_back(notes.row(order[i]).NDCCNS.clip());
      builder.readNotes(keys);
      for (std::size_t i = first; i < end && !cancelled; ++i) {
        const LQNDC_Record entry = notes.row(order[i]);
        if (!listener.row(entry.N_NOTA.clip())) {
          cancelled = true;
        } else if (builder.BuildNoteLines(entry)) {
          built.push_back(order[i]);
        } else {
          ++outcome.vouchersFailed;
        }
      }
    }
    first = end;
    if (cancelled) break;

    VoucherLines& lines = builder.voucher();
    // A note's lines follow each other, in the order they were built.
    const auto ranges = VoucherLineRanges(lines.lines());
    std::unordered_map<std::string, const zunel::MCP_Record*> headers;
    for (const zunel::MCP_Record& header : lines.headers()) {
      headers.emplace(header.MCPCNS.clip(), &header);
    }
    for (const ListPosition position : built) {
      if (cancelled || !listener.cycle()) {
        cancelled = true;
        break;
      }
      const std::string key = notes.row(position).NDCCNS.clip();
      const BuiltNote& note = *builder.note(key);
      const auto range = ranges.find(key);
      if (range == ranges.end()) {  // nothing to post
        order[through++] = position;
        continue;
      }
      if (!posting) {
        showLines(lines, range->second, note, listener, "Imprimiendo Cuenta ");
        order[through++] = position;
        continue;
      }
      if (outcome.busy) continue;
      NoteVoucher voucher(lines, note, *headers.at(key), range->second, numbering);
      const plimo::VoucherResult result = voucher.write(listener, cancelled);
      outcome.count(result);
      if (result == plimo::VoucherResult::Committed) {
        showLines(lines, range->second, note, listener, "Actualizando Saldo Cuenta ");
        order[through++] = position;
      }
    }
    builder.clear();
  }
  outcome.cancelled = cancelled;

  order.resize(through);
  notes.keep(order);
  // The buffer holds the last note handed back, as when the list is written anew.
  if (notes.records() > 0) notes.get(notes.records());
  core::ShowProcessLog();
  return outcome;
}

namespace {

using report::Value;

constexpr const PostingReportStyle& kStyle = kNotePostingReport;

class RptPreContableNDC : public PostingReport {
 public:
  RptPreContableNDC(const NoteRunParams& params, NoteQueue& notes)
      : PostingReport(kStyle),
        notes_(notes),
        mode_(params.TIPO_CNT.clip()),
        title_(kStyle.title(mode_.empty() ? '\0' : mode_.front())) {
    declareLayout();
    // Until the run starts nothing went through: a report that ends before it (the output
    // dialog cancelled, a right missing) hands back no note.
    given_ = notes_;
    notes_.free();
  }

 protected:
  ui::Level ProcessRow() override {
    notes_ = given_;
    RunNotePosting(mode_, notes_, *this);
    return ui::Level::Benign;
  }

  std::vector<std::string> TextLineFields() override {
    return NoteLineTextFields(clip(observationText()), line(), accountName());
  }

  void PrintClosingMessage() override { printMessage(kStyle.closingMessage); }

 private:
  void declareLayout() {
    report::Report& r = layout();
    addPostingReportBands(
        r, kStyle,
        {.body = {344, 2042, 7875, 8521},
         .title = [this] { return Value(title_); },
         .documentHeadings =
             {{0, "Nota Nro"}, {900, "Documento"}, {1800, "Observaciones"}, {4400, "Valor"}},
         .lineHeadings = {{0, "Factura"},
                          {900, "Cuenta"},
                          {1800, "Tercero"},
                          {4400, "Fecha"},
                          {5400, "Comprobante"}},
         .breakName = "NDC:NDCCNS",
         .voucherKey = [this] { return reportText(document().key); },
         .voucherHeading =
             {{"NDC:N_NOTA", 0, 0, 900, "@s12", [this] { return reportText(document().number); }},
              {"NDC:FECHA", 900, 0, 700, "@d6.", [this] { return reportNumber(document().date); }},
              {"LOC:TERCERO", 1600, 0, 3000, "@s80",
               [this] { return Value(document().thirdParty); }},
              {"QMCH:COMPROBANTE", 4600, 0, 700, "@s10",
               [this] { return reportText(line().COMPROBANTE.view()); }},
              {"QMCH:DOCUMENTO", 5300, 0, 700, "@s10",
               [this] { return reportText(line().DOCUMENTO.view()); }},
              {"NDC:NDCCNS", 6000, 0, 1000, "@s15", [this] { return reportText(document().key); }}},
         .totalsPicture = "@n-14.2",
         .debits = [this] { return reportNumber(debits()); },
         .credits = [this] { return reportNumber(credits()); }});

    report::Band& message = r.addDetail("Mensaje", kReportRowHeight);
    addReportFields(message,
                    {{"LOC:OBS", 0, 0, 4400, "@s60", [this] { return Value(observationText()); }}});

    report::Band& band = r.addDetail("Linea", 2 * kReportRowHeight);
    const auto right = report::Align::Right;
    const int row = kReportRowHeight;
    addReportFields(
        band,
        {{"QMCH:REFERENCIA2", 0, 0, 900, "@s12",
          [this] { return reportText(line().REFERENCIA2.view()); }},
         {"QMCH:CUENTA", 900, 0, 900, "@s12", [this] { return reportText(line().CUENTA.view()); }},
         {"CUE:NOMCUENTA", 1800, 0, 2600, "@s60", [this] { return Value(accountName()); }},
         {"QMCH:VALOR", 4400, 0, 1300, "@n-18.2", [this] { return reportNumber(line().VALOR); },
          right},
         {"QMCH:TIPO", 5800, 0, 300, "@s2", [this] { return reportText(line().TIPO.view()); }},
         {"QMCH:SUCURSAL", 0, row, 700, "@s10",
          [this] { return reportText(line().SUCURSAL.view()); }},
         {"QMCH:UBICACION", 700, row, 700, "@s10",
          [this] { return reportText(line().UBICACION.view()); }},
         {"QMCH:CCOSTO", 1400, row, 700, "@s10",
          [this] { return reportText(line().CCOSTO.view()); }},
         {"QMCH:IDTERCERO", 2100, row, 700, "@s10",
          [this] { return reportText(line().IDTERCERO.view()); }},
         {"QMCH:DPTO", 2800, row, 700, "@s10", [this] { return reportText(line().DPTO.view()); }},
         {"QMCH:PROYECTO", 3500, row, 700, "@s10",
          [this] { return reportText(line().PROYECTO.view()); }},
         {"QMCH:PRODUCTO", 4200, row, 700, "@s10",
          [this] { return reportText(line().PRODUCTO.view()); }},
         {"QMCH:SUBGRUPO", 4900, row, 700, "@s10",
          [this] { return reportText(line().SUBGRUPO.view()); }},
         {"QMCH:GRUPO", 5600, row, 700, "@s10", [this] { return reportText(line().GRUPO.view()); }},
         {"QMCH:SECCION", 6300, row, 700, "@s10",
          [this] { return reportText(line().SECCION.view()); }},
         {"QMCH:AREA", 7000, row, 700, "@s10", [this] { return reportText(line().AREA.view()); }}},
        kStyle.lineTypeface);
  }

  NoteQueue& notes_;
  NoteQueue given_;
  std::string mode_;
  std::string title_;
};

}  // namespace

}  // namespace kerv::posting

void KERV_RPTPRECONTABLENDC(kerv::posting::NoteRunParams& params, kerv::posting::NoteQueue& notes) {
  kerv::core::runProcedure<kerv::posting::RptPreContableNDC>(params, notes);
}

KERV_EXPORT(KERV_RPTPRECONTABLENDC, "Kerv:RptPreContableNDC", "Contabilización de Notas", 2,
            nullptr)
