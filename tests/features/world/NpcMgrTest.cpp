/*
 * Feeds the NPC manager decoded server messages through their static handlers and checks the
 * tables, events and dialogue calls that result. The config tables are loaded before the manager
 * is initialised, since its chat map is built from them. Fakes for the dialogue controller and the
 * tasks sit in the hub, and they and the event listeners write to one call log that keeps growing
 * through a test, so a count covers everything since the log was last cleared. The request test
 * alone logs in and talks to the test server; the others need no connection.
 */
#include "app/Utils.h"
#include "client/Modules.h"
#include "config/MapEnums.h"
#include "features/role/RoleTestEnv.h"
#include "features/world/MapMgr.h"
#include "features/world/NpcMgr.h"
#include "features/world/WorldModule.h"
#include "hub/IDialogues.h"
#include "hub/ITasks.h"

namespace roletest {
namespace npc_mgr_test {

namespace {

using npc::msg::NpcInfo;
using npc::msg::NpcServiceInfo;

// The dialogue tree controller: the trees registered (playing) and what was asked of it.
class RecordingDialogues : public hub::IDialogues {
 public:
  // Nothing leaves this set by itself except through Stop. A test that wants a tree to have
  // finished clears the set by hand, and until then the manager sees that tree as playing.
  std::set<int> registered;
  bool IsRegistered(int id) override { return registered.count(id) != 0; }
  // Stopping a tree that is not registered leaves no entry, so a "stop 601" in the log proves that
  // 601 was playing at that moment.
  void Stop(int id) override {
    if (registered.erase(id) != 0) Call("stop " + std::to_string(id));
  }
  void PlayDialog(int id) override {
    registered.insert(id);
    Call("play " + std::to_string(id));
  }
};

// The task dialogues the tasks offer at each NPC.
class RecordingTasks : public hub::ITasks {
 public:
  // An NPC without an entry and one with an entry of 0 answer alike: no task dialogues.
  std::map<int, int> dialogues;
  int NpcTaskLogicTreeCount(int npcCfgId) override {
    auto it = dialogues.find(npcCfgId);
    return it == dialogues.end() ? 0 : it->second;
  }
};

NpcInfo Info(int id, std::vector<NpcServiceInfo> services = {}) {
  NpcInfo info;
  info.npcCfgId = id;
  info.listService = std::move(services);
  return info;
}
const NpcServiceInfo kStation{cfg::NpcServiceType::Station, 0};
const NpcServiceInfo kBattle{cfg::NpcServiceType::Battle, 50};

// The map id matters most here: a station NPC counts for the map in its row, whichever map the
// server's message is about.
cfg::NpcCfg Npc(int id, int mapCfgId) {
  cfg::NpcCfg n;
  n.id = id;
  n.mapCfgId = mapCfgId;
  return n;
}
cfg::NpcChatCfg Chat(int id, int spotCfgId, std::vector<int32_t> trees) {
  cfg::NpcChatCfg c;
  c.id = id;
  c.spotCfgId = spotCfgId;
  c.listLogicTreeCfgId = std::move(trees);
  return c;
}

// Maps 1, 2 and 3 are main maps, 4 is not. NPCs 10 and 11 stand on map 1, 20 on map 2, 30 on
// map 3. Spots 200 and 201 are dialog spots, 202 is not.
class NpcMgrTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    // The client decodes the npc family too.
    online::AllMsgs::AddFamily(&world::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();

    std::vector<cfg::MapCfg> maps = {Map(1, "town"), Map(2, "field"), Map(3, "hill"),
                                     Map(4, "inner")};
    // Indexes 0 to 2 are the rows with ids 1 to 3. Row 4 is left unmarked, so that opening a
    // station there can be refused.
    for (int i = 0; i < 3; ++i) maps[static_cast<std::size_t>(i)].ifMainMap = true;
    cfg::MapCfg::Load(tools::TableWriter::Write(maps));
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{
        Spot(200, 1, cfg::SpotType::Dialog), Spot(201, 1, cfg::SpotType::Dialog),
        Spot(202, 1, cfg::SpotType::Normal)}));
    cfg::NpcCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::NpcCfg>{Npc(10, 1), Npc(11, 1), Npc(20, 2), Npc(30, 3)}));
    LoadChats({Chat(1, 200, {501, 502, 503}), Chat(2, 201, {601})});

    // The fixture and the hub share each fake, so a test can change its answers while the manager
    // is using it.
    dialogues = std::make_shared<RecordingDialogues>();
    tasks = std::make_shared<RecordingTasks>();
    hub::Hub::Install<hub::IDialogues>(dialogues, "test");
    hub::Hub::Install<hub::ITasks>(tasks, "test");
    // The listeners turn events into log entries such as "show 20" and "hide 20", so tests can
    // check them like the dialogue calls.
    NpcEvent::OnGetNpcInfos.Add([] { Call("npcInfos"); });
    NpcEvent::OnSetNpcActive.Add(
        [](int id, bool active) { Call((active ? "show " : "hide ") + std::to_string(id)); });
    world::NpcMgrInit();
    // Whatever the set-up itself logged is dropped, so each test counts from zero.
    Record::calls.clear();
  }

  // The tables are static and would otherwise carry their rows into the next test.
  void TearDown() override {
    cfg::NpcCfg::Reset();
    cfg::NpcChatCfg::Reset();
    RoleTest::TearDown();
  }

  // Loading changes the table alone. The manager's map from spot to chat follows when
  // world::NpcMgrInit runs again, so a test with its own rows calls that next.
  static void LoadChats(const std::vector<cfg::NpcChatCfg>& rows) {
    cfg::NpcChatCfg::Load(tools::TableWriter::Write(rows));
  }

  // The message is for map 1 even when the infos name NPCs whose rows are on other maps. Raise
  // runs the handler before it returns, so the result can be checked on the next line.
  static void List(std::vector<NpcInfo> infos) {
    npc::msg::SNpcInfos m;
    m.mapCfgId = 1;
    m.setNpcInfo = std::move(infos);
    npc::msg::SNpcInfos::handler.Raise(m);
  }
  // The two lists are independent: a map can be open without a station NPC, and a station NPC's
  // map need not be open.
  static void Stations(std::vector<int32_t> npcs, std::vector<int32_t> maps) {
    npc::msg::SStationNpcs m;
    m.setNpcCfgId = std::move(npcs);
    m.setStationMapCfgId = std::move(maps);
    npc::msg::SStationNpcs::handler.Raise(m);
  }
  static void Open(std::vector<int32_t> maps) {
    npc::msg::SOpenStationMaps m;
    m.setStationMapCfgId = std::move(maps);
    npc::msg::SOpenStationMaps::handler.Raise(m);
  }
  static void Add(NpcInfo info) {
    npc::msg::SAddNpc m;
    m.npcInfo = std::move(info);
    npc::msg::SAddNpc::handler.Raise(m);
  }
  static void Update(NpcInfo info) {
    npc::msg::SUpdateNpc m;
    m.npcInfo = std::move(info);
    npc::msg::SUpdateNpc::handler.Raise(m);
  }
  static void Remove(int id) {
    npc::msg::SRemoveNpc m;
    m.npcCfgId = id;
    npc::msg::SRemoveNpc::handler.Raise(m);
  }

  // The next frame of type M the client sends (frames of other types before it are skipped).
  template <class M>
  std::shared_ptr<M> NextSent() {
    // A null result means either a frame of another type or no frame at all. LastFrame tells them
    // apart: with no frame there is nothing more to skip and the search ends. The limit of eight
    // keeps a client that goes on sending other frames from holding the test forever.
    for (int i = 0; i < 8; ++i) {
      if (auto m = ExpectWhilePumping<M>()) return m;
      if (!server.LastFrame()) break;
    }
    return nullptr;
  }

  NpcMgr& Npcs() { return NpcMgr::Instance(); }

  std::shared_ptr<RecordingDialogues> dialogues;
  std::shared_ptr<RecordingTasks> tasks;
};

