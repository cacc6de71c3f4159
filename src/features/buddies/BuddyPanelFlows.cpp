// The buddy panel's request flows: choosing the fighting buddies, raising a star and making
// wishes; their answers, the buddies' voices and the sounds that go with them.

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyPanel.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"

namespace buddies {

namespace {

using M = BuddyPanel::Menu;
using Pre = buddy::msg::SPreBuddyWish;

BuddyMgr& Mgr() {
  return BuddyMgr::Instance();
}

// Clamps a negative count before it is spelled, so N(-3) gives the same text as N(0).
std::string N(long long v) {
  return Utils::GetNumberTTSText(std::to_string(v < 0 ? 0 : v));
}

// Checks for a running guide itself, so the audio routines can call it without asking first.
void ContinueGuide() {
  if (hub::Guide().IsGuiding()) hub::Guide().Continue();
}

// SpeakThen registers its wait for the end of a speech under this one name, whichever flow asked
// for it.
constexpr const char* kSpeechRoutine = "speech";

}  // namespace

// --- Orders and counts -------------------------------------------------------------------

bool BuddyPanel::UpStarBefore(int x, int y) {
  // One key per buddy, compared in order: can rise with enough tokens, can rise, cannot; then
  // fighting first, higher quality, higher level, lower id.
  auto key = [](int id) {
    // Either pointer may be null; the key below then counts quality or level as 0.
    const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(id);
    const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(id);
    const Tokens tokens = TokensOf(id);
    // TokensOf leaves need empty when no further star can be reached or the buddy is not owned,
    // and rank 2 puts such buddies last.
    const int rank = !tokens.need ? 2 : tokens.Enough() ? 0 : 1;
    // Tuples compare in ascending order, so quality and level are negated: quality 5 becomes -5
    // and comes before -3. The id at the end decides between buddies that are otherwise equal, so
    // two different buddies never tie.
    return std::tuple{rank, Mgr().isBuddyFight(id) ? 0 : 1, -(row ? row->quality : 0),
                      -(info ? info->level : 0), id};
  };
  return key(x) < key(y);
}

// Works out the next choice of wishes from f free and c paid ones, with F and C as their limits,
// and changes no panel state. The third result is 0 for an accepted step, or the text id of the
// refusal with the counts unchanged. With F = 2 and C = 5, small steps right go from (1, 0) to (2,
// 0) and then to (2, 1).
BuddyPanel::WishCounts BuddyPanel::StepWishes(int f, int c, int F, int C, bool right, bool big) {
  const int total = f + c;
  if (right) {
    // A step up is refused both at one request's most and when the day's free and paid wishes are
    // all chosen.
    if (total >= kMaxWishes || total >= F + C) return {f, c, TTS_MAX_BUDDYWISH_TIMES};
    if (!big) {
      if (f < F)
        ++f;
      else if (c < C)
        ++c;
      return {f, c, 0};
    }
    // a is the number of free wishes this step adds; paid ones fill only what is left of the big
    // step. If the step were 10, f = 1, c = 0, F = 4 and C = 20 would give a = 3, f = 4 and c = 7,
    // within the cap.
    int a = 0;
    if (f < F) {
      // The free wishes first, never above one request's most.
      const int nf = std::min(F, kMaxWishes);
      a = nf - f;
      f = nf;
      // The free wishes are taken whole, so they alone can add a full big step or more; then no
      // paid one joins them.
      if (a >= kBigWishStep) return {f, c, 0};
    }
    // The outer max keeps c from falling when fewer paid wishes are left than are already chosen.
    c += std::max(0, std::min(kBigWishStep - a, C - c));
    // When the sum passes the cap, the paid count gives way and the free count stays.
    if (f + c > kMaxWishes) c = std::max(0, kMaxWishes - f);
    return {f, c, 0};
  }
  if (!big) {
    // A request holds at least one wish, so a total of 1 cannot be lowered.
    if (total < 2) return {f, c, TTS_MIN_BUDDYWISH_TIMES};
    if (c > 1)
      --c;
    else if (f > 1)
      --f;
    return {f, c, 0};
  }
  // From a total within one big step the choice drops straight to the smallest request: one free
  // wish if there is one, otherwise one paid.
  if (total <= kBigWishStep) return F < 1 ? WishCounts{0, 1, 0} : WishCounts{1, 0, 0};
  if (c > kBigWishStep) c -= kBigWishStep;
  return {f, c, 0};
}

// --- Speech and sound --------------------------------------------------------------------

void BuddyPanel::SpeakThen(const std::string& text, std::function<void()> then) {
  TTSInfoPtr info = SpeakTip(text);
  // A refused or empty speech never reports an end worth waiting for: go on at once.
  if (!info || text.empty() || (info->finished && !info->succeed)) {
    // Here the continuation runs inside this call, before SpeakThen returns, so callers must have
    // set their stage beforehand.
    then();
    return;
  }
  AfterSpeech(kSpeechRoutine, std::move(info), std::move(then));
}

// Takes the result of a request that has already been made. Success marks the panel as awaiting an
// answer; failure logs the method's name, clears the mark and calls giveBack, which restores a
// stage and speaks the refusal text ahead of that stage's own tip.
bool BuddyPanel::Sent(bool sent, const char* method,
                      const std::function<void(const std::string&)>& giveBack, int function) {
  if (sent) {
    // OnSetFightBuddies relies on this mark to tell an answer the panel asked for from one it did
    // not.
    mAwaiting = true;
    return true;
  }
  engine::Log::Error(std::string("[BuddyPanel.") + method + "] the request was not sent");
  mAwaiting = false;
  // The comma parts the refusal from the stage text that giveBack speaks after it.
  giveBack(shell::RefusalText(function, TTS_REQUEST_NOT_SENT) + ",");
  return false;
}

void BuddyPanel::ReleaseAudio() {
  if (!mAudio) return;
  // mAudio is emptied before the sound is stopped, so a repeated call finds nothing left to
  // release.
  AudioPtr sound = std::move(mAudio);
  mAudio.reset();
  if (!sound->Released) sound->Stop();
  if (AudioController* ac = AudioController::Instance()) ac->Release(sound);
}

// Ends the sound, the speech and the routine of an upgrade together, so that OnUpgradeBuddyStar
// can start the routine again.
void BuddyPanel::stopUpStarAudio() {
  ReleaseAudio();
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  StopRoutine("upStarAudio");
}

// Works only while playTextAndAudioState is 1, which marks the voice of the ChangeFighting stage.
// The line-up confirmation runs under the same routine name without setting that state.
void BuddyPanel::stopTextAndAudio() {
  if (playTextAndAudioState != 1) return;
  ReleaseAudio();
  StopRoutine("playBuddyAudio");
  playTextAndAudioState = 0;
}

// Plays one sound from loading to its end and replaces the one the panel held. The sound is shared
// with mAudio, so ReleaseAudio can cut it off from outside. A missing controller, a missing sound
// or a failed load only ends the routine early, and the awaiting caller goes on as usual.
engine::Routine BuddyPanel::PlayOnce(int audioCfgId) {
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) co_return;
  ReleaseAudio();
  // Given back also when the routine is stopped while the sound plays.
  struct Held {
    AudioPtr sound;
    ~Held() {
      if (!sound) return;
      if (!sound->Released) sound->Stop();
      // The controller is looked up again because it may have gone while the routine was
      // suspended.
      if (AudioController* live = AudioController::Instance()) live->Release(sound);
    }
  } held{ac->Create(audioCfgId, nullptr, {}, "")};
  if (!held.sound) {
    engine::Log::Error("[BuddyPanel.PlayOnce] no sound " + std::to_string(audioCfgId));
    co_return;
  }
  mAudio = held.sound;
  co_await held.sound->WaitLoad();
  if (!held.sound->LoadFailed) {
    // Taken after the load, so that loading time does not count: a clock of 100 and a length of 3
    // put the end of the tip at 103.
    SetTipEnd(engine::Clock::RealTime() + held.sound->GetLength());
    held.sound->Play();
    co_await held.sound->WaitPlayOnce();
  }
  // Another PlayOnce may have put its own sound here during the wait, and that one must stay.
  if (mAudio == held.sound) mAudio.reset();
}

