/*
 * Keeps the role's scripture state as server messages report it, and answers lookups and bonus
 * sums from that state and the config tables. A request fills a message and sends it without
 * waiting; the reply arrives at a handler joined by Init, and where a handler both stores and
 * raises an event, it stores first. The bonus sums turn stored levels into table row ids and add
 * up one column of those rows, with id 0 standing for no matching row. Init has to run before
 * replies can be handled, and again after Reset, which leaves the handler lists.
 */
#include "features/skills/ScriptureMgr.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "config/RoleEnums.h"
#include "config/SkillTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "hub/IRole.h"
#include "hub/ScriptureEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace skills {

using namespace scripture::msg;

namespace {

void ResetManager() {
  ScriptureMgr::Instance().Reset();
}

// Uses a different stage from the event lists' entry at the end of the file, which is at
// kFeatures. ResetManager also works before Init: Instance builds the manager on first use, and
// its leave list is then empty.
const engine::Resets::Entry kResetEntry("ScriptureMgr", engine::Resets::kFeatures + 1,
                                        &ResetManager);

void Log(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[ScriptureMgr.") + method + "] " + message);
}

// Sends a request awaiting its reply.
template <class Reply, class M>
bool Send(const M& m) {
  // Reply appears in no parameter, so each caller has to name it. The result is true in every case
  // and tells nothing about the server's answer.
  OnlineMgr::Ins().Send<Reply>(m);
  return true;
}

// The id of the last row in file order for which pred holds; 0 when none.
template <class T, class Pred>
int LastIdWhere(Pred pred) {
  // Scans from the back and stops at the first match: if rows with ids 5 and 9 stand in that order
  // and both match, the result is 9.
  const auto* list = T::GetAllList();
  if (list == nullptr) return 0;
  for (auto it = list->rbegin(); it != list->rend(); ++it) {
    if (pred(**it)) return (*it)->id;
  }
  return 0;
}

// A row's bonus column for a property code; the scripture, volume and passive-skill rows share
// the seven columns.
template <class Row>
int Bonus(const Row& row, int propType) {
  switch (propType) {
    case cfg::PropType::Health:
      return row.addHealth;
    case cfg::PropType::PhysicalAttack:
      return row.addPhysicalAttack;
    case cfg::PropType::MagicAttack:
      return row.addMagicAttack;
    case cfg::PropType::PhysicalDefence:
      return row.addPhysicalDefence;
    case cfg::PropType::MagicDefence:
      return row.addMagicDefence;
    case cfg::PropType::XuanAttack:
      return row.addXatk;
    case cfg::PropType::XuanDefence:
      return row.addXdef;
    default:
      return 0;
  }
}

// The rows' bonuses summed; an id of 0 adds nothing, an id without a row is logged.
template <class Row, class Ids>
int BonusSum(const Ids& ids, int propType, const char* where) {
  // Summed in a wider type and clamped at the end, so a large total stops at the int range rather
  // than overflowing. An id given twice counts twice; a caller that wants it once passes a set, as
  // VolumeSum does.
  long long sum = 0;
  for (int id : ids) {
    if (id == 0) continue;
    const Row* row = Row::Get(id);
    if (row == nullptr) {
      Log(where, "no row " + std::to_string(id));
      continue;
    }
    sum += Bonus(*row, propType);
  }
  return engine::ClampTo<int>(sum);
}

}  // namespace

ScriptureMgr& ScriptureMgr::Instance() {
  static ScriptureMgr mgr;
  return mgr;
}

