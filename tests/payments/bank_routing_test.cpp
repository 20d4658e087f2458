// The choice of the bank file by the paying bank's name, and the routing step as a payment
// run takes it: the file's window called on the paying bank and account, its answer read.
#include "payments/bank_routing.h"

#include <gtest/gtest.h>

#include "tests/payments/bankfiles/bank_file_fixture.h"

namespace kerv::payments {
namespace {

// The bank name is looked at first, in a fixed precedence: CONAVI wins over BOGOTA and BBVA, and
// BOGOTA over BBVA, whatever else the name holds. For other banks the type decides between Pab and
// Ach. Its first word must be exactly PAB, in either case: "PAB  X" counts, while "PABX" and "
// PAB", with its leading blank, fall to Ach.
TEST(BankRouting, PicksTheFileByTheBankName) {
  struct Case {
    const char* name;
    const char* tip;
    BankFileKind kind;
  } cases[] = {
      {"CONAVI", "SAP", BankFileKind::Conavi},
      {"BANCO CONAVI BOGOTA BBVA", "PAB", BankFileKind::Conavi},
      {"BANCO DE BOGOTA", "SAP", BankFileKind::Bogota},
      {"Banco de Bogotá", "SAP", BankFileKind::Bogota},
      {"BBVA BOGOTA", "SAP", BankFileKind::Bogota},
      {"bbva colombia", "PAB", BankFileKind::Bbva},
      {"BANCOLOMBIA", "pab", BankFileKind::Pab},
      {"BANCOLOMBIA", "PAB  X", BankFileKind::Pab},
      {"BANCOLOMBIA", " PAB", BankFileKind::Ach},
      {"BANCOLOMBIA", "PABX", BankFileKind::Ach},
      {"BANCOLOMBIA", "SAP", BankFileKind::Ach},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bankFileFor(c.name, c.tip), c.kind) << c.name << " / " << c.tip;
}

using Routing = test::bankfiles::BankFileTest;

TEST_P(Routing, CallsTheFileOfTheBankAndReadsItsAnswer) {
  setting("BctAch:ouput", file("ach.txt").string());
  order("O1", "P1", {{"F1", "A-100", 150000}});
  queue("O1");
  GLO::BANCO = "00";
  GLO::CTA_BCO = "03012345678";
  BankFileRun run{"0007", "0300", "03012345678", "SAP"};
  // The routing waits for its window, so it is started apart and the test plays the user
  // meanwhile. The lambda holds its own copy of run.
  auto started = user_.start([run] { return RouteBankFile(run) ? 1 : 0; });
  user_.waitWindow("Transferencia ACHs");
  EXPECT_EQ(user_.text("?LOC:CDGACH"), "1007");
  user_.press("?BUTTON1");
  // Waiting for the return comes first, so the file is looked for only after the run has ended.
  EXPECT_EQ(user_.waitReturn(started), 1);
  EXPECT_TRUE(std::filesystem::exists(file("ach.txt")));

  auto pab = user_.start([] {
    return RouteBankFile({"0007", "0300", "03012345678", "PAB"}) ? 1 : 0;
  });
  // The PAB route opens a window with the same caption. Closing it makes the routing answer false,
  // after a message that is dismissed before its return is awaited.
  user_.waitWindow("Transferencia ACHs");
  user_.press("?Close");
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Cancelado en Transferencia ");
  EXPECT_EQ(m.caption, "Proceso no Continuado");
  user_.answer(ui::OK);
  EXPECT_EQ(user_.waitReturn(pab), 0);
}

TEST_P(Routing, TellsAMissingBankOrAccount) {
  // The tuples deduce const char* for all members, so literals of different length still form one
  // list.
  for (auto [bank, account, shown] : {std::tuple{"0099", "03012345678", "El banco 0099"},
                                      std::tuple{"0007", "999", "La cuenta 999 del banco 0007"}}) {
    auto started = user_.start([bank = bank, account = account] {
      return RouteBankFile({bank, "0300", account, "SAP"}) ? 1 : 0;
    });
    const ui::Message m = user_.expectMessage();
    // Only the part naming the bank or account is compared, not the full sentence.
    EXPECT_NE(m.text.find(shown), std::string::npos) << m.text;
    user_.answer(ui::OK);
    EXPECT_EQ(user_.waitReturn(started), 0);
  }
}

KERV_DB_TEST_SUITE(Routing);

}  // namespace
}  // namespace kerv::payments
