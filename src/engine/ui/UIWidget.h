// UIWidget: the base of everything the widget toolkit shows (labels, sprites, textures).
//
// A widget is a component on a scene object of a panel layout. It keeps what a renderer would
// need: depth within its panel, colour and alpha, size, pivot, material and texture, and the
// geometry it fills (quads of vertices, texture coordinates and colours). Nothing is drawn; a
// rebuild request only counts, so tests can see that a widget asked to be drawn again.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Material.h"

namespace engine::ui {

class UIPanel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Lists of vertices, texture coordinates and colours, four entries per quad.
struct Geometry {
  std::vector<Vector3> verts;
  std::vector<Vector2> uvs;
  std::vector<Color> cols;
  void Clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
  }
  // One quad, in the order (x0, y0), (x0, y1), (x1, y1), (x1, y0).
  void AddQuad(float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1, Color c);
};

// x0, y0, x1, y1 of a drawn rectangle in local units.
struct Rect4 {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class UIWidget : public Component {
 public:
  int depth = 0;
  Color color = Color::White();
  Pivot pivot = Pivot::Center;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetWidth(int w);
  void SetHeight(int h);
  void SetDimensions(int w, int h);
  // Called after the size changed.
  std::function<void()> onChange;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // The widget's alpha times its panel's alpha.
  float finalAlpha() const;

  // (0, 0) at the bottom-left corner, (1, 1) at the top-right: where the pivot lies.
  Vector2 pivotOffset() const;

  // The panel the widget belongs to (the nearest UIPanel on it or above), or null.
  UIPanel* panel() const;

  virtual std::shared_ptr<Material> material() const { return material_; }
  virtual void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  virtual std::shared_ptr<Texture> mainTexture() const;

  // The drawn rectangle: by default the widget's own size placed by its pivot.
  virtual Rect4 drawingDimensions() const;
  // Fills the widget's geometry; the default fills nothing.
  virtual void OnFill(Geometry& geometry) { (void)geometry; }
  // Runs OnFill into a fresh geometry (what a renderer would do when it rebuilds).
  Geometry Fill();

  // Asks for the widget to be drawn again; headless, it is counted.
  void MarkAsChanged() { ++changeCount_; }
  int ChangeCount() const { return changeCount_; }

 private:
  int width_ = 100;
  int height_ = 100;
  std::shared_ptr<Material> material_;
  int changeCount_ = 0;
};

}  // namespace engine::ui
