#include "common/game_server/GameAccounts.h"

#include "engine/FileSystem.h"
#include "engine/Json.h"

namespace tools {

namespace fs = std::filesystem;
using Json = declared::Json;

GameAccounts::GameAccounts(fs::path dataDir, GameLog log, GameFileWriter write)
    : dir_(std::move(dataDir)), log_(std::move(log)), write_(std::move(write)) {
  if (!write_)
    write_ = [](const fs::path& file, const std::string& text) {
      return engine::FileSystem::WriteText(file, text);
    };
  for (const std::string& name : declared::FieldNames<GameRole>()) taken_.insert(name);
  writer_ = std::thread([this] { Write(); });
}

GameAccounts::~GameAccounts() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void GameAccounts::Claim(const std::string& name) {
  if (!taken_.insert(name).second)
    throw std::logic_error("[GameAccounts.AddSection] the role's member \"" + name +
                           "\" is taken already");
}

void GameAccounts::MakeSections(GameRole& role) const {
  role.sections.clear();
  for (const SectionType& type : sections_) role.sections.push_back(type.make());
}

void GameAccounts::SettleSections(GameRole& role) const {
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (sections_[i].settle) sections_[i].settle(role, role.sections[i]);
}

Json GameAccounts::RoleJson(const GameRole& role) const {
  Json out = Json::object();
  declared::WriteFields(role, out);
  for (std::size_t i = 0; i < sections_.size(); ++i) sections_[i].write(role.sections[i], out);
  return out;
}

GameRole GameAccounts::ReadRole(const Json& json, const std::string& where) const {
  if (!json.is_object()) throw std::runtime_error(where + ": expected an object");
  for (const char* required : {"roleId", "name", "roleCfgId"})
    if (!json.contains(required)) throw std::runtime_error(where + ": no " + required);
  GameRole role;
  declared::ReadFields(json, role, where);
  if (role.roleId <= 0) throw std::runtime_error(where + ": a role id must be above 0");
  MakeSections(role);
  for (std::size_t i = 0; i < sections_.size(); ++i)
    sections_[i].read(json, role.sections[i], where);
  SettleSections(role);
  return role;
}

bool GameAccounts::Load() {
  accounts_.clear();
  byUser_.clear();
  nextRoleId_ = kFirstRoleId;
  if (!engine::FileSystem::MakeDirs(dir_)) {
    log_("[GameAccounts.Load] the data folder " + dir_.string() + " cannot be made");
    return false;
  }
  // A write cut short (the server killed between creating its temporary file and renaming it)
  // leaves ".accounts.json.tmp..." beside the file; nothing reads it again.
  const std::string leftover = "." + std::string(kFileName) + ".tmp";
  for (const auto& entry : engine::FileSystem::ListDir(dir_)) {
    if (entry.isDirectory || !entry.name.starts_with(leftover)) continue;
    log_("[GameAccounts.Load] " + entry.name + ", left by an interrupted write, is deleted");
    engine::FileSystem::Delete(dir_ / entry.name);
  }
  const fs::path file = File();
  if (!engine::FileSystem::Exists(file)) {
    log_("[GameAccounts.Load] no " + std::string(kFileName) + " yet: a new one is made");
    Save();
    return Wait();
  }
  try {
    std::string error;
    auto text = engine::FileSystem::ReadText(file, &error);
    if (!text) throw std::runtime_error("it cannot be read");
    auto doc = engine::Json::Parse(*text, &error);
    if (!doc) throw std::runtime_error(error);
    if (!doc->is_object()) throw std::runtime_error("expected an object");
    std::vector<std::unique_ptr<GameAccount>> read;
    std::int64_t next = kFirstRoleId;
    if (doc->contains("nextRoleId")) declared::FromJson((*doc)["nextRoleId"], next, "nextRoleId");
    const Json& list = doc->at("accounts");
    if (!list.is_array()) throw std::runtime_error("accounts: expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "accounts[" + std::to_string(i) + "]";
      const Json& a = list[i];
      auto account = std::make_unique<GameAccount>();
      if (!a.is_object() || !a.contains("userId")) throw std::runtime_error(where + ": no userId");
      declared::FromJson(a["userId"], account->userId, where + ".userId");
      if (account->userId.empty()) throw std::runtime_error("an account without a user id");
      if (a.contains("role") && !a["role"].is_null()) {
        account->role = ReadRole(a["role"], where + ".role");
        if (account->role->roleId >= next) next = account->role->roleId + 1;
      }
      // A user id written twice keeps its later entry.
      for (auto it = read.begin(); it != read.end(); ++it) {
        if ((*it)->userId == account->userId) {
          log_("[GameAccounts.Load] user " + account->userId +
               " is written twice; the later entry is kept");
          read.erase(it);
          break;
        }
      }
      read.push_back(std::move(account));
    }
    accounts_ = std::move(read);
    for (auto& a : accounts_) byUser_[a->userId] = a.get();
    nextRoleId_ = next;
    log_("[GameAccounts.Load] " + std::to_string(accounts_.size()) + " accounts");
    return true;
  } catch (const std::exception& e) {
    const fs::path aside = dir_ / kBrokenName;
    log_("[GameAccounts.Load] " + std::string(kFileName) + " cannot be read (" + e.what() +
         "); it is kept as " + kBrokenName + " and the accounts start empty");
    accounts_.clear();
    byUser_.clear();
    nextRoleId_ = kFirstRoleId;
    // Never overwrite an earlier broken file: the newer one goes beside it under a number.
    fs::path target = aside;
    for (int n = 1; engine::FileSystem::Exists(target); ++n)
      target = dir_ / (std::string(kBrokenName) + "." + std::to_string(n));
    if (!engine::FileSystem::Move(file, target)) {
      log_("[GameAccounts.Load] " + std::string(kFileName) +
           " cannot be set aside; it is left as it is and nothing is written");
      return false;
    }
    Save();
    return Wait();
  }
}

void GameAccounts::Save() {
  Json list = Json::array();
  for (const auto& a : accounts_) {
    Json entry = {{"userId", a->userId}};
    if (a->role) entry["role"] = RoleJson(*a->role);
    list.push_back(std::move(entry));
  }
  Json doc = {{"nextRoleId", nextRoleId_}, {"accounts", std::move(list)}};
  std::string text = engine::Json::Dump(doc, 2) + "\n";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(text);
  }
  changed_.notify_all();
}

