#pragma once
// The fixture of the equipment screen's tests: the panel fixture (fake clock, fake speech, every
// spoken line recorded) with the real item and equipment managers, the screen's sample layout,
// strings "t<id>" with one "[{i}]" per argument, a small gem and equipment table (a weapon with
// three normal places and one advanced, a helmet without places, bracers with two), one fake
// for the guide, the role and the team, and stand-ins for the forge and upgrade screens that
// record how they were opened. Requests go to an offline connection manager.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "features/bag/BagModule.h"
#include "features/bag/EquipPanel.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/EquipmentUpgradePanel.h"
#include "features/bag/ForgePanel.h"
#include "features/bag/ItemMgr.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace equippaneltest {

using Lines = std::vector<std::string>;
using P = bag::EquipPanel;
using bag::EquipmentProperty;
using bag::GemEmbedState;

constexpr int kSword = 500, kHelm = 510, kBracers = 560;  // types 1, 2, 6
constexpr int kGem1 = 11, kGem2 = 12, kGem3 = 13;         // weapon normal gems, levels 1 to 3
constexpr int kJade1 = 21;                                // weapon advanced gem, level 1
constexpr int kBracerGem = 61;                            // bracers normal gem, level 1

struct Others : hub::IGuide, hub::IRole, hub::ITeam {
  std::set<int> closed;
  bool guiding = false;
  int continued = 0;
  int teamState = hub::ITeam::NoTeam;
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
  int Level() override { return 30; }
  int MenPai() override { return 1; }
  std::string GetCombatChangeTTSText() override { return "combat up"; }
  int GetTeamState() override { return teamState; }
};

// Stands in for a child screen: records its show parameters and hides on request.
template <const char* Name>
class ChildStandIn : public ui::View {
 public:
  static constexpr const char* kName = Name;
  std::vector<int> shown;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const int* v = std::any_cast<int>(&param);
    shown.push_back(v != nullptr ? *v : -1);
  }
};
inline constexpr char kForgeName[] = "ForgePanel";
inline constexpr char kUpgradeName[] = "UpgradePanel";
using ForgeStandIn = ChildStandIn<kForgeName>;
using UpgradeStandIn = ChildStandIn<kUpgradeName>;

inline cfg::GemCfg Gem(int id, int slot, int kind, int level, int value, int need) {
  cfg::GemCfg g;
  g.id = id;
  g.name = "gem" + std::to_string(id);
  g.embedEquipmentType = slot;
  g.type = kind;
  g.level = level;
  g.propValue = value;
  g.upgradeNeedNum = need;
  return g;
}

class EquipPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    views.AddView<ForgeStandIn>();
    views.AddView<UpgradeStandIn>();
    ui::detail::UseViewClass(ui::ViewTypeOf<ForgeStandIn>());
    ui::detail::UseViewClass(ui::ViewTypeOf<UpgradeStandIn>());
    WriteLayout("ForgePanel", uitest::PanelLayout("ForgePanel", {}));
    WriteLayout("UpgradePanel", uitest::PanelLayout("UpgradePanel", {}));
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    others = std::make_shared<Others>();
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    bag::ItemMgr::Instance().Init();
    bag::EquipmentMgr::Instance().Init();
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(std::filesystem::path(__FILE__).parent_path() /
                                               "../../../data/sample/layouts/EquipPanel.json",
                                           dir / "package", &className, &error))
        << error;
    SetStrings(Texts());
    Tables();
  }

  void TearDown() override {
    ui::detail::UseViewClass(ui::ViewTypeOf<bag::ForgePanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<bag::UpgradePanel>());
    guide.reset();
    role.reset();
    team.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::EquipmentCfg::Reset();
    cfg::EquipmentQualityCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::GetCfg::Reset();
    bag::EquipmentMgr::Instance().ClearRoleState();
    PanelTest::TearDown();
  }

  // "t<id>" with one "[{i}]" per argument.
  static std::vector<std::pair<int, std::string>> Texts() {
    const std::map<int, int> args{{P::TTS_NUMBER_AND_LEVEL, 3},
                                  {P::TTS_NULL_KONG, 2},
                                  {P::TTS_PROMOTE_WAY, 1},
                                  {P::TTS_PROPERTY_INCREASE, 1},
                                  {P::TTS_GEM_LEVEL_FULL, 1},
                                  {P::TTS_TIP_GEM_UPGRADE_SUCCEED, 3},
                                  {bag::EquipmentValues::TTS_NEED_SOME_KE, 1},
                                  {bag::EquipmentValues::TTS_UPGRADE_NEED, 2},
                                  {bag::EquipmentValues::TTS_XIANGQIAN_NEED, 5}};
    std::vector<std::pair<int, std::string>> texts;
    for (int id = 400; id <= 500; ++id) {
      auto it = args.find(id);
      std::string t = "t" + std::to_string(id);
      for (int i = 0; it != args.end() && i < it->second; ++i) t += "[{" + std::to_string(i) + "}]";
      texts.emplace_back(id, t);
    }
    texts.emplace_back(P::TTS_TIP_FORGE_IN_TEAM, "t2501");
    texts.emplace_back(P::TTS_TIP_UPGRADE_IN_TEAM, "t4013");
    return texts;
  }

  // The weapon's base value is 37 at every star, converted by 1.5 at star 2; the helmet's 20,
  // the bracers' 10.
  static void Tables() {
    auto equipment = [](int id, int type, const char* name, int level, int normal, int advanced) {
      cfg::EquipmentCfg r;
      r.id = id;
      r.type = type;
      r.name = name;
      r.level = level;
      r.embedNum = normal;
      r.advancedEmbedNum = advanced;
      r.maxQuality = 10;
      r.belong2MenPai = cfg::MenPai::Whichever;
      return r;
    };
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{
        equipment(kSword, 1, "sword", 10, 3, 1), equipment(kHelm, 2, "helm", 12, 0, 0),
        equipment(kBracers, 6, "cuffs", 8, 2, 0), equipment(kSword + 1, 1, "blade", 10, 3, 1)}));
    std::vector<cfg::EquipmentQualityCfg> rows;
    int id = 1;
    for (auto [type, base] : {std::pair{1, 37.0f}, {2, 20.0f}, {6, 10.0f}}) {
      for (int star = 0; star <= 3; ++star) {
        cfg::EquipmentQualityCfg r;
        r.id = id++;
        r.equipmentType = type;
        r.star = star;
        r.convertCoef = star == 2 ? 1.5f : 1.0f;
        r.prop = {0, 0, base};
        rows.push_back(r);
      }
    }
    cfg::EquipmentQualityCfg::Load(tools::TableWriter::Write(rows));
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{
        Gem(kGem1, 1, 0, 1, 5, 3), Gem(kGem2, 1, 0, 2, 12, 5), Gem(kGem3, 1, 0, 3, 20, -1),
        Gem(kJade1, 1, 1, 1, 50, 4), Gem(kBracerGem, 6, 0, 1, 4, 3)}));
    cfg::GetCfg get;
    get.getId = kGem1;
    get.desc = "found in caves";
    cfg::GetCfg::Load(tools::TableWriter::Write(std::vector<cfg::GetCfg>{get}));
  }

  // The worn slots: (slot type, instance, config, quality, star, normal gems, advanced gems);
  // `bag` are further pieces in the bag (instance, config, quality).
  struct Slot {
    int type, instance, cfgId, quality, star;
    std::vector<int> normal, advanced;
  };
  static void Wear(const std::vector<Slot>& slots,
                   const std::vector<equipment::msg::EquipmentInfo>& bag = {}) {
    equipment::msg::SEquipments m;
    for (const Slot& s : slots) {
      m.setEquipmentInfos.push_back({s.instance, s.cfgId, s.quality});
      m.setEquipedEquipmentInfos.push_back({s.instance,
                                            s.star,
                                            {s.normal.begin(), s.normal.end()},
                                            {s.advanced.begin(), s.advanced.end()}});
    }
    for (const auto& p : bag) m.setEquipmentInfos.push_back(p);
    m.handle();
  }
  static void Gems(const std::map<std::int32_t, std::int32_t>& gems) {
    equipment::msg::SGems m;
    m.gems = gems;
    m.handle();
  }

  void Show(int choice) {
    OnlineMgr::Reset();
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(choice));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  template <class M>
  static std::shared_ptr<M> Sent() {
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
  }
  // Holds the voice with a more urgent line, so that the next Normal speech is refused.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
  }
  // The last line said since the previous call, without its "[speech] " mark.
  std::string Last() {
    const Lines said = Said();
    if (said.empty()) return {};
    const std::string& l = said.back();
    return l.rfind("[speech] ", 0) == 0 ? l.substr(9) : l;
  }

  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string T(int id) { return "t" + std::to_string(id); }

  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
};

}  // namespace equippaneltest
