/*
 * Turns numeric codes of the home feature into text to show or to speak. Each name function maps
 * its code to a text id, by an arithmetic run or a lookup table, and one shared helper fetches the
 * text. Id 0 marks a code out of range and ends as an empty string. No state is kept between
 * calls.
 */
#include "features/home/HomeNames.h"

#include <array>
#include <string>

#include "app/Utils.h"
#include "engine/Log.h"

namespace home {

namespace {

// Id 0 gives an empty string quietly; a real id whose text is missing also gives one, but is
// logged.
std::string Text(int id, bool isTTS) {
  if (id == 0) return {};
  std::string text = isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
  if (text.empty()) engine::Log::Error("[HomeMgr.names] no text " + std::to_string(id));
  return text;
}

// The id of `value` in a run of consecutive ids from `first` for the values lo..hi.
int Run(int value, int lo, int hi, int first) {
  // Both ends are included: with lo 1, hi 21 and first 1325, value 21 gives 1345 and value 0 gives
  // 0.
  return value < lo || value > hi ? 0 : first + (value - lo);
}

}  // namespace

// The kind is the index, so the order of the entries matters: 24 gives 8255, 51 gives 8243.
int DecoTypeTextId(int decoType) {
  // By kind: 0..23 run from 8201, 25..42 from 8225, and the kinds whose ids were numbered later.
  static constexpr std::array<int, 55> kIds = {
      8201, 8202, 8203, 8204, 8205, 8206, 8207, 8208, 8209, 8210, 8211, 8212, 8213, 8214,
      8215, 8216, 8217, 8218, 8219, 8220, 8221, 8222, 8223, 8224, 8255, 8225, 8226, 8227,
      8228, 8229, 8230, 8231, 8232, 8233, 8234, 8235, 8236, 8237, 8238, 8239, 8240, 8241,
      8242, 8252, 8244, 8245, 8246, 8247, 8248, 8253, 8254, 8243, 8249, 8251, 8250};
  return decoType < 0 || decoType >= static_cast<int>(kIds.size())
             ? 0
             : kIds[static_cast<std::size_t>(decoType)];
}

int BuddyPropTextId(int type) {
  if (type < 13 || type > 24) return 0;
  // Slot 0 is type 13: type 17 reads slot 4 and gives 7746.
  static constexpr std::array<int, 12> kIds = {7736, 7737, 7738, 7740, 7746, 7747,
                                               7748, 7749, 7750, 7751, 7752, 7753};
  return kIds[static_cast<std::size_t>(type - 13)];
}

std::string GetDecoTypeName(int decoType, bool isTTS) {
  return Text(DecoTypeTextId(decoType), isTTS);
}

std::string GetResTypeName(int type, bool isTTS) {
  return Text(Run(type, 0, 3, TTS_WOOD), isTTS);
}

std::string GetBuddyPropType(int type, bool isTTS) {
  return Text(BuddyPropTextId(type), isTTS);
}

std::string GetExtraDropType(int type, bool isTTS) {
  return Text(Run(type, 1, 21, TTS_HouShanShiKu), isTTS);
}

std::string GetDesignQualityName(int quality, bool isTTS) {
  return Text(Run(quality, 0, 3, TTS_FIRST), isTTS);
}

std::string GetRoomTypeQualityName(int quality, bool isTTS) {
  return GetDesignQualityName(quality, isTTS);
}

std::string GetDecoQualityName(int quality, bool isTTS) {
  // Stops at 2, so quality 3 has no name here, while GetDesignQualityName gives it 7587.
  return Text(Run(quality, 0, 2, TTS_FIRST), isTTS);
}

std::string GetRoomTypeName(int type, bool isTTS) {
  return Text(Run(type, 0, 14, TTS_ROOMTYPE_ZHENGTANG), isTTS);
}

std::string GetRoomDesignBuddyDefendName(int type, bool isTTS) {
  return Text(Run(type, 0, 2, TTS_ROOMDESIGN_DEFENG_TYPE_FIRE), isTTS);
}

std::string GetHomeOperationRecordType(int type, bool isTTS) {
  return Text(Run(type, 0, 11, TTS_EQUIP_ROOM_DESIGN), isTTS);
}

}  // namespace home
