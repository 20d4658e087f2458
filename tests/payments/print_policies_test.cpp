// Printing an order by its print policy: the Word route with its items valued by marker or by
// kind, the settings that stop it, the policy's own library and the whole-run library.
#include "payments/print_policies.h"

#include <gtest/gtest.h>

#include "outside/plimo/amount_words.h"
#include "outside/word/docx_pdf.h"
#include "platform/report/program_run.h"
#include "platform/types/date.h"
#include "platform/types/picture.h"
#include "tests/payments/print_books.h"

namespace kerv::test::payments {
namespace {

using kerv::payments::MergeValues;
using kerv::payments::PolicyPrint;

// Each test prints order O1 through PolicyPrint and then checks what the print left behind: the
// recorded Word calls, the lines written by the sample library, or the message shown. SetUp adds
// the order once, and a test varies the outcome through the policy, its items and the settings.
// run() starts the print and waits for its error flag. Tests that expect a message start the print
// themselves, because the message has to be answered between the start and the wait.
class PrintPolicies : public PrintBooks {
 protected:
  void SetUp() override {
    PrintBooks::SetUp();
    // The cents are deliberate test data: the numeric marker prints 2500000.75, while the amount
    // in words ends at DOS MILLONES QUINIENTOS MIL.
    order("O1", "P1", {{"F1", "A-100", 2500000.75, "CHEQUE"}});
    // The beneficiary differs from the payee's registered name, so the tests can tell whether a
    // value came from the order or from the payee.
    sql("UPDATE CIG SET NOM_BENEFICIARIO = 'Suministros del Norte' WHERE CNSCIG = 'O1'");
  }
  // A failed ASSERT leaves only this helper, as in any void function under GoogleTest; the calling
  // test records the failure and carries on with its next statement.
  static void sql(const std::string& statement) {
    WDUM.clear();
    ASSERT_EQ(WDUM.sql(statement), 0) << data::lastError().driverMessage;
  }

