/*
 * Converts table data between JSON and the binary table form by walking a cfg::Schema tree
 * recursively and switching on the kind of each node. Encode and EncodeValue go through EncodeNode
 * into a TableWriter, while Decode goes through DecodeNode from a Share::Octets reader. No field
 * names are written to the binary, so both directions must visit the fields in schema order; that
 * order is the contract between them. SampleRows walks the same schemas with a seeded generator to
 * make JSON of the shape that Encode accepts. Failures are thrown with the place in front of the
 * reason, and the place is built up as the recursion descends.
 */
#include "TableJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "TableWriter.h"
#include "engine/Marshal.h"

namespace tools {

namespace {

using Json = TableJson::Json;
using cfg::FieldKind;
using cfg::Schema;

// Joins place and reason, as in "rows[3].id: expected an integer". The noreturn mark matters:
// JsonToFloat and JsonToInt end in a call to it without a return statement of their own.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Widening a float straight to double would expose its rounding: 0.1f would print as
// 0.10000000149011612. Here the shortest text that identifies the float, "0.1", is parsed as a
// double, so the JSON shows 0.1 and JsonToFloat narrows it back to the same float.
Json FloatToJson(float v) {
  // JSON has no number for these values, so they travel as texts, which JsonToFloat turns back.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char text[64];
  // to_chars does not terminate its output, and strtod needs a terminator, so one is written at
  // result.ptr. The shortest form of a float is far below 64 characters, which leaves room for it.
  auto result = std::to_chars(text, text + sizeof(text), v);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

float JsonToFloat(const Json& value, const std::string& where) {
  if (value.is_number()) {
    const double d = value.get<double>();
    // Tested before the cast, because converting a double beyond the float range is undefined
    // behaviour. For example 1e39 is refused, as the largest float is about 3.4e38. Integers are
    // accepted too, since is_number covers them.
    if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(where, "number out of range");
    return static_cast<float>(d);
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
  }
  Fail(where, "expected a number");
}

// Accepts integer JSON values only, so 3.0 is refused even though it is whole. The library stores
// integers as either signed or unsigned 64-bit values, and each form needs its own range test.
template <class Int>
Int JsonToInt(const Json& value, const std::string& where) {
  if (value.is_number_integer()) {
    // The unsigned form is tested as unsigned first. Read as int64, 18446744073709551615 would
    // become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
      auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
        Fail(where, "number out of range");
      }
      return static_cast<Int>(u);
    }
    auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) {
      Fail(where, "number out of range");
    }
    return static_cast<Int>(i);
  }
  Fail(where, "expected an integer");
}

// Writes what a missing member stands for, keeping the bytes that follow at their proper place. A
// list is just its count of 0, with no elements after it. A record has no marker for absence, so
// each of its fields is written in turn, down through nested records.
void WriteZero(const Schema& schema, TableWriter& w) {
  switch (schema.kind) {
    case FieldKind::Int32:
      w.Int32(0);
      break;
    case FieldKind::Int64:
      w.Int64(0);
      break;
    case FieldKind::Float32:
      w.Float(0);
      break;
    case FieldKind::Bool:
      w.Bool(false);
      break;
    case FieldKind::String:
      w.String("");
      break;
    case FieldKind::List:
      w.Int32(0);
      break;
    case FieldKind::Record:
      for (const auto& field : schema.fields) WriteZero(*field.type, w);
      break;
  }
}

