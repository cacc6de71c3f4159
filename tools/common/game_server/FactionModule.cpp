// FactionModule: the factions of the sample world (faction.msg), with the sample factions and
// the sample roles that are their members and applicants ("faction.json" beside world.json).
// A role sees the sample factions and its own: the one it founded, or its copy of the sample
// faction it belongs to, which its stored section holds with every change it made there.
//   the role's login          SMyFactionRoleInfo when the role is in a faction (its id, post
//                             and merit), then SFactionApplications for a post that may
//                             approve them (agreeJion). The role's record (the role module's
//                             RoleInfo, whose SRoleInfo comes first) names the same faction:
//                             it is set with every change and at the login, so the next
//                             login's SRoleInfo tells it too
//   CMyFactionInfo            SMyFactionInfo: the faction's record (leader's name, members
//                             counted with the role, the voice notice's clip id)
//   CFactionMembers           SFactionMembers: the role itself first, then the other members
//   CFactionApplications      SFactionApplications, for a post that may approve (agreeJion)
//   CFactionList              SFactionList: the sample factions, the role's own in its place
//   CSearchFaction            SSearchFaction: that faction, or a record of id 0
//   CCreateFaction            SCreateFaction: InFaction in a faction, HasSameName for a name a
//                             faction has; else the gold (tables/Consts.json
//                             FACTION_CREATE_GOLD) is taken from the stored role and the role
//                             leads a new faction of level 1: Success, SMyFactionRoleInfo and
//                             SMyFactionInfo. A name that a rename refuses for its length
//                             (FACTION_NAME_MIN_LENGTH to FACTION_NAME_MAX_LENGTH characters) or
//                             for a character that is not a Chinese one, a role below
//                             FACTION_CREATE_LEVEL or without the gold is refused (logged): the
//                             client checks them before it asks
//   CJoinFaction              SJoinFaction: InFaction, NoFaction (no such faction),
//                             MemberFull, ApplicationFull (FACTION_APPLICATION_NUM applicants),
//                             else Success: a faction that takes every application makes the
//                             role a plain member at once (SMyFactionRoleInfo, SMyFactionInfo),
//                             any other keeps the application
//   CAgreeFactionApplication  SAgreeFactionApplication: InFaction for a role that applies no
//                             more, MemberFull, else Success with SDeleteFactionApplication and
//                             SAddFactionMember (a plain member)
//   CDisagreeFactionApplication  SDisagreeFactionApplication Success (and
//                             SDeleteFactionApplication for an applicant it held)
//   CSetFactionJob            SSetFactionJob: NotInFaction for a role that is no member,
//                             JobFull at the post's jobPeopleNumber (tables/
//                             FactionManagerCfg.json), else Success and SFactionJobChange; the
//                             leader who gives post 0 becomes a plain member (a second
//                             SFactionJobChange). A post the role may not give (not above its
//                             appointLevel) or a member at or above the role's own post is
//                             refused (logged)
//   CKickOffFaction           SKickOffFaction: NotInFaction for no member, HasJobCanNotKickOff
//                             for a member with a post, else Success and the member goes; for
//                             a post with the kick right
//   CQuitFaction              SQuitFaction: HasMemberCannotQuit for a leader with members,
//                             else Success and the role is in no faction (a leader alone ends
//                             the faction)
//   CFactionImpeach           SFactionImpeach: CanNotImpeach while the leader was online within
//                             FACTION_IMPEACH_DAYS days, else Success: the role leads and the
//                             leader is a plain member (SFactionJobChange for both)
//   CSetFactionNotice         SFactionNotice with the clip id, for a post with the sendNotice
//                             right and a voice-service file id (anything else is refused)
//   CSendFactionMail          SSendFactionMail, for a post with the sendMail right and a
//                             voice-service file id; the sample members keep no mail box
//   CFactionLog, CFactionEvent  SFactionLog, SFactionEvent: the faction's, newest last (empty
//                             outside a faction)
//   CChangeFactionName        SChangeFactionName: NotLegal for any post but the leader's,
//                             OutOfLenght, NotHanZi (a character that is not a Chinese one),
//                             AlreadyHas, NotNeedItem (faction.json renameItem not in the
//                             bag, else taken), else Success with the new name and
//                             SMyFactionInfo
// The faction station (factionactivity.msg), the map of tables/DrinkCfg.json:
//   CEnterDrink               SEnterDrink, then SEnterMap to the station's birth point, for a
//                             role in a faction (else refused, logged); once the map has loaded
//                             the banquet opens for the visit (SOpenDrink, SDrinkState Playing
//                             with its seconds, SFactionAnswerRemind)
//   the quiz                  none for a role whose stored section "faction" says quizTaken;
//                             else on the server's clock, looked at every round of its loop:
//                             faction.json station quizOpensSeconds after the arrival
//                             SOpenQuestion, beginWaitTime later question 1
//                             (SFactionQuestion); when it is read out (CEndSpeech, or after
//                             faction.json speechSeconds) SBeginTalk; chatTime later SBeginAnswer;
//                             an answer (CAnswer, the option's position) or answerTime without
//                             one gives SAnswerResult; waitTime later the next question, and
//                             after questionNumber questions SCloseQuestion with the reward:
//                             one rightAnswerItem per right answer, put into the bag
//   the banquet's end         SCloseDrink with the merit of its minutes spent there
//                             (SFactionMeritChange first; merit is paid once a visit)
//   CQuitDrink                SQuitDrink with the merit, no experience and the seconds spent,
//                             then SEnterMap back to where the role stood
//   CSendMessage              SReceiveMessage with the role's name: the clip comes back to the
//                             one real role at its station (a voice-service file id only)
// A visit is kept in memory; a role that logs in again on the station map starts a new one.
// Every change is logged in the faction's log as the server words it. Requests that need a
// faction are refused (logged) outside one; a refusal the client checks itself sends nothing.
// The role's stored sections: "factionReturn", where it stood before it entered the station;
// "faction", which holds its copy of its faction (id 0: none), its post and
// merit, and the ids of the factions it applied to; a new role starts as faction.json's newRole
// says. Sample roles' ids not in faction.json's roles are heard as a bare id.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "audio/VoiceKit.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemEnums.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "engine/Fields.h"
#include "engine/Text.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace faction::msg;
namespace station = factionactivity::msg;

constexpr std::int32_t kLeader = 0;       // cfg::FactionJob BangZhu
constexpr std::int32_t kPlainMember = 4;  // cfg::FactionJob BangZhong
// The most entries a faction's log or events keep: the oldest go first.
constexpr std::size_t kMaxLogEntries = 100;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int32_t kFactionFunction = 23;  // cfg::Function Faction, the station's gate

// A member other than the role itself, by sample role id.
struct HeldMember {
  std::int64_t roleId = 0;
  std::int32_t job = kPlainMember;
  std::int32_t meritWeek = 0;
  std::int32_t meritHistory = 0;
  static constexpr auto fields =
      engine::FieldList<&HeldMember::roleId, &HeldMember::job, &HeldMember::meritWeek,
                        &HeldMember::meritHistory>{};
};

