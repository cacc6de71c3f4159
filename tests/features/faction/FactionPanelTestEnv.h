#pragma once
// The faction panel's fixture: the panel fixture (fake clocks, the real speech controller on the
// headless speech engine, every spoken line recorded) with the faction manager joined to its
// family, the panel's sample layout, the project services (the close of all panels, the
// reminders), the posts, faction levels and living skills as small tables, the texts as "t<id>"
// (so a line names its text ids), one stand-in for the role, the guide and the team, a stand-in
// of the combat details panel, and helpers that have the server tell the player's standing,
// faction, members and applications and that read what was sent.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/KongfuTables.h"
#include "config/SocialTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/faction/FactionEvent.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionModule.h"
#include "features/faction/FactionMsg.h"
#include "features/faction/FactionPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace factionpaneltest {

using Lines = std::vector<std::string>;
using P = faction::FactionPanel;
using D = engine::SwipeDirection;
using Level = P::FactionMenu;
using First = P::FactionFirstAMenu;
using Manage = P::FactionManage;
using Action = P::FactionMember;
using faction::FactionManager;
using namespace faction::msg;

inline const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The player's role id and faction.
constexpr std::int64_t kMe = 1001;
constexpr int kFaction = 7;
// The guide's explanation of the faction.
inline const std::string kIntro = "intro";

// The role, the guide and the team as the faction panel asks them.
struct World : hub::IRole, hub::IGuide, hub::ITeam {
  int level = 40;
  int gold = 0;
  bool guiding = false;
  int teamState = NoTeam;
  int teamChatShown = 0;
  int teamChatHidden = 0;
  std::vector<bool> control;  // every change of the role's control, in order
  std::int64_t RoleId() override { return kMe; }
  int Level() override { return level; }
  int Gold() override { return gold; }
  bool MoneyEnough(int currency, std::int64_t count) override {
    return currency == cfg::Currency::Gold && gold >= count;
  }
  void EnableRoleController(bool on) override { control.push_back(on); }
  bool IsFunctionOpen(int) override { return true; }
  bool IsGuiding() override { return guiding; }
  // A school's name, marked when spoken.
  std::string GetMenPai(int menPai, bool isTTS) override {
    return "school" + std::to_string(menPai) + (isTTS ? "-tts" : "");
  }
  std::string GetIntro(int type) override {
    return type == P::kFactionIntro ? kIntro : "wrong intro";
  }
  int GetTeamState() override { return teamState; }
  void ShowTeamChatPanelIfCan() override { ++teamChatShown; }
  void HideTeamChatPanel() override { ++teamChatHidden; }
};

// The combat details as the faction panel opens them: a panel of that name.
class FakeCombatPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "OtherRoleCombatPanel";
};

// "t<id>" is the text of id; a text with arguments shows them after it.
inline std::string Tx(int id) {
  return "t" + std::to_string(id);
}
inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

// --- Records as the server sends them ---------------------------------------------------------
inline FactionBaseRoleInfo Role(std::int64_t id, const std::string& name, int level = 30) {
  FactionBaseRoleInfo r;
  r.roleId = id;
  r.name = name;
  r.namePinyin = name + "-py";
  r.level = level;
  r.online = true;
  return r;
}
// A member; a higher combat comes earlier among the same post and presence.
inline FactionMemberInfoTo MemberRecord(std::int64_t id, int job, int combat = 100) {
  FactionMemberInfoTo m;
  m.roleInfo = Role(id, "m" + std::to_string(id));
  m.roleInfo.totalCombat = combat;
  m.job = job;
  return m;
}
inline FactionInfoTo FactionRecord(int id = kFaction, int level = 1) {
  FactionInfoTo f;
  f.id = id;
  f.name = "f" + std::to_string(id);
  f.namePinyin = f.name + "-py";
  f.leaderName = "boss";
  f.level = level;
  return f;
}

class FactionPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    SetStrings(Texts());
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    LoadPosts();
    LoadLevels();
    LoadSkills();
    ProjectUtils::Init();
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    ui::ViewRegistry views;
    faction::RegisterFactionViews(views);
    views.AddView<FakeCombatPanel>();
    // The names open these classes again (an earlier test may have put others under them).
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeCombatPanel>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FactionPanel.json", dir / "package",
                                           &className, &error))
        << error;
    WriteLayout(FakeCombatPanel::kName, uitest::PanelLayout(FakeCombatPanel::kName));
    Mgr().Reset();
    faction::FactionManagerInit();
    uitest::Hooks::Reset();
    Pump(1);
    OnlineMgr::Reset();
  }

  void TearDown() override {
    Mgr().Reset();
    faction::FactionEvents::Reset();
    uitest::Hooks::Reset();
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    team.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // Every text the panel may speak as "t<id>", with "{0}" after those that take an argument.
  static std::vector<std::pair<int, std::string>> Texts() {
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_TIP_UP,
                   P::TTS_CRAETE_FACTION,
                   P::TTS_APPLY_FACTION,
                   P::TTS_CHANGE_FACTION_NAME,
                   P::TTS_RECORD,
                   P::TTS_INFO,
                   P::TTS_NOTICE,
                   P::TTS_BACK_STATION,
                   P::TTS_MEMBER,
                   P::TTS_APPLY_LIST,
                   P::TTS_EVENT,
                   P::TTS_LOG,
                   P::TTS_EXIT,
                   P::TTS_MAIL,
                   P::TTS_SEND_NOTICE,
                   P::TTS_IMPEACH,
                   P::TTS_OTHER_FACTION_INFO,
                   P::TTS_FACTION_FUNCTION_EXPLAIN,
                   P::TTS_FACTION_MANAGE,
                   P::TTS_MEMBER_INFO,
                   P::TTS_MEMBER_FRIEND,
                   P::TTS_MEMBER_APPOINT,
                   P::TTS_MEMBER_KICK,
                   P::TTS_TIP_CONFIRM,
                   P::TTS_SAY_NOTICE,
                   P::TTS_SAY_MAIL,
                   P::TTS_TIP_UP_CANCEL,
                   P::TTS_TIP_CONFIRM_IMPEACH,
                   P::TTS_TIP_CONFIRM_EXIT,
                   P::TTS_TIP_NO_JURISDICTION,
                   P::TTS_NO_APPLY,
                   P::TTS_TIP_NOT_OPERATION_MYSELF,
                   P::TTS_FACTION_WELFARE,
                   P::TTS_REQUEST_NOT_SENT,
                   P::TTS_REQUEST_FAILED,
                   P::TTS_TIP_ISKICKED,
                   ProjectUtils::TTS_CLOSE_PANEL})
      texts.push_back({id, Tx(id)});
    texts.push_back({P::TTS_FACTION_WELFARE_INFO, "t2834 {0}"});
    // The prompt's titles and the entry texts' labels.
    for (int id : {P::TTS_MENU_FACTION,
                   P::TTS_MENU_FACTION_LIST,
                   P::TTS_MENU_CREAT,
                   P::TTS_TIP_DOUBLE,
                   P::TTS_MENU_APPLY,
                   P::TTS_MENU_MEMBER,
                   P::TTS_MENU_APPOINT,
                   P::TTS_MENU_OPERATION,
                   P::TTS_OPERATION,
                   P::TTS_TIP_NOT_NOTICE,
                   P::TTS_LEVEL,
                   P::TTS_TOTAL_COMBAT,
                   P::TTS_ONLINE,
                   P::TTS_OFFLINE,
                   P::TTS_CURRENT_STATE,
                   P::TTS_FACTIONFIGHT_RANK,
                   P::TTS_FACTION_LEADER,
                   P::TTS_FACTION_BOOM,
                   P::TTS_FACTION_PEOPLE,
                   P::TTS_FACTION_MAX_PEOPLE,
                   P::TTS_FACTION_RANK,
                   P::TTS_WEEK_MERIT,
                   P::TTS_ALL_MERIT,
                   P::TTS_PK_TIME,
                   P::TTS_TIP_NULL,
                   P::TTS_FACTION_UPGRADE_BOOM,
                   P::TTS_FACTION_LEVEL_FULL,
                   P::TTS_JION_LAST_FACTIONFIGHT_TIME,
                   P::TTS_BLOODY_CURRANK,
                   P::TTS_BLOODY_NORANK})
      texts.push_back({id, Tx(id)});
    texts.push_back({P::TTS_LIST_FACTIONINFO, "t2604 {0} {1} {2} {3} {4}"});
    texts.push_back({ProjectUtils::TTS_PAGE, "t79 {0}"});
    return texts;
  }

  // The posts: the leader with every right; the deputy (1) may approve, kick and set the
  // notice; the elder (2) may only send mail; the hall master (3) may kick; the member (4)
  // has none.
  static void LoadPosts() {
    auto post = [](int job, bool agree, bool kick, bool notice, bool mail) {
      cfg::FactionManagerCfg row;
      row.id = job + 1;
      row.factionJob = job;
      row.appointLevel = job == 0 ? -1 : job;
      row.agreeJion = agree;
      row.kick = kick;
      row.sendNotice = notice;
      row.sendMail = mail;
      row.name = "post" + std::to_string(job);
      row.namePinyin = row.name + "-py";
      return row;
    };
    cfg::FactionManagerCfg::Load(tools::TableWriter::Write(std::vector<cfg::FactionManagerCfg>{
        post(0, true, true, true, true), post(1, true, true, true, false),
        post(2, false, false, false, true), post(3, false, true, false, false),
        post(4, false, false, false, false)}));
  }

  // The faction levels: level 1 opens no living skill, level 2 opens types 5 and 6, level 3
  // opens type 6; the table lists level 3 before level 2.
  static void LoadLevels() {
    auto level = [](int id, int lv, std::vector<std::int32_t> skills) {
      cfg::FactionCfg row;
      row.id = id;
      row.level = lv;
      row.maxPeople = 20;
      row.LivingSkill = std::move(skills);
      return row;
    };
    cfg::FactionCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::FactionCfg>{level(1, 1, {}), level(3, 3, {6}), level(2, 2, {5, 6})}));
  }

  // Living skills: type 5 has two rows (cooking and brewing), type 6 one (mining); type 9 is
  // opened by no level.
  static void LoadSkills() {
    auto skill = [](int id, int type, const std::string& name) {
      cfg::LivingCfg row;
      row.id = id;
      row.type = type;
      row.name = name;
      row.pinyin = name + "-py";
      return row;
    };
    cfg::LivingCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::LivingCfg>{skill(1, 6, "mining"), skill(2, 5, "cooking"),
                                    skill(3, 9, "fishing"), skill(4, 5, "brewing")}));
  }

  static FactionManager& Mgr() { return FactionManager::Instance(); }
  static ViewManager& Views() { return ViewManager::GetInstance(); }
  P* Panel() { return Views().GetView<P>(); }
  bool Shown() { return Views().IsShow<P>(); }

  // --- The server ---------------------------------------------------------------------------
  // The player's standing: in faction `id` (0: none) with post `job`.
  static void Standing(int id, int job) {
    testsupport::Deliver<SMyFactionRoleInfo>([&](SMyFactionRoleInfo& m) {
      m.id = id;
      m.job = job;
    });
  }
  static void Record(const FactionInfoTo& info) {
    testsupport::Deliver<SMyFactionInfo>([&](SMyFactionInfo& m) { m.info = info; });
  }
  static void Members(std::vector<FactionMemberInfoTo> records) {
    testsupport::Deliver<SFactionMembers>(
        [&](SFactionMembers& m) { m.members = std::move(records); });
  }
  static void Applications(std::vector<FactionBaseRoleInfo> records) {
    testsupport::Deliver<SFactionApplications>(
        [&](SFactionApplications& m) { m.applications = std::move(records); });
  }
  // The player in the faction with that post, its record known.
  static void InFaction(int job) {
    Standing(kFaction, job);
    Record(FactionRecord());
  }
  // The player (first, with `job`) and `others` plain members with ids 2001 on, in that order.
  static void HaveMembers(int job, int others) {
    std::vector<FactionMemberInfoTo> records{MemberRecord(kMe, job, 1000)};
    for (int i = 0; i < others; ++i) records.push_back(MemberRecord(2001 + i, 4, 900 - i));
    Members(records);
  }

  // --- The panel ----------------------------------------------------------------------------
  // Opens the panel afresh with that opening (hidden first when it shows); what the opening
  // asked the server is forgotten.
  void Show(std::any param = P::Menu::Menu) {
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    Views().ShowView(P::kName, -1, param);
    Pump();
    OnlineMgr::Reset();
  }
  // The panel closed (when it shows) and what it said forgotten, before the next case changes
  // the faction under it.
  void Close() {
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    Said();
    OnlineMgr::Reset();
  }
  // A two-finger swipe (left: the next page, right: the previous one).
  void TwoFingers(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f, 2);
    Pump(1);
  }
  // Moves the selection right (the next entry or bar) n times.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // Selects the first-level entry inside a faction from the first entry of the level.
  void SelectFirst(First entry) {
    const auto& entries = Panel()->FirstEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == entry) Steps(static_cast<int>(i));
  }
  // Ends the speech now being said and lets its follow-up run.
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  // The member page: the double tap on Member and the server's members.
  void OpenMembers(int job, int others) {
    SelectFirst(First::Member);
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
    HaveMembers(job, others);
    Pump(1);
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
};

}  // namespace factionpaneltest
