#pragma once
// The window of a list whose rows the user marks and hands to a run: posting, authorization,
// reversal, annulment, payment, reprint, period posting. The base owns the list (a queue of
// rows declared with KERV_LIST_ROW, core/list_row.h), its marks and their buttons, its
// export, its loader, its locators and its order by tab; the run button: the window's check
// (StartRun), the question (ConfirmRun), the marked rows handed over once per key, the refusal
// when none is marked (none without its text) or the run is cancelled, and what the run hands back
// taken off the list. A window states its columns, its statement, its texts and its run:
//
//   class WinContNDC : public core::MarkedListWindow<NoteRow, NoteQueue, core::PostingWindow> {
//    public:
//     WinContNDC() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
//       ...declare the window; DeclareList() where the list stands...
//     }
//    protected:
//     void LoadList() override { ClearRows(); LoadRows(listStatement(), complete); ... }
//     void HandOver(const NoteRow& row, LQNDC_Record& entry) override { entry.NDCCNS = ...; }
//     AfterRun RunHanded(NoteQueue& notes) override {
//       KERV_RPTPRECONTABLENDC(params, notes);
//       return posting ? AfterRun::RemoveHandedBack : AfterRun::KeepRows;
//     }
//   };
//
// Base is Procedure or a class derived from it (core::PostingWindow).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/locator_tabs.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"
#include "platform/ui/message.h"

namespace kerv::core {

// The texts of a run on the marked rows.
struct MarkedRunTexts {
  std::string noneMarked;       // refusal: no row is marked
  std::string cancelled;        // refusal: the run did not complete
  std::string question;         // asked before the run (OK or No)
  std::string questionCaption;  // the question's caption
  std::string declined;         // refusal: the question was answered No
  std::string refusalCaption;   // of every refusal
  std::string refusalFocus;     // the control that takes the focus after a refusal
  ui::Icon refusalIcon = ui::Warning;
};

template <class Row, class Handed, std::derived_from<Procedure> Base = Procedure>
class MarkedListWindow : public Base {
 public:
  using HandedRecord = typename Handed::Row;

  // The controls default to those most of these windows name so.
  struct Options {
    std::string list = "?LIST1";
    std::string sheet = "?SHEET1";  // its tabs give the list's order (SortByTab)
    std::string runButton = "?OKBUTTON";
    std::string clearButton = "?BUTTON6";
    std::string invertButton = "?BUTTON7";
    std::string exportButton = "?EVOEXPORTAR";
    // The run button enabled only while a row is marked (else while the list has rows).
    bool runWhileMarked = false;
    MarkedRunTexts texts;
    // The key of an entry the run hands back, as Row::key() gives the row's.
    std::function<std::string(const HandedRecord&)> handedKey;
    // Changes the list's export (titles of its own); unset: the list's columns as they are.
    std::function<void(ListExport&)> adjustExport = {};
  };

  template <class... BaseArgs>
  explicit MarkedListWindow(Options options, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...),
        options_(std::move(options)),
        tagged_(*this, LIST, options_.list,
                {options_.clearButton,
                 options_.invertButton,
                 options_.exportButton,
                 {options_.runButton}}),
        tabs_(*this, LIST, options_.list, options_.sheet, [this] { SortByTab(); }),
        runButton_(*this) {
    ListExport exported = Row::listExport();
    if (options_.adjustExport) options_.adjustExport(exported);
    tagged_.setExport(std::move(exported), &Row::fields);
    this->addPart(tagged_);
    this->addPart(tabs_);
    this->addPart(runButton_);
  }

 protected:
  enum class AfterRun { KeepRows, RemoveHandedBack, Reload };

  // The window's statement loaded into the list.
  virtual void LoadList() = 0;
  // The entry of a marked row for the run (its buffer cleared before).
  virtual void HandOver(const Row& row, HandedRecord& entry) = 0;
  // The run of the entries; GLOBALRESPONSE the completed response when it reached its end.
  // Returns what the list does then with the entries the run handed back.
  virtual AfterRun RunHanded(Handed& entries) = 0;
  // The window's check before the run; `run` when it passes.
  virtual void StartRun(const std::function<void()>& run) { run(); }
  // The list ordered by the tab shown: by the field of its locator (the first tab's when
  // none is shown); without locator tabs, as it is.
  virtual void SortByTab() {
    if (tabs_.empty()) return;
    const std::string kept = keptField_ ? keptField_() : std::string();
    tabs_.sortShown();
    this->Reset(true);
    if (keptField_) locateKept_(kept);
  }
  // The question before the run; false, with the refusal shown, when it was declined.
  virtual bool ConfirmRun() {
    const MarkedRunTexts& texts = options_.texts;
    if (ui::message(texts.question, texts.questionCaption, ui::Icon::Question, ui::OK | ui::No,
                    ui::OK) == ui::OK) {
      return true;
    }
    Refuse(texts.declined);
    return false;
  }

