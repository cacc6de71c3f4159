#pragma once
// The fixture of the friend panel's message and shake levels: the panel fixture (fake clocks,
// fake speech, gestures) with the real friend panel on its sample layout, the friend manager
// joined to its family and holding the friends a test gives, the role, the guide and the chat's
// private messages as fakes in the hub, the voice-message controller on the fake voice kit, the
// shake and matching sounds on the recording sound device, and short texts for every id the two
// levels and the way to them speak.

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
#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "features/social/friends/FriendPanel.h"
#include "features/social/team/TeamMgr.h"
#include "hub/ChatEvents.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/RecordedSounds.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace friendvoicetest {

using Lines = std::vector<std::string>;
using P = social::FriendPanel;
using D = engine::SwipeDirection;
using Chat = hub::ISocial::PrivateChat;
using Result = audio::VoiceKit::Result;

constexpr std::int64_t kMe = 100, kAnn = 201, kBo = 202;
constexpr int kShakeSound = 6201, kMatchingSound = 6202;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  void EnableRoleController(bool) override {}
};

struct FakeGuide : hub::IGuide {
  bool open = true;  // the friend function
  bool guiding = false;
  int continued = 0;
  bool IsFunctionOpen(int) override { return open; }
  // No team activities: the chosen friend's menu is Message, details, duel, delete.
  bool IsAreaOpen(Area) override { return false; }
  bool IsGuiding() override { return guiding; }
  // A running guide lets shakes through only in its shake phase.
  int GuidePhaseType() override { return ProjectUtils::GUIDE_PHASE_TYPE_SHAKE; }
  void Continue() override { ++continued; }
};

// The chat manager's private messages as the panel asks for them; a message read is dropped.
struct FakeChat : hub::ISocial {
  std::map<std::int64_t, std::vector<Chat>> chats;
  std::set<std::int64_t> unheard;
  Lines calls;
  std::vector<Chat> GetOneFriendChat(std::int64_t roleId) override {
    auto it = chats.find(roleId);
    return it == chats.end() ? std::vector<Chat>{} : it->second;
  }
  bool HadMessageFrom(std::int64_t roleId) override { return unheard.count(roleId) > 0; }
  void ForgetHadMessage(std::int64_t roleId) override {
    unheard.erase(roleId);
    calls.push_back("forget(" + std::to_string(roleId) + ")");
  }
  void HintPanelIsHide() override { calls.push_back("hintIsHide"); }
  void ReadPrivateChat(std::int64_t roleId, std::int32_t time) override {
    calls.push_back("read(" + std::to_string(roleId) + "," + std::to_string(time) + ")");
    auto& list = chats[roleId];
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->time == time) {
        list.erase(it);
        break;
      }
  }
  bool SendPrivateChat(std::int64_t roleId, const std::string& text,
                       const std::string& url) override {
    calls.push_back("send(" + std::to_string(roleId) + "," + text + "," + url + ")");
    return true;
  }
  Lines Calls() {
    Lines out;
    out.swap(calls);
    return out;
  }
};

inline friend_::msg::Friend Player(std::int64_t id, const std::string& name, int level = 30) {
  friend_::msg::Friend f;
  f.roleId = id;
  f.name = name;
  f.level = level;
  f.online = true;
  f.sex = 1;
  return f;
}

inline std::string S(const std::string& s) {
  return "[speech] " + s;
}
inline std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

class FriendVoiceTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    role.emplace();
    guide.emplace();
    chat.emplace();
    ui::ViewRegistry views;
    social::RegisterFriendViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../../data/sample/layouts";
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(layouts / "FriendPanel.json", dir / "package",
                                           &className, &error))
        << error;
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::MAX_FRIEND_NUM = 50;
    C::FRIEND_SHAKE_WAITING_TIME_LENGTH = 10;
    C::RECORD_MAX_TIME = 15000;
    C::AUDIO_CFG_ID_SHAKE = kShakeSound;
    C::AUDIO_CFG_ID_MATCHING = kMatchingSound;
    sounds.Install({kShakeSound, kMatchingSound});
    // The project services (the sounds' and speech's getters, the reminders, the shake).
    ProjectUtils::Init();
    SetStrings(Texts());
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });

    auto* go = engine::SceneObject::CreateHiddenPersistent("Voice");
    voice = &go->AddComponent<VoiceMessageController>();
    auto k = std::make_unique<testsupport::FakeVoiceKit>();
    kit = k.get();
    voice->SetKit(std::move(k));
    voice->SetSettings({"123456789", "0123456789abcdef0123456789abcdef", "udp://voice.test:8700"});
    engine::Engine::SetFocus(true);
    voice->Init("device-1");
    ASSERT_TRUE(voice->IsAvailable());
    kit->FinishKey(Result::Success);

    social::FriendManager::Instance().Reset();
    social::FriendManager::Instance().Init();
    social::TeamMgr::Instance().Reset();
    // The manager's shake limit counts from start-up: the test starts well past it.
    Clock().SetReal(100);
    Pump(2);
    kit->calls.clear();
  }

  void TearDown() override {
    social::FriendManager::Instance().Reset();
    social::TeamMgr::Instance().Reset();
    social::FriendEvent::Reset();
    ChatEvents::Reset();
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = C::SYNTHESIS_DELAY_TIME_VERY_LONG = C::MAX_FRIEND_NUM = 0;
    C::FRIEND_SHAKE_WAITING_TIME_LENGTH = C::RECORD_MAX_TIME = 0;
    C::AUDIO_CFG_ID_SHAKE = C::AUDIO_CFG_ID_MATCHING = 0;
    testsupport::RecordedSounds::Uninstall();
    chat.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  static std::vector<std::pair<int, std::string>> Texts() {
    return {{P::TTS_LEVEL, " level"},
            {P::TTS_FRIEND_LIST, "friends"},
            {P::TTS_ADD_FRIEND, "add friend"},
            {P::TTS_BLACK_LIST, "black list"},
            {P::TTS_FRIEND_MENU, "friend menu"},
            {P::TTS_YOUR_FRIEND_LIST, "your friends"},
            {P::TTS_RECOMMEND_LIST, "recommended"},
            {P::TTS_SHAKE, "shake"},
            {P::TTS_ACCURATE_SEARCH, "search"},
            {P::TTS_APPLY_LIST, "applications"},
            {P::TTS_MESSAGE, "messages"},
            {P::TTS_SHOW_DETAIL, "details"},
            {P::TTS_FIGHT, "duel"},
            {P::TTS_DELETE_FRIEND, "delete"},
            {P::TTS_APPLY_FRIEND, "apply"},
            {P::TTS_TIP_FOR_MESSAGE, "messages of the friend"},
            {P::TTS_FRIEND_REQUEST_NOT_SENT, "not sent"},
            {P::TTS_FRIEND_NO_REPLY, "no reply"},
            {P::TTS_PLAY_FAIL, "play failed"},
            {P::TTS_NO_MESSAGE, "no message"},
            {P::TTS_TIP_SEND_SUCCEED, "sent"},
            {P::TTS_TIP_MESSAGE_FULL, "full at {0}"},
            {P::TTS_MESSAGE_SUFFIX, "message"},
            {P::TTS_TIP_PLEASE_SHAKE, "please shake"},
            {P::TTS_TIP_START_MATCHING, "start matching"},
            {P::TTS_TIP_MATCHING_SUCCEED, "found"},
            {P::TTS_TIP_MATCHING_FAIL, "nobody found"},
            {P::TTS_TIP_MATCHING, "matching"},
            {P::TTS_TIP_NEXT_MATCH, "shake again"},
            {P::TTS_TIP_WAIT_TO_SHAKE, "wait {0} seconds"}};
  }

  // The friend list the server sends.
  static void Friends(const std::vector<friend_::msg::Friend>& friends) {
    friend_::msg::SFriends m;
    m.friends = friends;
    m.handle();
  }

  void Show() {
    ViewManager::GetInstance().ShowView(P::kName);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, 0, 1, 0, 0, seconds, d});
    Pump(1);
  }
  // Ends the speech now being said and lets its follow-up run.
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  FakeChat& Inbox() { return **chat; }
  FakeGuide& Guide() { return **guide; }

  std::optional<engine::LogRecorder> log;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeChat>> chat;
  testsupport::RecordedSounds sounds;
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

}  // namespace friendvoicetest
