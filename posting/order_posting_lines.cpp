/*
 * Turns the policy entries of an order line, or of a retention item it pays, into voucher lines.
 * TakeLedgerEntries works out the dimensions of each ledger entry, filters them by account and
 * merges the entry into lines_, with a writer that fills the remaining fields. Meanwhile sources_
 * gathers, under the order's key, the order lines, retention items and bank account behind the
 * voucher; the marks are later made from those lists.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "posting/order_posting_run.h"

namespace kerv::posting::order_run {

void OrderPosting::expandRetention(const LineContext& context, const CIGH_Record& imputation) {
  IPF.COMPANIA = GLO::CIAUSR;
  IPF.IMPUTACION = context.item.IMPUTACION;
  if (IPF.get(IPF.IPFLLAVE) != 0) {
    IPF.clear();
    log("CONTABILIZAIÓN DE RETENCIÓN, ITEM " + std::to_string(context.item.N_CUOTA) +
        " IMPUTACION " + imputation.IMPUTACION.clip() + " DE FACTURA " +
        context.orderLine.N_FACTURA.clip() + " NO UBICADO ");
    return;
  }
  // A copy, so that the retention flag, which makes the writer put the item's key on the voucher
  // line, does not stay set in the caller's context.
  LineContext retention = context;
  retention.retention = true;
  const std::string policy = IPF.POLCONTABLE.clip();
  plimo::PolicyExpansion expansion("FCTI", policy, context.item.VR_TOTAL);
  if (!givesEntries(expansion, policy, context.item.VR_TOTAL, context.order)) return;
  TakeLedgerEntries(retention, expansion);
  VoucherSource& source = sources_[context.order.CNSCIG.clip()];
  const RetentionItem posted{context.item.CNSFCT.clip(), context.item.N_CUOTA};
  bool known = false;
  // An item is listed once however often it is reached: a second mark would find its MCPCNS
  // already filled and change no row.
  for (const RetentionItem& r : source.retentions) known = known || r == posted;
  if (!known) source.retentions.push_back(posted);
}

// A value that the policy turns into no entry at all would go unposted: the order fails.
bool OrderPosting::givesEntries(const plimo::PolicyExpansion& expansion, const std::string& policy,
                                double value, const QCIG_Record& order) {
  // A zero value may give no entries; a value of 150 that gives none is logged and refused.
  if (expansion.count() > 0 || value == 0) return true;
  log("POLITICA CONTABLE " + policy + " SIN CUENTAS PARA EL VALOR " + amount(value) + ", ORDEN " +
      order.N_ORDEN.clip() + " (" + order.CNSCIG.clip() + ")");
  return false;
}

// The "CON" entries of the expansion at hand, each netted into the voucher's lines.
void OrderPosting::TakeLedgerEntries(const LineContext& context,
                                     const plimo::PolicyExpansion& expansion) {
  // The dimensions of the bank entries and of the others, each worked out once.
  std::optional<Dimensions> ofKind[2];
  for (const GLO::QCUED_Record& entry : expansion.entries()) {
    if (cancelled_) return;
    if (!isLedgerEntry(entry)) continue;
    const bool bankAccount = fromBankAccount(entry);
    // Slot 1 holds the bank dimensions, slot 0 the others; each is filled by the first entry of
    // its kind, so the lookups in dimensionsOf run at most twice per expansion.
    std::optional<Dimensions>& given = ofKind[bankAccount ? 1 : 0];
    if (!given) given = dimensionsOf(context, bankAccount);
    // Each entry hands the filter its own copy, so what is done for one account cannot reach the
    // next entry.
    Dimensions dimensions = *given;
    if (FilterAccountDimensions(entry.CUENTA.view(), dimensions,
                                core::codedStopWithRuntimeText()) != 0) {
      error_ = 1;
      return;
    }
    const std::string reference = context.orderLine.N_FACTURA.clip();
    // Bank entries are matched without a reference, so those of several invoices of one order can
    // net together; other entries are matched by their invoice.
    LineMatch match{context.order.COMPANIA.view(), context.order.CNSCIG.view(),
                    bankAccount ? std::nullopt : std::optional<std::string_view>(reference)};
    lines_.MergeVoucherLine(match, entryOf(entry), dimensions,
                            writerFor(context, bankAccount, nameAsDescription_));
    VoucherSource& source = sources_[context.order.CNSCIG.clip()];
    const PostedOrderLine posted{context.orderLine.IDFILA, context.orderLine.N_FACTURA.clip()};
    // The mark compares the rows it changed with the number of lines listed. A line with two
    // entries listed twice would expect two rows, change one and fail the voucher.
    if (std::find(source.orderLines.begin(), source.orderLines.end(), posted) ==
        source.orderLines.end()) {
      source.orderLines.push_back(posted);
    }
    // The first line with any bank field filled settles all three; later lines do not complete or
    // replace them.
    if (source.bank.empty() && source.branch.empty() && source.account.empty()) {
      source.bank = context.orderLine.BANCO.clip();
      source.branch = context.orderLine.SUCURSAL.clip();
      source.account = context.orderLine.CTA_BCO.clip();
    }
  }
}

Dimensions OrderPosting::dimensionsOf(const LineContext& context, bool bankAccount) {
  Dimensions d;
  d.UBICACION = context.item.UBICACION;
  d.IDTERCERO = context.order.IDTERCERO;
  // For a card or investment, the bank entry takes the third party of the bank account; if the
  // account is not found, the order's stays.
  if (bankAccount && context.cardOrInvestment) {
    BCT.BANCO = context.orderLine.BANCO;
    BCT.SUCURSAL = context.orderLine.SUCURSAL;
    BCT.CTA_BCO = context.orderLine.CTA_BCO;
    if (BCT.get(BCT.BCTLLAVE) == 0) d.IDTERCERO = BCT.IDTERCERO;
  }
  PRO.IDTERCERO = d.IDTERCERO;
  // The id found so far is exchanged for its NIT, and kept as it is when PRO has no such row. This
  // must follow the bank account's lookup, which may change the id.
  if (PRO.get(PRO.PROLLAVE) == 0) d.IDTERCERO = PRO.NIT;
  d.CCOSTO = context.item.CCOSTO;
  d.AREA = context.item.AREA;
  d.DPTO = context.item.DPTO;
  d.GRUPO = context.item.GRUPO;
  d.SUBGRUPO = context.item.SUBGRUPO;
  d.PRODUCTO = context.item.PRODUCTO;
  d.SECCION = context.item.SECCION;
  d.SUCURSAL = context.item.SUCURSAL;
  d.PROYECTO = context.item.PROYECTO;
  return d;
}

LineWriter OrderPosting::writerFor(const LineContext& context, bool bankAccount,
                                   bool nameAsDescription) {
  LineWriter writer;
  // The context is captured by reference, so the writer must not be used after the context is
  // gone; the two flags are copied.
  writer.fillLine = [&context, bankAccount, nameAsDescription](QMCH_Record& line) {
    const CIGD_Record& orderLine = context.orderLine;
    line.FECHACTABLE = context.order.FECHA;
    line.DETALLE = nameAsDescription ? context.partyName : context.formDescription;
    line.CANTIDAD = 1.0;
    line.MONEDA = context.currency;
    line.TASA = 0;
    line.VALOROTRO = 0;
    line.VALORBASE = context.item.BASE;
    line.PORCENTAJE = context.item.TASA;
    line.CPTORETEN = context.item.CPTORETEN;
    line.REFERENCIA1 = context.order.N_CBTE;
    // A bank line refers to its cheque, any other to the invoice number that TakeLedgerEntries
    // also gives as the match reference.
    line.REFERENCIA2 = bankAccount ? orderLine.N_CHEQUE.view() : orderLine.N_FACTURA.view();
    line.BANCO_G = orderLine.BANCO;
    line.SUCURSAL_G = orderLine.SUCURSAL;
    line.CTA_BCO_G = orderLine.CTA_BCO;
    line.N_CHEQUE = orderLine.N_CHEQUE;
    line.PROGRAMA = kProgram;
    line.TABLA = sourceTable(context.order);
    line.CNSTABLA = context.order.CNSCIG;
    if (context.retention) {
      line.CNSFCT = context.item.CNSFCT;
      line.N_CUOTA = static_cast<std::uint16_t>(context.item.N_CUOTA);
    }
  };
  writer.fillHeader = [&context](MCP_Record& header) {
    header.FECHACTABLE = context.order.FECHA;
    header.REFERENCIA1 = context.order.N_CBTE;
    header.REFERENCIA2 = context.orderLine.N_CHEQUE;
    header.LOTE = sourceTable(context.order);
    header.DETALLE = kHeaderDescription;
  };
  return writer;
}

}  // namespace kerv::posting::order_run
