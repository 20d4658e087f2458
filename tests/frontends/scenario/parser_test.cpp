// The scenario language's parser: what each step reads into, and mistakes named by line.
#include <gtest/gtest.h>

#include "frontends/scenario/scenario.h"
#include "platform/ui/request.h"

namespace {

namespace sc = kerv::scenario;
namespace ui = kerv::ui;
using sc::StepKind;

// Parses one line as a whole scenario and hands back its single step, for the tests that look at
// one step's fields. ASSERT needs a void function, so the checks here are EXPECT and the code goes
// on after a failure. That is why both front() calls are guarded, and why a line that yields no
// step returns an empty Step instead of reading past the end.
sc::Step only(std::string_view line) {
  sc::ParseResult r = sc::parse(line);
  EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front().message);
  EXPECT_EQ(r.scenario.steps.size(), 1u);
  return r.scenario.steps.empty() ? sc::Step{} : r.scenario.steps.front();
}

// One table covers the fields that the step kinds share. The target is what the step acts on and
// the text is what goes with it, whatever their order in the line: load "rows.csv" into BCO gives
// target BCO and text rows.csv.
TEST(ScenarioParser, ReadsEachStepsParts) {
  // The number means something different for each kind: the request of a start, the row of a
  // click, the code of a key or answer, the page of a preview, the record of a file. It is 0 where
  // the line gives none of these. Parts with a field of their own, such as the column of a cell or
  // the time after within, are not compared here.
  struct Case {
    const char* line;
    StepKind kind;
    const char* target;
    const char* text;
    int number;
  };
  // Backslashes are doubled so that the parser, not C++, decodes the escapes of the scenario
  // language. A # inside quotes is text, while the one after row 2 starts a comment. Names after
  // "as" come back in capitals: cns is kept as CNS.
  const Case cases[] = {
      {"sql \"DELETE FROM BCO\"", StepKind::Sql, "DELETE FROM BCO", "", 0},
      {"load \"rows.csv\" into BCO", StepKind::Load, "BCO", "rows.csv", 0},
      {"start KERV:SLCCIGCONT request select", StepKind::Start, "KERV:SLCCIGCONT", "", 4},
      {"start KERV:WINCONTCIG", StepKind::Start, "KERV:WINCONTCIG", "", 0},
      {"set \"?GLO:MES\" \"05\"", StepKind::Set, "?GLO:MES", "05", 0},
      {"type \"?X\" \"a # not a comment\"", StepKind::Type, "?X", "a # not a comment", 0},
      {"uncheck \"?Todos\"", StepKind::Check, "?Todos", "", 0},
      {"double-click \"?LIST1\" row 3", StepKind::DoubleClickRow, "?LIST1", "", 3},
      {"enter \"?LIST1\" row 2  # Enter on the row", StepKind::EnterRow, "?LIST1", "", 2},
      {"key alt+f12", StepKind::Key, "", "", ui::keys::AltF12},
      {"key ctrl+f10", StepKind::Key, "", "", ui::keys::CtrlF10},
      {"answer Cancel", StepKind::Answer, "", "", ui::Cancel},
      {"expect cell \"?L\" row 2 column 3 \"x\"", StepKind::ExpectCell, "?L", "x", 2},
      {"expect file \"a.txt\" text \"1\\r\\n\\x01\\\"\"", StepKind::ExpectFileText, "a.txt",
       "1\r\n\x01\"", 0},
      {"expect preview page 2 \"Total\"", StepKind::ExpectPreviewText, "", "Total", 2},
      {"expect no window \"Calendario\"", StepKind::ExpectNoWindow, "Calendario", "", 0},
      {"expect no message within 300", StepKind::ExpectNoMessage, "", "", 0},
      {"expect no preview", StepKind::ExpectNoPreview, "", "", 0},
      {"expect file \"a.txt\" exists", StepKind::ExpectFileExists, "a.txt", "", 0},
      {"expect file \"a.txt\" contains \"01|\"", StepKind::ExpectFileContains, "a.txt", "01|", 0},
      {"expect preview page 1 \"Total\" value \"1,500.00\"", StepKind::ExpectPreviewValue, "Total",
       "1,500.00", 1},
      {"expect end KERV:WINCONTCIG completed", StepKind::ExpectEnd, "KERV:WINCONTCIG", "", 0},
      {"user \"ANA\" group \"CONT\"", StepKind::AddUser, "ANA", "CONT", 0},
      {"user \"LUIS\" group \"ADM\" administrator", StepKind::AddUser, "LUIS", "ADM", 1},
      {"sign in \"ANA\"", StepKind::SignIn, "ANA", "", 0},
      {"expect preview page 2 lacks \"ANULADO\"", StepKind::ExpectPreviewLacks, "", "ANULADO", 2},
      {"expect file \"ACH.TXT\" absent", StepKind::ExpectFileAbsent, "ACH.TXT", "", 0},
      {"expect list \"?L\" lacks \"*| PAGO\"", StepKind::ExpectListLacks, "?L", "*| PAGO", 0},
      {"keep value of \"?LOC:CNS\" as cns", StepKind::Keep, "?LOC:CNS", "CNS", 0},
      {"keep cell 2 of row 3 of \"?L\" as Orden_1", StepKind::Keep, "?L", "ORDEN_1", 3},
      {"keep query \"SELECT MAX(N) FROM T\" as N", StepKind::Keep, "SELECT MAX(N) FROM T", "N", 0},
      {"close preview if open", StepKind::ClosePreviewIfOpen, "", "", 0},
      {"expect document \"CARTA.docx\" contains \"Señor\"", StepKind::ExpectDocument, "CARTA.docx",
       "Señor", 0},
      {"expect pdf \"1.pdf\" page 2 contains \"Total\"", StepKind::ExpectPdf, "1.pdf", "Total", 2},
      {"expect file \"ACH.TXT\" record 3 columns 12-20 is \"000150000\"",
       StepKind::ExpectFileRecord, "ACH.TXT", "000150000", 3},
      {"press \"?Procesar\" within 60000", StepKind::Press, "?Procesar", "", 0},
      {"library folder \"formatos\"", StepKind::Environment, "formatos", "", 0},
      {"drive \"a:\" folder \"unidad_a\"", StepKind::Environment, "unidad_a", "a:", 0},
      {"printer stand-in \"impresos\"", StepKind::Environment, "impresos", "", 0},
      {"hold tables \"MCP\" \"MCH\"", StepKind::HoldTables, "", "", 0},
      {"release tables", StepKind::ReleaseTables, "", "", 0},
  };
  for (const Case& c : cases) {
    // The checks below are shared by the whole table, so the trace is what tells which line
    // failed.
    SCOPED_TRACE(c.line);
    const sc::Step s = only(c.line);
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.target, c.target);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.number, c.number);
  }
}

