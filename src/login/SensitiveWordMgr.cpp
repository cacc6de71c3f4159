/*
 * Turns a word list into a tree of UTF-16 units and tests sentences against it. Init reads lines,
 * trims them and feeds InsertUnits; ContainsSensitiveWord hands the sentence to Match, which walks
 * the same tree through Child. List and sentence both pass through ToUtf16, so they are compared
 * in one form.
 */
#include "login/SensitiveWordMgr.h"

#include <iterator>
#include <sstream>

#include "engine/Text.h"

namespace {

bool IsSpace(char16_t c) {
  switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

Trie::TrieNode::TrieNode(int nodeDepth, char16_t c) : depth(nodeDepth), nodeChar(c) {
  if (depth < hasIndexDepth)
    charIndexDictionary = std::make_unique<std::unordered_map<char16_t, int>>();
}

Trie::TrieNode* Trie::TrieNode::Child(char16_t c) const {
  if (charIndexDictionary) {
    auto it = charIndexDictionary->find(c);
    return it == charIndexDictionary->end() ? nullptr : childNodes[it->second].get();
  }
  for (const auto& child : childNodes)
    if (child->nodeChar == c) return child.get();
  return nullptr;
}

void Trie::InsertWord(std::string_view word) {
  InsertUnits(engine::text::ToUtf16(word));
}

void Trie::InsertUnits(std::u16string_view units) {
  // Without this an empty word would skip the loop and raise the root's own count.
  if (units.empty()) return;
  TrieNode* node = &root;
  for (char16_t c : units) {
    TrieNode* child = node->Child(c);
    if (child == nullptr) {
      auto made = std::make_unique<TrieNode>(node->depth + 1, c);
      child = made.get();
      // The index is taken before push_back, so size() is the position the new child is about to
      // get; children are not removed or reordered later, which keeps it valid.
      if (node->charIndexDictionary)
        (*node->charIndexDictionary)[c] = static_cast<int>(node->childNodes.size());
      node->childNodes.push_back(std::move(made));
    }
    node = child;
  }
  ++node->count;
}

bool Trie::Match(std::string_view text) const {
  const std::u16string units = engine::text::ToUtf16(text);
  for (std::size_t start = 0; start < units.size(); ++start) {
    const TrieNode* node = &root;
    for (std::size_t i = start; i < units.size(); ++i) {
      node = node->Child(units[i]);
      // Only this start is given up: with "abc" and "bd" listed, "abd" fails from 'a' at the 'd',
      // then matches from 'b'.
      if (node == nullptr) break;
      if (node->count > 0) return true;
    }
  }
  return false;
}

SensitiveWordMgr& SensitiveWordMgr::Instance() {
  static SensitiveWordMgr instance;
  return instance;
}

void SensitiveWordMgr::Init(std::istream& stream) {
  auto tree = std::make_unique<Trie>();
  std::string line;
  bool first = true;
  while (std::getline(stream, line)) {
    std::string_view text = line;
    // U+FEFF is not in IsSpace, so a mark left here would stay glued to the first word.
    if (first && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    first = false;
    const std::u16string units = engine::text::ToUtf16(text);
    // Also drops the '\r' that getline leaves on CRLF lines; the result is a view into units.
    const std::u16string_view word = Trim(units);
    tree->InsertUnits(word);
  }
  trie = std::move(tree);
}

void SensitiveWordMgr::Init(std::string_view text) {
  std::istringstream stream{std::string(text)};
  Init(stream);
}

bool SensitiveWordMgr::ContainsSensitiveWord(std::string_view sentence) const {
  return trie != nullptr && trie->Match(sentence);
}