// --- Fighting buddies --------------------------------------------------------------------

void BuddyPanel::BackToFightList(const std::string& before) {
  // The list is read anew because DoubleTapChangeFight has erased the chosen buddy from the old
  // one.
  std::vector<int> owned = Mgr().GetBuddiesCfgIdList();
  if (owned.empty()) {
    BackToMenu(true, before);
    return;
  }
  mFightIndex = 0;
  EnterList(M::ChangeFight, std::move(owned), true, before);
}

// Takes the first fighting buddy. If others remain and no guide is running, nothing is sent yet
// and the panel goes on to the second choice; otherwise a line-up of one is requested at once.
void BuddyPanel::DoubleTapChangeFight() {
  const int buddy = SelectedBuddy();
  if (buddy == 0) return;
  mFirstTimeInbuddy = true;
  mSetFightList = {buddy};
  mBuddyCfgId = buddy;
  std::erase(mBuddyCfgIdList, buddy);
  const int n = static_cast<int>(mBuddyCfgIdList.size());
  const int col = ListCol();
  if (!hub::Guide().IsGuiding() && n >= 1) {
    // The erased buddy may have been the last on its page. With 4 to a page, choosing the fifth of
    // five leaves n = 4, so page 1 falls back to (4 - 1) / 4 = 0. The index is then pulled inside
    // the shorter list.
    mPage = std::min(mPage, (n - 1) / col);
    const int r = n % col;
    if (r != 0 && mFightIndex >= r) mFightIndex = r - 1;
    if (mFightIndex >= n) mFightIndex = n - 1;
    mMenu = M::ChangeFighting;
    playTextAndAudioState = 0;
    HideBoth();
    // In this stage tips() starts playBuddyAudio, which plays the chosen buddy's voice and then
    // opens FightOne with the remaining buddies.
    tips();
    return;
  }
  HideBoth();
  // OnSetFightBuddies tells a line-up of one from a line-up of two by this stage, so it is set
  // before the request.
  mMenu = M::FightOne;
  Sent(
      Mgr().SetFightBuddy(mSetFightList), "DoubleTapChangeFight",
      [this](const std::string& before) { BackToFightList(before); }, cfg::Function::GetBuddy);
}

