// The core a local game server module's tests install it in: its handlers called directly
// (Receive), what it sends kept in order, its log lines kept, a real accounts store on the
// test's data folder with the roles made by MakeRole (the first is `role`); no battles or bag.
// The world is loaded from the world folder on LoadWorld (else it is empty); the places and the
// values are those of the module that keeps them (the role module), when one is installed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/game_server/GameCore.h"

namespace moduletest {

// Writes the whole file, making its folder first.
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A new empty folder of the running test: the prefix, the process and the test's name below the
// system's temporary folder.
inline std::filesystem::path TestFolder(const std::string& prefix) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      (prefix + std::to_string(::getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  return root;
}

// What a keeper of the test's own changes counts as a change of the accounts when `store` is set
// (a real keeper has each change written): a test that polls the writes of a request sees the
// keeper's part among them, as a module reports its own.
struct ReportsWrites {
  tools::GameCore* store = nullptr;
  void Wrote() const {
    if (store != nullptr) store->Changed(tools::GameCore::Write::Now);
  }
};

// A purse of silver (cfg::Currency 1) only: taken from while it covers the amount, paid into
// always; no gold.
struct SilverPurse : tools::GamePurses, ReportsWrites {
  std::int64_t silver = 0;
  std::int64_t given = 0;
  bool TakeGold(tools::GameConnection&, tools::GameRole&, std::int32_t, std::string* why) override {
    *why = "no gold here";
    return false;
  }
  bool TakeMoney(tools::GameConnection&, tools::GameRole&, std::int32_t currency,
                 std::int64_t amount, std::string* why) override {
    if (currency != 1 || amount < 0 || amount > silver) {
      *why = "short";
      return false;
    }
    silver -= amount;
    Wrote();
    return true;
  }
  bool GiveMoney(tools::GameConnection&, tools::GameRole&, std::int32_t currency,
                 std::int64_t amount, std::string* why) override {
    if (currency != 1 || amount < 0) {
      *why = "silver only";
      return false;
    }
    silver += amount;
    given += amount;
    Wrote();
    return true;
  }
};

// A purse of every money, by cfg::Currency code: taken from while it covers the amount, paid
// into always.
struct Purse : tools::GamePurses, ReportsWrites {
  std::map<std::int32_t, std::int64_t> held;
  bool TakeGold(tools::GameConnection& c, tools::GameRole& r, std::int32_t gold,
                std::string* why) override {
    return TakeMoney(c, r, 2, gold, why);
  }
  bool TakeMoney(tools::GameConnection&, tools::GameRole&, std::int32_t currency,
                 std::int64_t amount, std::string* why) override {
    if (amount < 0 || amount > held[currency]) {
      *why = "short";
      return false;
    }
    held[currency] -= amount;
    Wrote();
    return true;
  }
  bool GiveMoney(tools::GameConnection&, tools::GameRole&, std::int32_t currency,
                 std::int64_t amount, std::string*) override {
    held[currency] += amount;
    Wrote();
    return true;
  }
};

class StoredCore final : public tools::GameCore {
 public:
  StoredCore(std::filesystem::path worldDir, const std::filesystem::path& dataDir)
      : accounts_(dataDir, [this](const std::string& l) { lines.push_back(l); }) {
    options_.worldDir = std::move(worldDir);
  }

  void Speaks(Family) override {}
  void OnRoleLogin(
      std::function<void(tools::GameConnection&, const tools::GameRole&)> part) override {
    logins_.push_back(std::move(part));
  }
  void OnMapEntered(
      std::function<void(tools::GameConnection&, const tools::GameRole&, std::int32_t)> part)
      override {
    mapEntries_.push_back(std::move(part));
  }
  void KeepsPlaces(tools::GamePlaces& keeper) override { places_ = &keeper; }
  void KeepsRoleInfos(tools::GameRoleInfos& keeper) override { infos_ = &keeper; }
  const tools::GameServerOptions& ServerOptions() const override { return options_; }
  tools::GameServerOptions& Options() { return options_; }
  const tools::SampleWorld& World() const override { return world_; }
  tools::GameAccounts& Accounts() override { return accounts_; }
  tools::GameRole* RoleOf(tools::GameConnection& c) override {
    for (tools::GameRole* r : roles_)
      if (r->roleId == c.roleId) return r;
    return nullptr;
  }
  void RoleLoggedIn(tools::GameConnection& c, const tools::GameRole& r) override {
    for (auto& part : logins_) part(c, r);
  }
  void MapEntered(tools::GameConnection& c, const tools::GameRole& r,
                  std::int32_t mapCfgId) override {
    for (auto& part : mapEntries_) part(c, r, mapCfgId);
  }
  tools::GamePlaces& Places() override {
    if (places_ == nullptr) throw std::logic_error("no places here");
    return *places_;
  }
  const tools::GameRoleInfos& RoleInfos() override {
    if (infos_ == nullptr) throw std::logic_error("no values here");
    return *infos_;
  }
  void Send(tools::GameConnection&, const Net::Message& msg) override {
    sent.push_back(msg.clone());
  }
  void Close(tools::GameConnection&, const std::string&) override {}
  void Changed(Write when) override {
    if (WriteHeld(when)) return;
    ++changes;
    if (onChanged) onChanged();
  }
  void Log(const std::string& line) override { lines.push_back(line); }

  void Receive(tools::GameConnection& c, const Net::Message& msg) {
    auto it = handlers_.find(msg.getType());
    if (it == handlers_.end()) throw std::logic_error("no handler of " + msg.className());
    it->second(c, msg);
  }
  // The world read from the world folder.
  void LoadWorld() {
    std::string error;
    ASSERT_TRUE(world_.Load(options_.worldDir, &error, [this](const std::string& l) {
      lines.push_back(l);
    })) << error;
  }
  // A role made on the user's account (after the modules added their sections; the accounts
  // are loaded before the first).
  tools::GameRole* MakeRole(const std::string& userId = "u", std::int64_t roleId = 10001,
                            const std::string& name = "行者") {
    if (!loaded_) {
      EXPECT_TRUE(accounts_.Load());
      loaded_ = true;
    }
    tools::GameRole r;
    r.roleId = roleId;
    r.name = name;
    r.roleCfgId = 1;
    roles_.push_back(&accounts_.AddRole(accounts_.FindOrAdd(userId), r));
    if (role == nullptr) role = roles_.back();
    return roles_.back();
  }
  // The stored role of the user's account, read from the data folder, as a role a connection
  // may log in (the accounts are loaded before the first); none when the account has none.
  tools::GameRole* StoredRole(const std::string& userId) {
    if (!loaded_) {
      EXPECT_TRUE(accounts_.Load());
      loaded_ = true;
    }
    tools::GameAccount* account = accounts_.Find(userId);
    if (account == nullptr || !account->role) return nullptr;
    roles_.push_back(&*account->role);
    return roles_.back();
  }
  // The accounts file as the store writes it now.
  std::string Stored() {
    accounts_.Save();
    EXPECT_TRUE(accounts_.Wait());
    std::ifstream in(accounts_.File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  tools::GameRole* role = nullptr;
  std::vector<std::shared_ptr<Net::Message>> sent;
  std::vector<std::string> lines;
  int changes = 0;
  // Run at every change a module reports (after the count), as the server writes the accounts
  // then: a test looks at what such a write holds.
  std::function<void()> onChanged;

 private:
  void AddHandler(std::int32_t type, const std::string&, Handler handler) override {
    handlers_[type] = std::move(handler);
  }

  tools::GameServerOptions options_;
  tools::SampleWorld world_;
  tools::GameAccounts accounts_;
  bool loaded_ = false;
  std::vector<tools::GameRole*> roles_;
  tools::GamePlaces* places_ = nullptr;
  tools::GameRoleInfos* infos_ = nullptr;
  std::vector<std::function<void(tools::GameConnection&, const tools::GameRole&)>> logins_;
  std::vector<std::function<void(tools::GameConnection&, const tools::GameRole&, std::int32_t)>>
      mapEntries_;
  std::map<std::int32_t, Handler> handlers_;
};

// The stored role of the user's account as the core's accounts file holds it now; null when it
// holds none.
inline nlohmann::json WrittenRoleOf(StoredCore& core, const std::string& userId) {
  const nlohmann::json file = nlohmann::json::parse(core.Stored());
  for (const nlohmann::json& account : file.at("accounts"))
    if (account.value("userId", "") == userId && account.contains("role"))
      return account.at("role");
  return nullptr;
}

// The writes of the accounts that `act` makes, each as `show` tells what it holds: `show` runs at
// every change the modules report, as the server writes the accounts then. An outcome whole on
// disk is one entry; an outcome in halves shows its halves.
inline std::vector<std::string> WritesOf(StoredCore& core, const std::function<std::string()>& show,
                                         const std::function<void()>& act) {
  std::vector<std::string> writes;
  core.onChanged = [&] { writes.push_back(show()); };
  act();
  core.onChanged = nullptr;
  return writes;
}

// One step of a road whose writes a test polls: what readies it, written as it may be, then the
// step itself (one request or one raised outcome), which is to be one write of its whole outcome.
struct WriteStep {
  const char* what;
  std::function<void()> ready, step;
};

// Each step, once readied, makes one write, and that write holds what `show` tells after it.
inline void ExpectOneWriteEach(StoredCore& core, const std::function<std::string()>& show,
                               const std::vector<WriteStep>& steps) {
  for (const WriteStep& k : steps) {
    SCOPED_TRACE(k.what);
    if (k.ready) k.ready();
    const std::vector<std::string> writes = WritesOf(core, show, k.step);
    EXPECT_EQ(writes, std::vector<std::string>{show()});
  }
}

// The messages sent, each by its class name without its namespace; an SEnterMap as
// "SEnterMap <map>", the map it takes the role to.
inline std::vector<std::string> SentNames(const std::vector<std::shared_ptr<Net::Message>>& sent) {
  std::vector<std::string> out;
  for (const auto& m : sent) {
    if (const auto* moved = dynamic_cast<const role::msg::SEnterMap*>(m.get())) {
      out.push_back("SEnterMap " + std::to_string(moved->mapCfgId));
      continue;
    }
    const std::string name = m->className();
    const auto colon = name.rfind(':');
    out.push_back(colon == std::string::npos ? name : name.substr(colon + 1));
  }
  return out;
}

// The first message of the kind among those sent; null when none was.
template <class Reply>
const Reply* Find(const std::vector<std::shared_ptr<Net::Message>>& sent) {
  for (const auto& m : sent)
    if (const auto* r = dynamic_cast<const Reply*>(m.get())) return r;
  return nullptr;
}

// A role's bag for the modules that take from it: item -> count; Take refuses what is not held
// and then takes nothing.
struct CountingBag : tools::GameItems, ReportsWrites {
  std::map<std::int32_t, std::int32_t> held;
  bool Give(tools::GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>&,
            std::string* why) override {
    *why = "this bag gives nothing";
    return false;
  }
  bool CanTake(const tools::GameRole&, const std::map<std::int32_t, std::int32_t>& items,
               std::string* why) const override {
    for (const auto& [id, n] : items)
      if (auto it = held.find(id); n > (it == held.end() ? 0 : it->second)) {
        *why = "too few of " + std::to_string(id);
        return false;
      }
    return true;
  }
  bool Take(tools::GameConnection&, tools::GameRole& role,
            const std::map<std::int32_t, std::int32_t>& items, std::string* why) override {
    if (!CanTake(role, items, why)) return false;
    for (const auto& [id, n] : items) held[id] -= n;
    Wrote();
    return true;
  }
};

// A bag that takes what it holds (as CountingBag) and gives anything asked, unless it is full:
// then it gives nothing and says so when asked first (CanGive).
struct GivingBag : CountingBag {
  bool full = false;
  bool CanGive(const tools::GameRole&, const std::map<std::int32_t, std::int32_t>&,
               std::string* why) const override {
    if (full) *why = "the bag is full";
    return !full;
  }
  bool Give(tools::GameConnection&, tools::GameRole& role,
            const std::map<std::int32_t, std::int32_t>& items, std::string* why) override {
    if (!CanGive(role, items, why)) return false;
    for (const auto& [id, n] : items) held[id] += n;
    Wrote();
    return true;
  }
};

// Teams the keeper forms on request (team 7 of the role and the other, the role leading), or
// the team a test sets (teamId, members leader first).
struct PairingTeams final : tools::GameTeams {
  std::int64_t teamId = 0;
  std::vector<std::int64_t> members;
  bool FormTeam(tools::GameConnection&, const tools::GameRole& role, std::int64_t memberId,
                std::string*) override {
    teamId = 7;
    members = {role.roleId, memberId};
    return true;
  }
  bool InTeam(const tools::GameRole&) const override { return teamId != 0; }
  std::int64_t TeamIdOf(const tools::GameRole&) const override { return teamId; }
  std::vector<std::int64_t> MembersOf(const tools::GameRole&) const override { return members; }
};

// Battles that start whatever they are asked for and keep the ids.
struct RecordingBattles : tools::GameBattles {
  std::vector<std::int32_t> started;
  bool Start(tools::GameConnection&, const tools::GameRole&, std::int32_t battleCfgId,
             std::string*) override {
    started.push_back(battleCfgId);
    return true;
  }
};

// The fixture of a module test on the core above: a test folder (its world written by the test),
// the modules installed in order over it on the test's clock, the first role made, and that
// role's connection. Ask sends one request and gives back what was sent in reply.
class ModuleFixture : public ::testing::Test {
 protected:
  using Maker = std::unique_ptr<tools::GameModule> (*)();

  void TearDown() override {
    modules.clear();
    core.reset();
    std::filesystem::remove_all(root);
  }
  // keep gives the core its keepers (battles, bag) before the modules install.
  void InstallModules(const std::filesystem::path& world, std::initializer_list<Maker> makers,
                      const std::function<void(StoredCore&)>& keep = {}) {
    if (!accounts.empty()) WriteFile(root / "data" / tools::GameAccounts::kFileName, accounts);
    core = std::make_unique<StoredCore>(world, root / "data");
    core->Options().clock = [this] { return now; };
    core->LoadWorld();
    if (keep) keep(*core);
    for (Maker make : makers) modules.push_back(make());
    for (auto& m : modules) m->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  // A connection of the role's own, its id the role's id.
  static tools::GameConnection ConnectionOf(std::int64_t roleId) {
    tools::GameConnection on;
    on.id = roleId;
    on.roleId = roleId;
    return on;
  }
  // The connection ends: every module forgets it, as the server has them do.
  void Closed(const tools::GameConnection& connection) {
    for (auto& m : modules) m->ConnectionClosed(connection);
  }
  const std::vector<std::shared_ptr<Net::Message>>& Ask(const Net::Message& request) {
    core->sent.clear();
    core->Receive(c, request);
    return core->sent;
  }
  // Sends the request and gives back what each write of the accounts it makes holds, as
  // `written` reads the file at that write (the server writes at each change reported).
  std::vector<std::string> WritesDuring(const Net::Message& request,
                                        const std::function<std::string()>& written) {
    std::vector<std::string> writes;
    core->onChanged = [&] { writes.push_back(written()); };
    Ask(request);
    core->onChanged = nullptr;
    return writes;
  }

  // The stored role of the user's account as the accounts file holds it now; null when it holds
  // none.
  nlohmann::json WrittenRole(const std::string& userId) { return WrittenRoleOf(*core, userId); }
  // The writes of the accounts that `act` makes (WritesOf).
  std::vector<std::string> Writes(const std::function<std::string()>& show,
                                  const std::function<void()>& act) {
    return WritesOf(*core, show, act);
  }
  // Each step is one write of its whole outcome (moduletest::ExpectOneWriteEach).
  void ExpectOneWriteEach(const std::function<std::string()>& show,
                          const std::vector<WriteStep>& steps) {
    moduletest::ExpectOneWriteEach(*core, show, steps);
  }

  std::filesystem::path root;
  // The accounts file the modules find, when not empty (set before SetUp installs them): the
  // roles a crash or an older server left, which a test takes up through core->StoredRole.
  std::string accounts;
  double now = 1000;
  std::unique_ptr<StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  tools::GameConnection c;
};

}  // namespace moduletest
