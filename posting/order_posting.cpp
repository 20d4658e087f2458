#include "posting/order_posting.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "core/voucher_mark.h"
#include "outside/plimo/dimension_selection.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/plimo/sql_format.h"
#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/run_reads.h"
#include "platform/types/textfuncs.h"
#include "posting/posting_variables.h"
#include "posting/reference_reads.h"
#include "posting/voucher_balance.h"
#include "posting/voucher_number.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {
namespace {

using namespace zunel;

constexpr std::string_view kProgram = "Kerv:RptContableCIG";
constexpr std::string_view kWrittenBatch = "COMPROBANTES";
constexpr std::string_view kHeaderDescription = "AUTOMATICO DE COMPROBANTES";
// Orders built and written together: a run's memory does not grow with the orders it posts.
constexpr std::size_t kOrdersPerPage = 256;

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

// What a voucher posts besides its lines: the order lines whose entries it holds and the paying
// account of its first line (which may name its voucher type).
// An order line whose entries went into the voucher: it takes the voucher key.
struct PostedOrderLine {
  std::int64_t row = 0;  // CIGD:IDFILA
  std::string invoice;
  bool operator==(const PostedOrderLine&) const = default;
};

struct VoucherSource {
  std::vector<PostedOrderLine> orderLines;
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
  OrderPosting(std::string_view mode, OrderQueue& orders, PostingListener& listener,
               VoucherLines::Clock clock)
      : posting_(clip(mode) == kPostingMode),
        orders_(orders),
        listener_(listener),
        lines_(std::move(clock)) {}

  // The orders are built and written a page at a time, so that only one page's lines are in
  // memory. A cancel while a page is built writes nothing of that page (nor of any after it).
  PostingOutcome run() {
    bankVoucherType_ = core::readNumber(vars::MCH_Cbte_Bco) == 1;
    lineState_ = std::string(postableLineState(GLO::CLASE_NOM.view()));
    GLO::TREG = 0;
    copyOrders();
    listener_.restart(static_cast<std::int64_t>(work_.size()));
    for (std::size_t first = 0; first < work_.size();) {
      const std::size_t end = std::min(work_.size(), first + kOrdersPerPage);
      for (std::size_t i = first; i < end && !cancelled_; ++i) {
        if (!listener_.row(work_[i].IDTERCERO.view())) cancelled_ = true;
        if (!cancelled_) BuildOrderLines(i);
      }
      if (cancelled_) return cancelledWhileBuilding();
      for (std::size_t i = first; i < end; ++i) {
        if (state_[i] == Handled::NotReached) state_[i] = Handled::NothingToPost;
      }
      for (const MCP_Record& header : lines_.headers()) {
        state_[position_.at(header.MCPCNS.clip())] = Handled::VoucherBuilt;
      }
      PostOrderVouchers();
      lines_.clear();
      sources_.clear();
      first = end;
      if (cancelled_ || outcome_.busy) break;
    }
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
    state_.assign(work_.size(), Handled::NotReached);
  }

  void log(std::string_view line) { core::writeProcessLog(line, error_); }

  void drop(std::size_t entry) {
    state_[entry] = Handled::Dropped;
    lines_.removeVoucher(work_[entry].CNSCIG.view());
    sources_.erase(work_[entry].CNSCIG.clip());
  }