  // The list control, declared where the window's layout puts it.
  ui::Control& DeclareList() { return tagged_.declareList(); }
  // The buttons that clear the marks ("Desmarcar") and invert them ("Invertir Marcas"), with
  // their icons when told, secured; together, or each where the window's layout puts it.
  enum class MarkButtonIcons { None, Shown };
  void DeclareMarkButtons(MarkButtonIcons icons = MarkButtonIcons::None) {
    DeclareClearButton(icons);
    DeclareInvertButton(icons);
  }
  ui::Control& DeclareClearButton(MarkButtonIcons icons = MarkButtonIcons::None) {
    return this->window()
        .button(options_.clearButton, "Desmarcar",
                icons == MarkButtonIcons::Shown ? "Borrar.ico" : "")
        .secure();
  }
  ui::Control& DeclareInvertButton(MarkButtonIcons icons = MarkButtonIcons::None) {
    return this->window()
        .button(options_.invertButton, "Invertir Marcas",
                icons == MarkButtonIcons::Shown ? "Insertar.ico" : "")
        .secure();
  }
  // The list's export button ("E&xportar"), secured.
  ui::Control& DeclareExportButton() {
    return this->window().button(options_.exportButton, "E&xportar", "export.ico").secure();
  }
  // The sheet's next tab with its locator entry (LocatorTabs::declare); the list takes the
  // tab's order when it is shown (SortByTab). Returns the entry, secured.
  template <class Value, class Field, class... Order>
  ui::Control& DeclareLocatorTab(const LocatorTab& tab, Value& value, Field Row::*field,
                                 Order Row::*... order) {
    return tabs_.declare(tab, value, field, order...);
  }
  // The tabs of a list of third parties' invoices: "Por Factura", "Por Tercero" and "Por Razon
  // Social" (?TAB1 to ?TAB3), each ordering by its field, then the invoice or the party; an order
  // by tab keeps the invoice selected before it. The row has N_FACTURA, IDTERCERO and
  // RAZONSOCIAL; the located fields and the typed text are cut to `width`.
  template <class Invoice, class Party, class Name>
  void DeclareInvoiceTabs(Invoice& invoice, Party& party, Name& name, std::size_t width) {
    DeclareLocatorTab({"?TAB1", "Por Factura", "?LOC:N_FACTURA", "Factura :", "@s20", width},
                      invoice, &Row::N_FACTURA, &Row::N_FACTURA, &Row::IDTERCERO);
    DeclareLocatorTab(thirdPartyTab("?TAB2", width), party, &Row::IDTERCERO, &Row::IDTERCERO,
                      &Row::N_FACTURA);
    DeclareLocatorTab(companyNameTab("?TAB3", "@s80", width), name, &Row::RAZONSOCIAL,
                      &Row::RAZONSOCIAL, &Row::IDTERCERO, &Row::N_FACTURA);
    KeepSelectedOnSort(&Row::N_FACTURA, width, KeptBlank::Located);
  }
  // An order by tab keeps selected the row whose `field` the row under the cursor had, located
  // by it (cut to `width`); a blank field (or no row under the cursor) is located too, or not.
  enum class KeptBlank { Located, NotLocated };
  template <class Field>
  void KeepSelectedOnSort(Field Row::*field, std::size_t width, KeptBlank blank) {
    keptField_ = [this, field] { return selectedField(field); };
    locateKept_ = [this, field, width, blank](const std::string& kept) {
      if (!kept.empty() || blank == KeptBlank::Located) LocateRow(field, kept, width);
    };
  }
  void ClearRows() {
    LIST.free();
    rowCount_ = 0;
  }
  // Every row of the statement added unmarked, `complete` filling what no column gives.
  void LoadRows(const SqlStatement& statement, const std::function<void(Row&)>& complete = {}) {
    if (execute(zunel::WQBS, statement, driverMessage()) != 0) return;
    while (zunel::WQBS.next() == 0) {
      this->ProcessPending();
      LIST.clear();
      LIST.load(zunel::WQBS.record());
      if (complete) complete(LIST);
      if (addUnmarked(LIST) == 0) ++rowCount_;
    }
  }
  template <class Field>
  void LocateRow(Field Row::*field, std::string_view text, std::size_t width = std::string::npos) {
    tabs_.locate(field, text, width);
  }
  int selectedRow() { return this->window().control(options_.list).selected(); }
  void selectRow(int row) { this->window().control(options_.list).select(row); }
  // The number of marked rows, and the sum of their `field` in *total.
  template <class Field>
  std::int32_t SumMarked(Field Row::*field, double& total) const {
    std::int32_t marks = 0;
    total = 0;
    for (const Row& r : LIST) {
      if (!marked(r)) continue;
      total += r.*field;
      ++marks;
    }
    return marks;
  }
  // The field of the row under the cursor without trailing blanks; blank when none is.
  template <class Field>
  std::string selectedField(Field Row::*field) {
    const int row = selectedRow();
    if (row < 1 || static_cast<std::size_t>(row) > LIST.records()) return {};
    return (LIST.row(static_cast<std::size_t>(row)).*field).clip();
  }
  // The key of the row under the cursor; blank when none is.
  std::string selectedKey() {
    const int row = selectedRow();
    if (row < 1 || static_cast<std::size_t>(row) > LIST.records()) return {};
    return LIST.row(static_cast<std::size_t>(row)).key();
  }

