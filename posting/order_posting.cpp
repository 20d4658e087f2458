#include "posting/order_posting.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "outside/oskov/account_balances.h"
#include "outside/plimo/dimension_selection.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_variables.h"
#include "posting/voucher_balance.h"
#include "posting/voucher_number.h"

namespace kerv::posting {
namespace {

using namespace zunel;

constexpr std::string_view kProgram = "Kerv:RptContableCIG";
constexpr std::string_view kWrittenBatch = "COMPROBANTES";
constexpr std::string_view kHeaderDescription = "AUTOMATICO DE COMPROBANTES";
// Debits and credits of a voucher may differ by rounding only: half a centavo.

const std::vector<std::string> kVoucherTables{"MCP",  "MCH",  "SAC",  "CIG", "CIGT",
                                              "CIGD", "CIGH", "FCTI", "CBT", "CBTN"};

bool isOrder(const QCIG_Record& order) { return order.ESTADO.view() == "N"; }
std::string_view sourceTable(const QCIG_Record& order) { return isOrder(order) ? "CIG" : "CIGT"; }
bool fromBankAccount(const GLO::QCUED_Record& entry) { return upper(entry.ORIGEN.clip()) == "BCT"; }
std::string amount(double value) { return fmt::format("{:.2f}", value); }

// A retention item a voucher posts: it takes the voucher key with it.
struct RetentionItem {
  std::string commitment;
  std::int16_t instalment = 0;
  bool operator==(const RetentionItem&) const = default;
};

// What a voucher posts besides its lines: the order lines read for it and the paying
// account of its first line (which may name its voucher type).
struct VoucherSource {
  std::size_t orderLines = 0;
  std::vector<RetentionItem> retentions;
  std::string bank, branch, account;
};

// The values of the order line and item at hand that go into the lines of its entries.
struct LineContext {
  const QCIG_Record& order;
  const CIGD_Record& orderLine;
  const FCTI_Record& item;
  bool retention = false;
  std::string currency;
  std::string formDescription;
  bool cardOrInvestment = false;
  std::string partyName;
};

class OrderPosting {
 public:
  OrderPosting(std::string_view mode, OrderQueue& orders, OrderPostingListener& listener,
               VoucherLines::Clock clock)
      : posting_(clip(mode) == kPostingMode),
        orders_(orders),
        listener_(listener),
        lines_(std::move(clock)) {}

  OrderPostingOutcome run() {
    bankVoucherType_ = core::readNumber(vars::MCH_Cbte_Bco) == 1;
    GLO::TREG = 0;
    copyOrders();
    listener_.restart(static_cast<std::int64_t>(work_.size()));
    for (std::size_t i = 0; i < work_.size(); ++i) {
      if (!listener_.row(work_[i].IDTERCERO.view())) cancelled_ = true;
      if (cancelled_) break;
      BuildOrderLines(i);
    }
    if (cancelled_) {
      outcome_.cancelled = true;
      return outcome_;
    }
    PostOrderVouchers();
    handBack();
    return outcome_;
  }

 private:
  // The orders in the order of their voucher number and third party, each key once.
  void copyOrders() {
    OrderQueue copy;
    for (const QCIG_Record& order : orders_) {
      copy.buffer() = order;
      copy.add();
    }
    copy.sort(&QCIG_Record::N_CBTE, &QCIG_Record::IDTERCERO);
    for (const QCIG_Record& order : copy) {
      if (!position_.emplace(order.CNSCIG.clip(), work_.size()).second) continue;
      work_.push_back(order);
    }
    dropped_.assign(work_.size(), false);
  }

  void log(std::string_view line) { core::writeProcessLog(line, error_); }

  void drop(std::size_t entry) {
    dropped_[entry] = true;
    lines_.removeVoucher(work_[entry].CNSCIG.view());
    sources_.erase(work_[entry].CNSCIG.clip());
  }

