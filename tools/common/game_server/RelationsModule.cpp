// RelationsModule: the bonds of the sample world: marriage and the wedding (marry.msg,
// merriage.msg), the spouse's interactions and intimacy (spouse.msg) and sworn brotherhood
// (sworn.msg), on the client's tables tables/MarryCfg.json, SpouseCfg.json, SwornLevelCfg.json,
// SwornCfg.json, SwornSoulRandomPropertyCfg.json and SwornSoulCourageUpgradeCfg.json.
// The role marries the sample role 苏婉 (kBride, a bot of team.json); the sample couple 林风 and
// 秦月 hold the wedding that guests join; the sample brothers 赵刚 and 钱勇 (bots of team.json)
// swear brotherhood with the role at the sworn hall.
//   at the role's login  (in a world with MarryCfg or SwornLevelCfg rows) SMarryInfo (its
//                        wedding's time and the server's time in zoned form, ZonedTimes.h) and
//                        SMarriage (the role's marriage), SIntimacy, STimes and SSworns
// The matchmaker's requests (the application, a guest's entry and the divorce) are answered on
// the map the matchmaker (月老, kMatchmaker of the world's NPCs) stands on, on any map of the world
// in a world without him; elsewhere (the wedding, the jail, any feature's map) they are refused
// and change nothing: SEnterWedding Defeat, and for the two whose answers name no place the
// server's refusal (SNoticeErrorMessage FAIL); each logged.
//   CApplyMarriage       Hasmarried when married, Divorce (the role's name) while the divorce
//                        cool-down (MarryCfg divorceCD days) runs, Notachievelevel below
//                        marryLevel, Hasamesex for a female role, Teamtwo in a team other than
//                        the role alone or the role and the bride, Notring without the ring
//                        (MarryCfg ringId, taken from the bag; the sample sells it at the
//                        matchmaker's shop). Only then is the bride taken in: a role in no team
//                        is put in one with her through the teams' keeper (NoTeame, logged, when
//                        none can be made), a team the role leads alone takes her in, as the
//                        sworn hall's does (Teamtwo when she does not join); either refusal gives
//                        the ring back, so a refused application forms no team and keeps the
//                        ring. Else Success:
//                        the couple is wed, their wedding opens (its clock at kWeddingLead, so
//                        that the countdown and the ceremony follow within seconds), a sample
//                        guest's cash gift of gift1 is credited to the role, and the role is
//                        taken to the wedding map (MarryCfg mapId) at its birth point
//   CMarryName           SMarryName: the role's own wedding while it is held (weedingDuration),
//                        else the sample couple's
//   CEnterWedding        the sample couple's wedding as a guest: SEnterWedding Success with its
//                        clock at kWeddingLead and the gifts given so far, then the wedding map;
//                        NewDefeat while the role's own wedding is held, Defeat (logged) when it
//                        stands on the wedding map already or the map cannot be entered
//   CTime                STime: the clock of the wedding the role attends (starttime 0: none)
//   CProvideCandy        the couple, in the wedding's waiting phase (below weedingWaitTime), up
//                        to mostCandyTimes: provideCandySilver silver taken through the purses'
//                        keeper, SProvideCandy with the count; the candy goes to the sample
//                        guests. Otherwise logged and unanswered (the client checks the count and
//                        the silver before it asks, and the silent phase itself)
//   CProvideGift         a guest, in the waiting phase, one of gift1..gift3, up to
//                        mostGiftTimes: the silver taken, SProvideGift with the count; otherwise
//                        logged and unanswered, as the candy
//   CSilverAmout         SSilverAmout: the silver the couple received in cash gifts
//   CLeaveWedding        SLeaveWedding Success and back where the role stood; the couple's own
//                        wedding is then done, and the bride leaves the role's team through
//                        the teams' keeper (GameCore::DropCompanions: a team formed for the two
//                        ends); Defeat off the map. The bride taken in for the wedding never
//                        stays once the role is off the wedding map by any road (checked every
//                        round of the server), nor after a divorce
//   CWeddingChat         a voice clip of the voice store (--voice-clip) from a role on the
//                        wedding map: no other player listens, so it goes nowhere; any other is
//                        refused; its id is never logged
//   CDivorce             the spouse out of the role's team is taken into it first, as the
//                        bride for the application (a new team, or the one the role leads
//                        alone), and leaves it again after the answer; Nomarry when not
//                        married, Spouselogin while the spouse is not in the role's team (it
//                        stands in a team with others), Silverisnotenough without divorceFee
//                        silver; else Success,
//                        the marriage and its intimacy gone, the cool-down begun (SMarryInfo,
//                        SMarriage, SIntimacy follow), the fee and the marriage's end one write
//   CSendFlowers, CHug, CKiss  the spouse only (SpouseLogoff, logged, for any other id): the
//                        item of SpouseCfg taken (…ItemidLessThan without it), flowers up to
//                        sendFlowersTimes a day (TimeLessThan), IntimacyLimit at intimacyLimit;
//                        else Success with the intimacy added (kFlowerIntimacy, kHugIntimacy,
//                        kKissIntimacy, up to the limit), the interaction recorded (the last
//                        kRecordsKept), SIntimacy and, for flowers, STimes
//   CInteractionRecord   SInteractionRecord: the role's interactions, oldest first
//   CTodayTimes          STodayTimes: today's flowers, hugs and kisses
//   CApplySworn          YouSworn when sworn, NoTeam in no team; the two sample brothers are
//                        taken into the role's team while it has room; LessMember (logged) unless
//                        the team is then the role and the two brothers; else SApplySworn
//                        Success, the brothers accept at once: SSwornResult Success and SSworns
//                        at level 1 with the first soul of SwornCfg
//   CIfAcceptSworn       logged: no application waits for the role's answer
//   CRelieveSworn        NoSworn when not sworn, LessMember when the brothers are not in the
//                        team, NoGold without kRelieveGold gold; else Success and SSworns empty
//   CUpgradeSwornLevel   NoBrother when not sworn, NoTeam / LessMember as above, MaxLevel at the
//                        last SwornLevelCfg row; ItemLow (the role named, itemId1) without the
//                        level's items, taken from the bag; else Success with the new level
//   CRefreshSwornSoul    sworn at level 2 or more, the brothers in the team, a medal of
//                        tables/MedalCfg.json: SRefreshSwornSoul Success with a fresh soul (the
//                        next SwornCfg row, two property entries at half their highest rate),
//                        kept until saved; NoBrother / NoTeam / LessMember otherwise (below
//                        level 2 or an unknown medal: logged, unanswered)
//   CSaveSwornSoul       the fresh soul's id: SSaveSwornSoul, then SChangeSwornSoul with it in
//                        force; any other id logged
//   CUpgradeSwornSoulCourage  the courage's next SwornSoulCourageUpgradeCfg row: its items taken,
//                        Success with the new level; MaxLevel without a next row, NoItem without
//                        the items
// What a request takes (the ring, silver, gold, items) and what it changes for it (the marriage,
// the wedding's map, a hand-out's count, intimacy, the brotherhood) reach the disk as one write
// (GameCore::OneWrite), so no file holds the one without the other.
// Its sections of the stored role: "relations" (the marriage, the wedding attended, intimacy
// and today's interactions, the brotherhood with its level, souls and courages) and
// "weddingReturn", where the role stood before the wedding.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/RoleTables.h"
#include "config/SocialTables.h"
#include "engine/Fields.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/SpouseMsg.h"
#include "features/relations/SwornMsg.h"

