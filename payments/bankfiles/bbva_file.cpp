/*
 * Builds one fixed-width detail record per payment and adds it to the file the caller hands in.
 * For each payment writeBbvaFile looks up the payee's bank and branch, chooses the account fields
 * by where the account is held, fills the record and has the refusals check it. A payment that
 * fails a step is skipped and the loop goes on, so one run can gather the refusals of several
 * payees; once there is a refusal no further record is added. Nothing is committed here, so the
 * caller must look at the refusals before it commits. With the trace on, the same loop reports its
 * steps through traceBbva.
 */
#include "payments/bankfiles/bbva_file.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/process_log.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "payments/bankfiles/bank_codes.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

using enum FieldKind;

// A branch of this bank code holds accounts at BBVA itself.
constexpr std::string_view kBbvaBankCode = "0013";

// Starts count from 1, and the fields join without gap or overlap up to the record length: CEDULA
// starts at 3 with 16 characters, so FORMAPAGO starts at 19. A changed width therefore moves every
// later start. The names are the keys writeBbvaFile uses to set and read fields, so a renamed
// field must be renamed there too.
const RecordLayout kBbvaDetail{"DTI",
                               1122,
                               {{1, 2, "TIPID", Text, "03 for TIPO_ID N, else 01"},
                                {3, 16, "CEDULA", Digits, "PRO:NIT and PRO:DV (0 unless N)"},
                                {19, 1, "FORMAPAGO", Fixed, "1"},
                                {20, 4, "BANCO", Digits, "PRO:BANCO"},
                                {24, 16, "CTA_BCO_BBVA", Digits, "CIGD:CTA_BCOT at BBVA"},
                                {40, 2, "CTA_NACHAM", Text, "00 at BBVA, 01 D, 02 S"},
                                {42, 17, "NRO_CTA_NACHAM", Text, "CIGD:CTA_BCOT elsewhere"},
                                {59, 13, "ENTERO", Digits, "whole units of the lines' sum"},
                                {72, 2, "DECIMAL", Digits, "cents of the lines' sum"},
                                {74, 4, "ANO", Digits, "LOC:FECHA"},
                                {78, 2, "MES", Digits, "LOC:FECHA"},
                                {80, 2, "DIA", Digits, "LOC:FECHA"},
                                {82, 4, "OFICINA_PAGO", Text, "GLO:OFICINA"},
                                {86, 36, "NOMBRE", Text, "PRO:RAZONSOCIAL"},
                                {122, 36, "DIRECCION1", Text, "PRO:DIRECCION"},
                                {158, 36, "DIRECCION2", Fixed, ""},
                                {194, 48, "EMAIL", Text, "PRO:EMAIL"},
                                {242, 40, "CONCEPTO1", Text, "the invoices, by commas"},
                                {282, 840, "CONCEPTO2", Fixed, ""},
                                {1122, 1, "BLANCO", Fixed, ""}}};

// Serves the trace alone, so 1500 shows as "1500.00"; the money in the record goes through cents
// instead. snprintf cuts a text that would not fit the buffer.
std::string decimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The first and the last key of the run (GLO:STRING split at its first bar).
std::pair<std::string, std::string> runKeys() {
  // "100|250" gives "100" and "250". Without a bar the whole text is the first key and the last
  // stays empty; a second bar would stay inside the last key.
  const std::string keys = GLO::STRING.clip();
  const auto bar = keys.find('|');
  if (bar == std::string::npos) return {keys, ""};
  return {clip(keys.substr(0, bar)), clip(keys.substr(bar + 1))};
}

}  // namespace

// The flag is a local that nobody reads afterwards, so whatever the log leaves in it does not
// change the run.
void traceBbva(std::string_view line) {
  std::uint8_t flag = 0;
  core::writeProcessLog(line, flag);
}