// A faction as the server keeps it: a sample faction, or a role's copy of its own.
struct HeldFaction {
  std::int32_t id = 0;  // 0: none
  std::string name;
  std::string namePinyin;
  std::int32_t level = 1;
  std::int32_t activity = 0;
  std::int32_t rank = 0;
  std::int32_t lastFightLevel = 0;
  std::int32_t lastFightRank = 0;
  std::string noticeUrl;
  std::vector<HeldMember> members;
  std::vector<std::int64_t> applicants;
  std::vector<FactionLogTo> log;
  std::vector<FactionLogTo> events;
  static constexpr auto fields =
      engine::FieldList<&HeldFaction::id, &HeldFaction::name, &HeldFaction::namePinyin,
                        &HeldFaction::level, &HeldFaction::activity, &HeldFaction::rank,
                        &HeldFaction::lastFightLevel, &HeldFaction::lastFightRank,
                        &HeldFaction::noticeUrl, &HeldFaction::members, &HeldFaction::applicants,
                        &HeldFaction::log, &HeldFaction::events>{};
};

// The role's stored section.
struct FactionSection {
  HeldFaction faction;
  std::int32_t job = kPlainMember;
  std::int32_t meritCurrent = 0;
  std::int32_t meritWeek = 0;
  std::int32_t meritHistory = 0;
  std::vector<std::int32_t> applied;  // the factions the role applied to
  // The role has taken the station's quiz of the day: a visit holds the banquet alone.
  bool quizTaken = false;
  static constexpr auto fields =
      engine::FieldList<&FactionSection::faction, &FactionSection::job,
                        &FactionSection::meritCurrent, &FactionSection::meritWeek,
                        &FactionSection::meritHistory, &FactionSection::applied,
                        &FactionSection::quizTaken>{};
};

// A sample faction as faction.json gives it.
struct SampleFaction {
  std::int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t level = 1;
  std::int32_t activity = 0;
  std::int32_t rank = 0;
  std::int32_t lastFightLevel = 0;
  std::int32_t lastFightRank = 0;
  std::int32_t noticeClip = -1;  // index into the server's voice clips; below 0: none
  std::vector<HeldMember> members;
  std::vector<std::int64_t> applicants;
  std::vector<FactionLogTo> log;
  std::vector<FactionLogTo> events;
  bool acceptsApplications = false;
  static constexpr auto fields =
      engine::FieldList<&SampleFaction::id, &SampleFaction::name, &SampleFaction::namePinyin,
                        &SampleFaction::level, &SampleFaction::activity, &SampleFaction::rank,
                        &SampleFaction::lastFightLevel, &SampleFaction::lastFightRank,
                        &SampleFaction::noticeClip, &SampleFaction::members,
                        &SampleFaction::applicants, &SampleFaction::log, &SampleFaction::events,
                        &SampleFaction::acceptsApplications>{};
};

// Where a new role starts: in the sample faction of that id (0: in none) with that post.
struct NewRoleFaction {
  std::int32_t startsIn = 0;
  std::int32_t job = kPlainMember;
  static constexpr auto fields =
      engine::FieldList<&NewRoleFaction::startsIn, &NewRoleFaction::job>{};
};

// One question of the station's quiz: four options, `right` the position of the right one.
struct SampleQuestion {
  std::string content;
  std::string contentPinyin;
  std::vector<std::string> answers;
  std::vector<std::string> answersPinyin;
  std::int32_t right = 0;
  static constexpr auto fields =
      engine::FieldList<&SampleQuestion::content, &SampleQuestion::contentPinyin,
                        &SampleQuestion::answers, &SampleQuestion::answersPinyin,
                        &SampleQuestion::right>{};
};

// The station's banquet and quiz.
struct StationRules {
  std::int32_t banquetSeconds = 0;   // from the role's arrival
  std::int32_t meritPerMinute = 0;   // merit for each whole minute of the banquet spent there
  std::int32_t speechSeconds = 0;    // the longest wait for a question to be read out
  std::int32_t rightAnswerItem = 0;  // the item a right answer earns, one each
  // From the role's arrival to the quiz's opening: the banquet's tip is heard first, and the
  // client takes up the quiz before its first question comes (beginWaitTime after the opening).
  std::int32_t quizOpensSeconds = 0;
  std::vector<SampleQuestion> questions;
  static constexpr auto fields =
      engine::FieldList<&StationRules::banquetSeconds, &StationRules::meritPerMinute,
                        &StationRules::speechSeconds, &StationRules::rightAnswerItem,
                        &StationRules::quizOpensSeconds, &StationRules::questions>{};
};

struct FactionRules {
  std::vector<FactionBaseRoleInfo> roles;
  std::vector<SampleFaction> factions;
  NewRoleFaction newRole;
  std::int32_t renameItem = 0;
  StationRules station;
  static constexpr auto fields =
      engine::FieldList<&FactionRules::roles, &FactionRules::factions, &FactionRules::newRole,
                        &FactionRules::renameItem, &FactionRules::station>{};
};

// A role's visit to the station, kept while it lasts (in memory: a login ends it).
struct Visit {
  enum class Phase { Remind, Open, Speech, Talk, Answer, Wait, Done };
  double enteredAt = 0;
  bool arrived = false;  // the station map has loaded: the banquet runs
  double banquetEnds = 0;
  bool banquetOpen = false;
  bool merited = false;  // the banquet's merit is paid
  std::int32_t merit = 0;
  Phase phase = Phase::Remind;
  double phaseEnds = 0;
  std::int32_t question = 0;  // from 1; 0 before the first
  std::int32_t right = 0;
};

std::int32_t UnixNow() {
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
}

// Whether every character of the text is a Chinese one (the unified ideographs and their first
// extension).
bool AllHan(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t ch = engine::text::DecodeUtf8(s, i);
    if (!((ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0x3400 && ch <= 0x4DBF))) return false;
  }
  return true;
}

