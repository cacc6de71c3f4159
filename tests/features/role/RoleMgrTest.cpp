#include "features/role/RoleTestEnv.h"

#include "client/Modules.h"
#include "engine/Clock.h"
#include "login/AuthMgr.h"
#include "hub/RoleEvent.h"
#include "shell/HintController.h"
#include "shell/RewardContext.h"

namespace roletest {
namespace role_mgr_test {

namespace {

using namespace role::msg;
using Bytes = std::vector<std::uint8_t>;

class RoleMgrTest : public RoleTest {
 protected:
  // Every value event of the role, recorded as "<event> <value>".
  void ListenToValues() {
    // Builds a listener for any value type, as some events carry 32-bit and others 64-bit values.
    // Just the pointer to the name is captured, which is enough because the names are string
    // literals.
    auto rec = [](const char* name) {
      return [name](auto v) { Call(std::string(name) + " " + std::to_string(v)); };
    };
    RoleEvent::OnLevelChanged.Add(rec("level"));
    RoleEvent::OnExpChanged.Add(rec("exp"));
    RoleEvent::OnCopperChanged.Add(rec("copper"));
    RoleEvent::OnSilverChanged.Add(rec("silver"));
    RoleEvent::OnGoldChanged.Add(rec("gold"));
    RoleEvent::OnCombatChanged.Add(rec("combat"));
    RoleEvent::OnVigourChanged.Add(rec("vigour"));
    RoleEvent::OnGloryChanged.Add(rec("glory"));
    RoleEvent::OnGoldLeafChanged.Add(rec("goldLeaf"));
    // This event carries no value, so it is recorded by its name alone.
    RoleEvent::OnPosChanged.Add([] { Call("pos"); });
  }

  // Picks the level-up pop-ups out of the queue in their queued order and passes over other kinds
  // of context. The pointers are the queue's own summaries, not copies, so a test can see whether
  // a later change reaches them.
  std::vector<std::shared_ptr<LevelUpSum>> LevelUps() {
    std::vector<std::shared_ptr<LevelUpSum>> out;
    for (const auto& c : Queue().Contexts())
      if (auto* l = dynamic_cast<LevelUpViewContext*>(c.get())) out.push_back(l->levelUpSum);
    return out;
  }

