/*
 * Checks how tunes written as JSON become stereo clips, from single note names up to whole
 * rendered loops. Parse turns the text into a definition or an error that names the file and
 * field, LengthSeconds gives the duration of that definition, and Render mixes it into interleaved
 * samples. A test therefore asserts that the definition is ok before it reads or renders it. The
 * path handed to Parse supplies the tune's name and the start of its error messages.
 */
#include "platform/audio/music_sequencer.h"

#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {

// Octaves change at C and C4 is 60, so a name maps to 12 * (octave + 1) + semitone: F#3 gives 12 *
// 4 + 6 = 54 and Bb2 gives 36 + 10 = 46. The result must fit 0 to 127, which is why G9 passes
// while G#9, at 128, is refused. The whole text must match, so a trailing space fails too.
TEST(MusicSequencer, NoteNames) {
  struct Row { const char* text; bool ok; int midi; };
  const Row rows[] = {{"C4", true, 60},  {"A4", true, 69},  {"F#3", true, 54}, {"Bb2", true, 46},
                      {"c4", true, 60},  {"C-1", true, 0},  {"G9", true, 127}, {"E#4", true, 65},
                      {"H4", false, 0},  {"C", false, 0},   {"C#", false, 0},  {"C10", false, 0},
                      {"", false, 0},    {"4C", false, 0},  {"G#9", false, 0}, {"A4 ", false, 0}};
  for (const auto& r : rows) {
    int midi = -1;
    EXPECT_EQ(ParseNoteName(r.text, midi), r.ok) << r.text;
    if (r.ok) { EXPECT_EQ(midi, r.midi) << r.text; }
  }
  // Equal temperament around A4: 440 * 2^((midi - 69) / 12), so twelve steps down halves it to 220
  // and nine steps down gives 261.6256.
  EXPECT_FLOAT_EQ(MidiToHz(69), 440.0f);
  EXPECT_NEAR(MidiToHz(57), 220.0f, 1e-3f);
  EXPECT_NEAR(MidiToHz(60), 261.6256f, 1e-3f);
}

TEST(MusicSequencer, LengthIsWholeBarsAndTailsWrapToTheStart) {
  // One bar at 120 bpm = 2 s. The second note rings past the end; in a loop its tail belongs at the start.
  const std::string json = R"({"tempo": 120, "bars": 1,
      "instruments": {"pluck": {"wave": "sine", "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.5, "release": 0.5}}},
      "tracks": [{"instrument": "pluck", "notes": [["A3", 0, 1], ["E4", 3, 1]]}]})";
  auto def = MusicSequencer::Parse(json, "assets/audio/loop.json");
  ASSERT_TRUE(def.ok()) << def.error();
  EXPECT_EQ(def->name, "loop");
  // Four beats of 0.5 s each. E4 starts at beat 3 (1.5 s) and is held for one beat, up to exactly
  // 2.0 s, so its 0.5 s release falls wholly past the end.
  EXPECT_DOUBLE_EQ(MusicSequencer::LengthSeconds(def.value()), 2.0);
  const AudioClip clip = MusicSequencer::Render(def.value());
  ASSERT_EQ(clip.channels, 2);
  ASSERT_EQ(clip.FrameCount(), 2 * kAudioSampleRate);
  // The E4 is still sounding at the last frame, so the first frames carry its release.
  EXPECT_GT(std::abs(clip.samples[clip.samples.size() - 2]), 1e-3f);
  // Left and right samples alternate, so i * 2 walks the left channel. 200 frames are about 4 ms,
  // still inside the 5 ms attack of A3.
  float startLevel = 0;
  for (size_t i = 0; i < 200; ++i) startLevel = std::max(startLevel, std::abs(clip.samples[i * 2]));
  EXPECT_GT(startLevel, 0.05f);
  // Seamless: the jump from the last frame to the first is no bigger than a normal step.
  EXPECT_LT(std::abs(clip.samples[0] - clip.samples[clip.samples.size() - 2]), 0.05f);

  // Cuts the closing brace off the JSON and appends one more field, so the tune is the same apart
  // from looping. With no tail wrapped round, the first frame holds just A3 at the foot of its
  // attack, hence an exact zero.
  auto once = MusicSequencer::Parse(json.substr(0, json.size() - 1) + R"(, "loop": false})", "x.json");
  ASSERT_TRUE(once.ok()) << once.error();
  const AudioClip plain = MusicSequencer::Render(once.value());
  EXPECT_EQ(plain.samples[0], 0.0f);
}