void ScriptureMgr::Init() {
  // Leaves earlier joins first, so that a second Init does not join each handler twice. The
  // functions kept in mLeave undo the joins, so a handler for a new message belongs in this list.
  Shutdown();
  using S = ScriptureMgr;
  mLeave = {Net::JoinHandler(&S::OnSLearningWuxue),
            Net::JoinHandler(&S::OnSUnopenWuxue),
            Net::JoinHandler(&S::OnSUpgradeCorresponding),
            Net::JoinHandler(&S::OnSCheckTrial),
            Net::JoinHandler(&S::OnSKnowledgeLevel),
            Net::JoinHandler(&S::OnSPromoteKnowledgeExp),
            Net::JoinHandler(&S::OnSTrial),
            Net::JoinHandler(&S::OnSCheckSuit),
            Net::JoinHandler(&S::OnSEquipSuit),
            Net::JoinHandler(&S::OnSCheckWuxue),
            Net::JoinHandler(&S::OnSCanJuanChouQu),
            Net::JoinHandler(&S::OnSCorrespondingLevelChanged),
            Net::JoinHandler(&S::OnSWuxues),
            Net::JoinHandler(&S::OnSCheckPassivitySkill),
            Net::JoinHandler(&S::OnSUpPassivityLevel),
            Net::JoinHandler(&S::OnSActiveSkill),
            Net::JoinHandler(&S::OnSSellWuxue)};
}

void ScriptureMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // Emptied so that a second Shutdown, such as the one Init starts with, does not run the same
  // leave functions again.
  mLeave.clear();
}

// Touches only data: the handlers stay joined, so the next role's messages still arrive. Dropping
// the pending suit keeps a late equip reply from setting the previous role's suit.
void ScriptureMgr::ClearRoleState() {
  learingWuxueList.clear();
  knowledgeLevel_ = 0;
  mDicWuxueid2Learing.clear();
  mDicSuitid2Suitinfo.clear();
  equipSuitCfgid = 0;
  skillcfgid = 0;
  skilllevel = 0;
  pendingEquipSuit_.reset();
}

void ScriptureMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Requests ------------------------------------------------------------------------------

bool ScriptureMgr::LearningWuxue() {
  return Send<SLearningWuxue>(CLearningWuxue{});
}

bool ScriptureMgr::UnopenWuxue() {
  return Send<SUnopenWuxue>(CUponenWuxue{});
}

bool ScriptureMgr::UpgradeCorresponding(int wuxuejuaninsid) {
  CUpgradeCorresponding m;
  m.wuxuejuaninsid = wuxuejuaninsid;
  return Send<SUpgradeCorresponding>(m);
}

bool ScriptureMgr::CheckTrial() {
  return Send<SCheckTrial>(CCheckTrial{});
}

bool ScriptureMgr::KnowledgeLevel() {
  return Send<SKnowledgeLevel>(CKnowledgeLevel{});
}

bool ScriptureMgr::PromoteKnowledgeExp(int propid, int propcount) {
  CPromoteKnowledgeExp m;
  m.propid = propid;
  m.propcount = propcount;
  return Send<SPromoteKnowledgeExp>(m);
}

bool ScriptureMgr::Trial(int wuxueid) {
  CTrial m;
  m.wuxueid = wuxueid;
  return Send<STrial>(m);
}

bool ScriptureMgr::CheckSuit() {
  return Send<SCheckSuit>(CCheckSuit{});
}

bool ScriptureMgr::EquipSuit(int suitcfgid) {
  CEquipSuit m;
  m.suitcfgid = suitcfgid;
  // OnSEquipSuit takes only a result code from the reply, so the id has to be remembered here.
  pendingEquipSuit_ = suitcfgid;
  return Send<SEquipSuit>(m);
}

bool ScriptureMgr::CheckWuxue(int wuxueid) {
  CCheckWuxue m;
  m.wuxueid = wuxueid;
  return Send<SCheckWuxue>(m);
}

bool ScriptureMgr::CanJuanChouQu(int simpoolid, int proptype, int count) {
  CCanJuanChouQu m;
  m.simpoolid = simpoolid;
  m.proptype = proptype;
  m.count = count;
  return Send<SCanJuanChouQu>(m);
}

bool ScriptureMgr::CheckPassivitySkill(int suitcfgid) {
  CCheckPassivitySkill m;
  m.suitcfgid = suitcfgid;
  return Send<SCheckPassivitySkill>(m);
}

