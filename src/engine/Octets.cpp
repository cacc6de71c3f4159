/*
 * Implements a growable byte ring used to write and read binary messages, together with the Murmur
 * hashes and the UTF-8 check it needs. Readable bytes begin at start_ and run for size_ bytes,
 * wrapping at the end of buffer_, so most operations work in up to two pieces. buffer_ is the
 * allocated array and capacity_ the limit for growth. Writes append after the readable bytes and
 * reads advance start_; replacing the array puts the data back at index 0, so positions and
 * pointers taken earlier no longer hold.
 */
#include "engine/Octets.h"

#include <algorithm>
#include <new>

namespace Share {

// ---- MurmurHash ----------------------------------------------------------------------------

std::int32_t MurmurHash::hash32(const std::uint8_t* data, int length, std::int32_t seed) {
  const std::uint32_t m = 0x5bd1e995;
  const int r = 24;
  // A negative length is hashed as empty input, so data is not read.
  if (length < 0) length = 0;
  std::uint32_t h = static_cast<std::uint32_t>(seed) ^ static_cast<std::uint32_t>(length);
  int blocks = length / 4;
  for (int i = 0; i < blocks; ++i) {
    const std::uint8_t* p = data + i * 4;
    // Bytes are joined lowest first by shifts, so the result is the same on any byte order and
    // data needs no alignment.
    std::uint32_t k = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                      (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    k *= m;
    k ^= k >> r;
    k *= m;
    h *= m;
    h ^= k;
  }
  const std::uint8_t* tail = data + blocks * 4;
  // The 1 to 3 bytes left over fall through to case 1, which does the multiplication; with none
  // left it is skipped. A length of 7 is one block and then case 3.
  switch (length & 3) {
    case 3:
      h ^= std::uint32_t(tail[2]) << 16;
      [[fallthrough]];
    case 2:
      h ^= std::uint32_t(tail[1]) << 8;
      [[fallthrough]];
    case 1:
      h ^= std::uint32_t(tail[0]);
      h *= m;
  }
  h ^= h >> 13;
  h *= m;
  h ^= h >> 15;
  return static_cast<std::int32_t>(h);
}

std::int32_t MurmurHash::hash32(std::string_view text) {
  return hash32(reinterpret_cast<const std::uint8_t*>(text.data()), int(text.size()));
}

// The text overloads work on the UTF-8 bytes of the text; `from` and `length` count bytes.
std::int32_t MurmurHash::hash32(std::string_view text, int from, int length) {
  // Follows substr: a from past the end throws std::out_of_range, and a length that reaches too
  // far is cut at the end of the text.
  return hash32(text.substr(std::size_t(from), std::size_t(length)));
}

std::int64_t MurmurHash::hash64(const std::uint8_t* data, int length, std::int32_t seed) {
  const std::uint64_t m = 0xc6a4a7935bd1e995ULL;
  const int r = 47;
  if (length < 0) length = 0;
  // The seed goes through uint32_t first so that a negative one is not sign-extended: -1 enters as
  // 0x00000000FFFFFFFF.
  std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) ^
                    (static_cast<std::uint64_t>(length) * m);
  int blocks = length / 8;
  for (int i = 0; i < blocks; ++i) {
    const std::uint8_t* p = data + i * 8;
    std::uint64_t k = 0;
    // Going from byte 7 down to byte 0 leaves p[0] in the lowest bits, a little-endian read on
    // every platform.
    for (int b = 7; b >= 0; --b) k = (k << 8) | p[b];
    k *= m;
    k ^= k >> r;
    k *= m;
    h ^= k;
    h *= m;
  }
  const std::uint8_t* tail = data + blocks * 8;
  // Works like the tail of hash32, with up to 7 bytes and a single multiplication in case 1.
  switch (length & 7) {
    case 7:
      h ^= std::uint64_t(tail[6]) << 48;
      [[fallthrough]];
    case 6:
      h ^= std::uint64_t(tail[5]) << 40;
      [[fallthrough]];
    case 5:
      h ^= std::uint64_t(tail[4]) << 32;
      [[fallthrough]];
    case 4:
      h ^= std::uint64_t(tail[3]) << 24;
      [[fallthrough]];
    case 3:
      h ^= std::uint64_t(tail[2]) << 16;
      [[fallthrough]];
    case 2:
      h ^= std::uint64_t(tail[1]) << 8;
      [[fallthrough]];
    case 1:
      h ^= std::uint64_t(tail[0]);
      h *= m;
  }
  h ^= h >> r;
  h *= m;
  h ^= h >> r;
  return static_cast<std::int64_t>(h);
}

std::int64_t MurmurHash::hash64(std::string_view text) {
  return hash64(reinterpret_cast<const std::uint8_t*>(text.data()), int(text.size()));
}

std::int64_t MurmurHash::hash64(std::string_view text, int from, int length) {
  return hash64(text.substr(std::size_t(from), std::size_t(length)));
}

int Common::roundUp(int value) {
  // Above 2^30 the next power of two does not fit an int, so the largest int is returned and the
  // loop below cannot overflow. 17 gives 32; anything up to 1 gives 1.
  if (value > 1073741824) return 2147483647;
  int n = 1;
  while (n < value) n <<= 1;
  return n;
}

// ---- Octets --------------------------------------------------------------------------------

Octets::Octets(int capacity, int initialSize)
    : capacity_(capacity < 16 ? 16 : capacity),
      buffer_(std::size_t(std::min(capacity_, initialSize < 16 ? 16 : initialSize))) {}

// Takes over the vector as a full ring that starts at index 0. The array may then have any length,
// even zero, so index code must not assume a power of two.
Octets::Octets(std::vector<std::uint8_t> buffer, int capacity) : capacity_(capacity) {
  if (static_cast<std::int64_t>(capacity) < static_cast<std::int64_t>(buffer.size())) {
    throw std::invalid_argument("wrong arg");
  }
  buffer_ = std::move(buffer);
  size_ = static_cast<int>(buffer_.size());
}

Octets::Octets(Octets&& other) noexcept
    : capacity_(other.capacity_),
      buffer_(std::move(other.buffer_)),
      start_(other.start_),
      size_(other.size_) {
  // The source is left empty but with a real array, so it can be used again.
  other.buffer_.assign(16, 0);
  other.start_ = other.size_ = 0;
}

Octets& Octets::operator=(Octets&& other) noexcept {
  if (this != &other) {
    capacity_ = other.capacity_;
    buffer_ = std::move(other.buffer_);
    start_ = other.start_;
    size_ = other.size_;
    other.buffer_.assign(16, 0);
    other.start_ = other.size_ = 0;
  }
  return *this;
}

// Unrolls the ring into a new array. copy_to needs the old start_, so start_ is cleared only after
// the swap. newLength must be large enough for the readable bytes.
void Octets::replace_array(int newLength) {
  std::vector<std::uint8_t> next(static_cast<std::size_t>(newLength));
  copy_to(next.data(), 0);
  buffer_.swap(next);
  start_ = 0;
}

void Octets::grow(int size) {
  if (capacity_ < size) throw MarshalException("buffer overflow");
  // Picks the smallest power of two from 16 up that holds size, capped at capacity_: for size 100
  // that is 128, or 120 when the capacity is 120. Above 2^30 it goes straight to capacity_, as
  // doubling would overflow.
  int n;
  if (size > 1073741824) {
    n = capacity_;
  } else {
    n = 16;
    while (n < size) n <<= 1;
    if (n > capacity_) n = capacity_;
  }
  // The bytes counted by push_count may already lie past `size_` readable bytes; copy_to takes
  // exactly `size_` bytes in reading order, which includes them.
  replace_array(n);
}

void Octets::roundup() {
  int len = static_cast<int>(buffer_.size());
  if (len >= capacity_) throw MarshalException("buffer overflow");
  // Doubled in 64 bits because twice a large int length would overflow before the cap is applied.
  std::int64_t doubled = static_cast<std::int64_t>(len) * 2;
  replace_array(static_cast<int>(std::min<std::int64_t>(doubled, capacity_)));
}

// Makes the readable bytes contiguous. Without strict, data that does not wrap may stay at a
// nonzero start_; with strict it is moved to index 0. The new array is cut down to the data, at
// least 16 bytes, so the next write may have to grow it.
Octets& Octets::arrange(bool strict) {
  if (start_ == 0) return *this;
  if (strict || start_ + size_ > static_cast<int>(buffer_.size())) {
    replace_array(std::max(size_, 16));
  }
  return *this;
}

void Octets::copy_to(std::uint8_t* dst, int destPos) const {
  int len = static_cast<int>(buffer_.size());
  int total = std::min(size_, len);  // never more than the array holds
  if (total <= 0) return;
  // The first piece runs to the end of the array and the rest continues from index 0: with 16
  // bytes, start_ 12 and size_ 10, that is 4 and then 6.
  int first = std::min(total, len - start_);
  std::memcpy(dst + destPos, buffer_.data() + start_, std::size_t(first));
  if (first < total) std::memcpy(dst + destPos + first, buffer_.data(), std::size_t(total - first));
}

std::vector<std::uint8_t> Octets::toVector() const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size_));
  copy_to(out.data(), 0);
  return out;
}

