// The role panel on the fake speech engine with the hub answered by the test: the main menu's
// entries by open functions, each page's prompt, the attribute pages (spoken and shown, the
// detail grouping), the swipes, the rename and the sex change with every way they end, the
// spouse bonus and the password gate.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/SocialTables.h"
#include "config/TextTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "features/growth/GrowthModule.h"
#include "features/growth/RolePanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IMounts.h"
#include "hub/IPlatform.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ISocial.h"
#include "hub/IWorldLevel.h"
#include "hub/MountEvent.h"
#include "hub/RoleEvent.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace role_panel_test {

namespace {

using engine::SwipeDirection;
using growth::RolePanel;
using Menu = RolePanel::Menu;
using MenuType = RolePanel::MenuType;
using Lines = std::vector<std::string>;
using Props = std::vector<std::pair<int, int>>;

// The path starts at this source file and goes three directories up, so RolePanel.json is read
// from data/sample/layouts of the same source tree.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The panels the role panel opens, as later subsystems build them.
constexpr char kAchieve[] = "AchievePanel";
// The names are arrays at namespace scope because they serve as template arguments, which a string
// literal cannot do. The same array also names the panel's layout in the tests that open it.
constexpr char kRecords[] = "BattleRecordPanel";
using AchievePanel = uitest::NamedPanel<kAchieve>;
using RecordPanel = uitest::NamedPanel<kRecords>;
constexpr char kMounts[] = "MountPanel";
using MountsPanel = uitest::NamedPanel<kMounts>;

// The combat row is the role's own and is deliberately not the first row of its table, so the
// spouse bonus shows which of the two rows was used.
constexpr int kRenameItem = 700, kSexItem = 701, kCombatRow = 3;

// Every subsystem the panel asks, answered by one object.
struct World : hub::IRole,
               hub::IBag,
               hub::IGuide,
               hub::ISkills,
               hub::ISocial,
               hub::IRelations,
               hub::IMounts,
               hub::IWorldLevel,
               hub::IAccountSafety,
               hub::IFaction,
               hub::IPlatform {
  // The role.
  int level = 5, maxLevel = 60, combat = 321, menPai = 1;
  // The copper does not fit in 32 bits, so a value narrowed to int on the way to the speech would
  // come out as another number.
  std::int64_t exp = 150, copper = 12345678901LL;
  bool male = true;
  // The keys are property types and the values all differ, so the basic page shows which type
  // feeds which line: 2 is spoken as hp, 3 as patk, 4 as matk, 5 as pdef, 6 as mdef, 163 as xatk
  // and 164 as xdef.
  std::map<int, int> props{{2, 500}, {3, 40}, {4, 30}, {5, 20}, {6, 10}, {163, 7}, {164, 6}};
  std::vector<std::string> renames;
  bool sexAsked = true;  // what ChangeSTranSex answers
  int sexRequests = 0;
  std::int64_t RoleId() override { return 10001; }
  std::string Name() override { return "Shi"; }
  int Level() override { return level; }
  int MaxLevel() override { return maxLevel; }
  std::int64_t Exp() override { return exp; }
  int Combat() override { return combat; }
  bool IsMale() override { return male; }
  int MenPai() override { return menPai; }
  // The spoken and the written school differ, so a page that used one form in place of the other
  // is noticed. A school other than 1 has an empty name.
  std::string GetMenPai(int m, bool tts) override {
    return m == 1 ? (tts ? "school-tts" : "school") : "";
  }
  std::string GetSex(bool isMale, bool) override { return isMale ? "man" : "woman"; }
  int GetProp(int type) override { return props.count(type) ? props[type] : 0; }
  std::int64_t Copper() override { return copper; }
  int Gold() override { return 9; }
  int Bully() override { return 1; }
  int MaxBully() override { return 10; }
  int Brotherhood() override { return 2; }
  int MaxBrotherhood() override { return 20; }
  int Kind() override { return 3; }
  int MaxKind() override { return 30; }
  // The return value says whether the request went out, not whether the sex changed. The change
  // itself is reported by RoleEvent::OnSTranSex, which the tests raise themselves. The call is
  // counted even when it is refused.
  bool ChangeSTranSex() override {
    ++sexRequests;
    return sexAsked;
  }
  void ChangePlayerNameInputEnd2(const std::string& name) override { renames.push_back(name); }
  void EnableRoleController(bool) override {}
  // The bag.
  std::map<int, std::int64_t> items;
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  // The guide.
  std::set<int> open;
  bool allOpen = false;
  int titleId = 0;
  // The flag allOpen overrides the set, so a test can open everything without listing the function
  // ids.
  bool IsFunctionOpen(int f) override { return allOpen || open.count(f) > 0; }
  int MenPaiLevelCfgId() override { return titleId; }
  // The skills, the sworn soul, the mounts.
  int firstCast = 5;
  Props soul, sworn, mount, mountEquip;
  std::optional<std::pair<int, int>> scripture;
  // Type 90 alone has a value. The basic page reads this 5 as 205, so the number spoken is not the
  // raw one returned here.
  int GetEquipKongfuSoulProperty(int type) override { return type == 90 ? firstCast : 0; }
  std::vector<std::pair<int, int>> GetEquipDetailProperty() override { return soul; }
  std::optional<std::pair<int, int>> GetScriptureSkillPropValue() override { return scripture; }
  std::vector<std::pair<int, int>> GetSwornSoulDetailProperty() override { return sworn; }
  std::vector<std::pair<int, int>> GetMountDetailProperty() override { return mount; }
  std::vector<std::pair<int, int>> GetMountEquipPropSpecial() override { return mountEquip; }
  int mountRequests = 0;
  // Asking for the mounts is merely counted. Nothing arrives until the test raises
  // MountEvent::OnOpenMountPanel.
  void GetMount() override { ++mountRequests; }
  // The spouse.
  int intimacy = 0, intimacyPosition = -1;
  int Intimacy() override { return intimacy; }
  // This is a position in the intimacy table, counted from 0, and not a row id: position 1 is the
  // row with id 2. The -1 it starts with stands for no row.
  int IntimacyCfgPosition() override { return intimacyPosition; }
  // The world level.
  int worldRow = 0;
  std::int64_t worldExp = 0;
  std::int64_t worldEnd = 0;
  // The world level is a row id, and 0 stands for none told yet.
  int WorldLevelCfgId() override { return worldRow; }
  std::int64_t WorldLevelExp() override { return worldExp; }
  std::int64_t WorldLevelEndTime() override { return worldEnd; }
  // The secondary password, the faction, the platform.
  bool passwordPending = false;
  std::vector<bool> amends;
  bool PasswordPending() override { return passwordPending; }
  void SetPasswordAmend(bool amend) override { amends.push_back(amend); }
  int MeritCurrent() override { return 77; }
  std::string Channel() override { return "official"; }
};

// One World object answers all the subsystems the panel asks. A test changes its fields, drives
// the panel by gestures and raised events, and reads back the speech, the labels and the calls
// World recorded. Many fields are read again while the panel is open, so they may be changed
// between two gestures.
class RolePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The timers fire in the frame, as the client's loop fires them.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    ui::ViewRegistry views;
    growth::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "RolePanel.json", dir / "package",
                                           &className, &error))
        << error;
    using P = RolePanel;
    // Headers are in capitals, so an expected line shows at once whether the page's header was
    // spoken with the entry. Labels and formats have no punctuation of their own unless it is
    // written here; the other commas and colons in the expected lines come from the panel.
    SetStrings({{P::TTS_ROLE_MENU, "MENU "},
                {P::TTS_ROLE_NAME, "name"},
                {P::TTS_ROLE_LEVEL, "level"},
                {P::TTS_ROLE_PHY_ATK, "patk"},
                {P::TTS_ROLE_MAG_ATK, "matk"},
                {P::TTS_ROLE_PHY_DEF, "pdef"},
                {P::TTS_ROLE_EXP, "exp"},
                {P::TTS_ROLE_MAG_DEF, "mdef"},
                {P::TTS_ROLE_HP, "hp"},
                {P::TTS_ROLE_ATTRIBUTE, "attributes"},
                {P::TTS_OVERFLOW, "capped {0} silver {1}"},
                {P::TTS_ROLE_LEVEL_MENU, "LEVELS "},
                {P::TTS_ROLE_NOW_LEVEL, "now"},
                {P::TTS_ROLE_NOW_EXP, "has {0}"},
                {P::TTS_ROLE_SHORT_EXP, "needs {0}"},
                {P::TTS_ROLE_ATTRIBUTE_MENU, "BASIC"},
                {P::TTS_ROLE_ID, "id"},
                {P::TTS_ZHANBAO, "report"},
                {P::TTS_GAI_MING, "rename"},
                {P::TTS_HAVE_ITEM_NUM, "holding {0} {1} {2}"},
                {P::TTS_CANCEL_CHANGE_NAME, "rename cancelled"},
                {P::TTS_CHANGE_NAME_SUCCEED, "renamed"},
                {P::TTS_CHANGE_NAME_FAIL, "name taken"},
                {P::TTS_NAME_NOT_HANZI, "not hanzi"},
                {P::TTS_NAME_OUT_OF_LENGHT, "bad length"},
                {P::TTS_NAME_OUT_ITEM, "no {0}"},
                {P::TTS_COMBAT, "combat"},
                {P::TTS_MENUPAI, "school:"},
                {P::TTS_MAX_LEVEL, "top level"},
                {P::TTS_PROPERPY, "PROPERTY"},
                {P::TTS_GOLD, "gold"},
                {P::TTS_COPPER, "copper"},
                {P::TTS_MERIT, "merit"},
                {P::TTS_ACHIEWEMENT, "achievements"},
                {P::TTS_QUDAO, "channel {0}"},
                {P::TTS_WORLD_LEVEL, "world level"},
                {P::TTS_WORLD_REWARD, "world reward"},
                {P::TTS_WORLD_REWARD_INFO, "at most {0}"},
                {P::TTS_WORLD_LEVEL_INFO, "world {0} until {1}"},
                {P::TTS_WORLD_LEVEL_UNKNOWN, "no world level told"},
                {P::TTS_RENAME_TWO_CONFIRM, "confirm {0}"},
                {P::TTS_TRANS_SEX, "sex change"},
                {P::TTS_NO_MENPAI_ITEN, "no sex item"},
                {P::TTS_SEX_CHANGE_INFO, "now {0} becomes {1}"},
                {P::TTS_CHANGE_SEX_OK, "sex changed"},
                {P::TTS_FIRST_CAST, "first"},
                {P::TTS_NAME_NOT_LEGAL, "illegal"},
                {P::TTS_BASUC_ATTRIBUTE, "basic page"},
                {P::TTS_DETAIL_ATTRIBUTE, "detail page"},
                {P::TTS_ATTRIBUTE_MENU, "ATTRS "},
                {P::TTS_NO_DETAIL, "no detail"},
                {P::TTS_MARRY_STATE, "marriage"},
                {P::TTS_SPOUSE_PROP, "spouse bonus"},
                {P::TTS_SPOUSE_PROP_COUNT, "{0}{1},{2}{3}{4}{5}{6}{7}"},
                {P::TTS_XUAN_ATK, "xatk"},
                {P::TTS_XUAN_DEF, "xdef"},
                {P::TTS_IS_VERIFY_PASSWORD, "password first"},
                {P::TTS_MASK, "masks"},
                {P::TTS_ROLE_MEDAL, "medals"},
                {P::TTS_BULLY, "bully"},
                {P::TTS_BROTHERHOOD, "brother"},
                {P::TTS_KIND, "kind"},
                {P::TTS_SWORN, "sworn"},
                {P::TTS_MAX_SWORN, "of {0}"},
                {P::TTS_ROLE_SWORN, "sworn panel"},
                {P::TTS_MOUNT, "mount"},
                {P::TTS_MOUNTSHIP_LEVEL, "riding {0}"}});
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // With 0 here the tests expect no repeated prompt, so the spoken lines can be compared
    // exactly.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::ROLE_RENAME_ITEM_CFG_ID = kRenameItem;
    cfg::Consts::TRAN_SEX_ITEM_CFG_ID = kSexItem;
    cfg::Consts::COMBAT_CFG_ID = kCombatRow;

    cfg::ItemCfg card;
    card.id = kRenameItem, card.name = "card", card.unit = "piece";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{card}));
    cfg::RoleUpgradeCfg up;
    // The default role is at level 5 with 150 experience, so the level page has 400 - 150 = 250
    // left to name.
    up.level = 5, up.needExp = 400;
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleUpgradeCfg>{up}));
    cfg::WorldLevelCfg wl;
    // The row's level, 5, is the default role's level. Once a test selects row 8 the role stands
    // at the world level, and its surplus experience is turned into silver.
    wl.id = 8, wl.level = 5, wl.silverRatio = 3, wl.maxSilver = 100;
    cfg::WorldLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::WorldLevelCfg>{wl}));
    cfg::ChannelCfg ch;
    ch.channel = "official", ch.name = "main";
    cfg::ChannelCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChannelCfg>{ch}));
    cfg::MenPaiLevelCfg title;
    title.id = 4, title.menpaiTitle = "elder";
    cfg::MenPaiLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiLevelCfg>{title}));
    // Soul rows: two of type 30 ("crit"), one of type 20 ("dodge").
    std::vector<cfg::KongfuSoulRandomPropertyCfg> souls(3);
    // The two rows of type 30 have different texts on purpose: their values are merged into one
    // entry, which must carry the text "crit" and not "crit too".
    souls[0].id = 51, souls[0].propertyType = 30, souls[0].propertyDesc = "crit";
    souls[1].id = 52, souls[1].propertyType = 30, souls[1].propertyDesc = "crit too";
    souls[2].id = 53, souls[2].propertyType = 20, souls[2].propertyDesc = "dodge";
    cfg::KongfuSoulRandomPropertyCfg::Load(tools::TableWriter::Write(souls));
    std::vector<cfg::ScriptureSkillCfg> skills(2);
    // The first skill shares type 20 with a soul and is merged under the soul's text. The second
    // has type 40, which no soul has, so it gets an entry with its own text.
    skills[0].id = 61, skills[0].PropType = 20, skills[0].PropTypeForclient = "scripture dodge";
    skills[1].id = 62, skills[1].PropType = 40, skills[1].PropTypeForclient = "pierce";
    cfg::ScriptureSkillCfg::Load(tools::TableWriter::Write(skills));
    std::vector<cfg::PropTypeCfg> types(3);
    // Type 30 is the percentage here, so its sum is shown as a share of 10000: 2000 becomes 0.2.
    // Its name "crit type" must not appear, because the soul's text comes first.
    types[0].propType = 30, types[0].name = "crit type", types[0].isPercent = true;
    types[1].propType = 50, types[1].name = "speed";
    types[2].propType = 60, types[2].name = "luck";
    cfg::PropTypeCfg::Load(tools::TableWriter::Write(types));
    std::vector<cfg::IntimacyCfg> tiers(2);
    // The upper bounds feed the last number of the spouse bonus, the intimacy still to go in the
    // tier: 500 - 120 = 380.
    tiers[0].id = 1, tiers[0].intimacyMax = 100, tiers[0].addHealth = 10;
    tiers[1].id = 2, tiers[1].intimacyMax = 500, tiers[1].addHealth = 20;
    tiers[1].addPhysicalAttack = 3, tiers[1].addMagicAttack = 2;
    tiers[1].addPhysicalDefence = 4, tiers[1].addMagicDefence = 6;
    cfg::IntimacyCfg::Load(tools::TableWriter::Write(tiers));
    // The first row in file order has the higher id; the role's own row (kCombatRow) comes
    // second and weighs everything heavily.
    std::vector<cfg::CombatCfg> weights(2);
    // The small weights give a bonus that can be checked by hand, 15 for the second tier. The
    // role's own row would give 3500 for the same tier, so the wrong row cannot pass unnoticed.
    weights[0].id = 9, weights[0].atkCoef = 1, weights[0].pdefCoef = 0.5f;
    weights[0].mdefCoef = 2, weights[0].hpCoef = 0.25f;
    weights[1].id = kCombatRow, weights[1].atkCoef = 100, weights[1].pdefCoef = 100;
    weights[1].mdefCoef = 100, weights[1].hpCoef = 100;
    cfg::CombatCfg::Load(tools::TableWriter::Write(weights));

    world = std::make_shared<World>();
    Install<hub::IRole>();
    Install<hub::IBag>();
    Install<hub::IGuide>();
    Install<hub::ISkills>();
    Install<hub::ISocial>();
    Install<hub::IRelations>();
    Install<hub::IMounts>();
    Install<hub::IWorldLevel>();
    Install<hub::IAccountSafety>();
    Install<hub::IFaction>();
    Install<hub::IPlatform>();
  }

  // The providers go first, while the tables are still loaded, and the base class is torn down
  // last. The tables and constants are static, so without the resets they would carry over into
  // the next test.
  void TearDown() override {
    fakes.clear();
    for (auto reset :
         {&cfg::ItemCfg::Reset, &cfg::RoleUpgradeCfg::Reset, &cfg::WorldLevelCfg::Reset,
          &cfg::ChannelCfg::Reset, &cfg::MenPaiLevelCfg::Reset,
          &cfg::KongfuSoulRandomPropertyCfg::Reset, &cfg::ScriptureSkillCfg::Reset,
          &cfg::PropTypeCfg::Reset, &cfg::IntimacyCfg::Reset, &cfg::CombatCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::ROLE_RENAME_ITEM_CFG_ID = 0;
    cfg::Consts::TRAN_SEX_ITEM_CFG_ID = 0;
    cfg::Consts::COMBAT_CFG_ID = 0;
    RoleEvent::Reset();
    PanelTest::TearDown();
  }

  // Registers the one World object as the provider of a single interface. SetUp calls it once per
  // interface, after world has been made, as the provider takes its pointer.
  template <class P>
  void Install() {
    fakes.push_back(
        std::make_shared<testsupport::FakeProvider<P, World>>(testsupport::kUse, world));
  }

  void Show() {
    ViewManager::GetInstance().ShowView<RolePanel>();
    Pump();
  }
  RolePanel* Panel() { return ViewManager::GetInstance().GetView<RolePanel>(); }
  bool Shown() { return ViewManager::GetInstance().IsShow(ui::ViewTypeOf<RolePanel>()); }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // A double tap as the player's key: how many times a place that is not available answered it.
  int DoubleTapAnsweredAsNotAvailable() {
    // Marks what follows as the player's own key press. It has to come before the double tap that
    // is to be counted.
    engine::PlayerAction::Begin();
    int reached = 0;
    auto token = engine::PlayerAction::OnReachedByPlayer.Add([&reached] { ++reached; });
    DoubleTap();
    // The handler refers to the local counter, so it must be removed before this method returns; a
    // later raise would otherwise write to a variable that is gone.
    engine::PlayerAction::OnReachedByPlayer.Remove(token);
    return reached;
  }
  // Selects the main-menu entry by swiping right from the first one.
  void Select(MenuType type) {
    // The count of swipes is the entry's index, so the first entry must be selected when this is
    // called. The prompts passed on the way are dropped, and a test that wants the chosen entry's
    // prompt has to step off it and back.
    const std::vector<MenuType>& types = Panel()->MenuTypes();
    for (std::size_t i = 0; i < types.size() && types[i] != type; ++i) Swipe(SwipeDirection::Right);
    Said();
  }
  std::string Label(const char* path) {
    engine::SceneObject* o = Panel()->Owner().Find(path);
    return o ? ui::View::GetLabelText(o) : "<none>";
  }

  static std::string N(std::int64_t v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::shared_ptr<World> world;
  // The providers are of different template types. A shared_ptr to void holds them all and still
  // runs the right destructor for each when the list is cleared.
  std::vector<std::shared_ptr<void>> fakes;
};

TEST_F(RolePanelTest, TheMainMenuListsItsEntriesByTheOpenFunctions) {
  struct Case {
    std::set<int> open;
    bool all;
    std::vector<MenuType> entries;
  };
  // Seven entries need no open function. Function 62 alone adds both the medal and the sworn
  // entry; the mount, the mask and the achievements stay hidden until their own functions are
  // open.
  const Case cases[] = {
      {{},
       false,
       {MenuType::Attribute, MenuType::Level, MenuType::Properpy, MenuType::Report,
        MenuType::Rename, MenuType::TransSex, MenuType::Marriage}},
      {{},
       true,
       {MenuType::Attribute, MenuType::Level, MenuType::Mount, MenuType::Medal, MenuType::Sworn,
        MenuType::Mask, MenuType::Properpy, MenuType::Achievement, MenuType::Report,
        MenuType::Rename, MenuType::TransSex, MenuType::Marriage}},
      {{62},
       false,
       {MenuType::Attribute, MenuType::Level, MenuType::Medal, MenuType::Sworn, MenuType::Properpy,
        MenuType::Report, MenuType::Rename, MenuType::TransSex, MenuType::Marriage}},
  };
  for (const Case& c : cases) {
    world->open = c.open;
    world->allOpen = c.all;
    Show();
    EXPECT_EQ(Panel()->MenuTypes(), c.entries);
    // The entries are chosen when the panel is shown, so it is hidden before the next case changes
    // the open functions.
    Panel()->Hide();
    Pump();
  }
}

TEST_F(RolePanelTest, TheMenuPromptHasItsHeaderFirstAndTheRenameEntryCountsTheItem) {
  world->items[kRenameItem] = 2;
  Show();
  EXPECT_EQ(Said(), (Lines{S("MENU attributes")}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("level")}));
  Swipe(SwipeDirection::Left);
  Select(MenuType::Rename);
  // Select has already dropped the rename entry's prompt. Going one entry back and forward again
  // speaks it anew, this time where the test can read it.
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("report"), S("rename,holding " + N(2) + " piece card")}));
}

