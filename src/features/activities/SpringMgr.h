#pragma once
// SpringMgr: the client's copy of the hot spring. It keeps what the server sends (the springs
// and whether they are open, the free pits per spring, who soaks in which pit of the watched
// spring, the own spring, pit, time and counts, the challenge records, the interaction running),
// checks the requests with local preconditions (a refused one is logged, sent nowhere and its
// reason returned, for the panels to speak), sends every request of spring.msg and turns each
// server message into state, speech, queued pop-ups and SpringEvents raises (and the hub's
// SpringEvent for the instance-map menu).
//
// Its one timer repeats the interaction sound: started by the server's interaction sound id,
// first after 1 s and then every 34 s, while an interaction runs. A second interaction sound
// cancels the running timer before it starts its own.
//
// Deadlines count whole seconds of the real-time clock since start-up. Other roles' names are
// spoken with their sound markers neutralised. The state is forgotten at a logout and on a
// change of role. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "engine/Event.h"
#include "features/activities/SpringMsg.h"

namespace cfg {
struct SpringConstantCfg;
}

namespace activities {

// The hot spring's answers, for its panels.
class SpringEvents {
 public:
  // The pit map was replaced (a detail arrived).
  static engine::Event<> OnSpringRoleInfo;
  // The state of held pits changed.
  static engine::Event<> OnSpringPitState;
  // The free pit counts arrived.
  static engine::Event<> OnOpenPanel;
  static engine::Event<const spring::msg::SSpringChallenge&> OnSpringChallenge;
  static engine::Event<const spring::msg::SEnterSpring&> OnEnterSpring;
  // Another role entered a pit, or left one the manager held for it.
  static engine::Event<> OnOtherRoleChange;
  static engine::Event<int> OnSInviteInteraction;
  static engine::Event<int> OnSAcceptInteraction;
  // The answer to an item used on one pit.
  static engine::Event<const spring::msg::SSpringPit&> OnSSpringPit;
  static void Reset();
};

class SpringMgr {
 public:
  // Spoken texts (strings table ids).
  static constexpr int TTS_CHALLENGE_WIN = 5911;
  static constexpr int TTS_CHALLENGE_LOSE = 5912;
  static constexpr int TTS_BE_CHALLENGE_LOSE = 5913;
  static constexpr int TTS_BE_CHALLENGE_WIN = 5914;
  static constexpr int TTS_LEAVE_SPRING = 5904;
  static constexpr int TTS_BE_LEAVE_SPRING = 5928;
  static constexpr int TTS_ALLSKY = 5967;
  static constexpr int TTS_OPP_ACCEPT_INTER = 5975;
  static constexpr int TTS_STOP_OPPLEAVE = 5976;
  static constexpr int TTS_STOP_MYLEAVE = 5977;
  static constexpr int TTS_STOP_MYPOLLUTE = 5978;
  static constexpr int TTS_STOP_OPPPOLLUTE = 5979;
  static constexpr int TTS_STOP_ALLPOLLUTE = 5980;
  static constexpr int TTS_STOP_OPPBATTLE = 5981;
  static constexpr int TTS_STOP_MYBATTLE = 5982;
  static constexpr int TTS_STOP_TIMEOUT = 5983;
  static constexpr int TTS_STOP_MYBATTLELOSE = 5987;
  static constexpr int TTS_STOP_OPPBATTLELOSET = 5988;
  // The interaction sound's first delay and period, in seconds.
  static constexpr float kInterAudioDelay = 1;
  static constexpr float kInterAudioPeriod = 34;
  static constexpr const char* kChatPanel = "HotSpringChatPanel";
  static constexpr const char* kInterPanel = "SpringInterPanel";

  // Why a request was refused locally.
  enum class Refusal {
    None,
    InAnotherSpring,
    NotFromNormalMap,
    InTeam,
    IllegalLevel,
    NoOneInPit,
    StillHaveChallengeTimes,
    NoChallengeItem,
    NotInSpring,
  };

  // The own role's spring: free counts left, and its spring and pit (0 and -1: none).
  struct RoleSpring {
    int leftTime = 0;
    int leftChallengeTimes = 0;
    int leftInteractionTimes = 0;
    int springCfgId = 0;
    int pit = -1;
  };

  static SpringMgr& Instance();
  // Adds the handlers of the 28 server messages.
  void Init();
  // Back to the state at construction, handlers left and the timer cancelled (tests).
  static void Reset();
  // Forgets the role's spring state (logout, change of role); the handlers stay.
  void ClearRoleState();

  // Requests.
  void SpringOpenPanel();
  void SpringDetail(int springCfgId);
  void SpringDetailOut();
  Refusal EnterSpring(int springCfgId, int pit);
  Refusal LeaveSpring();
  Refusal SpringChallenge(int springCfgId, int pit, bool useItem);
  void SpringChat(const std::string& url);
  void SpringBattleTalk(const std::string& url);
  void GetSpringCurReward();
  void InviteInteraction(int springCfgId, int pit, bool useItem);
  void AcceptInteraction(bool useItem, int springCfgId, std::int64_t inviteRoleId);
  void SpringPit(int springCfgId, int pit, int itemId);
  void SpringAllPit(int springCfgId, int itemId);
  void SpirngInterRecord();