void Octets::copy_from(const Octets& x, int size) {
  if (size < 0 || size > x.size_) throw std::invalid_argument("wrong arg");
  if (size == 0) return;
  int len = static_cast<int>(x.buffer_.size());
  int first = std::min(size, len - x.start_);
  // Appending to itself goes through a copy, since push may replace or write into the very array
  // being read.
  if (&x == this) {
    std::vector<std::uint8_t> tmp = x.toVector();
    push(tmp.data(), 0, size);
    return;
  }
  reserve(size_ + size);
  push(x.buffer_.data(), x.start_, first);
  if (first < size) push(x.buffer_.data(), 0, size - first);
}

// Hands out the longest free run after the readable bytes for direct writing. Nothing counts as
// written until push_count is called. In a 16-byte array, start_ 4 and size_ 6 give offset 10 with
// 6 free; start_ 10 and size_ 8 have wrapped and give offset 2 with 8 free.
std::uint8_t* Octets::getBytesForWrite(int& offset, int& remainSize) {
  if (size_ == capacity_) throw MarshalException("buffer overflow");
  reserve(size_ + 1);
  int len = static_cast<int>(buffer_.size());
  if (start_ + size_ < len) {
    offset = start_ + size_;
    remainSize = len - offset;
  } else {
    offset = start_ + size_ - len;
    remainSize = start_ - offset;
  }
  return buffer_.data();
}