TEST_F(RolePanelTest, TheLevelPageSaysTheTopLevelTheWorldCapOrTheExperienceToGo) {
  struct Case {
    int level, maxLevel, worldRow;
    std::int64_t worldExp;
    std::string said;
  };
  // The top level is level 60 of 60 and wins over the rest. At the world level the silver is the
  // ratio 3 for each 10000 of experience: 50000 gives 15, and 990000 would give 297 and is cut to
  // 100. Below it the page names the 250 still missing.
  const Case cases[] = {
      {60, 60, 0, 0, "now,now" + N(60) + ",top level"},
      // At the world level: the silver of 50000 experience is 3 x 5, below the cap of 100.
      {5, 60, 8, 50000, "now,now" + N(5) + ",capped " + N(50000) + " silver " + N(15)},
      // Capped at maxSilver.
      {5, 60, 8, 990000, "now,now" + N(5) + ",capped " + N(990000) + " silver " + N(100)},
      {5, 60, 0, 0, "now,now" + N(5) + ",has " + N(150) + ",needs " + N(250) + ","},
  };
  for (const Case& c : cases) {
    world->level = c.level;
    world->maxLevel = c.maxLevel;
    world->worldRow = c.worldRow;
    world->worldExp = c.worldExp;
    Show();
    Swipe(SwipeDirection::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Level);
    EXPECT_EQ(Said(), (Lines{S(c.said)})) << c.level << " " << c.worldExp;
    Panel()->Hide();
    Pump();
  }
  Show();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Said();
  // The row changes while the page is open. Stepping off the reward entry and back must speak the
  // new cap, so the prompt is made when the entry is selected and not when the page opens.
  world->worldRow = 8;
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said().back(), S("world reward,at most " + N(100)));
}

