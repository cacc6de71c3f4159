#pragma once
// The friend panel's fixture: the panel fixture (fake clocks, fake speech, views, the panel's
// layout from the sample) with the friend and team managers joined to their families, the role,
// the guide and the private chats as fakes in the hub, stand-ins of the panels the friend panel
// opens (the combat comparison, the team voice chat), short texts for every id the panel speaks,
// and helpers that build players, feed the server's friend messages and read what was sent.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/SocialProvider.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "features/social/friends/FriendPanel.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "hub/ChatEvents.h"
#include "hub/IGuide.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace friendtest {

using Lines = std::vector<std::string>;
using P = social::FriendPanel;
using D = engine::SwipeDirection;
using Friend = friend_::msg::Friend;
using social::FriendManager;
using social::TeamMgr;
using Level = P::FriendMenu;

// The player's role id.
constexpr std::int64_t kMe = 100;
// The hint sound that marks a player with private messages.
constexpr int kHintAudio = 77;

struct FakeRole : hub::IRole {
  int map = 0;
  std::vector<bool> control;
  std::int64_t RoleId() override { return kMe; }
  int MapCfgId() override { return map; }
  std::string GetMenPai(int menPai, bool isTTS) override {
    return (isTTS ? "spoken school" : "school") + std::to_string(menPai);
  }
  std::string GetSex(bool isMale, bool isTTS) override {
    return std::string(isTTS ? "spoken " : "") + (isMale ? "male" : "female");
  }
  void EnableRoleController(bool on) override { control.push_back(on); }
};

struct FakeGuide : hub::IGuide {
  bool teamActivities = true;
  bool guiding = false;
  int continued = 0;
  bool IsAreaOpen(Area area) override { return area != Area::ActivityTeam || teamActivities; }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
};

// The friend questions from the friend manager (the real provider); the private chats and the
// chat requests as the test sets them, every call recorded.
struct FakeSocial : social::SocialProvider {
  std::map<std::int64_t, std::vector<PrivateChat>> chats;
  std::set<std::int64_t> unheard;
  bool sends = true;
  int hintHidden = 0;
  std::vector<std::int64_t> forgotten;
  std::vector<std::pair<std::int64_t, std::int32_t>> read;
  std::vector<std::tuple<std::int64_t, std::string, std::string>> sent;

  std::vector<PrivateChat> GetOneFriendChat(std::int64_t roleId) override {
    auto it = chats.find(roleId);
    return it == chats.end() ? std::vector<PrivateChat>{} : it->second;
  }
  bool HadMessageFrom(std::int64_t roleId) override { return unheard.count(roleId) > 0; }
  void ForgetHadMessage(std::int64_t roleId) override {
    forgotten.push_back(roleId);
    unheard.erase(roleId);
  }
  void HintPanelIsHide() override { ++hintHidden; }
  void ReadPrivateChat(std::int64_t roleId, std::int32_t time) override {
    read.emplace_back(roleId, time);
  }
  bool SendPrivateChat(std::int64_t roleId, const std::string& text,
                       const std::string& url) override {
    sent.emplace_back(roleId, text, url);
    return sends;
  }
};

// The spouse as the test sets it.
struct FakeRelations : hub::IRelations {
  std::int64_t spouse = 0;
  std::int64_t SpouseId() override { return spouse; }
};

// The combat comparison as the friend panel sees it: a panel of that name that keeps its
// parameter.
class FakeCombatPanel : public ui::View {
 public:
  static constexpr const char* kName = "OtherRoleCombatPanel";
  std::any param;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& p, ui::ViewType, ui::ViewType) override { param = p; }
};

class FakeTeamChatPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "TeamChatPanel";
};

// A player record as the server sends it.
inline Friend Player(std::int64_t id, const std::string& name, int level = 30, bool online = true) {
  Friend f;
  f.roleId = id;
  f.name = name;
  f.namePinYin = name + "-py";
  f.level = level;
  f.online = online;
  f.sex = 1;
  f.menpai = 2;
  f.factionId = 5;
  f.factionName = "Clan";
  f.factionNamePinyin = "clan-py";
  return f;
}

