// Declared records: the wire form of a record follows from its field list.
//
// A record (protocol message, nested record, table row) is a struct whose fields keep their
// design names in wire order, plus
//     static constexpr auto fields = engine::FieldList<&T::a, &T::b, ...>{};
// Share::marshal / Share::unmarshal walk that list with a fold and write or read each field by
// its type, back to back, with no tags:
//   bool, int8/uint8 (1 byte), int16, int32, int64, float, double, enums (as their underlying
//   integer), std::string (int32 byte count + UTF-8), Share::Octets (int32 length + bytes),
//   nested declared records (inline, no prefix), std::vector / std::set (int32 count, then the
//   items), std::map (int32 count, then key and value per entry).
// Reading a collection checks its count against the bytes left before anything is allocated,
// so a corrupt count is an error rather than a huge allocation. A repeated map key ends the read.
// Fixed-width fields are read a stretch at a time: where a stretch of them lies in the record as
// on the wire (a little-endian host, no padding, no bool), its bytes are copied at once, and a
// list of such records without padding is one copy.
// Reads go into the value that is there: strings are assigned, lists resized and their items
// overwritten, set and map nodes refilled. Every wire field is written by a read that succeeds,
// so a reused record decodes to exactly what a fresh one would; a read that fails leaves it
// partly written.
//
// Nothing here is written by hand per record: a new message or row is its field list.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/Octets.h"

namespace Share {

template <class T>
concept Declared = requires {
  T::fields;
};

namespace detail {
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_set : std::false_type {};
template <class T, class C, class A>
struct is_set<std::set<T, C, A>> : std::true_type {};
template <class T>
struct is_map : std::false_type {};
template <class K, class V, class C, class A>
struct is_map<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct member_type;
template <class C, class M>
struct member_type<M C::*> {
  using type = M;
};
}  // namespace detail

// The fewest bytes a value of type T can take on the wire; used to bound collection counts.
template <class T>
constexpr int wire_min_size() {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int8_t> ||
                std::is_same_v<T, std::uint8_t>) {
    return 1;
  } else if constexpr (std::is_enum_v<T>) {
    return int(sizeof(std::underlying_type_t<T>));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return int(sizeof(T));
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Octets> ||
                       detail::is_vector<T>::value || detail::is_set<T>::value ||
                       detail::is_map<T>::value) {
    return 4;
  } else if constexpr (Declared<T>) {
    return engine::apply_fields(
        [](auto... m) {
          return (0 + ... + wire_min_size<typename detail::member_type<decltype(m)>::type>());
        },
        T::fields);
  } else {
    static_assert(sizeof(T) == 0, "type has no wire form");
    return 0;
  }
}

// Whether every value of T takes exactly wire_min_size<T>() bytes (numbers, and records made
// only of them).
template <class T>
constexpr bool is_fixed_wire() {
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return true;
  } else if constexpr (Declared<T>) {
    return engine::apply_fields(
        [](auto... m) {
          return (true && ... && is_fixed_wire<typename detail::member_type<decltype(m)>::type>());
        },
        T::fields);
  } else {
    return false;
  }
}

// Whether the wire bytes of every T are, on this host, the very bytes of its value: numbers
// other than bool (which reads 1 as true and any other byte as false) and enums over them on a
// little-endian host, as the wire is little-endian, and records made only of them. Whether a
// record's fields also lie in memory as on the wire is its layout's matter (lies_as_wire).
template <class T>
constexpr bool is_copyable_wire() {
  if constexpr (std::endian::native != std::endian::little || std::is_same_v<T, bool>) {
    return false;
  } else if constexpr (std::is_enum_v<T>) {
    return is_copyable_wire<std::underlying_type_t<T>>();
  } else if constexpr (std::is_arithmetic_v<T>) {
    return true;
  } else if constexpr (Declared<T>) {
    return engine::apply_fields(
        [](auto... m) {
          return (true && ... &&
                  is_copyable_wire<typename detail::member_type<decltype(m)>::type>());
        },
        T::fields);
  } else {
    return false;
  }
}