  // One order or global order: its unposted order lines, each expanded.
  void BuildOrderLines(std::size_t entry) {
    error_ = 0;
    QCIG_Record& order = work_[entry];
    core::SqlStatement query(isOrder(order) ? "SELECT * FROM CIGD WHERE CIGD.CNSCIG = "
                                            : "SELECT * FROM CIGD WHERE CIGD.CNSCIGT = ");
    query.value(order.CNSCIG);
    std::vector<CIGD_Record> orderLines;
    if (core::execute(CIGD, query, core::codedStop()) != 0) {
      error_ = 1;
    } else {
      while (CIGD.next() == 0) {
        // A line that carries a voucher key was posted already (by the order itself or by
        // its global order): it is never posted again.
        if (CIGD.MCPCNS.blank()) orderLines.push_back(CIGD.record());
      }
    }
    for (const CIGD_Record& line : orderLines) {
      if (error_ != 0 || cancelled_) break;
      if (!listener_.cycle()) cancelled_ = true;
      readOrderLine(order, line);
    }
    if (error_ != 0) {
      drop(entry);
      return;
    }
    if (auto source = sources_.find(order.CNSCIG.clip()); source != sources_.end()) {
      source->second.orderLines = orderLines.size();
    }
  }

  void readOrderLine(QCIG_Record& order, const CIGD_Record& line) {
    CIG.CNSCIG = line.CNSCIG;
    if (CIG.get(CIG.CIGLLAVE0) != 0) {
      log("COMPROBANTE NO ENCONTRADO ORDEN " + clip(line.CNSCIG.view()) + " DE " +
          std::string(sourceTable(order)) + " " + order.CNSCIG.clip());
    } else {
      order.IDTERCERO = CIG.IDTERCERO;
    }
    std::string partyName;
    PRO.IDTERCERO = order.IDTERCERO;
    if (PRO.get(PRO.PROLLAVE) != 0) {
      PRO.clear();
      log("PROVEEDOR NO ENCONTRADO " + order.IDTERCERO.clip());
    } else {
      partyName = PRO.RAZONSOCIAL.clip();
    }
    FPF.FORMAPAGO = line.FORMAPAGO;
    if (FPF.get(FPF.FPFLLAVE) != 0) log("FORMA DE PAGO NO ENCONTRADO " + line.FORMAPAGO.clip());
    FCT.CNSFCT = line.CNSFCT;
    if (FCT.get(FCT.FCTLLAVE0) != 0) log("FACTURA NO ENCONTRADA " + line.N_FACTURA.clip());
    TRF.COMPANIA = GLO::CIAUSR;
    TRF.TRANSACCION = FCT.TRANSACCION;
    if (TRF.get(TRF.TRFLLAVE) != 0) TRF.clear();
    if (error_ == 0) ExpandOrderLine(order, line, partyName);
  }

  // The line's value through its payment form's policy, once, on its first imputation that
  // counts; every retention item through its imputation's policy.
  void ExpandOrderLine(const QCIG_Record& order, const CIGD_Record& line,
                       const std::string& partyName) {
    core::SqlStatement query("SELECT * FROM CIGH WHERE CIGH.CNSCIG = ");
    query.value(line.CNSCIG).sql(" AND ").sql("CIGH.CNSFCT = ").value(line.CNSFCT);
    std::vector<CIGH_Record> imputations;
    if (core::execute(CIGH, query, core::namedStop("CIGH ")) != 0) {
      error_ = 1;
      return;
    }
    while (CIGH.next() == 0) imputations.push_back(CIGH.record());

    const std::string policy = FPF.POLCONTABLE.clip();
    const std::string currency = FCT.MONEDA.clip();
    const std::string formDescription = FPF.DESCRIPCION.clip();
    const bool cardOrInvestment = FPF.EGRESOBCO.view() == "M" || FPF.EGRESOBCO.view() == "I";
    bool expanded = false;
    for (const CIGH_Record& imputation : imputations) {
      if (!listener_.cycle()) cancelled_ = true;
      if (cancelled_) return;
      if (!imputation.NDCCNS.blank()) continue;
      FCTI.CNSFCT = imputation.CNSFCT;
      FCTI.N_CUOTA = imputation.N_CUOTA;
      if (FCTI.get(FCTI.FCTILLAVE) != 0) {
        log("ITEM " + std::to_string(imputation.N_CUOTA) + " IMPUTACION " +
            imputation.IMPUTACION.clip() + " DE FACTURA " + line.N_FACTURA.clip() + " NO UBICADO ");
        continue;
      }
      if (!insideUserSelection()) continue;
      const FCTI_Record item = FCTI.record();
      const LineContext here{
          order, line, item, false, currency, formDescription, cardOrInvestment, partyName};
      if (!expanded) {
        plimo::PolicyExpansion expansion("CIGH", policy, line.VALOR);
        if (givesEntries(expansion, policy, line.VALOR, order)) TakeLedgerEntries(here, expansion);
        expanded = true;
      }
      if (item.N_NOTA.view() == "R") expandRetention(here, imputation);
    }
  }

