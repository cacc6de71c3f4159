#pragma once
// ElectionPanel: the server election by ear. The main menu's running activities open it while
// the election may be shown. Its top menu tells the election's description and leads into the
// ranking, ten candidates to a page; for one candidate the player votes with each of the
// election's vote options, hears the candidate's leading voters (and from one of them opens the
// voter's information or asks the voter to be a friend), plays the candidate's recorded slogan
// when the election has a slogan address, opens the candidate's information or asks the
// candidate to be a friend.
//
// The server decides every vote and grants its reward; the panel checks the vote option's item
// in the bag and the secondary password before the manager sends a vote, and speaks the reward of
// every counted vote, also of one for a candidate the shown page does not hold.
//
// The slogan is fetched over HTTP (the address policy of the engine's HTTP layer, a body cap and
// a time-out) each time it is chosen and plays on the panel's own 2D source; a slogan that cannot
// be fetched, decoded or played in time is said and the candidate's menu comes back.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "features/minigames/election/ElectionMsg.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct ElectionCfg;
}

namespace engine {
class AudioSource;
}

namespace minigames {

class ElectionPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ElectionPanel";
  ElectionPanel();
  ~ElectionPanel() override;

  static constexpr int TTS_MENU_DESC = 6001;
  static constexpr int TTS_MENU_RANK = 6002;
  static constexpr int TTS_SUB_MENU_VOTE = 6003;
  static constexpr int TTS_CANDIDATE_INFO = 6004;
  static constexpr int TTS_SUB_MENU_TOP_THREE = 6005;
  static constexpr int TTS_SUB_MENU_SLOGON = 6006;
  static constexpr int TTS_NO_VOTE_ITEM = 6007;
  static constexpr int TTS_YOUR_VOTE = 6008;
  static constexpr int TTS_NO_VOTE = 6009;
  static constexpr int TTS_VOTE_CLOSED = 6010;
  static constexpr int TTS_ELECTION_CLOSED = 6011;
  static constexpr int TTS_VOTE_SUCCESS = 6012;
  static constexpr int TTS_TOP_THREE_VOTE_INFO = 6013;
  static constexpr int TTS_CANDIDATE_TITLE = 6014;
  static constexpr int TTS_NO_VOTER = 6015;
  static constexpr int TTS_NO_VOTE_ITEM_TIP = 6016;
  static constexpr int TTS_VOTE_ITEM_NUM_TIP = 6017;
  static constexpr int TTS_SHOW_INFO = 1718;
  static constexpr int TTS_ADD_FRINEND = 1719;
  static constexpr int TTS_NOT_FRIEND = 1725;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  static constexpr int TTS_ALREADY_FRIEND = 1953;
  // The secondary password awaits verification: a double tap asks for it.
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  // The slogan could not be fetched or played.
  static constexpr int TTS_SLOGON_FAILED = 21000;

  static constexpr int MENU_LEVEL = 2;
  static constexpr int SUB_MENU_LEVEL = 3;
  static constexpr int THREE_SUB_MENU_LEVEL = 5;
  static constexpr int kPageSize = 10;

  // The slogan's fetch: the longest recording accepted, and how long the answer and the whole
  // fetch may take (the panel's own wait on the frame clock ends it too).
  static constexpr std::int64_t kSlogonMaxBytes = 4 << 20;
  static constexpr int kSlogonAnswerTimeoutMs = 10000;
  static constexpr int kSlogonTotalTimeoutMs = 20000;
  static constexpr double kSlogonWaitSeconds = 20;

  enum class Stage {
    Menu = 0,
    CandidateList = 1,
    Vote = 2,
    Voting = 3,
    TopThree = 4,
    PlaySlogon = 5,
    ThreeSub = 6,
    // A vote waits for the secondary password: a double tap asks for it, a swipe up goes back.
    VerifyPassword = 7,
  };
  enum Menu { Desc = 0, Rank = 1 };
  enum SubMenu {
    Vote1 = 0,
    Vote2 = 1,
    Vote3 = 2,
    TopThree = 3,
    Slogon = 4,
    ShowInfo = 5,
    AddFriend = 6
  };
  enum ThreeSubMenu { ThreeShowInfo = 0, ThreeAddFriend = 1 };

  // The slogan's address of a candidate: the election's address, the role id and ".ogg".
  static std::string SlogonUrl(const std::string& base, std::int64_t candidateRoleId);
  // Puts the player's votes into the candidate's leading voters (three at most): replaced when
  // listed, added while fewer than three are, else in place of the one with the fewest votes
  // (the first met on a tie) when that one has fewer.
  static void PutVoter(std::map<std::int64_t, operation::election::msg::VoterInfo>& voters,
                       const operation::election::msg::VoterInfo& me);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Stage CurStage() const { return mStage; }
  int Page() const { return mPage; }
  const std::vector<SubMenu>& CandidateMenu() const { return mListSubMenu; }
  const std::vector<operation::election::msg::CandidateInfo>& Candidates() const {
    return mListCandidateInfo;
  }
  const std::vector<operation::election::msg::VoterInfo>& Voters() const { return mListVoterInfo; }
  bool SlogonPlaying() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;
  void OnStepBack() override;

 private:
  void OnTouchSelect(int idx);
  void OnDoubleTap();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnElectionRank(const operation::election::msg::SElectionRank& msg);
  void OnElectionVote(const operation::election::msg::SElectionVote& msg);
  void OnInviteResult(int result);

  void initSubMenu();
  void showMenu();
  void showSubMenu();
  void showThreeSub();
  void showCandidates();
  void showVoters();
  std::string tipText() const;
  void tips();
  void voteDoubleTap();
  void vote(int voteCfgId);
  void topThree();
  void inviteFriend(std::int64_t roleId);
  void showInfo(std::int64_t roleId);
  // Back to the candidate's menu at its kept selection, its heading and tip spoken.
  void backToVote();
  // The grid again and the stage Vote once the speech has ended (after a vote's answer or a
  // friend's).
  void voteAfter(const TTSInfoPtr& info);
  engine::Routine playSlogon(std::int64_t candidateRoleId);
  void slogonFailed(const std::string& why);
  void stopSlogon();
  void makeAudioPlayer();
  void destroyAudioPlayer();
  const operation::election::msg::CandidateInfo* candidate() const;

  bool mFirstTime = true;
  Stage mStage = Stage::Menu;
  std::vector<Menu> mListMenu{Desc, Rank};
  int mMenuIndex = 0;
  std::vector<SubMenu> mListSubMenu;
  int mSubMenuIndex = 0;
  std::map<SubMenu, int> mDicSubMenu2VoteCfgId;
  std::shared_ptr<operation::election::msg::ElectionInfo> mElectionInfo;
  const cfg::ElectionCfg* mElectionCfg = nullptr;
  int mPage = 0;
  int mCandidateIndex = 0;
  std::vector<operation::election::msg::CandidateInfo> mListCandidateInfo;
  // Role id to its place in mListCandidateInfo.
  std::map<std::int64_t, std::size_t> mDicCandidateInfo;
  std::vector<operation::election::msg::VoterInfo> mListVoterInfo;
  int mVoterIndex = 0;
  std::vector<ThreeSubMenu> mListThreeSub;
  int mThreeSubIndex = 0;
  engine::SceneObject* mAudioPlayer = nullptr;
  std::unique_ptr<engine::AudioSource> mAudioSource;
  std::shared_ptr<engine::HttpCall> mSlogonCall;
};

}  // namespace minigames
