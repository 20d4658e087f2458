/*
 * Gathers what an order or global order needs from the database, turns its pending lines into
 * voucher entries, and later finds the third party of a voucher being posted. BuildOrderLines
 * picks the lines, readOrderLine loads the rows around each one into the shared PRO, FPF, FCT and
 * TRF buffers, and ExpandOrderLine walks the line's imputations and applies the policies. Rows
 * held for the page are used first, with a separate read where a key is not held. Later steps read
 * the buffers that earlier ones filled, so their order matters. A set error_ drops the whole
 * order, while cancelled_ only stops the loops.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/plimo/dimension_selection.h"
#include "outside/plimo/sql_format.h"
#include "posting/order_posting_run.h"

namespace kerv::posting::order_run {

// The third party of the order of the key, as held for the page or else read by itself: none
// when the order has no row.
std::optional<std::string> OrderPosting::thirdPartyOfOrder(const core::KeyedTexts& held,
                                                           const std::string& key) {
  // A key can be held without having a row: that answers none here and is not read again.
  if (held.holds(key)) {
    const std::string* party = held.first(key);
    if (!party) return std::nullopt;
    // The held text passes through a field of the record's own type, so both paths return the same
    // form of the value.
    decltype(CIG_Record::IDTERCERO) asRead;
    asRead = *party;
    return asRead.clip();
  }
  // This path moves the shared CIG buffer; the held path leaves it alone.
  CIG.CNSCIG = key;
  if (CIG.get(CIG.CIGLLAVE0) != 0) return std::nullopt;
  return CIG.IDTERCERO.clip();
}

// One order or global order: its unposted order lines, each expanded.
void OrderPosting::BuildOrderLines(std::size_t entry) {
  error_ = 0;
  // Forgets the order row remembered from the previous order's lines, so the first line here looks
  // up its own.
  lineOrder_.reset();
  // A reference into page_: the third party that readOrderLine sets on it is what keepThirdParties
  // later compares with the list.
  QCIG_Record& order = this->order(entry);
  const std::string key = order.CNSCIG.clip();
  const auto& held = isOrder(order) ? documents_.orderLines : documents_.globalLines;
  // The lines held for the page stay while the order is built: they are taken where they are.
  std::vector<CIGD_Record> readAlone;
  std::vector<const CIGD_Record*> orderLines;
  if (held.holds(key)) {
    for (const CIGD_Record& line : held.rows(key)) {
      if (pendingLine(line, lineState_)) orderLines.push_back(&line);
    }
  } else {
    // The same order.CNSCIG is matched against CNSCIG for an order and against CNSCIGT for a
    // global order.
    core::SqlStatement query(isOrder(order) ? "SELECT * FROM CIGD WHERE CIGD.CNSCIG = "
                                            : "SELECT * FROM CIGD WHERE CIGD.CNSCIGT = ");
    query.value(order.CNSCIG);
    if (core::execute(CIGD, query, core::codedStop()) != 0) {
      error_ = 1;
    } else {
      while (CIGD.next() == 0) {
        if (pendingLine(CIGD, lineState_)) readAlone.push_back(CIGD.record());
      }
      // Pointers are taken only once readAlone is complete, since a push_back that grows the
      // vector would leave earlier ones dangling.
      for (const CIGD_Record& line : readAlone) orderLines.push_back(&line);
    }
  }
  if (error_ == 0 && orderLines.empty()) {
    // Posted by another run, or its lines annulled, since the window listed it.
    log("ORDEN " + order.N_ORDEN.clip() + " (" + order.CNSCIG.clip() +
        ") SIN LINEAS PENDIENTES DE CONTABILIZAR, YA CONTABILIZADA O ANULADA");
    // With error_ set, the loop below expands nothing and the order is dropped, so handBack leaves
    // it out.
    error_ = 1;
  }
  for (const CIGD_Record* line : orderLines) {
    // A cancel is no error: the loop ends without dropping the order, and run() then leaves the
    // whole page unwritten.
    if (error_ != 0 || cancelled_) break;
    if (!listener_.cycle()) cancelled_ = true;
    readOrderLine(order, *line);
  }
  // One failing line takes the whole order out: drop also removes the voucher lines and the source
  // that its earlier lines had already added.
  if (error_ != 0) drop(entry);
}

// Loads the supplier, payment form, commitment and TRF rows of one order line into their shared
// buffers, then expands the line. A missing CIG, PRO, FPF or FCT row is logged and the remaining
// reads still take place; a missing TRF row just clears its buffer.
void OrderPosting::readOrderLine(QCIG_Record& order, const CIGD_Record& line) {
  // The lines of an order share its row: read once for the order's lines in a row.
  if (!lineOrder_ || !textEqual(lineOrder_->key, line.CNSCIG.view())) {
    const std::string key = line.CNSCIG.clip();
    const std::optional<std::string> party = thirdPartyOfOrder(documents_.lineOrders, key);
    // A missing order is remembered too, with found false, so the following lines of the same key
    // log it without another lookup.
    lineOrder_ = LineOrder{key, party.has_value(), party.value_or("")};
  }
  if (!lineOrder_->found) {
    log("COMPROBANTE NO ENCONTRADO ORDEN " + clip(line.CNSCIG.view()) + " DE " +
        std::string(sourceTable(order)) + " " + order.CNSCIG.clip());
  } else {
    // The third party follows the order of the line at hand, which can change between the lines of
    // a global order. When that order has no row, the value already in `order` stays.
    order.IDTERCERO = lineOrder_->thirdParty;
  }
  std::string partyName;
  PRO.IDTERCERO = order.IDTERCERO;
  if (PRO.get(PRO.PROLLAVE) != 0) {
    // Cleared so that nothing of a supplier read earlier can be taken for this one; partyName
    // stays empty as well.
    PRO.clear();
    log("PROVEEDOR NO ENCONTRADO " + order.IDTERCERO.clip());
  } else {
    partyName = PRO.RAZONSOCIAL.clip();
  }
  FPF.FORMAPAGO = line.FORMAPAGO;
  if (FPF.get(FPF.FPFLLAVE) != 0) log("FORMA DE PAGO NO ENCONTRADO " + line.FORMAPAGO.clip());
  const std::string commitment = line.CNSFCT.clip();
  FCT.CNSFCT = line.CNSFCT;
  const bool commitmentFound =
      documents_.commitments.getOr(FCT, commitment, [] { return FCT.get(FCT.FCTLLAVE0) == 0; });
  if (!commitmentFound) log("FACTURA NO ENCONTRADA " + line.N_FACTURA.clip());
  TRF.COMPANIA = GLO::CIAUSR;
  // FCT has to be read before this point, because its TRANSACCION is part of the TRF key.
  TRF.TRANSACCION = FCT.TRANSACCION;
  if (TRF.get(TRF.TRFLLAVE) != 0) TRF.clear();
  if (error_ == 0) ExpandOrderLine(order, line, partyName);
}

// The line's value through its payment form's policy, once, on its first imputation that
// counts; every retention item through its imputation's policy.
void OrderPosting::ExpandOrderLine(const QCIG_Record& order, const CIGD_Record& line,
                                   const std::string& partyName) {
  std::vector<CIGH_Record> readAlone;
  std::vector<const CIGH_Record*> imputations;
  const std::string lineOrder = line.CNSCIG.clip();
  if (documents_.imputations.holds(lineOrder)) {
    const std::string commitment = line.CNSFCT.clip();
    for (const CIGH_Record& imputation : documents_.imputations.rows(lineOrder)) {
      // The page holds imputations by order alone, so those of other commitments are passed over
      // here; the query below has both keys in its condition.
      if (clipView(imputation.CNSFCT.view()) == commitment) imputations.push_back(&imputation);
    }
  } else {
    core::SqlStatement query("SELECT * FROM CIGH WHERE CIGH.CNSCIG = ");
    query.value(line.CNSCIG).sql(" AND ").sql("CIGH.CNSFCT = ").value(line.CNSFCT);
    if (core::execute(CIGH, query, core::namedStop("CIGH ")) != 0) {
      error_ = 1;
      return;
    }
    while (CIGH.next() == 0) readAlone.push_back(CIGH.record());
    for (const CIGH_Record& imputation : readAlone) imputations.push_back(&imputation);
  }

  const std::string policy = FPF.POLCONTABLE.clip();
  const std::string currency = FCT.MONEDA.clip();
  const std::string formDescription = FPF.DESCRIPCION.clip();
  const bool cardOrInvestment = FPF.EGRESOBCO.view() == "M" || FPF.EGRESOBCO.view() == "I";
  bool expanded = false;
  for (const CIGH_Record* held : imputations) {
    const CIGH_Record& imputation = *held;
    if (!listener_.cycle()) cancelled_ = true;
    if (cancelled_) return;
    // An imputation that already carries an NDCCNS counts neither for the line's value nor for a
    // retention.
    if (!imputation.NDCCNS.blank()) continue;
    if (!readItem(imputation)) {
      log("ITEM " + std::to_string(imputation.N_CUOTA) + " IMPUTACION " +
          imputation.IMPUTACION.clip() + " DE FACTURA " + line.N_FACTURA.clip() + " NO UBICADO ");
      continue;
    }
    // Tests the item that readItem has just left in FCTI, so it cannot move above that call.
    if (!insideUserSelection()) continue;
    // The context below keeps a reference to this item, so it is a copy that later reads into FCTI
    // cannot change.
    const FCTI_Record item = FCTI.record();
    const LineContext here{order,    line, item, false, currency, formDescription, cardOrInvestment,
                           partyName};
    // The whole line.VALOR goes through the policy once: a line of 900 with three imputations that
    // count expands 900, not 2700. The flag is set even when givesEntries refuses, and a line
    // where no imputation counts expands nothing.
    if (!expanded) {
      plimo::PolicyExpansion expansion("CIGH", policy, line.VALOR);
      if (givesEntries(expansion, policy, line.VALOR, order)) TakeLedgerEntries(here, expansion);
      expanded = true;
    }
    // Outside the once-only branch, so the first imputation that counts can give both the line's
    // value and a retention.
    if (item.N_NOTA.view() == "R") expandRetention(here, imputation);
  }
}

// The commitment item an imputation applies to, into the FCTI buffer.
bool OrderPosting::readItem(const CIGH_Record& imputation) {
  const std::string commitment = imputation.CNSFCT.clip();
  FCTI.CNSFCT = imputation.CNSFCT;
  FCTI.N_CUOTA = imputation.N_CUOTA;
  // The held rows are those of the whole commitment, so the first lambda picks the one with this
  // N_CUOTA; the fields set above are the key for the separate read.
  return documents_.items.getOr(
      FCTI, commitment, [&](const FCTI_Record& item) { return item.N_CUOTA == imputation.N_CUOTA; },
      [] { return FCTI.get(FCTI.FCTILLAVE) == 0; });
}

// Copies the dimensions of the item in FCTI and the company of FCT into VEK::SELFSV before asking
// O_VERSELFSV, so both buffers must already hold the rows of the line. Any nonzero answer counts
// as inside.
bool OrderPosting::insideUserSelection() {
  // Starts from a fresh record, so a field not set below keeps nothing from the item tested
  // before.
  VEK::SELFSV = VEK::SelectionRecord{};
  VEK::SELFSV.AREA = FCTI.AREA;
  VEK::SELFSV.CCOSTO = FCTI.CCOSTO;
  VEK::SELFSV.GRUPO = FCTI.GRUPO;
  VEK::SELFSV.SUBGRUPO = FCTI.SUBGRUPO;
  VEK::SELFSV.DPTO = FCTI.DPTO;
  VEK::SELFSV.UBICACION = FCTI.UBICACION;
  VEK::SELFSV.SECCION = FCTI.SECCION;
  VEK::SELFSV.SUCURSAL = FCTI.SUCURSAL;
  VEK::SELFSV.PROYECTO = FCTI.PROYECTO;
  VEK::SELFSV.COMPANIA = FCT.COMPANIA;
  return plimo::O_VERSELFSV(0, 0) != 0;
}

// The third party of the order or global order the voucher posts, read again: its key, two
// blanks and its name.
std::string OrderPosting::voucherThirdParty(const MCP_Record& header,
                                            const std::vector<std::size_t>& lines) {
  const std::string party = sourceThirdParty(header, lines);
  std::string thirdParty = party + "  ";
  PRO.IDTERCERO = party;
  // Key 123 with the name ABC gives "123  ABC"; without a PRO row the text ends after the two
  // blanks, and the voucher is not stopped here.
  if (PRO.get(PRO.PROLLAVE) != 0) {
    log("PRO NO ENCONTRADO LOC:IDTERCERO = " + party);
    logLineQuery(header, lines);
  } else {
    thirdParty += PRO.RAZONSOCIAL.clip();
  }
  return thirdParty;
}

// LOTE chooses the source: "CIG" looks in voucherOrders_ and reads the order separately if it is
// not held there, while any other value reads CIGT. MCPCNS must hold the order's key at this
// point. Either miss logs the key and the line query and returns an empty text.
std::string OrderPosting::sourceThirdParty(const MCP_Record& header,
                                           const std::vector<std::size_t>& lines) {
  const std::string key = header.MCPCNS.clip();
  if (header.LOTE.view() == "CIG") {
    if (const std::optional<std::string> party = thirdPartyOfOrder(voucherOrders_, key)) {
      return *party;
    }
    log("CIG NO ENCONTRADO QMCP:MCPCNS = " + key);
  } else {
    CIGT.CNSCIGT = key;
    if (CIGT.get(CIGT.CIGTLLAVE0) == 0) return CIGT.IDTERCERO.clip();
    log("CIGT NO ENCONTRADO QMCH:CNSTABLA = " + key);
  }
  logLineQuery(header, lines);
  return {};
}

// Beside a missing source: the query that finds the voucher's first line.
void OrderPosting::logLineQuery(const MCP_Record& header, const std::vector<std::size_t>& lines) {
  // `lines` holds row positions in lines_, not the rows themselves. With no position there is no
  // first line, and the query shows an empty NROASIENTO.
  const QMCH_Record* first = lines.empty() ? nullptr : &lines_.lines().row(lines.front());
  log("SELECT * FROM MCH WHERE MCH.COMPANIA = " + plimo::FNSQLFMT(header.COMPANIA.view()) +
      " AND " + "MCH.MCPCNS = " + plimo::FNSQLFMT(header.MCPCNS.view()) +
      " AND MCH:NROASIENTO = " + plimo::FNSQLFMT(first ? first->NROASIENTO.view() : ""));
}

}  // namespace kerv::posting::order_run
