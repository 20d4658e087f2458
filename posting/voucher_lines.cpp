/*
 * Turns the posting entries of a run into voucher lines and headers held in two queues, with hash
 * maps for finding equal lines. MergeVoucherLine fills a probe record as a line would be filled,
 * builds its key and either changes the line found or hands over to AddVoucherLine, which appends
 * and indexes a new one. The maps store queue positions, so whatever removes or moves lines must
 * end in reindex, as removeVoucher and clear do. Dimensions must be filtered before
 * MergeVoucherLine gets them, because they enter the key as given.
 */
#include "posting/voucher_lines.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/clock_key.h"
#include "core/sql_statement.h"
#include "outside/oskov/account_balances.h"
#include "outside/plimo/line_dimensions.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/run_reads.h"
#include "platform/types/textfuncs.h"

namespace kerv::posting {
namespace {

constexpr std::size_t kRequiredNamesWidth = 255;
// Ends every field of a key so that neighbours cannot run together: "12" then "3" differs from "1"
// then "23".
constexpr char kKeySeparator = '\x1f';

// A dimension of the line being built and the field of the voucher line that holds it.
struct DimensionField {
  CText<21> Dimensions::*dimension;
  CText<21> zunel::MCH_Record::*line;
};

// Drives the copies between dimensions and line in both directions. baseKey lists the same eleven
// fields by hand, so a new dimension has to be added there too.
constexpr std::array<DimensionField, 11> kDimensionFields{{
    {&Dimensions::UBICACION, &zunel::MCH_Record::UBICACION},
    {&Dimensions::IDTERCERO, &zunel::MCH_Record::IDTERCERO},
    {&Dimensions::CCOSTO, &zunel::MCH_Record::CCOSTO},
    {&Dimensions::AREA, &zunel::MCH_Record::AREA},
    {&Dimensions::DPTO, &zunel::MCH_Record::DPTO},
    {&Dimensions::GRUPO, &zunel::MCH_Record::GRUPO},
    {&Dimensions::SUBGRUPO, &zunel::MCH_Record::SUBGRUPO},
    {&Dimensions::PRODUCTO, &zunel::MCH_Record::PRODUCTO},
    {&Dimensions::SECCION, &zunel::MCH_Record::SECCION},
    {&Dimensions::SUCURSAL, &zunel::MCH_Record::SUCURSAL},
    {&Dimensions::PROYECTO, &zunel::MCH_Record::PROYECTO},
}};

void putDimensions(const Dimensions& d, zunel::MCH_Record& line) {
  for (const DimensionField& f : kDimensionFields) line.*(f.line) = d.*(f.dimension);
}

void appendField(std::string& key, std::string_view value) {
  key += clipView(value);
  key += kKeySeparator;
}

// The fields that make two lines equal, the reference aside. The dimensions a line's account
// does not require are blank on every line of that account, so all eleven can be compared.
std::string baseKey(const zunel::MCH_Record& line) {
  std::string key;
  for (std::string_view field :
       {line.COMPANIA.view(), line.MCPCNS.view(), line.CUENTA.view(), line.ANO.view(),
        line.MES.view(), line.UBICACION.view(), line.IDTERCERO.view(), line.CCOSTO.view(),
        line.AREA.view(), line.DPTO.view(), line.GRUPO.view(), line.SUBGRUPO.view(),
        line.PRODUCTO.view(), line.SECCION.view(), line.SUCURSAL.view(), line.PROYECTO.view()}) {
    appendField(key, field);
  }
  return key;
}

std::string withReference(std::string key, std::string_view reference) {
  appendField(key, reference);
  return key;
}

std::string headerKey(std::string_view company, std::string_view voucherKey) {
  std::string key;
  appendField(key, company);
  appendField(key, voucherKey);
  return key;
}

// Compares debit against not debit rather than the texts, so two different credit codes count as
// one nature.
bool sameNature(std::string_view a, std::string_view b) {
  return oskov::isDebit(a) == oskov::isDebit(b);
}

std::string digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// Writes four digits, highest first, without a terminator: 4161 is 1*4096 + 1*64 + 1 and gives
// "0111". The clamp turns a negative value into "0000" and anything above 16777215 into "oooo",
// which keeps the characters in range.
void base64Digits(std::int64_t value, char* out) {
  constexpr std::int64_t kLimit = 64LL * 64 * 64 * 64;
  value = std::clamp<std::int64_t>(value, 0, kLimit - 1);
  for (int i = 3; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 64);
    value /= 64;
  }
}

}  // namespace

bool isLedgerEntry(const GLO::QCUED_Record& entry) {
  return upper(clipView(entry.TIPO.view())) == "CON";
}

PostingEntry entryOf(const GLO::QCUED_Record& entry) {
  return {entry.CUENTA.clip(), entry.NATURALEZA.clip(), entry.VALOR};
}

