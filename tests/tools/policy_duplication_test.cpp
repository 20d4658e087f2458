// The duplication of an accounting policy driven as a user drives it, on both databases: the
// four levels copied in one unit and linked to each other, refused codes, derived keys that
// are taken, and the source policy untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tools/policy_copy.h"
#include "tools/win_pol_contable.h"

namespace kerv::test {
namespace {

using namespace zunel;

constexpr const char* kWindow = "Duplicación de Politica Contable";

// Seeds a source policy, drives the window through a scripted user and checks the four tables with
// SQL. Headers are found by company and code, type rows by their own key, matrix rows by type key
// and number, and entry rows by both of these plus their own number.
class PolicyDuplicationTest : public ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<CUPC_Record, CUTP_Record, CUMA_Record, CUED_Record>();
    grant("Kerv:WinPolContable");
    GLO::CIAUSR = "01";
    // Policy GASTO of company 01: type rows T05 (matrix rows 0, 7 and 120, entries under 7)
    // and T06 (no matrix rows); company 02 has a policy GASTO of its own.
    header("01", "GASTO", "Gastos generales");
    typeRow("T05", "01", "GASTO");
    typeRow("T06", "01", "GASTO");
    // A copied number gets a 1 appended, so these become 1, 71 and 1201; 0 covers the case where
    // no leading zero may remain.
    for (std::int32_t n : {0, 7, 120}) matrixRow("T05", n);
    entryRow("T05", 7, 1, "513525", "DB");
    entryRow("T05", 7, 2, "220505", "CR");
    entryRow("T05", 120, 1, "111005", "CR");
    header("02", "GASTO", "Otra compania");
    typeRow("X01", "02", "GASTO");
  }

  static void header(const char* company, const char* code, const char* description) {
    CUPC.clear();
    CUPC.COMPANIA = company;
    CUPC.POLCONTABLE = code;
    CUPC.DESCRIPCION = description;
    ASSERT_EQ(CUPC.add(), 0);
  }
  static void typeRow(const std::string& key, const char* company, const char* code) {
    CUTP.clear();
    CUTP.CNSCUTP = key;
    CUTP.COMPANIA = company;
    CUTP.POLCONTABLE = code;
    CUTP.TABLA = "FCTI";
    CUTP.DESCRIPCION = "Tipo " + key;
    ASSERT_EQ(CUTP.add(), 0);
  }
  static void matrixRow(const std::string& type, std::int32_t n) {
    CUMA.clear();
    CUMA.CNSCUTP = type;
    CUMA.CNSCUMA = n;
    CUMA.DESCRIPCION = "Matriz " + std::to_string(n);
    ASSERT_EQ(CUMA.add(), 0);
  }
  // Does not check that the matrix row exists, which lets a test plant an orphan entry.
  static void entryRow(const std::string& type, std::int32_t matrix, std::int32_t n,
                       const char* account, const char* nature) {
    CUED.clear();
    CUED.CNSCUTP = type;
    CUED.CNSCUMA = matrix;
    CUED.CNSCUED = n;
    CUED.TIPO = "CON";
    CUED.CUENTA = account;
    CUED.NATURALEZA = nature;
    CUED.PORCENTAJE = 100;
    ASSERT_EQ(CUED.add(), 0);
  }

  // A COUNT query returns one row even when nothing matches, so a missing row is a failure here
  // and not a zero.
  static std::int64_t count(const std::string& sql) {
    WDUM.clear();
    EXPECT_EQ(WDUM.sql(sql), 0) << sql;
    EXPECT_EQ(WDUM.next(), 0) << sql;
    return std::stoll(WDUM.C1.clip());
  }
  // Joins the first two columns of each row, so the query has to select at least two. A query that
  // can return several rows needs an ORDER BY for a stable comparison.
  static std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    EXPECT_EQ(WDUM.sql(sql), 0) << sql;
    while (WDUM.next() == 0) out.push_back(WDUM.C1.clip() + "|" + WDUM.C2.clip());
    return out;
  }

  // Opens the window as the host does (the source policy in the buffer), types the new code
  // and description and presses "Duplicar"; `answer` takes the message the copy shows. The
  // description the buffer holds when the procedure returns.
  std::string duplicate(const std::string& source, const std::string& code,
                        const std::string& description, std::string* message = nullptr) {
    std::string back;
    // The procedure writes to the local variable back through a reference, so this function must
    // not return or read it before waitReturn(). The source is captured by value.
    auto run = user_.start([source, &back] {
      CUPC.clear();
      CUPC.COMPANIA = GLO::CIAUSR;
      CUPC.POLCONTABLE = source;
      // The result is not tested: for a source that does not exist the window still has to open,
      // so that the refusal can be seen.
      CUPC.get(CUPC.CUPCLLAVE);
      KERV_WINPOLCONTABLE(source);
      // Read at once after the procedure returns, before other code can fill the CUPC buffer
      // again.
      back = CUPC.POLCONTABLE.clip() + "|" + CUPC.DESCRIPCION.clip();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(kWindow);
    user_.set("?LOC:POLCONTABLE", code);
    user_.set("?LOC:DESCRIPCION", description);
    user_.press("?Button1");
    // Without a message pointer the copy is expected to end without showing anything. With one,
    // the box is answered before waiting for the procedure to return.
    if (message) {
      *message = user_.expectMessage().text;
      user_.answer(ui::OK);
    }
    user_.waitReturn(run);
    return back;
  }

  // The counts by code cover both companies: two headers named GASTO and the type rows T05, T06
  // and X01. They fit only the seeded books, so a test that adds type rows under GASTO cannot use
  // this.
  void expectSourceKept() {
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUPC WHERE POLCONTABLE = 'GASTO'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP WHERE POLCONTABLE = 'GASTO'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA WHERE CNSCUTP = 'T05'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUED WHERE CNSCUTP = 'T05'"), 3);
  }
  void expectNothingCopied() {
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUPC"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUED"), 3);
  }

  headless::ScriptedUser user_;
};

