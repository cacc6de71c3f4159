// SkillsModule: the role's combat skills of its school (skill.msg), its living skills
// (living.msg), its kongfu souls (kongfusoul.msg) and its martial scriptures (scripture.msg).
//   the role's login      SSkills: the skills held, the equipped and the self-studied skill;
//                         SLiving: the living skills learned; SKongfuSoul: the souls worn and in
//                         the bag (none of them for a role that holds none); in a world with
//                         scriptures SLearningWuxue, SUnopenWuxue, SCheckSuit, SWuxues and, with
//                         a suit equipped, SActiveSkill
//   CLearnSkill           SLearnSkill, the skill at level 1, then SUpdateCombat; refused (logged,
//                         nothing sent) for a skill held already, not in tables/SkillCfg.json, an
//                         advanced one, one the role's school does not teach, one whose earlier
//                         skills are not held at their levels, or one that needs properties
//   the role's login and a rise of its level: the server grants the school's skills (below)
//   CEquipSkill           SUpdateCombat, then SEquipSkill; refused for a skill not held, not
//                         normal or equipped already
//   CStudySkill           SStudySkill: the skill self-studies from now; refused for a skill not
//                         held or at its level cap
//   CUpdateStudyingSkill  SUpdateSkill with what the server's clock gave since the study began
//                         (ziXiuExpPerHour per hour, whole points, the rest carried), and
//                         SUpdateCombat after a level; the client's own count is never taken.
//                         Refused for a skill that does not self-study
//   CUseCanJuan           one study scroll (the row's canJuanItemId) taken from the bag, its
//                         canJuanExp added: SUseCanJuan, SUpdateCombat after a level; refused at
//                         the level cap, for a skill not held or scrolls not held
//   CUnlockSkill          the scrolls ceil(unlockExp / canJuanExp) taken: SUnlockSkill, the
//                         advanced skill at level 1, then SUpdateCombat; refused for a skill not
//                         advanced, unlocked already, whose normal skill is not held, or scrolls
//                         not held
//   CLearnLiving          SLearnLiving at level 1; refused for a living skill learned already or
//                         not in tables/LivingCfg.json
//   CUpgradeLiving        SUpgradeLiving; refused at maxUpgradeLevel, without the next level's
//                         row, or for a row that needs merit (see below)
//   CLivingProduce        the product's item, times of it, into the bag: SLivingProduce; refused
//                         for a count below 1 or above maxProduceTimes, a product no row of a
//                         learned work skill's level up to its own opens, or one that costs vigour
//   CEquipKongfuSoul      SUpdateCombat, then SEquipKongfuSoul Success: the soul goes into its
//                         slot (the one worn there goes back to the bag); OnEquip for a soul
//                         worn already, LessLevel below the soul's level; refused (logged only)
//                         for a soul not held or of no slot
//   CWashKongfuSoul       the row's washNumber wash stones (the settings' itemId) taken:
//                         SWashKongfuSoul Success with the pending rolls; NoWash for a soul
//                         without random rolls or with one of type 88, NotWashItem without the
//                         stones. A washed random roll takes the top of its property's likeliest
//                         range (the sample's washes are foreseeable), the fixed rolls stay; the
//                         wash score grows by the stones x washStoneToScoreRatio
//   CSaveKongfuSoul       SSaveKongfuSoul Success: the pending rolls become the soul's (a worn
//                         one's new combat power told first); NoWaitProperty when none wait
//   CUplevelKongfuSoul    one of the settings' costItem taken: SUplevelKongfuSoul Success (a
//                         worn one's new combat power told first), the soul (same id, rolls
//                         kept, still worn) of the row's next soul;
//                         LessLevel below the next soul's level, NotWashItem without the item;
//                         refused (logged only) while level-ups are not open or for a soul
//                         without a next soul of the same slot
//   CLearningWuxue, CUponenWuxue, CCheckSuit, CCheckWuxue  the list or record of the login
//   CUpgradeCorresponding the volume's next level (tables/UpgradeWuXueCfg.json, by (volume,
//                         level + 1)) for its fragments (propid x propcount) from the bag:
//                         SUpgradeCorresponding Success, SCorrespondingLevelChanged, then
//                         SUpdateCombat; Canjuanislow without the fragments (the count held is
//                         the bag's and told as 0), MaxLevel without a next row, Defeat (the
//                         fragments spent) for a row that succeeds less than half of the time;
//                         refused (logged only) for a volume of no row or a row that costs
//                         currency. A scripture's level is the lowest of its volumes' levels
//   CCanJuanChouQu        1 or 10 fragments of the pool (tables/DrawCardCfg.json), paid in gold
//                         (the core's purses) or in the draw item (the bag) at the prices of
//                         tables/ScriptureConstant.json: SCanJuanChouQu with the rows drawn, each
//                         giving one of its item; SilverOneMax / SilverTenMax for silver, and no
//                         rows for want of gold or items, another count or an unknown pool
//   CEquipSuit            SEquipSuit 0, then SActiveSkill with the suit's passive skill at level
//                         1; 1 for a suit of no row, 2 for one not activated (a scripture of it
//                         not learned at the suit's level), 3 for the one equipped already
// A role is granted its school's skills by the server, as CLearnSkill would learn them: at each
// login every taught skill it may learn joins the skills SSkills reports, and at each rise of its
// level each one is told by SLearnSkill, then SUpdateCombat (GameCore::LevelRose). The client's
// panels send no CLearnSkill; a skill whose earlier skill must first reach a level is granted at
// the next login or level-up after it has.
// The settings are the first row of tables/KongfuSoulConstCfg.json. A roll's score is the
// property's onePropertyScore x its value, rounded on its own in single precision.
// A draw goes on through the pool's rows in their order where the role's last draw ended, so
// that the sample's draws are foreseeable; a silver draw, whose silver is the role module's, is
// answered as used up.
// Experience counts within a level: a level is gained when the experience passes the level's
// needExp (equal is not enough), at most to the cap: the table's highest level, no more than
// 80 (the wisdom books that raise it are not kept here). At the cap the experience is kept and
// a self-study ends. The table rows of a skill are found by (skill, level) in
// tables/SkillUpgradeCfg.json; living levels by (living skill, level) in LivingUpgradeCfg.json.
// A living level's merit and a product's vigour are the role module's values, which no other
// module changes (and the merit short would be paid in copper, also the role module's): the
// sample's rows need neither, and a row that does is refused. A learned skill's properties are
// the client's sums, which the server does not keep: a skill that needs any is refused.
// The server's own rules, which no client table carries, are "skills.json" beside world.json:
// the normal skills each school teaches (schoolSkills: menPai -> skill ids), the combat power a
// level of a skill that counts for combat (ifCalcCombat) adds (combatPerLevel), the largest
// production count (maxProduceTimes), a new role's souls (souls) and the combat power a point of
// a worn soul's score adds (combatPerSoulScore). The combat power told is the role module's
// value plus combatPerLevel x the levels of the equipped skill and of its unlocked advanced
// skill (those that count; the client sums the same two) plus combatPerSoulScore x the worn
// souls' scores plus the addCombat of each learned volume's level row. The self-study
// clock is the server's (GameServerOptions::clock, else the system's) and is stored, so it
// outlasts a restart. Its section of the stored role: "skills".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/KongfuEnums.h"
#include "config/KongfuTables.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "engine/Fields.h"
#include "features/skills/KongfuSoulMsg.h"
#include "features/skills/LivingMsg.h"
#include "features/skills/ScriptureMsg.h"
#include "features/skills/SkillMsg.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using living::msg::LivingInfo;
using skill::msg::SkillInfo;

