/*
 * Runs a request window for a code range and a date range, with the table lookup, the checks and
 * the report supplied as callbacks in the options. The constructor declares the controls, and
 * TakeAccepted, after the base class has had the event, sends each control to its action. Typed
 * codes and lookup buttons both end in the LOC fields that the report receives.
 */
#include "tools/range_report_window.h"

#include <utility>

#include "outside/vekora/calendar.h"
#include "platform/ui/request.h"

namespace kerv::tools {

// The base is built before options is moved from, so key and title are still there to read.
RangeReportWindow::RangeReportWindow(RangeReportWindowOptions options)
    : Procedure(options.key, options.title), options_(std::move(options)) {
  ui::Window& w = window();
  w.prompt("?PROMPT3", "Desde :");
  w.prompt("?PROMPT4", "Hasta :");
  w.entry(options_.firstField, LOC.FIRST, "@s16").prompt(options_.rangePrompt).secure();
  w.button("?CallLookup", "...").secure();
  w.entry(options_.lastField, LOC.LAST, "@s16").secure();
  w.button("?CallLookup:2", "...").secure();
  w.entry("?LOC:F_D", LOC.F_D, "@d6.").prompt("Fecha :").secure();
  w.button("?Button3", "C").secure();
  w.entry("?LOC:F_H", LOC.F_H, "@d6.").secure();
  w.button("?Button4", "C").secure();
  w.button("?Button5", "Reporte").secure();
  w.button("?Button6", "Salir", "Exits.ico").secure();
  setCloseButton("?Button6");
  // Registered twice because TakeAccepted uses lookup 1 for the first code and lookup 2 for the
  // last.
  addLookup(options_.lookup);
  addLookup(options_.lookup);
  // The first day's button is not registered here: TakeAccepted opens its calendar itself, since
  // it must also fill an empty last day.
  addCalendarButton("?Button4", LOC.F_H);
}

ui::Level RangeReportWindow::TakeAccepted() {
  const ui::Level level = Procedure::TakeAccepted();
  const std::string control = ui::nameKey(event().control);
  if (control == ui::nameKey(options_.firstField)) {
    if (codeTyped(control, LOC.FIRST, 1)) fillLast();
  } else if (control == ui::nameKey(options_.lastField)) {
    codeTyped(control, LOC.LAST, 2);
  } else if (control == "?CALLLOOKUP") {
    lookupButton(LOC.FIRST, 1);
    fillLast();
  } else if (control == "?CALLLOOKUP:2") {
    lookupButton(LOC.LAST, 2);
  } else if (control == "?BUTTON3") {
    Update();
    LOC.F_D = vekora::O_CALENDAR(LOC.F_D);
    if (LOC.F_H == 0) LOC.F_H = LOC.F_D;
    window().display();
  } else if (control == "?BUTTON5") {
    Update();
    if (!options_.check || options_.check(LOC.FIRST.clip(), LOC.LAST.clip(), LOC.F_D, LOC.F_H)) {
      options_.report(LOC.FIRST.clip(), LOC.LAST.clip(), LOC.F_D, LOC.F_H);
    } else {
      window().setFocus("?Button5");
    }
    window().display();
  }
  return level;
}

bool RangeReportWindow::codeTyped(const std::string& control, CText<17>& code, int lookup) {
  window().update(control);
  // A blank code is accepted without a fetch. When the fetch fails, the lookup opens, and leaving
  // it without a choice puts the focus back on the field.
  if (code.blank() || options_.fetch(code.clip())) return true;
  if (runLookupButton(
          lookup, [] {}, [&] { code = options_.picked(); }) != ui::RequestCompleted) {
    window().setFocus(control);
    return false;
  }
  return true;
}

void RangeReportWindow::lookupButton(CText<17>& code, int lookup) {
  runLookupButton(
      lookup, [&] { options_.fetch(code.clip()); }, [&] { code = options_.picked(); });
}

void RangeReportWindow::fillLast() {
  Reset(true);
  if (LOC.LAST.blank()) LOC.LAST = LOC.FIRST;
  window().display();
}

}  // namespace kerv::tools
