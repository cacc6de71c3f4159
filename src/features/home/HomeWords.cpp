/*
 * Builds a text's label form and speech form from the same input in one call, so that panels can
 * join and nest them as one value.
 */
#include "features/home/HomeWords.h"

#include "app/Utils.h"
#include "features/home/HomeNames.h"

namespace home {

Words Same(const std::string& text) {
  return {text, text};
}

Words Num(std::int64_t n) {
  return {std::to_string(n), Utils::GetNumberTTSText(n)};
}

Words Real(double v) {
  const std::string shown = Utils::TextArg(v).Text();
  // Spoken from the shown string, not from v, so the speech has the digits of the label.
  return {shown, Utils::GetNumberTTSText(shown)};
}

Words Duration(std::int64_t seconds) {
  return {Utils::SecondToTime(seconds, false, false), Utils::SecondToTime(seconds, true, false)};
}

Words Named(const std::string& text, const std::string& pinyin) {
  return {text, Utils::GetTTSText(text, pinyin)};
}

Words Text(int id, const std::vector<Words>& args) {
  Utils::TextArgs shown, spoken;
  // Both lists keep the order of args, so a placeholder gets the same argument in both forms.
  for (const Words& a : args) {
    shown.emplace_back(a.shown);
    spoken.emplace_back(a.spoken);
  }
  return {Utils::GetString(id, shown), Utils::GetTTSText(id, spoken)};
}

Words ResName(int resType) {
  return {GetResTypeName(resType, false), GetResTypeName(resType, true)};
}

}  // namespace home
