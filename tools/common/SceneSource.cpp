/*
 * Builds the files of a scene from one JSON source. The object tree is walked once; inline grids
 * become binary files and are replaced by references to them, and a terrain drawn in letters
 * becomes an image. The bytes of each file are gathered in a list and written after all checks
 * have passed, with the scene JSON last. Grids that ask for obstacles test their cell centres
 * through a callback, behind which a reduced copy of the scene is built with the engine's own
 * loader.
 */
#include "common/SceneSource.h"

#include <bit>
#include <cmath>
#include <fstream>

#include "engine/FileSystem.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/SceneTree.h"
#include "features/world/Obstacle.h"
#include "features/world/SceneFile.h"

namespace tools {

namespace {

using Value = engine::Json::Value;

// Lowest byte first, whatever the machine: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// The limit for grids sized by width and length. At one byte a cell it is 16 MiB, which 4096 by
// 4096 cells just reach.
constexpr std::size_t kMaxCells = 16u * 1024u * 1024u;

// A copy of an object tree with only what places the obstacles: every object's name, active flag
// and transform, and of an object with an Obstacle its solid colliders and the Obstacle.
Value ObstacleTree(const Value& node) {
  Value out = Value::object();
  for (const char* key : {"name", "active", "position", "rotation", "scale"})
    if (auto v = node.find(key); v != node.end()) out[key] = *v;
  if (auto c = node.find("components"); c != node.end() && c->is_array()) {
    // Without an Obstacle the object loses all its components, so its colliders block nothing, but
    // it stays in the tree to place its children.
    bool obstacle = false;
    for (const auto& comp : *c)
      obstacle = obstacle || engine::Json::Get<std::string>(comp, "type") == "Obstacle";
    if (obstacle) {
      Value kept = Value::array();
      for (const auto& comp : *c) {
        std::string type = engine::Json::Get<std::string>(comp, "type");
        bool collider = type == "BoxCollider" || type == "SphereCollider" ||
                        type == "CapsuleCollider" || type == "PolygonCollider";
        if (type == "Obstacle" || (collider && !engine::Json::Get<bool>(comp, "isTrigger", false)))
          kept.push_back(comp);
      }
      out["components"] = kept;
    }
  }
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array()) {
    Value kids = Value::array();
    // Entries that are not objects are left out quietly here; ExpandNode is what fails the build
    // for them.
    for (const auto& child : *ch)
      if (child.is_object()) kids.push_back(ObstacleTree(child));
    out["children"] = kids;
  }
  return out;
}

// The scene's obstacles as the client builds them, under one holder object that lives as long as
// this does. A ground point is under an obstacle when it lies inside the solid collider of an
// active obstacle at the height of the collider's object.
class ObstacleShapes {
 public:
  ObstacleShapes(const Value& doc, const std::string& stem) {
    Value tree = Value{{"version", SceneFile::kVersion}, {"children", Value::array()}};
    if (auto objects = doc.find("children"); objects != doc.end() && objects->is_array())
      for (const auto& o : *objects)
        if (o.is_object()) tree["children"].push_back(ObstacleTree(o));
    holder_ = engine::SceneObject::Create("obstacles of " + stem);
    ok_ = SceneFile::Build(engine::Json::Dump(tree), stem, holder_);
    // After a failed build the list stays empty and Covers answers false everywhere, so the caller
    // must ask ok() before using the results.
    if (!ok_) return;
    for (Obstacle* o : holder_->GetComponentsInChildren<Obstacle>())
      for (engine::Collider* c : o->Owner().GetComponents<engine::Collider>())
        if (!c->isTrigger) colliders_.push_back(c);
  }
  // The collider pointers belong to objects below the holder and end with it. A copy would destroy
  // the same holder twice, hence no copying.
  ~ObstacleShapes() { engine::SceneTree::DestroyNow(*holder_); }
  ObstacleShapes(const ObstacleShapes&) = delete;
  ObstacleShapes& operator=(const ObstacleShapes&) = delete;

  bool ok() const { return ok_; }
  bool Covers(float x, float z) const {
    // A distance of 0, a point on the surface, counts as covered.
    for (const engine::Collider* c : colliders_)
      if (c->DistanceTo({x, c->Owner().Position().y, z}) <= 0) return true;
    return false;
  }

