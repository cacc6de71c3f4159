// The local game server's skills module: a login reports the skills and living skills held;
// a skill of the role's school is learned, equipped, self-studied on the server's clock (the
// client's count is never taken, a level needs more than the row's experience, the cap ends the
// study and keeps the experience), raised by a scroll and its advanced skill unlocked for the
// scrolls its experience asks; a living skill is learned, raised to its highest level and its
// product made into the bag; every refusal is logged and answered by nothing. The role and
// skills modules are installed in a core of the test's own, with a bag that counts, over a small
// world written by the test; the sample world's skills are checked at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/skills/KongfuSoulMsg.h"
#include "features/skills/LivingMsg.h"
#include "features/skills/ScriptureMsg.h"
#include "features/skills/SkillMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeSkillsModule();
}  // namespace tools

namespace skills_module_test {

namespace {

namespace fs = std::filesystem;
namespace sm = skill::msg;
namespace lm = living::msg;
namespace km = kongfusoul::msg;
namespace xm = scripture::msg;
using moduletest::WriteFile;
using tools::GameConnection;
using V = std::vector<std::string>;

// A bag that counts what it is given as well as what is taken.
using Bag = moduletest::GivingBag;

constexpr std::int32_t kScroll = 900;

class SkillsModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("skills_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(
        world / "world.json",
        R"({"firstMap": 1, "newRole": {"level": 1, "menPai": 1, "combat": 100, "gold": 50}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // 1 (counts for combat, leads to 11) and 2 (after 1 at level 2) are taught by school 1;
    // 3 is taught by school 2 only, 4 needs a property, 11 is 1's advanced skill (10 / 3: four
    // scrolls), 12 an advanced skill no normal skill leads to.
    WriteFile(tables / "SkillCfg.json", R"([
      {"id": 1, "type": 0, "advancedSkillCfgId": 11, "ifCalcCombat": true, "canJuanItemId": 900,
       "canJuanExp": 15, "ziXiuExpPerHour": 1800},
      {"id": 2, "type": 0, "listPreviousSkillCfgIdLevels": [{"id": 1, "level": 2}],
       "canJuanItemId": 900, "canJuanExp": 15, "ziXiuExpPerHour": 1800},
      {"id": 3, "type": 0},
      {"id": 4, "type": 0, "needHealth": 10},
      {"id": 11, "type": 1, "ifCalcCombat": true, "unlockExp": 10, "canJuanItemId": 900,
       "canJuanExp": 3},
      {"id": 12, "type": 1, "unlockExp": 9, "canJuanItemId": 900, "canJuanExp": 3}])");
    WriteFile(tables / "SkillUpgradeCfg.json", R"([
      {"id": 1, "skillCfgId": 1, "level": 1, "needExp": 10},
      {"id": 2, "skillCfgId": 1, "level": 2, "needExp": 20},
      {"id": 3, "skillCfgId": 1, "level": 3, "needExp": 30},
      {"id": 4, "skillCfgId": 2, "level": 1, "needExp": 10},
      {"id": 5, "skillCfgId": 11, "level": 1, "needExp": 10}])");
    // Living 1 is a smith (type 0) whose level 1 opens product 1 and level 2 product 2 (which
    // costs vigour); living 2 (hp) has a level that needs merit.
    WriteFile(tables / "LivingCfg.json", R"([
      {"id": 1, "type": 0, "maxUpgradeLevel": 2},
      {"id": 2, "type": 5, "maxUpgradeLevel": 5}])");
    WriteFile(tables / "LivingUpgradeCfg.json", R"([
      {"id": 1, "livingCfgId": 1, "level": 1, "livingProduceCfgId": 1},
      {"id": 2, "livingCfgId": 1, "level": 2, "livingProduceCfgId": 2},
      {"id": 3, "livingCfgId": 1, "level": 3},
      {"id": 4, "livingCfgId": 2, "level": 1},
      {"id": 5, "livingCfgId": 2, "level": 2, "needMerit": 5}])");
    WriteFile(tables / "LivingProduceCfg.json", R"([
      {"id": 1, "costTime": 3, "itemCfgId": 700},
      {"id": 2, "costVigour": 4, "itemCfgId": 701},
      {"id": 3, "itemCfgId": 702}])");
    // Soul 1 (slot 1, raised to 2) and soul 3 (slot 2, level 9); rolls of property 1 score
    // 1.5 a point, of 2 a quarter (the likeliest range tops at 5), 3 is of the type that blocks
    // washing. The stones are item 800, a wash takes two, a level-up one.
    WriteFile(tables / "KongfuSoulCfg.json", R"([
      {"id": 1, "equipmentType": 1, "level": 1, "washNumber": 2, "upLevelKongfuSoulCfgId": 2},
      {"id": 2, "equipmentType": 1, "level": 1, "washNumber": 2},
      {"id": 3, "equipmentType": 2, "level": 9, "washNumber": 2}])");
    WriteFile(tables / "KongfuSoulRandomPropertyCfg.json", R"([
      {"id": 1, "propertyType": 3, "onePropertyScore": 1.5},
      {"id": 2, "propertyType": 2, "onePropertyScore": 0.25, "randomPossibility": [
        {"rangeUp": 9, "rangeDown": 6, "rangePossible": 30},
        {"rangeUp": 5, "rangeDown": 3, "rangePossible": 70}]},
      {"id": 3, "propertyType": 88, "onePropertyScore": 1}])");
    WriteFile(tables / "KongfuSoulConstCfg.json", R"([
      {"id": 1, "itemId": 800, "washStoneToScoreRatio": 3, "costItem": 800, "isOpenUplevel": true},
      {"id": 2, "itemId": 801}])");
    // Scripture 1 has volumes 21 (levels 1 and 2, a fragment 600 each; level 2 fails) and 22
    // (level 1, two fragments); scripture 2 volume 23 costs currency. Suit 5 asks scripture 1 at
    // level 1; suit 6 a scripture never learned. Pool 3 gives rows 31, 32, 31, ...
    WriteFile(tables / "UpgradeWuXueCfg.json", R"([
      {"id": 1, "wuxuejuanid": 21, "wuxueid": 1, "level": 1, "propid": 600, "propcount": 1,
       "successrate": 10000, "addCombat": 7},
      {"id": 2, "wuxuejuanid": 21, "wuxueid": 1, "level": 2, "propid": 600, "propcount": 1,
       "successrate": 4999},
      {"id": 3, "wuxuejuanid": 22, "wuxueid": 1, "level": 1, "propid": 600, "propcount": 2,
       "successrate": 5000},
      {"id": 4, "wuxuejuanid": 23, "wuxueid": 2, "level": 1, "currencytype": 1,
       "currencycount": 5, "successrate": 10000}])");
    WriteFile(tables / "WuXueSuitCfg.json", R"([
      {"id": 1, "suitid": 5, "wuxueidlist": [1], "level": 1, "skillCfgid": 40},
      {"id": 2, "suitid": 6, "wuxueidlist": [1, 2], "level": 1, "skillCfgid": 41}])");
    WriteFile(tables / "DrawCardCfg.json", R"([
      {"id": 31, "simpool": 3, "propid": 600}, {"id": 32, "simpool": 3, "propid": 601}])");
    WriteFile(tables / "ScriptureConstant.json", R"([
      {"id": 1, "gold_one": 5, "gold_ten": 45, "prop_one": 1, "prop_ten": 9, "propid": 602}])");
    WriteFile(world / "skills.json",
              R"({"schoolSkills": {"1": [1, 2, 4], "2": [3]}, "combatPerLevel": 5,
                  "maxProduceTimes": 10, "combatPerSoulScore": 2, "souls": [
                  {"kongfuSoulId": 7, "kongfuSoulCfgId": 1,
                   "fixedSoul": [{"randomPropertyCfgId": 1, "property": 3}],
                   "randomSoul": [{"randomPropertyCfgId": 2, "property": 3}]},
                  {"kongfuSoulId": 8, "kongfuSoulCfgId": 3,
                   "randomSoul": [{"randomPropertyCfgId": 3, "property": 1}]},
                  {"kongfuSoulId": 9, "kongfuSoulCfgId": 99}]})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeSkillsModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }
  void Install() { Install(root / "world"); }

  // What a request sends, one line a message: "skill id level exp unlocked" for the skill
  // answers (with their class's short name first), "combat n", others by class name.
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  V Sent() const {
    auto n = [](auto v) { return std::to_string(v); };
    auto info = [&](const sm::SkillInfo& i) {
      return n(i.skillCfgId) + " " + n(i.level) + " " + n(i.exp) + (i.unlocked ? " unlocked" : "");
    };
    V out;
    for (const auto& m : core->sent) {
      if (auto* x = dynamic_cast<const sm::SLearnSkill*>(m.get()))
        out.push_back("learn " + info(x->skillInfo));
      else if (auto* x = dynamic_cast<const sm::SUpdateSkill*>(m.get()))
        out.push_back("update " + info(x->skillInfo));
      else if (auto* x = dynamic_cast<const sm::SUseCanJuan*>(m.get()))
        out.push_back("scroll " + info(x->skillInfo));
      else if (auto* x = dynamic_cast<const sm::SEquipSkill*>(m.get()))
        out.push_back("equip " + n(x->skillCfgId));
      else if (auto* x = dynamic_cast<const sm::SStudySkill*>(m.get()))
        out.push_back("study " + n(x->skillCfgId));
      else if (auto* x = dynamic_cast<const sm::SUnlockSkill*>(m.get()))
        out.push_back("unlock " + n(x->skillCfgId));
      else if (auto* x = dynamic_cast<const role::msg::SUpdateCombat*>(m.get()))
        out.push_back("combat " + n(x->combat));
      else if (auto* x = dynamic_cast<const km::SEquipKongfuSoul*>(m.get()))
        out.push_back("wear " + n(x->kongfuSoulId) + " " + n(x->equipResult));
      else if (auto* x = dynamic_cast<const km::SWashKongfuSoul*>(m.get()))
        out.push_back("wash " + n(x->kongfuSoulId) + " " + n(x->washResult) + " score " +
                      n(x->washScore) + Rolls(x->waitRandomSoul));
      else if (auto* x = dynamic_cast<const km::SSaveKongfuSoul*>(m.get()))
        out.push_back("save " + n(x->kongfuSoulId) + " " + n(x->saveResult));
      else if (auto* x = dynamic_cast<const km::SUplevelKongfuSoul*>(m.get()))
        out.push_back("raise " + n(x->oldKongfuSoulId) + " " + n(x->uplevelResult) + " to " +
                      n(x->newKongfuSoul.kongfuSoulCfgId) + (x->isEquiped ? " worn" : ""));
      else if (auto* x = dynamic_cast<const xm::SUpgradeCorresponding*>(m.get()))
        out.push_back("volume " + n(x->result) + " need " + n(x->propid) + "x" + n(x->neednum));
      else if (auto* x = dynamic_cast<const xm::SCorrespondingLevelChanged*>(m.get()))
        out.push_back("volume " + n(x->wuxuejuanid) + " at " + n(x->level));
      else if (auto* x = dynamic_cast<const xm::SCanJuanChouQu*>(m.get())) {
        std::string drawn = "drawn " + n(x->result) + ":";
        for (std::int32_t id : x->rewardlist) drawn += " " + n(id);
        out.push_back(drawn);
      } else if (auto* x = dynamic_cast<const xm::SEquipSuit*>(m.get()))
        out.push_back("suit " + n(x->result));
      else if (auto* x = dynamic_cast<const xm::SActiveSkill*>(m.get()))
        out.push_back("active " + n(x->scriptureskillcfgid) + " " + n(x->skillstage) + " " +
                      n(x->skilllevel));
      else if (auto* x = dynamic_cast<const role::msg::SUpdateGold*>(m.get()))
        out.push_back("gold " + n(x->gold));
      else if (auto* x = dynamic_cast<const lm::SLearnLiving*>(m.get()))
        out.push_back("living " + n(x->livingInfo.livingCfgId) + " " + n(x->livingInfo.level));
      else if (auto* x = dynamic_cast<const lm::SUpgradeLiving*>(m.get()))
        out.push_back("raised " + n(x->livingCfgId));
      else if (auto* x = dynamic_cast<const lm::SLivingProduce*>(m.get()))
        out.push_back("made " + n(x->produceCfgId) + " x" + n(x->times) + " = " + n(x->num));
      else
        out.push_back(m->className());
    }
    return out;
  }
  static std::string Rolls(const std::vector<km::KongfuSoulRP>& rolls) {
    std::string out;
    for (const auto& rp : rolls)
      out += " " + std::to_string(rp.randomPropertyCfgId) + "=" + std::to_string(rp.property);
    return out;
  }
  template <class M>
  V Soul(std::int64_t id) {
    M m;
    m.kongfuSoulId = id;
    return Ask(m);
  }
  template <class M>
  V Skill(std::int32_t id) {
    M m;
    m.skillCfgId = id;
    return Ask(m);
  }
  template <class M>
  V Living(std::int32_t id) {
    M m;
    m.livingCfgId = id;
    return Ask(m);
  }
  V Volume(std::int32_t id) {
    xm::CUpgradeCorresponding m;
    m.wuxuejuaninsid = id;
    return Ask(m);
  }
  V Draw(std::int32_t pool, std::int32_t pay, std::int32_t count) {
    xm::CCanJuanChouQu m;
    m.simpoolid = pool;
    m.proptype = pay;
    m.count = count;
    return Ask(m);
  }
  V EquipSuit(std::int32_t id) {
    xm::CEquipSuit m;
    m.suitcfgid = id;
    return Ask(m);
  }
  V Produce(std::int32_t id, std::int32_t times) {
    lm::CLivingProduce m;
    m.produceCfgId = id;
    m.times = times;
    return Ask(m);
  }
  // The messages of a login of the role.
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    return Sent();
  }
  template <class M>
  const M* LoginMessage() {
    Login();
    for (const auto& m : core->sent)
      if (auto* x = dynamic_cast<const M*>(m.get())) return x;
    return nullptr;
  }

  Bag bag;
};

