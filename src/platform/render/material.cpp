/*
 * Builds materials from a shader name or a JSON asset, and reduces each to a multiply and an add
 * per colour channel. Load hands its text to Parse, which starts from FromShader's defaults and
 * overwrites the fields present. TransformFor then combines the material with an item's colour,
 * and Apply runs the result on one byte colour.
 */
#include "platform/render/material.h"

#include <filesystem>

#include "platform/core/json_fields.h"

namespace orv {

bool ColorTransform::IsIdentity() const {
  // Exact comparison is enough: a value a hair off 1 only means Apply runs where it could have
  // been skipped.
  return mul[0] == 1 && mul[1] == 1 && mul[2] == 1 && mul[3] == 1 && add[0] == 0 && add[1] == 0 && add[2] == 0;
}

Rgba8 ColorTransform::Apply(Rgba8 c) const {
  constexpr float k = 1.0f / 255.0f;
  return {Rgba8::ToByte(c.r * k * mul[0] + add[0]), Rgba8::ToByte(c.g * k * mul[1] + add[1]),
          Rgba8::ToByte(c.b * k * mul[2] + add[2]), Rgba8::ToByte(c.a * k * mul[3])};
}

Result<Material> Material::FromShader(std::string_view shaderName) {
  Material m;
  if (shaderName == "Sprites/Default") {
    m.shader_ = ShaderKind::Default;
  } else if (shaderName == "Materials/Shadow") {
    m.shader_ = ShaderKind::Shadow;
  } else if (shaderName == "Materials/FlashLight") {
    m.shader_ = ShaderKind::FlashLight;
  } else {
    return Result<Material>::Fail("unknown shader \"" + std::string(shaderName) +
                                      "\" (Sprites/Default, Materials/Shadow or Materials/FlashLight)");
  }
  m.shaderName_ = std::string(shaderName);
  m.name_ = m.shaderName_;
  return Result<Material>::Ok(std::move(m));
}

const Material& Material::Default() {
  // Built once, on the first call; value() relies on FromShader knowing this name.
  static const Material m = FromShader("Sprites/Default").value();
  return m;
}

Result<Material> Material::Load(const std::string& path) {
  JsonFields r(path);
  nlohmann::json root;
  if (!r.ParseFile(root)) return Result<Material>::Fail(r.Error());
  return Parse(root.dump(), path);  // small files: parsing twice keeps one code path
}

Result<Material> Material::Parse(std::string_view text, const std::string& path) {
  JsonFields r(path);
  nlohmann::json root;
  if (!r.ParseText(text, root)) return Result<Material>::Fail(r.Error());
  std::string shader;
  // The shader is read first because the remaining fields are stored into the material it creates.
  r.String(root, "", "shader", shader, true);
  if (!r.ok()) return Result<Material>::Fail(r.Error());
  auto m = FromShader(shader);
  if (!m.ok()) return Result<Material>::Fail(path + ": shader: " + m.error());
  r.Colour(root, "", "tint", m.value().tint);
  r.Colour(root, "", "color", m.value().color);
  r.Float(root, "", "amount", m.value().amount);
  if (r.ok() && (m.value().amount < 0 || m.value().amount > 1)) r.Fail("amount", "must be between 0 and 1");
  // The file's stem replaces the shader name, so "mats/dark.json" is called "dark" unless the JSON
  // has its own "name".
  m.value().name_ = std::filesystem::path(path).stem().string();
  r.String(root, "", "name", m.value().name_);
  if (!r.ok()) return Result<Material>::Fail(r.Error());
  return m;
}

// Blends RGB toward the target by k. For FlashLight with amount 0.25 and c.r 0.8, mul is 0.6 and
// add 0.25, so a vertex red of 0.5 gives 0.55, a quarter of the way from 0.4 to 1.
ColorTransform Material::TransformFor(const Color& itemColor) const {
  const Color c = itemColor * tint;
  ColorTransform t;
  t.mul[0] = c.r;
  t.mul[1] = c.g;
  t.mul[2] = c.b;
  t.mul[3] = c.a;
  if (shader_ == ShaderKind::Default) return t;
  const Color target = shader_ == ShaderKind::Shadow ? color : Color::White();
  // The field is public, so code may set it outside the range Parse checks.
  const float k = Clamp01(amount);
  // Stops before index 3, which keeps alpha out of the blend.
  for (int i = 0; i < 3; ++i) t.mul[i] *= 1 - k;
  t.add[0] = target.r * k;
  t.add[1] = target.g * k;
  t.add[2] = target.b * k;
  return t;
}

}  // namespace orv
