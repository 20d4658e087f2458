// The Conavi, PAB, BBVA and Banco de Bogotá files as the user writes them: the bytes of their
// records, what each order pays, the counter, and the Bogotá staging file.
#include <gtest/gtest.h>

#include "payments/bankfiles/bbva_file.h"
#include "payments/bankfiles/bogota_file.h"
#include "payments/bankfiles/conavi_file.h"
#include "payments/bankfiles/pab_file.h"
#include "payments/bankfiles/win_achs_pab.h"
#include "payments/bankfiles/win_banco_bbva.h"
#include "payments/bankfiles/win_banco_bogota.h"
#include "payments/bankfiles/win_conavi.h"
#include "tests/payments/bankfiles/bank_file_fixture.h"

namespace kerv::test::bankfiles {
namespace {

using Layouts = BankFileTest;

// Windows-1252 bytes, 15 of them. The literal is broken after F1 because the next letter, e or a,
// is itself a hex digit and would be taken into the escape.
const std::string kJose =
    "Jos\xE9 \xD1\xFA\xF1"
    "ez Pe\xF1"
    "a";
const std::string kCompany =
    "Compa\xF1\xED"
    "a Demostraci\xF3n S.A.S.";

std::string yyyymmdd() {
  const Date d = today();
  char out[32];
  std::snprintf(out, sizeof out, "%04d%02d%02d", year(d), month(d), day(d));
  return out;
}

// Same amounts as in the ACH tests: 150000 for O1 and 1334.75 for O2. O1 is queued a second time,
// so the size checks below also show that it is paid once.
void addOrders() {
  BankFileTest::order("O1", "P1", {{"F1", "A-100", 150000}, {"F2", "A-101", 50000, "CHEQUE"}});
  BankFileTest::order("O2", "P2", {{"F3", "B-200", 1234.5}, {"F4", "B-201", 100.25, "INVERS"}});
  BankFileTest::queue("O1");
  BankFileTest::queue("O2");
  BankFileTest::queue("O1");
}

void conaviSettings() {
  for (auto [id, value] : {std::pair{"AVI:Regional", "12"}, std::pair{"AVI:Instalacion", "INST01"},
                           std::pair{"AVI:CodEmpresa", "900123456"}, std::pair{"AVI:Entidad", "51"},
                           std::pair{"AVI:Entidad_Orig", "51"}, std::pair{"AVI:Oficina", "20"},
                           std::pair{"AVI:Cuenta", "00991234"}, std::pair{"AVI:Tipo_Cuenta", "1"}})
    BankFileTest::setting(id, value);
}

TEST_P(Layouts, ConaviEndsItsLastRecordWithTwoBlanks) {
  conaviSettings();
  addOrders();
  auto window = open(KERV_WINCONAVI, "Formato de Conavi");
  EXPECT_EQ(user_.text("?LOC:DESCRIPCION"), "PAGO DE PROVEEDORES");
  user_.set("?GLO:CONAVI", file("proveed.fil").string());
  const auto [message, response] = run(window, "?BUTTON2");
  EXPECT_EQ(message, "Proceso Realizado, Archivo " + file("proveed.fil").string());
  EXPECT_EQ(response, ui::RequestCompleted);

  const std::string bytes = bytesOf(file("proveed.fil"));
  // A header, then for O1 a detail and one invoice record, for O2 a detail and two: six records.
  ASSERT_EQ(bytes.size(), 6u * 191);
  const auto r = recordsOf(bytes, 189);
  // The header counts the two details, not the invoice records. The account setting 00991234 comes
  // out as 1234 in eleven digits.
  EXPECT_EQ(r[0], "001PPE" + num("12", 4) + txt("INST01", 13) + txt("900123456", 13) +
                      num("51", 6) + num("20", 4) + num("1234", 11) + blanks(6) + "1" +
                      num("2", 6) + num("151335", 15) + "00" + txt("PAGO DE PROVEEDORES", 100) +
                      blanks(2));
  // The digit after the account tells its kind: 2 for the S of P1, 1 for the D of P2. The last
  // digits are the running number of the detail.
  EXPECT_EQ(r[1], "1" + num("1007", 6) + txt("31055672341", 21) + "2" + num("150000", 15) + "00" +
                      num("1", 6) + blanks(137));
  EXPECT_EQ(r[2], "2" + txt("fact A-100", 17) + "+" + num("150000", 15) + "00" + "-" + num("", 15) +
                      "00" + blanks(135));
  EXPECT_EQ(r[3].substr(0, 52),
            "1" + num("1013", 6) + txt("0112345", 21) + "1" + num("1335", 15) + "00" + num("2", 6));
  // Invoices are rounded one by one, so 100.25 gives 100, whereas the detail rounds the order's
  // sum 1334.75 to 1335.
  EXPECT_EQ(r[5].substr(0, 36), "2" + txt("fact B-201", 17) + "+" + num("100", 15) + "00");
  // The last record has two blanks where the others have CR LF, so the file size is still a
  // multiple of 191.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "  ");
  EXPECT_EQ(bytes.substr(189, 2), "\r\n");
  // This layout leaves the account's counter alone; the other three move it to 6.
  EXPECT_EQ(counter(), "5");
}

TEST_P(Layouts, PabCountsThenWrites) {
  setting("BctAch:ouput", file("pab.txt").string());
  addOrders();
  auto window = open(KERV_WINACHSPAB, "Transferencia ACHs");
  user_.set("?LOC:APLICACION", "Noche");
  run(window);
  const std::string bytes = bytesOf(file("pab.txt"));
  ASSERT_EQ(bytes.size(), 3u * 266);
  const auto r = recordsOf(bytes, 264);
  // The sum is written as 15 whole digits followed by a literal 00, so the cents of 151334.75 are
  // rounded away, not shown.
  EXPECT_EQ(r[0], "1" + num("9001234567", 15) + "N" + blanks(15) + "225" + "PROVEEDORE" +
                      yyyymmdd() + "A " + yyyymmdd() + num("2", 6) + num("", 15) + "00" +
                      num("151335", 15) + "00" + txt("03012345678", 11) + "D" + blanks(149));
  // Unlike the ACH record, this one keeps the dots of the NIT and sets number and account to the
  // left with blank fill.
  EXPECT_EQ(r[2], "6" + txt("79.456.123", 15) + txt(kJose, 30) + txt("1013", 9) +
                      txt("0112345", 17) + "D" + "27" + num("1335", 15) + "00" + yyyymmdd() +
                      kCompany.substr(0, 21) + " " + "00000" + blanks(137));
  EXPECT_EQ(r[1].substr(72, 3), "S37");
  EXPECT_EQ(counter(), "6");
}

TEST_P(Layouts, BbvaSplitsCentsAndTellsItsOwnAccounts) {
  setting("GanN:ouput", file("bbva.txt").string());
  addOrders();
  // The window runs for bank 0013, which makes the account of P2 one of its own and that of P1, at
  // 0007, a foreign one.
  auto window = open(KERV_WINBANCOBBVA, "Transferencia Banco BBVA", "0013");
  EXPECT_EQ(user_.text("?LOC:CDGACH"), "1013");
  run(window);
  const std::string bytes = bytesOf(file("bbva.txt"));
  ASSERT_EQ(bytes.size(), 2u * 1124);
  const auto r = recordsOf(bytes, 1122);
  const std::string date = yyyymmdd();
  // An own account stands in the 16-digit field, with 00 and a zeroed 17-byte field after it.
  // Cents are kept: 1334.75 becomes 1334 and 75. The NIT is followed by the check digit, 0 here
  // since P2 has none.
  EXPECT_EQ(r[1], "01" + num("794561230", 16) + "1" + "0013" + num("112345", 16) + "00" +
                      num("", 17) + num("1334", 13) + "75" + date + "0000" + txt(kJose, 36) +
                      txt("Calle P2", 36) + blanks(36) + txt("P2@correo.com.co", 48) +
                      txt("B-200,B-201", 40) + blanks(841));
  // An account at another bank is the reverse: zeros in the first field, 02, then the account as
  // text in the second. The check digit 2 of P1 ends its number.
  EXPECT_EQ(r[0].substr(0, 73), "03" + num("8300456122", 16) + "1" + "0007" + num("", 16) + "02" +
                                    txt("31055672341", 17) + num("150000", 13) + "00");
  EXPECT_EQ(counter(), "6");
}

TEST_P(Layouts, BbvaTracesItsRunWhenAsked) {
  setting("GanN:ouput", file("bbva.txt").string());
  order("O1", "P1", {{"F1", "A-100", 150000}});
  queue("O1");
  GLO::STRING = "O1|O1";
  // The queue is filled once and both runs find O1 in it, so a run leaves it in place. Both also
  // move the counter, which is why the traced one ends at 7: 5, 6, 7.
  for (const char* debug : {"0", "1"}) {
    setting("BBVA:Debug", debug);
    // Removed so that the lines read belong to this run; a log that does not exist reads as no
    // lines.
    std::filesystem::remove(zunel::PROCESS_LOG_NAME);
    auto window = open(KERV_WINBANCOBBVA, "Transferencia Banco BBVA", "0013");
    run(window);
    std::ifstream log(zunel::PROCESS_LOG_NAME);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    if (*debug == '0') {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[2], " DESDE O1");
    EXPECT_EQ(lines[4], " REGISTRO CIG 1");
    EXPECT_EQ(lines[9], " NroReg# 1");
    EXPECT_EQ(lines[16], " FINALIZAR NRO REGISTRO PROCESADOS 1");
    EXPECT_EQ(lines[17], " CONSECUTIVO BCT:CONSECUTIVOT 7");
  }
}

TEST_P(Layouts, BogotaStagesItsDetailsPrivatelyAndRemovesThem) {
  setting("FDU:ARCHIVO", file("bogota.txt").string());
  setting("FDU:OtroDet", "S");
  setting("FDU:CIUDAD", "1100");
  setting("FDU:NITDV", "7");
  addOrders();
  auto window = open(KERV_WINBANCOBOGOTA, "Transferencia Banco Bogota Ver 2010", "0001");
  // The window shows the NIT without its check digit; that comes from the setting FDU:NITDV and
  // follows the number in the header.
  EXPECT_EQ(user_.text("?LOC:NIT"), "900123456");
  user_.set("?LOC:COMENTARIO", "Pago de marzo");
  run(window);
  const std::string bytes = bytesOf(file("bogota.txt"));
  ASSERT_EQ(bytes.size(), 7u * 252);
  const auto r = recordsOf(bytes, 250);
  const std::string date = yyyymmdd();
  EXPECT_EQ(r[0], "1" + date + num("", 24) + " " + num("", 6) + num("3012345678", 11) +
                      txt(kCompany, 40) + num("900123456", 10) + "7" + "002" + "1100" + date +
                      "030" + "N" + blanks(129));
  // The name of P1 has 41 characters and loses its final dot at 40. The comment is right-aligned:
  // 57 blanks and 13 characters fill 70 places. 0800 is the branch's city code 08001 cut to four.
  EXPECT_EQ(r[1], "2N" + num("830045612", 10) + "2" +
                      txt("Suministros Industriales del Norte S.A.S.", 40) + "0" + "2" +
                      txt("31055672341", 17) + num("150000", 16) + "00" + "A" + "000" + "000" +
                      "0800" + blanks(9) + " " + blanks(57) + "Pago de marzo" + "0" + blanks(10) +
                      "N" + blanks(48) + "N" + blanks(8));
  EXPECT_EQ(r[2], "3" + blanks(10) + txt("P1@correo.com.co", 50) + blanks(4) +
                      txt("PAGO FACTURA A-100", 160) + blanks(25));
  EXPECT_EQ(r[3], "3" + blanks(10) + txt("P1@correo.com.co", 50) + blanks(189));
  // P2 has no check digit, so its number fills the eleven places that P1 splits into ten and one.
  EXPECT_EQ(r[4].substr(0, 13), "2C" + num("79456123", 11));
  EXPECT_EQ(r[5].substr(65, 29), "PAGO FACTURA B-200, B-201    ");
  EXPECT_EQ(counter(), "6");
  // The staging file has Fiduc in its name and must be gone once the output is written.
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    EXPECT_EQ(entry.path().filename().string().find("Fiduc"), std::string::npos);
}

TEST_P(Layouts, BogotaRefusesAPayeeWithoutBranchAndLeavesNoStagingFile) {
  setting("FDU:ARCHIVO", file("bogota.txt").string());
  // The account is given on the line, so what the refusal turns on is the blank bank and branch of
  // P3.
  order("O3", "P3", {{"F5", "D-1", 500, "TRANSF", "123"}});
  queue("O3");
  auto window = open(KERV_WINBANCOBOGOTA, "Transferencia Banco Bogota Ver 2010", "0001");
  const auto [message, response] = run(window);
  EXPECT_NE(message.find("la orden O3 del tercero P3"), std::string::npos) << message;
  EXPECT_EQ(response, ui::RequestCancelled);
  EXPECT_EQ(counter(), "5");
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    EXPECT_EQ(entry.path().filename().string().find("bogota"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    EXPECT_EQ(entry.path().filename().string().find("Fiduc"), std::string::npos);
}

TEST_P(Layouts, EveryLayoutPaysAGlobalOrderAsOneDetail) {
  conaviSettings();
  setting("BctAch:ouput", file("pab.txt").string());
  setting("GanN:ouput", file("bbva.txt").string());
  setting("FDU:ARCHIVO", file("bogota.txt").string());
  globalOrder("G1", "P2");
  order("O7", "P9", {{"F7", "G-1", 50000, "TRANSF", "0112345"}}, "G1");
  order("O8", "P9", {{"F8", "G-2", 30000, "TRANSF", "0112345"}}, "G1");
  order("O1", "P1", {{"F1", "A-100", 150000}});
  queue("O1");
  // The four windows run one after another on this one queue. O7 and O8 merge into one detail
  // through G1, which with O1 makes the two expected.
  queue("G1", "G");
  struct Case {
    void (*entry)();
    const char* title;
    const char* bank;
    const char* button;
    const char* file;
    std::size_t width;
    char detail;  // what a detail record starts with; 0: every record is one
  };
  for (const Case& c :
       {Case{KERV_WINCONAVI, "Formato de Conavi", "0007", "?BUTTON2", "proveed.fil", 189, '1'},
        Case{KERV_WINACHSPAB, "Transferencia ACHs", "0007", "?BUTTON1", "pab.txt", 264, '6'},
        Case{KERV_WINBANCOBBVA, "Transferencia Banco BBVA", "0013", "?BUTTON1", "bbva.txt", 1122,
             0},
        Case{KERV_WINBANCOBOGOTA, "Transferencia Banco Bogota Ver 2010", "0001", "?BUTTON1",
             "bogota.txt", 250, '2'}}) {
    SCOPED_TRACE(c.title);
    auto window = open(c.entry, c.title, c.bank);
    if (c.entry == KERV_WINCONAVI) user_.set("?GLO:CONAVI", file(c.file).string());
    run(window, c.button);
    std::size_t details = 0;
    for (const std::string& r : recordsOf(bytesOf(file(c.file)), c.width))
      details += c.detail == 0 || r.front() == c.detail;
    EXPECT_EQ(details, 2u);
  }
}

TEST_P(Layouts, BbvaRefusesTheWholeFileForAPayeeWithoutBankOrBranch) {
  setting("GanN:ouput", file("bbva.txt").string());
  std::ofstream(file("bbva.txt"), std::ios::binary) << "ANTES\r\n";
  // Three ways to lack a usable bank: P4 names bank 0099, absent from addBanks(); P5 names branch
  // 9999, absent from bank 0007; P6 has no branch at all.
  payee("P4", "Ferreteria Sin Banco", "800111222", "1", "N", "0099", "0310", "4455", "S");
  payee("P5", "Taller Sin Sucursal", "800333444", "1", "N", "0007", "9999", "6677", "S");
  payee("P6", "Granja Sin Codigo", "800555666", "1", "N", "0007", "", "8899", "S");
  order("O1", "P1", {{"F1", "A-100", 150000}});
  for (const char* party : {"P4", "P5", "P6"}) {
    SCOPED_TRACE(party);
    const std::string key = std::string("X") + party;
    order(key.c_str(), party, {{(key + "-1").c_str(), "Z-1", 1000}});
    // Without this the order refused in the pass before would still be queued and could be the one
    // named.
    GLO::QGCIG.free();
    queue("O1");
    queue(key.c_str());
    auto window = open(KERV_WINBANCOBBVA, "Transferencia Banco BBVA", "0013");
    const auto [message, response] = run(window);
    EXPECT_NE(message.find("la orden " + key + " del tercero " + party), std::string::npos)
        << message;
    EXPECT_EQ(response, ui::RequestCancelled);
    EXPECT_EQ(bytesOf(file("bbva.txt")), "ANTES\r\n");
    EXPECT_EQ(counter(), "5");
  }
}

KERV_DB_TEST_SUITE(Layouts);

}  // namespace
}  // namespace kerv::test::bankfiles
