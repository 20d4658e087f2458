#pragma once
// The life of every window procedure of the library. A procedure is a class derived from
// Procedure: its constructor declares the window (controls in window order), the controls
// the rights rules may address, its lookups and its buttons; it overrides the hooks it needs;
// its exported entry runs it with runProcedure<>().
//
//   class WinAjuste : public core::Procedure {
//    public:
//     WinAjuste() : Procedure("Kerv:WinAjuste", "Ajustes por Inflación") {
//       window().entry("?GLO:ANO", GLO::ANO, "@s4").prompt("Año :");
//       window().button("?CallLookup", "...");
//       window().entry("?GLO:F_I", GLO::F_I, "@d6.");
//       window().button("?Calendario", "...");
//       window().button("?Close", "Salir");
//       setSecuredControls({"?GLO:ANO", "?CallLookup", "?Close"});
//       addLookup(oskan::SLCCPCA);                                   // lookup number 1
//       addLookupButton("?CallLookup", 1, [] { CPC.ANO = GLO::ANO; },
//                       [] { GLO::ANO = CPC.ANO; });
//       addCalendarButton("?Calendario", GLO::F_I);
//     }
//    protected:
//     ui::Level OpenTables() override { ...; return ui::Level::Benign; }
//     void LoadWindow() override { ... }
//   };
//   void KERV_WINAJUSTE() { core::runProcedure<WinAjuste>(); }
//
// Init runs, in order: the procedure's name on the error manager; the request taken from
// GLOBALREQUEST; the parent Init; the error manager given to the window manager;
// GLOBALREQUEST and GLOBALRESPONSE cleared; the translator; BeforeAccessCheck(); the access
// check (refused: the fatal level, no window, no saved place); the close button; OpenTables();
// SetupManagers(); the window opened; StartModule(); Alt+F12, the control rights, Alt+F11;
// SetupLists(); the saved place restored; SetAlerts() and the parts' windowOpened();
// LoadWindow(). Kill: the parent Kill; CloseTables() when the tables were opened; the place
// stored when the window was opened; CleanUp(); the procedure's name cleared.
//
// Reports derive a report procedure from this class: SecurityKind::Report, their output
// settings in BeforeAccessCheck(), no close button here (their progress window's cancel
// button is registered by SetupManagers()).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/security.h"
#include "outside/vekora/rights_window.h"
#include "platform/types/date.h"
#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace kerv::core {

// A piece of window behaviour that many procedures share (a tagged list, ...), added to a
// procedure with addPart().
class ProcedurePart {
 public:
  virtual ~ProcedurePart() = default;
  // The window has opened (with the window's alerts).
  virtual void windowOpened() {}
  // A control was accepted; after the window manager's own handling. Level::Notify consumes
  // the event.
  virtual ui::Level accepted() { return ui::Level::Benign; }
  // A list, sheet or other control took a new selection; after the window manager's own.
  virtual void newSelection() {}
  // After every event the window took.
  virtual void eventTaken() {}
};

namespace detail {
struct OwnWindow {
  explicit OwnWindow(std::string title) : ownWindow(std::move(title)) {}
  ui::Window ownWindow;
};
}  // namespace detail

class Procedure : private detail::OwnWindow, public ui::WindowManager {
 public:
  Procedure(std::string key, std::string title, SecurityKind kind = SecurityKind::Window);

  // "Kerv:" and the procedure's name.
  const std::string& key() const { return key_; }
  // Rights added up by the access check of this opening.
  std::uint8_t rightsSum() const { return rightsSum_; }
  const vekora::ControlQueue& controlQueue() const { return controlQueue_; }

  // The whole procedure: the window manager's Run, its response stored in GLOBALRESPONSE.
  // An immediate end (EndProcedure) skips the storing; everything is closed either way.
  void runBody();

