#pragma once
// The names of the home's codes: each code of a kind has one text id, shown through
// Utils::GetString and spoken through Utils::GetTTSText; a code outside its kind's table has
// the empty name.

#include <string>

namespace home {

// Decoration kinds (cfg::DecoType 0..54). Their ids are not in the order of the kinds.
inline constexpr int TTS_DECOTYPE_XIANGAN = 8201;
inline constexpr int TTS_DECOTYPE_YIJIA = 8255;
inline constexpr int TTS_DECOTYPE_JINGZI = 8252;
inline constexpr int TTS_DECOTYPE_JINCHAN = 8253;
inline constexpr int TTS_DECOTYPE_FOXIANG = 8254;
inline constexpr int TTS_DECOTYPE_PENJING = 8243;
// Resources (cfg::HomeResType 0..3).
inline constexpr int TTS_WOOD = 8276;
inline constexpr int TTS_VALUABLES = 8277;
inline constexpr int TTS_FOOD = 8278;
inline constexpr int TTS_AIR = 8279;
// Buddy property kinds (cfg::PropType 13..24); 16 is 7740, not the 7739 between.
inline constexpr int TTS_PAHarmPercentUp = 7736;
inline constexpr int TTS_MAHarmPercentDown = 7740;
// Extra drops (cfg::ExtraDropType 1..21): 1325 onwards.
inline constexpr int TTS_HouShanShiKu = 1325;
// Qualities 0..3.
inline constexpr int TTS_FIRST = 7584;
inline constexpr int TTS_SECOND = 7585;
inline constexpr int TTS_THIRD = 7586;
inline constexpr int TTS_FORTH = 7587;
// Room kinds (cfg::RoomType 0..14): 8280 onwards.
inline constexpr int TTS_ROOMTYPE_ZHENGTANG = 8280;
// Defence kinds (cfg::HomeDefendType 0..2).
inline constexpr int TTS_ROOMDESIGN_DEFENG_TYPE_FIRE = 7798;
// Operation records (home.msg.HomeOperationType 0..11): 7950 onwards.
inline constexpr int TTS_EQUIP_ROOM_DESIGN = 7950;

std::string GetDecoTypeName(int decoType, bool isTTS);
std::string GetResTypeName(int type, bool isTTS);
std::string GetBuddyPropType(int type, bool isTTS);
std::string GetExtraDropType(int type, bool isTTS);
std::string GetDesignQualityName(int quality, bool isTTS);
std::string GetRoomTypeQualityName(int quality, bool isTTS);
std::string GetDecoQualityName(int quality, bool isTTS);
std::string GetRoomTypeName(int type, bool isTTS);
std::string GetRoomDesignBuddyDefendName(int type, bool isTTS);
std::string GetHomeOperationRecordType(int type, bool isTTS);
// The text id of a code (0 for none), the one table behind each name.
int DecoTypeTextId(int decoType);
int BuddyPropTextId(int type);

}  // namespace home