// Checks the JSON value against the schema node and writes it, calling itself for list elements
// and record fields. Bytes written before a failure stay in w, so a caller must discard the writer
// when this throws.
void EncodeNode(const Schema& schema, const Json& value, TableWriter& w, const std::string& where) {
  switch (schema.kind) {
    case FieldKind::Int32:
      w.Int32(JsonToInt<std::int32_t>(value, where));
      break;
    case FieldKind::Int64:
      w.Int64(JsonToInt<std::int64_t>(value, where));
      break;
    case FieldKind::Float32:
      w.Float(JsonToFloat(value, where));
      break;
    case FieldKind::Bool:
      if (value.is_boolean()) {
        // The integers 0 and 1 are accepted as well as true and false. 2, 1.0 and the text "true"
        // are refused.
        w.Bool(value.get<bool>());
      } else if (value.is_number_integer() && (value == 0 || value == 1)) {
        w.Bool(value == 1);
      } else {
        Fail(where, "expected true or false");
      }
      break;
    case FieldKind::String:
      if (!value.is_string()) Fail(where, "expected a text");
      // The limit counts bytes, not characters: a text of three-byte UTF-8 characters reaches it
      // with a third as many characters.
      if (value.get_ref<const std::string&>().size() >
          static_cast<std::size_t>(Share::Octets::kMaxStringLength)) {
        Fail(where, "text longer than 1048576 bytes");
      }
      w.String(value.get_ref<const std::string&>());
      break;
    case FieldKind::List: {
      if (!value.is_array()) Fail(where, "expected a list");
      // The count goes before the elements, because the reader has no end mark to stop at.
      w.Int32(static_cast<std::int32_t>(value.size()));
      for (std::size_t i = 0; i < value.size(); ++i) {
        EncodeNode(*schema.element, value[i], w, where + "[" + std::to_string(i) + "]");
      }
      break;
    }
    case FieldKind::Record: {
      if (!value.is_object()) Fail(where, "expected an object");
      // This pass only looks for names the schema lacks. The writing loop below goes by the
      // schema's fields and would silently drop a misspelt member.
      for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (const auto& field : schema.fields) known = known || field.name == key;
        if (!known) Fail(where, "unknown field \"" + key + "\"");
      }
      // Schema order decides the output, whatever the order of members in the JSON.
      for (const auto& field : schema.fields) {
        auto it = value.find(field.name);
        // Only an absent member becomes zero. One that is present with the value null goes to
        // EncodeNode, which refuses it for every kind.
        if (it == value.end()) {
          WriteZero(*field.type, w);
        } else {
          // The place grows with the descent: "rows[3]" becomes "rows[3].listParam", then
          // "rows[3].listParam[0]". The constants record starts from an empty place, so its fields
          // get no leading dot.
          EncodeNode(*field.type, *it, w, where.empty() ? field.name : where + "." + field.name);
        }
      }
      break;
    }
  }
}

// One value of a kind, read by the codec as the table loaders read it.
template <class T>
T Read(Share::Octets& in) {
  T value{};
  Share::read_value(in, value);
  return value;
}

// Mirror of EncodeNode: a change in how either one lays out a kind needs the same change in the
// other. Exceptions from the codec pass through here, and Decode adds the table and row to them.
Json DecodeNode(const Schema& schema, Share::Octets& in) {
  switch (schema.kind) {
    case FieldKind::Int32:
      return Read<std::int32_t>(in);
    case FieldKind::Int64:
      return Read<std::int64_t>(in);
    case FieldKind::Float32:
      return FloatToJson(Read<float>(in));
    case FieldKind::Bool:
      return Read<bool>(in);
    case FieldKind::String:
      return Read<std::string>(in);
    case FieldKind::List: {
      Json list = Json::array();
      // The count comes first, as EncodeNode writes it. The elements then follow directly and are
      // read one after another.
      const int count = Share::read_count(in, schema.element->wireSize);
      for (int i = 0; i < count; ++i) list.push_back(DecodeNode(*schema.element, in));
      return list;
    }
    case FieldKind::Record: {
      Json record = Json::object();
      for (const auto& field : schema.fields) record[field.name] = DecodeNode(*field.type, in);
      return record;
    }
  }
  // Reached only if kind holds a value that none of the cases above handles.
  return nullptr;
}

// Deterministic source of made-up values: the same seed and schema give the same JSON. Every value
// draws from the one state, so adding, removing or reordering a draw changes all the values after
// it.
struct Sampler {
  std::uint32_t state;
  std::uint32_t Next() {
    // Linear congruential step; unsigned arithmetic wraps modulo 2^32 by definition. The lowest
    // bits of such a generator repeat after short periods, so they are shifted out and 24 bits
    // remain, which matters for the small remainders and the single bit taken below.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  Json Value(const Schema& schema) {
    switch (schema.kind) {
      case FieldKind::Int32:
        // Gives -100 to 99899, so some negatives occur. The cast must come before the subtraction:
        // a draw of 50 would otherwise wrap around as unsigned instead of giving -50.
        return static_cast<std::int32_t>(Next() % 100000) - 100;
      case FieldKind::Int64:
        // Widened before multiplying, so the product can pass the 32-bit range. The largest is
        // 16777215 * 1000003, about 1.7e13, well inside int64.
        return static_cast<std::int64_t>(Next()) * 1000003;
      case FieldKind::Float32:
        // Multiples of one eighth from 0 to 1249.875, all exactly representable as floats.
        return FloatToJson(static_cast<float>(Next() % 10000) / 8.0f);
      case FieldKind::Bool:
        return (Next() & 1) != 0;
      case FieldKind::String: {
        static const char* const words[] = {"shan", "shui", "jian", "dao", "feng", "yun",
                                            "long", "hu",   "men",  "pai", "xia",  "ke"};
        std::string text;
        // Two to seven words, since the remainder is 0 to 5.
        const int n = 2 + static_cast<int>(Next() % 6);
        for (int i = 0; i < n; ++i) {
          if (i) text += ' ';
          text += words[Next() % 12];
        }
        return text;
      }
      case FieldKind::List: {
        Json list = Json::array();
        // Zero to three elements, so empty lists are covered too. Lists inside lists draw their
        // own lengths.
        const int n = static_cast<int>(Next() % 4);
        for (int i = 0; i < n; ++i) list.push_back(Value(*schema.element));
        return list;
      }
      case FieldKind::Record: {
        Json record = Json::object();
        for (const auto& field : schema.fields) record[field.name] = Value(*field.type);
        return record;
      }
    }
    return nullptr;
  }
};

}  // namespace

