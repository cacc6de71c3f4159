// XML over pugixml with an error result instead of a silently empty document.
//
// Used for outside files such as the server list. Xml::Parse fills a document and returns
// whether the text was well formed, with the parser's reason and offset in *error otherwise.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine {

class Xml {
 public:
  static bool Parse(std::string_view text, pugi::xml_document& doc, std::string* error = nullptr) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
      if (error) {
        *error = std::string(result.description()) + " at offset " +
                 std::to_string(static_cast<long long>(result.offset));
      }
      doc.reset();
      return false;
    }
    return true;
  }
};

}  // namespace engine
