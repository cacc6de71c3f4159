// Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/) from the registered
// messages, so the seeds always follow the current families. The files are rewritten only when
// their content changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "net/DropMsg.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

fs::path CorpusDir(const std::string& target) {
  return fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / target;
}

void WriteSeed(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  fs::path file = dir / name;
  if (fs::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == bytes) return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A few filled messages besides the default ones: strings, nested records and lists.
std::vector<std::shared_ptr<Net::Message>> FilledSamples() {
  auto login = std::make_shared<online::msg::SLogin>();
  login->code = 1;
  login->roleId = 1234567890123LL;
  login->roleName = "\xE6\xB5\x8B\xE8\xAF\x95";
  login->tips = "tip";
  login->selectRoleType = true;
  auto drop = std::make_shared<drop::msg::STestDrop>();
  drop->dropMainCfgId = 7;
  drop->dropInfo.gold = 10;
  drop->dropInfo.setDropDetailInfo = {{0, 1001, 5, 2}, {3, 12, 0, 1}};
  auto bind = std::make_shared<online::msg::CBindOtherLoginType>();
  bind->otherLoginType = 2;
  bind->data.push(std::string("13800000000"));
  return {login, drop, bind};
}

}  // namespace

TEST(FuzzCorpusTest, WritesSeedsForEveryRegisteredMessage) {
  online::AllMsgs::ResetFamilies();
  const auto& all = online::AllMsgs::All().All();
  std::vector<std::shared_ptr<Net::Message>> samples;
  for (const auto& [type, proto] : all) samples.push_back(proto->create());
  for (auto& m : FilledSamples()) samples.push_back(m);

  // Frames: one seed per message, plus one seed holding all of them back to back.
  Bytes batch;
  int n = 0;
  for (const auto& m : samples) {
    Bytes frame = Net::Session::BuildFrame(*m);
    Bytes seed = {static_cast<std::uint8_t>(frame.size() % 64)};
    seed.insert(seed.end(), frame.begin(), frame.end());
    WriteSeed(CorpusDir("fuzz_frames"), "frame_" + std::to_string(n++), seed);
    batch.insert(batch.end(), frame.begin(), frame.end());
  }
  Bytes batchSeed = {63};
  batchSeed.insert(batchSeed.end(), batch.begin(), batch.end());
  WriteSeed(CorpusDir("fuzz_frames"), "batch", batchSeed);

  // Messages: the registry index and the body.
  std::map<std::int32_t, std::size_t> indexOf;
  std::size_t i = 0;
  for (const auto& [type, proto] : all) indexOf[type] = i++;
  n = 0;
  for (const auto& m : samples) {
    std::size_t idx = indexOf.at(m->getType());
    Share::Octets body;
    m->marshal(body);
    Bytes seed = {static_cast<std::uint8_t>(idx & 0xFF), static_cast<std::uint8_t>(idx >> 8)};
    Bytes b = body.toVector();
    seed.insert(seed.end(), b.begin(), b.end());
    WriteSeed(CorpusDir("fuzz_messages"), "message_" + std::to_string(n++), seed);
  }
  EXPECT_TRUE(fs::exists(CorpusDir("fuzz_frames") / "batch"));
  EXPECT_GE(
      std::distance(fs::directory_iterator(CorpusDir("fuzz_messages")), fs::directory_iterator()),
      static_cast<long>(all.size()));
}
