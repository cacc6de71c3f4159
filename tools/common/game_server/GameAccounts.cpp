/*
 * Holds the accounts in memory and keeps accounts.json in step with them through a background
 * writer thread. Load fills the account list, the user index and the set of role ids. FindOrAdd,
 * AddRole and Changed then mark list indexes as changed, and SaveChanged turns those into text and
 * queues it. Queue and Write share the pending fields under mutex_, while the account list itself
 * is never touched by the writer. AddSection calls must come before Load, because a role's
 * sections are matched to their types by position alone.
 */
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
  // The role's own field names are claimed first, so a section whose key or member repeats one is
  // refused by Claim.
  for (const std::string& name : declared::FieldNames<GameRole>()) taken_.insert(name);
  // Started last, since Write uses the mutex, the condition variable and write_ from its first
  // moment.
  writer_ = std::thread([this] { Write(); });
}

GameAccounts::~GameAccounts() {
  {
    // Set under the lock, so the writer cannot miss it between testing its condition and going to
    // sleep.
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

// Leaves exactly one section per type, in the order of sections_, which is the index that
// RoleSection::Of looks up.
void GameAccounts::MakeSections(GameRole& role) const {
  role.sections.clear();
  for (const SectionType& type : sections_) role.sections.push_back(type.make());
}

// Runs after every section exists and has been read, so a settle function may look at the other
// sections through the role; those of lower index are already settled.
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

// Any throw from here ends in Load's catch, so one bad role sets the whole file aside, not just
// its account.
GameRole GameAccounts::ReadRole(const Json& json, const std::string& where) const {
  if (!json.is_object()) throw std::runtime_error(where + ": expected an object");
  for (const char* required : {"roleId", "name", "roleCfgId"})
    if (!json.contains(required)) throw std::runtime_error(where + ": no " + required);
  GameRole role;
  declared::ReadFields(json, role, where);
  if (role.roleId <= 0) throw std::runtime_error(where + ": a role id must be above 0");
  // Sections get a new role's values first and are then read over, which is how a missing member
  // keeps its default.
  MakeSections(role);
  for (std::size_t i = 0; i < sections_.size(); ++i)
    sections_[i].read(json, role.sections[i], where);
  SettleSections(role);
  return role;
}

bool GameAccounts::Load() {
  accounts_.clear();
  byUser_.clear();
  roleIds_.clear();
  // These are indexes into the list just cleared and would point at other accounts after the read.
  changedAccounts_.clear();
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
    // Collected in locals, so the members are replaced only once the whole list has been read.
    std::vector<std::unique_ptr<GameAccount>> read;
    std::map<std::string, std::size_t> at;  // user id -> index in read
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
        // With nextRoleId 10002 and a role 10005 in the list, next becomes 10006. This comes
        // before the duplicate check, so the id of a replaced entry is not handed out again
        // either.
        if (account->role->roleId >= next) next = account->role->roleId + 1;
      }
      // A user id written twice keeps its later entry (in the earlier one's place).
      if (auto twice = at.find(account->userId); twice != at.end()) {
        log_("[GameAccounts.Load] user " + account->userId +
             " is written twice; the later entry is kept");
        read[twice->second] = std::move(account);
        continue;
      }
      at[account->userId] = read.size();
      read.push_back(std::move(account));
    }
    accounts_ = std::move(read);
    byUser_ = std::move(at);
    // Gathered after duplicates are resolved, so a replaced entry's role id does not count as
    // held.
    for (const auto& a : accounts_)
      if (a->role) roleIds_.insert(a->role->roleId);
    nextRoleId_ = next;
    // The writer starts from every account as read: a later save builds only what changes.
    std::map<std::size_t, std::string> parts;
    for (std::size_t i = 0; i < accounts_.size(); ++i) parts[i] = Part(*accounts_[i]);
    // Nothing is written yet, but the writer needs these texts: a later SaveChanged may send one
    // part, and the slots of the other accounts would otherwise be empty strings in the document.
    Queue(std::move(parts), false);
    log_("[GameAccounts.Load] " + std::to_string(accounts_.size()) + " accounts");
    return true;
  } catch (const std::exception& e) {
    const fs::path aside = dir_ / kBrokenName;
    log_("[GameAccounts.Load] " + std::string(kFileName) + " cannot be read (" + e.what() +
         "); it is kept as " + kBrokenName + " and the accounts start empty");
    // A throw can also come after the move into accounts_, for example out of Part, so the members
    // are emptied here again.
    accounts_.clear();
    byUser_.clear();
    roleIds_.clear();
    nextRoleId_ = kFirstRoleId;
    // Never overwrite an earlier broken file: the newer one goes beside it under a number.
    fs::path target = aside;
    // If accounts.json.broken and accounts.json.broken.1 both exist, the file goes to
    // accounts.json.broken.2.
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

std::string GameAccounts::Part(const GameAccount& account) {
  ++built_;
  Json entry = {{"userId", account.userId}};
  if (account.role) entry["role"] = RoleJson(*account.role);
  // Written as the whole document's dump would write it: two levels in, four spaces.
  const std::string text = engine::Json::Dump(entry, 2);
  std::string part = "    ";
  part.reserve(text.size() + text.size() / 8);
  for (char ch : text) {
    part += ch;
    // JSON escapes line breaks inside strings, so each one found here is layout and indenting
    // after it cannot alter a value.
    if (ch == '\n') part += "    ";
  }
  return part;
}

void GameAccounts::Queue(std::map<std::size_t, std::string> parts, bool write) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A newer text for the same account replaces one the writer has not taken yet, so several
    // saves can merge into one write.
    for (auto& [index, text] : parts) pendingParts_[index] = std::move(text);
    // The count and the next id are copied under the lock because the writer must not read
    // accounts_ or nextRoleId_ itself.
    pendingCount_ = accounts_.size();
    pendingNextRoleId_ = nextRoleId_;
    if (write) pending_ = true;
  }
  if (write) changed_.notify_all();
}

