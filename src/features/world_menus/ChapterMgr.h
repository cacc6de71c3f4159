#pragma once
// ChapterMgr: the client's model of chapters, the team story instances played on maps of their
// own, each a cfg::ChapterCfg row with a list of levels (difficulty stages, addressed by a
// zero-based level index). It keeps the entries left per chapter as the server last told them,
// which chapter and level the role is in, checks a team leader's start before sending it,
// sends the leave request, and turns the server's finish notice into a queued pop-up
// (ChapterFinishViewContext) whose title and speech name the chapter's activity and the level.
//
// The chapter screen (ChapterPanel) hears what happened through ChapterEvent; other features
// ask through the hub (hub::Chapters(), installed by this row's Install).
//
// A start counts only when the server's answer names nobody and says Normal: an answer that
// says NeedMoreMember (or a code this client does not know) is a refusal and changes nothing.
// A start the model refuses itself says why (StartResult), so the caller can speak it; the
// log line is written as well.
//
// Six chapters are known by cfg::Consts values; each has a function gate and an activity whose
// names stand for the chapter in every text (FindChapter).
//
// ClearRoleState forgets the entries left and the started chapter (logout, change of role).
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/world_menus/ChapterMsg.h"

namespace world_menus {

// What the chapter model tells the chapter screen. Panels join while shown.
class ChapterEvent {
 public:
  // The answer to a start: to the leader on a start, to every receiver on a refusal.
  static engine::Event<const chapter::msg::SStartChapter&> OnChapterStarted;
  // (chapterCfgId, leftTimes)
  static engine::Event<int, int> OnChapterLeftTimesChanged;
  static engine::Event<> OnLeaveChapter;
  // Empties the lists (tests).
  static void Reset();
};

// The finish pop-up's texts: shown and spoken. Empty until set.
struct ChapterFinish {
  std::string title;
  std::string tts;
};

class ChapterMgr {
 public:
  static constexpr int TTS_CHAPTER_OVER = 3209;
  static constexpr int TTS_LEVEL_ONE = 3216;
  static constexpr int TTS_LEVEL_TWO = 3217;
  static constexpr int TTS_LEVEL_THREE = 3218;
  static constexpr int TTS_LEVEL_FOUR = 3219;
  static constexpr int TTS_LEVEL_FIVE = 3220;
  static constexpr int TTS_LEVEL_SIX = 3222;
  static constexpr int TTS_LEVEL_SEVEN = 3223;
  static constexpr int TTS_LEVEL_EIGHT = 3224;
  static constexpr int TTS_LEVEL_NINE = 3225;
  static constexpr int TTS_LEVEL_TEN = 3226;
  static constexpr int TTS_LEVEL_ELEVEN = 3227;

  // One of the six chapters the client knows: its id (a cfg::Consts value), its function gate
  // (cfg::Function), its activity (cfg::ActivityType) and how many level indices, from 0, have
  // finish texts.
  struct KnownChapter {
    int chapterCfgId = 0;
    int function = 0;
    int activityType = 0;
    int finishLevels = 0;
  };
  // The known chapter with that id, the first in table order (KING_HOUSE, SET_UP_MENPAI,
  // WOLF_CAVE, ShanMo_UP_LvZhou, JingZhong_UP_HuanJing, FuQi_UP_FuBen); false for another id.
  static bool FindChapter(int chapterCfgId, KnownChapter& out);
  // The text id of a level's ordinal (index 5 is 3222); 0 outside 0..10.
  static int LevelOrdinal(int chapterLevelIndex);

  // Why a start was refused before anything was sent.
  enum class StartRefusal {
    None,            // sent
    NoSuchLevel,     // no chapter row, or the index is outside its levels
    NotOpen,         // the function is closed or the role's level is below the level's limit
    NoTeam,          // the role is in no team
    NotLeader,       // the role does not lead its team
    NeedMoreMember,  // the team holds fewer than 2
    LeaderLevelLow,  // the role's level is below the level's limit
    MemberLevelLow,  // a member's level is below it (memberRoleId names the first)
  };
  struct StartResult {
    StartRefusal refusal = StartRefusal::None;
    std::int64_t memberRoleId = 0;
    bool Sent() const { return refusal == StartRefusal::None; }
  };

  static ChapterMgr& Instance();
  // The row's Install: the chapter model answers the hub's chapter questions (hub::Chapters()).
  static void Install();

  // Adds the model's handler to SChapter, SStartChapter, SLeaveChapter, SChapterTimesChanged and
  // SChapterFinished, in that order (never replacing others).
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the entries left and the started chapter.
  void ClearRoleState();
  // Both of the above (tests).
  void Reset();

  // --- Requests ----------------------------------------------------------------------------
  // Checks in order (level index, open, team, leader, members, the leader's level, each
  // member's level) and sends CStartChapter; the first failing check is logged and returned.
  // The entries left and a chapter already started are the chapter screen's checks.
  StartResult StartChapter(int chapterCfgId, int chapterLevelIndex);
  // Sends CLeaveChapter; false (logged) when the role is in no chapter.
  bool LeaveChapter();

  // --- Queries -----------------------------------------------------------------------------
  // The chapter's gate (when it is a known chapter) is open and the role's level reaches the
  // level's limit; false for a chapter without a row or a level index outside its levels.
  bool IsChapterOpened(int chapterCfgId, int chapterLevelIndex) const;
  // The entries left as the server told them (lowered by one by a start); 0 for a chapter the
  // server never named.
  int GetChapterLeftTimes(int chapterCfgId) const;
  int StartedChapterCfgId() const { return mStartedChapterCfgId; }
  void StartedChapterCfgId(int id) { mStartedChapterCfgId = id; }
  int StartedChapterLevelIndex() const { return mStartedChapterLevelIndex; }
  void StartedChapterLevelIndex(int index) { mStartedChapterLevelIndex = index; }
  // The finish texts of a chapter's level (empty for an unknown chapter or a level without
  // finish texts).
  static ChapterFinish FinishTexts(int chapterCfgId, int chapterLevelIndex);

  // --- Handlers ----------------------------------------------------------------------------
  void OnSChapter(const chapter::msg::SChapter& msg);
  void OnSStartChapter(const chapter::msg::SStartChapter& msg);
  void OnSLeaveChapter(const chapter::msg::SLeaveChapter& msg);
  void OnSChapterTimesChanged(const chapter::msg::SChapterTimesChanged& msg);
  void OnSChapterFinished(const chapter::msg::SChapterFinished& msg);

 private:
  ChapterMgr() = default;

  int mStartedChapterCfgId = 0;
  int mStartedChapterLevelIndex = 0;
  std::map<int, int> mDicLeftTimes;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace world_menus
