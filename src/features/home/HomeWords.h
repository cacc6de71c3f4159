#pragma once
// The home panels' texts in their two forms at once: what the labels show and what is spoken.
// A text id formatted with arguments takes each argument's shown form for the label and its
// spoken form for the speech, so the two never drift apart.

#include <cstdint>
#include <string>
#include <vector>

namespace home {

struct Words {
  std::string shown;
  std::string spoken;
  Words& operator+=(const Words& more) {
    shown += more.shown;
    spoken += more.spoken;
    return *this;
  }
  friend Words operator+(Words a, const Words& b) { return a += b; }
};

// The same text in both forms (punctuation, an empty part).
Words Same(const std::string& text);
// A number: decimal when shown, spelled when spoken.
Words Num(std::int64_t n);
// A real number: shown as it is, spoken as its decimal text spelled.
Words Real(double v);
// A duration in seconds, in its long form.
Words Duration(std::int64_t seconds);
// A configured name with its pinyin.
Words Named(const std::string& text, const std::string& pinyin);
// A text id formatted with the arguments' two forms.
Words Text(int id, const std::vector<Words>& args = {});
// The resource name of a home resource kind.
Words ResName(int resType);

}  // namespace home