 private:
  engine::SceneObject* holder_ = nullptr;
  bool ok_ = false;
  std::vector<const engine::Collider*> colliders_;
};

// Expands the inline grids and checks the names of one object and its children.
bool ExpandNode(Value& node, const std::string& stem, bool& nav, bool& pass,
                std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                const SceneSource::Footprint& obstacles, std::string* error) {
  if (!node.is_object()) return Fail(error, "an object entry is not a JSON object");
  std::string name = engine::Json::Get<std::string>(node, "name");
  if (name.empty()) return Fail(error, "an object has no name");
  if (auto c = node.find("components"); c != node.end()) {
    if (!c->is_array()) return Fail(error, name + ": \"components\" is not a list");
    for (auto& comp : *c) {
      std::string type = engine::Json::Get<std::string>(comp, "type");
      if (type != "Navigator" && type != "PassGraph") continue;
      // Skipped before the check for a second grid, so a ready-made file does not count as the
      // scene's inline grid.
      if (comp.contains("file")) continue;  // a grid file made elsewhere
      // The flags are shared by the whole walk. The file name comes from the scene and the type
      // alone, so a second inline grid of one type would take the same file.
      bool& seen = type == "Navigator" ? nav : pass;
      if (seen) return Fail(error, name + ": a second " + type + " in the scene");
      seen = true;
      std::string why;
      // Without a "gridSize" of its own a Navigator gets cells of 1 and a PassGraph cells of 0.25.
      auto grid =
          SceneSource::GridFromSource(comp, type == "Navigator" ? 1.0f : 0.25f, &why, obstacles);
      if (!grid) return Fail(error, name + " " + type + ": " + why);
      std::string file = "res/scene/" + stem + (type == "Navigator" ? ".nav" : ".pass");
      files.emplace_back(file, SceneSource::GridBytes(*grid));
      // The component is replaced whole: its cells, sizes and blocked areas live on in the grid
      // file alone.
      comp = Value{{"type", type}, {"file", file}};
    }
  }
  if (auto ch = node.find("children"); ch != node.end()) {
    if (!ch->is_array()) return Fail(error, name + ": \"children\" is not a list");
    for (auto& child : *ch)
      if (!ExpandNode(child, stem, nav, pass, files, obstacles, error)) return false;
  }
  return true;
}

// Makes a binary PPM in which each string is a row and each letter a pixel of three bytes. Rows
// "ab", "ba", "aa" give the header "P6", "2 3", "255" and then 18 bytes.
std::optional<std::vector<std::uint8_t>> TerrainImage(const Value& t, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    Fail(error, "terrain: " + std::move(why));
    return std::nullopt;
  };
  auto rows = t.find("rows");
  auto palette = t.find("palette");
  if (!t.is_object() || rows == t.end() || !rows->is_array() || rows->empty() ||
      palette == t.end() || !palette->is_object())
    return fail("needs \"rows\" and a \"palette\"");
  std::size_t width = 0;
  std::vector<std::uint8_t> pixels;
  for (const auto& r : *rows) {
    if (!r.is_string()) return fail("a row is not a string");
    std::string s = r.get<std::string>();
    // The first row sets the width. If it is empty the width stays 0 and the next test fails it.
    if (width == 0) width = s.size();
    if (s.empty() || s.size() != width) return fail("rows differ in length or are empty");
    // Goes byte by byte, so a palette key must be a single byte to be found.
    for (char ch : s) {
      auto colour = palette->find(std::string(1, ch));
      if (colour == palette->end() || !colour->is_array() || colour->size() != 3)
        return fail(std::string("letter '") + ch + "' is not in the palette");
      for (const auto& c : *colour) {
        if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255)
          return fail(std::string("colour of '") + ch + "' is not three bytes");
        pixels.push_back(static_cast<std::uint8_t>(c.get<int>()));
      }
    }
  }
  std::string header =
      "P6\n" + std::to_string(width) + " " + std::to_string(rows->size()) + "\n255\n";
  std::vector<std::uint8_t> out(header.begin(), header.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace

std::vector<std::uint8_t> SceneSource::GridBytes(const SceneGrid& grid) {
  std::vector<std::uint8_t> out;
  // Five values of four bytes, then one byte per cell, row after row.
  out.reserve(20 + grid.cells.size());
  // The bits of the float are stored unchanged, so no precision is lost: 1.0 becomes 00 00 80 3F.
  PutU32(out, std::bit_cast<std::uint32_t>(grid.offsetX));
  PutU32(out, std::bit_cast<std::uint32_t>(grid.offsetZ));
  PutU32(out, std::bit_cast<std::uint32_t>(grid.rows));
  PutU32(out, std::bit_cast<std::uint32_t>(grid.cols));
  PutU32(out, std::bit_cast<std::uint32_t>(grid.gridSize));
  out.insert(out.end(), grid.cells.begin(), grid.cells.end());
  return out;
}

std::optional<SceneGrid> SceneSource::GridFromSource(const Value& c, float defaultSize,
                                                     std::string* error,
                                                     const Footprint& obstacles) {
  auto fail = [error](std::string why) -> std::optional<SceneGrid> {
    Fail(error, std::move(why));
    return std::nullopt;
  };
  SceneGrid g;
  g.gridSize = engine::Json::Get<float>(c, "gridSize", defaultSize);
  g.offsetX = engine::Json::Get<float>(c, "offsetX", 0);
  g.offsetZ = engine::Json::Get<float>(c, "offsetZ", 0);
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(g.gridSize > 0) || !std::isfinite(g.gridSize)) return fail("gridSize is not positive");
  // Drawn cells win: the function returns after them, so width, length, "obstacles" and "blocked"
  // are not looked at. A '.' is stored as 1, a '#' as 0 and a digit as its value.
  if (auto cells = c.find("cells"); cells != c.end()) {
    if (!cells->is_array() || cells->empty()) return fail("\"cells\" is not a list of rows");
    for (const auto& r : *cells) {
      if (!r.is_string()) return fail("a row of cells is not a string");
      std::string s = r.get<std::string>();
      if (g.cols == 0) g.cols = static_cast<std::int32_t>(s.size());
      if (s.empty() || static_cast<std::int32_t>(s.size()) != g.cols)
        return fail("rows of cells differ in length or are empty");
      for (char ch : s) {
        if (ch == '.')
          g.cells.push_back(1);
        else if (ch == '#')
          g.cells.push_back(0);
        else if (ch >= '0' && ch <= '9')
          g.cells.push_back(static_cast<std::uint8_t>(ch - '0'));
        else
          return fail(std::string("cell '") + ch + "' is not '.', '#' or a digit");
      }
      ++g.rows;
    }
    return g;
  }
  float width = engine::Json::Get<float>(c, "width", 0);
  float length = engine::Json::Get<float>(c, "length", 0);
  if (!(width > 0) || !(length > 0)) return fail("needs \"cells\" or a positive width and length");
  // One more than the cells needed to span the length, so that centres reach both edges: a width
  // of 10 with cells of 1 gives 11 columns, from -5 to 5 around the offset. The count stays in
  // double until the limit is checked, so a huge or infinite size fails there and is not cast.
  double rows = std::ceil(length / g.gridSize) + 1, cols = std::ceil(width / g.gridSize) + 1;
  if (rows * cols > static_cast<double>(kMaxCells)) return fail("too many cells");
  g.rows = static_cast<std::int32_t>(rows);
  g.cols = static_cast<std::int32_t>(cols);
  // All cells start open at 1. The obstacles and the blocked areas below only set cells to 0, so
  // neither can reopen what the other closed.
  g.cells.assign(static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.cols), 1);
  if (engine::Json::Get<bool>(c, "obstacles", false)) {
    if (!obstacles) return fail("\"obstacles\" needs the scene's obstacles");
    for (std::int32_t r = 0; r < g.rows; ++r) {
      // Row 0 has the largest z and column 0 the smallest x. With three rows of size 1 and no
      // offset the centres lie at z = 1, 0, -1.
      float z = g.offsetZ + g.gridSize * ((static_cast<float>(g.rows) - 1) / 2 - r);
      for (std::int32_t col = 0; col < g.cols; ++col) {
        float x = g.offsetX + g.gridSize * (col - (static_cast<float>(g.cols) - 1) / 2);
        if (obstacles(x, z)) g.cells[static_cast<std::size_t>(r) * g.cols + col] = 0;
      }
    }
  }
  auto blocked = c.find("blocked");
  if (blocked == c.end()) return g;
  if (!blocked->is_array()) return fail("\"blocked\" is not a list");
  for (const auto& b : *blocked) {
    if (!b.is_array() || b.size() != 4) return fail("a blocked area is not [x0, z0, x1, z1]");
    for (const auto& n : b)
      if (!n.is_number()) return fail("a blocked area is not [x0, z0, x1, z1]");
    // The two corners may come in any order.
    float x0 = std::fmin(b[0].get<float>(), b[2].get<float>());
    float x1 = std::fmax(b[0].get<float>(), b[2].get<float>());
    float z0 = std::fmin(b[1].get<float>(), b[3].get<float>());
    float z1 = std::fmax(b[1].get<float>(), b[3].get<float>());
    for (std::int32_t r = 0; r < g.rows; ++r) {
      // The centre of cell (r, c), as the client places it.
      float z = g.offsetZ + g.gridSize * ((static_cast<float>(g.rows) - 1) / 2 - r);
      // The centre decides, edges included: with centres at -1, 0 and 1, an area from 0.2 to 1
      // blocks the last one alone, although it also overlaps the middle cell.
      if (z < z0 || z > z1) continue;
      for (std::int32_t col = 0; col < g.cols; ++col) {
        float x = g.offsetX + g.gridSize * (col - (static_cast<float>(g.cols) - 1) / 2);
        if (x >= x0 && x <= x1) g.cells[static_cast<std::size_t>(r) * g.cols + col] = 0;
      }
    }
  }
  return g;
}

