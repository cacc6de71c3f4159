#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Resets.h"
#include "hub/Hub.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"

namespace hub_test {

namespace {

class LevelTen : public hub::IRole {
 public:
  int Level() override { return 10; }
};

class HubTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Resets::ResetAll(); }
};

const hub::Hub::Entry* Find(const std::vector<hub::Hub::Entry>& entries, const std::string& name) {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const hub::Hub::Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

TEST_F(HubTest, DefaultsAnswerUntilTheProviderIsInstalledAndAfterTheReset) {
  EXPECT_EQ(hub::Role().Level(), 0);
  EXPECT_TRUE(hub::Guide().IsFunctionOpen(7));
  EXPECT_FALSE(hub::Hub::Installed<hub::IRole>());

  hub::Hub::Install<hub::IRole>(std::make_shared<LevelTen>(), "role");
  EXPECT_EQ(hub::Role().Level(), 10);
  const auto entries = hub::Hub::Entries();
  ASSERT_NE(Find(entries, "Role"), nullptr);
  EXPECT_EQ(Find(entries, "Role")->installedBy, "role");
  EXPECT_EQ(Find(entries, "Role")->answeredBy, "role");

  engine::Resets::ResetAll();
  EXPECT_EQ(hub::Role().Level(), 0);
  EXPECT_EQ(Find(hub::Hub::Entries(), "Role")->installedBy, "");
}

TEST_F(HubTest, InstallingNullPutsTheDefaultsBack) {
  hub::Hub::Install<hub::IRole>(std::make_shared<LevelTen>(), "role");
  hub::Hub::Install<hub::IRole>(nullptr, "role");
  EXPECT_EQ(hub::Role().Level(), 0);
  EXPECT_FALSE(hub::Hub::Installed<hub::IRole>());
}

TEST_F(HubTest, EveryProviderIsListedOnceWithTheRowThatAnswersIt) {
  const auto entries = hub::Hub::Entries();
  for (const auto& e : entries) {
    EXPECT_FALSE(e.answeredBy.empty()) << e.name;
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [&](const hub::Hub::Entry& o) { return o.name == e.name; }),
              1)
        << e.name;
  }
}

}  // namespace

}  // namespace hub_test
