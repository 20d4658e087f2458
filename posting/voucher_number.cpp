/*
 * Finds the voucher type's row, derives its numbering period and then either reuses the run's
 * number for that series or draws a new one through OGENCBT. A number meant for the whole run
 * stays pending until voucherEnded reports a commit, so that call belongs between one
 * NewVoucherNumber and the next. The CBT and VCF buffers are shared state that each call may
 * overwrite.
 */
#include "posting/voucher_number.h"

#include "outside/plimo/voucher_numbering.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/run_reads.h"
#include "platform/types/textfuncs.h"

namespace kerv::posting {
namespace {

// A numeric switch of a parameter row: blank reads as 0.
bool switchOn(std::string_view text) { return val(text) != 0; }

}  // namespace

// With ANOCNT "2024" and MES "05", a monthly type gives "202405" and any other type "2024".
std::string NumberingPeriod(std::string_view porMes) {
  std::string period = GLO::ANOCNT.clip();
  if (switchOn(porMes)) period += GLO::MES.clip();
  return period;
}

VoucherNumber VoucherNumbering::NewVoucherNumber(std::string_view voucherType) {
  // A draw whose voucher was never reported as ended is dropped, so it cannot become the run's
  // number later.
  drawn_.reset();
  VoucherNumber number;
  // The voucher type's row, read once per run while the run keeps the reads of CBT (a kept
  // read would give the same row).
  thread_local data::RunMemo<zunel::CBT_Record> types({"CBT"});
  auto* kept = types.current();
  const std::string type = GLO::CIAUSR.clip() + '\x1f' + clip(voucherType);
  const zunel::CBT_Record* row = nullptr;
  if (kept) {
    if (const auto found = kept->find(type); found != kept->end()) row = &found->second;
  }
  if (row) {
    // The kept row goes back into the shared buffer because the code below reads the type from
    // there, as after a real read.
    zunel::CBT = *row;
  } else {
    zunel::CBT.COMPANIA = GLO::CIAUSR;
    zunel::CBT.COMPROBANTE = voucherType;
    if (zunel::CBT.get(zunel::CBT.CBTLLAVE) != 0) {
      zunel::CBT.clear();
      number.status = NumberStatus::NoVoucherType;
      return number;
    }
    if (kept) kept->emplace(type, zunel::CBT.record());
  }
  number.period = NumberingPeriod(zunel::CBT.POR_MES.view());

  bool perVoucher = mode_ == Numbering::PerVoucher;
  if (!perVoucher) {
    zunel::VCF.CLASE = GLO::CLASE;
    if (zunel::VCF.get(zunel::VCF.VCFLLAVE) != 0) {
      // Clearing leaves NUM_X_CBTE blank, which reads as 0, so ByClass falls back to one number
      // per run.
      zunel::VCF.clear();
      if (mode_ == Numbering::ByClassRequired) {
        number.status = NumberStatus::NoClassParameters;
        return number;
      }
    }
    perVoucher = switchOn(zunel::VCF.NUM_X_CBTE.view());
  }

  const std::string series = clip(voucherType) + '\x1f' + number.period;
  if (!perVoucher) {
    if (const auto kept = runNumbers_.find(series); kept != runNumbers_.end()) {
      number.document = kept->second;
      number.status = NumberStatus::Numbered;
      return number;
    }
  }
  number.document = clip(plimo::OGENCBT(voucherType, zunel::CBT.record(), number.period));
  if (number.document.empty()) {
    number.status = NumberStatus::NoNumber;
    return number;
  }
  // Only held as pending: the number enters runNumbers_ in voucherEnded, after a commit.
  if (!perVoucher) drawn_ = Drawn{series, number.document};
  number.status = NumberStatus::Numbered;
  return number;
}

void VoucherNumbering::voucherEnded(bool committed) {
  if (committed && drawn_) runNumbers_.emplace(drawn_->series, drawn_->document);
  drawn_.reset();
}

}  // namespace kerv::posting
