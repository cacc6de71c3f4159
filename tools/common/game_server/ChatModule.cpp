// ChatModule: the chat of the sample world (chat.msg), as far as the client reaches it: the
// numbered world and faction rooms, the team and friend channels, and a private voice message
// to a friend. "chat.json" beside world.json gives what the sample's rooms and channels hold:
// how many world and faction rooms there are (0: the first row of tables/ChatCfg.json; at most
// kMaxRooms of a kind), each room's people, whether it is full and the clip a sample role left
// in it, and the clips the channels hold, each with its speaker and how many seconds ago it was
// sent. A clip is an index into the server's voice clips (GameServerOptions::voiceClips, the
// voice module's); a clip the server does not have is left out with a log line.
//   CGetRoomPeople        SGetRoomPeople: every world room from 1 with its people, and the
//                         faction rooms with theirs (0 each when the role has no faction):
//                         chat.json's people plus the roles in the room now
//   CEnterWorldChatRoom,  Success: the role leaves where it chatted and joins the room, then
//   CEnterFactionChatRoom the room's stored clip comes as SReciveRoomChat; RoomFull for a room
//                         chat.json marks full; FactionError for a faction room without a
//                         faction. The role stays where it was unless it enters
//   CWorldRoomChat,       a clip to the room the role is in, logged; the room's other members
//   CFactionRoomChat      are not reached (the core gives a module no other connection). A
//                         faction room's clip is answered SFactionRoomChat: Success, or
//                         FactionError outside a faction room; an empty clip is dropped as
//                         one outside its room. Cool-downs are the client's
//   CChangeFactionChatBannedStage  mutes or opens the role's faction's rooms: NotInFaction for a
//                         role in no faction or another faction's id, NotCanBannedJob for a post
//                         below the elders' (cfg.FactionJob above ZhangLao 2), else Success
//                         and SFactionChatBannedStage with the new stage; the role's login
//                         tells the stage of a muted faction the same way. While the faction is
//                         muted, a clip for its room from a post below the elders' is answered
//                         BannedFactionChat and goes nowhere; the leader, the deputies and the
//                         elders (posts 0-2) still post. A mute lives in memory only
//   CEnterChatChannel     SEnterChatChannel for the team (3) or the friend (4) channel: the
//                         role chats there; then the channel's stored clips, oldest first, as
//                         SReciveChannelChat (its time the Unix second it was sent)
//   CChannelChat          the clip comes back to its poster as SReciveChannelChat of the
//                         channel it is in, and is logged; outside a channel, or empty, it is
//                         dropped
//   CQuitChat             SQuitChat: the role chats nowhere
//   CSendPrivateChat      SSendPrivateChat Success (no sample role hears it)
//   CReadPrivateChat      nothing (the server holds no message for the role)
// A request the client never sends (a room number out of range, a channel of another kind) is
// logged and answered with nothing, as any request without a role logged in. Where each role
// chats lives in memory only and is forgotten at the role's next login. Clip ids are not logged.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/SocialTables.h"
#include "engine/Fields.h"
#include "features/social/chat/ChatMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace chat::msg;

// The chat kinds of the protocol's chatType fields.
constexpr std::int32_t kNoChat = 0;
constexpr std::int32_t kWorldRoom = 1;
constexpr std::int32_t kFactionRoom = 2;
// The lowest post (cfg.FactionJob ZhangLao) that may mute the faction's rooms and that still
// posts in them while they are muted.
constexpr std::int32_t kLowestMutePost = 2;
constexpr std::int32_t kTeamChannel = 3;
constexpr std::int32_t kFriendChannel = 4;
// The most rooms of a kind that the server counts (a count past it is content gone wrong).
constexpr std::int32_t kMaxRooms = 1000;

// One room as chat.json gives it.
struct SampleRoom {
  std::int32_t chatType = 0;  // 1 a world room, 2 a faction room
  std::int32_t roomNum = 0;
  std::int32_t people = 0;
  bool full = false;
  std::string name;             // the sample role whose clip the room holds
  std::int32_t job = 0;         // that role's faction post
  std::int32_t voiceClip = -1;  // index into the server's voice clips; -1: the room holds none
  static constexpr auto fields =
      engine::FieldList<&SampleRoom::chatType, &SampleRoom::roomNum, &SampleRoom::people,
                        &SampleRoom::full, &SampleRoom::name, &SampleRoom::job,
                        &SampleRoom::voiceClip>{};
};

