/*
 * Turns a list of order payments into one control record and one detail record per payment, each
 * 264 characters wide. The two tables give the position of each field, and the writer fills
 * records by field name. Details are built and held in memory first, because the control record
 * comes first in the file yet carries their count and total. Payments that cannot be written go to
 * the shared refusal list, and a single entry there keeps the file without records.
 */
#include "payments/bankfiles/pab_file.h"

#include <cstdint>
#include <optional>

#include "payments/bankfiles/bank_codes.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

// The table is verified when it is constructed at program start, so a width changed here must be
// made up elsewhere: the last field starts at 116 and takes 149, ending at 264. The texts beside
// fields that are not Fixed only tell where the value comes from; for Fixed fields the text is
// what gets written.
const RecordLayout kPabHeader{"CTL",
                              264,
                              {{1, 1, "TPREG", Fixed, "1"},
                               {2, 15, "NIT", Digits, "LOC:NIT"},
                               {17, 1, "APLIC", Text, "LOC:APLICACION"},
                               {18, 15, "BLANCOS", Fixed, ""},
                               {33, 3, "CLASE_TRAN", Text, "LOC:CLASE_TRAN"},
                               {36, 10, "DESCRIPCION", Text, "LOC:DESCRIPCION"},
                               {46, 8, "FECHA", Digits, "LOC:FECHA YYYYMMDD"},
                               {54, 2, "SECUENCIA", Text, "LOC:SECUENCIA and a blank"},
                               {56, 8, "F_APLICA", Digits, "LOC:F_APLICA YYYYMMDD"},
                               {64, 6, "NREGS", Digits, "details written"},
                               {70, 15, "SUMDB", Fixed, "000000000000000"},
                               {85, 2, "DECDB", Fixed, "00"},
                               {87, 15, "SUMCR", Digits, "sum of the details' amounts"},
                               {102, 2, "DECCR", Fixed, "00"},
                               {104, 11, "CUENTA", Text, "LOC:CUENTA"},
                               {115, 1, "TP_CUENTA", Text, "LOC:TP_CUENTA"},
                               {116, 149, "BLANCOS2", Fixed, ""}}};

// CEDULA is a Text field, so the payee's NIT keeps its points and dashes, whereas the header's NIT
// is reduced to digits.
const RecordLayout kPabDetail{"DTI",
                              264,
                              {{1, 1, "TPREG", Fixed, "6"},
                               {2, 15, "CEDULA", Text, "PRO:NIT"},
                               {17, 30, "NOMBRE", Text, "PRO:RAZONSOCIAL"},
                               {47, 9, "CDGACH", Text, "BCO:CDGACH of PRO:BANCO"},
                               {56, 17, "CUENTA", Text, "CIGD:CTA_BCOT"},
                               {73, 1, "IDPAGO", Text, "PRO:TIPO_CUE"},
                               {74, 2, "TPTRAN", Text, "37 for S or A, else 27"},
                               {76, 15, "VALOR", Digits, "sum of the transfer lines"},
                               {91, 2, "DECIM", Fixed, "00"},
                               {93, 8, "F_APLICA", Digits, "LOC:F_APLICA YYYYMMDD"},
                               {101, 21, "REFRENCIA", Text, "LOC:EMPRESA"},
                               {122, 1, "TIPDCTO", Fixed, ""},
                               {123, 5, "OFICINAEN", Fixed, "00000"},
                               {128, 137, "BLANCO", Fixed, ""}}};

}  // namespace

void writePabFile(const PabHeader& header, const std::vector<OrderPayment>& payments,
                  BankFile& file, PayeeRefusals& refusals, const Progress& progress) {
  BankCodes codes;
  std::vector<FixedRecord> details;
  details.reserve(payments.size());
  std::int64_t total = 0;
  std::size_t done = 0;
  // A refused payment is skipped, not the end of the loop, so one run gathers the refusals of all
  // the payments.
  for (const OrderPayment& p : payments) {
    if (progress) progress(++done, payments.size());
    const std::optional<std::string> code = codes.achCode(p.payee.bank);
    // A bank without a code and a bank whose code is empty are refused alike.
    if (!code || code->empty()) {
      refusals.add(p, "el banco del tercero (" + p.payee.bank + ") no tiene código ACH");
      continue;
    }
    const std::string account = refusals.account(p);
    if (account.empty()) continue;
    const std::string& kind = p.payee.accountKind;
    // Each payment is rounded before it is added, so SUMCR equals the sum of the VALOR fields:
    // 100.50 and 200.50 are written as 101 and 201 and total 302, not 301.
    const std::int64_t amount = wholeUnits(p.amount);
    FixedRecord detail(kPabDetail);
    detail.set("CEDULA", p.payee.nit).set("NOMBRE", p.payee.name).set("CDGACH", *code);
    detail.set("CUENTA", account).set("IDPAGO", kind);
    detail.set("TPTRAN", kind == "S" || kind == "A" ? "37" : "27").set("VALOR", amount);
    detail.set("F_APLICA", yyyymmdd(header.applied)).set("REFRENCIA", header.company);
    // Checked after the last field is set, since a record remembers a refused value instead of
    // stopping at it.
    if (refusals.refused(p, detail)) continue;
    total += amount;
    details.push_back(std::move(detail));
  }
  // Nothing has reached the file yet, so returning here leaves no partial output. Entries already
  // in the list before the call stop the writing too.
  if (!refusals.empty()) return;
  FixedRecord ctl(kPabHeader);
  ctl.set("NIT", header.nit).set("APLIC", header.application);
  ctl.set("CLASE_TRAN", header.transactionClass).set("DESCRIPCION", header.description);
  ctl.set("FECHA", yyyymmdd(header.sent)).set("SECUENCIA", header.sequence);
  ctl.set("F_APLICA", yyyymmdd(header.applied));
  ctl.set("NREGS", static_cast<std::int64_t>(details.size())).set("SUMCR", total);
  ctl.set("CUENTA", header.account).set("TP_CUENTA", header.accountKind);
  // A refusal needs an order and a payee, so a header value that does not fit is reported under
  // the first payment.
  if (refusals.refused(payments.front(), ctl)) return;
  file.add(ctl);
  for (const FixedRecord& r : details) file.add(r);
}

}  // namespace kerv::payments
