#pragma once
// The fixture of the chat panel and the chat room panel: the panel fixture (fake clocks, the
// real speech controller on the headless speech engine, every spoken line recorded) with the
// chat manager started on small chat tables, the two panels' sample layouts, the project
// services (the close of all panels, the speech getter), the voice-message controller on the fake
// voice kit, a stand-in of the channel panel, the texts as "t<id>" (so a line names its text
// ids), and one stand-in for the role, the guide's functions and the faction.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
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
#include "config/SocialTables.h"
#include "engine/Gestures.h"
#include "features/social/SocialModule.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/chat/ChatMsg.h"
#include "features/social/chat/ChatPanel.h"
#include "features/social/chat/ChatRoomPanel.h"
#include "features/social/team/TeamEvent.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TestPanels.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace chatpaneltest {

using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using social::ChatManager;

inline const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../../data/sample/layouts";

constexpr std::int64_t kMe = 1001;
constexpr int kStationRoom = 2;
constexpr int kFactionRooms = 2;

// The role, the functions of the guide and the faction as the chat panels ask them.
struct World : hub::IRole, hub::IGuide, hub::IFaction {
  std::set<int> closed;  // the functions not open
  bool guiding = false;
  int factionId = 12;
  int job = 4;
  std::vector<bool> control;  // every change of the role's control, in order
  std::int64_t RoleId() override { return kMe; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool on) override { control.push_back(on); }
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
  bool IsGuiding() override { return guiding; }
  int FactionId() override { return factionId; }
  int Job() override { return job; }
};

// The channel panel as the chat panel sees it: a panel of that name.
class FakeChannelPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "ChatChannelPanel";
};

inline std::string S(const std::string& s) {
  return "[speech] " + s;
}
// A number as speech reads it, as a numeral and digit by digit.
inline std::string N(int n) {
  return Utils::GetNumberTTSText(n);
}
inline std::string Digits(int n) {
  return Utils::GetNumberTTSText(n, true);
}

class ChatPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    std::vector<std::pair<int, std::string>> texts;
    using P = social::ChatPanel;
    using R = social::ChatRoomPanel;
    for (int id :
         {P::CHAT, P::CHAT_ROOM, P::CHAT_CHANNEL, P::WORLD_ROOM, P::FACTION_ROOM, P::TEAM_CHANNEL,
          P::FRIEND_CHANNEL, P::ROOM_FULL, P::FACTION_ROOM_1, P::FACTION_ROOM_2, P::ROOM_EMPTY,
          P::CHAT_NOT_OPEN, P::ENTER_FAILED, R::TTS_TIP_IN_BANNEDING, ChatManager::kTooSoonText,
          ProjectUtils::TTS_ALREADY_FIRST_PAGE, ProjectUtils::TTS_ALREADY_LAST_PAGE,
          ProjectUtils::TTS_CLOSE_PANEL})
      texts.push_back({id, "t" + std::to_string(id)});
    texts.push_back({P::ROOM_PEOPLE_NUM, "t2051 {0}"});
    texts.push_back({P::PAGE_NUMBER, "t3367 {0};"});
    texts.push_back({P::PAGE_COUNT, "t3374 {0}/{1}"});
    texts.push_back({R::TTS_ENTER_CHAT, "t2039 [{0}]"});
    SetStrings(texts);
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::FACTION_CHAT_ROOM_NUMBER_IN_STATION = kStationRoom;
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    faction.emplace(testsupport::kUse, world);
    Tables(3);
    ProjectUtils::Init();
    kit = testsupport::StartVoiceController(voice);
    ASSERT_NE(kit, nullptr);
    ui::ViewRegistry views;
    social::RegisterChatViews(views);
    views.AddView<FakeChannelPanel>();
    // The names open these classes again (an earlier test may have put others under them).
    ui::detail::UseViewClass(ui::ViewTypeOf<social::ChatPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<social::ChatRoomPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeChannelPanel>());
    for (const char* layout : {"ChatPanel.json", "ChatRoomPanel.json"}) {
      std::string className, error;
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    }
    WriteLayout(FakeChannelPanel::kName, uitest::PanelLayout(FakeChannelPanel::kName));
    uitest::Hooks::Reset();
    // The cool-downs count from start-up: the test starts well past them.
    Clock().SetReal(1000);
    Pump(2);
    kit->calls.clear();
    OnlineMgr::Reset();
  }

  void TearDown() override {
    Mgr().Reset();
    social::ChatEvents::Reset();
    ::ChatEvents::Reset();
    social::TeamEvent::Reset();
    uitest::Hooks::Reset();
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 0;
    C::FACTION_CHAT_ROOM_NUMBER_IN_STATION = 0;
    faction.reset();
    guide.reset();
    role.reset();
    PanelTest::TearDown();
  }

  // The chat tables with `worldRooms` rooms named "room<n>" (pinyin "room<n>-py"), the world
  // room limit at that count, and the chat manager started on them.
  void Tables(int worldRooms) {
    std::vector<cfg::ChatRoom> rooms;
    for (int i = 1; i <= worldRooms; ++i) {
      cfg::ChatRoom row;
      row.id = 100 + i;
      row.name = "room" + std::to_string(i);
      row.namePinYin = row.name + "-py";
      rooms.push_back(row);
    }
    cfg::ChatRoom::Load(tools::TableWriter::Write(rooms));
    cfg::ChatCfg limits;
    limits.id = 1;
    limits.worldRoomNum = worldRooms;
    limits.factionRoomNum = kFactionRooms;
    limits.chatChannelMaxMessage = 50;
    cfg::ChatCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCfg>{limits}));
    cfg::ChatCDCfg cd;
    cd.id = 1;
    cd.worldRoom = 10;
    cd.factionRoom = 5;
    cd.channel = 30;
    cfg::ChatCDCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChatCDCfg>{cd}));
    Mgr().Reset();
    social::ChatManagerInit();
  }

  static ChatManager& Mgr() { return ChatManager::Instance(); }
  static ViewManager& Views() { return ViewManager::GetInstance(); }
  social::ChatPanel* Panel() { return Views().GetView<social::ChatPanel>(); }
  social::ChatRoomPanel* Room() { return Views().GetView<social::ChatRoomPanel>(); }
  bool PanelShown() { return Views().IsShow<social::ChatPanel>(); }
  bool RoomShown() { return Views().IsShow<social::ChatRoomPanel>(); }

  // Opens the chat panel; what it said is kept for the test.
  void ShowPanel() {
    Views().ShowView<social::ChatPanel>();
    Pump();
  }

  // --- The player's gestures (Swipe and DoubleTap are the panel fixture's) ----------------
  // A two-finger swipe (left: the next page, right: the previous one).
  void TwoFingers(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f, 2);
    Pump(1);
  }
  // Moves the selection right (the next entry or bar) n times.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }

  // --- The server -------------------------------------------------------------------------
  // The rooms' people counts: world rooms, then faction rooms, as (room, people).
  void Counts(const std::vector<std::pair<int, int>>& worldRooms,
              const std::vector<std::pair<int, int>>& factionRooms = {}) {
    testsupport::Deliver<chat::msg::SGetRoomPeople>([&](chat::msg::SGetRoomPeople& m) {
      for (auto [room, people] : worldRooms) {
        chat::msg::RoomPeople r;
        r.roomNum = room;
        r.people = people;
        m.worldRoom.push_back(r);
      }
      for (auto [room, people] : factionRooms) {
        chat::msg::RoomPeople r;
        r.roomNum = room;
        r.people = people;
        m.factionRoom.push_back(r);
      }
    });
    Pump(2);
  }
  void EnteredWorld(int result, int room) {
    testsupport::Deliver<chat::msg::SEnterWorldChatRoom>([&](chat::msg::SEnterWorldChatRoom& m) {
      m.result = result;
      m.roomNum = room;
    });
    Pump(2);
  }
  void EnteredFaction(int result, int room) {
    testsupport::Deliver<chat::msg::SEnterFactionChatRoom>(
        [&](chat::msg::SEnterFactionChatRoom& m) {
          m.result = result;
          m.roomNum = room;
        });
    Pump(2);
  }
  // Where the server says the player chats now.
  void Where(int chatType, int room) {
    testsupport::Deliver<chat::msg::SChatInfo>([&](chat::msg::SChatInfo& m) {
      m.chatType = chatType;
      m.roomNum = room;
    });
  }
  void Banned(bool banned) {
    testsupport::Deliver<chat::msg::SFactionChatBannedStage>(
        [&](chat::msg::SFactionChatBannedStage& m) { m.banned = banned; });
  }

  // The clips fetched for playback since the last call; their downloads then fail, so the next
  // one may go.
  std::vector<std::string> Fetched() {
    auto out = kit->Args("DownloadRecordedFile");
    while (kit->Pending("DownloadRecordedFile") > 0) {
      kit->FinishDownload(audio::VoiceKit::Result::Failed);
      Pump(1);
    }
    kit->calls.clear();
    return out;
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IFaction, World>> faction;
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

}  // namespace chatpaneltest
