/*
 * Stores values on a scene object through a component that is added on the first Attach; attaching
 * again replaces the context or the pair of that name.
 */
#include "ui/UIContext.h"

#include "engine/Engine.h"

namespace ui {

void UIContext::Attach(engine::SceneObject& obj, std::any context) {
  obj.GetOrAddComponent<UIContext>().context = std::move(context);
}

void UIContext::Attach(engine::SceneObject& obj, const std::string& name, std::any context) {
  auto& c = obj.GetOrAddComponent<UIContext>();
  if (!c.pairs) c.pairs = std::make_unique<std::map<std::string, std::any>>();
  (*c.pairs)[name] = std::move(context);
}

void UIContext::Dettach(engine::SceneObject& obj) {
  if (auto* c = obj.GetComponent<UIContext>()) {
    // The values are dropped before the component is destroyed, so a lookup in between finds
    // nothing. Outside a frame the pending destroy is flushed here.
    c->context.reset();
    c->pairs.reset();
    engine::Destroy(c);
    if (!engine::Engine::InFrame()) engine::Engine::FlushDestroys();
  }
}

std::any UIContext::Get(engine::SceneObject& obj) {
  auto* c = obj.GetComponent<UIContext>();
  return c ? c->context : std::any{};
}

}  // namespace ui