// The level cap without the wisdom books that raise it.
constexpr std::int32_t kBaseMaxLevel = 80;
// A success rate that is certain.
constexpr std::int32_t kCertain = 10000;

struct SkillRules {
  std::map<std::int32_t, std::vector<std::int32_t>> schoolSkills;  // menPai -> normal skill ids
  std::int32_t combatPerLevel = 0;
  std::int32_t maxProduceTimes = 99;
  std::vector<kongfusoul::msg::KongfuSoul> souls;  // a new role's souls, in its bag
  std::int32_t combatPerSoulScore = 0;
  static constexpr auto fields =
      engine::FieldList<&SkillRules::schoolSkills, &SkillRules::combatPerLevel,
                        &SkillRules::maxProduceTimes, &SkillRules::souls,
                        &SkillRules::combatPerSoulScore>{};
};

struct SkillsState {
  std::vector<SkillInfo> skills;
  std::int32_t equipped = 0;
  std::int32_t studied = 0;
  double studyFrom = 0;  // the server's clock when the uncounted self-study time began
  std::vector<LivingInfo> livings;
  std::vector<kongfusoul::msg::KongfuSoul> souls;           // worn or in the bag
  std::map<std::int32_t, std::int64_t> worn;                // equipment type -> soul id
  std::map<std::int32_t, scripture::msg::Learning> wuxues;  // scripture id -> its volumes
  std::int32_t suit = 0;                                    // the equipped suit (0: none)
  std::int32_t draws = 0;  // the fragments drawn so far, where the next draw goes on in a pool
  static constexpr auto fields =
      engine::FieldList<&SkillsState::skills, &SkillsState::equipped, &SkillsState::studied,
                        &SkillsState::studyFrom, &SkillsState::livings, &SkillsState::souls,
                        &SkillsState::worn>{};
};

