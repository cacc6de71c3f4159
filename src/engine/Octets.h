// Share::Octets: the one byte buffer of the client.
//
// Every protocol message body is written into an Octets before it is framed and read out of one
// after its frame arrived; records inside messages and configuration-table rows are read through
// it as well. The storage is a ring: reading advances `start` and never moves bytes, writing
// appends at `start + size` (wrapping), and the array grows by doubling from 16 bytes up to the
// buffer's capacity. Integers are fixed-width little-endian; strings and blobs carry an int32
// byte count. Failures raise Share::MarshalException with the codec's own texts.
//
// A buffer has no lock: one user at a time (a session's receive chain, one frame being built,
// one table loader).
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Share {

// Raised by the codec: "buffer overflow", "buffer empty", "buffer underflow", "wrong argument",
// "wrong string length : " + length, "wrong charset name" and the collection checks.
class MarshalException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Octets;
class OctetsReader;

namespace detail {
// Whether bytes [from, n) of p are well-formed UTF-8 (shortest forms only, no surrogates,
// nothing above U+10FFFF). Out of line: reached only when a string holds a byte above 0x7F.
bool utf8_valid_from(const std::uint8_t* p, std::size_t from, std::size_t n);

// Whether the n bytes at p are well-formed UTF-8. The common case, all ASCII, costs one OR of
// every byte, sixteen at a time in two words without a branch per word (the last words overlap
// those before them); only a string with a byte above 0x7F takes the full check.
[[gnu::always_inline]] inline bool utf8_valid(const std::uint8_t* p, std::size_t n) {
  auto word = [p](std::size_t at) {
    std::uint64_t w;
    std::memcpy(&w, p + at, 8);
    return w;
  };
  std::uint64_t acc = 0;
  if (n >= 16) {
    std::uint64_t a = 0, b = 0;
    for (std::size_t i = 0; i + 16 < n; i += 16) {
      a |= word(i);
      b |= word(i + 8);
    }
    acc = a | b | word(n - 16) | word(n - 8);
  } else if (n >= 8) {
    acc = word(0) | word(n - 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    acc = a | b;
  } else {
    for (std::size_t i = 0; i < n; ++i) acc |= p[i];
  }
  return (acc & 0x8080808080808080ull) == 0 || utf8_valid_from(p, 0, n);
}

// "wrong charset name": string bytes that do not decode as UTF-8.
[[noreturn]] void bad_charset();

// Copies n bytes between buffers that do not overlap. Runs up to 128 bytes (the names and texts
// of messages) are moved inline, sixteen bytes at a time with the last move overlapping the one
// before it, instead of through a library call that picks its method by size every time.
template <std::size_t N>
inline void copy_block(std::uint8_t* d, const std::uint8_t* s) {
  std::uint8_t t[N];
  std::memcpy(t, s, N);
  std::memcpy(d, t, N);
}
[[gnu::always_inline]] inline void copy_bytes(std::uint8_t* d, const std::uint8_t* s,
                                              std::size_t n) {
  if (n >= 16) {
    if (n > 128) {
      std::memcpy(d, s, n);
      return;
    }
    for (std::size_t i = 0; i + 16 < n; i += 16) copy_block<16>(d + i, s + i);
    copy_block<16>(d + n - 16, s + n - 16);
  } else if (n >= 8) {
    copy_block<8>(d, s);
    copy_block<8>(d + n - 8, s + n - 8);
  } else if (n >= 4) {
    copy_block<4>(d, s);
    copy_block<4>(d + n - 4, s + n - 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
  }
}

// s = the n bytes at p, in place: a string that is long enough is overwritten and cut (no call
// into the string library); one that is shorter but has the room is overwritten and extended;
// only one without the room is given new storage.
[[gnu::always_inline]] inline void assign_bytes(std::string& s, const std::uint8_t* p,
                                                std::size_t n) {
  const std::size_t old = s.size();
  if (n <= old) {
    copy_bytes(reinterpret_cast<std::uint8_t*>(s.data()), p, n);
    s.erase(n);
  } else if (n <= s.capacity()) {
    copy_bytes(reinterpret_cast<std::uint8_t*>(s.data()), p, old);
    s.append(reinterpret_cast<const char*>(p) + old, n - old);
  } else {
    s.assign(reinterpret_cast<const char*>(p), n);
  }
}
}  // namespace detail

// Everything that travels in a buffer: appends its fields to `oc` and reads them back in the
// same order. Declared records and messages get both from their field list (Marshal.h).
class Marshal {
 public:
  virtual ~Marshal() = default;
  virtual Octets& marshal(Octets& oc) const = 0;
  virtual Octets& unmarshal(Octets& oc) = 0;
};

// MurmurHash2 (32-bit) and MurmurHash64A over byte runs.
class MurmurHash {
 public:
  static std::int32_t hash32(const std::uint8_t* data, int length, std::int32_t seed);
  static std::int32_t hash32(const std::uint8_t* data, int length) {
    return hash32(data, length, static_cast<std::int32_t>(0x9747b28c));
  }
  static std::int32_t hash32(std::string_view text);
  static std::int32_t hash32(std::string_view text, int from, int length);

  static std::int64_t hash64(const std::uint8_t* data, int length, std::int32_t seed);
  static std::int64_t hash64(const std::uint8_t* data, int length) {
    return hash64(data, length, static_cast<std::int32_t>(0xe17a1465));
  }
  static std::int64_t hash64(std::string_view text);
  static std::int64_t hash64(std::string_view text, int from, int length);

 private:
  static std::int32_t rightShiftWithoutSign(std::int32_t value, int shift) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) >> shift);
  }
  static std::int64_t rightShiftWithoutSign(std::int64_t value, int shift) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) >> shift);
  }
};

