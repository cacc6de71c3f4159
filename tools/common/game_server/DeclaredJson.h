// Declared records as JSON, for what the local game server stores: a record's JSON form is an
// object whose members are its field names, walked from the same `fields` list the codec uses,
// so a stored section is its declaration and nothing is written by hand per field.
//
//   bool             true / false
//   integers, enums  numbers (a number outside the field's range does not read)
//   float, double    numbers
//   std::string      strings
//   vector, set      arrays
//   map              an object; a number key is written as its decimal text
//   declared record  an object of its fields
//
// Reading goes into the value that is there: a member that is missing keeps the field's value,
// so a record stored before a field existed reads with that field's default; an unknown member
// is ignored. A member of the wrong kind raises std::runtime_error naming its place
// ("role.info.level: expected an integer from -32768 to 32767").
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/TableSchema.h"
#include "engine/Marshal.h"

namespace tools::declared {

using Json = nlohmann::json;

// The field names of a declared record, in declaration order.
template <class T>
const std::vector<std::string>& FieldNames() {
  static const std::vector<std::string> names = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::vector<std::string>{cfg::detail::MemberNameOf<engine::field<I>(T::fields)>()...};
  }
  (std::make_index_sequence<engine::field_count_v<decltype(T::fields)>>{});
  return names;
}

template <class T>
Json ToJson(const T& value);
template <class T>
void FromJson(const Json& json, T& value, const std::string& where);

// Adds (or replaces) one member per field of `record` in the object `out`.
template <class T>
void WriteFields(const T& record, Json& out) {
  static_assert(Share::Declared<T>, "a stored record must declare its fields");
  if (!out.is_object()) out = Json::object();
  const auto& names = FieldNames<T>();
  std::size_t i = 0;
  engine::apply_fields([&](auto... m) { ((out[names[i++]] = ToJson(record.*m)), ...); }, T::fields);
}

// Reads the members of the object `in` that name fields of `record`; others are left alone.
template <class T>
void ReadFields(const Json& in, T& record, const std::string& where) {
  static_assert(Share::Declared<T>, "a stored record must declare its fields");
  if (!in.is_object()) throw std::runtime_error(where + ": expected an object");
  const auto& names = FieldNames<T>();
  std::size_t i = 0;
  auto one = [&](auto& field) {
    const std::string& name = names[i++];
    auto it = in.find(name);
    if (it != in.end()) FromJson(*it, field, where + "." + name);
  };
  engine::apply_fields([&](auto... m) { (one(record.*m), ...); }, T::fields);
}

namespace detail {

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>)
    return key;
  else
    return std::to_string(key);
}

template <class K>
K KeyFrom(const std::string& text, const std::string& where) {
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else {
    static_assert(std::is_integral_v<K>, "a stored map's key is a number or a text");
    K key{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (ec != std::errc() || end != text.data() + text.size())
      throw std::runtime_error(where + ": \"" + text + "\" is not a key of this map");
    return key;
  }
}

}  // namespace detail

template <class T>
Json ToJson(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return Json(value);
  } else if constexpr (Share::detail::is_vector<T>::value || Share::detail::is_set<T>::value) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(ToJson(item));
    return out;
  } else if constexpr (Share::detail::is_map<T>::value) {
    Json out = Json::object();
    for (const auto& [key, item] : value) out[detail::KeyText(key)] = ToJson(item);
    return out;
  } else {
    static_assert(Share::Declared<T>, "this kind of field has no stored form");
    Json out = Json::object();
    WriteFields(value, out);
    return out;
  }
}

template <class T>
void FromJson(const Json& json, T& value, const std::string& where) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) throw std::runtime_error(where + ": expected true or false");
    value = json.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) throw std::runtime_error(where + ": expected a text");
    value = json.get<std::string>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    FromJson(json, raw, where);
    value = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    const bool fits = json.is_number_unsigned()  ? std::in_range<T>(json.get<std::uint64_t>())
                      : json.is_number_integer() ? std::in_range<T>(json.get<std::int64_t>())
                                                 : false;
    if (!fits)
      throw std::runtime_error(where + ": expected an integer from " +
                               std::to_string(std::int64_t(L::min())) + " to " +
                               std::to_string(std::uint64_t(L::max())));
    value = json.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) throw std::runtime_error(where + ": expected a number");
    value = json.get<T>();
  } else if constexpr (Share::detail::is_vector<T>::value) {
    if (!json.is_array()) throw std::runtime_error(where + ": expected a list");
    T read(json.size());
    for (std::size_t i = 0; i < json.size(); ++i)
      FromJson(json[i], read[i], where + "[" + std::to_string(i) + "]");
    value = std::move(read);
  } else if constexpr (Share::detail::is_set<T>::value) {
    if (!json.is_array()) throw std::runtime_error(where + ": expected a list");
    T read;
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      FromJson(json[i], item, where + "[" + std::to_string(i) + "]");
      read.insert(std::move(item));
    }
    value = std::move(read);
  } else if constexpr (Share::detail::is_map<T>::value) {
    if (!json.is_object()) throw std::runtime_error(where + ": expected an object");
    T read;
    for (auto it = json.begin(); it != json.end(); ++it) {
      typename T::mapped_type item{};
      FromJson(it.value(), item, where + "." + it.key());
      read[detail::KeyFrom<typename T::key_type>(it.key(), where)] = std::move(item);
    }
    value = std::move(read);
  } else {
    ReadFields(json, value, where);
  }
}

}  // namespace tools::declared
