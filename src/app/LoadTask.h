#pragma once
// LoadTask: one request to the resource loader and its result.
//
// The caller fills the fields, hands the task to LoadMgr::Load and takes the result through the
// callbacks or by waiting (Wait) and reading the fields. The loader holds the task (shared) while
// it is queued, running, joined to a running load or cached.
//
// `data` holds, by kind: Binary std::vector<std::uint8_t>, Text std::string, AssetBundle
// std::shared_ptr<AssetTemplate>, Texture std::shared_ptr<TextureAsset>, AudioClip
// engine::AudioClipPtr; nothing for scenes, for tasks served from a cache and for joined tasks.
// GetData hands out a new instance (an engine::SceneObject*) for a template asset when
// `instantiate` is set.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class SceneObject;
}

// An asset taken from a resource bundle: an object template (a panel layout, an atlas, a map
// object) that instances are made from. Unloading it (when its bundle is evicted from a cache)
// frees its bytes; GetData then hands out the dead template instead of new instances.
class AssetTemplate {
 public:
  AssetTemplate(std::string name, std::string entryName, std::vector<std::uint8_t> bytes)
      : mName(std::move(name)), mEntryName(std::move(entryName)), mBytes(std::move(bytes)) {}

  const std::string& Name() const { return mName; }
  const std::string& EntryName() const { return mEntryName; }
  const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
  std::string Text() const { return std::string(mBytes.begin(), mBytes.end()); }
  bool Exists() const { return mAlive; }
  void Unload() {
    mAlive = false;
    mBytes.clear();
    mBytes.shrink_to_fit();
  }

 private:
  std::string mName;
  std::string mEntryName;
  std::vector<std::uint8_t> mBytes;
  bool mAlive = true;
};

// A texture as the loader hands it out: the image file's bytes (the widget layer decodes it).
struct TextureAsset {
  std::string name;
  std::vector<std::uint8_t> bytes;
  bool destroyed = false;
};

class LoadTask : public std::enable_shared_from_this<LoadTask> {
 public:
  using OnLoaded =
      std::function<void(const std::string& path, const std::any& data, const std::any& context)>;
  using OnError = std::function<void(const std::string& path, const std::string& error,
                                     const std::any& context)>;

  enum class ResType : std::int32_t {
    AssetBundle = 0,
    Binary = 1,
    Texture = 2,
    AudioClip = 3,
    Text = 4,
    Scene = 5
  };
  enum class LoadFrom : std::int32_t { Auto = 0, Inside = 1, Outside = 2, Remote = 3 };
  enum class LRUType : std::int32_t {
    Defalt = 0,
    UI = 1,
    Texture = 2,
    Effect = 3,
    Audio = 4,
    Permanent = 5,
    Num = 6
  };

  OnLoaded onLoaded;
  OnError onError;
  std::string path;
  ResType resType = ResType::AssetBundle;
  LRUType lruType = LRUType::Defalt;
  LoadFrom loadFrom = LoadFrom::Auto;
  float percent = 10;
  bool cache = false;
  bool instantiate = true;
  bool reuse = true;
  std::any context;
  std::any data;
  float progress = 0;
  bool finished = false;
  bool success = true;
  std::string fullpath;
  // The download handle: for a bundle, the opened bundle it owns (kept while cached).
  std::shared_ptr<void> sysContext;
  std::string wwwPath;
  std::string name;
  // The error text of a failed load (empty otherwise).
  std::string error;

  static std::shared_ptr<LoadTask> Make(std::string path, ResType resType = ResType::AssetBundle) {
    auto t = std::make_shared<LoadTask>();
    t->path = std::move(path);
    t->resType = resType;
    return t;
  }

  // `data`, or for a template asset with `instantiate` that still exists, a new instance of it
  // (an engine::SceneObject* named after the template, counting one reference on `fullpath`).
  std::any GetData();
  // A routine (on the utils object) that ends in the first frame end at which `finished` is set;
  // ends at once when it already is.
  engine::RoutineHandle Wait();
};

// Makes the scene object of a new instance of a template. The widget layer installs one that
// builds the layout's widget tree; the default makes an empty object named after the template.
using AssetInstantiator = std::function<engine::SceneObject*(const AssetTemplate&)>;