class Common {
 public:
  // 2147483647 above 1073741824, else the smallest power of two >= value (1 for value <= 1).
  static int roundUp(int value);
};

class Octets {
 public:
  static constexpr int kDefaultCapacity = 2147483647;
  static constexpr int kInitialLength = 16;
  static constexpr int kMaxStringLength = 1048576;

  Octets() : capacity_(kDefaultCapacity), buffer_(kInitialLength) {}
  explicit Octets(int capacity) : capacity_(capacity < 16 ? 16 : capacity), buffer_(16) {}
  Octets(int capacity, int initialSize);
  // Wraps `buffer` (moved in, not copied): all its bytes are readable. A capacity below the
  // array length raises std::invalid_argument("wrong arg").
  Octets(std::vector<std::uint8_t> buffer, int capacity);

  // Copies are deep (same capacity, start and size, own copy of the array), as copy() is.
  Octets(const Octets&) = default;
  Octets& operator=(const Octets&) = default;
  Octets(Octets&& other) noexcept;
  Octets& operator=(Octets&& other) noexcept;

  int Size() const { return size_; }
  int Capacity() const { return capacity_; }
  bool is_empty() const { return size_ == 0; }
  bool is_full() const { return size_ == capacity_; }
  void clear() { start_ = size_ = 0; }
  // The array itself (its length may exceed Size(); the readable bytes start at start()).
  std::vector<std::uint8_t>& getBytes() { return buffer_; }
  const std::vector<std::uint8_t>& getBytes() const { return buffer_; }
  int start() const { return start_; }

  void reserve(int size) {
    if (static_cast<int>(buffer_.size()) < size) grow(size);
  }
  void roundup();
  Octets& arrange(bool strict);
  void copy_to(std::uint8_t* dstBuffer, int destPos) const;
  void copy_from(const Octets& x, int size);
  Octets copy() const { return *this; }
  // The readable bytes in reading order.
  std::vector<std::uint8_t> toVector() const;

  // Positioning for the frame writer and reader.
  std::uint8_t* getBytesForWrite(int& offset, int& remainSize);
  std::uint8_t* getBytesForRead(int& offset, int& remainSize);
  void push_count(int count);
  void push_rollback(int count);
  void pop_count(int count);
  void pop_rollback(int count);

  // Writes: each reserves room for the whole value first and returns the buffer.
  Octets& push(bool x) {
    reserve(size_ + 1);
    push_byte(x ? 1 : 0);
    return *this;
  }
  Octets& push(std::uint8_t x) {
    reserve(size_ + 1);
    push_byte(x);
    return *this;
  }
  Octets& push(std::int8_t x) { return push(static_cast<std::uint8_t>(x)); }
  Octets& push(std::int16_t x) { return push_le<std::uint16_t>(static_cast<std::uint16_t>(x)); }
  Octets& push(std::int32_t x) { return push_le<std::uint32_t>(static_cast<std::uint32_t>(x)); }
  Octets& push(std::int64_t x) { return push_le<std::uint64_t>(static_cast<std::uint64_t>(x)); }
  Octets& push(float value) { return push_le<std::uint32_t>(std::bit_cast<std::uint32_t>(value)); }
  Octets& push(double value) { return push_le<std::uint64_t>(std::bit_cast<std::uint64_t>(value)); }
  Octets& push(std::string_view x) {
    if (x.size() > static_cast<std::size_t>(INT_MAX)) throw MarshalException("wrong charset name");
    push(static_cast<std::int32_t>(x.size()));
    if (!x.empty()) push(reinterpret_cast<const std::uint8_t*>(x.data()), 0, int(x.size()));
    return *this;
  }
  Octets& push(const std::string& x) { return push(std::string_view(x)); }
  Octets& push(const char* x) {
    if (x == nullptr) throw MarshalException("wrong charset name");
    return push(std::string_view(x));
  }
  Octets& push(const std::uint8_t* src, int offset, int length);
  // The blob form: int32 size, then the readable bytes; `x` keeps its bytes.
  Octets& push(const Octets& x);
  Octets& push(const Marshal& x) { return x.marshal(*this); }

