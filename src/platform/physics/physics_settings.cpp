/*
 * Keeps which physics layers collide as one bit mask per layer, and fills the masks from a JSON
 * document. Load returns the defaults when the file is absent; otherwise FromJson checks the
 * entries and stops at the first bad one with a message naming its place, so a caller gets
 * complete settings or none. SetCollides writes both directions of a pair, which lets Collides
 * read just one.
 */
#include "platform/physics/physics_settings.h"

#include "platform/scene/asset_cache.h"

namespace orv {

bool PhysicsSettings::Collides(int a, int b) const {
  if (a < 0 || a >= kPhysicsLayerCount || b < 0 || b >= kPhysicsLayerCount) return false;
  return (masks[static_cast<size_t>(a)] >> b) & 1u;
}

// Bit y of masks[x] means that x touches y, so both rows change together: SetCollides(1, 3, false)
// clears bit 3 of masks[1] and bit 1 of masks[3]. Layers out of range are ignored.
void PhysicsSettings::SetCollides(int a, int b, bool collides) {
  if (a < 0 || a >= kPhysicsLayerCount || b < 0 || b >= kPhysicsLayerCount) return;
  auto set = [&](int x, int y) {
    auto& m = masks[static_cast<size_t>(x)];
    m = collides ? static_cast<uint16_t>(m | (1u << y)) : static_cast<uint16_t>(m & ~(1u << y));
  };
  set(a, b);
  set(b, a);
}

int PhysicsSettings::LayerNamed(std::string_view name) const {
  // Without this, an empty name would match a layer whose own name is empty. It also lets FromJson
  // accept "" for several layers.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kPhysicsLayerCount; ++layer)
    if (names[static_cast<size_t>(layer)] == name) return layer;
  return -1;
}

namespace {

bool ReadLayer(const nlohmann::json& j, int& out) {
  if (!j.is_number_integer()) return false;
  const int v = j.get<int>();
  if (v < 0 || v >= kPhysicsLayerCount) return false;
  out = v;
  return true;
}

bool ReadLayerKey(const std::string& key, int& out) {
  // At most two characters keep std::stoi from overflowing, and digits alone rule out signs and
  // spaces. "07" reads as 7; "16" fails, though `out` has been written by then.
  if (key.empty() || key.size() > 2) return false;
  for (char ch : key)
    if (ch < '0' || ch > '9') return false;
  out = std::stoi(key);
  return out < kPhysicsLayerCount;
}

}  // namespace

Result<PhysicsSettings> PhysicsSettings::FromJson(const nlohmann::json& doc, const std::string& file) {
  using R = Result<PhysicsSettings>;
  if (!doc.is_object()) return R::Fail(file + ": expected an object");
  PhysicsSettings s;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (it.key() == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return R::Fail(file + ": gravity: expected [x, y]");
      s.gravity = {v[0].get<float>(), v[1].get<float>()};
    } else if (it.key() == "layers") {
      if (!v.is_object()) return R::Fail(file + ": layers: expected an object keyed by layer number");
      // Each listed layer narrows what it touches; a pair touches only if both sides allow it.
      std::array<uint16_t, kPhysicsLayerCount> allow = DefaultMasks();
      for (auto l = v.begin(); l != v.end(); ++l) {
        const std::string where = file + ": layers." + l.key();
        int layer = 0;
        if (!ReadLayerKey(l.key(), layer)) return R::Fail(where + ": expected a layer number 0..15");
        if (!l.value().is_object()) return R::Fail(where + ": expected {\"name\": ..., \"collidesWith\": [...]}");
        for (auto f = l.value().begin(); f != l.value().end(); ++f) {
          if (f.key() == "name") {
            if (!f.value().is_string()) return R::Fail(where + ".name: expected text");
            const std::string name = f.value().get<std::string>();
            if (const int other = s.LayerNamed(name); other >= 0)
              return R::Fail(where + ".name: \"" + name + "\" already names layer " + std::to_string(other));
            s.names[static_cast<size_t>(layer)] = name;
          } else if (f.key() == "collidesWith") {
            if (!f.value().is_array()) return R::Fail(where + ".collidesWith: expected a list of layers");
            // The list replaces the layer's default mask: [0, 3] gives 1 | 8 = 9, and an empty
            // list leaves the layer touching nothing.
            uint16_t mask = 0;
            for (size_t i = 0; i < f.value().size(); ++i) {
              int other = 0;
              if (!ReadLayer(f.value()[i], other))
                return R::Fail(where + ".collidesWith[" + std::to_string(i) + "]: expected a layer number 0..15");
              mask = static_cast<uint16_t>(mask | (1u << other));
            }
            allow[static_cast<size_t>(layer)] = mask;
          } else {
            return R::Fail(where + "." + f.key() + ": unknown field");
          }
        }
      }
      // Runs after the listed layers are read, because a pair needs both final masks. If layer 1
      // lists [0] and layer 2 lists [1, 2], allow[1] is 1 and allow[2] is 6: bit 2 of allow[1] is
      // clear, so the two do not collide.
      for (int a = 0; a < kPhysicsLayerCount; ++a)
        for (int b = 0; b < kPhysicsLayerCount; ++b) {
          const bool both = ((allow[static_cast<size_t>(a)] >> b) & 1u) && ((allow[static_cast<size_t>(b)] >> a) & 1u);
          s.SetCollides(a, b, both);
        }
    } else {
      return R::Fail(file + ": " + it.key() + ": unknown field");
    }
  }
  return R::Ok(s);
}

Result<PhysicsSettings> PhysicsSettings::Load(AssetCache& assets) {
  if (!std::filesystem::exists(assets.root() / kFile)) return Result<PhysicsSettings>::Ok(PhysicsSettings{});
  auto doc = assets.ReadJson(kFile);
  if (!doc.ok()) return Result<PhysicsSettings>::Fail(doc.error());
  return FromJson(*doc.value(), kFile);
}

}  // namespace orv
