/*
 * Drives a posting window through a scripted user and checks when a press of its button posts,
 * refuses or asks first. SetUp stores periods, classes and voucher types; runWindow opens the
 * window on a thread of its own with the options of the test, and pressAll sets the GLO globals
 * for each case, presses the button and compares message, code, post count and focus. The last two
 * tests cover the choice of a class, which sets title and voucher type or ends the procedure.
 * Window and test share the GLO globals, so they must be set before the press that reads them.
 */
#include "core/posting_period.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "tests/core/posting_period/posting_window.h"
#include "tests/support/db_test.h"

namespace kerv::test {
namespace {

using headless::ScriptedUser;

// Takes year, month, day, while makeDate wants month, day, year. Dates can be moved by whole days,
// so first - 1 below is 28 February 2025.
Date day(int y, int m, int d) { return makeDate(m, d, y); }

class PostingPeriodTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::CPC_Record, zunel::VCF_Record, zunel::CBT_Record>();
    GLO::CIAUSR = "01";
    // March 2025 is open, April 2025 is closed and May 2025 has no row; the cases below rely on
    // these three states.
    period("2025", "03", day(2025, 3, 1), day(2025, 3, 31), 0);
    period("2025", "04", day(2025, 4, 1), day(2025, 4, 30), 1);
    period("2024", "3", day(2024, 3, 1), day(2024, 3, 31), 0);  // a month stored as typed
    const Date now = today();
    char y[8], m[8];
    std::snprintf(y, sizeof y, "%04d", year(now));
    std::snprintf(m, sizeof m, "%02d", month(now));
    // Day 0 of the next month stands for the last day of this one: in June the call is makeDate(7,
    // 0, y), which is 30 June. The current month is stored open so that one case can post without
    // a question.
    period(y, m, makeDate(month(now), 1, year(now)), makeDate(month(now) + 1, 0, year(now)), 0);
    classRow("P", "CP", "OE");
    classRow("C", "CC", "OI");
    classRow("D", "ZZ", "");  // its voucher type has no CBT row
    // OI, the order voucher type of class C, gets no row here, just as ZZ gets none; the test of a
    // missing voucher type needs both gaps.
    for (const char* type : {"CP", "CC", "OE"}) voucherType(type);
  }
  static void period(const char* y, const char* m, Date first, Date last, int closed) {
    zunel::CPC.clear();
    zunel::CPC.COMPANIA = "01";
    zunel::CPC.ANO = y;
    zunel::CPC.MES = m;
    zunel::CPC.F_INICIAL = first;
    zunel::CPC.F_FINAL = last;
    zunel::CPC.CERRADO = static_cast<std::int16_t>(closed);
    ASSERT_EQ(zunel::CPC.add(), 0);
  }
  static void classRow(const char* cls, const char* commitments, const char* orders) {
    zunel::VCF.clear();
    zunel::VCF.CLASE = cls;
    zunel::VCF.COMPROBANTE = commitments;
    zunel::VCF.CBTE_CIG = orders;
    ASSERT_EQ(zunel::VCF.add(), 0);
  }
  static void voucherType(const char* type) {
    zunel::CBT.clear();
    zunel::CBT.COMPANIA = "01";
    zunel::CBT.COMPROBANTE = type;
    ASSERT_EQ(zunel::CBT.add(), 0);
  }
};

// The parameters of one press of the posting button and what it should give.
struct Press {
  const char* what;
  const char* voucherType;
  const char* ano;
  const char* mes;
  Date date;
  Date closing;
  // The result of the check: 0 lets the posting go on, 1 is a required field left blank, 2 a date
  // outside the period, 3 a closing date too early, 4 a period not found and 5 a closed period.
  int code;
  const char* text;  // the refusal's text, or the question's; "" none
  const char* caption;
  ui::Icon icon;
  ui::Button answer;  // to the question
  int posts;
  const char* focus;  // after the press; "" not checked
};

