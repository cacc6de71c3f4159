#pragma once
// Answers in place of the subsystems that are not built (or not under test), put into the hub
// as providers: a test sets the answers it needs in one Answers and holds one Fakes of it; an
// answer left unset falls back to the provider's own default, exactly as when that subsystem is
// missing. The connection answers from the real connection manager unless the test sets its
// answers. Each fake is a testsupport::FakeProvider, so the providers that answered before come
// back when the Fakes goes: there is one way to put a fake into the hub.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/Hub.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IConnection.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IPlatform.h"
#include "hub/IPlot.h"
#include "hub/IRankings.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ISocial.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "login/ConnectionProvider.h"
#include "support/FakeProvider.h"

namespace hubtest {

struct Answers {
  using Period = hub::IWelfare::Period;
  struct RoleRecord {
    std::string name;
    std::int64_t id = 0;
    int mapCfgId = 0;
    float x = 0;
    float z = 0;
  };

  // The guide.
  std::function<bool()> isGuiding;
  std::function<bool(int function)> isFunctionOpen;
  std::function<bool(hub::IGuide::Area)> isAreaOpen;
  // The role.
  std::function<std::optional<RoleRecord>()> role;
  std::function<int()> roleLevel;
  std::function<bool()> roleMale;
  std::function<bool()> controllable;
  // Every hold (false) and release (true) of the role's controller.
  std::function<void(bool enabled)> enableRoleController;
  std::function<bool()> newMist;
  std::function<std::vector<int>()> getCombatList;
  std::function<int(int type, int value, int level)> getEvaluate;
  std::function<bool(std::int64_t targetRoleId)> getRoleCombatInfo;
  std::function<std::string(int menPai, bool isTTS)> getMenPai;
  std::function<bool()> takeTextMapUpdate;
  std::function<int()> festivalActivityId;
  std::function<bool(int type, const Share::Octets& data)> bindOtherLoginType;
  // The platform and the connection.
  std::function<bool()> isGmAccount;
  std::function<int()> platformId;
  std::function<bool()> permitBind;
  std::function<bool()> wxLogin;
  std::function<bool()> smsLogin;
  std::function<bool()> online;
  // The battle, the plot, the team, the tasks and the bag.
  std::function<bool()> inBattle;
  std::function<int()> currentZhenFaId;
  std::function<bool()> plotPlaying;
  std::function<int()> teamState;
  std::function<std::vector<int>()> taskBossActivityIds;
  std::function<std::vector<int>()> mainTaskCfgIds;
  std::function<std::vector<int>()> dailyTaskCfgIds;
  std::function<bool()> hasExpiryFormula;
  // The welfare activities.
  std::function<bool()> rechargeEnabled;
  std::function<bool()> isShowFirst;
  std::function<bool()> oneRMBHadRecharge;
  std::function<int()> rebateRMB;
  std::function<void()> getRebate;
  std::function<Period(int kind)> rechargeActivity;
  std::function<int()> stageActivityId;
  std::function<Period()> onlineTime;
  std::function<Period()> sign;
  std::function<int()> fundActivityId;
  std::function<Period()> singleRank;
  std::function<Period()> accCost;
  std::function<void()> activityRankList;
  // The trade, the navigation and the world.
  std::function<bool()> canEnterMarketMap;
  std::function<hub::NavData(int npc)> navigateActivityNpc;
  std::function<hub::NavData(int taskCfgId)> navigateTask;
  // The account's safety and the skills.
  std::function<bool()> passwordPending;
  std::function<void(bool)> setPasswordAmend;
  std::function<int()> canRealName;
  std::function<bool()> skipSkill;
  std::function<bool(bool skip)> setBattleSkipSkill;
  // The social subsystem.
  std::function<bool()> mailUnread;
  // The bonds.
  std::function<bool()> spouseHasNew;
  std::function<void()> clearSpouseNew;
  std::function<std::optional<hub::IRelations::SpouseRecord>()> firstSpouseRecord;
};

namespace detail {

// The answer when it is set, else the provider's default.
#define HUBTEST_ASK(field, base, ...) return a_.field ? a_.field(__VA_ARGS__) : base(__VA_ARGS__)

class Guide : public hub::IGuide {
 public:
  explicit Guide(Answers& a) : a_(a) {}
  bool IsGuiding() override { HUBTEST_ASK(isGuiding, IGuide::IsGuiding); }
  bool IsFunctionOpen(int f) override { HUBTEST_ASK(isFunctionOpen, IGuide::IsFunctionOpen, f); }
  bool IsAreaOpen(Area area) override { HUBTEST_ASK(isAreaOpen, IGuide::IsAreaOpen, area); }