TEST_F(NpcMgrTest, ANewListReplacesTheMapsNpcsAndItsFirstStationNpcIsTheStation) {
  NpcMgr& n = Npcs();
  Stations({20}, {2});
  // Id order and wire order disagree here: 10 is the lowest station NPC, but 11 comes first. The
  // Station service of 11 stands second in its list, so looking at first services alone would miss
  // it. 30 comes with a battle and then bare, so an empty service list shows that the later info
  // won.
  List({Info(30, {kBattle}), Info(11, {kBattle, kStation}), Info(10, {kStation}), Info(30)});
  EXPECT_EQ(n.GetNpcCfgIdList(), (std::vector<int>{10, 11, 30}));
  EXPECT_EQ(n.StationNpcCfgId(), 11) << "the first station NPC in wire order";
  ASSERT_NE(n.GetNpcInfo(30), nullptr);
  EXPECT_TRUE(n.GetNpcInfo(30)->listService.empty()) << "a repeated id keeps the later info";
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[NpcMgr.OnSNpcInfos] repeated npcCfgId=30"));
  EXPECT_EQ(n.GetNpcInfo(99), nullptr);
  // One event is raised for the whole list, not one for each NPC, and the repeated id does not
  // suppress it.
  EXPECT_EQ(CallsStartingWith("npcInfos").size(), 1u);

  // An empty list is valid: the map has no NPCs and no station NPC; the station tables stay.
  List({});
  EXPECT_TRUE(n.GetNpcCfgIdList().empty());
  EXPECT_EQ(n.StationNpcCfgId(), 0);
  EXPECT_EQ(n.GetNpcInfo(10), nullptr);
  EXPECT_EQ(n.GetStationNpcCfgId(2), 20);
  EXPECT_EQ(n.StationMapCfgIdList(), std::vector<int>{2});
  EXPECT_EQ(CallsStartingWith("npcInfos").size(), 2u);
}