TEST_F(SkillsModuleTest, ARoleLearnsAndEquipsTheSkillsOfItsSchoolAndALoginReportsThem) {
  Install();
  // Before its first login (which grants them) a role learns its school's skills by request. A
  // learned skill counts for combat once equipped: the new combat is told before the equip.
  EXPECT_EQ(Skill<sm::CLearnSkill>(1), (V{"learn 1 1 0", "combat 100"}));
  EXPECT_EQ(Skill<sm::CEquipSkill>(1), (V{"combat 105", "equip 1"}));
  // Refused, each logged: held, earlier skill too low, another school's, a property asked, not
  // in the table, advanced; equipped already, not held.
  for (std::int32_t id : {1, 2, 3, 4, 99, 11})
    EXPECT_TRUE(Skill<sm::CLearnSkill>(id).empty()) << id;
  EXPECT_TRUE(core->Logged("skill 2 refused: skill 1 is not held at level 2"));
  EXPECT_TRUE(core->Logged("skill 3 refused: school 1 does not teach it"));
  EXPECT_TRUE(core->Logged("skill 4 refused: it needs properties"));
  EXPECT_TRUE(Skill<sm::CEquipSkill>(1).empty());
  EXPECT_TRUE(Skill<sm::CEquipSkill>(2).empty());
  // The login reports them and grants nothing more: skill 2 waits for skill 1 at level 2, skill 4
  // asks for properties.
  EXPECT_EQ(LoginMessage<lm::SLiving>(), nullptr);
  const sm::SSkills* all = LoginMessage<sm::SSkills>();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->setSkillInfo.size(), 1u);
  EXPECT_EQ(all->setSkillInfo[0].skillCfgId, 1);
  EXPECT_EQ(all->equipedSkillCfgId, 1);
  EXPECT_EQ(all->studySkillCfgId, 0);
  // Stored: a restarted server reports the same.
  EXPECT_NE(core->Stored().find("\"skills\""), std::string::npos);
}

