/*
 * Prepares and checks the global posting parameters before a run. SetClass derives the title and
 * voucher type from the working class, and ReadClosingDate loads the closing date.
 * ValidatePostingPeriod then tests those globals against the period row it reads into the CPC
 * buffer, and reduces the outcome to one code that selects the message. The closing date must be
 * loaded before the check, which only compares it.
 */
#include "core/posting_period.h"

#include <cstdio>

#include "core/period_choice.h"
#include "core/voucher_type_choice.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {
namespace {

void show(const PostingMessage& m) { ui::message(m.text, m.caption, m.icon, ui::OK, ui::OK); }

std::string printed(const char* format, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

int number(std::string_view text) { return static_cast<int>(val(text)); }

// `required` is a sum of RequiredField bits: the standard 15 is 1+2+4+8, so the document number is
// tested only when 16 is added.
std::uint8_t blankFieldCode(unsigned required) {
  const bool blank = ((required & kRequireVoucherType) && GLO::COMPROBANTE.blank()) ||
                     ((required & kRequireAccountingDate) && GLO::F_I <= 0) ||
                     ((required & kRequireYear) && GLO::ANO.blank()) ||
                     ((required & kRequireMonth) && GLO::MES.blank()) ||
                     ((required & kRequireDocumentNumber) && GLO::NRODOCTO.blank());
  return blank ? kPeriodFieldBlank : kPeriodAccepted;
}

// The checks on the period in the CPC buffer, each later one replacing the code.
std::uint8_t periodCode(std::uint8_t code, PeriodCheckOrder order) {
  const zunel::CPC_Record& period = zunel::CPC;
  const bool dateOutside = GLO::F_I < period.F_INICIAL || GLO::F_I > period.F_FINAL;
  const bool closingBefore = GLO::FCIERRE < period.F_INICIAL;
  const bool closed = period.CERRADO != 0;
  if (dateOutside) code = kDateOutsidePeriod;
  // The last failing check decides the code: a closed period that starts after the closing date
  // gives 5 in this order and 3 in the other. Either also replaces a blank-field code 1.
  if (order == PeriodCheckOrder::DateClosingClosed) {
    if (closingBefore) code = kClosingBeforePeriod;
    if (closed) code = kPeriodClosed;
  } else {
    if (closed) code = kPeriodClosed;
    if (closingBefore) code = kClosingBeforePeriod;
  }
  return code;
}

bool readPeriod() {
  PeriodChoice::prime(GLO::ANO.view(), GLO::MES.view());
  if (PeriodChoice::read()) return true;
  // The buffer still holds the key set by prime; clearing it keeps later checks from taking that
  // for a period.
  zunel::CPC.clear();
  return false;
}

bool isCurrentMonth() {
  const Date now = today();
  // Compared as numbers, so months "3" and "03" are the same.
  return number(GLO::ANO.view()) == year(now) && number(GLO::MES.view()) == month(now);
}

}  // namespace

std::string ReadClassVoucherType(std::string_view voucherClass,
                                 CText<21> zunel::VCF_Record::*column) {
  zunel::VCF.clear();
  zunel::VCF.CLASE = voucherClass;
  if (zunel::VCF.get(zunel::VCF.VCFLLAVE) != data::kNoError) zunel::VCF.clear();
  const std::string voucherType = clip((zunel::VCF.record().*column).view());
  zunel::CBT.clear();
  zunel::CBT.COMPANIA = clip(GLO::CIAUSR.view());
  zunel::CBT.COMPROBANTE = voucherType;
  // An empty voucher type skips the CBT read. Every failure ends in a cleared buffer, so the
  // return below gives a blank.
  if (voucherType.empty() || zunel::CBT.get(zunel::CBT.CBTLLAVE) != data::kNoError) {
    zunel::CBT.clear();
  }
  return zunel::CBT.COMPROBANTE.str();
}

void SetClass(ui::Window& window, const PostingClass& options,
              const std::function<void()>& endProcedure) {
  window.setTitle(options.baseTitle + " ");
  const std::string cls = upper(clipView(GLO::CLASE.view()));
  if (cls == "P" || cls == "C") {
    const bool payable = cls == "P";
    if (ui::Control* list = window.find(options.classControl)) list->select(payable ? 1 : 2);
    if (options.showClassName) options.showClassName(payable ? "Pagar" : "Cobrar");
    GLO::TIPOFCT = cls;
    window.setTitle(payable ? options.payableTitle : options.receivableTitle);
  }

  // The class goes to the VCF read as GLO::CLASE holds it; the upper-cased copy serves only the
  // P/C test and GLO::TIPOFCT.
  GLO::COMPROBANTE = RequireClassVoucherType(
      options.voucherClass.empty() ? clip(GLO::CLASE.view()) : options.voucherClass, endProcedure,
      options.noVoucherType, options.voucherTypeColumn);
  if (!GLO::COMPROBANTE.blank()) window.display();
}

void ReadClosingDate(const PostingMessage& missing, Date whenMissing) {
  zunel::VCT.clear();
  zunel::VCT.COMPANIA = GLO::CIAUSR;
  // A failed read clears the row, so a missing row and a row without a closing date both reach the
  // test below.
  if (zunel::VCT.get(zunel::VCT.VCTLLAVE) != 0) zunel::VCT.clear();
  GLO::FCIERRE = zunel::VCT.FCIERRE;
  if (GLO::FCIERRE <= 0) {
    show(missing);
    GLO::FCIERRE = whenMissing;
  }
}

std::uint8_t ValidatePostingPeriod(ui::Window& window, const PostingPeriodCheck& options,
                                   const std::function<void()>& post) {
  std::uint8_t code = blankFieldCode(options.requiredFields);
  const bool found = readPeriod();
  // A missing period replaces a blank-field code: a blank month for which no period exists reports
  // 4, not 1.
  if (!found && options.missingPeriodIsCode4) {
    code = kPeriodNotFound;
  } else {
    code = periodCode(code, options.order);
  }
  if (code != kPeriodAccepted) {
    show(options.messages[code]);
    window.setFocus(options.refusalFocus);
    return code;
  }

  if (options.rewritePeriod) {
    // Year 2024 stays "2024" and month "3" becomes "03". This comes after the refusals, so a
    // refused check leaves the typed values alone.
    GLO::ANO = printed("%4d", number(GLO::ANO.view()));
    GLO::MES = printed("%02d", number(GLO::MES.view()));
  }
  if (options.askWhenNotCurrentMonth && !isCurrentMonth()) {
    const PostingMessage& q = options.question;
    const ui::Button answer = ui::message(q.text, q.caption, q.icon, ui::Yes | ui::No, ui::No);
    if (answer == ui::No) window.setFocus(options.declinedFocus);
    // A declined question returns 0 as well, so the code alone does not tell the caller whether
    // `post` ran.
    if (answer != ui::Yes) return code;
  }
  post();
  return code;
}

}  // namespace kerv::core