bool SceneSource::Build(const std::filesystem::path& sourceFile,
                        const std::filesystem::path& outDir, std::string* name,
                        std::string* error) {
  std::string stem = sourceFile.stem().string();
  // Set before anything can fail, so the caller can name the scene in its error report.
  if (name) *name = stem;
  std::string why;
  auto text = engine::FileSystem::ReadText(sourceFile, &why);
  if (!text) return Fail(error, "cannot read: " + why);
  auto doc = engine::Json::Parse(*text, &why);
  if (!doc) return Fail(error, "not JSON: " + why);
  if (!doc->is_object()) return Fail(error, "not a JSON object");
  auto objects = doc->find("children");
  if (objects == doc->end() || !objects->is_array())
    return Fail(error, "\"children\" is missing or not a list");
  bool nav = false, pass = false;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  {
    // The obstacles are placed once, when the first grid asks for them.
    std::optional<ObstacleShapes> shapes;
    SceneSource::Footprint footprint = [&](float x, float z) {
      // The document may already have some grids replaced by then, which does not matter, as
      // ObstacleTree leaves those components out.
      if (!shapes) shapes.emplace(*doc, stem);
      return shapes->Covers(x, z);
    };
    for (auto& o : *objects)
      if (!ExpandNode(o, stem, nav, pass, files, footprint, error)) return false;
    // Checked after the walk, because shapes that failed to build report no obstacle at all and
    // the grids would come out too open.
    if (shapes && !shapes->ok())
      return Fail(error, "the obstacles cannot be placed (the scene loader's log says why)");
  }
  // A string already names an image file and is left alone; anything else must be an inline
  // terrain.
  if (auto t = doc->find("terrain"); t != doc->end() && !t->is_string()) {
    auto image = TerrainImage(*t, error);
    if (!image) return false;
    std::string file = "res/scene/" + stem + ".ppm";
    files.emplace_back(file, std::move(*image));
    *t = file;
    // Top-level objects alone are looked at. The added object has just a name and comes after the
    // walk, so ExpandNode does not see it.
    bool hasTerrain = false;
    for (const auto& o : *objects)
      hasTerrain = hasTerrain || engine::Json::Get<std::string>(o, "name") == "simpleTerrain";
    if (!hasTerrain) objects->push_back(Value{{"name", "simpleTerrain"}});
  }
  (*doc)["version"] = kVersion;
  if (!doc->contains("name")) (*doc)["name"] = stem;
  // Dumped after the replacements above, so that the text refers to the new files.
  std::string json = engine::Json::Dump(*doc, 1);
  files.emplace_back("res/scene/" + stem + ".json",
                     std::vector<std::uint8_t>(json.begin(), json.end()));
  // A failed write ends the loop; files written before it stay on disk, but the scene JSON, being
  // last, is not among them.
  for (const auto& [file, bytes] : files)
    if (!WriteFile(outDir / file, bytes)) return Fail(error, "cannot write " + file);
  return true;
}

}  // namespace tools
