// The local game server's mail module on a world of the test's with three sample mails (a read
// notice, a gift of two items, a voice mail) and one id that names no mail. A login tells the
// box with the send time in the client's time zone form, the time left and the voice clip the
// server has (a voice mail whose clip it lacks is left out); reading an unread mail puts its
// reward into the bag once and is kept in the stored role; a bag that takes nothing leaves the
// mail unread.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/bag/ItemMsg.h"
#include "features/social/mail/MailMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeMailModule();
}  // namespace tools

namespace mail_module_test {

namespace {

namespace fs = std::filesystem;
using namespace mail::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class MailModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("mail_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 7}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(world / "mail.json", R"({"mails": [
      {"mailId": 11, "mailCfgId": 1, "subject": "公告", "subjectPinyin": "gong1 gao4",
       "content": "欢迎", "contentPinyin": "huan1 ying2", "lifetime": 3000},
      {"mailId": 12, "subject": "馈赠", "items": {"30001": 2}, "lifetime": 600},
      {"mailId": 13, "subject": "留言", "isVoiceMail": true, "voiceClip": 1, "lifetime": 900},
      {"mailId": 12, "subject": "twice"},
      {"mailId": 0, "subject": "no id"}],
      "newRole": {"box": [{"mailId": 11, "read": true}, {"mailId": 12}, {"mailId": 13},
                          {"mailId": 99}]}})");
  }
  void Install(bool withBag = true, V clips = {"ClipA", "ClipB"}) {
    InstallModules(world, {&tools::MakeMailModule},
                   [this, withBag, clips](moduletest::StoredCore& k) {
                     if (withBag) k.KeepsItems(bag);
                     k.Options().voiceClips = clips;
                   });
  }
  // The box a login tells (the one SMails among what the modules send).
  std::vector<MailInfo> Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::vector<const SMails*> boxes;
    for (const auto& m : core->sent)
      if (auto* box = dynamic_cast<const SMails*>(m.get())) boxes.push_back(box);
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? std::vector<MailInfo>{} : boxes[0]->setMailInfo;
  }
  static std::string Ids(const std::vector<MailInfo>& box) {
    std::string out;
    for (const MailInfo& m : box)
      out += (out.empty() ? "" : " ") + std::to_string(m.mailId) + (m.read ? "r" : "u");
    return out;
  }
  // The answers to reading the mail.
  V Read(std::int64_t id) {
    CReadMail m;
    m.mailId = id;
    V out;
    for (const auto& s : Ask(m))
      if (auto* x = dynamic_cast<const SReadMail*>(s.get()))
        out.push_back("SReadMail " + std::to_string(x->mailId) + (x->reward ? " reward" : ""));
    return out;
  }

  fs::path world;
  moduletest::GivingBag bag;
};

}  // namespace

TEST_F(MailModuleTest, ALoginTellsTheBoxWithItsTimesRewardAndVoiceClip) {
  Install();
  EXPECT_TRUE(core->Logged("[MailModule.Load] mail 12 has no id of its own; left out"));
  EXPECT_TRUE(core->Logged("[MailModule.Load] mail 0 has no id of its own; left out"));
  const std::int64_t before = UnixNow();
  const std::vector<MailInfo> box = Login();
  const std::int64_t after = UnixNow();
  // Mail 99 names no sample mail: it stays stored and is not told.
  ASSERT_EQ(Ids(box), "11r 12u 13u");
  for (const MailInfo& m : box) {
    SCOPED_TRACE(m.mailId);
    // Entered the box at this login: sendTime in the client's time zone form.
    EXPECT_GE(m.sendTime, before + 28800);
    EXPECT_LE(m.sendTime, after + 28800);
  }
  EXPECT_EQ(box[0].subjectPinyin, "gong1 gao4");
  EXPECT_EQ(box[0].content, "欢迎");
  EXPECT_EQ(box[0].mailCfgId, 1);
  EXPECT_GE(box[0].leftTime, 3000 - (after - before));
  EXPECT_LE(box[0].leftTime, 3000);
  EXPECT_TRUE(box[0].dropInfo.mapDropInfo.empty());
  // The gift: two of item 30001 in the general part of the reward.
  ASSERT_EQ(box[1].dropInfo.mapDropInfo.count(1), 1u);
  const auto& items = box[1].dropInfo.mapDropInfo.at(1).setDropDetailInfo;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].dropType, 0);
  EXPECT_EQ(items[0].id, 30001);
  EXPECT_EQ(items[0].num, 2);
  // The voice mail carries the server's clip of its index.
  EXPECT_TRUE(box[2].isVoiceMail);
  EXPECT_EQ(box[2].voiceUrl, "ClipB");
  // The moment of entering the box is stored: the next login tells the same send time.
  EXPECT_NE(core->Stored().find("\"sentAt\""), std::string::npos);
  const std::vector<MailInfo> again = Login();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[1].sendTime, box[1].sendTime);
}

TEST_F(MailModuleTest, AVoiceMailWhoseClipTheServerLacksIsLeftOut) {
  Install(true, {"ClipA"});
  EXPECT_EQ(Ids(Login()), "11r 12u");
  EXPECT_TRUE(core->Logged("mail 13 needs voice clip 1 that the server does not have; left out"));
}

