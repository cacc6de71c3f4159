// TableWriter: writes table files in the exact form the table loaders read.
//
// Rows of any declared table or record are written field by field in declaration order
// (little-endian numbers, int32-counted UTF-8 strings and lists, inline records), back to back
// with nothing between them. The raw pieces (Int32, Byte, String, ...) let a test build a file
// that is broken on purpose: a cut row, an over-long string count, a stray byte.
//
// Every test that needs table data builds it with this writer, and cfgpack builds the content
// packages with the same encoding through a table's schema.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "config/Consts.h"
#include "config/Table.h"

namespace tools {

using cfg::Bytes;

class TableWriter {
 public:
  TableWriter& Int32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
  TableWriter& Int64(std::int64_t v) { return Le(static_cast<std::uint64_t>(v), 8); }
  TableWriter& Float(float v);
  TableWriter& Bool(bool v) { return Byte(v ? 1 : 0); }
  TableWriter& Byte(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // int32 byte count, then the bytes as they are (no check that they are UTF-8).
  TableWriter& String(std::string_view v);
  TableWriter& Raw(const Bytes& v) {
    bytes_.insert(bytes_.end(), v.begin(), v.end());
    return *this;
  }

  // Any declared value: a scalar kind, a list (count, then the items) or a record.
  template <class T>
  TableWriter& Value(const T& v) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return Int32(v);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return Int64(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return Float(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      return Bool(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return String(v);
    } else if constexpr (cfg::detail::IsVector<T>::value) {
      Int32(static_cast<std::int32_t>(v.size()));
      for (const auto& item : v) Value(item);
      return *this;
    } else {
      std::apply([&](auto... member) { (Value(v.*member), ...); }, T::fields);
      return *this;
    }
  }
  // A table row or a record: its fields in declaration order.
  template <class R>
  TableWriter& Row(const R& row) {
    return Value(row);
  }
  template <class R>
  TableWriter& Rows(const std::vector<R>& rows) {
    for (const auto& row : rows) Value(row);
    return *this;
  }

  const Bytes& bytes() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }
  std::size_t Size() const { return bytes_.size(); }

  // A whole file of these rows.
  template <class R>
  static Bytes Write(const std::vector<R>& rows) {
    return TableWriter().Rows(rows).Take();
  }
  // The rows a loaded table holds, in its file order (empty before the first load).
  template <class T>
  static Bytes WriteTable() {
    TableWriter w;
    if (const auto* list = T::GetAllList()) {
      for (const auto& row : *list) w.Value(*row);
    }
    return w.Take();
  }
  // The current values of cfg::Consts as a constants file.
  static Bytes WriteConsts();

 private:
  TableWriter& Le(std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }

  Bytes bytes_;
};

}  // namespace tools
