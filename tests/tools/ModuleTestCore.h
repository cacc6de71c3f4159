// The core a local game server module's tests install it in: its handlers called directly
// (Receive), what it sends kept in order, its log lines kept, a real accounts store on the
// test's data folder with one role made by MakeRole; no places, values, battles or bag.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/game_server/GameCore.h"

namespace moduletest {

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
      std::function<void(tools::GameConnection&, const tools::GameRole&, std::int32_t)>) override {}
  void KeepsPlaces(tools::GamePlaces&) override {}
  void KeepsRoleInfos(tools::GameRoleInfos&) override {}
  const tools::GameServerOptions& ServerOptions() const override { return options_; }
  const tools::SampleWorld& World() const override { return world_; }
  tools::GameAccounts& Accounts() override { return accounts_; }
  tools::GameRole* RoleOf(tools::GameConnection& c) override {
    return c.roleId != 0 ? role : nullptr;
  }
  void RoleLoggedIn(tools::GameConnection& c, const tools::GameRole& r) override {
    for (auto& part : logins_) part(c, r);
  }
  void MapEntered(tools::GameConnection&, const tools::GameRole&, std::int32_t) override {}
  tools::GamePlaces& Places() override { throw std::logic_error("no places here"); }
  const tools::GameRoleInfos& RoleInfos() override { throw std::logic_error("no values here"); }
  void Send(tools::GameConnection&, const Net::Message& msg) override {
    sent.push_back(msg.clone());
  }
  void Close(tools::GameConnection&, const std::string&) override {}
  void Changed(Write) override { ++changes; }
  void Log(const std::string& line) override { lines.push_back(line); }

  void Receive(tools::GameConnection& c, const Net::Message& msg) {
    auto it = handlers_.find(msg.getType());
    if (it == handlers_.end()) throw std::logic_error("no handler of " + msg.className());
    it->second(c, msg);
  }
  // The accounts loaded and one role made (after the module added its section).
  void MakeRole() {
    ASSERT_TRUE(accounts_.Load());
    tools::GameRole r;
    r.roleId = 10001;
    r.name = "行者";
    r.roleCfgId = 1;
    role = &accounts_.AddRole(accounts_.FindOrAdd("u"), r);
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

 private:
  void AddHandler(std::int32_t type, const std::string&, Handler handler) override {
    handlers_[type] = std::move(handler);
  }

  tools::GameServerOptions options_;
  tools::SampleWorld world_;
  tools::GameAccounts accounts_;
  std::vector<std::function<void(tools::GameConnection&, const tools::GameRole&)>> logins_;
  std::map<std::int32_t, Handler> handlers_;
};

}  // namespace moduletest
