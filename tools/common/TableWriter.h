// TableWriter: writes table files in the exact form the table loaders read.
//
// Rows of any declared table or record are written by the codec's own walk over their fields
// (Share::write_value, engine/Marshal.h): little-endian numbers, int32-counted UTF-8 strings and
// lists, inline records, back to back with nothing between them. The raw pieces (Int32, Byte,
// String, ...) let a test build a file that is broken on purpose: a cut row, an over-long
// string count, a stray byte.
//
// Every test that needs table data builds it with this writer, and cfgpack builds the content
// packages with the same encoding through a table's schema.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/Consts.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Marshal.h"

namespace cfg {
#define TOOLS_DECLARE_ROW(Row) struct Row;
CFG_EACH_TABLE(TOOLS_DECLARE_ROW)
#undef TOOLS_DECLARE_ROW
}  // namespace cfg

namespace tools {

using cfg::Bytes;

class TableWriter {
 public:
  TableWriter& Int32(std::int32_t v) { return Value(v); }
  TableWriter& Int64(std::int64_t v) { return Value(v); }
  TableWriter& Float(float v) { return Value(v); }
  TableWriter& Bool(bool v) { return Value(v); }
  TableWriter& Byte(std::uint8_t v) { return Value(v); }
  // int32 byte count, then the bytes as they are (no check that they are UTF-8).
  TableWriter& String(std::string_view v) {
    out_.push(v);
    return *this;
  }
  TableWriter& Raw(const Bytes& v) {
    out_.push(v.data(), 0, static_cast<int>(v.size()));
    return *this;
  }

  // Any declared value: a scalar kind, a list (count, then the items) or a record.
  template <class T>
  TableWriter& Value(const T& v) {
    Share::write_value(out_, v);
    return *this;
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

  // The bytes written so far; Take() also empties the writer.
  Bytes bytes() const { return out_.toVector(); }
  Bytes Take() {
    Bytes bytes = out_.toVector();
    out_ = Share::Octets();
    return bytes;
  }
  std::size_t Size() const { return static_cast<std::size_t>(out_.Size()); }

  // A whole file of these rows. Compiled once for each table's row type (config/TableList.h).
  template <class R>
  static Bytes Write(const std::vector<R>& rows);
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
  Share::Octets out_;
};

template <class R>
Bytes TableWriter::Write(const std::vector<R>& rows) {
  return TableWriter().Rows(rows).Take();
}

#define TOOLS_EXTERN_WRITE(Row) \
  extern template Bytes TableWriter::Write<cfg::Row>(const std::vector<cfg::Row>&);
CFG_EACH_TABLE(TOOLS_EXTERN_WRITE)
#undef TOOLS_EXTERN_WRITE

}  // namespace tools