TEST_F(RolePanelTest, TheWorldLevelPagesSayTheLevelAndItsEndOrThatNoneWasTold) {
  // 2 March 2030, 12:00 in the server's zone (04:00 UTC), as the server sends it.
  constexpr std::int64_t kEnd = 1898654400 + 28800;
  struct Case {
    int worldRow;
    std::int64_t end;
    std::string level, reward;
  };
  // The row decides first: with row 99, which the table does not have, the valid end time is not
  // spoken either. An end of 0 drops just the date, and the reward page does not depend on the end
  // at all.
  const Case cases[] = {
      {8, kEnd, "world " + N(5) + " until " + Utils::GetOneTime(kEnd - 28800, true, true),
       "at most " + N(100)},
      // Told a level with no end: the level alone.
      {8, 0, "world level" + N(5), "at most " + N(100)},
      // Nothing told yet, or a level the tables do not have: no level, no date of 1970.
      {0, 0, "no world level told", "no world level told"},
      {99, kEnd, "no world level told", "no world level told"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldRow);
    // The role is kept below the world level of 5, so these pages are checked for a role that has
    // not reached it.
    world->level = 3;
    world->maxLevel = 60;
    world->worldRow = c.worldRow;
    world->worldEnd = c.end;
    Show();
    Swipe(SwipeDirection::Right);
    DoubleTap();
    Said();
    Swipe(SwipeDirection::Right);
    EXPECT_EQ(Said(), (Lines{S("world level," + c.level)}));
    Swipe(SwipeDirection::Right);
    EXPECT_EQ(Said(), (Lines{S("world reward," + c.reward)}));
    Panel()->Hide();
    Pump();
  }
}

