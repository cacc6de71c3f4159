#pragma once
// Helpers of the scripture panel's sources: safe list access, the panel's log line, numbers
// spelled for speech and the seven bonus values that the volume, scripture and passive-skill
// rows share.

#include <cstdint>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "engine/Log.h"

namespace skills::scripturepanel {

template <class T>
T At(const std::vector<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return T{};
  return list[static_cast<std::size_t>(i)];
}

inline void Log(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[ScripturePanel.") + method + "] " + message);
}

// A number spelled for speech (grouped, not digit by digit).
inline std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v, false);
}

// Hundredths as a decimal number: 250 -> "2.5", 200 -> "2", 205 -> "2.05".
inline std::string Hundredths(int v) {
  const bool negative = v < 0;
  const long long a = negative ? -static_cast<long long>(v) : v;
  std::string s = std::to_string(a / 100);
  const long long frac = a % 100;
  if (frac != 0) {
    s += "." + std::string(frac < 10 ? "0" : "") + std::to_string(frac);
    if (s.back() == '0') s.pop_back();
  }
  return negative ? "-" + s : s;
}

// The seven bonus values in the order of the values texts: physical attack, magic attack,
// physical defence, magic defence, health, xuan attack, xuan defence.
struct PropTexts {
  std::int64_t v[7] = {};

  template <class Row>
  static PropTexts Of(const Row& r) {
    return {{r.addPhysicalAttack, r.addMagicAttack, r.addPhysicalDefence, r.addMagicDefence,
             r.addHealth, r.addXatk, r.addXdef}};
  }
  template <class A, class B>
  static PropTexts Diff(const A& a, const B& b) {
    PropTexts x = Of(a);
    const PropTexts y = Of(b);
    for (int i = 0; i < 7; ++i) x.v[i] -= y.v[i];
    return x;
  }
  std::string Display(int textId) const {
    Utils::TextArgs args;
    for (std::int64_t x : v) args.emplace_back(x);
    return Utils::GetString(textId, args);
  }
  std::string Speech(int textId) const {
    Utils::TextArgs args;
    for (std::int64_t x : v) args.emplace_back(N(x));
    return Utils::GetTTSText(textId, args);
  }
};

}  // namespace skills::scripturepanel