TEST_F(NpcMgrTest, StationListsKeepOneNpcPerMapAndTheOpenMapsAscending) {
  NpcMgr& n = Npcs();
  MapMgr::Install();
  // NPCs 10 and 11 both belong to map 1, 20 to map 2, and 77 has no row. The maps 3, 1, 3 come out
  // as 1, 3: the repeat is dropped and the rest sorted. Map 2 thus has a station NPC without being
  // open, and map 3 is open without one.
  Stations({10, 20, 11, 77}, {3, 1, 3});
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[NpcMgr.OnSStationNpcs]more than 1 station npc in map 1"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "npcCfgId=77"));
  EXPECT_EQ(n.GetStationNpcCfgId(1), 11) << "the later one wins";
  EXPECT_EQ(n.GetStationNpcCfgId(2), 20);
  EXPECT_EQ(n.GetStationNpcCfgId(3), 0);
  EXPECT_EQ(n.StationMapCfgIdList(), (std::vector<int>{1, 3}));

  // Opened stations: a map that is not a main map, one already listed and one without a row
  // add nothing; a new main map joins in order.
  Open({4, 3, 99, 2});
  EXPECT_EQ(n.StationMapCfgIdList(), (std::vector<int>{1, 2, 3}));
  Open({4, 1});
  EXPECT_EQ(n.StationMapCfgIdList(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(hub::World().IsStationOpen(2)) << "the world answers the role's station check";
  EXPECT_FALSE(hub::World().IsStationOpen(4));

  // A new station list replaces both tables.
  Stations({30}, {3});
  // Map 1 had NPC 11 before. Its entry must go, although the new message does not mention map 1.
  EXPECT_EQ(n.GetStationNpcCfgId(1), 0);
  EXPECT_EQ(n.GetStationNpcCfgId(3), 30);
  EXPECT_EQ(n.StationMapCfgIdList(), std::vector<int>{3});
}

TEST_F(NpcMgrTest, NpcsAppearChangeAndVanishOnTheCurrentMap) {
  NpcMgr& n = Npcs();
  Stations({}, {3});
  List({Info(10, {kStation})});
  ASSERT_EQ(n.StationNpcCfgId(), 10);

  // A station NPC of a map that has no station yet: the map joins the list in order; the
  // current map's station NPC stays.
  Add(Info(20, {kStation}));
  // The row of NPC 20 says map 2, so map 2 gets the station entry and goes in before 3. The NPC
  // itself still joins the current list beside 10.
  EXPECT_TRUE(Called("show 20"));
  EXPECT_EQ(n.GetStationNpcCfgId(2), 20);
  EXPECT_EQ(n.StationMapCfgIdList(), (std::vector<int>{2, 3}));
  EXPECT_EQ(n.StationNpcCfgId(), 10);
  EXPECT_EQ(n.GetNpcCfgIdList(), (std::vector<int>{10, 20}));

  // A second station NPC on a map that has one is logged; the first stays.
  Add(Info(10, {kStation}));
  // Map 1 was not among the open maps until now, because the NPC list that brought 10 left them
  // alone. Adding 10 again is no conflict, since it is the map's own station NPC, and it opens map
  // 1.
  EXPECT_EQ(n.GetStationNpcCfgId(1), 10);
  EXPECT_EQ(n.StationMapCfgIdList(), (std::vector<int>{1, 2, 3}));
  Add(Info(11, {kStation}));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[NpcMgr.updateStationNpc]more than 1 station npc in map 1"));
  // This is the reverse of the full station list, where the later NPC of a map wins: a single
  // added NPC does not displace the one already there.
  EXPECT_EQ(n.GetStationNpcCfgId(1), 10);

  // An update of an NPC not in the list changes nothing and shows nothing.
  Record::calls.clear();
  // The log still holds the earlier "show" entries; without the clear above, the check for an
  // empty log would fail on those.
  Update(Info(30, {kBattle}));
  EXPECT_EQ(n.GetNpcInfo(30), nullptr);
  EXPECT_TRUE(Record::calls.empty());
  // A known NPC's services change and it is shown.
  Update(Info(11, {kBattle}));
  ASSERT_NE(n.GetNpcInfo(11), nullptr);
  EXPECT_EQ(n.GetNpcInfo(11)->listService[0].type, cfg::NpcServiceType::Battle);
  EXPECT_TRUE(Called("show 11"));

  // A station NPC vanishes: it is hidden, its map loses its station NPC but stays open.
  Remove(20);
  EXPECT_TRUE(Called("hide 20"));
  EXPECT_EQ(n.GetNpcInfo(20), nullptr);
  // The station NPC table and the list of open maps part here: the first loses map 2, the second
  // keeps it.
  EXPECT_EQ(n.GetStationNpcCfgId(2), 0);
  EXPECT_EQ(n.StationMapCfgIdList(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(n.StationNpcCfgId(), 10);
}

// A list or pushes beyond the cap are logged and left out; a known NPC still changes.
TEST_F(NpcMgrTest, TheMapsNpcsAreCapped) {
  std::vector<NpcInfo> many;
  // Ids 1 to 1025, one more than fit. Nearly all of them have no row in the NPC table, and they
  // are kept all the same.
  for (int id = 1; id <= static_cast<int>(NpcMgr::kMaxNpcs) + 1; ++id) many.push_back(Info(id));
  List(many);
  EXPECT_EQ(Npcs().GetNpcCfgIdList().size(), NpcMgr::kMaxNpcs);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[NpcMgr.OnSNpcInfos] more than 1024 npcs"));
  Add(Info(5000));
  EXPECT_EQ(Npcs().GetNpcInfo(5000), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[NpcMgr.OnSAddNpc] more than 1024 npcs"));
  // Id 1 is already in the full table, so this replaces its info and needs no free place. Its
  // services go from none to one.
  Add(Info(1, {kBattle}));
  ASSERT_NE(Npcs().GetNpcInfo(1), nullptr);
  EXPECT_EQ(Npcs().GetNpcInfo(1)->listService.size(), 1u);
}

TEST_F(NpcMgrTest, WithoutAMapSceneShowingAnNpcIsNotAvailable) {
  // Takes away the fixture's own listener, so that nobody answers when the manager asks for the
  // NPC to be shown.
  NpcEvent::OnSetNpcActive.Clear();
  Add(Info(10));
  EXPECT_TRUE(log->Contains("[MapMgr.SetNpcActive] not available"));
  // The NPC is stored even though it could not be shown.
  EXPECT_NE(Npcs().GetNpcInfo(10), nullptr);
}

TEST_F(NpcMgrTest, AnNpcHasAMenuWithAServiceOrATaskDialogue) {
  List({Info(10, {kBattle}), Info(11), Info(20)});
  tasks->dialogues[20] = 1;
  // A count of 0 must not pass for a dialogue merely because the NPC has an entry.
  tasks->dialogues[11] = 0;
  struct Case {
    int npc;
    bool menu;
  };
  for (Case c : {Case{10, true}, Case{11, false}, Case{20, true}, Case{99, false}})
    EXPECT_EQ(Npcs().IfHasMenu(c.npc), c.menu) << c.npc;
  // Without the tasks: services alone.
  hub::Hub::Install<hub::ITasks>(nullptr, "tasks");
  EXPECT_TRUE(Npcs().IfHasMenu(10));
  // The menu of 20 rested on its task dialogue alone. With no tasks installed the count is taken
  // as none and a line is logged, while 10 keeps its menu through its service.
  EXPECT_FALSE(Npcs().IfHasMenu(20));
  EXPECT_TRUE(log->Contains("[TaskMgr.GetNpcTaskLogicTree] not available"));
}

TEST_F(NpcMgrTest, TheChatTableLogsEveryFaultAndKeepsTheLaterChatOfASpot) {
  // Chat 1 has no spot, 2 no trees, 3 and 4 share spot 200, 5 names a spot of another type, and 6
  // a spot without a row. The last two give the same message.
  LoadChats({Chat(1, 0, {501}), Chat(2, 201, {}), Chat(3, 200, {601}), Chat(4, 200, {602}),
             Chat(5, 202, {701}), Chat(6, 999, {801})});
  // Builds the spot map again from the rows just loaded, replacing what SetUp made.
  world::NpcMgrInit();
  for (const char* line :
       {"[NpcChatMgr.Init] spot cfg id can not lower than 0, npcChatCfgId=1",
        "[NpcChatMgr.Init] npc chat logicTreeCfgId count is 0, npcChatCfgId=2",
        "[NpcChatMgr.Init] more than 1 npc chat have the same spot, npcChatCfgId=4",
        "[NpcChatMgr.Init] spot of npcChat does not have the type of dialog, npcChatCfgId=5",
        "[NpcChatMgr.Init] spot of npcChat does not have the type of dialog, npcChatCfgId=6"})
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, line)) << line;
  EXPECT_EQ(Npcs().GetSpotChatCfgId(200), 4);
  EXPECT_EQ(Npcs().GetSpotChatCfgId(202), 5) << "mapped all the same";
  // The chat without trees plays nothing.
  Npcs().EnterNpcChat(201);
  // Spot 201 leads to chat 2, whose tree list is empty, so there is nothing to pick from.
  EXPECT_TRUE(CallsStartingWith("play").empty());
}

TEST_F(NpcMgrTest, AChatPlaysOncePerEntryAndANewListStopsIt) {
  NpcMgr& n = Npcs();
  // A fixed seed makes the random picks the same on every run. The loop below needs all three
  // trees to turn up in 30 entries; with even picks the chance of missing one is about 3 *
  // (2/3)^30, or 0.000016.
  Utils::SeedRandom(7);
  n.EnterNpcChat(202);  // a spot without a chat
  EXPECT_TRUE(Record::calls.empty());

  n.EnterNpcChat(200);
  auto played = CallsStartingWith("play");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(played[0] == "play 501" || played[0] == "play 502" || played[0] == "play 503");
  // Chats are looked up by their own id, 1 here, while entering and leaving go by the spot, 200.
  ASSERT_NE(n.GetNpcChat(1), nullptr);
  EXPECT_TRUE(n.GetNpcChat(1)->inSpot);

  // Still playing: entering again plays nothing new; leaving does not stop it.
  n.EnterNpcChat(200);
  n.ExitNpcChat(200);
  EXPECT_EQ(CallsStartingWith("play").size(), 1u);
  EXPECT_FALSE(n.GetNpcChat(1)->inSpot);
  EXPECT_TRUE(CallsStartingWith("stop").empty());

  // Finished: the next entry plays a tree of the chat again.
  dialogues->registered.clear();
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    n.EnterNpcChat(200);
    // The log keeps the earlier plays, so the newest is the last one. Clearing the set on the next
    // line is what lets the following entry play: a tree still registered would block it, and this
    // would read the same entry again.
    seen.insert(CallsStartingWith("play").back());
    dialogues->registered.clear();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"play 501", "play 502", "play 503"}));

  // A new NPC list stops the playing chats and forgets them.
  n.EnterNpcChat(201);
  ASSERT_TRUE(dialogues->IsRegistered(601));
  List({});
  EXPECT_TRUE(Called("stop 601"));
  EXPECT_FALSE(dialogues->IsRegistered(601));
  EXPECT_EQ(n.GetNpcChat(2), nullptr);
  // Chat 1 had nothing playing any more, but it is forgotten along with chat 2.
  EXPECT_EQ(n.GetNpcChat(1), nullptr);
}

