#pragma once
// DreamManager: the client's model of dream mode. A dream play is a run over the floors of the
// dream map; the manager keeps every play's state as the server sends it (the running one is
// IsPlayingDreamPlayId), sends the player's requests, places the floor's spots, opens the
// level-up and resurrection choices (after the battle result when a battle is shown, and never
// over a level panel already shown), speaks the property changes and queues the reward notices,
// the floors' arrival texts and the game-over pop-up. Beside the runs it mirrors what outlasts
// them: the dream cards (card id to its branches' levels and set level, whose bonus counts
// towards the role's properties), the dream masters (master id to level) and the dream
// achievements (those to finish and those to claim, each ascending).
//
// Choices: a level that offers both a skill and a war item asks for the skill first and keeps
// the item for when the level panel hides (ShowQueuedChoice). A refresh replaces the offers
// only when it succeeded. A card branch and a master take the level an answer carries only on
// success. DreamPlayEvent and DreamEvent report each answer after the state changed. All of it
// is forgotten at a logout and a change of role.
//
// Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/challenges/DreamModeMsg.h"

namespace cfg {
struct DreamConstCfg;
struct DreamItemCfg;
}  // namespace cfg

class DreamManager {
 public:
  static constexpr int TTS_DREAM_ADDPROP = 10212;
  static constexpr int TTS_DREAM_PROPCHANGE = 10252;
  static constexpr int TTS_DREAM_REDUCEPROP = 10253;
  static constexpr int TTS_NOTENTER_DREAM_INTEAM = 10254;

  // The level panel's parameter: the skill choice; any other integer is the item choice, and
  // none at all the resurrection choice.
  static constexpr int kSkillChoice = 0;
  static constexpr int kItemChoice = -1;

  static DreamManager& Instance();
  // Keeps the constants' first row and becomes the only handler of the mode's server messages
  // (a handler there before is dropped); to the reward notice (STipDrop) it adds its own.
  void Init();
  static void Reset();
  void ClearRoleState();

  // --- Requests ------------------------------------------------------------------------------
  // Not in a team: asks to start the play (DreamEvent::OnStartDream answers); in a team it
  // speaks why not and sends nothing.
  void StartDream(int dreamPlayId);
  void EnterNewFloor(int dreamPlayId);
  void DreamBattelOrRandom(int spotCfgId, int spotType);
  void SelectPlot(int dreamPlotCfgId, int selIndex);
  void BuyWarItem(int itemId);
  void SelectFresh(int freshType, int id);
  void AgainFresh(int freshType);
  void DreamResurgence(bool isResurgence);
  void LeaveDream(int dreamPlayId);
  void CardLevel(int cardId, int branchId);
  void ZhougongUpLevel(int zhougongId);
  void DreamAchieveGetReward(int achieveId);

  // The end spot's routine: the role stands still while the ending's sound plays, then its text
  // is spoken and CDreamEnd goes when that speech ends (finished, refused or cut). A spot
  // without an ending row sends it at once.
  engine::Routine DreamEnd(int spotCfgId);
  // Declines the resurrection once the ending's sound has played.
  engine::Routine DreamResurgenceAudio();

  // --- The running play (valid while it is in the table) -------------------------------------
  int IsPlayingDreamPlayId = 0;
  // Which choice a deferred level panel asks for: true a skill, false a war item.
  bool IsSkillLevel = false;
  const dream::msg::DreamInfo* PlayingInfo() const;
  int GetDreamLevel() const;
  int GetHpPercent() const;
  // The full health (property 2) times the share left, rounded up; 0 without that property.
  int GetCurHp() const;
  std::map<int, int> GetBaseProp() const;
  std::map<int, int> GetSpecialProp() const;
  std::map<int, int> GetWarItems() const;
  std::map<int, int> GetSkillIdLevel() const;
  int GetDreamCoint() const;
  std::set<int> GetShopItems() const;

  const std::map<int, dream::msg::DreamInfo>& Plays() const { return mPlays; }
  const std::set<int>& Spots() const { return mSpotSet; }
  // The offers of the open level-up choice: skill id to the level it brings; war items.
  const std::map<int, int>& GetSelectSkill() const { return mSelectSkill; }
  const std::vector<int>& GetSelectItem() const { return mSelectItemList; }
  // The constants' first row, or null when the table is empty.
  const cfg::DreamConstCfg* GetDreamConstCfg() const { return mDreamConstCfg; }
  static int GetDreamFloorCfgId(int dreamPlayId, int floor);
  // The spot's id when a plot row has it (a plot is named by its spot); else 0.
  static int GetDreamPlotCfgId(int spotCfgId);
  // A war item's bonus as text, shown (digits) or spoken.
  static std::string warItemAddPropTxt(const cfg::DreamItemCfg* row, bool isTTS);

