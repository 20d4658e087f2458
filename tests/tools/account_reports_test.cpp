// The concepts report and the statement of account, run from their windows as a user runs
// them, with the figures read back from the preview: the worked examples, the user's company
// and document class only, both days of the range included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/report/printer.h"
#include "platform/types/date.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tools/win_rpt_cartera.h"
#include "tools/win_rpt_cpto.h"

namespace kerv::test {
namespace {

using namespace zunel;

Date march(int day) { return makeDate(3, day, 2031); }

class AccountReportsTest : public ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<FCT_Record, FCTI_Record, IPF_Record, CIG_Record, CIGD_Record, NDC_Record,
                 PRO_Record, VSV_Record>();
    for (const char* key : {"Kerv:WinRptCpto", "Kerv:RptCpto", "Kerv:WinRptCartera",
                            "Kerv:RptCartera", "Oskup:SlcIPF", "Oskel:SlcPRO"})
      grant(key);
    GLO::CIAUSR = "01";
    GLO::CLASE_NOM = "P";
    GLO::USUARIO = "ANA";
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
    VSV.clear();
    VSV.IDVARIABLE = "RPT:Logo";
    ASSERT_EQ(VSV.add(), 0);
    for (const char* company : {"01", "02"}) {
      for (const char* imputation : {"41", "42", "43"}) {
        IPF.clear();
        IPF.COMPANIA = company;
        IPF.IMPUTACION = imputation;
        IPF.DESCRIPCION = std::string("Concepto ") + imputation;
        ASSERT_EQ(IPF.add(), 0);
      }
    }
    for (const char* party : {"P1", "P2", "P3"}) {
      PRO.clear();
      PRO.IDTERCERO = party;
      PRO.RAZONSOCIAL = std::string("Tercero ") + party;
      ASSERT_EQ(PRO.add(), 0);
    }
  }
  void TearDown() override {
    report::setSystemPrinter({});
    ProcedureTest::TearDown();
  }

  static void invoice(const char* key, const char* party, Date date, double total,
                      const char* number = "1", const char* company = "01", const char* kind = "P",
                      const char* state = "") {
    FCT.clear();
    FCT.CNSFCT = key;
    FCT.COMPANIA = company;
    FCT.CLASE = kind;
    FCT.IDTERCERO = party;
    FCT.N_FACTURA = number;
    FCT.F_FACTURA = date;
    FCT.ESTADO = state;
    FCT.VR_TOTAL = total;
    ASSERT_EQ(FCT.add(), 0);
  }
  static void item(const char* key, int n, const char* imputation, double value,
                   const char* nature) {
    FCTI.clear();
    FCTI.CNSFCT = key;
    FCTI.N_CUOTA = n;
    FCTI.IMPUTACION = imputation;
    FCTI.VR_TOTAL = value;
    FCTI.DB_CR = nature;
    ASSERT_EQ(FCTI.add(), 0);
  }
  // An order paying the invoices named.
  static void order(const char* key, const char* party, Date date, double value,
                    std::vector<const char*> pays, const char* company = "01",
                    const char* kind = "P", const char* state = "", const char* number = "7") {
    CIG.clear();
    CIG.CNSCIG = key;
    CIG.COMPANIA = company;
    CIG.CLASE = kind;
    CIG.IDTERCERO = party;
    CIG.FECHA = date;
    CIG.VALOR = value;
    CIG.ESTADO = state;
    CIG.N_CBTE = number;
    ASSERT_EQ(CIG.add(), 0);
    for (const char* invoice : pays) {
      CIGD.clear();
      CIGD.CNSCIG = key;
      CIGD.CNSFCT = invoice;
      CIGD.VALOR = value;
      ASSERT_EQ(CIGD.add(), 0);
    }
  }
  static void note(const char* key, const char* party, Date date, double value,
                   const char* noteClass = "C", const char* company = "01", const char* state = "",
                   const char* kind = "P") {
    NDC.clear();
    NDC.NDCCNS = key;
    NDC.COMPANIA = company;
    NDC.CLASE = kind;
    NDC.CLASENOTA = noteClass;
    NDC.IDTERCERO = party;
    NDC.FECHA = date;
    NDC.VALORT = value;
    NDC.ESTADO = state;
    NDC.N_NOTA = "5";
    ASSERT_EQ(NDC.add(), 0);
  }

