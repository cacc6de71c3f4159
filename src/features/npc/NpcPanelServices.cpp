// The NPC panel's service entries: the table of services and their checks (team, faction,
// secondary password), the chapter check and level text, the station's map list and the
// password stage. A service whose panel is not built yet says so through the view registry.
#include <array>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/NotAvailable.h"
#include "features/npc/NpcPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IActivities.h"
#include "hub/IChapters.h"
#include "hub/IDialogues.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace npc {

namespace {

// The services of each chapter family, level index by position.
struct ChapterFamily {
  // A pointer into cfg::Consts, not a copy of the id. The table is built once, and ChapterOf reads
  // through the pointer at each lookup, so a value assigned to the constant after the table was
  // built is still seen.
  const std::int32_t* chapter;
  std::vector<int> services;
};

// A service's position in its list is its level index in the chapter's config row. New codes
// therefore belong at the end of a list, as inserting one earlier would shift the level of every
// code after it. A code must stay in one family, because ChapterOf stops at the first match.
const std::vector<ChapterFamily>& ChapterFamilies() {
  using C = cfg::Consts;
  static const std::vector<ChapterFamily> families = {
      {&C::CHAPTER_CFG_ID_SET_UP_MENPAI, {11, 12, 13, 28, 29, 41, 47, 51, 60, 65, 72}},
      {&C::CHAPTER_CFG_ID_WOLF_CAVE, {14, 15, 16, 30, 31, 42, 48, 50, 59, 64, 71}},
      {&C::CHAPTER_CFG_ID_KING_HOUSE, {17, 18, 19, 32, 33, 43, 52, 61, 66, 73}},
      {&C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou, {34, 35, 36, 49, 53, 62, 67, 74}},
      {&C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing, {37, 38, 39, 54, 63, 68, 75}},
      {&C::CHAPTER_CFG_ID_FuQi_UP_FuBen, {44, 45, 46, 55, 69, 76}},
  };
  return families;
}

// The ladder activity named in the ladder's team refusal.
constexpr int kLadderActivityId = 8;

}  // namespace

