// kongfusoul.msg (module 0x36): the kongfu souls. The server sends the worn souls and the souls
// in the bag (SKongfuSoul), pushes a gained soul and one that left the bag for the trading
// house, and answers the five requests on one soul: wear, resolve into wash stones, wash (a
// pending result), keep the pending result, and level up into the next soul.
//
// KongfuSoul (net/KongfuSoul.h) also travels inside the trading house's deal messages.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x3600000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/KongfuSoul.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace kongfusoul::msg {

// The result codes of the replies; the record itself carries nothing on the wire.
struct KongfuSoulResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotWashItem = 1;  // too few wash stones
  static constexpr std::int32_t LessLevel = 2;    // the role's level is below the soul's
  static constexpr std::int32_t OnEquip = 3;      // the soul is worn
  static constexpr std::int32_t NoWash = 4;       // the soul cannot be washed
  static constexpr std::int32_t NoWaitProperty = 5;
  static constexpr engine::FieldList<> fields{};
};

// Every soul of the player: the worn ones by equipment type (1 to 6) and the set in the bag.
struct SKongfuSoul : Net::MessageOf<SKongfuSoul, 0x3600000> {
  std::map<std::int32_t, KongfuSoul> equipKongfuSoul;
  std::vector<KongfuSoul> kongfuSoulInBag;
  static constexpr auto fields =
      engine::FieldList<&SKongfuSoul::equipKongfuSoul, &SKongfuSoul::kongfuSoulInBag>{};
};

struct SAddKongfuSoulInBag : Net::MessageOf<SAddKongfuSoulInBag, 0x3600001> {
  KongfuSoul newKongfuSoul;
  static constexpr auto fields = engine::FieldList<&SAddKongfuSoulInBag::newKongfuSoul>{};
};

struct CEquipKongfuSoul : Net::MessageOf<CEquipKongfuSoul, 0x3600002> {
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields = engine::FieldList<&CEquipKongfuSoul::kongfuSoulId>{};
};

struct SEquipKongfuSoul : Net::MessageOf<SEquipKongfuSoul, 0x3600003> {
  std::int32_t equipResult = 0;
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields =
      engine::FieldList<&SEquipKongfuSoul::equipResult, &SEquipKongfuSoul::kongfuSoulId>{};
};

struct CResolveKongfuSoul : Net::MessageOf<CResolveKongfuSoul, 0x3600004> {
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields = engine::FieldList<&CResolveKongfuSoul::kongfuSoulId>{};
};

// soulStoneNumber: the wash stones gained.
struct SResolveKongfuSoul : Net::MessageOf<SResolveKongfuSoul, 0x3600005> {
  std::int32_t resolveResult = 0;
  std::int64_t kongfuSoulId = 0;
  std::int32_t soulStoneNumber = 0;
  static constexpr auto fields =
      engine::FieldList<&SResolveKongfuSoul::resolveResult, &SResolveKongfuSoul::kongfuSoulId,
                        &SResolveKongfuSoul::soulStoneNumber>{};
};

struct CWashKongfuSoul : Net::MessageOf<CWashKongfuSoul, 0x3600006> {
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields = engine::FieldList<&CWashKongfuSoul::kongfuSoulId>{};
};

struct SWashKongfuSoul : Net::MessageOf<SWashKongfuSoul, 0x3600007> {
  std::int32_t washResult = 0;
  std::int64_t kongfuSoulId = 0;
  std::int32_t washScore = 0;
  std::vector<KongfuSoulRP> waitFixedSoul;
  std::vector<KongfuSoulRP> waitRandomSoul;
  static constexpr auto fields =
      engine::FieldList<&SWashKongfuSoul::washResult, &SWashKongfuSoul::kongfuSoulId,
                        &SWashKongfuSoul::washScore, &SWashKongfuSoul::waitFixedSoul,
                        &SWashKongfuSoul::waitRandomSoul>{};
};

struct CSaveKongfuSoul : Net::MessageOf<CSaveKongfuSoul, 0x3600008> {
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields = engine::FieldList<&CSaveKongfuSoul::kongfuSoulId>{};
};

struct SSaveKongfuSoul : Net::MessageOf<SSaveKongfuSoul, 0x3600009> {
  std::int32_t saveResult = 0;
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields =
      engine::FieldList<&SSaveKongfuSoul::saveResult, &SSaveKongfuSoul::kongfuSoulId>{};
};

// A soul that left the bag for the trading house.
struct SPutawayKongfuSoul : Net::MessageOf<SPutawayKongfuSoul, 0x360000a> {
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields = engine::FieldList<&SPutawayKongfuSoul::kongfuSoulId>{};
};

struct CUplevelKongfuSoul : Net::MessageOf<CUplevelKongfuSoul, 0x360000b> {
  std::int64_t kongfuSoulId = 0;
  static constexpr auto fields = engine::FieldList<&CUplevelKongfuSoul::kongfuSoulId>{};
};

// The old soul is replaced by newKongfuSoul; the client reads neither isEquiped nor
// diffcombat.
struct SUplevelKongfuSoul : Net::MessageOf<SUplevelKongfuSoul, 0x360000c> {
  std::int32_t uplevelResult = 0;
  std::int64_t oldKongfuSoulId = 0;
  KongfuSoul newKongfuSoul;
  bool isEquiped = false;
  std::int32_t diffcombat = 0;
  static constexpr auto fields =
      engine::FieldList<&SUplevelKongfuSoul::uplevelResult, &SUplevelKongfuSoul::oldKongfuSoulId,
                        &SUplevelKongfuSoul::newKongfuSoul, &SUplevelKongfuSoul::isEquiped,
                        &SUplevelKongfuSoul::diffcombat>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace kongfusoul::msg