  // Loads the order's rows into the thread's buffers and prints it by the policy, as the
  // per-order frames do; returns the error flag.
  static int printOrder(const char* policy, MergeValues values = MergeValues::ByMarker) {
    // The reads depend on each other: the order row supplies the payee's key, and the order's line
    // supplies the bank's key. Moving a lookup ahead of the row it takes its key from would search
    // with whatever the buffer held before.
    CIG.clear();
    CIG.CNSCIG = "O1";
    CIG.get(CIG.CIGLLAVE0);
    PRO.clear();
    PRO.IDTERCERO = CIG.IDTERCERO.clip();
    PRO.get(PRO.PROLLAVE);
    // One next() loads a single line, which is enough because SetUp gives O1 just one.
    CIGD.sql("SELECT * FROM CIGD WHERE CNSCIG = 'O1'");
    CIGD.next();
    BCO.clear();
    BCO.BANCO = CIGD.BANCO.clip();
    BCO.get(BCO.BCOLLAVE);
    // Asking for a message about a missing policy is tied to valuing by kind, so the default
    // ByMarker runs stay silent when the policy does not exist.
    PolicyPrint print({.values = values, .tellMissingPolicy = values == MergeValues::ByKind});
    print.LoadPolicySettings(policy);
    // The flag is set while the settings load, so an unusable setting returns 1 before
    // PrintVoucher can start Word. A missing policy is not an error here: the NOHAY case below
    // gets 0.
    if (print.settings().error != 0) return 1;
    print.PrintVoucher();
    return 0;
  }
  int run(const char* policy, MergeValues values = MergeValues::ByMarker) {
    return user_.waitReturn(user_.start([policy, values] { return printOrder(policy, values); }));
  }
};

// The items are added with CNS 2 ahead of CNS 1, yet &BENEFICIARIO& is replaced before &NIT&, so
// CNS sets the order and not insertion. The marker "valor" is found in lower case and keeps its
// spelling in the call. OTRO has no value of its own and is replaced by an empty text, hence the
// two spaces in its expected line.
TEST_P(PrintPolicies, TheWordRouteMergesTheItemsByMarkerInTheirOrder) {
  policy("CHEQUE", "ole", "CHEQUE",
         {{2, "NIT"},
          {1, "BENEFICIARIO"},
          {3, "VALORLETRAS"},
          {4, "valor"},
          {5, "OTRO"},
          {6, "BANCO"},
          {7, "CUENTA"},
          {8, "RAZONSOCIAL"}});
  EXPECT_EQ(run("CHEQUE"), 0);
  const std::string path = templatePath("CHEQUE");
  // The whole sequence is compared, so order counts: the document is printed before it is saved,
  // and it is saved under the template's path plus "bak", which leaves the template itself
  // available for the next order.
  EXPECT_EQ(
      calls_.lines(),
      (std::vector<std::string>{
          "Iniciar", "Mostrar 1", "AbrirArchivo " + path,
          "Reemplazar &BENEFICIARIO& Suministros del Norte 0 0", "Reemplazar &NIT& 830045612 0 0",
          "Reemplazar &VALORLETRAS& DOS MILLONES QUINIENTOS MIL 0 0",
          "Reemplazar &valor& 2500000.75 0 0", "Reemplazar &OTRO&  0 0",
          "Reemplazar &BANCO& BANCOLOMBIA 0 0", "Reemplazar &CUENTA& 03012345678 0 0",
          "Reemplazar &RAZONSOCIAL& Suministros Industriales del Norte S.A.S. 0 0", "Imprimir 1",
          "Guardar " + path + "bak 0 \"\" \"\" 0", "Cerrar", "Salir"}));
  // The document saved is one LibreOffice reads, every marker filled with the order's values
  // (the only conversion of the suite: LibreOffice takes seconds to start).
  std::string why;
  // The recorded calls show what was asked of Word, not that markers split across two runs were
  // really filled; the saved file has to be read back for that. ASSERT is used because the steps
  // below need the PDF.
  ASSERT_TRUE(word::convertToPdf(path + "bak", (folder() / "cheque.pdf").string(), why)) << why;
  const std::string pdftotext = report::findProgram("pdftotext");
  ASSERT_FALSE(pdftotext.empty()) << "pdftotext (poppler-utils) is not installed";
  ASSERT_EQ(report::runProgram({pdftotext, "-layout", (folder() / "cheque.pdf").string(),
                                (folder() / "cheque.txt").string()}),
            0);
  const std::string text = bankfiles::bytesOf(folder() / "cheque.txt");
  // The template writes each marker's name and a colon before the marker itself, so finding "NIT:
  // 830045612" shows that the value landed in its own place. For OTRO only the label can be looked
  // for.
  for (const char* value : {"BENEFICIARIO: Suministros del Norte", "NIT: 830045612",
                            "VALORLETRAS: DOS MILLONES QUINIENTOS MIL", "valor: 2500000.75",
                            "OTRO:", "BANCO: BANCOLOMBIA", "CUENTA: 03012345678",
                            "RAZONSOCIAL: Suministros Industriales del Norte S.A.S."}) {
    EXPECT_NE(text.find(value), std::string::npos) << value << " in:\n" << text;
  }
  // Neither the template's fixed text nor the expected values contain an ampersand, so one found
  // here would belong to a marker left whole or in part.
  EXPECT_EQ(text.find('&'), std::string::npos) << text;
}

// Either the setting or the policy's own mode can choose Word. The setting accepts lower case and
// trailing blanks, but not a leading blank or letters around OLE; the mode "Word OLE" is accepted
// with other text before it. Turning the print switch to "N" drops print, close and quit, which
// takes eight calls down to five.
TEST_P(PrintPolicies, TheModeDecidesWhetherWordRuns) {
  struct Case {
    const char* wordOle;
    const char* ambiente;
    const char* printSwitch;
    std::size_t calls;  // 0: no document
  } cases[] = {
      {"ole  ", "", "T", 8},      // start, show, open, one replace, print, save, close, quit
      {"N", "Word OLE", "N", 5},  // saved and left open: no print, no close
      {"XOLEX", "", "T", 0},     {" OLE", "", "T", 0}, {"N", "", "T", 0},
  };
  policy("CHEQUE", "", "CHEQUE", {{1, "NIT"}});
  for (const Case& c : cases) {
    setting("Vupt:WordOLE", c.wordOle);
    setting("Vupt:CertImprime", c.printSwitch);
    sql(std::string("UPDATE PLT SET AMBIENTE = '") + c.ambiente + "'");
    // The recorder adds up calls across runs, so without this each count would include those of
    // the earlier cases.
    calls_.clear();
    EXPECT_EQ(run("CHEQUE"), 0);
    EXPECT_EQ(calls_.lines().size(), c.calls) << c.wordOle << " / " << c.ambiente;
  }
}

// Each stop has its own cause: a blank Word setting, a policy without a template, and a template
// name that leads out of the folder. The last two put "N" in the setting, so that the policy's
// mode OLE chooses Word and the check reaches the document. The message shows the path as built
// from folder, template name and ".DOC", which for an empty name gives "/.DOC".
TEST_P(PrintPolicies, UnusableSettingsStopTheOrder) {
  policy("CHEQUE", "OLE", "CHEQUE", {{1, "NIT"}});
  policy("SINDOC", "OLE", "", {{1, "NIT"}});
  policy("FUERA", "OLE", "../CHEQUE", {{1, "NIT"}});
  struct Case {
    const char* policy;
    const char* wordOle;
    std::string text;
    const char* caption;
  } cases[] = {
      {"CHEQUE", "", "Debe Definirla en Variables Generales (OLE) ", "Vupt:WordOLE"},
      {"SINDOC", "N", "Documento " + folder().string() + "/.DOC", "No existe"},
      {"FUERA", "N", "Documento " + folder().string() + "/../CHEQUE.DOC", "No existe"},
  };
  for (const Case& c : cases) {
    setting("Vupt:WordOLE", c.wordOle);
    calls_.clear();
    // Capturing the case by reference is sound only because waitReturn ends the print within the
    // same pass of the loop.
    auto started = user_.start([&c] { return printOrder(c.policy); });
    const ui::Message m = user_.expectMessage();
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.caption, c.caption);
    user_.answer(ui::OK);
    EXPECT_EQ(user_.waitReturn(started), 1) << c.policy;
    EXPECT_TRUE(calls_.lines().empty());
  }
  // A missing policy prints nothing and says nothing.
  calls_.clear();
  EXPECT_EQ(run("NOHAY"), 0);
  EXPECT_TRUE(calls_.lines().empty());
  EXPECT_FALSE(user_.messagePending());
}

// LIBRERIA is left blank at first, so the library that prints is the one named like the policy,
// CBTEPAGO. A name with a path in it is refused with a message, and the count of printed lines
// stays at one.
TEST_P(PrintPolicies, APolicyLibraryIsABareNameInTheFormatFolder) {
  policy("CBTEPAGO", "", "CHEQUE", {{1, "NIT"}}, 1, "PRN1", "RUTINA");
  EXPECT_EQ(run("CBTEPAGO"), 0);
  EXPECT_EQ(printed("CBTEPAGO").size(), 1u);
  EXPECT_TRUE(calls_.lines().empty());  // the library route never merges

  sql("UPDATE PLT SET LIBRERIA = '../CBTEPAGO'");
  auto started = user_.start([] { return printOrder("CBTEPAGO"); });
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Error de Ejecución del DLL : 0" + folder().string() + "/../CBTEPAGO.so");
  EXPECT_EQ(m.caption, "Revise");
  user_.answer(ui::OK);
  user_.waitReturn(started);
  EXPECT_EQ(printed("CBTEPAGO").size(), 1u);

  // "%Sincodigo%" or a blank routine: the Word route.
  sql("UPDATE PLT SET LIBRERIA = '', CODIGO = '%Sincodigo%', AMBIENTE = 'OLE'");
  EXPECT_EQ(run("CBTEPAGO"), 0);
  EXPECT_FALSE(calls_.lines().empty());
}

// Three queued keys give one printed line, "R|O1|O2|O3", so the library is called once for the run
// and not once per order. The page files go after a successful call and stay after a failed one.
TEST_P(PrintPolicies, AWholeRunLibraryTakesTheQueueAndItsPagesAreRemoved) {
  for (const char* key : {"O1", "O2", "O3"}) queue(key);
  // Counts how many of the four page files still exist, from 0 to 4; the names start with "pagina"
  // because SetUp points VEK::TMPFILE there.
  const auto pages = [this] {
    int left = 0;
    for (const char* page : {"pagina.wsy", "pagina001.wmf", "pagina002.wmf", "pagina003.wmf"})
      left += std::filesystem::exists(folder() / page);
    return left;
  };
  const auto writePages = [this] {
    for (const char* page : {"pagina.wsy", "pagina001.wmf", "pagina002.wmf", "pagina003.wmf"})
      std::ofstream(folder() / page) << "x";
  };
  writePages();
  GLO::STRING99 = "R";
  auto started = user_.start([] {
    PolicyPrint print({});
    // The callback is what would print order by order; it fails the test if the whole-run route
    // ever falls back to it.
    print.PrintWithFormat("CBTEPAGO", [] { ADD_FAILURE() << "no per-order frame"; });
    return 0;
  });
  user_.waitReturn(started);
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"R|O1|O2|O3"}));
  EXPECT_EQ(pages(), 0);

  writePages();
  auto failed = user_.start([] {
    PolicyPrint print({});
    // No NOHAY library was copied into the folder, so the load fails. The message ends with the
    // routine looked for, the format's name plus "_F".
    print.CallFormatLibrary("NOHAY");
    return 0;
  });
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Error de Ejecución del DLL : 2" + folder().string() + "/NOHAY.soNOHAY_F");
  EXPECT_EQ(m.icon, ui::Icon::Question);
  user_.answer(ui::OK);
  user_.waitReturn(failed);
  EXPECT_EQ(pages(), 4);
}