TEST_F(SkillsModuleTest, SelfStudyCountsOnTheServersClockAndEndsAtTheCapKeepingTheExperience) {
  Install();
  Skill<sm::CLearnSkill>(1);
  Skill<sm::CEquipSkill>(1);
  EXPECT_EQ(Skill<sm::CStudySkill>(1), V{"study 1"});
  // 1800 an hour: one point every 2 s, the odd second carried. 20 s give 10, which equals the
  // row's 10 and does not level; 3 s more give the eleventh point (the carried second counts).
  now += 20;
  EXPECT_EQ(Skill<sm::CUpdateStudyingSkill>(1), V{"update 1 1 10"});
  now += 3;
  EXPECT_EQ(Skill<sm::CUpdateStudyingSkill>(1), (V{"update 1 2 1", "combat 110"}));
  now += 1;
  EXPECT_EQ(Skill<sm::CUpdateStudyingSkill>(1), V{"update 1 2 2"});
  // Far past the table's end: level 3 is the cap, the experience beyond is kept, the study ends.
  now += 3600;
  EXPECT_EQ(Skill<sm::CUpdateStudyingSkill>(1), (V{"update 1 3 1782", "combat 115"}));
  EXPECT_TRUE(Skill<sm::CUpdateStudyingSkill>(1).empty());
  EXPECT_TRUE(core->Logged("skill 1 refused: it does not self-study"));
  EXPECT_TRUE(Skill<sm::CStudySkill>(1).empty());
  EXPECT_TRUE(core->Logged("skill 1 refused: at its level cap"));
  EXPECT_EQ(LoginMessage<sm::SSkills>()->studySkillCfgId, 0);
}