  // The window's report over the ranges; the first page's texts.
  std::vector<std::string> report(void (*entry)(), const char* title, const char* firstField,
                                  const char* lastField, const char* first, const char* last) {
    headless::Started window = user_.start([entry] {
      entry();
      return 0;
    });
    user_.waitWindow(title);
    user_.set(firstField, first);
    user_.set(lastField, last);
    user_.set("?LOC:F_D", "01.03.2031");
    user_.set("?LOC:F_H", "31.03.2031");
    user_.press("?Button5");
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    std::vector<std::string> texts;
    if (user_.expectPreview(headless::Ms(30000)) > 0) texts = user_.previewTexts(0);
    user_.closePreview();
    user_.waitWindow(title);
    user_.close();
    user_.waitReturn(window);
    return texts;
  }
  std::vector<std::string> concepts() {
    return report(KERV_WINRPTCPTO, "Reporte de Conceptos", "?LOC:IPF_D", "?LOC:IPF_H", "41", "42");
  }
  std::vector<std::string> statement(const char* first = "P1", const char* last = "P3") {
    return report(KERV_WINRPTCARTERA, "Reporte de Cartera", "?LOC:PRO_D", "?LOC:PRO_H", first,
                  last);
  }
  // The printed lines that start with one of the codes: the code and the texts after it.
  static std::vector<std::string> lines(const std::vector<std::string>& texts,
                                        const std::vector<std::string>& codes, std::size_t width) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + width <= texts.size(); ++i) {
      bool code = false;
      for (const std::string& c : codes) code = code || texts[i] == c;
      if (!code) continue;
      std::string line = texts[i];
      for (std::size_t j = 1; j < width; ++j) line += " | " + texts[i + j];
      out.push_back(line);
    }
    return out;
  }
  static bool shows(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }

  headless::ScriptedUser user_;
  LogFolder log_;
};

TEST_P(AccountReportsTest, TheConceptsReportPrintsTheNetOfItemsOrdersAndCreditNotes) {
  invoice("F1", "P1", march(1), 800);
  item("F1", 1, "41", 1000, "DB");
  item("F1", 2, "41", 200, "CR");
  item("F1", 3, "43", 999, "DB");  // outside the concepts
  invoice("F2", "P1", march(31), 5000, "1", "02");
  item("F2", 1, "41", 5000, "DB");  // another company
  invoice("F3", "P1", march(31), 7000, "1", "01", "C");
  item("F3", 1, "41", 7000, "DB");  // the other class
  invoice("F4", "P1", makeDate(4, 1, 2031), 3000);
  item("F4", 1, "42", 3000, "DB");  // after the range
  // Orders and credit notes that never count: other company, class, state, or date.
  order("O1", "P1", march(5), 50, {}, "02");
  order("O2", "P1", march(5), 60, {}, "01", "C");
  order("O3", "P1", march(5), 70, {}, "01", "P", "A");
  order("O4", "P1", makeDate(2, 28, 2031), 80, {});
  note("N1", "P1", march(5), 90, "C", "02");
  note("N2", "P1", march(5), 95, "C", "01", "R");
  note("N3", "P1", march(5), 97, "D");

  std::vector<std::string> texts = concepts();
  EXPECT_TRUE(shows(texts, "Conceptos"));
  EXPECT_TRUE(shows(texts, "Ref - Kerv:RptCpto"));
  EXPECT_EQ(lines(texts, {"FA", "RC", "NC"}, 4),
            (std::vector<std::string>{
                "FA | Concepto 41 | 200.00 | CR", "FA | Concepto 41 | 1,000.00 | DB",
                "RC | RECIBOS DE CAJA | 0.00 | CR", "NC | NOTAS CREDITO | 0.00 | CR"}));
  EXPECT_TRUE(shows(texts, "800.00"));

  // Orders of the range on its first and last days: 900 takes the net below zero, and no
  // total line is printed.
  order("O5", "P1", march(1), 400, {});
  order("O6", "P1", march(31), 500, {});
  texts = concepts();
  EXPECT_EQ(lines(texts, {"RC"}, 3), std::vector<std::string>{"RC | RECIBOS DE CAJA | 900.00"});
  EXPECT_FALSE(shows(texts, "800.00"));
  EXPECT_FALSE(shows(texts, "-100.00"));

  // A credit note on the last day brings it to 800 - 900 - 0 ... still below: no total.
  note("N4", "P1", march(31), 25);
  texts = concepts();
  EXPECT_EQ(lines(texts, {"NC"}, 3), std::vector<std::string>{"NC | NOTAS CREDITO | 25.00"});
}

