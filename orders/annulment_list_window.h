#pragma once
// The window of a list of posted documents the user annuls one at a time: the highlighted row
// is handed to the annulment parameters, and the list is loaded again after an annulment that
// was not cancelled. The voucher type of the annulment is the class's setting when it has one.
// A window states its row, its statement, its counts and its hand-over:
//
//   class WinTagNDCAnula : public AnnulmentListWindow<AnnulableNoteRow> {
//    public:
//     WinTagNDCAnula() : AnnulmentListWindow(kKey, kTitle, kTexts) { ...; DeclareList(); ... }
//    protected:
//     void LoadList() override { LIST.free(); ...rows...; ShowLoaded(); }
//     void ShowCounts() override { ...the counts, the window displayed... }
//     bool Annul(const AnnulableNoteRow& row) override { KERV_WINNDCANULA(...); return true; }
//   };
#include <cstddef>
#include <string>

#include "core/procedure.h"
#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "platform/queue/queue.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "platform/ui/rows.h"

namespace kerv::orders {

struct AnnulmentListTexts {
  // The setting of the class's voucher type: its name before the class and its description.
  std::string voucherSetting;
  std::string voucherSettingText;
  // The message when no row is highlighted, and its caption.
  std::string noneHighlighted;
  std::string noneHighlightedCaption;
};

template <class Row>
class AnnulmentListWindow : public core::Procedure {
 public:
  AnnulmentListWindow(std::string key, std::string title, AnnulmentListTexts texts)
      : Procedure(std::move(key), std::move(title)), texts_(std::move(texts)) {}

 protected:
  // The list loaded from the window's statement (ShowLoaded at its end).
  virtual void LoadList() = 0;
  // The counts below the list, the window displayed; after every event.
  virtual void ShowCounts() = 0;
  // The highlighted row handed to the annulment parameters; false when it was not.
  virtual bool Annul(const Row& row) = 0;

  // The voucher type of the class's setting (blank: the document's own).
  void LoadWindow() override {
    voucherType_ = core::readText({texts_.voucherSetting + GLO::CLASE_NOM.clip(),
                                   texts_.voucherSettingText, core::kTextVariable, ""});
    ShowCounts();
  }

  ui::Level TakeEvent() override {
    const ui::Level level = Procedure::TakeEvent();
    ShowCounts();
    return level;
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == "?OKBUTTON") AnnulHighlighted();
    return level;
  }

  ui::Control& DeclareList() {
    return window().list(kList).columns(Row::columns()).from(ui::queueRows(LIST, &Row::cells));
  }
  // The first row highlighted (none when the list is empty), then the counts.
  void ShowLoaded() {
    window().control(kList).select(LIST.records() > 0 ? 1 : 0);
    ShowCounts();
  }
  // The row under the cursor; none when no row is.
  const Row* highlighted() {
    const int selected = window().control(kList).selected();
    if (selected < 1 || static_cast<std::size_t>(selected) > LIST.records()) return nullptr;
    return &LIST.row(static_cast<std::size_t>(selected));
  }

  static constexpr const char* kList = "?LIST1";
  Queue<Row> LIST;
  std::string voucherType_;  // the class's annulment voucher type; blank: none set

 private:
  void AnnulHighlighted() {
    window().update();
    const Row* row = highlighted();
    if (!row) {
      ui::message(texts_.noneHighlighted, texts_.noneHighlightedCaption, ui::Icon::Information,
                  ui::OK);
      return;
    }
    const Row chosen = *row;
    if (Annul(chosen) && GLOBALRESPONSE != ui::RequestCancelled) LoadList();
  }

  AnnulmentListTexts texts_;
};

}  // namespace kerv::orders
