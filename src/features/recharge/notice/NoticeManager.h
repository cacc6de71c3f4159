#pragma once
// NoticeManager: the client's end of notice.msg.
//   - It holds the system notices the server broadcasts (SNoticeAdd) in a short list bounded in
//     number (maxNum) and in age (maxTime) by the first cfg.NoticeCfg row; each arrival raises
//     the notice reminder. The notice panel lists, likes and thins the list out.
//   - It tracks the chances to be rewarded for liking a notice: the server's count (SNoticeInfo)
//     plus one per addRewardTime seconds since that report, at most maxRewardNum.
//   - It speaks the error codes with which the server refuses requests (SNoticeErrorMessage);
//     four codes raise an event of the mounts or the invitations before the speech.
//   - It queues spoken broadcasts (SNoticeTTS) as notice pop-ups and passes the running treasure
//     hunt on (SNoticeMessage).
//   - It mirrors the server time on demand for the feeding trough (CGetSystemTime).
//
// Ids of held notices count from 1 for the process and are never reused. Times are the real
// time since start-up in seconds. Without a cfg.NoticeCfg row the bounds keep nothing (logged
// once at Init): every notice expires at its own arrival and no chance is counted.
//
// The notices, the chances and the server time belong to the session: they are cleared on
// logout and on a change of role (ClearRoleState), so a new role hears none of the last one's.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/recharge/notice/NoticeMsg.h"

// NoticeEvents: raised by the notice module.
class NoticeEvents {
 public:
  // The reward of a like (SNoticeReward's drop); the notice panel joins it while shown.
  static engine::Event<const drop::msg::DropInfo&> OnReward;
  // A notice has been stored and the list trimmed (its id).
  static engine::Event<int> OnNoticeAdd;
  static void Reset();
};

class NoticeManager {
 public:
  // A held notice.
  struct Notice {
    std::string content;
    std::string pinyin;
    double time = 0;  // real time of its arrival
    int id = 0;
  };
  // One row of the error-code table: the code, its text id.
  struct ErrorText {
    std::int32_t code;
    int textId;
  };

  static NoticeManager& Instance();
  // Keeps the first cfg.NoticeCfg row and becomes the only handler of the family's seven server
  // messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the notices, the chances and the server time (the ids keep counting).
  void ClearRoleState();

  // --- State -----------------------------------------------------------------------------
  double TimeAfterCount() const { return mTimeAfterCount; }
  double StartTime() const { return mStartTime; }
  int LeftRewardTimes() const { return mLeftRewardTimes; }
  int SystemTime() const { return mSystemTime; }
  const std::vector<Notice>& noticeList() const { return mNoticeList; }
  const Notice* GetNotice(int id) const;
  int MaxTime() const { return mMaxTime; }
  int MaxNum() const { return mMaxNum; }

  // --- Operations ------------------------------------------------------------------------
  // The reward chances left now.
  int getLeftRewardTimes() const;
  // Asks for the reward of a like when a chance is left and a notice is held; false (nothing
  // sent) otherwise.
  bool reward();
  // Drops the expired notices from the front.
  void removeOutOfTime();
  // Drops the notices with these ids; the others keep their order.
  void removeNotice(const std::set<int>& hasreaded);
  // Asks for the server time (no reply awaited behind the waiting panel).
  void GetSystemTime();

  // The text id of an error code; 0 for a code the table does not hold.
  static int ErrorTextId(std::int32_t code);
  static const std::vector<ErrorText>& ErrorTexts();

  // --- Handlers --------------------------------------------------------------------------
  void onSNoticeAdd(const notice::msg::SNoticeAdd& msg);
  void onSNoticeInfo(const notice::msg::SNoticeInfo& msg);
  void onSNoticeReward(const notice::msg::SNoticeReward& msg);
  void onSNoticeTTS(const notice::msg::SNoticeTTS& msg);
  void OnSNoticeErrorMessage(const notice::msg::SNoticeErrorMessage& msg);
  void OnSGetSystemTime(const notice::msg::SGetSystemTime& msg);
  void OnSNoticeMessage(const notice::msg::SNoticeMessage& msg);

 private:
  static double Now();
  void removeHandlers();

  double mTimeAfterCount = 0;
  double mStartTime = 0;
  int mLeftRewardTimes = 0;
  int mSystemTime = 0;
  std::vector<Notice> mNoticeList;
  int mNoticeId = 1;
  // The bounds of the first cfg.NoticeCfg row (all 0 without one: nothing is kept).
  int mMaxTime = 0;
  int mMaxNum = 0;
  int mAddRewardTime = 0;
  int mMaxRewardNum = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
