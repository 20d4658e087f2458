// The order posting window's own checks before a posting: the period, the accounting date and
// the closing date, and the refusals that keep the window open with its list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using OrderWindow = OrderWindowTest;

// One run of the window: the change made to the books, what is typed over the defaults, and the
// message the OK button must then show.
struct PeriodCase {
  const char* name;
  std::function<void()> books;  // a change of the books before the window opens
  const char* year;             // typed over the period picked (nullptr: kept)
  const char* date;             // typed accounting date (nullptr: the period's last day)
  const char* text;
  const char* caption;
};

// Reads the company's row before rewriting it, so put changes the closing date and keeps the other
// columns. A failed ASSERT leaves only this helper, not the test that called it.
void closingDate(Date d) {
  VCT.COMPANIA = kCompany;
  ASSERT_EQ(VCT.get(VCT.VCTLLAVE), 0);
  VCT.FCIERRE = d;
  ASSERT_EQ(VCT.put(), 0);
}
// Sets the closed flag of period 03 of 2031, the one period the cases work on; like closingDate,
// it needs the row that addBooks made.
void closed(int flag) {
  CPC.COMPANIA = kCompany;
  CPC.ANO = "2031";
  CPC.MES = "03";
  ASSERT_EQ(CPC.get(CPC.CPCLLAVE), 0);
  CPC.CERRADO = static_cast<std::int16_t>(flag);
  ASSERT_EQ(CPC.put(), 0);
}

TEST_P(OrderWindow, ChecksThePeriodTheDateAndTheClosingDate) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  // The rows also pin which check answers first: year 2030 with no date gets the missing fields
  // message, while the same year with the date kept gets the range message. A closing date equal
  // to the accounting date passes; one day before the period is refused.
  const PeriodCase cases[] = {
      {"no date, no such period", {}, "2030", "", "Diligencie Campos solicitados ", " Verifique"},
      {"no date", {}, nullptr, "", "Fecha Contable No esta en Rango ", " Verifique"},
      {"date after the period",
       {},
       nullptr,
       "01.04.2031",
       "Fecha Contable No esta en Rango ",
       " Verifique"},
      {"no such period", {}, "2030", nullptr, "Fecha Contable No esta en Rango ", " Verifique"},
      {"books closed before", [] { closingDate(march(1) - 1); }, nullptr, nullptr,
       "Revise parametros de Contabilizacion ", " Verifique Fecha Cierre"},
      {"period closed", [] { closed(1); }, nullptr, nullptr, "Periodo Ya Cerrado", " Verifique"},
      {"first day, books closed on it", [] { closingDate(march(1)); }, nullptr, "01.03.2031",
       "Ok para Continuar ?", "Inicio de Contabilizacion"},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from open books, closed at the end of 2031 with the period open, so a
    // change made by the case before does not leak into this one.
    closingDate(makeDate(12, 31, 2031));
    closed(0);
    if (c.books) c.books();
    auto window = open();
    pickPeriod();
    // Marks the only order, so a refusal below cannot come from an empty selection.
    user_.clickRow(kList, 1);
    if (c.year) user_.set("?GLO:ANO", c.year);
    // Typed after the period is picked, because picking it fills in the date.
    if (c.date) user_.set("?GLO:F_I", c.date);
    user_.press("?OKBUTTON");
    const ui::Message m = user_.expectMessage();
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.caption, c.caption);
    // The accepted case stops at the question: answering No must post nothing and leave the window
    // usable.
    if (m.text == "Ok para Continuar ?") {
      user_.answer(ui::No);
      EXPECT_EQ(user_.expectMessage().text, "Contabilizacion no Continuada ");
      user_.answer(ui::OK);
    } else {
      EXPECT_EQ(m.icon, ui::Warning);
      user_.answer(ui::OK);
      EXPECT_EQ(ui::nameKey(user_.focus()), "?CALLLOOKUP:2");
    }
    // After a refusal or a No the order is still listed and still marked, so the user can correct
    // the period and press OK again.
    EXPECT_EQ(user_.rowCount(kList), 1u);
    EXPECT_EQ(user_.icon(kList, 1, 2), core::kMarkedIcon);
    close(window);
  }
  // Counted after the whole loop, so not one of the cases may have written a voucher header.
  EXPECT_EQ(rowCount("MCP"), 0);
}

TEST_P(OrderWindow, RefusesAPostingWithNoOrderMarked) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  auto window = open();
  EXPECT_EQ(user_.text("?LOC:CLASE"), "Pagar");
  EXPECT_FALSE(user_.enabled("?GLO:CLASE"));
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "CE");
  pickPeriod();
  EXPECT_EQ(user_.text("?GLO:F_I"), "31.03.2031");
  // The order is listed but was not clicked. The question still comes first, and the missing mark
  // is reported only after it is answered with OK.
  user_.press("?OKBUTTON");
  EXPECT_EQ(user_.expectMessage().text, "Ok para Continuar ?");
  user_.answer(ui::OK);
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Seleccione Ordenes para Contabilizar ");
  EXPECT_EQ(m.caption, "Contabilizacion No Realizada");
  user_.answer(ui::OK);
  EXPECT_EQ(user_.rowCount(kList), 1u);
  close(window);
}

KERV_DB_TEST_SUITE(OrderWindow);

}  // namespace
}  // namespace kerv::test::orders
