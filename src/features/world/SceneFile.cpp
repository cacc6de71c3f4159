/*
 * Builds a tree of scene objects with their components from a JSON scene text. The work runs in
 * two passes: a checker first turns the whole document into plans, dropping unknown or badly typed
 * fields with a warning and refusing the scene on structural errors, and only then are objects
 * created from the plans. Object paths that components name are resolved last, when the whole tree
 * exists. One table maps each component type to its permitted fields and to the function that
 * creates it, and both passes use it.
 */
#include "features/world/SceneFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "audio/Audio2DZone.h"
#include "audio/AudioRoom.h"
#include "audio/AudioZone.h"
#include "audio/EarTrigger.h"
#include "engine/FileSystem.h"
#include "engine/Handle.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/SceneObject.h"
#include "features/world/Obstacle.h"
#include "features/world/SceneAnimations.h"
#include "features/world/SceneCameras.h"
#include "features/world/SceneMarkers.h"

namespace {

using engine::Json;
using Value = engine::Json::Value;

// The shapes a field's value may have. KindMatches tests them, and the functions that create
// components rely on that test when they index into lists.
enum class Kind { Bool, Int, Float, String, Vec3, PointList, StringList, Color, Rect };

// A permitted key and the shape its value must have.
struct Field {
  const char* key;
  Kind kind;
};

using Apply = std::function<void(engine::SceneObject&, const Value&)>;

// The short readers F, I, B and S run on values that CheckFields has already cleaned, so a field
// of the wrong kind is gone by then and reads like one left out.
float F(const Value& c, const char* key, float def) {
  return Json::Get<float>(c, key, def);
}
int I(const Value& c, const char* key, int def) {
  return Json::Get<int>(c, key, def);
}
bool B(const Value& c, const char* key, bool def) {
  return Json::Get<bool>(c, key, def);
}
std::string S(const Value& c, const char* key) {
  return Json::Get<std::string>(c, key);
}

bool IsVec3(const Value& v) {
  // The size is tested first, so the indexing never reaches past a short list.
  return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}
engine::Vector3 V3(const Value& c, const char* key, engine::Vector3 def) {
  auto it = c.find(key);
  // The shape is tested again here, so a missing or malformed vector gives the default as a whole,
  // never a mix of both.
  if (it == c.end() || !IsVec3(*it)) return def;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Both limits are inclusive: 3 and 4 accept a colour with or without alpha, 4 and 4 just a
// rectangle.
bool IsNumbers(const Value& v, std::size_t min, std::size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max) return false;
  for (const auto& n : v)
    if (!n.is_number()) return false;
  return true;
}
// A colour is [r, g, b] or [r, g, b, a] (alpha 1 when left out).
engine::Color Col(const Value& c, const char* key, engine::Color def) {
  auto it = c.find(key);
  if (it == c.end() || !IsNumbers(*it, 3, 4)) return def;
  const Value& v = *it;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
          v.size() == 4 ? v[3].get<float>() : 1.0f};
}
// A rectangle is [x, y, width, height].
engine::Rect R4(const Value& c, const char* key) {
  auto it = c.find(key);
  if (it == c.end() || !IsNumbers(*it, 4, 4)) return {};
  const Value& v = *it;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

bool KindMatches(const Value& v, Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return v.is_boolean();
    case Kind::Int:
      // A value written as 5.0 is a floating number and fails here, while 5 passes as Int and as
      // Float.
      return v.is_number_integer();
    case Kind::Float:
      return v.is_number();
    case Kind::String:
      return v.is_string();
    case Kind::Vec3:
      return IsVec3(v);
    // Each entry must be a pair of numbers, because the readers of points and paths take p[0] and
    // p[1] without a test. An empty list passes.
    case Kind::PointList:
      if (!v.is_array()) return false;
      for (const auto& p : v)
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
      return true;
    // One entry that is not a string rejects the whole list, so the field is dropped rather than
    // shortened.
    case Kind::StringList:
      if (!v.is_array()) return false;
      for (const auto& s : v)
        if (!s.is_string()) return false;
      return true;
    case Kind::Color:
      return IsNumbers(v, 3, 4);
    case Kind::Rect:
      return IsNumbers(v, 4, 4);
  }
  return false;
}

