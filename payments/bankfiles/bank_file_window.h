#pragma once
// The window every bank transfer file shares: the paying bank and its ACH code, the file to
// write, the dates, "Borrar Archivo Anterior", "Realiza Transferencia" and "Salir", and the
// run. The run takes the selected orders, collects what each pays, has the layout write its
// records, and commits the file only when every payment was written; then the paying
// account's file counter moves on. A refused payee refuses the whole file and the window
// answers cancelled, so that the caller prints nothing; a run with nothing to pay leaves an
// earlier file as it was and answers completed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/procedure.h"
#include "core/system_variables.h"
#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/payee_refusals.h"
#include "platform/types/date.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"

namespace kerv::payments {

inline constexpr const char* kTransferButton = "?BUTTON1";
inline constexpr const char* kRequiredMessage = "Diligencie Campos de la Pantalla";

// The company's NIT (GLO:NIT, in its display form "###.###.###-##") as digits: all of them,
// or only those before the check digit.
std::string companyNitDigits();
std::string companyNit();

class BankFileWindow : public core::Procedure {
 public:
  BankFileWindow(std::string key, std::string title);

 protected:
  struct Locals {
    Text<9> CDGACH;
    Date FECHA = 0;
    Date F_APLICA = 0;
    Text<15> CUENTA;
  } LOC;

  // Declarations of the shared controls, in the order each layout places them; their entries
  // and buttons secured, the replace option not.
  void declareBank();    // "Banco :" and "Codigo ACH :"
  void declareOutput();  // "Archivo a Transferir :"
  void declareDate(const std::string& control, Date& date, const std::string& prompt,
                   const std::string& button);
  void declareReplaceOption();  // "Borrar Archivo Anterior"
  void declareRunButtons();     // "Realiza Transferencia", "Salir" and the progress bar
  // A layout's own entry, with its prompt, secured.
  ui::Control& declareEntry(const std::string& control, ui::VarRef value,
                            const std::string& picture, const std::string& prompt);
  // An option of radios named for it and a suffix ("?GLO:BORRA:Si"), each with its label and
  // the value it gives. Returns the option.
  struct Radio {
    std::string suffix, label, value;
  };
  ui::Control& declareOption(const std::string& control, const std::string& caption,
                             ui::VarRef value, const std::vector<Radio>& radios);

  // A text setting of the layout, created so when the installation has none; `whenBlank` when
  // it is blank.
  static std::string setting(const core::SystemVariable& variable, std::string_view whenBlank = {});
  static std::string textSetting(std::string_view identifier, std::string_view description,
                                 std::string_view whenBlank = {});

  void LoadWindow() override;
  ui::Level TakeAccepted() override;

  // The layout's own: settings and defaults when the window opens; its required fields.
  virtual void loadSettings() = 0;
  virtual bool requiredFilled() const = 0;
  virtual std::string requiredFocus() const { return "?LOC:CDGACH"; }
  virtual std::string requiredText() const { return kRequiredMessage; }
  virtual ui::Icon requiredIcon() const { return ui::Icon::Question; }
  virtual std::string transferButton() const { return kTransferButton; }
  // Writes the payments' records; a payment it cannot write goes to the refusals.
  virtual void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                            PayeeRefusals& refusals) = 0;
  // The file's path as the settings write it (GLO:OUPUT unless the layout says otherwise).
  virtual std::string suitePath() const;
  virtual std::size_t maxPathLength() const { return 254; }
  virtual bool privateFile() const { return false; }
  virtual bool replaceFile() const;
  // Conavi pays from its own fields, counts no files and tells its result itself.
  virtual bool usesPayingAccount() const { return true; }
  virtual std::string nothingPaidText() const { return "Enlace de ACH no generado"; }
  virtual void finished(const BankFile& file, bool paid);
  // The other controls a layout reacts to.
  virtual void takeControl(const std::string&) {}

  Progress progress();
  const PayingAccount& payingAccount() const { return paying_; }

 private:
  void transfer();
  void resetBankFields();

  PayingAccount paying_;       // the BCT row the caller left current
  std::string payingAchCode_;  // the BCO row's ACH code
  int shownPercent_ = -1;
};

}  // namespace kerv::payments