bool ScriptureMgr::UpPassivityLevel(int suitcfgid, int propid) {
  CUpPassivityLevel m;
  m.suitcfgid = suitcfgid;
  m.propid = propid;
  return Send<SUpPassivityLevel>(m);
}

bool ScriptureMgr::SellWuxue(int itemid, int sellnum, int sellprice) {
  CSellWuxue m;
  m.itemid = itemid;
  m.msellnum = sellnum;
  m.sellprice = sellprice;
  return Send<SSellWuxue>(m);
}

// --- Lookups -------------------------------------------------------------------------------

int ScriptureMgr::GetWuxueInsId(int wuxueid, int menpai) {
  const cfg::WuXueCfg* row = cfg::WuXueCfg::Find(wuxueid, menpai);
  return row == nullptr ? 0 : row->id;
}

int ScriptureMgr::GetWuxueJuanInsId(int wuxuejuanid, int wuxuejuanlevel) {
  return LastIdWhere<cfg::UpgradeWuXueCfg>([&](const cfg::UpgradeWuXueCfg& r) {
    return r.wuxuejuanid == wuxuejuanid && r.level == wuxuejuanlevel;
  });
}

int ScriptureMgr::GetWuxueSuitInsId(int suitid, int level) {
  return LastIdWhere<cfg::WuXueSuitCfg>(
      [&](const cfg::WuXueSuitCfg& r) { return r.suitid == suitid && r.level == level; });
}

int ScriptureMgr::GetScriptureSkillInsId(int skillid, int skilllevel) {
  const cfg::ScriptureSkillCfg* row = cfg::ScriptureSkillCfg::Find(skillid, skilllevel);
  return row == nullptr ? 0 : row->id;
}

// Matches minlevel exactly, not as a lower bound: with a single row of minlevel 10, level 10 finds
// it and level 12 gives 0.
int ScriptureMgr::GetTrialInsId(int wuxueid, int level) {
  return LastIdWhere<cfg::TrialCfg>(
      [&](const cfg::TrialCfg& r) { return r.wuxueid == wuxueid && r.minlevel == level; });
}

int ScriptureMgr::GetWuxueSellCfgid(int itemid) {
  return LastIdWhere<cfg::WuxueSellCfg>(
      [&](const cfg::WuxueSellCfg& r) { return r.propid == itemid; });
}

// Gives a type code, not a yes or no: callers have to compare with -1, which would count as true
// in a condition.
int ScriptureMgr::IsCanSell(int itemid) {
  const cfg::WuxueSellCfg* row = cfg::WuxueSellCfg::ByItem(itemid);
  return row == nullptr ? -1 : row->decomposetype;
}

// --- Queries -------------------------------------------------------------------------------

ScriptureMgr::Learning ScriptureMgr::GetWuxueInfo(int wuxueid) const {
  auto it = mDicWuxueid2Learing.find(wuxueid);
  return it == mDicWuxueid2Learing.end() ? Learning{} : it->second;
}

// The pointer leads into mDicSuitid2Suitinfo and must not be kept: the next SCheckSuit and
// ClearRoleState both destroy the records it may point to.
const ScriptureMgr::Suitinfo* ScriptureMgr::GetSuit(int suitcfgid, int level) const {
  auto it = mDicSuitid2Suitinfo.find({suitcfgid, level});
  return it == mDicSuitid2Suitinfo.end() ? nullptr : &it->second;
}

// --- Sums ----------------------------------------------------------------------------------

int ScriptureMgr::GetActiveWuxueProp(int propType) const {
  const cfg::ScriptureConstant* consts = cfg::ScriptureConstant::First();
  if (consts == nullptr) return 0;
  const int menpai = hub::Role().MenPai();
  std::vector<int> ids;
  for (const auto& [wuxueid, learning] : mDicWuxueid2Learing) {
    // With a wuxuejuanmaxlevel of 10, scriptures at 10 and 12 count and one at 9 does not. A
    // scripture without a row for the role's school gives id 0, which BonusSum skips without a
    // log.
    if (learning.wuxuelevel >= consts->wuxuejuanmaxlevel) {
      ids.push_back(GetWuxueInsId(wuxueid, menpai));
    }
  }
  return BonusSum<cfg::WuXueCfg>(ids, propType, "GetActiveWuxueProp");
}

