#pragma once
// MountTroughPanel: the spoken feeding-trough game, opened from the mount panel's trough entry.
// Its grid offers feeding at the player's troughs, free-loading at another player's, recalling
// a free-loading mount, the interaction records, collecting their rewards and (where the
// settings show it) the corral's protection. The troughs are listed ten a page (an unopened
// one offers its price, an empty one the idle mounts to feed and then the forage, one with
// free-loaders those to drive or hit away); the free-load list ends with an entry that fetches
// its next page (round to the first after the last); a free-load waits for the server's clock
// so a mount still cooling after a hit is told when it may go again.
//
// Each reply is spoken and then the next list is built; a drive or hit plays its sound first
// and then its speech. The server's numbers and lists are checked before use. Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "engine/Routine.h"
#include "features/mounts/MountMsg.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct FeedingTroughCfg;
}

namespace mounts {

class MountTroughPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MountTroughPanel";
  static constexpr int kPerPage = 10;

  enum class Menu : int {
    Menu = 0,
    FeedMenu = 1,
    DineRole = 2,
    DineRoleCaoZuo = 3,
    OpenTrough = 4,
    CanFeed = 5,
    BumMenu = 6,
    CanBum = 7,
    RecallMenu = 8,
    InteractionMenu = 9,
    InteractionReward = 10,
    Driving = 11,
    CanFeedType = 12,
    Protection = 13,
  };
  enum class MenuType : int { Feed, Bum, Recall, Interaction, Collect, Protection };
  enum class DineRoleType : int { Drive = 0, Hit = 1 };

  static constexpr int TTS_MOUNTS_CORRAL_PROTECTION = 10636;
  static constexpr int TTS_NO_OPEN = 10733;
  static constexpr int TTS_DOUBLE_CAOZUO = 10734;
  static constexpr int TTS_MOUNT_FEED = 10766;
  static constexpr int TTS_MOUNT_BUM = 10767;
  static constexpr int TTS_MOUNT_RECALL = 10768;
  static constexpr int TTS_MOUNT_INTERACTION_RECORD = 10769;
  static constexpr int TTS_FEED_TROUGH_INFO = 10770;
  static constexpr int TTS_CAN_FEED = 10771;
  static constexpr int TTS_FEED_COST_ITEM = 10772;
  static constexpr int TTS_MOUNT_FEEDING = 10773;
  static constexpr int TTS_CHECK_BUMING = 10774;
  static constexpr int TTS_DOUBLE_OPEN = 10775;
  static constexpr int TTS_CAN_FEED_MOUNT_INFO = 10776;
  static constexpr int TTS_DOUBLE_FEED = 10777;
  static constexpr int TTS_FEED_SUCCESS = 10778;
  static constexpr int TTS_DINE_ROLE_INFO = 10779;
  static constexpr int TTS_DINE_DRIVE = 10780;
  static constexpr int TTS_DINE_HIT = 10781;
  static constexpr int TTS_DRIVE_SUCCESS = 10782;
  static constexpr int TTS_HIT_SUCCESS = 10783;
  static constexpr int TTS_OPEN_COSTITEM = 10784;
  static constexpr int TTS_DOUBLE_OPEN_OR_SKIP = 10785;
  static constexpr int TTS_OPEN_TROUGH_SUCCESS = 10786;
  static constexpr int TTS_BUM_ROLE_INFO = 10787;
  static constexpr int TTS_FRESH_BUMROLE = 10788;
  static constexpr int TTS_DOUBLE_BUM = 10789;
  static constexpr int TTS_BUM_SUCCESS = 10790;
  static constexpr int TTS_RECALL_INFO = 10791;
  static constexpr int TTS_RECALL_SUCCESS = 10792;
  static constexpr int TTS_OTHER_IS_BUMMING = 10793;
  static constexpr int TTS_OTHER_HIT_YOU = 10794;
  static constexpr int TTS_OTHER_DRIVE_YOU = 10795;
  static constexpr int TTS_YOU_DRIVE_OTHER = 10796;
  static constexpr int TTS_YOU_HIT_OTHER = 10797;
  static constexpr int TTS_OTHER_RUN_YOU = 10798;
  static constexpr int TTS_OTHER_RECALL_YOU = 10799;
  static constexpr int TTS_NO_CANFEED_MOUNT = 10800;
  static constexpr int TTS_NO_RECALL_MOUNT = 10801;
  static constexpr int TTS_NO_CAN_BUM_ROLE = 10802;
  static constexpr int TTS_NO_INTERACTION_RECORD = 10803;
  static constexpr int TTS_LEAVE_DROP = 10804;
  static constexpr int TTS_INTERACTION_GAIN = 10805;
  static constexpr int TTS_SERVER_NAME = 10806;
  static constexpr int TTS_COLLECT_MANURE = 10807;
  static constexpr int TTS_HIT_COOLING_TIME = 10808;
  static constexpr int TTS_FEED_PROTECTION = 10814;
  static constexpr int TTS_FEED_FORAGE = 10815;
  static constexpr int TTS_MOUNT_FENCE = 10816;
  static constexpr int TTS_UNDER_PROTECTION = 10817;

