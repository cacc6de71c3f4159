// JSON over nlohmann-json with error results instead of exceptions.
//
// Outside input (server replies, layout files, preferences) is parsed with Json::Parse, which
// returns nothing and the parser's reason on malformed text. The typed getters read a member of
// an object and fall back to a default when it is missing or of another type, so a reply with a
// wrong field never throws through the caller.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Json {
 public:
  using Value = nlohmann::json;

  // The parsed value, or nothing with the reason in *error.
  static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr) {
    try {
      return Value::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

  // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
  static std::string Dump(const Value& value, int indent = -1) {
    return value.dump(indent, ' ', false, Value::error_handler_t::replace);
  }

  // obj[key] when obj is an object holding key with a value of type T; else defaultValue.
  template <typename T>
  static T Get(const Value& obj, std::string_view key, T defaultValue = T{}) {
    if (!obj.is_object()) return defaultValue;
    auto it = obj.find(key);
    if (it == obj.end()) return defaultValue;
    if constexpr (std::is_same_v<T, bool>) {
      return it->is_boolean() ? it->template get<bool>() : defaultValue;
    } else if constexpr (std::is_integral_v<T>) {
      return it->is_number_integer() ? it->template get<T>() : defaultValue;
    } else if constexpr (std::is_floating_point_v<T>) {
      return it->is_number() ? it->template get<T>() : defaultValue;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return it->is_string() ? it->template get<std::string>() : defaultValue;
    } else {
      try {
        return it->template get<T>();
      } catch (const std::exception&) {
        return defaultValue;
      }
    }
  }
};

}  // namespace engine
