#pragma once
// The "Consultar Facturas" button of a window that lists orders: accepted, it shows the
// commitments of the highlighted order (ShowOrderCommitments, orders/slc_fct_cigd.h). A window
// holds one, declares it where its layout puts it and adds it as a part of the procedure:
//
//   orders::CommitmentsButton commitments_{*this, "?BUTTON8", [this] { return selectedKey(); }};
//   commitments_.declare();       // in the constructor, where the button stands
//   addPart(commitments_);
#include <functional>
#include <string>
#include <utility>

#include "core/procedure.h"
#include "orders/slc_fct_cigd.h"
#include "platform/ui/message.h"

namespace kerv::orders {

class CommitmentsButton : public core::ProcedurePart {
 public:
  // `highlightedKey` gives the key of the highlighted order; blank when none is. With
  // `noneHighlighted`, that text is shown in place of the commitments when none is.
  CommitmentsButton(core::Procedure& procedure, std::string button,
                    std::function<std::string()> highlightedKey, std::string noneHighlighted = {})
      : procedure_(procedure),
        button_(std::move(button)),
        key_(std::move(highlightedKey)),
        noneHighlighted_(std::move(noneHighlighted)) {}

  // The button, secured; `icon` blank: none.
  ui::Control& declare(const std::string& icon = {}) {
    return procedure_.window().button(button_, "Consultar Facturas", icon).secure();
  }

  ui::Level accepted() override {
    if (ui::nameKey(procedure_.event().control) == ui::nameKey(button_)) {
      procedure_.Update();
      const std::string key = key_();
      if (key.empty() && !noneHighlighted_.empty()) {
        ui::message(noneHighlighted_, "Consultar Facturas", ui::Icon::Information, ui::OK);
      } else {
        ShowOrderCommitments(key);
      }
    }
    return ui::Level::Benign;
  }

 private:
  core::Procedure& procedure_;
  std::string button_;
  std::function<std::string()> key_;
  std::string noneHighlighted_;
};

}  // namespace kerv::orders