namespace detail {
template <class T, std::size_t I, std::size_t... K>
constexpr int run_bytes(std::index_sequence<K...>);

inline const unsigned char* address_of_bytes(const void* p) {
  return static_cast<const unsigned char*>(p);
}

// Where the bytes of `member`, a field of `record`, start, reached from the record's own
// address: a copy into a stretch of its fields writes inside the record, not past one field.
template <class T, class M>
unsigned char* bytes_from(T& record, M& member) {
  unsigned char* base = reinterpret_cast<unsigned char*>(&record);
  return base + (address_of_bytes(&member) - address_of_bytes(&record));
}

template <class T>
bool lies_as_wire(const T& v);

// Whether fields I + K of v lie back to back from the first of them exactly as their wire
// bytes do (no padding between them, each laid out as its wire form). Asked of the object
// itself, so the answer is its type's layout: the compiler folds it to a constant.
template <class T, std::size_t I, std::size_t... K>
bool run_lies_as_wire(const T& v, std::index_sequence<K...>) {
  const unsigned char* first = address_of_bytes(&(v.*engine::field<I>(T::fields)));
  return ((address_of_bytes(&(v.*engine::field<I + K>(T::fields))) ==
               first + run_bytes<T, I>(std::make_index_sequence<K>{}) &&
           lies_as_wire(v.*engine::field<I + K>(T::fields))) &&
          ...);
}

// Whether the wire form of v is the bytes at &v: numbers, and records whose fields all lie as
// on the wire from the record's own address on.
template <class T>
bool lies_as_wire(const T& v) {
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return true;
  } else {
    constexpr std::size_t n = engine::field_count_v<decltype(T::fields)>;
    return address_of_bytes(&(v.*engine::field<0>(T::fields))) == address_of_bytes(&v) &&
           run_lies_as_wire<T, 0>(v, std::make_index_sequence<n>{});
  }
}

template <class T>
void read_fixed_value(const std::uint8_t*& p, T& v);

// One address per class, so that a copy joins only fields of one class: a record that takes
// fields from a base class copies those apart from its own (a copy stays inside one object).
template <class C>
inline constexpr char class_tag = 0;
template <class P>
struct member_class;
template <class C, class M>
struct member_class<M C::*> {
  using type = C;
};

// Reads the fixed-width fields of one record in order from the contiguous bytes at p, joining
// the fields whose wire bytes are their values' bytes (is_copyable_wire) and that follow each
// other in the record as on the wire into one copy: a record laid out as its wire form is one
// copy, one with a bool or padding inside a few. Any other field (a bool, a nested record with
// one) is read by itself. The copies and their sizes follow from the record's layout, which the
// compiler knows: what remains is a copy per stretch, no test per field.
struct Gather {
  const std::uint8_t* from = nullptr;
  unsigned char* to = nullptr;
  std::size_t size = 0;
  const char* owner = nullptr;

  template <class C, class T, class F>
  [[gnu::always_inline]] void field(const std::uint8_t*& p, T& record, F& f) {
    if constexpr (is_copyable_wire<F>()) {
      constexpr std::size_t wire = static_cast<std::size_t>(wire_min_size<F>());
      if (lies_as_wire(f)) {
        unsigned char* at = bytes_from(record, f);
        if (size != 0 && owner == &class_tag<C> && at == to + size) {
          size += wire;
        } else {
          flush();
          from = p;
          to = at;
          size = wire;
          owner = &class_tag<C>;
        }
        p += wire;
        return;
      }
    }
    flush();
    read_fixed_value(p, f);
  }
  [[gnu::always_inline]] void flush() {
    if (size != 0) std::memcpy(to, from, size);
    size = 0;
  }
};

// Reads fields I + K of v, all fixed-width, from the contiguous bytes at p and advances p.
template <class T, std::size_t I, std::size_t... K>
[[gnu::always_inline]] inline void read_gathered(const std::uint8_t*& p, T& v,
                                                 std::index_sequence<K...>) {
  Gather g;
  (g.template field<typename member_class<decltype(engine::field<I + K>(T::fields))>::type>(
       p, v, v.*engine::field<I + K>(T::fields)),
   ...);
  g.flush();
}
}  // namespace detail

