// GameAccounts: the accounts of the local game server and their file, "accounts.json" in the
// data folder.
//
// The file is JSON, read and written by hand as well (the scenario tests seed it):
//   {
//     "nextRoleId": 10002,               the id of the next new role (a file without it, or
//                                        with a smaller one, counts on from its highest role)
//     "accounts": [
//       {"userId": "10000"},             an account without a role yet
//       {"userId": "10001",
//        "role": {
//          "roleId": 10001,              the role itself (GameRole's fields): roleId, name and
//          "name": "张三丰",              roleCfgId are required, pinyin and roleType may be
//          "pinyin": "zhang1 san1 feng1", left out
//          "roleCfgId": 1,
//          "roleType": 0,
//          "mapCfgId": 1, "x": 2.5, "z": -4,             the role module's place, beside them
//          "info": {"level": 1, "copper": 1000, ...}}}   the role module's section: the fields
//     ]                                                  of role.msg.RoleInfo
//   }
// Each feature module of the server has its own section of the role (AddSection): a declared
// record written from its fields (DeclaredJson), as an object under the section's key, or, for
// a section without a key, as members of the role object itself (the place, where files have
// always had it). What a role lacks reads as the module's value for a new role, so a file
// written before a feature existed loads, and a seeded role needs only its three required
// members: it stands at the first map's birth point with a new role's values. A user id
// written twice keeps its later entry.
//
// A file that cannot be read (not JSON, a required member missing, a value of the wrong kind)
// is set aside as "accounts.json.broken" (never overwritten: a later one gets a number) and the
// accounts start empty. The temporary files that a write cut short leaves beside the file
// (".accounts.json.tmp...") are deleted at load.
//
// The accounts are read and changed on the server's thread only. Each account's part of the
// document (its entry of "accounts") is built there, on its own: SaveChanged builds only the
// accounts named changed since the last save (Changed), so a write costs the same with 2 or
// 2,000 accounts; Save builds every account's. The parts go to a writer thread of its own, which
// keeps every account's latest part, puts the document together and writes it, atomically and
// synced (a temporary file renamed over the old one, so a server killed at any moment leaves
// the last whole file): a burst of changes is one write, and no client waits for the disk.
#pragma once

#include <any>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/game_server/DeclaredJson.h"
#include "engine/Fields.h"

namespace tools {

using GameLog = std::function<void(const std::string&)>;
// Writes a whole file; false when it could not.
using GameFileWriter = std::function<bool(const std::filesystem::path&, const std::string&)>;

struct GameRole {
  std::int64_t roleId = 0;
  std::string name;
  std::string pinyin;
  std::int32_t roleCfgId = 0;
  std::int32_t roleType = 0;
  static constexpr auto fields =
      engine::FieldList<&GameRole::roleId, &GameRole::name, &GameRole::pinyin, &GameRole::roleCfgId,
                        &GameRole::roleType>{};

  // The modules' sections, in the order they were added (RoleSection::Of reads them).
  std::vector<std::any> sections;
};

struct GameAccount {
  std::string userId;
  std::optional<GameRole> role;
};

// A module's handle on its section of every role.
template <class T>
class RoleSection {
 public:
  RoleSection() = default;
  T& Of(GameRole& role) const { return std::any_cast<T&>(role.sections.at(index_)); }
  const T& Of(const GameRole& role) const {
    return std::any_cast<const T&>(role.sections.at(index_));
  }

 private:
  friend class GameAccounts;
  explicit RoleSection(std::size_t index) : index_(index) {}
  std::size_t index_ = 0;
};

class GameAccounts {
 public:
  static constexpr const char* kFileName = "accounts.json";
  static constexpr const char* kBrokenName = "accounts.json.broken";
  static constexpr std::int64_t kFirstRoleId = 10001;

  // `write` writes the file whole; none: atomically and synced (engine::FileSystem::WriteText).
  GameAccounts(std::filesystem::path dataDir, GameLog log, GameFileWriter write = {});
  // Waits for the last write.
  ~GameAccounts();
  GameAccounts(const GameAccounts&) = delete;
  GameAccounts& operator=(const GameAccounts&) = delete;

  // A module's own part of every role, added before Load. `key` empty: its fields are members
  // of the role object itself. `make` gives a new role's values, which are also those of a
  // stored role that lacks them; `settle`, when given, runs on a role just read or made, to
  // bring the section in line with the role and the world. A key or member name that the role
  // or another section has already raises std::logic_error.
  template <class T>
  RoleSection<T> AddSection(std::string key, std::function<T()> make,
                            std::function<void(const GameRole&, T&)> settle = {});

