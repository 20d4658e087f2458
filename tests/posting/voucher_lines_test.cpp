// The voucher lines every posting engine builds: the dimensions a line keeps, netting, line
// keys, and a clashing line key failing its unit.
#include "posting/voucher_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "tests/core/log_folder.h"
#include "tests/support/db_test.h"

namespace kerv::posting {
namespace {

using zunel::MCH;

const Date kDay = makeDate(5, 7, 2024);
// Clock times count hundredths of a second from 1 at midnight: 12:30 is 45000 seconds, so 4500000
// hundredths plus 1.
const Time kTime = makeTime(12, 30, 0);  // 4500001 hundredths

// Returns the same moment at each call, so the line keys of a run can differ by nothing but the
// run's counter.
VoucherLines::Clock frozenClock() {
  return [] { return VoucherLines::Moment{kDay, kTime}; };
}

// Fills every dimension with a value of its own, so whatever is blank afterwards was removed by
// the code under test.
Dimensions everyDimension() {
  Dimensions d;
  d.UBICACION = "U1";
  d.IDTERCERO = "900100";
  d.CCOSTO = "CC1";
  d.AREA = "AR1";
  d.DPTO = "DP1";
  d.GRUPO = "G1";
  d.SUBGRUPO = "SG1";
  d.PRODUCTO = "PR1";
  d.SECCION = "SE1";
  d.SUCURSAL = "SU1";
  d.PROYECTO = "PY1";
  return d;
}

// The dimensions kept, in record order, as their names.
std::string kept(const Dimensions& d) {
  std::string out;
  // Pointers into the caller's dimensions, valid for this call only. The third party is reported
  // as TERCERO, the name the accounts use, not as its field IDTERCERO.
  const std::vector<std::pair<const CText<21>*, const char*>> fields{
      {&d.UBICACION, "UBICACION"}, {&d.IDTERCERO, "TERCERO"}, {&d.CCOSTO, "CCOSTO"},
      {&d.AREA, "AREA"},           {&d.DPTO, "DPTO"},         {&d.GRUPO, "GRUPO"},
      {&d.SUBGRUPO, "SUBGRUPO"},   {&d.PRODUCTO, "PRODUCTO"}, {&d.SECCION, "SECCION"},
      {&d.SUCURSAL, "SUCURSAL"},   {&d.PROYECTO, "PROYECTO"}};
  for (const auto& [value, name] : fields) {
    if (!value->blank()) out += out.empty() ? name : std::string(" ") + name;
  }
  return out;
}

// The list of names an account requires, run together without separators, and the dimensions that
// must survive it.
struct DimensionCase {
  const char* required;
  const char* kept;
};

class DimensionRule : public ::testing::TestWithParam<DimensionCase> {};

// Starts from all dimensions filled, so the rule can only take away; it does not fill in one that
// is missing.
TEST_P(DimensionRule, KeepsTheDimensionsWhoseNameOccursInTheAccountsList) {
  Dimensions d = everyDimension();
  KeepRequiredDimensions(GetParam().required, d);
  EXPECT_EQ(kept(d), GetParam().kept);
}

// DPTO is kept by the name DEPTO, in either case of letters. The names kept come out in record
// order, not in the order of the list.
INSTANTIATE_TEST_SUITE_P(
    , DimensionRule,
    ::testing::Values(DimensionCase{"", ""},  // no dimension: not even the third party
                      DimensionCase{"TERCERO", "TERCERO"},
                      DimensionCase{"SUBGRUPO", "GRUPO SUBGRUPO"},  // the name test is a substring
                      DimensionCase{"DEPTO", "DPTO"}, DimensionCase{"depto", "DPTO"},
                      DimensionCase{"TERCEROCCOSTOPROYECTO", "TERCERO CCOSTO PROYECTO"},
                      DimensionCase{"UBICACIONAREASECCIONSUCURSALPRODUCTO",
                                    "UBICACION AREA PRODUCTO SECCION SUCURSAL"}));

// Checks the same rule with the names read from the tables: TRC holds the dimensions of a company
// and CUI those an account requires, and a dimension must be in both to count.
class AccountDimensions : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::TRC_Record, zunel::CUI_Record>();
    GLO::CIAUSR = "01";
    // Company 01 has three dimensions, one of them in mixed case; AREA belongs to company 02
    // alone.
    for (auto [company, name] :
         {std::pair{"01", "TERCERO"}, {"01", "CCOSTO"}, {"01", "Subgrupo"}, {"02", "AREA"}}) {
      zunel::TRC.clear();
      zunel::TRC.COMPANIA = company;
      zunel::TRC.INDICE = name;
      ASSERT_EQ(zunel::TRC.add(), 0) << data::lastError().driverMessage;
    }
    // 1105 requires the third party and the subgroup; the other company's AREA row is not
    // a dimension of this company.
    for (auto [company, account, name] : {std::tuple{"01", "1105", "TERCERO"},
                                          {"01", "1105", "Subgrupo"},
                                          {"01", "1105", "AREA"},
                                          {"02", "2205", "CCOSTO"}}) {
      zunel::CUI.COMPANIA = company;
      zunel::CUI.CUENTA = account;
      zunel::CUI.INDICE = name;
      ASSERT_EQ(zunel::CUI.add(), 0) << data::lastError().driverMessage;
    }
  }
};