TEST_F(RolePanelTest, ThePropertyPageSpeaksEachValueAndTheSwornPointsWithTheirCaps) {
  Show();
  Select(MenuType::Properpy);
  DoubleTap();
  // Gold is spoken on entering, together with the header, so the five swipes that follow give the
  // lines from leaf to merit and said[0] is the second cell of the grid.
  EXPECT_EQ(Said(), (Lines{S("PROPERTY:gold" + N(9))}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 5u);
  // Grid order: gold, leaf, silver, sworn, copper, merit.
  EXPECT_EQ(said[2], S("sworn" + std::string("bully") + N(1) + ",of " + N(10) + ",brother" + N(2) +
                       ",of " + N(20) + ",kind" + N(3) + ",of " + N(30) + ","));
  EXPECT_EQ(said[3], S("copper" + N(12345678901LL)));  // 64-bit
  EXPECT_EQ(said[4], S("merit" + N(77)));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  // Leaving a page starts the menu again at its first entry, with the header, and not at the entry
  // the page was opened from.
  EXPECT_EQ(Said(), (Lines{S("MENU attributes")}));
}

TEST_F(RolePanelTest, TheBasicPageIsSpokenAndShownWithThePropertyTotals) {
  world->titleId = 4;
  Show();
  Said();
  // The first double tap opens the attribute menu, the second the basic page that is selected
  // there.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("ATTRS basic page")}));
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Basuc);
  // The spoken text is not the shown text read aloud. It leaves out the word "name", joins the
  // title to the school without a comma, and has the id converted with a different setting from
  // the other numbers.
  const std::string spoken = "BASIC,Shi,channel main,id" + Utils::GetNumberTTSText("10001", true) +
                             ",level" + N(5) + ",combat" + N(321) + ",first" + N(205) +
                             ",school:school-ttselder,exp" + N(150) + ",hp" + N(500) + ",patk" +
                             N(40) + ",matk" + N(30) + ",pdef" + N(20) + ",mdef" + N(10) + ",xatk" +
                             N(7) + ",xdef" + N(6) + ",";
  EXPECT_EQ(Said(), (Lines{S(spoken)}));
  EXPECT_EQ(Label("m_role_menu/txt_Label"), "basic page");
  // The shown form puts one item on a line, writes plain digits and uses the written school name.
  // The double colon is right here: one belongs to the test's label "school:", the other is added
  // by the page.
  EXPECT_EQ(Label("m_role_menu/txt_info"),
            "name:Shi\nchannel main\nid:10001\nlevel:5\ncombat:321\nfirst:205\n"
            "school::school,elder\nexp:150\nhp:500\npatk:40\nmatk:30\npdef:20\nmdef:10\n"
            "xatk:7\nxdef:6\n");
  EXPECT_TRUE(Panel()->Owner().Find("m_role_menu")->ActiveSelf());
  // Without a title the school line ends with the school; with the mount open it says the
  // riding level last.
  world->titleId = 0;
  // The page's text is built when it is opened, so the new title and the open mount function count
  // from the next double tap.
  world->open = {RolePanel::FUNCTION_MOUNT};
  Swipe(SwipeDirection::Left);  // any swipe but down goes back to the attribute menu
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Attribute);
  EXPECT_FALSE(Panel()->Owner().Find("m_role_menu")->ActiveSelf());
  Said();
  DoubleTap();
  const std::string info = Label("m_role_menu/txt_info");
  // The newline right after the school shows that a missing title leaves no comma behind.
  EXPECT_NE(info.find("school::school\nexp"), std::string::npos) << info;
  EXPECT_NE(info.find("\nriding 1\n"), std::string::npos) << info;
  EXPECT_NE(Said().at(0).find(",school:school-tts,exp"), std::string::npos);
}

