/*
 * Keeps the shared registry of shaders by name and the per-material table of texture slots.
 * Reading an unknown shader or slot creates nothing, while setting any part of a slot creates it
 * with defaults for the rest.
 */
#include "engine/ui/Material.h"

#include <set>

namespace engine::ui {

namespace {
const char* const kBuiltinShaders[] = {"Unlit/Transparent Colored", "Unlit/Transparent Grey",
                                       "mask shader", "Unlit/Transparent"};

// Filled on first use, so the built-in shaders are there whichever function is called first.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders = [] {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> m;
    for (const char* n : kBuiltinShaders) m[n] = std::make_shared<Shader>(n);
    return m;
  }();
  return shaders;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

void Shader::Register(std::string name) {
  auto& r = Registry();
  // A known name keeps its object, so pointers from earlier Find calls still equal later ones.
  if (!r.count(name)) r[name] = std::make_shared<Shader>(name);
}

// Materials share ownership of their shader, so one removed here lives on in them although Find no
// longer returns it.
void Shader::Reset() {
  auto& r = Registry();
  std::set<std::string> keep(std::begin(kBuiltinShaders), std::end(kBuiltinShaders));
  for (auto it = r.begin(); it != r.end();) {
    if (keep.count(it->first))
      ++it;
    else
      it = r.erase(it);
  }
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? nullptr : it->second.texture;
}
void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture> texture) {
  slots_[slot].texture = std::move(texture);
}
Vector2 Material::GetTextureScale(const std::string& slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? Vector2{1, 1} : it->second.scale;
}
// May come before SetTexture: the new slot has a null texture and zero offset until those are set.
void Material::SetTextureScale(const std::string& slot, Vector2 scale) {
  slots_[slot].scale = scale;
}
Vector2 Material::GetTextureOffset(const std::string& slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? Vector2{0, 0} : it->second.offset;
}
void Material::SetTextureOffset(const std::string& slot, Vector2 offset) {
  slots_[slot].offset = offset;
}

}  // namespace engine::ui