// Account 1105 asks for TERCERO, Subgrupo and AREA, but AREA drops out because company 01 does not
// have it. GRUPO stays only because its name occurs within SUBGRUPO. Account 2205 has its row
// under company 02, so for company 01 it requires nothing.
TEST_P(AccountDimensions, ALineKeepsWhatItsAccountRequiresOfTheCompanysDimensions) {
  Dimensions d = everyDimension();
  ASSERT_EQ(FilterAccountDimensions("1105", d, core::logLine()), 0);
  EXPECT_EQ(kept(d), "TERCERO GRUPO SUBGRUPO");
  std::string names;
  ASSERT_EQ(RequiredDimensions("1105", names, core::logLine()), 0);
  // The order of the rows is not fixed, so the length, 7 plus 8 characters, and the two searches
  // together prove that both names are there and nothing else.
  EXPECT_EQ(names.size(), std::string("TERCEROSUBGRUPO").size()) << names;  // in the rows' order
  EXPECT_NE(names.find("TERCERO"), std::string::npos);
  EXPECT_NE(names.find("SUBGRUPO"), std::string::npos);

  Dimensions none = everyDimension();
  ASSERT_EQ(FilterAccountDimensions("2205", none, core::logLine()), 0);
  EXPECT_EQ(kept(none), "");
}

KERV_DB_TEST_SUITE(AccountDimensions);

// Works on the run's lines in memory and creates no tables; the globals supply what a line and its
// header take from the session.
class Netting : public ::testing::Test {
 protected:
  void SetUp() override {
    GLO::CIAUSR = "01";
    GLO::IDSEDE = "S1";
    GLO::ANO = "2024";
    GLO::MES = "05";
    GLO::COMPROBANTE = "CE";
    GLO::USUARIO = "ANA";
    GLO::GRUPO = "CONT";
  }
  // Leaving the reference out is not the same as giving one: without it the entry nets into a line
  // whatever that line's reference, with it only into a line of the same reference.
  MergeOutcome merge(std::string_view voucher, std::string_view account, std::string_view nature,
                     double value, std::optional<std::string_view> reference = std::nullopt,
                     Dimensions d = {}) {
    // An owned copy, which the line callback then captures by value, so it does not depend on the
    // caller's view.
    const std::string ref = reference ? std::string(*reference) : std::string();
    // The first callback completes a line, the second the voucher's header; LOTE shows in the
    // first test that the header callback ran.
    LineWriter writer{[ref](QMCH_Record& line) { line.REFERENCIA2 = ref; },
                      [](zunel::MCP_Record& header) { header.LOTE = "CIG"; }};
    return run.MergeVoucherLine({.company = "01", .voucherKey = voucher, .reference = reference},
                                {std::string(account), std::string(nature), value}, d, writer);
  }
  // Renders each line as voucher, account, amount and nature, in the order the run holds them.
  // Amounts are rounded to whole numbers.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const QMCH_Record& line : run.lines()) {
      char value[32];
      std::snprintf(value, sizeof value, "%.0f", line.VALOR);
      out.push_back(line.MCPCNS.clip() + " " + line.CUENTA.clip() + " " + value + " " +
                    line.TIPO.clip());
    }
    return out;
  }
  // Each test gets a new fixture and with it an empty run whose counter starts again.
  VoucherLines run{frozenClock()};
};

using Lines = std::vector<std::string>;

