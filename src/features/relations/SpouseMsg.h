// spouse.msg (module 0x41): the spouse's interactions (flowers, a hug, a kiss), their record,
// the reminder that the spouse just interacted, the couple's intimacy, the flowers sent so far
// and today's counts. The type ids are 0x4100000 plus the place in the family.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace spouse::msg {

// One interaction: when, which (0 flowers, 1 hug, 2 kiss) and the intimacy it added.
struct InteractionRecordInfo {
  std::int32_t time = 0;
  std::int32_t interactionType = 0;
  std::int64_t addintimacy = 0;
  static constexpr auto fields =
      engine::FieldList<&InteractionRecordInfo::time, &InteractionRecordInfo::interactionType,
                        &InteractionRecordInfo::addintimacy>{};
};

struct CSendFlowers : Net::MessageOf<CSendFlowers, 0x4100000> {
  std::int64_t spouseroleId = 0;
  static constexpr auto fields = engine::FieldList<&CSendFlowers::spouseroleId>{};
};

struct SSendFlowers : Net::MessageOf<SSendFlowers, 0x4100001> {
  static constexpr std::int32_t Success = 0, SendflowersItemidLessThan = 1, TimeLessThan = 2,
                                SpouseLogoff = 3, IntimacyLimit = 4;
  std::int32_t result = 0;
  std::int64_t addintimacy = 0;
  static constexpr auto fields =
      engine::FieldList<&SSendFlowers::result, &SSendFlowers::addintimacy>{};
};

struct CHug : Net::MessageOf<CHug, 0x4100002> {
  std::int64_t spouseroleId = 0;
  static constexpr auto fields = engine::FieldList<&CHug::spouseroleId>{};
};

struct SHug : Net::MessageOf<SHug, 0x4100003> {
  static constexpr std::int32_t Success = 0, HugItemidLessThan = 1, SpouseLogoff = 2,
                                IntimacyLimit = 3;
  std::int32_t result = 0;
  std::int64_t addintimacy = 0;
  static constexpr auto fields = engine::FieldList<&SHug::result, &SHug::addintimacy>{};
};

struct CKiss : Net::MessageOf<CKiss, 0x4100004> {
  std::int64_t spouseroleId = 0;
  static constexpr auto fields = engine::FieldList<&CKiss::spouseroleId>{};
};

struct SKiss : Net::MessageOf<SKiss, 0x4100005> {
  static constexpr std::int32_t Success = 0, KissItemidLessThan = 1, SpouseLogoff = 2,
                                IntimacyLimit = 3;
  std::int32_t result = 0;
  std::int64_t addintimacy = 0;
  static constexpr auto fields = engine::FieldList<&SKiss::result, &SKiss::addintimacy>{};
};

struct CInteractionRecord : Net::MessageOf<CInteractionRecord, 0x4100006> {};

struct SInteractionRecord : Net::MessageOf<SInteractionRecord, 0x4100007> {
  std::vector<InteractionRecordInfo> record;
  static constexpr auto fields = engine::FieldList<&SInteractionRecord::record>{};
};

// The spouse has just interacted with the role.
struct SRemind : Net::MessageOf<SRemind, 0x4100008> {
  std::int32_t time = 0;
  std::int32_t type = 0;
  std::int64_t addintimacy = 0;
  static constexpr auto fields =
      engine::FieldList<&SRemind::time, &SRemind::type, &SRemind::addintimacy>{};
};

struct SIntimacy : Net::MessageOf<SIntimacy, 0x4100009> {
  std::int64_t intimacy = 0;
  static constexpr auto fields = engine::FieldList<&SIntimacy::intimacy>{};
};

// The flowers sent so far, counted against the flower limit.
struct STimes : Net::MessageOf<STimes, 0x410000a> {
  std::int32_t sendFlowersTimes = 0;
  static constexpr auto fields = engine::FieldList<&STimes::sendFlowersTimes>{};
};

struct CTodayTimes : Net::MessageOf<CTodayTimes, 0x410000b> {};

struct STodayTimes : Net::MessageOf<STodayTimes, 0x410000c> {
  std::int32_t sendflowerstimes = 0;
  std::int32_t hugtimes = 0;
  std::int32_t kisstimes = 0;
  static constexpr auto fields =
      engine::FieldList<&STodayTimes::sendflowerstimes, &STodayTimes::hugtimes,
                        &STodayTimes::kisstimes>{};
};

// Adds every message of the family to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace spouse::msg
