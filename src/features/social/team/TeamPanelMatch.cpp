// The team panel's automatic matching: the scope list (one activity per entry, shown as its
// function opens), the level lists of the chapter activities, the level and function checks,
// the scope value sent to the server, the matching sound and mark, and the two ways to end a
// matching (the spoken end by a swipe up, the silent one by a swipe down).
//
// A matching request the server refuses (or TeamMgr refuses before sending) leaves the panel
// where it was, in the scope or level list, so the player may choose again; only the server's
// acceptance (TeamEvent::OnStartAutoMatch) moves it into the matching stage.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/ActivityEnums.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamPanel.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"

namespace social {

namespace {

using Scope = TeamPanel::AutoJoinType;
using team::msg::TeamScope;

// What a scope of the list is: its activity, the function that shows it (0: always shown), the
// function tested before matching (0: none) and its chapter (a cfg::Consts value; 0: no level
// list).
struct ScopeInfo {
  Scope scope;
  int activityType;
  int shownBy;
  int testedBy;
  const int* chapter;
};

const ScopeInfo* InfoOf(Scope scope) {
  using A = cfg::ActivityType;
  using F = cfg::Function;
  using C = cfg::Consts;
  static const ScopeInfo kScopes[] = {
      {Scope::SetUpMenPai, A::KaiZongDaDian, F::SetUpMenpai, 0, &C::CHAPTER_CFG_ID_SET_UP_MENPAI},
      {Scope::WolfCave, A::YeLangKu, F::WolfCave, 0, &C::CHAPTER_CFG_ID_WOLF_CAVE},
      {Scope::BambooGrove, A::YuZhuLin, F::Grab, 0, nullptr},
      {Scope::Contest, A::LuanDouTang, F::Contest, 0, nullptr},
      {Scope::KingHouse, A::JinFuDaZhan, F::KingHouse, 0, &C::CHAPTER_CFG_ID_KING_HOUSE},
      {Scope::ShiRenGu, A::ShiRenGu, F::Cannibal, 0, nullptr},
      {Scope::ShaMoLvZhou, A::ShaMoLvZhou, 0, F::ShanMoLvZhou, &C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou},
      {Scope::JingZhongHuanJing, A::JingZhongHuanJing, 0, F::JingZhongHuanJing,
       &C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing},
      {Scope::FuQiFuBen, A::FuQiFuBen, 0, F::FuQiFuBen, &C::CHAPTER_CFG_ID_FuQi_UP_FuBen},
  };
  for (const ScopeInfo& s : kScopes)
    if (s.scope == scope) return &s;
  return nullptr;
}

bool HasLevelList(Scope scope) {
  const ScopeInfo* s = InfoOf(scope);
  return s != nullptr && s->chapter != nullptr;
}

// The texts of the level entries, level 1 to 11.
constexpr std::array<int, 11> kLevelTexts = {527, 528, 529, 541, 542, 544, 545, 546, 547, 548, 549};

}  // namespace

// --- The scope values --------------------------------------------------------------------------

int TeamPanel::ScopeValue(AutoJoinType scope, int k) {
  using S = TeamScope;
  static constexpr std::array<int, 11> kSetUpMenPai = {
      S::SetUpMenPai1, S::SetUpMenPai2,  S::SetUpMenPai3, S::SetUpMenPai4,
      S::SetUpMenPai5, S::SetUpMenPai6,  S::SetUpMenPai7, S::SetUpMenPai8,
      S::SetUpMenPai9, S::SetUpMenPai10, S::SetUpMenPai11};
  static constexpr std::array<int, 11> kWolfCave = {
      S::WolfCave1, S::WolfCave2, S::WolfCave3, S::WolfCave4,  S::WolfCave5, S::WolfCave6,
      S::WolfCave7, S::WolfCave8, S::WolfCave9, S::WolfCave10, S::WolfCave11};
  static constexpr std::array<int, 10> kKingHouse = {
      S::KingHouse1, S::KingHouse2, S::KingHouse3, S::KingHouse4, S::KingHouse5,
      S::KingHouse6, S::KingHouse7, S::KingHouse8, S::KingHouse9, S::KingHouse10};
  static constexpr std::array<int, 8> kShaMoLvZhou = {
      S::ShaMoLvZhou1, S::ShaMoLvZhou2, S::ShaMoLvZhou3, S::ShaMoLvZhou4,
      S::ShaMoLvZhou5, S::ShaMoLvZhou6, S::ShaMoLvZhou7, S::ShaMoLvZhou8};
  static constexpr std::array<int, 7> kJingZhongHuanJing = {
      S::JingZhongHuanJing1, S::JingZhongHuanJing2, S::JingZhongHuanJing3, S::JingZhongHuanJing4,
      S::JingZhongHuanJing5, S::JingZhongHuanJing6, S::JingZhongHuanJing7};
  static constexpr std::array<int, 6> kFuQiFuBen = {S::FuQiFuBen1, S::FuQiFuBen2, S::FuQiFuBen3,
                                                    S::FuQiFuBen4, S::FuQiFuBen5, S::FuQiFuBen6};
  auto at = [k](const auto& row) {
    return k >= 0 && k < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(k)] : -1;
  };
  switch (scope) {
    case AutoJoinType::SetUpMenPai:
      return at(kSetUpMenPai);
    case AutoJoinType::WolfCave:
      return at(kWolfCave);
    case AutoJoinType::KingHouse:
      return at(kKingHouse);
    case AutoJoinType::ShaMoLvZhou:
      return at(kShaMoLvZhou);
    case AutoJoinType::JingZhongHuanJing:
      return at(kJingZhongHuanJing);
    case AutoJoinType::FuQiFuBen:
      return at(kFuQiFuBen);
    case AutoJoinType::BambooGrove:
      return S::BambooGrove;
    case AutoJoinType::Contest:
      return S::Contest;
    case AutoJoinType::ShiRenGu:
      return S::Cannibal;
  }
  return -1;
}