// Searches the families in order. Service 30 sits at position 3 of the second list, so it gives
// CHAPTER_CFG_ID_WOLF_CAVE and level index 3. For a service outside the table it returns false and
// leaves both outputs untouched, so callers set them beforehand.
bool NpcPanel::ChapterOf(int service, int* chapterCfgId, int* levelIndex) {
  for (const ChapterFamily& f : ChapterFamilies()) {
    for (std::size_t i = 0; i < f.services.size(); ++i) {
      if (f.services[i] != service) continue;
      *chapterCfgId = *f.chapter;
      *levelIndex = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

std::string NpcPanel::chapterLevelText(int service) const {
  int chapter = 0, index = 0;
  if (!ChapterOf(service, &chapter, &index)) return {};
  const cfg::ChapterCfg* row = cfg::ChapterCfg::Get(chapter);
  // The service table and the config are separate, so a listed service may have no level entry.
  // Service 72 has index 10 and needs at least eleven levels in its row; with fewer, the text is
  // empty.
  if (row == nullptr || index >= static_cast<int>(row->listChapterLevel.size())) return {};
  const cfg::ChapterLevel& level = row->listChapterLevel[static_cast<std::size_t>(index)];
  std::string text = Utils::GetTTSText(TTS_LEVEL, {Utils::GetNumberTTSText(level.levelLimit)});
  // A recommendation of zero or less adds nothing, and the text then holds the level limit alone.
  if (level.recommendCombat > 0)
    text +=
        Utils::GetTTSText(TTS_RECOMMEND_COMBAT, {Utils::GetNumberTTSText(level.recommendCombat)});
  return text;
}

// True for a leader as well as a member. Services that treat the two differently read GetTeamState
// themselves.
bool NpcPanel::inTeam() const {
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}

// Returns true when it has taken over the panel with the password stage, and the caller must then
// return without opening anything. It lets the player through when no password is pending, and
// also while the guide is running. Nothing resumes the chosen service from here, as the service
// code is not kept.
bool NpcPanel::passwordCheck() {
  if (!hub::AccountSafety().PasswordPending() || hub::Guide().IsGuiding()) return false;
  HideBoth();
  mStage = Stage::VerifyPassword;
  SayResult(Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD));
  return true;
}

void NpcPanel::openPanel(const std::string& name, const std::any& param) {
  // Tested ahead of HideSelf, since hiding first would leave the player with neither this menu nor
  // a new panel.
  if (!ViewManager::Name2Type(name)) {
    // Not built yet: said to the player once for this action; the menu stays where it is.
    engine::NotAvailable("NpcPanel.OnDoubleTap", name);
    return;
  }
  HideSelf();
  ProjectUtils::PlayAudioUIOpen();
  ViewManager::GetInstance().ShowView(name, -1, param);
}

void NpcPanel::OnMenuDoubleTap() {
  const NpcMenu* selected = SelectedMenu();
  // Without a selection the tap is dropped before its sound plays.
  if (selected == nullptr) return;
  ProjectUtils::PlayAudioDoubleTap();
  const NpcMenu menu = *selected;  // the menu may be rebuilt by what follows
  if (menu.type == NpcMenu::Type::Task)
    OnTaskDoubleTap(menu);
  else
    OnServiceDoubleTap(menu);
}

void NpcPanel::OnServiceDoubleTap(const NpcMenu& menu) {
  int chapter = 0, index = 0;
  // Chapter services are recognised by the table, not by the switch, so a code added to
  // ChapterFamilies never reaches a case below.
  if (ChapterOf(menu.service, &chapter, &index)) {
    IsStartChapterPanel(chapter, index);
    return;
  }
  switch (menu.service) {
    case Service::Station:
      mStage = Stage::Map;
      mFirstTime = true;
      // Index and page are what OnMapDoubleTap turns into a list position, so both go back to the
      // start before the list is filled again.
      mMapIdx = mMapPage = 0;
      fillMaps();
      tips();
      return;
    case Service::Battle:
      playBattleDialogue(menu);
      return;
    case Service::Tavern:
      // The team test comes before the password, so a player who would be refused anyway is not
      // sent through the password stage first. Forge and upgrade keep the same order.
      if (inTeam()) {
        SayResult(Utils::GetTTSText(TTS_IN_TEAM_2));
        return;
      }
      if (passwordCheck()) return;
      openPanel("TavernPanel");
      return;
    case Service::Poem:
      // The game speaks its own refusal (in a team, off a normal map).
      if (hub::Minigames().CanEnterPoem()) openPanel("PoemPanel");
      return;
    case Service::Melody:
      if (hub::Minigames().CanEnterMelody()) openPanel("MelodyPanel");
      return;
    case Service::Ladder:
      if (inTeam()) {
        SayResult(Utils::GetTTSText(TTS_TIP_LADDER_IN_TEAM,
                                    {hub::Activities().ActivityTTSName(kLadderActivityId)}));
        return;
      }
      openPanel("LadderPanel");
      return;
    case Service::Forge:
    case Service::EquipUpgrade:
      if (inTeam()) {
        SayResult(Utils::GetTTSText(menu.service == Service::Forge ? TTS_TIP_FORGE_IN_TEAM
                                                                   : TTS_TIP_UPGRADE_IN_TEAM));
        return;
      }
      if (passwordCheck()) return;
      openPanel(menu.service == Service::Forge ? "ForgePanel" : "UpgradePanel");
      return;
    case Service::Contest:
      openPanel("TeamContestPanel");
      return;
    case Service::Grab:
      // Only an ordinary member is refused here; a leader and a player without a team both go on
      // to the panel.
      if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) {
        SayResult(Utils::GetTTSText(TTS_CHAPTER_NO_LEADER));
        return;
      }
      openPanel("GrabPanel");
      return;
    case Service::Train:
      openPanel("TrainPanel");
      return;
    case Service::FactionLoop:
    case Service::DaoKeLoop:
    case Service::JianXiaLoop:
    case Service::SheShouLoop:
    case Service::GeDouJiaLoop:
    case Service::TreasureLoop:
      // The loops share one path, and the service code itself tells the task hub which loop to
      // start. Leader and member are both refused.
      if (inTeam()) {
        SayResult(Utils::GetTTSText(TTS_IN_TEAM_1));
        return;
      }
      HideSelf();
      hub::Tasks().StartTaskLoop(menu.service);
      return;
    case Service::NpcShop:
      if (passwordCheck()) return;
      openPanel("ShopPanel", ShowShopParam{.NpcShopNpcId = mNpcCfgId});
      return;
    case Service::Faction: {
      const int faction = hub::Faction().FactionId();
      // Faction ids start at 1; anything lower counts as having no faction.
      if (faction < 1) {
        SayResult(Utils::GetTTSText(TTS_TIP_NOT_IN_FACTION));
        return;
      }
      const int state = hub::Team().GetTeamState();
      // An ordinary member gets no action and no speech from this case.
      if (state == hub::ITeam::TeamMember) return;
      if (state == hub::ITeam::TeamLeader) {
        // A leader enters only if the whole team shares the leader's faction. With faction 3 and
        // members of 3, 3 and 5, the third one stops the entry. A player without a team skips this
        // loop.
        for (const hub::ITeam::Member& m : hub::Team().Members()) {
          if (m.factionId != faction) {
            SayResult(Utils::GetTTSText(TTS_MEMBER_FALSE));
            return;
          }
        }
      }
      HideSelf();
      hub::Faction().EnterStation();
      return;
    }
    case Service::JieHun:
      openPanel("MarryPanel");
      return;
    case Service::Recycle:
      OnRecycleService();
      return;
    case Service::RecycleExplain:
      SayResult(Utils::GetTTSText(TTS_RECYCLE_EXPLAIN_INFO));
      return;
    case Service::RecycleRcord:
      OnRecycleRecordService();
      return;
    case Service::Sworn:
      openPanel("ApplySwornPanel");
      return;
    case Service::DreamPlot:
    case Service::DreamTower:
      OnDreamService(menu.service);
      return;
    case Service::DreamTowerRaiding:
      OnRaidingService();
      return;
    case Service::Zhougong:
      openPanel("ZhougongPanel");
      return;
    case Service::Card:
      openPanel("CardPanel");
      return;
    case Service::DreamAchieve:
      openPanel("DreamAchievePanel");
      return;
    case Service::AnswerActivity:
      // The menu's context selects the activity both for this check and for the panel. Unlike the
      // other refusals, a closed activity hides the NPC panel and speaks through Say instead of
      // SayResult.
      if (!hub::Minigames().AnswerActivityOpen(menu.context)) {
        HideSelf();
        ProjectUtils::PlayAudioUIOpen();
        Say(Utils::GetTTSText(TTS_ACTIVITY_NOT_OPEN));
        return;
      }
      openPanel("ActivityAnswerPanel", menu.context);
      return;
    case Service::DreamTowerExplain:
      SayResult(Utils::GetTTSText(TTS_CONCRETE_CONTENT));
      return;
    default:
      // Hunt, HuntRank and unknown codes have no action.
      return;
  }
}

// Runs its checks from the general to the particular and speaks only the first that fails:
// attempts left, a team, leadership, a second member, then levels. ChapterPanel opens when all
// have passed.
void NpcPanel::IsStartChapterPanel(int chapterCfgId, int index) {
  // An empty optional means the count is unknown, which differs from a known zero: zero is spoken
  // as no attempts left, unknown just ends here.
  const std::optional<int> left = hub::Chapters().ChapterLeftTimes(chapterCfgId);
  if (!left) return;  // the chapters are not known yet (said as not available)
  if (*left < 1) {
    SayResult(Utils::GetTTSText(TTS_CHAPTER_NO_LEFTTIMES));
    return;
  }
  const int state = hub::Team().GetTeamState();
  if (state == hub::ITeam::NoTeam) {
    SayResult(Utils::GetTTSText(TTS_CHAPYER_NO_TEAM));
    return;
  }
  if (state != hub::ITeam::TeamLeader) {
    SayResult(Utils::GetTTSText(TTS_CHAPTER_NO_LEADER));
    return;
  }
  const std::vector<hub::ITeam::Member> members = hub::Team().Members();
  // Besides requiring company, this guarantees that members.front() below has an element to read.
  if (members.size() <= 1) {
    SayResult(Utils::GetTTSText(TTS_CHAPTER_NO_MEMBER));
    return;
  }
  const cfg::ChapterCfg* row = cfg::ChapterCfg::Get(chapterCfgId);
  // Stays 0 when the row or the level is absent, and then no level of zero or more is refused.
  int levelLimit = 0;
  if (row != nullptr && index < static_cast<int>(row->listChapterLevel.size()))
    levelLimit = row->listChapterLevel[static_cast<std::size_t>(index)].levelLimit;
  // The first member is refused without a name, the others by name. With a limit of 40 and levels
  // 45 and 38, the first passes and the loop then names the second.
  if (members.front().level < levelLimit) {
    SayResult(Utils::GetTTSText(TTS_NOT_LEVEL));
    return;
  }
  for (const hub::ITeam::Member& m : members) {
    // Only the first member below the limit is named, because the loop ends with that speech.
    if (m.level >= levelLimit) continue;
    SayResult(
        Utils::GetTTSText(TTS_TEAM_MEMBER_NOT_LEVEL, {Utils::GetTTSText(m.name, m.namePinyin)}) +
        Utils::GetTTSText(TTS_NOT_LEVEL));
    return;
  }
  openPanel("ChapterPanel", ShowChapterParam{chapterCfgId, index});
}

void NpcPanel::playBattleDialogue(const NpcMenu& menu) {
  mStage = Stage::LogicTree;
  HideBoth();
  mPlayedTaskCfgId = 0;
  // The service's context is the id of the dialogue tree. Stage and ids are set before the tree is
  // started, and a start that fails is undone by going back to the menu.
  mRootLogicTreeCfgId = menu.context;
  if (!hub::Dialogues().PlayNpcTree(menu.context, kTreeBattle, mNpcCfgId)) {
    // Nothing plays: the menu comes back rather than waiting for an end that will not come.
    backToMenu(false);
  }
}

// --- Station maps ----------------------------------------------------------------------------

void NpcPanel::OnMapDoubleTap() {
  const int i = Selected(mMapPage, mMapIdx);
  // Page and index together can point past the last map, for instance with an empty list, so the
  // position is checked before it is used.
  if (i < 0 || i >= static_cast<int>(mListMapCfgId.size())) return;
  ProjectUtils::PlayAudioDoubleTap();
  const int map = mListMapCfgId[static_cast<std::size_t>(i)];
  // The role manager speaks its own refusals (team, station, level).
  hub::Role().EnterMap(map);
  // Hides whether or not the map was entered, as the outcome of EnterMap is not looked at here.
  HideSelf();
}

// --- Password stage --------------------------------------------------------------------------

void NpcPanel::OnVerifyPasswordDoubleTap() {
  // The amend flag is cleared before verification starts, so a value left from earlier does not
  // carry into it. Closing the panels comes last.
  hub::AccountSafety().SetPasswordAmend(false);
  ProjectUtils::VerifyPassword();
  ProjectUtils::CloseAllPanel(this, false, false);
}

}  // namespace npc