// Kind, table and field names match without regard to case, as "archivo" and "pro" show. An
// unknown table puts its error text into the document. The unknown function OTRA and the kind
// "Texto" cause no replacement, so eight items give six calls.
TEST_P(PrintPolicies, ItemsValuedByKind) {
  policy("WORD", "OLE", "WORD",
         {{1, "CONST", "Constante", "Bogotá D.C."},
          {2, "NOMBRE", "archivo", "", "pro", "razonsocial"},
          {3, "MALA", "Archivo", "", "XYZ", "NOMBRE"},
          {4, "TERCERO", "Funcion", "", "", "", "buscardsc(IDTERCERO, RAZONSOCIAL, CIG, PRO)"},
          {5, "FECHA", "Funcion", "", "", "", "fechasys()"},
          {6, "OTRA", "Funcion", "", "", "", "otra(A,B)"},
          {7, "LIBRE", "Texto"},
          {8, "UNO", "Funcion", "", "", "", "buscardsc(VALOR)"}});
  auto started = user_.start([] { return printOrder("WORD", MergeValues::ByKind); });
  // The message comes up in the middle of the merge. Once it is answered the merge goes on, and
  // UNO is replaced by an empty text.
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "La función en UNO debe tener al menos dos parámetros");
  EXPECT_EQ(m.caption, "");
  user_.answer(ui::OK);
  user_.waitReturn(started);
  const std::vector<std::string> lines = calls_.lines();
  // Drops start, show and open at the front and print, save, close and quit at the end, so the
  // slice needs a run that recorded at least those seven calls.
  const std::vector<std::string> replaced(lines.begin() + 3, lines.end() - 4);
  EXPECT_EQ(replaced, (std::vector<std::string>{
                          "Reemplazar &CONST& Bogotá D.C. 0 0",
                          "Reemplazar &NOMBRE& Suministros Industriales del Norte S.A.S. 0 0",
                          "Reemplazar &MALA& XYZ.NOMBRE No encontrado en la Base de Datos 0 0",
                          "Reemplazar &TERCERO& Suministros Industriales del Norte S.A.S. 0 0",
                          "Reemplazar &FECHA& " +
                              kerv::format(static_cast<double>(kerv::today()), "@d6.") + " 0 0",
                          "Reemplazar &UNO&  0 0"}));
}