TEST_F(SkillsModuleTest, ScrollsRaiseASkillAndUnlockItsAdvancedSkill) {
  Install();
  Skill<sm::CLearnSkill>(1);
  Skill<sm::CEquipSkill>(1);
  // No scroll held: refused, nothing taken.
  EXPECT_TRUE(Skill<sm::CUseCanJuan>(1).empty());
  bag.held[kScroll] = 5;
  EXPECT_EQ(Skill<sm::CUseCanJuan>(1), (V{"scroll 1 2 5", "combat 110"}));
  EXPECT_EQ(bag.held[kScroll], 4);
  // 10 / 3: four scrolls; 12 comes from no held skill, 11 once unlocked stays so.
  EXPECT_TRUE(Skill<sm::CUnlockSkill>(12).empty());
  EXPECT_TRUE(core->Logged("skill 12 refused: no held skill leads to it"));
  EXPECT_EQ(Skill<sm::CUnlockSkill>(11), (V{"unlock 11", "combat 115"}));
  EXPECT_EQ(bag.held[kScroll], 0);
  EXPECT_TRUE(Skill<sm::CUnlockSkill>(11).empty());
  EXPECT_TRUE(Skill<sm::CUnlockSkill>(1).empty());
  EXPECT_TRUE(core->Logged("skill 1 refused: not an advanced skill"));
  // A skill at its cap takes no scroll.
  bag.held[kScroll] = 9;
  Skill<sm::CUseCanJuan>(1);
  Skill<sm::CUseCanJuan>(1);
  EXPECT_TRUE(Skill<sm::CUseCanJuan>(1).empty());
  EXPECT_EQ(bag.held[kScroll], 7);
  // The login grants skill 2, whose earlier skill 1 now stands above level 2.
  const sm::SSkills* all = LoginMessage<sm::SSkills>();
  ASSERT_EQ(all->setSkillInfo.size(), 3u);
  EXPECT_TRUE(all->setSkillInfo[1].unlocked);
  EXPECT_EQ(all->setSkillInfo[2].skillCfgId, 2);
  EXPECT_EQ(all->setSkillInfo[2].level, 1);
}

