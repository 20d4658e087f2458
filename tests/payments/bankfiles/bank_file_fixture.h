/*
 * Builds the database and window session that the bank-file tests run in, and reads their output
 * back. SetUp creates the tables, grants the windows and loads banks, payees and pay forms; a test
 * then stores settings, adds orders, queues them, calls open() and finally run(). The queue, the
 * GLO values and the record buffers such as BCO and PRO are shared state, so the helpers clear a
 * buffer before filling it, and SetUp and TearDown both empty the queue. The text helpers count
 * bytes, so expected texts must already be in the output encoding.
 */
#pragma once
// The bank transfer files as a payment run drives them: a company with its paying account,
// payees with their banks, payment orders made of lines; the selected orders queued, the
// paying bank and account left current, the file's window run as a user runs it; and what
// the run wrote read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "platform/data/ddl.h"
#include "platform/ui/request.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/host/host_db_test.h"

namespace kerv::test::bankfiles {

using namespace zunel;

// The defaults describe a line that a file pays: transfer form, state 1 and the account that
// open() makes current. Form CHEQUE, state A or account OTRA keeps a line out. The members are
// bare pointers, so the texts must outlive the call to order().
struct Line {
  const char* commitment;
  const char* invoice;
  double value;
  const char* form = "TRANSF";
  const char* account = "";  // the beneficiary's; the payee's own when blank
  const char* state = "1";
  const char* payingAccount = "03012345678";
};

// A missing file reads as an empty string. Binary mode keeps CR LF as two bytes, on which the size
// checks rely.
inline std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The records of a file cut at their line ends (CR LF), without them.
inline std::vector<std::string> recordsOf(const std::string& bytes, std::size_t width) {
  std::vector<std::string> out;
  // Steps by width + 2 without looking at the two bytes skipped: 291 bytes at width 95 are cut at
  // 0, 97 and 194. Tests check the line ends themselves.
  for (std::size_t at = 0; at < bytes.size(); at += width + 2)
    out.push_back(bytes.substr(at, width));
  return out;
}

// A text of the width: left-aligned and blank-filled, or right-aligned and zero-filled.
inline std::string txt(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}
inline std::string num(std::string_view s, std::size_t width) {
  // The text must fit the width: the subtraction is unsigned and would wrap to a huge count.
  return std::string(width - s.size(), '0') + std::string(s);
}
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

class BankFileTest : public ProcedureTest {
 public:
  void SetUp() override {
    ProcedureTest::SetUp();
    // ASSERT_ leaves just the function it stands in, but GoogleTest skips the test body after a
    // fatal failure in SetUp, including one inside addBanks().
    ASSERT_EQ(data::createSchema({&VSV_Record::def(), &CIG_Record::def(), &CIGD_Record::def(),
                                  &CIGT_Record::def(), &FPF_Record::def(), &PRO_Record::def(),
                                  &BCO_Record::def(), &BCU_Record::def(), &BCT_Record::def(),
                                  &WDUM_Record::def(), &WQBS_Record::def()}),
              0)
        << data::lastError().driverMessage;
    for (const char* key : {"Kerv:WinACHs", "Kerv:WinConavi", "Kerv:WinACHsPAB",
                            "Kerv:WinBancoBBVA", "Kerv:WinBancoBogota"})
      grant(key);
    GLO::CIAUSR = "01";
    GLO::EMPRESA = "Compañía Demostración S.A.S.";
    GLO::NIT = "900.123.456-7";
    GLO::QGCIG.free();
    addBanks();
  }
  void TearDown() override {
    GLO::QGCIG.free();
    ProcedureTest::TearDown();
  }

  static void setting(const char* id, const std::string& value) {
    VSV.clear();
    VSV.IDVARIABLE = id;
    // An id may be set again within one test: an existing row is rewritten with put(), a new one
    // added.
    const bool there = VSV.get(VSV.VSVLLAVE) == 0;
    VSV.IDVARIABLE = id;
    VSV.DATO = value;
    ASSERT_EQ(there ? VSV.put() : VSV.add(), 0);
  }

  static void addBanks() {
    for (auto [bank, name, code] :
         {std::tuple{"0007", "BANCOLOMBIA", "1007"}, std::tuple{"0013", "BBVA COLOMBIA", "1013"},
          std::tuple{"0001", "BANCO DE BOGOTÁ", "1001"}, std::tuple{"0049", "CONAVI", "1049"}}) {
      BCO.clear();
      BCO.BANCO = bank;
      BCO.DESCRIPCION = name;
      BCO.CDGACH = code;
      ASSERT_EQ(BCO.add(), 0);
    }
    for (auto [bank, branch, code, city] :
         {std::tuple{"0007", "0310", "0007", "08001"}, std::tuple{"0013", "0112", "0013", "11001"},
          std::tuple{"0001", "0120", "0001", "11001"}}) {
      BCU.clear();
      BCU.BANCO = bank;
      BCU.SUCURSAL = branch;
      BCU.CDGACH = code;
      BCU.COD_ENT = city;
      ASSERT_EQ(BCU.add(), 0);
    }
    BCT.clear();
    BCT.BANCO = "0007";
    BCT.SUCURSAL = "0300";
    BCT.CTA_BCO = "03012345678";
    BCT.TIPO_CTA = "D";
    // Tests compare counter() with this start: 6 after one written file of a window that advances
    // it, 5 after a refusal.
    BCT.CONSECUTIVOT = 5;
    ASSERT_EQ(BCT.add(), 0);
    for (auto [form, kind] :
         {std::pair{"TRANSF", "T"}, std::pair{"CHEQUE", "C"}, std::pair{"INVERS", "i"}}) {
      FPF.clear();
      FPF.FORMAPAGO = form;
      FPF.EGRESOBCO = kind;
      ASSERT_EQ(FPF.add(), 0);
    }
    payee("P1", "Suministros Industriales del Norte S.A.S.", "830045612", "2", "N", "0007", "0310",
          "31055672341", "S");
    payee("P2", "José Ñúñez Peña", "79.456.123", "", "C", "0013", "0112", "0112345", "D");
    payee("P3", "Almacenes El Cafetal S.A.", "890901234", "2", "N", "", "", "", "");
  }

