/*
 * Writes one header followed by each payment's detail and, when asked, two extra records per
 * detail. writeBogotaFile puts the payments' records into a staging file first; if nothing was
 * refused it fills the header, commits the staging file and copies its records behind the header.
 * The output receives its first record only after all those checks, so an early return adds
 * nothing to it. The payments must not be empty, because a refused header or a failed staging
 * write is charged to the first of them.
 */
#include "payments/bankfiles/bogota_file.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "payments/bankfiles/bank_codes.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

// The header has no count and no total, so it can be filled from BogotaHeader alone, whatever the
// details hold.
const RecordLayout kBogotaHeader{"CAB",
                                 250,
                                 {{1, 1, "TIPREG", Fixed, "1"},
                                  {2, 8, "FCHTRA", Digits, "LOC:F_APLICA YYYYMMDD"},
                                  {10, 24, "CEROS1", Fixed, "000000000000000000000000"},
                                  {34, 1, "TPOCTA", Text, "LOC:TP_AHORRO"},
                                  {35, 6, "CEROS2", Fixed, "000000"},
                                  {41, 11, "NROCTA", Digits, "LOC:CUENTA"},
                                  {52, 40, "NOMEMP", Text, "LOC:EMPRESA"},
                                  {92, 10, "NRODOC", Digits, "LOC:NIT"},
                                  {102, 1, "DIGVER", Text, "LOC:DIGVERIFICACION"},
                                  {103, 3, "TPOPGO", Fixed, "002"},
                                  {106, 4, "CODCIU", Text, "FDU:CIUDAD"},
                                  {110, 8, "FCHDIS", Digits, "LOC:FECHA YYYYMMDD"},
                                  {118, 3, "CODOFI", Text, "LOC:CUENTA, first three"},
                                  {121, 1, "DOCCIA", Fixed, "N"},
                                  {122, 129, "CEROS3", Fixed, ""}}};

// VLRPAG takes whole units and VLRPAGD is a fixed "00" right behind it, so 1500 units read as
// 150000 across the two fields. The leading "2" also matters inside the program: the copy loop
// recognises a detail by it.
const RecordLayout kBogotaDetail{"DET",
                                 250,
                                 {{1, 1, "TIPREG", Fixed, "2"},
                                  {2, 1, "TPODTO", Text, "PRO:TIPO_ID"},
                                  {3, 11, "NROBNF", Text, "PRO:NIT (10 digits and PRO:DV for N)"},
                                  {14, 40, "NMBBNF", Text, "PRO:RAZONSOCIAL"},
                                  {54, 1, "CEROS1", Fixed, "0"},
                                  {55, 1, "TIPCTA", Text, "2 for savings, else 1"},
                                  {56, 17, "NROCTA", Text, "CIGD:CTA_BCOT"},
                                  {73, 16, "VLRPAG", Digits, "sum of the transfer lines"},
                                  {89, 2, "VLRPAGD", Fixed, "00"},
                                  {91, 1, "FRMPGO", Fixed, "A"},
                                  {92, 3, "CEROS2", Fixed, "000"},
                                  {95, 3, "BCOEMP", Text, "BCU:CDGACH of the payee's branch"},
                                  {98, 4, "CIUEMP", Text, "BCU:COD_ENT"},
                                  {102, 9, "SIGLA", Text, "LOC:SIGLA"},
                                  {111, 1, "CEROS3", Fixed, ""},
                                  {112, 70, "COMENT", RightText, "LOC:COMENTARIO"},
                                  {182, 1, "CEROS4", Fixed, "0"},
                                  {183, 10, "NROCBTE", Text, "LOC:NROCBTE"},
                                  {193, 1, "ENVIO0", Fixed, "N"},
                                  {194, 48, "BLANCO2", Fixed, ""},
                                  {242, 1, "ENVIO", Fixed, "N"},
                                  {243, 8, "BLANCO3", Fixed, ""}}};

// Shares the 250 characters of the detail, which lets the copy loop step through both kinds at one
// fixed stride.
const RecordLayout kBogotaExtra{"DT2",
                                250,
                                {{1, 1, "TPREG", Fixed, "3"},
                                 {2, 10, "NROFAX", Fixed, ""},
                                 {12, 50, "EMAIL", Text, "PRO:EMAIL"},
                                 {62, 4, "INDTEL", Fixed, ""},
                                 {66, 160, "MENSAJ", Text, "PAGO FACTURA and the invoices"},
                                 {226, 25, "BLANCO", Fixed, ""}}};