TEST_F(SkillsModuleTest, ALivingSkillIsRaisedToItsHighestLevelAndMakesWhatItsLevelsOpen) {
  Install();
  EXPECT_TRUE(Produce(1, 1).empty());
  EXPECT_TRUE(core->Logged("product 1 refused: no learned work skill opens it"));
  EXPECT_EQ(Living<lm::CLearnLiving>(1), V{"living 1 1"});
  EXPECT_TRUE(Living<lm::CLearnLiving>(1).empty());
  EXPECT_EQ(Produce(1, 3), V{"made 1 x3 = 3"});
  EXPECT_EQ(bag.held[700], 3);
  // Counts outside 1..10, a product no level opens, one that costs vigour.
  for (std::int32_t times : {0, -1, 11}) EXPECT_TRUE(Produce(1, times).empty()) << times;
  EXPECT_TRUE(Produce(3, 1).empty());
  EXPECT_EQ(Living<lm::CUpgradeLiving>(1), V{"raised 1"});
  EXPECT_TRUE(Produce(2, 1).empty());
  EXPECT_TRUE(core->Logged("product 2 refused: it costs vigour"));
  // Level 2 is the highest, though a row of level 3 exists.
  EXPECT_TRUE(Living<lm::CUpgradeLiving>(1).empty());
  EXPECT_TRUE(core->Logged("living skill 1 refused: at its highest level"));
  // A level that needs merit is refused; an unknown skill is never learned.
  Living<lm::CLearnLiving>(2);
  EXPECT_TRUE(Living<lm::CUpgradeLiving>(2).empty());
  EXPECT_TRUE(core->Logged("living skill 2 refused: the level needs merit"));
  EXPECT_TRUE(Living<lm::CLearnLiving>(9).empty());
  const lm::SLiving* all = LoginMessage<lm::SLiving>();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->setLivingInfo.size(), 2u);
  EXPECT_EQ(all->setLivingInfo[0].level, 2);
}

