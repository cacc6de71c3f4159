// FriendsModule: the friends of the sample world (friend.msg), with the sample roles the server
// plays itself ("friends.json" beside world.json): their records as the client hears them,
// which of them accept an application at once, which take up a duel, and the battle a duel is.
//   the role's login        SFriends (the stored friends), SFriendApplications (the stored
//                           applicants), SBlackList (the stored black list), each only when
//                           it is not empty
//   the map's entry         the challenges that wait for the role (its stored section's
//                           challengedBy): each from a sample role that is its friend,
//                           SReciveFriendPk; sent once
//   CGetAllFriends          SFriends
//   CFriendRecommends       SFriendRecommends: the sample roles that are not the role's
//                           friends, applicants or blocked
//   CSearchFriendId         SSearchFriendId: result true and the record of a sample role, else
//                           false and an empty record (also for the role's own id)
//   CSearchFriend           SSearchFriend: the sample role of that name (white space trimmed),
//                           else false
//   CInviteFriend           SInviteFriend: HasAdd for a friend, FriendsFull at
//                           tables/Consts.json MAX_FRIEND_NUM, else Success; a sample role that
//                           accepts becomes a friend at once (SAddFriend); any other keeps the
//                           application unanswered
//   CAcceptFriendApplication  SAcceptFriendApplication: hasAdd for a friend, selfFull with a
//                           full list, false for no such applicant, else true and the applicant
//                           is a friend
//   CRefuseFriendApplication  the application goes: SRefuseFriendApplication
//   CRemoveFriend           SRemoveFriend; the friend goes (a role that is none changes nothing)
//   CAddBlack               SAddBlack with the role's record (a stored role that is no sample
//                           one: its id alone); the role stays a friend if it was one. An id
//                           that names no role (neither a sample role nor a stored one) and a
//                           full list (MAX_FRIEND_NUM, as the friends list) are refused, logged
//                           and unanswered; a role already blocked is answered again (a
//                           stored list longer than that keeps its first entries)
//   CRemoveBlack            SRemoveBlack
//   CFriendPk               SFriendPk: IsNotFriend, OffLine (an offline sample role, or a real
//                           role: the module sees no other connection), FriendInPK for a sample
//                           role that takes up no duel, else Success and the duel battle starts
//   CAgreePKFriend          SAgreePKFriend: IsNotFriend, OverTime (no challenge of that role
//                           waits), else Success and the duel battle starts (the battle
//                           module's, of friends.json duelBattle, whose battle type is 10)
//   CShakeFriend            SShakeFriend with the first online sample role that is no friend
//                           (none: nothing is sent)
// The role's stored section "friends" holds its friends, applicants, black list and the
// challenges that wait for it, by role id; a new role starts with friends.json's newRole. Ids
// that name no sample role are kept but heard as a bare id. Only the connection that asks is
// told: another real role hears of a friendship at its next login, never before.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "features/social/friends/FriendMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace friend_::msg;

// The role's stored section, by role id.
struct FriendsSection {
  std::vector<std::int64_t> friends;
  std::vector<std::int64_t> applicants;
  std::vector<std::int64_t> blacks;
  std::vector<std::int64_t> challengedBy;
  static constexpr auto fields =
      engine::FieldList<&FriendsSection::friends, &FriendsSection::applicants,
                        &FriendsSection::blacks, &FriendsSection::challengedBy>{};
};

struct FriendRules {
  std::vector<Friend> roles;
  std::vector<std::int64_t> acceptsInvitations;
  std::vector<std::int64_t> acceptsDuels;
  FriendsSection newRole;
  std::int32_t duelBattle = 0;
  static constexpr auto fields =
      engine::FieldList<&FriendRules::roles, &FriendRules::acceptsInvitations,
                        &FriendRules::acceptsDuels, &FriendRules::newRole,
                        &FriendRules::duelBattle>{};
};