// Opens the posting window with the check's options and presses the posting button once per
// case, with the globals of the case.
void pressAll(PostingWindow& window, ScriptedUser& screen, const std::vector<Press>& presses) {
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    // All five globals are set again for each case, because a check that passes may have rewritten
    // the year and month of the case before.
    GLO::COMPROBANTE = p.voucherType;
    GLO::ANO = p.ano;
    GLO::MES = p.mes;
    GLO::F_I = p.date;
    GLO::FCIERRE = p.closing;
    // The window counts its posts over all presses, so a case is judged by the difference from
    // this starting value.
    const int posted = window.posts;
    screen.press("?OKBUTTON");
    if (*p.text) {
      const ui::Message m = screen.expectMessage();
      EXPECT_EQ(m.text, p.text);
      EXPECT_EQ(m.caption, p.caption);
      EXPECT_EQ(m.icon, p.icon);
      // A message with code 0 is the question whether to post in a month that is not the current
      // one; with another code it is a refusal, which offers nothing but OK.
      if (p.code == 0) {
        EXPECT_EQ(m.buttons, ui::Yes | ui::No);
        EXPECT_EQ(m.defaultButton, ui::No);
        screen.answer(p.answer);
      } else {
        EXPECT_EQ(m.buttons, ui::OK);
        screen.answer(ui::OK);
      }
    }
    // Catches a message the case did not announce as well as a second one after the answer.
    EXPECT_FALSE(screen.messagePending());
    EXPECT_EQ(window.code, p.code);
    EXPECT_EQ(window.posts - posted, p.posts);
    if (*p.focus) {
      EXPECT_EQ(ui::nameKey(screen.focus()), ui::nameKey(p.focus));
    }
  }
}

// Runs one window for a whole list of cases. The window lives on the stack of the started lambda,
// so the pointer is good only until Run returns; that is why the screen is closed after pressAll
// and not before.
template <class Configure>
void runWindow(const std::vector<Press>& presses, Configure configure) {
  ScriptedUser screen;
  PostingWindow* window = nullptr;
  std::atomic<bool> ready{false};
  auto run = screen.start([&] {
    GLO::CLASE = "P";
    PostingWindow w;
    // The options are changed before Run, so they hold from the first press on.
    configure(w.check);
    window = &w;
    // Set after the pointer and before Run, so once the window shows on the screen the pointer can
    // be used.
    ready = true;
    return w.Run();
  });
  screen.waitWindow("Contabilizacion de Compromisos por Pagar");
  ASSERT_TRUE(ready);
  pressAll(*window, screen, presses);
  screen.close();
  screen.waitReturn(run);
}

constexpr auto W = ui::Warning;
constexpr auto Q = ui::Icon::Question;
constexpr const char* kNotCurrent =
    "Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar ?";

TEST_P(PostingPeriodTest, TheStandardCheckGivesEachCodeItsMessage) {
  // The cases also fix which refusal wins when several apply. A missing period gives 4 although
  // the closing date is early, and a closed one gives 5 although date and closing date are both
  // wrong. The closing date is not held against the posting date: 1 March passes with a date of 31
  // March.
  const Date first = day(2025, 3, 1), last = day(2025, 3, 31);
  const char* diligencie = "Diligencie Campos solicitados ";
  const char* fuera = "Fecha no Esta en Periodo ";
  const char* cierre = "Revise parametros de Contabilizacion ";
  runWindow(
      {
          {"blank voucher type", "", "2025", "03", first, first, 1, diligencie, " Verifique", W,
           ui::OK, 0, "?GLO:CLASE"},
          {"blank date is outside the period", "CP", "2025", "03", 0, first, 2, fuera, " Verifique",
           W, ui::OK, 0, "?GLO:CLASE"},
          {"blank month finds no period", "CP", "2025", "", first, first, 4,
           "Periodo No Encontrado", " Verifique", W, ui::OK, 0, ""},
          {"month 3 is not 03", "CP", "2025", "3", first, first, 4, "Periodo No Encontrado",
           " Verifique", W, ui::OK, 0, ""},
          {"day before the period", "CP", "2025", "03", first - 1, first, 2, fuera, " Verifique", W,
           ui::OK, 0, ""},
          {"day after the period", "CP", "2025", "03", last + 1, first, 2, fuera, " Verifique", W,
           ui::OK, 0, ""},
          {"closing date a day early", "CP", "2025", "03", first, first - 1, 3, cierre,
           " Verifique Fecha Cierre", W, ui::OK, 0, ""},
          {"closing date early, period missing", "CP", "2025", "05", first, first - 1, 4,
           "Periodo No Encontrado", " Verifique", W, ui::OK, 0, ""},
          {"closed and date outside", "CP", "2025", "04", first, first - 100, 5,
           "Periodo Ya Cerrado", " Verifique", W, ui::OK, 0, ""},
          {"first day, another month: No", "CP", "2025", "03", first, first, 0, kNotCurrent,
           "Revise", Q, ui::No, 0, "?OKBUTTON"},
          {"last day, another month: Yes", "CP", "2025", "03", last, first, 0, kNotCurrent,
           "Revise", Q, ui::Yes, 1, ""},
      },
      [](core::PostingPeriodCheck&) {});
}