// The blanking rule works on a voucher line, so the dimensions are copied into one, reduced there
// and copied back.
void KeepRequiredDimensions(std::string_view requiredNames, Dimensions& dimensions) {
  // Only the dimensions of the line are set and read: one line serves every call.
  thread_local zunel::MCH_Record line;
  putDimensions(dimensions, line);
  plimo::KeepLineDimensions(requiredNames, line);
  for (const DimensionField& f : kDimensionFields) dimensions.*(f.dimension) = line.*(f.line);
}

int RequiredDimensions(std::string_view account, std::string& names,
                       const core::Reaction& onQueryError, std::uint8_t* errorFlag) {
  names.clear();
  // Worked out once while the run keeps the reads of the dimension rules: the same TRC walk
  // and CUI reads would give them again from the kept rows. By company, '\x1e' and account.
  thread_local data::RunMemo<std::string> required({"TRC", "CUI"});
  std::unordered_map<std::string, std::string>* memo = required.current();
  const std::string memoKey = memo ? GLO::CIAUSR.clip() + '\x1e' + std::string(account) : "";
  if (memo) {
    if (const auto found = memo->find(memoKey); found != memo->end()) {
      names = found->second;
      return 0;
    }
  }
  core::SqlStatement query("SELECT * FROM TRC  WHERE TRC.COMPANIA    = ");
  query.value(GLO::CIAUSR);
  // A failure returns before anything is stored in the memo, so the next call for the account
  // queries again.
  if (const int code = core::execute(zunel::TRC, query, onQueryError, errorFlag); code != 0) {
    return code;
  }
  while (zunel::TRC.next() == 0) {
    zunel::CUI.COMPANIA = GLO::CIAUSR;
    zunel::CUI.CUENTA = account;
    zunel::CUI.INDICE = zunel::TRC.INDICE;
    if (zunel::CUI.get(zunel::CUI.CUILLAVE) == 0) names += upper(zunel::TRC.INDICE.clip());
  }
  // Cut before it is stored, so a memo hit returns the same text as the first read.
  if (names.size() > kRequiredNamesWidth) names.resize(kRequiredNamesWidth);
  if (memo) memo->emplace(memoKey, names);
  return 0;
}

int FilterAccountDimensions(std::string_view account, Dimensions& dimensions,
                            const core::Reaction& onQueryError, std::uint8_t* errorFlag) {
  std::string names;
  if (const int code = RequiredDimensions(account, names, onQueryError, errorFlag); code != 0) {
    return code;
  }
  KeepRequiredDimensions(names, dimensions);
  return 0;
}

// The counter separates lines built within the same hundredth of a second: at time 5432100,
// counters 1 and 2 end the keys in 5432101 and 5432102. Both operands are 64-bit, so the sum is
// not limited to the width of Time.
std::string ClockConsecutive(Date day, Time time, std::int64_t counter) {
  return core::FitKeyTail(core::CompanySitePrefix() + core::DayDigits(day) +
                              std::to_string(static_cast<std::int64_t>(time) + counter),
                          core::kClockKeyWidth);
}

std::string InstalmentKey(Date day, Time time, std::int64_t counter) {
  // The day function needs its namespace here because the parameter of the same name hides it.
  const std::string key =
      GLO::CIAUSR.clip() + "#" + GLO::IDSEDE.clip() + "###" + digits(year(day), 4) + "#" +
      digits(month(day), 2) + "#" + digits(kerv::day(day), 2) + "#" +
      std::to_string(static_cast<std::int64_t>(time)) + "#" + std::to_string(counter);
  return core::FitKeyTail(key, core::kClockKeyWidth);
}

Text<8> DateTimeStamp(Date day, Time time) {
  char text[8];
  base64Digits(day, text);
  base64Digits(time, text + 4);
  // The length is given explicitly because the eight characters fill the array and leave no room
  // for a terminator.
  return Text<8>(std::string_view(text, 8));
}

VoucherLines::VoucherLines(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return Moment{today(), clockTime()}; };
}

MergeOutcome VoucherLines::MergeVoucherLine(const LineMatch& match, const PostingEntry& entry,
                                            const Dimensions& dimensions,
                                            const LineWriter& writer) {
  // The fields baseKey and the reference compare, in the run's one probe record.
  zunel::MCH_Record& probe = probe_;
  // The probe carries the source's company while AddVoucherLine stores GLO::CIAUSR, so an entry
  // finds a line only where the two give the same key text.
  probe.COMPANIA = Text<2>(match.company);
  probe.MCPCNS = match.voucherKey;
  probe.CUENTA = entry.account;
  probe.ANO = GLO::ANO;
  probe.MES = GLO::MES;
  putDimensions(dimensions, probe);
  std::string key = baseKey(probe);
  const auto& lookup = match.reference ? byReference_ : anyReference_;
  if (match.reference) {
    // The reference is read back from the field, so it is compared in the form that field gives it
    // on the stored lines.
    probe.REFERENCIA2 = *match.reference;
    key = withReference(std::move(key), probe.REFERENCIA2.view());
  }
  const auto found = lookup.find(key);
  if (found == lookup.end()) return {false, AddVoucherLine(match, entry, dimensions, writer)};

  // Loads the line into the queue's buffer; the changes below reach the queue only with put().
  lines_.get(found->second);
  if (sameNature(entry.nature, lines_.TIPO.view())) {
    lines_.VALOR += entry.value;
  } else {
    lines_.VALOR -= entry.value;
    // A debit line of 100 met by a credit of 150 comes to -50 and is turned into a credit of 50.
    // At exactly 0 the branch is skipped, so the line stays in the queue and can still take later
    // entries.
    if (lines_.VALOR < 0) {
      lines_.VALOR = -lines_.VALOR;
      lines_.TIPO = entry.nature;
    }
  }
  // Only value and nature have changed, and neither is part of a key, so the index still holds.
  lines_.put();
  return {true, found->second};
}

