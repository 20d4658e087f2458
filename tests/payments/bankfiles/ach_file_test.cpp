// The ACH file as the user writes it: the bytes of header and details, what an order pays,
// the append and replace paths, the counter, and the payee that refuses the whole file.
#include "payments/bankfiles/ach_file.h"

#include <gtest/gtest.h>

#include "payments/bankfiles/win_achs.h"
#include "tests/payments/bankfiles/bank_file_fixture.h"

namespace kerv::test::bankfiles {
namespace {

using AchFile = BankFileTest;

constexpr const char* kTitle = "Transferencia ACHs";
// The first 16 bytes of GLO::EMPRESA in Windows-1252: F1 is ñ and ED is í. The literal is split
// because a hex escape runs on through further hex digits, so the a after ED would be read as part
// of the number.
const std::string kCompany16 =
    "Compa\xF1\xED"
    "a Demostr";
const std::string kCompany12 =
    "Compa\xF1\xED"
    "a Dem";

std::string yymmdd() {
  const Date d = today();
  char out[32];
  std::snprintf(out, sizeof out, "%02d%02d%02d", year(d) % 100, month(d), day(d));
  return out;
}

// Adds up to the 95 bytes of a record: 1 + 10 + 16 + 3 + 10 + 6 + 1 + 6 + 6 + 12 + 12 + 11 + 1.
// The ten digits after the record type are GLO::NIT, 900.123.456-7, without dots and dash.
std::string header(int details, const char* total) {
  return "1" + std::string("9001234567") + kCompany16 + "225" + "PROVEEDORE" + yymmdd() + "A" +
         yymmdd() + num(std::to_string(details), 6) + num("", 12) + num(total, 12) +
         txt("03012345678", 11) + "D";
}

// O1 pays 150000, since its CHEQUE line is left out of the file. O2 pays both lines, INVERS being
// a form the file takes: 1234.5 + 100.25 = 1334.75, written as 1335. The total 151334.75 is
// likewise rounded to 151335.
void addOrders() {
  BankFileTest::order("O1", "P1", {{"F1", "A-100", 150000}, {"F2", "A-101", 50000, "CHEQUE"}});
  BankFileTest::order("O2", "P2", {{"F3", "B-200", 1234.5}, {"F4", "B-201", 100.25, "INVERS"}});
}

TEST_P(AchFile, PaysTheTransferLinesOfEachOrderOnce) {
  setting("BctAch:ouput", file("ach.txt").string());
  addOrders();
  queue("O1");
  queue("O2");
  queue("O1");  // marked on two rows
  auto window = open(KERV_WINACHS, kTitle);
  EXPECT_EQ(user_.text("?LOC:CDGACH"), "1007");
  EXPECT_EQ(user_.text("?LOC:CUENTA"), "03012345678");
  const auto [message, response] = run(window);
  EXPECT_EQ(message, "");
  EXPECT_EQ(response, ui::RequestCompleted);

  const std::string bytes = bytesOf(file("ach.txt"));
  // Asserted before the indexing below, which would read past the end of a shorter file. O1,
  // queued twice, gives one detail, so there are a header and two details.
  ASSERT_EQ(bytes.size(), 3u * 97);
  const auto records = recordsOf(bytes, 95);
  EXPECT_EQ(records[0], header(2, "151335"));
  EXPECT_EQ(records[1], "6" + num("830045612", 15) + "Suministros Indust" + txt("1007", 9) +
                            num("31055672341", 17) + "S" + "37" + num("150000", 10) + "PROVEEDOR" +
                            kCompany12 + " ");
  // The NIT loses its dots, and number and account are zero-filled. Account kind D goes with 27
  // here, kind S with 37 in the record above.
  EXPECT_EQ(records[2], "6" + num("79456123", 15) +
                            txt("Jos\xE9 \xD1\xFA\xF1"
                                "ez Pe\xF1"
                                "a",
                                18) +
                            txt("1013", 9) + num("112345", 17) + "D" + "27" + num("1335", 10) +
                            "PROVEEDOR" + kCompany12 + " ");
  for (std::size_t at = 95; at < bytes.size(); at += 97) EXPECT_EQ(bytes.substr(at, 2), "\r\n");
  EXPECT_EQ(counter(), "6");
}

TEST_P(AchFile, AddsTheEmailAndInvoiceLinesWhenAsked) {
  setting("BctAch:ouput", file("ach.txt").string());
  setting("BctAch:OtroDet", "S");
  addOrders();
  queue("O1");
  auto window = open(KERV_WINACHS, kTitle);
  run(window);
  const auto records = recordsOf(bytesOf(file("ach.txt")), 95);
  ASSERT_EQ(records.size(), 4u);
  // One detail, although three records follow: the e-mail and invoice lines are not counted.
  EXPECT_EQ(records[0], header(1, "150000"));
  EXPECT_EQ(records[1].substr(0, 16), "6" + num("830045612", 15));
  EXPECT_EQ(records[2], "3@" + std::string(52, '*') + txt("P1@correo.com.co", 41));
  // A-101 is absent because its CHEQUE line is not paid; the blank fill up to 93 would show it.
  EXPECT_EQ(records[3], "3*" + txt("PAGO FACTURA A-100", 93));
}

TEST_P(AchFile, AppendsWithNoAndNeverEmptiesAnEarlierFile) {
  setting("BctAch:ouput", file("ach.txt").string());
  addOrders();
  order("O5", "P1", {{"F9", "C-1", 900, "CHEQUE"}});
  { std::ofstream(file("ach.txt"), std::ios::binary) << "EARLIER\r\n"; }

  queue("O5");  // nothing to pay: the earlier file stays
  auto first = open(KERV_WINACHS, kTitle);
  auto [message, response] = run(first);
  EXPECT_EQ(message, "Enlace de ACH no generado");
  // A run with nothing to pay still answers completed, unlike a refused payee or an unwritable
  // file, but the counter keeps its 5.
  EXPECT_EQ(response, ui::RequestCompleted);
  EXPECT_EQ(bytesOf(file("ach.txt")), "EARLIER\r\n");
  EXPECT_EQ(counter(), "5");

  GLO::QGCIG.free();
  queue("O1");
  auto second = open(KERV_WINACHS, kTitle);
  user_.set("?GLO:BORRA", "No");
  run(second);
  const std::string bytes = bytesOf(file("ach.txt"));
  ASSERT_EQ(bytes.size(), 9u + 2 * 97);
  EXPECT_EQ(bytes.substr(0, 9), "EARLIER\r\n");
  EXPECT_EQ(bytes.substr(9, 95), header(1, "150000"));
  EXPECT_EQ(counter(), "6");
}

// P3 has a blank bank in the fixture. O1 could be paid, yet it is not written either: one such
// payee means no file, no counter step and a cancelled response.
TEST_P(AchFile, APayeeWithoutBankRefusesTheWholeFile) {
  setting("BctAch:ouput", file("ach.txt").string());
  addOrders();
  order("O3", "P3", {{"F5", "D-1", 500}});
  queue("O1");
  queue("O3");
  auto window = open(KERV_WINACHS, kTitle);
  const auto [message, response] = run(window);
  EXPECT_NE(message.find("O3"), std::string::npos) << message;
  EXPECT_NE(message.find("P3 Almacenes El Cafetal S.A."), std::string::npos) << message;
  EXPECT_EQ(response, ui::RequestCancelled);
  EXPECT_FALSE(std::filesystem::exists(file("ach.txt")));
  EXPECT_EQ(counter(), "5");
  EXPECT_NE(bytesOf(zunel::PROCESS_LOG_NAME).find("ORDEN O3 TERCERO P3"), std::string::npos);
}

TEST_P(AchFile, LeavesOutLinesOfOtherAccountsAndPaysAGlobalOrderAsOne) {
  setting("BctAch:ouput", file("ach.txt").string());
  globalOrder("G1", "P2");
  // P9 has no payee record, so the account is given on the line. The detail is expected to carry
  // the NIT of P2, the party of G1, and 700 + 300 as one amount.
  order("O7", "P9", {{"F7", "G-1", 700, "TRANSF", "0112345"}}, "G1");
  order("O8", "P9", {{"F8", "G-2", 300, "TRANSF", "0112345"}}, "G1");
  // Of O9 just the 400 counts: the 99 is to be paid from account OTRA, not from the current one.
  order("O9", "P1", {{"F9", "H-1", 400}, {"F10", "H-2", 99, "TRANSF", "", "1", "OTRA"}});
  order("O10", "P1", {{"F11", "H-3", 77, "TRANSF", "", "A"}});  // line annulled
  queue("G1", "G");
  queue("O9");
  queue("O10");
  auto window = open(KERV_WINACHS, kTitle);
  // O10 pays nothing: it is told, never left out in silence.
  EXPECT_EQ(run(window).first, "Ordenes sin líneas por pagar en el archivo de transferencia:|O10");
  EXPECT_NE(bytesOf(zunel::PROCESS_LOG_NAME).find("ORDEN O10 SIN LINEAS POR PAGAR"),
            std::string::npos);
  const auto records = recordsOf(bytesOf(file("ach.txt")), 95);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], header(2, "1400"));
  EXPECT_EQ(records[1].substr(0, 16), "6" + num("79456123", 15));
  // The amount starts at offset 63: 1 + 15 + 18 + 9 + 17 + 1 + 2.
  EXPECT_EQ(records[1].substr(63, 10), num("1000", 10));
  EXPECT_EQ(records[2].substr(63, 10), num("400", 10));
}