 private:
  Answers& a_;
};

class Role : public hub::IRole {
 public:
  explicit Role(Answers& a) : a_(a) {}
  std::int64_t RoleId() override { return Record() ? Record()->id : IRole::RoleId(); }
  std::string Name() override { return Record() ? Record()->name : IRole::Name(); }
  int MapCfgId() override { return Record() ? Record()->mapCfgId : IRole::MapCfgId(); }
  float PosX() override { return Record() ? Record()->x : IRole::PosX(); }
  float PosZ() override { return Record() ? Record()->z : IRole::PosZ(); }
  int Level() override { HUBTEST_ASK(roleLevel, IRole::Level); }
  bool IsMale() override { HUBTEST_ASK(roleMale, IRole::IsMale); }
  bool IsRoleControllable() override { HUBTEST_ASK(controllable, IRole::IsRoleControllable); }
  void EnableRoleController(bool enabled) override {
    HUBTEST_ASK(enableRoleController, IRole::EnableRoleController, enabled);
  }
  bool NewMist() override { HUBTEST_ASK(newMist, IRole::NewMist); }
  std::vector<int> GetCombatList() override { HUBTEST_ASK(getCombatList, IRole::GetCombatList); }
  int GetEvaluate(int t, int v, int l) override {
    HUBTEST_ASK(getEvaluate, IRole::GetEvaluate, t, v, l);
  }
  bool GetRoleCombatInfo(std::int64_t id) override {
    HUBTEST_ASK(getRoleCombatInfo, IRole::GetRoleCombatInfo, id);
  }
  std::string GetMenPai(int m, bool tts) override {
    HUBTEST_ASK(getMenPai, IRole::GetMenPai, m, tts);
  }
  bool TakeTextMapUpdate() override { HUBTEST_ASK(takeTextMapUpdate, IRole::TakeTextMapUpdate); }
  int FestivalActivityId() override { HUBTEST_ASK(festivalActivityId, IRole::FestivalActivityId); }
  bool BindOtherLoginType(int t, const Share::Octets& d) override {
    HUBTEST_ASK(bindOtherLoginType, IRole::BindOtherLoginType, t, d);
  }

 private:
  std::optional<Answers::RoleRecord> Record() { return a_.role ? a_.role() : std::nullopt; }
  Answers& a_;
};

class Platform : public hub::IPlatform {
 public:
  explicit Platform(Answers& a) : a_(a) {}
  bool IsGmAccount() override { HUBTEST_ASK(isGmAccount, IPlatform::IsGmAccount); }
  int PlatformId() override { HUBTEST_ASK(platformId, IPlatform::PlatformId); }
  bool PermitBind() override { HUBTEST_ASK(permitBind, IPlatform::PermitBind); }
  bool WXLogin() override { HUBTEST_ASK(wxLogin, IPlatform::WXLogin); }
  bool SMSLogin() override { HUBTEST_ASK(smsLogin, IPlatform::SMSLogin); }

 private:
  Answers& a_;
};

// The real connection manager's answers, but for what the test sets.
class Connection : public login::ConnectionProvider {
 public:
  explicit Connection(Answers& a) : a_(a) {}
  bool IsOnline() override { HUBTEST_ASK(online, ConnectionProvider::IsOnline); }