namespace tools {

namespace {

constexpr std::int64_t kBride = 95001;
constexpr std::int64_t kGuestHusband = 95003;
constexpr std::int64_t kGuestWife = 95004;
constexpr std::int64_t kBrother1 = 95005;
constexpr std::int64_t kBrother2 = 95006;
// The matchmaker of the world's NPCs, whose map the application and the divorce are made on.
constexpr std::int32_t kMatchmaker = 10103;
// A wedding opens with its clock this far on: the countdown's first words (at 120 s) and the
// ceremony (at the table's weedingWaitTime) follow within seconds.
constexpr std::int32_t kWeddingLead = 110;
constexpr std::int32_t kFemale = 2;
constexpr std::int32_t kSilver = 1;  // cfg::Currency
constexpr std::int32_t kGold = 2;
constexpr std::int64_t kFlowerIntimacy = 10;
constexpr std::int64_t kHugIntimacy = 20;
constexpr std::int64_t kKissIntimacy = 30;
constexpr std::size_t kRecordsKept = 25;
constexpr std::int32_t kRelieveGold = 100;
constexpr std::int32_t kSoulLevel = 2;
constexpr std::int64_t kDay = 86400;

struct SampleRole {
  std::int64_t id;
  const char* name;
  const char* pinyin;
  std::int32_t roleCfgId;
  std::int32_t level;
};

constexpr SampleRole kSampleRoles[] = {
    {kBride, "苏婉", "su1 wan3", 2, 8},        {kGuestHusband, "林风", "lin2 feng1", 1, 30},
    {kGuestWife, "秦月", "qin2 yue4", 2, 28},  {kBrother1, "赵刚", "zhao4 gang1", 1, 22},
    {kBrother2, "钱勇", "qian2 yong3", 1, 21},
};

const SampleRole& Sample(std::int64_t id) {
  for (const SampleRole& r : kSampleRoles)
    if (r.id == id) return r;
  return kSampleRoles[0];
}

struct RelationsState {
  // The marriage: the spouse (0: none), since when, the own wedding's start (0: none held).
  std::int64_t spouseId = 0;
  std::int64_t marriedAt = 0;
  std::int64_t weddingStart = 0;
  std::int32_t candyTimes = 0;
  std::int32_t giftSilver = 0;
  std::int64_t divorcedAt = 0;
  // The sample couple's wedding attended as a guest (0: none) and the gifts given there.
  std::int64_t guestStart = 0;
  std::int32_t giftTimes = 0;
  // The spouse's interactions.
  std::int64_t intimacy = 0;
  std::int32_t flowersSent = 0;
  std::int64_t today = -1;
  std::int32_t flowersToday = 0;
  std::int32_t hugsToday = 0;
  std::int32_t kissesToday = 0;
  std::vector<spouse::msg::InteractionRecordInfo> records;
  // The brotherhood (level 0: not sworn).
  std::int32_t swornLevel = 0;
  std::int64_t soulInsId = 0;
  std::int32_t soulCfgId = 0;
  sworn::msg::PropList soulProps;
  std::int64_t freshInsId = 0;
  std::int32_t freshCfgId = 0;
  sworn::msg::PropList freshProps;
  std::int32_t rolls = 0;
  std::map<std::int32_t, std::int32_t> courages;
  using S = RelationsState;
  static constexpr auto fields = engine::FieldList<
      &S::spouseId, &S::marriedAt, &S::weddingStart, &S::candyTimes, &S::giftSilver, &S::divorcedAt,
      &S::guestStart, &S::giftTimes, &S::intimacy, &S::flowersSent, &S::today, &S::flowersToday,
      &S::hugsToday, &S::kissesToday, &S::records, &S::swornLevel, &S::soulInsId, &S::soulCfgId,
      &S::soulProps, &S::freshInsId, &S::freshCfgId, &S::freshProps, &S::rolls, &S::courages>{};
};

enum class Interaction { Flowers = 0, Hug = 1, Kiss = 2 };

class RelationsModule final : public FeatureModule {
 public:
  RelationsModule() : FeatureModule("RelationsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(marry::msg::Register);
    core.Speaks(merriage::msg::Register);
    core.Speaks(spouse::msg::Register);
    core.Speaks(sworn::msg::Register);
    core.Speaks(notice::msg::Register);
    state_ =
        core.Accounts().AddSection<RelationsState>("relations", [] { return RelationsState{}; });
    maps_.Install(core, "weddingReturn");
    ReadContent();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnTick([this](GameConnection& c, GameRole& role) { BrideOffTheWedding(c, role); });
    InstallMarriage();
    InstallSpouse();
    InstallSworn();
  }

 private:
  void ReadContent() {
    const std::filesystem::path dir = TablesDir();
    const content::Log log = ContentLog();
    const char* where = "RelationsModule.Load";
    const auto marry = content::ReadTable<cfg::MarryCfg>(dir / "MarryCfg.json", where, log);
    if (auto it = marry.find(1); it != marry.end()) marry_ = it->second;
    const auto spouse = content::ReadTable<cfg::SpouseCfg>(dir / "SpouseCfg.json", where, log);
    if (!spouse.empty()) spouse_ = spouse.begin()->second;
    levels_ = content::ReadTable<cfg::SwornLevelCfg>(dir / "SwornLevelCfg.json", where, log);
    souls_ = content::ReadTable<cfg::SwornCfg>(dir / "SwornCfg.json", where, log);
    props_ = content::ReadTable<cfg::SwornSoulRandomPropertyCfg>(
        dir / "SwornSoulRandomPropertyCfg.json", where, log);
    courageRows_ = content::ReadTable<cfg::SwornSoulCourageUpgradeCfg>(
        dir / "SwornSoulCourageUpgradeCfg.json", where, log);
    medals_ = content::ReadTable<cfg::MedalCfg>(dir / "MedalCfg.json", where, log);
  }

