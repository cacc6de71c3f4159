/*
 * Builds the spoken update texts: SizeTTS words a byte count, and UpdateTips and InstallTips set
 * it into a sentence.
 */
#include "login/UpdateText.h"

#include <cmath>
#include <cstdio>

#include "app/Utils.h"

namespace login {

std::string UpdateText::SizeTTS(std::int64_t bytes) {
  if (bytes < 1024) return Utils::GetNumberTTSText(bytes) + Utils::GetTTSText(TTS_ZIJIE);
  const float kb = static_cast<float>(bytes) / 1024.0f;
  // The unit changes at 1000, not 1024: 1024000 bytes give kb = 1000.0 and are spoken as "1.0" of
  // the larger unit, while 1536 bytes give 1.5, rounded to 2.
  if (kb < 1000.0f) {
    const auto whole = static_cast<std::int64_t>(std::lround(kb));
    return Utils::GetNumberTTSText(std::to_string(whole)) + Utils::GetTTSText(TTS_QIANZIJIE);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(kb / 1024.0f));
  return Utils::GetNumberTTSText(std::string(text)) + Utils::GetTTSText(TTS_ZHAOZIJIE);
}

std::string UpdateText::UpdateTips(std::int64_t bytes) {
  return Utils::GetTTSText(TTS_UPDATE_TIPS, {SizeTTS(bytes)});
}

std::string UpdateText::InstallTips(std::int64_t bytes) {
  if (bytes < 1) return Utils::GetTTSText(TTS_UPDATE_FAIL);
  return Utils::GetTTSText(TTS_LOAD_NEW_CLIENT, {SizeTTS(bytes)});
}

}  // namespace login
