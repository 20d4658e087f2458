/*
 * Finds the voucher type a posting window works with, either from the parameters of its class or
 * by checking what the user typed. Reads go through the shared CBT buffer: the company and type
 * are put in it first, then the record is fetched by key, so each check replaces what the buffer
 * held.
 */
#include "core/voucher_type_choice.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::core {

void PrimeVoucherType(std::string_view type) {
  zunel::CBT.clear();
  zunel::CBT.COMPANIA = GLO::CIAUSR;
  zunel::CBT.COMPROBANTE = type;
}

bool ReadVoucherType(std::string_view type) {
  PrimeVoucherType(type);
  return zunel::CBT.get(zunel::CBT.CBTLLAVE) == data::kNoError;
}

std::string RequireClassVoucherType(std::string_view voucherClass,
                                    const std::function<void()>& endProcedure,
                                    const PostingMessage& missing,
                                    CText<21> zunel::VCF_Record::*column) {
  std::string voucherType = ReadClassVoucherType(voucherClass, column);
  if (!clipView(voucherType).empty()) return voucherType;
  ui::message(missing.text, missing.caption, missing.icon, ui::OK, ui::OK);
  // Runs after the message, so the user has read the reason first. If it returns, the caller gets
  // the blank type.
  endProcedure();
  return voucherType;
}

void CheckTypedVoucherType(ui::Window& window, std::string_view entry, std::string_view typed,
                           const std::function<int()>& lookup) {
  // A blank entry stops at the first test, so it neither reads the table nor touches the CBT
  // buffer.
  if (clipView(typed).empty() || ReadVoucherType(typed)) return;
  if (lookup() != ui::RequestCompleted) window.setFocus(entry);
}

}  // namespace kerv::core