TEST_P(PostingPeriodTest, TheCurrentMonthPostsWithoutAskingAndAPassRewritesThePeriod) {
  const Date now = today();
  char y[8], m[8];
  std::snprintf(y, sizeof y, "%04d", year(now));
  std::snprintf(m, sizeof m, "%02d", month(now));
  runWindow({{"current month", "CP", y, m, now, now, 0, "", "", W, ui::OK, 1, ""},
             {"stored month 3", "CP", "2024", "3", day(2024, 3, 9), day(2024, 3, 1), 0, kNotCurrent,
              "Revise", Q, ui::Yes, 1, ""}},
            [](core::PostingPeriodCheck&) {});
  // These are the values of the last case: it went in with month 3, matched the row stored as 3,
  // and the pass wrote the month back with two digits.
  EXPECT_EQ(GLO::MES.clip(), "03");
  EXPECT_EQ(GLO::ANO.clip(), "2024");
}

// With missingPeriodIsCode4 off, the absent May 2025 no longer gives code 4: a date of 2 May gives
// 2 and a blank date gives 1. A closed period is still refused with 5.
TEST_P(PostingPeriodTest, TheOrderWindowChecksAMissingPeriodOnItsBlankValues) {
  const char* rango = "Fecha Contable No esta en Rango ";
  runWindow(
      {
          {"missing period with a date", "CP", "2025", "05", day(2025, 5, 2), day(2025, 1, 1), 2,
           rango, " Verifique", W, ui::OK, 0, "?CALLLOOKUP:2"},
          {"missing period, blank date", "CP", "2025", "05", 0, day(2025, 1, 1), 1,
           "Diligencie Campos solicitados ", " Verifique", W, ui::OK, 0, "?CALLLOOKUP:2"},
          {"closed", "CP", "2025", "04", day(2025, 4, 2), day(2025, 4, 1), 5, "Periodo Ya Cerrado",
           " Verifique", W, ui::OK, 0, ""},
          {"another month posts unasked", "CP", "2024", "3", day(2024, 3, 9), day(2024, 3, 1), 0,
           "", "", W, ui::OK, 1, ""},
      },
      [](core::PostingPeriodCheck& c) {
        c.missingPeriodIsCode4 = false;
        c.rewritePeriod = false;
        c.askWhenNotCurrentMonth = false;
        c.refusalFocus = "?CALLLOOKUP:2";
        // Messages are indexed by result code, so this replaces one text and leaves its caption
        // and the other messages as they were.
        c.messages[core::kDateOutsidePeriod].text = "Fecha Contable No esta en Rango ";
      });
  EXPECT_EQ(GLO::MES.clip(), "3");  // used as typed
}

TEST_P(PostingPeriodTest, OtherWindowsChooseTheFieldsTheOrderTheIconsAndTheQuestion) {
  const Date first = day(2025, 3, 1);
  // The document number is not part of a Press, so it is set here for the whole run; blank, it
  // gives code 1 once it is among the required fields.
  GLO::NRODOCTO = "";
  runWindow(
      {
          {"blank document number", "CP", "2025", "03", first, first, 1,
           "Diligencie Campos solicitados ", " Verifique", ui::Icon::Information, ui::OK, 0, ""},
          {"closed with an early closing date", "CP", "2025", "04", day(2025, 4, 2), first, 3,
           "Revise parametros de Contabilizacion ", " Verifique Fecha Cierre",
           ui::Icon::Information, ui::OK, 0, ""},
      },
      [](core::PostingPeriodCheck& c) {
        // The bit is added to the fields already required, so the voucher type and the others of
        // the default are kept.
        c.requiredFields |= core::kRequireDocumentNumber;
        // In this order an early closing date wins over a closed period: April with a closing date
        // of 1 March gives 3, where the standard check answers 5.
        c.order = core::PeriodCheckOrder::DateClosedClosing;
        for (core::PostingMessage& m : c.messages) m.icon = ui::Icon::Information;
      });
  GLO::NRODOCTO = "Automatico";
  runWindow({{"question of the deferred windows", "CP", "2025", "03", first, first, 0,
              "Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar", "Revise", W,
              ui::Yes, 1, ""}},
            [](core::PostingPeriodCheck& c) {
              c.requiredFields |= core::kRequireDocumentNumber;
              // The question has its own text, caption and icon, apart from the messages indexed
              // by code. This text lacks the final question mark of the default, and the
              // comparison is exact.
              c.question = {"Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar",
                            "Revise", ui::Warning};
            });
}