void GameAccounts::Save() {
  changedAccounts_.clear();
  std::map<std::size_t, std::string> parts;
  for (std::size_t i = 0; i < accounts_.size(); ++i) parts[i] = Part(*accounts_[i]);
  Queue(std::move(parts), true);
}

// An unknown user is ignored, and naming a user twice still builds the part once.
void GameAccounts::Changed(const std::string& userId) {
  if (auto it = byUser_.find(userId); it != byUser_.end()) changedAccounts_.insert(it->second);
}

void GameAccounts::SaveChanged() {
  std::map<std::size_t, std::string> parts;
  for (std::size_t index : changedAccounts_)
    if (index < accounts_.size()) parts[index] = Part(*accounts_[index]);
  changedAccounts_.clear();
  // Queued even with no parts: the writer then rewrites what it holds with the current
  // nextRoleId_, which also makes this the way to retry a failed write.
  Queue(std::move(parts), true);
}

bool GameAccounts::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Both flags are needed, as pending_ is already false while the file is being written.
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
    // Checked after waking for quit_ too, so a write still pending at shutdown is done before the
    // thread ends.
    if (!pending_) return;
    std::map<std::size_t, std::string> parts = std::move(pendingParts_);
    pendingParts_.clear();
    const std::size_t count = pendingCount_;
    const std::int64_t next = pendingNextRoleId_;
    pending_ = false;
    writing_ = true;
    // The disk work runs unlocked, letting Queue add parts for the next round meanwhile.
    lock.unlock();
    // The document as engine::Json::Dump(doc, 2) writes it: its members in name order.
    parts_.resize(count);
    for (auto& [index, text] : parts)
      if (index < count) parts_[index] = std::move(text);
    // Into the document buffer of the last write, which keeps its storage: a document past the
    // allocator's largest reused block (some 32 MB) would otherwise be a fresh mapping, each of
    // whose pages faults in and is zeroed before it is written, on every write.
    std::size_t size = 64;
    // The 64 covers the fixed text: 18 + 6 + 16 + 3 characters and up to 20 for the number make
    // 63. The 2 per part is for the comma and line break.
    for (const std::string& part : parts_) size += part.size() + 2;
    std::string& text = document_;
    text.clear();
    text.reserve(size);
    if (parts_.empty()) {
      text += "{\n  \"accounts\": [],\n";
    } else {
      text += "{\n  \"accounts\": [\n";
      for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i > 0) text += ",\n";
        text += parts_[i];
      }
      text += "\n  ],\n";
    }
    text += "  \"nextRoleId\": " + std::to_string(next) + "\n}\n";
    // On failure parts_ still holds every text, so the next write loses nothing. Both write_ and
    // log_ are called on this thread, while Load calls log_ on its caller's.
    const bool ok = write_(File(), text);
    if (!ok) log_("[GameAccounts.Save] " + File().string() + " cannot be written; kept in memory");
    lock.lock();
    writing_ = false;
    failed_ = !ok;
    changed_.notify_all();
  }
}

// The pointer survives later additions, since the vector holds each account by unique_ptr; Load
// destroys the accounts.
GameAccount* GameAccounts::Find(const std::string& userId) {
  auto it = byUser_.find(userId);
  return it == byUser_.end() ? nullptr : accounts_[it->second].get();
}

// A new account is only marked as changed; it reaches the file with the next SaveChanged or Save.
GameAccount& GameAccounts::FindOrAdd(const std::string& userId, bool* added) {
  GameAccount* found = Find(userId);
  if (added) *added = found == nullptr;
  if (found) return *found;
  accounts_.push_back(std::make_unique<GameAccount>());
  accounts_.back()->userId = userId;
  byUser_[userId] = accounts_.size() - 1;
  changedAccounts_.insert(accounts_.size() - 1);
  return *accounts_.back();
}

bool GameAccounts::NameTaken(const std::string& name) const {
  for (const auto& a : accounts_)
    if (a->role && a->role->name == name) return true;
  return false;
}

// Replaces any role the account had and discards sections passed in. Neither the name nor the id
// is checked here, so callers use NameTaken and TakeRoleId beforehand.
GameRole& GameAccounts::AddRole(GameAccount& account, GameRole role) {
  MakeSections(role);
  SettleSections(role);
  // Erased before the insert, so giving an account a role with the same id leaves that id
  // registered.
  if (account.role) roleIds_.erase(account.role->roleId);
  roleIds_.insert(role.roleId);
  account.role = std::move(role);
  Changed(account.userId);
  return *account.role;
}

}  // namespace tools