  // Reads: each consumes what it returns.
  std::uint8_t pop_byte() {
    if (size_ == 0) throw MarshalException("buffer empty");
    std::uint8_t b = buffer_[start_];
    if (++start_ == static_cast<int>(buffer_.size())) start_ = 0;
    --size_;
    return b;
  }
  bool pop_bool() { return pop_byte() == 1; }
  bool pop_boolean() { return pop_byte() == 1; }
  std::int16_t pop_short() { return static_cast<std::int16_t>(pop_le_bytewise<std::uint16_t>()); }
  std::int32_t pop_int() { return static_cast<std::int32_t>(pop_le_bytewise<std::uint32_t>()); }
  std::int64_t pop_long() { return static_cast<std::int64_t>(pop_le_run<std::uint64_t>()); }
  float pop_float() { return std::bit_cast<float>(pop_le_bytewise<std::uint32_t>()); }
  double pop_double() { return std::bit_cast<double>(pop_le_run<std::uint64_t>()); }
  // "wrong charset name" when the bytes are not UTF-8 (they are consumed then).
  std::string pop_string();
  // The body of a string whose length was read and checked: "buffer underflow" when fewer
  // bytes are readable, nothing consumed then; "wrong charset name" when they are not UTF-8,
  // consumed then, `s` unchanged.
  void pop_string_body(std::string& s, int length);
  // Exactly dst.size() bytes (or `length` bytes into `dst`); "buffer underflow" when fewer are
  // readable, nothing consumed then.
  Octets& pop(std::vector<std::uint8_t>& dst) { return pop(dst.data(), 0, int(dst.size())); }
  Octets& pop(std::uint8_t* dst, int offset, int length);
  Octets pop_octets();
  Octets& pop(Marshal& x) { return x.unmarshal(*this); }
  // Consumes n readable bytes and returns where they start when they lie contiguously before
  // the array end; otherwise consumes nothing and returns none. A fast path for fixed-size
  // records: the caller reads the n bytes at once.
  const std::uint8_t* take_contiguous(int n) {
    if (size_ < n || start_ + n >= static_cast<int>(buffer_.size())) return nullptr;
    const std::uint8_t* p = buffer_.data() + start_;
    start_ += n;
    size_ -= n;
    return p;
  }

  // MurmurHash64A of the readable bytes with seed 0xe17a1465, absolute value.
  std::int64_t hash() const;
  std::int32_t GetHashCode() const { return static_cast<std::int32_t>(hash()); }
  // Equal when the readable bytes are equal in reading order.
  bool operator==(const Octets& other) const;

 private:
  friend class OctetsReader;

  int write_pos() const {
    int w = start_ + size_;
    int len = static_cast<int>(buffer_.size());
    return w >= len ? w - len : w;
  }
  void push_byte(std::uint8_t b) {
    buffer_[write_pos()] = b;
    ++size_;
  }
  void grow(int size);
  void replace_array(int newLength);

