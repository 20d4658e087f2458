/*
 * Writes a control record, then for each payment a detail followed by one record per invoice line.
 * The control record comes first yet holds the number of details and their total, so
 * writeConaviFile keeps the other records in memory until every payment has been seen. Any refusal
 * ends the run before the first record is added to the file. The payments must not be empty, since
 * a refused control record is charged to the first of them.
 */
#include "payments/bankfiles/conavi_file.h"

#include <cstdint>
#include <optional>

#include "payments/bankfiles/bank_codes.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

// NREG and VAL_ENT depend on the payments and are set after the loop; the remaining variable
// fields come from ConaviControl.
const RecordLayout kConaviControl{"CTL",
                                  189,
                                  {{1, 1, "TP_REG", Fixed, "0"},
                                   {2, 2, "VERSION", Fixed, "01"},
                                   {4, 3, "FORMATO", Fixed, "PPE"},
                                   {7, 4, "REGIONAL", Digits, "LOC:REGIONAL"},
                                   {11, 13, "INSTALACION", Text, "LOC:INSTALACION"},
                                   {24, 13, "NIT_EMPRESA", Text, "LOC:NIT"},
                                   {37, 6, "ENTIDAD_ORIG", Digits, "LOC:ENTIDAD_ORIG"},
                                   {43, 4, "OFICINA_ORIG", Digits, "LOC:OFICINA_ORIG"},
                                   {47, 11, "CUENTA_ORIG", Digits, "LOC:CTA_ORIG, characters 5-17"},
                                   {58, 6, "CUENTA_RELLENO", Fixed, ""},
                                   {64, 1, "TPCTA_ORIG", Digits, "LOC:TIPCTA_ORIG"},
                                   {65, 6, "NREG", Digits, "details written"},
                                   {71, 15, "VAL_ENT", Digits, "sum of the details' amounts"},
                                   {86, 2, "VAL_DEC", Fixed, "00"},
                                   {88, 100, "DESCRIPCION", Text, "LOC:DESCRIPCION"},
                                   {188, 2, "BLANCO", Fixed, ""}}};

// DETALLE says how many invoice records follow this detail, so the two must stay together in the
// file.
const RecordLayout kConaviDetail{"DET",
                                 189,
                                 {{1, 1, "TP_REG", Fixed, "1"},
                                  {2, 6, "ENTIDAD", Digits, "BCO:CDGACH of PRO:BANCO"},
                                  {8, 21, "CUENTA", Text, "PRO:CUENTA"},
                                  {29, 1, "TIPOCTA", Text, "1 for D, 2 for S"},
                                  {30, 15, "VAL_ENT", Digits, "sum of the transfer lines"},
                                  {45, 2, "VAL_DEC", Fixed, "00"},
                                  {47, 6, "DETALLE", Digits, "invoice records of the order"},
                                  {53, 137, "BLANCO", Fixed, ""}}};

// Each paid line gets one of these, with its amount in whole units and the cents fixed at "00".
const RecordLayout kConaviInvoice{"DET2",
                                  189,
                                  {{1, 1, "TP_REG", Fixed, "2"},
                                   {2, 17, "DOCUMENTO", Text, "fact + CIGD:N_FACTURA"},
                                   {19, 1, "SIGNO", Fixed, "+"},
                                   {20, 15, "VAL_ENT", Digits, "CIGD:VALOR"},
                                   {35, 2, "VAL_DEC", Fixed, "00"},
                                   {37, 1, "SIGNO_D", Fixed, "-"},
                                   {38, 15, "VAL_ENT_D", Fixed, "000000000000000"},
                                   {53, 2, "VAL_DEC_D", Fixed, "00"},
                                   {55, 135, "BLANCO", Fixed, ""}}};

// The file's last record ends so, in place of CR LF.
constexpr std::string_view kLastRecordEnd = "  ";

}  // namespace

void writeConaviFile(const ConaviControl& control, const std::vector<OrderPayment>& payments,
                     BankFile& file, PayeeRefusals& refusals, const Progress& progress) {
  BankCodes codes;
  std::vector<FixedRecord> records;
  std::int64_t total = 0;
  std::size_t done = 0;
  for (const OrderPayment& p : payments) {
    if (progress) progress(++done, payments.size());
    // An existing bank with an empty code is refused as well, whereas writeBbvaFile asks only that
    // the bank exists.
    const std::optional<std::string> entity = codes.achCode(p.payee.bank);
    if (!entity || entity->empty()) {
      refusals.add(p, "el banco del tercero (" + p.payee.bank + ") no tiene código de entidad");
      continue;
    }
    // The money goes to the account in the payee's own row, not to the one on the lines, so
    // OrderPayment::account plays no part here.
    if (p.payee.account.empty()) {
      refusals.add(p, "el tercero no tiene cuenta");
      continue;
    }
    const std::string& kind = p.payee.accountKind;
    const std::int64_t amount = wholeUnits(p.amount);
    FixedRecord detail(kConaviDetail);
    detail.set("ENTIDAD", *entity).set("CUENTA", p.payee.account);
    // A kind other than D or S gives an empty value rather than a refusal at this point.
    detail.set("TIPOCTA", kind == "D" ? "1" : kind == "S" ? "2" : "");
    detail.set("VAL_ENT", amount).set("DETALLE", static_cast<std::int64_t>(p.lines.size()));
    std::vector<FixedRecord> invoices;
    // Keeps the first error only: the detail's, or else that of the earliest invoice with one.
    std::string refused = detail.error();
    for (const PaidLine& line : p.lines) {
      FixedRecord invoice(kConaviInvoice);
      invoice.set("DOCUMENTO", "fact " + line.invoice).set("VAL_ENT", wholeUnits(line.value));
      if (refused.empty()) refused = invoice.error();
      invoices.push_back(std::move(invoice));
    }
    // The detail and its invoices wait in locals until all of them have passed, so a refused
    // payment leaves nothing in records or in the total.
    if (!refused.empty()) {
      refusals.add(p, refused);
      continue;
    }
    // Adds the same whole units the detail holds, so the control total equals the sum of the
    // details. Converting the sum of the exact amounts instead could give another figure.
    total += amount;
    records.push_back(std::move(detail));
    for (FixedRecord& invoice : invoices) records.push_back(std::move(invoice));
  }
  if (!refusals.empty()) return;
  // Skips the first four characters and takes up to thirteen: "00011234567890" gives "1234567890".
  // The length test matters because substr throws when it starts beyond the end; four characters
  // or fewer give an empty account.
  std::string account = control.account.size() > 4 ? control.account.substr(4, 13) : "";
  FixedRecord ctl(kConaviControl);
  ctl.set("REGIONAL", control.region).set("INSTALACION", control.installation);
  ctl.set("NIT_EMPRESA", control.company).set("ENTIDAD_ORIG", control.entity);
  ctl.set("OFICINA_ORIG", control.office).set("CUENTA_ORIG", account);
  ctl.set("TPCTA_ORIG", control.accountKind);
  // The number of payments is the number of details only because the return above has ruled out
  // skipped payments.
  ctl.set("NREG", static_cast<std::int64_t>(payments.size())).set("VAL_ENT", total);
  ctl.set("DESCRIPCION", control.description);
  if (refusals.refused(payments.front(), ctl)) return;
  file.add(ctl);
  // The last record is known only by its position. One payment with two invoices gives three
  // records here, and the third gets the two blanks.
  for (std::size_t i = 0; i < records.size(); ++i)
    file.add(records[i], i + 1 == records.size() ? kLastRecordEnd : kLineEnd);
}

}  // namespace kerv::payments
