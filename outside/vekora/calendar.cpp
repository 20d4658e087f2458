/*
 * Shows one month as a list of days and returns the day the user settles on. The date held by the
 * window is the single result: the list highlight, the typed entry and the month buttons all write
 * to it, and the shown month and year follow it through showMonthOf. The list keeps no rows of its
 * own but computes them from that month and year whenever it is drawn. O_CALENDAR runs the window
 * and falls back to the caller's date unless it completes with a valid one.
 */
#include "outside/vekora/calendar.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/ui/window_manager.h"

namespace vekora {
namespace {

using kerv::ui::Level;

constexpr std::array<const char*, 12> kMonths{"Enero",      "Febrero", "Marzo",     "Abril",
                                              "Mayo",       "Junio",   "Julio",     "Agosto",
                                              "Septiembre", "Octubre", "Noviembre", "Diciembre"};
constexpr std::array<const char*, 7> kWeekdays{"Domingo", "Lunes",   "Martes", "Miércoles",
                                               "Jueves",  "Viernes", "Sábado"};

class CalendarWindow : public kerv::ui::WindowManager {
 public:
  explicit CalendarWindow(kerv::Date date) : WindowManager(window_), date_(date) {
    window_.string("?Mes", monthTitle_);
    window_.button("?MesAnterior", "<<");
    window_.button("?MesSiguiente", ">>");
    // The row number is the day of the month, which is why selecting a row and reading the
    // selected one need no conversion.
    window_.list("?Dias")
        .columns({{"Día", 40, "@s10"}, {"Fecha", 40, "@d6"}})
        .from({[this] { return static_cast<std::size_t>(kerv::daysInMonth(month_, year_)); },
               [this](std::size_t day, kerv::ui::RowWriter& out) {
                 const kerv::Date d = kerv::makeDate(month_, static_cast<int>(day), year_);
                 out.cell(kWeekdays[static_cast<std::size_t>(kerv::weekday(d))])
                     .cell(std::to_string(d));
               }});
    window_.entry("?Fecha", date_, "@d6").prompt("Fecha :");
    window_.button("?Aceptar", "Aceptar");
    window_.button("?Cancelar", "Cancelar");
    // Comes last because it displays the window and selects a row, so the controls must already be
    // declared.
    showMonthOf(date_);
  }

  kerv::Date picked() const { return date_; }

  Level Init() override {
    WindowManager::Init();
    AddItem("?Cancelar", kerv::ui::RequestCancelled);
    AddItem("?Aceptar", kerv::ui::RequestCompleted);
    return Level::Benign;
  }

  Level TakeAccepted() override {
    if (on("?MesAnterior") || on("?MesSiguiente")) {
      moveMonth(on("?MesAnterior") ? -1 : 1);
    } else if (on("?Fecha")) {
      window_.update("?Fecha");
      // An emptied date leaves the list on the month it was showing.
      if (date_ > 0) showMonthOf(date_);
    } else if (on("?Dias")) {
      // A single click only moves the date to that row; a double click or Enter also closes the
      // window as completed.
      takeHighlightedDay();
      if (event().keyCode == kerv::ui::keys::MouseLeft2 ||
          event().keyCode == kerv::ui::keys::EnterKey)
        return TakeCompleted();
    } else if (on("?Aceptar")) {
      // Brings a date typed just before the button into date_ before the window completes, as
      // picked() reads it from there.
      window_.update("?Fecha");
    }
    return WindowManager::TakeAccepted();
  }

  Level TakeNewSelection() override {
    if (on("?Dias")) takeHighlightedDay();
    return WindowManager::TakeNewSelection();
  }

 private:
  bool on(std::string_view control) const {
    return kerv::ui::nameKey(event().control) == kerv::ui::nameKey(control);
  }

  // The same day of the month before or after, or that month's last day when it is shorter.
  void moveMonth(int step) {
    // The month passed can be 0 or 13, and the month and year are read back from the result:
    // January 2024 less one gives December 2023. Starting from day 1 keeps a short month from
    // spilling over; 31 March 2023 moved back then becomes 28 February.
    const kerv::Date first = kerv::makeDate(month_ + step, 1, year_);
    const int month = kerv::month(first), year = kerv::year(first);
    const int day = std::min(kerv::day(date_), kerv::daysInMonth(month, year));
    showMonthOf(kerv::makeDate(month, day, year));
  }

  void takeHighlightedDay() {
    const int day = window_.control("?Dias").selected();
    // With no row selected the date stays as it was.
    if (day > 0) date_ = kerv::makeDate(month_, day, year_);
    window_.display("?Fecha");
  }

  // The month and year are set before the display because the list's rows are computed from them,
  // and the day is selected after it, once the rows are those of the new month.
  void showMonthOf(kerv::Date date) {
    date_ = date;
    month_ = kerv::month(date);
    year_ = kerv::year(date);
    monthTitle_ =
        std::string(kMonths[static_cast<std::size_t>(month_ - 1)]) + " " + std::to_string(year_);
    window_.display();
    window_.control("?Dias").select(kerv::day(date));
  }

  kerv::ui::Window window_{"Calendario"};
  kerv::Date date_;
  int month_ = 1;
  int year_ = 1;
  std::string monthTitle_;
};

}  // namespace

kerv::Date O_CALENDAR(kerv::Date date) {
  CalendarWindow calendar(date > 0 ? date : kerv::today());
  // A cancelled window returns the argument itself, so a caller that gave 0 gets 0 back and not
  // the date of today that was shown.
  if (calendar.Run() != kerv::ui::RequestCompleted || calendar.picked() <= 0) return date;
  return calendar.picked();
}

}  // namespace vekora
