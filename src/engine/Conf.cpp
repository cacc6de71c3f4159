#include "engine/Conf.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Text.h"

namespace Share {

namespace {

void AddPair(std::map<std::string, std::string>& map, const std::string& key,
             const std::string& value) {
  if (!map.emplace(key, value).second) throw std::invalid_argument("duplicate key: " + key);
}

std::int64_t ParseInteger(const std::string& text, std::int64_t lo, std::int64_t hi) {
  std::string t(engine::text::Trim(text));
  if (t.empty()) throw std::invalid_argument("wrong number format: " + text);
  std::size_t i = 0;
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) throw std::invalid_argument("wrong number format: " + text);
  // Accumulate as a negative number so the most negative value parses too.
  std::int64_t value = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c < '0' || c > '9') throw std::invalid_argument("wrong number format: " + text);
    int d = c - '0';
    if (value < (INT64_MIN + d) / 10) throw std::out_of_range("number out of range: " + text);
    value = value * 10 - d;
  }
  if (!negative) {
    if (value == INT64_MIN) throw std::out_of_range("number out of range: " + text);
    value = -value;
  }
  if (value < lo || value > hi) throw std::out_of_range("number out of range: " + text);
  return value;
}

template <class T, class F>
T WithDefault(F convert, T defaultValue) {
  try {
    return convert();
  } catch (const std::exception& e) {
    std::cout << e.what() << std::endl;
    return defaultValue;
  }
}

}  // namespace

Conf::Conf(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open file: " + filePath);
  std::ostringstream text;
  text << in.rdbuf();
  Parse(text.str());
}

Conf Conf::FromString(const std::string& text) {
  Conf conf;
  conf.Parse(text);
  return conf;
}

void Conf::Parse(const std::string& text) {
  std::map<std::string, std::string>* current = nullptr;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    std::string raw = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (end == std::string::npos) {
      pos = text.size() + 1;
    } else {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    std::string line(engine::text::Trim(raw));
    if (line.empty() || line[0] == '#') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = &groups[line.substr(1, line.size() - 2)];
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0 || eq == line.size() - 1) {
      throw std::invalid_argument("wrong line: " + line);
    }
    std::string key(engine::text::Trim(line.substr(0, eq)));
    std::string value(engine::text::Trim(line.substr(eq + 1)));
    AddPair(current ? *current : properties, key, value);
  }
}

const std::string& Conf::getProperty(const std::string& name) const {
  auto it = properties.find(name);
  if (it == properties.end()) throw std::out_of_range("key not found: " + name);
  return it->second;
}

const std::string& Conf::getProperty(const std::string& group, const std::string& name) const {
  auto g = groups.find(group);
  if (g == groups.end()) throw std::out_of_range("section not found: " + group);
  auto it = g->second.find(name);
  if (it == g->second.end()) throw std::out_of_range("key not found: " + name);
  return it->second;
}

std::int32_t Conf::getIntProperty(const std::string& group, const std::string& name) const {
  return static_cast<std::int32_t>(ParseInteger(getProperty(group, name), INT32_MIN, INT32_MAX));
}

std::int64_t Conf::getLongProperty(const std::string& group, const std::string& name) const {
  return ParseInteger(getProperty(group, name), INT64_MIN, INT64_MAX);
}

float Conf::getFloatProperty(const std::string& group, const std::string& name) const {
  std::string t(engine::text::Trim(getProperty(group, name)));
  if (t.empty()) throw std::invalid_argument("wrong number format: " + t);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) throw std::invalid_argument("wrong number format: " + t);
  if (errno == ERANGE && std::isinf(v)) throw std::out_of_range("number out of range: " + t);
  return static_cast<float>(v);
}

bool Conf::getBooleanProperty(const std::string& group, const std::string& name) const {
  std::string t(engine::text::Trim(getProperty(group, name)));
  std::string lower = engine::text::ToLower(t);
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw std::invalid_argument("wrong boolean format: " + t);
}

std::int32_t Conf::getIntProperty(const std::string& group, const std::string& name,
                                  std::int32_t defaultValue) const {
  return WithDefault<std::int32_t>([&] { return getIntProperty(group, name); }, defaultValue);
}

std::int64_t Conf::getLongProperty(const std::string& group, const std::string& name,
                                   std::int64_t defaultValue) const {
  return WithDefault<std::int64_t>([&] { return getLongProperty(group, name); }, defaultValue);
}

float Conf::getFloatProperty(const std::string& group, const std::string& name,
                             float defaultValue) const {
  return WithDefault<float>([&] { return getFloatProperty(group, name); }, defaultValue);
}

bool Conf::getBooleanProperty(const std::string& group, const std::string& name,
                              bool defaultValue) const {
  return WithDefault<bool>([&] { return getBooleanProperty(group, name); }, defaultValue);
}

}  // namespace Share
