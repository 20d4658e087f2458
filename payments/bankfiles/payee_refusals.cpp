/*
 * Gathers the reasons why payments cannot be written and reports them together. Writers add
 * entries while they go through the payments and test the list before writing; the report comes
 * afterwards and does nothing when the list is empty.
 */
#include "payments/bankfiles/payee_refusals.h"

#include <cstdint>

#include "core/process_log.h"
#include "platform/ui/message.h"

namespace kerv::payments {

void PayeeRefusals::add(const OrderPayment& payment, std::string why) {
  const std::string line = "ORDEN " + payment.key + " TERCERO " + payment.payee.id + " " +
                           payment.payee.name + ": " + why;
  // Must run before the line is stored, as the empty list is what marks the first refusal.
  if (lines_.empty())
    first_ = "la orden " + payment.key + " del tercero " + payment.payee.id + " " +
             payment.payee.name + ": " + why;
  lines_.push_back(line);
}

std::string PayeeRefusals::account(const OrderPayment& payment) {
  std::string account = payment.account();
  // An empty account has already been added to the list, so the caller only has to skip the
  // payment.
  if (account.empty())
    add(payment, "sin cuenta del beneficiario, o con cuentas distintas en sus líneas");
  return account;
}

bool PayeeRefusals::refused(const OrderPayment& payment, const FixedRecord& record) {
  if (record.ok()) return false;
  add(payment, record.error());
  return true;
}

void PayeeRefusals::tell() const {
  if (lines_.empty()) return;
  core::ResetProcessLog();
  std::uint8_t flag = 0;
  for (const std::string& line : lines_) core::writeProcessLog(line, flag);
  std::string text = "No se generó el archivo de transferencia:|" + first_;
  // The first refusal is in the text already, so three refusals read "y 2 más".
  if (lines_.size() > 1)
    text += "|y " + std::to_string(lines_.size() - 1) + " más (vea el registro de errores)";
  ui::message(text, "Transferencia no Realizada", ui::Warning);
  core::ShowProcessLog();
}

}  // namespace kerv::payments