// Opposite natures subtract and the larger side gives the nature: 100 debit against 150 credit
// leaves 50 credit. Equal natures add up, 40 and 2 to 42. A line that nets to 0 is not dropped.
TEST_F(Netting, EqualEntriesNetIntoOneLineByTheirNatures) {
  merge("V1", "1105", "DB", 100);
  merge("V1", "1105", "CR", 150);  // 50 credit
  merge("V1", "2205", "DB", 100);
  merge("V1", "2205", "CR", 100);  // exactly 0 keeps the debit nature
  merge("V1", "2305", "CR", 40);
  merge("V1", "2305", "cr", 2);  // natures compare in upper case
  EXPECT_EQ(shown(), (Lines{"V1 1105 50 CR", "V1 2205 0 DB", "V1 2305 42 CR"}));
  // Six entries of one voucher share a single header.
  EXPECT_EQ(run.headers().records(), 1u);
  EXPECT_EQ(run.headers().row(1).LOTE.clip(), "CIG");
  EXPECT_EQ(run.headers().row(1).COMPROBANTE.clip(), "CE");
}

// Four entries on one account stay four lines, since each differs from the others in voucher,
// third party or reference. They need only two headers, because a header depends on the voucher
// alone.
TEST_F(Netting, VouchersDimensionsAndReferencesKeepLinesApart) {
  Dimensions other;
  other.IDTERCERO = "800200";
  merge("V1", "1105", "DB", 10, "F1");
  merge("V2", "1105", "DB", 20, "F1");         // another voucher
  merge("V1", "1105", "DB", 30, "F1", other);  // another third party
  merge("V1", "1105", "DB", 40, "F2");         // another invoice
  EXPECT_EQ(shown(), (Lines{"V1 1105 10 DB", "V2 1105 20 DB", "V1 1105 30 DB", "V1 1105 40 DB"}));
  EXPECT_EQ(run.headers().records(), 2u);

  // An entry without the reference condition nets into the first equal line, whatever its
  // reference; one with it nets into the line of its own reference.
  const MergeOutcome any = merge("V1", "1105", "DB", 5);
  // Positions count from 1. The entry without a reference takes the first line, 10 plus 5 making
  // 15, and the one for F2 passes over the lines of F1 to reach the fourth, 40 plus 1 making 41.
  EXPECT_TRUE(any.netted);
  EXPECT_EQ(any.position, 1u);
  EXPECT_EQ(merge("V1", "1105", "DB", 1, "F2").position, 4u);
  EXPECT_EQ(shown(), (Lines{"V1 1105 15 DB", "V2 1105 20 DB", "V1 1105 30 DB", "V1 1105 41 DB"}));
}

// A company longer than two characters does not match by its first two, so two identical entries
// do not net: they stay two lines of 10 rather than one of 20.
TEST_F(Netting, TheSourcesCompanyIsComparedByItsFirstTwoCharacters) {
  GLO::CIAUSR = "0155";
  LineWriter writer;
  for (int i = 0; i < 2; ++i) {
    run.MergeVoucherLine({.company = "0155", .voucherKey = "V1"}, {"1105", "DB", 10}, {}, writer);
  }
  EXPECT_EQ(run.lines().records(), 2u);
}

TEST_F(Netting, ARemovedVoucherLeavesTheOtherVouchersLinesToNetInto) {
  merge("V1", "1105", "DB", 10);
  merge("V2", "1105", "DB", 20);
  merge("V1", "2205", "DB", 30);
  merge("V3", "1105", "DB", 40);
  run.removeVoucher("V1");
  merge("V3", "1105", "DB", 2);
  merge("V1", "1105", "CR", 7);
  EXPECT_EQ(shown(), (Lines{"V2 1105 20 DB", "V3 1105 42 DB", "V1 1105 7 CR"}));
  ASSERT_EQ(run.headers().records(), 3u);
  EXPECT_EQ(run.headers().row(3).MCPCNS.clip(), "V1");
}

