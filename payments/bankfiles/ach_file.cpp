/*
 * Builds the ACH file in memory and hands it to the BankFile only when no payee and no header
 * field was refused. The loop turns each payment into a detail record, with an e-mail and an
 * invoice record behind it when extra lines are on, and adds up the amounts. The header is built
 * last, since it carries the count and the total, but is added first. A refusal does not stop the
 * loop, so one run gathers the refusals of all payees before the caller tells them.
 */
#include "payments/bankfiles/ach_file.h"

#include <cstdint>
#include <optional>

#include "payments/bankfiles/bank_codes.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

// As long as RELLENO in kAchEmail is wide. It must stay above that layout, because namespace
// objects of one file are initialised in the order they are defined.
const std::string kStars(52, '*');

// Each row gives start, width, name, kind and source; for a Fixed field the last text is the
// content itself, and writeAchFile() does not set it. The starts follow on without a gap: SUMCR
// starts at 72 and takes 12, so CUENTA starts at 84. A changed width moves every later start, and
// the last field must still end at 95.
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

// This record and the invoice record share TPREG "3"; TIPOINF tells them apart, "@" here and "*"
// there.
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
      // A branch found in BCU replaces the bank's code even when its own code is blank, and the
      // payee is then refused below. A branch that is not found leaves the bank's code in force.
      if (auto branch = codes.branch(p.payee.bank, p.payee.branch)) code = branch->bankCode;
    }
    if (!code || code->empty()) {
      refusals.add(p, "el banco del tercero (" + p.payee.bank + ") no tiene código ACH");
      continue;
    }
    const std::string account = refusals.account(p);
    // Nothing is added to refusals here, so account() must have noted the refusal itself;
    // otherwise the header would count a detail that was not written.
    if (account.empty()) continue;
    const std::int64_t amount = wholeUnits(p.amount);
    FixedRecord detail(kAchDetail);
    detail.set("CEDULA", p.payee.nit).set("NOMBRE", p.payee.name).set("CDGACH", *code);
    detail.set("CUENTA", account).set("IDPAGO", p.payee.accountKind);
    detail.set("TPTRAN", p.payee.accountKind == "S" ? "37" : "27").set("VALOR", amount);
    detail.set("CPTO", header.description).set("REFRENCIA", header.company);
    if (refusals.refused(p, detail)) continue;
    // Added only once the detail has passed, and in the same whole units as VALOR, so SUMCR equals
    // the sum of the details: 1500 and 2500 give 4000.
    total += amount;
    records.push_back(std::move(detail));
    if (header.extraLines) {
      FixedRecord email(kAchEmail);
      email.set("EMAIL", p.payee.email);
      FixedRecord invoice(kAchInvoice);
      // Names the first invoice only, however many lines the payment has; the payment must have at
      // least one line.
      invoice.set("RELLENO", "PAGO FACTURA " + p.lines.front().invoice);
      records.push_back(std::move(email));
      records.push_back(std::move(invoice));
    }
  }
  // Nothing has reached the file yet, so one refused payee leaves it without records. Past this
  // point every payment has its detail, which is why payments.size() can serve as NREGS. Extra
  // lines are not counted: three payments with them give NREGS 3 and nine records after the
  // header.
  if (!refusals.empty()) return;
  FixedRecord ctl(kAchHeader);
  ctl.set("NIT", header.nit).set("EMPRESA", header.company);
  ctl.set("CLASE_TRAN", header.transactionClass).set("DESCRIPCION", header.description);
  ctl.set("FECHA", yymmdd(header.sent)).set("SECUENCIA", header.sequence);
  ctl.set("F_APLICA", yymmdd(header.applied));
  ctl.set("NREGS", static_cast<std::int64_t>(payments.size()));
  ctl.set("SUMCR", total).set("CUENTA", header.account).set("TP_CUENTA", header.accountKind);
  // A refusal needs a payment to be booked on, so a header fault goes to the first one. The
  // payments must therefore not be empty; BankFileWindow::transfer() returns before writing when
  // they are.
  if (refusals.refused(payments.front(), ctl)) return;
  file.add(ctl);
  for (const FixedRecord& r : records) file.add(r);
}

}  // namespace kerv::payments
