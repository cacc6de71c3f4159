/*
 * Turns the JSON source of a layout into a zip bundle in one straight run: read, parse, expand the
 * shorthands, validate, check the component types, write. The expansion rewrites a copy of the
 * source in place and merges fragments in as it meets them. The first step that fails ends the run
 * with its reason in the error string, so no bundle is written for a layout that did not pass.
 */
#include "LayoutSource.h"

#include <set>

#include "engine/FileSystem.h"
#include "engine/Zip.h"
#include "engine/ui/Layout.h"

namespace tools {

using engine::Json;

namespace {

// String values are changed, object keys are not. A pattern is filled before it is expanded, so
// "use": "row{i}" picks row0, row1 and so on, while texts inside those fragments are not touched
// by this index. A repeat nested in the pattern gets the outer index in its texts.
void Substitute(Json::Value& v, const std::string& index) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    size_t pos;
    while ((pos = s.find("{i}")) != std::string::npos) s.replace(pos, 3, index);
    v = s;
  } else if (v.is_array() || v.is_object()) {
    for (auto& c : v) Substitute(c, index);
  }
}

bool ExpandValue(Json::Value& v, const std::filesystem::path& frags, std::string* error,
                 int depth) {
  // The depth grows when a fragment is merged in, not with plain nesting, so this is what ends a
  // fragment that uses itself, directly or through others.
  if (depth > 32) {
    if (error) *error = "fragments nest too deeply";
    return false;
  }
  if (v.is_object()) {
    if (auto it = v.find("use"); it != v.end()) {
      if (!it->is_string()) {
        if (error) *error = "\"use\" must name a fragment";
        return false;
      }
      std::string name = it->get<std::string>();
      auto file = engine::FileSystem::SafeJoin(frags, name + ".json");
      std::optional<std::string> text;
      if (file) text = engine::FileSystem::ReadText(*file);
      if (!text) {
        if (error) *error = "no fragment " + name;
        return false;
      }
      std::string perr;
      auto frag = Json::Parse(*text, &perr);
      if (!frag || !frag->is_object()) {
        if (error) *error = "fragment " + name + " is not a JSON object: " + perr;
        return false;
      }
      // The merge is shallow: a key of the node replaces the fragment's whole value, so a
      // "components" list here takes the place of the fragment's list. The fragment's own "use" is
      // kept and is followed by the next call.
      Json::Value merged = *frag;
      for (auto& [k, val] : v.items())
        if (k != "use") merged[k] = val;
      v = std::move(merged);
      return ExpandValue(v, frags, error, depth + 1);
    }
    for (auto& [k, val] : v.items())
      if (!ExpandValue(val, frags, error, depth)) return false;
    return true;
  }
  if (v.is_array()) {
    Json::Value out = Json::Value::array();
    for (auto& item : v) {
      // With a third key beside these two the item counts as a plain node.
      if (item.is_object() && item.size() == 2 && item.contains("repeat") &&
          item.contains("pattern")) {
        // Anything but an integer becomes -1 and fails the range check below.
        int n = item["repeat"].is_number_integer() ? item["repeat"].get<int>() : -1;
        if (n < 0 || n > 1000) {
          if (error) *error = "\"repeat\" must be a count from 0 to 1000";
          return false;
        }
        for (int i = 0; i < n; ++i) {
          Json::Value copy = item["pattern"];
          Substitute(copy, std::to_string(i));
          if (!ExpandValue(copy, frags, error, depth)) return false;
          out.push_back(std::move(copy));
        }
      } else {
        if (!ExpandValue(item, frags, error, depth)) return false;
        out.push_back(item);
      }
    }
    v = std::move(out);
  }
  return true;
}

void CollectTypes(const Json::Value& node, std::set<std::string>& unknown) {
  if (!node.is_object()) return;
  if (auto c = node.find("components"); c != node.end() && c->is_array()) {
    for (const auto& e : *c) {
      std::string t = Json::Get<std::string>(e, "type", "");
      if (!engine::ui::Layout::IsRegistered(t)) unknown.insert(t);
    }
  }
  if (auto c = node.find("children"); c != node.end() && c->is_array())
    for (const auto& ch : *c) CollectTypes(ch, unknown);
}

}  // namespace

std::optional<Json::Value> LayoutSource::Expand(const Json::Value& source,
                                                const std::filesystem::path& fragmentsDir,
                                                std::string* error) {
  Json::Value v = source;
  if (!ExpandValue(v, fragmentsDir, error, 0)) return std::nullopt;
  if (!engine::ui::Layout::Validate(v, error)) return std::nullopt;
  return v;
}

std::string LayoutSource::UnknownTypes(const Json::Value& layout) {
  std::set<std::string> unknown;
  CollectTypes(layout, unknown);
  std::string out;
  for (const auto& t : unknown) out += (out.empty() ? "" : ", ") + t;
  return out;
}

bool LayoutSource::Build(const std::filesystem::path& sourceFile,
                         const std::filesystem::path& outDir, std::string* className,
                         std::string* error) {
  auto text = engine::FileSystem::ReadText(sourceFile, error);
  if (!text) return false;
  std::string perr;
  auto src = Json::Parse(*text, &perr);
  if (!src) {
    if (error) *error = "malformed JSON: " + perr;
    return false;
  }
  auto layout = Expand(*src, sourceFile.parent_path() / "fragments", error);
  if (!layout) return false;
  std::string unknown = UnknownTypes(*layout);
  if (!unknown.empty()) {
    if (error) *error = "unknown component types: " + unknown;
    return false;
  }
  std::string name = (*layout)["name"].get<std::string>();
  // Set before the bundle is written, so the caller has the name even when the write fails.
  if (className) *className = name;
  engine::ZipWriter zip;
  zip.AddText(engine::ui::Layout::AssetName(name), Json::Dump(*layout, 1));
  return zip.WriteTo(outDir / engine::ui::Layout::BundlePath(name), error);
}

}  // namespace tools