class FactionModule final : public FeatureModule, public GameFactionPosts {
 public:
  FactionModule() : FeatureModule("FactionModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.KeepsFactionPosts(*this);
    core.Speaks(faction::msg::Register);
    core.Speaks(factionactivity::msg::Register);
    Load();
    section_ = core.Accounts().AddSection<FactionSection>("faction", [this] { return newRole_; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) {
      if (GameRole* role = core_->RoleOf(c)) LoginRole(c, *role);
    });
    On<CMyFactionInfo>("MyFactionInfo", &FactionModule::MyInfo);
    On<CFactionMembers>("FactionMembers", &FactionModule::Members);
    On<CFactionApplications>("FactionApplications", &FactionModule::Applications);
    On<CFactionList>("FactionList", &FactionModule::List);
    On<CSearchFaction>("SearchFaction", &FactionModule::Search);
    On<CCreateFaction>("CreateFaction", &FactionModule::Create);
    On<CJoinFaction>("JoinFaction", &FactionModule::Join);
    On<CAgreeFactionApplication>("AgreeFactionApplication", &FactionModule::Agree);
    On<CDisagreeFactionApplication>("DisagreeFactionApplication", &FactionModule::Disagree);
    On<CSetFactionJob>("SetFactionJob", &FactionModule::SetJob);
    On<CKickOffFaction>("KickOffFaction", &FactionModule::Kick);
    On<CQuitFaction>("QuitFaction", &FactionModule::Quit);
    On<CFactionImpeach>("FactionImpeach", &FactionModule::Impeach);
    On<CSetFactionNotice>("SetFactionNotice", &FactionModule::Notice);
    On<CSendFactionMail>("SendFactionMail", &FactionModule::Mail);
    On<CFactionLog>("FactionLog", &FactionModule::Log);
    On<CFactionEvent>("FactionEvent", &FactionModule::Events);
    On<CChangeFactionName>("ChangeFactionName", &FactionModule::Rename);
    maps_.Install(core, "factionReturn");
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t mapCfgId) {
      if (GameRole* role = core_->RoleOf(c)) Arrived(c, *role, mapCfgId);
    });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    On<station::CEnterDrink>("EnterDrink", &FactionModule::EnterStation);
    On<station::CQuitDrink>("QuitDrink", &FactionModule::QuitStation);
    On<station::CEndSpeech>("EndSpeech", &FactionModule::EndSpeech);
    On<station::CAnswer>("Answer", &FactionModule::AnswerQuestion);
    On<station::CSendMessage>("SendMessage", &FactionModule::Post);
  }

 private:
  static std::string Id(std::int64_t id) { return std::to_string(id); }

  // --- Content -------------------------------------------------------------------------------

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "FactionModule.Load";
    FactionRules rules =
        content::ReadRules<FactionRules>(dir / "faction.json", where, log, "no sample faction");
    for (FactionBaseRoleInfo& r : rules.roles) {
      if (r.roleId < 1 || roles_.count(r.roleId) != 0) {
        log("[FactionModule.Load] role " + Id(r.roleId) + " has no id of its own; left out");
        continue;
      }
      roles_[r.roleId] = r;
    }
    const auto& clips = core_->ServerOptions().voiceClips;
    for (SampleFaction& f : rules.factions) {
      if (f.id < 1 || factions_.count(f.id) != 0) {
        log("[FactionModule.Load] faction " + Id(f.id) + " has no id of its own; left out");
        continue;
      }
      HeldFaction held;
      held.id = f.id;
      held.name = f.name;
      held.namePinyin = f.namePinyin;
      held.level = f.level;
      held.activity = f.activity;
      held.rank = f.rank;
      held.lastFightLevel = f.lastFightLevel;
      held.lastFightRank = f.lastFightRank;
      if (f.noticeClip >= 0 && static_cast<std::size_t>(f.noticeClip) < clips.size())
        held.noticeUrl = clips[static_cast<std::size_t>(f.noticeClip)];
      else if (f.noticeClip >= 0)
        log("[FactionModule.Load] faction " + Id(f.id) + " needs voice clip " +
            std::to_string(f.noticeClip) + " that the server does not have; it has no notice");
      held.members = f.members;
      held.applicants = f.applicants;
      held.log = f.log;
      held.events = f.events;
      factions_[f.id] = held;
      if (f.acceptsApplications) accepting_.push_back(f.id);
    }
    if (rules.newRole.startsIn != 0) {
      auto start = factions_.find(rules.newRole.startsIn);
      if (start == factions_.end()) {
        log("[FactionModule.Load] newRole starts in faction " + Id(rules.newRole.startsIn) +
            " that is no sample faction; a new role is in none");
      } else {
        newRole_.faction = start->second;
        newRole_.job = rules.newRole.job;
      }
    }
    renameItem_ = rules.renameItem;
    station_ = rules.station;
    auto& questions = station_.questions;
    for (std::size_t i = 0; i < questions.size();) {
      const SampleQuestion& q = questions[i];
      if (q.answers.size() != 4 || q.answersPinyin.size() != 4 || q.right < 0 || q.right > 3) {
        log("[FactionModule.Load] question " + std::to_string(i + 1) +
            " has not four options and a right one among them; left out");
        questions.erase(questions.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
    const auto drink =
        content::ReadTable<cfg::DrinkCfg>(dir / "tables" / "DrinkCfg.json", where, log);
    if (!drink.empty()) stationMap_ = drink.begin()->second.mapCfgId;
    const auto answer = content::ReadTable<cfg::FactionAnswerCfg>(
        dir / "tables" / "FactionAnswerCfg.json", where, log);
    if (!answer.empty()) quiz_ = answer.begin()->second;
    if (stationMap_ == 0)
      log("[FactionModule.Load] DrinkCfg.json names no station map; nobody enters the station");
    if (questions.size() < static_cast<std::size_t>(std::max(quiz_.questionNumber, 0)))
      log("[FactionModule.Load] the quiz asks " + std::to_string(quiz_.questionNumber) +
          " questions, faction.json has " + std::to_string(questions.size()) + "; it asks those");
    posts_ = content::ReadTable<cfg::FactionManagerCfg>(dir / "tables" / "FactionManagerCfg.json",
                                                        where, log);
    for (const auto& [id, row] :
         content::ReadTable<cfg::FactionCfg>(dir / "tables" / "FactionCfg.json", where, log))
      maxPeople_[row.level] = row.maxPeople;
    const fs::path consts = dir / "tables" / "Consts.json";
    createLevel_ = content::ReadIntConst(consts, "FACTION_CREATE_LEVEL", where, log);
    createGold_ = content::ReadIntConst(consts, "FACTION_CREATE_GOLD", where, log);
    nameMin_ = content::ReadIntConst(consts, "FACTION_NAME_MIN_LENGTH", where, log);
    nameMax_ = content::ReadIntConst(consts, "FACTION_NAME_MAX_LENGTH", where, log);
    joinLevel_ = content::ReadIntConst(consts, "FACTION_JOIN_LEVEL", where, log);
    maxApplicants_ = content::ReadIntConst(consts, "FACTION_APPLICATION_NUM", where, log);
    impeachDays_ = content::ReadIntConst(consts, "FACTION_IMPEACH_DAYS", where, log);
    if (nameMax_ < 1)
      log("[FactionModule.Load] Consts.json has no FACTION_NAME_MAX_LENGTH; no faction is founded");
  }

  // --- Records -------------------------------------------------------------------------------

  FactionBaseRoleInfo Record(std::int64_t id) const {
    if (auto r = roles_.find(id); r != roles_.end()) return r->second;
    FactionBaseRoleInfo info;
    info.roleId = id;
    return info;
  }
  FactionBaseRoleInfo Self(const GameRole& role) const {
    const role::msg::RoleInfo values = core_->RoleInfos().InfoOf(role);
    FactionBaseRoleInfo info;
    info.roleId = role.roleId;
    info.name = role.name;
    info.namePinyin = role.pinyin;
    info.level = values.level;
    info.online = true;
    info.menpai = values.menPai;
    info.totalCombat = values.combat;
    return info;
  }
  FactionMemberInfoTo MemberRecord(const HeldMember& m) const {
    FactionMemberInfoTo out;
    out.roleInfo = Record(m.roleId);
    out.job = m.job;
    out.meritWeek = m.meritWeek;
    out.meritHistory = m.meritHistory;
    return out;
  }
  // The faction's record; the role counts as a member of its own faction (self: its section).
  FactionInfoTo Info(const HeldFaction& f, const GameRole* self, const FactionSection* s) const {
    FactionInfoTo info;
    info.id = f.id;
    info.name = f.name;
    info.namePinyin = f.namePinyin;
    info.level = f.level;
    info.activity = f.activity;
    info.rank = f.rank;
    info.noticeUrl = f.noticeUrl;
    info.lastFightLevel = f.lastFightLevel;
    info.lastFightRank = f.lastFightRank;
    info.memberNum = static_cast<std::int32_t>(f.members.size()) + (self != nullptr ? 1 : 0);
    if (self != nullptr && s->job == kLeader) {
      info.leaderName = self->name;
      info.leaderNamePinyin = self->pinyin;
    } else {
      for (const HeldMember& m : f.members)
        if (m.job == kLeader) {
          const FactionBaseRoleInfo leader = Record(m.roleId);
          info.leaderName = leader.name;
          info.leaderNamePinyin = leader.namePinyin;
          break;
        }
    }
    return info;
  }
  // The faction of that id as the role sees it: its own copy, else the sample's; null for none.
  const HeldFaction* Seen(const FactionSection& s, std::int32_t id) const {
    if (id != 0 && s.faction.id == id) return &s.faction;
    auto f = factions_.find(id);
    return f == factions_.end() ? nullptr : &f->second;
  }
  FactionInfoTo SeenInfo(const GameRole& role, const FactionSection& s, const HeldFaction& f) {
    return &f == &s.faction ? Info(f, &role, &s) : Info(f, nullptr, nullptr);
  }
  // Whether the faction has no free place (a level without a row has none); withSelf: the role
  // is one of its members.
  bool Full(const HeldFaction& f, bool withSelf) const {
    auto max = maxPeople_.find(f.level);
    const auto count = static_cast<std::int32_t>(f.members.size()) + (withSelf ? 1 : 0);
    return max == maxPeople_.end() || count >= max->second;
  }
  const cfg::FactionManagerCfg* Post(std::int32_t job) const {
    // The post's row of the smallest id.
    for (const auto& [id, row] : posts_)
      if (row.factionJob == job) return &row;
    return nullptr;
  }
  bool HasRight(const FactionSection& s, bool cfg::FactionManagerCfg::*right) const {
    const cfg::FactionManagerCfg* post = Post(s.job);
    return post != nullptr && post->*right;
  }
  HeldMember* FindMember(HeldFaction& f, std::int64_t id) {
    auto it = std::find_if(f.members.begin(), f.members.end(),
                           [&](const HeldMember& m) { return m.roleId == id; });
    return it == f.members.end() ? nullptr : &*it;
  }
  // What a faction's name may be, for a founding and a rename alike: FACTION_NAME_MIN_LENGTH to
  // FACTION_NAME_MAX_LENGTH characters, each a Chinese one, and no other faction's (the faction
  // `except` aside: the one renamed).
  enum class NameCheck { Good, Length, NotHan, Taken };
  NameCheck CheckName(const FactionSection& s, const std::string& name, std::int32_t except) const {
    const auto length = static_cast<std::int32_t>(engine::text::Utf16Length(name));
    if (length < std::max(nameMin_, 1) || length > nameMax_) return NameCheck::Length;
    if (!AllHan(name)) return NameCheck::NotHan;
    if (NameTaken(s, name, except)) return NameCheck::Taken;
    return NameCheck::Good;
  }
  bool NameTaken(const FactionSection& s, const std::string& name, std::int32_t except) const {
    for (const auto& [id, f] : factions_)
      if (id != except && s.faction.id != id && f.name == name) return true;
    return s.faction.id != 0 && s.faction.id != except && s.faction.name == name;
  }
  void AddLog(HeldFaction& f, const std::string& content, const std::string& pinyin) {
    f.log.push_back(FactionLogTo{content, pinyin, UnixNow()});
    if (f.log.size() > kMaxLogEntries)
      f.log.erase(f.log.begin(),
                  f.log.begin() + static_cast<std::ptrdiff_t>(f.log.size() - kMaxLogEntries));
  }

  // --- What the role hears of its standing ----------------------------------------------------

  void SendStanding(GameConnection& c, const FactionSection& s) {
    SMyFactionRoleInfo m;
    m.id = s.faction.id;
    m.job = s.job;
    m.meritCurrent = s.meritCurrent;
    m.meritWeek = s.meritWeek;
    m.meritHistory = s.meritHistory;
    core_->Send(c, m);
  }
  void SendMyInfo(GameConnection& c, const GameRole& role, const FactionSection& s) {
    SMyFactionInfo m;
    m.info = Info(s.faction, &role, &s);
    core_->Send(c, m);
  }
  void JobChanged(GameConnection& c, std::int64_t roleId, std::int32_t job) {
    SFactionJobChange m;
    m.roleId = roleId;
    m.job = job;
    core_->Send(c, m);
  }
  // The role now belongs to the faction (or to none): its standing goes out and is written.
  void Entered(GameConnection& c, GameRole& role, FactionSection& s) {
    s.applied.clear();
    core_->SetFactionId(role, s.faction.id);
    core_->Changed(GameCore::Write::Now);
    SendStanding(c, s);
    SendMyInfo(c, role, s);
  }
  void Left(GameRole& role, FactionSection& s) {
    s.faction = HeldFaction{};
    s.faction.id = 0;
    s.job = kPlainMember;
    core_->SetFactionId(role, 0);
    core_->Changed(GameCore::Write::Now);
  }

  std::int32_t PostOf(const GameRole& role) const override {
    const FactionSection& s = section_.Of(role);
    return s.faction.id == 0 ? -1 : s.job;
  }

  void LoginRole(GameConnection& c, GameRole& role) {
    // A visit ends with the connection; a role that logs in again at the station starts anew.
    visits_.erase(role.roleId);
    if (stationMap_ != 0 && core_->Places().PlaceOf(role).mapCfgId == stationMap_) {
      Visit visit;
      visit.enteredAt = Now();
      visits_[role.roleId] = visit;
    }
    const FactionSection& s = section_.Of(role);
    core_->SetFactionId(role, s.faction.id);
    // A role in no faction is what the client holds at a login: nothing is sent for it.
    if (s.faction.id == 0) return;
    SendStanding(c, s);
    if (HasRight(s, &cfg::FactionManagerCfg::agreeJion)) SendApplications(c, s);
  }

  // --- Asked records -------------------------------------------------------------------------

  std::string MyInfo(GameConnection& c, GameRole& role, const CMyFactionInfo&) {
    const FactionSection& s = section_.Of(role);
    if (s.faction.id == 0) return "the role is in no faction";
    SendMyInfo(c, role, s);
    return {};
  }

  std::string Members(GameConnection& c, GameRole& role, const CFactionMembers&) {
    const FactionSection& s = section_.Of(role);
    if (s.faction.id == 0) return "the role is in no faction";
    SFactionMembers reply;
    FactionMemberInfoTo self;
    self.roleInfo = Self(role);
    self.job = s.job;
    self.meritWeek = s.meritWeek;
    self.meritHistory = s.meritHistory;
    reply.members.push_back(self);
    for (const HeldMember& m : s.faction.members) reply.members.push_back(MemberRecord(m));
    core_->Send(c, reply);
    Note(c, "FactionMembers", std::to_string(reply.members.size()) + " members");
    return {};
  }

  std::string Applications(GameConnection& c, GameRole& role, const CFactionApplications&) {
    const FactionSection& s = section_.Of(role);
    if (s.faction.id == 0) return "the role is in no faction";
    if (!HasRight(s, &cfg::FactionManagerCfg::agreeJion))
      return "post " + std::to_string(s.job) + " may not see the applications";
    SendApplications(c, s);
    return {};
  }

  // The client never asks for the applications: they come with the login of a post that may
  // approve them, and the request gets the same answer.
  void SendApplications(GameConnection& c, const FactionSection& s) {
    SFactionApplications reply;
    for (std::int64_t id : s.faction.applicants) reply.applications.push_back(Record(id));
    core_->Send(c, reply);
    Note(c, "FactionApplications", std::to_string(reply.applications.size()) + " applications");
  }

  std::string List(GameConnection& c, GameRole& role, const CFactionList&) {
    const FactionSection& s = section_.Of(role);
    SFactionList reply;
    for (const auto& [id, f] : factions_) {
      const HeldFaction* seen = Seen(s, id);
      reply.factionList.push_back(SeenInfo(role, s, *seen));
    }
    if (s.faction.id != 0 && factions_.count(s.faction.id) == 0)
      reply.factionList.push_back(Info(s.faction, &role, &s));
    core_->Send(c, reply);
    Note(c, "FactionList", std::to_string(reply.factionList.size()) + " factions");
    return {};
  }

  std::string Search(GameConnection& c, GameRole& role, const CSearchFaction& m) {
    const FactionSection& s = section_.Of(role);
    SSearchFaction reply;
    if (const HeldFaction* f = Seen(s, m.id)) reply.faction = SeenInfo(role, s, *f);
    core_->Send(c, reply);
    Note(c, "SearchFaction",
         "faction " + Id(m.id) + (reply.faction.id != 0 ? " found" : " not found"));
    return {};
  }

  std::string Log(GameConnection& c, GameRole& role, const CFactionLog&) {
    SFactionLog reply;
    reply.logs = section_.Of(role).faction.log;
    core_->Send(c, reply);
    return {};
  }

  std::string Events(GameConnection& c, GameRole& role, const CFactionEvent&) {
    SFactionEvent reply;
    reply.events = section_.Of(role).faction.events;
    core_->Send(c, reply);
    return {};
  }

  // --- Founding and applying -------------------------------------------------------------------

  template <class Reply>
  void Answer(GameConnection& c, const char* method, std::int32_t result, const std::string& what) {
    Reply reply;
    reply.result = result;
    core_->Send(c, reply);
    Note(c, method,
         what + (result == FactionResult::Success ? "" : ": answered " + std::to_string(result)));
  }

  std::string Create(GameConnection& c, GameRole& role, const CCreateFaction& m) {
    FactionSection& s = section_.Of(role);
    const std::string name(engine::text::Trim(m.name));
    const std::string pinyin(engine::text::Trim(m.namePinyin));
    if (s.faction.id != 0) {
      Answer<SCreateFaction>(c, "CreateFaction", FactionResult::InFaction,
                             "the role is in faction " + Id(s.faction.id));
      return {};
    }
    const NameCheck check = CheckName(s, name, 0);
    if (check == NameCheck::Length)
      return "a name of " + std::to_string(engine::text::Utf16Length(name)) + " characters";
    if (check == NameCheck::NotHan) return "a name with a character that is not a Chinese one";
    if (core_->RoleInfos().InfoOf(role).level < createLevel_)
      return "the role is below level " + std::to_string(createLevel_);
    if (check == NameCheck::Taken) {
      Answer<SCreateFaction>(c, "CreateFaction", FactionResult::HasSameName,
                             "a faction is named " + name);
      return {};
    }
    std::string why;
    if (!core_->TakeGold(c, role, createGold_, &why)) return "the founding is not paid: " + why;
    s.faction = HeldFaction{};
    s.faction.id = FoundedId();
    s.faction.name = name;
    s.faction.namePinyin = pinyin;
    s.faction.level = 1;
    s.job = kLeader;
    AddLog(s.faction, role.name + "创建了帮派" + name, "");
    Answer<SCreateFaction>(
        c, "CreateFaction", FactionResult::Success,
        "role " + Id(role.roleId) + " founds faction " + Id(s.faction.id) + " " + name);
    Entered(c, role, s);
    return {};
  }

  // The id of a founded faction: the first above every sample faction's (a role sees no other
  // role's faction).
  std::int32_t FoundedId() const { return factions_.empty() ? 1 : factions_.rbegin()->first + 1; }

  std::string Join(GameConnection& c, GameRole& role, const CJoinFaction& m) {
    FactionSection& s = section_.Of(role);
    if (core_->RoleInfos().InfoOf(role).level < joinLevel_)
      return "the role is below level " + std::to_string(joinLevel_);
    auto f = factions_.find(m.id);
    std::int32_t result = FactionResult::Success;
    if (s.faction.id != 0)
      result = FactionResult::InFaction;
    else if (f == factions_.end())
      result = FactionResult::NoFaction;
    else if (Full(f->second, false))
      result = FactionResult::MemberFull;
    else if (std::find(s.applied.begin(), s.applied.end(), m.id) == s.applied.end() &&
             static_cast<std::int32_t>(f->second.applicants.size()) >= maxApplicants_)
      result = FactionResult::ApplicationFull;
    if (result != FactionResult::Success) {
      Answer<SJoinFaction>(c, "JoinFaction", result, "faction " + Id(m.id));
      return {};
    }
    if (std::find(accepting_.begin(), accepting_.end(), m.id) == accepting_.end()) {
      if (std::find(s.applied.begin(), s.applied.end(), m.id) == s.applied.end()) {
        s.applied.push_back(m.id);
        core_->Changed(GameCore::Write::Now);
      }
      Answer<SJoinFaction>(c, "JoinFaction", result,
                           "role " + Id(role.roleId) + " applies to faction " + Id(m.id));
      return {};
    }
    s.faction = f->second;
    s.job = kPlainMember;
    AddLog(s.faction, role.name + "加入了帮派", "");
    Answer<SJoinFaction>(c, "JoinFaction", result,
                         "faction " + Id(m.id) + " takes role " + Id(role.roleId) + " at once");
    Entered(c, role, s);
    return {};
  }

  // --- Management ------------------------------------------------------------------------------

  // The role's faction for a request that needs one and a post's right; the reason when not.
  std::string Manager(const FactionSection& s, bool cfg::FactionManagerCfg::*right,
                      const char* what) const {
    if (s.faction.id == 0) return "the role is in no faction";
    if (right != nullptr && !HasRight(s, right))
      return "post " + std::to_string(s.job) + " may not " + what;
    return {};
  }

  bool HoldsApplication(const HeldFaction& f, std::int64_t id) const {
    return std::find(f.applicants.begin(), f.applicants.end(), id) != f.applicants.end();
  }
  // The role's application leaves the faction, written and told (SDeleteFactionApplication).
  void ApplicationGone(GameConnection& c, HeldFaction& f, std::int64_t id) {
    f.applicants.erase(std::remove(f.applicants.begin(), f.applicants.end(), id),
                       f.applicants.end());
    core_->Changed(GameCore::Write::Now);
    SDeleteFactionApplication gone;
    gone.applicationRoleId = id;
    core_->Send(c, gone);
  }

  std::string Agree(GameConnection& c, GameRole& role, const CAgreeFactionApplication& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, &cfg::FactionManagerCfg::agreeJion, "approve"); !why.empty())
      return why;
    std::int32_t result = FactionResult::Success;
    if (!HoldsApplication(s.faction, m.applicationRoleId))
      result = FactionResult::InFaction;
    else if (Full(s.faction, true))
      result = FactionResult::MemberFull;
    if (result != FactionResult::Success) {
      Answer<SAgreeFactionApplication>(c, "AgreeFactionApplication", result,
                                       "role " + Id(m.applicationRoleId));
      return {};
    }
    HeldMember member;
    member.roleId = m.applicationRoleId;
    s.faction.members.push_back(member);
    const FactionBaseRoleInfo record = Record(m.applicationRoleId);
    AddLog(s.faction, record.name + "加入了帮派", record.namePinyin);
    Answer<SAgreeFactionApplication>(
        c, "AgreeFactionApplication", result,
        "role " + Id(m.applicationRoleId) + " joins faction " + Id(s.faction.id));
    ApplicationGone(c, s.faction, m.applicationRoleId);
    SAddFactionMember added;
    added.menber = MemberRecord(member);
    core_->Send(c, added);
    return {};
  }

  std::string Disagree(GameConnection& c, GameRole& role, const CDisagreeFactionApplication& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, &cfg::FactionManagerCfg::agreeJion, "refuse"); !why.empty())
      return why;
    const bool held = HoldsApplication(s.faction, m.applicationRoleId);
    Answer<SDisagreeFactionApplication>(
        c, "DisagreeFactionApplication", FactionResult::Success,
        "role " + Id(m.applicationRoleId) + (held ? " refused" : " had not applied"));
    if (held) ApplicationGone(c, s.faction, m.applicationRoleId);
    return {};
  }

  std::string SetJob(GameConnection& c, GameRole& role, const CSetFactionJob& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, nullptr, ""); !why.empty()) return why;
    const cfg::FactionManagerCfg* mine = Post(s.job);
    const cfg::FactionManagerCfg* given = Post(m.job);
    if (mine == nullptr || given == nullptr || m.job <= mine->appointLevel)
      return "post " + std::to_string(s.job) + " may not give post " + std::to_string(m.job);
    HeldMember* member = FindMember(s.faction, m.memberRoleId);
    if (member == nullptr) {
      Answer<SSetFactionJob>(c, "SetFactionJob", FactionResult::NotInFaction,
                             "role " + Id(m.memberRoleId));
      return {};
    }
    if (member->job <= s.job && s.job != kLeader)
      return "role " + Id(m.memberRoleId) + " holds post " + std::to_string(member->job);
    if (member->job == m.job) {
      Answer<SSetFactionJob>(
          c, "SetFactionJob", FactionResult::Success,
          "role " + Id(m.memberRoleId) + " holds post " + std::to_string(m.job) + " already");
      return {};
    }
    std::int32_t holders = s.job == m.job ? 1 : 0;
    for (const HeldMember& other : s.faction.members) holders += other.job == m.job ? 1 : 0;
    // The leader's post changes hands: it is never full.
    if (m.job != kLeader && holders >= given->jobPeopleNumber) {
      Answer<SSetFactionJob>(
          c, "SetFactionJob", FactionResult::JobFull,
          "post " + std::to_string(m.job) + " has " + std::to_string(holders) + " holders");
      return {};
    }
    member->job = m.job;
    const FactionBaseRoleInfo record = Record(m.memberRoleId);
    AddLog(s.faction, record.name + "担任了" + given->name, record.namePinyin);
    if (m.job == kLeader) s.job = kPlainMember;
    core_->Changed(GameCore::Write::Now);
    Answer<SSetFactionJob>(c, "SetFactionJob", FactionResult::Success,
                           "role " + Id(m.memberRoleId) + " holds post " + std::to_string(m.job));
    JobChanged(c, m.memberRoleId, m.job);
    if (m.job == kLeader) JobChanged(c, role.roleId, s.job);
    return {};
  }

  std::string Kick(GameConnection& c, GameRole& role, const CKickOffFaction& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, &cfg::FactionManagerCfg::kick, "expel"); !why.empty()) return why;
    SKickOffFaction reply;
    reply.memberRoleId = m.memberRoleId;
    HeldMember* member = FindMember(s.faction, m.memberRoleId);
    if (member == nullptr)
      reply.result = FactionResult::NotInFaction;
    else if (member->job != kPlainMember)
      reply.result = FactionResult::HasJobCanNotKickOff;
    if (reply.result == FactionResult::Success) {
      const FactionBaseRoleInfo record = Record(m.memberRoleId);
      auto& members = s.faction.members;
      members.erase(std::remove_if(members.begin(), members.end(),
                                   [&](const HeldMember& h) { return h.roleId == m.memberRoleId; }),
                    members.end());
      AddLog(s.faction, record.name + "被逐出了帮派", record.namePinyin);
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    Note(
        c, "KickOffFaction",
        "role " + Id(m.memberRoleId) +
            (reply.result == FactionResult::Success ? " is expelled"
                                                    : " answered " + std::to_string(reply.result)));
    return {};
  }

  std::string Quit(GameConnection& c, GameRole& role, const CQuitFaction&) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, nullptr, ""); !why.empty()) return why;
    if (s.job == kLeader && !s.faction.members.empty()) {
      Answer<SQuitFaction>(c, "QuitFaction", FactionResult::HasMemberCannotQuit,
                           "the leader of faction " + Id(s.faction.id) + " has members");
      return {};
    }
    const std::int32_t id = s.faction.id;
    Left(role, s);
    Answer<SQuitFaction>(c, "QuitFaction", FactionResult::Success,
                         "role " + Id(role.roleId) + " leaves faction " + Id(id));
    return {};
  }

  std::string Impeach(GameConnection& c, GameRole& role, const CFactionImpeach&) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, nullptr, ""); !why.empty()) return why;
    if (s.job == kLeader) return "the leader impeaches himself";
    HeldMember* leader = nullptr;
    for (HeldMember& m : s.faction.members)
      if (m.job == kLeader) leader = &m;
    const FactionBaseRoleInfo record = leader != nullptr ? Record(leader->roleId) : Record(0);
    const bool away = leader == nullptr ||
                      (!record.online && record.offLineTime >= impeachDays_ * kSecondsPerDay);
    if (!away) {
      Answer<SFactionImpeach>(c, "FactionImpeach", FactionResult::CanNotImpeach,
                              "the leader of faction " + Id(s.faction.id) + " is not away");
      return {};
    }
    if (leader != nullptr) leader->job = kPlainMember;
    s.job = kLeader;
    AddLog(s.faction, role.name + "成为了帮主", "");
    core_->Changed(GameCore::Write::Now);
    Answer<SFactionImpeach>(c, "FactionImpeach", FactionResult::Success,
                            "role " + Id(role.roleId) + " leads faction " + Id(s.faction.id));
    if (leader != nullptr) JobChanged(c, leader->roleId, kPlainMember);
    JobChanged(c, role.roleId, kLeader);
    return {};
  }

  // A voice clip's file id as the client sends it; the reason when it is none.
  static std::string ClipRefusal(const std::string& url) {
    if (audio::VoiceKit::IsServiceFileId(url)) return {};
    return "the clip is not a voice-service file id";
  }

  std::string Notice(GameConnection& c, GameRole& role, const CSetFactionNotice& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, &cfg::FactionManagerCfg::sendNotice, "set the notice"); !why.empty())
      return why;
    if (auto why = ClipRefusal(m.url); !why.empty()) return why;
    s.faction.noticeUrl = m.url;
    core_->Changed(GameCore::Write::Now);
    SFactionNotice pushed;
    pushed.url = m.url;
    core_->Send(c, pushed);
    Note(c, "SetFactionNotice", "faction " + Id(s.faction.id) + " has a new notice");
    return {};
  }

  std::string Mail(GameConnection& c, GameRole& role, const CSendFactionMail& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, &cfg::FactionManagerCfg::sendMail, "send mail"); !why.empty())
      return why;
    if (auto why = ClipRefusal(m.url); !why.empty()) return why;
    core_->Send(c, SSendFactionMail{});
    Note(c, "SendFactionMail",
         "a voice mail to " + std::to_string(s.faction.members.size()) + " members");
    return {};
  }

  std::string Rename(GameConnection& c, GameRole& role, const CChangeFactionName& m) {
    FactionSection& s = section_.Of(role);
    if (auto why = Manager(s, nullptr, ""); !why.empty()) return why;
    const std::string name(engine::text::Trim(m.name));
    SChangeFactionName reply;
    if (s.job != kLeader) {
      reply.result = SChangeFactionName::NotLegal;
    } else {
      switch (CheckName(s, name, s.faction.id)) {
        case NameCheck::Length:
          reply.result = SChangeFactionName::OutOfLenght;
          break;
        case NameCheck::NotHan:
          reply.result = SChangeFactionName::NotHanZi;
          break;
        case NameCheck::Taken:
          reply.result = SChangeFactionName::AlreadyHas;
          break;
        case NameCheck::Good:
          break;
      }
    }
    std::string why;
    if (reply.result == SChangeFactionName::Success &&
        (renameItem_ < 1 || !core_->TakeItems(c, role, {{renameItem_, 1}}, &why)))
      reply.result = SChangeFactionName::NotNeedItem;
    if (reply.result != SChangeFactionName::Success) {
      core_->Send(c, reply);
      Note(c, "ChangeFactionName",
           "answered " + std::to_string(reply.result) + (why.empty() ? "" : " (" + why + ")"));
      return {};
    }
    s.faction.name = name;
    // The client sends no pinyin with a new name.
    s.faction.namePinyin.clear();
    AddLog(s.faction, "帮派改名为" + name, "");
    core_->Changed(GameCore::Write::Now);
    reply.newName = name;
    core_->Send(c, reply);
    Note(c, "ChangeFactionName", "faction " + Id(s.faction.id) + " is named " + name);
    SendMyInfo(c, role, s);
    return {};
  }

  // --- The station: the banquet and the quiz ---------------------------------------------------
  // Modules have no clock of their own: the quiz's phases follow the server's clock, looked at on
  // every round of its loop (Tick) and at the role's requests.

  double Now() const { return core_->ClockSeconds(); }
  std::int32_t Questions() const {
    return std::min(std::max(quiz_.questionNumber, 0),
                    static_cast<std::int32_t>(station_.questions.size()));
  }
  static std::int32_t Seconds(double s) { return static_cast<std::int32_t>(std::max(s, 0.0)); }

  std::string EnterStation(GameConnection& c, GameRole& role, const station::CEnterDrink&) {
    if (section_.Of(role).faction.id == 0) return "the role is in no faction";
    if (stationMap_ == 0) return "the sample has no station map";
    if (!maps_.FunctionOpen(role, kFactionFunction)) return "the faction function is not open";
    std::string why;
    if (!maps_.Enter(c, role, stationMap_, station::SEnterDrink{}, &why)) return why;
    Visit visit;
    visit.enteredAt = Now();
    visits_[role.roleId] = visit;
    Note(c, "EnterDrink", "role " + Id(role.roleId) + " enters the station");
    return {};
  }

  // The station map has loaded: the banquet opens for the visit and the quiz is announced.
  void Arrived(GameConnection& c, GameRole& role, std::int32_t mapCfgId) {
    auto it = visits_.find(role.roleId);
    if (mapCfgId != stationMap_ || it == visits_.end() || it->second.arrived) return;
    Visit& v = it->second;
    const double now = Now();
    v.arrived = true;
    v.banquetOpen = true;
    v.banquetEnds = now + station_.banquetSeconds;
    const bool quiz = Questions() > 0 && !section_.Of(role).quizTaken;
    v.phase = quiz ? Visit::Phase::Remind : Visit::Phase::Done;
    v.phaseEnds = now + std::max(station_.quizOpensSeconds, 0);
    core_->Send(c, station::SOpenDrink{});
    station::SDrinkState state;
    state.state = station::DrinkState::Playing;
    state.leftTime = station_.banquetSeconds;
    state.endTime = station_.banquetSeconds;
    core_->Send(c, state);
    if (quiz) core_->Send(c, station::SFactionAnswerRemind{});
    Note(c, "EnterDrink",
         "the banquet opens for role " + Id(role.roleId) + " for " +
             std::to_string(station_.banquetSeconds) + " s");
  }

  // The merit of the banquet's minutes spent at the station, paid once (stored).
  std::int32_t PayMerit(GameConnection& c, GameRole& role, Visit& v, double now) {
    if (v.merited || !v.arrived) return v.merit;
    v.merited = true;
    const double end = std::min(now, v.banquetEnds);
    v.merit = static_cast<std::int32_t>((end - v.enteredAt) / 60) * station_.meritPerMinute;
    if (v.merit <= 0) return v.merit = 0;
    FactionSection& s = section_.Of(role);
    s.meritCurrent += v.merit;
    s.meritWeek += v.merit;
    s.meritHistory += v.merit;
    core_->Changed(GameCore::Write::Now);
    SFactionMeritChange change;
    change.curMerit = s.meritCurrent;
    change.weekMerit = s.meritWeek;
    change.historyMerit = s.meritHistory;
    core_->Send(c, change);
    return v.merit;
  }

  void AskQuestion(GameConnection& c, Visit& v, double now) {
    ++v.question;
    const SampleQuestion& q = station_.questions[static_cast<std::size_t>(v.question - 1)];
    station::SFactionQuestion m;
    m.questionNum = v.question;
    m.question.content = q.content;
    m.question.contentPinyin = q.contentPinyin;
    m.question.answers = q.answers;
    m.question.answersPinyin = q.answersPinyin;
    core_->Send(c, m);
    v.phase = Visit::Phase::Speech;
    v.phaseEnds = now + std::max(station_.speechSeconds, 0);
  }

  void BeginTalk(GameConnection& c, Visit& v, double now) {
    core_->Send(c, station::SBeginTalk{});
    v.phase = Visit::Phase::Talk;
    v.phaseEnds = now + std::max(quiz_.chatTime, 0);
  }

  void Verdict(GameConnection& c, Visit& v, bool right, double now) {
    if (right) ++v.right;
    station::SAnswerResult result;
    result.result = right;
    core_->Send(c, result);
    v.phase = Visit::Phase::Wait;
    v.phaseEnds = now + std::max(quiz_.waitTime, 0);
  }

  // The quiz ends: a right answer earns one of the reward item, given to the bag and told.
  void CloseQuiz(GameConnection& c, GameRole& role, Visit& v) {
    v.phase = Visit::Phase::Done;
    station::SCloseQuestion close;
    std::string why;
    if (v.right > 0 && station_.rightAnswerItem > 0 &&
        core_->GiveItems(c, role, {{station_.rightAnswerItem, v.right}}, &why)) {
      drop::msg::DropInfo part;
      part.setDropDetailInfo.push_back(
          drop::msg::DropDetailInfo{cfg::DropType::Item, station_.rightAnswerItem, 0, v.right});
      close.dropInfo.mapDropInfo[cfg::UniteDropType::General] = part;
    } else if (!why.empty()) {
      Note(c, "Quiz", "the reward reaches no bag (" + why + ")");
    }
    core_->Send(c, close);
    Note(c, "Quiz",
         "role " + Id(role.roleId) + " answered " + std::to_string(v.right) + " of " +
             std::to_string(v.question) + " right");
  }

  void Tick(GameConnection& c, GameRole& role) {
    auto it = visits_.find(role.roleId);
    if (it == visits_.end() || !it->second.arrived) return;
    Visit& v = it->second;
    const double now = Now();
    // One step a round at most: each phase's message goes out in its own round.
    if (v.phase != Visit::Phase::Done && v.banquetOpen && now >= v.phaseEnds) {
      switch (v.phase) {
        case Visit::Phase::Remind:
          if (Questions() == 0) {
            v.phase = Visit::Phase::Done;
            break;
          }
          core_->Send(c, station::SOpenQuestion{});
          v.phase = Visit::Phase::Open;
          v.phaseEnds = now + std::max(quiz_.beginWaitTime, 0);
          break;
        case Visit::Phase::Open:
          AskQuestion(c, v, now);
          break;
        case Visit::Phase::Speech:
          BeginTalk(c, v, now);  // read out or not, the talk begins
          break;
        case Visit::Phase::Talk:
          core_->Send(c, station::SBeginAnswer{});
          v.phase = Visit::Phase::Answer;
          v.phaseEnds = now + std::max(quiz_.answerTime, 0);
          break;
        case Visit::Phase::Answer:
          Verdict(c, v, false, now);  // no answer in time
          break;
        case Visit::Phase::Wait:
          if (v.question < Questions())
            AskQuestion(c, v, now);
          else
            CloseQuiz(c, role, v);
          break;
        case Visit::Phase::Done:
          break;
      }
      return;
    }
    if (v.banquetOpen && now >= v.banquetEnds) {
      v.banquetOpen = false;
      station::SCloseDrink close;
      close.merit = PayMerit(c, role, v, now);
      core_->Send(c, close);
      Note(c, "Banquet", "the banquet closes for role " + Id(role.roleId));
    }
  }

  Visit* Visiting(GameRole& role) {
    auto it = visits_.find(role.roleId);
    return it == visits_.end() || !it->second.arrived ? nullptr : &it->second;
  }

  std::string QuitStation(GameConnection& c, GameRole& role, const station::CQuitDrink&) {
    auto it = visits_.find(role.roleId);
    if (it == visits_.end() && core_->Places().PlaceOf(role).mapCfgId != stationMap_)
      return "the role is not at the station";
    const double now = Now();
    station::SQuitDrink answer;
    if (it != visits_.end()) {
      answer.merit = PayMerit(c, role, it->second, now);
      answer.timeLength = Seconds(now - it->second.enteredAt);
      visits_.erase(it);
    }
    std::string why;
    if (!maps_.Leave(c, role, stationMap_, answer, &why)) return why;
    Note(c, "QuitDrink",
         "role " + Id(role.roleId) + " leaves the station after " +
             std::to_string(answer.timeLength) + " s, " + std::to_string(answer.merit) + " merit");
    return {};
  }

  std::string EndSpeech(GameConnection& c, GameRole& role, const station::CEndSpeech&) {
    Visit* v = Visiting(role);
    if (v == nullptr || v->phase != Visit::Phase::Speech) return "no question is being read out";
    BeginTalk(c, *v, Now());
    return {};
  }

  std::string AnswerQuestion(GameConnection& c, GameRole& role, const station::CAnswer& m) {
    Visit* v = Visiting(role);
    if (v == nullptr || v->phase != Visit::Phase::Answer) return "no question waits for an answer";
    if (m.index < 0 || m.index > 3) return "option " + std::to_string(m.index);
    const bool right =
        m.index == station_.questions[static_cast<std::size_t>(v->question - 1)].right;
    Verdict(c, *v, right, Now());
    Note(c, "Answer",
         "question " + std::to_string(v->question) +
             (right ? " answered right" : " answered wrong"));
    return {};
  }

  std::string Post(GameConnection& c, GameRole& role, const station::CSendMessage& m) {
    if (Visiting(role) == nullptr) return "the role is not at the station";
    if (auto why = ClipRefusal(m.url); !why.empty()) return why;
    // The role is the only real one at its station: its clip comes back to it.
    station::SReceiveMessage relayed;
    relayed.name = role.name;
    relayed.pinyin = role.pinyin;
    relayed.url = m.url;
    core_->Send(c, relayed);
    return {};
  }

  RoleSection<FactionSection> section_;
  std::map<std::int64_t, FactionBaseRoleInfo> roles_;  // the sample roles by id
  std::map<std::int32_t, HeldFaction> factions_;       // the sample factions by id
  std::vector<std::int32_t> accepting_;                // take every application at once
  FactionSection newRole_;
  std::map<std::int32_t, cfg::FactionManagerCfg> posts_;  // the posts' rows by id
  std::map<std::int32_t, std::int32_t> maxPeople_;        // faction level -> member limit
  std::int32_t renameItem_ = 0;
  std::int32_t createLevel_ = 0;
  std::int32_t createGold_ = 0;
  std::int32_t nameMin_ = 0;
  std::int32_t nameMax_ = 0;
  std::int32_t joinLevel_ = 0;
  std::int32_t maxApplicants_ = 0;
  std::int32_t impeachDays_ = 0;
  StationRules station_;
  std::int32_t stationMap_ = 0;
  cfg::FactionAnswerCfg quiz_;
  FeatureMaps maps_;
  std::map<std::int64_t, Visit> visits_;  // the roles at the station, by role id
};

}  // namespace

std::unique_ptr<GameModule> MakeFactionModule() {
  return std::make_unique<FactionModule>();
}

}  // namespace tools
