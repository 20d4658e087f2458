#pragma once
// One declaration per table. From it come the record struct (typed members named as the
// fields), the table's metadata (fields in record order, keys) and, in the data layer, the
// DDL of both databases and the column binding.
//
//   #define KERV_CIG_FIELDS(F) F(CNSCIG, CSTRING, 41) F(VALOR, REAL, 0) F(FECHA, DATE, 0)
//   #define KERV_CIG_KEYS(K)   K(CIGLLAVE, UNIQUE, "CNSCIG") K(CIGFECHA, DUPS, "FECHA", "CNSCIG")
//   KERV_TABLE(CIG, KERV_CIG_FIELDS, KERV_CIG_KEYS)
//
// The first UNIQUE key is the primary key. A table without a unique key gets a hidden row
// identifier (a ROWID field, declared last) that is never shown to users.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::data {

enum class FieldKind { STRING, CSTRING, BYTE, SHORT, USHORT, LONG, REAL, DATE, TIME, ROWID };

template <FieldKind K, std::size_t N>
struct FieldType;
template <std::size_t N>
struct FieldType<FieldKind::STRING, N> {
  using type = kerv::Text<N>;
};
template <std::size_t N>
struct FieldType<FieldKind::CSTRING, N> {
  using type = kerv::CText<N>;
};
template <std::size_t N>
struct FieldType<FieldKind::BYTE, N> {
  using type = std::uint8_t;
};
template <std::size_t N>
struct FieldType<FieldKind::SHORT, N> {
  using type = std::int16_t;
};
template <std::size_t N>
struct FieldType<FieldKind::USHORT, N> {
  using type = std::uint16_t;
};
template <std::size_t N>
struct FieldType<FieldKind::LONG, N> {
  using type = std::int32_t;
};
template <std::size_t N>
struct FieldType<FieldKind::REAL, N> {
  using type = double;
};
template <std::size_t N>
struct FieldType<FieldKind::DATE, N> {
  using type = kerv::Date;
};
template <std::size_t N>
struct FieldType<FieldKind::TIME, N> {
  using type = kerv::Time;
};
template <std::size_t N>
struct FieldType<FieldKind::ROWID, N> {
  using type = std::int64_t;
};

// Reads and writes a text member (Text<N> or CText<N>) without knowing its width.
template <class T>
void assignTextMember(void* member, std::string_view s) {
  if constexpr (requires(T & t) { t.assign(s); }) static_cast<T*>(member)->assign(s);
}
template <class T>
std::string_view viewTextMember(const void* member) {
  if constexpr (requires(const T& t) { t.view(); })
    return static_cast<const T*>(member)->view();
  else
    return {};
}

struct FieldDef {
  const char* name;
  FieldKind kind;
  std::size_t size;            // declared size of texts (CSTRING(41) -> 41); 0 otherwise
  void* (*ref)(void* record);  // the member inside a record of the table
  void (*assignText)(void* member, std::string_view) = nullptr;  // texts only
  std::string_view (*viewText)(const void* member) = nullptr;    // texts only
};

enum class KeyKind { UNIQUE, DUPS };

struct KeyDef {
  const char* name;
  KeyKind kind;
  std::vector<std::string> fields;  // in key order
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
  std::vector<KeyDef> keys;

  const FieldDef* field(std::string_view name) const;
  const KeyDef* key(std::string_view name) const;
  const KeyDef* primaryKey() const;    // first UNIQUE key, or null
  const FieldDef* rowIdField() const;  // the hidden row identifier, or null
};

// Names a key of a table, as `CIG.CIGLLAVE`.
struct KeyRef {
  const char* name;
};

}  // namespace kerv::data

#define KERV_FIELD_MEMBER(name, kind, size) \
  typename ::kerv::data::FieldType<::kerv::data::FieldKind::kind, size>::type name{};
#define KERV_FIELD_TYPE(kind, size) \
  typename ::kerv::data::FieldType<::kerv::data::FieldKind::kind, size>::type
#define KERV_FIELD_DEF(name, kind, size)                                                \
  ::kerv::data::FieldDef{#name,                                                         \
                         ::kerv::data::FieldKind::kind,                                 \
                         size,                                                          \
                         [](void* r) -> void* { return &static_cast<Self*>(r)->name; }, \
                         &::kerv::data::assignTextMember<KERV_FIELD_TYPE(kind, size)>,  \
                         &::kerv::data::viewTextMember<KERV_FIELD_TYPE(kind, size)>},
#define KERV_KEY_MEMBER(name, kind, ...) static inline const ::kerv::data::KeyRef name{#name};
#define KERV_KEY_DEF(name, kind, ...) \
  ::kerv::data::KeyDef{#name, ::kerv::data::KeyKind::kind, {__VA_ARGS__}},

#define KERV_TABLE(TABLE, FIELDS, KEYS)                            \
  struct TABLE##_Record {                                          \
    using Self = TABLE##_Record;                                   \
    FIELDS(KERV_FIELD_MEMBER)                                      \
    KEYS(KERV_KEY_MEMBER)                                          \
    static const ::kerv::data::TableDef& def() {                   \
      static const ::kerv::data::TableDef d{                       \
          #TABLE, {FIELDS(KERV_FIELD_DEF)}, {KEYS(KERV_KEY_DEF)}}; \
      return d;                                                    \
    }                                                              \
  };
