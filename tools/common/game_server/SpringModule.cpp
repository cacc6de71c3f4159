// SpringModule: the hot springs of the sample world (spring.msg), the rows of
// tables/SpringCfg.json with the settings of tables/SpringConstantCfg.json. Every spring is open
// and its pits are numbered from 0; the sample role 白芷 soaks in pit 0 of the first spring until
// the role beats her in a challenge.
//   at the role's login  (in a world with springs) SSprings: every spring open, the stored spring
//                        time, free challenges and invitations and challenge records, then
//                        SSpringsTime with the time left; a role stored in a pit (a lost
//                        connection) is put out with reason Login
//   CSpringOpenPanel     SSpringOpenPanel: each spring's free pits
//   CSpringDetail        SSpringDetail: the spring's occupied pits (the sample role, the role)
//   CSpringDetailOut     logged
//   CEnterSpring         a free pit of a spring that fits the role's level, from outside any
//                        spring and with spring time left: SEnterSpring Success, then the
//                        spring's map at its birth point (SEnterMap); AlreadyTaken otherwise
//   the spring's map entered  the sample role invites the role once a stay
//                        (SBeInvitedInteraction)
//   CAcceptInteraction   the sample role's invitation of this stay, once: SAcceptInteraction
//                        Success, the interaction sound (SSpringAudio) and both pits in the
//                        interaction (SSpringChangeState); Opphasleft for an inviter not there,
//                        MyisIntering while one runs, Opphasleft too for an invitation not
//                        sent or accepted already. It ends after kInteractionSeconds on the
//                        server's clock with its reward (SInteractionStop Timeout)
//   CInviteInteraction   the sample role's pit, from the role's own pit: SInviteInteraction
//                        Success and the sample role accepts at once (SAcceptInteraction, which
//                        the inviter's client speaks); a free invitation or the interaction
//                        item is spent; Frequently without either, MyisIntering while one runs
//   CSpringChallenge     the sample role's pit from outside: SSpringChallenge Success and the
//                        challenge battle (kChallengeBattle, type 13), a free challenge or the
//                        challenge item spent; Empty for a pit without her or without either,
//                        Closed for a spring not known. Won: SSpringChallengeResult, her pit
//                        left (SLeaveSpringOther LoseBattle) and the role enters it; lost:
//                        SSpringChallengeResult. Records are kept to the settings' recordNum
//   CLeaveSpring         SLeaveSpring Success (Voluntary) with the stay's reward (kStay...PerMinute
//                        for each whole minute of the seconds spent, counted within the spring
//                        time left, which they use up), credited once, the seconds spent and
//                        the spring time left, then back where the role
//                        stood (an interaction running ends first: SInteractionStop MyLeave);
//                        Closed outside a spring
//   CSpringCurReward     SSpringCurReward: what the stay has earned so far
//   CSpringPit           the egg on an occupied pit (Pollute, the pit polluted; IsIntering for
//                        a pit in the interaction) or the milk (UseSuccess and its reward), the
//                        item taken from the bag; MaxTimes, logged, for an empty pit or an item
//                        not held or not one of the two
//   CSpringAll           the basket of eggs (AllEgg, every occupied pit polluted) or the sky
//                        item (Sky and its reward), the item taken; nothing, logged, otherwise
//   CSpringInterRecord   SSpringInterRecord: the role's item uses, oldest first
//   CSpringTalk, CSpringBattleTalk  a clip for the spring: no other player listens, so it goes
//                        nowhere; its id is never logged
// A stay lives with its connection: at a new login the role is out of its pit and, when it still
// stands on a spring's map, back where it stood before it entered (FeatureMaps::ReturnAtLogin).
// Its sections of the stored role: "spring" (the spring and pit, when entered, the spring time
// left, the free challenges and invitations, the records, whether the sample role was beaten),
// and "springReturn", where the role stood.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ActivityTables.h"
#include "engine/Fields.h"
#include "features/activities/SpringMsg.h"

