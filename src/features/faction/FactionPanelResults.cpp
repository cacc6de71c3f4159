// The faction panel's answers to management requests: quitting, impeaching the leader,
// appointing a member, approving and refusing applicants, expelling a member, and the voice
// notice and voice mail uploads; and two pushes about the player: being expelled and a change
// of the player's own post. Each answer is announced and gives the menu back when its speech
// has ended; an answer code without a text is said as a failed request and gives the menu back
// too, so the panel never stays locked.

#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/SocialTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"

namespace faction {

namespace {

using R = msg::FactionResult;
using First = FactionPanel::FactionFirstAMenu;
using Manage = FactionPanel::FactionManage;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

std::string G(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

}  // namespace

void FactionPanel::AnnounceClearing(bool& flag, const std::string& shown, const std::string& spoken,
                                    std::function<void()> then) {
  WhenSpoken(Notice(shown, spoken), [this, &flag, then = std::move(then)] {
    flag = false;
    if (IsShow() && then) then();
  });
}

// --- Quitting -----------------------------------------------------------------------------------

void FactionPanel::OnQuit(int result) {
  int text = 0;
  switch (result) {
    case R::Success:
      text = TTS_TIP_ALREADY_EXIT;
      break;
    case R::CanNotLeave:
      text = TTS_TIP_CANNOT_LEAVE;
      break;
    case R::HasMemberCannotQuit:
      text = TTS_HAS_OTHER_MEMBER;
      break;
    case R::PKCannot:
      text = TTS_CANNOT_QUIT_IN_ACTIVITY;
      break;
    default:
      UnknownAnswer();
      return;
  }
  const bool quitSucceeded = result == R::Success;
  NoticeThen(text, [this, quitSucceeded] { OnQuitTTSFinish(quitSucceeded); });
}

void FactionPanel::OnQuitTTSFinish(bool quitSucceeded) {
  if (quitSucceeded) {
    initialize();
    return;
  }
  onBackFirstMenu();
  mCanDouble = true;
}

// --- Impeachment --------------------------------------------------------------------------------

void FactionPanel::OnImpeach(int result) {
  switch (result) {
    case R::Success:
      mImpeach = true;
      AnnounceClearing(mImpeach, G(TTS_TIP_IMPEACH_SUCCEED), T(TTS_TIP_IMPEACH_SUCCEED), [this] {
        onBackFirstMenu();
        mCanDouble = true;
      });
      return;
    case R::CanNotImpeach: {
      // The days still to wait are told only once the leader has been away for more than five.
      const int days = Mgr().ImpeachDays();
      const int left =
          engine::ClampTo<int>(std::int64_t{cfg::Consts::FACTION_IMPEACH_DAYS} + 1 - days);
      // Without a number the text gets an empty argument, so a wording that has a place for the
      // number still reads.
      const bool counted = days > 5;
      NoticeThen(G(TTS_TIP_IMPEACH_FAIL, {counted ? std::to_string(left) : std::string()}),
                 T(TTS_TIP_IMPEACH_FAIL, {counted ? Utils::GetNumberTTSText(left) : std::string()}),
                 [this] { Unlock(); });
      return;
    }
    case R::PKCannot:
      NoticeThen(TTS_CANNOT_IMPEACH_IN_ACTIVITY, [this] { Unlock(); });
      return;
    default:
      UnknownAnswer();
      return;
  }
}

// --- Appointment --------------------------------------------------------------------------------

void FactionPanel::OnSetJob(int result) {
  const int job = mAppointJob;
  mAppointJob = -1;
  switch (result) {
    case R::Success: {
      mMySetJob = true;
      // Giving the leader's post away: the player's own menu changes.
      const bool handedOver = job == FactionManager::kJobBangZhu;
      const int text = handedOver ? TTS_TIP_APPOINT_SUCCEED_JOB_CHANGE : TTS_TIP_APPOINT_SUCCEED;
      AnnounceClearing(mMySetJob, G(text), T(text), [this, handedOver] {
        if (handedOver)
          onBackFirstMenu();
        else
          enterSecondMenu(false);
        mCanDouble = true;
      });
      return;
    }
    case R::NotInFaction:
      NoticeThen(TTS_NOT_MEMBER, [this] {
        enterSecondMenu(false);
        mCanDouble = true;
      });
      return;
    case R::JobFull: {
      const cfg::FactionManagerCfg* post = FactionManager::GetFactionManagerCfg(job);
      if (post == nullptr) {
        engine::Log::Error("[FactionPanel.OnSetJob] no post row for job " + std::to_string(job));
        UnknownAnswer();
        return;
      }
      NoticeThen(G(TTS_TIP_JOB_FULL, {post->name, post->jobPeopleNumber}),
                 T(TTS_TIP_JOB_FULL, {Utils::GetTTSText(post->name, post->namePinyin),
                                      Utils::GetNumberTTSText(post->jobPeopleNumber)}),
                 [this] { Unlock(); });
      return;
    }
    case R::PKCannot:
      NoticeThen(TTS_CANNOT_APPOINT_IN_ACTIVITY, [this] { Unlock(); });
      return;
    default:
      UnknownAnswer();
      return;
  }
}

// --- Applicants ---------------------------------------------------------------------------------

void FactionPanel::OnAgreeApplication(int state) {
  // The application pushes the approval causes do not rebuild the list under the speech.
  mAgreeApply = true;
  int text = TTS_REQUEST_FAILED;
  switch (state) {
    case R::Success:
      text = TTS_JOIN_SUCCEED;
      break;
    case R::MemberFull:
      text = TTS_TIP_MEMBER_FULL;
      break;
    case R::InFaction:
      text = TTS_ALREADY_INFACTION;
      break;
    case R::PKCannot:
      text = TTS_CANNOT_AGREE_IN_ACTIVITY;
      break;
    case R::InMyFaction:
      text = TTS_TIP_ALREADY_IN_YOUR_FACTION;
      break;
    default:
      // Said as a failed request; the applicants are shown afresh all the same.
      break;
  }
  AnnounceClearing(mAgreeApply, G(text), T(text), [this] { OnApply(); });
}

void FactionPanel::OnDisagreeApplication(int state) {
  int text = TTS_REQUEST_FAILED;
  if (state == R::Success)
    text = TTS_REFUSE_SUCCEED;
  else if (state == R::InFaction)
    text = TTS_TIP_ALREADY_IN_YOUR_FACTION;
  NoticeThen(text, [this] { OnApply(); });
}

// --- Expulsion ----------------------------------------------------------------------------------

void FactionPanel::OnMyKickMember(int result) {
  switch (result) {
    case R::Success:
      NoticeThen(TTS_TIP_KICK_SUCCEED, [this] {
        enterSecondMenu(false);
        mCanDouble = true;
      });
      return;
    case R::HasJobCanNotKickOff:
      // The member's actions come back at once, under the speech.
      Notice(TTS_CANNOT_KICK_HAD_JOB);
      Unlock();
      return;
    case R::CanNotKickOff:
      Notice(TTS_CANNOT_KICK_IN_ACTIVITY);
      Unlock();
      return;
    default:
      UnknownAnswer();
      return;
  }
}

void FactionPanel::OnIsKicked() {
  mCanDouble = false;
  HideBoth();
  NoticeThen(TTS_TIP_ISKICKED, [this] { OnKickOutTTSFinish(); });
}

void FactionPanel::OnKickOutTTSFinish() {
  initialize();
}

// --- The player's own post ----------------------------------------------------------------------

void FactionPanel::OnMyJobChange() {
  // The panel's own impeachment or appointment announces the change itself.
  if (mImpeach || mMySetJob) return;
  const cfg::FactionManagerCfg* post = FactionManager::GetFactionManagerCfg(Mgr().Job());
  if (post == nullptr)
    engine::Log::Error("[FactionPanel.OnMyJobChange] no post row for job " +
                       std::to_string(Mgr().Job()));
  const std::string name = post != nullptr ? post->name : std::string();
  const std::string spoken =
      post != nullptr ? Utils::GetTTSText(post->name, post->namePinyin) : std::string();
  // In the info label, and not counted as a tip.
  SetLabelText(txt_info, G(TTS_YOU_APPOINTED, {name}));
  ThenWhileShown(Say(T(TTS_YOU_APPOINTED, {spoken})), [this] { onBackFirstMenu(); });
}

// --- Voice notice and voice mail ----------------------------------------------------------------

void FactionPanel::OnUpload(const std::string& url) {
  Manage entry = Manage::ChangeName;
  if (menuStage != FactionMenu::ThirdMenu || !AtFirst(First::Manage) || !SelectedManage(entry))
    return;
  // Said as soon as the clip is sent; the level stays for another clip.
  if (entry == Manage::SendNotice) {
    if (Sent(Mgr().sendNotice(url))) SpeakTip(T(TTS_TIP_ALTER_SUCCEED));
  } else if (entry == Manage::Mail) {
    if (Sent(Mgr().sendMail(url))) SpeakTip(T(TTS_TIP_SEND_SUCCEED));
  }
}

void FactionPanel::OnPlaySucceed(const std::string&) {
  mPlaying = false;
}

void FactionPanel::OnPlayFail(const std::string&) {
  mPlaying = false;
}

}  // namespace faction
