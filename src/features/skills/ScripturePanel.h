#pragma once
// ScripturePanel: the spoken panel of the martial scriptures. The main menu opens it as its
// child panel (no parameter). It holds no game state: every list and every action goes through
// ScriptureMgr, the replies come through skills::ScriptureEvent, and the texts are built from
// the manager's stored scriptures and the tables.
//
// One gesture menu of fifteen stages: a grid (the top menu, the knowledge menu, a suit's
// actions) or a bar list of ten bars a page (learned and unopened scriptures, volumes,
// knowledge books, draw pools, ways to pay, rewards, suits, the upgrade item, trials); the use
// count and the gold confirmation have neither and work by swipes and double taps alone.
//
// Sources by concern: ScripturePanel.cpp the frame, the scriptures, their volumes and the
// knowledge; ScripturePanelDraws.cpp the fragment draws and the trials; ScripturePanelSuits.cpp
// the suits and their passive skill.
//
// Every request reports whether it was sent: a refused one is spoken and the menu it came from
// is offered again. A gold draw is sent once per confirmation and the panel waits for its
// answer. Selections kept from an earlier list are brought inside a shorter one; an entry
// whose table row is missing is logged and left out.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "features/skills/ScriptureMsg.h"
#include "shell/SpokenPanel.h"

namespace skills {

class ScripturePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ScripturePanel";

  enum class Menu {
    Menu = 0,
    Learning = 1,
    Unopen = 2,
    CanjuanChouqu = 3,
    SameJiacheng = 4,
    Trial = 5,
    Knowledge = 6,
    KnowledgeBook = 7,
    Use = 8,
    Corresponding = 9,
    PrepareChouQu = 10,
    Gold = 11,
    Reward = 12,
    Suit = 13,
    UpPassivitySkill = 14,
  };
  enum class MenuType {
    Learning = 0,
    Unopen = 1,
    CanjuanChouqu = 2,
    SameJiacheng = 3,
    Trial = 4,
    Knowledge = 5,
    PlayExplain = 6
  };
  enum class KnowledgeType { PromoteKnowledge = 0, CurKnowledge = 1 };
  enum class SuitType {
    Equip = 0,
    NextLevel = 1,
    CheckPassivitySkill = 2,
    UpPassivitySkillLevel = 3,
    SuitPlayexplain = 4
  };

  // The grid levels reported with the grids' show events (not texts).
  static constexpr int kTopLevel = 8602;
  static constexpr int kKnowledgeLevel = 8609;