TEST_P(AccountReportsTest, TheConceptsWindowChecksItsRangesBeforeTheReport) {
  struct Case {
    const char *first, *last, *from, *to, *text;
  };
  headless::Started window = user_.start([] {
    KERV_WINRPTCPTO();
    return 0;
  });
  user_.waitWindow("Reporte de Conceptos");
  for (const Case& c :
       {Case{"", "", "02.03.2031", "01.03.2031",
             "La Fecha Inicial no Puede ser Mayor a la Fecha Final"},
        Case{"42", "41", "01.03.2031", "01.03.2031",
             "El Concepto Inicial no Puede ser Mayor al Concepto Final"},
        Case{"41", "42", "01.03.2031", "", "La Fecha Inicial no Puede ser Mayor a la Fecha Final"},
        Case{"41", "", "", "", "Diligencie los Campos en Pantalla"}}) {
    SCOPED_TRACE(c.text);
    user_.set("?LOC:IPF_D", c.first);
    user_.set("?LOC:IPF_H", c.last);
    user_.set("?LOC:F_D", c.from);
    user_.set("?LOC:F_H", c.to);
    if (std::string(c.first) == "41" && std::string(c.last).empty()) {
      // The first imputation fills a blank last one.
      user_.set("?LOC:IPF_H", "");
      user_.set("?LOC:IPF_D", "41");
      EXPECT_EQ(user_.text("?LOC:IPF_H"), "41");
    }
    user_.press("?Button5");
    const ui::Message m = user_.expectMessage();
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.caption, "Revise");
    user_.answer(ui::OK);
    EXPECT_FALSE(user_.windowOpen("Salida del Reporte"));
  }
  // A imputation the company does not have opens the lookup; leaving it keeps the entry.
  user_.set("?LOC:IPF_D", "99");
  user_.waitWindow("Imputaciones");
  user_.close();
  user_.waitWindow("Reporte de Conceptos");
  EXPECT_EQ(ui::nameKey(user_.focus()), "?LOC:IPF_D");
  user_.close();
  user_.waitReturn(window);
}

TEST_P(AccountReportsTest, TheStatementShowsOpeningBalanceDocumentsAndCurrentBalance) {
  // P1: before the period an invoice of 1000, an order of 300 on it and a credit note of
  // 100: an opening balance of 600.
  invoice("A0", "P1", makeDate(2, 10, 2031), 1000);
  order("B0", "P1", makeDate(2, 20, 2031), 300, {"A0"});
  note("C0", "P1", makeDate(2, 25, 2031), 100);
  // In the period: three invoices (on both ends of it), an order of 250, a credit note of 50.
  invoice("A1", "P1", march(1), 200, "123");
  invoice("A2", "P1", march(31), 300, "124");
  invoice("A3", "P1", march(15), 0, "125");
  order("B1", "P1", march(10), 250, {"A0", "A1"}, "01", "P", "", "88");
  note("C1", "P1", march(12), 50);
  // Never listed: a debit note, an annulled credit note, an order paying only an invoice of
  // the last day, another company's documents.
  note("C2", "P1", march(12), 11, "D");
  note("C3", "P1", march(12), 12, "C", "01", "A");
  order("B2", "P1", march(20), 13, {"A2"});
  invoice("A9", "P1", march(2), 14, "9", "02");
  order("B9", "P1", march(3), 15, {"A9"}, "02");
  // P2 has documents but no invoice in the period: it is not printed.
  invoice("A5", "P2", makeDate(2, 1, 2031), 400);
  order("B5", "P2", march(5), 100, {"A5"});

  const std::vector<std::string> texts = statement();
  EXPECT_TRUE(shows(texts, "Listado de Cuentas por Pagar"));
  EXPECT_TRUE(shows(texts, "P1  Tercero P1"));
  EXPECT_FALSE(shows(texts, "P2  Tercero P2"));
  EXPECT_TRUE(shows(texts, "600.00"));
  EXPECT_EQ(
      lines(texts, {"F", "RC", "NC"}, 5),
      (std::vector<std::string>{
          "F | 00000123 | 01.03.2031 | 200.00 | DB", "F | 00000124 | 31.03.2031 | 300.00 | DB",
          "F | 00000125 | 15.03.2031 | DB | RC", "RC | 00000088 | 10.03.2031 | 250.00 | CR",
          "NC | 00000005 | 12.03.2031 | 50.00 | CR"}));
  // 600 + 500 - 250 - 50.
  EXPECT_TRUE(shows(texts, "800.00"));
}

TEST_P(AccountReportsTest, TheReceivablesStatementListsTheReceivables) {
  GLO::CLASE_NOM = "C";
  invoice("A1", "P3", march(3), 700, "1", "01", "C");
  invoice("A2", "P3", march(3), 900, "2", "01", "P");
  const std::vector<std::string> texts = statement("P3", "P3");
  EXPECT_TRUE(shows(texts, "Listado de Cuentas por Cobrar"));
  EXPECT_TRUE(shows(texts, "700.00"));
  EXPECT_FALSE(shows(texts, "900.00"));
}

KERV_DB_TEST_SUITE(AccountReportsTest);

}  // namespace
}  // namespace kerv::test