 private:
  Answers& a_;
};

class Battle : public hub::IBattle {
 public:
  explicit Battle(Answers& a) : a_(a) {}
  bool InBattle() override { HUBTEST_ASK(inBattle, IBattle::InBattle); }
  int CurrentZhenFaId() override { HUBTEST_ASK(currentZhenFaId, IBattle::CurrentZhenFaId); }

 private:
  Answers& a_;
};

class Plot : public hub::IPlot {
 public:
  explicit Plot(Answers& a) : a_(a) {}
  bool IsPlaying() override { HUBTEST_ASK(plotPlaying, IPlot::IsPlaying); }

 private:
  Answers& a_;
};

class Team : public hub::ITeam {
 public:
  explicit Team(Answers& a) : a_(a) {}
  int GetTeamState() override { HUBTEST_ASK(teamState, ITeam::GetTeamState); }

 private:
  Answers& a_;
};

class Tasks : public hub::ITasks {
 public:
  explicit Tasks(Answers& a) : a_(a) {}
  std::vector<int> TaskBossActivityIds() override {
    HUBTEST_ASK(taskBossActivityIds, ITasks::TaskBossActivityIds);
  }
  std::vector<int> GetMainTaskCfgIdList() override {
    HUBTEST_ASK(mainTaskCfgIds, ITasks::GetMainTaskCfgIdList);
  }
  std::vector<int> GetDailyTaskCfgIdList() override {
    HUBTEST_ASK(dailyTaskCfgIds, ITasks::GetDailyTaskCfgIdList);
  }

 private:
  Answers& a_;
};

class Bag : public hub::IBag {
 public:
  explicit Bag(Answers& a) : a_(a) {}
  bool HasExpiryFormula() override { HUBTEST_ASK(hasExpiryFormula, IBag::HasExpiryFormula); }

 private:
  Answers& a_;
};

class Welfare : public hub::IWelfare {
 public:
  explicit Welfare(Answers& a) : a_(a) {}
  bool RechargeEnabled() override { HUBTEST_ASK(rechargeEnabled, IWelfare::RechargeEnabled); }
  bool IsShowFirst() override { HUBTEST_ASK(isShowFirst, IWelfare::IsShowFirst); }
  bool OneRMBHadRecharge() override { HUBTEST_ASK(oneRMBHadRecharge, IWelfare::OneRMBHadRecharge); }
  int RebateRMB() override { HUBTEST_ASK(rebateRMB, IWelfare::RebateRMB); }
  void GetRebate() override { HUBTEST_ASK(getRebate, IWelfare::GetRebate); }
  Period RechargeActivity(Recharge kind) override {
    return a_.rechargeActivity ? a_.rechargeActivity(static_cast<int>(kind))
                               : IWelfare::RechargeActivity(kind);
  }
  int StageActivityId() override { HUBTEST_ASK(stageActivityId, IWelfare::StageActivityId); }
  Period OnlineTime() override { HUBTEST_ASK(onlineTime, IWelfare::OnlineTime); }
  Period Sign() override { HUBTEST_ASK(sign, IWelfare::Sign); }
  int FundActivityId() override { HUBTEST_ASK(fundActivityId, IWelfare::FundActivityId); }
  Period AccCost() override { HUBTEST_ASK(accCost, IWelfare::AccCost); }
  void ActivityRankList() override { HUBTEST_ASK(activityRankList, IWelfare::ActivityRankList); }

 private:
  Answers& a_;
};

class Rankings : public hub::IRankings {
 public:
  explicit Rankings(Answers& a) : a_(a) {}
  Period SingleRank() override { HUBTEST_ASK(singleRank, IRankings::SingleRank); }

 private:
  Answers& a_;
};

class Trade : public hub::ITrade {
 public:
  explicit Trade(Answers& a) : a_(a) {}
  bool CanEnterMarketMap() override { HUBTEST_ASK(canEnterMarketMap, ITrade::CanEnterMarketMap); }

 private:
  Answers& a_;
};

class Navigation : public hub::INavigation {
 public:
  explicit Navigation(Answers& a) : a_(a) {}
  hub::NavData NavigateActivityNpc(int npc) override {
    HUBTEST_ASK(navigateActivityNpc, INavigation::NavigateActivityNpc, npc);
  }
  hub::NavData NavigateTask(int task) override {
    HUBTEST_ASK(navigateTask, INavigation::NavigateTask, task);
  }