// The words of the line become the values that the ui layer uses: warning is Icon::Exclamation,
// and the list yes,no is the two button bits joined with |.
TEST(ScenarioParser, AMessageExpectationTakesItsPartsInAnyOrder) {
  // The two literals join into one scenario line, so the space that ends the first one is needed
  // to keep "Borrar" apart from within.
  const sc::Step s = only(
      "expect message \"¿Seguro?|Sí\" icon warning buttons yes,no default no caption \"Borrar\" "
      "within 2000");
  // The bar stays in the text as written; the parser does not split on it.
  EXPECT_EQ(s.text, "¿Seguro?|Sí");
  EXPECT_EQ(s.caption, "Borrar");
  EXPECT_EQ(s.icon, ui::Icon::Exclamation);
  EXPECT_EQ(s.buttons, ui::Yes | ui::No);
  EXPECT_EQ(s.defaultButton, ui::No);
  EXPECT_EQ(s.within, std::chrono::milliseconds(2000));
  EXPECT_FALSE(only("expect message \"x\"").caption) << "not given: not checked";
}

TEST(ScenarioParser, RowLinesBelongToTheExpectationBeforeThem) {
  sc::ParseResult r = sc::parse(
      "# the banks\n"
      "expect query \"SELECT BANCO, DESCRIPCION FROM BCO\"\n"
      "\n"
      "  row \"0001\" \"BANCO DE BOGOTA\"\n"
      "  row \"0007\" \"\"\n"
      "expect end completed within 100\n");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.scenario.steps.size(), 2u);
  EXPECT_EQ(r.scenario.steps[0].line, 2);
  // A cell written as "" is kept as an empty cell, which leaves the second row with two cells like
  // the first.
  EXPECT_EQ(r.scenario.steps[0].rows,
            (std::vector<std::vector<std::string>>{{"0001", "BANCO DE BOGOTA"}, {"0007", ""}}));
  EXPECT_EQ(r.scenario.steps[1].response, ui::RequestCompleted);
  EXPECT_EQ(r.scenario.steps[1].line, 6);
  // The source is the step's line as written, without its line break.
  EXPECT_EQ(r.scenario.steps[1].source, "expect end completed within 100");
}

