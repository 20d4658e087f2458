/*
 * Takes a window procedure from opening to close and routes its events to the declared parts,
 * lookup buttons and calendar buttons. Caller and procedure exchange results through two globals:
 * Init takes GLOBALREQUEST and clears both, and runBody stores the answer in GLOBALRESPONSE, where
 * Run(number, request) and callProcedure read it. Kill relies on the flags FilesOpened and Opened
 * to undo just what Init reached. EndProcedure leaves from any depth by an exception that runBody
 * catches.
 */
#include "core/procedure.h"

#include "core/library.h"
#include "outside/vekora/calendar.h"
#include "outside/vekora/rights.h"
#include "outside/zunel/globals.h"
#include "platform/data/whole_file.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/ini_manager.h"
#include "platform/ui/message.h"

namespace kerv::core {
namespace {

using ui::Level;

// Thrown by EndProcedure and caught by runBody: the procedure's immediate end.
struct ProcedureEnded {};

}  // namespace

Procedure::Procedure(std::string key, std::string title, SecurityKind kind)
    : OwnWindow(std::move(title)), WindowManager(ownWindow), key_(std::move(key)), kind_(kind) {}

void Procedure::runBody() {
  try {
    GLOBALRESPONSE = static_cast<std::uint8_t>(Run());
  } catch (const ProcedureEnded&) {
    Kill();
  } catch (...) {
    Kill();
    throw;
  }
}

int Procedure::Run() {
  // Init sets this flag again only on its last step, so a false value after WindowManager::Run
  // means that Init returned early.
  initialised_ = false;
  const int response = WindowManager::Run();
  // The platform runs no Kill after a refused Init; the procedure's Kill still closes what
  // Init opened and stores nothing, as the window never opened.
  if (!initialised_) Kill();
  return response;
}

Level Procedure::Init() {
  ErrorManager().SetProcedureName(key_);
  // Copied before GLOBALREQUEST is cleared below. Without that clearing, a procedure started from
  // a hook of this one could take this window's request for its own.
  Request = GLOBALREQUEST;
  if (const Level parent = WindowManager::Init(); parent != Level::Benign) return parent;
  Errors = &ErrorManager();
  GLOBALREQUEST = ui::NoRequest;
  GLOBALRESPONSE = ui::NoResponse;
  if (ui::Translator* translator = LibraryTranslator()) AddItem(*translator);

  if (const Level level = BeforeAccessCheck(); level != Level::Benign) return level;
  if (kind_ != SecurityKind::Frame) {
    const ProcedureAccess access = CheckProcedureAccess(key_);
    if (!access.allowed) {
      // Opened as a lookup, the refusal is told: the user asked for a list that never came.
      if (Request == ui::SelectRequest) vekora::TellAccessRefused(key_);
      return Level::Fatal;
    }
    rightsSum_ = access.rightsSum;
  }
  if (!closeButton_.empty() && window().find(closeButton_)) {
    AddItem(closeButton_, ui::RequestCancelled);
  }

  if (const Level level = OpenTables(); level != Level::Benign) return level;
  // Set only after OpenTables answers Benign. An OpenTables that stops part-way gets no
  // CloseTables from Kill, so it has to close what it had already opened.
  FilesOpened = true;
  SetupManagers();
  Open();
  StartModule();

  if (kind_ == SecurityKind::Frame) {
    window().alert(ui::keys::AltF11);
  } else {
    window().alert(ui::keys::AltF12);
    ApplyControlRights(window(), key_, securedControls(), Request, controlQueue_);
  }
  SetupLists();
  // The key is the one Kill stores the place under. Restoring before LoadWindow means the loaders
  // find the window in its saved place.
  IniManager().Fetch(key_, window());
  SetAlerts();
  for (ProcedurePart* part : parts_) part->windowOpened();
  LoadWindow();
  initialised_ = true;
  return Level::Benign;
}

Level Procedure::Kill() {
  // When the parent answers anything but Benign, the tables, the saved place and CleanUp are left
  // untouched.
  if (const Level parent = WindowManager::Kill(); parent != Level::Benign) return parent;
  if (FilesOpened) CloseTables();
  // A place that cannot be saved is said; the window closes all the same.
  if (Opened) {
    if (const data::WholeFileResult saved = IniManager().Update(key_, window()); !saved.ok()) {
      ui::message(saved.message, window().title(), ui::Warning);
    }
  }
  CleanUp();
  ErrorManager().SetProcedureName();
  return Level::Benign;
}

int Procedure::Run(int number, int request) {
  // Lowered before the parent sees the request, so with a rights sum of 0 a select request reaches
  // both the parent and the lookup as view-only.
  if (rightsSum_ == 0) request = ui::ViewOnlyRequest;
  const int parent = WindowManager::Run(number, request);
  if (lookups_.empty()) return parent;
  // Request is what this window was opened with, while the lowercase request is meant for the
  // lookup.
  if (Request == ui::ViewOnlyRequest) return ui::RequestCancelled;
  GLOBALREQUEST = static_cast<std::uint8_t>(request);
  // Lookups count from 1: number 1 runs lookups_[0], and with two lookups number 3 calls nothing.
  if (number >= 1 && static_cast<std::size_t>(number) <= lookups_.size()) lookups_[number - 1]();
  return GLOBALRESPONSE;
}

Level Procedure::TakeAccepted() {
  const Level parent = WindowManager::TakeAccepted();
  for (ProcedurePart* part : parts_) {
    // A part that consumes the event also keeps it from the parts added after it and from the
    // lookup and calendar buttons.
    if (part->accepted() == Level::Notify) return Level::Notify;
  }
  for (const LookupButton& b : lookupButtons_) {
    if (accepted(b.control)) runLookupButton(b.number, b.prime, b.takePicked);
  }
  for (const CalendarButton& b : calendarButtons_) {
    if (!accepted(b.control)) continue;
    // Saves the typed fields first, so that the calendar opens on the date now on the screen and
    // other unsaved entries survive the redisplay.
    Update();
    *b.date = vekora::O_CALENDAR(*b.date);
    window().display();
  }
  return parent;
}

Level Procedure::TakeEvent() {
  const Level level = WindowManager::TakeEvent();
  for (ProcedurePart* part : parts_) part->eventTaken();
  return level;
}

Level Procedure::TakeNewSelection() {
  const Level level = WindowManager::TakeNewSelection();
  for (ProcedurePart* part : parts_) part->newSelection();
  return level;
}

Level Procedure::TakeWindowEvent() {
  const Level parent = WindowManager::TakeWindowEvent();
  // The parent's level is handed over because the answer of HandleSecurityKeys replaces it as the
  // result.
  return HandleSecurityKeys(event(), key_, kind_, controlQueue_, fieldQueue_, parent);
}

std::vector<std::string> Procedure::securedControls() {
  std::vector<std::string> names;
  for (const auto& control : window().controls()) {
    if (control->secured()) names.push_back(control->name());
  }
  // Nothing is merged: a control that is declared secured and also named with setSecuredControls
  // appears twice.
  names.insert(names.end(), securedControls_.begin(), securedControls_.end());
  return names;
}

void Procedure::setSecuredControls(std::vector<std::string> controls) {
  securedControls_ = std::move(controls);
}

void Procedure::setCloseButton(std::string control) { closeButton_ = std::move(control); }

void Procedure::addLookup(std::function<void()> lookup) { lookups_.push_back(std::move(lookup)); }

void Procedure::addLookupButton(std::string control, int number, std::function<void()> prime,
                                std::function<void()> takePicked) {
  lookupButtons_.push_back({std::move(control), number, std::move(prime), std::move(takePicked)});
}

void Procedure::addCalendarButton(std::string control, Date& date) {
  // A calendar button declared without a text shows the calendar's icon.
  if (ui::Control* button = window().find(control); button && button->text().empty())
    button->icon("Calendar.ico");
  // Only the address is kept, and TakeAccepted writes the chosen date through it, so the variable
  // must live as long as the procedure.
  calendarButtons_.push_back({std::move(control), &date});
}

// The part is not owned and must outlive the procedure's run. Parts are called in the order they
// were added.
void Procedure::addPart(ProcedurePart& part) { parts_.push_back(&part); }

int Procedure::runLookupButton(int number, const std::function<void()>& prime,
                               const std::function<void()>& takePicked) {
  // Must come before prime, which copies window variables into key fields and would otherwise copy
  // values from before the user's typing.
  Update();
  if (prime) prime();
  const int response = Run(number, ui::SelectRequest);
  if (response == ui::RequestCompleted && takePicked) takePicked();
  // Runs after takePicked so that the picked values are shown, and also when the lookup was
  // cancelled.
  Reset(true);
  window().display();
  return response;
}

int Procedure::callProcedure(const std::function<void()>& entry, int request,
                             const std::function<void()>& prime,
                             const std::function<void()>& takePicked) {
  // A call without a request stays one, unlike in Run(number, request), which lowers every request
  // of a user without rights.
  if (request != ui::NoRequest && rightsSum_ == 0) request = ui::ViewOnlyRequest;
  GLOBALREQUEST = static_cast<std::uint8_t>(request);
  if (prime) prime();
  entry();
  Response = GLOBALRESPONSE;
  if (Response == ui::RequestCompleted && takePicked) takePicked();
  return Response;
}

void Procedure::ApplyClassChoice(std::string_view control) {
  ui::Control& choice = window().control(control);
  // Enabled first because an earlier call may have disabled it.
  choice.enable();
  const std::string given = clip(GLO::CLASE_NOM.view());
  if (!given.empty()) {
    choice.disable();
    // Only the first letter counts: "Cobrar" gives "C" and entry 2, "Pagar" gives "P" and entry 1.
    // A letter other than P, in either case, selects entry 2.
    GLO::CLASE = given.substr(0, 1);
  } else {
    GLO::CLASE = "P";
  }
  choice.select(upper(clip(GLO::CLASE.view())) == "P" ? 1 : 2);
}

// The exception crosses the window manager on its way to runBody, so a routine in between must not
// swallow it with a catch-all.
void Procedure::EndProcedure() { throw ProcedureEnded{}; }

bool Procedure::accepted(std::string_view control) const {
  return ui::nameKey(event().control) == ui::nameKey(control);
}

}  // namespace kerv::core