int TeamPanel::LevelCount(int activityType) {
  using A = cfg::ActivityType;
  switch (activityType) {
    case A::YeLangKu:
    case A::KaiZongDaDian:
      return 11;
    case A::JinFuDaZhan:
      return 10;
    case A::ShaMoLvZhou:
      return 8;
    case A::JingZhongHuanJing:
      return 7;
    default:
      return 6;
  }
}

// --- Opening the scope list --------------------------------------------------------------------

void TeamPanel::OnMenuAutoJoin() {
  mFirstTime = true;
  mStage = Stage::AutoJoinSelectScope;
  mScopeIndex = 0;
  ShowGrid();
  initScopes();
  fillScopes();
  tips();
}

void TeamPanel::OnMenuAutoRecruit() {
  mStage = Stage::AutoRecruitSelectScope;
  mScopeIndex = 0;
  ShowGrid();
  initScopes();
  fillScopes();
  tips();
}

void TeamPanel::initScopes() {
  mListScope.clear();
  mListScopeTXT.clear();
  mListScopeTTS.clear();
  const cfg::MapCfg* map = cfg::MapCfg::Get(hub::World().MapCfgId());
  const bool cannibalPrepare = map != nullptr && map->type == cfg::MapType::CannibalPrepare;
  auto add = [this](Scope scope) {
    const ScopeInfo* s = InfoOf(scope);
    if (s->shownBy != 0 && !hub::Guide().IsFunctionOpen(s->shownBy)) return;
    mListScope.push_back(scope);
    mListScopeTXT.push_back(hub::Activities().ActivityName(s->activityType));
    mListScopeTTS.push_back(hub::Activities().ActivityTTSName(s->activityType));
  };
  if (!cannibalPrepare) {
    for (Scope scope :
         {Scope::SetUpMenPai, Scope::WolfCave, Scope::ShaMoLvZhou, Scope::JingZhongHuanJing,
          Scope::FuQiFuBen, Scope::BambooGrove, Scope::Contest, Scope::KingHouse})
      add(scope);
  }
  add(Scope::ShiRenGu);
}

void TeamPanel::fillScopes() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mListScope.size());
  mScopeIndex = std::clamp(mScopeIndex, 0, std::max(0, n - 1));
  mTouchMenu->Init(n, mScopeIndex, 4);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, mListScopeTXT[static_cast<std::size_t>(i)]);
}

void TeamPanel::initAutoJoinType(int activityType) {
  mDicIndex2AutoType.clear();
  mAutoListTXT.clear();
  mAutoListTTS.clear();
  const std::string prefixTTS = hub::Activities().ActivityTTSName(activityType) + ",";
  const std::string prefixTXT = hub::Activities().ActivityName(activityType) + ",";
  const int count = LevelCount(activityType);
  for (int k = 0; k < count; ++k) {
    const int text = kLevelTexts[static_cast<std::size_t>(k)];
    mAutoListTTS.push_back(prefixTTS + Utils::GetTTSText(text));
    mAutoListTXT.push_back(prefixTXT + Utils::GetString(text));
    mDicIndex2AutoType[k] = static_cast<AutoType>(k);
  }
}

