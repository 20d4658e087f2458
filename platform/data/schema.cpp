/*
 * Finds a table's fields and keys by scanning its definition in declaration order. Each lookup
 * returns a pointer into the TableDef's own vectors, or null without a match, so a result lasts
 * only while that definition stays unchanged.
 */
#include "platform/data/schema.h"

namespace kerv::data {

namespace {
// Folds only a to z, so "cigLlave" matches "CIGLLAVE"; other bytes must be identical.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}
}  // namespace

const FieldDef* TableDef::field(std::string_view name) const {
  for (const auto& f : fields)
    if (sameName(f.name, name)) return &f;
  return nullptr;
}

const KeyDef* TableDef::key(std::string_view name) const {
  for (const auto& k : keys)
    if (sameName(k.name, name)) return &k;
  return nullptr;
}

const KeyDef* TableDef::primaryKey() const {
  for (const auto& k : keys)
    if (k.kind == KeyKind::UNIQUE) return &k;
  return nullptr;
}

const FieldDef* TableDef::rowIdField() const {
  for (const auto& f : fields)
    if (f.kind == FieldKind::ROWID) return &f;
  return nullptr;
}

}  // namespace kerv::data
