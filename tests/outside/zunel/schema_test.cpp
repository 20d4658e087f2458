// Consistency of the declared tables: what the schema, the keys and the column binding are
// made from.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>

#include "outside/zunel/records.h"
#include "outside/zunel/registry.h"

namespace {

using kerv::data::FieldKind;
using kerv::data::KeyKind;
using kerv::data::TableDef;

// Joins the SQL tables with the text-file tables. The auto variable is a copy, so the insert
// leaves the registry's own list as it was.
std::vector<const TableDef*> everyTable() {
  auto tables = zunel::declaredTables();
  tables.insert(tables.end(), zunel::textFileTables().begin(), zunel::textFileTables().end());
  return tables;
}

// Carriers take the results of free SQL, as WDUM does for a COUNT(*) read into C1. They are told
// by name and are exempt from the rule that a row must be identifiable.
bool isCarrier(const TableDef& def) { return def.name == "WQBS" || def.name == "WDUM"; }

// Reserved words of PostgreSQL (pg_get_keywords catcode R and T); SQLite's own come from
// sqlite3_keyword_check.
bool isReservedWord(const std::string& name) {
  // Built once, on the first call. The lookup is by exact case, so it relies on table and field
  // names being declared in capitals.
  static const std::set<std::string> postgres{"ALL",
                                              "ANALYSE",
                                              "ANALYZE",
                                              "AND",
                                              "ANY",
                                              "ARRAY",
                                              "AS",
                                              "ASC",
                                              "ASYMMETRIC",
                                              "AUTHORIZATION",
                                              "BINARY",
                                              "BOTH",
                                              "CASE",
                                              "CAST",
                                              "CHECK",
                                              "COLLATE",
                                              "COLLATION",
                                              "COLUMN",
                                              "CONCURRENTLY",
                                              "CONSTRAINT",
                                              "CREATE",
                                              "CROSS",
                                              "CURRENT_CATALOG",
                                              "CURRENT_DATE",
                                              "CURRENT_ROLE",
                                              "CURRENT_SCHEMA",
                                              "CURRENT_TIME",
                                              "CURRENT_TIMESTAMP",
                                              "CURRENT_USER",
                                              "DEFAULT",
                                              "DEFERRABLE",
                                              "DESC",
                                              "DISTINCT",
                                              "DO",
                                              "ELSE",
                                              "END",
                                              "EXCEPT",
                                              "FALSE",
                                              "FETCH",
                                              "FOR",
                                              "FOREIGN",
                                              "FREEZE",
                                              "FROM",
                                              "FULL",
                                              "GRANT",
                                              "GROUP",
                                              "HAVING",
                                              "ILIKE",
                                              "IN",
                                              "INITIALLY",
                                              "INNER",
                                              "INTERSECT",
                                              "INTO",
                                              "IS",
                                              "ISNULL",
                                              "JOIN",
                                              "LATERAL",
                                              "LEADING",
                                              "LEFT",
                                              "LIKE",
                                              "LIMIT",
                                              "LOCALTIME",
                                              "LOCALTIMESTAMP",
                                              "NATURAL",
                                              "NOT",
                                              "NOTNULL",
                                              "NULL",
                                              "OFFSET",
                                              "ON",
                                              "ONLY",
                                              "OR",
                                              "ORDER",
                                              "OUTER",
                                              "OVERLAPS",
                                              "PLACING",
                                              "PRIMARY",
                                              "REFERENCES",
                                              "RETURNING",
                                              "RIGHT",
                                              "SELECT",
                                              "SESSION_USER",
                                              "SIMILAR",
                                              "SOME",
                                              "SYMMETRIC",
                                              "SYSTEM_USER",
                                              "TABLE",
                                              "TABLESAMPLE",
                                              "THEN",
                                              "TO",
                                              "TRAILING",
                                              "TRUE",
                                              "UNION",
                                              "UNIQUE",
                                              "USER",
                                              "USING",
                                              "VARIADIC",
                                              "VERBOSE",
                                              "WHEN",
                                              "WHERE",
                                              "WINDOW",
                                              "WITH"};
  // A word reserved by either database is enough to refuse the name, since one set of declarations
  // serves both. The SQLite function takes a pointer and a length as int, and returns non-zero for
  // a keyword.
  return postgres.count(name) > 0 ||
         sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) != 0;
}