// Reads a fixed-width value from contiguous bytes at p and advances p.
template <class T>
void read_fixed(const std::uint8_t*& p, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    v = *p++ == 1;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    read_fixed(p, raw);
    v = static_cast<T>(raw);
  } else if constexpr (std::is_arithmetic_v<T>) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, p, sizeof(T));
    } else {
      using U = std::conditional_t<
          sizeof(T) == 1, std::uint8_t,
          std::conditional_t<sizeof(T) == 2, std::uint16_t,
                             std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
      U u = 0;
      for (std::size_t i = 0; i < sizeof(T); ++i) u |= U(p[i]) << (8 * i);
      std::memcpy(&v, &u, sizeof(T));
    }
    p += sizeof(T);
  } else {
    constexpr std::size_t n = engine::field_count_v<decltype(T::fields)>;
    detail::read_gathered<T, 0>(p, v, std::make_index_sequence<n>{});
  }
}

namespace detail {
template <class T>
void read_fixed_value(const std::uint8_t*& p, T& v) {
  read_fixed(p, v);
}
}  // namespace detail

template <class T>
void write_value(Octets& oc, const T& v);
template <class T>
void read_value(Octets& oc, T& v);

// Reads an int32 collection count and checks it against the bytes left: every entry takes at
// least `per` bytes (at least one), so a larger count can never be satisfied and is refused
// before anything is allocated. A count of 0 or below reads no entries. read_count<per>(in)
// takes the entry size from the type; read_count(in, per) takes it at run time, for readers
// that follow a description of a record rather than its type.
[[noreturn, gnu::noinline, gnu::cold]] inline void bad_collection_size(std::int32_t n) {
  throw MarshalException("wrong collection size : " + std::to_string(n));
}
template <class Source>
[[gnu::always_inline]] inline int read_count(Source& in, int per) {
  std::int32_t n = in.pop_int();
  if (n <= 0) return 0;
  if (static_cast<std::int64_t>(n) * (per > 0 ? per : 1) > in.Size()) bad_collection_size(n);
  return n;
}
template <int per, class Source>
int read_count(Source& in) {
  return read_count(in, per);
}