int ScriptureMgr::VolumeSum(int propType, const std::vector<const Learning*>& learnings) {
  // A volume row reached twice (the same volume at the same level under two scriptures)
  // counts once.
  std::set<int> ids;
  // Volume 7 at level 3 under two scriptures gives one id; at levels 3 and 4 it gives two, if both
  // rows exist, and both are added.
  for (const Learning* learning : learnings) {
    for (const auto& [volume, state] : learning->corresponding) {
      ids.insert(GetWuxueJuanInsId(volume, state.level));
    }
  }
  return BonusSum<cfg::UpgradeWuXueCfg>(ids, propType, "GetCanJuanProp");
}

int ScriptureMgr::GetCanJuanProp(int propType) const {
  std::vector<const Learning*> all;
  for (const auto& [wuxueid, learning] : mDicWuxueid2Learing) all.push_back(&learning);
  return VolumeSum(propType, all);
}

// Drops duplicates only within this one scripture, so the results for several scriptures can add
// up to more than GetCanJuanProp, where a shared volume row counts once.
int ScriptureMgr::GetWuxueProp(int propType, int wuXueId) const {
  auto it = mDicWuxueid2Learing.find(wuXueId);
  if (it == mDicWuxueid2Learing.end()) return 0;
  return VolumeSum(propType, {&it->second});
}

int ScriptureMgr::GetSuitProp(int propType) const {
  if (equipSuitCfgid == 0) return 0;
  std::vector<int> ids;
  // Levels add up: a skill at level 3 gives the bonuses of its rows for 1, 2 and 3. At level 0 the
  // loop does not run and the sum is 0.
  for (int level = 1; level <= skilllevel; ++level) {
    ids.push_back(GetScriptureSkillInsId(skillcfgid, level));
  }
  return BonusSum<cfg::ScriptureSkillCfg>(ids, propType, "GetSuitProp");
}

// Unlike GetSuitProp, this takes the row of the current level alone and does not ask whether a
// suit is equipped. The map holds at most one entry, keyed by the row id and not by skillcfgid.
std::map<int, int> ScriptureMgr::GetSkillid2Propvalue() const {
  std::map<int, int> out;
  if (skillcfgid < 1 || skilllevel < 1) return out;
  const int id = GetScriptureSkillInsId(skillcfgid, skilllevel);
  if (const cfg::ScriptureSkillCfg* row = cfg::ScriptureSkillCfg::Get(id)) {
    out[id] = row->PropValue;
  } else {
    Log("GetSkillid2Propvalue", "no passive skill row, skillid=" + std::to_string(skillcfgid) +
                                    " level=" + std::to_string(skilllevel));
  }
  return out;
}

// --- Handlers ------------------------------------------------------------------------------

void ScriptureMgr::OnSLearningWuxue(const SLearningWuxue& msg) {
  // Stored before the event, so that a listener calling GetLearningList sees the new list;
  // OnSKnowledgeLevel and OnSCheckSuit keep the same order.
  learingWuxueList = msg.learning;
  ScriptureEvent::OnSLearningWuxue.Raise(msg);
}

void ScriptureMgr::OnSUnopenWuxue(const SUnopenWuxue& msg) {
  ScriptureEvent::OnSUnopenWuxue.Raise(msg);
}

// Leaves the stored volume levels alone; those change through OnSCorrespondingLevelChanged and
// OnSWuxues.
void ScriptureMgr::OnSUpgradeCorresponding(const SUpgradeCorresponding& msg) {
  ScriptureEvent::OnSUpgradeCorresponding.Raise(msg);
}