  std::int64_t Now() const { return core_->UnixSeconds(); }
  // Seconds into a wedding that opened at `start`.
  std::int64_t Clock(std::int64_t start) const { return Now() - start; }
  bool Held(std::int64_t start) const {
    return start != 0 && Clock(start) < std::max(marry_.weedingDuration, WaitEnd());
  }
  std::int32_t WaitEnd() const { return marry_.weedingWaitTime + marry_.weedingBannedTime; }
  bool Waiting(std::int64_t start) const {
    return start != 0 && Clock(start) < marry_.weedingWaitTime;
  }
  bool OnWeddingMap(const GameRole& role) const {
    return marry_.mapId != 0 && core_->Places().PlaceOf(role).mapCfgId == marry_.mapId;
  }
  // Why a request of the matchmaker's is refused where the role stands (empty: it is not): he is
  // on his map, or on any map of the world (type Normal) in a world without him.
  std::string AwayFromTheMatchmaker(const GameRole& role) const {
    const std::int32_t here = core_->Places().PlaceOf(role).mapCfgId;
    const SampleWorld& world = core_->World();
    auto npc = world.npcs.find(kMatchmaker);
    auto map = world.maps.find(here);
    const bool there = npc != world.npcs.end() ? here == npc->second.mapCfgId
                                               : map != world.maps.end() && map->second.type == 0;
    return there ? std::string()
                 : "refused: map " + std::to_string(here) + " is not the matchmaker's";
  }
  // Refuses such a request with the server's refusal, logged; true when refused.
  bool RefusedAway(GameConnection& c, const GameRole& role, const char* method) {
    const std::string away = AwayFromTheMatchmaker(role);
    if (away.empty()) return false;
    notice::msg::SNoticeErrorMessage refusal;
    refusal.errorCode = notice::msg::ErrorType::FAIL;
    core_->Send(c, refusal);
    core_->Log(Head(c, method) + away);
    return true;
  }
  bool Female(const GameRole& role) const {
    auto it = core_->World().roleGenders.find(role.roleCfgId);
    return it != core_->World().roleGenders.end() && it->second == kFemale;
  }
  bool TeamHolds(const GameRole& role, std::int64_t member) const {
    const auto members = core_->TeamMembersOf(role);
    return std::find(members.begin(), members.end(), member) != members.end();
  }
  // Today's counts start again on a new day of the server's clock.
  void Today(RelationsState& s) const {
    const std::int64_t day = Now() / kDay;
    if (s.today == day) return;
    s.today = day;
    s.flowersToday = s.hugsToday = s.kissesToday = 0;
  }

  // --- Login -----------------------------------------------------------------------------------

  void Login(GameConnection& c, const GameRole& role) {
    // A world without the bonds' tables hears nothing of them.
    if (marry_.id == 0 && levels_.empty()) return;
    TellMarriage(c, role);
    spouse::msg::SIntimacy intimacy;
    intimacy.intimacy = state_.Of(role).intimacy;
    core_->Send(c, intimacy);
    spouse::msg::STimes times;
    times.sendFlowersTimes = state_.Of(role).flowersSent;
    core_->Send(c, times);
    core_->Send(c, Sworns(role));
  }

  role::msg::OtherRoleInfo Other(std::int64_t id) const {
    const SampleRole& r = Sample(id);
    role::msg::OtherRoleInfo o;
    o.roleId = r.id;
    o.roleName = r.name;
    o.roleNamePinYin = r.pinyin;
    o.level = r.level;
    o.roleCfgId = r.roleCfgId;
    o.online = true;
    return o;
  }

  void TellMarriage(GameConnection& c, const GameRole& role) {
    const RelationsState& s = state_.Of(role);
    marry::msg::SMarryInfo info;
    // The wedding's time in the server's zone, as the client tells it; the server's time beside
    // it in the same form, from which the client counts the days married.
    info.servertime = ZonedTime(Now());
    info.spouseId = s.spouseId;
    merriage::msg::SMarriage marriage;
    marriage.isMarried = s.spouseId != 0;
    if (s.spouseId != 0) {
      const SampleRole& spouse = Sample(s.spouseId);
      const std::int32_t level = core_->RoleInfos().InfoOf(role).level;
      info.marrystate = true;
      info.husbandname = role.name;
      info.husbandnamepinyin = role.pinyin;
      info.husbandlevel = level;
      info.wifename = spouse.name;
      info.wifenamepinyin = spouse.pinyin;
      info.wifelevel = spouse.level;
      info.marrytime = ZonedTime(s.marriedAt);
      marriage.spouseRoleInfo = Other(s.spouseId);
    }
    core_->Send(c, info);
    core_->Send(c, marriage);
  }

  // --- Marriage and the wedding ---------------------------------------------------------------

  void InstallMarriage() {
    using namespace marry::msg;
    Serve<CApplyMarriage>("Apply", &RelationsModule::Apply);
    Serve<CMarryName>("Name", &RelationsModule::Name);
    Serve<CEnterWedding>("Enter", &RelationsModule::Enter);
    Serve<CTime>("Time", &RelationsModule::Time);
    Serve<CProvideCandy>("Candy", &RelationsModule::Candy);
    Serve<CProvideGift>("Gift", [this](GameConnection& c, GameRole& role, const CProvideGift& m) {
      Gift(c, role, m.gift);
    });
    Serve<CSilverAmout>("Silver", [this](GameConnection& c, GameRole& role, const CSilverAmout&) {
      SSilverAmout reply;
      reply.silveramout = state_.Of(role).giftSilver;
      core_->Send(c, reply);
    });
    Serve<CLeaveWedding>("Leave", &RelationsModule::Leave);
    Serve<CWeddingChat>("Chat", [this](GameConnection& c, GameRole& role, const CWeddingChat& m) {
      Chat(c, role, m.fileid);
    });
    Serve<CDivorce>("Divorce", &RelationsModule::Divorce);
  }

