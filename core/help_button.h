#pragma once
// The "Ayuda" button of a procedure's window. A window that declares it where its layout puts
// it holds a HelpButton and adds it as a part: pressed, it shows the procedure's help text.
//
//   core::HelpButton help_{*this};
//   help_.Declare("?Help");  // in the constructor, in window order
//   addPart(help_);
#include <string>
#include <string_view>

#include "core/procedure.h"

namespace kerv::core {

// The procedure's help text.
void showHelp(std::string_view procedureKey);

class HelpButton : public ProcedurePart {
 public:
  explicit HelpButton(Procedure& procedure) : procedure_(procedure) {}
  // The button, secured.
  ui::Control& Declare(std::string name, std::string icon = "");
  ui::Level accepted() override;

 private:
  Procedure& procedure_;
  std::string name_;
};

}  // namespace kerv::core
