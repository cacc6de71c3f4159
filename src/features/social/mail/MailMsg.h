// mail.msg (module 0x1b): the player's mail box as the server keeps it. The server sends the
// whole box at the role's login, pushes every new mail and every mail that has gone, and answers
// a request to read a mail; reading an unread mail is also how its attached reward is taken.
// A mail is a text mail (subject and content, each with a pinyin twin) or a voice mail (a voice
// clip addressed by its file id); either kind may carry a reward.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. The mail manager sends the one request and handles every
// server message. Strings read from the wire are at most Share::Octets::kMaxStringLength
// (1048576) bytes: the codec refuses a longer one.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace mail::msg {

// One mail. sendTime is the moment of sending as Unix seconds plus 28800 (the form
// Utils::GetOneTimeWithTimeZone takes). leftTime arrives as the seconds left before the mail
// expires; once the mail manager holds the record it is the expiry moment on the start-up clock
// (the seconds plus the client's whole seconds since start-up).
struct MailInfo {
  std::int64_t mailId = 0;     // the key; a higher id is a newer mail
  std::int32_t mailCfgId = 0;  // carried, not read
  std::int32_t sendTime = 0;
  std::int32_t leftTime = 0;
  std::string subject;
  std::string subjectPinyin;
  std::string content;  // the body of a text mail
  std::string contentPinyin;
  drop::msg::TotalDropInfo dropInfo;  // the reward; empty when the mail carries none
  bool read = false;                  // read, its reward (if any) taken
  bool notice = false;                // carried, not read
  bool isVoiceMail = false;           // subject and reward still apply, content is not used
  std::string voiceUrl;               // the voice clip's file id
  static constexpr auto fields =
      engine::FieldList<&MailInfo::mailId, &MailInfo::mailCfgId, &MailInfo::sendTime,
                        &MailInfo::leftTime, &MailInfo::subject, &MailInfo::subjectPinyin,
                        &MailInfo::content, &MailInfo::contentPinyin, &MailInfo::dropInfo,
                        &MailInfo::read, &MailInfo::notice, &MailInfo::isVoiceMail,
                        &MailInfo::voiceUrl>{};
};

// The kinds of mail the server declares; a record without fields that nothing reads.
struct MailType {
  static constexpr std::int32_t Other = 0;
  static constexpr std::int32_t Faction = 1;
  static constexpr auto fields = engine::FieldList<>{};
};

// The whole box (unasked).
struct SMails : Net::MessageOf<SMails, 0x1b00000> {
  std::vector<MailInfo> setMailInfo;
  static constexpr auto fields = engine::FieldList<&SMails::setMailInfo>{};
};

// Reads a mail (and takes its reward); answered by SReadMail.
struct CReadMail : Net::MessageOf<CReadMail, 0x1b00001> {
  std::int64_t mailId = 0;
  static constexpr auto fields = engine::FieldList<&CReadMail::mailId>{};
};

// The read is confirmed; reward: a reward was handed over.
struct SReadMail : Net::MessageOf<SReadMail, 0x1b00002> {
  std::int64_t mailId = 0;
  bool reward = false;
  static constexpr auto fields = engine::FieldList<&SReadMail::mailId, &SReadMail::reward>{};
};

// A new mail (unasked).
struct SAddMail : Net::MessageOf<SAddMail, 0x1b00003> {
  MailInfo mailInfo;
  static constexpr auto fields = engine::FieldList<&SAddMail::mailInfo>{};
};

// A mail has gone (unasked).
struct SRemoveMail : Net::MessageOf<SRemoveMail, 0x1b00004> {
  std::int64_t mailId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveMail::mailId>{};
};

// Registers every message of the family.
void Register(Net::MessageRegistry& registry);

}  // namespace mail::msg