// One clip a channel holds, as chat.json gives it.
struct SamplePost {
  std::int32_t chatType = 0;  // 3 the team channel, 4 the friend channel
  std::string name;
  std::string namePinyin;
  std::int64_t roleId = 0;
  std::int64_t teamId = 0;
  std::int32_t voiceClip = 0;  // index into the server's voice clips
  std::int64_t secondsAgo = 0;
  static constexpr auto fields =
      engine::FieldList<&SamplePost::chatType, &SamplePost::name, &SamplePost::namePinyin,
                        &SamplePost::roleId, &SamplePost::teamId, &SamplePost::voiceClip,
                        &SamplePost::secondsAgo>{};
};

struct ChatRules {
  std::int32_t worldRoomNum = 0;
  std::int32_t factionRoomNum = 0;
  std::vector<SampleRoom> rooms;
  std::vector<SamplePost> posts;
  static constexpr auto fields =
      engine::FieldList<&ChatRules::worldRoomNum, &ChatRules::factionRoomNum, &ChatRules::rooms,
                        &ChatRules::posts>{};
};

// Where a role chats now; the faction is the role's when it entered a faction room.
struct Place {
  std::int32_t chatType = kNoChat;
  std::int32_t roomNum = 0;
  std::int32_t factionId = 0;
};

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string PlaceText(std::int32_t chatType, std::int32_t roomNum) {
  switch (chatType) {
    case kWorldRoom:
      return "world room " + std::to_string(roomNum);
    case kFactionRoom:
      return "faction room " + std::to_string(roomNum);
    case kTeamChannel:
      return "the team channel";
    case kFriendChannel:
      return "the friend channel";
    default:
      return "no room or channel";
  }
}