  // Queries.
  const spring::msg::SpringInfo* GetSpringInfo(int springCfgId) const;
  // The free pits of a spring the last count listed (0 for another).
  int GetSpringLeftPitNum(int springCfgId) const;
  static const cfg::SpringConstantCfg* GetSpringConstantCfg();
  int GetLeftTime() const { return NewLeftTime; }
  // The seconds left of the current stay (negative past its deadline).
  int GetAllTime() const;
  const RoleSpring& GetRoleSpring() const { return mRoleSpring; }
  const std::map<int, spring::msg::SpringRoleInfo>& GetRoleInfoLsit() const {
    return mDicSpringPit2RoleInfo;
  }
  const std::vector<spring::msg::SpringRecordRoleInfo>& GetSpringRecordRoleInfos() const {
    return mSpringRecordRoleInfos;
  }
  const std::map<int, spring::msg::SpringInfo>& GetSpringInfos() const { return mDicSpringInfos; }
  // Shows the spring's voice talk strip on a hot spring map, hides it on any other.
  void ShowSpringChatPanelIfCan();
  bool IsIntering() const { return isIntering; }
  int ReduceTime() const { return mReduceTime; }
  const std::string& InteractionName() const { return mInteractionName; }
  const std::string& InteractionNamePinyin() const { return mInteractionNamePinyin; }
  // A name of another role, spoken with its sound markers neutralised.
  static std::string SpokenName(const std::string& name, const std::string& pinyin);
  // The spoken reward of a drop.
  static std::string SpokenReward(const drop::msg::TotalDropInfo& drop);

  int NewLeftTime = 0;

  // The server messages.
  void OnSSpringsTime(spring::msg::SSpringsTime& msg);
  void OnSSprings(spring::msg::SSprings& msg);
  void OnSSpringDetail(spring::msg::SSpringDetail& msg);
  void OnSSpringOpen(spring::msg::SSpringOpen& msg);
  void OnSSpringClose(spring::msg::SSpringClose& msg);
  void OnSEnterSpring(spring::msg::SEnterSpring& msg);
  void OnSLeaveSpring(spring::msg::SLeaveSpring& msg);
  void OnSSpringChallenge(spring::msg::SSpringChallenge& msg);
  void OnSSpringChallengeResult(spring::msg::SSpringChallengeResult& msg);
  void OnSSpringBeChallengedResult(spring::msg::SSpringBeChallengedResult& msg);
  void OnSSpringTalk(spring::msg::SSpringTalk& msg);
  void OnSSpringBattleTalk(spring::msg::SSpringBattleTalk& msg);
  void OnSEnterSpringOther(spring::msg::SEnterSpringOther& msg);
  void OnSLeaveSpringOther(spring::msg::SLeaveSpringOther& msg);
  void OnSSpringOpenPanel(spring::msg::SSpringOpenPanel& msg);
  void OnSSpringLeftPitNumChanged(spring::msg::SSpringLeftPitNumChanged& msg);
  void OnSSpringCurReward(spring::msg::SSpringCurReward& msg);
  void OnSInviteInteraction(spring::msg::SInviteInteraction& msg);
  void OnSBeInvitedInteraction(spring::msg::SBeInvitedInteraction& msg);
  void OnSAcceptInteraction(spring::msg::SAcceptInteraction& msg);
  void OnSInteractionStop(spring::msg::SInteractionStop& msg);
  void OnSSpringPit(spring::msg::SSpringPit& msg);
  void OnSSpringAll(spring::msg::SSpringAll& msg);
  void OnSSpringChangeState(spring::msg::SSpringChangeState& msg);
  void OnSAllSpringChangeState(spring::msg::SAllSpringChangeState& msg);
  void OnSSpringSkyReward(spring::msg::SSpringSkyReward& msg);
  void OnSSpringAudio(spring::msg::SSpringAudio& msg);
  void OnSSpringInterRecord(spring::msg::SSpringInterRecord& msg);

 private:
  SpringMgr() = default;
  void removeHandlers();
  void skyAudioDown();
  void stopInterAudio();
  static int SecondsSinceStart();

  std::map<int, spring::msg::SpringInfo> mDicSpringInfos;
  std::map<int, int> mDicSpringLeftPitNums;
  std::map<int, spring::msg::SpringRoleInfo> mDicSpringPit2RoleInfo;
  std::vector<spring::msg::SpringRecordRoleInfo> mSpringRecordRoleInfos;
  RoleSpring mRoleSpring;
  int mLeftTime = 0;
  int mReduceTime = 0;
  std::string mInteractionName;
  std::string mInteractionNamePinyin;
  bool isIntering = false;
  int interAudioTimeId = 0;
  AudioPtr mAudioInter;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace activities