TEST_P(PolicyDuplicationTest, CopiesTheFourLevelsLinkedToEachOther) {
  const std::string back = duplicate("GASTO", "GASTO2", "Gastos copia");
  EXPECT_EQ(back, "GASTO|Gastos generales");  // the caller gets the source back
  EXPECT_EQ(rows("SELECT COMPANIA, DESCRIPCION FROM CUPC WHERE POLCONTABLE = 'GASTO2'"),
            std::vector<std::string>{"01|Gastos copia"});
  EXPECT_EQ(rows("SELECT CNSCUTP, DESCRIPCION FROM CUTP WHERE POLCONTABLE = 'GASTO2' AND "
                 "COMPANIA = '01' ORDER BY CNSCUTP"),
            (std::vector<std::string>{"T051|Tipo T05", "T061|Tipo T06"}));
  // The matrix rows hang on the new type key T051 and keep their descriptions, which shows which
  // source row each number came from.
  EXPECT_EQ(rows("SELECT CNSCUMA, DESCRIPCION FROM CUMA WHERE CNSCUTP = 'T051' ORDER BY CNSCUMA"),
            (std::vector<std::string>{"1|Matriz 0", "71|Matriz 7", "1201|Matriz 120"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA WHERE CNSCUTP = 'T061'"), 0);
  EXPECT_EQ(rows("SELECT CUENTA, NATURALEZA FROM CUED WHERE CNSCUTP = 'T051' AND CNSCUMA = 71 "
                 "ORDER BY CNSCUED"),
            (std::vector<std::string>{"513525|DB", "220505|CR"}));
  EXPECT_EQ(rows("SELECT CUENTA, NATURALEZA FROM CUED WHERE CNSCUTP = 'T051' AND CNSCUMA = 1201"),
            std::vector<std::string>{"111005|CR"});
  // Matrix row 0 had no entries, so its copy, numbered 1, has none either. Entries placed under
  // the wrong matrix row would show up here.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUED WHERE CNSCUTP = 'T051' AND CNSCUMA = 1"), 0);
  expectSourceKept();
  // Company 02's policy of the same code is not copied.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP WHERE CNSCUTP LIKE 'X01%'"), 1);
}

// Covers an empty code, a code of blanks only, a code in use, the source's own code and a source
// that does not exist. The cases run one after another on the same books, so the counts at the end
// hold for all five together.
TEST_P(PolicyDuplicationTest, ARefusedCodeIsToldAndWritesNothing) {
  header("01", "USADA", "Ya existe");
  struct Case {
    const char* source;
    const char* code;
    const char* message;
  };
  for (const Case& c : {Case{"GASTO", "", "Digite el Codigo de la Politica Nueva"},
                        Case{"GASTO", "   ", "Digite el Codigo de la Politica Nueva"},
                        Case{"GASTO", "USADA", "La Politica USADA ya Existe, no se Duplico"},
                        Case{"GASTO", "GASTO", "La Politica GASTO ya Existe, no se Duplico"},
                        Case{"NOHAY", "NUEVA", "Politica a Duplicar NOHAY no Encontrada"}}) {
    std::string message;
    duplicate(c.source, c.code, "Copia", &message);
    EXPECT_EQ(message, c.message) << c.code;
  }
  // Two seeded headers plus USADA, which this test added itself.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUPC"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUED"), 3);
}

// The type key T05 first derives T051, which is taken, and then gets T0512. The key of 40 letters
// cannot grow, so its derived key equals the source's own and is taken too; its last two letters
// make way for 12. T06 meets no obstacle and becomes T061.
TEST_P(PolicyDuplicationTest, ATakenDerivedKeyGetsAFreshOneAndTheCopyStaysLinked) {
  typeRow("T051", "01", "OTRA");                 // the key T05 derives is another policy's
  typeRow(std::string(40, 'K'), "01", "GASTO");  // too long to take the "1"
  matrixRow(std::string(40, 'K'), 2147483647);   // cannot take the digit in 32 bits
  duplicate("GASTO", "NUEVA", "Copia");
  EXPECT_EQ(rows("SELECT CNSCUTP, DESCRIPCION FROM CUTP WHERE POLCONTABLE = 'NUEVA' ORDER BY "
                 "CNSCUTP"),
            (std::vector<std::string>{std::string(38, 'K') + "12|Tipo " + std::string(40, 'K'),
                                      "T0512|Tipo T05", "T061|Tipo T06"}));
  // Matrix and entry rows must follow the fresh key T0512 and not the derived T051, or the copy
  // would hang on the policy OTRA.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA WHERE CNSCUTP = 'T0512'"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUED WHERE CNSCUTP = 'T0512' AND CNSCUMA = 71"), 2);
  // The matrix number stays as it was, which causes no clash because the row stands under a new
  // type key.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA WHERE CNSCUTP = '" + std::string(38, 'K') +
                  "12' AND CNSCUMA = 2147483647"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP WHERE CNSCUTP = 'T051' AND POLCONTABLE = 'OTRA'"), 1);
  // The same source derives the same keys again: a second copy finds them taken.
  duplicate("GASTO", "NUEVA2", "Copia 2");
  // For T05, T051 belongs to OTRA and T0512 to the first copy, so the search goes on to T0513.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP WHERE POLCONTABLE = 'NUEVA2' AND CNSCUTP = 'T0513'"),
            1);
}

TEST_P(PolicyDuplicationTest, AFailedInsertRollsBackTheWholeCopy) {
  // An entry row whose copy collides: T05's matrix 7 copied as 71 under T051, where an
  // orphan entry row already sits.
  entryRow("T051", 71, 1, "999999", "DB");
  std::string message;
  duplicate("GASTO", "NUEVA", "Copia", &message);
  // rfind with position 0 matches only at the start, so this fixes the table and the source row
  // named in the message and leaves the rest of the text open.
  EXPECT_EQ(message.rfind("Politica no Duplicada: CUED T05 7", 0), 0u) << message;
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUPC"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUMA"), 3);
  // Three seeded entries plus the orphan. The other tables are back at their seeded counts, so the
  // levels above the failed entry were undone with it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUED"), 4);
}