  template <class U>
  Octets& push_le(U v) {
    reserve(size_ + int(sizeof(U)));
    int w = write_pos();
    if (w + int(sizeof(U)) <= int(buffer_.size())) {
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(buffer_.data() + w, &v, sizeof(U));
      } else {
        for (std::size_t i = 0; i < sizeof(U); ++i) buffer_[w + i] = std::uint8_t(v >> (8 * i));
      }
      size_ += int(sizeof(U));
    } else {
      for (std::size_t i = 0; i < sizeof(U); ++i) push_byte(std::uint8_t(v >> (8 * i)));
    }
    return *this;
  }

  // Byte by byte: a failure leaves the bytes read before it consumed.
  template <class U>
  U pop_le_bytewise() {
    if (size_ >= int(sizeof(U)) && start_ + int(sizeof(U)) < int(buffer_.size())) {
      U v;
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, buffer_.data() + start_, sizeof(U));
      } else {
        v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(buffer_[start_ + i]) << (8 * i);
      }
      start_ += int(sizeof(U));
      size_ -= int(sizeof(U));
      return v;
    }
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(pop_byte()) << (8 * i);
    return v;
  }

  // As one run: "buffer underflow" when fewer bytes are readable, nothing consumed then.
  template <class U>
  U pop_le_run() {
    if (size_ < int(sizeof(U))) throw MarshalException("buffer underflow");
    std::uint8_t tmp[sizeof(U)];
    if (start_ + int(sizeof(U)) < int(buffer_.size())) {
      std::memcpy(tmp, buffer_.data() + start_, sizeof(U));
      start_ += int(sizeof(U));
      size_ -= int(sizeof(U));
    } else {
      pop(tmp, 0, int(sizeof(U)));
    }
    U v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, tmp, sizeof(U));
    } else {
      for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(tmp[i]) << (8 * i);
    }
    return v;
  }

  int capacity_;
  std::vector<std::uint8_t> buffer_;
  int start_ = 0;
  int size_ = 0;
};

// A cursor for reading many values from one buffer, as the declared unmarshal does. It keeps its
// position in locals over the run of readable bytes that lies contiguously from `start` (all of
// them unless they wrap around the ring), so each value costs one bounds check and a copy; the
// buffer's `start` and `size` are written back when the reader ends, also when a read fails.
// A value that does not lie wholly in that run (it crosses the array end, or too few bytes are
// left) is read by the buffer's own operation, so values, failures and the state left after a
// failure are exactly those of reading the buffer directly. While a reader is live, the buffer
// is read only through it.
class OctetsReader {
 public:
  explicit OctetsReader(Octets& oc) : oc_(oc) { load(); }
  // Reads the `size` bytes at `data`, which lie in no buffer (a whole file held elsewhere), in
  // place: nothing is copied while the values lie wholly inside them, and the bytes must stay
  // unchanged while the reader lives. `rest` receives the bytes not read yet when the reader
  // ends, or as soon as a value runs past their end; from then on the reader reads `rest`, so
  // values, failures and what is left after a failure are those of a buffer holding the bytes.
  OctetsReader(const std::uint8_t* data, int size, Octets& rest)
      : oc_(rest), data_(data), p_(data), end_(data + (size > 0 ? size : 0)), span_(true) {}
  ~OctetsReader() { store(); }
  OctetsReader(const OctetsReader&) = delete;
  OctetsReader& operator=(const OctetsReader&) = delete;

  // Readable bytes left, as Octets::Size().
  int Size() const { return static_cast<int>(end_ - p_) + rest_; }

  std::uint8_t pop_byte() {
    if (p_ != end_) return *p_++;
    return pop_byte_slow();
  }
  bool pop_bool() { return pop_byte() == 1; }
  std::int16_t pop_short() {
    if (end_ - p_ >= 2) return static_cast<std::int16_t>(take_le<std::uint16_t>());
    return pop_short_slow();
  }
  std::int32_t pop_int() {
    if (end_ - p_ >= 4) return static_cast<std::int32_t>(take_le<std::uint32_t>());
    return pop_int_slow();
  }
  float pop_float() {
    if (end_ - p_ >= 4) return std::bit_cast<float>(take_le<std::uint32_t>());
    return pop_float_slow();
  }
  std::int64_t pop_long() {
    if (end_ - p_ >= 8) return static_cast<std::int64_t>(take_le<std::uint64_t>());
    return pop_long_slow();
  }
  double pop_double() {
    if (end_ - p_ >= 8) return std::bit_cast<double>(take_le<std::uint64_t>());
    return pop_double_slow();
  }

  // As `s = pop_string()`, with the bytes assigned straight from the buffer.
  void pop_string(std::string& s) {
    // The common case first: the count and the bytes lie in the run, checked at once.
    if (end_ - p_ >= 4) {
      const auto length = static_cast<std::int32_t>(peek_le<std::uint32_t>());
      if (length >= 0 && length <= Octets::kMaxStringLength && end_ - p_ - 4 >= length) {
        // Assigned in place: a reused string keeps its storage when it is large enough.
        const std::uint8_t* from = p_ + 4;
        p_ = from + length;
        if (!detail::utf8_valid(from, static_cast<std::size_t>(length))) detail::bad_charset();
        detail::assign_bytes(s, from, static_cast<std::size_t>(length));
        return;
      }
    }
    pop_string_checked(s);
  }

