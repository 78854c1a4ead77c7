/*
 * Reads asset files below the root folder and keeps parsed JSON by relative path, so later
 * requests share one document while it stays cached. ReadJson goes through ReadText, which checks
 * the path before it opens anything; failures are not stored, so the next call tries again.
 */
#include "platform/scene/asset_cache.h"

#include <fstream>
#include <sstream>

#include "platform/core/json_fields.h"

namespace orv {

std::filesystem::path AssetCache::ResourceFile(const std::string& resourcePath, const char* extension) const {
  return root_ / "Resources" / (resourcePath + extension);
}

// Answers the error text, or an empty string when the path is accepted.
std::string AssetCache::CheckAssetPath(const std::string& relativePath) {
  const std::string quoted = "asset path \"" + relativePath + "\"";
  if (relativePath.empty()) return "empty asset path";
  if (relativePath.find('\0') != std::string::npos) return "asset path contains a NUL byte";
  const std::filesystem::path p(relativePath);
  // A leading backslash is no root on POSIX systems, so it is tested apart from has_root_path.
  if (p.has_root_path() || relativePath.front() == '/' || relativePath.front() == '\\')
    return quoted + ": absolute paths are not allowed";
  // Compared by whole component: "a/../b" is refused while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return quoted + ": \"..\" is not allowed";
  if (relativePath.find("\\") != std::string::npos) return quoted + ": use / between folders";
  return {};
}

Result<std::string> AssetCache::ReadText(const std::string& relativePath) const {
  if (auto e = CheckAssetPath(relativePath); !e.empty()) return Result<std::string>::Fail(e);
  const auto file = root_ / relativePath;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<std::string>::Fail(relativePath + ": file not found");
  std::ostringstream ss;
  ss << in.rdbuf();
  return Result<std::string>::Ok(ss.str());
}

Result<std::shared_ptr<const nlohmann::json>> AssetCache::ReadJson(const std::string& relativePath) {
  using R = Result<std::shared_ptr<const nlohmann::json>>;
  // The key is the path as spelled, so "a/b.json" and "a/./b.json" are parsed and kept separately.
  if (auto it = json_.find(relativePath); it != json_.end()) return R::Ok(it->second);
  auto text = ReadText(relativePath);
  if (!text.ok()) return R::Fail(text.error());
  JsonFields fields(relativePath);
  nlohmann::json doc;
  if (!fields.ParseText(text.value(), doc, /*requireObject=*/false)) return R::Fail(fields.Error());
  auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
  json_[relativePath] = shared;
  return R::Ok(shared);
}

int AssetCache::DropUnused() {
  int dropped = 0;
  const auto sweep = [&dropped](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      // A count of 1 is the map's own reference, so nobody outside holds the asset.
      if (it->second.use_count() == 1) {
        it = map.erase(it);
        ++dropped;
      } else {
        ++it;
      }
    }
  };
  // An asset may hold others (a template its sprites): sweep until nothing more goes.
  for (int before = -1; before != dropped;) {
    // If a sprite is visited before the template holding it, the first pass drops the template,
    // the second the sprite, and a third finds nothing and ends the loop.
    before = dropped;
    sweep(loaded_);
    sweep(json_);
  }
  return dropped;
}

}  // namespace orv