  // Sends both figures as the server does, in one message. The level is narrowed to 16 bits
  // because the message field has that width.
  void LevelExp(int level, int exp) {
    SUpdateRoleLevelExp m;
    m.level = static_cast<std::int16_t>(level);
    m.exp = exp;
    SUpdateRoleLevelExp::handler.Raise(m);
  }
};

TEST_F(RoleMgrTest, InitJoinsItsThirtyNineListsInOrderOnce) {
  RoleMgr& r = Role();
  const std::vector<std::string> expected = {
      "online::msg::SCreateRole.handler",        "online::msg::SLogin.handler",
      "online::msg::SLoginRole.handler",         "OnlineEvent.OnLoginFinished",
      "role::msg::SRoleInfo.handler",            "role::msg::SUpdateVigour.handler",
      "role::msg::SUpdateCopper.handler",        "role::msg::SUpdateSilver.handler",
      "role::msg::SUpdateGold.handler",          "role::msg::SUpdateGlory.handler",
      "role::msg::SUpdateGoldLeaf.handler",      "role::msg::SUpdateBully.handler",
      "role::msg::SUpdateBrotherhood.handler",   "role::msg::SUpdateKind.handler",
      "dream::msg::SUpdateDreamPoint.handler",   "role::msg::SUpdateRoleLevelExp.handler",
      "role::msg::SUpdateCombat.handler",        "role::msg::SEnterMap.handler",
      "role::msg::STeleport.handler",            "MapEvent.OnEnterMapFinished",
      "role::msg::SMove.handler",                "role::msg::SGetRoleCombatInfo.handler",
      "role::msg::SJoinMenpai.handler",          "drop::msg::SDropStart.handler",
      "drop::msg::SDropEnd.handler",             "role::msg::SRolePosInfo.handler",
      "drop::msg::STestDrop.handler",            "role::msg::SUploadLog.handler",
      "role::msg::SGMUploadLog.handler",         "operation::gift::msg::SGetGift.handler",
      "online::msg::SBindOtherLoginType.handler", "role::msg::SChangePlayerName.handler",
      "role::msg::STranSex.handler",             "role::msg::STranMenpai.handler",
      "role::msg::SFestival.handler",            "role::msg::SFestivalActivityOpen.handler",
      "role::msg::SFestivalActivityClose.handler", "vrenkinfo::msg::SInputInfo.handler",
      "role::msg::SRoleTips.handler"};
  // Compares names and order together, so moving, adding or dropping a subscription in Init has to
  // be matched in the list above.
  EXPECT_EQ(r.Subscriptions(), expected);
  // The value is the last row's level and not a computed maximum, so it is the highest level just
  // as long as the table is sorted by level.
  EXPECT_EQ(r.MaxLevel, 50) << "the level of the last row in file order";
  EXPECT_FALSE(r.newMist);
  // The handlers are added: the connection manager's own handler of SLogin stays first.
  const std::size_t before = online::msg::SLogin::handler.Count();
  // A second Init must add nothing: a handler joined twice would run twice for each message, and
  // would for instance queue two pop-ups for one level.
  r.Init();
  EXPECT_EQ(online::msg::SLogin::handler.Count(), before);
  EXPECT_EQ(SRoleTips::handler.Count(), 1u);
}

TEST_F(RoleMgrTest, AnEmptyUpgradeTableIsLoggedAndGivesNoHighestLevel) {
  // Loaded before Role() is used, because Init takes the highest level from the table and would
  // otherwise find the usual rows.
  cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleUpgradeCfg>{}));
  EXPECT_EQ(Role().MaxLevel, 0);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[RoleMgr.Init] the role upgrade table is empty"));
}

// The two login messages fill different fields. SLogin carries no pinyin name and must leave the
// stored one alone, while SLoginRole also brings the pinyin, the game master flag and, through the
// role's row, the sex.
TEST_F(RoleMgrTest, LoginHandlersFillTheIdentityAndSexFromTheRoleRow) {
  RoleMgr& r = Role();
  r.RoleNamePinyin = "kept";
  online::msg::SLogin login;
  login.roleId = 9;
  login.roleName = "name";
  login.roleCfgId = 2;
  online::msg::SLogin::handler.Raise(login);
  EXPECT_EQ(r.RoleId, 9);
  EXPECT_EQ(r.RoleName, "name");
  EXPECT_EQ(r.RoleCfgId, 2);
  EXPECT_EQ(r.RoleNamePinyin, "kept");

  struct Case {
    int roleCfgId;
    bool before;
    bool male;
  };
  // Rows 1 and 2 start from the opposite sex, so the handler must really set it. Row 7 does not
  // exist and is tried from both values, to show that the sex is left as it was and not set to a
  // default.
  for (Case c : {Case{1, false, true}, Case{2, true, false}, Case{7, true, true}, Case{7, false, false}}) {
    SCOPED_TRACE(c.roleCfgId);
    r.IsMale = c.before;
    online::msg::SLoginRole role;
    role.roleId = 10;
    role.roleName = "n2";
    role.roleNamePinyin = "p2";
    role.roleCfgId = c.roleCfgId;
    role.isGm = true;
    online::msg::SLoginRole::handler.Raise(role);
    EXPECT_EQ(r.IsMale, c.male);
    // The id is stored even when it has no row; just the sex depends on the lookup.
    EXPECT_EQ(r.RoleCfgId, c.roleCfgId);
    EXPECT_EQ(r.RoleNamePinyin, "p2");
    EXPECT_TRUE(AuthMgr::Ins().IsGm);
  }
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[RoleMgr.OnSLoginRole] role is not exist, roleCfgId=7"));
}

TEST_F(RoleMgrTest, TheRoleRecordCopiesItsValuesButNotItsConfigRow) {
  RoleMgr& r = Role();
  ListenToValues();
  r.RoleCfgId = 1;
  r.lastCombat = 3;
  SRoleInfo m;
  RoleInfo& i = m.roleInfo;
  // Nearly every field gets a different number, so two fields copied into each other's place would
  // show in the comparison below.
  i.exp = 1, i.level = 2, i.copper = 3, i.silver = 4, i.gold = 5, i.vigour = 6, i.glory = 7;
  i.menPai = 3, i.roleCfgId = 2, i.combat = 10, i.factionId = 11, i.goldLeaf = 12;
  i.leftTranTime = 13, i.bully = 14, i.maxBully = 15, i.brotherhood = 16, i.maxBrotherhood = 17;
  i.kind = 18, i.maxKind = 19, i.dreamPoint = 20, i.bindPermit = true;
  // Read before the message is raised, because the record carries the seconds left and the manager
  // stores the moment they run out, here the present time + 13.
  const double now = engine::Clock::RealTime();
  SRoleInfo::handler.Raise(m);
  EXPECT_EQ(std::vector<std::int64_t>({r.Exp, r.Level, r.Copper, r.Silver, r.Gold, r.Vigour, r.Glory,
                                       r.MenPai, r.Combat, r.GoldLeaf, r.Bully, r.MaxBully,
                                       r.Brotherhood, r.MaxBrotherhood, r.Kind, r.MaxKind,
                                       r.DreamPoint}),
            std::vector<std::int64_t>({1, 2, 3, 4, 5, 6, 7, 3, 10, 12, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_TRUE(r.PermitBind);
  EXPECT_EQ(r.RoleCfgId, 1);
  // Without this the first combat figure of a session would count as a change from the old 3 and
  // could be spoken.
  EXPECT_EQ(r.lastCombat, 10) << "the comparison base follows the record's combat power";
  EXPECT_FLOAT_EQ(r.TransMenPaiTime, static_cast<float>(now + 13));
  // The listeners are attached and still record nothing, so a panel has to read the values after
  // the record arrives. The one call noted is the faction id being passed on.
  EXPECT_EQ(Record::calls, std::vector<std::string>{"factionId 11"}) << "no event is raised";
}

TEST_F(RoleMgrTest, ValueUpdatesStoreAndRaiseTheirEvents) {
  RoleMgr& r = Role();
  ListenToValues();
  struct Case {
    const char* what;
    std::function<void()> send;
    std::function<std::int64_t()> stored;
    std::int64_t value;
    std::vector<std::string> calls;
  };
  // Each row sends one message, then checks the stored value and the exact list of calls. The
  // copper amount is beyond 32 bits, so a narrowing anywhere on the way would show. Values that
  // come in pairs are folded into one number, as in 11 x 100 + 12 = 1112, and their empty call
  // lists state that these updates raise none of the recorded events.
  const std::vector<Case> cases = {
      {"vigour", [] { SUpdateVigour m; m.vigour = 5; SUpdateVigour::handler.Raise(m); },
       [&] { return r.Vigour; }, 5, {"vigour 5"}},
      {"copper", [] { SUpdateCopper m; m.copper = 6000000000; SUpdateCopper::handler.Raise(m); },
       [&] { return r.Copper; }, 6000000000, {"copper 6000000000"}},
      {"silver", [] { SUpdateSilver m; m.silver = 7; SUpdateSilver::handler.Raise(m); },
       [&] { return r.Silver; }, 7, {"silver 7"}},
      {"gold", [] { SUpdateGold m; m.gold = 8; SUpdateGold::handler.Raise(m); },
       [&] { return r.Gold; }, 8, {"gold 8"}},
      {"glory", [] { SUpdateGlory m; m.glory = 9; SUpdateGlory::handler.Raise(m); },
       [&] { return r.Glory; }, 9, {"glory 9"}},
      {"gold leaf", [] { SUpdateGoldLeaf m; m.goldLeaf = 10; SUpdateGoldLeaf::handler.Raise(m); },
       [&] { return r.GoldLeaf; }, 10, {"goldLeaf 10"}},
      {"bully", [] { SUpdateBully m; m.bully = 11; m.maxBully = 12; SUpdateBully::handler.Raise(m); },
       [&] { return r.Bully * 100 + r.MaxBully; }, 1112, {}},
      {"brotherhood", [] { SUpdateBrotherhood m; m.brotherhood = 13; m.maxBrotherhood = 14; SUpdateBrotherhood::handler.Raise(m); },
       [&] { return r.Brotherhood * 100 + r.MaxBrotherhood; }, 1314, {}},
      {"kind", [] { SUpdateKind m; m.kind = 15; m.maxKind = 16; SUpdateKind::handler.Raise(m); },
       [&] { return r.Kind * 100 + r.MaxKind; }, 1516, {}},
      {"dream point", [] { dream::msg::SUpdateDreamPoint m; m.dreamPoint = 17; dream::msg::SUpdateDreamPoint::handler.Raise(m); },
       [&] { return r.DreamPoint; }, 17, {}},
      {"combat", [] { SUpdateCombat m; m.combat = 18; SUpdateCombat::handler.Raise(m); },
       [&] { return r.Combat; }, 18, {"combat 18"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record::calls.clear();
    c.send();
    EXPECT_EQ(c.stored(), c.value);
    EXPECT_EQ(Record::calls, c.calls);
  }
  EXPECT_TRUE(log->Contains("服务器发的战力 = 18"));
}

// Copper gained lights the exercise hint when an exercise can be upgraded; copper spent puts it
// out when none can; the other two cases leave it as it was.
TEST_F(RoleMgrTest, CopperUpdatesLightOrPutOutTheExerciseHint) {
  RoleMgr& r = Role();
  // The hint controller has to exist in the scene before the copper update, since the hint is read
  // from it afterwards.
  auto* hints = &engine::SceneObject::CreateHiddenPersistent("hints")->AddComponent<HintController>();
  ASSERT_EQ(HintController::Instance(), hints);
  using HT = HintController::HintType;
  struct Case {
    const char* what;
    bool litBefore;
    std::int64_t copper;
    bool canUpgrade;
    bool litAfter;
  };
  // The starting state is the opposite of the result where the update should act, and equal to it
  // where it should do nothing. The last row fixes the boundary: an unchanged amount counts as not
  // gained, so it puts the hint out like spending does.
  for (const Case& c : {Case{"gained, can upgrade", false, 20, true, true},
                        Case{"gained, cannot", true, 20, false, true},
                        Case{"spent, cannot", true, 5, false, false},
                        Case{"spent, can upgrade", false, 5, true, false},
                        Case{"unchanged, cannot", true, 10, false, false}}) {
    SCOPED_TRACE(c.what);
    c.litBefore ? hints->ActivateHint(HT::Exercise) : hints->FreezeHint(HT::Exercise);
    // Sets the amount the new one is compared with: 20 is a gain, 5 is spending and 10 is no
    // change. It must be set before the message, because the handler overwrites it.
    r.Copper = 10;
    others->exercise = c.canUpgrade;
    SUpdateCopper m;
    m.copper = c.copper;
    SUpdateCopper::handler.Raise(m);
    EXPECT_EQ(hints->HasSpecificHintRaw(HT::Exercise), c.litAfter);
  }
}

TEST_F(RoleMgrTest, LastCombatFollowsEachCombatUpdate) {
  RoleMgr& r = Role();
  r.Combat = 100;
  // A rise and then a fall: lastCombat becomes 100 and then 150, the figure just replaced,
  // whichever way the combat moved.
  for (int combat : {150, 120}) {
    const int before = r.Combat;
    SUpdateCombat m;
    m.combat = combat;
    SUpdateCombat::handler.Raise(m);
    EXPECT_EQ(r.lastCombat, before);
    EXPECT_EQ(r.Combat, combat);
  }
}

TEST_F(RoleMgrTest, ALevelChangeQueuesItsPopUpAndAnUnchangedOneRaisesNothing) {
  RoleMgr& r = Role();
  Queue();
  r.Level = 5;
  r.Exp = 10;
  // The server may repeat the present figures. That must not announce a level or raise an event.
  LevelExp(5, 10);
  EXPECT_TRUE(Record::calls.empty());
  EXPECT_TRUE(LevelUps().empty());

  LevelExp(6, 10);  // no listener: neither the fund hint nor the event
  EXPECT_EQ(Record::calls, std::vector<std::string>{"lastMap 0"});
  ASSERT_EQ(LevelUps().size(), 1u);
  EXPECT_TRUE(LevelUps()[0]->ifRoleLevelUp);

  ListenToValues();
  Record::calls.clear();
  LevelExp(7, 3);
  // The order matters to listeners: the calls to other subsystems come before the level event, and
  // the experience event comes last. The experience is compared by inequality, so a drop from 10
  // to 3 is raised as well.
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"lastMap 0", "fundHint", "level 7", "exp 3"}));
  // With the level unchanged just the experience is announced, so the last call is the exp event.
  LevelExp(7, 4);
  EXPECT_EQ(Record::calls.back(), "exp 4");
}

TEST_F(RoleMgrTest, ALevelUpInsideADropGivesOnePopUpAtItsEnd) {
  RoleMgr& r = Role();
  Queue();
  drop::msg::SDropStart start;
  drop::msg::SDropEnd end;
  drop::msg::SDropStart::handler.Raise(start);
  EXPECT_TRUE(r.IsDroping);
  LevelExp(2, 0);
  // The same buddy is added twice because it can grow more than once in a drop; the summary keeps
  // both entries and does not merge them.
  r.AddLevelUpBuddy(7);
  r.AddLevelUpBuddy(7);
  LevelExp(3, 0);
  // Two levels gained so far and nothing queued: inside the window the growth is just collected.
  EXPECT_TRUE(LevelUps().empty());
  drop::msg::SDropEnd::handler.Raise(end);
  EXPECT_FALSE(r.IsDroping);
  ASSERT_EQ(LevelUps().size(), 1u);
  EXPECT_TRUE(LevelUps()[0]->ifRoleLevelUp);
  EXPECT_EQ(LevelUps()[0]->listBuddyCfgId, (std::vector<int>{7, 7}));

  // A drop without growth queues nothing.
  drop::msg::SDropStart::handler.Raise(start);
  // The first drop's summary must not linger, or this empty drop would announce the same levels
  // again.
  drop::msg::SDropEnd::handler.Raise(end);
  EXPECT_EQ(LevelUps().size(), 1u);
}

// Each level-up outside a drop starts a new summary; the queue gets a copy, which later
// changes of the manager's summary do not reach.
TEST_F(RoleMgrTest, ALevelUpOutsideADropStartsANewSummaryAndQueuesACopy) {
  RoleMgr& r = Role();
  Queue();
  // Buddy 4 is put in the summary present before the level-up. Outside a drop the level-up
  // replaces that summary, so 4 appears neither in the manager nor in the pop-up.
  r.AddLevelUpBuddy(4);
  LevelExp(2, 0);
  EXPECT_TRUE(r.mLevelUpSum->listBuddyCfgId.empty()) << "the second summary no longer holds 4";
  ASSERT_EQ(LevelUps().size(), 1u);
  // Changes the manager's summary while the pop-up is still queued; with a shared object the 9
  // would appear in it.
  r.AddLevelUpBuddy(9);
  EXPECT_TRUE(LevelUps()[0]->listBuddyCfgId.empty());
  EXPECT_TRUE(LevelUps()[0]->ifRoleLevelUp);
  EXPECT_NE(LevelUps()[0].get(), r.mLevelUpSum.get());
}

TEST_F(RoleMgrTest, AConnectionLostInsideADropClosesTheWindow) {
  RoleMgr& r = Role();
  Queue();
  drop::msg::SDropStart start;
  drop::msg::SDropStart::handler.Raise(start);
  LevelExp(2, 0);
  // The end of the drop will not arrive on a lost connection, so the loss has to do its work. If
  // the window stayed open, later level-ups would be collected without being shown.
  OnlineEvent::OnConnectionLost.Raise();
  EXPECT_FALSE(r.IsDroping);
  EXPECT_EQ(LevelUps().size(), 1u) << "the level gained is still announced";
  // Emptied so that the next count of 1 can come just from the level gained after the loss.
  Queue().Clear();
  LevelExp(3, 0);
  EXPECT_EQ(LevelUps().size(), 1u) << "a later level-up is not held back";
}

TEST_F(RoleMgrTest, ALogoutForgetsThePerRoleState) {
  RoleMgr& r = Role();
  // The modules are registered before the session closes, so that whatever they attach to that
  // event is in place when it is raised.
  client::RegisterModules();
  drop::msg::SDropStart start;
  drop::msg::SDropStart::handler.Raise(start);
  r.AddLevelUpBuddy(3);
  SFestival fest;
  fest.festivalActivityCfgId = 8;
  SFestival::handler.Raise(fest);
  // Both flags are set to true first, since a reset could not be told from an untouched default
  // otherwise.
  r.IsShowingLoginNotice = true;
  r.IsRoleControllable = true;
  // Closing the session inside a drop also drops the collected growth, so buddy 3 cannot turn up
  // in the summary of the next role.
  OnlineEvent::OnCloseSession.Raise();
  EXPECT_FALSE(r.IsDroping);
  EXPECT_TRUE(r.mLevelUpSum->listBuddyCfgId.empty());
  EXPECT_EQ(r.GetFestivalActivityCfgId(), 0);
  EXPECT_FALSE(r.GetFestivalUpDate());
  EXPECT_FALSE(r.IsShowingLoginNotice);
  EXPECT_FALSE(r.IsRoleControllable);
}

// The connection's events are passed on to the role: the control event sets the flag to the value
// it carries, and the logout is raised again on the role's own list.
TEST_F(RoleMgrTest, TheConnectionsHoldAndLogoutReachTheRole) {
  RoleMgr& r = Role();
  RoleEvent::OnLogoutAccount.Add([] { Call("role logout"); });
  OnlineEvent::OnRoleControl.Raise(false);
  EXPECT_FALSE(r.IsRoleControllable);
  OnlineEvent::OnRoleControl.Raise(true);
  EXPECT_TRUE(r.IsRoleControllable);
  OnlineEvent::OnLogoutAccount.Raise();
  EXPECT_TRUE(Called("role logout"));
}

TEST_F(RoleMgrTest, MoneyEnoughComparesEachCurrency) {
  RoleMgr& r = Role();
  r.Copper = 10, r.Silver = 11, r.Gold = 12, r.Glory = 13, r.GoldLeaf = 14, r.Bully = 15;
  r.Brotherhood = 16, r.Kind = 17, r.DreamPoint = 18;
  // Currency n holds 10 + n, so a request for that amount must succeed and one more must fail.
  // This fixes that an equal amount is enough, and since neighbouring currencies differ by one,
  // reading the wrong field fails one of the two checks.
  for (int currency = 0; currency <= 8; ++currency) {
    SCOPED_TRACE(currency);
    EXPECT_TRUE(r.MoneyEnough(currency, 10 + currency));
    EXPECT_FALSE(r.MoneyEnough(currency, 11 + currency));
  }
  // An unknown currency is refused even at a cost of 0, which any real balance would cover.
  EXPECT_FALSE(r.MoneyEnough(9, 0));
  EXPECT_FALSE(r.MoneyEnough(-1, 0));
  r.GoldLeaf = 0;
  EXPECT_FALSE(r.MoneyEnough(4, 1)) << "currency 4 is the gold leaf";
}

TEST_F(RoleMgrTest, OtherHandlersPassTheirResultsOn) {
  RoleMgr& r = Role();
  Queue();
  RoleEvent::OnInputGiftCode.Add([](int v) { Call("gift " + std::to_string(v)); });
  RoleEvent::OnInputVrenkInfo.Add([](int v) { Call("vrenk " + std::to_string(v)); });
  RoleEvent::OnBindOtherLogin.Add([](const online::msg::SBindOtherLoginType& m) {
    Call("bind " + std::to_string(m.otherLoginType));
  });
  RoleEvent::OnGetRoleCombatInfo.Add([](const SGetRoleCombatInfo& m) {
    Call("combatInfo " + std::to_string(m.targetRoleId));
  });
  // The panels of other subsystems (the main menu) join the hub's lists: the same lists.
  RoleEvent::OnInputGiftCode.Add([](int v) { Call("menu gift " + std::to_string(v)); });
  RoleEvent::OnBindOtherLogin.Add([](const online::msg::SBindOtherLoginType& m) {
    Call("menu bind " + std::to_string(m.otherLoginType));
  });
  operation::gift::msg::SGetGift gift;
  gift.result = 3;
  operation::gift::msg::SGetGift::handler.Raise(gift);
  vrenkinfo::msg::SInputInfo vrenk;
  vrenk.result = 4;
  vrenkinfo::msg::SInputInfo::handler.Raise(vrenk);
  online::msg::SBindOtherLoginType bind;
  bind.otherLoginType = 2;
  online::msg::SBindOtherLoginType::handler.Raise(bind);
  SGetRoleCombatInfo combat;
  combat.targetRoleId = 44;
  SGetRoleCombatInfo::handler.Raise(combat);
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"gift 3", "menu gift 3", "vrenk 4", "bind 2",
                                                    "menu bind 2", "combatInfo 44"}));
  EXPECT_TRUE(log->Contains("useGiftCodeResult:3"));
  // The bind message also marks the account as bound, which is the flag that makes a later bind
  // request be refused.
  EXPECT_TRUE(mgr->HaveBind());

  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and could not stand in one braced list.
  for (auto raise : {+[](int id) { SFestival m; m.festivalActivityCfgId = id; SFestival::handler.Raise(m); },
                     +[](int id) { SFestivalActivityOpen m; m.festivalActivityCfgId = id; SFestivalActivityOpen::handler.Raise(m); },
                     +[](int id) { SFestivalActivityClose m; m.festivalActivityCfgId = id; SFestivalActivityClose::handler.Raise(m); }}) {
    r.SetFestivalUpDate();
    // Each message carries the stored id + 1, so the ids run 1, 2, 3, and the final 3 proves that
    // all three handlers stored theirs.
    raise(r.GetFestivalActivityCfgId() + 1);
    EXPECT_TRUE(r.GetFestivalUpDate());
  }
  EXPECT_EQ(r.GetFestivalActivityCfgId(), 3);