  // The application's answer. Everything that refuses it is checked before the bride is taken
  // into a team: the team the role stands in, then the ring, which is taken first; when the
  // bride still cannot join, the ring goes back. A refused application leaves the role's team
  // and bag as they were.
  std::int32_t ApplyResult(GameConnection& c, GameRole& role, RelationsState& s) {
    using M = marry::msg::SApplyMarriage;
    std::string why;
    if (s.spouseId != 0) return M::Hasmarried;
    if (s.divorcedAt != 0 && Now() - s.divorcedAt < marry_.divorceCD * kDay) return M::Divorce;
    if (core_->RoleInfos().InfoOf(role).level < marry_.marryLevel) return M::Notachievelevel;
    if (Female(role)) return M::Hasamesex;
    const bool inTeam = core_->InTeam(role);
    const std::size_t members = core_->TeamMembersOf(role).size();
    // As the sworn hall's brothers do, the bride joins the team of a role who leads it alone.
    if (inTeam && members != 1 && (members != 2 || !TeamHolds(role, kBride))) return M::Teamtwo;
    if (marry_.ringId != 0 && !core_->TakeItems(c, role, {{marry_.ringId, 1}}, &why)) {
      core_->Log(Head(c, "Apply") + "no ring: " + why);
      return M::Notring;
    }
    std::int32_t refused = M::Success;
    if (inTeam) {
      if (members == 1 && !core_->TakeIntoTeam(c, role, kBride, &why))
        core_->Log(Head(c, "Apply") + "the bride does not join: " + why);
      if (core_->TeamMembersOf(role).size() != 2 || !TeamHolds(role, kBride)) refused = M::Teamtwo;
    } else if (!core_->FormTeam(c, role, kBride, &why)) {
      core_->Log(Head(c, "Apply") + "no team with the bride: " + why);
      refused = M::NoTeame;
    }
    if (refused != M::Success && marry_.ringId != 0) {
      if (core_->GiveItems(c, role, {{marry_.ringId, 1}}, &why))
        core_->Log(Head(c, "Apply") + "the ring goes back to the bag");
      else
        core_->Log(Head(c, "Apply") + "the ring does not go back: " + why);
    }
    return refused;
  }

  void Apply(GameConnection& c, GameRole& role, const marry::msg::CApplyMarriage&) {
    if (RefusedAway(c, role, "Apply")) return;
    // The ring taken (and given back when the bride does not join), the marriage, the guest's
    // gift and the move to the wedding are one write.
    GameCore::OneWrite write(*core_);
    RelationsState& s = state_.Of(role);
    marry::msg::SApplyMarriage reply;
    reply.result = ApplyResult(c, role, s);
    if (reply.result == marry::msg::SApplyMarriage::Divorce) {
      reply.name = role.name;
      reply.namePinYin = role.pinyin;
    }
    if (reply.result != marry::msg::SApplyMarriage::Success) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Apply") + "result " + std::to_string(reply.result));
      return;
    }
    s.spouseId = kBride;
    s.marriedAt = Now();
    s.weddingStart = Now() - kWeddingLead;
    s.candyTimes = 0;
    s.giftSilver = 0;
    s.guestStart = 0;
    reply.starttime = static_cast<std::int32_t>(s.weddingStart);
    withBride_.insert(role.roleId);
    core_->Changed(GameCore::Write::Now);
    std::string why;
    // The sample guest's cash gift, which the couple hears as received.
    if (marry_.gift1 > 0 && core_->GiveMoney(c, role, kSilver, marry_.gift1, &why))
      s.giftSilver = marry_.gift1;
    else if (marry_.gift1 > 0)
      core_->Log(Head(c, "Apply") + "the guest's gift is not credited: " + why);
    TellMarriage(c, role);
    if (!maps_.Enter(c, role, marry_.mapId, reply, &why)) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Apply") + "wed, the wedding map cannot be entered: " + why);
      return;
    }
    core_->Log(Head(c, "Apply") + "wed to the sample role, the wedding opens");
  }

  void Name(GameConnection& c, GameRole& role, const marry::msg::CMarryName&) {
    const RelationsState& s = state_.Of(role);
    marry::msg::SMarryName reply;
    reply.marrystate = true;
    if (Held(s.weddingStart) && s.spouseId != 0) {
      reply.husbandname = role.name;
      reply.husbandnamepinyin = role.pinyin;
      reply.wifename = Sample(s.spouseId).name;
      reply.wifenamepinyin = Sample(s.spouseId).pinyin;
    } else {
      reply.husbandname = Sample(kGuestHusband).name;
      reply.husbandnamepinyin = Sample(kGuestHusband).pinyin;
      reply.wifename = Sample(kGuestWife).name;
      reply.wifenamepinyin = Sample(kGuestWife).pinyin;
    }
    core_->Send(c, reply);
  }

  void Enter(GameConnection& c, GameRole& role, const marry::msg::CEnterWedding&) {
    RelationsState& s = state_.Of(role);
    marry::msg::SEnterWedding reply;
    if (s.spouseId != 0 && Held(s.weddingStart)) {
      reply.result = marry::msg::SEnterWedding::NewDefeat;
      core_->Send(c, reply);
      core_->Log(Head(c, "Enter") + "the role's own wedding is held");
      return;
    }
    if (OnWeddingMap(role)) {
      reply.result = marry::msg::SEnterWedding::Defeat;
      core_->Send(c, reply);
      core_->Log(Head(c, "Enter") + "the role stands at the wedding already");
      return;
    }
    if (const std::string away = AwayFromTheMatchmaker(role); !away.empty()) {
      reply.result = marry::msg::SEnterWedding::Defeat;
      core_->Send(c, reply);
      core_->Log(Head(c, "Enter") + away);
      return;
    }
    // The move to the wedding and the guest's wedding are one write.
    GameCore::OneWrite write(*core_);
    const std::int64_t start = Now() - kWeddingLead;
    reply.result = marry::msg::SEnterWedding::Success;
    reply.starttime = static_cast<std::int32_t>(start);
    reply.servertime = static_cast<std::int32_t>(Now());
    reply.providegifttimes = Held(s.guestStart) ? s.giftTimes : 0;
    reply.husbandRoleId = kGuestHusband;
    reply.wifeRoleId = kGuestWife;
    std::string why;
    if (!maps_.Enter(c, role, marry_.mapId, reply, &why)) {
      marry::msg::SEnterWedding refused;
      refused.result = marry::msg::SEnterWedding::Defeat;
      core_->Send(c, refused);
      core_->Log(Head(c, "Enter") + why);
      return;
    }
    if (!Held(s.guestStart)) s.giftTimes = 0;
    s.guestStart = start;
    core_->Changed(GameCore::Write::Now);
    core_->Log(Head(c, "Enter") + "a guest at the sample couple's wedding");
  }

