// Share::Conf: a small sectioned text of "key = value" lines, answering lookups by section and
// key. Start-up parses "res/config.txt" with it; the login reads the update server's
// "install.txt" the same way.
//
// Syntax, per trimmed line: empty lines and lines beginning with "#" are skipped; "[name]" opens
// a section (the name taken as it stands, inner spaces kept); anything else must be a pair whose
// first "=" is neither its first nor its last character, else "wrong line: " + the line is
// raised. Pairs before the first section are global. A section met again continues its map; a
// key repeated within one map raises "duplicate key: " + key. Names compare exactly.
//
// Built once on the main thread and only read afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace Share {

class Conf {
 public:
  // Reads and parses a file; a missing file raises std::runtime_error.
  explicit Conf(const std::string& filePath);
  // Parses text held in memory.
  static Conf FromString(const std::string& text);

  // The global pair `name`; raises std::out_of_range when absent.
  const std::string& getProperty(const std::string& name) const;
  // The pair `name` of section `group`; raises std::out_of_range when either is absent.
  const std::string& getProperty(const std::string& group, const std::string& name) const;

  // Conversions; without a default they raise on an absent pair or a value that does not
  // convert, with a default they write the error to the standard output and return it.
  std::int32_t getIntProperty(const std::string& group, const std::string& name) const;
  std::int64_t getLongProperty(const std::string& group, const std::string& name) const;
  float getFloatProperty(const std::string& group, const std::string& name) const;
  bool getBooleanProperty(const std::string& group, const std::string& name) const;
  std::int32_t getIntProperty(const std::string& group, const std::string& name,
                              std::int32_t defaultValue) const;
  std::int64_t getLongProperty(const std::string& group, const std::string& name,
                               std::int64_t defaultValue) const;
  float getFloatProperty(const std::string& group, const std::string& name,
                         float defaultValue) const;
  bool getBooleanProperty(const std::string& group, const std::string& name,
                          bool defaultValue) const;

  const std::map<std::string, std::string>& Properties() const { return properties; }
  const std::map<std::string, std::map<std::string, std::string>>& Groups() const { return groups; }

 private:
  Conf() = default;
  void Parse(const std::string& text);

  std::map<std::string, std::string> properties;
  std::map<std::string, std::map<std::string, std::string>> groups;
};

}  // namespace Share