// The code typed has 20 letters and the column keeps 16, A to P. The header and both type rows
// must be cut alike, or the type rows would no longer match their header.
TEST_P(PolicyDuplicationTest, ACodeLongerThanTheColumnIsStoredCut) {
  duplicate("GASTO", "ABCDEFGHIJKLMNOPQRST", "Copia");
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUPC WHERE POLCONTABLE = 'ABCDEFGHIJKLMNOP'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CUTP WHERE POLCONTABLE = 'ABCDEFGHIJKLMNOP'"), 2);
}

// These functions are pure, so the test needs no database and no fixture. Trailing blanks go
// before the 1 is appended, and a key that already fills 40 characters comes back unchanged.
TEST(PolicyDerivedKeys, AppendTheDigitOne) {
  EXPECT_EQ(tools::DerivedTypeKey("T05  "), "T051");
  EXPECT_EQ(tools::DerivedTypeKey(std::string(40, 'K')), std::string(40, 'K'));
  EXPECT_EQ(tools::DerivedMatrixNumber(7), 71);
  EXPECT_EQ(tools::DerivedMatrixNumber(120), 1201);
  EXPECT_EQ(tools::DerivedMatrixNumber(0), 1);
  // The digit joins the written number, so -5 becomes -51; computing n x 10 + 1 would give -49.
  EXPECT_EQ(tools::DerivedMatrixNumber(-5), -51);
  // The last value that can take the digit: 2147483641 still fits in 32 bits, while 214748365
  // would become 2147483651, above the maximum of 2147483647, and is returned as it is.
  EXPECT_EQ(tools::DerivedMatrixNumber(214748364), 2147483641);
  EXPECT_EQ(tools::DerivedMatrixNumber(214748365), 214748365);
}

// TEST_P cases run only once their suite is instantiated; the plain TEST above does not depend on
// this.
KERV_DB_TEST_SUITE(PolicyDuplicationTest);

}  // namespace
}  // namespace kerv::test
