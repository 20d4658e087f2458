/*
 * Turns commitments (FCT) and their items (FCTI) into voucher lines. BuildCommitmentLines() reads
 * the keys in batches, takeCommitment() records each commitment with its third party,
 * ExpandCommitmentItem() expands each item's policy into entries, and lineOfEntry() merges each
 * ledger entry into lines_. The global records FCT, PRO and IPF carry the current row between
 * these steps, so whatever is needed later is copied out of them. Keys not completely handled go
 * into rejected_, which startPage() leaves alone while it empties everything else collected for
 * the page.
 */
#include "posting/commitment_lines.h"

#include <string>

#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/plimo/dimension_selection.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/run_reads.h"
#include "platform/types/textfuncs.h"
#include "posting/reference_reads.h"

namespace kerv::posting {
namespace {

constexpr std::size_t kMessageWidth = 80;
constexpr std::string_view kProgram = "Jexol:RptContableFCT";

// The commitment query for as many keys as one statement holds, from `next` on; `next` moves
// past the keys taken.
core::SqlStatement commitmentQuery(const std::vector<std::string>& keys, std::size_t& next,
                                   std::vector<std::string>& taken) {
  core::SqlStatement query("SELECT * FROM FCT WHERE FCT.CNSFCT IN(");
  taken.clear();
  for (; next < keys.size(); ++next) {
    // Formatted here only to measure it. The 2 leaves room for the comma and the closing
    // parenthesis: a text of 100 characters and a literal of 12 need 114. A key that does not fit
    // stays at next for the following statement.
    const std::string literal = plimo::FNSQLFMT(clip(keys[next]));
    if (query.text().size() + literal.size() + 2 > core::kSqlMaxLength) break;
    if (!taken.empty()) query.sql(",");
    query.value(clip(keys[next]));
    taken.push_back(clip(keys[next]));
  }
  query.sql(")");
  return query;
}

// Fills the global selection for the O_VERSELFSV() call that follows. It is emptied first so that
// nothing from the previous item remains, and the company comes from the commitment, not the item.
void selectItem(const zunel::FCTI_Record& item, const zunel::FCT_Record& commitment) {
  VEK::SELFSV = {};
  VEK::SELFSV.AREA = item.AREA;
  VEK::SELFSV.CCOSTO = item.CCOSTO;
  VEK::SELFSV.GRUPO = item.GRUPO;
  VEK::SELFSV.SUBGRUPO = item.SUBGRUPO;
  VEK::SELFSV.DPTO = item.DPTO;
  VEK::SELFSV.UBICACION = item.UBICACION;
  VEK::SELFSV.SECCION = item.SECCION;
  VEK::SELFSV.SUCURSAL = item.SUCURSAL;
  VEK::SELFSV.PROYECTO = item.PROYECTO;
  VEK::SELFSV.COMPANIA = commitment.COMPANIA;
}

}  // namespace

PostedDocument commitmentDocument(const zunel::FCT_Record& commitment,
                                  const zunel::PRO_Record& thirdParty) {
  return {commitment.CNSFCT.clip(), commitment.N_FACTURA.clip(), commitment.F_FACTURA,
          commitment.IDTERCERO.clip() + "  " + thirdParty.RAZONSOCIAL.clip()};
}

CommitmentRun::CommitmentRun(CommitmentRunSettings settings, PostingListener& listener,
                             DebugStop debugStop, VoucherLines::Clock clock)
    : settings_(settings),
      listener_(listener),
      debugStop_(std::move(debugStop)),
      lines_(std::move(clock)) {}

// Positions start at 1, as positionOf() gives them. Passing on its 0 for an unknown key wraps to a
// huge index, and at() throws.
const zunel::PRO_Record& CommitmentRun::thirdPartyOf(std::size_t position) const {
  return thirdParties_.at(position - 1);
}

std::size_t CommitmentRun::positionOf(std::string_view key) const {
  const auto found = byKey_.find(clip(key));
  return found == byKey_.end() ? 0 : found->second;
}

// The commitments, third parties and key index are tied together by position, so they have to be
// emptied together.
void CommitmentRun::startPage() {
  lines_.clear();
  commitments_.free();
  thirdParties_.clear();
  byKey_.clear();
  covered_.clear();
  items_.clear();
}

// Keys are clipped here and in rejected(), so trailing blanks make no difference.
void CommitmentRun::reject(std::string_view key) { rejected_.insert(clip(key)); }

bool CommitmentRun::rejected(std::string_view key) const { return rejected_.contains(clip(key)); }

void CommitmentRun::show(const zunel::FCT_Record& commitment, const zunel::PRO_Record& thirdParty,
                         std::string_view text) const {
  listener_.observation(commitmentDocument(commitment, thirdParty), text.substr(0, kMessageWidth));
}

void CommitmentRun::BuildCommitmentLines(const std::vector<std::string>& keys) {
  const data::RunReads reads(kPostingReferenceTables);
  // The imputation cache lasts for one call, so a changed policy is read again on the next.
  imputations_.clear();
  std::size_t next = 0;
  std::vector<std::string> taken;
  while (next < keys.size() && !cancelled_) {
    const core::SqlStatement query = commitmentQuery(keys, next, taken);
    // commitmentQuery() leaves next unmoved when it takes no key; without a step here the loop
    // would never end.
    if (taken.empty()) {
      ++next;  // a blank key
      continue;
    }
    // A statement the database refuses reads none of its commitments: they were not
    // handled, so none goes back to the caller as if it had been.
    if (core::execute(zunel::FCT, query, core::logLine(), &errorFlag_) != 0) {
      for (const std::string& key : taken) reject(key);
      continue;
    }
    // The whole result is copied first, so that the items of all its commitments can be loaded
    // together before the first is handled.
    std::vector<zunel::FCT_Record> rows;
    std::vector<std::string> read;
    while (zunel::FCT.next() == 0) {
      rows.push_back(zunel::FCT.record());
      read.push_back(rows.back().CNSFCT.clip());
    }
    // Their items in the order of their numbers, as each commitment's key gives them.
    items_.read(zunel::FCTI, "CNSFCT", read, "FCTI.N_CUOTA");
    for (const zunel::FCT_Record& row : rows) {
      // Cancelling takes effect between commitments. When cycle() asks for it in the middle of
      // one, that commitment is still worked through, and the loop stops here before the next.
      if (!listener_.row(row.N_FACTURA.clip())) cancelled_ = true;
      if (cancelled_) break;
      // takeCommitment() reads its commitment from the global record, not from a parameter.
      zunel::FCT = row;
      takeCommitment();
    }
  }
  items_.clear();
}

void CommitmentRun::takeCommitment() {
  const zunel::FCT_Record commitment = zunel::FCT.record();
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = commitment.IDTERCERO;
  // A third party that is not found leaves a blank record, not the half-filled one holding just
  // the key.
  if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
  const zunel::PRO_Record thirdParty = zunel::PRO.record();

  commitments_.buffer() = commitment;
  commitments_.add();
  thirdParties_.push_back(thirdParty);
  // records() after add() is the new commitment's position. The third one is stored as 3, and
  // thirdPartyOf(3) reads index 2. The add and the push_back have to stay paired for this to hold.
  byKey_.emplace(commitment.CNSFCT.clip(), commitments_.records());

  bool rejectedNow = false;
  int expandedItems = 0;
  ExpandCommitmentItem(commitment, rejectedNow, expandedItems);
  // Also zero when items exist but all were passed over: outside the selection, not of the Own
  // kind or already posted.
  if (expandedItems == 0) {
    rejectedNow = true;
    show(commitment, thirdParty,
         "Factura Sin Items para Contabilizar " + commitment.N_FACTURA.clip());
  }
  // Rejecting only marks the key; lines already merged for it stay in lines_. The count rises once
  // per commitment, however many of its entries failed.
  if (rejectedNow) {
    reject(commitment.CNSFCT.view());
    ++rejectedCount_;
  }
}

void CommitmentRun::ExpandCommitmentItem(const zunel::FCT_Record& commitment, bool& rejectedNow,
                                         int& expandedItems) {
  const std::string key = commitment.CNSFCT.clip();
  std::vector<zunel::FCTI_Record> readAlone;
  const std::vector<zunel::FCTI_Record>* items = &readAlone;
  // Uses the rows loaded with the batch when they are there; otherwise it reads this commitment's
  // items with a statement of their own.
  if (items_.holds(key)) {
    items = &items_.rows(key);
  } else {
    core::SqlStatement query("SELECT * FROM FCTI WHERE FCTI.CNSFCT = ");
    query.value(key);
    if (core::execute(zunel::FCTI, query, core::logLine(), &errorFlag_) != 0) {
      rejectedNow = true;
      return;
    }
    while (zunel::FCTI.next() == 0) readAlone.push_back(zunel::FCTI.record());
  }

  // takeCommitment() has just pushed this commitment's third party, so the last element is the
  // right one.
  const zunel::PRO_Record& thirdParty = thirdParties_.back();
  for (const zunel::FCTI_Record& item : *items) {
    selectItem(item, commitment);
    if (plimo::O_VERSELFSV(0, 0) == 0) continue;
    if (itemKind(item) != ItemKind::Own || itemPosted(item)) continue;

    // An item without an imputation ends the whole commitment and its later items are not looked
    // at. An item whose policy gives no entries is only skipped, further down.
    if (!imputationOf(item)) {
      rejectedNow = true;
      show(commitment, thirdParty,
           "Politicas de Contabilizacion para Item " + std::to_string(item.N_CUOTA) +
               " NO definida " + item.IMPUTACION.clip());
      return;
    }
    const zunel::IPF_Record imputation = zunel::IPF.record();
    const plimo::PolicyExpansion expansion("FCTI", imputation.POLCONTABLE.clip(), item.VR_TOTAL);
    // Counted before the entries are checked, so a commitment whose only item has no account gets
    // that message and not the one about missing items as well.
    ++expandedItems;
    if (expansion.count() == 0) {
      rejectedNow = true;
      show(commitment, thirdParty,
           "Cuenta de Contabilizacion para Item " + std::to_string(item.N_CUOTA) + " No Ubicada " +
               item.IMPUTACION.clip());
      continue;
    }
    for (const GLO::QCUED_Record& entry : expansion.entries()) {
      if (!isLedgerEntry(entry)) continue;
      if (!listener_.cycle()) cancelled_ = true;
      // One failed entry rejects the commitment, but the remaining entries still get their lines.
      if (!lineOfEntry(commitment, item, imputation, entry)) rejectedNow = true;
    }
  }
}

bool CommitmentRun::imputationOf(const zunel::FCTI_Record& item) {
  // The separator keeps different pairs apart: without it, "AB" with "C" and "A" with "BC" would
  // share a key.
  const std::string key = GLO::CIAUSR.clip() + '\x1f' + item.IMPUTACION.clip();
  if (const auto found = imputations_.find(key); found != imputations_.end()) {
    // A hit has to restore the global record too, because the caller reads the imputation from
    // there and not from a result.
    zunel::IPF = found->second;
    return true;
  }
  zunel::IPF.clear();
  zunel::IPF.COMPANIA = GLO::CIAUSR;
  zunel::IPF.IMPUTACION = item.IMPUTACION;
  // Misses are not cached, so a later item with the same imputation looks it up again.
  if (zunel::IPF.get(zunel::IPF.IPFLLAVE) != 0) {
    zunel::IPF.clear();
    return false;
  }
  imputations_.emplace(key, zunel::IPF.record());
  return true;
}

bool CommitmentRun::lineOfEntry(const zunel::FCT_Record& commitment, const zunel::FCTI_Record& item,
                                const zunel::IPF_Record& imputation,
                                const GLO::QCUED_Record& entry) {
  Dimensions dims;
  dims.UBICACION = item.UBICACION;
  // Entries of origin TRF take the commitment's third party, others the item's, and a blank one
  // falls back to the commitment's. With 900 on the commitment and 123 on the item, TRF gives 900
  // and any other origin 123.
  std::string party =
      upper(entry.ORIGEN.clip()) == "TRF" ? commitment.IDTERCERO.clip() : item.IDTERCERO.clip();
  if (party.empty()) party = commitment.IDTERCERO.clip();
  if (textEqual(party, commitment.IDTERCERO.view())) {
    zunel::PRO = thirdParties_.back();  // the commitment's own, read with it
  } else {
    zunel::PRO.clear();
    zunel::PRO.IDTERCERO = party;
    if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
  }
  // The line carries the third party's NIT, not the key it was looked up by; it is blank when the
  // lookup failed.
  dims.IDTERCERO = zunel::PRO.NIT;
  dims.CCOSTO = item.CCOSTO;
  dims.AREA = item.AREA;
  dims.DPTO = item.DPTO;
  dims.GRUPO = item.GRUPO;
  dims.SUBGRUPO = item.SUBGRUPO;
  dims.PRODUCTO = item.PRODUCTO;
  dims.SECCION = item.SECCION;
  dims.SUCURSAL = item.SUCURSAL;
  dims.PROYECTO = item.PROYECTO;

  // An entry whose dimensions cannot be decided gives no line; its commitment is not
  // completely handled.
  std::string required;
  if (RequiredDimensions(entry.CUENTA.view(), required, core::logLine(), &errorFlag_) != 0) {
    reject(commitment.CNSFCT.view());
    return false;
  }
  KeepRequiredDimensions(required, dims);
  if (!required.empty() && settings_.overCuma != 0 && debugStop_) {
    debugStop_(" LOC:IDTERCERO " + dims.IDTERCERO.clip());
  }

  const std::string key = commitment.CNSFCT.clip();
  // Both functions capture locals by reference, so they are valid only until this method returns;
  // the merge below uses them before that.
  LineWriter writer;
  writer.fillLine = [&](QMCH_Record& line) {
    line.FECHACTABLE = commitment.F_FACTURA;
    line.VALORBASE = item.BASE;
    line.PORCENTAJE = item.TASA;
    line.CPTORETEN = item.CPTORETEN;
    line.REFERENCIA1 = commitment.N_FACTURA;
    // An item without its own detail text takes the imputation's description.
    line.DETALLE = item.DETALLE.blank() ? imputation.DESCRIPCION.clip() : item.DETALLE.clip();
    line.PROGRAMA = kProgram;
    line.TABLA = "FCT";
    line.CNSTABLA = key;
    line.N_CUOTA = static_cast<std::uint16_t>(item.N_CUOTA);
    line.CNSFCT = item.CNSFCT;
  };
  writer.fillHeader = [&](zunel::MCP_Record& header) {
    header.FECHACTABLE = commitment.F_FACTURA;
    header.LOTE = "COMPROMISOS";
    header.DETALLE = "AUTOMATICO DE COMPROMISOS";
    header.REFERENCIA1 = commitment.N_FACTURA;
  };
  lines_.MergeVoucherLine(
      {.company = commitment.COMPANIA.view(), .voucherKey = key, .reference = std::nullopt},
      entryOf(entry), dims, writer);
  // Added once per merged entry, so an item with three ledger entries appears three times.
  covered_.push_back({item.CNSFCT, item.N_CUOTA, CText<41>(key)});
  return true;
}

}  // namespace kerv::posting