TableJson::Json TableJson::SampleRows(const cfg::TableInfo& table, int count, std::uint32_t seed) {
  const auto schema = table.schema();
  Sampler sampler{seed};
  // A constants table has a single record and no key, so count is not used.
  if (!table.rows) return sampler.Value(*schema);
  Json rows = Json::array();
  for (int i = 1; i <= count; ++i) {
    Json row = sampler.Value(*schema);
    const auto& key = schema->fields.front().name;
    // Replaces the sampled key, so keys are unique whatever was drawn. The first schema field is
    // taken as the key, which requires a schema with at least one field. The member already
    // exists, so it keeps its place in the ordered object.
    row[key] = table.stringKey ? Json("k" + std::to_string(i)) : Json(i);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Appends to out instead of replacing its content. The value is encoded into a separate writer
// first, so if EncodeNode throws, out is left as it was.
void TableJson::EncodeValue(const Schema& schema, const Json& value, cfg::Bytes& out,
                            const std::string& where) {
  TableWriter w;
  EncodeNode(schema, value, w, where);
  const auto& bytes = w.bytes();
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Rows are written back to back, with no row count and no separator from this function; Decode
// finds the number of rows by reading until the input is empty. Nothing is returned when any row
// fails, since the exception discards the writer.
cfg::Bytes TableJson::Encode(const cfg::TableInfo& table, const Json& source) {
  const auto schema = table.schema();
  TableWriter w;
  if (!table.rows) {
    tools::EncodeNode(*schema, source, w, "");
    return w.Take();
  }
  if (!source.is_array()) Fail(table.className, "expected a list of rows");
  for (std::size_t i = 0; i < source.size(); ++i) {
    tools::EncodeNode(*schema, source[i], w, "rows[" + std::to_string(i) + "]");
  }
  return w.Take();
}

// Reads through a copy of bytes, so the caller's buffer is not touched. On failure the codec's
// message is raised again with the table name and position in front, after the values read so far
// are copied to partial, if given. On success partial is left alone.
TableJson::Json TableJson::Decode(const cfg::TableInfo& table, const cfg::Bytes& bytes,
                                  Json* partial) {
  const auto schema = table.schema();
  Share::Octets in{cfg::Bytes(bytes), static_cast<int>(bytes.size())};
  if (!table.rows) {
    // The constants record: values in order; bytes after the last value are not read.
    Json record = Json::object();
    try {
      // The right side of an assignment is evaluated first, so a value that fails to read adds no
      // member. That makes record.size() + 1 the position of the failing value, counted from 1:
      // with two values read, the error names value 3.
      for (const auto& field : schema->fields) record[field.name] = DecodeNode(*field.type, in);
    } catch (const std::exception& e) {
      if (partial) *partial = record;
      Fail(table.className + " value " + std::to_string(record.size() + 1), e.what());
    }
    return record;
  }
  Json rows = Json::array();
  // Any leftover bytes start another row, so a file cut off inside a row is reported instead of
  // being quietly shortened.
  while (!in.is_empty()) {
    try {
      rows.push_back(DecodeNode(*schema, in));
    } catch (const std::exception& e) {
      if (partial) *partial = rows;
      // The incomplete row is not in rows, so rows.size() is its index counted from 0: after five
      // whole rows the error names rows[5]. This matches the numbering Encode uses in its own
      // errors.
      Fail(table.className + " rows[" + std::to_string(rows.size()) + "]", e.what());
    }
  }
  return rows;
}

}  // namespace tools