void writeBbvaFile(const BbvaRun& run, const std::vector<OrderPayment>& payments, BankFile& file,
                   PayeeRefusals& refusals, const Progress& progress) {
  BankCodes codes;
  std::size_t done = 0;
  // Trace lines are built only when the trace is on.
#define KERV_TRACE(LINE) \
  if (run.trace) traceBbva(LINE)
  // KERV_TRACE expands to a bare if, so it has to stand as a statement of its own: placed unbraced
  // before an else, it would take that else for itself.
  KERV_TRACE("");
  KERV_TRACE(" --------------------------INICIA TRANFERENCIA BBVA ARCHIVO " + run.output +
             std::string(50, '-'));
  const auto [first, last] = runKeys();
  KERV_TRACE(" DESDE " + first);
  KERV_TRACE(" HASTA " + last);
  KERV_TRACE(" REGISTRO CIG " + std::to_string(GLO::QGCIG.records()));
  std::size_t written = 0;
  for (const OrderPayment& p : payments) {
    if (progress) progress(++done, payments.size());
    const Payee& payee = p.payee;
    KERV_TRACE(" FILTRADO CIGD SELECT * FROM CIGD WHERE CIGD.CNSCIG = " + plimo::FNSQLFMT(p.key));
    // This running sum is only traced. The record takes its money from p.amount, which
    // collectPayments added up from the same lines.
    double sum = 0;
    for (const PaidLine& line : p.lines) {
      sum += line.value;
      KERV_TRACE(" LOC:CNSCIG " + p.key + " CIG:CNSCIG " + line.order + " FORMA PAGO " + line.form);
      KERV_TRACE(" EGRESO BACNCO " + line.kind + " TERCERO " + payee.id + " VALOR " +
                 decimal(line.value));
      KERV_TRACE(" CONTAR# 1 LOC:CNSCIG " + p.key + " CIG:CNSCIG " + line.order + " VlrNet$ " +
                 decimal(line.value) + " VALOR$ " + decimal(sum));
    }
    KERV_TRACE(" NroReg# " + std::to_string(p.lines.size()));
    // The bank and the branch name where the money goes: without either the payee cannot be
    // paid, and the file is refused.
    if (!codes.achCode(payee.bank)) {
      refusals.add(p, "el banco del tercero (" + payee.bank + ") no existe");
      continue;
    }
    // Both lookups must succeed: the bank has to exist, and the branch supplies the code that
    // decides below which account field is filled.
    const std::optional<BranchCodes> branch = codes.branch(payee.bank, payee.branch);
    if (!branch) {
      refusals.add(p,
                   "la sucursal del tercero (" + payee.bank + " " + payee.branch + ") no existe");
      continue;
    }
    // The refusals decide which account is paid, and an empty answer ends this payee before a
    // record is begun.
    const std::string account = refusals.account(p);
    if (account.empty()) continue;
    const bool nitKind = upper(payee.idKind) == "N";
    const bool atBbva = branch->bankCode == kBbvaBankCode;
    FixedRecord detail(kBbvaDetail);
    detail.set("TIPID", nitKind ? "03" : "01");
    // The check digit is joined to the number as text, not added: NIT 900123456 with digit 7 gives
    // 9001234567, and any other kind of document gets a closing 0 in its place.
    detail.set("CEDULA", payee.nit + (nitKind ? payee.dv : std::string("0")));
    detail.set("BANCO", payee.bank);
    // Reads a field back as it stands in the record at that moment, so the trace shows the stored
    // characters and not the values passed in. The start is lowered by one because layouts count
    // from 1 and substr from 0: CEDULA is substr(2, 16).
    const auto field = [&detail](std::string_view name) {
      const LayoutField& f = detail.layout().field(name);
      return detail.bytes().substr(f.start - 1, f.width);
    };
    KERV_TRACE(" BANCO ANTES DE SUCURSAL DTI:TipId " + field("TIPID") + " DTI:cedula " +
               field("CEDULA") + " DTI:FormaPago " + field("FORMAPAGO") + " BANCO " +
               run.companyBank + " SUCURSAL " + run.companyBranch);
    const std::string city = branch->city;
    if (atBbva) {
      // The two account fields exclude each other. Here the second one is filled with 17 zeros; in
      // the other branch CTA_BCO_BBVA is left as the new record has it.
      detail.set("CTA_BCO_BBVA", account).set("CTA_NACHAM", "00");
      detail.set("NRO_CTA_NACHAM", std::string(17, '0'));
    } else {
      // Checked only for accounts held elsewhere, where the kind chooses the code. The comparison
      // is exact, so a lower-case "d" is refused too.
      if (payee.accountKind != "D" && payee.accountKind != "S") {
        refusals.add(p, "tipo de cuenta del tercero desconocido (" + payee.accountKind + ")");
        continue;
      }
      detail.set("CTA_NACHAM", payee.accountKind == "D" ? "01" : "02");
      detail.set("NRO_CTA_NACHAM", account);
    }
    KERV_TRACE(" PRO:TIPO_CUE " + payee.accountKind + " DTI:CTA_NACHAM " + field("CTA_NACHAM") +
               " PRO:BANCO " + payee.bank + " PRO:SUCURSAL " + payee.branch);
    KERV_TRACE(" BCU:COD_ENT " + city + " DTI:CTA_NACHAM " + field("CTA_NACHAM") +
               " CIGD:CTA_BCOT " + account + " DTI:CTA_BCO_BBVA " + field("CTA_BCO_BBVA"));
    KERV_TRACE(" FINAL BCU:COD_ENT " + city + " DTI:CTA_NACHAM " + field("CTA_NACHAM") +
               " CIGD:CTA_BCOT " + account + " DTI:CTA_BCO_BBVA " + field("CTA_BCO_BBVA"));
    // Whole units and cents are split from one integer, so they cannot disagree: 1234.56 becomes
    // 123456, then 1234 and 56.
    const std::int64_t amount = cents(p.amount);
    detail.set("ENTERO", amount / 100).set("DECIMAL", amount % 100);
    detail.set("ANO", year(run.dispersion)).set("MES", month(run.dispersion));
    detail.set("DIA", day(run.dispersion));
    KERV_TRACE(" DTI:CTA_BCO_BBVA " + field("CTA_BCO_BBVA") + " DTI:NRO_CTA_NACHAM " +
               field("NRO_CTA_NACHAM") + " DTI:ENTERO " + field("ENTERO") + " DTI:DECIMAL " +
               field("DECIMAL") + " DTI:ANO " + field("ANO") + " DTI:MES " + field("MES") +
               " DTI:DIA " + field("DIA"));
    detail.set("OFICINA_PAGO", run.office);
    detail.set("NOMBRE", payee.name).set("DIRECCION1", payee.address);
    detail.set("EMAIL", payee.email);
    detail.set("CONCEPTO1", p.invoices(","));
    KERV_TRACE(" DTI:OFICINA_PAGO " + field("OFICINA_PAGO") + " DTI:OFICINA_PAGO " +
               field("OFICINA_PAGO") + " DTI:nombre " + field("NOMBRE") + " DTI:Direccion1 " +
               field("DIRECCION1") + " DTI:Direccion2 " + field("DIRECCION2") + " DTI:EMAIL " +
               field("EMAIL") + " DTI:Concepto1 " + field("CONCEPTO1"));
    // Comes after the last set, so that the check covers the complete record.
    if (refusals.refused(p, detail)) continue;
    ++written;
    // The count goes on after a refusal while the file gets no more records, so the traced total
    // can exceed what was added.
    if (refusals.empty()) file.add(detail);
  }
  KERV_TRACE(" FINALIZAR NRO REGISTRO PROCESADOS " + std::to_string(written));
#undef KERV_TRACE
}

}  // namespace kerv::payments
