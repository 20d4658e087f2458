/*
 * Builds an accounting policy in the tables, from its header down to its entries, for tests that
 * post against it. The rows hang together by the policy code and by that code followed by 01, so
 * code P1 gives type key P101.
 */
#pragma once
// The accounting policies the posting tests build: one type row for a source tag, one matrix
// row and its entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/tables.h"

namespace kerv::test::policies {

// The defaults describe an entry that takes the full 100 percent of its amount.
struct Entry {
  const char* kind;
  const char* account;
  const char* nature;
  double percent = 100;
  const char* origin = "";
};

inline void policy(const char* company, const std::string& code, const char* source,
                   const std::vector<Entry>& entries) {
  using namespace zunel;
  CUPC.clear();
  CUPC.COMPANIA = company;
  CUPC.POLCONTABLE = code;
  ASSERT_EQ(CUPC.add(), 0);
  CUTP.clear();
  CUTP.CNSCUTP = code + "01";
  CUTP.COMPANIA = company;
  CUTP.POLCONTABLE = code;
  CUTP.TABLA = source;
  ASSERT_EQ(CUTP.add(), 0);
  CUMA.clear();
  CUMA.CNSCUTP = code + "01";
  CUMA.CNSCUMA = 1;
  ASSERT_EQ(CUMA.add(), 0);
  // Entries are numbered from 1 in the order given, which keeps their keys apart.
  int n = 0;
  for (const Entry& e : entries) {
    CUED.clear();
    CUED.CNSCUTP = code + "01";
    CUED.CNSCUMA = 1;
    CUED.CNSCUED = ++n;
    CUED.TIPO = e.kind;
    CUED.CUENTA = e.account;
    CUED.NATURALEZA = e.nature;
    CUED.PORCENTAJE = e.percent;
    CUED.ORIGEN = e.origin;
    ASSERT_EQ(CUED.add(), 0);
  }
}

}  // namespace kerv::test::policies