TEST_P(PostingPeriodTest, SetClassGivesTheTitleAndTheVoucherTypeOfTheClass) {
  ScriptedUser screen;
  PostingWindow* window = nullptr;
  auto run = screen.start([&] {
    GLO::CLASE = "P";
    PostingWindow w;
    window = &w;
    return w.Run();
  });
  screen.waitWindow("Contabilizacion de Compromisos por Pagar");
  EXPECT_EQ(screen.text("?LOC:CLASE"), "Pagar");
  EXPECT_EQ(screen.selected("?GLO:CLASE"), 1);
  EXPECT_EQ(GLO::COMPROBANTE.clip(), "CP");
  EXPECT_EQ(GLO::TIPOFCT.clip(), "P");
  // Choosing Cobrar moves the class from P to C, and title, text, voucher type and TIPOFCT must
  // all follow while the window stays open.
  screen.set("?GLO:CLASE", "Cobrar");
  EXPECT_EQ(screen.title(), "Contabilizacion de Compromisos por Cobrar");
  EXPECT_EQ(screen.text("?LOC:CLASE"), "Cobrar");
  EXPECT_EQ(GLO::COMPROBANTE.clip(), "CC");
  EXPECT_EQ(GLO::TIPOFCT.clip(), "C");
  EXPECT_FALSE(window->ended);
  screen.close();
  EXPECT_EQ(screen.waitReturn(run), ui::RequestCancelled);
}

TEST_P(PostingPeriodTest, WithoutAVoucherTypeSetClassEndsTheProcedure) {
  struct Case {
    const char* cls;
    // A pointer to a member picks the column of the class row that supplies the voucher type:
    // COMPROBANTE for commitments, CBTE_CIG for orders.
    CText<21> zunel::VCF_Record::*column;
    const char* title;
  };
  // Three ways to have no voucher type: D names ZZ, which has no CBT row; X has no class row at
  // all; C names OI in the order column, again without a CBT row. D and X are neither payable nor
  // receivable, so their title is the base title and a blank.
  for (const Case& c : {Case{"D", &zunel::VCF_Record::COMPROBANTE, "Contabilizacion "},
                        Case{"X", &zunel::VCF_Record::COMPROBANTE, "Contabilizacion "},
                        Case{"C", &zunel::VCF_Record::CBTE_CIG, "Ordenes de Ingreso"}}) {
    SCOPED_TRACE(c.cls);
    ScriptedUser screen;
    std::atomic<bool> ended{false};
    std::string title;
    auto run = screen.start([&] {
      GLO::CLASE = c.cls;
      GLO::TIPOFCT = "";
      PostingWindow w;
      w.classOptions.baseTitle = "Contabilizacion";
      w.classOptions.payableTitle = "Ordenes de Egreso";
      w.classOptions.receivableTitle = "Ordenes de Ingreso";
      w.classOptions.voucherTypeColumn = c.column;
      const int response = w.Run();
      // The window is gone once the lambda returns, so its state and title are copied out here and
      // read after waitReturn.
      ended = w.ended.load();
      title = w.w.title();
      return response;
    });
    const ui::Message m = screen.expectMessage();
    EXPECT_EQ(m.text, "Indique Comprobante en Parametros");
    EXPECT_EQ(m.caption, "Revise");
    EXPECT_EQ(m.icon, ui::Stop);
    screen.answer(ui::OK);
    screen.waitReturn(run);
    EXPECT_TRUE(ended);
    EXPECT_EQ(title, c.title);
    // A type that was not found must not stay behind: for D the global ends blank and does not
    // keep ZZ.
    EXPECT_TRUE(GLO::COMPROBANTE.blank());
  }
}

KERV_DB_TEST_SUITE(PostingPeriodTest);

}  // namespace
}  // namespace kerv::test
