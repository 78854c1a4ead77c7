/*
 * Builds a tree of volume groups from JSON and turns their decibel settings into the gain a voice
 * is played with. Loading checks the whole tree first and answers either a complete mixer or an
 * error naming the source. Afterwards exposed parameters change group volumes by name, while
 * AudioMixerGroup handles read the gain by group index. Volumes are atomics because the game may
 * set one while an audio thread is mixing.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/core/json_fields.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace orv {


// 0 dB gives 1, 20 dB gives 10 and -6 dB about 0.5; at or below kSilenceDb the gain is exactly 0,
// not merely tiny.
float DecibelsToGain(float db) {
  if (!(db > kSilenceDb)) return 0.0f;  // also NaN
  return std::pow(10.0f, db / 20.0f);
}

namespace {
// Gives Name and Path something lasting to refer to when a handle has no mixer.
const std::string kEmpty;
}

const std::string& AudioMixerGroup::Name() const { return mixer_ ? mixer_->GroupName(index_) : kEmpty; }
const std::string& AudioMixerGroup::Path() const { return mixer_ ? mixer_->GroupPath(index_) : kEmpty; }
// Without a mixer the gain is 1, so such a voice sounds at its own volume.
float AudioMixerGroup::EffectiveGain() const { return mixer_ ? mixer_->EffectiveGain(index_) : 1.0f; }

AudioResult<std::shared_ptr<AudioMixer>> AudioMixer::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return AudioResult<std::shared_ptr<AudioMixer>>::Fail(path + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), path);
}

AudioResult<std::shared_ptr<AudioMixer>> AudioMixer::FromText(const std::string& text, const std::string& source) {
  using R = AudioResult<std::shared_ptr<AudioMixer>>;
  JsonFields r(source);
  JsonFields::Json root;
  if (!r.ParseText(text, root, /*requireObject=*/false)) return R::Fail(r.Error());
  if (!r.ExpectObject(root, "", {"name", "groups", "exposed"})) return R::Fail(r.Error());

  auto mixer = std::make_shared<AudioMixer>();
  mixer->name_ = r.TextOr(root, "", "name", "");
  // Stands in for a missing "groups", so that case fails the same array check as a wrong type.
  static const JsonFields::Json kNone;
  auto found = root.find("groups");
  const auto& groups = found != root.end() ? *found : kNone;
  if (!groups.is_array() || groups.empty()) return R::Fail(source + ": groups: expected an array of at least one group");
  // Made at full size at once, since a group's atomic volume can be neither copied nor moved as a
  // growing vector would need.
  mixer->groups_ = std::vector<Group>(groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    const std::string p = JsonFields::Index("groups", i);
    const auto& g = groups[i];
    if (!r.ExpectObject(g, p, {"name", "parent", "volume"})) return R::Fail(r.Error());
    Group& group = mixer->groups_[i];
    group.name = r.TextOr(g, p, "name", "");
    // The slash separates the parts of a path, so a name holding one would make paths ambiguous.
    if (group.name.empty() || group.name.find('/') != std::string::npos)
      r.Fail(JsonFields::Join(p, "name"), "expected a name without '/'");
    group.defaultDb = r.NumberOr(g, p, "volume", 0, -1000, 40);
    // The live volume starts at the default, which is kept apart so ClearFloat can return to it.
    group.volumeDb.store(group.defaultDb);
    const std::string parent = r.TextOr(g, p, "parent", "");
    // The root's parent stays negative, which is where the walk in EffectiveGain stops.
    if (i == 0) {
      if (!parent.empty()) r.Fail(JsonFields::Join(p, "parent"), "the first group is the root and has no parent");
      group.path = group.name;
    } else {
      // Parents come first, so the tree has no cycles and a walk up always ends.
      for (size_t k = 0; k < i; ++k)
        if (mixer->groups_[k].name == parent) group.parent = static_cast<int>(k);
      if (group.parent < 0) {
        r.Fail(JsonFields::Join(p, "parent"),
               parent.empty() ? "missing (only the first group is a root)"
                              : "no earlier group named \"" + parent + "\"");
      } else {
        // The parent's path is already complete here: "Sound" under "Master" becomes
        // "Master/Sound".
        group.path = mixer->groups_[group.parent].path + "/" + group.name;
      }
    }
    // Paths are compared rather than names, so two groups may share a name under different
    // parents.
    for (size_t k = 0; k < i && r.ok(); ++k)
      if (mixer->groups_[k].path == group.path) r.Fail(JsonFields::Join(p, "name"), "a second group \"" + group.path + "\"");
    // Problems noted in r for this group are checked together here, before a later group can name
    // it as parent.
    if (!r.ok()) return R::Fail(r.Error());
  }

  // Optional: without it the mixer loads, but SetFloat finds no parameter to change.
  if (auto ex = root.find("exposed"); ex != root.end()) {
    if (!ex->is_object()) return R::Fail(source + ": exposed: expected an object of parameter: group");
    for (auto it = ex->begin(); it != ex->end(); ++it) {
      const std::string p = JsonFields::Join("exposed", it.key());
      if (!it->is_string()) return R::Fail(source + ": " + p + ": expected a group name");
      Parameter param{it.key(), -1};
      // A group can be given by name or full path; if several match, the last one in the file is
      // taken.
      for (size_t k = 0; k < mixer->groups_.size(); ++k)
        if (mixer->groups_[k].name == it->get<std::string>() || mixer->groups_[k].path == it->get<std::string>())
          param.group = static_cast<int>(k);
      if (param.group < 0) return R::Fail(source + ": " + p + ": no group \"" + it->get<std::string>() + "\"");
      mixer->parameters_.push_back(std::move(param));
    }
  }
  return R::Ok(std::move(mixer));
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  const Parameter* p = FindParameter(name);
  // NaN is refused and the old volume stays.
  if (!p || std::isnan(db)) return false;
  groups_[p->group].volumeDb.store(db, std::memory_order_relaxed);
  return true;
}

