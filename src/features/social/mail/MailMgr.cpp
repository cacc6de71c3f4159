/*
 * Turns the mail messages of the server into one box of shared records. Init joins the four
 * handlers, and each handler finds its mail by id in the map, changes the lists to match and only
 * then raises its event, so a listener that asks for the lists sees the finished state. The map
 * and the lists point at the same record, so a flag set through one shows in the other. ReadMail
 * only sends the request; the box changes when the answer comes back through OnSReadMail.
 */
#include "features/social/mail/MailMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/social/StartupSeconds.h"
#include "features/social/mail/MailEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

using namespace mail::msg;

namespace social {

namespace {

// Between test cases: no handlers, no mail.
const engine::Resets::Entry kResetEntry("MailMgr", engine::Resets::kFeatures + 1,
                                        [] { MailMgr::Instance().Reset(); });

// Without a controller the switch is dropped, not kept for later.
void MailHint(bool on) {
  HintController* hints = HintController::Instance();
  if (hints == nullptr) return;
  if (on)
    hints->ActivateHint(HintController::HintType::Mail);
  else
    hints->FreezeHint(HintController::HintType::Mail);
}

// A record received now, its leftTime made the expiry moment.
MailMgr::MailPtr Received(const MailInfo& record) {
  // The message's record stays as it came; the copy is what the map and a list share.
  auto copy = std::make_shared<MailInfo>(record);
  copy->leftTime = MailMgr::ExpiryMoment(record.leftTime);
  return copy;
}

void Sort(std::vector<MailMgr::MailPtr>& list) {
  std::sort(list.begin(), list.end(), MailComparer{});
}

// Matches by pointer, not by mail id, so the caller must pass the very record that is listed. Pass
// no reference into the list itself: remove shifts its elements while it still compares against
// mail.
void EraseFrom(std::vector<MailMgr::MailPtr>& list, const MailMgr::MailPtr& mail) {
  list.erase(std::remove(list.begin(), list.end(), mail), list.end());
}

}  // namespace

// Unread 5 against read 9 gives -1, so 5 comes first; with both unread, 9 comes first. The ids are
// compared, not subtracted, as a 64-bit difference may not fit the int result.
int MailComparer::Compare(const MailInfo& x, const MailInfo& y) {
  if (x.read != y.read) return x.read ? 1 : -1;
  if (x.mailId == y.mailId) return 0;
  return x.mailId > y.mailId ? -1 : 1;
}

MailMgr& MailMgr::Instance() {
  static MailMgr instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void MailMgr::Init() {
  // A second Init first leaves the lists joined before, so no message is handled twice.
  Shutdown();
  leaveHandlers_ = {
      Net::JoinHandler(&MailMgr::OnSMails),
      Net::JoinHandler(&MailMgr::OnSAddMail),
      Net::JoinHandler(&MailMgr::OnSRemoveMail),
      Net::JoinHandler(&MailMgr::OnSReadMail),
  };
}

void MailMgr::Shutdown() {
  // Each entry undoes one join; clearing them makes a repeated Shutdown do nothing.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Raises no MailEvent, so a listener does not learn from here that the box is empty.
void MailMgr::ClearRoleState() {
  mListUnreadMail.clear();
  mListReadedMail.clear();
  mDicMailId2MailInfo.clear();
  MailHint(false);
}

void MailMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Times -------------------------------------------------------------------------------------

std::int32_t MailMgr::ExpiryMoment(std::int32_t leftTime) {
  // Widened before the addition, so that the sum cannot overflow. 3600 seconds left, received 120
  // seconds after start-up, become 3720.
  const std::int64_t moment = static_cast<std::int64_t>(leftTime) + WholeSecondsNow();
  return Int32Field(moment);
}

std::int64_t MailMgr::LeftSeconds(const MailInfo& mail) {
  // An expiry moment of 3720 gives 2720 at second 1000, and 0 instead of -280 at second 4000.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(mail.leftTime) - WholeSecondsNow());
}

// --- Queries and the request -------------------------------------------------------------------

MailMgr::MailPtr MailMgr::GetMail(std::int64_t mailId) const {
  auto it = mDicMailId2MailInfo.find(mailId);
  return it == mDicMailId2MailInfo.end() ? nullptr : it->second;
}

bool MailMgr::ReadMail(std::int64_t mailId) {
  // Only possession is checked; a mail already read is asked for again all the same.
  if (mDicMailId2MailInfo.count(mailId) == 0) {
    engine::Log::Error("[MailMgr.ReadyMail] do not have mail " + std::to_string(mailId));
    return false;
  }
  CReadMail req;
  req.mailId = mailId;
  OnlineMgr::Ins().Send<SReadMail>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void MailMgr::Unlist(const MailPtr& mail) {
  EraseFrom(mListUnreadMail, mail);
  EraseFrom(mListReadedMail, mail);
}

void MailMgr::OnSMails(SMails& msg) {
  std::vector<MailPtr> unread;
  std::vector<MailPtr> readed;
  std::map<std::int64_t, MailPtr> map;
  std::size_t dropped = 0;
  for (const MailInfo& record : msg.setMailInfo) {
    auto held = map.find(record.mailId);
    // The limit stops new ids only. With 1000 mails in the map a repeated id still replaces its
    // record, since the map does not grow.
    if (held == map.end() && map.size() >= kMaxMails) {
      ++dropped;
      continue;
    }
    MailPtr mail = Received(record);
    if (held != map.end()) {
      engine::Log::Warning("[MailMgr.OnSMails] repeated mail " + std::to_string(record.mailId) +
                           ", the later one kept");
      // The old record was filed by its own read flag, so that flag names its list; the later
      // record may belong in the other one. This must run before held->second is overwritten, the
      // erase needing the old pointer.
      EraseFrom(held->second->read ? readed : unread, held->second);
      held->second = mail;
    } else {
      map.emplace(record.mailId, mail);
    }
    (mail->read ? readed : unread).push_back(std::move(mail));
  }
  if (dropped > 0)
    engine::Log::Warning("[MailMgr.OnSMails] more than " + std::to_string(kMaxMails) + " mails, " +
                         std::to_string(dropped) + " dropped");
  Sort(readed);
  Sort(unread);
  mListReadedMail.swap(readed);
  mListUnreadMail.swap(unread);
  // The locals now own the previous box and release it on return. No MailEvent is raised for a
  // whole box.
  mDicMailId2MailInfo.swap(map);
  // A box without unread mail leaves the hint as it was.
  if (!mListUnreadMail.empty()) MailHint(true);
}

void MailMgr::OnSAddMail(SAddMail& msg) {
  const std::int64_t mailId = msg.mailInfo.mailId;
  MailPtr mail = Received(msg.mailInfo);
  auto held = mDicMailId2MailInfo.find(mailId);
  if (held != mDicMailId2MailInfo.end()) {
    // The same mail again: its new record takes the old one's place, never a second entry.
    engine::Log::Warning("[MailMgr.OnSAddMail] mail " + std::to_string(mailId) +
                         " held already, the new one kept");
    // Goes before the replacement, because the lists can find the old record only by its pointer.
    Unlist(held->second);
    held->second = mail;
  } else if (mDicMailId2MailInfo.size() >= kMaxMails) {
    engine::Log::Error("[MailMgr.OnSAddMail] box full (" + std::to_string(kMaxMails) + "), mail " +
                       std::to_string(mailId) + " dropped");
    // A dropped mail reaches neither the hint nor the listeners.
    return;
  } else {
    mDicMailId2MailInfo.emplace(mailId, mail);
  }
  std::vector<MailPtr>& list = mail->read ? mListReadedMail : mListUnreadMail;
  list.push_back(mail);
  Sort(list);
  if (!mail->read) MailHint(true);
  // Raised for a mail that arrives already read and for a replaced one too.
  MailEvent::OnAddMail.Raise(mailId);
}

void MailMgr::OnSRemoveMail(SRemoveMail& msg) {
  auto held = mDicMailId2MailInfo.find(msg.mailId);
  if (held == mDicMailId2MailInfo.end()) return;
  // The pointer is taken out before the erase, as the record is still needed to search the lists
  // and to test its read flag.
  const MailPtr mail = std::move(held->second);
  mDicMailId2MailInfo.erase(held);
  // A read mail leaves the read list too, so that no list names a mail the map does not hold;
  // only an unread mail's removal is announced.
  Unlist(mail);
  if (!mail->read) MailEvent::OnRemoveMail.Raise(msg.mailId);
}

void MailMgr::OnSReadMail(SReadMail& msg) {
  auto held = mDicMailId2MailInfo.find(msg.mailId);
  if (held == mDicMailId2MailInfo.end()) return;
  // An own pointer keeps the record alive through the event, whatever a listener does to the box.
  const MailPtr mail = held->second;
  if (!mail->read) {
    // A second confirmation of the same read moves nothing: the mail is listed once.
    mail->read = true;
    // Taking one out leaves the unread list in order; only the read list needs sorting again.
    EraseFrom(mListUnreadMail, mail);
    mListReadedMail.push_back(mail);
    Sort(mListReadedMail);
  }
  // Also raised for a repeated confirmation, so listeners must bear a second call for the same
  // mail.
  MailEvent::OnReadMail.Raise(msg.mailId, msg.reward);
  if (mListUnreadMail.empty()) MailHint(false);
}

}  // namespace social