void ScriptureMgr::OnSCheckTrial(const SCheckTrial& msg) {
  ScriptureEvent::OnSCheckTrial.Raise(msg);
}

void ScriptureMgr::OnSKnowledgeLevel(const SKnowledgeLevel& msg) {
  knowledgeLevel_ = msg.curlevel;
  ScriptureEvent::OnSKnowledgeLevel.Raise(msg);
}

void ScriptureMgr::OnSPromoteKnowledgeExp(const SPromoteKnowledgeExp& msg) {
  ScriptureEvent::OnSPromoteKnowledgeExp.Raise(msg);
}

void ScriptureMgr::OnSTrial(const STrial& msg) {
  ScriptureEvent::OnSTrial.Raise(msg.result);
}

void ScriptureMgr::OnSCheckSuit(const SCheckSuit& msg) {
  // Built aside and swapped in, so the message replaces the whole set: a suit it does not list is
  // gone afterwards.
  std::map<SuitKey, Suitinfo> suits;
  for (const Suitinfo& suit : msg.suitlist) {
    const SuitKey key{suit.suitcfgid, suit.levle};
    if (suits.count(key)) {
      Log("OnSCheckSuit",
          "suit listed twice, the later kept, suitcfgid=" + std::to_string(suit.suitcfgid) +
              " level=" + std::to_string(suit.levle));
    }
    suits[key] = suit;
  }
  mDicSuitid2Suitinfo.swap(suits);
  ScriptureEvent::OnSCheckSuit.Raise(msg);
}

void ScriptureMgr::OnSEquipSuit(const SEquipSuit& msg) {
  // The suit asked for is equipped once the server says so, whether or not a panel listens.
  if (msg.result == SEquipSuit::Success && pendingEquipSuit_) equipSuitCfgid = *pendingEquipSuit_;
  // Cleared after a failure too, so that a later success cannot equip a suit that was refused.
  pendingEquipSuit_.reset();
  ScriptureEvent::OnSEquipSuit.Raise(msg.result);
}

void ScriptureMgr::OnSCheckWuxue(const SCheckWuxue& msg) {
  ScriptureEvent::OnSCheckWuxue.Raise(msg);
}

void ScriptureMgr::OnSCanJuanChouQu(const SCanJuanChouQu& msg) {
  ScriptureEvent::OnSCanJuanChouQu.Raise(msg);
}

void ScriptureMgr::OnSCorrespondingLevelChanged(const SCorrespondingLevelChanged& msg) {
  // A volume may sit under several scriptures, so the loop goes on after a match. A scripture
  // without the volume does not gain it, and no event is raised.
  for (auto& [wuxueid, learning] : mDicWuxueid2Learing) {
    auto it = learning.corresponding.find(msg.wuxuejuanid);
    if (it != learning.corresponding.end()) it->second.level = msg.level;
  }
}

void ScriptureMgr::OnSWuxues(const SWuxues& msg) {
  // The records are copied: the message is reused once its handlers ran.
  std::map<int, Learning> learnings(msg.wuxueinfo.begin(), msg.wuxueinfo.end());
  // Replaces all records and raises no event; the bonus sums and GetWuxueInfo use the new ones
  // from their next call on.
  mDicWuxueid2Learing.swap(learnings);
}

void ScriptureMgr::OnSCheckPassivitySkill(const SCheckPassivitySkill& msg) {
  ScriptureEvent::OnSCheckPassivitySkill.Raise(msg);
}

void ScriptureMgr::OnSUpPassivityLevel(const SUpPassivityLevel& msg) {
  ScriptureEvent::OnSUpPassivityLevel.Raise(msg);
}

void ScriptureMgr::OnSActiveSkill(const SActiveSkill& msg) {
  if (msg.skillstage != SActiveSkill::Active) return;
  // Only whether a suit is equipped counts; a suit id recorded by its equip stays.
  if (equipSuitCfgid == 0) equipSuitCfgid = SActiveSkill::Active;
  // With suit 42 recorded, equipSuitCfgid stays 42 and only this pair changes; with none recorded
  // it now holds the Active code, so EquipSuitCfgid does not return a suit id then.
  skillcfgid = msg.scriptureskillcfgid;
  skilllevel = msg.skilllevel;
}