// Gives only the first contiguous run, and reads it without consuming. After pop_count for that
// run, a second call returns the wrapped part.
std::uint8_t* Octets::getBytesForRead(int& offset, int& remainSize) {
  offset = start_;
  remainSize = std::min(size_, static_cast<int>(buffer_.size()) - start_);
  return buffer_.data();
}

void Octets::push_count(int count) {
  if (count < 0) throw MarshalException("wrong argument");
  size_ += count;
  reserve(size_);
}

// Drops the newest bytes; start_ does not move, so the next write overwrites them.
void Octets::push_rollback(int count) {
  if (count < 0 || count > size_) throw MarshalException("wrong argument");
  size_ -= count;
}

void Octets::pop_count(int count) {
  if (count < 0) throw MarshalException("wrong argument");
  if (count > size_) throw MarshalException("buffer empty");
  int len = static_cast<int>(buffer_.size());
  start_ += count;
  // One subtraction is enough, because count is at most size_: from 12, popping 6 of a 16-byte
  // array lands on 2.
  if (len > 0 && start_ >= len) start_ -= len;
  size_ -= count;
}

// Makes bytes that were just popped readable again. It relies on them still being in the array, so
// no write may have come in between.
void Octets::pop_rollback(int count) {
  if (count < 0) throw MarshalException("wrong argument");
  if (count == 0) return;
  size_ += count;
  reserve(size_);
  start_ -= count;
  // Stepping back past index 0 continues at the end: start_ 2 less 5 becomes 13 in a 16-byte
  // array.
  if (start_ < 0) start_ += static_cast<int>(buffer_.size());
}