  // Deletes the temporary files of an interrupted write and reads the file; a missing one is
  // created (empty). A broken one is moved aside and the accounts start empty. False only when
  // the folder or the new file cannot be written.
  bool Load();
  // Queues every account for writing; the write follows on the writer thread.
  void Save();
  // Names the user's account changed: the next SaveChanged builds its part anew.
  void Changed(const std::string& userId);
  // Queues the accounts named changed since the last save (only their parts are built here; the
  // others are written as they were); the write follows on the writer thread.
  void SaveChanged();
  // How many account parts have been built so far: what a save cost the server's thread.
  std::size_t Built() const { return built_; }
  // Waits until what was queued is written; false when the last write failed.
  bool Wait();
  // True when the last write failed and nothing newer waits: the caller saves again later.
  bool Failed();

  GameAccount* Find(const std::string& userId);
  // The account of the user, made when there is none (*added tells which).
  GameAccount& FindOrAdd(const std::string& userId, bool* added = nullptr);
  bool NameTaken(const std::string& name) const;
  // Whether some account holds a role of that id.
  bool HasRole(std::int64_t roleId) const { return roleIds_.count(roleId) != 0; }
  std::int64_t TakeRoleId() { return nextRoleId_++; }
  // Gives the account the role: its fields as given, every section as made for a new role.
  GameRole& AddRole(GameAccount& account, GameRole role);
  std::size_t Count() const { return accounts_.size(); }
  std::filesystem::path File() const { return dir_ / kFileName; }

 private:
  struct SectionType {
    std::string key;
    std::function<std::any()> make;
    std::function<void(const std::any&, declared::Json&)> write;
    std::function<void(const declared::Json&, std::any&, const std::string&)> read;
    std::function<void(const GameRole&, std::any&)> settle;
  };

  void Claim(const std::string& name);
  void MakeSections(GameRole& role) const;
  void SettleSections(GameRole& role) const;
  declared::Json RoleJson(const GameRole& role) const;
  GameRole ReadRole(const declared::Json& json, const std::string& where) const;
  // The account's entry of the document, as it stands inside the list.
  std::string Part(const GameAccount& account);
  // Hands the parts (account index -> text) to the writer, with the number of accounts; a write
  // follows when `write` says so.
  void Queue(std::map<std::size_t, std::string> parts, bool write);
  void Write();

  std::filesystem::path dir_;
  GameLog log_;
  GameFileWriter write_;
  std::vector<SectionType> sections_;
  std::set<std::string> taken_;  // members of the role object: fields and section keys
  std::vector<std::unique_ptr<GameAccount>> accounts_;
  std::map<std::string, std::size_t> byUser_;  // index in accounts_
  std::set<std::int64_t> roleIds_;
  std::set<std::size_t> changedAccounts_;
  std::size_t built_ = 0;
  std::int64_t nextRoleId_ = kFirstRoleId;

  // The writer: the parts not taken yet (account index -> text), the number of accounts and the
  // next role id they go with, whether a write is asked and whether one is under way; `parts_`
  // and `document_` are the writer's own, every account's latest part and the document built
  // from them.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::size_t, std::string> pendingParts_;
  std::size_t pendingCount_ = 0;
  std::int64_t pendingNextRoleId_ = kFirstRoleId;
  bool pending_ = false;
  std::vector<std::string> parts_;
  std::string document_;  // the writer's: the last document written, its storage reused
  bool writing_ = false;
  bool failed_ = false;
  bool quit_ = false;
  std::thread writer_;
};

template <class T>
RoleSection<T> GameAccounts::AddSection(std::string key, std::function<T()> make,
                                        std::function<void(const GameRole&, T&)> settle) {
  if (key.empty()) {
    for (const std::string& name : declared::FieldNames<T>()) Claim(name);
  } else {
    Claim(key);
  }
  SectionType type;
  type.key = key;
  type.make = [make] { return std::any(make()); };
  type.write = [key](const std::any& state, declared::Json& role) {
    const T& value = std::any_cast<const T&>(state);
    if (key.empty())
      declared::WriteFields(value, role);
    else
      role[key] = declared::ToJson(value);
  };
  type.read = [key](const declared::Json& role, std::any& state, const std::string& where) {
    T& value = std::any_cast<T&>(state);
    if (key.empty()) {
      declared::ReadFields(role, value, where);
    } else {
      auto it = role.find(key);
      if (it != role.end()) declared::FromJson(*it, value, where + "." + key);
    }
  };
  if (settle)
    type.settle = [settle](const GameRole& role, std::any& state) {
      settle(role, std::any_cast<T&>(state));
    };
  sections_.push_back(std::move(type));
  return RoleSection<T>(sections_.size() - 1);
}

}  // namespace tools
