#pragma once
// A form bound to one row of one table (the record buffer of the calling thread): opened with
// the insert request it primes a cleared record (PrimeFields); with change, delete or view
// only it shows the row the caller left in the buffer. It keeps an opening copy of the record
// once the window is up. Its OK button completes it: the screen values are taken into the
// record, the required entries are checked, then ValidateForm(); the row is added (insert),
// rewritten (change) or, once the user confirms, deleted (delete), and the form ends with the
// completed response. A refused check, an unconfirmed delete and a failed write keep the
// window open. Opened to view only, the entries are read-only and OK ends it cancelled
// without writing.
//
// A form that a generator opens inside a larger document (an item of a charge being created)
// edits the row in memory only: with a hand-back set, completion gives the checked record to
// the hand-back and writes nothing, so that no transaction waits on the user and the
// generator writes every row in one unit afterwards.
//
//   class FrmDfr : public core::FormProcedure<zunel::DFR_Record> {
//    public:
//     FrmDfr() : FormProcedure("Kerv:FrmDfr", "Registro de Diferidos", zunel::DFR) {
//       window().entry("?DFR:N_FACTURA", zunel::DFR.N_FACTURA, "@s16").prompt("Factura :");
//       window().button("?OK", "&Aceptar");
//       window().button("?Close", "&Cancelar");
//     }
//    protected:
//     ui::Level PrimeFields() override { zunel::DFR.CNSDFR = core::ClockKey(...); ... }
//     bool ValidateForm() override { ... message ...; return false to keep the form open; }
//   };
//
// A form that overrides SetupManagers() or Ask() calls the base's first.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/procedure.h"
#include "platform/data/errors.h"
#include "platform/data/field_value.h"
#include "platform/data/table.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::core {

inline constexpr std::string_view kDeleteQuestion = "¿Desea borrar este registro?";
inline constexpr std::string_view kDeleteCaption = "Confirmar Borrado";

// The message of a required entry left blank: "Falta un dato obligatorio: Convenio".
std::string RequiredEntryMessage(std::string_view prompt);
// The message of a write the database refused.
std::string FailedWriteMessage(std::string_view driverMessage);

// Whether any field of two rows of one table differs (fieldParam only reads the rows).
template <class R>
bool RecordsDiffer(const R& a, const R& b) {
  for (const data::FieldDef& f : R::def().fields) {
    if (data::fieldParam(f, const_cast<R*>(&a)) != data::fieldParam(f, const_cast<R*>(&b)))
      return true;
  }
  return false;
}

template <class R>
class FormProcedure : public Procedure {
 public:
  FormProcedure(std::string key, std::string title, data::Table<R>& table,
                std::string okButton = "?OK")
      : Procedure(std::move(key), std::move(title)),
        table_(table),
        okButton_(std::move(okButton)) {}

  const R& openingCopy() const { return opening_; }
  // Whether any field of the record differs from the opening copy.
  bool RecordChanged() { return RecordsDiffer(table_.record(), opening_); }

 protected:
  // Makes an entry required (checked at completion) or no longer required.
  void SetRequired(std::string_view control, bool required) {
    if (required) {
      required_.insert(ui::nameKey(control));
    } else {
      required_.erase(ui::nameKey(control));
    }
  }
  bool isRequired(std::string_view control) const {
    return required_.count(ui::nameKey(control)) > 0;
  }
  // SetRequired as a function, for the pieces of a form that make its entries required.
  std::function<void(std::string_view, bool)> requiredSetter() {
    return [this](std::string_view control, bool required) { SetRequired(control, required); };
  }
  bool viewOnly() const { return Request == ui::ViewOnlyRequest; }
  // Completion hands the record to `handBack` instead of writing it (empty: the row is
  // written).
  void SetHandBack(std::function<void(const R&)> handBack) { handBack_ = std::move(handBack); }
  bool handsBack() const { return static_cast<bool>(handBack_); }

  // The insert defaults, with the cleared record in the buffer.
  ui::Level PrimeFields() override { return ui::Level::Benign; }
  // The form's own checks at completion, with the screen values in the record; false keeps
  // the form open (the check has told the user why).
  virtual bool ValidateForm() { return true; }
  // Writes the row by the request: added, deleted or rewritten. Returns the platform's code;
  // a negative code is a refusal the form has already told the user of.
  virtual int WriteRow() {
    switch (Request) {
      case ui::InsertRequest:
        return table_.add();
      case ui::DeleteRequest:
        return table_.del();
      default:
        return table_.put();
    }
  }

  void SetupManagers() override {
    AddItem(okButton_, ui::RequestCompleted);
    if (Request == ui::InsertRequest) {
      table_.clear();
      PrimeFields();
    }
  }

  ui::Level Ask() override {
    if (viewOnly()) {
      for (const auto& control : window().controls()) {
        const ui::ControlKind kind = control->kind();
        if (kind == ui::ControlKind::Entry || kind == ui::ControlKind::Text ||
            kind == ui::ControlKind::Choice || kind == ui::ControlKind::Check ||
            kind == ui::ControlKind::Option)
          control->setReadOnly();
      }
    }
    opening_ = table_.record();
    return Procedure::Ask();
  }

  ui::Level TakeCompleted() override {
    if (viewOnly()) {
      SetResponse(ui::RequestCancelled);
      return ui::Level::Benign;
    }
    Update();
    if (!requiredEntriesGiven() || !ValidateForm()) return ui::Level::Notify;
    if (handBack_) {
      handBack_(table_.record());
      SetResponse(ui::RequestCompleted);
      return ui::Level::Benign;
    }
    if (Request == ui::DeleteRequest &&
        ui::message(std::string(kDeleteQuestion), std::string(kDeleteCaption), ui::Icon::Question,
                    ui::Yes | ui::No, ui::No) != ui::Yes) {
      return ui::Level::Notify;
    }
    if (const int code = WriteRow(); code != data::kNoError) {
      if (code < 0) return ui::Level::Notify;
      ui::message(FailedWriteMessage(data::lastError().driverMessage.empty()
                                         ? data::errorText(code)
                                         : data::lastError().driverMessage),
                  window().title(), ui::Icon::Hand);
      return ui::Level::Notify;
    }
    SetResponse(ui::RequestCompleted);
    return ui::Level::Benign;
  }

 private:
  bool requiredEntriesGiven() {
    for (const auto& control : window().controls()) {
      if (!required_.contains(ui::nameKey(control->name())) || control->hidden()) continue;
      if (!clipView(control->text()).empty()) continue;
      window().setFocus(control->name());
      window().display();
      ui::message(RequiredEntryMessage(control->state().prompt), window().title(),
                  ui::Icon::Exclamation);
      return false;
    }
    return true;
  }

  data::Table<R>& table_;
  std::string okButton_;
  R opening_{};
  std::set<std::string> required_;
  std::function<void(const R&)> handBack_;
};

}  // namespace kerv::core