TEST_F(Netting, LineKeysOfOneClockTickDifferByTheRunsCounterAndFitTheirColumn) {
  // Each account is different, so nothing nets and every entry draws a key, all within the one
  // frozen moment.
  for (int i = 0; i < 500; ++i) merge("V1", "C" + std::to_string(i), "DB", 1);
  std::set<std::string> keys;
  for (const QMCH_Record& line : run.lines()) keys.insert(line.NROASIENTO.clip());
  EXPECT_EQ(keys.size(), 500u);
  // The key is company, IDSEDE, date and the clock's hundredths plus the counter: 01, S1,
  // 20240507, and 4500001 plus 1.
  EXPECT_EQ(run.lines().row(1).NROASIENTO.clip(), "01S1202405074500002");
  EXPECT_EQ(run.lines().row(2).NROASIENTO.clip(), "01S1202405074500003");
  EXPECT_EQ(run.lineCounter(), 500);

  GLO::CIAUSR = "COMPANIA-DE-VEINTE-X";
  GLO::IDSEDE = "SEDE5";
  // Date and number take 17 characters, 4500001 plus 123456789 giving 127956790. In a key of 40
  // they leave 23 for what stands before, so it is the front that gives way: the end is what tells
  // keys apart.
  const std::string key = ClockConsecutive(kDay, kTime, 123456789);
  EXPECT_EQ(key.size(), 40u);
  EXPECT_TRUE(key.ends_with("20240507127956790")) << key;
}

TEST(DateTimeStamps, SortAsTheMomentsTheyRecord) {
  const Text<8> earlier = DateTimeStamp(kDay, kTime);
  const Text<8> later = DateTimeStamp(kDay, kTime + 1);
  // Its time is the smallest of the day, so it sorts last only if the date weighs more than the
  // time.
  const Text<8> nextDay = DateTimeStamp(kDay + 1, 1);
  EXPECT_LT(earlier.str(), later.str());
  EXPECT_LT(later.str(), nextDay.str());
  // The last character is not a blank, so clipping a stamp does not shorten it.
  EXPECT_EQ(earlier.clip().size(), 8u);
}

// Writes the lines of two runs to the real table, where the key's uniqueness is enforced by the
// database.
class LineKeyClash : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::MCH_Record>();
    GLO::CIAUSR = "01";
    GLO::IDSEDE = "S1";
    GLO::ANO = "2024";
    GLO::MES = "05";
  }
  // The lines of a run written in one unit: false when the unit rolled back.
  static bool write(const VoucherLines& run) {
    std::uint8_t error = 0;
    core::UnitOfWork unit(error);
    if (!unit.start({"MCH"})) return false;
    for (const QMCH_Record& line : run.lines()) {
      MCH.clear();
      // Copies the whole record of the line, key included; the run has already given the line its
      // key.
      MCH.record() = line;
      if (const int code = MCH.add(); code != 0) {
        EXPECT_EQ(code, data::kDuplicateKey);
        unit.fail("ERROR AL CREAR MOVIMIENTO CONTABLE " + line.NROASIENTO.clip());
      }
    }
    return unit.finish();
  }
};

TEST_P(LineKeyClash, ALineWhoseKeyIsTakenFailsItsVoucherInsteadOfMergingOrVanishing) {
  test::LogFolder log;
  VoucherLines first(frozenClock());
  first.AddVoucherLine({.company = "01", .voucherKey = "V1"}, {"1105", "DB", 10}, {}, {});
  ASSERT_TRUE(write(first));

  // A new run starts its counter again, so on the same tick its first line gets the very key the
  // first run has stored.
  VoucherLines second(frozenClock());  // another run of the same voucher, same tick
  second.AddVoucherLine({.company = "01", .voucherKey = "V1"}, {"2205", "CR", 10}, {}, {});
  // This line has a free key and could be stored alone. It must vanish with the clashing one, as a
  // voucher with half its lines would not balance.
  second.AddVoucherLine({.company = "01", .voucherKey = "V1"}, {"1105", "DB", 99}, {}, {});
  EXPECT_FALSE(write(second));

  // Only the first run's line may remain, with its account and amount unchanged: the clash neither
  // overwrote it nor added to it.
  ASSERT_EQ(MCH.sql("SELECT * FROM MCH"), 0);
  ASSERT_EQ(MCH.next(), 0);
  EXPECT_EQ(MCH.CUENTA.clip(), "1105");
  EXPECT_EQ(MCH.VALOR, 10);
  EXPECT_NE(MCH.next(), 0);
  // One message for the one clash, naming the key that was taken.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "ERROR AL CREAR MOVIMIENTO CONTABLE 01S1202405074500002");
}

KERV_DB_TEST_SUITE(LineKeyClash);

}  // namespace
}  // namespace kerv::posting