  // Top grid and knowledge grid.
  static constexpr int TTS_LEARNING = 8602;
  static constexpr int TTS_UNOPEN = 8603;
  static constexpr int TTS_CANJUANCHOUQU = 8604;
  static constexpr int TTS_SAMEJIACHENG = 8605;
  static constexpr int TTS_TRIAL = 8606;
  static constexpr int TTS_KNOWLEDGE = 8607;
  static constexpr int TTS_PLAYEXPLAIN = 8608;
  static constexpr int TTS_PLAYEXPLAIN_DESC = 8630;
  static constexpr int TTS_PROMOTEKNOWLEDGEEXP = 8609;
  static constexpr int TTS_CURKNOWLEDGEEXP = 8610;
  // Learned and unopened scriptures.
  static constexpr int TTS_FACTION = 8611;
  static constexpr int TTS_DOUBLECHECK = 8612;
  static constexpr int TTS_KNOWLEDGEREACHLEVEL = 8613;
  static constexpr int TTS_NO_LEARN_WUXUE = 8692;
  static constexpr int TTS_NO_UNOPENWUXUE = 8625;
  // Volumes.
  static constexpr int TTS_WUXUEJUAN_DESC = 8631;
  static constexpr int TTS_WUXUEJUAN_DESC_MAXLEVEL = 8667;
  static constexpr int TTS_ADD_PROPERTY = 8634;
  static constexpr int TTS_XIAOHAO_PROP = 8635;
  static constexpr int TTS_DOUBLETAP_LINGWU = 8632;
  static constexpr int TTS_ALL_LINGWU_WUXUE = 8668;
  static constexpr int TTS_IS_JIHUO = 8669;
  static constexpr int TTS_NOT_JIHUO = 8670;
  static constexpr int TTS_ALLJIHUO_PROP = 8671;
  static constexpr int TTS_JIHUO_CONDITION = 8672;
  static constexpr int TTS_NO_WUXUEJUAN = 8633;
  static constexpr int TTS_WUXUEJUAN_UPGRADE_SCCESS = 8636;
  static constexpr int TTS_WUXUEJUAN_UPGRADE_DEFEAT = 8637;
  static constexpr int TTS_CANJUAN_LESSTHAN = 8638;
  static constexpr int TTS_WUXUEJUAN_MAXLEVEL = 8639;
  // Knowledge.
  static constexpr int TTS_KNOWLEDGETTS = 8614;
  static constexpr int TTS_KNOWLEDGEMAX = 8615;
  static constexpr int TTS_NOKNOWLEDGEBOOK = 8618;
  static constexpr int TTS_KNOWLEDGEBOOK_COUNT = 8619;
  static constexpr int TTS_DOUBLETAP_USE = 8620;
  static constexpr int TTS_SHIFOU_USE = 8623;
  static constexpr int TTS_USE_NUM = 8624;
  static constexpr int TTS_USE_KNOWLEDGEBOOK_LESSTHAN_ONE = 8621;
  static constexpr int TTS_USE_KNOWLEDGEBOOK_MORE = 8622;
  static constexpr int TTS_PROMOTEKNOWLEDGE_SCCESS = 8626;
  static constexpr int TTS_PROMOTE_EXP_LEVEL = 8629;
  static constexpr int TTS_PROMOTE_EXP_LEVEL_2 = 8666;
  static constexpr int TTS_PROP_LESSTHAN = 8628;
  static constexpr int TTS_KNOWLEDGE_LEVEL_MAX = 8627;
  // Draws.
  static constexpr int TTS_DOUBLE_CHOUQU = 8656;
  static constexpr int TTS_CANJUANCHOUQU_EXPLAIN = 8657;
  static constexpr int TTS_XIANDOUBAN_ONE = 8658;
  static constexpr int TTS_XIANDOUBAN_TEN = 8659;
  static constexpr int TTS_GOLD_ONE = 8660;
  static constexpr int TTS_GOLD_TEN = 8661;
  static constexpr int TTS_PROP_ONE = 8662;
  static constexpr int TTS_IS_COST_GOLD = 8689;
  static constexpr int TTS_SILVER_ONE_MAX = 8690;
  static constexpr int TTS_SILVER_TEN_MAX = 8691;
  static constexpr int TTS_DUIYINGPROP_LESSTHAN = 8664;
  static constexpr int TTS_GOXI_REWARD = 8665;
  // Suits.
  static constexpr int TTS_NO_ACTIVATE = 8648;
  static constexpr int TTS_HAS_ACTIVATED = 8647;
  static constexpr int TTS_HAS_EQUIPED = 8649;
  static constexpr int TTS_DOUBLET_SUIT = 8674;
  static constexpr int TTS_SUIT_ADD_LEVEL = 8652;
  static constexpr int TTS_NOT_CHAKAN = 8693;
  static constexpr int TTS_CHECK_PASSIVITY_SKILL = 8678;
  static constexpr int TTS_EQUIP_SUIT = 8676;
  static constexpr int TTS_UP_PASSIVITY_SKILL_LEVEL = 8679;
  static constexpr int TTS_SUIT_PLAYEXPLAIN = 8680;
  static constexpr int TTS_SKILL_MAXLEVEL = 8697;
  static constexpr int TTS_SKILL_EXP_TIPS = 8694;
  static constexpr int TTS_EQUIP_SUIT_SUCCESS = 8653;
  static constexpr int TTS_NO_EXIST_SUIT = 8654;
  static constexpr int TTS_CHECK_PASSIVITY = 8682;
  static constexpr int TTS_NO_BAIFENBI = 8696;
  static constexpr int TTS_NO_SKILL_PROP = 8685;
  static constexpr int TTS_SKILL_PROP_DESC = 8686;
  static constexpr int TTS_PASSIVITY_SKILL_UP_SUCCESS = 8688;
  static constexpr int TTS_SKILLUP_LEVEL = 8695;
  static constexpr int TTS_PASSIVITY_SKILL_UP_DEFEAT = 8687;
  // Trials.
  static constexpr int TTS_NO_TRIAL = 8640;
  static constexpr int TTS_TRIAL_DESC = 8641;
  static constexpr int TTS_NO_TEAM = 8642;
  // A request that could not be sent.
  static constexpr int TTS_NOT_SENT = 8698;

