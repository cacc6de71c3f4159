/*
 * Turns a small JSON file into an account record, or into nothing plus one reason. The checks go
 * from readable file to JSON object to the two required texts, and the first failure ends the
 * read.
 */
#include "common/TestAccount.h"

#include "engine/FileSystem.h"
#include "engine/Json.h"

namespace tools {

std::optional<TestAccount> ReadTestAccount(const std::filesystem::path& file, std::string* error) {
  std::string why;
  auto text = engine::FileSystem::ReadText(file, &why);
  if (!text) {
    *error = file.string() + " cannot be read";
    return std::nullopt;
  }
  auto doc = engine::Json::Parse(*text, &why);
  if (!doc || !doc->is_object()) {
    *error = file.string() + " is no JSON object" + (why.empty() ? "" : ": " + why);
    return std::nullopt;
  }
  TestAccount account;
  // One check serves both keys; an empty string is refused like a missing one.
  for (auto [name, into] : {std::pair{"mailbox", &account.mailbox}, {"userId", &account.userId}}) {
    auto it = doc->find(name);
    if (it == doc->end() || !it->is_string() || it->get<std::string>().empty()) {
      *error = file.string() + ": \"" + name + "\" is no text";
      return std::nullopt;
    }
    *into = it->get<std::string>();
  }
  auto gm = doc->find("gm");
  // A "gm" of 1 or "true" is no boolean and so counts as false.
  account.gm = gm != doc->end() && gm->is_boolean() && gm->get<bool>();
  return account;
}

}  // namespace tools
