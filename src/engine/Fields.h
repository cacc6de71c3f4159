#pragma once
// FieldList: the field list of a declared record (a message, a nested record, a table row), its
// member pointers in wire order as template arguments:
//     static constexpr auto fields = engine::FieldList<&T::a, &T::b, ...>{};
// The list is a type and holds nothing, so declaring it costs the compiler no more than naming
// it: a std::tuple of the same pointers was instantiated (with its constructors' constraints) in
// every source that includes the record's header, a fifth of a panel source's compile time.
// The walks take the members from the type: field<I> (the I-th pointer), apply_fields (calls a
// function with all of them), field_count_v and field_type_t (the member's type).

#include <cstddef>
#include <type_traits>

namespace engine {

template <auto... Ms>
struct FieldList {};

namespace detail {
template <std::size_t I, auto M0, auto... Ms>
constexpr auto NthField() {
  if constexpr (I == 0)
    return M0;
  else
    return NthField<I - 1, Ms...>();
}
template <class L>
struct FieldCount;
template <auto... Ms>
struct FieldCount<FieldList<Ms...>> {
  static constexpr std::size_t value = sizeof...(Ms);
};
template <std::size_t I, class L>
struct FieldAt;
template <std::size_t I, auto... Ms>
struct FieldAt<I, FieldList<Ms...>> {
  static constexpr auto value = NthField<I, Ms...>();
};
template <class P>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
  using type = M;
};
}  // namespace detail

// The I-th member pointer of the list.
template <std::size_t I, auto... Ms>
constexpr auto field(FieldList<Ms...>) {
  return detail::NthField<I, Ms...>();
}

// Calls f with every member pointer of the list, in order.
template <class F, auto... Ms>
constexpr decltype(auto) apply_fields(F&& f, FieldList<Ms...>) {
  return static_cast<F&&>(f)(Ms...);
}

// The number of fields (L may be const-qualified, as decltype(T::fields) is).
template <class L>
inline constexpr std::size_t field_count_v = detail::FieldCount<std::remove_cv_t<L>>::value;

// The type of the I-th member pointer of the list.
template <std::size_t I, class L>
using field_type_t = std::remove_cv_t<decltype(detail::FieldAt<I, std::remove_cv_t<L>>::value)>;

}  // namespace engine