class SkillsModule final : public FeatureModule {
 public:
  SkillsModule() : FeatureModule("SkillsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(skill::msg::Register);
    core.Speaks(living::msg::Register);
    core.Speaks(kongfusoul::msg::Register);
    core.Speaks(scripture::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<SkillsState>(
        "skills", [this] { return NewRole(); },
        [this](const GameRole&, SkillsState& s) { Settle(s); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnLevelUp([this](GameConnection& c, GameRole& role, std::int32_t, std::int32_t) {
      GrantSchoolSkills(c, role, true);
    });
    using namespace skill::msg;
    using namespace living::msg;
    core.On<CLearnSkill>([this](GameConnection& c, const CLearnSkill& m) {
      Answer(c, "LearnSkill", "skill", m.skillCfgId, &SkillsModule::LearnSkill);
    });
    core.On<CEquipSkill>([this](GameConnection& c, const CEquipSkill& m) {
      Answer(c, "EquipSkill", "skill", m.skillCfgId, &SkillsModule::EquipSkill);
    });
    core.On<CStudySkill>([this](GameConnection& c, const CStudySkill& m) {
      Answer(c, "StudySkill", "skill", m.skillCfgId, &SkillsModule::StudySkill);
    });
    core.On<CUpdateStudyingSkill>([this](GameConnection& c, const CUpdateStudyingSkill& m) {
      Answer(c, "UpdateStudy", "skill", m.skillCfgId, &SkillsModule::UpdateStudy);
    });
    core.On<CUseCanJuan>([this](GameConnection& c, const CUseCanJuan& m) {
      Answer(c, "UseCanJuan", "skill", m.skillCfgId, &SkillsModule::UseCanJuan);
    });
    core.On<CUnlockSkill>([this](GameConnection& c, const CUnlockSkill& m) {
      Answer(c, "UnlockSkill", "skill", m.skillCfgId, &SkillsModule::UnlockSkill);
    });
    core.On<CLearnLiving>([this](GameConnection& c, const CLearnLiving& m) {
      Answer(c, "LearnLiving", "living skill", m.livingCfgId, &SkillsModule::LearnLiving);
    });
    core.On<CUpgradeLiving>([this](GameConnection& c, const CUpgradeLiving& m) {
      Answer(c, "UpgradeLiving", "living skill", m.livingCfgId, &SkillsModule::UpgradeLiving);
    });
    using namespace kongfusoul::msg;
    core.On<CEquipKongfuSoul>([this](GameConnection& c, const CEquipKongfuSoul& m) {
      Answer(c, "WearSoul", "soul", m.kongfuSoulId, &SkillsModule::WearSoul);
    });
    core.On<CWashKongfuSoul>([this](GameConnection& c, const CWashKongfuSoul& m) {
      Answer(c, "WashSoul", "soul", m.kongfuSoulId, &SkillsModule::WashSoul);
    });
    core.On<CSaveKongfuSoul>([this](GameConnection& c, const CSaveKongfuSoul& m) {
      Answer(c, "SaveSoul", "soul", m.kongfuSoulId, &SkillsModule::SaveSoul);
    });
    core.On<CUplevelKongfuSoul>([this](GameConnection& c, const CUplevelKongfuSoul& m) {
      Answer(c, "RaiseSoul", "soul", m.kongfuSoulId, &SkillsModule::RaiseSoul);
    });
    using namespace scripture::msg;
    core.On<CLearningWuxue>([this](GameConnection& c, const CLearningWuxue&) {
      Answer(c, "Lists", "scripture list", 0, &SkillsModule::SendLearned);
    });
    core.On<CUponenWuxue>([this](GameConnection& c, const CUponenWuxue&) {
      Answer(c, "Lists", "unopened list", 0, &SkillsModule::SendUnopened);
    });
    core.On<CCheckSuit>([this](GameConnection& c, const CCheckSuit&) {
      Answer(c, "Lists", "suit list", 0, &SkillsModule::SendSuits);
    });
    core.On<CCheckWuxue>([this](GameConnection& c, const CCheckWuxue& m) {
      Answer(c, "CheckWuxue", "scripture", m.wuxueid, &SkillsModule::CheckWuxue);
    });
    core.On<CUpgradeCorresponding>([this](GameConnection& c, const CUpgradeCorresponding& m) {
      Answer(c, "LearnVolume", "volume", m.wuxuejuaninsid, &SkillsModule::LearnVolume);
    });
    core.On<CCanJuanChouQu>([this](GameConnection& c, const CCanJuanChouQu& m) {
      draw_ = m;
      Answer(c, "Draw", "pool", m.simpoolid, &SkillsModule::Draw);
    });
    core.On<CEquipSuit>([this](GameConnection& c, const CEquipSuit& m) {
      Answer(c, "EquipSuit", "suit", m.suitcfgid, &SkillsModule::EquipSuit);
    });
    core.On<CLivingProduce>([this](GameConnection& c, const CLivingProduce& m) {
      times_ = m.times;
      Answer(c, "Produce", "product", m.produceCfgId, &SkillsModule::Produce);
    });
  }

 private:
  using Step = std::string (SkillsModule::*)(GameConnection&, GameRole&, std::int64_t);

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "SkillsModule.Load";
    skills_ = content::ReadTable<cfg::SkillCfg>(dir / "tables" / "SkillCfg.json", where, log);
    for (const auto& [id, row] : content::ReadTable<cfg::SkillUpgradeCfg>(
             dir / "tables" / "SkillUpgradeCfg.json", where, log))
      upgrades_[{row.skillCfgId, row.level}] = row;
    livings_ = content::ReadTable<cfg::LivingCfg>(dir / "tables" / "LivingCfg.json", where, log);
    for (const auto& [id, row] : content::ReadTable<cfg::LivingUpgradeCfg>(
             dir / "tables" / "LivingUpgradeCfg.json", where, log))
      livingLevels_[{row.livingCfgId, row.level}] = row;
    products_ = content::ReadTable<cfg::LivingProduceCfg>(dir / "tables" / "LivingProduceCfg.json",
                                                          where, log);
    soulRows_ =
        content::ReadTable<cfg::KongfuSoulCfg>(dir / "tables" / "KongfuSoulCfg.json", where, log);
    soulProperties_ = content::ReadTable<cfg::KongfuSoulRandomPropertyCfg>(
        dir / "tables" / "KongfuSoulRandomPropertyCfg.json", where, log);
    soulConsts_ = FirstRow<cfg::KongfuSoulConstCfg>(dir / "tables" / "KongfuSoulConstCfg.json",
                                                    "no soul is washed or raised");
    for (const auto& [id, row] : content::ReadTable<cfg::UpgradeWuXueCfg>(
             dir / "tables" / "UpgradeWuXueCfg.json", where, log)) {
      volumeLevels_.emplace(std::pair{row.wuxuejuanid, row.level}, row);
      volumes_[row.wuxueid].insert(row.wuxuejuanid);
    }
    for (const auto& [id, row] :
         content::ReadTable<cfg::WuXueSuitCfg>(dir / "tables" / "WuXueSuitCfg.json", where, log))
      suits_.emplace(std::pair{row.suitid, row.level}, row);
    for (const auto& [id, row] :
         content::ReadTable<cfg::DrawCardCfg>(dir / "tables" / "DrawCardCfg.json", where, log))
      pools_[row.simpool].push_back(row);
    scriptureConsts_ = FirstRow<cfg::ScriptureConstant>(dir / "tables" / "ScriptureConstant.json",
                                                        "no fragment is drawn");
    rules_ = content::ReadRules<SkillRules>(dir / "skills.json", where, log,
                                            "no school teaches a skill");
    // A new role's soul the tables do not have is left out, as is a second soul of one id.
    std::erase_if(rules_.souls, [&](const kongfusoul::msg::KongfuSoul& soul) {
      const bool known =
          soulRows_.count(soul.kongfuSoulCfgId) != 0 &&
          std::count_if(rules_.souls.begin(), rules_.souls.end(), [&](const auto& other) {
            return other.kongfuSoulId == soul.kongfuSoulId;
          }) == 1;
      if (!known)
        log("[SkillsModule.Load] new role's soul " + std::to_string(soul.kongfuSoulId) +
            " is not in KongfuSoulCfg.json or is named twice; left out");
      return !known;
    });
  }

  // A settings table: its first row in file order; a missing or broken one gives the defaults.
  template <class Row>
  Row FirstRow(const fs::path& file, const std::string& without) const {
    const char* where = "SkillsModule.Load";
    const content::Log log = ContentLog();
    Row row{};
    const auto json = content::ReadJson(file, where, log);
    if (!json || !json->is_array() || json->empty()) return row;
    try {
      declared::ReadFields((*json)[0], row, file.filename().string() + "[0]");
    } catch (const std::exception& e) {
      log(std::string("[") + where + "] " + e.what() + "; " + without);
      return Row{};
    }
    return row;
  }

  SkillsState NewRole() const {
    SkillsState s;
    s.souls = rules_.souls;
    return s;
  }

  // A stored skill or living skill the tables no longer have is forgotten.
  void Settle(SkillsState& s) const {
    std::erase_if(s.skills,
                  [this](const SkillInfo& i) { return skills_.count(i.skillCfgId) == 0; });
    std::erase_if(s.livings,
                  [this](const LivingInfo& i) { return livings_.count(i.livingCfgId) == 0; });
    if (Held(s, s.equipped) == nullptr) s.equipped = 0;
    if (Held(s, s.studied) == nullptr) s.studied = 0;
    std::erase_if(s.souls, [this](const kongfusoul::msg::KongfuSoul& soul) {
      return soulRows_.count(soul.kongfuSoulCfgId) == 0;
    });
    std::erase_if(s.wuxues, [this](const auto& w) { return volumes_.count(w.first) == 0; });
    if (s.suit != 0 && SuitRow(s, s.suit) == nullptr) s.suit = 0;
    std::erase_if(s.worn, [&](const auto& slot) {
      const kongfusoul::msg::KongfuSoul* soul = SoulOf(s, slot.second);
      return soul == nullptr || soulRows_.at(soul->kongfuSoulCfgId).equipmentType != slot.first;
    });
  }

  double Now() const {
    if (const auto& clock = core_->ServerOptions().clock) return clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // Runs a request's step for the logged-in role; a refusal (the step's reason) is logged and
  // answered by nothing: the client checks the same rules before it sends.
  void Answer(GameConnection& c, const char* method, const char* kind, std::int64_t id, Step step) {
    const std::string what = std::string(kind) + " " + std::to_string(id);
    GameRole* role = core_->RoleOf(c);
    const std::string why = role == nullptr ? "no role logged in" : (this->*step)(c, *role, id);
    if (!why.empty()) core_->Log(Head(c, method) + what + " refused: " + why);
  }

  static SkillInfo* Held(SkillsState& s, std::int32_t id) {
    for (SkillInfo& info : s.skills)
      if (info.skillCfgId == id) return &info;
    return nullptr;
  }
  static const SkillInfo* Held(const SkillsState& s, std::int32_t id) {
    return Held(const_cast<SkillsState&>(s), id);
  }
  static LivingInfo* Learned(SkillsState& s, std::int32_t id) {
    for (LivingInfo& info : s.livings)
      if (info.livingCfgId == id) return &info;
    return nullptr;
  }

  // The highest level of the skill's rows, no more than the base cap.
  std::int32_t Cap(std::int32_t skillCfgId) const {
    std::int32_t top = 0;
    for (auto it = upgrades_.lower_bound({skillCfgId, std::numeric_limits<std::int32_t>::min()});
         it != upgrades_.end() && it->first.first == skillCfgId; ++it)
      top = std::max(top, it->first.second);
    return std::min(top, kBaseMaxLevel);
  }

  // Adds experience and gains the levels it passes, up to the cap; true when a level is gained.
  bool Gain(SkillInfo& info, std::int64_t exp) const {
    std::int64_t total = std::int64_t{info.exp} + exp;
    const std::int32_t cap = Cap(info.skillCfgId);
    const std::int32_t start = info.level;
    for (auto row = upgrades_.find({info.skillCfgId, info.level});
         row != upgrades_.end() && info.level < cap && total > row->second.needExp;
         row = upgrades_.find({info.skillCfgId, info.level})) {
      total -= row->second.needExp;
      ++info.level;
    }
    info.exp = static_cast<std::int32_t>(
        std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
    return info.level > start;
  }

  // Tells the role's combat power: the role module's value and what the skills add.
  void SendCombat(GameConnection& c, const GameRole& role) {
    std::int64_t combat = core_->RoleInfos().InfoOf(role).combat;
    const SkillsState& s = state_.Of(role);
    // The equipped skill counts, and its advanced skill once unlocked, as the client sums them.
    if (const SkillInfo* equipped = Held(s, s.equipped)) {
      auto row = skills_.find(equipped->skillCfgId);
      if (row != skills_.end()) {
        if (row->second.ifCalcCombat)
          combat += std::int64_t{rules_.combatPerLevel} * equipped->level;
        const SkillInfo* advanced = Held(s, row->second.advancedSkillCfgId);
        auto advancedRow = skills_.find(row->second.advancedSkillCfgId);
        if (advanced != nullptr && advanced->unlocked && advancedRow != skills_.end() &&
            advancedRow->second.ifCalcCombat)
          combat += std::int64_t{rules_.combatPerLevel} * advanced->level;
      }
    }
    for (const auto& [type, id] : state_.Of(role).worn)
      if (const kongfusoul::msg::KongfuSoul* soul = SoulOf(state_.Of(role), id))
        combat += std::int64_t{rules_.combatPerSoulScore} *
                  (SoulScore(soul->fixedSoul) + SoulScore(soul->randomSoul));
    for (const auto& [id, learning] : state_.Of(role).wuxues)
      for (const auto& [volume, held] : learning.corresponding) {
        auto row = volumeLevels_.find({volume, held.level});
        if (row != volumeLevels_.end()) combat += row->second.addCombat;
      }
    role::msg::SUpdateCombat update;
    update.combat = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(combat, 0, std::numeric_limits<std::int32_t>::max()));
    core_->Send(c, update);
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    // The stored role is the accounts store's own, changed only on this thread.
    GrantSchoolSkills(c, const_cast<GameRole&>(role), false);
    const SkillsState& s = state_.Of(role);
    if (!s.skills.empty()) {
      skill::msg::SSkills all;
      all.setSkillInfo = s.skills;
      all.equipedSkillCfgId = s.equipped;
      all.studySkillCfgId = s.studied;
      core_->Send(c, all);
    }
    if (!s.livings.empty()) {
      living::msg::SLiving all;
      all.setLivingInfo = s.livings;
      core_->Send(c, all);
    }
    if (!s.souls.empty()) {
      kongfusoul::msg::SKongfuSoul all;
      for (const kongfusoul::msg::KongfuSoul& soul : s.souls) {
        const std::int32_t type = WornType(s, soul.kongfuSoulId);
        if (type != 0)
          all.equipKongfuSoul[type] = soul;
        else
          all.kongfuSoulInBag.push_back(soul);
      }
      core_->Send(c, all);
    }
    if (!volumes_.empty()) {
      GameRole& r = const_cast<GameRole&>(role);
      SendLearned(c, r, 0);
      SendUnopened(c, r, 0);
      SendSuits(c, r, 0);
      scripture::msg::SWuxues records;
      records.wuxueinfo = s.wuxues;
      core_->Send(c, records);
      if (s.suit != 0) SendActiveSkill(c, s);
    }
    core_->Log(Head(c, "LoginRole") + std::to_string(s.skills.size()) + " skills, " +
               std::to_string(s.livings.size()) + " living skills, " +
               std::to_string(s.souls.size()) + " souls");
  }

  // --- Combat skills ---------------------------------------------------------------------------

  std::string LearnSkill(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    if (std::string why = LearnRefusal(role, id); !why.empty()) return why;
    SkillsState& s = state_.Of(role);
    s.skills.push_back(SkillInfo{id, 1, 0, false});
    core_->Changed(GameCore::Write::Now);
    skill::msg::SLearnSkill reply;
    reply.skillInfo = s.skills.back();
    core_->Send(c, reply);
    SendCombat(c, role);
    core_->Log(Head(c, "LearnSkill") + "skill " + std::to_string(id) + " learned by role " +
               std::to_string(role.roleId));
    return {};
  }

  // The school's skills that the role may learn now and does not hold, granted as the server
  // does at a login and a rise of the level: each taught skill, in the rules' order, whose
  // earlier skills are held at their levels. At a login (tell false) they join the skills the
  // login reports; else each is told (SLearnSkill) with the combat power after them.
  void GrantSchoolSkills(GameConnection& c, GameRole& role, bool tell) {
    auto taught = rules_.schoolSkills.find(core_->RoleInfos().InfoOf(role).menPai);
    if (taught == rules_.schoolSkills.end()) return;
    SkillsState& s = state_.Of(role);
    bool granted = false;
    for (std::int32_t id : taught->second) {
      if (!LearnRefusal(role, id).empty()) continue;
      s.skills.push_back(SkillInfo{id, 1, 0, false});
      granted = true;
      core_->Log(Head(c, "GrantSchoolSkills") + "skill " + std::to_string(id) +
                 " granted to role " + std::to_string(role.roleId));
      if (!tell) continue;
      skill::msg::SLearnSkill learned;
      learned.skillInfo = s.skills.back();
      core_->Send(c, learned);
    }
    if (!granted) return;
    core_->Changed(GameCore::Write::Now);
    if (tell) SendCombat(c, role);
  }

  // Why the role may not learn the skill (empty: it may).
  std::string LearnRefusal(const GameRole& role, std::int32_t id) const {
    const SkillsState& s = state_.Of(role);
    auto row = skills_.find(id);
    if (row == skills_.end()) return "not in SkillCfg.json";
    const cfg::SkillCfg& r = row->second;
    if (Held(s, id) != nullptr) return "held already";
    if (r.type != cfg::SkillType::Normal) return "an advanced skill is unlocked, not learned";
    const std::int32_t school = core_->RoleInfos().InfoOf(role).menPai;
    auto taught = rules_.schoolSkills.find(school);
    if (taught == rules_.schoolSkills.end() ||
        std::find(taught->second.begin(), taught->second.end(), id) == taught->second.end())
      return "school " + std::to_string(school) + " does not teach it";
    if (r.needPhysicalAttack > 0 || r.needMagicAttack > 0 || r.needPhysicalDefence > 0 ||
        r.needMagicDefence > 0 || r.needHealth > 0)
      return "it needs properties, which the server does not sum";
    for (const cfg::SkillCfgIdLevel& previous : r.listPreviousSkillCfgIdLevels) {
      const SkillInfo* held = Held(s, previous.id);
      if (held == nullptr || held->level < previous.level)
        return "skill " + std::to_string(previous.id) + " is not held at level " +
               std::to_string(previous.level);
    }
    return {};
  }

  std::string EquipSkill(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    if (Held(s, id) == nullptr) return "not held";
    if (skills_.at(id).type != cfg::SkillType::Normal) return "not a normal skill";
    if (s.equipped == id) return "equipped already";
    s.equipped = id;
    core_->Changed(GameCore::Write::Now);
    // The new combat power first: the client speaks its change with the equip's answer.
    SendCombat(c, role);
    skill::msg::SEquipSkill reply;
    reply.skillCfgId = id;
    core_->Send(c, reply);
    core_->Log(Head(c, "EquipSkill") + "skill " + std::to_string(id) + " equipped");
    return {};
  }

  std::string StudySkill(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    const SkillInfo* held = Held(s, id);
    if (held == nullptr) return "not held";
    if (held->level >= Cap(id)) return "at its level cap";
    if (skills_.at(id).ziXiuExpPerHour <= 0) return "it gains nothing by self-study";
    s.studied = id;
    s.studyFrom = Now();
    core_->Changed(GameCore::Write::Now);
    skill::msg::SStudySkill reply;
    reply.skillCfgId = id;
    core_->Send(c, reply);
    core_->Log(Head(c, "StudySkill") + "skill " + std::to_string(id) + " self-studies");
    return {};
  }

  std::string UpdateStudy(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    if (id == 0 || s.studied != id) return "it does not self-study";
    SkillInfo& info = *Held(s, id);
    const std::int32_t rate = skills_.at(id).ziXiuExpPerHour;
    if (rate <= 0) {
      // The row changed since the study began: nothing can be counted, and the study ends.
      s.studied = 0;
      core_->Changed(GameCore::Write::Now);
      return "it gains nothing by self-study; the study ends";
    }
    const double now = Now();
    const double hours = std::max(now - s.studyFrom, 0.0) / 3600.0;
    const auto whole = static_cast<std::int64_t>(std::floor(hours * rate));
    // The time the whole points took is counted; the rest carries to the next report.
    s.studyFrom = std::min(now, s.studyFrom + static_cast<double>(whole) * 3600.0 / rate);
    const bool levelled = Gain(info, whole);
    if (info.level >= Cap(id)) s.studied = 0;
    core_->Changed(GameCore::Write::Now);
    skill::msg::SUpdateSkill reply;
    reply.skillInfo = info;
    core_->Send(c, reply);
    if (levelled) SendCombat(c, role);
    core_->Log(Head(c, "UpdateStudy") + "skill " + std::to_string(id) + " gained " +
               std::to_string(whole) + ": level " + std::to_string(info.level) + ", exp " +
               std::to_string(info.exp) + (s.studied == 0 ? "; the study ends at the cap" : ""));
    return {};
  }

  std::string UseCanJuan(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    SkillInfo* info = Held(s, id);
    if (info == nullptr) return "not held";
    const cfg::SkillCfg& r = skills_.at(id);
    if (info->level >= Cap(id)) return "at its level cap";
    std::string why;
    if (!core_->TakeItems(c, role, {{r.canJuanItemId, 1}}, &why)) return why;
    const bool levelled = Gain(*info, std::max(r.canJuanExp, 0));
    if (s.studied == id && info->level >= Cap(id)) s.studied = 0;
    core_->Changed(GameCore::Write::Now);
    skill::msg::SUseCanJuan reply;
    reply.skillInfo = *info;
    core_->Send(c, reply);
    if (levelled) SendCombat(c, role);
    core_->Log(Head(c, "UseCanJuan") + "skill " + std::to_string(id) + ": level " +
               std::to_string(info->level) + ", exp " + std::to_string(info->exp));
    return {};
  }

  // Study scrolls to unlock an advanced skill: unlockExp / canJuanExp rounded up; one when a
  // scroll gives nothing and some experience is asked.
  static std::int32_t ScrollsToUnlock(std::int32_t unlockExp, std::int32_t canJuanExp) {
    if (unlockExp <= 0) return 0;
    if (canJuanExp <= 0) return 1;
    return unlockExp / canJuanExp + (unlockExp % canJuanExp != 0 ? 1 : 0);
  }

  std::string UnlockSkill(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    auto row = skills_.find(id);
    if (row == skills_.end()) return "not in SkillCfg.json";
    const cfg::SkillCfg& r = row->second;
    if (r.type != cfg::SkillType::Advanced) return "not an advanced skill";
    if (Held(s, id) != nullptr) return "unlocked already";
    const bool fromHeld = std::any_of(s.skills.begin(), s.skills.end(), [&](const SkillInfo& i) {
      auto normal = skills_.find(i.skillCfgId);
      return normal != skills_.end() && normal->second.advancedSkillCfgId == id;
    });
    if (!fromHeld) return "no held skill leads to it";
    const std::int32_t scrolls = ScrollsToUnlock(r.unlockExp, r.canJuanExp);
    std::string why;
    if (scrolls > 0 && !core_->TakeItems(c, role, {{r.canJuanItemId, scrolls}}, &why)) return why;
    s.skills.push_back(SkillInfo{id, 1, 0, true});
    core_->Changed(GameCore::Write::Now);
    skill::msg::SUnlockSkill reply;
    reply.skillCfgId = id;
    core_->Send(c, reply);
    SendCombat(c, role);
    core_->Log(Head(c, "UnlockSkill") + "skill " + std::to_string(id) + " unlocked for " +
               std::to_string(scrolls) + " scrolls");
    return {};
  }

  // --- Living skills ---------------------------------------------------------------------------

  std::string LearnLiving(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    if (livings_.count(id) == 0) return "not in LivingCfg.json";
    if (Learned(s, id) != nullptr) return "learned already";
    s.livings.push_back(LivingInfo{id, 1, 0, 0});
    core_->Changed(GameCore::Write::Now);
    living::msg::SLearnLiving reply;
    reply.livingInfo = s.livings.back();
    core_->Send(c, reply);
    core_->Log(Head(c, "LearnLiving") + "living skill " + std::to_string(id) + " learned");
    return {};
  }

  std::string UpgradeLiving(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    LivingInfo* info = Learned(state_.Of(role), id);
    if (info == nullptr) return "not learned";
    if (info->level >= livings_.at(id).maxUpgradeLevel) return "at its highest level";
    auto next = livingLevels_.find({id, info->level + 1});
    if (next == livingLevels_.end()) return "no row of the next level";
    if (next->second.needMerit > 0)
      return "the level needs merit, which only the role module keeps";
    ++info->level;
    core_->Changed(GameCore::Write::Now);
    living::msg::SUpgradeLiving reply;
    reply.livingCfgId = id;
    core_->Send(c, reply);
    core_->Log(Head(c, "UpgradeLiving") + "living skill " + std::to_string(id) + " at level " +
               std::to_string(info->level));
    return {};
  }

  // Whether a learned work skill's levels up to its own open the product.
  bool ProductOpen(const SkillsState& s, std::int32_t produceCfgId) const {
    for (const LivingInfo& info : s.livings) {
      const std::int32_t type = livings_.at(info.livingCfgId).type;
      if (type != cfg::LivingType::Smith && type != cfg::LivingType::Leather &&
          type != cfg::LivingType::Cloth)
        continue;
      for (std::int32_t level = 1; level <= info.level; ++level) {
        auto row = livingLevels_.find({info.livingCfgId, level});
        if (row != livingLevels_.end() && row->second.livingProduceCfgId == produceCfgId)
          return true;
      }
    }
    return false;
  }

  std::string Produce(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto id = static_cast<std::int32_t>(wide);
    const std::int32_t times = times_;
    auto row = products_.find(id);
    if (row == products_.end()) return "not in LivingProduceCfg.json";
    if (times < 1 || times > rules_.maxProduceTimes)
      return "a count of " + std::to_string(times) + " is outside 1 to " +
             std::to_string(rules_.maxProduceTimes);
    if (!ProductOpen(state_.Of(role), id)) return "no learned work skill opens it";
    if (row->second.costVigour > 0) return "it costs vigour, which only the role module keeps";
    std::string why;
    if (!core_->GiveItems(c, role, {{row->second.itemCfgId, times}}, &why)) return why;
    living::msg::SLivingProduce reply;
    reply.produceCfgId = id;
    reply.times = times;
    reply.num = times;
    core_->Send(c, reply);
    core_->Log(Head(c, "Produce") + "product " + std::to_string(id) + " made " +
               std::to_string(times) + " times");
    return {};
  }

  // --- Kongfu souls ----------------------------------------------------------------------------

  using KongfuSoul = kongfusoul::msg::KongfuSoul;
  using KongfuSoulRP = kongfusoul::msg::KongfuSoulRP;
  using KongfuSoulResult = kongfusoul::msg::KongfuSoulResult;
  // The random-roll property type that keeps a soul from being washed.
  static constexpr std::int32_t kNoWashType = 88;

  static KongfuSoul* SoulOf(SkillsState& s, std::int64_t id) {
    for (KongfuSoul& soul : s.souls)
      if (soul.kongfuSoulId == id) return &soul;
    return nullptr;
  }
  static const KongfuSoul* SoulOf(const SkillsState& s, std::int64_t id) {
    return SoulOf(const_cast<SkillsState&>(s), id);
  }
  // The equipment type the soul is worn in; 0 in the bag.
  static std::int32_t WornType(const SkillsState& s, std::int64_t id) {
    for (const auto& [type, worn] : s.worn)
      if (worn == id) return type;
    return 0;
  }

  // The score of rolls: each roll's score x value, rounded on its own in single precision.
  std::int64_t SoulScore(const std::vector<KongfuSoulRP>& rolls) const {
    std::int64_t sum = 0;
    for (const KongfuSoulRP& rp : rolls) {
      auto row = soulProperties_.find(rp.randomPropertyCfgId);
      if (row != soulProperties_.end())
        sum += static_cast<std::int64_t>(
            std::floor(row->second.onePropertyScore * static_cast<float>(rp.property) + 0.5f));
    }
    return sum;
  }

  std::string WearSoul(GameConnection& c, GameRole& role, std::int64_t id) {
    SkillsState& s = state_.Of(role);
    KongfuSoul* soul = SoulOf(s, id);
    if (soul == nullptr) return "not held";
    kongfusoul::msg::SEquipKongfuSoul reply;
    reply.kongfuSoulId = id;
    const cfg::KongfuSoulCfg& row = soulRows_.at(soul->kongfuSoulCfgId);
    std::string why;
    if (WornType(s, id) != 0) {
      reply.equipResult = KongfuSoulResult::OnEquip;
      why = "worn already";
    } else if (row.equipmentType < 1 || row.equipmentType > 6) {
      return "its equipment type " + std::to_string(row.equipmentType) + " is no slot";
    } else if (core_->RoleInfos().InfoOf(role).level < row.level) {
      reply.equipResult = KongfuSoulResult::LessLevel;
      why = "the role's level is below " + std::to_string(row.level);
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      return why;
    }
    s.worn[row.equipmentType] = id;
    core_->Changed(GameCore::Write::Now);
    // The new combat power first: the client speaks its change with the answer.
    SendCombat(c, role);
    core_->Send(c, reply);
    core_->Log(Head(c, "WearSoul") + "soul " + std::to_string(id) + " worn in slot " +
               std::to_string(row.equipmentType));
    return {};
  }

  // The value a wash gives a roll: the top of the property's likeliest range (the first of
  // equals), so that the sample's washes are foreseeable; the value it had without a range.
  std::int32_t WashedValue(const KongfuSoulRP& rp) const {
    auto row = soulProperties_.find(rp.randomPropertyCfgId);
    if (row == soulProperties_.end() || row->second.randomPossibility.empty()) return rp.property;
    const auto& ranges = row->second.randomPossibility;
    auto likeliest = std::max_element(
        ranges.begin(), ranges.end(),
        [](const auto& a, const auto& b) { return a.rangePossible < b.rangePossible; });
    return std::max(likeliest->rangeUp, likeliest->rangeDown);
  }

  std::string WashSoul(GameConnection& c, GameRole& role, std::int64_t id) {
    SkillsState& s = state_.Of(role);
    KongfuSoul* soul = SoulOf(s, id);
    if (soul == nullptr) return "not held";
    kongfusoul::msg::SWashKongfuSoul reply;
    reply.kongfuSoulId = id;
    const cfg::KongfuSoulCfg& row = soulRows_.at(soul->kongfuSoulCfgId);
    const bool blocked = std::any_of(
        soul->randomSoul.begin(), soul->randomSoul.end(), [this](const KongfuSoulRP& rp) {
          auto p = soulProperties_.find(rp.randomPropertyCfgId);
          return p != soulProperties_.end() && p->second.propertyType == kNoWashType;
        });
    std::string why;
    if (blocked || soul->randomSoul.empty()) {
      reply.washResult = KongfuSoulResult::NoWash;
      why = "it has no roll to wash";
    } else if (soulConsts_.itemId <= 0) {
      reply.washResult = KongfuSoulResult::NoWash;
      why = "no wash stone is set";
    } else if (row.washNumber > 0 &&
               !core_->TakeItems(c, role, {{soulConsts_.itemId, row.washNumber}}, &why)) {
      reply.washResult = KongfuSoulResult::NotWashItem;
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      return why;
    }
    soul->waitFixedSoul = soul->fixedSoul;
    soul->waitRandomSoul = soul->randomSoul;
    for (KongfuSoulRP& rp : soul->waitRandomSoul) rp.property = WashedValue(rp);
    soul->washScore = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{soul->washScore} +
            std::int64_t{std::max(row.washNumber, 0)} * soulConsts_.washStoneToScoreRatio,
        0, std::numeric_limits<std::int32_t>::max()));
    core_->Changed(GameCore::Write::Now);
    reply.washResult = KongfuSoulResult::Success;
    reply.washScore = soul->washScore;
    reply.waitFixedSoul = soul->waitFixedSoul;
    reply.waitRandomSoul = soul->waitRandomSoul;
    core_->Send(c, reply);
    core_->Log(Head(c, "WashSoul") + "soul " + std::to_string(id) + " washed for " +
               std::to_string(row.washNumber) + " stones");
    return {};
  }

  std::string SaveSoul(GameConnection& c, GameRole& role, std::int64_t id) {
    SkillsState& s = state_.Of(role);
    KongfuSoul* soul = SoulOf(s, id);
    if (soul == nullptr) return "not held";
    kongfusoul::msg::SSaveKongfuSoul reply;
    reply.kongfuSoulId = id;
    if (soul->waitFixedSoul.empty() && soul->waitRandomSoul.empty()) {
      reply.saveResult = KongfuSoulResult::NoWaitProperty;
      core_->Send(c, reply);
      return "no washed rolls wait";
    }
    soul->fixedSoul = std::move(soul->waitFixedSoul);
    soul->randomSoul = std::move(soul->waitRandomSoul);
    soul->waitFixedSoul.clear();
    soul->waitRandomSoul.clear();
    core_->Changed(GameCore::Write::Now);
    if (WornType(s, id) != 0) SendCombat(c, role);
    core_->Send(c, reply);
    core_->Log(Head(c, "SaveSoul") + "soul " + std::to_string(id) + " keeps its washed rolls");
    return {};
  }

  // A level-up spends one of the settings' cost item and makes the soul the row's next soul,
  // its rolls kept; the worn soul stays worn.
  std::string RaiseSoul(GameConnection& c, GameRole& role, std::int64_t id) {
    SkillsState& s = state_.Of(role);
    KongfuSoul* soul = SoulOf(s, id);
    if (soul == nullptr) return "not held";
    const cfg::KongfuSoulCfg& row = soulRows_.at(soul->kongfuSoulCfgId);
    if (!soulConsts_.isOpenUplevel) return "level-ups are not open";
    if (!cfg::KongfuSoulCfg::CanRaise(row)) return "it has no next soul";
    auto next = soulRows_.find(row.upLevelKongfuSoulCfgId);
    if (next == soulRows_.end())
      return "its next soul " + std::to_string(row.upLevelKongfuSoulCfgId) +
             " is not in KongfuSoulCfg.json";
    if (next->second.equipmentType != row.equipmentType) return "its next soul is for another slot";
    kongfusoul::msg::SUplevelKongfuSoul reply;
    reply.oldKongfuSoulId = id;
    std::string why;
    if (core_->RoleInfos().InfoOf(role).level < next->second.level) {
      reply.uplevelResult = KongfuSoulResult::LessLevel;
      why = "the role's level is below " + std::to_string(next->second.level);
    } else if (soulConsts_.costItem > 0 &&
               !core_->TakeItems(c, role, {{soulConsts_.costItem, 1}}, &why)) {
      reply.uplevelResult = KongfuSoulResult::NotWashItem;
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      return why;
    }
    soul->kongfuSoulCfgId = next->first;
    soul->waitFixedSoul.clear();
    soul->waitRandomSoul.clear();
    core_->Changed(GameCore::Write::Now);
    reply.newKongfuSoul = *soul;
    reply.isEquiped = WornType(s, id) != 0;
    if (reply.isEquiped) SendCombat(c, role);
    core_->Send(c, reply);
    core_->Log(Head(c, "RaiseSoul") + "soul " + std::to_string(id) + " is now " +
               std::to_string(next->first));
    return {};
  }

  // --- Scriptures ------------------------------------------------------------------------------

  using Learning = scripture::msg::Learning;

  std::string SendLearned(GameConnection& c, GameRole& role, std::int64_t) {
    scripture::msg::SLearningWuxue list;
    for (const auto& [id, learning] : state_.Of(role).wuxues) list.learning.push_back(id);
    core_->Send(c, list);
    return {};
  }
  std::string SendUnopened(GameConnection& c, GameRole& role, std::int64_t) {
    scripture::msg::SUnopenWuxue list;
    for (const auto& [id, volumes] : volumes_)
      if (state_.Of(role).wuxues.count(id) == 0) list.unopen.push_back(id);
    core_->Send(c, list);
    return {};
  }
  std::string CheckWuxue(GameConnection& c, GameRole& role, std::int64_t id) {
    scripture::msg::SCheckWuxue reply;
    const auto& wuxues = state_.Of(role).wuxues;
    auto learning = wuxues.find(static_cast<std::int32_t>(id));
    if (learning != wuxues.end()) reply.wuxueinfo = learning->second;
    core_->Send(c, reply);
    return learning == wuxues.end() ? "not learned; an empty record sent" : "";
  }

  // The scripture's level: the lowest of its volumes' levels (0 until every volume is learned).
  std::int32_t ScriptureLevel(std::int32_t wuxueid, const Learning& learning) const {
    std::int32_t level = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t volume : volumes_.at(wuxueid)) {
      auto held = learning.corresponding.find(volume);
      level = std::min(level, held == learning.corresponding.end() ? 0 : held->second.level);
    }
    return level == std::numeric_limits<std::int32_t>::max() ? 0 : level;
  }

