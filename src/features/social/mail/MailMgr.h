#pragma once
// MailMgr: the single mirror of the player's mail box. It keeps the box in two lists, the unread
// and the read mail, each sorted by MailComparer, and a map of the same records by mail id; it
// raises the mail hint of HintController and the lists of MailEvent. It is the only sender of
// mail.msg's request and the only receiver of its server messages; it never speaks.
//
// Records are held as they arrived, with leftTime turned into the expiry moment on the start-up
// clock (ExpiryMoment) so that mails received at different times compare. The box holds one
// record per mail id: a whole box that repeats an id keeps its later record (logged), a new mail
// of a held id replaces the held one. The box is built anew and swapped in whole, and holds at
// most kMaxMails mails (what passes it is logged and dropped). The lists are handed out live:
// a caller that walks one while handlers may run takes a copy (the records are shared, so a
// copy stays valid).
//
// A removed mail leaves the map and whichever list holds it; only the removal of an unread mail
// is announced (OnRemoveMail). The box and the mail hint are cleared at logout and on a change
// of role (ClearRoleState): a new role never reads the previous one's mail.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "features/social/mail/MailMsg.h"

namespace social {

// The order of both mail lists: the unread before the read, then the higher (newer) mail id
// first. Negative when x comes first, 0 only for the same mail id in the same read state: a
// strict weak order as Compare(x, y) < 0 (what operator() answers).
struct MailComparer {
  static int Compare(const mail::msg::MailInfo& x, const mail::msg::MailInfo& y);
  bool operator()(const std::shared_ptr<mail::msg::MailInfo>& x,
                  const std::shared_ptr<mail::msg::MailInfo>& y) const {
    return Compare(*x, *y) < 0;
  }
};

class MailMgr {
 public:
  using MailInfo = mail::msg::MailInfo;
  using MailPtr = std::shared_ptr<MailInfo>;

  // The most mails the box keeps.
  static constexpr std::size_t kMaxMails = 1000;

  static MailMgr& Instance();

  // Adds the manager's handlers to the lists of SMails, SAddMail, SRemoveMail and SReadMail.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the box and switches the mail hint off (logout, a change of role).
  void ClearRoleState();
  // The above and the handlers (a module reset, tests).
  void Reset();

  // Asks the server to read the mail (and hand over its reward); the answer is SReadMail, then
  // MailEvent::OnReadMail. False, with a log line, when the box holds no such mail.
  bool ReadMail(std::int64_t mailId);

  // The mail with that id, or null.
  MailPtr GetMail(std::int64_t mailId) const;
  // The live lists.
  const std::vector<MailPtr>& GetUnreadMailList() const { return mListUnreadMail; }
  const std::vector<MailPtr>& GetReadedMailList() const { return mListReadedMail; }

  // The expiry moment of a mail whose leftTime (seconds left) arrives now: the seconds plus the
  // whole seconds since start-up, held to the field's range.
  static std::int32_t ExpiryMoment(std::int32_t leftTime);
  // The whole seconds left before a held mail expires (0 once it has).
  static std::int64_t LeftSeconds(const MailInfo& mail);

  // --- Server messages ----------------------------------------------------------------------
  void OnSMails(mail::msg::SMails& msg);
  void OnSAddMail(mail::msg::SAddMail& msg);
  void OnSRemoveMail(mail::msg::SRemoveMail& msg);
  void OnSReadMail(mail::msg::SReadMail& msg);

 private:
  MailMgr() = default;

  // Takes the record out of whichever list holds it.
  void Unlist(const MailPtr& mail);

  std::vector<MailPtr> mListUnreadMail;
  std::vector<MailPtr> mListReadedMail;
  std::map<std::int64_t, MailPtr> mDicMailId2MailInfo;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace social