// What the checker may keep for a component type and how Make creates it. An empty apply marks the
// grid components, which Make handles by name.
struct ComponentType {
  std::vector<Field> fields;
  Apply apply;
};

// The part common to the collider types; each one then reads its own shape.
void ApplyCollider(engine::Collider& c, const Value& v) {
  c.isTrigger = B(v, "isTrigger", false);
}

// The table of component types, built at the first call and kept for the program's life, so plans
// may hold pointers to its entries. A key that an apply function reads must also stand in the
// entry's field list: CheckFields erases the ones it does not find there, and the component would
// get its default despite the value in the file.
const std::map<std::string, ComponentType, std::less<>>& Types() {
  static const std::map<std::string, ComponentType, std::less<>> types = {
      {"BoxCollider",
       {{{"isTrigger", Kind::Bool}, {"center", Kind::Vec3}, {"size", Kind::Vec3}},
        [](engine::SceneObject& o, const Value& v) {
          auto& c = o.AddComponent<engine::BoxCollider>();
          ApplyCollider(c, v);
          c.center = V3(v, "center", {});
          c.size = V3(v, "size", {1, 1, 1});
        }}},
      {"SphereCollider",
       {{{"isTrigger", Kind::Bool}, {"center", Kind::Vec3}, {"radius", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          auto& c = o.AddComponent<engine::SphereCollider>();
          ApplyCollider(c, v);
          c.center = V3(v, "center", {});
          c.radius = F(v, "radius", 0.5f);
        }}},
      {"CapsuleCollider",
       {{{"isTrigger", Kind::Bool},
         {"center", Kind::Vec3},
         {"radius", Kind::Float},
         {"height", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          auto& c = o.AddComponent<engine::CapsuleCollider>();
          ApplyCollider(c, v);
          c.center = V3(v, "center", {});
          c.radius = F(v, "radius", 0.5f);
          c.height = F(v, "height", 2);
        }}},
      {"PolygonCollider",
       {{{"isTrigger", Kind::Bool},
         {"points", Kind::PointList},
         {"yMin", Kind::Float},
         {"yMax", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          auto& c = o.AddComponent<engine::PolygonCollider>();
          ApplyCollider(c, v);
          // A collider without points is still created, with an empty outline.
          auto it = v.find("points");
          if (it != v.end())
            for (const auto& p : *it) c.points.push_back({p[0].get<float>(), p[1].get<float>()});
          c.yMin = F(v, "yMin", -1);
          c.yMax = F(v, "yMax", 1);
        }}},
      {"EarTrigger",
       {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<EarTrigger>(); }}},
      {"AudioZone",
       {{{"snapshot", Kind::String},
         {"priority", Kind::Int},
         {"musicId", Kind::Int},
         {"ambienceId", Kind::Int},
         {"level", Kind::Int},
         {"audioReverbPreset", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          auto& z = o.AddComponent<AudioZone>();
          z.snapshot = S(v, "snapshot");
          z.priority = I(v, "priority", 128);
          z.musicId = I(v, "musicId", 0);
          z.ambienceId = I(v, "ambienceId", 0);
          z.level = I(v, "level", 0);
          z.audioReverbPreset = I(v, "audioReverbPreset", 0);
        }}},
      {"Audio2DZone",
       {{{"showLine", Kind::Bool},
         {"radius", Kind::Float},
         {"fadeOutDistance", Kind::Float},
         {"extents", Kind::Vec3},
         {"shape", Kind::String},
         {"group", Kind::Int},
         {"priority", Kind::Int},
         {"attachAudioCfgId", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          auto& z = o.AddComponent<Audio2DZone>();
          z.showLine = B(v, "showLine", true);
          z.radius = F(v, "radius", 3);
          z.fadeOutDistance = F(v, "fadeOutDistance", 2);
          z.extents = V3(v, "extents", {3, 3, 3});
          // Just the exact word "Sphere" selects the sphere; a missing or misspelt shape gives a
          // box without a warning.
          z.shape = S(v, "shape") == "Sphere" ? Audio2DZone::Sphere : Audio2DZone::Box;
          z.group = I(v, "group", 0);
          z.priority = I(v, "priority", 128);
          z.attachAudioCfgId = I(v, "attachAudioCfgId", -1);
        }}},
      {"AudioCustomReverbZone",
       {{{"showLine", Kind::Bool},
         {"radius", Kind::Float},
         {"fadeOutDistance", Kind::Float},
         {"reverb", Kind::Int},
         {"extents", Kind::Vec3},
         {"shape", Kind::String},
         {"priority", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          auto& z = o.AddComponent<AudioCustomReverbZone>();
          z.showLine = B(v, "showLine", true);
          z.radius = F(v, "radius", 3);
          z.fadeOutDistance = F(v, "fadeOutDistance", 2);
          z.reverb = I(v, "reverb", 0);
          z.extents = V3(v, "extents", {3, 3, 3});
          z.shape = S(v, "shape") == "Sphere" ? AudioCustomReverbZone::Sphere
                                              : AudioCustomReverbZone::Box;
          z.priority = I(v, "priority", 128);
        }}},
      {"AudioContainer",
       {{{"attachedAudioCfgId", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          o.AddComponent<AudioContainer>().attachedAudioCfgId = I(v, "attachedAudioCfgId", 0);
        }}},
      {"AudioRoom",
       {{{"closeSoundProof", Kind::Float},
         {"lowPassCutOffFrequency", Kind::Float},
         {"lowPassResonance", Kind::Float},
         {"index", Kind::Int},
         {"isOpen", Kind::Bool},
         {"isShowLine", Kind::Bool}},
        [](engine::SceneObject& o, const Value& v) {
          auto& r = o.AddComponent<AudioRoom>();
          r.closeSoundProof = F(v, "closeSoundProof", 0.5f);
          r.lowPassCutOffFrequency = F(v, "lowPassCutOffFrequency", 3000);
          r.lowPassResonance = F(v, "lowPassResonance", 1);
          r.index = I(v, "index", 0);
          r.isOpen = B(v, "isOpen", true);
          r.isShowLine = B(v, "isShowLine", true);
        }}},
      {"AudioPortal",
       {{{"index", Kind::Int},
         {"isOpen", Kind::Bool},
         {"isShowLine", Kind::Bool},
         {"radius", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          auto& p = o.AddComponent<AudioPortal>();
          p.index = I(v, "index", 0);
          p.isOpen = B(v, "isOpen", true);
          p.isShowLine = B(v, "isShowLine", true);
          p.radius = F(v, "radius", 1);
        }}},
      {"NpcContainer",
       {{{"attachedNpcCfgId", Kind::Int}, {"hasCollider", Kind::Bool}},
        [](engine::SceneObject& o, const Value& v) {
          auto& n = o.AddComponent<NpcContainer>();
          n.attachedNpcCfgId = I(v, "attachedNpcCfgId", 0);
          n.hasCollider = B(v, "hasCollider", true);
        }}},
      // Patrol keys are resolved once the whole tree exists (see Build); "type" names the
      // component, so the route's own type is "curve".
      {"Patrol",
       {{{"ID", Kind::Int}, {"curve", Kind::String}, {"keys", Kind::StringList}},
        [](engine::SceneObject& o, const Value& v) {
          auto& p = o.AddComponent<Patrol>();
          p.ID = I(v, "ID", 0);
          // Only the exact word "Smooth" gives a smooth route, and other text or none gives
          // straight lines. The keys are not set here, since the objects they name may not exist
          // yet.
          p.type = S(v, "curve") == "Smooth" ? Patrol::Smooth : Patrol::Line;
        }}},
      {"District",
       {{{"name", Kind::String}, {"pinyin", Kind::String}, {"priority", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          auto& d = o.AddComponent<District>();
          d.name = S(v, "name");
          d.pinyin = S(v, "pinyin");
          d.priority = I(v, "priority", 128);
        }}},
      {"Obstacle", {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<Obstacle>(); }}},
      {"Marker",
       {{{"kind", Kind::String}, {"id", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          auto& m = o.AddComponent<SceneMarker>();
          m.kind = S(v, "kind");
          m.id = I(v, "id", 0);
        }}},
      {"CharacterTemplate",
       {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<CharacterTemplate>(); }}},
      // What a renderer would show (engine/Render.h): the camera, material and mesh that the
      // scene's visual components and view cameras work on.
      {"Camera",
       {{{"fieldOfView", Kind::Float},
         {"pixelWidth", Kind::Float},
         {"pixelHeight", Kind::Float},
         {"isMainCamera", Kind::Bool}},
        [](engine::SceneObject& o, const Value& v) {
          auto& c = o.AddComponent<engine::Camera>();
          c.fieldOfView = F(v, "fieldOfView", 60);
          c.pixelWidth = F(v, "pixelWidth", 1280);
          c.pixelHeight = F(v, "pixelHeight", 720);
          c.isMainCamera = B(v, "isMainCamera", false);
        }}},
      {"Renderer",
       {{{"shader", Kind::String}, {"texture", Kind::String}},
        [](engine::SceneObject& o, const Value& v) {
          std::string shaderName = S(v, "shader");
          // Registered before the lookup on the next line, so that Find knows the name.
          if (!shaderName.empty()) engine::ui::Shader::Register(shaderName);
          auto m = std::make_shared<engine::ui::Material>(engine::ui::Shader::Find(shaderName));
          std::string texture = S(v, "texture");
          // The texture gets its name and a size of 0 by 0; no image is read here.
          if (!texture.empty())
            m->SetMainTexture(std::make_shared<engine::ui::Texture>(texture, 0, 0));
          o.AddComponent<engine::Renderer>().sharedMaterial = std::move(m);
        }}},
      {"MeshFilter",
       {{{"vertexCount", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          // A count above 4 Mi vertices is a broken file, not a decoration of a map.
          constexpr int kMaxVertices = 1 << 22;
          int n = I(v, "vertexCount", 0);
          // A count of 4194304 is still accepted; 4194305 gives an empty mesh, and the scene loads
          // all the same.
          if (n > kMaxVertices) {
            engine::Log::Warning("[SceneFile] " + o.Path() +
                                 " MeshFilter: vertexCount above 4194304; the mesh is left empty");
            n = 0;
          }
          // A negative count would turn into a huge one when cast to size_t, so it is taken as 0.
          o.AddComponent<engine::MeshFilter>().mesh =
              std::make_shared<engine::Mesh>(static_cast<std::size_t>(n > 0 ? n : 0));
        }}},
      // Markers and props of the object templates (SceneMarkers.h).
      {"Ball", {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<Ball>(); }}},
      {"BuildingID",
       {{{"ID", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          o.AddComponent<BuildingID>().ID = I(v, "ID", 0);
        }}},
      {"GridID",
       {{{"ID", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          o.AddComponent<GridID>().ID = I(v, "ID", 0);
        }}},
      {"WorldPosition",
       {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<WorldPosition>(); }}},
      {"EnemyArea",
       {{{"battleCfgId", Kind::Int}},
        [](engine::SceneObject& o, const Value& v) {
          o.AddComponent<EnemyArea>().battleCfgId = I(v, "battleCfgId", 0);
        }}},
      // Guidepost links are resolved once the whole tree exists, as patrol keys are; "paths"
      // holds [node id, cost] pairs.
      {"Guidepost",
       {{{"ID", Kind::Int},
         {"g", Kind::Float},
         {"h", Kind::Float},
         {"ParentID", Kind::Int},
         {"guideposts", Kind::StringList},
         {"paths", Kind::PointList}},
        [](engine::SceneObject& o, const Value& v) {
          auto& g = o.AddComponent<Guidepost>();
          g.SetID(I(v, "ID", 0));
          g.SetG(F(v, "g", 0));
          g.SetH(F(v, "h", 0));
          g.SetParentID(I(v, "ParentID", 0));
          // The entry [7, 2.5] adds a path to node 7 with cost 2.5.
          if (auto it = v.find("paths"); it != v.end())
            for (const auto& p : *it) {
              // The field check accepts any pair of numbers, so an id such as 3.5 gets this far.
              // Just that path is left out, not the list.
              if (!p[0].is_number_integer()) {
                engine::Log::Warning(
                    "[SceneFile] " + o.Path() +
                    " Guidepost: a path's node id is not a whole number; left out");
                continue;
              }
              g.AddPath(p[0].get<int>(), p[1].get<float>());
            }
        }}},
      {"DrunkardController",
       {{{"MoveRect", Kind::Rect}},
        [](engine::SceneObject& o, const Value& v) {
          // Without the field the rectangle is default-constructed.
          o.AddComponent<DrunkardController>().MoveRect = R4(v, "MoveRect");
        }}},
      // Scene animations (SceneAnimations.h).
      {"WaterAnimation",
       {{{"USpeed", Kind::Float},
         {"VSpeed", Kind::Float},
         {"color", Kind::Color},
         {"Scale", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          // The defaults repeat those in the component's header and overwrite them even when the
          // file leaves a field out, so a changed default must be changed in both places.
          auto& w = o.AddComponent<WaterAnimation>();
          w.USpeed = F(v, "USpeed", 0.1f);
          w.VSpeed = F(v, "VSpeed", 0.1f);
          w.color = Col(v, "color", {1, 1, 1, 0.3f});
          w.Scale = F(v, "Scale", 30);
        }}},
      {"MeshColorAnimation",
       {{{"StartColor", Kind::Color},
         {"EndColor", Kind::Color},
         {"Duration", Kind::Float},
         {"StartTime", Kind::Float},
         {"AutoDestroy", Kind::Bool}},
        [](engine::SceneObject& o, const Value& v) {
          // As with the water, these defaults match the header's and must be kept equal to them.
          auto& m = o.AddComponent<MeshColorAnimation>();
          m.StartColor = Col(v, "StartColor", engine::Color::White());
          m.EndColor = Col(v, "EndColor", engine::Color::White());
          m.Duration = F(v, "Duration", 1);
          m.StartTime = F(v, "StartTime", 3);
          m.AutoDestroy = B(v, "AutoDestroy", true);
        }}},
      // Scene view cameras (SceneCameras.h).
      {"CameraRotate",
       {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<CameraRotate>(); }}},
      {"SceneCamera",
       {{}, [](engine::SceneObject& o, const Value&) { o.AddComponent<SceneCamera>(); }}},
      {"FreeCameraCtrl",
       {{{"m_MoveSpeed", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          o.AddComponent<FreeCameraCtrl>().m_MoveSpeed = F(v, "m_MoveSpeed", 15);
        }}},
      {"FreeSceneObjectCtrl",
       {{{"m_MoveSpeed", Kind::Float}},
        [](engine::SceneObject& o, const Value& v) {
          o.AddComponent<FreeSceneObjectCtrl>().m_MoveSpeed = F(v, "m_MoveSpeed", 15);
        }}},
      // The grid components' "file" is read while checking; see Check.
      {"Navigator", {{{"file", Kind::String}}, nullptr}},
      {"PassGraph", {{{"file", Kind::String}}, nullptr}},
  };
  return types;
}

// The keys of an object entry besides "components" and "children", which Node passes to
// CheckFields as structural and checks itself.
const std::vector<Field>& ObjectFields() {
  static const std::vector<Field> fields = {{"name", Kind::String},   {"active", Kind::Bool},
                                            {"position", Kind::Vec3}, {"rotation", Kind::Vec3},
                                            {"scale", Kind::Vec3},    {"layer", Kind::Int}};
  return fields;
}

// A checked component, ready to be created. A null type means that the file named an unknown one,
// and Node leaves such a plan out.
struct ComponentPlan {
  const ComponentType* type = nullptr;
  std::string typeName;
  Value value;  // the fields left after checking
  // Parsed while checking, so a broken grid refuses the scene before any object exists. It is null
  // for types without a grid.
  std::shared_ptr<GridFile> grid;
  std::vector<std::string> keys;  // a patrol's key paths, a guidepost's links
};

// A checked object entry. Its value holds just the object's own fields; components and children
// are in the lists.
struct NodePlan {
  Value value;
  std::vector<ComponentPlan> components;
  std::vector<NodePlan> children;
};

// The first pass. Warn reports something that is skipped while loading goes on; Fail reports
// something that refuses the scene, and its false travels up through Node to Build. One checker
// serves one document, because it counts the objects over the whole tree.
class Checker {
 public:
  explicit Checker(std::string_view source) : source_(source) {}

  void Warn(const std::string& where, const std::string& what) const {
    engine::Log::Warning("[SceneFile] " + source_ + ": " + where + ": " + what);
  }

  // Drops the unknown fields and the known ones of a wrong kind from obj, with a log line each.
  void CheckFields(Value& obj, const std::vector<Field>& fields, const std::string& where,
                   std::initializer_list<const char*> structural = {}) const {
    // No step in the loop head: erase already returns the next entry, and a further step would
    // skip that one.
    for (auto it = obj.begin(); it != obj.end();) {
      const std::string& key = it.key();
      bool isStructural = false;
      // Structural keys are left alone here, since the caller checks them itself.
      for (const char* s : structural) isStructural = isStructural || key == s;
      if (isStructural) {
        ++it;
        continue;
      }
      const Field* f = nullptr;
      for (const auto& field : fields)
        if (key == field.key) f = &field;
      if (!f) {
        // The key belongs to the entry being erased, so the message is written first.
        Warn(where, "unknown field \"" + key + "\" skipped");
        it = obj.erase(it);
      } else if (!KindMatches(*it, f->kind)) {
        Warn(where, "field \"" + key + "\" has the wrong kind, default kept");
        it = obj.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Checks one object entry and then its children, filling out as it goes. On false the plan may
  // be half filled, and Build drops it with the rest. The path in the messages grows with the
  // depth: "door" inside "house" is reported as "house/door".
  bool Node(const Value& in, NodePlan& out, int depth, const std::string& parentPath) {
    if (!in.is_object()) return Fail(parentPath, "an object entry is not a JSON object");
    // Objects at the top of the file have depth 1, so exactly kMaxDepth levels are accepted. The
    // test comes before the descent and so also limits the recursion of Make.
    if (depth > SceneFile::kMaxDepth)
      return Fail(parentPath, "objects nested deeper than " + std::to_string(SceneFile::kMaxDepth));
    // Counts before comparing, so exactly kMaxObjects objects are accepted in the whole file, not
    // per parent.
    if (++count_ > SceneFile::kMaxObjects)
      return Fail(parentPath, "more than " + std::to_string(SceneFile::kMaxObjects) + " objects");
    // Tested ahead of CheckFields, which would merely drop a name of the wrong kind with a
    // warning. A name is required because log messages and links find objects by it.
    auto name = in.find("name");
    if (name == in.end() || !name->is_string() || name->get<std::string>().empty())
      return Fail(parentPath, "an object has no name");
    std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    // CheckFields erases entries, so it works on a copy and the parsed document stays as it was.
    out.value = in;
    CheckFields(out.value, ObjectFields(), path, {"components", "children"});
    if (auto c = out.value.find("components"); c != out.value.end()) {
      if (!c->is_array()) return Fail(path, "\"components\" is not a list");
      for (const auto& comp : *c) {
        ComponentPlan plan;
        if (!Component(comp, plan, path)) return false;
        // An unknown type has been reported already and leaves no plan.
        if (plan.type) out.components.push_back(std::move(plan));
      }
    }
    if (auto ch = out.value.find("children"); ch != out.value.end()) {
      if (!ch->is_array()) return Fail(path, "\"children\" is not a list");
      for (const auto& child : *ch) {
        NodePlan plan;
        if (!Node(child, plan, depth + 1, path)) return false;
        out.children.push_back(std::move(plan));
      }
    }
    // Removed only now, because the loops above still walk these lists. The plans hold their
    // content from here on.
    out.value.erase("components");
    out.value.erase("children");
    return true;
  }

  // Checks one component entry. An unknown type still returns true, with out.type left null, so
  // that one unfamiliar component does not refuse the scene.
  bool Component(const Value& in, ComponentPlan& out, const std::string& path) {
    if (!in.is_object()) return Fail(path, "a component entry is not a JSON object");
    std::string type = Json::Get<std::string>(in, "type");
    auto it = Types().find(type);
    if (it == Types().end()) {
      Warn(path, "unknown component type \"" + type + "\" skipped");
      return true;
    }
    std::string where = path + " " + type;
    out.type = &it->second;
    out.typeName = type;
    out.value = in;
    // Taken out before the field check, which would report it as an unknown field.
    out.value.erase("type");
    CheckFields(out.value, it->second.fields, where);
    // The grid file is loaded during checking, and a problem with it refuses the scene. A "file"
    // of the wrong kind has just been dropped by CheckFields, so it ends in the same failure as a
    // missing one.
    if (type == "Navigator" || type == "PassGraph") {
      std::string file = Json::Get<std::string>(out.value, "file");
      if (file.empty()) return Fail(where, "no grid file named");
      auto resolved = engine::FileSystem::Resolve(file);
      if (!resolved) return Fail(where, "grid file \"" + file + "\" is missing");
      auto bytes = engine::FileSystem::ReadBytes(*resolved);
      if (!bytes) return Fail(where, "grid file \"" + file + "\" cannot be read");
      std::string error;
      auto grid = SceneFile::ParseGrid(*bytes, &error);
      if (!grid) return Fail(where, "grid file \"" + file + "\": " + error);
      out.grid = std::make_shared<GridFile>(std::move(*grid));
    }
    // Both lists hold object paths. They are copied into keys and resolved in Build; their apply
    // functions do not read them.
    const char* links = type == "Patrol" ? "keys" : type == "Guidepost" ? "guideposts" : nullptr;
    if (links)
      if (auto k = out.value.find(links); k != out.value.end())
        for (const auto& s : *k) out.keys.push_back(s.get<std::string>());
    return true;
  }

  // Returns false on every call, so that a caller can log and leave with one return statement. An
  // empty where leaves the place out of the message.
  bool Fail(const std::string& where, const std::string& what) {
    engine::Log::Error("[SceneFile] " + source_ + ": " + (where.empty() ? "" : where + ": ") +
                       what + "; the scene is not loaded");
    return false;
  }

 private:
  std::string source_;
  std::size_t count_ = 0;
};

// Object paths a component names, resolved once the whole tree exists.
struct PendingLinks {
  std::string where;
  // Points into a ComponentPlan, so the plans must neither be destroyed nor move until Build has
  // resolved the links.
  const std::vector<std::string>* keys;
  // Receives each object found, in the order of the keys.
  std::function<void(engine::SceneObject*)> add;
};

// Creates one planned object, then its components, then its children. It does not check again:
// what it reads has passed the Checker. Links are only noted in pending, since their targets may
// come later in the file.
engine::SceneObject* Make(const NodePlan& plan, engine::SceneObject* parent,
                          std::vector<PendingLinks>& pending) {
  const Value& v = plan.value;
  auto* o = engine::SceneObject::Create(Json::Get<std::string>(v, "name"), parent);
  o->SetLocalPosition(V3(v, "position", {}));
  o->SetLocalEulerAngles(V3(v, "rotation", {}));
  o->SetLocalScale(V3(v, "scale", {1, 1, 1}));
  o->SetLayer(I(v, "layer", 0));
  // Inactive objects get their components without their hooks running until shown.
  o->SetActive(B(v, "active", true));
  for (const auto& c : plan.components) {
    // The table has no apply function for the two grid types, and calling an empty std::function
    // throws, so they must be caught before the general branch.
    if (c.typeName == "Navigator") {
      o->AddComponent<Navigator>().Assign(*c.grid);
    } else if (c.typeName == "PassGraph") {
      o->AddComponent<PassGraph>().Assign(*c.grid);
    } else {
      c.type->apply(*o, c.value);
      if (c.typeName == "Patrol") {
        // The component that apply has just added is taken as the last in the list, so an object
        // with two patrols gets each one's keys on the right one. The handle gives null if the
        // component is gone when the links are resolved.
        engine::Handle<Patrol> patrol(o->GetComponents<Patrol>().back());
        pending.push_back({o->Path() + " Patrol", &c.keys, [patrol](engine::SceneObject* k) {
                             if (Patrol* p = patrol.Get()) p->keys.emplace_back(k);
                           }});
      } else if (c.typeName == "Guidepost") {
        engine::Handle<Guidepost> node(o->GetComponents<Guidepost>().back());
        pending.push_back({o->Path() + " Guidepost", &c.keys, [node](engine::SceneObject* k) {
                             if (Guidepost* g = node.Get()) g->guideposts.emplace_back(k);
                           }});
      }
    }
  }
  for (const auto& child : plan.children) Make(child, o, pending);
  return o;
}

// Follows a path from this file's top objects: "town/gate/p1" looks for "gate/p1" below a top
// object named "town", and a path without a slash names a top object itself.
engine::SceneObject* FindInScene(const std::vector<engine::SceneObject*>& roots,
                                 std::string_view path) {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto* r : roots) {
    if (r->Name() != first) continue;
    if (slash == std::string_view::npos) return r;
    // Top objects may share a name, so when the rest is not found under one of them the search
    // goes on with the next.
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

// "town" becomes "res/scene/town.json". The name is not checked here; LoadNamedScene does that
// first.
std::string SceneFile::PathOf(std::string_view name) {
  return "res/scene/" + std::string(name) + ".json";
}

// Finds and reads the file, then leaves the rest to Build, with the path as the source named in
// log messages. A file that is missing or unreadable returns false before any object is created.
bool SceneFile::Load(std::string_view relPath, engine::SceneObject* parent, Info* info) {
  auto file = engine::FileSystem::Resolve(relPath);
  if (!file) {
    engine::Log::Error("[SceneFile] scene file \"" + std::string(relPath) +
                       "\" is missing; the scene is not loaded");
    return false;
  }
  std::string error;
  auto text = engine::FileSystem::ReadText(*file, &error);
  if (!text) {
    engine::Log::Error("[SceneFile] scene file \"" + std::string(relPath) +
                       "\" cannot be read: " + error + "; the scene is not loaded");
    return false;
  }
  return Build(*text, relPath, parent, info);
}

// Checks the whole text before creating anything, so a refused scene leaves no objects behind and
// info untouched. The plans own the data that the second pass uses.
bool SceneFile::Build(std::string_view text, std::string_view source, engine::SceneObject* parent,
                      Info* info) {
  Checker check(source);
  std::string error;
  auto doc = Json::Parse(text, &error);
  if (!doc) return check.Fail("", "not JSON (" + error + ")");
  if (!doc->is_object()) return check.Fail("", "the file is not a JSON object");
  // A file without a version reads as 0 and is compared like any other.
  if (Json::Get<int>(*doc, "version", 0) != kVersion)
    return check.Fail("", "format version is not " + std::to_string(kVersion));
  auto objects = doc->find("children");
  if (objects == doc->end() || !objects->is_array())
    return check.Fail("", "\"children\" is missing or not a list");
  static const std::vector<Field> top = {
      {"version", Kind::Int}, {"name", Kind::String}, {"terrain", Kind::String}};
  // "children" is named as structural so that it is not erased as unknown; objects still points to
  // it. A "terrain" that is not a string is dropped here and reads later like one left out.
  check.CheckFields(*doc, top, "scene", {"children"});

  std::vector<NodePlan> plans;
  for (const auto& o : *objects) {
    NodePlan plan;
    // One bad entry refuses the file, even when the entries before it passed.
    if (!check.Node(o, plan, 1, "")) return false;
    plans.push_back(std::move(plan));
  }

  std::vector<PendingLinks> pending;
  std::vector<engine::SceneObject*> roots;
  for (const auto& plan : plans) roots.push_back(Make(plan, parent, pending));
  // Runs after the last top object is made, so a key may name an object further down the file or
  // under another top object. A missing one is left out and the others move up: with "x" unknown,
  // the keys a, x, b give a, b.
  for (const auto& p : pending) {
    for (const auto& key : *p.keys) {
      if (auto* k = FindInScene(roots, key)) {
        p.add(k);
      } else {
        check.Warn(p.where, "key \"" + key + "\" names no object; left out");
      }
    }
  }
  // Filled last, because moving roots away empties the list that the links above are searched in.
  // A caller that needs none of this passes null.
  if (info) {
    info->name = Json::Get<std::string>(*doc, "name");
    info->terrain = Json::Get<std::string>(*doc, "terrain");
    info->roots = std::move(roots);
  }
  return true;
}

bool SceneFile::LoadNamedScene(const std::string& name) {
  // The name becomes part of a file path, so an empty name or one that is not a plain relative
  // path is refused before PathOf sees it.
  if (name.empty() || !engine::FileSystem::IsSafeRelative(name)) {
    engine::Log::Error("[SceneFile] bad scene name \"" + name + "\"");
    return false;
  }
  return Load(PathOf(name));
}

// Component calls this while checking, so the text written to error ends up in the message that
// refuses the scene.
std::optional<GridFile> SceneFile::ParseGrid(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
  return GridFile::Parse(bytes, error);
}