void BuddyPanel::DoubleTapFightOne() {
  const int buddy = SelectedBuddy();
  if (buddy == 0) return;
  mFirstTimeInbuddy = true;
  mMenu = M::FightTwo;
  // The list already holds the first choice, so the request carries both buddies in the order they
  // were chosen.
  mSetFightList.push_back(buddy);
  mBuddyCfgId = buddy;
  HideBoth();
  Sent(
      Mgr().SetFightBuddy(mSetFightList), "DoubleTapFightOne",
      [this](const std::string& before) { BackToFightList(before); }, cfg::Function::GetBuddy);
}

void BuddyPanel::OnSetFightBuddies() {
  // During a guide the confirmation plays whatever the stage is and whether or not an answer was
  // awaited.
  if (hub::Guide().IsGuiding()) {
    mAwaiting = false;
    mMenu = M::changeFightOK;
    StartRoutine("playBuddyAudio", playBuddyAudio());
    return;
  }
  // An answer the panel did not ask for is not told.
  if (!mAwaiting) return;
  if (mMenu == M::FightTwo) {
    mAwaiting = false;
    mMenu = M::changeFightOk2;
    StartRoutine("playBuddyAudio", playBuddyAudio());
  } else if (mMenu == M::FightOne) {
    mAwaiting = false;
    // Must come before SpeakThen: the continuation may run at once, and playBuddyAudio picks its
    // branch from mMenu.
    mMenu = M::changeFightOK;
    SpeakThen(Utils::GetTTSText(TTS_NOT_HAVE_BUDDY),
              [this] { StartRoutine("playBuddyAudio", playBuddyAudio()); });
  }
}

