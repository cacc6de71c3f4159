#pragma once
// TavernPanel: the spoken panel of the tavern. On show it asks to enter the tavern map; once the
// role stands there, the first menu lists the banquets of cfg::TavernCfg (in file order) with
// their free times or price. Holding one (a gold banquet is confirmed first) waits for the
// reward, plays the best buddy's voice and lists the reward's buddies and token items (the second
// menu), each spoken and answered by that buddy's voice, with a last entry that holds the same
// banquet again. Swiping up from the first menu leaves the tavern map and gives the parent panel
// back; swiping down leaves and closes every panel.
//
// Requests go through TavernManager. A request the manager refuses speaks why and gives the
// menu back (an entry refused before the menu exists hides the panel once spoken); leaving from
// another map needs no request. A reward that holds nothing is logged and the menu comes back.
// Every buddy voice is released after its play and on hide.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "audio/HeldSound.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace drop::msg {
struct DropInfo;
}

namespace buddies {

class TavernPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TavernPanel";

  static constexpr int TTS_GO_ON = 1201;
  static constexpr int TTS_MENU_TAVERN = 1202;
  static constexpr int TTS_TIP_MANHAN = 1204;
  static constexpr int TTS_TIP_NORMAL_BANQUET = 1205;
  static constexpr int TTS_TIP_BETTER_BANQUET = 1206;
  static constexpr int TTS_TIP_BEST_BANQUET = 1207;
  static constexpr int TTS_GIVE_SHUANGXIU_NUMBER = 1208;
  static constexpr int TTS_FREE_TIME = 1209;
  static constexpr int TTS_TIP_HOLD = 1210;
  static constexpr int TTS_TIP_GET_BUDDY = 1211;
  static constexpr int TTS_XIAKE = 1212;
  static constexpr int TTS_GE = 1215;
  static constexpr int TTS_TIP_EVERYTIME = 1216;
  static constexpr int TTS_TIP_ONE_BANQUET = 1246;
  static constexpr int TTS_TIP_TWO_BANQUET = 1247;
  static constexpr int TTS_TIP_THREE_BANQUET = 1248;
  static constexpr int TTS_TIP_IN_TEAM = 1250;
  // A request the tavern refused before sending it.
  static constexpr int TTS_REQUEST_REFUSED = 1251;
  static constexpr int TTS_INSUFFICIENT = 1508;
  static constexpr int TTS_CONFIRM_GOLD = 1547;
  // The banquet texts know three banquets; a later one speaks the best banquet's.
  static constexpr int kBanquetTexts = 3;

  enum class TavernMenu { FirstMenu = 0, SecondMenu = 1, ConfirmGold = 2 };

  struct DropBuddy {
    bool isBuddy = false;
    int buddyCfgId = 0;
    int tokenItemCfgId = -1;
    int number = 1;
  };

  // --- Read-outs (tests) -------------------------------------------------------------------
  TavernMenu Stage() const { return menuStage; }
  bool CanDouble() const { return mCanDouble; }
  bool Built() const { return mFinishInitialize; }
  int FirstIndex() const { return mFirstMenuIndex; }
  int SecondIndex() const { return mSecondMenuIndex; }
  const std::vector<std::string>& EntriesShown() const { return mListMenuTxt; }
  const std::vector<std::string>& EntriesSpoken() const { return mListMenuTTS; }
  const std::vector<DropBuddy>& Rewards() const { return mBuddyCfgIdList; }
  int BestBuddy() const { return mBestBuddyCfgId; }
  // The info, tip and free-times labels as shown.
  std::string InfoText() const;
  std::string TipText() const;
  std::string FreeTimeText() const;
  bool FreeTimeShown() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mFinishInitialize; }

 private:
  // --- Menus -------------------------------------------------------------------------------
  void initialize();
  void onBackFirstMenu();
  void buildFirstMenu();
  void enterSecondMenu();
  void fill();
  void showInfo();
  void tips();
  void changeFreeTimes();
  void resetLabel();
  // The banquet entry's last part: its free times left or its price.
  std::string CostText(int id, bool tts) const;

  // --- Gestures and actions ----------------------------------------------------------------
  void OnSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void cost(int id);
  void hold(int id);
  void leaveTavern(bool up);
  // Speaks why a request was refused and gives the menu back once spoken.
  void RefusedThenMenu();
  void stopTextAndAudio();
  // The banquet selected in the first menu (0 when none).
  int SelectedBanquet() const;

  // --- Answers -----------------------------------------------------------------------------
  void OnParty(const drop::msg::DropInfo& dropInfo);
  void onEnter(int result);
  void OnEnterMapFinished(int mapId);
  engine::Routine partyRoutine(int bestBuddyCfgId, int banquetIndex);
  engine::Routine greetingRoutine(TTSInfoPtr info, int buddyCfgId);

  std::vector<int> mBanquetIdList;
  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  std::vector<DropBuddy> mBuddyCfgIdList;
  int mBestBuddyCfgId = 0;
  TavernMenu menuStage = TavernMenu::FirstMenu;
  int mFirstMenuIndex = 0, mSecondMenuIndex = 0;
  int playTextAndAudioState = 0;
  bool mUpOrDown = false;
  bool mCanDouble = false;
  bool mFirstTime = true;
  bool mFinishInitialize = false;
  // The gold confirmation's question, asked again by the repeat.
  std::string mConfirmText;
  engine::SceneObject* m_buddyinfo = nullptr;
  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* m_tipLabel = nullptr;
  engine::SceneObject* m_tip = nullptr;
  engine::SceneObject* m_freeTime = nullptr;
};

}  // namespace buddies