// Leaves db untouched when the name is unknown, so a caller may preset a fallback.
bool AudioMixer::GetFloat(std::string_view name, float& db) const {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  db = groups_[p->group].volumeDb.load(std::memory_order_relaxed);
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  groups_[p->group].volumeDb.store(groups_[p->group].defaultDb, std::memory_order_relaxed);
  return true;
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup> found;
  if (subPath.empty()) return found;
  // Needs the mixer to be owned by a shared_ptr, as FromText makes it; otherwise this throws.
  auto self = shared_from_this();
  for (size_t i = 0; i < groups_.size(); ++i) {
    const std::string& path = groups_[i].path;
    // The match must start right after a slash: "Sound" finds "Master/Sound" but not
    // "Master/BigSound". The size test comes first so the index of that slash can't fall before
    // the path's start.
    const bool suffix = path.size() > subPath.size() &&
                        path.compare(path.size() - subPath.size(), subPath.size(), subPath) == 0 &&
                        path[path.size() - subPath.size() - 1] == '/';
    if (groups_[i].name == subPath || path == subPath || suffix) found.emplace_back(self, static_cast<int>(i));
  }
  return found;
}

// Of several matches the earliest in the file wins, which puts a parent ahead of its children. No
// match gives a handle without a mixer, with gain 1.
AudioMixerGroup AudioMixer::FindGroup(std::string_view subPath) const {
  auto all = FindMatchingGroups(subPath);
  return all.empty() ? AudioMixerGroup() : all.front();
}

float AudioMixer::EffectiveGain(int index) const {
  float gain = 1.0f;
  // Multiplies from the group up to the root, so one silent ancestor silences the branch; -6 dB
  // under a -6 dB parent comes to about 0.25.
  for (int i = index; i >= 0 && i < static_cast<int>(groups_.size()); i = groups_[i].parent)
    gain *= DecibelsToGain(groups_[i].volumeDb.load(std::memory_order_relaxed));
  return gain;
}

}  // namespace orv