// Walks each table's fields first and its keys second, as a key is only sound if its components
// are among the fields. The checks inside the loops are EXPECTs, so one run reports the faults of
// all tables, with the trace naming table and field.
TEST(ZunelSchema, FieldsAndKeysOfEveryTableAreConsistent) {
  for (const TableDef* def : everyTable()) {
    SCOPED_TRACE(def->name);
    // Without this a table with no fields would skip the loop below and pass.
    ASSERT_FALSE(def->fields.empty());
    std::set<std::string> names;
    for (const auto& field : def->fields) {
      SCOPED_TRACE(field.name);
      // insert().second is false when the name was already in the set.
      EXPECT_TRUE(names.insert(field.name).second) << "duplicate field";
      EXPECT_FALSE(isReservedWord(field.name));
      // A CSTRING size counts the terminator: 41 holds 40 characters. A size of 1 would leave room
      // for no text, so at least 2 is asked for.
      if (field.kind == FieldKind::CSTRING) {
        EXPECT_GT(field.size, 1u);
      } else if (field.kind == FieldKind::STRING) {
        // A STRING is blank-filled to its full width and has no terminator, so a size of 1 already
        // holds a character.
        EXPECT_GT(field.size, 0u);
      } else {
        // The remaining kinds take their width from the type itself, so a size here would be a
        // declaration error.
        EXPECT_EQ(field.size, 0u);
      }
      if (field.kind == FieldKind::ROWID) {
        EXPECT_STREQ(field.name, "IDFILA");
        // Compares addresses, which works because the loop variable is a reference into
        // def->fields. It tests the position and so also rules out a second row identifier in the
        // same table.
        EXPECT_EQ(&field, &def->fields.back()) << "the row identifier is the last field";
      }
    }
    // Key names have to differ within one table only; the set starts empty for the next one.
    std::set<std::string> keyNames;
    for (const auto& key : def->keys) {
      SCOPED_TRACE(key.name);
      EXPECT_TRUE(keyNames.insert(key.name).second) << "duplicate key";
      EXPECT_FALSE(key.fields.empty());
      // field() gives null for a name the table does not declare, so a misspelt key component
      // shows up here and not in the SQL made from the key.
      for (const auto& component : key.fields) EXPECT_NE(def->field(component), nullptr);
    }
  }
}

// A row that is written back must be found again, so a stored table needs one sure way to name a
// row: a unique key or a row identifier, not both.
TEST(ZunelSchema, EverySqlTableIsIdentifiedByAUniqueKeyOrARowIdentifier) {
  for (const TableDef* def : zunel::declaredTables()) {
    SCOPED_TRACE(def->name);
    // primaryKey() is null for a table whose keys all allow duplicates: NDCH has the key NDCHLLAVE
    // and still counts as having none.
    const bool unique = def->primaryKey() != nullptr;
    const bool rowId = def->rowIdField() != nullptr;
    if (isCarrier(*def)) {
      EXPECT_FALSE(unique || rowId) << "a carrier stores no rows";
    } else {
      // On two bools, "not equal" is an exclusive or: it fails when both are present and also when
      // neither is.
      EXPECT_NE(unique, rowId) << "exactly one of a unique key and a row identifier";
    }
  }
}

// Table names are put into SQL text without quotes, as in the COUNT(*) of the database tests, so a
// reserved word would break the statement.
TEST(ZunelSchema, TableNamesAreUniqueAndNotReserved) {
  std::set<std::string> names;
  for (const TableDef* def : everyTable()) {
    EXPECT_TRUE(names.insert(def->name).second) << def->name;
    EXPECT_FALSE(isReservedWord(def->name)) << def->name;
  }
  // The 80 SQL tables plus the process log, which is a text file. A table added to the registry
  // must raise this count.
  EXPECT_EQ(names.size(), 81u);  // every table the system uses, carriers and log included,
                                 // the system library's four and PLSEL
}

// These tables are read with free SQL and then written back with put(), so their rows need an
// identity that does not depend on the columns being changed.
TEST(ZunelSchema, TablesWrittenBackAfterSqlReadsCarryARowIdentifier) {
  for (const char* name : {"CIGD", "CIGH", "CHQT", "CIGN", "NDCH"}) {
    const TableDef* def = zunel::findTable(name);
    // Stops the test before the null pointer is used below.
    ASSERT_NE(def, nullptr) << name;
    EXPECT_NE(def->rowIdField(), nullptr) << name;
    EXPECT_EQ(def->primaryKey(), nullptr) << name;
  }
  const auto* noteItems = zunel::NDCH_Record::def().key("NDCHLLAVE");
  ASSERT_NE(noteItems, nullptr);
  // DUPS lets several rows share the same key values, so this key orders and finds rows but cannot
  // identify one.
  EXPECT_EQ(noteItems->kind, KeyKind::DUPS);
  // The extra parentheses keep the commas of the braced list from being read as further macro
  // arguments.
  EXPECT_EQ(noteItems->fields, (std::vector<std::string>{"NDCCNS", "CNSFCT", "N_CUOTA"}));
}

// One expected primary key: its table, its name, and its fields from the first component to the
// last.
struct NamedKey {
  const char* table;
  const char* key;
  std::vector<std::string> fields;
};

