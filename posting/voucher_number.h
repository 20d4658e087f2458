#pragma once
// The voucher type checks and the document number of each voucher of a posting run.
//
//   posting::VoucherNumbering numbering(posting::Numbering::ByClass);   // one per run
//   ... in the voucher's transaction (it enlists CBT and CBTN) ...
//   const posting::VoucherNumber number = numbering.NewVoucherNumber(GLO::COMPROBANTE);
//   if (number.status != posting::NumberStatus::Numbered) ...log the engine's line, fail...
//   const bool committed = unit.finish();
//   numbering.voucherEnded(committed);
//
// In the one-number-per-run mode every voucher of the run carries the number the first one
// drew; a number is the run's only once the voucher that drew it has committed, since a
// rolled-back voucher takes its draw back with it (the next voucher draws again). Each voucher
// type and numbering period has its run number of its own.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kerv::posting {

enum class Numbering {
  // The class's posting parameters (VCF by GLO::CLASE) choose: NUM_X_CBTE not 0 numbers each
  // voucher, 0 or blank one number per run; a missing row reads as blank.
  ByClass,
  // As ByClass, but a missing VCF row fails the voucher.
  ByClassRequired,
  // Every voucher draws its own number; VCF is not read.
  PerVoucher,
};

enum class NumberStatus {
  Numbered,
  NoVoucherType,      // the voucher type has no CBT row for the company (CBT is cleared)
  NoClassParameters,  // ByClassRequired: no VCF row for GLO::CLASE
  NoNumber,           // the number came back blank
};

struct VoucherNumber {
  NumberStatus status = NumberStatus::NoNumber;
  std::string document;  // the number; blank unless Numbered
  std::string period;    // the numbering period: GLO::ANOCNT, and GLO::MES for monthly types
};

class VoucherNumbering {
 public:
  explicit VoucherNumbering(Numbering mode) : mode_(mode) {}

  // NewVoucherNumber for the voucher at hand, of the voucher type given (the run's
  // GLO::COMPROBANTE or the engine's replacement), company GLO::CIAUSR.
  VoucherNumber NewVoucherNumber(std::string_view voucherType);
  // The voucher that asked last has ended: committed, or rolled back.
  void voucherEnded(bool committed);

 private:
  struct Drawn {
    std::string series;  // voucher type and period
    std::string document;
  };
  Numbering mode_;
  std::map<std::string, std::string> runNumbers_;  // by series, drawn by committed vouchers
  std::optional<Drawn> drawn_;                     // drawn by the voucher at hand
};

// The numbering period of a voucher type: GLO::ANOCNT without trailing blanks, followed by
// GLO::MES when the type numbers per month (POR_MES neither blank nor 0).
std::string NumberingPeriod(std::string_view porMes);

}  // namespace kerv::posting