// The parser does not work out today+3: it passes the characters on, with the flag that tells them
// from a quoted text of the same characters. The second line shows that an empty text still counts
// as quoted.
TEST(ScenarioParser, GlobalsKeepWhetherTheValueWasQuoted) {
  sc::Step s = only("global GLO:F_I = today+3");
  EXPECT_EQ(s.target, "GLO:F_I");
  EXPECT_EQ(s.value.text, "today+3");
  EXPECT_FALSE(s.value.quoted);
  s = only("expect global GLO:CLASE_NOM \"\"");
  EXPECT_EQ(s.value.text, "");
  EXPECT_TRUE(s.value.quoted);
}

TEST(ScenarioParser, EveryMistakeIsNamedByItsLine) {
  sc::ParseResult r = sc::parse(
      "press \"?Ok\"\n"
      "press ?Ok\n"
      "set \"?A\" \"unclosed\n"
      "row \"x\"\n"
      "frobnicate\n"
      "click \"?L\" row 0\n"
      "expect file \"f\" sha256 \"abc\"\n"
      "key alt+f13\n"
      "expect query \"SELECT 1, 2\"\n"
      "row \"1\" \"2\"\n"
      "row \"1\"\n"
      "close now\n"
      "answer maybe\n");
  std::vector<int> lines;
  for (const sc::ParseError& e : r.errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 11, 12, 13}));
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0].message, "expected the control's name in double quotes");
  EXPECT_EQ(r.errors[1].message, "a text is not closed with \"");
  EXPECT_EQ(r.errors[7].message, "this row has 1 cells, the first has 2");
}

TEST(ScenarioParser, IncludedStepsTakeTheirPlaceAndNameTheirFile) {
  // Stands in for the file system: it gets the path asked for and the file that asks, and returns
  // nullopt for a file it does not have. The datos.kerv case answers only when comun.kerv asks, so
  // the test fails if a nested include does not pass on the name of its including file.
  const auto read = [](const std::string& path,
                       const std::string& from) -> std::optional<std::string> {
    if (path == "comun.kerv") return "global GLO:CLASE_NOM = \"P\"\ninclude \"datos.kerv\"\n";
    if (path == "datos.kerv" && from == "comun.kerv") return "sql \"DELETE FROM BCO\"\nclose x\n";
    if (path == "ciclo.kerv") return "include \"ciclo.kerv\"\n";
    return std::nullopt;
  };
  // The steps come out as the global of comun.kerv, the sql of datos.kerv and then the start of
  // the main text, whose file name is empty. The mistake close x adds an error but does not stop
  // the steps around it from being read.
  sc::ParseResult r = sc::parse("include \"comun.kerv\"\nstart KERV:WINCONTCIG\n", read);
  ASSERT_EQ(r.scenario.steps.size(), 3u);
  EXPECT_EQ(r.scenario.steps[0].kind, StepKind::Global);
  EXPECT_EQ(r.scenario.steps[0].file, "comun.kerv");
  EXPECT_EQ(r.scenario.steps[1].kind, StepKind::Sql);
  EXPECT_EQ(r.scenario.steps[1].file, "datos.kerv");
  EXPECT_EQ(r.scenario.steps[2].kind, StepKind::Start);
  EXPECT_EQ(r.scenario.steps[2].file, "");
  EXPECT_EQ(r.scenario.steps[2].line, 2);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].file, "datos.kerv");
  EXPECT_EQ(r.errors[0].line, 2);

  // A missing file does not stop the next include from being tried. The file that includes itself
  // ends at the depth limit with one error, not one for each level.
  r = sc::parse("include \"falta.kerv\"\ninclude \"ciclo.kerv\"\n", read);
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].message, "cannot read the included file falta.kerv");
  EXPECT_EQ(r.errors[1].message, "includes nest deeper than 8");
  EXPECT_FALSE(sc::parse("include \"comun.kerv\"\n").ok()) << "no reader: no include";
}

