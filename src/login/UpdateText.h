// UpdateText: the spoken sizes of the update offers (the patch tip and the new-client tip of
// the login panel). A size below 1024 bytes is spelled in bytes; from 1024 bytes up to under
// 1000 kilobytes in whole kilobytes (rounded: 1536 bytes are 2 kilobytes); from 1000 kilobytes
// up in megabytes with one decimal (1024000 bytes are 1.0 megabytes). Each number is spelled
// for speech and followed by its unit's text.
#pragma once

#include <cstdint>
#include <string>

namespace login {

struct UpdateText {
  static constexpr int TTS_UPDATE_TIPS = 3;
  static constexpr int TTS_ZIJIE = 4;
  static constexpr int TTS_QIANZIJIE = 5;
  static constexpr int TTS_ZHAOZIJIE = 6;
  static constexpr int TTS_LOAD_NEW_CLIENT = 96;
  static constexpr int TTS_UPDATE_FAIL = 7401;

  // The spoken size (number and unit).
  static std::string SizeTTS(std::int64_t bytes);
  // The patch offer: text 3 with the spoken size.
  static std::string UpdateTips(std::int64_t bytes);
  // The new-client offer: text 96 with the spoken size, or text 7401 when the size was not
  // reported (below 1).
  static std::string InstallTips(std::int64_t bytes);
};

}  // namespace login
