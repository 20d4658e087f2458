// Demo accounting policies and the imputations that name them. Each policy has one type row
// for its source, one matrix row, and its entries: the two ledger lines (kind "CON", debit and
// credit of the whole value) and, for some, the entry of the subsidiary ledger it feeds.
#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

// One accounting line of a policy. "CON" marks a ledger line; the other kinds, such as "CXP" or
// "BAN", repeat the account and side of one of the policy's ledger lines for a subsidiary ledger.
struct Entry {
  const char* kind;
  const char* account;
  const char* nature;
};

// The code is what imputations and payment forms use to name a policy, and it is part of the key
// of its type row, so it must be unique in the list.
struct Policy {
  const char* code;
  const char* description;
  const char* source;  // the source tag the type row applies to; blank: every source
  std::vector<Entry> entries;
};

// With every line at 100 percent, a policy balances when it has one "CON" debit and one "CON"
// credit. DIFGASTO and DIFABONO hold one side each, both for source DFRP, and balance only as a
// pair: debit 513525, credit 170505.
const std::vector<Policy>& policies() {
  static const std::vector<Policy> all{
      {"CXPGASTO",
       "Causación de facturas de proveedores",
       "FCTI",
       {{"CON", "513525", "DB"}, {"CON", "220505", "CR"}, {"CXP", "220505", "CR"}}},
      {"IVACOMPRA",
       "IVA descontable en compras",
       "FCTI",
       {{"CON", "240801", "DB"}, {"CON", "220505", "CR"}}},
      {"RETFTE",
       "Retención en la fuente por compras",
       "",
       {{"CON", "220505", "DB"}, {"CON", "236540", "CR"}}},
      {"CXCVENTA",
       "Causación de facturas de venta",
       "FCTI",
       {{"CON", "130505", "DB"}, {"CON", "413505", "CR"}, {"CXC", "130505", "DB"}}},
      {"IVAVENTA",
       "IVA generado en ventas",
       "FCTI",
       {{"CON", "130505", "DB"}, {"CON", "240801", "CR"}}},
      {"PAGOBCO",
       "Pago a proveedores por banco",
       "CIGH",
       {{"CON", "220505", "DB"}, {"CON", "111005", "CR"}, {"BAN", "111005", "CR"}}},
      {"RECAUDO",
       "Recaudo de clientes por consignación",
       "CIGH",
       {{"CON", "111005", "DB"}, {"CON", "130505", "CR"}, {"BAN", "111005", "DB"}}},
      {"RECCAJA",
       "Recaudo de clientes en efectivo",
       "CIGH",
       {{"CON", "110505", "DB"}, {"CON", "130505", "CR"}, {"CAJ", "110505", "DB"}}},
      {"DIFREGISTRO",
       "Registro de gastos pagados por anticipado",
       "DFR",
       {{"CON", "170505", "DB"}, {"CON", "220505", "CR"}}},
      {"DIFAMORTIZA",
       "Amortización de gastos pagados por anticipado",
       "DFRI",
       {{"CON", "513525", "DB"}, {"CON", "170505", "CR"}}},
      {"DIFGASTO", "Gasto diferido del periodo", "DFRP", {{"CON", "513525", "DB"}}},
      {"DIFABONO", "Abono a gastos pagados por anticipado", "DFRP", {{"CON", "170505", "CR"}}},
      {"NCPROV",
       "Nota crédito de proveedor",
       "NDCH",
       {{"CON", "220505", "DB"}, {"CON", "513525", "CR"}}},
      {"DEVVENTA",
       "Devolución en ventas",
       "NDCH",
       {{"CON", "417505", "DB"}, {"CON", "130505", "CR"}}},
  };
  return all;
}

// Links the type, matrix and entry rows of a policy. Starting from a std::string makes + join
// text, which two plain character pointers could not do.
std::string typeRowKey(const Policy& p) { return std::string(kCompany) + p.code + "01"; }

// Spreads each policy over four levels in one pass: header, type, matrix and entries. Header and
// type share the policy code; the lower levels hang on the type key and on matrix number "1".
std::vector<DemoTable> policyLevels() {
  std::vector<DemoRow> headers, types, matrix, entries;
  for (const Policy& p : policies()) {
    std::string type = typeRowKey(p);
    headers.push_back({kCompany, p.code, p.description});
    types.push_back({type, kCompany, p.code, p.source, p.description});
    matrix.push_back({type, "1", p.description});
    // The index gives the entry its number, counted from 1: CXPGASTO gets entries 1 and 2 for the
    // ledger and 3 for "CXP".
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
      const Entry& e = p.entries[i];
      entries.push_back({type, "1", std::to_string(i + 1), e.kind, e.account, e.nature, "100", ""});
    }
  }
  return {
      rowsOf<CUPC_Record>({"COMPANIA", "POLCONTABLE", "DESCRIPCION"}, headers),
      rowsOf<CUTP_Record>({"CNSCUTP", "COMPANIA", "POLCONTABLE", "TABLA", "DESCRIPCION"}, types),
      rowsOf<CUMA_Record>({"CNSCUTP", "CNSCUMA", "DESCRIPCION"}, matrix),
      rowsOf<CUED_Record>(
          {"CNSCUTP", "CNSCUMA", "CNSCUED", "TIPO", "CUENTA", "NATURALEZA", "PORCENTAJE", "ORIGEN"},
          entries),
  };
}

}  // namespace

std::vector<DemoTable> policyTables() {
  std::vector<DemoTable> tables = policyLevels();
  // POLCONTABLE must be a code from policies(), and it often differs from the imputation: VENTAS
  // leads to CXCVENTA. The side agrees with the one itemRows() writes, "CR" for RETFTE and "DB"
  // for the others used there. For commitment 103, SERVICIOS credits 220505 with 2000000 and
  // RETFTE debits it with 50000, which leaves the 1950000 that order 201 pays.
  tables.push_back(rowsOf<IPF_Record>(
      {"COMPANIA", "IMPUTACION", "DESCRIPCION", "POLCONTABLE", "NATURALEZA", "NTZ"},
      {
          {kCompany, "SERVICIOS", "Servicios contratados", "CXPGASTO", "DB", "DB"},
          {kCompany, "IVACOMPRAS", "IVA descontable 19%", "IVACOMPRA", "DB", "DB"},
          {kCompany, "RETFTE", "Retención en la fuente compras 2,5%", "RETFTE", "CR", "CR"},
          {kCompany, "VENTAS", "Venta de mercancías", "CXCVENTA", "DB", "DB"},
          {kCompany, "IVAVENTAS", "IVA generado 19%", "IVAVENTA", "DB", "DB"},
          {kCompany, "NCPROV", "Descuento comercial de proveedor", "NCPROV", "CR", "CR"},
          {kCompany, "DEVVENTA", "Devolución de mercancías", "DEVVENTA", "CR", "CR"},
      }));
  return tables;
}

}  // namespace kerv::host::demo
