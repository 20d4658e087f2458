#pragma once
// An item form of deferred charges with the queue parameter. Started on the queue's row (insert
// request), it hands the saved item back as the queue's only row and writes nothing: its caller
// writes it with the rest of the charge. Otherwise it writes the item itself, and a queue that
// has a row is left holding the saved item. Either way the saved item's ANO, MES and DIA repeat
// its posting date.
#include <string>
#include <utility>

#include "core/form_procedure.h"
#include "core/help_button.h"
#include "deferred/item_values.h"
#include "deferred/records.h"
#include "outside/zunel/tables.h"

namespace kerv::deferred {

class QueueItemForm : public kerv::core::FormProcedure<zunel::DFRI_Record> {
 protected:
  QueueItemForm(std::string key, std::string title, QDFRI_Queue* queue)
      : FormProcedure(std::move(key), std::move(title), zunel::DFRI), queue_(queue) {
    addPart(help_);
  }

  // The form's "Aceptar", "Cancelar" (which closes it) and "Ayuda" buttons, secured.
  void DeclareFormButtons() {
    window().button("?OK", "Aceptar").secure();
    window().button("?Cancel", "Cancelar").secure();
    setCloseButton("?Cancel");
    help_.Declare("?Help");
  }

  // From PrimeFields: the queue's row in the buffer, to be handed back; false without one.
  bool StartFromQueue() {
    if (!hasRow()) return false;
    zunel::DFRI.record() = queue_->row(1);
    SetHandBack([this](const zunel::DFRI_Record& saved) { leaveInQueue(saved); });
    return true;
  }

  // From ValidateForm, once the item passed the form's checks.
  void FinishQueueItem() {
    StampItemDate(zunel::DFRI.record());
    if (!handsBack() && hasRow()) leaveInQueue(zunel::DFRI.record());
  }

 private:
  bool hasRow() const { return queue_ && queue_->records() > 0; }
  // The queue left holding the saved item alone.
  void leaveInQueue(const zunel::DFRI_Record& saved) {
    queue_->free();
    queue_->buffer() = saved;
    queue_->add();
  }

  QDFRI_Queue* queue_;
  kerv::core::HelpButton help_{*this};
};

}  // namespace kerv::deferred