TEST_F(RolePanelTest, TheDetailPageGroupsThePropertiesByType) {
  Show();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  Said();
  // No soul property: refused, the page stays (even with sworn-soul properties).
  world->sworn = {{50, 1}};
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no detail")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Attribute);

  // Souls: crit (type 30) from two rows, dodge (type 20); the scripture gives dodge too (added
  // there); sworn soul and mount give speed (50, merged) and crit (into the soul entry), the
  // mount's equipment luck (60).
  world->soul = {{51, 1000}, {53, 4}, {52, 500}};
  world->scripture = std::pair{61, 3};
  world->sworn = {{50, 1}, {30, 500}};
  world->mount = {{50, 2}};
  world->mountEquip = {{60, 9}};
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Detail);
  EXPECT_EQ(Label("m_role_menu/txt_Label"), "detail page");
  EXPECT_EQ(Label("m_role_menu/txt_info"),
            "dodge:7\ncrit:" + Utils::GetPercent(0.2, false) + "\nspeed:3\nluck:9\n");
  EXPECT_EQ(Said(), (Lines{S("dodge," + N(7) + "crit," + Utils::GetPercent(0.2, true) + "speed," +
                             N(3) + "luck," + N(9))}));

  // A scripture property of its own type has its own entry after the souls'; a sworn property
  // of that type goes into it.
  world->scripture = std::pair{62, 5};
  world->sworn = {{40, 1}};
  world->mount.clear();
  world->mountEquip.clear();
  EXPECT_EQ(Panel()->GetDetailInfo(false),
            "dodge:4\ncrit:" + Utils::GetPercent(0.15, false) + "\npierce:6\n");
}