bool GameAccounts::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
  return !failed_;
}

bool GameAccounts::Failed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failed_ && !pending_ && !writing_;
}

void GameAccounts::Write() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || quit_; });
    if (!pending_) return;
    std::string text = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    const bool ok = write_(File(), text);
    if (!ok) log_("[GameAccounts.Save] " + File().string() + " cannot be written; kept in memory");
    lock.lock();
    writing_ = false;
    failed_ = !ok;
    changed_.notify_all();
  }
}

GameAccount* GameAccounts::Find(const std::string& userId) {
  auto it = byUser_.find(userId);
  return it == byUser_.end() ? nullptr : it->second;
}

GameAccount& GameAccounts::FindOrAdd(const std::string& userId, bool* added) {
  GameAccount* found = Find(userId);
  if (added) *added = found == nullptr;
  if (found) return *found;
  accounts_.push_back(std::make_unique<GameAccount>());
  accounts_.back()->userId = userId;
  byUser_[userId] = accounts_.back().get();
  return *accounts_.back();
}

bool GameAccounts::NameTaken(const std::string& name) const {
  for (const auto& a : accounts_)
    if (a->role && a->role->name == name) return true;
  return false;
}

GameRole& GameAccounts::AddRole(GameAccount& account, GameRole role) {
  MakeSections(role);
  SettleSections(role);
  account.role = std::move(role);
  return *account.role;
}

}  // namespace tools