TEST_F(MailModuleTest, ReadingGivesTheRewardOnceAndIsStored) {
  Install();
  Login();
  struct Step {
    std::int64_t id;
    V answer;
    int held;  // of item 30001 in the bag afterwards
  };
  const std::vector<Step> steps = {
      {12, {"SReadMail 12 reward"}, 2},
      // Read already: nothing is given again.
      {12, {"SReadMail 12"}, 2},
      {13, {"SReadMail 13"}, 2},
      {11, {"SReadMail 11"}, 2},
      // Not in the box (99 is, but names no sample mail): answered without a reward.
      {77, {"SReadMail 77"}, 2},
      {99, {"SReadMail 99"}, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(Read(s.id), s.answer);
    EXPECT_EQ(bag.held[30001], s.held);
  }
  EXPECT_TRUE(core->Logged("mail 77 is not in the box"));
  EXPECT_EQ(Ids(Login()), "11r 12r 13r");
}

// A mail's reward and the mail read are one write: no file holds the reward given with the mail
// still unread, to be given again.
TEST_F(MailModuleTest, TheRewardAndTheMailReadAreOneWrite) {
  Install();
  Login();
  bag.store = core.get();
  const auto show = [this] {
    std::string read;
    const nlohmann::json role = WrittenRole("u");
    for (const auto& mail : role.at("mail").at("box"))
      if (mail.value("mailId", 0) == 12) read = mail.value("read", false) ? "read" : "unread";
    return "items " + std::to_string(bag.held[30001]) + ", mail 12 " + read;
  };
  EXPECT_EQ(Writes(show, [&] { Read(12); }), V{"items 2, mail 12 read"});
}

TEST_F(MailModuleTest, AMailWhoseRewardReachesNoBagStaysUnread) {
  Install(false);
  Login();
  EXPECT_EQ(Read(12), V{"SReadMail 12"});
  EXPECT_TRUE(
      core->Logged("mail 12 stays unread: its reward reaches no bag (no module keeps the bags)"));
  EXPECT_EQ(Ids(Login()), "11r 12u 13u");
  // A mail without a reward needs no bag.
  EXPECT_EQ(Read(13), V{"SReadMail 13"});
  EXPECT_EQ(Ids(Login()), "11r 12u 13r");
}

TEST_F(MailModuleTest, AStoredBoxIsToldAsStoredAndAnExpiredMailLeavesIt) {
  // Mails 11 and 12 entered the box at 1000 s of the Unix clock; 13 a minute ago, read.
  const std::int64_t minuteAgo = UnixNow() - 60;
  WriteFile(root / "data" / "accounts.json",
            R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
               "roleCfgId": 1, "mapCfgId": 1, "mail": {"box": [
               {"mailId": 11, "read": false, "sentAt": 1000},
               {"mailId": 12, "read": false, "sentAt": 1000},
               {"mailId": 13, "read": true, "sentAt": )" +
                std::to_string(minuteAgo) + R"(}]}}}], "nextRoleId": 10009})");
  Install();
  tools::GameRole* stored = core->StoredRole("a");
  ASSERT_NE(stored, nullptr);
  tools::GameConnection a{3, "a", 10008};
  core->sent.clear();
  core->RoleLoggedIn(a, *stored);
  ASSERT_EQ(core->sent.size(), 1u);
  auto* box = dynamic_cast<const SMails*>(core->sent[0].get());
  ASSERT_NE(box, nullptr);
  // Both mails that entered at 1000 s have outlived their 3000 and 600 s.
  ASSERT_EQ(Ids(box->setMailInfo), "13r");
  EXPECT_EQ(box->setMailInfo[0].sendTime, minuteAgo + 28800);
  EXPECT_LE(box->setMailInfo[0].leftTime, 900 - 60);
  EXPECT_GE(box->setMailInfo[0].leftTime, 900 - 60 - 5);
  EXPECT_TRUE(core->Logged("mail 12 has expired; it leaves the box"));
  EXPECT_TRUE(core->Logged("mail 11 has expired; it leaves the box"));
  // The box is written without them.
  std::string file = core->Stored();
  std::erase_if(file, [](char ch) { return ch == ' ' || ch == '\n'; });
  EXPECT_NE(file.find("\"mail\":{\"box\":[{\"mailId\":13,"), std::string::npos) << file;
}

#ifdef SAMPLE_WORLD_DIR
// The sample's mails: a read notice, a gift of an item the sample's tables have, which the
// items module puts into the bag, and a voice mail carrying the server's first voice clip.
TEST_F(MailModuleTest, TheSampleMailsReachANewRoleAndTheGiftReachesItsBag) {
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeItemsModule, &tools::MakeMailModule},
                 [](moduletest::StoredCore& k) { k.Options().voiceClips = {"SeedClip"}; });
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[MailModule.Load]"), std::string::npos) << line;
  const std::vector<MailInfo> box = Login();
  ASSERT_EQ(Ids(box), "1001r 1002u 1003u");
  EXPECT_EQ(box[2].voiceUrl, "SeedClip");
  CReadMail read;
  read.mailId = 1002;
  V answers;
  for (const auto& s : Ask(read)) {
    if (auto* x = dynamic_cast<const item::msg::SItemChanged*>(s.get()))
      answers.push_back("SItemChanged " + std::to_string(x->itemId) + " " + std::to_string(x->num));
    if (auto* x = dynamic_cast<const SReadMail*>(s.get()))
      answers.push_back("SReadMail " + std::to_string(x->mailId) + (x->reward ? " reward" : ""));
  }
  // A new role holds three of item 30001; the gift adds two.
  EXPECT_EQ(answers, (V{"SItemChanged 30001 5", "SReadMail 1002 reward"}));
}
#endif

}  // namespace mail_module_test