std::size_t VoucherLines::AddVoucherLine(const LineMatch& match, const PostingEntry& entry,
                                         const Dimensions& dimensions, const LineWriter& writer) {
  ++lineCounter_;
  // One clock reading serves the line key, the stamp and DIA, so they cannot fall on different
  // sides of midnight.
  const Moment now = clock_();
  const Text<8> stamp = DateTimeStamp(now.day, now.time);

  // The new line is built in the queue's buffer, from a blank one.
  QMCH_Record& line = lines_.buffer();
  // The buffer may still hold the line handled last; starting from a blank one keeps its values
  // out of fields that are not set below.
  line = blankLine_;
  line.COMPANIA = GLO::CIAUSR;
  line.ANO = GLO::ANO;
  line.MES = GLO::MES;
  line.MCPCNS = match.voucherKey;
  line.COMPROBANTE = GLO::COMPROBANTE;
  line.NROASIENTO = ClockConsecutive(now.day, now.time, lineCounter_);
  line.CUENTA = entry.account;
  putDimensions(dimensions, line);
  line.VALOR = entry.value;
  line.TIPO = entry.nature;
  line.USUARIO = GLO::USUARIO;
  line.FECHA_MDF = stamp;
  line.DIA = digits(day(now.day), 2);
  // Runs before the line is added and indexed, so the fields it sets count in the key.
  // match.reference is not copied to the line: an engine that matches by reference has to set
  // REFERENCIA2 here, or later entries will not find the line.
  if (writer.fillLine) writer.fillLine(line);
  lines_.add();
  const std::size_t position = lines_.records();
  index(position);

  // The insertion succeeds only for the voucher's first line, which limits it to one header.
  // Without fillHeader the key is not recorded either.
  if (writer.fillHeader && headerKeys_.insert(headerKey(GLO::CIAUSR, match.voucherKey)).second) {
    zunel::MCP_Record header;
    header.COMPANIA = GLO::CIAUSR.clip();
    header.MCPCNS = clip(match.voucherKey);
    header.COMPROBANTE = GLO::COMPROBANTE;
    header.ANO = GLO::ANO;
    header.MES = GLO::MES;
    header.USUARIO = GLO::USUARIO;
    header.FECHA_MDF = stamp;
    header.GRUPOUS = GLO::GRUPO;
    writer.fillHeader(header);
    headers_.buffer() = header;
    headers_.add();
  }
  return position;
}

// Both loops run from the end because a deletion moves the later rows down, and going forward
// would skip one. Positions in the index are stale after that, hence the reindex.
void VoucherLines::removeVoucher(std::string_view voucherKey) {
  for (std::size_t i = lines_.records(); i >= 1; --i) {
    if (textEqual(lines_.row(i).MCPCNS.view(), voucherKey) && lines_.get(i) == 0) lines_.del();
  }
  for (std::size_t i = headers_.records(); i >= 1; --i) {
    if (textEqual(headers_.row(i).MCPCNS.view(), voucherKey) && headers_.get(i) == 0) {
      headers_.del();
    }
  }
  reindex();
}

void VoucherLines::clear() {
  lines_.free();
  headers_.free();
  reindex();
}

void VoucherLines::reindex() {
  byReference_.clear();
  anyReference_.clear();
  // Ascending order matters: index keeps the first position it sees for a key, so entries go on
  // netting into the earliest equal line.
  for (std::size_t i = 1; i <= lines_.records(); ++i) index(i);
  headerKeys_.clear();
  for (const zunel::MCP_Record& header : headers_) {
    headerKeys_.insert(headerKey(header.COMPANIA.view(), header.MCPCNS.view()));
  }
}

void VoucherLines::index(std::size_t position) {
  const QMCH_Record& line = lines_.row(position);
  std::string key = baseKey(line);
  byReference_.emplace(withReference(key, line.REFERENCIA2.view()), position);
  anyReference_.emplace(std::move(key), position);
}

}  // namespace kerv::posting
