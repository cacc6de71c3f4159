// TestAccount: the sample's test account, which the account service and the game server both
// know from one file (tools/account_service/sample/test_account.json):
//   {"mailbox": "tester@sample.test", "userId": "10000000", "gm": true}
// The account service gives the mailbox's account that user id (and no other account ever), and
// the game server counts the user id as a game-master account when "gm" is true.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tools {

struct TestAccount {
  static constexpr const char* kFileName = "test_account.json";
  std::string mailbox;  // as typed into the mailbox login; compared without case
  std::string userId;
  bool gm = false;
};

// The test account of the file; none, with the reason in *error, when the file cannot be read, is
// not JSON or lacks a text "mailbox" or "userId" (a missing "gm" is false).
std::optional<TestAccount> ReadTestAccount(const std::filesystem::path& file, std::string* error);

}  // namespace tools