// Compares whole vectors, so a changed order fails as well as a missing field: MCHLLAVE must be
// COMPANIA, MCPCNS, NROASIENTO in that sequence. The order matters because a composite index
// serves lookups by its leading fields.
TEST(ZunelSchema, NamedPrimaryKeysHoldTheirFieldsInOrder) {
  const std::vector<NamedKey> cases{
      {"MCP", "MCPLLAVE", {"COMPANIA", "MCPCNS"}},
      {"MCH", "MCHLLAVE", {"COMPANIA", "MCPCNS", "NROASIENTO"}},
      {"CPC", "CPCLLAVE", {"COMPANIA", "ANO", "MES"}},
      {"CBT", "CBTLLAVE", {"COMPANIA", "COMPROBANTE"}},
      {"VCF", "VCFLLAVE", {"CLASE"}},
      {"VCT", "VCTLLAVE", {"COMPANIA"}},
      {"CUI", "CUILLAVE", {"COMPANIA", "CUENTA", "INDICE"}},
      {"CIG", "CIGLLAVE0", {"CNSCIG"}},
      {"CIGT", "CIGTLLAVE0", {"CNSCIGT"}},
      {"BCT", "BCTLLAVE", {"BANCO", "SUCURSAL", "CTA_BCO"}},
      {"DFRI", "DFRILLAVE", {"CNSDFR", "CNSDFRP", "N_CUOTA"}},
      {"FCTI", "FCTILLAVE", {"CNSFCT", "N_CUOTA"}},
      {"CUPC", "CUPCLLAVE", {"COMPANIA", "POLCONTABLE"}},
      {"VSV", "VSVLLAVE", {"IDVARIABLE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const TableDef* def = zunel::findTable(c.table);
    ASSERT_NE(def, nullptr);
    ASSERT_NE(def->primaryKey(), nullptr);
    // The key name is a C string, so STREQ compares the characters; EQ would compare the two
    // pointers.
    EXPECT_STREQ(def->primaryKey()->name, c.key);
    EXPECT_EQ(def->primaryKey()->fields, c.fields);
  }
}

// Samples single fields at known positions and also pins the total count. A field inserted or
// dropped before a sampled one shifts its position, and one added after it changes the count.
TEST(ZunelSchema, RecordLayoutsKeepTheirFullOrder) {
  struct Layout {
    const char* table;
    std::size_t fields;
    std::size_t position;  // 1-based
    const char* name;
    FieldKind kind;
    // Declared size, terminator included for CSTRING; 0 for the numeric kinds.
    std::size_t size;
  };
  // The entries for WQBS, WDUM, MBC and RRU name the last field, so there the position equals the
  // count.
  const std::vector<Layout> cases{
      {"MCH", 64, 8, "NROASIENTO", FieldKind::CSTRING, 41},
      {"MCH", 64, 49, "N_CUOTA", FieldKind::USHORT, 0},
      {"MCP", 34, 17, "FECHA_MDF", FieldKind::STRING, 8},
      {"MCP", 34, 19, "DETALLE", FieldKind::CSTRING, 81},
      {"MBC", 67, 67, "CNSMBCC", FieldKind::CSTRING, 41},
      {"MBCD", 35, 2, "ITEM", FieldKind::CSTRING, 5},
      {"DFR", 37, 32, "AMORTIZACION", FieldKind::REAL, 0},
      {"DFRI", 35, 10, "PROYECTO", FieldKind::STRING, 20},
      {"CUAC", 14, 3, "CUENTACR", FieldKind::CSTRING, 31},
      {"VSV", 11, 2, "IDVARIABLE", FieldKind::STRING, 50},
      {"WQBS", 40, 40, "C40", FieldKind::CSTRING, 256},
      {"WDUM", 12, 12, "C12", FieldKind::CSTRING, 61},
      {"RRU", 1, 1, "LINEA", FieldKind::STRING, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.name);
    const TableDef* def = zunel::findTable(c.table);
    ASSERT_NE(def, nullptr);
    // Must be an ASSERT: the matching count is what keeps the index below within the vector.
    ASSERT_EQ(def->fields.size(), c.fields);
    // Positions count from 1 and the vector from 0: N_CUOTA, the 49th field of MCH, is fields[48].
    const auto& field = def->fields[c.position - 1];
    EXPECT_STREQ(field.name, c.name);
    EXPECT_EQ(field.kind, c.kind);
    EXPECT_EQ(field.size, c.size);
  }
}

// The other tests read the table definitions; this one looks at the C++ members of the record
// buffers, which must agree with those definitions.
TEST(ZunelSchema, RecordMembersHaveTheDeclaredTypes) {
  zunel::CIG_Record order;
  // Assigning 50 characters cuts the text to 40 without an error.
  order.CNSCIG = std::string(50, 'x');
  EXPECT_EQ(order.CNSCIG.size(), 40u);  // CSTRING(41) holds 40
  zunel::DFRI_Record item;
  // A STRING is never shorter than its width: before any assignment the 20 characters are blanks.
  EXPECT_EQ(item.PROYECTO.view(), std::string(20, ' '));
  // Checked while compiling, so a wrong type stops the build. decltype names the member without
  // needing a record.
  static_assert(std::is_same_v<decltype(zunel::MCH_Record::N_CUOTA), std::uint16_t>);
  static_assert(std::is_same_v<decltype(zunel::CIGD_Record::IDFILA), std::int64_t>);
}

}  // namespace