TEST_F(SkillsModuleTest, SoulsAreWornWashedKeptAndRaisedWithTheCodesTheClientSpeaks) {
  Install();
  EXPECT_TRUE(core->Logged("new role's soul 9 is not in KongfuSoulCfg.json"));
  const km::SKongfuSoul* all = LoginMessage<km::SKongfuSoul>();
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->equipKongfuSoul.empty());
  ASSERT_EQ(all->kongfuSoulInBag.size(), 2u);
  // The score 1.5 x 3 -> 5 and 0.25 x 3 -> 1, two combat a point.
  EXPECT_EQ(Soul<km::CEquipKongfuSoul>(7), (V{"combat 112", "wear 7 0"}));
  EXPECT_EQ(Soul<km::CEquipKongfuSoul>(7), V{"wear 7 3"});
  EXPECT_EQ(Soul<km::CEquipKongfuSoul>(8), V{"wear 8 2"});
  EXPECT_TRUE(Soul<km::CEquipKongfuSoul>(99).empty());
  // Washing: too few stones, a roll that blocks it, then the likeliest range's top (5).
  EXPECT_EQ(Soul<km::CWashKongfuSoul>(7), V{"wash 7 1 score 0"});
  bag.held[800] = 3;
  EXPECT_EQ(Soul<km::CWashKongfuSoul>(8), V{"wash 8 4 score 0"});
  EXPECT_EQ(Soul<km::CSaveKongfuSoul>(7), V{"save 7 5"});
  EXPECT_EQ(Soul<km::CWashKongfuSoul>(7), V{"wash 7 0 score 6 2=5"});
  EXPECT_EQ(bag.held[800], 1);
  // 0.25 x 5 -> 1: kept, the combat is told again.
  EXPECT_EQ(Soul<km::CSaveKongfuSoul>(7), (V{"combat 112", "save 7 0"}));
  EXPECT_EQ(Soul<km::CSaveKongfuSoul>(7), V{"save 7 5"});
  // The level-up spends the last stone; the soul stays worn; soul 2 has no next soul.
  EXPECT_EQ(Soul<km::CUplevelKongfuSoul>(7), (V{"combat 112", "raise 7 0 to 2 worn"}));
  EXPECT_EQ(bag.held[800], 0);
  EXPECT_TRUE(Soul<km::CUplevelKongfuSoul>(7).empty());
  EXPECT_TRUE(core->Logged("soul 7 refused: it has no next soul"));
  all = LoginMessage<km::SKongfuSoul>();
  ASSERT_EQ(all->equipKongfuSoul.count(1), 1u);
  EXPECT_EQ(all->equipKongfuSoul.at(1).kongfuSoulCfgId, 2);
  EXPECT_EQ(all->equipKongfuSoul.at(1).randomSoul.at(0).property, 5);
}