  bool insideUserSelection() {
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

  void expandRetention(const LineContext& context, const CIGH_Record& imputation) {
    IPF.COMPANIA = GLO::CIAUSR;
    IPF.IMPUTACION = context.item.IMPUTACION;
    if (IPF.get(IPF.IPFLLAVE) != 0) {
      IPF.clear();
      log("CONTABILIZAIÓN DE RETENCIÓN, ITEM " + std::to_string(context.item.N_CUOTA) +
          " IMPUTACION " + imputation.IMPUTACION.clip() + " DE FACTURA " +
          context.orderLine.N_FACTURA.clip() + " NO UBICADO ");
      return;
    }
    LineContext retention = context;
    retention.retention = true;
    const std::string policy = IPF.POLCONTABLE.clip();
    plimo::PolicyExpansion expansion("FCTI", policy, context.item.VR_TOTAL);
    if (!givesEntries(expansion, policy, context.item.VR_TOTAL, context.order)) return;
    TakeLedgerEntries(retention, expansion);
    VoucherSource& source = sources_[context.order.CNSCIG.clip()];
    const RetentionItem posted{context.item.CNSFCT.clip(), context.item.N_CUOTA};
    bool known = false;
    for (const RetentionItem& r : source.retentions) known = known || r == posted;
    if (!known) source.retentions.push_back(posted);
  }

  // A value that the policy turns into no entry at all would go unposted: the order fails.
  bool givesEntries(const plimo::PolicyExpansion& expansion, const std::string& policy,
                    double value, const QCIG_Record& order) {
    if (expansion.count() > 0 || value == 0) return true;
    log("POLITICA CONTABLE " + policy + " SIN CUENTAS PARA EL VALOR " + amount(value) + ", ORDEN " +
        order.N_ORDEN.clip() + " (" + order.CNSCIG.clip() + ")");
    return false;
  }

  // The "CON" entries of the expansion at hand, each netted into the voucher's lines.
  void TakeLedgerEntries(const LineContext& context, const plimo::PolicyExpansion& expansion) {
    const bool nameAsDescription = core::readNumber(vars::Mch_Detalle) == 1;
    for (const GLO::QCUED_Record& entry : expansion.entries()) {
      if (cancelled_) return;
      if (!isLedgerEntry(entry)) continue;
      const bool bankAccount = fromBankAccount(entry);
      Dimensions dimensions = dimensionsOf(context, bankAccount);
      if (FilterAccountDimensions(entry.CUENTA.view(), dimensions,
                                  core::codedStopWithRuntimeText()) != 0) {
        error_ = 1;
        return;
      }
      const std::string reference = context.orderLine.N_FACTURA.clip();
      LineMatch match{context.order.COMPANIA.view(), context.order.CNSCIG.view(),
                      bankAccount ? std::nullopt : std::optional<std::string_view>(reference)};
      lines_.MergeVoucherLine(match, entryOf(entry), dimensions,
                              writerFor(context, bankAccount, nameAsDescription));
      VoucherSource& source = sources_[context.order.CNSCIG.clip()];
      if (source.bank.empty() && source.branch.empty() && source.account.empty()) {
        source.bank = context.orderLine.BANCO.clip();
        source.branch = context.orderLine.SUCURSAL.clip();
        source.account = context.orderLine.CTA_BCO.clip();
      }
    }
  }

  Dimensions dimensionsOf(const LineContext& context, bool bankAccount) {
    Dimensions d;
    d.UBICACION = context.item.UBICACION;
    d.IDTERCERO = context.order.IDTERCERO;
    if (bankAccount && context.cardOrInvestment) {
      BCT.BANCO = context.orderLine.BANCO;
      BCT.SUCURSAL = context.orderLine.SUCURSAL;
      BCT.CTA_BCO = context.orderLine.CTA_BCO;
      if (BCT.get(BCT.BCTLLAVE) == 0) d.IDTERCERO = BCT.IDTERCERO;
    }
    PRO.IDTERCERO = d.IDTERCERO;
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

  static LineWriter writerFor(const LineContext& context, bool bankAccount,
                              bool nameAsDescription) {
    LineWriter writer;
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

  // The vouchers in the order their headers were made: shown, and in the posting mode
  // written, one unit of work each.
  void PostOrderVouchers() {
    std::unordered_map<std::string, std::vector<std::size_t>> byVoucher;
    for (std::size_t i = 1; i <= lines_.lines().records(); ++i) {
      byVoucher[lines_.lines().row(i).MCPCNS.clip()].push_back(i);
    }
    for (const MCP_Record& header : lines_.headers()) vouchers_.insert(header.MCPCNS.clip());
    listener_.restart(static_cast<std::int64_t>(lines_.lines().records()));
    for (std::size_t h = 1; h <= lines_.headers().records(); ++h) {
      if (!listener_.cycle()) cancelled_ = true;
      if (cancelled_ || outcome_.busy) break;
      MCP_Record header = lines_.headers().row(h);
      const std::string key = header.MCPCNS.clip();
      const auto entry = position_.find(key);
      if (entry == position_.end()) continue;
      postVoucher(header, entry->second, byVoucher[key]);
    }
  }

  void postVoucher(MCP_Record& header, std::size_t entry, const std::vector<std::size_t>& lines) {
    error_ = 0;
    const QCIG_Record& order = work_[entry];
    const std::string key = header.MCPCNS.clip();
    const std::string party = sourceThirdParty(header, lines);
    std::string thirdParty = party + "  ";
    PRO.IDTERCERO = party;
    if (PRO.get(PRO.PROLLAVE) != 0) {
      log("PRO NO ENCONTRADO LOC:IDTERCERO = " + party);
      logLineQuery(header, lines);
    } else {
      thirdParty += PRO.RAZONSOCIAL.clip();
    }
    if (!posting_) {
      const bool balanced = checkBalance(order, header, lines, error_);
      showVoucher(order, thirdParty, lines);
      if (error_ != 0 || !balanced) {
        dropped_[entry] = true;
        ++outcome_.vouchersFailed;
      }
      return;
    }

    core::UnitOfWork unit(error_);
    if (!unit.start(kVoucherTables)) {
      outcome_.busy = true;
      return;
    }
    const VoucherSource& source = sources_[key];
    numberVoucher(header, source);
    if (!unit.failed()) checkBalance(order, header, lines, unit.errorFlag());
    if (!unit.failed()) addHeader(header, unit);
    writeOrderPeriod(header, order, unit);
    MarkOrderLinesPosted(header, order, source, lines, unit);
    WritePostedLines(header, lines, unit);
    markRetentionItems(key, source, unit);
    const bool committed = unit.finish();
    numbering_.voucherEnded(committed);
    if (!committed) {
      dropped_[entry] = true;
      ++outcome_.vouchersFailed;
      return;
    }
    committed_.insert(key);
    ++outcome_.vouchersCommitted;
    showVoucher(order, thirdParty, lines);
  }

  // The order or global order the voucher posts, read again; its third party.
  std::string sourceThirdParty(const MCP_Record& header, const std::vector<std::size_t>& lines) {
    const std::string key = header.MCPCNS.clip();
    if (header.LOTE.view() == "CIG") {
      CIG.CNSCIG = key;
      if (CIG.get(CIG.CIGLLAVE0) == 0) return CIG.IDTERCERO.clip();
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
  void logLineQuery(const MCP_Record& header, const std::vector<std::size_t>& lines) {
    const QMCH_Record* first = lines.empty() ? nullptr : &lines_.lines().row(lines.front());
    log("SELECT * FROM MCH WHERE MCH.COMPANIA = " + plimo::FNSQLFMT(header.COMPANIA.view()) +
        " AND " + "MCH.MCPCNS = " + plimo::FNSQLFMT(header.MCPCNS.view()) +
        " AND MCH:NROASIENTO = " + plimo::FNSQLFMT(first ? first->NROASIENTO.view() : ""));
  }

  // The voucher type (the paying account's, when payment vouchers are numbered by bank
  // account) and the document number.
  void numberVoucher(MCP_Record& header, const VoucherSource& source) {
    if (clip(GLO::CLASE_NOM.view()) == "P" && bankVoucherType_) {
      const std::string account =
          source.bank + " SUCURSAL " + source.branch + " CUENTA " + source.account;
      BCT.BANCO = source.bank;
      BCT.SUCURSAL = source.branch;
      BCT.CTA_BCO = source.account;
      if (BCT.get(BCT.BCTLLAVE) != 0) {
        log("BANCO NO ENCONTRADO PARA BANCO " + account);
      } else {
        GLO::COMPROBANTE = BCT.COMPROBANTE.clip();
        if (GLO::COMPROBANTE.blank()) {
          log("COMPROBANTE CONTABLE NO DEFINIDO PARA BANCO " + account);
        }
      }
    }
    const VoucherNumber number = numbering_.NewVoucherNumber(GLO::COMPROBANTE.view());
    switch (number.status) {
      case NumberStatus::Numbered:
        header.COMPROBANTE = GLO::COMPROBANTE.clip();
        header.DOCUMENTO = number.document;
        return;
      case NumberStatus::NoVoucherType:
        log("COMPROBANTE CONTABLE " + GLO::COMPROBANTE.clip() +
            " NO DEFINIDO EN REGISTRO DE COMPROBANTES");
        break;
      case NumberStatus::NoClassParameters:
      case NumberStatus::NoNumber:
        break;
    }
    log("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + header.COMPROBANTE.clip());
  }

  // Debits and credits of the voucher's lines agree to half a centavo; else a log line.
  bool checkBalance(const QCIG_Record& order, const MCP_Record& header,
                    const std::vector<std::size_t>& lines, std::uint8_t& errorFlag) {
    const std::string number = order.N_ORDEN.clip();
    const std::string key = header.MCPCNS.clip();
    const auto imbalance = VoucherImbalance(
        lines_.lines(), lines, {.kind = "ORDEN", .document = number, .voucherKey = key}, header);
    if (imbalance) core::writeProcessLog(*imbalance, errorFlag);
    return !imbalance;
  }

  void addHeader(MCP_Record& header, core::UnitOfWork& unit) {
    MCP = header;
    MCP.LOTE = kWrittenBatch;
    if (MCP.add() != 0) {
      unit.fail("ERROR AL CREAR MOVIMIENTO CONTABLE PARA COMPROBANTE " +
                plimo::FNSQLFMT(header.COMPROBANTE.view()) + " Y DOCUMENTO " +
                plimo::FNSQLFMT(header.DOCUMENTO.view()) + ", YA EXSITE EN TABLA MCP");
      header.DOCUMENTO.clear();
    }
  }

  void writeOrderPeriod(const MCP_Record& header, const QCIG_Record& order,
                        core::UnitOfWork& unit) {
    if (header.LOTE.view() == "CIG") {
      CIG.CNSCIG = header.MCPCNS;
      bool written = CIG.get(CIG.CIGLLAVE0) == 0;
      if (written) {
        CIG.ANOCNT = header.ANO;
        CIG.MESCNT = header.MES;
        written = CIG.put() == 0;
      }
      if (!written) {
        unit.fail("ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, ORDEN " + order.N_ORDEN.clip() +
                  ", PARA COMPROBANTE " + order.N_CBTE.clip() + ", DEL TERCERO " +
                  order.IDTERCERO.clip() + ", TABLA CIG");
      }
      return;
    }
    CIGT.CNSCIGT = header.MCPCNS;
    bool written = CIGT.get(CIGT.CIGTLLAVE0) == 0;
    if (written) {
      CIGT.ANOCNT = header.ANO;
      CIGT.MESCNT = header.MES;
      written = CIGT.put() == 0;
    }
    if (!written) {
      unit.fail("ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, PARA COMPROBANTE " +
                order.N_CBTE.clip() + ", DEL TERCERO " + order.IDTERCERO.clip() + ", TABLA CIGT");
    }
  }

  // Every order line read for the voucher takes its key, and only while it has none: a line
  // that another voucher posted meanwhile fails this one.
  void MarkOrderLinesPosted(const MCP_Record& header, const QCIG_Record& order,
                            const VoucherSource& source, const std::vector<std::size_t>& lines,
                            core::UnitOfWork& unit) {
    const std::string lineKey =
        lines.empty() ? "" : lines_.lines().row(lines.front()).NROASIENTO.clip();
    core::SqlStatement update("UPDATE CIGD SET MCPCNS = ");
    update.value(header.MCPCNS).sql(", NROASIENTO = ").value(lineKey);
    update.sql(header.LOTE.view() == "CIG" ? " WHERE CIGD.CNSCIG = " : " WHERE CIGD.CNSCIGT = ");
    update.value(header.MCPCNS).sql(" AND CIGD.MCPCNS = ").value("");
    if (unit.run(WDUM, update) != 0) return;
    const auto marked = static_cast<std::size_t>(data::connection().changes());
    if (marked == source.orderLines) return;
    const std::string context =
        ", PARA COMPROBANTE " + order.N_CBTE.clip() + ", DEL TERCERO " + order.IDTERCERO.clip();
    if (marked == 0) {
      unit.fail("ERROR NO SE ENCONTRO COMPROBANTE " + order.N_CBTE.clip() + ", DEL TERCERO " +
                order.IDTERCERO.clip() + ", PARA ASIGNAR CONSECUTIVO DE CONTABILIZACIÓN " +
                "QUERY = " + update.text());
      return;
    }
    unit.fail("ERROR AL ACTUALIZAR CONSECUTIVO DE CONTABILIZACIÓN " + header.MCPCNS.clip() +
              context + ": " + std::to_string(marked) + " DE " + std::to_string(source.orderLines) +
              " LINEAS SIN CONTABILIZAR");
  }

  // The voucher's lines with its type and number, added, each with its balance update.
  void WritePostedLines(const MCP_Record& header, const std::vector<std::size_t>& lines,
                        core::UnitOfWork& unit) {
    if (header.DOCUMENTO.blank()) return;
    for (std::size_t i : lines) {
      lines_.lines().get(i);
      QMCH_Record& line = lines_.lines();
      line.COMPROBANTE = header.COMPROBANTE.clip();
      line.DOCUMENTO = header.DOCUMENTO.clip();
      lines_.lines().put();
      if (!listener_.row("Actualizando Saldo Cuenta " + line.CUENTA.clip())) cancelled_ = true;
      MCH.clear();
      MCH = static_cast<const MCH_Record&>(line);
      if (MCH.add() != 0) {
        unit.fail("ERROR AL CREAR MOVIMIENTO CONTABLE PARA COMPROBANTE " +
                  plimo::FNSQLFMT(line.COMPROBANTE.view()) + " Y DOCUMENTO " +
                  plimo::FNSQLFMT(line.DOCUMENTO.view()) + " EN TABLA MCH");
      }
      if (unit.failed()) continue;
      MCP = header;
      MCP.LOTE = kWrittenBatch;
      oskov::PCTO_Group balance;
      if (const int code = oskov::CONTROLCUENTAS(oskov::kLineAdded, balance);
          code != oskov::kBalanceUpdated) {
        unit.fail("ERROR AL ACTUALIZAR SALDO DE LA CUENTA " + line.CUENTA.clip() +
                  ", COMPROBANTE " + line.COMPROBANTE.clip() + " DOCUMENTO " +
                  line.DOCUMENTO.clip() + ", CODIGO " + std::to_string(code) + " " +
                  data::lastError().driverMessage);
      }
    }
  }

  // The retention items the voucher posts take its key, while they have none.
  void markRetentionItems(const std::string& key, const VoucherSource& source,
                          core::UnitOfWork& unit) {
    for (const RetentionItem& item : source.retentions) {
      const std::string named = "ERROR CONCEPTO DE RETENCIÓN PARA CNSFCT " + item.commitment +
                                " CUOTA " + std::to_string(item.instalment);
      FCTI.CNSFCT = item.commitment;
      FCTI.N_CUOTA = item.instalment;
      if (FCTI.get(FCTI.FCTILLAVE) != 0) {
        unit.fail(named + " NO ENCONTRADO");
        continue;
      }
      core::SqlStatement update("UPDATE FCTI SET MCPCNS = ");
      update.value(key).sql(" WHERE FCTI.CNSFCT = ").value(item.commitment);
      update.sql(" AND FCTI.N_CUOTA = ").number(item.instalment);
      update.sql(" AND FCTI.MCPCNS = ").value("");
      if (unit.run(WDUM, update) != 0 || data::connection().changes() != 1) {
        unit.fail(named + " NO SE PUDO ACTUALIZAR CAMPO MCPCNS");
      }
    }
  }

  void showVoucher(const QCIG_Record& order, const std::string& thirdParty,
                   const std::vector<std::size_t>& lines) {
    listener_.voucherShown(order, thirdParty);
    for (std::size_t i : lines) {
      const QMCH_Record& line = lines_.lines().row(i);
      if (!posting_ && !listener_.row("Imprimiendo Cuenta " + line.CUENTA.clip())) {
        cancelled_ = true;
      }
      CUE.COMPANIA = GLO::CIAUSR;
      CUE.CUENTA = line.CUENTA;
      if (CUE.get(CUE.CUELLAVE) != 0) CUE.clear();
      listener_.lineShown(line);
    }
  }

  // The orders that went through, in the order they were handled: in the posting mode those
  // whose voucher committed and those that had nothing to post.
  void handBack() {
    orders_.free();
    for (std::size_t i = 0; i < work_.size(); ++i) {
      if (dropped_[i]) continue;
      const std::string key = work_[i].CNSCIG.clip();
      if (posting_ && vouchers_.contains(key) && !committed_.contains(key)) continue;
      orders_.buffer() = work_[i];
      orders_.add();
    }
  }

  const bool posting_;
  OrderQueue& orders_;
  OrderPostingListener& listener_;
  VoucherLines lines_;
  VoucherNumbering numbering_{Numbering::ByClass};
  std::vector<QCIG_Record> work_;
  std::vector<bool> dropped_;
  std::unordered_map<std::string, std::size_t> position_;
  std::unordered_map<std::string, VoucherSource> sources_;
  std::unordered_set<std::string> vouchers_;
  std::unordered_set<std::string> committed_;
  std::uint8_t error_ = 0;
  bool bankVoucherType_ = false;
  bool cancelled_ = false;
  OrderPostingOutcome outcome_;
};

}  // namespace

OrderPostingOutcome RunOrderPosting(std::string_view mode, OrderQueue& orders,
                                    OrderPostingListener& listener, VoucherLines::Clock clock) {
  core::ResetProcessLog();
  const OrderPostingOutcome outcome = OrderPosting(mode, orders, listener, std::move(clock)).run();
  core::ShowProcessLog();
  return outcome;
}

}  // namespace kerv::posting