bool Holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes the id; whether it was there.
bool Drop(std::vector<std::int64_t>& ids, std::int64_t id) {
  const auto before = ids.size();
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  return ids.size() != before;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

class FriendsModule final : public FeatureModule {
 public:
  FriendsModule() : FeatureModule("FriendsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(friend_::msg::Register);
    Load();
    section_ = core.Accounts().AddSection<FriendsSection>(
        "friends", [this] { return newRole_; },
        [this](const GameRole& role, FriendsSection& s) {
          // A list stored before it had a cap keeps its first entries, the earliest blocked.
          const auto cap = static_cast<std::size_t>(maxFriends_);
          if (s.blacks.size() <= cap) return;
          core_->Log("[FriendsModule.Settle] role " + Id(role.roleId) + " has " +
                     std::to_string(s.blacks.size()) + " roles blocked; the first " +
                     std::to_string(cap) + " are kept");
          s.blacks.resize(cap);
        });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t) {
      if (GameRole* role = core_->RoleOf(c)) SendChallenges(c, *role);
    });
    On<CGetAllFriends>("GetAllFriends", &FriendsModule::GetAll);
    On<CFriendRecommends>("FriendRecommends", &FriendsModule::Recommend);
    On<CSearchFriendId>("SearchFriendId", &FriendsModule::SearchId);
    On<CSearchFriend>("SearchFriend", &FriendsModule::SearchName);
    On<CInviteFriend>("InviteFriend", &FriendsModule::Invite);
    On<CAcceptFriendApplication>("AcceptFriendApplication", &FriendsModule::Accept);
    On<CRefuseFriendApplication>("RefuseFriendApplication", &FriendsModule::Refuse);
    On<CRemoveFriend>("RemoveFriend", &FriendsModule::Remove);
    On<CAddBlack>("AddBlack", &FriendsModule::AddBlack);
    On<CRemoveBlack>("RemoveBlack", &FriendsModule::RemoveBlack);
    On<CFriendPk>("FriendPk", &FriendsModule::Challenge);
    On<CAgreePKFriend>("AgreePKFriend", &FriendsModule::AgreeDuel);
    On<CShakeFriend>("ShakeFriend", &FriendsModule::Shake);
  }

 private:
  static std::string Id(std::int64_t id) { return std::to_string(id); }

  // --- Content -------------------------------------------------------------------------------

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "FriendsModule.Load";
    FriendRules rules = content::ReadRules<FriendRules>(dir / "friends.json", where, log,
                                                        "no sample role plays a friend");
    for (Friend& r : rules.roles) {
      if (r.roleId < 1 || roles_.count(r.roleId) != 0) {
        log("[FriendsModule.Load] role " + Id(r.roleId) + " has no id of its own; left out");
        continue;
      }
      roles_[r.roleId] = r;
    }
    auto known = [&](const std::vector<std::int64_t>& ids, const char* list) {
      std::set<std::int64_t> out;
      for (std::int64_t id : ids) {
        if (roles_.count(id) == 0) {
          log(std::string("[FriendsModule.Load] ") + list + " names role " + Id(id) +
              " that is no sample role; left out");
          continue;
        }
        out.insert(id);
      }
      return out;
    };
    accepts_ = known(rules.acceptsInvitations, "acceptsInvitations");
    duels_ = known(rules.acceptsDuels, "acceptsDuels");
    newRole_ = rules.newRole;
    duelBattle_ = rules.duelBattle;
    maxFriends_ =
        content::ReadIntConst(dir / "tables" / "Consts.json", "MAX_FRIEND_NUM", where, log);
    if (maxFriends_ < 1) {
      log("[FriendsModule.Load] Consts.json has no MAX_FRIEND_NUM; a role has no friend");
      maxFriends_ = 0;
    }
  }

  // --- Records -------------------------------------------------------------------------------

  bool IsSample(std::int64_t id) const { return roles_.count(id) != 0; }
  bool Online(std::int64_t id) const {
    auto r = roles_.find(id);
    return r != roles_.end() && r->second.online;
  }
  // The record the client hears of a role: a sample role's, else the id alone.
  Friend Record(std::int64_t id) const {
    if (auto r = roles_.find(id); r != roles_.end()) return r->second;
    Friend f;
    f.roleId = id;
    return f;
  }
  std::vector<Friend> Records(const std::vector<std::int64_t>& ids) const {
    std::vector<Friend> out;
    for (std::int64_t id : ids) out.push_back(Record(id));
    return out;
  }
  bool Full(const FriendsSection& s) const {
    return static_cast<std::int64_t>(s.friends.size()) >= maxFriends_;
  }
  // The role becomes a friend: no longer an applicant; the change is written.
  void Befriend(FriendsSection& s, std::int64_t id) {
    Drop(s.applicants, id);
    if (!Holds(s.friends, id)) s.friends.push_back(id);
    core_->Changed(GameCore::Write::Now);
  }

  // --- Login and the map's entry ---------------------------------------------------------------

  void LoginRole(GameConnection& c, const GameRole& role) {
    // An empty list is what the client holds for a role that logs in: nothing is sent for it.
    const FriendsSection& s = section_.Of(role);
    if (!s.friends.empty()) {
      SFriends friends;
      friends.friends = Records(s.friends);
      core_->Send(c, friends);
    }
    if (!s.applicants.empty()) {
      SFriendApplications applications;
      applications.friendApplications = Records(s.applicants);
      core_->Send(c, applications);
    }
    if (!s.blacks.empty()) {
      SBlackList blacks;
      blacks.blacks = Records(s.blacks);
      core_->Send(c, blacks);
    }
    // A challenge heard before this login waits no more.
    waitingDuels_.erase(role.roleId);
  }

  void SendChallenges(GameConnection& c, GameRole& role) {
    FriendsSection& s = section_.Of(role);
    if (s.challengedBy.empty()) return;
    const std::vector<std::int64_t> challengers = std::move(s.challengedBy);
    s.challengedBy.clear();
    core_->Changed(GameCore::Write::Now);
    for (std::int64_t id : challengers) {
      if (!IsSample(id) || !Online(id) || !Holds(s.friends, id)) {
        Note(c, "Challenges",
             "role " + Id(id) + " is no online sample friend; its challenge is dropped");
        continue;
      }
      waitingDuels_[role.roleId].insert(id);
      SReciveFriendPk m;
      m.friendRoleId = id;
      core_->Send(c, m);
      Note(c, "Challenges", "role " + Id(id) + " challenges role " + Id(role.roleId));
    }
  }

  // --- Lists and searches ----------------------------------------------------------------------

  std::string GetAll(GameConnection& c, GameRole& role, const CGetAllFriends&) {
    SFriends reply;
    reply.friends = Records(section_.Of(role).friends);
    core_->Send(c, reply);
    return {};
  }

  std::string Recommend(GameConnection& c, GameRole& role, const CFriendRecommends&) {
    const FriendsSection& s = section_.Of(role);
    SFriendRecommends reply;
    for (const auto& [id, record] : roles_)
      if (id != role.roleId && !Holds(s.friends, id) && !Holds(s.applicants, id) &&
          !Holds(s.blacks, id))
        reply.friendRecommends.push_back(record);
    core_->Send(c, reply);
    Note(c, "FriendRecommends", std::to_string(reply.friendRecommends.size()) + " roles");
    return {};
  }

  std::string SearchId(GameConnection& c, GameRole& role, const CSearchFriendId& m) {
    SSearchFriendId reply;
    reply.result = m.roleId != role.roleId && IsSample(m.roleId);
    if (reply.result) reply.friend_ = Record(m.roleId);
    core_->Send(c, reply);
    Note(c, "SearchFriendId", "role " + Id(m.roleId) + (reply.result ? " found" : " not found"));
    return {};
  }

  std::string SearchName(GameConnection& c, GameRole& role, const CSearchFriend& m) {
    SSearchFriend reply;
    const std::string name = Trimmed(m.name);
    for (const auto& [id, record] : roles_)
      if (id != role.roleId && record.name == name) {
        reply.result = true;
        reply.friend_ = record;
        break;
      }
    core_->Send(c, reply);
    Note(c, "SearchFriend",
         reply.result ? "role " + Id(reply.friend_.roleId) + " found"
                      : std::string("nobody of that name"));
    return {};
  }

  // --- Friendships ---------------------------------------------------------------------------

  std::string Invite(GameConnection& c, GameRole& role, const CInviteFriend& m) {
    if (m.friendRoleId == role.roleId) return "the role applies to itself";
    FriendsSection& s = section_.Of(role);
    SInviteFriend reply;
    reply.friendRoleId = m.friendRoleId;
    if (Holds(s.friends, m.friendRoleId))
      reply.result = FriendResult::HasAdd;
    else if (Full(s))
      reply.result = FriendResult::FriendsFull;
    else
      reply.result = FriendResult::Success;
    core_->Send(c, reply);
    if (reply.result != FriendResult::Success) {
      Note(c, "InviteFriend",
           "role " + Id(m.friendRoleId) + " answered " + std::to_string(reply.result));
      return {};
    }
    if (accepts_.count(m.friendRoleId) == 0) {
      Note(c, "InviteFriend", "role " + Id(m.friendRoleId) + " has the application");
      return {};
    }
    Befriend(s, m.friendRoleId);
    SAddFriend added;
    added.friend_ = Record(m.friendRoleId);
    core_->Send(c, added);
    Note(c, "InviteFriend",
         "role " + Id(m.friendRoleId) + " accepts: a friend of role " + Id(role.roleId));
    return {};
  }

  std::string Accept(GameConnection& c, GameRole& role, const CAcceptFriendApplication& m) {
    FriendsSection& s = section_.Of(role);
    SAcceptFriendApplication reply;
    reply.friendRoleId = m.friendRoleId;
    if (Holds(s.friends, m.friendRoleId)) {
      reply.result = true;
      reply.hasAdd = true;
    } else if (Full(s)) {
      reply.selfFull = true;
    } else if (Holds(s.applicants, m.friendRoleId)) {
      reply.result = true;
      Befriend(s, m.friendRoleId);
    }
    core_->Send(c, reply);
    Note(c, "AcceptFriendApplication",
         reply.result && !reply.hasAdd
             ? "role " + Id(m.friendRoleId) + " is a friend of role " + Id(role.roleId)
             : "role " + Id(m.friendRoleId) + " not added");
    return {};
  }

  std::string Refuse(GameConnection& c, GameRole& role, const CRefuseFriendApplication& m) {
    FriendsSection& s = section_.Of(role);
    const bool held = Drop(s.applicants, m.friendRoleId);
    if (held) core_->Changed(GameCore::Write::Now);
    SRefuseFriendApplication reply;
    reply.friendRoleId = m.friendRoleId;
    core_->Send(c, reply);
    Note(c, "RefuseFriendApplication",
         "role " + Id(m.friendRoleId) + (held ? " refused" : " had not applied"));
    return {};
  }

  std::string Remove(GameConnection& c, GameRole& role, const CRemoveFriend& m) {
    FriendsSection& s = section_.Of(role);
    const bool was = Drop(s.friends, m.friendRoleId);
    if (was) core_->Changed(GameCore::Write::Now);
    SRemoveFriend reply;
    reply.friendRoleId = m.friendRoleId;
    core_->Send(c, reply);
    Note(c, "RemoveFriend",
         "role " + Id(m.friendRoleId) + (was ? " is a friend no more" : " was no friend"));
    return {};
  }

  std::string AddBlack(GameConnection& c, GameRole& role, const CAddBlack& m) {
    if (m.blackRoleId == role.roleId) return "the role blocks itself";
    FriendsSection& s = section_.Of(role);
    if (!Holds(s.blacks, m.blackRoleId)) {
      if (!IsSample(m.blackRoleId) && !core_->Accounts().HasRole(m.blackRoleId))
        return "role " + Id(m.blackRoleId) + " does not exist";
      if (static_cast<std::int64_t>(s.blacks.size()) >= maxFriends_)
        return "the black list is full (" + std::to_string(maxFriends_) + ")";
      s.blacks.push_back(m.blackRoleId);
      core_->Changed(GameCore::Write::Now);
    }
    SAddBlack reply;
    reply.blackRole = Record(m.blackRoleId);
    core_->Send(c, reply);
    Note(c, "AddBlack", "role " + Id(m.blackRoleId) + " is blocked");
    return {};
  }

  std::string RemoveBlack(GameConnection& c, GameRole& role, const CRemoveBlack& m) {
    FriendsSection& s = section_.Of(role);
    if (Drop(s.blacks, m.blackRoleId)) core_->Changed(GameCore::Write::Now);
    SRemoveBlack reply;
    reply.blackRole = m.blackRoleId;
    core_->Send(c, reply);
    Note(c, "RemoveBlack", "role " + Id(m.blackRoleId) + " is blocked no more");
    return {};
  }

  // --- Duels and the shake ---------------------------------------------------------------------

  // Starts the duel battle; the reason when none starts.
  std::string StartDuel(GameConnection& c, GameRole& role, std::int64_t opponent,
                        const char* method) {
    std::string why;
    if (duelBattle_ < 1) why = "friends.json names no duel battle";
    if (why.empty() && core_->StartBattle(c, role, duelBattle_, &why)) {
      Note(c, method,
           "role " + Id(role.roleId) + " duels role " + Id(opponent) + " in battle " +
               std::to_string(duelBattle_));
      return {};
    }
    Note(c, method, "no duel starts: " + why);
    return {};
  }

  std::string Challenge(GameConnection& c, GameRole& role, const CFriendPk& m) {
    SFriendPk reply;
    if (!Holds(section_.Of(role).friends, m.friendRoleId))
      reply.result = FriendResult::IsNotFriend;
    else if (!Online(m.friendRoleId))
      reply.result = FriendResult::OffLine;
    else if (duels_.count(m.friendRoleId) == 0)
      reply.result = FriendResult::FriendInPK;
    else
      reply.result = FriendResult::Success;
    core_->Send(c, reply);
    if (reply.result != FriendResult::Success) {
      Note(c, "FriendPk",
           "role " + Id(m.friendRoleId) + " answered " + std::to_string(reply.result));
      return {};
    }
    return StartDuel(c, role, m.friendRoleId, "FriendPk");
  }

  std::string AgreeDuel(GameConnection& c, GameRole& role, const CAgreePKFriend& m) {
    SAgreePKFriend reply;
    auto waiting = waitingDuels_.find(role.roleId);
    const bool waits = waiting != waitingDuels_.end() && waiting->second.count(m.friendId) != 0;
    if (!Holds(section_.Of(role).friends, m.friendId))
      reply.result = FriendResult::IsNotFriend;
    else if (!waits)
      reply.result = FriendResult::OverTime;
    else
      reply.result = FriendResult::Success;
    if (waits) waiting->second.erase(m.friendId);
    core_->Send(c, reply);
    if (reply.result != FriendResult::Success) {
      Note(c, "AgreePKFriend",
           "role " + Id(m.friendId) + " answered " + std::to_string(reply.result));
      return {};
    }
    return StartDuel(c, role, m.friendId, "AgreePKFriend");
  }

  std::string Shake(GameConnection& c, GameRole& role, const CShakeFriend&) {
    const FriendsSection& s = section_.Of(role);
    for (const auto& [id, record] : roles_) {
      if (id == role.roleId || !record.online || Holds(s.friends, id) || Holds(s.blacks, id))
        continue;
      SShakeFriend reply;
      reply.friend_ = record;
      core_->Send(c, reply);
      Note(c, "ShakeFriend", "role " + Id(id) + " is matched");
      return {};
    }
    Note(c, "ShakeFriend", "nobody to match");
    return {};
  }

  RoleSection<FriendsSection> section_;
  std::map<std::int64_t, Friend> roles_;  // the sample roles by id
  std::set<std::int64_t> accepts_;        // accept an application at once
  std::set<std::int64_t> duels_;          // take up a duel
  FriendsSection newRole_;
  std::int32_t duelBattle_ = 0;
  std::int32_t maxFriends_ = 0;
  // The challenges each role has heard and not yet answered: role id -> challengers.
  std::map<std::int64_t, std::set<std::int64_t>> waitingDuels_;
};

}  // namespace

std::unique_ptr<GameModule> MakeFriendsModule() {
  return std::make_unique<FriendsModule>();
}

}  // namespace tools