// Serves two moments, told apart by the stage on entry. In ChangeFighting it plays the first
// buddy's voice and opens the second choice; in the two confirmed stages it speaks the result,
// plays the voice and returns to the menu. Any other stage ends it without effect.
engine::Routine BuddyPanel::playBuddyAudio() {
  // Copied on entry, since mMenu can change while the routine is suspended.
  const M stage = mMenu;
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(mBuddyCfgId);
  const int voice = row ? row->correctAudioCfgId : 0;
  if (stage == M::ChangeFighting) {
    if (TTSController* tts = Speech()) tts->StopSynthesis();
    RestartTipCount();
    playTextAndAudioState = 1;
    co_await PlayOnce(voice);
    // The stage moves on only after the voice has ended; the box and the tip below read it, so it
    // changes before them.
    mMenu = M::FightOne;
    mFightIndex = 0;
    mPage = 0;
    mFirstTimeInbuddy = true;
    ShowBar();
    ShowBox(true);
    fillbuddyList();
    fillBuddyInfo();
    tips();
    playTextAndAudioState = 0;
    co_return;
  }
  if (stage != M::changeFightOK && stage != M::changeFightOk2) co_return;
  RestartTipCount();
  // The confirmation with the change of the role's combat power (the new line-up counted in
  // it first), then the buddy's voice.
  hub::Role().UpdateCombat();
  const std::string text = Utils::GetTTSText(TTS_FIGHT_OK) + hub::Role().GetCombatChangeTTSText();
  TTSInfoPtr info = SpeakTip(text);
  // A refused speech is not waited for, and the voice follows directly.
  if (info && !(info->finished && !info->succeed)) co_await UntilSpoken(info);
  RestartTipCount();
  co_await PlayOnce(voice);
  ContinueGuide();
  // Choosing the first buddy shortened this list, so the full set of owned buddies is put back
  // before the menu.
  mBuddyCfgIdList = Mgr().GetBuddiesCfgIdList();
  mFightIndex = 0;
  mPage = 0;
  BackToMenu(false);
}

// --- Star upgrade ------------------------------------------------------------------------

void BuddyPanel::DoubleTapUpStar() {
  if (SelectedBuddy() == 0) return;
  HideBoth();
  mMenu = M::BuddyUpStarInfo;
  mFirstTimeInbuddy = true;
  fillBuddyInfo();
  tips();
}

// At the highest star the stage stays and only a refusal is spoken. Too few tokens lead to
// BuddyUpStarNo, which tells what is lacking. Only otherwise is the upgrade requested.
void BuddyPanel::DoubleTapUpStarInfo() {
  const int buddy = SelectedBuddy();
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(buddy);
  if (info == nullptr) return;
  if (info->star >= cfg::Consts::MAX_BUDDY_STAR) {
    Refuse(TTS_MAX_STAR);
    return;
  }
  if (!TokensOf(buddy).Enough()) {
    mMenu = M::BuddyUpStarNo;
    fillBuddyInfo();
    tips();
    return;
  }
  // The answer does not set a stage of its own: upStarAudio tells whatever mMenu holds, so the
  // success stage must already be in place.
  mMenu = M::BuddyUpStarOK;
  Sent(
      Mgr().UpgradeBuddyStar(buddy), "DoubleTapUpStarInfo",
      [this](const std::string& before) {
        mMenu = M::BuddyUpStarInfo;
        fillBuddyInfo();
        tips(before);
      },
      cfg::Function::Buddy);
}

void BuddyPanel::OnUpgradeBuddyStar(int buddyCfgId) {
  mAwaiting = false;
  // Whatever an earlier upgrade still plays or says ends here, before the routine starts again.
  stopUpStarAudio();
  StartRoutine("upStarAudio", upStarAudio(buddyCfgId));
}

engine::Routine BuddyPanel::upStarAudio(int buddyCfgId) {
  co_await PlayOnce(cfg::Consts::AUDIO_BUDDY_UP_STAR);
  ContinueGuide();
  // UpStarOk tells of mBuddyCfgId, so the buddy named in the answer is told, not the one selected
  // in the list.
  mBuddyCfgId = buddyCfgId;
  mFirstTimeInbuddy = true;
  fillBuddyInfo();
  tips();
}

// --- Wishes ------------------------------------------------------------------------------

