#include "payments/bankfiles/win_achs.h"

#include <cstdint>
#include <cstdio>

#include "core/exports.h"
#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/bankfiles/ach_window.h"
#include "payments/bankfiles/bank_codes.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

const std::string kStars(52, '*');

const RecordLayout kAchHeader{"CTL",
                              95,
                              {{1, 1, "TPREG", Fixed, "1"},
                               {2, 10, "NIT", Digits, "LOC:NIT"},
                               {12, 16, "EMPRESA", Text, "LOC:EMPRESA"},
                               {28, 3, "CLASE_TRAN", Text, "LOC:CLASE_TRAN"},
                               {31, 10, "DESCRIPCION", Text, "LOC:DESCRIPCION"},
                               {41, 6, "FECHA", Digits, "LOC:FECHA YYMMDD"},
                               {47, 1, "SECUENCIA", Text, "LOC:SECUENCIA"},
                               {48, 6, "F_APLICA", Digits, "LOC:F_APLICA YYMMDD"},
                               {54, 6, "NREGS", Digits, "details written"},
                               {60, 12, "SUMDB", Fixed, "000000000000"},
                               {72, 12, "SUMCR", Digits, "sum of the details' amounts"},
                               {84, 11, "CUENTA", Text, "LOC:CUENTA"},
                               {95, 1, "TP_CUENTA", Text, "LOC:TP_CUENTA"}}};

const RecordLayout kAchDetail{"DTI",
                              95,
                              {{1, 1, "TPREG", Fixed, "6"},
                               {2, 15, "CEDULA", Digits, "PRO:NIT"},
                               {17, 18, "NOMBRE", Text, "PRO:RAZONSOCIAL"},
                               {35, 9, "CDGACH", Text, "BCO:CDGACH of PRO:BANCO (BCU with AchSUC)"},
                               {44, 17, "CUENTA", Digits, "CIGD:CTA_BCOT"},
                               {61, 1, "IDPAGO", Text, "PRO:TIPO_CUE"},
                               {62, 2, "TPTRAN", Text, "37 savings, else 27"},
                               {64, 10, "VALOR", Digits, "sum of the transfer lines"},
                               {74, 9, "CPTO", Text, "LOC:DESCRIPCION"},
                               {83, 12, "REFRENCIA", Text, "LOC:EMPRESA"},
                               {95, 1, "BLANCO", Fixed, ""}}};

const RecordLayout kAchEmail{"DT2",
                             95,
                             {{1, 1, "TPREG", Fixed, "3"},
                              {2, 1, "TIPOINF", Fixed, "@"},
                              {3, 52, "RELLENO", Fixed, kStars},
                              {55, 41, "EMAIL", Text, "PRO:EMAIL"}}};

const RecordLayout kAchInvoice{"DT3",
                               95,
                               {{1, 1, "TPREG", Fixed, "3"},
                                {2, 1, "TIPOINF", Fixed, "*"},
                                {3, 93, "RELLENO", Text, "PAGO FACTURA + CIGD:N_FACTURA"}}};

}  // namespace

void writeAchFile(const AchHeader& header, const std::vector<OrderPayment>& payments,
                  BankFile& file, PayeeRefusals& refusals, const Progress& progress) {
  BankCodes codes;
  std::vector<FixedRecord> records;
  std::int64_t total = 0;
  std::size_t done = 0;
  for (const OrderPayment& p : payments) {
    if (progress) progress(++done, payments.size());
    std::optional<std::string> code = codes.achCode(p.payee.bank);
    if (header.branchCodes) {
      if (auto branch = codes.branch(p.payee.bank, p.payee.branch)) code = branch->bankCode;
    }
    if (!code || code->empty()) {
      refusals.add(p, "el banco del tercero (" + p.payee.bank + ") no tiene código ACH");
      continue;
    }
    const std::string account = refusals.account(p);
    if (account.empty()) continue;
    const std::int64_t amount = wholeUnits(p.amount);
    FixedRecord detail(kAchDetail);
    detail.set("CEDULA", p.payee.nit).set("NOMBRE", p.payee.name).set("CDGACH", *code);
    detail.set("CUENTA", account).set("IDPAGO", p.payee.accountKind);
    detail.set("TPTRAN", p.payee.accountKind == "S" ? "37" : "27").set("VALOR", amount);
    detail.set("CPTO", header.description).set("REFRENCIA", header.company);
    if (!detail.ok()) {
      refusals.add(p, detail.error());
      continue;
    }
    total += amount;
    records.push_back(std::move(detail));
    if (header.extraLines) {
      FixedRecord email(kAchEmail);
      email.set("EMAIL", p.payee.email);
      FixedRecord invoice(kAchInvoice);
      invoice.set("RELLENO", "PAGO FACTURA " + p.lines.front().invoice);
      records.push_back(std::move(email));
      records.push_back(std::move(invoice));
    }
  }
  if (!refusals.empty()) return;
  FixedRecord ctl(kAchHeader);
  ctl.set("NIT", header.nit).set("EMPRESA", header.company);
  ctl.set("CLASE_TRAN", header.transactionClass).set("DESCRIPCION", header.description);
  ctl.set("FECHA", yymmdd(header.sent)).set("SECUENCIA", header.sequence);
  ctl.set("F_APLICA", yymmdd(header.applied));
  ctl.set("NREGS", static_cast<std::int64_t>(payments.size()));
  ctl.set("SUMCR", total).set("CUENTA", header.account).set("TP_CUENTA", header.accountKind);
  if (!ctl.ok()) {
    refusals.add(payments.front(), ctl.error());
    return;
  }
  file.add(ctl);
  for (const FixedRecord& r : records) file.add(r);
}

namespace {

constexpr core::SystemVariable kOtherLines{"BctAch:OtroDet", "Otro Detalle", core::kTextVariable,
                                           "N"};
constexpr core::SystemVariable kBranchCodes{"BctAch:AchSUC", "Buscar el ACH del banco desde la BCU",
                                            core::kTextVariable, "N"};

class WinACHs : public AchWindow {
 public:
  WinACHs() : AchWindow("Kerv:WinACHs", "Transferencia ACHs", false) {}

 protected:
  // Between the NIT and the transaction class: the account type of the paying account.
  void loadSettings() override {
    AchWindow::loadSettings();
    ACH.TP_CUENTA = zunel::BCT.TIPO_CTA.blank() ? std::string("D") : zunel::BCT.TIPO_CTA.clip();
    extraLines_ = core::readText(kOtherLines, 1) == "S";
    branchCodes_ = upper(core::readText(kBranchCodes, 1)) == "S";
  }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    const AchHeader header{
        ACH.NIT.clip(),       ACH.EMPRESA.clip(), ACH.CLASE_TRAN.clip(), ACH.DESCRIPCION.clip(),
        ACH.SECUENCIA.clip(), LOC.CUENTA.clip(),  ACH.TP_CUENTA.clip(),  LOC.FECHA,
        LOC.F_APLICA,         extraLines_,        branchCodes_};
    writeAchFile(header, payments, file, refusals, progress());
  }

 private:
  bool extraLines_ = false;
  bool branchCodes_ = false;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINACHS() { kerv::core::runProcedure<kerv::payments::WinACHs>(); }

KERV_EXPORT(KERV_WINACHS, "Kerv:WinACHs", "Transferencia ACHs", 6, [] { KERV_WINACHS(); })