  Queue<Row> LIST;
  std::int32_t rowCount_ = 0;  // the rows loaded, then the rows left after a run

 private:
  class RunButton : public ProcedurePart {
   public:
    explicit RunButton(MarkedListWindow& owner) : owner_(owner) {}
    ui::Level accepted() override {
      if (ui::nameKey(owner_.event().control) == ui::nameKey(owner_.options_.runButton)) {
        owner_.Update();
        owner_.StartRun([this] { owner_.RunMarked(); });
      }
      return ui::Level::Benign;
    }
    // After the tagged list's own enabling, which counts rows.
    void eventTaken() override {
      if (!owner_.options_.runWhileMarked) return;
      std::size_t marks = 0;
      for (const Row& r : owner_.LIST) marks += marked(r) ? 1 : 0;
      enableWhileRows(owner_.window(), {owner_.options_.runButton}, marks);
    }

   private:
    MarkedListWindow& owner_;
  };

  void RunMarked() {
    const MarkedRunTexts& texts = options_.texts;
    if (!ConfirmRun()) return;
    Handed entries;
    std::unordered_set<std::string> keys;
    for (const Row& r : LIST) {
      if (!marked(r) || !keys.insert(r.key()).second) continue;
      entries.clear();
      HandOver(r, entries);
      entries.add();
    }
    if (entries.records() == 0) {
      if (!texts.noneMarked.empty()) Refuse(texts.noneMarked);
      return;
    }
    const AfterRun after = RunHanded(entries);
    this->Response = GLOBALRESPONSE;
    if (this->Response != ui::RequestCompleted) {
      RefuseCancelled(after, entries);
      return;
    }
    if (after == AfterRun::RemoveHandedBack) RemoveHandedBack(entries);
    if (after == AfterRun::Reload) LoadList();
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    this->Reset(true);
  }

  // Every list row of an entry the run handed back.
  void RemoveHandedBack(const Handed& entries) {
    std::unordered_set<std::string> keys;
    for (const HandedRecord& entry : entries) keys.insert(options_.handedKey(entry));
    for (std::size_t i = LIST.records(); i >= 1; --i) {
      if (keys.contains(LIST.row(i).key()) && LIST.get(i) == 0) LIST.del();
    }
  }

  // A cancelled run still hands back what it finished (the documents whose vouchers
  // committed): those rows leave the list and the user is told how many they were.
  void RefuseCancelled(AfterRun after, const Handed& entries) {
    if (after == AfterRun::KeepRows) {
      Refuse(options_.texts.cancelled);
      return;
    }
    const std::size_t before = LIST.records();
    std::size_t done = entries.records();
    if (after == AfterRun::RemoveHandedBack) RemoveHandedBack(entries);
    if (after == AfterRun::Reload) {
      LoadList();
      done = before > LIST.records() ? before - LIST.records() : 0;
    }
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    this->Reset(true);
    Refuse(options_.texts.cancelled + "- Documentos contabilizados: " + std::to_string(done));
  }

  void Refuse(std::string_view text) {
    ui::message(text, options_.texts.refusalCaption, options_.texts.refusalIcon, ui::OK, ui::OK);
    this->window().setFocus(options_.texts.refusalFocus);
  }

  Options options_;
  TaggedList<Row> tagged_;
  LocatorTabs<Row> tabs_;
  // The field of the row an order by tab keeps selected (KeepSelectedOnSort).
  std::function<std::string()> keptField_;
  std::function<void(const std::string&)> locateKept_;
  RunButton runButton_;
};

// The handed key of entries whose key field is `field`: its text without trailing blanks.
template <class R, class F>
std::function<std::string(const R&)> keyField(F R::*field) {
  return [field](const R& r) { return (r.*field).clip(); };
}

}  // namespace kerv::core