namespace detail {
template <class T>
void read_in(OctetsReader& in, T& v);

template <class T, std::size_t I>
using field_type = typename member_type<engine::field_type_t<I, decltype(T::fields)>>::type;
template <class T>
constexpr std::size_t field_count = engine::field_count_v<decltype(T::fields)>;

// The end of the run of fixed-width fields that starts at field I.
template <class T, std::size_t I>
constexpr std::size_t run_end() {
  if constexpr (I == field_count<T>) {
    return I;
  } else if constexpr (is_fixed_wire<field_type<T, I>>()) {
    return run_end<T, I + 1>();
  } else {
    return I;
  }
}

template <class T, std::size_t I, std::size_t... K>
constexpr int run_bytes(std::index_sequence<K...>) {
  return (0 + ... + wire_min_size<field_type<T, I + K>>());
}

template <class T, std::size_t I, std::size_t... K>
void read_run_each(OctetsReader& in, T& v, std::index_sequence<K...>) {
  (read_in(in, v.*engine::field<I + K>(T::fields)), ...);
}

// Reads the fields of a declared record from field I on. Each run of fixed-width fields is
// bounds-checked once and read from contiguous bytes when it can be; where it cannot (the run
// wraps around the ring, or bytes are missing) it is read field by field with the usual
// failures, so the result and the errors are the same either way.
template <class T, std::size_t I>
void read_fields(OctetsReader& in, T& v) {
  if constexpr (I < field_count<T>) {
    constexpr std::size_t J = run_end<T, I>();
    if constexpr (J > I) {
      using Seq = std::make_index_sequence<J - I>;
      constexpr int bytes = run_bytes<T, I>(Seq{});
      if (const std::uint8_t* p = bytes > 0 ? in.take(bytes) : nullptr) {
        read_gathered<T, I>(p, v, Seq{});
      } else {
        read_run_each<T, I>(in, v, Seq{});
      }
      read_fields<T, J>(in, v);
    } else {
      read_in(in, v.*engine::field<I>(T::fields));
      read_fields<T, I + 1>(in, v);
    }
  }
}

// Makes `out` hold n items and calls fill on each, in order: the items already there are
// overwritten in place (a reused message keeps the storage of its lists and of their items' own
// strings and lists), those past n are destroyed first, and the missing ones are appended one by
// one, each constructed right before it is filled. Nothing else is zeroed or copied.
template <class T, class Fill>
[[gnu::always_inline]] inline void fill_items(T& out, int n, Fill fill) {
  const auto count = static_cast<std::size_t>(n);
  if (out.size() > count) out.erase(out.begin() + static_cast<std::ptrdiff_t>(count), out.end());
  const std::size_t kept = out.size();
  for (std::size_t i = 0; i < kept; ++i) fill(out[i]);
  if (kept < count) {
    out.reserve(count);
    for (std::size_t i = kept; i < count; ++i) fill(out.emplace_back());
  }
}

// n items of a vector, the count already checked (0 empties it), read into the vector that is
// there. Fixed-width items whose bytes all lie contiguously are read without further checks
// (numbers by one copy on a little-endian host); otherwise each item is read with the usual
// checks and failures. A failure leaves the vector partly filled: the decoder drops what it was
// reading then, and a later read rewrites every item.
template <class T>
void read_items(OctetsReader& in, T& out, int n) {
  using Item = typename T::value_type;
  if constexpr (std::is_same_v<Item, bool>) {
    out.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = in.pop_bool();
  } else {
    if constexpr (is_fixed_wire<Item>()) {
      constexpr int per = wire_min_size<Item>();
      if (const std::uint8_t* p = in.take(static_cast<std::int64_t>(n) * per)) {
        if constexpr (is_copyable_wire<Item>() && sizeof(Item) == per &&
                      std::is_trivially_copyable_v<Item>) {
          if (lies_as_wire(Item{})) {
            // The items' bytes are the wire's, with no padding between them: one copy. Only
            // items beyond the old size are zeroed by resize before it.
            out.resize(static_cast<std::size_t>(n));
            if (n > 0) std::memcpy(out.data(), p, static_cast<std::size_t>(n) * per);
            return;
          }
        }
        {
          // A local cursor: nothing the items are written through can move it.
          const std::uint8_t* q = p;
          if constexpr (Declared<Item>) {
            // Records inline: a few copies each, not a call per item.
            constexpr std::size_t fields = field_count<Item>;
            fill_items(out, n, [&q](Item& item) {
              read_gathered<Item, 0>(q, item, std::make_index_sequence<fields>{});
            });
          } else {
            fill_items(out, n, [&q](Item& item) { read_fixed(q, item); });
          }
        }
        return;
      }
    }
    fill_items(out, n, [&in](Item& item) { read_in(in, item); });
  }
}

// A set or map read into the one that is there: its nodes are taken out and refilled for the
// entries read, so a reused message allocates no node while it has enough of them; nodes left
// over are freed at the end. Entries are inserted at the end hint (files and servers usually
// write them in ascending order).
template <class T>
void read_set(OctetsReader& in, T& v) {
  using Item = typename T::value_type;
  int n = read_count<wire_min_size<Item>()>(in);
  T spare;
  spare.swap(v);
  for (int i = 0; i < n; ++i) {
    if (!spare.empty()) {
      auto node = spare.extract(spare.begin());
      read_in(in, node.value());
      v.insert(v.end(), std::move(node));  // a repeated item is kept once
    } else {
      Item item{};
      read_in(in, item);
      v.insert(v.end(), std::move(item));
    }
  }
}

template <class T>
void read_map(OctetsReader& in, T& v) {
  using Key = typename T::key_type;
  using Value = typename T::mapped_type;
  int n = read_count<wire_min_size<Key>() + wire_min_size<Value>()>(in);
  T spare;
  spare.swap(v);
  for (int i = 0; i < n; ++i) {
    const std::size_t before = v.size();
    if (!spare.empty()) {
      auto node = spare.extract(spare.begin());
      read_in(in, node.key());
      read_in(in, node.mapped());
      v.insert(v.end(), std::move(node));
    } else {
      Key key{};
      read_in(in, key);
      Value value{};
      read_in(in, value);
      v.emplace_hint(v.end(), std::move(key), std::move(value));
    }
    if (v.size() == before) throw MarshalException("duplicate key");
  }
}

template <class T>
void read_in(OctetsReader& in, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    v = in.pop_bool();
  } else if constexpr (std::is_same_v<T, std::int8_t>) {
    v = static_cast<std::int8_t>(in.pop_byte());
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    v = in.pop_byte();
  } else if constexpr (std::is_same_v<T, std::int16_t>) {
    v = in.pop_short();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    v = in.pop_int();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    v = in.pop_long();
  } else if constexpr (std::is_same_v<T, float>) {
    v = in.pop_float();
  } else if constexpr (std::is_same_v<T, double>) {
    v = in.pop_double();
  } else if constexpr (std::is_same_v<T, std::string>) {
    in.pop_string(v);
  } else if constexpr (std::is_same_v<T, Octets>) {
    in.pop_octets(v);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    read_in(in, raw);
    v = static_cast<T>(raw);
  } else if constexpr (is_vector<T>::value) {
    read_items(in, v, read_count<wire_min_size<typename T::value_type>()>(in));
  } else if constexpr (is_set<T>::value) {
    read_set(in, v);
  } else if constexpr (is_map<T>::value) {
    read_map(in, v);
  } else if constexpr (Declared<T>) {
    read_fields<T, 0>(in, v);
  } else {
    static_assert(sizeof(T) == 0, "type has no wire form");
  }
}
}  // namespace detail