TEST_P(AchFile, AFileThatCannotBeWrittenIsToldAndCancels) {
  setting("BctAch:ouput", file("no-such-folder/ach.txt").string());
  addOrders();
  queue("O1");
  auto window = open(KERV_WINACHS, kTitle);
  const auto [message, response] = run(window);
  EXPECT_EQ(message.find("No se pudo escribir el archivo de transferencia"), 0u) << message;
  EXPECT_EQ(response, ui::RequestCancelled);
  EXPECT_EQ(counter(), "5");
}

TEST_P(AchFile, AsksForTheFieldsAndSalirCancels) {
  setting("BctAch:ouput", file("ach.txt").string());
  auto window = open(KERV_WINACHS, kTitle);
  // No order is queued, yet the message is about the fields, so these are checked first. The
  // window stays open afterwards until ?Close ends it.
  user_.set("?LOC:EMPRESA", "");
  user_.press("?BUTTON1");
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Diligencie Campos de la Pantalla");
  user_.answer(ui::OK);
  EXPECT_EQ(user_.focus(), "?LOC:CDGACH");
  user_.press("?Close");
  EXPECT_EQ(user_.waitReturn(window), ui::RequestCancelled);
}

KERV_DB_TEST_SUITE(AchFile);

}  // namespace
}  // namespace kerv::test::bankfiles