namespace tools {

namespace {

using namespace spring::msg;

constexpr std::int32_t kChallengeBattle = 1803;
constexpr std::int32_t kSampleSpring = 1;
constexpr std::int32_t kSamplePit = 0;
constexpr std::int64_t kSampleRoleId = 94001;
constexpr std::int32_t kInteractionSeconds = 60;
// A stay earns for each whole minute spent in the spring, within the spring time left.
constexpr std::int32_t kStaySilverPerMinute = 50;
constexpr std::int32_t kStayExpPerMinute = 25;
constexpr std::int32_t kMilkSilver = 20;
constexpr std::int32_t kSkySilver = 50;
constexpr std::int32_t kInteractionSilver = 30;

struct SpringRecord {
  std::int64_t roleId = 0;
  bool challenger = false;
  bool won = false;
  std::int64_t at = 0;
  static constexpr auto fields = engine::FieldList<&SpringRecord::roleId, &SpringRecord::challenger,
                                                   &SpringRecord::won, &SpringRecord::at>{};
};

struct SpringItemUse {
  std::int64_t target = 0;  // the pit's role; 0: the whole spring
  std::int32_t itemCfgId = 0;
  std::int32_t springCfgId = 0;
  std::int64_t at = 0;
  static constexpr auto fields =
      engine::FieldList<&SpringItemUse::target, &SpringItemUse::itemCfgId,
                        &SpringItemUse::springCfgId, &SpringItemUse::at>{};
};

struct SpringState {
  std::int32_t springCfgId = 0;  // 0: in no spring
  std::int32_t pit = -1;
  std::int64_t enteredAt = 0;
  std::int32_t leftTime = -1;  // -1: the settings' whole duration
  std::int32_t challengeTimes = -1;
  std::int32_t interactionTimes = -1;
  bool sampleBeaten = false;
  std::vector<SpringRecord> records;
  std::vector<SpringItemUse> itemUses;
  static constexpr auto fields =
      engine::FieldList<&SpringState::springCfgId, &SpringState::pit, &SpringState::enteredAt,
                        &SpringState::leftTime, &SpringState::challengeTimes,
                        &SpringState::interactionTimes, &SpringState::sampleBeaten,
                        &SpringState::records, &SpringState::itemUses>{};
};

// What lives with the connection only: the invitation of this stay (sent, then accepted), the
// interaction running.
struct SpringStay {
  bool invited = false;
  bool accepted = false;
  std::optional<double> interactionEndsAt;
};

drop::msg::TotalDropInfo Reward(std::int32_t silver, std::int32_t exp) {
  drop::msg::TotalDropInfo total;
  total.mapDropInfo[1].silver = silver;
  total.mapDropInfo[1].exp = exp;
  return total;
}

class SpringModule final : public FeatureModule {
 public:
  SpringModule() : FeatureModule("SpringModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(spring::msg::Register);
    state_ = core.Accounts().AddSection<SpringState>("spring", [] { return SpringState{}; });
    maps_.Install(core, "springReturn");
    ReadContent();
    maps_.ReturnAtLogin([this](const GameRole&, std::int32_t map) {
      return std::any_of(springs_.begin(), springs_.end(),
                         [map](const auto& row) { return row.second.mapCfgId == map; });
    });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole& role, std::int32_t map) {
      Entered(c, role, map);
    });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) {
      if (battle == kChallengeBattle) Challenged(c, role, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      if (battle == kChallengeBattle) Challenged(c, role, false);
    });
    Serve<CSpringOpenPanel>("Panel", &SpringModule::Panel);
    Serve<CSpringDetail>("Detail",
                         [this](GameConnection& c, GameRole& role, const CSpringDetail& m) {
                           Detail(c, role, m.springCfgId);
                         });
    core.On<CSpringDetailOut>([this](GameConnection& c, const CSpringDetailOut&) {
      core_->Log(Head(c, "DetailOut") + "the pits are no longer watched");
    });
    Serve<CEnterSpring>("Enter", &SpringModule::Enter);
    Serve<CLeaveSpring>("Leave", &SpringModule::Leave);
    Serve<CSpringChallenge>("Challenge", &SpringModule::Challenge);
    Serve<CInviteInteraction>("Invite", &SpringModule::Invite);
    Serve<CAcceptInteraction>("Accept", &SpringModule::Accept);
    Serve<CSpringCurReward>("CurReward",
                            [this](GameConnection& c, GameRole& role, const CSpringCurReward&) {
                              SSpringCurReward r;
                              r.dropInfo = StayReward(Spent(state_.Of(role)));
                              core_->Send(c, r);
                            });
    Serve<CSpringPit>("UseOnPit", &SpringModule::UseOnPit);
    Serve<CSpringAll>("UseOnAll", &SpringModule::UseOnAll);
    Serve<CSpringInterRecord>("ItemRecords", &SpringModule::ItemRecords);
    core.On<CSpringTalk>([this](GameConnection& c, const CSpringTalk&) {
      core_->Log(Head(c, "Talk") + "a clip for the spring; no other player listens");
    });
    core.On<CSpringBattleTalk>([this](GameConnection& c, const CSpringBattleTalk&) {
      core_->Log(Head(c, "BattleTalk") + "a clip for the battle; no other player listens");
    });
  }

  void ConnectionClosed(const GameConnection& c) override { stays_.erase(c.id); }

 private:
  void ReadContent() {
    const std::filesystem::path dir = TablesDir();
    const content::Log log = ContentLog();
    springs_ = content::ReadTable<cfg::SpringCfg>(dir / "SpringCfg.json", "SpringModule.Load", log);
    if (springs_.empty()) return;
    const auto settings = content::ReadTable<cfg::SpringConstantCfg>(dir / "SpringConstantCfg.json",
                                                                     "SpringModule.Load", log);
    if (!settings.empty()) settings_ = settings.begin()->second;
  }

  // The stored counts, the settings' own until first spent.
  std::int32_t LeftTime(const SpringState& s) const {
    return s.leftTime < 0 ? settings_.duration : s.leftTime;
  }
  std::int32_t& Challenges(SpringState& s) const {
    if (s.challengeTimes < 0) s.challengeTimes = settings_.challengeTimes;
    return s.challengeTimes;
  }
  std::int32_t& Invitations(SpringState& s) const {
    if (s.interactionTimes < 0) s.interactionTimes = settings_.interactionTimes;
    return s.interactionTimes;
  }
  // The seconds of the stay so far that count: those spent, within the spring time left (none
  // outside a spring).
  std::int32_t Spent(const SpringState& s) const {
    if (s.springCfgId == 0) return 0;
    const std::int64_t spent = std::max<std::int64_t>(0, core_->UnixSeconds() - s.enteredAt);
    return static_cast<std::int32_t>(std::min<std::int64_t>(spent, std::max(LeftTime(s), 0)));
  }
  // What a stay of so many counted seconds earns.
  static drop::msg::TotalDropInfo StayReward(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    return Reward(minutes * kStaySilverPerMinute, minutes * kStayExpPerMinute);
  }

  // The spring's map; 0 for a spring the tables do not have (a stored stay of older content).
  std::int32_t MapOf(std::int32_t spring) const {
    auto it = springs_.find(spring);
    return it == springs_.end() ? 0 : it->second.mapCfgId;
  }
  bool SampleIn(const SpringState& s, std::int32_t spring, std::int32_t pit) const {
    return spring == kSampleSpring && pit == kSamplePit && !s.sampleBeaten &&
           springs_.contains(kSampleSpring);
  }

  SpringRoleInfo SampleRole() const {
    SpringRoleInfo r;
    r.roleId = kSampleRoleId;
    r.roleName = "白芷";
    r.roleNamePinYin = "bai2 zhi3";
    r.level = 12;
    r.combat = 180;
    r.pit = kSamplePit;
    return r;
  }
  SpringRoleInfo OwnRole(const GameRole& role, std::int32_t pit) const {
    const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(role);
    SpringRoleInfo r;
    r.roleId = role.roleId;
    r.roleName = role.name;
    r.roleNamePinYin = role.pinyin;
    r.level = info.level;
    r.combat = info.combat;
    r.pit = pit;
    return r;
  }
  SpringRecordRoleInfo RecordOf(const SpringRecord& rec) const {
    const SpringRoleInfo sample = SampleRole();
    SpringRecordRoleInfo r;
    r.roleId = rec.roleId;
    r.roleName = sample.roleName;
    r.roleNamePinYin = sample.roleNamePinYin;
    r.ifChallengeRole = rec.challenger;
    r.won = rec.won;
    r.timestamp = static_cast<std::int32_t>(rec.at);
    return r;
  }

  std::map<std::int32_t, SpringRoleInfo> Pits(const GameRole& role, std::int32_t spring) const {
    const SpringState& s = state_.Of(role);
    std::map<std::int32_t, SpringRoleInfo> pits;
    if (SampleIn(s, spring, kSamplePit)) pits[kSamplePit] = SampleRole();
    if (s.springCfgId == spring && s.pit >= 0) pits[s.pit] = OwnRole(role, s.pit);
    return pits;
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (springs_.empty()) return;  // a world without springs
    stays_.erase(c.id);
    GameRole* mine = core_->RoleOf(c);
    if (mine == nullptr || mine->roleId != role.roleId) return;
    SpringState& s = state_.Of(*mine);
    SSprings full;
    for (const auto& [id, row] : springs_) full.setSpringInfo.push_back({id, true});
    full.leftTime = LeftTime(s);
    full.leftChallengeTimes = Challenges(s);
    full.leftInteractionTimes = Invitations(s);
    for (const SpringRecord& rec : s.records)
      full.listSpringRecordRoleInfo.push_back(RecordOf(rec));
    core_->Send(c, full);
    // The spring time left that the calendar speaks travels on its own.
    SSpringsTime time;
    time.newLeftTime = full.leftTime;
    core_->Send(c, time);
    if (s.springCfgId == 0) return;
    SLeaveSpring out;
    out.springCfgId = s.springCfgId;
    out.pit = s.pit;
    out.reason = SLeaveSpring::Login;
    out.leftTime = LeftTime(s);
    s.springCfgId = 0;
    s.pit = -1;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, out);
    core_->Log(Head(c, "Login") + "put out of the spring of the last connection");
  }

  void Panel(GameConnection& c, GameRole& role, const CSpringOpenPanel&) {
    SSpringOpenPanel r;
    for (const auto& [id, row] : springs_)
      r.mapSpringCfgId2LeftPitNum[id] =
          std::max(0, row.maxPit - static_cast<std::int32_t>(Pits(role, id).size()));
    core_->Send(c, r);
  }

  void Detail(GameConnection& c, GameRole& role, std::int32_t spring) {
    SSpringDetail r;
    r.springCfgId = spring;
    r.mapPit2RoleInfo = Pits(role, spring);
    core_->Send(c, r);
    core_->Log(Head(c, "Detail") + "spring " + std::to_string(spring) + ": " +
               std::to_string(r.mapPit2RoleInfo.size()) + " pits held");
  }

  // Why the role may not take the pit ("" when it may).
  std::string EnterRefusal(const GameRole& role, std::int32_t spring, std::int32_t pit) const {
    const SpringState& s = state_.Of(role);
    auto row = springs_.find(spring);
    if (row == springs_.end()) return "spring " + std::to_string(spring) + " is not known";
    const std::int32_t level = core_->RoleInfos().InfoOf(role).level;
    if (level < row->second.minLevel || level > row->second.maxLevel)
      return "level " + std::to_string(level) + " does not fit the spring";
    if (pit < 0 || pit >= row->second.maxPit) return "no pit " + std::to_string(pit);
    if (s.springCfgId != 0) return "the role is in a spring already";
    if (Pits(role, spring).contains(pit)) return "pit " + std::to_string(pit) + " is taken";
    if (LeftTime(s) <= 0) return "no spring time left";
    return {};
  }

  // Takes the role into the pit and onto the spring's map; false with the reason.
  bool TakePit(GameConnection& c, GameRole& role, std::int32_t spring, std::int32_t pit,
               std::string* why) {
    SEnterSpring answer;
    answer.springCfgId = spring;
    answer.pit = pit;
    if (!maps_.Enter(c, role, MapOf(spring), answer, why)) return false;
    SpringState& s = state_.Of(role);
    s.springCfgId = spring;
    s.pit = pit;
    s.enteredAt = core_->UnixSeconds();
    stays_[c.id] = SpringStay{};
    core_->Changed(GameCore::Write::Now);
    return true;
  }

  void Enter(GameConnection& c, GameRole& role, const CEnterSpring& m) {
    std::string why = EnterRefusal(role, m.springCfgId, m.pit);
    if (why.empty() && TakePit(c, role, m.springCfgId, m.pit, &why)) {
      core_->Log(Head(c, "Enter") + "spring " + std::to_string(m.springCfgId) + ", pit " +
                 std::to_string(m.pit));
      return;
    }
    SEnterSpring answer;
    answer.springCfgId = m.springCfgId;
    answer.pit = m.pit;
    answer.result = SEnterSpring::AlreadyTaken;
    core_->Send(c, answer);
    core_->Log(Head(c, "Enter") + "refused: " + why);
  }

  void Entered(GameConnection& c, const GameRole& role, std::int32_t map) {
    const SpringState& s = state_.Of(role);
    auto stay = stays_.find(c.id);
    if (s.springCfgId == 0 || stay == stays_.end() || stay->second.invited) return;
    if (MapOf(s.springCfgId) != map || !SampleIn(s, s.springCfgId, kSamplePit)) return;
    stay->second.invited = true;
    const SpringRoleInfo sample = SampleRole();
    SBeInvitedInteraction invitation;
    invitation.inviterRoleId = sample.roleId;
    invitation.inviterName = sample.roleName;
    invitation.inviterNamePinyin = sample.roleNamePinYin;
    invitation.springCfgId = s.springCfgId;
    core_->Send(c, invitation);
    core_->Log(Head(c, "Entered") + "the sample role invites the role");
  }

  // Starts the interaction of the role's pit with the sample role's and tells the client.
  void Interact(GameConnection& c, const SpringState& s) {
    stays_[c.id].interactionEndsAt = core_->ClockSeconds() + kInteractionSeconds;
    const SpringRoleInfo sample = SampleRole();
    SAcceptInteraction accepted;
    accepted.oppName = sample.roleName;
    accepted.oppNamePinyin = sample.roleNamePinYin;
    core_->Send(c, accepted);
    SSpringAudio sound;
    sound.audioId = settings_.interAudioCfgId;
    core_->Send(c, sound);
    for (std::int32_t pit : {s.pit, kSamplePit}) {
      SSpringChangeState state;
      state.springCfgId = s.springCfgId;
      state.pit = pit;
      state.springPitInfo.state = SpringStatus::Interaction;
      state.springPitInfo.leftInteractionTime = kInteractionSeconds;
      state.springPitInfo.interRoleId = pit == kSamplePit ? c.roleId : sample.roleId;
      core_->Send(c, state);
    }
  }

  // Pays for a request: one of the free uses, or with useItem one of the item from the bag; why
  // nothing could be spent ("" when paid).
  std::string Pay(GameConnection& c, GameRole& role, std::int32_t& free, bool useItem,
                  std::int32_t item, const char* noneLeft) {
    std::string why;
    if (!useItem) {
      if (free < 1) return noneLeft;
      --free;
    } else if (!core_->TakeItems(c, role, {{item, 1}}, &why) && why.empty()) {
      why = "item " + std::to_string(item) + " is not taken";
    }
    return why;
  }

  bool Interacting(const GameConnection& c) const {
    auto it = stays_.find(c.id);
    return it != stays_.end() && it->second.interactionEndsAt.has_value();
  }

  void Accept(GameConnection& c, GameRole& role, const CAcceptInteraction& m) {
    const SpringState& s = state_.Of(role);
    auto stay = stays_.find(c.id);
    SAcceptInteraction answer;
    if (Interacting(c)) {
      answer.result = SAcceptInteraction::MyisIntering;
    } else if (m.inviteRoleId != kSampleRoleId || s.springCfgId != m.springCfgId ||
               !SampleIn(s, s.springCfgId, kSamplePit) || stay == stays_.end() ||
               !stay->second.invited || stay->second.accepted) {
      answer.result = SAcceptInteraction::Opphasleft;
    } else {
      stay->second.accepted = true;
      Interact(c, s);
      core_->Log(Head(c, "Accept") + "the interaction with the sample role begins");
      return;
    }
    core_->Send(c, answer);
    core_->Log(Head(c, "Accept") + "refused: result " + std::to_string(answer.result));
  }

  void Invite(GameConnection& c, GameRole& role, const CInviteInteraction& m) {
    SpringState& s = state_.Of(role);
    SInviteInteraction answer;
    std::string why;
    if (s.springCfgId != m.springCfgId || !SampleIn(s, m.springCfgId, m.pit)) {
      answer.result = SInviteInteraction::OppisIntering;
      why = "no one to invite in pit " + std::to_string(m.pit);
    } else if (Interacting(c)) {
      answer.result = SInviteInteraction::MyisIntering;
      why = "an interaction runs";
    } else if (why = Pay(c, role, Invitations(s), m.useItem, settings_.interactionItemCfgId,
                         "no free invitations left");
               !why.empty()) {
      answer.result = SInviteInteraction::Frequently;
    }
    core_->Send(c, answer);
    if (answer.result != SInviteInteraction::Success) {
      core_->Log(Head(c, "Invite") + "refused: " + why);
      return;
    }
    core_->Changed(GameCore::Write::Now);
    Interact(c, s);
    core_->Log(Head(c, "Invite") + "the sample role accepts");
  }

  void Tick(GameConnection& c, GameRole& role) {
    auto stay = stays_.find(c.id);
    if (stay == stays_.end() || !stay->second.interactionEndsAt ||
        core_->ClockSeconds() < *stay->second.interactionEndsAt)
      return;
    stay->second.interactionEndsAt.reset();
    SInteractionStop stop;
    stop.result = SInteractionStop::Timeout;
    stop.dropInfo = Reward(kInteractionSilver, 0);
    core_->Send(c, stop);
    core_->CreditDrop(c, role, stop.dropInfo.mapDropInfo[1], Head(c, "Tick"));
    core_->Log(Head(c, "Tick") + "the interaction is over");
  }

  void Leave(GameConnection& c, GameRole& role, const CLeaveSpring&) {
    SpringState& s = state_.Of(role);
    SLeaveSpring answer;
    if (s.springCfgId == 0) {
      answer.result = SLeaveSpring::Closed;
      core_->Send(c, answer);
      core_->Log(Head(c, "Leave") + "refused: the role is in no spring");
      return;
    }
    if (Interacting(c)) {
      SInteractionStop stop;
      stop.result = SInteractionStop::MyLeave;
      core_->Send(c, stop);
    }
    const std::int32_t map = MapOf(s.springCfgId);
    const std::int32_t cost = Spent(s);
    answer.springCfgId = s.springCfgId;
    answer.pit = s.pit;
    answer.dropInfo = StayReward(cost);
    answer.costTime = cost;
    s.leftTime = LeftTime(s) - cost;
    answer.leftTime = s.leftTime;
    s.springCfgId = 0;
    s.pit = -1;
    stays_.erase(c.id);
    core_->Changed(GameCore::Write::Now);
    std::string why;
    if (!maps_.Leave(c, role, map, answer, &why)) core_->Log(Head(c, "Leave") + why);
    const drop::msg::DropInfo& earned = answer.dropInfo.mapDropInfo[1];
    core_->CreditDrop(c, role, earned, Head(c, "Leave"));
    core_->Log(Head(c, "Leave") + "after " + std::to_string(cost) + " s, " +
               std::to_string(earned.silver) + " silver, " + std::to_string(earned.exp) +
               " experience");
  }

  void Challenge(GameConnection& c, GameRole& role, const CSpringChallenge& m) {
    SpringState& s = state_.Of(role);
    SSpringChallenge answer;
    answer.springCfgId = m.springCfgId;
    answer.pit = m.pit;
    std::string why;
    if (!springs_.contains(m.springCfgId)) {
      answer.result = SSpringChallenge::Closed;
      why = "spring " + std::to_string(m.springCfgId) + " is not known";
    } else if (!SampleIn(s, m.springCfgId, m.pit)) {
      answer.result = SSpringChallenge::Empty;
      why = "no one in pit " + std::to_string(m.pit);
    } else if (why = Pay(c, role, Challenges(s), m.useItem, settings_.challengeItemCfgId,
                         "no free challenges left");
               !why.empty()) {
      answer.result = SSpringChallenge::Empty;
    }
    core_->Send(c, answer);
    if (answer.result != SSpringChallenge::Success) {
      core_->Log(Head(c, "Challenge") + "refused: " + why);
      return;
    }
    core_->Changed(GameCore::Write::Now);
    if (!core_->StartBattle(c, role, kChallengeBattle, &why)) {
      core_->Log(Head(c, "Challenge") + "no battle: " + why);
      return;
    }
    core_->Log(Head(c, "Challenge") + "the sample role in pit " + std::to_string(m.pit));
  }

  void Challenged(GameConnection& c, GameRole& role, bool won) {
    SpringState& s = state_.Of(role);
    SpringRecord rec{kSampleRoleId, true, won, core_->UnixSeconds()};
    s.records.push_back(rec);
    KeepLast(s.records);
    SSpringChallengeResult result;
    result.springCfgId = kSampleSpring;
    result.pit = kSamplePit;
    result.win = won;
    result.springRecordRoleInfo = RecordOf(rec);
    core_->Send(c, result);
    if (won) {
      s.sampleBeaten = true;
      SLeaveSpringOther left;
      left.springCfgId = kSampleSpring;
      left.pit = kSamplePit;
      left.roleId = kSampleRoleId;
      left.reason = SLeaveSpringOther::LoseBattle;
      left.attackerSpringRoleInfo = OwnRole(role, kSamplePit);
      left.springRoleInfo = SampleRole();
      core_->Send(c, left);
    }
    core_->Changed(GameCore::Write::Now);
    std::string line = won ? "won" : "lost";
    std::string why = won ? EnterRefusal(role, kSampleSpring, kSamplePit) : std::string();
    if (won && why.empty() && TakePit(c, role, kSampleSpring, kSamplePit, &why))
      line += ", the role takes pit " + std::to_string(kSamplePit);
    else if (won)
      line += ", the pit stays free: " + why;
    core_->Log(Head(c, "Challenged") + line);
  }

  // Drops the oldest of the records beyond the settings' recordNum.
  template <class T>
  void KeepLast(std::vector<T>& records) const {
    const auto keep = static_cast<std::size_t>(std::max(settings_.recordNum, 0));
    if (records.size() > keep)
      records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(keep));
  }

  void Record(GameRole& role, std::int64_t target, std::int32_t item, std::int32_t spring) {
    SpringState& s = state_.Of(role);
    s.itemUses.push_back({target, item, spring, core_->UnixSeconds()});
    KeepLast(s.itemUses);
    core_->Changed(GameCore::Write::Now);
  }

  void UseOnPit(GameConnection& c, GameRole& role, const CSpringPit& m) {
    const auto pits = Pits(role, m.springCfgId);
    auto held = pits.find(m.pit);
    SSpringPit answer;
    std::string why;
    const bool egg = m.itemId == settings_.eggOneItemCfgId;
    const bool milk = m.itemId == settings_.milkItemCfgId;
    if (m.itemId <= 0 || (!egg && !milk)) {
      why = "item " + std::to_string(m.itemId) + " is no pit item";
    } else if (held == pits.end()) {
      why = "no one in pit " + std::to_string(m.pit);
    } else if (egg && Interacting(c) && held->second.roleId != c.roleId) {
      answer.result = SSpringPit::IsIntering;
      answer.interactionName = held->second.roleName;
      answer.interactionNamePinyin = held->second.roleNamePinYin;
      core_->Send(c, answer);
      core_->Log(Head(c, "UseOnPit") + "refused: the pit is in the interaction");
      return;
    } else {
      core_->TakeItems(c, role, {{m.itemId, 1}}, &why);
    }
    if (!why.empty()) {
      answer.result = SSpringPit::MaxTimes;
      core_->Send(c, answer);
      core_->Log(Head(c, "UseOnPit") + "refused: " + why);
      return;
    }
    Record(role, held->second.roleId, m.itemId, m.springCfgId);
    if (egg) {
      answer.result = SSpringPit::Pollute;
      core_->Send(c, answer);
      SSpringChangeState state;
      state.springCfgId = m.springCfgId;
      state.pit = m.pit;
      state.springPitInfo.state = SpringStatus::Pollute;
      state.springPitInfo.leftPolluteTime = settings_.polluteTime;
      core_->Send(c, state);
    } else {
      answer.result = SSpringPit::UseSuccess;
      answer.dropInfo = Reward(kMilkSilver, 0);
      core_->Send(c, answer);
      core_->CreditDrop(c, role, answer.dropInfo.mapDropInfo[1], Head(c, "UseOnPit"));
    }
    core_->Log(Head(c, "UseOnPit") + "item " + std::to_string(m.itemId) + " on pit " +
               std::to_string(m.pit));
  }

  void UseOnAll(GameConnection& c, GameRole& role, const CSpringAll& m) {
    const bool eggs = m.itemId == settings_.eggAllItemCfgId;
    const bool sky = m.itemId == settings_.skyItemCfgId;
    std::string why;
    if (m.itemId <= 0 || (!eggs && !sky))
      why = "item " + std::to_string(m.itemId) + " is no spring item";
    else if (!springs_.contains(m.springCfgId))
      why = "spring " + std::to_string(m.springCfgId) + " is not known";
    else
      core_->TakeItems(c, role, {{m.itemId, 1}}, &why);
    if (!why.empty()) {
      core_->Log(Head(c, "UseOnAll") + "refused: " + why);
      return;
    }
    Record(role, 0, m.itemId, m.springCfgId);
    SSpringAll answer;
    if (eggs) {
      answer.result = SSpringAll::AllEgg;
      core_->Send(c, answer);
      SAllSpringChangeState states;
      states.springCfgId = m.springCfgId;
      for (const auto& [pit, held] : Pits(role, m.springCfgId)) {
        SpringPitInfo& p = states.mappit2SpringPitInfo[pit];
        p.state = SpringStatus::Pollute;
        p.leftPolluteTime = settings_.polluteTime;
      }
      core_->Send(c, states);
    } else {
      answer.result = SSpringAll::Sky;
      answer.dropInfo = Reward(kSkySilver, 0);
      core_->Send(c, answer);
      core_->CreditDrop(c, role, answer.dropInfo.mapDropInfo[1], Head(c, "UseOnAll"));
    }
    core_->Log(Head(c, "UseOnAll") + "item " + std::to_string(m.itemId) + " on spring " +
               std::to_string(m.springCfgId));
  }

  void ItemRecords(GameConnection& c, GameRole& role, const CSpringInterRecord&) {
    SSpringInterRecord r;
    const SpringRoleInfo sample = SampleRole();
    for (const SpringItemUse& use : state_.Of(role).itemUses) {
      SpringInterRecordRoleInfo e;
      e.roleId = use.target;
      if (use.target == sample.roleId) {
        e.roleName = sample.roleName;
        e.roleNamePinYin = sample.roleNamePinYin;
      } else if (use.target == role.roleId) {
        e.roleName = role.name;
        e.roleNamePinYin = role.pinyin;
      }
      e.ifUse = true;
      e.itemCfgId = use.itemCfgId;
      e.timestamp = static_cast<std::int32_t>(use.at);
      e.springCfgId = use.springCfgId;
      r.listSpringInterRecordRoleInfo.push_back(e);
    }
    core_->Send(c, r);
  }

  RoleSection<SpringState> state_;
  FeatureMaps maps_;
  std::map<std::int32_t, cfg::SpringCfg> springs_;
  cfg::SpringConstantCfg settings_;
  std::map<std::int64_t, SpringStay> stays_;  // by connection
};

}  // namespace

std::unique_ptr<GameModule> MakeSpringModule() {
  return std::make_unique<SpringModule>();
}

}  // namespace tools
