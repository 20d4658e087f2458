/*
 * Carries the behaviour the bank file windows share: common controls, start values, and the
 * transfer from selected orders to a finished file. LoadWindow() copies the paying account and its
 * ACH code from the current BCT and BCO records, so those must be read before the window opens.
 * TakeAccepted() sends the transfer button to transfer(), which checks the fields, collects
 * payments, has the layout write them, commits the file, advances the counter and records the
 * filed orders. Each stage must succeed before the next starts, and the outcome is left as the
 * window's response.
 */
#include "payments/bankfiles/bank_file_window.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/local_path.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::payments {

namespace {

std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

}  // namespace

std::string companyNitDigits() { return digitsOf(GLO::NIT.clip()); }

std::string companyNit() {
  const std::string nit = GLO::NIT.clip();
  // Without a hyphen find() gives npos and the whole text is used. "900.123.456-7" gives
  // "900123456", where companyNitDigits() gives "9001234567".
  return digitsOf(std::string_view(nit).substr(0, nit.find('-')));
}

BankFileWindow::BankFileWindow(std::string key, std::string title)
    : Procedure(std::move(key), std::move(title)) {}

void BankFileWindow::declareBank() {
  window().entry("?GLO:BANCO", GLO::BANCO, "@s12").prompt("Banco :").secure();
  window().entry("?LOC:CDGACH", LOC.CDGACH, "@s9").prompt("Codigo ACH :").secure();
}

void BankFileWindow::declareOutput() {
  window().entry("?GLO:OUPUT", GLO::OUPUT, "@s60").prompt("Archivo a Transferir :").secure();
}

void BankFileWindow::declareDate(const std::string& control, Date& date, const std::string& prompt,
                                 const std::string& button) {
  window().entry(control, date, "@d6.").prompt(prompt).secure();
  window().button(button, "C").secure();
  // The calendar button works on the same variable as the entry, so a picked date and a typed one
  // end up in one place.
  addCalendarButton(button, date);
}

void BankFileWindow::declareReplaceOption() {
  declareOption("?GLO:BORRA", "Borrar Archivo Anterior", GLO::BORRA,
                {{"No", "No", "N"}, {"Si", "Si", "S"}});
}

ui::Control& BankFileWindow::declareEntry(const std::string& control, ui::VarRef value,
                                          const std::string& picture, const std::string& prompt) {
  return window().entry(control, std::move(value), picture).prompt(prompt).secure();
}

ui::Control& BankFileWindow::declareOption(const std::string& control, const std::string& caption,
                                           ui::VarRef value, const std::vector<Radio>& radios) {
  ui::Control& option = window().option(control, caption, std::move(value));
  for (const Radio& r : radios)
    window().radio(control + ":" + r.suffix, r.label, control).value(r.value);
  return option;
}

std::string BankFileWindow::setting(const core::SystemVariable& variable,
                                    std::string_view whenBlank) {
  std::string value = core::readText(variable, 1);
  return value.empty() ? std::string(whenBlank) : value;
}

std::string BankFileWindow::textSetting(std::string_view identifier, std::string_view description,
                                        std::string_view whenBlank) {
  // The variable's own default is empty, so whenBlank alone decides what an unset variable yields.
  return setting({identifier, description, core::kTextVariable, ""}, whenBlank);
}

void BankFileWindow::declareRunButtons() {
  window().button(transferButton(), "Realiza Transferencia", "Aceptar.ICO").secure();
  window().button("?Close", "Salir", "Exits.ico").secure();
  window().progress("?GLO:TREG").bind(GLO::TREG);
}

void BankFileWindow::LoadWindow() {
  GLO::TREG = 0;
  // Copied now because later lookups may move the BCT and BCO buffers; transfer() and
  // resetBankFields() use these copies.
  paying_ = {zunel::BCT.BANCO.clip(), zunel::BCT.SUCURSAL.clip(), zunel::BCT.CTA_BCO.clip()};
  payingAchCode_ = zunel::BCO.CDGACH.clip();
  LOC.CDGACH = payingAchCode_;
  LOC.FECHA = today();
  LOC.F_APLICA = today();
  LOC.CUENTA = GLO::CTA_BCO;
  // Runs after the common values are set, so a layout can replace them, but before GLO::BORRA, so
  // every window opens with replacement of the earlier file chosen.
  loadSettings();
  GLO::BORRA = "S";
  window().display();
}

