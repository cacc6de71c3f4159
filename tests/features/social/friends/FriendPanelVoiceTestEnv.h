#pragma once
// The fixture of the friend panel's message and shake levels: the friend panel's fixture with
// the project services (the sounds' and speech's getters, the reminders, the shake detector),
// the voice-message controller on the fake voice kit, the shake and matching sounds on the
// recording sound device, a chat that drops a message once it is heard, and a guide whose shake
// phase lets shakes through.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "features/social/friends/FriendTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/RecordedSounds.h"

namespace friendvoicetest {

using namespace friendtest;
using Chat = hub::ISocial::PrivateChat;
using Result = audio::VoiceKit::Result;

constexpr std::int64_t kAnn = 201, kBo = 202;
constexpr int kShakeSound = 6201, kMatchingSound = 6202;

// The chat manager drops a private message once it has been heard.
struct DroppingChat : FakeSocial {
  void ReadPrivateChat(std::int64_t roleId, std::int32_t time) override {
    FakeSocial::ReadPrivateChat(roleId, time);
    std::erase_if(chats[roleId], [time](const Chat& c) { return c.time == time; });
  }
};

// A running guide lets shakes through only in its shake phase: this one is in it.
struct ShakeGuide : FakeGuide {
  int GuidePhaseType() override { return ProjectUtils::GUIDE_PHASE_TYPE_SHAKE; }
};

class FriendVoiceTest : public FriendPanelTest {
 protected:
  void SetUp() override {
    FriendPanelTest::SetUp();
    social.reset();
    social.emplace(testsupport::kUse,
                   std::shared_ptr<FakeSocial>(std::make_shared<DroppingChat>()));
    guide.reset();
    guide.emplace(testsupport::kUse, std::shared_ptr<FakeGuide>(std::make_shared<ShakeGuide>()));
    // No team activities: a chosen friend's menu is his messages, details, duel and delete.
    Guide().teamActivities = false;
    using C = cfg::Consts;
    C::FRIEND_SHAKE_WAITING_TIME_LENGTH = 10;
    C::RECORD_MAX_TIME = 15000;
    C::AUDIO_CFG_ID_SHAKE = kShakeSound;
    C::AUDIO_CFG_ID_MATCHING = kMatchingSound;
    sounds.Install({kShakeSound, kMatchingSound});
    ProjectUtils::Init();
    kit = testsupport::StartVoiceController(voice);
    ASSERT_NE(kit, nullptr);
    // The manager's shake limit counts from start-up: the test starts well past it.
    Clock().SetReal(100);
    Pump(2);
    kit->calls.clear();
  }

  void TearDown() override {
    using C = cfg::Consts;
    C::FRIEND_SHAKE_WAITING_TIME_LENGTH = C::RECORD_MAX_TIME = 0;
    C::AUDIO_CFG_ID_SHAKE = C::AUDIO_CFG_ID_MATCHING = 0;
    testsupport::RecordedSounds::Uninstall();
    FriendPanelTest::TearDown();
  }

  FakeSocial& Inbox() { return **social; }
  // What the panel asked of the chat since the last call: the unheard marks forgotten, the
  // reminder's freezes, the messages marked heard and the messages sent, in that order.
  Lines ChatCalls() {
    FakeSocial& chat = Inbox();
    Lines out;
    for (std::int64_t id : chat.forgotten) out.push_back("forget(" + std::to_string(id) + ")");
    for (int i = 0; i < chat.hintHidden; ++i) out.push_back("hintIsHide");
    for (const auto& [id, time] : chat.read)
      out.push_back("read(" + std::to_string(id) + "," + std::to_string(time) + ")");
    for (const auto& [id, text, url] : chat.sent)
      out.push_back("send(" + std::to_string(id) + "," + text + "," + url + ")");
    chat.forgotten.clear();
    chat.hintHidden = 0;
    chat.read.clear();
    chat.sent.clear();
    return out;
  }
  FakeGuide& Guide() { return **guide; }

  testsupport::RecordedSounds sounds;
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

}  // namespace friendvoicetest