Octets& Octets::push(const std::uint8_t* src, int offset, int length) {
  if (length <= 0) {
    if (length < 0) throw MarshalException("wrong argument");
    return *this;
  }
  reserve(size_ + length);
  // Must be read after reserve, which may replace the array and move the data. For the same reason
  // src must not point into this buffer.
  int w = write_pos();
  int len = static_cast<int>(buffer_.size());
  int first = std::min(length, len - w);
  std::memcpy(buffer_.data() + w, src + offset, std::size_t(first));
  if (first < length) {
    std::memcpy(buffer_.data(), src + offset + first, std::size_t(length - first));
  }
  push_count(length);
  return *this;
}

// Writes a length and then the bytes, the form pop_octets reads. Pushing itself needs a copy,
// because writing the length already changes size_ and the content.
Octets& Octets::push(const Octets& x) {
  if (&x == this) {
    Octets tmp(*this);
    return push(tmp);
  }
  push(static_cast<std::int32_t>(x.size_));
  if (x.size_ > 0) copy_from(x, x.size_);
  return *this;
}

Octets& Octets::pop(std::uint8_t* dst, int offset, int length) {
  if (length < 0) throw MarshalException("wrong argument");
  // Checked before anything is copied, so a short buffer keeps its contents.
  if (size_ < length) throw MarshalException("buffer underflow");
  if (length == 0) return *this;
  int len = static_cast<int>(buffer_.size());
  int first = std::min(length, len - start_);
  std::memcpy(dst + offset, buffer_.data() + start_, std::size_t(first));
  if (first < length)
    std::memcpy(dst + offset + first, buffer_.data(), std::size_t(length - first));
  pop_count(length);
  return *this;
}