  ui::Level Init() override;
  ui::Level Kill() override;
  int Run() override;
  // The numbered lookup with a request. A user without rights passes the view-only request;
  // a window opened to view only answers cancelled without calling.
  int Run(int number, int request) override;
  ui::Level TakeAccepted() override;
  ui::Level TakeEvent() override;
  ui::Level TakeNewSelection() override;
  ui::Level TakeWindowEvent() override;
  // The lookup button routine: fields saved, key fields primed, lookup `number` run with the
  // select request, the picked row taken on the completed response, the window reset and
  // shown. Returns the lookup's response. Public for the parts of a window that choose with
  // its lookups (core/period_choice.h).
  int runLookupButton(int number, const std::function<void()>& prime,
                      const std::function<void()>& takePicked);

 protected:
  // What the constructor declares: the secured controls the window does not declare itself
  // (a control declared with secure() is secured already).
  void setSecuredControls(std::vector<std::string> controls);
  // The button that ends the window with the cancelled response ("?Close" unless told;
  // empty: none). A name the window does not declare registers nothing.
  void setCloseButton(std::string control);
  // The next lookup procedure (number 1, 2, ... in the order added).
  void addLookup(std::function<void()> lookup);
  // A button that opens lookup `number`: `prime` puts the window's values into the key
  // fields of the looked-up table, `takePicked` copies the picked row into the window's
  // variables (completed response only).
  void addLookupButton(std::string control, int number, std::function<void()> prime,
                       std::function<void()> takePicked);
  // A button beside a date field that opens the calendar on the date.
  void addCalendarButton(std::string control, Date& date);
  void addPart(ProcedurePart& part);

  // Hooks, in the order Init and Kill run them.
  virtual ui::Level BeforeAccessCheck() { return ui::Level::Benign; }
  virtual ui::Level OpenTables() { return ui::Level::Benign; }
  virtual void SetupManagers() {}  // browses and processes, before the window opens
  virtual void StartModule() {}
  virtual void SetupLists() {}  // sort orders, locators, list fields
  virtual void LoadWindow() {}  // loaders: lists and defaults
  virtual void CloseTables() {}
  virtual void CleanUp() {}

  // Calls another procedure and waits for it: the request set (a user without rights passes
  // the view-only request), the table's key fields primed, the entry called, its response
  // copied into this window manager's, and on the completed response the picked row taken.
  // Returns the response.
  int callProcedure(const std::function<void()>& entry, int request = 0,
                    const std::function<void()>& prime = {},
                    const std::function<void()>& takePicked = {});
  // The class choice of the posting windows: fixed and disabled when the host gives a class
  // (GLO::CLASE_NOM), else 'P'; GLO::CLASE set and the matching entry chosen.
  void ApplyClassChoice(std::string_view control = "?GLO:CLASE");
  // Ends the whole procedure at once from any routine: the window closes, the tables close,
  // and GLOBALRESPONSE keeps what Init left in it.
  [[noreturn]] void EndProcedure();

 private:
  struct LookupButton {
    std::string control;
    int number = 0;
    std::function<void()> prime, takePicked;
  };
  struct CalendarButton {
    std::string control;
    Date* date = nullptr;
  };
  bool accepted(std::string_view control) const;
  // The controls declared secured, then those named with setSecuredControls.
  std::vector<std::string> securedControls();

  std::string key_;
  SecurityKind kind_;
  std::vector<std::string> securedControls_;
  std::string closeButton_ = "?Close";
  std::vector<std::function<void()>> lookups_;
  std::vector<LookupButton> lookupButtons_;
  std::vector<CalendarButton> calendarButtons_;
  std::vector<ProcedurePart*> parts_;
  std::uint8_t rightsSum_ = 0;
  bool initialised_ = false;
  vekora::ControlQueue controlQueue_;
  vekora::FieldQueue fieldQueue_;
};

// A procedure's entry: creates the procedure, runs it and frees it.
template <class P, class... Args>
void runProcedure(Args&&... args) {
  P procedure(std::forward<Args>(args)...);
  procedure.runBody();
}

// Data a procedure keeps once per thread (its views, its own files, its report structures):
// made on the procedure's first call on the calling thread, reused by its later calls there.
template <class T>
T& threadStatic() {
  thread_local T data;
  return data;
}

}  // namespace kerv::core
