#pragma once
// The window procedure of the viewers of documents waiting for posting (commitments, notes):
// the class list "?GLO:CLASE" ("Compromiso por :") with the class's name ("?LOC:CLASE",
// "Pagar" or "Cobrar"), the close and help buttons, and, for the highlighted document, its
// items (posting/document_items.h). When the window opens the class comes from the host's
// choice; a class picked in the list shows its name and goes to ClassChanged.
#include <string>
#include <string_view>

#include "core/procedure.h"
#include "platform/types/text.h"

namespace kerv::posting {

class PendingDocumentsWindow : public core::Procedure {
 public:
  using Procedure::Procedure;

 protected:
  void DeclareClassChoice();
  void DeclareClassName();
  // The two buttons with their control names and texts; the first closes the window.
  void DeclareCloseAndHelp(std::string close, std::string closeText, std::string help,
                           std::string helpText);

  void LoadWindow() override;
  ui::Level TakeAccepted() override;
  // The list narrowed or ordered again for the class picked.
  virtual void ClassChanged() = 0;
  // The window shown again after its class changed.
  virtual void ShowWindow() { window().display(); }

 private:
  void ShowClass();

  CText<7> clase_;
};

}  // namespace kerv::posting
