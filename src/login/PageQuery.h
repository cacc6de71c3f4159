#pragma once
// PageQuery: the parameters of the address a host's web page ended on (the permit login page,
// the permit verification page).
//
// The query is what follows the first "?"; it is split at "&" and each part at "="; only a part
// that splits into exactly two pieces counts, and both pieces are percent-decoded ("+" stays as
// it is; a bad escape stays as written). A fragment ("#...") is not part of the query.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace login {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// The decoded key and value pairs in address order; none when the address has no "?".
std::optional<QueryPairs> PageQuery(const std::string& address);

// Percent-decodes one query piece.
std::string UnescapeUri(const std::string& text);

}  // namespace login