  static void payee(const char* id, const char* name, const char* nit, const char* dv,
                    const char* kind, const char* bank, const char* branch, const char* account,
                    const char* accountKind) {
    PRO.clear();
    PRO.IDTERCERO = id;
    PRO.RAZONSOCIAL = name;
    PRO.NIT = nit;
    PRO.DV = dv;
    PRO.TIPO_ID = kind;
    PRO.DIRECCION = std::string("Calle ") + id;
    PRO.EMAIL = std::string(id) + "@correo.com.co";
    PRO.BANCO = bank;
    PRO.SUCURSAL = branch;
    PRO.CUENTA = account;
    PRO.TIPO_CUE = accountKind;
    ASSERT_EQ(PRO.add(), 0);
  }

  static void order(const char* key, const char* party, const std::vector<Line>& lines,
                    const char* global = "") {
    CIG.clear();
    CIG.COMPANIA = "01";
    CIG.CNSCIG = key;
    CIG.CLASE = "P";
    CIG.IDTERCERO = party;
    CIG.CNSCIGT = global;
    double value = 0;
    // The order's value covers its lines whatever their form or state: O1 gets 200000 although the
    // file pays 150000.
    for (const Line& l : lines) value += l.value;
    CIG.VALOR = value;
    ASSERT_EQ(CIG.add(), 0);
    for (const Line& l : lines) {
      CIGD.clear();
      CIGD.CNSCIG = key;
      CIGD.CNSFCT = l.commitment;
      CIGD.N_FACTURA = l.invoice;
      CIGD.FORMAPAGO = l.form;
      CIGD.BANCO = "0007";
      CIGD.SUCURSAL = "0300";
      CIGD.CTA_BCO = l.payingAccount;
      CIGD.VALOR = l.value;
      PRO.clear();
      PRO.IDTERCERO = party;
      // An unknown payee such as P9 leaves the buffer cleared, so a line without its own account
      // gets a blank one rather than that of an earlier payee.
      if (PRO.get(PRO.PROLLAVE) != 0) PRO.clear();
      CIGD.CTA_BCOT = *l.account ? std::string(l.account) : PRO.CUENTA.clip();
      CIGD.ESTADO = l.state;
      CIGD.CNSCIGT = global;
      ASSERT_EQ(CIGD.add(), 0);
    }
  }

  static void globalOrder(const char* key, const char* party) {
    CIGT.clear();
    CIGT.COMPANIA = "01";
    CIGT.CNSCIGT = key;
    CIGT.IDTERCERO = party;
    CIGT.ESTADO = "G";
    ASSERT_EQ(CIGT.add(), 0);
  }

  // Appends without looking for the key, so queueing an order twice makes two rows. Kind G marks a
  // global order, whose key globalOrder() stores in CIGT.
  static void queue(const char* key, const char* kind = "N") {
    GLO::QGCIG.clear();
    GLO::QGCIG.CNSCIG = key;
    GLO::QGCIG.TABLA = "CIG";
    GLO::QGCIG.ESTADO = kind;
    GLO::QGCIG.add();
  }

  // Starts the window as the routing does: the paying bank and account current.
  headless::Started open(void (*entry)(), const char* title, const char* bank = "0007") {
    GLO::BANCO = "00";
    GLO::CTA_BCO = "03012345678";
    // The records are read just before entry(), so that the window finds them current. The bank
    // argument changes BCO alone; BCT stays the 0007 account, so counter() serves the windows of
    // the other banks too.
    headless::Started started = user_.start([entry, bank] {
      BCO.clear();
      BCO.BANCO = bank;
      BCO.get(BCO.BCOLLAVE);
      BCT.clear();
      BCT.BANCO = "0007";
      BCT.SUCURSAL = "0300";
      BCT.CTA_BCO = "03012345678";
      BCT.get(BCT.BCTLLAVE);
      entry();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(title);
    return started;
  }

  // Presses the run button; the message it shows (empty when none) and the response.
  std::pair<std::string, int> run(const headless::Started& started,
                                  const char* button = "?BUTTON1") {
    user_.press(button);
    std::string text;
    // Answered before waiting for the return, since the window does not return while its message
    // is open.
    if (user_.messagePending()) {
      text = user_.expectMessage().text;
      user_.answer(ui::OK);
    }
    return {text, user_.waitReturn(started)};
  }

  static std::string counter() {
    return scalar("SELECT CONSECUTIVOT FROM BCT WHERE BANCO = '0007'");
  }
  std::filesystem::path file(const char* name) const { return folder() / name; }

  LogFolder log_;
  headless::ScriptedUser user_;
};

}  // namespace kerv::test::bankfiles
