// living.msg (module 0x23): the living skills. The server reports each living skill's own
// level and the levels the buddies and the soul add; the client asks to learn a skill, to raise
// its own level, and to produce goods with a work skill. Skills are named by their
// cfg.LivingCfg key, products by their cfg.LivingProduceCfg key.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace living::msg {

// One living skill: its own level, and the levels the buddies and the soul add (16 bytes).
struct LivingInfo {
  std::int32_t livingCfgId = 0;
  std::int32_t level = 0;
  std::int32_t buddyLevel = 0;
  std::int32_t soulLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&LivingInfo::livingCfgId, &LivingInfo::level, &LivingInfo::buddyLevel,
                        &LivingInfo::soulLevel>{};
};

// The role's living skills (every record read, repeats included; no order implied).
struct SLiving : Net::MessageOf<SLiving, 0x2300000> {
  std::vector<LivingInfo> setLivingInfo;
  static constexpr auto fields = engine::FieldList<&SLiving::setLivingInfo>{};
};

// Learn a living skill; SLearnLiving answers.
struct CLearnLiving : Net::MessageOf<CLearnLiving, 0x2300001> {
  std::int32_t livingCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CLearnLiving::livingCfgId>{};
};

// A living skill learned.
struct SLearnLiving : Net::MessageOf<SLearnLiving, 0x2300002> {
  LivingInfo livingInfo;
  static constexpr auto fields = engine::FieldList<&SLearnLiving::livingInfo>{};
};

// One more own level; SUpgradeLiving answers.
struct CUpgradeLiving : Net::MessageOf<CUpgradeLiving, 0x2300003> {
  std::int32_t livingCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CUpgradeLiving::livingCfgId>{};
};

// The skill gained one own level.
struct SUpgradeLiving : Net::MessageOf<SUpgradeLiving, 0x2300004> {
  std::int32_t livingCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SUpgradeLiving::livingCfgId>{};
};

// Produce a product `times` times; SLivingProduce answers.
struct CLivingProduce : Net::MessageOf<CLivingProduce, 0x2300005> {
  std::int32_t produceCfgId = 0;
  std::int32_t times = 0;
  static constexpr auto fields =
      engine::FieldList<&CLivingProduce::produceCfgId, &CLivingProduce::times>{};
};

// A production's result: the count asked and the number of items obtained.
struct SLivingProduce : Net::MessageOf<SLivingProduce, 0x2300006> {
  std::int32_t produceCfgId = 0;
  std::int32_t times = 0;
  std::int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&SLivingProduce::produceCfgId,
                                                   &SLivingProduce::times, &SLivingProduce::num>{};
};

// The levels the buddies add to a skill.
struct SLivingBuddyLevelChanged : Net::MessageOf<SLivingBuddyLevelChanged, 0x2300007> {
  std::int32_t livingCfgId = 0;
  std::int32_t buddyLevel = 0;
  static constexpr auto fields = engine::FieldList<&SLivingBuddyLevelChanged::livingCfgId,
                                                   &SLivingBuddyLevelChanged::buddyLevel>{};
};

// The levels the soul adds to a skill.
struct SLivingSoulLevelChanged : Net::MessageOf<SLivingSoulLevelChanged, 0x2300008> {
  std::int32_t livingCfgId = 0;
  std::int32_t soulLevel = 0;
  static constexpr auto fields = engine::FieldList<&SLivingSoulLevelChanged::livingCfgId,
                                                   &SLivingSoulLevelChanged::soulLevel>{};
};

// Adds the nine classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace living::msg
