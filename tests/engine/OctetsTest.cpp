/*
 * Pins the byte buffer's wire format, ring storage, growth, error texts and hashes. Values go in
 * with push and come out with the pop methods in the same order. The bytes sit in an array that
 * wraps around, so several tests use RingAt to place the readable part across the array's end.
 * Failures are mostly compared by message through ErrorOf. toVector shows the readable bytes in
 * order, while getBytes shows the whole array behind them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Octets.h"

namespace octets_test {

using Share::MarshalException;
using Share::Octets;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Runs f and gives the text of the exception it throws, or an empty string when it returns
// normally. That lets a test expect success or failure with one comparison.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

Octets Of(const Bytes& b) {
  return Octets(b, Octets::kDefaultCapacity);
}

// A 16-byte array whose readable bytes start at `start` and hold `content`.
Octets RingAt(int start, const Bytes& content) {
  Octets o;
  // Filling and then popping moves the start index, which stays where it is even though the buffer
  // becomes empty. Content of more than 16 bytes would make the array grow and put the start back
  // at 0.
  for (int i = 0; i < start; ++i) o.push(static_cast<std::uint8_t>(0xEE));
  o.pop_count(start);
  for (auto b : content) o.push(b);
  return o;
}

}  // namespace

TEST(OctetsTest, PushWritesLittleEndianFixedWidthValues) {
  struct Case {
    const char* name;
    std::function<void(Octets&)> write;
    Bytes expected;
  };
  // The explicit types pick the push overload and with it the width: int32 takes four bytes, int16
  // two. Strings and nested buffers carry a four-byte length in front that counts bytes, so the
  // single character \xC3\xA9 is written with length 2.
  const std::vector<Case> cases = {
      {"int 1", [](Octets& o) { o.push(std::int32_t{1}); }, {0x01, 0, 0, 0}},
      {"int -1", [](Octets& o) { o.push(std::int32_t{-1}); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"short 0x1234", [](Octets& o) { o.push(std::int16_t{0x1234}); }, {0x34, 0x12}},
      {"long 1", [](Octets& o) { o.push(std::int64_t{1}); }, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"float 1.0", [](Octets& o) { o.push(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"double 1.0", [](Octets& o) { o.push(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"bool true", [](Octets& o) { o.push(true); }, {0x01}},
      {"bool false", [](Octets& o) { o.push(false); }, {0x00}},
      {"byte", [](Octets& o) { o.push(std::uint8_t{0xAB}); }, {0xAB}},
      {"empty string", [](Octets& o) { o.push(std::string()); }, {0, 0, 0, 0}},
      {"string counts bytes",
       [](Octets& o) { o.push(std::string("\xC3\xA9")); },
       {0x02, 0, 0, 0, 0xC3, 0xA9}},
      {"blob",
       [](Octets& o) {
         o.push(Of({0xAA, 0xBB}));
       },
       {0x02, 0, 0, 0, 0xAA, 0xBB}},
      {"empty blob", [](Octets& o) { o.push(Octets()); }, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Octets o;
    c.write(o);
    EXPECT_EQ(o.toVector(), c.expected) << c.name;
  }
}

TEST(OctetsTest, PopReadsWhatPushWrote) {
  Octets o;
  o.push(true).push(std::int16_t{-2}).push(std::int32_t{-300}).push(std::int64_t{1} << 40);
  o.push(2.5f).push(-0.125).push(std::string("abc")).push(std::uint8_t{200});
  EXPECT_TRUE(o.pop_bool());
  EXPECT_EQ(o.pop_short(), -2);
  EXPECT_EQ(o.pop_int(), -300);
  EXPECT_EQ(o.pop_long(), std::int64_t{1} << 40);
  EXPECT_EQ(o.pop_float(), 2.5f);
  EXPECT_EQ(o.pop_double(), -0.125);
  EXPECT_EQ(o.pop_string(), "abc");
  EXPECT_EQ(o.pop_byte(), 200);
  EXPECT_TRUE(o.is_empty());
}

TEST(OctetsTest, PopBoolIsTrueOnlyForOne) {
  EXPECT_TRUE(Of({0x01}).pop_bool());
  EXPECT_FALSE(Of({0x00}).pop_bool());
  // 2 and 0xFF read as false, unlike a C++ conversion from integer to bool, where any nonzero
  // value is true.
  EXPECT_FALSE(Of({0x02}).pop_boolean());
  EXPECT_FALSE(Of({0xFF}).pop_bool());
}

TEST(OctetsTest, ReadFailuresCarryTheCodecTexts) {
  {
    Octets o = Of({1, 2, 3});
    // pop_int runs dry after three bytes, and those are gone. pop_long below checks the size
    // first, so it consumes nothing and fails with a different text.
    EXPECT_EQ(ErrorOf([&] { o.pop_int(); }), "buffer empty");
    EXPECT_TRUE(o.is_empty()) << "bytes read before the failure stay consumed";
  }
  {
    Octets o = Of({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ErrorOf([&] { o.pop_long(); }), "buffer underflow");
    EXPECT_EQ(o.Size(), 7) << "nothing consumed";
  }
  {
    Octets o = Of({1});
    EXPECT_EQ(ErrorOf([&] { o.pop_double(); }), "buffer underflow");
  }
  EXPECT_EQ(ErrorOf([] { Octets().pop_byte(); }), "buffer empty");
  EXPECT_EQ(ErrorOf([] { Of({5, 0, 0, 0, 'a'}).pop_string(); }), "buffer underflow");
  EXPECT_EQ(ErrorOf([] { Of({5, 0, 0, 0, 'a'}).pop_octets(); }), "buffer underflow");
  {
    Bytes dst(3);
    Octets o = Of({1, 2});
    EXPECT_EQ(ErrorOf([&] { o.pop(dst); }), "buffer underflow");
    EXPECT_EQ(o.Size(), 2);
  }
}

TEST(OctetsTest, StringLengthLimitIs1048576) {
  {
    Octets o;
    o.push(std::int32_t{1048576});
    std::string big(1048576, 'x');
    // The body goes in as raw bytes without a length of its own, since the length was pushed by
    // hand above. A length equal to the limit is still accepted.
    o.push(reinterpret_cast<const std::uint8_t*>(big.data()), 0, int(big.size()));
    EXPECT_EQ(o.pop_string().size(), 1048576u);
  }
  {
    Octets o;
    o.push(std::int32_t{1048577}).push(std::int32_t{7});
    // The length is judged before the body, so the error is about the limit although just four
    // bytes follow.
    EXPECT_EQ(ErrorOf([&] { o.pop_string(); }), "wrong string length : 1048577");
    EXPECT_EQ(o.Size(), 4) << "only the length was consumed";
  }
  {
    Octets o;
    o.push(std::int32_t{-1});
    EXPECT_EQ(ErrorOf([&] { o.pop_string(); }), "wrong string length : -1");
  }
}

TEST(OctetsTest, StringsMustBeUtf8OnEveryReadPath) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"ascii", "abc", true},
      {"chinese", "\xE6\xB5\x8B\xE8\xAF\x95", true},
      {"two-byte form", "caf\xC3\xA9", true},
      {"four-byte form", "\xF0\x9F\x98\x80", true},
      {"last code point", "\xF4\x8F\xBF\xBF", true},
      {"last before the surrogates", "\xED\x9F\xBF", true},
      {"last three-byte form", "\xEF\xBF\xBF", true},
      {"chinese after a long ascii run", "abcdefgh\xE8\xA7\x92", true},
      {"gbk bytes", "\xB2\xE2\xCA\xD4", false},
      {"lone continuation byte", "\x80", false},
      {"overlong two-byte form", "\xC0\xAF", false},
      {"overlong two-byte form C1", "\xC1\xBF", false},
      {"overlong three-byte form", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"overlong four-byte form", "\xF0\x80\x80\xAF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"byte FF", "a\xFF", false},
      {"bad continuation", "\xC3\x28", false},
      {"bad continuation inside a chinese character", "\xE6\xB5\x28", false},
      {"cut after an ascii run", "abcdefgh\xE6\xB5", false},
      {"cut at the end", "abc\xE6\xB5\x8Bx\xC3", false},
      // Longer than one sixteen-byte step of the ASCII check, the high byte in each part of it.
      {"chinese inside a long text", std::string(17, 'a') + "\xE6\xB5\x8B" + "bb", true},
      {"a high byte in the first step", "a\x80" + std::string(30, 'a'), false},
      {"a high byte in the overlapping end", std::string(33, 'a') + "\xFF", false},
      {"a long ascii text", std::string(100, 'z'), true},
  };
  // Pushed behind the string; reading it back intact shows that the read consumed exactly the
  // string's length and bytes, even when the text was refused.
  const std::int32_t marker = 77;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body;
    Octets encoded;
    // Writing does not check the text, so the invalid cases can be encoded with push too; the
    // check happens on reading.
    encoded.push(std::string_view(c.bytes));
    body = encoded.toVector();
    const std::string expectedError = c.valid ? "" : "wrong charset name";

    // The buffer's own read, with a value after the string: the string's bytes are consumed
    // also when they are refused.
    {
      Octets o = Of(body);
      o.push(marker);
      std::string got;
      EXPECT_EQ(ErrorOf([&] { got = o.pop_string(); }), expectedError);
      if (c.valid) {
        EXPECT_EQ(got, c.bytes);
      }
      EXPECT_EQ(o.pop_int(), marker);
    }
    // The reader of declared records, contiguous.
    {
      Octets o = Of(body);
      o.push(marker);
      // A recognisable old value shows that a refused read leaves the caller's string untouched.
      std::string got = "old";
      std::int32_t after = 0;
      {
        Share::OctetsReader r(o);
        EXPECT_EQ(ErrorOf([&] { r.pop_string(got); }), expectedError);
        after = r.pop_int();
      }
      EXPECT_EQ(got, c.valid ? c.bytes : "old");
      EXPECT_EQ(after, marker);
    }
    // Both again with the bytes wrapping around the ring's end (where they fit in its array).
    if (body.size() > 15) continue;
    {
      // Six slots remain from index 10 to the array's end: four for the length and two for text.
      // Texts of three bytes or more are therefore split across the wrap.
      Octets o = RingAt(10, body);
      std::string got;
      EXPECT_EQ(ErrorOf([&] { got = o.pop_string(); }), expectedError);
      if (c.valid) {
        EXPECT_EQ(got, c.bytes);
      }
      EXPECT_TRUE(o.is_empty());
    }
    {
      Octets o = RingAt(10, body);
      std::string got = "old";
      {
        Share::OctetsReader r(o);
        EXPECT_EQ(ErrorOf([&] { r.pop_string(got); }), expectedError);
      }
      EXPECT_EQ(got, c.valid ? c.bytes : "old");
      EXPECT_TRUE(o.is_empty());
    }
  }
}

TEST(OctetsTest, PopOctetsMakesAnExactBlob) {
  Octets empty = Of({0, 0, 0, 0}).pop_octets();
  EXPECT_TRUE(empty.is_empty());
  // A blob read from the stream gets an array of exactly its length, without the usual minimum of
  // 16, while its capacity is the int maximum.
  EXPECT_EQ(empty.Capacity(), 2147483647);
  Octets two = Of({2, 0, 0, 0, 0xAA, 0xBB}).pop_octets();
  EXPECT_EQ(two.Capacity(), 2147483647);
  EXPECT_EQ(two.getBytes(), (Bytes{0xAA, 0xBB}));
  EXPECT_EQ(two.Size(), 2);
  EXPECT_THROW(Of({0xFF, 0xFF, 0xFF, 0xFF}).pop_octets(), std::bad_array_new_length);
}

TEST(OctetsTest, GrowsByDoublingUpToCapacity) {
  Octets o;
  for (int i = 0; i < 16; ++i) o.push(std::uint8_t(i));
  EXPECT_EQ(o.getBytes().size(), 16u);
  o.push(std::uint8_t{16});
  EXPECT_EQ(o.getBytes().size(), 32u);

  Octets limited(1000);
  EXPECT_EQ(limited.getBytes().size(), 16u);
  std::vector<std::uint8_t> run(512, 1);
  limited.push(run.data(), 0, 512);
  EXPECT_EQ(limited.getBytes().size(), 512u);
  // Doubling 512 would give 1024, so growth stops at the capacity of 1000. The 513 bytes held now
  // and the 487 that follow fill it exactly.
  limited.push(std::uint8_t{1});
  EXPECT_EQ(limited.getBytes().size(), 1000u) << "capped at capacity, not 1024";
  std::vector<std::uint8_t> rest(487, 2);
  limited.push(rest.data(), 0, 487);
  EXPECT_TRUE(limited.is_full());
  EXPECT_EQ(ErrorOf([&] { limited.push(std::uint8_t{3}); }), "buffer overflow");
  EXPECT_EQ(limited.Size(), 1000) << "unchanged by the failed write";
}

TEST(OctetsTest, ConstructorsFollowTheirRules) {
  // The first argument is the capacity, raised to at least 16; the second is the initial array
  // size, kept between 16 and the capacity.
  EXPECT_EQ(Octets(5).Capacity(), 16);
  EXPECT_EQ(Octets(100, 40).getBytes().size(), 40u);
  EXPECT_EQ(Octets(30, 100).getBytes().size(), 30u);
  EXPECT_EQ(Octets(100, 3).getBytes().size(), 16u);
  EXPECT_THROW(Octets(Bytes(20), 10), std::invalid_argument);
  EXPECT_EQ(ErrorOf([] { Octets(Bytes(20), 10); }), "wrong arg");
  Octets wrapped(Bytes{1, 2, 3}, 3);
  EXPECT_EQ(wrapped.Size(), 3);
  EXPECT_TRUE(wrapped.is_full());
}

TEST(OctetsTest, RingWrapsWritesAndReadsAroundTheArrayEnd) {
  Octets o = RingAt(12, {1, 2, 3, 4});
  ASSERT_EQ(o.start(), 12);
  // 1 to 4 occupy slots 12 to 15, so 5 to 10 land in slots 0 to 5.
  for (std::uint8_t b = 5; b <= 10; ++b) o.push(b);
  EXPECT_EQ(o.getBytes().size(), 16u) << "no growth";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(o.getBytes()[i], 5 + i);
  int offset = -1, remain = -1;
  o.getBytesForWrite(offset, remain);
  // The next write goes to slot 6 and has 6 free slots before it meets the start at 12. The read
  // side below reports the 4 contiguous bytes up to the array's end, not all 10 readable ones.
  EXPECT_EQ(offset, 6);
  EXPECT_EQ(remain, 6);
  o.getBytesForRead(offset, remain);
  EXPECT_EQ(offset, 12);
  EXPECT_EQ(remain, 4);
  EXPECT_EQ(o.toVector(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The eight bytes come from both sides of the wrap, 1 to 4 from the array's end and 5 to 8 from
  // its front, and the first one read is the lowest.
  EXPECT_EQ(o.pop_long(), 0x0807060504030201LL);
  EXPECT_EQ(o.pop_short(), 0x0A09);
}

TEST(OctetsTest, GrowthCopiesReadableBytesToTheFrontInOrder) {
  Octets o = RingAt(12, {1, 2, 3, 4});
  // Sixteen more bytes make 20, too many for the array of 16, so it doubles to 32 and the content
  // is laid out from index 0.
  for (int i = 5; i <= 20; ++i) o.push(std::uint8_t(i));
  EXPECT_EQ(o.start(), 0);
  EXPECT_EQ(o.getBytes().size(), 32u);
  Bytes expected;
  for (int i = 1; i <= 20; ++i) expected.push_back(std::uint8_t(i));
  EXPECT_EQ(o.toVector(), expected);
}

TEST(OctetsTest, CountsAndRollbacks) {
  EXPECT_EQ(ErrorOf([] { Octets().push_count(-1); }), "wrong argument");
  EXPECT_EQ(ErrorOf([] { Octets().push_rollback(1); }), "wrong argument");
  EXPECT_EQ(ErrorOf([] { Octets().pop_count(-1); }), "wrong argument");
  EXPECT_EQ(ErrorOf([] { Octets().pop_count(1); }), "buffer empty");
  EXPECT_EQ(ErrorOf([] { Octets().pop_rollback(-1); }), "wrong argument");

  // A length field written before an n-byte body is rewritten in place.
  Octets frame;
  frame.push(std::int32_t{7}).push(std::int32_t{0});
  frame.push(std::string("hello"));
  // Size is 17 here: 4 for the 7, 4 for the placeholder and 9 for the string with its own length.
  // Without the first 8, n is 9.
  int n = frame.Size() - 8;
  // Moving the end back by 13 puts it right behind the 7. The next push overwrites the
  // placeholder, and push_count brings the end forward over the body, whose bytes are still in the
  // array.
  frame.push_rollback(n + 4);
  frame.push(std::int32_t(n));
  frame.push_count(n);
  EXPECT_EQ(frame.pop_int(), 7);
  EXPECT_EQ(frame.pop_int(), 9);
  EXPECT_EQ(frame.pop_string(), "hello");

  // A header read and given back is readable again.
  Octets header = Of({1, 0, 0, 0, 2, 0, 0, 0});
  header.pop_int();
  header.pop_int();
  header.pop_rollback(8);
  EXPECT_EQ(header.pop_int(), 1);
}

TEST(OctetsTest, CopyFromAndArrange) {
  Octets src = RingAt(14, {1, 2, 3, 4});
  Octets dst;
  dst.copy_from(src, 3);
  EXPECT_EQ(dst.toVector(), (Bytes{1, 2, 3}));
  EXPECT_EQ(src.Size(), 4) << "the source keeps its bytes";
  EXPECT_THROW(dst.copy_from(src, 5), std::invalid_argument);
  EXPECT_THROW(dst.copy_from(src, -1), std::invalid_argument);

  src.arrange(false);
  EXPECT_EQ(src.start(), 0) << "wrapped bytes are made contiguous";
  EXPECT_EQ(src.toVector(), (Bytes{1, 2, 3, 4}));
  Octets contiguous = RingAt(2, {9});
  contiguous.arrange(false);
  EXPECT_EQ(contiguous.start(), 2) << "non-strict arrange leaves contiguous bytes";
  contiguous.arrange(true);
  EXPECT_EQ(contiguous.start(), 0);

  Octets small(64);
  small.push(std::uint8_t{1});
  // The array begins at 16 and doubles with each call; at 64 it has reached the capacity, and a
  // further call fails.
  small.roundup();
  EXPECT_EQ(small.getBytes().size(), 32u);
  small.roundup();
  EXPECT_EQ(small.getBytes().size(), 64u);
  EXPECT_EQ(ErrorOf([&] { small.roundup(); }), "buffer overflow");
}

TEST(OctetsTest, GetBytesForWriteOnAFullBufferOverflows) {
  Octets o(16);
  Bytes sixteen(16, 1);
  o.push(sixteen.data(), 0, 16);
  int offset, remain;
  EXPECT_EQ(ErrorOf([&] { o.getBytesForWrite(offset, remain); }), "buffer overflow");
}

TEST(OctetsTest, HashAndEqualityDependOnlyOnReadableBytes) {
  // The exact numbers are pinned so that a change in the hash algorithm shows up here, even if
  // equal buffers still hash alike.
  EXPECT_EQ(Octets().hash(), 7207201254813729732LL);
  EXPECT_EQ(Octets().GetHashCode(), 434897860);
  Octets abc = Of({0x61, 0x62, 0x63});
  EXPECT_EQ(abc.hash(), 3600451775755102027LL);
  EXPECT_EQ(abc.GetHashCode(), 1691264843);

  // The five bytes wrap after slot 15, yet compare and hash like the plain copy: their position in
  // the array does not count.
  Octets wrapped = RingAt(14, {1, 2, 3, 4, 5});
  Octets plain = Of({1, 2, 3, 4, 5});
  EXPECT_TRUE(wrapped == plain);
  EXPECT_EQ(wrapped.hash(), plain.hash());
  EXPECT_FALSE(plain == Of({1, 2, 3, 4}));
  EXPECT_FALSE(plain == Of({1, 2, 3, 4, 6}));
  EXPECT_TRUE(Octets() == Octets(100));
  EXPECT_EQ(std::hash<Octets>()(plain), std::hash<Octets>()(wrapped));
}

TEST(OctetsTest, MurmurHashAndRoundUp) {
  // Known MurmurHash2 value of the empty input with seed 0.
  EXPECT_EQ(Share::MurmurHash::hash32(nullptr, 0, 0), 0);
  const std::uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(Share::MurmurHash::hash64(abc, 3), -3600451775755102027LL)
      << "hash() takes its absolute value";
  EXPECT_EQ(Share::MurmurHash::hash64(std::string_view("abc")), -3600451775755102027LL);
  EXPECT_EQ(Share::MurmurHash::hash32(std::string_view("abc")), Share::MurmurHash::hash32(abc, 3));
  EXPECT_EQ(Share::Common::roundUp(0), 1);
  EXPECT_EQ(Share::Common::roundUp(1), 1);
  EXPECT_EQ(Share::Common::roundUp(17), 32);
  EXPECT_EQ(Share::Common::roundUp(1073741824), 1073741824);
  // The next power of two, 2147483648, does not fit a signed 32-bit int, so the int maximum is
  // returned instead.
  EXPECT_EQ(Share::Common::roundUp(1073741825), 2147483647);
}

}  // namespace octets_test