void BuddyPanel::OpenWishes() {
  // The hindrances are tested in turn, and only the first that applies is told: being in a team,
  // owning no buddy, having no wish left.
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Refuse(TTS_IN_TEAM);
    return;
  }
  mBuddyCfgIdList = Mgr().GetBuddiesCfgIdList();
  if (mBuddyCfgIdList.empty()) {
    Refuse(TTS_NOT_BUDDY_SHUANGXIU);
    return;
  }
  // One kind of wish is enough: 0 free and 2 paid still open the list.
  if (Mgr().WishFreeTimes() < 1 && Mgr().WishCostTimes() < 1) {
    Refuse(TTS_TODAY_NO_WISH_TIMES);
    return;
  }
  mBuddyWishIndex = 0;
  EnterList(M::BuddyWish, mBuddyCfgIdList);
}

void BuddyPanel::BackToWishList(const std::string& before) {
  // The list is the owned buddies as they are now.
  std::vector<int> owned = Mgr().GetBuddiesCfgIdList();
  if (owned.empty()) {
    BackToMenu(false, before + Utils::GetTTSText(TTS_NOT_BUDDY_SHUANGXIU) + ",");
    return;
  }
  mBuddyWishIndex = 0;
  EnterList(M::BuddyWish, std::move(owned), true, before);
}

// Asks whether the selected buddy may make wishes. The stage does not change here; OnPreBuddyWish
// moves it on when the answer allows it.
void BuddyPanel::DoubleTapWish() {
  const int buddy = SelectedBuddy();
  if (buddy == 0) return;
  if (Mgr().GetBuddyInfo(buddy) == nullptr) {
    // A list from before a change of the owned buddies: it is built anew.
    engine::Log::Error("[BuddyPanel.DoubleTapWish] buddy " + std::to_string(buddy) +
                       " is not owned");
    BackToWishList(Utils::GetTTSText(TTS_REQUEST_NOT_SENT) + ",");
    return;
  }
  // The later steps of the wish flow work with this id and do not read the list's selection again.
  mWishBuddyCfgId = buddy;
  ShowBar();
  ShowBox(true);
  Sent(Mgr().PreBuddyWish(buddy), "DoubleTapWish",
       [this](const std::string& before) { tips(before); });
}

void BuddyPanel::OnPreBuddyWish(int result) {
  mAwaiting = false;
  // The wish row is found by the buddy's present step level, or by level 0 when the buddy is not
  // owned. It only supplies the limits told in the refusals below.
  const int wishId = Mgr().GetBuddyWishCfgId(mWishBuddyCfgId, [this] {
    const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(mWishBuddyCfgId);
    return info ? info->steplevel : 0;
  }());
  const cfg::BuddyWishCfg* wish = wishId >= 1 ? cfg::BuddyWishCfg::Get(wishId) : nullptr;
  switch (result) {
    case Pre::Success:
      if (Mgr().GetBuddyInfo(mWishBuddyCfgId) == nullptr) {
        engine::Log::Error("[BuddyPanel.OnPreBuddyWish] no owned buddy was asked for");
        return;
      }
      mMenu = M::SelectWishNum;
      // The choice starts at exactly one wish: 3 free ones left give (1, 0), none left give (0,
      // 1).
      mFreetimes = Mgr().WishFreeTimes() > 0 ? 1 : 0;
      mCosttimes = Mgr().WishFreeTimes() < 1 ? 1 : 0;
      HideBoth();
      ShowBox(false);
      // Makes SelectWishTip add the hint about swiping; the first accepted swipe clears it again.
      mFirstTimeInbuddy = true;
      tips();
      return;
    case Pre::NotWish:
      SpeakTip(Utils::GetTTSText(TTS_BUDDY_NOT_WISH));
      return;
    case Pre::LevelLimt:
      SpeakTip(Utils::GetTTSText(TTS_BUDDY_LEVEL_LIMIT, {N(wish ? wish->limitbuddylevel : 0)}));
      return;
    case Pre::StarLimt:
      SpeakTip(Utils::GetTTSText(TTS_BUDDY_STAR_LIMIT, {N(wish ? wish->limitbuddystar : 0)}));
      return;
    case Pre::MaxLevel:
      SpeakTip(Utils::GetTTSText(TTS_BUDDY_MAX_WISH_LEVEL));
      return;
    default:
      SpeakTip("");
      return;
  }
}