// `n` players with ids from `firstId`, named "p<id>", each one level below the one before (so
// the friend list's order is the order of the ids).
inline std::vector<Friend> Players(int n, std::int64_t firstId = 1000) {
  std::vector<Friend> out;
  for (int i = 0; i < n; ++i)
    out.push_back(Player(firstId + i, "p" + std::to_string(firstId + i), 90 - i));
  return out;
}

inline std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

class FriendPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    role.emplace();
    guide.emplace();
    social.emplace();
    relations.emplace();
    ui::ViewRegistry views;
    social::RegisterFriendViews(views);
    views.AddView<FakeCombatPanel>();
    views.AddView<FakeTeamChatPanel>();
    // The names open these classes again (an earlier test may have put others under them).
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeCombatPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeTeamChatPanel>());
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../../data/sample/layouts";
    for (const char* name : {"FriendPanel", "OtherRoleCombatPanel"}) {
      std::string className, error;
      ASSERT_TRUE(tools::LayoutSource::Build(layouts / (std::string(name) + ".json"),
                                             dir / "package", &className, &error))
          << error;
    }
    WriteLayout(FakeTeamChatPanel::kName, uitest::PanelLayout(FakeTeamChatPanel::kName));
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::MAX_FRIEND_NUM = 5;
    C::TEAM_MAX_MEMBER = 3;
    C::AUDIO_CFG_ID_HINT = kHintAudio;
    SetStrings(Texts());
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    FriendManager::Instance().Reset();
    social::FriendManagerInit();
    TeamMgr::Instance().Reset();
    social::TeamMgrInit();
    uitest::Hooks::Reset();
  }

  void TearDown() override {
    FriendManager::Instance().Reset();
    TeamMgr::Instance().Reset();
    social::FriendEvent::Reset();
    ::FriendEvent::Reset();
    social::TeamEvent::Reset();
    ::TeamEvent::Reset();
    ChatEvents::Reset();
    uitest::Hooks::Reset();
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::MAX_FRIEND_NUM = 0;
    C::TEAM_MAX_MEMBER = 0;
    C::AUDIO_CFG_ID_HINT = 0;
    social.reset();
    relations.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // A short text for every id the panel speaks: the constant's meaning in a few words.
  static std::vector<std::pair<int, std::string>> Texts() {
    return {{P::TTS_LEVEL, "lv"},
            {P::TTS_FRIEND_LIST, "friends"},
            {P::TTS_RECOMMEND_LIST, "recommended"},
            {P::TTS_APPLY_LIST, "applications"},
            {P::TTS_APPLY_FRIEND, "apply"},
            {P::TTS_SHOW_DETAIL, "details"},
            {P::TTS_INVATE_TEAM, "invite to team"},
            {P::TTS_APPLY_TEAM, "join his team"},
            {P::TTS_FRIEND_MENU, "friend menu"},
            {P::TTS_ADD_FRIEND, "add friends"},
            {P::TTS_MESSAGE, "messages"},
            {P::TTS_DELETE_FRIEND, "delete"},
            {P::TTS_FIGHT, "duel"},
            {P::TTS_AGREE_APPLY, "agree"},
            {P::TTS_REFUSE_APPLY, "refuse"},
            {P::TTS_NULL_FRIEND, "no friends"},
            {P::TTS_NULL_RECOMMEND, "no recommendations"},
            {P::TTS_NULL_APPLY, "no applications"},
            {P::TTS_TIP_FOR_MESSAGE, "hold to record"},
            {P::TTS_TIP_CONFIRM_DELETE, "delete {0}?"},
            {P::TTS_ACCURATE_SEARCH, "search"},
            {P::TTS_YOUR_FRIEND_LIST, "your friends"},
            {P::TTS_YOUR_CAN_FRIEND_LIST, "you may add"},
            {P::TTS_BLACK_LIST, "black list"},
            {P::TTS_CANCEL_BLACK, "unblock"},
            {P::TTS_SHAKE, "shake"},
            {P::TTS_WANT_TO_FRIEND_LIST, "they want you"},
            {P::TTS_TIP_NULL_FACTION, "no faction"},
            {P::TTS_TIP_INVITE_TEAM, ",gather at {0}"},
            {P::TTS_TIP_APPLY_TEAM, "join?"},
            {P::TTS_INTERACTION, "couple"},
            {P::TTS_MY_FULL, "my list full"},
            {P::TTS_OTHER_FULL, "their list full"},
            {P::TTS_TIP_YOURTEAM_FULL, "team full"},
            {P::TTS_TIP_REMOVE_BLACK_SUCCEED, "unblocked"},
            {P::TTS_YOU_HAVE_TEAM, "you have a team"},
            {P::TTS_FRIEND_NOT_ONLINE, "offline"},
            {P::TTS_ALREADY_FRIEND, "already friends"},
            {P::TTS_TIP_ROLEID_NOT_EXIST, "no such role"},
            {P::TTS_TIP_SEARCH_SUCCEED, "found"},
            {P::TTS_TIP_DOUBLE_APPLY, "double tap to apply"},
            {P::TTS_TIP_APPLY_SUCCEED, "applied"},
            {P::TTS_TIP_AGREE_SUCCEED, "now friends with {0}"},
            {P::TTS_TIP_REFUSE_SUCCEED, "refused {0}"},
            {P::TTS_TIP_REMOVE_SUCCEED, "deleted"},
            {P::TTS_OTHER_APPLY_FULL, "their applications full"},
            {P::TTS_TIP_FIGHT_APPLY_SEND, "duel asked"},
            {P::TTS_NOT_BLACK, "nobody blocked"},
            {P::TTS_TIP_NOT_ONLINE, "duel: offline"},
            {P::TTS_TIP_INTEAM, "duel: in team"},
            {P::TTS_TIP_NOT_FRIEND, "duel: not a friend"},
            {P::TTS_TIP_INTASK, "duel: in task"},
            {P::TTS_TIP_INACTIVITY, "duel: in activity"},
            {P::TTS_TIP_INBATTLE, "duel: in battle"},
            {P::TTS_TIP_ROLEID_IS_NOT_MYSELF, "not yourself"},
            {P::TTS_TIP_TEAM_NOT_EXIST, "no such team"},
            {P::TTS_TIP_IN_YOUR_TEAM, "already in your team"},
            {P::TTS_SELF_IN_TEAM, "duel: you in team"},
            {P::TTS_SELF_IN_BATTLE, "duel: you in battle"},
            {P::TTS_SELF_IN_TASK, "duel: you in task"},
            {P::TTS_SELF_IN_ACTIVITY, "duel: you in activity"},
            {P::APPLY_TEAM, "team asked"},
            {P::TTS_TEAM_FULL, "his team full"},
            {P::TTS_FRIEND_REQUEST_NOT_SENT, "not sent"},
            {P::TTS_FRIEND_REQUEST_FAILED, "failed"},
            {P::TTS_FRIEND_NO_REPLY, "no reply"},
            {P::TTS_PLAY_FAIL, "play failed"},
            {P::TTS_NO_MESSAGE, "no message"},
            {P::TTS_TIP_SEND_SUCCEED, "sent"},
            {P::TTS_TIP_MESSAGE_FULL, "messages full {0}"},
            {P::TTS_MESSAGE_SUFFIX, "message"},
            {P::TTS_TIP_PLEASE_SHAKE, "please shake"},
            {P::TTS_TIP_START_MATCHING, "start matching"},
            {P::TTS_TIP_MATCHING_SUCCEED, "matched"},
            {P::TTS_TIP_MATCHING_FAIL, "nobody found"},
            {P::TTS_TIP_MATCHING, "matching"},
            {P::TTS_TIP_NEXT_MATCH, "shake again"},
            {P::TTS_TIP_WAIT_TO_SHAKE, "wait {0}"},
            {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
            {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
            {ProjectUtils::TTS_PAGE, "page {0}"},
            {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}};
  }

  // --- The server's friend messages, through the handler lists as the network delivers them --
  static void HaveFriends(const std::vector<Friend>& friends) {
    friend_::msg::SFriends m;
    m.friends = friends;
    m.handle();
  }
  static void HaveApplications(const std::vector<Friend>& players) {
    friend_::msg::SFriendApplications m;
    m.friendApplications = players;
    m.handle();
  }
  static void HaveRecommends(const std::vector<Friend>& players) {
    friend_::msg::SFriendRecommends m;
    m.friendRecommends = players;
    m.handle();
  }
  static void HaveBlacks(const std::vector<Friend>& players) {
    friend_::msg::SBlackList m;
    m.blacks = players;
    m.handle();
  }
  static void InviteAnswer(std::int64_t roleId, int result) {
    friend_::msg::SInviteFriend m;
    m.friendRoleId = roleId;
    m.result = result;
    m.handle();
  }
  static void OtherRemovedMe(std::int64_t roleId) {
    friend_::msg::SOtherRemoveYou m;
    m.friendRoleId = roleId;
    m.handle();
  }
  static void Removed(std::int64_t roleId) {
    friend_::msg::SRemoveFriend m;
    m.friendRoleId = roleId;
    m.handle();
  }
  static void PkAnswer(int result) {
    friend_::msg::SFriendPk m;
    m.result = result;
    m.handle();
  }
  static void SearchAnswer(bool found, const Friend& player = {}) {
    friend_::msg::SSearchFriendId m;
    m.result = found;
    m.friend_ = player;
    m.handle();
  }
  // The player's team: the player leads these others.
  static void HaveTeam(const std::vector<std::int64_t>& others) {
    team::msg::STeam m;
    m.teamInfo.teamId = 9;
    m.teamInfo.leaderRoleId = kMe;
    team::msg::TeamMemberInfo me;
    me.roleId = kMe;
    me.name = "me";
    me.online = true;
    m.teamInfo.listMember.push_back(me);
    for (std::int64_t id : others) {
      team::msg::TeamMemberInfo o;
      o.roleId = id;
      o.name = "m" + std::to_string(id);
      o.online = true;
      m.teamInfo.listMember.push_back(o);
    }
    m.handle();
  }

  // --- The panel -------------------------------------------------------------------------------
  // Opens the panel afresh with that opening (hidden first when it shows); what the opening
  // asked the server is forgotten.
  void Show(P::Menu menu = P::Menu::Menu) {
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    ViewManager::GetInstance().ShowView(P::kName, -1, menu);
    Pump();
    OnlineMgr::Reset();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, 0, 1, 0, 0, seconds, d});
    Pump(1);
  }
  // A two-finger swipe (left: the next page, right: the previous one).
  void TwoFingers(D d) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::TwoFingerSwipeEnd, 0, 2, 0, 0, 0.05f, d});
    Pump(1);
  }
  // Moves the selection right (the next entry or bar) n times.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // Moves the selection to entry `index` of the level from its first entry, then taps twice.
  void Choose(int index) {
    Steps(index);
    DoubleTap();
  }
  // Ends the speech now being said and lets its follow-up run.
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  // The shown and the spoken text of the selected entry.
  std::string SelectedTTS() {
    const auto& tts = Panel()->MenuTTS();
    const int i = [&] {
      switch (Panel()->Level()) {
        case Level::FirstMenu:
          return Panel()->FirstIndex();
        case Level::SecondMenu:
          return Panel()->SecondIndex();
        case Level::ThirdMenu:
          return Panel()->ThirdIndex();
        default:
          return Panel()->FourthIndex();
      }
    }();
    return i >= 0 && i < static_cast<int>(tts.size()) ? tts[static_cast<std::size_t>(i)] : "";
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }

  std::optional<engine::LogRecorder> log;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
  std::optional<testsupport::FakeProvider<hub::IRelations, FakeRelations>> relations;
};

}  // namespace friendtest
