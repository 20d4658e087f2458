/*
 * Turns the pending lines of notes into voucher lines held in memory. readNotes loads a batch of
 * rows first; BuildNoteLines takes a note from that batch, or from the database when it is not
 * there, and passes its pending lines with an item number above 0 to expandLine, which merges the
 * ledger entries of the imputation's policy into lines_. Errors gather in one flag per note, and a
 * raised flag removes what was built for it. clear() drops batch and results together.
 */
#include "posting/note_lines.h"

#include <cstdio>
#include <vector>

#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/oskov/account_balances.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace kerv::posting {
namespace {

constexpr std::string_view kProgram = "Kerv:RptContableNDC";

std::string ofNote(const zunel::NDCH_Record& line, const LQNDC_Record& entry) {
  return line.IMPUTACION.clip() + " DE NOTA " + entry.N_NOTA.clip() + " DEL TERCERO " +
         entry.IDTERCERO.clip();
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

NoteLines::NoteLines(std::function<void()> cycle, VoucherLines::Clock clock)
    : cycle_(std::move(cycle)), lines_(std::move(clock)) {}

// The pointer leads into notes_, so it ends with clear() or when a failed build erases the note.
const BuiltNote* NoteLines::note(std::string_view key) const {
  const auto found = notes_.find(clip(key));
  return found == notes_.end() ? nullptr : &found->second;
}

void NoteLines::clear() {
  notes_.clear();
  lines_.clear();
  notesRead_.clear();
  linesRead_.clear();
}

void NoteLines::readNotes(const std::vector<std::string>& keys) {
  notesRead_.read(zunel::NDC, "NDCCNS", keys, "");
  // A note's lines in the order of its key, as the read of one note gives them.
  linesRead_.read(zunel::NDCH, "NDCCNS", keys, "NDCH.CNSFCT, NDCH.N_CUOTA, NDCH.IDFILA");
}

bool NoteLines::BuildNoteLines(const LQNDC_Record& entry) {
  const std::string key = entry.NDCCNS.clip();
  // A note listed twice is built once: its lines would otherwise be netted in twice.
  if (notes_.contains(key)) return true;
  BuiltNote& built = notes_[key];
  zunel::NDC.clear();
  zunel::NDC.NDCCNS = key;
  const bool found =
      notesRead_.getOr(zunel::NDC, key, [] { return zunel::NDC.get(zunel::NDC.NDCLLAVE0) == 0; });
  if (!found) zunel::NDC.clear();
  built.note = zunel::NDC.record();

  std::uint8_t errorFlag = 0;
  std::vector<zunel::NDCH_Record> readAlone;
  if (!linesRead_.holds(key)) {
    core::SqlStatement query("SELECT * FROM NDCH WHERE NDCH.NDCCNS = ");
    query.value(key);
    if (core::execute(zunel::NDCH, query, core::codedStop()) != 0) {
      errorFlag = 1;  // a note whose lines cannot be read is not posted
    } else {
      while (zunel::NDCH.next() == 0) readAlone.push_back(zunel::NDCH.record());
    }
  }
  const std::vector<zunel::NDCH_Record>& noteLines =
      linesRead_.holds(key) ? linesRead_.rows(key) : readAlone;
  // An error does not end this loop: the remaining lines are still tried, so one run logs the
  // problems of the whole note.
  for (const zunel::NDCH_Record& line : noteLines) {
    if (cycle_) cycle_();
    // A line a voucher already posted is not posted again.
    if (!line.MCPCNS.blank()) continue;
    // Counted before the item-number test because the posting marks every pending line, whatever
    // its number, and checks the rows changed against this count. Of three lines, one already
    // posted and one with N_CUOTA 0, two are counted and one is expanded.
    ++built.pendingLines;
    if (line.N_CUOTA > 0) expandLine(entry, line, built, errorFlag);
  }
  if (errorFlag == 0) return true;
  lines_.removeVoucher(key);
  // With its entry gone, a failed note that is listed a second time is built again instead of
  // being taken as done.
  notes_.erase(key);
  return false;
}

void NoteLines::expandLine(const LQNDC_Record& entry, const zunel::NDCH_Record& line,
                           BuiltNote& built, std::uint8_t& errorFlag) {
  zunel::IPF.clear();
  zunel::IPF.COMPANIA = GLO::CIAUSR;
  zunel::IPF.IMPUTACION = line.IMPUTACION;
  if (zunel::IPF.get(zunel::IPF.IPFLLAVE) != 0) {
    zunel::IPF.clear();
    core::writeProcessLog(
        "POLITICAS DE CONTABILIZACION PARA IMPUTACION " + ofNote(line, entry) + " NO DEFINIDA",
        errorFlag);
    return;
  }
  // A copy, so the lines filled below do not depend on what the shared IPF buffer holds later.
  const zunel::IPF_Record imputation = zunel::IPF.record();
  const zunel::NDC_Record& note = built.note;
  const plimo::PolicyExpansion expansion("NDCH", imputation.POLCONTABLE.clip(), line.VALOR);
  if (expansion.count() == 0) {
    core::writeProcessLog(
        "CUENTA DE CONTABILIZACION PARA IMPUTACION " + ofNote(line, entry) + " NO DEFINIDA",
        errorFlag);
    return;
  }
  const bool swapNature = line.CAMBIANTZ.clip() == "1";
  for (const GLO::QCUED_Record& qcued : expansion.entries()) {
    if (!isLedgerEntry(qcued)) continue;
    PostingEntry entryValue = entryOf(qcued);
    // A debit entry becomes 'CR' and any other 'DB'; only the nature is exchanged here, not the
    // amount.
    if (swapNature) entryValue.nature = oskov::isDebit(entryValue.nature) ? "CR" : "DB";

    Dimensions dims;
    dims.UBICACION = line.UBICACION;
    dims.IDTERCERO = note.IDTERCERO;
    dims.CCOSTO = line.CCOSTO;
    dims.AREA = line.AREA;
    dims.DPTO = line.DPTO;
    dims.GRUPO = line.GRUPO;
    dims.SUBGRUPO = line.SUBGRUPO;
    dims.PRODUCTO = line.PRODUCTO;
    dims.SECCION = line.SECCION;
    dims.SUCURSAL = line.SUCURSAL;
    dims.PROYECTO = line.PROYECTO;
    // Runs before the merge because lines are netted on the dimensions their account uses. Entries
    // of this note merged earlier stay in lines_ on this return; BuildNoteLines removes them by
    // voucher key once the flag is raised.
    if (FilterAccountDimensions(qcued.CUENTA.view(), dims, core::logLine(), &errorFlag) != 0) {
      return;
    }

    LineWriter writer;
    writer.fillLine = [&](QMCH_Record& out) {
      out.DOCUMENTO = GLO::NRODOCTO;
      out.FECHACTABLE = note.FECHA;
      out.DETALLE = imputation.DESCRIPCION;
      out.CANTIDAD = 1;
      out.MONEDA = line.MONEDA;
      out.VALORBASE = line.BASE;
      out.PORCENTAJE = line.TASA;
      out.CPTORETEN = line.CPTORETEN;
      out.REFERENCIA1 = note.N_NOTA;
      out.REFERENCIA2 = line.N_FACTURA;
      out.PROGRAMA = kProgram;
      out.TABLA = "NDC";
      out.CNSTABLA = note.NDCCNS;
      out.DIA = twoDigits(day(note.FECHA));
      // emplace keeps the first imputation stored under a line key. The posting looks it up by
      // that key to name the imputation in its error messages.
      built.imputationOf.emplace(out.NROASIENTO.clip(), line.IMPUTACION.clip());
      if (built.firstImputation.empty()) built.firstImputation = line.IMPUTACION.clip();
    };
    writer.fillHeader = [&](zunel::MCP_Record& header) {
      header.FECHACTABLE = note.FECHA;
      header.REFERENCIA1 = note.N_NOTA;
      header.REFERENCIA2 = line.N_FACTURA;
      header.LOTE = "NOTAS";
      header.DETALLE = "AUTOMATICO DE NOTAS FINANCIERAS";
    };
    // The note's own key serves as voucher key, so its lines form one voucher that can be found or
    // removed as a whole, while N_FACTURA keeps the lines of different invoices apart.
    lines_.MergeVoucherLine({.company = note.COMPANIA.view(),
                             .voucherKey = entry.NDCCNS.view(),
                             .reference = line.N_FACTURA.view()},
                            entryValue, dims, writer);
  }
}

}  // namespace kerv::posting