  // The wedding the role attends: its own while held, else the one it is a guest at.
  std::int64_t Attended(const GameRole& role) const {
    const RelationsState& s = state_.Of(role);
    if (s.spouseId != 0 && Held(s.weddingStart)) return s.weddingStart;
    return Held(s.guestStart) ? s.guestStart : 0;
  }

  void Time(GameConnection& c, GameRole& role, const marry::msg::CTime&) {
    marry::msg::STime reply;
    reply.starttime = static_cast<std::int32_t>(Attended(role));
    reply.servertime = static_cast<std::int32_t>(Now());
    reply.providecandytimes = state_.Of(role).candyTimes;
    core_->Send(c, reply);
  }

  void Candy(GameConnection& c, GameRole& role, const marry::msg::CProvideCandy&) {
    RelationsState& s = state_.Of(role);
    if (s.spouseId == 0 || !Waiting(s.weddingStart) || !OnWeddingMap(role)) {
      core_->Log(Head(c, "Candy") + "refused: not the couple of a wedding before its ceremony");
      return;
    }
    if (HandOut<marry::msg::SProvideCandy>(c, role, "Candy", s.candyTimes, marry_.mostCandyTimes,
                                           "every hand-out given", marry_.provideCandySilver))
      core_->Log(Head(c, "Candy") + "hand-out " + std::to_string(s.candyTimes) +
                 " to the sample guests");
  }

  void Gift(GameConnection& c, GameRole& role, std::int32_t gift) {
    RelationsState& s = state_.Of(role);
    const bool amount =
        gift > 0 && (gift == marry_.gift1 || gift == marry_.gift2 || gift == marry_.gift3);
    if (!Waiting(s.guestStart) || !OnWeddingMap(role) || !amount) {
      core_->Log(Head(c, "Gift") + "refused: not a guest's gift before the ceremony");
      return;
    }
    if (HandOut<marry::msg::SProvideGift>(c, role, "Gift", s.giftTimes, marry_.mostGiftTimes,
                                          "every gift given", gift))
      core_->Log(Head(c, "Gift") + std::to_string(gift) + " silver to the sample couple");
  }

  // A paid hand-out at a wedding (the couple's candy, a guest's gift): refused once every one
  // is given, else its silver taken, counted, written and told with the count; false when
  // refused.
  template <typename Reply>
  bool HandOut(GameConnection& c, GameRole& role, const char* method, std::int32_t& times,
               std::int32_t most, const char* allGiven, std::int32_t silver) {
    if (times >= most) {
      core_->Log(Head(c, method) + "refused: " + allGiven);
      return false;
    }
    // The silver and the count are one write.
    GameCore::OneWrite write(*core_);
    std::string why;
    if (!core_->TakeMoney(c, role, kSilver, silver, &why)) {
      core_->Log(Head(c, method) + "refused: " + why);
      return false;
    }
    ++times;
    core_->Changed(GameCore::Write::Now);
    Reply reply;
    reply.times = times;
    core_->Send(c, reply);
    return true;
  }

  void Leave(GameConnection& c, GameRole& role, const marry::msg::CLeaveWedding&) {
    marry::msg::SLeaveWedding reply;
    std::string why;
    if (!OnWeddingMap(role)) {
      reply.result = marry::msg::SLeaveWedding::Defeat;
      core_->Send(c, reply);
      core_->Log(Head(c, "Leave") + "the role is not at a wedding");
      return;
    }
    reply.result = marry::msg::SLeaveWedding::Success;
    if (!maps_.Leave(c, role, marry_.mapId, reply, &why)) {
      core_->Log(Head(c, "Leave") + why);
      return;
    }
    core_->Log(Head(c, "Leave") + "left the wedding");
    // The couple's own wedding is done: the bride, taken into the team for it, leaves it again
    // (a team formed for the two ends), as every feature's sample companions do. A guest's
    // leaving takes nobody along.
    DropBride(c, role, "Leave");
  }

  // The bride taken into the team for the wedding leaves it (once): the wedding is left, or the
  // marriage is over.
  void DropBride(GameConnection& c, const GameRole& role, const char* method) {
    if (withBride_.erase(role.roleId) == 0 || !TeamHolds(role, kBride)) return;
    std::string why;
    if (!core_->DropCompanions(c, role, {kBride}, &why))
      core_->Log(Head(c, method) + "the bride stays in the team: " + why);
    else
      core_->Log(Head(c, method) + "the bride leaves the team");
  }

  // A round of the server: a role off the wedding map by any road (another feature's move, a
  // teleport) leaves the bride behind as the wedding's leave does.
  void BrideOffTheWedding(GameConnection& c, const GameRole& role) {
    if (withBride_.count(role.roleId) == 0 || OnWeddingMap(role)) return;
    DropBride(c, role, "Leave");
  }

  void Chat(GameConnection& c, GameRole& role, const std::string& fileId) {
    const auto& clips = core_->ServerOptions().voiceClips;
    if (std::find(clips.begin(), clips.end(), fileId) == clips.end()) {
      core_->Log(Head(c, "Chat") + "refused: not a clip of the voice store");
      return;
    }
    if (!OnWeddingMap(role) || Attended(role) == 0) {
      core_->Log(Head(c, "Chat") + "refused: the role is at no wedding");
      return;
    }
    core_->Log(Head(c, "Chat") + "a voice message at the wedding; no other player listens");
  }