void TeamPanel::fillAutoJoinType() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mAutoListTXT.size());
  mAutoJoinIndex = std::clamp(mAutoJoinIndex, 0, std::max(0, n - 1));
  mTouchMenu->Init(n, mAutoJoinIndex, 4);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mAutoListTXT[static_cast<std::size_t>(i)], {}));
}

// --- Choosing ----------------------------------------------------------------------------------

void TeamPanel::DoubleTapScope() {
  if (mScopeIndex < 0 || mScopeIndex >= static_cast<int>(mListScope.size())) return;
  const Scope scope = mListScope[static_cast<std::size_t>(mScopeIndex)];
  const bool recruit = mStage == Stage::AutoRecruitSelectScope;
  if (HasLevelList(scope)) {
    ProjectUtils::PlayAudioDoubleTap();
    mStage = recruit ? Stage::AutoRecruitType : Stage::AutoJoinType;
    mAutoJoinIndex = 0;
    initAutoJoinType(InfoOf(scope)->activityType);
    fillAutoJoinType();
    tips();
    return;
  }
  const int value = ScopeValue(scope, 0);
  if (recruit)
    autoRecruitTypeInfo(value);
  else
    autoJoinTypeInfo(value);
}

void TeamPanel::DoubleTapAutoType() {
  if (mScopeIndex < 0 || mScopeIndex >= static_cast<int>(mListScope.size())) return;
  auto entry = mDicIndex2AutoType.find(mAutoJoinIndex);
  if (entry == mDicIndex2AutoType.end()) return;
  const Scope scope = mListScope[static_cast<std::size_t>(mScopeIndex)];
  const ScopeInfo* s = InfoOf(scope);
  const int k = static_cast<int>(entry->second);
  const int value = ScopeValue(scope, k);
  if (value < 0 || s->chapter == nullptr) return;
  if (!isCanAutoJoin(*s->chapter, k)) return;
  if (s->testedBy != 0 && !hub::Guide().IsFunctionOpen(s->testedBy)) {
    Notice(T(TTS_ACTIVITY_NO_OPEN));
    return;
  }
  if (mStage == Stage::AutoRecruitType)
    autoRecruitTypeInfo(value);
  else
    autoJoinTypeInfo(value);
}

bool TeamPanel::isCanAutoJoin(int chapterCfgId, int index) {
  const cfg::ChapterCfg* chapter = cfg::ChapterCfg::Get(chapterCfgId);
  if (chapter == nullptr || index < 0 ||
      index >= static_cast<int>(chapter->listChapterLevel.size())) {
    // The server checks the level again: a table without the entry does not block the choice.
    engine::Log::Error("[TeamPanel.isCanAutoJoin] chapter " + std::to_string(chapterCfgId) +
                       " has no level entry " + std::to_string(index));
    return true;
  }
  const int limit = chapter->listChapterLevel[static_cast<std::size_t>(index)].levelLimit;
  if (hub::Role().Level() >= limit) return true;
  Notice(Utils::GetTTSText(TTS_NOT_LEVEL, {Utils::GetNumberTTSText(limit)}));
  return false;
}

// --- Starting and ending -----------------------------------------------------------------------

void TeamPanel::autoJoinTypeInfo(int teamScope) {
  ProjectUtils::PlayAudioDoubleTap();
  mMatchAsLeader = false;
  if (!TeamMgr::Instance().AutoMatchTeam(teamScope, false)) MatchRefused();
}

void TeamPanel::autoRecruitTypeInfo(int teamScope) {
  ProjectUtils::PlayAudioDoubleTap();
  if (TeamMgr::Instance().IsTeamFull()) {
    Notice(T(TTS_MENU_TEAMIS_FULL));
    return;
  }
  mMatchAsLeader = true;
  if (!TeamMgr::Instance().AutoMatchTeam(teamScope, true)) MatchRefused();
}

void TeamPanel::MatchRefused() {
  // TeamMgr has logged why; the player hears that nothing was sent and stays in the list.
  NoticeThen(T(TTS_TEAM_REQUEST_NOT_SENT), [this] {
    if (!IsWaiting(mStage)) tips();
  });
}

