#pragma once
// MountPanel: the mounts by ear, opened from the role panel once the owned mounts arrived.
//
// The main menu lists every mount (the mount list ends with the explanation entry), the bag of
// mount equipment and the feeding trough. A mount's operations: its properties, feeding it
// experience items (the count is set with left and right swipes between 1 and the held amount),
// its equipment slots, riding or getting off, and, for a mount not obtained, only its properties
// and how to obtain it. A ride reply plays the mount's riding sound, then says what happened and
// gives the operations back with the ride cell turned and the selection kept. A level-up reply
// says the experience gained, then the new level, and gives the operations back at their first
// cell.
//
// Equipment: the slot list of a mount (open slots empty or worn, locked slots with the level
// that opens them), the operations of one piece (fixed and random properties, level-up, wash,
// and unload for a worn piece or decompose for one in the bag), the confirmation pages, and the
// wash menu (wash, hear the new and the current properties, keep the new ones). Decomposing
// the last piece of the bag returns to the main menu.
//
// The replies carry no result: a refused request is answered by the notices' error speech. A
// ride or a feeding that gets no reply within kReplySeconds is said to have had none and the
// operations come back; a riding sound that cannot be played still leads on. The server's
// numbers and lists are checked before use; a selection outside a list does nothing.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "engine/Routine.h"
#include "features/mounts/MountMsg.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct MountEquipCfg;
}

class MountPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MountPanel";
  static constexpr const char* kTroughPanel = "MountTroughPanel";
  // How long the ride and the feeding wait for their reply.
  static constexpr double kReplySeconds = 12.1;

  enum class Menu : int {
    Menu = 0,
    Caozuo = 1,
    NotCaozuo = 2,
    CheckMount = 3,
    MountExpItem = 4,
    UseExpItem = 5,
    MountEquipPosition = 6,
    EquipDan = 7,
    NoEquipInfo = 8,
    EquipDanUplevel = 9,
    EquipDanUnLoad = 10,
    EquipDanDecompose = 11,
    EquipDanWash = 12
  };
  enum class MenuType : int { CheckMount = 0, Dan = 1, Beast = 2 };
  enum class CaozuoType : int { Prop = 0, UpLvel = 1, EquipDan = 2, RideOrDown = 3, Condition = 4 };
  enum class EquipDanType : int {
    CheckFixedProp = 0,
    UpLevel = 1,
    CheckRandomProp = 2,
    Wash = 3,
    UnLoad = 4,
    Decompose = 5
  };
  enum class WashDanType : int { Wash = 0, CheakNew = 1, CheakOriginal = 2, ReserveNew = 3 };

  static constexpr int TTS_MOUNT_INFO = 10702;
  static constexpr int TTS_RIDING = 10703;
  static constexpr int TTS_OWN = 10704;
  static constexpr int TTS_NOT_GAIN = 10705;
  static constexpr int TTS_MOUNT_DETAILS = 10706;
  static constexpr int TTS_MOUNT_GAIN_CONDITION = 10707;
  static constexpr int TTS_EXPLAIN = 10708;
  static constexpr int TTS_EXPLAIN_INFO = 10709;
  static constexpr int TTS_MOUNT_PROP = 10710;
  static constexpr int TTS_FOSTER = 10711;
  static constexpr int TTS_RIDE = 10712;
  static constexpr int TTS_DOWN = 10713;
  static constexpr int TTS_GAIN_CONDITION = 10714;
  static constexpr int TTS_NOT_OPEN = 10715;
  static constexpr int TTS_HAS_WHAT = 10716;
  static constexpr int TTS_CHECK_MOUNT = 10720;
  static constexpr int TTS_DAN_BAG = 10721;
  static constexpr int TTS_BEAST = 10722;
  static constexpr int TTS_MOUNT_UPLEVEL = 10723;
  static constexpr int TTS_EQUIP_DAN = 10724;
  static constexpr int TTS_NO_MOUNT_EXPDAN = 10725;
  static constexpr int TTS_MOUNT_EXPDAN_NUM = 10726;
  static constexpr int TTS_USE_NUM = 10727;
  static constexpr int TTS_MOUNT_GETEXP = 10728;
  static constexpr int TTS_MOUNT_UPLEVEL_INFO = 10729;
  static constexpr int TTS_MOUNT_LEVEL_INFO = 10730;
  static constexpr int TTS_MOUNT_EQUIP_POSITION = 10731;
  static constexpr int TTS_MOUNT_EQUIP_NO_EQUIP = 10732;
  static constexpr int TTS_MOUNT_EQUIP_NO_OPEN = 10733;
  static constexpr int TTS_MOUNT_EQUIP_DOUBLE = 10734;
  static constexpr int TTS_MOUNT_EQUIP_OPEN_LEVEL = 10735;
  static constexpr int TTS_MOUNT_EQUIP_INFO = 10736;
  static constexpr int TTS_CHECK_FIXED_PROP = 10742;
  static constexpr int TTS_MOUNT_EQUIP_UPLEVEL = 10743;
  static constexpr int TTS_CHECK_RANDOM_PROP = 10744;
  static constexpr int TTS_MOUNT_EQUIP_WASH = 10745;
  static constexpr int TTS_COST_ITEM = 10746;
  static constexpr int TTS_MOUNT_EQUIP_UNLOAD = 10747;
  static constexpr int TTS_MOUNT_EQUIP_DECOMPOSE = 10748;
  static constexpr int TTS_MOUNT_EQUIP_CURLEVEL = 10749;
  static constexpr int TTS_MOUNT_EQUIP_UPLEVEL_COSTINFO = 10750;
  static constexpr int TTS_DOUBLE_OR_SKIP = 10751;
  static constexpr int TTS_MOUNT_EQUIP_UNLEVEL_SUCCESS = 10752;
  static constexpr int TTS_MOUNT_EQUIP_WASH_SUCCESS = 10753;
  static constexpr int TTS_MOUNT_EQUIP_UNLOAD_TITLE = 10754;
  static constexpr int TTS_MOUNT_EQUIP_UNLOAD_COSTITEM = 10755;
  static constexpr int TTS_MOUNT_EQUIP_UNLOAD_DOUBLEORSKIP = 10756;
  static constexpr int TTS_MOUNT_EQUIP_DECOMPOSE_TITLE = 10757;
  static constexpr int TTS_MOUNT_EQUIP_DECOMPOSE_DOUBLEORSKIP = 10758;
  static constexpr int TTS_MOUNT_EQUIP_DECOMPOSE_SUCCESS = 10759;
  static constexpr int TTS_NO_MOUNT_EQUIP = 10760;
  static constexpr int TTS_MOUNT_EQUIP_SELECT = 10761;
  static constexpr int TTS_MOUNT_EQUIP_WEAR_SUCCESS = 10762;
  static constexpr int TTS_MOUNT_EQUIP_UNLOAD_SUCCESS = 10763;
  static constexpr int TTS_MOUNT_NEED_EXP_NEXTLEVEL = 10764;
  static constexpr int TTS_MOUNT_HAS_MAXLEVEL = 10765;
  static constexpr int TTS_LEVEL_LIMIT = 10614;
  static constexpr int TTS_WASH_EQUIP = 10809;
  static constexpr int TTS_CHEAK_NEW = 10810;
  static constexpr int TTS_CHEAK_ORIGINAL = 10811;
  static constexpr int TTS_RESERVE_NEW = 10812;
  static constexpr int TTS_SAVE_SUCCESSFUL = 10813;
  static constexpr int TTS_NULL_NEW_ATTRIBUTES = 10635;
  // Said when a ride or a feeding got no reply in time.
  static constexpr int TTS_NO_REPLY = 1986;

  Menu CurrentMenu() const { return mMenu; }
  int Page() const { return mPage; }
  int UseCount() const { return mUseMountExpItemNum; }
  const std::vector<std::string>& MountListTts() const { return mMountListTts; }
  const std::vector<std::string>& CaozuoTypeTts() const { return mCaozuoTypeTts; }
  const std::vector<std::string>& EquipPositionTts() const { return mMountEquipPositionTts; }
  const std::vector<std::string>& EquipDanTts() const { return mMountEquipDanTts; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::NotCaozuo; }

 private:
  using MountEquipInfo = mount::msg::MountEquipInfo;

  // Speech.
  void tips();
  // A reply's line; at its end the operations of the chosen mount come back.
  void PerformTts(const std::string& text);
  // A line that is not the help; the help repeats only after it.
  void SayLong(const std::string& text);

  // Gestures.
  void OnTouchSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // Turns the page by `step`, stopping at either end.
  bool TurnPage(int step);
  void OnSwipeDown() override;
  void OnStepBack() override;

  // Mount levels.
  void initMenuType();
  void fillMenuType();
  void toMenu(bool resetIndex);
  void getMountList();
  void fillMountList(int idx);
  void initCaozuoType(int mountCfgId);
  void fillCaozuoType();
  void toCaozuo();
  void getMountExpItem();
  void fillMountExpItemList(int index);
  void MenuDoubleTap();
  void CaozuoDoubleTap();
  void OnSGetMount();
  void OnSRideOrDown(int status, int mountCfgId);
  void OnMountUpLevel(std::int64_t diffExp, int mountLevel);
  // The ride or the feeding awaits its reply; without one in time the operations come back.
  void AwaitReply();
  void ReplyCame();
  engine::Routine ridingAudioPlay(int audioId, std::function<void()> onFinish);

  // Equipment levels.
  std::string EquipEntry(const MountEquipInfo& info, bool shownForms, bool tts) const;
  void getMountEquipPosition();
  void fillMountEquipPosition(int index);
  void toEquipPosition(bool rebuild);
  void getNoMountEquipInfo();
  void fillNoMountEquipInfoList(int idx);
  void initEquipDanType(bool fromMount);
  void fillEquipDanType();
  void toEquipDan(bool fromMount);
  void initWashDanType();
  void fillWashDanType();
  void openPage(Menu page);
  void PositionDoubleTap();
  void NoEquipDoubleTap();
  void EquipDanDoubleTap();
  void WashDoubleTap();
  void PageDoubleTap();
  void OnMountEquipUpLevel(const MountEquipInfo& info);
  void OnMountEquipXiLian(const MountEquipInfo& info);
  void OnMountEquipXiLianConfirm(const MountEquipInfo& info);
  void OnMountEquipDecompose();
  void OnMountEquipWears();
  void OnMountEquipUnload();
  // Plays a sound once (nothing without one); holdTip keeps the help from repeating over it.
  engine::Routine playMountAudio(int audioId, bool holdTip);
  const cfg::MountEquipCfg* EquipCfg() const;

  void ShowInfo(bool show);
  void fillGrid(const std::vector<std::string>& shown, int index);
  void fillList(const std::vector<std::string>& shown, int index);

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;

  Menu mMenu = Menu::Menu;
  bool mFirstInPage = true;
  int mPageNum = 0;
  int mPage = 0;
  int mMountCfgId = 0;
  std::optional<MountEquipInfo> mMountEquipInfo;
  bool mEquipDanFromMount = true;
  bool mNoEquipDanBag = true;
  bool mFirstSelectTts = true;
  AudioPtr mAudio;
  int mReplyWait = 0;

  int mMountIndex = 0;
  std::vector<int> mMountIdList;
  std::vector<std::string> mMountListTxt, mMountListTts;
  int mCaozuoIndex = 0;
  std::map<int, CaozuoType> mDicIndex2CaozuoType;
  std::vector<std::string> mCaozuoTypeTxt, mCaozuoTypeTts;
  int mMenuTypeIndex = 0;
  std::map<int, MenuType> mDicIndex2MenuType;
  std::vector<std::string> mMenuTypeTxt, mMenuTypeTts;
  int mMountExpItemIndex = 0;
  std::vector<int> mMountExpItemList;
  std::vector<std::string> mMountExpItemTxt, mMountExpItemTts;
  int mUseMountExpItemNum = 1;
  int mMountEquipPositionIndex = 0;
  std::vector<std::string> mMountEquipPositionTxt, mMountEquipPositionTts;
  int mMaxMountEquipCount = 0, mOpenMountEquipCount = 0;
  int mMountEquipDanIndex = 0;
  std::map<int, EquipDanType> mDicIndex2EquipDanTypes;
  std::vector<std::string> mMountEquipDanTxt, mMountEquipDanTts;
  int mWashDanIndex = 0;
  std::map<int, WashDanType> mDicIndex2WashDanType;
  std::vector<std::string> mWashDanTxt, mWashDanTts;
  std::string mPageText, mPageTts;
  int mNoMountEquipIndex = 0;
  std::vector<MountEquipInfo> mNoMountEquipInfoList;
  std::vector<std::string> mNoMountEquipInfoTxt, mNoMountEquipInfoTts;
};