  // The item type of the knowledge books (cfg::ItemType KnowledgeBook).
  static constexpr int kKnowledgeBookType = 13;

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int VolumePage() const { return mWuxueJuanPage; }
  int UseNum() const { return mUseNum; }
  // The display texts of the list or grid of the present stage.
  std::vector<std::string> Entries() const;
  // The selection of the present stage (bar or cell within the page).
  int Selection() const;
  // A gold draw was sent and its answer is awaited.
  bool AwaitingDraw() const { return mAwaitingDraw; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // A list of entries, each with its display and speech text.
  struct Texts {
    std::vector<std::string> txt;
    std::vector<std::string> tts;
    void Clear() {
      txt.clear();
      tts.clear();
    }
    void Add(std::string display, std::string speech) {
      txt.push_back(std::move(display));
      tts.push_back(std::move(speech));
    }
    int Size() const { return static_cast<int>(txt.size()); }
  };

  // --- Frame (ScripturePanel.cpp) ------------------------------------------------------------
  void JoinReplies();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnStepBack() override;
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // Turns the page by `step` (+1 or -1) when there is one; false at the first or last page.
  bool TurnPage(int step);
  // The selection field of the present stage, or null in a stage without one.
  int* SelectionField();
  // Fills the bar list's page `page` of `texts` (n entries, 10 a page) with the selection
  // `index` (brought inside the page) and stores the page count in `pageNum`.
  void FillPage(const std::vector<std::string>& texts, int page, int& index, int& pageNum);
  // Fills the grid with the labels of `ids` and the selection `index` (brought inside it);
  // `level` is the grid level its show event reports.
  void FillGrid(const std::vector<int>& ids, int& index, int level);
  // Speaks the selection of the present stage, after `before`.
  void tips(const std::string& before = {});
  std::string StageText();
  std::string PagePrefix(int page);
  // Speaks `text`, a reply or a refusal, that is not the selection.
  TTSInfoPtr Speak(const std::string& text);
  // A request's outcome: when it was not sent, the refusal is spoken and `restore` gives the
  // menu back. Returns sent.
  bool Sent(bool sent, const char* method, const std::function<void()>& restore);
  void ToTopGrid();

  void initMenu();
  void fillMenu();
  void initKnowledgeMenu();
  void fillKnowledgeMenu();
  void fillLearingWuxueList(int index1);
  void fillUnopenWuxueList(int index1);
  void fillWuxuejuanList(int index1);
  void fillInitKnowledgeBook(int index);
  void fillWuxue(int wuxueid);
  // Volume entries of a scripture record: `increments` for the upgrade list (next − cur) or the
  // rows' own values (a checked scripture). Returns whether every upgradable one reached the
  // settings' wuxuejuanmaxlevel.
  bool BuildVolumes(const scripture::msg::Learning& info, bool increments, const char* method);
  void OpenBookList();
  void UseBooks();
  void ChangeUseNum(const engine::Gesture& gesture);
  // The held knowledge books (ids in the item table's order).
  std::vector<int> HeldBooks() const;
  int LearnedAt(int k) const;

  void OnSLearningWuxue(const scripture::msg::SLearningWuxue& msg);
  void OnSUnopenWuxue(const scripture::msg::SUnopenWuxue& msg);
  void OnSCheckWuxue(const scripture::msg::SCheckWuxue& msg);
  void OnSUpgradeCorresponding(const scripture::msg::SUpgradeCorresponding& msg);
  void OnSKnowledgeLevel(const scripture::msg::SKnowledgeLevel& msg);
  void OnSPromoteKnowledgeExp(const scripture::msg::SPromoteKnowledgeExp& msg);

  // --- Draws and trials (ScripturePanelDraws.cpp) ------------------------------------------
  void OpenDraws();
  void fillSimpoolList();
  void fillSimpoolProp();
  void fillRewardList();
  void fillTrialList(int index1);
  void DoubleTapPool();
  void DoubleTapPayment();
  void ConfirmGold();
  void SendDraw();
  void OpenTrials();
  void DoubleTapTrial();
  void OnSCanJuanChouQu(const scripture::msg::SCanJuanChouQu& msg);
  void OnSCheckTrial(const scripture::msg::SCheckTrial& msg);
  void OnSTrial(int result);

  // --- Suits (ScripturePanelSuits.cpp) -----------------------------------------------------
  void OpenSuits();
  void fillSuitList(int index1);
  void initSuitMenu();
  void fillSuitMenu();
  void fillPassivitySkillProp();
  void DoubleTapSuit();
  void DoubleTapSuitCell();
  void UpgradePassiveSkill();
  std::string SuitCellText();
  // The selected suit, or null (logged) when the selection names none.
  const scripture::msg::Suitinfo* SelectedSuit(const char* method) const;
  void OnSCheckSuit(const scripture::msg::SCheckSuit& msg);
  void OnSEquipSuit(int result);
  void OnSCheckPassivitySkill(const scripture::msg::SCheckPassivitySkill& msg);
  void OnSUpPassivityLevel(const scripture::msg::SUpPassivityLevel& msg);

  // --- State ---------------------------------------------------------------------------------
  bool mFirstTime = true;
  Menu mMenu = Menu::Menu;
  int mPage = 0;
  int mPageNum = 0;
  int mWuxueJuanPage = 0;
  int mWuxueJuanPageNum = 0;
  bool mFirstInPage = false;

  std::vector<int> mMenuTypeList;
  std::map<int, MenuType> mDicIndex2MenuTypes;
  int mMenuTypeIndex = 0;

  std::vector<int> mLearingWuxueList;
  Texts mLearningWuxue;
  int mLearningWuxueIndex = 0;
  std::vector<int> mUnopenWuxueList;
  Texts mUnopenWuxue;
  int mUnopenWuxueIndex = 0;
  std::vector<int> mWuxueJuanlist;
  Texts mWuxuejuan;
  int mWuxuejuanIndex = 0;

  std::vector<int> mKnowledgeTypeList;
  std::map<int, KnowledgeType> mDicIndex2KnowledgeTypes;
  int mKnowledgeTypeIndex = 0;
  std::vector<std::string> mKnowlegeBookTts;
  int mKnowledgeBookIndex = 0;
  int mknowledgebookcount = 0;
  int mUseNum = 1;
  bool mFirstTimeUse = true;

  std::vector<int> mSimpoolList;
  Texts mSimpool;
  int mSimpoolIndex = 0;
  Texts mSimpoolProp;
  int mSimpoolPropIndex = 0;
  int simpoolid = 0;
  int proptype = 0;
  int count = 0;
  // A gold draw was sent; nothing else is sent and the stage is held until its answer.
  bool mAwaitingDraw = false;
  std::vector<int> mRewardList;
  Texts mReward;
  int mRewardIndex = 0;

  std::vector<scripture::msg::Suitinfo> mSuitList;
  Texts mSuit;
  int mSuitIndex = 0;
  std::map<int, int> mDicSuitid2Level;
  std::vector<int> mSuitTypeList;
  std::map<int, SuitType> mDicIndex2SuitTypes;
  int mSuitTypeIndex = 0;
  Texts mPassivitySkillProp;
  int mPassivitySkillPropIndex = 0;

  std::vector<int> mTrialList;
  Texts mTrial;
  int mTrialIndex = 0;
  std::map<int, int> mDicWuxueid2TrialCeng;
};

}  // namespace skills