template <class T>
void write_value(Octets& oc, const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int8_t> ||
                std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Octets>) {
    oc.push(v);
  } else if constexpr (std::is_enum_v<T>) {
    write_value(oc, static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (detail::is_vector<T>::value || detail::is_set<T>::value) {
    oc.push(static_cast<std::int32_t>(v.size()));
    for (const auto& item : v) write_value(oc, item);
  } else if constexpr (detail::is_map<T>::value) {
    oc.push(static_cast<std::int32_t>(v.size()));
    for (const auto& [key, value] : v) {
      write_value(oc, key);
      write_value(oc, value);
    }
  } else if constexpr (Declared<T>) {
    engine::apply_fields([&](auto... m) { (write_value(oc, v.*m), ...); }, T::fields);
  } else {
    static_assert(sizeof(T) == 0, "type has no wire form");
  }
}

// Reads v from `oc`, as its type's wire form says. The whole read goes through one reader over
// the buffer, whose position is written back when the read ends or fails.
template <class T>
void read_value(Octets& oc, T& v) {
  OctetsReader in(oc);
  detail::read_in(in, v);
}

// Reads v through a reader that is already open, e.g. one row after another of a table file.
template <class T>
void read_value(OctetsReader& in, T& v) {
  detail::read_in(in, v);
}

// Appends the record's fields to `oc`; returns `oc`.
template <Declared T>
Octets& marshal(Octets& oc, const T& record) {
  write_value(oc, record);
  return oc;
}

// Reads the record's fields from `oc` in declaration order; returns `oc`.
template <Declared T>
Octets& unmarshal(Octets& oc, T& record) {
  read_value(oc, record);
  return oc;
}

// A declared record that can also be passed where a Share::Marshal is expected.
template <class Derived>
struct Record : Marshal {
  Octets& marshal(Octets& oc) const override {
    return Share::marshal(oc, static_cast<const Derived&>(*this));
  }
  Octets& unmarshal(Octets& oc) override {
    return Share::unmarshal(oc, static_cast<Derived&>(*this));
  }
};

}  // namespace Share