namespace detail {

// Checks p[i] up to p[n], where i must be the start of a character. Each branch tests the
// remaining length before it looks at the following bytes, so a sequence cut off at the end is
// invalid and is not read past n.
bool utf8_valid_from(const std::uint8_t* p, std::size_t i, std::size_t n) {
  auto cont = [p](std::size_t k) { return (p[k] & 0xC0) == 0x80; };
  while (i < n) {
    const std::uint8_t c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The three-byte forms without a restricted second byte first: Chinese text is made of them.
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
      if (n - i < 3 || !cont(i + 1) || !cont(i + 2)) return false;
      i += 3;
      continue;
    }
    // C0 and C1 could only encode values below 0x80, which already have a one-byte form.
    if (c < 0xC2) return false;  // a continuation byte first, or an overlong two-byte form
    if (c < 0xE0) {
      if (n - i < 2 || !cont(i + 1)) return false;
      i += 2;
    } else if (c < 0xF0) {
      if (n - i < 3) return false;
      const std::uint8_t c1 = p[i + 1];
      // E0 needs A0..BF (no overlong form), ED needs 80..9F (no surrogate).
      const std::uint8_t lo = c == 0xE0 ? 0xA0 : 0x80;
      const std::uint8_t hi = c == 0xED ? 0x9F : 0xBF;
      if (c1 < lo || c1 > hi || !cont(i + 2)) return false;
      i += 3;
    } else if (c < 0xF5) {
      if (n - i < 4) return false;
      const std::uint8_t c1 = p[i + 1];
      // F0 needs 90..BF (no overlong form), F4 needs 80..8F (nothing above U+10FFFF).
      const std::uint8_t lo = c == 0xF0 ? 0x90 : 0x80;
      const std::uint8_t hi = c == 0xF4 ? 0x8F : 0xBF;
      if (c1 < lo || c1 > hi || !cont(i + 2) || !cont(i + 3)) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

void bad_charset() {
  throw MarshalException("wrong charset name");
}

}  // namespace detail

std::string Octets::pop_string() {
  std::int32_t length = pop_int();
  // Rejects a bad length before any memory is allocated for it. The length itself has been
  // consumed by then.
  if (length > kMaxStringLength || length < 0) {
    throw MarshalException("wrong string length : " + std::to_string(length));
  }
  std::string s;
  if (length > 0) pop_string_body(s, length);
  return s;
}

void Octets::pop_string_body(std::string& s, int length) {
  if (size_ < length) throw MarshalException("buffer underflow");
  int len = static_cast<int>(buffer_.size());
  if (start_ + length <= len) {
    const std::uint8_t* from = buffer_.data() + start_;
    // The bytes are consumed before they are checked, so after a charset error the reader stands
    // behind the bad string. from stays usable, because moving start_ does not touch the array.
    start_ += length;
    if (start_ == len) start_ = 0;
    size_ -= length;
    if (!detail::utf8_valid(from, std::size_t(length))) detail::bad_charset();
    s.assign(reinterpret_cast<const char*>(from), std::size_t(length));
    return;
  }
  // The text wraps, so it is joined in a temporary first; s changes only once the check has
  // passed.
  std::string t(std::size_t(length), '\0');
  pop(reinterpret_cast<std::uint8_t*>(t.data()), 0, length);
  if (!detail::utf8_valid(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()))
    detail::bad_charset();
  s = std::move(t);
}

Octets Octets::pop_octets() {
  std::int32_t length = pop_int();
  if (length < 0) throw std::bad_array_new_length();
  if (length == 0) return Octets();
  // Tested before allocating, so a large false length fails without reserving memory for it.
  if (size_ < length) throw MarshalException("buffer underflow");
  int len = static_cast<int>(buffer_.size());
  if (start_ + length <= len) {
    // Contiguous: the new array is filled straight from the ring.
    const std::uint8_t* from = buffer_.data() + start_;
    Octets out(std::vector<std::uint8_t>(from, from + length), kDefaultCapacity);
    start_ += length;
    if (start_ == len) start_ = 0;
    size_ -= length;
    return out;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  pop(bytes.data(), 0, length);
  return Octets(std::move(bytes), kDefaultCapacity);
}

std::int64_t Octets::hash() const {
  std::int64_t h;
  int len = static_cast<int>(buffer_.size());
  // Contiguous data is hashed in place and wrapped data is joined first, so equal contents give
  // the same hash wherever they lie in the ring.
  if (start_ + size_ <= len) {
    h = MurmurHash::hash64(buffer_.data() + start_, size_);
  } else {
    std::vector<std::uint8_t> bytes = toVector();
    h = MurmurHash::hash64(bytes.data(), size_);
  }
  // INT64_MIN has no positive counterpart and negating it would overflow, so it is returned
  // unchanged; other results are not negative.
  if (h < 0 && h != INT64_MIN) h = -h;
  return h;
}

// Compares contents in reading order, each side with its own wrap, so start positions, array
// lengths and capacities play no part.
bool Octets::operator==(const Octets& other) const {
  if (this == &other) return true;
  if (size_ != other.size_) return false;
  if (size_ == 0) return true;
  int la = static_cast<int>(buffer_.size());
  int lb = static_cast<int>(other.buffer_.size());
  int a = start_, b = other.start_;
  for (int i = 0; i < size_; ++i) {
    if (buffer_[a] != other.buffer_[b]) return false;
    if (++a == la) a = 0;
    if (++b == lb) b = 0;
  }
  return true;
}

}  // namespace Share
