#pragma once
// SensitiveWordMgr: whether a sentence contains a word of the sensitive-word list. The list is a
// text of one word per line (UTF-8, a byte-order mark allowed); each line is trimmed of white
// space at both ends, a blank line adds nothing, inner spaces belong to the word, and a word
// listed twice counts twice at its end node. Words are compared as sequences of UTF-16 code
// units, with no case folding and no normalisation.
//
// The list is kept as a word tree (Trie). Only the root indexes its children by character (the
// widest level: the first characters of all words); deeper nodes search their few children in
// order, which keeps the tree small.
//
// Match tries every start position of the text, so a listed word is found wherever it stands
// ("xab" and "aab" both contain "ab"), as soon as its last character is read, without any test of
// word boundaries. Main thread only.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Trie {
 public:
  // Nodes whose depth is below this keep a character index of their children: only the root.
  static constexpr int hasIndexDepth = 1;

  struct TrieNode {
    explicit TrieNode(int nodeDepth, char16_t c = 0);
    int depth = 0;
    std::vector<std::unique_ptr<TrieNode>> childNodes;
    char16_t nodeChar = 0;
    // Present only while depth < hasIndexDepth.
    std::unique_ptr<std::unordered_map<char16_t, int>> charIndexDictionary;
    // How many inserted words end here.
    int count = 0;

    TrieNode* Child(char16_t c) const;
  };

  Trie() : root(0) {}

  // Adds one word (UTF-8); an empty word is ignored.
  void InsertWord(std::string_view word);
  void InsertUnits(std::u16string_view units);
  // Whether the text (UTF-8) contains a listed word; false for an empty text.
  bool Match(std::string_view text) const;

  const TrieNode& Root() const { return root; }

 private:
  TrieNode root;
};

class SensitiveWordMgr {
 public:
  static SensitiveWordMgr& Instance();

  // Builds a new tree from the word list (any earlier tree is dropped).
  void Init(std::istream& stream);
  void Init(std::string_view text);
  // False while no tree has been built.
  bool ContainsSensitiveWord(std::string_view sentence) const;
  bool HasList() const { return trie != nullptr; }
  // Drops the tree (tests).
  void Reset() { trie.reset(); }

 private:
  std::unique_ptr<Trie> trie;
};