// A quick swipe up goes back one level at a time, from the attribute menu to the main menu and
// then out. A swipe down closes the panel at once, even from the basic page two levels deep.
TEST_F(RolePanelTest, SwipesCloseStepBackOrDoNothing) {
  Show();
  Swipe(SwipeDirection::Up, 0.8f);  // too long
  EXPECT_TRUE(Shown());
  DoubleTap();
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown());

  Show();
  DoubleTap();
  DoubleTap();  // the basic page
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Shown());
}

TEST_F(RolePanelTest, ARenameWithoutTheItemIsRefusedAndTheDialogCanBeLeft) {
  Show();
  Select(MenuType::Rename);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no card")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);

  world->items[kRenameItem] = 1;
  // Calls made before this point are cleared, so a ChangePlayerName found below must come from
  // this double tap.
  engine::AndroidHost::Instance().ClearCalls();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Rename);
  bool opened = false;
  for (const auto& call : engine::AndroidHost::Instance().Calls())
    opened = opened || call.method == "ChangePlayerName";
  EXPECT_TRUE(opened);
  // The menu grid is hidden while the name dialog is open and has to return when the dialog is
  // left, or the player would be on a menu that is not there.
  EXPECT_FALSE(Panel()->Owner().Find("m_menus")->ActiveSelf());
  // The dialog never answers: a swipe up leaves it.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Panel()->Owner().Find("m_menus")->ActiveSelf());
  Said();
  // Its late answers are dropped.
  RoleEvent::OnChangePlayerName2.Raise("Lin");
  RoleEvent::OnCancelChangePlayerName.Raise();
  RoleEvent::OnChangePlayerName.Raise(0);
  Pump();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Said().empty());
}