  // What the tests read.
  Menu CurrentMenu() const { return mMenu; }
  const std::vector<std::string>& Spoken() const;
  int Page() const { return mPage; }
  int ChosenPosition() const { return mTroughPosition; }

  // The server second from which a mount hit at `byBeatenMs` may free-load again.
  static std::int64_t CoolingUntil(std::int64_t byBeatenMs, std::int64_t coolingMs);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override {
    return mMenu != Menu::InteractionReward && mMenu != Menu::Driving;
  }
  void OnStepBack() override;

 private:
  void toLevel(Menu level);
  void buildMenu();
  void buildFeedTroughs();
  void buildDineRoles();
  void buildDineRoleTypes();
  void buildOpenTrough();
  void buildIdleMounts(Menu level);
  void buildFeedTypes();
  void buildBumList();
  void buildRecallList(bool fromRecall);
  void buildInteraction();
  void buildProtection();
  void fillGrid(const std::vector<std::string>& shown, int index);
  void fillBars(const std::vector<std::string>& shown, int index, bool paged);
  void tips();
  bool protectedNow() const;
  std::string roleText(const role::msg::OtherRoleInfo& role, bool tts) const;
  static std::string spokenName(const role::msg::OtherRoleInfo& role);
  std::string recordText(const mount::msg::InteractionRecordingInfo& r, bool tts) const;
  const mount::msg::MsgFeedingTroughInfo* chosenTrough() const;
  void afterSpeech(int textId, std::function<void()> then);
  void afterDrive();

  void OnTouchSelect(int index);
  void OnDoubleTap();
  void menuDoubleTap();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers();
  // Turns the records, trough or free-loader list one page forward or back.
  bool turnPage(int step);
  void OnMountDrive(bool hit);
  void OnSystemTime();
  void OnReward(const mount::msg::SMountInteractionReceiveReward& msg);
  void OnRewardTaken();
  engine::Routine tipsAfterNotice();
  void OnMountLeave();
  engine::Routine playMountAudio(int audioId, int textId);

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0, mFeedTroughIndex = 0, mDineRoleIndex = 0, mDineRoleTypeIndex = 0;
  int mCanFeedIndex = 0, mBumRoleIndex = 0, mRecallIndex = 0, mInteractionIndex = 0;
  int mFeedRangeIndex = 0;
  int mPage = 0, mPageNum = 0;
  bool mFirstInPage = true;
  int mTroughPosition = 0;
  int mBumEntry = -1;
  // The idle mount chosen for feeding (its sequence id).
  std::string mFeedMountSeqId;
  const cfg::FeedingTroughCfg* mFeedingTroughCfg = nullptr;
  AudioPtr mAudio;

  std::map<int, MenuType> mDic2MenuTypes;
  std::vector<std::string> mMenuTypeTxt, mMenuTypeTts;
  std::vector<std::string> mDineRoleTypeTxt, mDineRoleTypeTts;
  std::vector<std::string> mListTxt, mListTts;  // the bar level on show
  std::vector<std::string> mInfoTxt, mInfoTts;  // the info box (one text each)
  std::vector<mount::msg::DineRoleInfo> mDineRoleInfos;
  std::vector<mount::msg::MountInfo> mCanFeedInfos, mRecallInfos;
  std::vector<mount::msg::DineRoleInfo> mBumRoleList;
  std::vector<mount::msg::InteractionRecordingInfo> mInteractionRecordingInfos;

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
};

}  // namespace mounts
