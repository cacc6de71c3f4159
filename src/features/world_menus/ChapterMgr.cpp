/*
 * Keeps the role's chapter state in one shared ChapterMgr, fed by five server handlers and read by
 * the chapter screen and, through a small provider, by the hub. Requests only check and send; the
 * started chapter and the entries left change when the server's messages arrive. Handlers update
 * the state first and then raise a ChapterEvent, so a listener that asks the manager sees the new
 * values. The finish notice takes another way: its texts are looked up and put into the pop-up
 * queue.
 */
#include "features/world_menus/ChapterMgr.h"

#include <algorithm>
#include <memory>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/world_menus/ChapterFinishViewContext.h"
#include "hub/IActivities.h"
#include "hub/IChapters.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ViewQueue.h"

namespace world_menus {

using namespace chapter::msg;
using Net::JoinHandler;

namespace {

void ResetChapters() {
  ChapterMgr::Instance().Reset();
}

// Constructing this static object is the whole registration; no other code here refers to it.
const engine::Resets::Entry kResetEntry("ChapterMgr", engine::Resets::kFeatures + 1,
                                        &ResetChapters);

// The six known chapters in table order (the order of the look-ups from a chapter to its
// activity). The ids are read when asked: they are game constants loaded with the content.
std::vector<ChapterMgr::KnownChapter> KnownChapters() {
  using C = cfg::Consts;
  using F = cfg::Function;
  using A = cfg::ActivityType;
  // The last number is how many level indices have finish texts: with 10, indices 0 to 9 do.
  return {{C::CHAPTER_CFG_ID_KING_HOUSE, F::KingHouse, A::JinFuDaZhan, 10},
          {C::CHAPTER_CFG_ID_SET_UP_MENPAI, F::SetUpMenpai, A::KaiZongDaDian, 11},
          {C::CHAPTER_CFG_ID_WOLF_CAVE, F::WolfCave, A::YeLangKu, 11},
          {C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou, F::ShanMoLvZhou, A::ShaMoLvZhou, 8},
          {C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing, F::JingZhongHuanJing, A::JingZhongHuanJing, 7},
          {C::CHAPTER_CFG_ID_FuQi_UP_FuBen, F::FuQiFuBen, A::FuQiFuBen, 6}};
}

// The function gate of a chapter as the open check finds it: SET_UP_MENPAI, WOLF_CAVE,
// KING_HOUSE, then the other three; 0 for a chapter without a gate.
int GateOf(int chapterCfgId) {
  using C = cfg::Consts;
  using F = cfg::Function;
  const std::pair<int, int> order[] = {
      {C::CHAPTER_CFG_ID_SET_UP_MENPAI, F::SetUpMenpai},
      {C::CHAPTER_CFG_ID_WOLF_CAVE, F::WolfCave},
      {C::CHAPTER_CFG_ID_KING_HOUSE, F::KingHouse},
      {C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou, F::ShanMoLvZhou},
      {C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing, F::JingZhongHuanJing},
      {C::CHAPTER_CFG_ID_FuQi_UP_FuBen, F::FuQiFuBen}};
  for (const auto& [id, function] : order)
    if (id == chapterCfgId) return function;
  // Zero means "no gate" to IsChapterOpened, which then tests the level limit alone.
  return 0;
}

// The level row of a chapter, or null (no chapter row, or the index outside its levels).
const cfg::ChapterLevel* LevelOf(int chapterCfgId, int chapterLevelIndex) {
  // The result points into the table row's own level list, so it is for use on the spot, not for
  // keeping. A chapter with 3 levels accepts indices 0 to 2; the negative test comes before the
  // cast to size_t, which would turn -1 into a huge index.
  const cfg::ChapterCfg* row = cfg::ChapterCfg::Get(chapterCfgId);
  if (row == nullptr || chapterLevelIndex < 0 ||
      chapterLevelIndex >= static_cast<int>(row->listChapterLevel.size()))
    return nullptr;
  return &row->listChapterLevel[static_cast<std::size_t>(chapterLevelIndex)];
}

std::string Ids(int chapterCfgId, int chapterLevelIndex) {
  return "chapterCfgId=" + std::to_string(chapterCfgId) +
         ", index=" + std::to_string(chapterLevelIndex);
}

// Holds no state of its own: each answer is read from the manager at the moment of the question,
// so it needs no refresh after a message or a role change.
class ChapterProvider : public hub::IChapters {
 public:
  // The optional is filled in every case: a chapter the server never named gives 0, not an empty
  // optional.
  std::optional<int> ChapterLeftTimes(int chapterCfgId) override {
    return ChapterMgr::Instance().GetChapterLeftTimes(chapterCfgId);
  }
  int StartedChapterCfgId() override { return ChapterMgr::Instance().StartedChapterCfgId(); }
  int StartedChapterLevelIndex() override {
    return ChapterMgr::Instance().StartedChapterLevelIndex();
  }
  bool IsChapterOpened(int chapterCfgId, int chapterLevelIndex) override {
    return ChapterMgr::Instance().IsChapterOpened(chapterCfgId, chapterLevelIndex);
  }
  bool LeaveChapter() override { return ChapterMgr::Instance().LeaveChapter(); }
};

}  // namespace

// Writes to out only on a match; after false the caller's value is as it was.
bool ChapterMgr::FindChapter(int chapterCfgId, KnownChapter& out) {
  for (const KnownChapter& c : KnownChapters()) {
    if (c.chapterCfgId != chapterCfgId) continue;
    out = c;
    return true;
  }
  return false;
}

int ChapterMgr::LevelOrdinal(int chapterLevelIndex) {
  // A table rather than "first id plus index", because the text ids have a gap: indices 0 to 4
  // give 3216 to 3220, but index 5 gives 3222. Index 10, the last, gives 3227.
  static constexpr int kOrdinals[] = {TTS_LEVEL_ONE,   TTS_LEVEL_TWO,   TTS_LEVEL_THREE,
                                      TTS_LEVEL_FOUR,  TTS_LEVEL_FIVE,  TTS_LEVEL_SIX,
                                      TTS_LEVEL_SEVEN, TTS_LEVEL_EIGHT, TTS_LEVEL_NINE,
                                      TTS_LEVEL_TEN,   TTS_LEVEL_ELEVEN};
  if (chapterLevelIndex < 0 || chapterLevelIndex >= static_cast<int>(std::size(kOrdinals)))
    return 0;
  return kOrdinals[chapterLevelIndex];
}

ChapterMgr& ChapterMgr::Instance() {
  static ChapterMgr mgr;
  return mgr;
}

void ChapterMgr::Install() {
  hub::Hub::Install<hub::IChapters>(std::make_shared<ChapterProvider>(),
                                    hub::IChapters::kAnsweredBy);
}

void ChapterMgr::Init() {
  // Leaves the handler lists first, so that a second Init does not join each handler twice and
  // count one start as two entries used.
  Shutdown();
  mLeave = {JoinHandler(&ChapterMgr::OnSChapter), JoinHandler(&ChapterMgr::OnSStartChapter),
            JoinHandler(&ChapterMgr::OnSLeaveChapter),
            JoinHandler(&ChapterMgr::OnSChapterTimesChanged),
            JoinHandler(&ChapterMgr::OnSChapterFinished)};
}

void ChapterMgr::Shutdown() {
  // Each stored function takes one handler out of its list. Clearing the vector afterwards makes a
  // repeated Shutdown do nothing.
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void ChapterMgr::ClearRoleState() {
  // Touches the role's data only; the handlers stay joined, so the next role's SChapter is still
  // received.
  mDicLeftTimes.clear();
  mStartedChapterCfgId = 0;
  mStartedChapterLevelIndex = 0;
}

void ChapterMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------

ChapterMgr::StartResult ChapterMgr::StartChapter(int chapterCfgId, int chapterLevelIndex) {
  using R = StartRefusal;
  // Shared exit for failed checks: writes the log line and builds the result. The member id stays
  // 0 except when a particular team member is the reason.
  auto refuse = [](R refusal, const std::string& line, std::int64_t member = 0) {
    engine::Log::Error("[ChapterMgr.StartChapter]" + line);
    return StartResult{refusal, member};
  };
  // The level row is fetched first because its limit is needed by the level checks further down.
  const cfg::ChapterLevel* level = LevelOf(chapterCfgId, chapterLevelIndex);
  if (level == nullptr)
    return refuse(R::NoSuchLevel, " index is not exist, " + Ids(chapterCfgId, chapterLevelIndex));
  if (!IsChapterOpened(chapterCfgId, chapterLevelIndex))
    return refuse(R::NotOpen,
                  " chapter is not open yet, chapterCfgId=" + std::to_string(chapterCfgId));
  hub::ITeam& team = hub::Team();
  const int state = team.GetTeamState();
  if (state == hub::ITeam::NoTeam) return refuse(R::NoTeam, "only team can start chapter");
  if (state != hub::ITeam::TeamLeader)
    return refuse(R::NotLeader, "only team leader can start chapter");
  // One snapshot of the team serves both the head count and the level loop.
  const std::vector<hub::ITeam::Member> members = team.Members();
  if (members.size() < 2) return refuse(R::NeedMoreMember, "need more team member");
  const int limit = level->levelLimit;
  if (hub::Role().Level() < limit)
    return refuse(R::LeaderLevelLow,
                  "leader level is lower than limit, " + Ids(chapterCfgId, chapterLevelIndex));
  const std::int64_t self = hub::Role().RoleId();
  // The role itself is skipped, since its level was read from hub::Role above. Reaching the limit
  // exactly is enough: with a limit of 30, a member at 30 passes and one at 29 is refused. The
  // first such member in team order is the one reported.
  for (const hub::ITeam::Member& m : members) {
    if (m.roleId == self || m.level >= limit) continue;
    return refuse(R::MemberLevelLow,
                  "member level is lower than limit, member roleId=" + std::to_string(m.roleId) +
                      ", " + Ids(chapterCfgId, chapterLevelIndex),
                  m.roleId);
  }
  CStartChapter m;
  m.chapterCfgId = chapterCfgId;
  m.chapterLevelIndex = chapterLevelIndex;
  // The template argument names the answer expected for this request. Returning here means "sent",
  // not "started": the started chapter is recorded in OnSStartChapter once the server agrees.
  OnlineMgr::Ins().Send<SStartChapter>(m);
  return {};
}

bool ChapterMgr::LeaveChapter() {
  if (mStartedChapterCfgId == 0) {
    engine::Log::Error("[ChapterMgr.LeaveChapter]not in chapter");
    return false;
  }
  // The started chapter is kept until SLeaveChapter arrives, so the role still counts as being in
  // the chapter while the request is on its way.
  OnlineMgr::Ins().Send<SLeaveChapter>(CLeaveChapter{});
  return true;
}

// --- Queries -----------------------------------------------------------------------------

bool ChapterMgr::IsChapterOpened(int chapterCfgId, int chapterLevelIndex) const {
  const cfg::ChapterLevel* level = LevelOf(chapterCfgId, chapterLevelIndex);
  if (level == nullptr) return false;
  const int gate = GateOf(chapterCfgId);
  // A chapter outside the six known ones has gate 0, and the guide is not asked about it.
  if (gate != 0 && !hub::Guide().IsFunctionOpen(gate)) return false;
  return hub::Role().Level() >= level->levelLimit;
}

int ChapterMgr::GetChapterLeftTimes(int chapterCfgId) const {
  auto it = mDicLeftTimes.find(chapterCfgId);
  return it == mDicLeftTimes.end() ? 0 : it->second;
}

ChapterFinish ChapterMgr::FinishTexts(int chapterCfgId, int chapterLevelIndex) {
  KnownChapter chapter;
  const int ordinal = LevelOrdinal(chapterLevelIndex);
  // Two limits apply, the ordinal table and the chapter's own count. For KING_HOUSE, with 10
  // levels, index 9 gets its texts, while index 10 has an ordinal (3227) but still yields empty
  // texts.
  if (!FindChapter(chapterCfgId, chapter) || ordinal == 0 ||
      chapterLevelIndex >= chapter.finishLevels)
    return {};
  hub::IActivities& activities = hub::Activities();
  // The title and the speech share the same text ids but go through different look-ups, so the
  // activity and the ordinal are fetched once in written and once in spoken form.
  return {Utils::GetString(TTS_CHAPTER_OVER, {activities.ActivityName(chapter.activityType),
                                              Utils::GetString(ordinal)}),
          Utils::GetTTSText(TTS_CHAPTER_OVER, {activities.ActivityTTSName(chapter.activityType),
                                               Utils::GetTTSText(ordinal)})};
}

// --- Handlers ----------------------------------------------------------------------------

void ChapterMgr::OnSChapter(const SChapter& msg) {
  // The message replaces the whole table, it is not merged: a chapter left out of it reads as 0
  // entries afterwards. No event is raised here.
  std::map<int, int> left(msg.mapLeftTimes.begin(), msg.mapLeftTimes.end());
  mDicLeftTimes.swap(left);
  mStartedChapterCfgId = msg.startedChapterCfgId;
  mStartedChapterLevelIndex = msg.startedChapterLevelIndex;
}

void ChapterMgr::OnSStartChapter(const SStartChapter& msg) {
  // Names in either set make the answer a refusal whatever the result code says; the state then
  // stays as it is and the event carries the names to the screen.
  const bool nobodyNamed = msg.setNoTimesRoleId.empty() && msg.setNotOpenRoleId.empty();
  if (nobodyNamed && msg.result == SStartChapter::Normal) {
    mStartedChapterCfgId = msg.chapterCfgId;
    mStartedChapterLevelIndex = msg.chapterLevelIndex;
    auto it = mDicLeftTimes.find(msg.chapterCfgId);
    // Counts the entry just used without waiting for SChapterTimesChanged: 3 becomes 2, and 0
    // stays 0 rather than going negative. A chapter missing from the table is not added.
    if (it != mDicLeftTimes.end()) it->second = std::max(0, it->second - 1);
    // Team members record the start silently; the leader's screen hears of it.
    if (hub::Team().GetTeamState() != hub::ITeam::TeamLeader) return;
  } else if (nobodyNamed) {
    // A refusal that names nobody (NeedMoreMember, or a code this client does not know).
    engine::Log::Error(
        "[ChapterMgr.OnSStartChapter] start refused, result=" + std::to_string(msg.result) + ", " +
        Ids(msg.chapterCfgId, msg.chapterLevelIndex));
  }
  // Reached by the leader on a start and by everyone on a refusal, including the nameless one
  // logged above.
  ChapterEvent::OnChapterStarted.Raise(msg);
}

void ChapterMgr::OnSLeaveChapter(const SLeaveChapter&) {
  // Cleared before the event, so that a listener asking for the started chapter already gets 0.
  mStartedChapterCfgId = 0;
  ChapterEvent::OnLeaveChapter.Raise();
}

void ChapterMgr::OnSChapterTimesChanged(const SChapterTimesChanged& msg) {
  // Stores the server's figure as it stands, replacing any local count, and adds the chapter if it
  // was not in the table yet.
  mDicLeftTimes[msg.chapterCfgId] = msg.leftTimes;
  ChapterEvent::OnChapterLeftTimesChanged.Raise(msg.chapterCfgId, msg.leftTimes);
}

void ChapterMgr::OnSChapterFinished(const SChapterFinished& msg) {
  auto context = std::make_shared<ChapterFinishViewContext>();
  // A level without finish texts is still queued, with empty strings; ChapterFinishPanel then
  // hides at once and the queue moves on.
  context->chapterFinish = FinishTexts(msg.chapterCfgId, msg.chapterLevelIndex);
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(context);
  else
    engine::Log::Error("[ChapterMgr.OnSChapterFinished] there is no pop-up queue, " +
                       Ids(msg.chapterCfgId, msg.chapterLevelIndex) + " not announced");
  // Done with or without a queue, so a lost announcement does not leave the role marked as inside
  // a chapter. OnLeaveChapter is not raised here; that belongs to SLeaveChapter.
  mStartedChapterCfgId = 0;
  mStartedChapterLevelIndex = 0;
}

engine::Event<const chapter::msg::SStartChapter&> ChapterEvent::OnChapterStarted{
    "ChapterEvent.OnChapterStarted"};
engine::Event<int, int> ChapterEvent::OnChapterLeftTimesChanged{
    "ChapterEvent.OnChapterLeftTimesChanged"};
engine::Event<> ChapterEvent::OnLeaveChapter{"ChapterEvent.OnLeaveChapter"};

// Drops every listener at once, so a panel that is still shown hears nothing more until it joins
// again.
void ChapterEvent::Reset() {
  OnChapterStarted.Clear();
  OnChapterLeftTimesChanged.Clear();
  OnLeaveChapter.Clear();
}

const engine::Resets::Entry kChapterEventResetEntry{"ChapterEvent", engine::Resets::kFeatures + 1,
                                                    &ChapterEvent::Reset};

}  // namespace world_menus
