#include <gtest/gtest.h>

#include "engine/Gzip.h"

namespace gzip_test {

namespace {

using engine::Gzip;

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

TEST(Gzip, RoundTripsAnyBytes) {
  std::vector<std::uint8_t> binary(300000);
  for (std::size_t i = 0; i < binary.size(); ++i)
    binary[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {}, Bytes("a"), Bytes("你好，世界 hello"), binary, std::vector<std::uint8_t>(1 << 20, 'z')};
  for (const auto& input : inputs) {
    for (int level : {-1, 0, 9}) {
      auto packed = Gzip::Compress(input, level);
      ASSERT_GE(packed.size(), 18u);
      EXPECT_EQ(packed[0], 0x1f);
      EXPECT_EQ(packed[1], 0x8b);
      std::string error;
      auto unpacked = Gzip::Decompress(packed, &error);
      ASSERT_TRUE(unpacked) << error;
      EXPECT_EQ(*unpacked, input) << "size " << input.size() << " level " << level;
    }
  }
}

TEST(Gzip, ConcatenatedMembersDecompressOneAfterTheOther) {
  auto a = Gzip::Compress(std::string_view("first,"));
  auto b = Gzip::Compress(std::string_view("second"));
  a.insert(a.end(), b.begin(), b.end());
  auto out = Gzip::Decompress(a);
  ASSERT_TRUE(out);
  EXPECT_EQ(std::string(out->begin(), out->end()), "first,second");
}

TEST(Gzip, InputThatIsNotACompleteGzipStreamFailsWithNothingPartial) {
  auto good = Gzip::Compress(std::string_view("some text that is long enough to deflate"));
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.end() - 6);
  auto damaged = good;
  damaged[good.size() - 5] ^= 0xff;  // the length/CRC trailer
  auto trailingJunk = good;
  trailingJunk.push_back('x');
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {},           Bytes("plain text, not gzip"),        truncated, damaged,
      trailingJunk, std::vector<std::uint8_t>{0x1f, 0x8b}};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::string error;
    EXPECT_FALSE(Gzip::Decompress(inputs[i], &error)) << i;
    EXPECT_FALSE(error.empty()) << i;
  }
}

}  // namespace

}  // namespace gzip_test