// The payee's number: for a NIT ("N") ten digits and the check digit, else eleven digits.
std::optional<std::string> beneficiaryNumber(const Payee& payee) {
  // Both forms fill the 11 characters of NROBNF: document 52123456 becomes 00052123456, while NIT
  // 900123456 with check digit 7 becomes 0900123456 and then 09001234567. No value means the
  // number could not be put in that form, and the caller refuses the payee.
  if (upper(payee.idKind) != "N") return zeroFilled(payee.nit, 11);
  std::optional<std::string> digits = zeroFilled(payee.nit, 10);
  // A missing check digit becomes a blank, which keeps the ten digits in their columns; a longer
  // one is cut to its first character.
  if (digits) *digits += payee.dv.empty() ? std::string(" ") : payee.dv.substr(0, 1);
  return digits;
}

// Removes the staging file however the run ends.
struct StagingFile {
  std::string path;
  // The result of unlink is ignored, so a staging file that was never created is no problem here.
  ~StagingFile() { ::unlink(path.c_str()); }
};

}  // namespace

void writeBogotaFile(const BogotaHeader& header, const std::vector<OrderPayment>& payments,
                     BankFile& file, const std::string& staging, PayeeRefusals& refusals,
                     const Progress& progress) {
  BankCodes codes;
  // Needs a name, since a temporary would remove the file at once. Being declared before the
  // staged file and the input stream, it is destroyed after them, on the early returns as well.
  const StagingFile remove{staging};
  BankFile staged(staging, true, true);
  std::size_t done = 0;
  for (const OrderPayment& p : payments) {
    if (progress) progress(++done, payments.size());
    const Payee& payee = p.payee;
    const std::optional<BranchCodes> branch = codes.branch(payee.bank, payee.branch);
    // A branch that exists but has no code is refused too, as BCOEMP takes its first three
    // characters from that code.
    if (!branch || branch->bankCode.empty()) {
      refusals.add(p, "el banco y sucursal del tercero (" + payee.bank + " " + payee.branch +
                          ") no tienen código");
      continue;
    }
    const std::string account = refusals.account(p);
    if (account.empty()) continue;
    const std::optional<std::string> number = beneficiaryNumber(payee);
    if (!number) {
      refusals.add(p, "el NIT " + payee.nit + " no es un número que quepa en el campo");
      continue;
    }
    FixedRecord detail(kBogotaDetail);
    detail.set("TPODTO", payee.idKind.substr(0, 1)).set("NROBNF", *number);
    // Every kind other than "S" is written as 1, a blank one included; writeBbvaFile instead
    // refuses kinds it does not know for accounts held elsewhere.
    detail.set("NMBBNF", payee.name).set("TIPCTA", payee.accountKind == "S" ? "2" : "1");
    detail.set("NROCTA", account).set("VLRPAG", wholeUnits(p.amount));
    detail.set("BCOEMP", branch->bankCode.substr(0, 3)).set("CIUEMP", branch->city);
    detail.set("SIGLA", header.sigla).set("COMENT", header.comment);
    detail.set("NROCBTE", header.voucher);
    if (refusals.refused(p, detail)) continue;
    // Details may still be staged after an earlier payee was refused. That does no harm, because
    // the run then returns before the copy.
    staged.add(detail);
    if (header.extraRecords) {
      FixedRecord first(kBogotaExtra);
      // Only the first extra record carries the invoices; the second repeats the address and
      // leaves MENSAJ unset.
      first.set("EMAIL", payee.email).set("MENSAJ", "PAGO FACTURA " + p.invoices(", "));
      FixedRecord second(kBogotaExtra);
      second.set("EMAIL", payee.email);
      staged.add(first);
      staged.add(second);
    }
  }
  // Waits until the loop is over so that the refusals of all the payments are gathered.
  if (!refusals.empty()) return;
  FixedRecord cab(kBogotaHeader);
  cab.set("FCHTRA", yyyymmdd(header.applied)).set("TPOCTA", header.accountKind);
  cab.set("NROCTA", header.account).set("NOMEMP", header.company).set("NRODOC", header.nit);
  cab.set("DIGVER", header.checkDigit).set("CODCIU", header.city);
  // Account 01234567890 gives office 012.
  cab.set("FCHDIS", yyyymmdd(header.dispersion)).set("CODOFI", header.account.substr(0, 3));
  if (refusals.refused(payments.front(), cab)) return;
  // The commit has to precede the reading below, which opens the staging file again by its path.
  if (!staged.commit()) {
    refusals.add(payments.front(),
                 "no se pudo escribir el archivo de paso " + staging + " " + staged.error());
    return;
  }
  file.add(cab);
  std::ifstream in(staging, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 250 characters of record and the two of its line end. A detail with its two extras takes 756
  // bytes, with records at 0, 252 and 504.
  constexpr std::size_t kStagedRecord = 252;
  for (std::size_t at = 0; at + kStagedRecord <= bytes.size(); at += kStagedRecord) {
    // The view leaves out the staged line end and points into bytes, which therefore must outlive
    // the loop.
    const std::string_view record(bytes.data() + at, 250);
    file.addChecked(record[0] == '2' ? kBogotaDetail : kBogotaExtra, record);
  }
}

}  // namespace kerv::payments