  // As `x = pop_octets()`.
  void pop_octets(Octets& x) {
    store();
    Reload again{*this};
    x = oc_.pop_octets();
  }

  // Consumes n bytes and returns where they start when all of them lie in the contiguous run;
  // otherwise consumes nothing and returns none.
  const std::uint8_t* take(std::int64_t n) {
    if (end_ - p_ < n) return nullptr;
    const std::uint8_t* q = p_;
    p_ += n;
    return q;
  }

 private:
  struct Reload {
    OctetsReader& r;
    ~Reload() { r.load(); }
  };

  void load() {
    data_ = oc_.buffer_.data();
    int len = static_cast<int>(oc_.buffer_.size());
    int run = oc_.size_ < len - oc_.start_ ? oc_.size_ : len - oc_.start_;
    if (run < 0) run = 0;
    p_ = data_ + oc_.start_;
    end_ = p_ + run;
    rest_ = oc_.size_ - run;
  }
  void store() {
    if (span_) spill();
    int start = static_cast<int>(p_ - data_);
    if (start == static_cast<int>(oc_.buffer_.size())) start = 0;
    oc_.start_ = start;
    oc_.size_ = static_cast<int>(end_ - p_) + rest_;
  }

  // A reader over outside bytes moves the unread ones into its buffer and goes on there.
  [[gnu::noinline]] void spill() {
    span_ = false;
    if (p_ == end_) {
      oc_.clear();
    } else {
      oc_ = Octets(std::vector<std::uint8_t>(p_, end_), Octets::kDefaultCapacity);
    }
    load();
  }

  template <class U>
  U peek_le() const {
    U v;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, p_, sizeof(U));
    } else {
      v = 0;
      for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(p_[i]) << (8 * i);
    }
    return v;
  }

  template <class U>
  U take_le() {
    U v;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, p_, sizeof(U));
    } else {
      v = 0;
      for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(p_[i]) << (8 * i);
    }
    p_ += sizeof(U);
    return v;
  }

  // Each hands the read to the buffer with the position written back, then picks up the
  // buffer's state again, whether the read succeeded or raised.
  template <class F>
  auto via_buffer(F f) {
    store();
    Reload again{*this};
    return f(oc_);
  }
  [[gnu::noinline]] std::uint8_t pop_byte_slow() {
    return via_buffer([](Octets& o) { return o.pop_byte(); });
  }
  [[gnu::noinline]] std::int16_t pop_short_slow() {
    return via_buffer([](Octets& o) { return o.pop_short(); });
  }
  [[gnu::noinline]] std::int32_t pop_int_slow() {
    return via_buffer([](Octets& o) { return o.pop_int(); });
  }
  [[gnu::noinline]] float pop_float_slow() {
    return via_buffer([](Octets& o) { return o.pop_float(); });
  }
  [[gnu::noinline]] std::int64_t pop_long_slow() {
    return via_buffer([](Octets& o) { return o.pop_long(); });
  }
  [[gnu::noinline]] double pop_double_slow() {
    return via_buffer([](Octets& o) { return o.pop_double(); });
  }
  // As pop_string, every case: the count is read and checked, then the bytes, wherever they lie.
  [[gnu::noinline]] void pop_string_checked(std::string& s) {
    std::int32_t length = pop_int();
    if (length > Octets::kMaxStringLength || length < 0) bad_string_length(length);
    if (length == 0) {
      s.clear();
      return;
    }
    if (end_ - p_ >= length) {
      // Assigned in place: a reused string keeps its storage when it is large enough.
      const std::uint8_t* from = p_;
      p_ += length;
      if (!detail::utf8_valid(from, static_cast<std::size_t>(length))) detail::bad_charset();
      detail::assign_bytes(s, from, static_cast<std::size_t>(length));
      return;
    }
    pop_string_slow(s, length);
  }
  [[gnu::noinline]] void pop_string_slow(std::string& s, int length) {
    via_buffer([&](Octets& o) { o.pop_string_body(s, length); });
  }
  [[noreturn, gnu::noinline]] static void bad_string_length(std::int32_t length) {
    throw MarshalException("wrong string length : " + std::to_string(length));
  }

  Octets& oc_;
  const std::uint8_t* data_ = nullptr;
  const std::uint8_t* p_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  int rest_ = 0;
  bool span_ = false;  // reading outside bytes, not oc_'s array
};

}  // namespace Share

template <>
struct std::hash<Share::Octets> {
  std::size_t operator()(const Share::Octets& o) const noexcept {
    return static_cast<std::size_t>(o.hash());
  }
};
