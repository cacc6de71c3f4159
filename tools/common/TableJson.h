// TableJson: table files <-> editable JSON, for any table known to the catalog.
//
// A table's source is a JSON array of row objects whose members are the table's field names
// (a missing member is written as its kind's zero: 0, false, "" or an empty list; an unknown
// member is an error, so a misspelt column is caught). The constants record's source is one
// object of value names. Lists are arrays; inline records are objects. Float values are
// written in their shortest form that reads back to the same single-precision number; "nan",
// "inf" and "-inf" are accepted as texts.
//
// Errors are raised as std::runtime_error naming the place ("rows[3].listParam[0].paramValue:
// expected a number").
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "config/TableCatalog.h"
#include "config/TableSchema.h"

namespace tools {

class TableJson {
 public:
  using Json = nlohmann::ordered_json;

  // The whole source of a table (array of rows) or of the constants record (object).
  static cfg::Bytes Encode(const cfg::TableInfo& table, const Json& source);
  // A readable form of a file: the rows (or the record) as the loader reads them. A file that
  // does not read whole raises, with what was read so far in *partial when given.
  static Json Decode(const cfg::TableInfo& table, const cfg::Bytes& bytes, Json* partial = nullptr);

  // `count` made-up rows of a table (keys 1..count, or "k1".."kcount" for text keys; texts of
  // typical length, short lists), or one made-up record for the constants. For tests, fuzz
  // seeds and benchmarks.
  static Json SampleRows(const cfg::TableInfo& table, int count, std::uint32_t seed);

  // One value of a schema, for tests and tools that build single rows.
  static void EncodeValue(const cfg::Schema& schema, const Json& value, cfg::Bytes& out,
                          const std::string& where);
};

}  // namespace tools