void TeamPanel::OnStartAutoMatch() {
  if (IsWaiting(mStage) || mStage == Stage::TakeLeaderIng || mStage == Stage::ShowCombat) {
    engine::Log::Error("[TeamPanel.OnStartAutoMatch] matching started in stage " +
                       std::to_string(static_cast<int>(mStage)) + "; the panel stays there");
    return;
  }
  const bool recruit =
      mMatchAsLeader.value_or(TeamMgr::Instance().GetTeamState() == TeamMgr::TeamLeader);
  mStage = recruit ? Stage::AutoRecruit : Stage::AutoJoin;
  if (!mAudioMatching) {
    if (AudioController* ac = ProjectUtils::GetAudioController())
      mAudioMatching = ac->Create(cfg::Consts::AUDIO_CFG_ID_MATCHING, nullptr, {}, "");
  }
  if (mAudioMatching) mAudioMatching->Play();
  HideBoth();
  ShowCard(false);
  if (m_matching != nullptr) m_matching->SetActive(true);
  tips();
}

void TeamPanel::EndMatchingWithNotice() {
  const bool recruit = mStage == Stage::AutoRecruit;
  mStage = Stage::ExitMatching;
  StopMatchingSound();
  NoticeThen(T(TTS_END_PIPEI), [this, recruit] {
    // A team notice that moved the panel on meanwhile keeps its stage.
    if (mStage != Stage::ExitMatching) return;
    mStage = recruit ? Stage::AutoRecruitSelectScope : Stage::AutoJoinSelectScope;
    TeamMgr::Instance().CancelAutoMatchTeam();
  });
}

void TeamPanel::CancelMatchingAtOnce() {
  mStage = Stage::ExitMatching;
  TeamMgr::Instance().CancelAutoMatchTeam();
  ReleaseMatchingSound();
  if (TTSController* speech = Speech()) speech->StopSynthesis();
}

void TeamPanel::OnCancelAutoMatch() {
  StopMatchingSound();
  if (m_matching != nullptr) m_matching->SetActive(false);
  switch (mStage) {
    case Stage::AutoJoin:
      // The server ended the matching on its own.
      mStage = Stage::AutoJoinSelectScope;
      break;
    case Stage::AutoRecruit:
      mStage = Stage::AutoRecruitSelectScope;
      break;
    case Stage::AutoJoinSelectScope:
    case Stage::AutoRecruitSelectScope:
      break;
    default:
      // Elsewhere (the exit speech still runs, another menu) only the mark goes.
      return;
  }
  ShowGrid();
  mScopeIndex = 0;
  initScopes();
  fillScopes();
  tips();
}

void TeamPanel::StopMatchingSound() {
  if (mAudioMatching) mAudioMatching->Stop();
}

void TeamPanel::ReleaseMatchingSound() {
  if (!mAudioMatching) return;
  std::shared_ptr<Audio> sound = std::move(mAudioMatching);
  mAudioMatching.reset();
  sound->Stop();
  if (AudioController* ac = ProjectUtils::GetAudioController()) ac->Release(sound);
}

// --- Tips --------------------------------------------------------------------------------------

std::optional<std::string> TeamPanel::MatchTip() {
  switch (mStage) {
    case Stage::AutoJoinSelectScope:
    case Stage::AutoRecruitSelectScope: {
      std::string text = mFirstTime ? T(TTS_MENU_TEAM_APPLY) : std::string();
      if (mScopeIndex >= 0 && mScopeIndex < static_cast<int>(mListScopeTTS.size()))
        return text + mListScopeTTS[static_cast<std::size_t>(mScopeIndex)];
      // No activity is open to match for here.
      return text + T(TTS_ACTIVITY_NO_OPEN);
    }
    case Stage::AutoJoinType:
    case Stage::AutoRecruitType:
      if (mAutoJoinIndex >= 0 && mAutoJoinIndex < static_cast<int>(mAutoListTTS.size()))
        return mAutoListTTS[static_cast<std::size_t>(mAutoJoinIndex)];
      return std::nullopt;
    case Stage::AutoJoin:
      return T(TTS_AUTO_JOIN);
    case Stage::AutoRecruit:
      return T(TTS_AUTO_RECRUIT);
    default:
      return std::nullopt;
  }
}

}  // namespace social