  // The level panel hid: the item choice a level queued behind its skill choice opens now.
  void ShowQueuedChoice();

  // --- Cards, masters and achievements -------------------------------------------------------
  // Card id to its record, in id order.
  const std::map<int, dream::msg::CardInfo>& Cards() const { return mCards; }
  const dream::msg::CardInfo* GetCardInfo(int cardId) const;
  // Master id to level, in id order.
  const std::map<int, int>& Zhougongs() const { return mZhougongs; }
  // The id of the first level row of (card, branch, level), of (card, set level), of
  // (master, level); 0 when none.
  static int GetCardLevelCfg(int cardId, int branchId, int level);
  static int GetDreamCardSuitCfgId(int cardId, int suitLevel);
  static int GetZhougongLevelCfgId(int zhougongId, int level);
  // The cards' bonus to one role property: the set rows and the branch rows of every card,
  // summed when the cards change; 0 while the dream function is closed and for the types the
  // cards do not give.
  int GetDreamCardProp(int propType) const;
  const std::vector<int>& GetCanRewardAchieveList() const { return mCanRewardAchieves; }
  const std::vector<int>& GetNoFinishAchieveList() const { return mNoFinishAchieves; }

  // --- Handlers ------------------------------------------------------------------------------
  void OnSDreams(dream::msg::SDreams& msg);
  void OnSDreamTimes(dream::msg::SDreamTimes& msg);
  void OnSDreamCoin(dream::msg::SDreamCoin& msg);
  void OnSDreamHpPercent(dream::msg::SDreamHpPercent& msg);
  void OnSDreamProp(dream::msg::SDreamProp& msg);
  void OnSDreamSpeProp(dream::msg::SDreamSpeProp& msg);
  void OnSDreamShopItem(dream::msg::SDreamShopItem& msg);
  void OnSStartDream(dream::msg::SStartDream& msg);
  void OnSLevelChange(dream::msg::SLevelChange& msg);
  void OnSAgainFresh(dream::msg::SAgainFresh& msg);
  void OnSBuyWarItem(dream::msg::SBuyWarItem& msg);
  void OnSNewFloor(dream::msg::SNewFloor& msg);
  void OnSDreamSpots(dream::msg::SDreamSpots& msg);
  void OnSAddDreamSpot(dream::msg::SAddDreamSpot& msg);
  void OnSRemoveDreamSpot(dream::msg::SRemoveDreamSpot& msg);
  void OnSPropertyChange(dream::msg::SPropertyChange& msg);
  void OnSDreamDie(dream::msg::SDreamDie& msg);
  void OnSDreamResurgence(dream::msg::SDreamResurgence& msg);
  void OnSLeaveDream(dream::msg::SLeaveDream& msg);
  void OnSDreamGameover(dream::msg::SDreamGameover& msg);
  void OnSZhouGongs(dream::msg::SZhouGongs& msg);
  void OnSZhougongUpLevel(dream::msg::SZhougongUpLevel& msg);
  void OnSCards(dream::msg::SCards& msg);
  void OnSCardLevel(dream::msg::SCardLevel& msg);
  void OnSSelectFresh(dream::msg::SSelectFresh& msg);
  void OnSSelectPlot(dream::msg::SSelectPlot& msg);
  void OnSDreamAchieves(dream::msg::SDreamAchieves& msg);
  void OnSDreamAchieveGetReward(dream::msg::SDreamAchieveGetReward& msg);
  void OnSAddDreamAchieveCanReward(dream::msg::SAddDreamAchieveCanReward& msg);
  void OnSTipDrop(dream::msg::STipDrop& msg);

 private:
  DreamManager() = default;
  void removeHandlers();
  dream::msg::DreamInfo* playing();
  // The one-shot joins that the battle result panel raises as it hides.
  void armResurgence();
  void armLevel(bool isSkill);
  void showResurgencePanel();
  void showLevelPanel(bool isSkill);
  void sumCardProps();

  const cfg::DreamConstCfg* mDreamConstCfg = nullptr;
  std::map<int, dream::msg::DreamInfo> mPlays;
  std::set<int> mSpotSet;
  std::map<int, int> mZhougongs;
  std::map<int, dream::msg::CardInfo> mCards;
  // Property type to the cards' bonus, summed when the cards change.
  std::map<int, int> mCardProps;
  std::vector<int> mNoFinishAchieves;
  std::vector<int> mCanRewardAchieves;
  std::map<int, int> mSelectSkill;
  std::vector<int> mSelectItemList;
  // A level's item choice waiting behind its skill choice.
  bool mItemChoiceQueued = false;
  std::uint64_t mResurgenceToken = 0;
  std::uint64_t mLevelToken = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
