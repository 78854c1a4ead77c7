/*
 * Mixes the playing voices into one stereo block. Play claims one of a fixed set of slots under
 * the mutex; Stop and the setters only change flags and values there, and the next Mix acts on
 * them. Mix clears the block, lets each live voice add itself through MixVoice, then bends the sum
 * with SoftClip. Finished slots keep their clip until Play reuses them, so the references are
 * dropped on the caller's thread rather than in Mix.
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orv {

namespace {

// The lower bound keeps a voice moving forward, so a one-shot always reaches its end; NaN and
// infinity become normal speed.
float SafePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 1.0f / 64, 16.0f) : 1.0f; }
float SafeVolume(float volume) { return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f; }

}  // namespace

float SoftClip(float x) {
  // The curve leaves the knee with slope 1, so there is no corner at 0.7. An input of 1.0 gives
  // 0.7 + 0.3 * tanh(1), about 0.93.
  constexpr float kKnee = 0.7f;
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return x < 0 ? -bent : bent;
}

// The caller must hold mutex_, and use the pointer only while holding it, since a later Play may
// hand the slot to another voice.
AudioEngine::Voice* AudioEngine::FindLocked(VoiceId id) {
  // Free slots carry kNoVoice as their id, so without this test the search would return one of
  // them.
  if (id == kNoVoice) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioEngine::Voice* AudioEngine::FindLocked(VoiceId id) const {
  return const_cast<AudioEngine*>(this)->FindLocked(id);
}

VoiceId AudioEngine::Play(ClipPtr clip, float volume, float pitch, bool loop, const AudioMixerGroup& group) {
  // Refusing zero-length clips also keeps MixVoice from wrapping a loop by a length of 0.
  if (!clip || clip->FrameCount() == 0 || clip->channels < 1 || clip->channels > 2) return kNoVoice;
  volume = SafeVolume(volume);
  pitch = SafePitch(pitch);
  PlayRecord record;
  // The slot's previous clip and group are released after the lock, so a last reference freeing a
  // clip never holds up the audio thread.
  ClipPtr oldClip;
  AudioMixerGroup oldGroup;
  {
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (auto& v : voices_)
      if (v.id == kNoVoice || v.isFinished) {
        slot = &v;
        break;
      }
    // Ids only grow, so the lowest id among the one-shots is the oldest.
    if (!slot)
      for (auto& v : voices_)
        if (!v.isLoop && (!slot || v.id < slot->id)) slot = &v;
    if (!slot) return kNoVoice;
    // Moved out first, so overwriting the slot below has no clip left to release under the lock.
    oldClip = std::move(slot->clip);
    oldGroup = std::move(slot->group);
    *slot = Voice{};
    slot->id = nextId_++;
    slot->clip = clip;
    slot->group = group;
    slot->volume = volume;
    slot->pitch = pitch;
    slot->isLoop = loop;
    record.voice = slot->id;
    record.frame = framesMixed_.load(std::memory_order_relaxed);
  }
  // The lock is already released here, so the observer may call back into the engine; mutex_ is
  // not recursive.
  if (observer_) {
    record.clipName = clip->name;
    record.groupName = group.Path();
    record.volume = volume;
    record.pitch = pitch;
    record.isLoop = loop;
    record.effectiveGain = volume * group.EffectiveGain();
    record.time = static_cast<double>(record.frame) / kAudioSampleRate;
    observer_(record);
  }
  return record.voice;
}

// Only marks the voice: the next block fades it to zero and then frees the slot for reuse.
void AudioEngine::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(id)) v->isStopping = true;
}

void AudioEngine::StopAll() {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.id != kNoVoice) v.isStopping = true;
}

// A stopping voice already answers false, though its fade has yet to be mixed.
bool AudioEngine::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindLocked(id);
  return v && !v->isFinished && !v->isStopping;
}

void AudioEngine::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(id)) v->volume = SafeVolume(volume);
}

void AudioEngine::SetPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(id)) v->pitch = SafePitch(pitch);
}

int AudioEngine::PlayingCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& v : voices_) n += v.id != kNoVoice && !v.isFinished && !v.isStopping;
  return n;
}

void AudioEngine::SetPlayObserver(std::function<void(const PlayRecord&)> observer) { observer_ = std::move(observer); }

void AudioEngine::Mix(float* out, int frames) {
  // MixVoice divides its gain ramp by the frame count, so an empty block must not get that far.
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
      if (v.id != kNoVoice && !v.isFinished) MixVoice(v, out, frames);
  }
  // No voice wrote anything, so the block is still the zeros set above; only the sound clock needs
  // to move.
  if (isOutputDiscarded_) return framesMixed_.fetch_add(frames, std::memory_order_relaxed), void();
  // Bending comes after all voices are summed, since it is their total that can pass 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = SoftClip(out[i]);
  framesMixed_.fetch_add(frames, std::memory_order_relaxed);
}

void AudioEngine::WaitForClips() {
  // Copied pointers keep the clips alive while waiting, even if Play replaces their voices
  // meanwhile.
  std::array<ClipPtr, kMaxVoices> waiting;
  int n = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& v : voices_)
      if (v.id != kNoVoice && !v.isFinished && !v.clip->IsReady()) waiting[n++] = v.clip;
  }
  // Waiting outside the lock: the sound card's thread may mix meanwhile.
  for (int i = 0; i < n; ++i)
    if (waiting[i]->deferred) waiting[i]->deferred->Wait();
}

void AudioEngine::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  // Null while the clip is rendered elsewhere, or when nobody listens: the voice keeps its position
  // in silence, advanced exactly as when it sounds.
  const float* s = isOutputDiscarded_ ? nullptr : clip.Data();
  const int64_t length = clip.FrameCount();
  const int ch = clip.channels;
  // Clip frames advanced per output frame: a 24 kHz clip at pitch 2 gives 2 * 24000 / 48000 = 1.
  const double step = v.pitch * static_cast<double>(clip.sampleRate) / kAudioSampleRate;
  const float target = v.isStopping ? 0.0f : v.volume * v.group.EffectiveGain();
  // After silence waiting for samples, the sound fades in over the block instead of starting mid-wave.
  const float from = v.wasSilent ? 0.0f : v.lastGain < 0 ? target : v.lastGain;
  // Gain changes (a muted group, a new volume, a stop) ramp over the block instead of stepping.
  const float slope = (target - from) / static_cast<float>(frames);
  double pos = v.position;
  if (!s) {
    // Nothing to sound (unheard, or not rendered yet): the position moves on by arithmetic alone.
    const double length_d = static_cast<double>(length);
    // For a 1000-frame loop at 990 with step 1, a block of 480 frames reaches 1470 and wraps to
    // 470.
    double end = pos + step * frames;
    if (end >= length_d && !v.isLoop) {
      v.position = end;
      v.isFinished = true;
    } else {
      if (end >= length_d && length > 0) end = std::fmod(end, length_d);
      v.position = end;
      // An unheard voice has no fade to play, so a stop ends it at once.
      if (v.isStopping) v.isFinished = true;
    }
    v.lastGain = target;
    v.wasSilent = true;
    return;
  }
  int i = 0;
  for (; i < frames; ++i) {
    // Wrapping by remainder keeps the fraction past the end, so a loop holds its timing at any
    // pitch.
    if (pos >= static_cast<double>(length)) {
      if (!v.isLoop) break;
      pos = std::fmod(pos, static_cast<double>(length));
    }
    if (!s) {
      pos += step;
      continue;
    }
    const int64_t i0 = static_cast<int64_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    // The last frame blends into frame 0 in a loop, and into silence (-1) in a one-shot.
    const int64_t i1 = i0 + 1 < length ? i0 + 1 : (v.isLoop ? 0 : -1);
    // The last frame takes the target itself, so rounding in the ramp can't leave a stopped voice
    // just above zero.
    const float g = i + 1 == frames ? target : from + slope * static_cast<float>(i + 1);
    for (int c = 0; c < 2; ++c) {
      // A mono clip feeds its one channel to both sides.
      const int sc = ch == 2 ? c : 0;
      const float a = s[i0 * ch + sc];
      const float b = i1 >= 0 ? s[i1 * ch + sc] : 0.0f;
      // Linear interpolation: at position 10.25 the sample is three quarters of frame 10 and one
      // quarter of frame 11.
      out[i * 2 + c] += (a + (b - a) * frac) * g;
    }
    pos += step;
  }
  v.position = pos;
  v.lastGain = target;
  v.wasSilent = s == nullptr;
  // A voice ends when it ran out inside the block, when its stop fade is done, or when a one-shot
  // landed on its end with the block's last frame.
  if (i < frames || v.isStopping || (!v.isLoop && pos >= static_cast<double>(length))) v.isFinished = true;
}

}  // namespace orv