  drop::msg::STestDrop drop;
  drop.dropMainCfgId = 6;
  drop.dropInfo.gold = 5;
  drop::msg::STestDrop::handler.Raise(drop);
  ASSERT_EQ(Queue().Contexts().size(), 1u);
  auto* reward = dynamic_cast<SimpleRewardViewContext*>(Queue().Contexts()[0].get());
  // Checked with an assertion because the next line follows the pointer, which is null when the
  // queued context is of another kind.
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->rewardContext->dropInfo.gold, 5);

  Record::calls.clear();
  SRoleTips tips;
  tips.tipId = 501;
  SRoleTips::handler.Raise(tips);
  // The tip is not spoken inside the handler; a frame has to pass before the speech can be read.
  Frame();
  EXPECT_EQ(Speech(), std::vector<std::string>{"tip five"});
}

TEST_F(RoleMgrTest, RequestsReachTheServerAndABoundAccountIsRefused) {
  RoleMgr& r = Role();
  // The requests travel over the connection, so the login has to be completed before the first
  // one.
  LoginToOnline();
  r.GetRoleCombatInfo(77);
  auto ask = ExpectWhilePumping<CGetRoleCombatInfo>();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->targetRoleId, 77);

  const Bytes data = {1, 2};
  // The payload must arrive as the same two bytes, which shows that the buffer's capacity is not
  // sent as content.
  r.BindOtherLoginType(1, Share::Octets(data, Share::Octets::kDefaultCapacity));
  auto bind = ExpectWhilePumping<online::msg::CBindOtherLoginType>();
  ASSERT_TRUE(bind);
  EXPECT_EQ(bind->otherLoginType, 1);
  EXPECT_EQ(bind->data.toVector(), data);

  // Set by hand here in place of the server's answer, so the refusal is tested apart from the bind
  // made above.
  mgr->SetHaveBind(true);
  r.BindOtherLoginType(1, Share::Octets());
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[RoleMgr.BindOtherLoginType]have bind other login type"));
  r.GetRoleCombatInfo(78);  // the next frame the server reads is this one, not a bind
  auto next = ExpectWhilePumping<CGetRoleCombatInfo>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->targetRoleId, 78);
}

}  // namespace

}  // namespace role_mgr_test
}  // namespace roletest