 private:
  Answers& a_;
};

class World : public hub::IWorld {
 public:
  explicit World(Answers& a) : a_(a) {}

 private:
  Answers& a_;
};

class AccountSafety : public hub::IAccountSafety {
 public:
  explicit AccountSafety(Answers& a) : a_(a) {}
  bool PasswordPending() override { HUBTEST_ASK(passwordPending, IAccountSafety::PasswordPending); }
  void SetPasswordAmend(bool amend) override {
    HUBTEST_ASK(setPasswordAmend, IAccountSafety::SetPasswordAmend, amend);
  }
  int CanRealName() override { HUBTEST_ASK(canRealName, IAccountSafety::CanRealName); }

 private:
  Answers& a_;
};

class Skills : public hub::ISkills {
 public:
  explicit Skills(Answers& a) : a_(a) {}
  bool SkipSkill() override { HUBTEST_ASK(skipSkill, ISkills::SkipSkill); }
  bool SetBattleSkipSkill(bool skip) override {
    HUBTEST_ASK(setBattleSkipSkill, ISkills::SetBattleSkipSkill, skip);
  }

 private:
  Answers& a_;
};

class Social : public hub::ISocial {
 public:
  explicit Social(Answers& a) : a_(a) {}
  bool MailUnread() override { HUBTEST_ASK(mailUnread, ISocial::MailUnread); }

 private:
  Answers& a_;
};

class Relations : public hub::IRelations {
 public:
  explicit Relations(Answers& a) : a_(a) {}
  bool SpouseHasNew() override { HUBTEST_ASK(spouseHasNew, IRelations::SpouseHasNew); }
  std::optional<SpouseRecord> FirstSpouseRecord() override {
    HUBTEST_ASK(firstSpouseRecord, IRelations::FirstSpouseRecord);
  }
  void ClearSpouseNew() override { HUBTEST_ASK(clearSpouseNew, IRelations::ClearSpouseNew); }

 private:
  Answers& a_;
};

#undef HUBTEST_ASK

}  // namespace detail

// One fake per interface, answering from `a` (which must outlive this object), in the hub from
// its construction to its end.
class Fakes {
 public:
  explicit Fakes(Answers& a)
      : guide_(a),
        role_(a),
        platform_(a),
        connection_(a),
        battle_(a),
        plot_(a),
        team_(a),
        tasks_(a),
        bag_(a),
        welfare_(a),
        rankings_(a),
        trade_(a),
        navigation_(a),
        world_(a),
        accountSafety_(a),
        skills_(a),
        social_(a),
        relations_(a) {}

 private:
  template <class P, class F>
  using Fake = testsupport::FakeProvider<P, F>;
  Fake<hub::IGuide, detail::Guide> guide_;
  Fake<hub::IRole, detail::Role> role_;
  Fake<hub::IPlatform, detail::Platform> platform_;
  Fake<hub::IConnection, detail::Connection> connection_;
  Fake<hub::IBattle, detail::Battle> battle_;
  Fake<hub::IPlot, detail::Plot> plot_;
  Fake<hub::ITeam, detail::Team> team_;
  Fake<hub::ITasks, detail::Tasks> tasks_;
  Fake<hub::IBag, detail::Bag> bag_;
  Fake<hub::IWelfare, detail::Welfare> welfare_;
  Fake<hub::IRankings, detail::Rankings> rankings_;
  Fake<hub::ITrade, detail::Trade> trade_;
  Fake<hub::INavigation, detail::Navigation> navigation_;
  Fake<hub::IWorld, detail::World> world_;
  Fake<hub::IAccountSafety, detail::AccountSafety> accountSafety_;
  Fake<hub::ISkills, detail::Skills> skills_;
  Fake<hub::ISocial, detail::Social> social_;
  Fake<hub::IRelations, detail::Relations> relations_;
};

}  // namespace hubtest