  // One order or global order: its unposted order lines, each expanded.
  void BuildOrderLines(std::size_t entry) {
    error_ = 0;
    lineOrder_.reset();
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
        // its global order): it is never posted again. Only the lines in the state the
        // window lists the order for are posted.
        if (CIGD.MCPCNS.blank() && textEqual(CIGD.ESTADO.view(), lineState_)) {
          orderLines.push_back(CIGD.record());
        }
      }
    }
    if (error_ == 0 && orderLines.empty()) {
      // Posted by another run, or its lines annulled, since the window listed it.
      log("ORDEN " + order.N_ORDEN.clip() + " (" + order.CNSCIG.clip() +
          ") SIN LINEAS PENDIENTES DE CONTABILIZAR, YA CONTABILIZADA O ANULADA");
      error_ = 1;
    }
    for (const CIGD_Record& line : orderLines) {
      if (error_ != 0 || cancelled_) break;
      if (!listener_.cycle()) cancelled_ = true;
      readOrderLine(order, line);
    }
    if (error_ != 0) drop(entry);
  }

  void readOrderLine(QCIG_Record& order, const CIGD_Record& line) {
    // The lines of an order share its row: read once for the order's lines in a row.
    if (!lineOrder_ || !textEqual(lineOrder_->key, line.CNSCIG.view())) {
      CIG.CNSCIG = line.CNSCIG;
      const bool found = CIG.get(CIG.CIGLLAVE0) == 0;
      lineOrder_ = LineOrder{line.CNSCIG.clip(), found, found ? CIG.IDTERCERO.clip() : ""};
    }
    if (!lineOrder_->found) {
      log("COMPROBANTE NO ENCONTRADO ORDEN " + clip(line.CNSCIG.view()) + " DE " +
          std::string(sourceTable(order)) + " " + order.CNSCIG.clip());
    } else {
      order.IDTERCERO = lineOrder_->thirdParty;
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
      const PostedOrderLine posted{context.orderLine.IDFILA, context.orderLine.N_FACTURA.clip()};
      if (std::find(source.orderLines.begin(), source.orderLines.end(), posted) ==
          source.orderLines.end()) {
        source.orderLines.push_back(posted);
      }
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

  // The vouchers of the page in the order their headers were made: shown, and in the posting
  // mode written, one unit of work each.
  void PostOrderVouchers() {
    std::unordered_map<std::string, std::vector<std::size_t>> byVoucher;
    for (std::size_t i = 1; i <= lines_.lines().records(); ++i) {
      byVoucher[lines_.lines().row(i).MCPCNS.clip()].push_back(i);
    }
    for (std::size_t h = 1; h <= lines_.headers().records(); ++h) {
      if (!listener_.cycle()) cancelled_ = true;
      if (cancelled_) outcome_.cancelled = posting_;
      if (cancelled_ || outcome_.busy) break;
      MCP_Record header = lines_.headers().row(h);
      const std::string key = header.MCPCNS.clip();
      postVoucher(header, position_.at(key), byVoucher[key]);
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
      const auto imbalance = plimo::VoucherImbalance(voucherWork(header, order, lines));
      if (imbalance) log(*imbalance);
      showVoucher(order, thirdParty, lines);
      if (error_ != 0 || imbalance) {
        state_[entry] = Handled::Dropped;
        ++outcome_.vouchersFailed;
      }
      return;
    }

    const VoucherSource& source = sources_[key];
    const bool global = header.LOTE.view() != "CIG";
    plimo::VoucherWork work = voucherWork(header, order, lines);
    work.number = [&](plimo::VoucherUnit& unit, MCP_Record& numbered) {
      return numberVoucher(numbered, source, unit);
    };
    work.marks = [&](plimo::VoucherUnit& unit) {
      writeOrderPeriod(work.header, order, global, unit);
      MarkOrderLinesPosted(work.header, order, source, lines, global, unit);
      markRetentionItems(key, source, unit);
    };
    LoggedVoucherListener told(error_, [this](std::string_view text) {
      if (!listener_.step(text)) cancelled_ = true;
    });
    const plimo::VoucherResult result = plimo::PostVoucher(work, told);
    numbering_.voucherEnded(result == plimo::VoucherResult::Committed);
    outcome_.count(result);
    if (result != plimo::VoucherResult::Committed) {
      state_[entry] = Handled::Dropped;
      // A voucher that failed is printed with its lines and a blank document number.
      if (result == plimo::VoucherResult::Failed) showVoucher(order, thirdParty, lines);
      return;
    }
    numberLines(lines_.lines(), lines, work.header);
    state_[entry] = Handled::Committed;
    showVoucher(order, thirdParty, lines);
  }

  // The voucher as the unit writes it: the header with its written batch, and its lines.
  plimo::VoucherWork voucherWork(const MCP_Record& header, const QCIG_Record& order,
                                 const std::vector<std::size_t>& lines) const {
    plimo::VoucherWork work;
    work.header = header;
    work.header.LOTE = kWrittenBatch;
    work.lines = linesOf(lines_.lines(), lines);
    work.tables = {"CIG", "CIGT", "CIGD", "CIGH", "FCTI"};
    work.kind = "ORDEN";
    work.document = order.N_ORDEN.clip();
    work.headerFailed = [](const MCP_Record& h) {
      return "ERROR AL CREAR MOVIMIENTO CONTABLE PARA COMPROBANTE " +
             plimo::FNSQLFMT(h.COMPROBANTE.view()) + " Y DOCUMENTO " +
             plimo::FNSQLFMT(h.DOCUMENTO.view()) + ", YA EXSITE EN TABLA MCP";
    };
    work.lineFailed = [](const MCH_Record& line) {
      return "ERROR AL CREAR MOVIMIENTO CONTABLE PARA COMPROBANTE " +
             plimo::FNSQLFMT(line.COMPROBANTE.view()) + " Y DOCUMENTO " +
             plimo::FNSQLFMT(line.DOCUMENTO.view()) + " EN TABLA MCH";
    };
    work.balanceFailed = [](const MCH_Record& line, int code) {
      return "ERROR AL ACTUALIZAR SALDO DE LA CUENTA " + line.CUENTA.clip() + ", COMPROBANTE " +
             line.COMPROBANTE.clip() + " DOCUMENTO " + line.DOCUMENTO.clip() + ", CODIGO " +
             std::to_string(code) + " " + data::lastError().driverMessage;
    };
    return work;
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
  // account) and the document number. The steps go on after a failure; the voucher fails.
  bool numberVoucher(MCP_Record& header, const VoucherSource& source, plimo::VoucherUnit& unit) {
    if (clip(GLO::CLASE_NOM.view()) == "P" && bankVoucherType_) {
      const std::string account =
          source.bank + " SUCURSAL " + source.branch + " CUENTA " + source.account;
      BCT.BANCO = source.bank;
      BCT.SUCURSAL = source.branch;
      BCT.CTA_BCO = source.account;
      if (BCT.get(BCT.BCTLLAVE) != 0) {
        unit.fail("BANCO NO ENCONTRADO PARA BANCO " + account);
      } else {
        GLO::COMPROBANTE = BCT.COMPROBANTE.clip();
        if (GLO::COMPROBANTE.blank()) {
          unit.fail("COMPROBANTE CONTABLE NO DEFINIDO PARA BANCO " + account);
        }
      }
    }
    const VoucherNumber number = numbering_.NewVoucherNumber(GLO::COMPROBANTE.view());
    switch (number.status) {
      case NumberStatus::Numbered:
        header.COMPROBANTE = GLO::COMPROBANTE.clip();
        header.DOCUMENTO = number.document;
        return !unit.failed();
      case NumberStatus::NoVoucherType:
        unit.fail("COMPROBANTE CONTABLE " + GLO::COMPROBANTE.clip() +
                  " NO DEFINIDO EN REGISTRO DE COMPROBANTES");
        break;
      case NumberStatus::NoClassParameters:
      case NumberStatus::NoNumber:
        break;
    }
    unit.fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + header.COMPROBANTE.clip());
    return false;
  }

  // The order (or global order) takes the voucher's period while it is not annulled or
  // reversed; one that was meanwhile fails the voucher as moved.
  void writeOrderPeriod(const MCP_Record& header, const QCIG_Record& order, bool global,
                        plimo::VoucherUnit& unit) {
    if (unit.failed()) return;
    const std::string table = global ? "CIGT" : "CIG";
    core::SqlStatement update("UPDATE " + table + " SET ANOCNT = ");
    update.value(header.ANO).sql(", MESCNT = ").value(header.MES);
    update.sql(" WHERE " + table + (global ? ".CNSCIGT = " : ".CNSCIG = ")).value(header.MCPCNS);
    update.sql(" AND " + table + ".ESTADO NOT IN(").value("A").sql(",").value("R").sql(")");
    const std::string failure =
        global
            ? "ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, PARA COMPROBANTE " + order.N_CBTE.clip() +
                  ", DEL TERCERO " + order.IDTERCERO.clip() + ", TABLA CIGT"
            : "ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, ORDEN " + order.N_ORDEN.clip() +
                  ", PARA COMPROBANTE " + order.N_CBTE.clip() + ", DEL TERCERO " +
                  order.IDTERCERO.clip() + ", TABLA CIG";
    core::markVoucher(unit, update, 1, failure);
  }

  // Every order line whose entries went into the voucher takes its key, and only while it has
  // none, is still in the state the run posts, and its order is not annulled or reversed: a
  // line that moved meanwhile fails the voucher.
  void MarkOrderLinesPosted(const MCP_Record& header, const QCIG_Record& order,
                            const VoucherSource& source, const std::vector<std::size_t>& lines,
                            bool global, plimo::VoucherUnit& unit) {
    const std::string lineKey =
        lines.empty() ? "" : lines_.lines().row(lines.front()).NROASIENTO.clip();
    for (const PostedOrderLine& line : source.orderLines) {
      if (unit.failed()) return;
      core::SqlStatement update("UPDATE CIGD SET MCPCNS = ");
      update.value(header.MCPCNS).sql(", NROASIENTO = ").value(lineKey);
      update.sql(" WHERE CIGD.IDFILA = ").boundNumber(line.row);
      update.sql(global ? " AND CIGD.CNSCIGT = " : " AND CIGD.CNSCIG = ").value(header.MCPCNS);
      update.sql(" AND CIGD.MCPCNS = ").value("").sql(" AND CIGD.ESTADO = ").value(lineState_);
      // The line's own order by its key, not a list of every live order.
      update.sql(" AND EXISTS(SELECT CIG.CNSCIG FROM CIG WHERE CIG.CNSCIG = CIGD.CNSCIG");
      update.sql(" AND CIG.ESTADO NOT IN(").value("A").sql(",").value("R").sql("))");
      const std::string ofLine =
          ", FACTURA " + line.invoice + ", DEL TERCERO " + order.IDTERCERO.clip();
      core::markVoucher(
          unit, update, 1,
          "ERROR AL ACTUALIZAR CONSECUTIVO DE CONTABILIZACIÓN " + header.MCPCNS.clip() +
              ", PARA COMPROBANTE " + order.N_CBTE.clip() + ofLine,
          "ERROR NO SE ENCONTRO COMPROBANTE " + order.N_CBTE.clip() + ofLine +
              ", PARA ASIGNAR CONSECUTIVO DE CONTABILIZACIÓN QUERY = " + update.text());
    }
  }

  // The retention items the voucher posts take its key, while they have none.
  void markRetentionItems(const std::string& key, const VoucherSource& source,
                          plimo::VoucherUnit& unit) {
    for (const RetentionItem& item : source.retentions) {
      if (unit.failed()) return;
      core::SqlStatement update("UPDATE FCTI SET MCPCNS = ");
      update.value(key).sql(" WHERE FCTI.CNSFCT = ").value(item.commitment);
      update.sql(" AND FCTI.N_CUOTA = ").number(item.instalment);
      update.sql(" AND FCTI.MCPCNS = ").value("");
      core::markVoucher(unit, update, 1,
                        "ERROR CONCEPTO DE RETENCIÓN PARA CNSFCT " + item.commitment + " CUOTA " +
                            std::to_string(item.instalment) +
                            " NO SE PUDO ACTUALIZAR CAMPO MCPCNS");
    }
  }

  void showVoucher(const QCIG_Record& order, const std::string& thirdParty,
                   const std::vector<std::size_t>& lines) {
    std::vector<QMCH_Record> shown;
    for (std::size_t i : lines) {
      const QMCH_Record& line = lines_.lines().row(i);
      if (!posting_ && !listener_.step("Imprimiendo Cuenta " + line.CUENTA.clip())) {
        cancelled_ = true;
      }
      shown.push_back(line);
    }
    listener_.voucherShown({order.CNSCIG.clip(), order.N_CBTE.clip(), order.FECHA, thirdParty},
                           shown);
  }

  // A cancel while a page was built: in the posting mode only the orders whose vouchers
  // committed in the pages before went through; a preview leaves the orders as given.
  PostingOutcome cancelledWhileBuilding() {
    outcome_.cancelled = true;
    if (posting_) handBack();
    return outcome_;
  }

  // The orders that went through, in the order they were handled: in the posting mode those
  // whose voucher committed and those that had nothing to post; in a preview every order not
  // dropped.
  void handBack() {
    orders_.free();
    for (std::size_t i = 0; i < work_.size(); ++i) {
      const Handled state = state_[i];
      if (state == Handled::Dropped) continue;
      if (posting_ && state != Handled::Committed && state != Handled::NothingToPost) continue;
      orders_.buffer() = work_[i];
      orders_.add();
    }
  }

  // The order row of the lines being read (CIG), as readOrderLine read it last.
  struct LineOrder {
    std::string key;
    bool found = false;
    std::string thirdParty;
  };

  const bool posting_;
  OrderQueue& orders_;
  PostingListener& listener_;
  VoucherLines lines_;
  VoucherNumbering numbering_{Numbering::ByClass};
  // What became of each order of work_.
  enum class Handled : std::uint8_t {
    NotReached,     // its page was not built
    NothingToPost,  // built: no line
    VoucherBuilt,   // built: its voucher not (yet) committed
    Committed,
    Dropped,  // failed, or refused by the preview
  };

  std::vector<QCIG_Record> work_;
  std::vector<Handled> state_;
  std::unordered_map<std::string, std::size_t> position_;
  std::unordered_map<std::string, VoucherSource> sources_;
  std::optional<LineOrder> lineOrder_;
  std::uint8_t error_ = 0;
  bool bankVoucherType_ = false;
  std::string lineState_;
  bool cancelled_ = false;
  PostingOutcome outcome_;
};

}  // namespace

std::string_view postableLineState(std::string_view documentClass) {
  return clip(documentClass) == "C" ? "1" : "2";
}

PostingOutcome RunOrderPosting(std::string_view mode, OrderQueue& orders, PostingListener& listener,
                               VoucherLines::Clock clock) {
  core::ResetProcessLog();
  const data::RunReads reads(kPostingReferenceTables);
  const PostingOutcome outcome = OrderPosting(mode, orders, listener, std::move(clock)).run();
  core::ShowProcessLog();
  return outcome;
}

}  // namespace kerv::posting