TEST_F(RolePanelTest, ANameIsConfirmedSentAndItsResultReturnsToTheMenuWhenSpoken) {
  world->items[kRenameItem] = 1;
  Show();
  Select(MenuType::Rename);
  DoubleTap();
  // A typed name is not sent yet. It opens the confirm page, and the double tap there is what
  // passes it to the role, once.
  RoleEvent::OnChangePlayerName2.Raise("Lin");
  Pump(1);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::RenameTwo);
  EXPECT_EQ(Said(), (Lines{S("confirm Lin")}));
  DoubleTap();
  EXPECT_EQ(world->renames, (std::vector<std::string>{"Lin"}));
  // The server's answers: an unknown code changes nothing; a known one is spoken, and the menu
  // comes back (the entry kept, no header) when that speech ends.
  RoleEvent::OnChangePlayerName.Raise(9);
  Pump();
  EXPECT_TRUE(Said().empty());
  RoleEvent::OnChangePlayerName.Raise(1);
  Pump();
  EXPECT_EQ(Said(), (Lines{S("name taken")}));
  // The page must not change while the result is being spoken; the return to the menu hangs on the
  // end of that speech.
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::RenameTwo);
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("rename,holding " + N(1) + " piece card")}));
}

TEST_F(RolePanelTest, EveryNameResultAndTheCancelReturnEvenWhenTheirSpeechIsRefused) {
  world->items[kRenameItem] = 1;
  struct Case {
    int result;  // -1: the dialog cancelled
    std::string said;
  };
  // Code 1 is covered by the test of the confirmed name; the others are here. The result is raised
  // while the dialog page is still open, so a result is accepted there as well as on the confirm
  // page.
  const Case cases[] = {{-1, "rename cancelled"}, {0, "renamed"}, {2, "not hanzi"},
                        {3, "bad length"},        {4, "no card"}, {5, "illegal"}};
  for (const Case& c : cases) {
    Show();
    Select(MenuType::Rename);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), Menu::Rename);
    if (c.result < 0)
      RoleEvent::OnCancelChangePlayerName.Raise();
    else
      RoleEvent::OnChangePlayerName.Raise(c.result);
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(c.said)})) << c.result;
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu) << c.result;
    Panel()->Hide();
    Pump();
  }
  // A result text that the speech controller refuses (an empty one): the menu comes back.
  SetStrings({{RolePanel::TTS_ROLE_MENU, "MENU "}, {RolePanel::TTS_GAI_MING, "rename"}});
  Show();
  Select(MenuType::Rename);
  DoubleTap();
  RoleEvent::OnChangePlayerName.Raise(0);
  Pump();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
}

