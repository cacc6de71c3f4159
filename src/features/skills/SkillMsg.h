// skill.msg (module 0x09): the combat skills of the role's school. The server reports the skills
// the role holds (level, experience within the level, whether an advanced skill is unlocked),
// which one is equipped and which one self-studies; the client asks to learn, equip, study,
// unlock an advanced skill with study scrolls, use a scroll, and tells the server when its
// local self-study count passes a level. Skills are named by their cfg.SkillCfg key.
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

namespace skill::msg {

// One skill the role holds; `exp` is the experience gathered within the current level.
struct SkillInfo {
  std::int32_t skillCfgId = 0;
  std::int32_t level = 0;
  std::int32_t exp = 0;
  bool unlocked = false;
  static constexpr auto fields = engine::FieldList<&SkillInfo::skillCfgId, &SkillInfo::level,
                                                   &SkillInfo::exp, &SkillInfo::unlocked>{};
};

// The role's skills (every record read, repeats included), the equipped and the studied skill
// (0: none) and the battle setting that skips skill performances.
struct SSkills : Net::MessageOf<SSkills, 0x900000> {
  std::vector<SkillInfo> setSkillInfo;
  std::int32_t equipedSkillCfgId = 0;
  std::int32_t studySkillCfgId = 0;
  bool skipSkill = false;
  static constexpr auto fields =
      engine::FieldList<&SSkills::setSkillInfo, &SSkills::equipedSkillCfgId,
                        &SSkills::studySkillCfgId, &SSkills::skipSkill>{};
};

// Learn a skill; SLearnSkill answers.
struct CLearnSkill : Net::MessageOf<CLearnSkill, 0x900001> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CLearnSkill::skillCfgId>{};
};

// A skill learned.
struct SLearnSkill : Net::MessageOf<SLearnSkill, 0x900002> {
  SkillInfo skillInfo;
  static constexpr auto fields = engine::FieldList<&SLearnSkill::skillInfo>{};
};

// A skill's new state (also the answer to CUpdateStudyingSkill).
struct SUpdateSkill : Net::MessageOf<SUpdateSkill, 0x900003> {
  SkillInfo skillInfo;
  static constexpr auto fields = engine::FieldList<&SUpdateSkill::skillInfo>{};
};

// The local self-study count passed a level; SUpdateSkill answers.
struct CUpdateStudyingSkill : Net::MessageOf<CUpdateStudyingSkill, 0x900004> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CUpdateStudyingSkill::skillCfgId>{};
};

// Self-study a skill; SStudySkill answers.
struct CStudySkill : Net::MessageOf<CStudySkill, 0x900005> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CStudySkill::skillCfgId>{};
};

// The skill that self-studies now.
struct SStudySkill : Net::MessageOf<SStudySkill, 0x900006> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SStudySkill::skillCfgId>{};
};

// Use one study scroll on a skill; SUseCanJuan answers.
struct CUseCanJuan : Net::MessageOf<CUseCanJuan, 0x900007> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CUseCanJuan::skillCfgId>{};
};

// The skill's state after a scroll.
struct SUseCanJuan : Net::MessageOf<SUseCanJuan, 0x900008> {
  SkillInfo skillInfo;
  static constexpr auto fields = engine::FieldList<&SUseCanJuan::skillInfo>{};
};

// Equip a normal skill; SEquipSkill answers.
struct CEquipSkill : Net::MessageOf<CEquipSkill, 0x900009> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEquipSkill::skillCfgId>{};
};

// The skill equipped now.
struct SEquipSkill : Net::MessageOf<SEquipSkill, 0x90000a> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SEquipSkill::skillCfgId>{};
};

// A skill the role no longer holds.
struct SForgetSkill : Net::MessageOf<SForgetSkill, 0x90000b> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SForgetSkill::skillCfgId>{};
};

// Unlock an advanced skill with study scrolls; SUnlockSkill answers.
struct CUnlockSkill : Net::MessageOf<CUnlockSkill, 0x90000c> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CUnlockSkill::skillCfgId>{};
};

// An advanced skill unlocked (it starts at level 1).
struct SUnlockSkill : Net::MessageOf<SUnlockSkill, 0x90000d> {
  std::int32_t skillCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SUnlockSkill::skillCfgId>{};
};

// Adds the fourteen classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace skill::msg