  void Divorce(GameConnection& c, GameRole& role, const marry::msg::CDivorce&) {
    if (RefusedAway(c, role, "Divorce")) return;
    // The fee and the marriage's end are one write.
    GameCore::OneWrite write(*core_);
    RelationsState& s = state_.Of(role);
    marry::msg::SDivorce reply;
    std::string why;
    // The sample spouse comes into the team for the divorce, as the bride did for the
    // application, and leaves it again whatever the answer.
    const std::int64_t spouseId = s.spouseId;
    bool brought = false;
    if (spouseId != 0 && !TeamHolds(role, spouseId)) {
      if (!core_->InTeam(role))
        brought = core_->FormTeam(c, role, spouseId, &why);
      else if (core_->TeamMembersOf(role).size() == 1)
        brought = core_->TakeIntoTeam(c, role, spouseId, &why);
      if (!brought)
        core_->Log(Head(c, "Divorce") + "the spouse does not join the team: " +
                   (why.empty() ? "the role is in a team with others" : why));
      brought = brought && TeamHolds(role, spouseId);
    }
    if (s.spouseId == 0) {
      reply.result = marry::msg::SDivorce::Nomarry;
    } else if (!TeamHolds(role, s.spouseId)) {
      reply.result = marry::msg::SDivorce::Spouselogin;
    } else if (!core_->TakeMoney(c, role, kSilver, marry_.divorceFee, &why)) {
      reply.result = marry::msg::SDivorce::Silverisnotenough;
      core_->Log(Head(c, "Divorce") + why);
    } else {
      reply.result = marry::msg::SDivorce::Success;
      s.spouseId = 0;
      s.marriedAt = 0;
      s.weddingStart = 0;
      s.intimacy = 0;
      s.flowersSent = 0;
      s.records.clear();
      s.divorcedAt = Now();
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    if (reply.result == marry::msg::SDivorce::Success) {
      TellMarriage(c, role);
      core_->Send(c, spouse::msg::SIntimacy{});
    }
    core_->Log(Head(c, "Divorce") + "result " + std::to_string(reply.result));
    // The spouse brought for the divorce leaves again; after the divorce so does the bride the
    // wedding brought.
    if (brought && !core_->DropCompanions(c, role, {spouseId}, &why))
      core_->Log(Head(c, "Divorce") + "the spouse stays in the team: " + why);
    if (reply.result == marry::msg::SDivorce::Success) DropBride(c, role, "Divorce");
  }

  // --- The spouse ------------------------------------------------------------------------------

  void InstallSpouse() {
    using namespace spouse::msg;
    Serve<CSendFlowers>("Interact",
                        [this](GameConnection& c, GameRole& role, const CSendFlowers& m) {
                          Interact(c, role, m.spouseroleId, Interaction::Flowers);
                        });
    Serve<CHug>("Interact", [this](GameConnection& c, GameRole& role, const CHug& m) {
      Interact(c, role, m.spouseroleId, Interaction::Hug);
    });
    Serve<CKiss>("Interact", [this](GameConnection& c, GameRole& role, const CKiss& m) {
      Interact(c, role, m.spouseroleId, Interaction::Kiss);
    });
    Serve<CInteractionRecord>("Records",
                              [this](GameConnection& c, GameRole& role, const CInteractionRecord&) {
                                SInteractionRecord reply;
                                reply.record = state_.Of(role).records;
                                core_->Send(c, reply);
                              });
    Serve<CTodayTimes>("Today", [this](GameConnection& c, GameRole& role, const CTodayTimes&) {
      RelationsState& s = state_.Of(role);
      Today(s);
      STodayTimes reply;
      reply.sendflowerstimes = s.flowersToday;
      reply.hugtimes = s.hugsToday;
      reply.kisstimes = s.kissesToday;
      core_->Send(c, reply);
    });
  }

  // The result of an interaction by the codes its reply shares: 0 Success, then the item, the
  // flower limit (flowers only), the spouse away and the intimacy limit.
  struct Codes {
    std::int32_t item, times, away, limit;
  };

  template <class Reply>
  void Answer(GameConnection& c, std::int32_t result, std::int64_t added) {
    Reply reply;
    reply.result = result;
    reply.addintimacy = added;
    core_->Send(c, reply);
  }

  void Interact(GameConnection& c, GameRole& role, std::int64_t spouseId, Interaction kind) {
    using namespace spouse::msg;
    // The item and the intimacy it brings are one write.
    GameCore::OneWrite write(*core_);
    RelationsState& s = state_.Of(role);
    Today(s);
    const Codes codes =
        kind == Interaction::Flowers
            ? Codes{SSendFlowers::SendflowersItemidLessThan, SSendFlowers::TimeLessThan,
                    SSendFlowers::SpouseLogoff, SSendFlowers::IntimacyLimit}
        : kind == Interaction::Hug
            ? Codes{SHug::HugItemidLessThan, -1, SHug::SpouseLogoff, SHug::IntimacyLimit}
            : Codes{SKiss::KissItemidLessThan, -1, SKiss::SpouseLogoff, SKiss::IntimacyLimit};
    const std::int32_t item = kind == Interaction::Flowers ? spouse_.sendFlowersItemid
                              : kind == Interaction::Hug   ? spouse_.hugItemid
                                                           : spouse_.kissItemid;
    const std::int64_t gain = kind == Interaction::Flowers ? kFlowerIntimacy
                              : kind == Interaction::Hug   ? kHugIntimacy
                                                           : kKissIntimacy;
    std::string why;
    std::int32_t result = 0;
    std::int64_t added = 0;
    if (s.spouseId == 0 || spouseId != s.spouseId) {
      result = codes.away;
      core_->Log(Head(c, "Interact") + "refused: role " + std::to_string(spouseId) +
                 " is not the spouse");
    } else if (kind == Interaction::Flowers && s.flowersToday >= spouse_.sendFlowersTimes) {
      result = codes.times;
    } else if (spouse_.intimacyLimit > 0 && s.intimacy >= spouse_.intimacyLimit) {
      result = codes.limit;
    } else if (item != 0 && !core_->TakeItems(c, role, {{item, 1}}, &why)) {
      result = codes.item;
      core_->Log(Head(c, "Interact") + why);
    } else {
      added = gain;
      if (spouse_.intimacyLimit > 0) added = std::min(gain, spouse_.intimacyLimit - s.intimacy);
      s.intimacy += added;
      if (kind == Interaction::Flowers) {
        ++s.flowersToday;
        ++s.flowersSent;
      } else if (kind == Interaction::Hug) {
        ++s.hugsToday;
      } else {
        ++s.kissesToday;
      }
      InteractionRecordInfo record;
      record.time = static_cast<std::int32_t>(Now());
      record.interactionType = static_cast<std::int32_t>(kind);
      record.addintimacy = added;
      s.records.push_back(record);
      if (s.records.size() > kRecordsKept)
        s.records.erase(
            s.records.begin(),
            s.records.begin() + static_cast<std::ptrdiff_t>(s.records.size() - kRecordsKept));
      core_->Changed(GameCore::Write::Now);
    }
    if (kind == Interaction::Flowers)
      Answer<SSendFlowers>(c, result, added);
    else if (kind == Interaction::Hug)
      Answer<SHug>(c, result, added);
    else
      Answer<SKiss>(c, result, added);
    if (result == 0) {
      SIntimacy intimacy;
      intimacy.intimacy = s.intimacy;
      core_->Send(c, intimacy);
      if (kind == Interaction::Flowers) {
        STimes times;
        times.sendFlowersTimes = s.flowersSent;
        core_->Send(c, times);
      }
    }
    core_->Log(Head(c, "Interact") + "kind " + std::to_string(static_cast<int>(kind)) +
               ": result " + std::to_string(result) + ", intimacy " + std::to_string(s.intimacy));
  }

  // --- Sworn brotherhood -----------------------------------------------------------------------

  void InstallSworn() {
    using namespace sworn::msg;
    Serve<CApplySworn>("ApplySworn", &RelationsModule::ApplySworn);
    core_->On<CIfAcceptSworn>([this](GameConnection& c, const CIfAcceptSworn&) {
      core_->Log(Head(c, "IfAccept") + "no application waits for the role's answer");
    });
    Serve<CRelieveSworn>("Relieve", &RelationsModule::Relieve);
    Serve<CUpgradeSwornLevel>("UpgradeLevel", &RelationsModule::UpgradeLevel);
    Serve<CRefreshSwornSoul>("Roll",
                             [this](GameConnection& c, GameRole& role, const CRefreshSwornSoul& m) {
                               Roll(c, role, m.medalCfgId);
                             });
    Serve<CSaveSwornSoul>("Save",
                          [this](GameConnection& c, GameRole& role, const CSaveSwornSoul& m) {
                            Save(c, role, m.swornSoulInsId);
                          });
    Serve<CUpgradeSwornSoulCourage>(
        "Courage", [this](GameConnection& c, GameRole& role, const CUpgradeSwornSoulCourage& m) {
          Courage(c, role, m.soulCourageId);
        });
  }

  bool BrothersInTeam(const GameRole& role) const {
    return core_->TeamMembersOf(role).size() == 3 && TeamHolds(role, kBrother1) &&
           TeamHolds(role, kBrother2);
  }

  sworn::msg::BrotherInfo Brother(std::int64_t id, const std::string& name,
                                  const std::string& pinyin, std::int32_t level) const {
    sworn::msg::BrotherInfo b;
    b.roleId = id;
    b.name = name;
    b.namePinyin = pinyin;
    b.level = level;
    return b;
  }

  sworn::msg::SSworns Sworns(const GameRole& role) const {
    const RelationsState& s = state_.Of(role);
    sworn::msg::SSworns m;
    if (s.swornLevel <= 0) return m;
    m.swornLevel = s.swornLevel;
    m.swornId = s.soulCfgId;
    const auto info = core_->RoleInfos().InfoOf(role);
    m.brotherMaps[role.roleId] = Brother(role.roleId, role.name, role.pinyin, info.level);
    for (std::int64_t id : {kBrother1, kBrother2}) {
      const SampleRole& r = Sample(id);
      m.brotherMaps[id] = Brother(id, r.name, r.pinyin, r.level);
    }
    m.swornSoulInsId = s.soulInsId;
    m.swornSoulCfgId = s.soulCfgId;
    m.swornSoulProp = s.soulProps;
    m.freshSwornSoulInsId = s.freshInsId;
    m.freshSwornSoulCfgId = s.freshCfgId;
    m.freshSwornSoulProp = s.freshProps;
    m.soulCourageId2levelMaps = s.courages;
    return m;
  }

  // The soul rolled the n-th time: the n-th SwornCfg row (cyclic) with two property entries at
  // half their highest rate.
  sworn::msg::PropList SoulProps(std::int32_t n) const {
    sworn::msg::PropList props;
    if (props_.empty()) return props;
    std::vector<const cfg::SwornSoulRandomPropertyCfg*> rows;
    for (const auto& [id, row] : props_) rows.push_back(&row);
    for (std::size_t k = 0; k < std::min<std::size_t>(2, rows.size()); ++k) {
      const cfg::SwornSoulRandomPropertyCfg& row =
          *rows[(static_cast<std::size_t>(n) + k) % rows.size()];
      std::int32_t highest = 0;
      for (const cfg::SwornSoulPropMaxRate& r : row.maxRatePossibly)
        if (r.possibility > 0) highest = std::max(highest, r.maxRate);
      sworn::msg::SwornSoulPropertyInfo p;
      p.randomPropertyCfgId = row.id;
      p.property = highest / 2;
      p.oneProperty = highest;
      props.push_back(p);
    }
    return props;
  }
  std::int32_t SoulCfg(std::int32_t n) const {
    if (souls_.empty()) return 0;
    auto it = souls_.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) % souls_.size()));
    return it->first;
  }

  void ApplySworn(GameConnection& c, GameRole& role, const sworn::msg::CApplySworn&) {
    using M = sworn::msg::SApplySworn;
    RelationsState& s = state_.Of(role);
    M reply;
    std::string why;
    if (s.swornLevel > 0) {
      reply.result = M::YouSworn;
    } else if (!core_->InTeam(role)) {
      reply.result = M::NoTeam;
    } else {
      // The sworn hall's two brothers join the team of a role who applies there.
      for (std::int64_t id : {kBrother1, kBrother2})
        if (!TeamHolds(role, id) && !core_->TakeIntoTeam(c, role, id, &why))
          core_->Log(Head(c, "ApplySworn") + "brother " + std::to_string(id) +
                     " does not join: " + why);
      reply.result = BrothersInTeam(role) ? M::Success : M::LessMember;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "ApplySworn") + "result " + std::to_string(reply.result));
    if (reply.result != M::Success) return;
    s.swornLevel = 1;
    s.rolls = 0;
    s.soulInsId = 1;
    s.soulCfgId = SoulCfg(0);
    s.soulProps = SoulProps(0);
    s.freshInsId = 0;
    s.freshCfgId = 0;
    s.freshProps.clear();
    s.courages.clear();
    core_->Changed(GameCore::Write::Now);
    sworn::msg::SSwornResult result;
    result.result = sworn::msg::SSwornResult::Success;
    core_->Send(c, result);
    core_->Send(c, Sworns(role));
  }

  void Relieve(GameConnection& c, GameRole& role, const sworn::msg::CRelieveSworn&) {
    using M = sworn::msg::SRelieveSworn;
    // The gold and the brotherhood's end are one write.
    GameCore::OneWrite write(*core_);
    RelationsState& s = state_.Of(role);
    M reply;
    std::string why;
    if (s.swornLevel <= 0) {
      reply.result = M::NoSworn;
    } else if (!BrothersInTeam(role)) {
      reply.result = M::LessMember;
    } else if (!core_->TakeMoney(c, role, kGold, kRelieveGold, &why)) {
      reply.result = M::NoGold;
      core_->Log(Head(c, "Relieve") + why);
    } else {
      reply.result = M::Success;
      s.swornLevel = 0;
      s.soulInsId = s.freshInsId = 0;
      s.soulCfgId = s.freshCfgId = 0;
      s.soulProps.clear();
      s.freshProps.clear();
      s.courages.clear();
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    if (reply.result == M::Success) core_->Send(c, Sworns(role));
    core_->Log(Head(c, "Relieve") + "result " + std::to_string(reply.result));
  }

  void UpgradeLevel(GameConnection& c, GameRole& role, const sworn::msg::CUpgradeSwornLevel&) {
    using M = sworn::msg::SUpgradeSwornLevel;
    // The items and the level are one write.
    GameCore::OneWrite write(*core_);
    RelationsState& s = state_.Of(role);
    M reply;
    std::string why;
    auto row = levels_.find(s.swornLevel);
    if (s.swornLevel <= 0) {
      reply.result = M::NoBrother;
    } else if (!core_->InTeam(role)) {
      reply.result = M::NoTeam;
    } else if (!BrothersInTeam(role)) {
      reply.result = M::LessMember;
    } else if (row == levels_.end() || s.swornLevel >= static_cast<std::int32_t>(levels_.size())) {
      reply.result = M::MaxLevel;
    } else {
      std::map<std::int32_t, std::int32_t> needs;
      if (row->second.itemNum1 > 0) needs[row->second.itemId1] += row->second.itemNum1;
      if (row->second.itemNum2 > 0) needs[row->second.itemId2] += row->second.itemNum2;
      if (!needs.empty() && !core_->TakeItems(c, role, needs, &why)) {
        reply.result = M::ItemLow;
        reply.itemId = row->second.itemNum1 > 0 ? row->second.itemId1 : row->second.itemId2;
        reply.brotherName = role.name;
        reply.brotherPinyin = role.pinyin;
        core_->Log(Head(c, "UpgradeLevel") + why);
      } else {
        reply.result = M::Success;
        ++s.swornLevel;
        core_->Changed(GameCore::Write::Now);
      }
    }
    reply.level = s.swornLevel;
    core_->Send(c, reply);
    core_->Log(Head(c, "UpgradeLevel") + "result " + std::to_string(reply.result) + ", level " +
               std::to_string(s.swornLevel));
  }

  void Roll(GameConnection& c, GameRole& role, std::int32_t medal) {
    using M = sworn::msg::SRefreshSwornSoul;
    RelationsState& s = state_.Of(role);
    M reply;
    if (s.swornLevel <= 0) {
      reply.result = M::NoBrother;
    } else if (!core_->InTeam(role)) {
      reply.result = M::NoTeam;
    } else if (!BrothersInTeam(role)) {
      reply.result = M::LessMember;
    } else if (s.swornLevel < kSoulLevel || medals_.find(medal) == medals_.end()) {
      core_->Log(Head(c, "Roll") + "refused: level " + std::to_string(s.swornLevel) + ", medal " +
                 std::to_string(medal));
      return;
    } else {
      ++s.rolls;
      s.freshInsId = s.soulInsId + s.rolls;
      s.freshCfgId = SoulCfg(s.rolls);
      s.freshProps = SoulProps(s.rolls);
      core_->Changed(GameCore::Write::Now);
      reply.result = M::Success;
      reply.swornSoulInsId = s.freshInsId;
      reply.swornSoulCfgId = s.freshCfgId;
      reply.swornSoulProp = s.freshProps;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Roll") + "result " + std::to_string(reply.result) + ", soul " +
               std::to_string(s.freshCfgId));
  }

  void Save(GameConnection& c, GameRole& role, std::int64_t insId) {
    RelationsState& s = state_.Of(role);
    if (s.freshInsId == 0 || insId != s.freshInsId) {
      core_->Log(Head(c, "Save") + "refused: soul " + std::to_string(insId) +
                 " is not the fresh one");
      return;
    }
    s.soulInsId = s.freshInsId;
    s.soulCfgId = s.freshCfgId;
    s.soulProps = s.freshProps;
    s.freshInsId = 0;
    s.freshCfgId = 0;
    s.freshProps.clear();
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, sworn::msg::SSaveSwornSoul{});
    sworn::msg::SChangeSwornSoul change;
    change.swornSoulInsId = s.soulInsId;
    change.swornSoulCfgId = s.soulCfgId;
    change.swornSoulProp = s.soulProps;
    core_->Send(c, change);
    core_->Log(Head(c, "Save") + "soul " + std::to_string(s.soulCfgId) + " in force");
  }

  void Courage(GameConnection& c, GameRole& role, std::int32_t courage) {
    using M = sworn::msg::SUpgradeSwornSoulCourage;
    // The items and the courage's level are one write.
    GameCore::OneWrite write(*core_);
    RelationsState& s = state_.Of(role);
    if (s.swornLevel <= 0) {
      core_->Log(Head(c, "Courage") + "refused: not sworn");
      return;
    }
    M reply;
    reply.soulCourageId = courage;
    const std::int32_t level = s.courages.count(courage) != 0 ? s.courages[courage] : 0;
    reply.level = level;
    const cfg::SwornSoulCourageUpgradeCfg* next = nullptr;
    for (const auto& [id, row] : courageRows_)
      if (row.courageId == courage && row.level == level + 1) {
        next = &row;
        break;
      }
    std::string why;
    if (next == nullptr) {
      reply.result = M::MaxLevel;
    } else if (next->itemNum > 0 &&
               !core_->TakeItems(c, role, {{next->itemCfgId, next->itemNum}}, &why)) {
      reply.result = M::NoItem;
      core_->Log(Head(c, "Courage") + why);
    } else {
      reply.result = M::Success;
      reply.level = level + 1;
      s.courages[courage] = level + 1;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Courage") + "courage " + std::to_string(courage) + ": result " +
               std::to_string(reply.result));
  }

  RoleSection<RelationsState> state_;
  FeatureMaps maps_;
  // The roles whose team holds the bride for their wedding (teams live in memory, and so does
  // this): she leaves it as the role leaves the wedding or divorces.
  std::set<std::int64_t> withBride_;
  cfg::MarryCfg marry_;
  cfg::SpouseCfg spouse_;
  std::map<std::int32_t, cfg::SwornLevelCfg> levels_;
  std::map<std::int32_t, cfg::SwornCfg> souls_;
  std::map<std::int32_t, cfg::SwornSoulRandomPropertyCfg> props_;
  std::map<std::int32_t, cfg::SwornSoulCourageUpgradeCfg> courageRows_;
  std::map<std::int32_t, cfg::MedalCfg> medals_;
};

}  // namespace

std::unique_ptr<GameModule> MakeRelationsModule() {
  return std::make_unique<RelationsModule>();
}

}  // namespace tools
