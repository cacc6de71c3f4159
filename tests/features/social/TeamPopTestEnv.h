#pragma once
// The fixture of the team pop-up and team voice chat tests: the panel fixture (fake clocks, the
// real speech controller on the headless speech engine, every spoken line recorded) with the
// team's family, its manager started, the two panels' sample layouts, the pop-up queue, the
// texts as "t<id>" (so a line names its text ids), and one stand-in for the role, the world,
// the navigation and the guide that lets the queue show its pop-ups.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/social/SocialModule.h"
#include "features/social/team/TeamChatPanel.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamInvitePanel.h"
#include "features/social/team/TeamInviteViewContext.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace teampoptest {

using Lines = std::vector<std::string>;

inline const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr std::int64_t kMe = 1001;

// The role, the world and the guide as the queue and the panels ask them.
struct World : hub::IRole, hub::IWorld, hub::IGuide {
  bool guiding = false;
  int mapCfgId = 1;
  std::vector<bool> control;  // every change of the role's control, in order
  std::int64_t RoleId() override { return kMe; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool on) override { control.push_back(on); }
  int MapCfgId() override { return mapCfgId; }
  bool IsReady() override { return true; }
  bool IsGuiding() override { return guiding; }
};

inline team::msg::TeamMemberInfo Member(std::int64_t roleId, const std::string& name) {
  team::msg::TeamMemberInfo m;
  m.roleId = roleId;
  m.name = name;
  m.namePinyin = name;
  m.online = true;
  return m;
}

// A team of these members, led by `leader`.
inline team::msg::TeamInfo Team(std::int64_t teamId, std::int64_t leader,
                                std::vector<team::msg::TeamMemberInfo> members) {
  team::msg::TeamInfo t;
  t.teamId = teamId;
  t.leaderRoleId = leader;
  t.listMember = std::move(members);
  return t;
}

inline team::msg::SBeInvitedToTeam Invitation(std::int64_t teamId, const std::string& leaderName,
                                              std::int64_t leader = 7) {
  team::msg::SBeInvitedToTeam m;
  m.teamInfo = Team(teamId, leader, {Member(leader, leaderName), Member(leader + 1, "mate")});
  m.inviterRoleId = leader;
  return m;
}

inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

class TeamPopTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    std::vector<std::pair<int, std::string>> texts;
    using P = social::TeamInvitePanel;
    for (int id : {P::TTS_MENU_KICK_WANJIA, P::TTS_MENU_INVITE, P::TTS_JOIN_TEAM, P::TTS_MENU_DEC,
                   P::TTS_HAVE_TEAM, P::TTS_INVITE_NO_ANSWER, P::TTS_INVITE_FAILED})
      texts.push_back({id, "t" + std::to_string(id)});
    for (int code = 0; code <= 14; ++code) {
      const int id = P::AnswerTextId(code);
      texts.push_back({id, "t" + std::to_string(id)});
    }
    SetStrings(texts);
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
    cfg::Consts::TEAM_MAX_MEMBER = 4;
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    worldProvider.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    ui::ViewRegistry views;
    social::RegisterTeamViews(views);
    // The names open the real panels again (an earlier test may have put stand-ins under them).
    ui::detail::UseViewClass(ui::ViewTypeOf<social::TeamChatPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<social::TeamInvitePanel>());
    for (const char* layout : {"TeamInvitePanel.json", "TeamChatPanel.json"}) {
      std::string className, error;
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    }
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    Mgr().Reset();
    social::TeamMgrInit();
    OnlineMgr::Reset();
  }

  void TearDown() override {
    Mgr().Reset();
    social::TeamEvent::Reset();
    ViewQueue::Reset();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TEAM_MAX_MEMBER = 0;
    guide.reset();
    worldProvider.reset();
    role.reset();
    PanelTest::TearDown();
  }

  static social::TeamMgr& Mgr() { return social::TeamMgr::Instance(); }
  static ViewManager& Views() { return ViewManager::GetInstance(); }

  // A server message through its handler list, as the connection delivers it, then frames.
  template <class M>
  void Deliver(const M& m, int frames = 4) {
    auto copy = std::make_shared<M>(m);
    copy->handle();
    Pump(frames);
  }
  // The player's own team (teamId above 0) or none.
  void InTeam(std::int64_t teamId = 50) {
    team::msg::STeam m;
    if (teamId > 0) m.teamInfo = Team(teamId, kMe, {Member(kMe, "me"), Member(2002, "pal")});
    Deliver(m);
  }

  social::TeamInvitePanel* Popup() { return Views().GetView<social::TeamInvitePanel>(); }
  bool PopupShown() { return Views().IsShow<social::TeamInvitePanel>(); }
  social::TeamChatPanel* Chat() { return Views().GetView<social::TeamChatPanel>(); }
  bool ChatShown() { return Views().IsShow<social::TeamChatPanel>(); }

  void Swipe(engine::SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldProvider;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  ViewQueue* queue = nullptr;
};

}  // namespace teampoptest