// The leading :: picks the hub's class; inside this namespace the plain name means
// skills::ScriptureEvent, which has no sale list.
void ScriptureMgr::OnSSellWuxue(const SSellWuxue& msg) {
  ::ScriptureEvent::OnSSellWuxue.Raise(msg.result, msg.gainitemid, msg.sellprice);
}

// These define the header's static lists. A list added there needs a definition here and a Clear
// in Reset below.
ScriptureEvent::Of<scripture::msg::SLearningWuxue> ScriptureEvent::OnSLearningWuxue{
    "ScriptureEvent.OnSLearningWuxue"};
ScriptureEvent::Of<scripture::msg::SUnopenWuxue> ScriptureEvent::OnSUnopenWuxue{
    "ScriptureEvent.OnSUnopenWuxue"};
ScriptureEvent::Of<scripture::msg::SUpgradeCorresponding> ScriptureEvent::OnSUpgradeCorresponding{
    "ScriptureEvent.OnSUpgradeCorresponding"};
ScriptureEvent::Of<scripture::msg::SCheckTrial> ScriptureEvent::OnSCheckTrial{
    "ScriptureEvent.OnSCheckTrial"};
ScriptureEvent::Of<scripture::msg::SKnowledgeLevel> ScriptureEvent::OnSKnowledgeLevel{
    "ScriptureEvent.OnSKnowledgeLevel"};
ScriptureEvent::Of<scripture::msg::SPromoteKnowledgeExp> ScriptureEvent::OnSPromoteKnowledgeExp{
    "ScriptureEvent.OnSPromoteKnowledgeExp"};
engine::Event<int> ScriptureEvent::OnSTrial{"ScriptureEvent.OnSTrial"};
ScriptureEvent::Of<scripture::msg::SCheckSuit> ScriptureEvent::OnSCheckSuit{
    "ScriptureEvent.OnSCheckSuit"};
engine::Event<int> ScriptureEvent::OnSEquipSuit{"ScriptureEvent.OnSEquipSuit"};
ScriptureEvent::Of<scripture::msg::SCheckWuxue> ScriptureEvent::OnSCheckWuxue{
    "ScriptureEvent.OnSCheckWuxue"};
ScriptureEvent::Of<scripture::msg::SCanJuanChouQu> ScriptureEvent::OnSCanJuanChouQu{
    "ScriptureEvent.OnSCanJuanChouQu"};
ScriptureEvent::Of<scripture::msg::SCheckPassivitySkill> ScriptureEvent::OnSCheckPassivitySkill{
    "ScriptureEvent.OnSCheckPassivitySkill"};
ScriptureEvent::Of<scripture::msg::SUpPassivityLevel> ScriptureEvent::OnSUpPassivityLevel{
    "ScriptureEvent.OnSUpPassivityLevel"};

void ScriptureEvent::Reset() {
  OnSLearningWuxue.Clear();
  OnSUnopenWuxue.Clear();
  OnSUpgradeCorresponding.Clear();
  OnSCheckTrial.Clear();
  OnSKnowledgeLevel.Clear();
  OnSPromoteKnowledgeExp.Clear();
  OnSTrial.Clear();
  OnSCheckSuit.Clear();
  OnSEquipSuit.Clear();
  OnSCheckWuxue.Clear();
  OnSCanJuanChouQu.Clear();
  OnSCheckPassivitySkill.Clear();
  OnSUpPassivityLevel.Clear();
}

// Stands after the lists because objects of one source file are initialized in the order of their
// definitions, so the lists are ready before this entry is made.
const engine::Resets::Entry kScriptureEventResetEntry{
    "skills::ScriptureEvent", engine::Resets::kFeatures, &ScriptureEvent::Reset};

}  // namespace skills
