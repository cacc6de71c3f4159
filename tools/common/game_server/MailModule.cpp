// MailModule: the mail box of the sample world (mail.msg), with the sample mails the server
// sends ("mail.json" beside world.json: each mail's id, subject and content with their pinyin,
// the items of its reward, whether it is a voice mail and which of the server's voice clips it
// carries, and how long it lasts; and the box a new role starts with).
//   the role's login   SMails, not for an empty box: the role's box, each mail as mail.json
//                      has it, sendTime the moment it entered the box (Unix seconds plus
//                      28800, the client's time zone form), leftTime the seconds it has left.
//                      A mail whose time is up leaves the box; a voice mail is left out while
//                      the server has no voice clip of that index (GameServerOptions::
//                      voiceClips, the voice module's)
//   CReadMail          SReadMail: an unread mail becomes read and its reward's items go into
//                      the stored role's bag through the bags' keeper, once (reward true); a
//                      mail read already gives nothing again (reward false). When the bag takes
//                      nothing the mail stays unread, so the reward is not lost: the client
//                      hears reward false and finds the mail unread at its next login. A mail
//                      the box does not hold is answered with reward false (the client ignores
//                      it; its wait ends)
// The role's stored section "mail" holds its box: each mail's id, whether it is read and when
// it entered the box (0 until the role's first login after it was put there). Ids that name no
// sample mail stay stored and are not sent.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/ItemEnums.h"
#include "engine/Fields.h"
#include "features/social/mail/MailMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace mail::msg;

// One sample mail as mail.json gives it.
struct SampleMail {
  std::int64_t mailId = 0;
  std::int32_t mailCfgId = 0;
  std::string subject;
  std::string subjectPinyin;
  std::string content;
  std::string contentPinyin;
  std::map<std::int32_t, std::int32_t> items;  // the reward: item cfg id -> count
  bool isVoiceMail = false;
  std::int32_t voiceClip = 0;  // index into the server's voice clips
  std::int32_t lifetime = 0;   // seconds from entering the box to its expiry
  static constexpr auto fields =
      engine::FieldList<&SampleMail::mailId, &SampleMail::mailCfgId, &SampleMail::subject,
                        &SampleMail::subjectPinyin, &SampleMail::content,
                        &SampleMail::contentPinyin, &SampleMail::items, &SampleMail::isVoiceMail,
                        &SampleMail::voiceClip, &SampleMail::lifetime>{};
};

// One mail of a role's box.
struct HeldMail {
  std::int64_t mailId = 0;
  bool read = false;
  std::int64_t sentAt = 0;  // Unix seconds it entered the box; 0: at the next login
  static constexpr auto fields =
      engine::FieldList<&HeldMail::mailId, &HeldMail::read, &HeldMail::sentAt>{};
};

struct MailSection {
  std::vector<HeldMail> box;
  static constexpr auto fields = engine::FieldList<&MailSection::box>{};
};

struct MailRules {
  std::vector<SampleMail> mails;
  MailSection newRole;
  static constexpr auto fields = engine::FieldList<&MailRules::mails, &MailRules::newRole>{};
};

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int32_t Held32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

class MailModule final : public FeatureModule {
 public:
  MailModule() : FeatureModule("MailModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(mail::msg::Register);
    Load();
    section_ = core.Accounts().AddSection<MailSection>("mail", [this] { return newRole_; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) {
      if (GameRole* role = core_->RoleOf(c)) LoginRole(c, *role);
    });
    On<CReadMail>("ReadMail", &MailModule::Read);
  }