TEST_F(RolePanelTest, ASexChangeIsConfirmedAndEveryRefusalReturnsToTheMenu) {
  Show();
  Select(MenuType::TransSex);
  // The bag is empty, so the refusal comes before the confirm page and before any request, as the
  // count of 0 checks.
  DoubleTap();  // no item: refused on the menu
  EXPECT_EQ(Said(), (Lines{S("no sex item")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(world->sexRequests, 0);

  world->items[kSexItem] = 1;
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ConfirmSex);
  EXPECT_EQ(Said(), (Lines{S("now man becomes woman")}));

  // Refused where it is asked (the item went meanwhile): said, and back to the menu.
  world->sexAsked = false;
  DoubleTap();
  EXPECT_EQ(world->sexRequests, 1);
  EXPECT_EQ(Said(), (Lines{S("no sex item")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  // After a sex change the menu starts at its first entry, unlike after a rename, where the entry
  // is kept. Select depends on this below, because it counts its swipes from the first entry.
  EXPECT_EQ(Said(), (Lines{S("MENU attributes")}));

  // Asked, and the server never answers: refused after the wait.
  world->sexAsked = true;
  Select(MenuType::TransSex);
  // The first double tap opens the confirm page, the second sends the request and starts the wait.
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ChangeIng);
  Swipe(SwipeDirection::Down);  // ignored while the request is out
  EXPECT_TRUE(Shown());
  Said();
  // One second more than the wait makes sure that the timer is due; the frame service added in
  // SetUp fires it in the pump that follows.
  Clock().Advance(RolePanel::kSexChangeWaitSeconds + 1);
  Pump();
  EXPECT_EQ(Said(), (Lines{S("no sex item")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);

  // Asked and answered: the change is spoken, then the menu at its first entry.
  Select(MenuType::TransSex);
  DoubleTap();
  DoubleTap();
  Said();
  RoleEvent::OnSTranSex.Raise();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("sex changed")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("MENU attributes")}));
  // The wait of the answered request is gone.
  Clock().Advance(RolePanel::kSexChangeWaitSeconds + 1);
  Pump();
  EXPECT_TRUE(Said().empty());
}

TEST_F(RolePanelTest, TheSpouseBonusWeighsTheFirstCombatRowAndBothDefencesAsThePhysicalOne) {
  cfg::IntimacyCfg row;
  row.addHealth = 20, row.addPhysicalAttack = 3, row.addMagicAttack = 2;
  row.addPhysicalDefence = 4, row.addMagicDefence = 6;
  cfg::CombatCfg w;
  w.atkCoef = 1, w.pdefCoef = 0.5f, w.mdefCoef = 2, w.hpCoef = 0.25f;
  // 1 x 5 + 0.5 x (4 + 6) + 0.25 x 20 = 15 (the magic defence's own weight is not used); a
  // fraction rounds up.
  EXPECT_EQ(RolePanel::SpouseCombat(row, w), 15);
  // The health part becomes 0.26 x 20 = 5.2 and the sum 15.2. Rounding to the nearest would give
  // 15 again, so 16 shows that it goes up.
  w.hpCoef = 0.26f;
  EXPECT_EQ(RolePanel::SpouseCombat(row, w), 16);

  world->intimacy = 120;
  // Position 1 is the second tier, whose figures are the ones weighed by hand above, so the page
  // must also come to 15.
  world->intimacyPosition = 1;
  Show();
  Select(MenuType::Marriage);
  DoubleTap();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said().back(), S("spouse bonus"));
  // The line gives the intimacy 120, the weighed bonus 15, the five single bonuses in the order
  // health, attacks, defences, and last the 380 missing to the tier's bound of 500.
  DoubleTap();  // weighed with the file's first row, not the role's own combat row
  EXPECT_EQ(Said(), (Lines{S(N(120) + "," + N(15) + "," + N(20) + "," + N(3) + "," + N(2) + "," +
                             N(4) + "," + N(6) + "," + N(380) + ",")}));

  // Without any combat row the key is still answered.
  cfg::CombatCfg::Reset();
  EXPECT_EQ(DoubleTapAnsweredAsNotAvailable(), 1);
}

TEST_F(RolePanelTest, AProtectedEntryAsksForThePasswordFirst) {
  world->allOpen = true;
  world->passwordPending = true;
  Show();
  Select(MenuType::Medal);
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::VerifyPassword);
  EXPECT_EQ(Said(), (Lines{S("password first")}));
  // Leaving the question must not touch the password. The list of amends checked below would have
  // an extra element if it did.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  Select(MenuType::Mask);
  DoubleTap();
  // The first double tap on the mask asks the question, the second agrees to it: the amend flag is
  // set to false and the role panel closes.
  DoubleTap();
  EXPECT_EQ(world->amends, (std::vector<bool>{false}));
  EXPECT_FALSE(Shown());
}

TEST_F(RolePanelTest, BackFromTheAchievementsThePageStaysFromAnyOtherChildTheMenuStartsAgain) {
  ui::ViewRegistry views;
  views.AddView<AchievePanel>();
  views.AddView<RecordPanel>();
  // A panel needs both its registration and a layout to open, so the two children get an empty
  // layout each under their own names.
  WriteLayout(kAchieve, uitest::PanelLayout(kAchieve, {}));
  WriteLayout(kRecords, uitest::PanelLayout(kRecords, {}));
  world->allOpen = true;
  Show();
  Select(MenuType::Achievement);
  DoubleTap();
  Pump();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<AchievePanel>());
  EXPECT_FALSE(Shown());
  ViewManager::GetInstance().HideView<AchievePanel>();
  Pump();
  ASSERT_TRUE(Shown());
  // The entry is kept but the header is spoken again, since the role panel has been shown anew.
  EXPECT_EQ(Said(), (Lines{S("MENU achievements")}));

  Swipe(SwipeDirection::Right);  // the report
  Said();
  DoubleTap();
  Pump();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<RecordPanel>());
  ViewManager::GetInstance().HideView<RecordPanel>();
  Pump();
  ASSERT_TRUE(Shown());
  // The report entry comes right after the achievements, yet on the way back from it the selection
  // is at the first entry again.
  EXPECT_EQ(Said(), (Lines{S("MENU attributes")}));
}

TEST_F(RolePanelTest, AChildPanelThatIsNotBuiltIsSaidToBeNotAvailable) {
  // The mounts are not built (no panel of theirs is registered).
  world->allOpen = true;
  Show();
  Select(MenuType::Mount);
  // The key is answered exactly once, and the role panel has to stay open on its menu: closing it
  // for a child that cannot open would leave the player with no panel.
  EXPECT_EQ(DoubleTapAnsweredAsNotAvailable(), 1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
}

TEST_F(RolePanelTest, TheMountEntryAsksForTheMountsAndOpensTheirPanelOnArrival) {
  ui::ViewRegistry views;
  views.AddView<MountsPanel>();
  WriteLayout(kMounts, uitest::PanelLayout(kMounts, {}));
  world->allOpen = true;
  Show();
  Select(MenuType::Mount);
  DoubleTap();
  Pump();
  EXPECT_EQ(world->mountRequests, 1);
  // Between the request and its answer the role panel stays and no mount panel is shown. The event
  // is what swaps the two.
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MountsPanel>());
  MountEvent::OnOpenMountPanel.Raise();
  Pump();
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<MountsPanel>());
  EXPECT_FALSE(Shown());
}

}  // namespace

}  // namespace role_panel_test