  // Whether every scripture of the suit row is learned at the row's level.
  bool SuitActive(const SkillsState& s, const cfg::WuXueSuitCfg& row) const {
    return std::all_of(row.wuxueidlist.begin(), row.wuxueidlist.end(), [&](std::int32_t id) {
      auto learning = s.wuxues.find(id);
      return learning != s.wuxues.end() && learning->second.wuxuelevel >= row.level;
    });
  }

  // The row of the suit the role has: its highest level that is active, else its first.
  const cfg::WuXueSuitCfg* SuitRow(const SkillsState& s, std::int32_t suitid) const {
    const cfg::WuXueSuitCfg* found = nullptr;
    for (auto it = suits_.lower_bound({suitid, std::numeric_limits<std::int32_t>::min()});
         it != suits_.end() && it->first.first == suitid; ++it)
      if (found == nullptr || SuitActive(s, it->second)) found = &it->second;
    return found;
  }

  std::string SendSuits(GameConnection& c, GameRole& role, std::int64_t) {
    const SkillsState& s = state_.Of(role);
    scripture::msg::SCheckSuit list;
    std::int32_t last = 0;
    for (const auto& [key, row] : suits_) {
      if (key.first == last) continue;
      last = key.first;
      const cfg::WuXueSuitCfg& r = *SuitRow(s, key.first);
      scripture::msg::Suitinfo info;
      info.suitcfgid = r.suitid;
      info.name = r.suitname;
      info.levle = r.level;
      info.wuxuelist = r.wuxueidlist;
      info.skillcfgid = r.skillCfgid;
      const bool active = SuitActive(s, r);
      info.stage = s.suit == r.suitid && active ? 1 : 0;
      info.skillstage = active ? 1 : 0;
      info.skilllevel = active ? 1 : 0;
      info.skillactivelevel = r.level;
      list.suitlist.push_back(info);
    }
    core_->Send(c, list);
    return {};
  }