ui::Level BankFileWindow::TakeAccepted() {
  // The base class handles the event first, and its level is what is returned, whatever the
  // branches below do.
  const ui::Level level = Procedure::TakeAccepted();
  const std::string control = ui::nameKey(event().control);
  if (control == transferButton()) {
    transfer();
  } else if (control == "?GLO:BANCO") {
    resetBankFields();
  } else {
    takeControl(control);
  }
  return level;
}

void BankFileWindow::resetBankFields() {
  Update();
  // Account and ACH code go back to those of the paying account; a bank typed in the entry is not
  // looked up.
  LOC.CUENTA = paying_.account;
  LOC.CDGACH = payingAchCode_;
  window().display();
}

std::string BankFileWindow::suitePath() const { return GLO::OUPUT.clip(); }

bool BankFileWindow::replaceFile() const { return GLO::BORRA.clip() == "S"; }

Progress BankFileWindow::progress() {
  // No percentage equals -1, so the first call always paints, even at 0.
  shownPercent_ = -1;
  return [this](std::size_t done, std::size_t total) {
    const int percent = total ? static_cast<int>(done * 100 / total) : 0;
    // Repaints only when the whole percentage changes: 1000 payments paint at most 101 times,
    // three payments at 33, 66 and 100. The returned function uses this window and must not
    // outlive it.
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    GLO::TREG = percent;
    window().display();
  };
}

void BankFileWindow::finished(const BankFile&, bool paid) {
  if (!paid) ui::message(nothingPaidText(), "", ui::Icon::Question);
}

void BankFileWindow::transfer() {
  Update();
  // This return and the one for a long path set no response: nothing was written, and the focus
  // goes to the field to correct.
  if (!requiredFilled() || suitePath().empty()) {
    ui::message(requiredText(), "", requiredIcon());
    window().setFocus(requiredFocus());
    window().display();
    return;
  }
  const std::string path = suitePath();
  if (path.size() > maxPathLength()) {
    ui::message("El nombre del archivo tiene más de " + std::to_string(maxPathLength()) +
                    " caracteres: " + path,
                "Transferencia no Realizada", ui::Warning);
    window().setFocus("?GLO:OUPUT");
    return;
  }
  const CollectedPayments collected = collectPayments(
      readSelectedOrders(), usesPayingAccount() ? &paying_ : nullptr, printMode() == "0");
  GLO::TREG = 0;
  if (collected.failed) {
    SetResponse(ui::RequestCancelled);
    return;
  }
  tellUnpaid(collected.unpaid, !collected.payments.empty());
  // Creating the object touches no disk; the file is opened at its first record, so the empty case
  // below leaves an earlier file alone.
  BankFile file(localPath(path), replaceFile(), privateFile());
  if (collected.payments.empty()) {
    // The list is emptied so that orders filed by an earlier run are not taken for this one's. The
    // run still completes, because having nothing to transfer is no failure.
    setFiledOrders({});
    finished(file, false);
    SetResponse(ui::RequestCompleted);
    return;
  }
  GLO::ARCHIVOBANCO = path;
  PayeeRefusals refusals;
  writeRecords(collected.payments, file, refusals);
  GLO::TREG = 0;
  // Tested before commit(): a refused payee leaves the file uncommitted and the counter as it was.
  if (!refusals.empty()) {
    refusals.tell();
    SetResponse(ui::RequestCancelled);
    return;
  }
  if (!file.commit()) {
    ui::message("No se pudo escribir el archivo de transferencia|" + file.error(),
                "Transferencia no Realizada", ui::Warning);
    SetResponse(ui::RequestCancelled);
    return;
  }
  // Comes after commit(), so the counter counts only finished files. If it fails the file stays on
  // disk, but the run is cancelled and no order is recorded as filed.
  if (usesPayingAccount() && !advanceFileCounter(paying_.bank, paying_.branch, paying_.account)) {
    SetResponse(ui::RequestCancelled);
    return;
  }
  std::vector<std::string> filed;
  // Every collected payment can be listed, because a single refusal would have ended the run
  // above.
  for (const OrderPayment& payment : collected.payments) filed.push_back(payment.key);
  setFiledOrders(std::move(filed));
  finished(file, true);
  SetResponse(ui::RequestCompleted);
}

}  // namespace kerv::payments
