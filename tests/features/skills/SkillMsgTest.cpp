// The fourteen messages of skill.msg and their record: the ids in order, the exact bodies of
// every class (a skill record is three int32 and a one-byte flag), a set that keeps a repeated
// skill, and bodies that end early. The battle-audio pair that the skill manager sends and
// handles keeps its battle ids.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/skills/SkillMsg.h"
#include "net/BattleSkipSkillMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace skill_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace skill::msg;

Net::MessageRegistry Families() {
  return testsupport::Registry(&skill::msg::Register);
}

SkillInfo Skill(int id, int level, int exp, bool unlocked) {
  SkillInfo s;
  s.skillCfgId = id;
  s.level = level;
  s.exp = exp;
  s.unlocked = unlocked;
  return s;
}

// A record's bytes: three int32 and the flag's byte.
Bytes Record(int id, int level, int exp, bool unlocked) {
  return Cat({Ints({id, level, exp}), Bytes{static_cast<std::uint8_t>(unlocked ? 1 : 0)}});
}

// A message of class M naming one skill.
template <class M>
std::shared_ptr<Net::Message> Naming(int id) {
  return Make<M>([id](M& m) { m.skillCfgId = id; });
}

}  // namespace

TEST(SkillMsgTest, TheFamilyHoldsIdsZeroToThirteenInOrder) {
  const std::vector<std::string> names = {
      "SSkills",     "CLearnSkill",  "SLearnSkill",  "SUpdateSkill", "CUpdateStudyingSkill",
      "CStudySkill", "SStudySkill",  "CUseCanJuan",  "SUseCanJuan",  "CEquipSkill",
      "SEquipSkill", "SForgetSkill", "CUnlockSkill", "SUnlockSkill"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Families(), 0x900000, "skill::msg::", names));
  EXPECT_EQ(battle::msg::CSetBattleSkipSkill::TYPE, 0xe00025);
  EXPECT_EQ(battle::msg::SSetBattleSkipSkill::TYPE, 0xe00026);
}

TEST(SkillMsgTest, EveryBodyIsWrittenAndReadInItsFieldOrder) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SSkills>([](SSkills& m) {
         m.setSkillInfo = {Skill(101, 3, 40, false), Skill(201, 1, 0, true)};
         m.equipedSkillCfgId = 101;
         m.studySkillCfgId = 201;
         m.skipSkill = true;
       }),
       Cat({Ints({2}), Record(101, 3, 40, false), Record(201, 1, 0, true), Ints({101, 201}),
            Bytes{1}})},
      {Naming<CLearnSkill>(101), Ints({101})},
      {Make<SLearnSkill>([](SLearnSkill& m) { m.skillInfo = Skill(102, 1, 0, false); }),
       Record(102, 1, 0, false)},
      {Make<SUpdateSkill>([](SUpdateSkill& m) { m.skillInfo = Skill(101, 4, 2, false); }),
       Record(101, 4, 2, false)},
      {Naming<CUpdateStudyingSkill>(101), Ints({101})},
      {Naming<CStudySkill>(103), Ints({103})},
      {Naming<SStudySkill>(103), Ints({103})},
      {Naming<CUseCanJuan>(104), Ints({104})},
      {Make<SUseCanJuan>([](SUseCanJuan& m) { m.skillInfo = Skill(104, 9, 7, true); }),
       Record(104, 9, 7, true)},
      {Naming<CEquipSkill>(105), Ints({105})},
      {Naming<SEquipSkill>(105), Ints({105})},
      {Naming<SForgetSkill>(106), Ints({106})},
      {Naming<CUnlockSkill>(201), Ints({201})},
      {Naming<SUnlockSkill>(201), Ints({201})},
  };
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
  battle::msg::CSetBattleSkipSkill skip;
  skip.skipSkill = true;
  EXPECT_EQ(Body(skip), Bytes{1});
}

TEST(SkillMsgTest, ASetKeepsEveryRecordAndAShortBodyFails) {
  Net::MessageRegistry reg = Families();
  auto skills = std::static_pointer_cast<SSkills>(
      Decode(reg, SSkills::TYPE,
             Cat({Ints({2}), Record(101, 1, 0, false), Record(101, 2, 5, false), Ints({0, 0}),
                  Bytes{0}})));
  ASSERT_TRUE(skills);
  ASSERT_EQ(skills->setSkillInfo.size(), 2u);
  EXPECT_EQ(skills->setSkillInfo[1].level, 2);
  // The flag's byte missing, and a record cut short.
  EXPECT_ANY_THROW(Decode(reg, SSkills::TYPE, Ints({0, 0, 0})));
  EXPECT_ANY_THROW(Decode(reg, SUpdateSkill::TYPE, Ints({101, 1, 0})));
}

}  // namespace skill_msg_test