TEST_F(SkillsModuleTest, FragmentsAreDrawnAndLearnVolumesWhoseScriptureActivatesItsSuit) {
  Install();
  // At login: nothing learned, both scriptures unopened, both suits not activated.
  Login();
  ASSERT_EQ(LoginMessage<xm::SUnopenWuxue>()->unopen, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(LoginMessage<xm::SLearningWuxue>()->learning.empty());
  const auto* suits = LoginMessage<xm::SCheckSuit>();
  ASSERT_EQ(suits->suitlist.size(), 2u);
  EXPECT_EQ(suits->suitlist[0].skillstage, 0);
  // Draws: gold (the purses tell what is left, 50 - 5 - 45), silver used up, the draw item
  // short (no reward), a count that is neither 1 nor 10, an unknown pool.
  EXPECT_EQ(Draw(3, 1, 1), (V{"gold 45", "drawn 0: 31"}));
  EXPECT_EQ(Draw(3, 1, 10), (V{"gold 0", "drawn 0: 32 31 32 31 32 31 32 31 32 31"}));
  EXPECT_EQ(Draw(3, 1, 1), V{"drawn 0:"});
  EXPECT_EQ(Draw(3, 0, 10), V{"drawn 10:"});
  EXPECT_EQ(Draw(3, 2, 1), V{"drawn 0:"});
  bag.held[602] = 1;
  EXPECT_EQ(Draw(3, 2, 1), V{"drawn 0: 32"});
  EXPECT_EQ(Draw(3, 2, 5), V{"drawn 0:"});
  EXPECT_EQ(Draw(9, 1, 1), V{"drawn 0:"});
  EXPECT_EQ(bag.held[600], 6);
  // Volumes: a suit is not activated before its scripture's every volume is learned.
  EXPECT_EQ(EquipSuit(5), V{"suit 2"});
  EXPECT_EQ(Volume(21), (V{"volume 0 need 600x1", "volume 21 at 1", "combat 107"}));
  EXPECT_EQ(Volume(21), V{"volume 1 need 600x1"});
  EXPECT_EQ(Volume(22), (V{"volume 0 need 600x2", "volume 22 at 1", "combat 107"}));
  EXPECT_EQ(Volume(22), V{"volume 3 need 0x0"});
  EXPECT_TRUE(Volume(23).empty());
  EXPECT_TRUE(core->Logged("volume 23 refused: the level costs currency"));
  EXPECT_EQ(bag.held[600], 2);
  bag.held[600] = 0;
  EXPECT_EQ(Volume(21), V{"volume 2 need 600x1"});
  // The suit: activated now, equipped once; an unknown one and one not activated.
  EXPECT_EQ(EquipSuit(5), (V{"suit 0", "active 40 1 1"}));
  EXPECT_EQ(EquipSuit(5), V{"suit 3"});
  EXPECT_EQ(EquipSuit(6), V{"suit 2"});
  EXPECT_EQ(EquipSuit(8), V{"suit 1"});
  // A login reports it all again, the passive skill of the suit too.
  const auto* records = LoginMessage<xm::SWuxues>();
  ASSERT_EQ(records->wuxueinfo.count(1), 1u);
  EXPECT_EQ(records->wuxueinfo.at(1).wuxuelevel, 1);
  EXPECT_EQ(records->wuxueinfo.at(1).corresponding.at(21).level, 1);
  suits = LoginMessage<xm::SCheckSuit>();
  EXPECT_EQ(suits->suitlist[0].stage, 1);
  EXPECT_EQ(suits->suitlist[0].skillstage, 1);
  ASSERT_NE(LoginMessage<xm::SActiveSkill>(), nullptr);
  EXPECT_EQ(LoginMessage<xm::SLearningWuxue>()->learning, std::vector<std::int32_t>{1});
}

// What a request pays (gold, scrolls, stones, the draw item) and what it raises or gives (a skill,
// a soul, a volume, the fragments drawn) are one write; a draw whose fragments the bag cannot
// hold is refused before its price is taken and writes nothing.
TEST_F(SkillsModuleTest, WhatARequestPaysAndWhatItRaisesAreOneWrite) {
  Install();
  Skill<sm::CLearnSkill>(1);
  Skill<sm::CEquipSkill>(1);
  bag.store = core.get();
  bag.held[kScroll] = 5;
  bag.held[800] = 3;
  bag.held[600] = 1;
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    std::string items;
    for (const auto& [id, n] : bag.held)
      items += " " + std::to_string(id) + ":" + std::to_string(n);
    return "gold " + std::to_string(role.at("info").value("gold", 0)) + items + " " +
           role.at("skills").dump();
  };
  // Each request is answered as it succeeds.
  const auto answered = [](std::function<V()> ask) {
    return [ask] { EXPECT_FALSE(ask().empty()); };
  };
  ExpectOneWriteEach(
      show, {
                {"a scroll", {}, answered([&] { return Skill<sm::CUseCanJuan>(1); })},
                {"an unlock", {}, answered([&] { return Skill<sm::CUnlockSkill>(11); })},
                {"a wash", {}, answered([&] { return Soul<km::CWashKongfuSoul>(7); })},
                {"a soul raised", {}, answered([&] { return Soul<km::CUplevelKongfuSoul>(7); })},
                {"a draw for gold", {}, answered([&] { return Draw(3, 1, 1); })},
                {"a volume", {}, answered([&] { return Volume(21); })},
            });
  bag.full = true;
  EXPECT_EQ(Writes(show, [&] { EXPECT_EQ(Draw(3, 1, 1), V{"drawn 0:"}); }), V{});
  EXPECT_TRUE(core->Logged("the fragments drawn do not fit in the bag: the bag is full"));
  EXPECT_EQ(WrittenRole("u").at("info").value("gold", 0), 45);
}