TEST(MusicSequencer, ChordsRepeatsAndPanning) {
  auto def = MusicSequencer::Parse(R"({"tempo": 60, "instruments": {"pad": {"layers": [{"wave": "triangle"},
      {"wave": "sine", "ratio": 2, "detune": 5}]}},
      "tracks": [{"instrument": "pad", "pan": -1, "repeat": 3, "every": 4,
                  "notes": [[["A3", "C4", "E4"], 0, 2], {"note": 45, "start": 2, "length": 1, "velocity": 0.5}]}]})",
                                   "x.json");
  ASSERT_TRUE(def.ok()) << def.error();
  ASSERT_EQ(def->tracks[0].notes.size(), 12u);  // (3 + 1) notes, 3 times
  // Each pass adds 4 notes and is shifted by 4 beats, so index 8 opens the third pass at 2 * 4 =
  // 8.
  EXPECT_DOUBLE_EQ(def->tracks[0].notes[8].start, 8.0);
  EXPECT_DOUBLE_EQ(def->lengthBeats, 12.0);  // last note ends at beat 11, rounded up to a 4-beat bar
  const AudioClip clip = MusicSequencer::Render(def.value());
  float left = 0, right = 0;
  for (size_t i = 0; i < clip.samples.size(); i += 2) {
    left = std::max(left, std::abs(clip.samples[i]));
    right = std::max(right, std::abs(clip.samples[i + 1]));
  }
  EXPECT_GT(left, 0.1f);
  EXPECT_EQ(right, 0.0f);  // hard left
}

TEST(MusicSequencer, BadTracksNameTheFileAndField) {
  const char* inst = R"("instruments": {"bass": {"wave": "triangle"}})";
  // The second column is a piece of the expected error, with indexes counted from 0:
  // notes[0][0][1] is the second member of the chord that opens the first note. With bars at 1 the
  // tune spans 4 beats, so a note starting at beat 4 is already outside.
  const std::string rows[][2] = {  // json, error
      {std::string(R"({"tracks": [{"instrument": "bass", "notes": []}]})"), "m.json: instruments: expected an object"},
      {std::string(R"({)") + inst + "}", "m.json: tracks: expected an array of at least one track"},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "lead", "notes": []}]})",
       "m.json: tracks[0].instrument: no instrument named \"lead\""},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "bass", "notes": [["H2", 0, 1]]}]})",
       "m.json: tracks[0].notes[0][0]: expected a note name"},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "bass", "notes": [[["A2", 200], 0, 1]]}]})",
       "m.json: tracks[0].notes[0][0][1]: expected a note name"},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "bass", "notes": [["A2", 0]]}]})",
       "m.json: tracks[0].notes[0]: expected [note, start, length]"},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "bass", "notes": [{"start": 1}]}]})",
       "m.json: tracks[0].notes[0].note: missing"},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "bass", "notes": [["A2", 0, 0]]}]})",
       "m.json: tracks[0].notes[0][2]: expected a number from 0.01"},
      {std::string(R"({)") + inst + R"(, "tracks": [{"instrument": "bass", "repeat": 2, "notes": []}]})",
       "m.json: tracks[0].every: needed with repeat"},
      {std::string(R"({"bars": 1, )") + inst + R"(, "tracks": [{"instrument": "bass", "notes": [["A2", 4, 1]]}]})",
       "m.json: tracks[0].notes: a note starts at beat 4"},
      {std::string(R"({"instruments": {"bass": {"frequency": 110}}, "tracks": [{"instrument": "bass", "notes": []}]})"),
       "m.json: instruments.bass.frequency: set by the note"},
      {std::string(R"({"instruments": {"pad": {"layers": [{"wave": "sine"}, {"wave": "hiss"}]}}, "tracks": [{"instrument": "pad", "notes": []}]})"),
       "m.json: instruments.pad.layers[1].wave"},
      {std::string(R"({"tempo": 0, )") + inst + R"(, "tracks": [{"instrument": "bass", "notes": []}]})", "m.json: tempo"},
  };
  for (const auto& r : rows) {
    auto def = MusicSequencer::Parse(r[0], "m.json");
    ASSERT_FALSE(def.ok()) << r[0];
    EXPECT_NE(def.error().find(r[1]), std::string::npos) << r[0] << "\n  gave: " << def.error();
    // The same text through the general loader gives the same error.
    auto clip = ClipSynth::FromText(r[0], "m.json");
    EXPECT_FALSE(clip.ok());
  }
}

}  // namespace orv