void BuddyPanel::SwipeWishNum(const engine::Gesture& gesture, bool right) {
  if (right)
    ProjectUtils::PlayAudioSwipeRight();
  else
    ProjectUtils::PlayAudioSwipeLeft();
  // A gesture whose fingerIndex is not 0 asks for the big step.
  const WishCounts next = StepWishes(mFreetimes, mCosttimes, Mgr().WishFreeTimes(),
                                     Mgr().WishCostTimes(), right, gesture.fingerIndex != 0);
  if (next.refused != 0) {
    SpeakTip(Utils::GetTTSText(next.refused));
    return;
  }
  mFreetimes = next.free;
  mCosttimes = next.cost;
  mFirstTimeInbuddy = false;
  tips();
}

void BuddyPanel::DoubleTapSelectWishNum() {
  if (Mgr().GetBuddyInfo(mWishBuddyCfgId) == nullptr) {
    engine::Log::Error("[BuddyPanel.DoubleTapSelectWishNum] buddy " +
                       std::to_string(mWishBuddyCfgId) + " is not owned");
    BackToWishList(Utils::GetTTSText(TTS_REQUEST_NOT_SENT) + ",");
    return;
  }
  const int item = cfg::Consts::BUDDY_WISH_NEED_ITEMCFGID;
  // Each paid wish needs one item and free ones need none, so a choice of free wishes alone passes
  // with an empty bag.
  if (hub::Bag().GetItemNum(item) >= mCosttimes) {
    mMenu = M::NoDouble;
    StartRoutine("BuddyWishAudioPlay", BuddyWishAudioPlay());
    return;
  }
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(item);
  SpeakThen(Utils::GetTTSText(TTS_WISH_NO_ITEM, {N(mCosttimes), row ? row->name : std::string()}),
            [this] { BackToWishList(); });
}

// The draw sound plays to its end before the wishes are requested, so the answer's speech does not
// run into it.
engine::Routine BuddyPanel::BuddyWishAudioPlay() {
  co_await PlayOnce(cfg::Consts::BUDDY_WISH_DRAW_AUDIO);
  Sent(Mgr().BuddyWish(mWishBuddyCfgId, mFreetimes, mCosttimes), "BuddyWishAudioPlay",
       [this](const std::string& before) { BackToWishList(before); });
}

void BuddyPanel::OnBuddyWish(int addexp) {
  mAwaiting = false;
  StopRoutine("BuddyWishAudioPlay");
  StopRoutine("UpBuddyWishLevel");
  SpeakThen(Utils::GetTTSText(TTS_BUDDYWISH_ADDEXP, {N(addexp)}), [this] { AfterWishExp(); });
}

// Goes back to the menu unless UpBuddyWish() reports a raised step level; then it tells the new
// level and the combat gained, and UpBuddyWishLevel follows.
void BuddyPanel::AfterWishExp() {
  const int buddy = mWishBuddyCfgId;
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(buddy);
  if (!Mgr().UpBuddyWish() || info == nullptr) {
    BackToMenu(false);
    return;
  }
  ShowBox(true);
  // The record already holds the raised step, so w - 1 stands for the level before it.
  const int s = info->star, L = info->level, w = info->steplevel;
  auto rounded = [&](int step) {
    return static_cast<long long>(std::floor(Mgr().GetBuddyCombat(buddy, s, L, step) + 0.5));
  };
  // Both values are rounded before subtracting, so the gain fits the whole numbers told elsewhere:
  // 100.4 and 103.6 become 100 and 104, a gain of 4, where rounding the difference would give 3.
  const long long gain = rounded(w) - rounded(w - 1);
  SpeakThen(Utils::GetTTSText(TTS_UPSTEPLEVEL, {N(w)}) + "," +
                Utils::GetTTSText(TTS_UPCOMBAT, {N(gain)}) + ",",
            [this, buddy] { StartRoutine("UpBuddyWishLevel", UpBuddyWishLevel(buddy)); });
}

// Plays the sound for the raised level, tells the buddy's figures and returns to the menu once
// they are spoken.
engine::Routine BuddyPanel::UpBuddyWishLevel(int buddyCfgId) {
  co_await PlayOnce(cfg::Consts::BUDDY_WISH_AUDIO);
  fillBuddyInfo();
  SpeakThen(WishFigures(buddyCfgId), [this] { BackToMenu(false); });
}

}  // namespace buddies
