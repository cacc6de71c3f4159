/*
 * Holds the non-template parts behind SchemaOf: names cut out of compiler signature text, and the
 * shared schemas of the scalar kinds.
 */
#include "config/TableSchema.h"

namespace cfg::detail {

std::string NameFromSignature(std::string_view signature, std::string_view marker) {
  auto at = signature.find(marker);
  if (at == std::string_view::npos) return std::string(signature);
  std::string_view rest = signature.substr(at + marker.size());
  // Ends the text at this parameter before the last "::" is sought, so later text can't supply the
  // name; "&cfg::X::id]" gives "id".
  rest = rest.substr(0, rest.find_first_of(";]"));
  auto colon = rest.rfind("::");
  if (colon != std::string_view::npos) rest = rest.substr(colon + 2);
  if (!rest.empty() && rest.front() == '&') rest.remove_prefix(1);
  return std::string(rest);
}

std::shared_ptr<const Schema> ScalarSchema(FieldKind kind) {
  static const auto make = [](FieldKind k, int wireSize) {
    auto s = std::make_shared<Schema>();
    s->kind = k;
    s->wireSize = wireSize;
    return std::shared_ptr<const Schema>(s);
  };
  // Indexed by FieldKind, so the order must match the enum's first five values. Built once, then
  // shared by all callers.
  static const std::shared_ptr<const Schema> scalars[] = {
      make(FieldKind::Int32, Share::wire_min_size<std::int32_t>()),
      make(FieldKind::Int64, Share::wire_min_size<std::int64_t>()),
      make(FieldKind::Float32, Share::wire_min_size<float>()),
      make(FieldKind::Bool, Share::wire_min_size<bool>()),
      make(FieldKind::String, Share::wire_min_size<std::string>())};
  const auto index = static_cast<std::size_t>(kind);
  // List and Record lie past the array and get a new schema with wire size 0.
  return index < std::size(scalars) ? scalars[index] : make(kind, 0);
}

}  // namespace cfg::detail