 private:
  static std::string Id(std::int64_t id) { return std::to_string(id); }

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    MailRules rules =
        content::ReadRules<MailRules>(dir / "mail.json", "MailModule.Load", log, "no sample mail");
    for (SampleMail& m : rules.mails) {
      if (m.mailId < 1 || mails_.count(m.mailId) != 0) {
        log("[MailModule.Load] mail " + Id(m.mailId) + " has no id of its own; left out");
        continue;
      }
      mails_[m.mailId] = m;
    }
    newRole_ = rules.newRole;
  }

  // The mail as the client hears it, or none when it cannot be told (a voice clip the server
  // does not have).
  std::optional<MailInfo> Info(const GameConnection& c, const SampleMail& m, const HeldMail& held,
                               std::int64_t now) {
    MailInfo info;
    info.mailId = m.mailId;
    info.mailCfgId = m.mailCfgId;
    info.sendTime = Held32(held.sentAt + kServerZoneSeconds);
    info.leftTime = Held32(held.sentAt + m.lifetime - now);
    info.subject = m.subject;
    info.subjectPinyin = m.subjectPinyin;
    info.content = m.content;
    info.contentPinyin = m.contentPinyin;
    info.read = held.read;
    info.isVoiceMail = m.isVoiceMail;
    if (m.isVoiceMail) {
      const auto& clips = core_->ServerOptions().voiceClips;
      if (m.voiceClip < 0 || static_cast<std::size_t>(m.voiceClip) >= clips.size()) {
        core_->Log(Head(c, "Login") + "mail " + Id(m.mailId) + " needs voice clip " +
                   std::to_string(m.voiceClip) + " that the server does not have; left out");
        return std::nullopt;
      }
      info.voiceUrl = clips[static_cast<std::size_t>(m.voiceClip)];
    }
    if (!m.items.empty()) {
      drop::msg::DropInfo part;
      for (const auto& [id, num] : m.items)
        part.setDropDetailInfo.push_back(
            drop::msg::DropDetailInfo{cfg::DropType::Item, id, 0, num});
      info.dropInfo.mapDropInfo[cfg::UniteDropType::General] = part;
    }
    return info;
  }

  void LoginRole(GameConnection& c, GameRole& role) {
    MailSection& s = section_.Of(role);
    const std::int64_t now = UnixNow();
    bool changed = false;
    SMails reply;
    std::vector<HeldMail> kept;
    for (HeldMail& held : s.box) {
      auto sample = mails_.find(held.mailId);
      if (sample == mails_.end()) {
        kept.push_back(held);
        continue;
      }
      if (held.sentAt == 0) {
        held.sentAt = now;
        changed = true;
      }
      if (sample->second.lifetime > 0 && held.sentAt + sample->second.lifetime <= now) {
        core_->Log(Head(c, "Login") + "mail " + Id(held.mailId) +
                   " has expired; it leaves the box");
        changed = true;
        continue;
      }
      kept.push_back(held);
      if (auto info = Info(c, sample->second, held, now)) reply.setMailInfo.push_back(*info);
    }
    s.box = std::move(kept);
    if (changed) core_->Changed(GameCore::Write::Now);
    // An empty box is what the client holds for a role that logs in: nothing is sent for it.
    if (reply.setMailInfo.empty()) return;
    core_->Send(c, reply);
    core_->Log(Head(c, "Login") + std::to_string(reply.setMailInfo.size()) + " mails for role " +
               Id(role.roleId));
  }

  void Read(GameConnection& c, GameRole& role, const CReadMail& m) {
    SReadMail reply;
    reply.mailId = m.mailId;
    MailSection& s = section_.Of(role);
    auto held = std::find_if(s.box.begin(), s.box.end(),
                             [&](const HeldMail& h) { return h.mailId == m.mailId; });
    auto sample = mails_.find(m.mailId);
    if (held == s.box.end() || sample == mails_.end()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "ReadMail") + "mail " + Id(m.mailId) + " is not in the box");
      return;
    }
    if (held->read) {
      core_->Send(c, reply);
      core_->Log(Head(c, "ReadMail") + "mail " + Id(m.mailId) + " was read already");
      return;
    }
    std::string why;
    if (!sample->second.items.empty() && !core_->GiveItems(c, role, sample->second.items, &why)) {
      core_->Send(c, reply);
      core_->Log(Head(c, "ReadMail") + "mail " + Id(m.mailId) +
                 " stays unread: its reward reaches no bag (" + why + ")");
      return;
    }
    held->read = true;
    reply.reward = !sample->second.items.empty();
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "ReadMail") + "mail " + Id(m.mailId) + " read" +
               (reply.reward ? ", its reward given" : ""));
  }

  RoleSection<MailSection> section_;
  std::map<std::int64_t, SampleMail> mails_;  // the sample mails by id
  MailSection newRole_;
};

}  // namespace

std::unique_ptr<GameModule> MakeMailModule() {
  return std::make_unique<MailModule>();
}

}  // namespace tools
