// cfg::Schema: a run-time description of a declared table row or record (field names, kinds,
// nested records and list items), built from the same `fields` lists the codec walks.
//
// Content tools use it to turn editable sources into table files and table files back into
// readable text for any registered table without knowing its type. The game itself never
// needs it; building one costs a little work per call, so tools build each schema once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/Table.h"
#include "engine/Marshal.h"

namespace cfg {

enum class FieldKind : std::uint8_t { Int32, Int64, Float32, Bool, String, List, Record };

struct Schema;

struct SchemaField {
  std::string name;
  std::shared_ptr<const Schema> type;
};

struct Schema {
  FieldKind kind = FieldKind::Int32;
  std::string typeName;                   // records: the type's own name ("PlayListOne")
  std::vector<SchemaField> fields;        // records: the fields in file order
  std::shared_ptr<const Schema> element;  // lists: the item type
  int wireSize = 0;  // the fewest bytes a value takes in a file (Share::wire_min_size)
};

namespace detail {

// The last name component of a signature text such as "... [with auto P = &cfg::X::id]".
std::string NameFromSignature(std::string_view signature, std::string_view marker);

// The names of a type and of a member are read back from the compiler's signature text of
// these functions, so their template parameters must stay named T and P.
template <class T>
std::string TypeName() {
  return NameFromSignature(__PRETTY_FUNCTION__, "T = ");
}
template <auto P>
std::string MemberNameOf() {
  return NameFromSignature(__PRETTY_FUNCTION__, "P = ");
}

std::shared_ptr<const Schema> ScalarSchema(FieldKind kind);

}  // namespace detail

template <class T>
std::shared_ptr<const Schema> SchemaOf();

namespace detail {
template <class R, std::size_t... I>
void AddFields(Schema& schema, std::index_sequence<I...>) {
  (schema.fields.push_back(SchemaField{
       MemberNameOf<engine::field<I>(R::fields)>(),
       SchemaOf<std::remove_cvref_t<decltype(std::declval<R&>().*engine::field<I>(R::fields))>>()}),
   ...);
}
}  // namespace detail

template <class T>
std::shared_ptr<const Schema> SchemaOf() {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return detail::ScalarSchema(FieldKind::Int32);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return detail::ScalarSchema(FieldKind::Int64);
  } else if constexpr (std::is_same_v<T, float>) {
    return detail::ScalarSchema(FieldKind::Float32);
  } else if constexpr (std::is_same_v<T, bool>) {
    return detail::ScalarSchema(FieldKind::Bool);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return detail::ScalarSchema(FieldKind::String);
  } else if constexpr (Share::detail::is_vector<T>::value) {
    auto s = std::make_shared<Schema>();
    s->kind = FieldKind::List;
    s->element = SchemaOf<typename T::value_type>();
    s->wireSize = Share::wire_min_size<T>();
    return s;
  } else {
    static_assert(Share::Declared<T>, "a table field must be a declared kind or record");
    auto s = std::make_shared<Schema>();
    s->kind = FieldKind::Record;
    s->typeName = detail::TypeName<T>();
    s->wireSize = Share::wire_min_size<T>();
    detail::AddFields<T>(*s,
                         std::make_index_sequence<engine::field_count_v<decltype(T::fields)>>{});
    return s;
  }
}

}  // namespace cfg