KERV_DB_TEST_SUITE(PrintPolicies);

// Blanks after a comma are kept in the argument, the eleventh and later arguments are dropped, and
// each one is cut at 20 characters: UN_CAMPO_DE_MAS_DE_VEINTE_LETRAS becomes UN_CAMPO_DE_MAS_DE_V.
// A text without parentheses gives a count of 0.
TEST(PrintFunctions, ArgumentsSplitAtCommasUpToTen) {
  struct Case {
    const char* function;
    std::vector<std::string> arguments;
  } cases[] = {
      {"buscardsc(VALOR)", {"VALOR"}},
      {"buscardsc(CIUDAD, DESCRIPCION, CIU)", {"CIUDAD", " DESCRIPCION", " CIU"}},
      {"buscardsc(A,B,C,D,E,F,G,H,I,J,K,L)", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
      {"sin argumentos", {}},
      {"buscardsc(UN_CAMPO_DE_MAS_DE_VEINTE_LETRAS,X)", {"UN_CAMPO_DE_MAS_DE_V", "X"}},
  };
  for (const Case& c : cases) {
    const kerv::payments::FunctionArguments args =
        kerv::payments::ParseFunctionArguments(c.function);
    ASSERT_EQ(args.count, static_cast<int>(c.arguments.size())) << c.function;
    // The parsed arguments are numbered from 1, hence the shift by one.
    for (std::size_t i = 0; i < c.arguments.size(); ++i)
      EXPECT_EQ(args.argument[i + 1], c.arguments[i]) << c.function;
  }
}

// Cents are cut off, not rounded: 101.99 gives CIENTO UNO. The other rows hold the irregular
// forms: CIEN alone but CIENTO before a remainder, MIL without UN, and VEINTIUNO shortened to
// VEINTIÚN before MIL.
TEST(PrintFunctions, AmountsInWords) {
  struct Case {
    double amount;
    const char* words;
  } cases[] = {
      {0, "CERO"},
      {1, "UNO"},
      {21, "VEINTIUNO"},
      {100, "CIEN"},
      {101.99, "CIENTO UNO"},
      {1000, "MIL"},
      {21000, "VEINTIÚN MIL"},
      {1001000, "UN MILLÓN MIL"},
      {2500000.75, "DOS MILLONES QUINIENTOS MIL"},
      {31571216, "TREINTA Y UN MILLONES QUINIENTOS SETENTA Y UN MIL DOSCIENTOS DIECISÉIS"},
      {-45, "MENOS CUARENTA Y CINCO"},
  };
  for (const Case& c : cases) EXPECT_EQ(plimo::O_LETRAS(c.amount), c.words) << c.amount;
}

}  // namespace
}  // namespace kerv::test::payments