  void SendActiveSkill(GameConnection& c, const SkillsState& s) {
    const cfg::WuXueSuitCfg* row = SuitRow(s, s.suit);
    if (row == nullptr) return;
    scripture::msg::SActiveSkill active;
    active.scriptureskillcfgid = row->skillCfgid;
    active.skillstage = scripture::msg::SActiveSkill::Active;
    active.skilllevel = 1;
    core_->Send(c, active);
  }

  // One more level of a volume: its next row's fragments (propid x propcount) taken; the row's
  // currency is the role module's, so a row that costs any is refused. A row that succeeds less
  // than half of the time (successrate of 10000) fails, the fragments spent, so that the
  // sample's outcome is foreseeable.
  std::string LearnVolume(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto volume = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    auto first = volumeLevels_.lower_bound({volume, std::numeric_limits<std::int32_t>::min()});
    if (first == volumeLevels_.end() || first->first.first != volume)
      return "not in UpgradeWuXueCfg.json";
    const std::int32_t wuxueid = first->second.wuxueid;
    auto held = s.wuxues.find(wuxueid);
    std::int32_t level = 0;
    if (held != s.wuxues.end()) {
      auto v = held->second.corresponding.find(volume);
      if (v != held->second.corresponding.end()) level = v->second.level;
    }
    scripture::msg::SUpgradeCorresponding reply;
    auto next = volumeLevels_.find({volume, level + 1});
    std::string why;
    if (next == volumeLevels_.end()) {
      reply.result = scripture::msg::SUpgradeCorresponding::MaxLevel;
      why = "at its highest level";
    } else if (next->second.currencycount > 0) {
      return "the level costs currency, which only the role module keeps";
    } else {
      const cfg::UpgradeWuXueCfg& r = next->second;
      reply.propid = r.propid;
      reply.neednum = r.propcount;
      if (r.propcount > 0 && !core_->TakeItems(c, role, {{r.propid, r.propcount}}, &why))
        reply.result = scripture::msg::SUpgradeCorresponding::Canjuanislow;
      else if (r.successrate * 2 < kCertain) {
        reply.result = scripture::msg::SUpgradeCorresponding::Defeat;
        why = "the level failed";
      }
    }
    core_->Send(c, reply);
    if (!why.empty()) return why;
    Learning& learning = s.wuxues[wuxueid];
    learning.corresponding[volume].level = level + 1;
    learning.wuxuelevel = ScriptureLevel(wuxueid, learning);
    core_->Changed(GameCore::Write::Now);
    scripture::msg::SCorrespondingLevelChanged changed;
    changed.wuxuejuanid = volume;
    changed.level = level + 1;
    core_->Send(c, changed);
    SendCombat(c, role);
    core_->Log(Head(c, "LearnVolume") + "volume " + std::to_string(volume) + " at level " +
               std::to_string(level + 1));
    return {};
  }