TEST_F(SkillsModuleTest, WithoutALoggedInRoleEveryRequestIsRefused) {
  Install();
  c.roleId = 0;
  EXPECT_TRUE(Skill<sm::CLearnSkill>(1).empty());
  EXPECT_TRUE(Living<lm::CLearnLiving>(1).empty());
  EXPECT_TRUE(core->Logged("skill 1 refused: no role logged in"));
}

#ifdef SAMPLE_WORLD_DIR
// The sample role learns its school's blade, raises it with a scroll and unlocks its advanced
// skill, learns smithing and makes its product, wears and washes its souls, and draws the
// fragments of its scripture's volumes, which activate the scripture's suit.
TEST_F(SkillsModuleTest, TheSampleRoleLearnsItsBladeAndUnlocksItsAdvancedSkill) {
  Install(SAMPLE_WORLD_DIR);
  bag.held[30401] = 6;
  EXPECT_EQ(Skill<sm::CLearnSkill>(1001), (V{"learn 1001 1 0", "combat 100"}));
  EXPECT_EQ(Skill<sm::CEquipSkill>(1001), (V{"combat 105", "equip 1001"}));
  EXPECT_EQ(Skill<sm::CUseCanJuan>(1001), (V{"scroll 1001 2 5", "combat 110"}));
  // The skill learned next is not equipped and adds nothing; the advanced skill of the
  // equipped one does once unlocked.
  EXPECT_EQ(Skill<sm::CLearnSkill>(1002), (V{"learn 1002 1 0", "combat 110"}));
  EXPECT_EQ(Skill<sm::CUnlockSkill>(1011), (V{"unlock 1011", "combat 115"}));
  EXPECT_EQ(bag.held[30401], 1);
  EXPECT_EQ(Skill<sm::CStudySkill>(1002), V{"study 1002"});
  EXPECT_EQ(Living<lm::CLearnLiving>(1), V{"living 1 1"});
  EXPECT_EQ(Produce(1, 2), V{"made 1 x2 = 2"});
  // Its first soul (1.5 x 3 -> 5, 0.25 x 3 -> 1: two combat a point) is worn and washed.
  bag.held[30402] = 6;
  EXPECT_EQ(Soul<km::CEquipKongfuSoul>(1), (V{"combat 127", "wear 1 0"}));
  EXPECT_EQ(Soul<km::CWashKongfuSoul>(1), V{"wash 1 0 score 2 2=5"});
  EXPECT_EQ(Soul<km::CWashKongfuSoul>(2), V{"wash 2 4 score 0"});
  // Its gold draws fragments, which learn both volumes of its scripture and activate the suit.
  EXPECT_EQ(Draw(1, 1, 10), (V{"gold 5", "drawn 0: 1 1 1 1 1 1 1 1 1 1"}));
  EXPECT_EQ(Volume(11), (V{"volume 0 need 30403x1", "volume 11 at 1", "combat 137"}));
  EXPECT_EQ(Volume(12), (V{"volume 0 need 30403x1", "volume 12 at 1", "combat 147"}));
  EXPECT_EQ(EquipSuit(1), (V{"suit 0", "active 1 1 1"}));
  EXPECT_EQ(bag.held[30403], 8);
  EXPECT_FALSE(core->Logged("SkillsModule.Load"));
}
#endif

}  // namespace

}  // namespace skills_module_test