TEST_F(NpcMgrTest, UpdatePlaysAChatAgainWhileThePlayerStaysInItsSpot) {
  NpcMgr& n = Npcs();
  // The interval is in milliseconds while the clock moves in seconds. The first Update comes at 4
  // s, short of 5, and the second at 6 s, past it.
  cfg::Consts::NPC_GREETING_INTERVAL_TIME = 5000;
  n.EnterNpcChat(201);
  // The tree has finished. Were it still registered, the chat would count as playing and the
  // passing time alone would not start it again.
  dialogues->registered.clear();
  Clock().AdvanceReal(4);
  n.Update();
  EXPECT_EQ(CallsStartingWith("play").size(), 1u) << "not yet";
  Clock().AdvanceReal(2);
  n.Update();
  EXPECT_EQ(CallsStartingWith("play").size(), 2u);
  n.ExitNpcChat(201);
  Clock().AdvanceReal(10);
  n.Update();
  EXPECT_EQ(CallsStartingWith("play").size(), 2u) << "the player has left";
}

TEST_F(NpcMgrTest, RequestsGoToTheServerAndItsAnswersAreKept) {
  NpcMgr& n = Npcs();
  LoginToOnline();
  List({Info(10, {kBattle})});
  // NPC 1001 is not in the list just received; the request carries the ids as they were given.
  n.BattleService(1001, 50, 57);
  auto battle = NextSent<npc::msg::CBattleService>();
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->npcCfgId, 1001);
  EXPECT_EQ(battle->rootCfgId, 50);
  EXPECT_EQ(battle->childCfgId, 57);
  // The client waits under the type of the answer, not of the request, which is how the echo below
  // can end the wait.
  EXPECT_EQ(mgr->WaittingMsgIds().count(npc::msg::SBattleService::TYPE), 1u);
  // The echo only ends the wait.
  npc::msg::SBattleService echo;
  echo.npcCfgId = 1001, echo.rootCfgId = 50, echo.childCfgId = 57;
  ASSERT_TRUE(server.Send(echo));
  ASSERT_TRUE(PumpUntil([&] { return !mgr->IsWaiting(); }));
  EXPECT_EQ(n.GetNpcCfgIdList(), std::vector<int>{10});
  EXPECT_TRUE(n.can_raiding_list.empty());

  int lists = 0, raids = 0;
  NpcEvent::OnGetCanRaidingList.Add([&] { ++lists; });
  NpcEvent::OnSRaiding.Add([&] { ++raids; });
  n.GetCanRaidingList();
  ASSERT_TRUE(NextSent<dream::msg::CGetCanRaidingList>());
  dream::msg::SGetCanRaidingList can;
  can.can_raiding_list = {3, 1};
  ASSERT_TRUE(server.Send(can));
  ASSERT_TRUE(PumpUntil([&] { return lists == 1; }));
  // The order is the server's, 3 before 1; unlike the station maps, this list is not sorted.
  EXPECT_EQ(n.can_raiding_list, (std::vector<std::int32_t>{3, 1}));

  n.Rading(3);
  auto raid = NextSent<dream::msg::CRaiding>();
  ASSERT_TRUE(raid);
  EXPECT_EQ(raid->dream_play_id, 3);
  dream::msg::SRaiding reward;
  reward.drop_info.silver = 120;
  ASSERT_TRUE(server.Send(reward));
  // The wait ends on the event and the reward is read straight after, so the manager must store it
  // before it raises the event.
  ASSERT_TRUE(PumpUntil([&] { return raids == 1; }));
  EXPECT_EQ(n.drop_info.silver, 120);
}

TEST_F(NpcMgrTest, ANewRoleInheritsNothing) {
  NpcMgr& n = Npcs();
  Stations({20}, {2});
  List({Info(10, {kStation})});
  // Starts tree 601, so that the clearing has a playing dialogue to stop.
  n.EnterNpcChat(201);
  dream::msg::SGetCanRaidingList can;
  can.can_raiding_list = {3};
  dream::msg::SGetCanRaidingList::handler.Raise(can);
  // The reference n was taken before this call and is read after it, so the manager has to be
  // emptied in place and not replaced by a new object.
  client::ClearRoleState();
  EXPECT_TRUE(n.GetNpcCfgIdList().empty());
  EXPECT_EQ(n.StationNpcCfgId(), 0);
  EXPECT_EQ(n.GetStationNpcCfgId(2), 0);
  EXPECT_TRUE(n.StationMapCfgIdList().empty());
  EXPECT_TRUE(n.can_raiding_list.empty());
  EXPECT_EQ(n.GetNpcChat(2), nullptr);
  EXPECT_TRUE(Called("stop 601"));
  EXPECT_EQ(n.GetSpotChatCfgId(201), 2) << "the chat table comes from the tables";
}

}  // namespace

}  // namespace npc_mgr_test
}  // namespace roletest