// A start can fill its buffer in two ways: quoted texts right after the name, kept in order as
// arguments, or a table with the column values that pick a row. The way that is not used stays
// empty.
TEST(ScenarioParser, AStartTakesTextsAndARowForItsBuffer) {
  sc::Step s = only("start KERV:WINNDCANULA \"NDC01\" \"CE\" request change");
  EXPECT_EQ(s.arguments, (std::vector<std::string>{"NDC01", "CE"}));
  EXPECT_EQ(s.number, ui::ChangeRequest);
  EXPECT_TRUE(s.table.empty());
  s = only(
      "start KERV:FRMDFRI request change with DFR where \"CNSDFR\" is \"D1\" and \"X\" is \"\"");
  EXPECT_TRUE(s.arguments.empty());
  EXPECT_EQ(s.table, "DFR");
  using Where = std::vector<std::pair<std::string, std::string>>;
  // The pairs keep the order of the line, and a condition on an empty value is kept, not dropped.
  EXPECT_EQ(s.where, (Where{{"CNSDFR", "D1"}, {"X", ""}}));
  // The step that chooses a row uses the same list of pairs. The star in 2031* reaches the step as
  // written; the parser gives it no meaning.
  s = only("choose row of \"?L\" where \"Periodo\" is \"2031*\" and \"Estado\" is \"P\"");
  EXPECT_EQ(s.kind, StepKind::ChooseRow);
  EXPECT_EQ(s.target, "?L");
  EXPECT_EQ(s.where, (Where{{"Periodo", "2031*"}, {"Estado", "P"}}));
  // Both ends of the range are included, so a single column is written 5-5.
  s = only("expect file \"B.TXT\" record 1 columns 5-5 is \"X\"");
  EXPECT_EQ(s.column, 5);
  EXPECT_EQ(s.lastColumn, 5);
}

TEST(ScenarioParser, KeptValuesAreNamedBeforeTheyAreUsed) {
  sc::ParseResult r = sc::parse(
      "keep query \"SELECT 1\" as uno\n"
      "sql \"DELETE FROM T WHERE A = $UNO AND B = $dos\"\n"
      "expect query \"SELECT $uno\"\n"
      "  row \"$Uno\" \"$$ 5\" \"$tres\"\n"
      "keep value of \"?X\" as 9x\n"
      "set \"?P\" \"US$ 1\"\n");
  std::vector<int> lines;
  for (const sc::ParseError& e : r.errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 5}));
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0].message, "$DOS: no step before this line keeps a value as DOS");

  // Only $x_1b is a use. The doubled $ before y, the $ before a space and the $ at the end of the
  // text name nothing.
  EXPECT_EQ(sc::keptNamesIn("a $x_1b $$y $ z US$"), (std::vector<std::string>{"X_1B"}));
  // The function passed in receives the name in capitals, even for $a. A doubled $ comes out as
  // one and the a after it is left alone, so $$a gives $a and not a kept value.
  EXPECT_EQ(sc::withKeptValues("[$a|$$a|$ |$b2]",
                               [](const std::string& name) { return "<" + name + ">"; }),
            "[<A>|$a|$ |<B2>]");
}

TEST(ScenarioParser, TheNewStepsNameTheirMistakes) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The messages are compared whole, so a change of wording in the parser must be made here too.
  const Case cases[] = {
      {"expect file \"f\" record 1 columns 5 is \"x\"",
       "expected the columns as FIRST-LAST, found 5"},
      {"expect file \"f\" record 1 columns 9-3 is \"x\"",
       "the columns 9-3 are not a range from column 1 on"},
      {"expect file \"f\" record 0 columns 1-2 is \"x\"", "record number must be 1 or more"},
      {"keep cell 1 of row 1 of \"?L\"", "expected \"as\""},
      {"keep text of \"?C\" as X", "expected value, cell or query, found text"},
      {"choose row of \"?L\"", "expected \"where\""},
      {"choose row of \"?L\" where \"A\" is \"1\" and",
       "expected the column's heading or name in double quotes"},
      {"close preview", "expected \"if\""},
      {"hold tables", "expected a table's name in double quotes"},
      {"drive \"CC\" folder \"x\"", "a drive is a letter and a colon, as \"C:\""},
      {"printer stand-in \"\"", "the folder's path is empty"},
      {"expect pdf \"a.pdf\" contains \"x\"", "expected \"page\""},
      {"expect document \"a.docx\" \"x\"", "expected \"contains\""},
      {"start KERV:FRMDFRI with DFR \"CNSDFR\" is \"1\"", "expected \"where\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const sc::ParseResult r = sc::parse(std::string("\n") + c.line);
    // One mistake gives one message: the parser must not add others about the rest of the same
    // line.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].line, 2);
    EXPECT_EQ(r.errors[0].message, c.message);
  }
}

}  // namespace