class ChatModule final : public FeatureModule {
 public:
  ChatModule() : FeatureModule("ChatModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(chat::msg::RegisterChat);
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) {
      places_.erase(role.roleId);
      const std::int32_t factionId = core_->RoleInfos().InfoOf(role).factionId;
      if (factionId > 0 && muted_.count(factionId) != 0) {
        SFactionChatBannedStage stage;
        stage.banned = true;
        core_->Send(c, stage);
      }
    });
    On<CChangeFactionChatBannedStage>("Mute", &ChatModule::Mute);
    On<CGetRoomPeople>("RoomPeople", &ChatModule::RoomPeople);
    On<CEnterWorldChatRoom>(
        "Enter", [this](GameConnection& c, GameRole& role, const CEnterWorldChatRoom& m) {
          EnterRoom<SEnterWorldChatRoom>(c, role, kWorldRoom, m.roomNum);
        });
    On<CEnterFactionChatRoom>(
        "Enter", [this](GameConnection& c, GameRole& role, const CEnterFactionChatRoom& m) {
          EnterRoom<SEnterFactionChatRoom>(c, role, kFactionRoom, m.roomNum);
        });
    On<CWorldRoomChat>("ChatToRoom",
                       [this](GameConnection& c, GameRole& role, const CWorldRoomChat& m) {
                         ChatToRoom(c, role, kWorldRoom, m.url);
                       });
    On<CFactionRoomChat>("ChatToRoom",
                         [this](GameConnection& c, GameRole& role, const CFactionRoomChat& m) {
                           ChatToRoom(c, role, kFactionRoom, m.url);
                         });
    On<CEnterChatChannel>("Enter",
                          [this](GameConnection& c, GameRole& role, const CEnterChatChannel& m) {
                            EnterChannel(c, role, m.chatType);
                          });
    On<CChannelChat>("ChatToChannel",
                     [this](GameConnection& c, GameRole& role, const CChannelChat& m) {
                       ChatToChannel(c, role, m.url);
                     });
    On<CQuitChat>("Quit", &ChatModule::Quit);
    On<CSendPrivateChat>("SendPrivateChat", &ChatModule::SendPrivateChat);
  }

 private:
  Place PlaceOf(const GameRole& role) const {
    auto it = places_.find(role.roleId);
    return it == places_.end() ? Place{} : it->second;
  }

  std::int32_t RoomCount(std::int32_t chatType) const {
    return chatType == kWorldRoom ? worldRoomNum_ : factionRoomNum_;
  }

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const std::string where = "ChatModule.Load";
    ChatRules rules = content::ReadRules<ChatRules>(dir / "chat.json", where, log,
                                                    "the rooms and channels are empty");
    // The tables' limits: their one row (of the lowest id when there are more).
    const auto limits =
        content::ReadTable<cfg::ChatCfg>(dir / "tables" / "ChatCfg.json", where, log);
    const cfg::ChatCfg table = limits.empty() ? cfg::ChatCfg{} : limits.begin()->second;
    auto count = [&log](std::int32_t own, std::int32_t tables, const char* kind) {
      const std::int32_t n = std::max(0, own > 0 ? own : tables);
      if (n <= kMaxRooms) return n;
      log(std::string("[ChatModule.Load] ") + std::to_string(n) + " " + kind + " rooms; only " +
          std::to_string(kMaxRooms) + " are kept");
      return kMaxRooms;
    };
    worldRoomNum_ = count(rules.worldRoomNum, table.worldRoomNum, "world");
    factionRoomNum_ = count(rules.factionRoomNum, table.factionRoomNum, "faction");
    if (worldRoomNum_ == 0)
      log("[ChatModule.Load] no world room: neither chat.json nor ChatCfg.json counts them");
    for (const SampleRoom& r : rules.rooms) {
      const bool kind = r.chatType == kWorldRoom || r.chatType == kFactionRoom;
      if (!kind || r.roomNum < 1 || r.roomNum > RoomCount(r.chatType) ||
          rooms_.count({r.chatType, r.roomNum}) != 0) {
        log("[ChatModule.Load] room " + std::to_string(r.roomNum) + " of kind " +
            std::to_string(r.chatType) + " is no room of its own; left out");
        continue;
      }
      rooms_[{r.chatType, r.roomNum}] = r;
    }
    for (const SamplePost& p : rules.posts) {
      if (p.chatType != kTeamChannel && p.chatType != kFriendChannel) {
        log("[ChatModule.Load] a clip of " + p.name + " is in no channel (kind " +
            std::to_string(p.chatType) + "); left out");
        continue;
      }
      posts_.push_back(p);
    }
  }

  // The id of a server's voice clip; none, logged, when the server does not have it.
  std::optional<std::string> Clip(const GameConnection& c, const char* method, std::int32_t index,
                                  const std::string& of) {
    const auto& clips = core_->ServerOptions().voiceClips;
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
      core_->Log(Head(c, method) + of + " needs voice clip " + std::to_string(index) +
                 " that the server does not have; left out");
      return std::nullopt;
    }
    return clips[static_cast<std::size_t>(index)];
  }

  // The roles in the room now, other than `except`; a faction room counts those of the faction.
  int Members(std::int32_t chatType, std::int32_t roomNum, std::int32_t factionId,
              std::int64_t except = 0) const {
    return static_cast<int>(std::count_if(places_.begin(), places_.end(), [&](const auto& entry) {
      const Place& p = entry.second;
      return entry.first != except && p.chatType == chatType && p.roomNum == roomNum &&
             (chatType != kFactionRoom || p.factionId == factionId);
    }));
  }

  std::int32_t People(std::int32_t chatType, std::int32_t roomNum, std::int32_t factionId) const {
    auto room = rooms_.find({chatType, roomNum});
    const std::int64_t stored = room == rooms_.end() ? 0 : room->second.people;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(stored + Members(chatType, roomNum, factionId), INT32_MAX));
  }

  void RoomPeople(GameConnection& c, GameRole& role, const CGetRoomPeople&) {
    const std::int32_t factionId = core_->RoleInfos().InfoOf(role).factionId;
    SGetRoomPeople reply;
    for (std::int32_t n = 1; n <= worldRoomNum_; ++n)
      reply.worldRoom.push_back({n, People(kWorldRoom, n, 0)});
    for (std::int32_t n = 1; n <= factionRoomNum_; ++n)
      reply.factionRoom.push_back({n, factionId > 0 ? People(kFactionRoom, n, factionId) : 0});
    core_->Send(c, reply);
    core_->Log(Head(c, "RoomPeople") + std::to_string(reply.worldRoom.size()) + " world rooms, " +
               std::to_string(reply.factionRoom.size()) + " faction rooms" +
               (factionId > 0 ? "" : " (no faction)"));
  }

  template <class Reply>
  void EnterRoom(GameConnection& c, GameRole& role, std::int32_t chatType, std::int32_t roomNum) {
    const std::string room = PlaceText(chatType, roomNum);
    if (roomNum < 1 || roomNum > RoomCount(chatType)) {
      core_->Log(Head(c, "Enter") + "no " + room + "; ignored");
      return;
    }
    const std::int32_t factionId =
        chatType == kFactionRoom ? core_->RoleInfos().InfoOf(role).factionId : 0;
    auto stored = rooms_.find({chatType, roomNum});
    Reply reply;
    reply.roomNum = roomNum;
    if (chatType == kFactionRoom && factionId <= 0) {
      reply.result = ChatResult::FactionError;
      core_->Send(c, reply);
      core_->Log(Head(c, "Enter") + room + " refused: the role has no faction");
      return;
    }
    if (stored != rooms_.end() && stored->second.full) {
      reply.result = ChatResult::RoomFull;
      core_->Send(c, reply);
      core_->Log(Head(c, "Enter") + room + " is full");
      return;
    }
    places_[role.roleId] = Place{chatType, roomNum, factionId};
    reply.result = ChatResult::Success;
    core_->Send(c, reply);
    core_->Log(Head(c, "Enter") + room);
    if (stored == rooms_.end() || stored->second.voiceClip < 0) return;
    auto clip = Clip(c, "Enter", stored->second.voiceClip, "the clip of " + room);
    if (!clip) return;
    SReciveRoomChat post;
    post.name = stored->second.name;
    post.url = *clip;
    post.job = stored->second.job;
    core_->Send(c, post);
    core_->Log(Head(c, "Enter") + "the clip of " + post.name + " in " + room + " sent");
  }

  void ChatToRoom(GameConnection& c, GameRole& role, std::int32_t chatType,
                  const std::string& url) {
    const Place place = PlaceOf(role);
    const std::string room = PlaceText(place.chatType, place.roomNum);
    const bool inRoom = place.chatType == chatType && !url.empty();
    if (chatType == kFactionRoom) {
      const std::int32_t post = core_->FactionPost(role);
      const bool silenced =
          inRoom && muted_.count(place.factionId) != 0 && (post < 0 || post > kLowestMutePost);
      SFactionRoomChat reply;
      reply.result = silenced ? ChatResult::BannedFactionChat
                     : inRoom ? ChatResult::Success
                              : ChatResult::FactionError;
      core_->Send(c, reply);
      if (silenced) {
        core_->Log(Head(c, "ChatToRoom") + "a clip for " + room + " from post " +
                   std::to_string(post) + " while the faction is muted; dropped");
        return;
      }
    }
    if (!inRoom) {
      core_->Log(Head(c, "ChatToRoom") + (url.empty() ? "an empty clip" : "a clip") + " for a " +
                 (chatType == kWorldRoom ? "world" : "faction") + " room from " + room +
                 "; dropped");
      return;
    }
    const int others = Members(place.chatType, place.roomNum, place.factionId, role.roleId);
    core_->Log(Head(c, "ChatToRoom") + "a clip posted in " + room + ", " + std::to_string(others) +
               " other members (not reached)");
  }

  void Mute(GameConnection& c, GameRole& role, const CChangeFactionChatBannedStage& m) {
    const std::int32_t factionId = core_->RoleInfos().InfoOf(role).factionId;
    const std::int32_t post = core_->FactionPost(role);
    SChangeFactionChatBannedStage reply;
    if (factionId <= 0 || post < 0 || m.factionId != factionId)
      reply.result = ChatResult::NotInFaction;
    else if (post > kLowestMutePost)
      reply.result = ChatResult::NotCanBannedJob;
    core_->Send(c, reply);
    if (reply.result != ChatResult::Success) {
      core_->Log(Head(c, "Mute") + "faction " + std::to_string(m.factionId) +
                 " refused: " + std::to_string(reply.result));
      return;
    }
    if (m.banned)
      muted_.insert(factionId);
    else
      muted_.erase(factionId);
    SFactionChatBannedStage stage;
    stage.banned = m.banned;
    core_->Send(c, stage);
    core_->Log(Head(c, "Mute") + "faction " + std::to_string(factionId) +
               (m.banned ? " muted" : " open") + " by post " + std::to_string(post));
  }

  void EnterChannel(GameConnection& c, GameRole& role, std::int32_t chatType) {
    if (chatType != kTeamChannel && chatType != kFriendChannel) {
      core_->Log(Head(c, "Enter") + "no channel of kind " + std::to_string(chatType) + "; ignored");
      return;
    }
    places_[role.roleId] = Place{chatType, 0, 0};
    SEnterChatChannel reply;
    reply.chatType = chatType;
    core_->Send(c, reply);
    const std::string channel = PlaceText(chatType, 0);
    const std::int64_t now = UnixNow();
    int sent = 0;
    for (const SamplePost& p : posts_) {
      if (p.chatType != chatType) continue;
      auto clip = Clip(c, "Enter", p.voiceClip, "the clip of " + p.name + " in " + channel);
      if (!clip) continue;
      SReciveChannelChat post;
      post.chatType = chatType;
      post.chat.name = p.name;
      post.chat.namePinyin = p.namePinyin;
      post.chat.teamId = p.teamId;
      post.chat.url = *clip;
      post.chat.time = now - std::max<std::int64_t>(0, p.secondsAgo);
      post.chat.roleId = p.roleId;
      core_->Send(c, post);
      ++sent;
    }
    core_->Log(Head(c, "Enter") + channel + ", " + std::to_string(sent) + " stored clips sent");
  }

  void ChatToChannel(GameConnection& c, GameRole& role, const std::string& url) {
    const Place place = PlaceOf(role);
    const std::string channel = PlaceText(place.chatType, place.roomNum);
    if ((place.chatType != kTeamChannel && place.chatType != kFriendChannel) || url.empty()) {
      core_->Log(Head(c, "ChatToChannel") + (url.empty() ? "an empty clip" : "a clip") +
                 " for a channel from " + channel + "; dropped");
      return;
    }
    SReciveChannelChat post;
    post.chatType = place.chatType;
    post.chat.name = role.name;
    post.chat.namePinyin = role.pinyin;
    post.chat.url = url;
    post.chat.time = UnixNow();
    post.chat.roleId = role.roleId;
    core_->Send(c, post);
    core_->Log(Head(c, "ChatToChannel") + "a clip posted in " + channel + ", back to its poster");
  }

  void Quit(GameConnection& c, GameRole& role, const CQuitChat&) {
    const Place place = PlaceOf(role);
    places_.erase(role.roleId);
    core_->Send(c, SQuitChat{});
    core_->Log(Head(c, "Quit") + "leaves " + PlaceText(place.chatType, place.roomNum));
  }

  void SendPrivateChat(GameConnection& c, GameRole&, const CSendPrivateChat& m) {
    SSendPrivateChat reply;
    reply.result = ChatResult::Success;
    core_->Send(c, reply);
    core_->Log(Head(c, "SendPrivateChat") + "a message to role " +
               std::to_string(m.receiverRoleId) + " taken");
  }

  std::int32_t worldRoomNum_ = 0;
  std::int32_t factionRoomNum_ = 0;
  std::map<std::pair<std::int32_t, std::int32_t>, SampleRoom> rooms_;  // by kind and number
  std::vector<SamplePost> posts_;
  std::map<std::int64_t, Place> places_;  // by role id; a role not here chats nowhere
  std::set<std::int32_t> muted_;          // the factions whose rooms are muted
};

}  // namespace

std::unique_ptr<GameModule> MakeChatModule() {
  return std::make_unique<ChatModule>();
}

}  // namespace tools
