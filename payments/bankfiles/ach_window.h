#pragma once
// The window of the two ACH layouts (ACH and PAB): the frame's fields and the ACH header's
// own (transaction class, sequence, account type, company, NIT, description), with their
// settings "BctAch:...".
#include <string>

#include "payments/bankfiles/bank_file_window.h"

namespace kerv::payments {

class AchWindow : public BankFileWindow {
 public:
  // `applicationChoice`: the PAB layout's "Aplicación :" after the description.
  AchWindow(std::string key, std::string title, bool applicationChoice);

 protected:
  struct AchFields {
    kerv::Text<3> CLASE_TRAN;
    kerv::Text<1> SECUENCIA;
    kerv::Text<1> TP_CUENTA;
    kerv::Text<30> EMPRESA;
    kerv::Text<10> NIT;
    kerv::Text<10> DESCRIPCION;
    kerv::Text<1> APLICACION;
  } ACH;

  // The settings; the account type is the layout's (TP_CUENTA left blank here).
  void loadSettings() override;
  bool requiredFilled() const override;
};

}  // namespace kerv::payments
