#include "outside/plimo/policy_expansion.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records_policy.h"
#include "platform/data/run_reads.h"
#include "platform/data/table.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

thread_local bool holdsExpansion = false;

bool appliesTo(const zunel::CUTP_Record& type, std::string_view sourceTag) {
  const std::string tag = kerv::upper(kerv::clipView(type.TABLA.view()));
  return tag.empty() || tag == kerv::upper(kerv::clipView(sourceTag));
}

// Adds the entries of one matrix row; false when the read failed.
bool addEntries(const zunel::CUTP_Record& type, std::int32_t matrix, double value,
                std::int32_t& count) {
  kerv::data::Table<zunel::CUED_Record> entry;
  const std::string where = "CUED.CNSCUTP = " + FNSQLFMT(type.CNSCUTP.view()) +
                            " AND CUED.CNSCUMA = " + std::to_string(matrix);
  int rc = entry.setFilter(where, entry.CUEDLLAVE);
  while (rc == kerv::data::kNoError && (rc = entry.next()) == kerv::data::kNoError) {
    if (entry.CUENTA.blank()) continue;
    GLO::QCUED.clear();
    GLO::QCUED.TIPO = entry.TIPO;
    GLO::QCUED.CUENTA = entry.CUENTA;
    GLO::QCUED.VALOR = value * entry.PORCENTAJE / 100.0;
    GLO::QCUED.NATURALEZA = entry.NATURALEZA;
    GLO::QCUED.ORIGEN = entry.ORIGEN;
    GLO::QCUED.PORCENTAJE = entry.PORCENTAJE;
    GLO::QCUED.POLCONTABLE = type.POLCONTABLE;
    GLO::QCUED.CNSCUTP = type.CNSCUTP;
    GLO::QCUED.CNSCUMA = matrix;
    GLO::QCUED.add();
    ++count;
  }
  return rc == kerv::data::kNoRecords;
}

// Adds the entries of every matrix row of one type row; false when a read failed.
bool addTypeRow(const zunel::CUTP_Record& type, double value, std::int32_t& count) {
  kerv::data::Table<zunel::CUMA_Record> matrix;
  int rc = matrix.setFilter("CUMA.CNSCUTP = " + FNSQLFMT(type.CNSCUTP.view()), matrix.CUMALLAVE);
  while (rc == kerv::data::kNoError && (rc = matrix.next()) == kerv::data::kNoError) {
    if (!addEntries(type, matrix.CNSCUMA, value, count)) return false;
  }
  return rc == kerv::data::kNoRecords;
}

// The entries of an expansion, each taking its percent of the value.
std::int32_t addExpanded(const std::vector<GLO::QCUED_Record>& entries, double value) {
  for (const GLO::QCUED_Record& entry : entries) {
    GLO::QCUED.buffer() = entry;
    GLO::QCUED.VALOR = value * entry.PORCENTAJE / 100.0;
    GLO::QCUED.add();
  }
  // As the walk of the type rows leaves it.
  kerv::data::setError(kerv::data::kNoRecords);
  return static_cast<std::int32_t>(entries.size());
}

}  // namespace

std::int32_t OVERCUMA(std::string_view sourceTag, std::string_view policyCode, double value) {
  if (!holdsExpansion) {
    throw std::logic_error("OVERCUMA called without holding a PolicyExpansion");
  }
  GLO::QCUED.free();
  // The entries a policy gives a source, their values aside, worked out once while the run
  // keeps the reads of the policy tables: the same walk would give them again from the kept
  // rows. By company, source tag and policy.
  thread_local kerv::data::RunMemo<std::vector<GLO::QCUED_Record>> policies(
      {"CUTP", "CUMA", "CUED"});
  auto* expanded = policies.current();
  std::string memoKey;
  if (expanded) {
    memoKey = std::string(GLO::CIAUSR.view()) + '\x1e' + std::string(sourceTag) + '\x1e' +
              std::string(policyCode);
    if (const auto found = expanded->find(memoKey); found != expanded->end()) {
      return addExpanded(found->second, value);
    }
  }
  kerv::data::Table<zunel::CUTP_Record> type;
  const std::string where = "CUTP.COMPANIA = " + FNSQLFMT(GLO::CIAUSR.view()) +
                            " AND CUTP.POLCONTABLE = " + FNSQLFMT(policyCode);
  std::int32_t count = 0;
  int rc = type.setFilter(where, type.CUTPPOLITICA);
  while (rc == kerv::data::kNoError && (rc = type.next()) == kerv::data::kNoError) {
    if (!appliesTo(type, sourceTag)) continue;
    if (!addTypeRow(type, value, count)) {
      rc = kerv::data::lastError().code;
      break;
    }
  }
  if (rc != kerv::data::kNoRecords) {
    const kerv::data::ErrorState failure = kerv::data::lastError();
    GLO::QCUED.free();
    kerv::data::setLastError(failure);
    return 0;
  }
  if (expanded) {
    std::vector<GLO::QCUED_Record>& entries = (*expanded)[memoKey];
    for (const GLO::QCUED_Record& entry : GLO::QCUED) {
      entries.push_back(entry);
      entries.back().VALOR = 0;
    }
  }
  return count;
}

PolicyExpansion::PolicyExpansion(std::string_view sourceTag, std::string_view policyCode,
                                 double value) {
  if (holdsExpansion) {
    throw std::logic_error("a thread may hold only one PolicyExpansion at a time");
  }
  lock_ = std::unique_lock(GLO::QCUED_GUARD);
  holdsExpansion = true;
  try {
    count_ = OVERCUMA(sourceTag, policyCode, value);
  } catch (...) {
    holdsExpansion = false;
    throw;
  }
}

PolicyExpansion::~PolicyExpansion() { holdsExpansion = false; }

}  // namespace plimo
