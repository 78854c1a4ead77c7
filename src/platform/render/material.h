// How a drawn item's colours are changed before drawing: a shader by name plus its parameters.
// Every shader is an affine change of each vertex colour, so it costs the software renderer nothing
// beyond the vertex loop. Materials are small values; shared assets come from the MaterialLibrary.
//
// Shaders: "Sprites/Default" (vertex colour x item colour x tint), "Materials/Shadow" (RGB pushed
// toward a dark `color` by `amount`, alpha kept), "Materials/FlashLight" (RGB pushed toward white by
// `amount`, alpha kept).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/render/rgba8.h"

namespace orv {

enum class ShaderKind { Default, Shadow, FlashLight };

// out.rgb = in.rgb * mul.rgb + add.rgb, out.a = in.a * mul.a, for colours in 0..1.
struct ColorTransform {
  float mul[4] = {1, 1, 1, 1};
  float add[3] = {0, 0, 0};

  bool IsIdentity() const;
  // True when an opaque input stays opaque.
  bool KeepsOpaque() const { return mul[3] >= 1.0f; }
  Rgba8 Apply(Rgba8 c) const;
};

class Material {
 public:
  // A fresh material of the named shader with its default parameters; unknown names are errors.
  static Result<Material> FromShader(std::string_view shaderName);
  // A material asset: {"shader": "...", "color": "#rrggbb", "amount": 0..1, "tint": "#rrggbbaa"}.
  static Result<Material> Load(const std::string& path);
  static Result<Material> Parse(std::string_view text, const std::string& path);
  static const Material& Default();

  const std::string& Name() const { return name_; }
  const std::string& ShaderName() const { return shaderName_; }
  ShaderKind Shader() const { return shader_; }

  Color tint = Color::White();
  Color color = {0.05f, 0.04f, 0.08f, 1};  // Shadow: the dark it pushes toward
  float amount = 1;                        // Shadow, FlashLight: 0 leaves colours, 1 replaces RGB

  // The change applied to the vertices of an item drawn with `itemColor` through this material.
  ColorTransform TransformFor(const Color& itemColor) const;

 private:
  std::string name_;
  std::string shaderName_;
  ShaderKind shader_ = ShaderKind::Default;
};

}  // namespace orv
