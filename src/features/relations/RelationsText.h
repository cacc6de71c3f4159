#pragma once
// The bonds' panels' small text pieces: a number spelled for speech, a decimal as written, an
// item's name, an answer's text, and another player's name spoken safely (its sound markers
// neutralised, since players choose their names).

#include <cstdint>
#include <string>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "engine/Text.h"

namespace relations {

inline std::string Spelled(std::int64_t number) {
  return Utils::GetNumberTTSText(number);
}

// A decimal number as written: no trailing zeros, no point for a whole number (2.5, 50).
inline std::string Decimal(double value) {
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// An item's name, shown or spoken; empty for an item the table lacks.
inline std::string ItemName(int itemCfgId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// The spoken text of an id; empty for 0 (an answer code without a text).
inline std::string TextOrEmpty(int id, const Utils::TextArgs& args = {}) {
  return id == 0 ? std::string() : Utils::GetTTSText(id, args);
}

inline std::string SpokenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

}  // namespace relations