  // Draws 1 or 10 fragments of the pool, paid as the request asks, from the pool's rows in
  // their order, going on where the role's last draw ended (the sample's draws are foreseeable);
  // each gives one of its item. Silver is the role module's: the silver draws are answered as
  // used up. Gold goes through the purses, the draw item through the bag; for want of either
  // the answer has no reward, which the client speaks as too few.
  std::string Draw(GameConnection& c, GameRole& role, std::int64_t) {
    const scripture::msg::CCanJuanChouQu m = draw_;
    using Reply = scripture::msg::SCanJuanChouQu;
    Reply reply;
    const bool ten = m.count == 10;
    auto pool = pools_.find(m.simpoolid);
    SkillsState& s = state_.Of(role);
    // The fragments drawn follow the role's count of draws; they must fit in the bag before the
    // price is taken.
    std::vector<std::int32_t> drawn;
    std::map<std::int32_t, std::int32_t> items;
    if (pool != pools_.end())
      for (std::int32_t i = 0; i < m.count && i < 10; ++i) {
        const std::int64_t at = (std::int64_t{s.draws} + i) %
                                (std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
        const cfg::DrawCardCfg& row =
            pool->second[static_cast<std::size_t>(at) % pool->second.size()];
        drawn.push_back(row.id);
        ++items[row.propid];
      }
    std::string why;
    if (m.count != 1 && !ten) {
      why = "a count of " + std::to_string(m.count) + " is neither 1 nor 10";
    } else if (pool == pools_.end()) {
      why = "no row of DrawCardCfg.json is of the pool";
    } else if (!core_->CanGiveItems(role, items, &why)) {
      why = "the fragments drawn do not fit in the bag: " + why;
    } else if (m.proptype == 0) {
      reply.result = ten ? Reply::SilverTenMax : Reply::SilverOneMax;
      why = "silver is the role module's";
    } else if (m.proptype == 1) {
      const std::int32_t price = ten ? scriptureConsts_.gold_ten : scriptureConsts_.gold_one;
      if (price <= 0)
        why = "gold draws have no price";
      else
        core_->TakeGold(c, role, price, &why);
    } else if (m.proptype == 2) {
      const std::int32_t count = ten ? scriptureConsts_.prop_ten : scriptureConsts_.prop_one;
      if (scriptureConsts_.propid <= 0 || count <= 0)
        why = "item draws have no price";
      else
        core_->TakeItems(c, role, {{scriptureConsts_.propid, count}}, &why);
    } else {
      why = "no way of paying " + std::to_string(m.proptype);
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      return why;
    }
    for (std::int32_t id : drawn) {
      s.draws = s.draws == std::numeric_limits<std::int32_t>::max() ? 0 : s.draws + 1;
      reply.rewardlist.push_back(id);
    }
    core_->Changed(GameCore::Write::Now);
    if (!core_->GiveItems(c, role, items, &why))
      core_->Log(Head(c, "Draw") + "the fragments drawn reach no bag: " + why);
    core_->Send(c, reply);
    core_->Log(Head(c, "Draw") + std::to_string(m.count) + " drawn from pool " +
               std::to_string(m.simpoolid));
    return {};
  }

  std::string EquipSuit(GameConnection& c, GameRole& role, std::int64_t wide) {
    const auto suitid = static_cast<std::int32_t>(wide);
    SkillsState& s = state_.Of(role);
    const cfg::WuXueSuitCfg* row = SuitRow(s, suitid);
    scripture::msg::SEquipSuit reply;
    std::string why;
    if (row == nullptr) {
      reply.result = 1;
      why = "not in WuXueSuitCfg.json";
    } else if (!SuitActive(s, *row)) {
      reply.result = 2;
      why = "not activated";
    } else if (s.suit == suitid) {
      reply.result = 3;
      why = "equipped already";
    }
    core_->Send(c, reply);
    if (!why.empty()) return why;
    s.suit = suitid;
    core_->Changed(GameCore::Write::Now);
    SendActiveSkill(c, s);
    core_->Log(Head(c, "EquipSuit") + "suit " + std::to_string(suitid) + " equipped");
    return {};
  }

  RoleSection<SkillsState> state_;
  SkillRules rules_;
  std::map<std::int32_t, cfg::SkillCfg> skills_;
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::SkillUpgradeCfg> upgrades_;
  std::map<std::int32_t, cfg::LivingCfg> livings_;
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::LivingUpgradeCfg> livingLevels_;
  std::map<std::int32_t, cfg::LivingProduceCfg> products_;
  std::map<std::int32_t, cfg::KongfuSoulCfg> soulRows_;
  std::map<std::int32_t, cfg::KongfuSoulRandomPropertyCfg> soulProperties_;
  cfg::KongfuSoulConstCfg soulConsts_;
  std::map<std::int32_t, std::set<std::int32_t>> volumes_;  // scripture -> volumes
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::UpgradeWuXueCfg> volumeLevels_;
  std::map<std::pair<std::int32_t, std::int32_t>, cfg::WuXueSuitCfg> suits_;
  std::map<std::int32_t, std::vector<cfg::DrawCardCfg>> pools_;  // pool -> rows in id order
  cfg::ScriptureConstant scriptureConsts_;
  scripture::msg::CCanJuanChouQu draw_;  // the draw being answered
  std::int32_t times_ = 0;               // the production count of the request being answered
};

}  // namespace

std::unique_ptr<GameModule> MakeSkillsModule() {
  return std::make_unique<SkillsModule>();
}

}  // namespace tools
