/*
 * Steps a ParticleEmitter through chosen times and checks how many particles live, whether it
 * still emits, and where its dots show up in a drawn frame. Each emitter gets a definition and a
 * seeded random source, is played, then advanced by Update with a time step and the emitter's
 * position; a DrawList carries its particles into a frame. The last test only parses JSON
 * definitions and compares values and error texts.
 */
#include "platform/render/particle_emitter.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/render/draw_list.h"
#include "platform/render/shape.h"
#include "render_test_util.h"

namespace orv {

namespace {

// The generator sits behind a shared pointer because a lambda's captures are const unless it is
// mutable, and so that every copy of the returned function draws from the same sequence. Values
// run from 0 up to 1.
RandomSource Seeded(unsigned seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  return [gen] { return std::uniform_real_distribution<float>(0, 1)(*gen); };
}

// A zero rate and equal lifetime bounds leave the burst as the only source of particles, all dying
// at the same age; without looping it fires once.
ParticleSystemDef BurstOnly(int count, float lifetime) {
  ParticleSystemDef d;
  d.emissionRate = 0;
  d.bursts = {{0, count}};
  d.lifetime = {lifetime, lifetime};
  d.looping = false;
  d.duration = 1;
  return d;
}

}  // namespace

TEST(ParticleEmitter, BurstEmitsItsCountUpToTheCap) {
  struct Row { int count, max, seen; };
  for (const Row r : {Row{25, 1000, 25}, Row{25, 10, 10}, Row{0, 10, 0}}) {
    ParticleSystemDef d = BurstOnly(r.count, 2);
    d.maxParticles = r.max;
    ParticleEmitter e(d, Seeded(1));
    e.Play();
    e.Update(1.0f / 60, {});
    EXPECT_EQ(e.AliveCount(), r.seen) << r.count << " into " << r.max;
  }
}

TEST(ParticleEmitter, StopLetsLiveParticlesFinishAndNoneOutliveTheirLifetime) {
  ParticleSystemDef d = BurstOnly(30, 1.0f);
  d.emissionRate = 20;
  d.looping = true;
  ParticleEmitter e(d, Seeded(2));
  e.Play();
  // By 0.5 s the burst gave 30 and the rate 20 x 0.5 = 10; with a 1 s lifetime none has died.
  e.Update(0.5f, {});
  const int before = e.AliveCount();
  EXPECT_EQ(before, 30 + 10);
  e.Stop();
  EXPECT_TRUE(e.IsAlive());
  e.Update(0.25f, {});
  EXPECT_EQ(e.AliveCount(), before) << "stopped: none emitted, none dead yet";
  e.Update(0.3f, {});  // the burst (born at 0) is now 1.05 s old
  // Particles emitted by rate after about 0.05 s are still younger than 1 s, so the count drops
  // without reaching zero.
  EXPECT_LT(e.AliveCount(), before);
  EXPECT_GT(e.AliveCount(), 0);
  e.Update(0.5f, {});
  EXPECT_EQ(e.AliveCount(), 0);
  EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitter, RateLoopingAndOneShotCycles) {
  ParticleSystemDef d;
  d.emissionRate = 10;
  // Longer than either run here, so the live count equals the total emitted.
  d.lifetime = {100, 100};
  d.duration = 1;
  d.bursts = {{0.5f, 3}};
  d.looping = false;
  ParticleEmitter once(d, Seeded(3));
  once.Play();
  for (int i = 0; i < 180; ++i) once.Update(1.0f / 60, {});  // three seconds
  EXPECT_EQ(once.AliveCount(), 13);  // one cycle: 10 by rate, 3 by burst
  EXPECT_FALSE(once.IsEmitting());
  d.looping = true;
  ParticleEmitter loop(d, Seeded(3));
  loop.Play();
  loop.Update(3.0f, {});  // one long step still walks through three cycles
  EXPECT_EQ(loop.AliveCount(), 39);
  // Clear drops the particles but a looping emitter goes on playing, hence still alive with a
  // count of 0.
  loop.Clear();
  EXPECT_EQ(loop.AliveCount(), 0);
  EXPECT_TRUE(loop.IsAlive());
}

TEST(ParticleEmitter, SameSeedSameFrameAndSpaceDecidesWhoFollowsTheEmitter) {
  ParticleSystemDef d = BurstOnly(5, 10);
  d.startSpeed = {1, 3};
  d.startSize = {1, 1};
  d.gravity = {0, -2};
  const Mesh dot = MakeSoftDot();
  // Frames are cleared to black, so a red value above 0 marks a pixel touched by a dot; the step
  // of 4 goes from one pixel's red to the next.
  auto lit = [](const Bitmap& img) {
    int n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) n += img.rgba[i] > 0;
    return n;
  };
  // Emits at the origin, then the emitter moves 50 units right; the camera looks at the new place.
  auto frameAfterMove = [&](bool isWorldSpace, unsigned seed, Vec2 camera) {
    d.isWorldSpace = isWorldSpace;
    ParticleEmitter e(d, Seeded(seed));
    e.Play();
    e.Update(0.01f, {});
    // The burst already came out at the origin in the first step, so this move alone separates the
    // two spaces.
    e.Update(0.01f, {50, 0});
    DrawList list;
    e.AppendTo(list, dot, nullptr, 0, 0);
    EXPECT_EQ(list.WorldCount(), 5u);
    return test::RenderFrame(list, 200, 200, camera);
  };
  EXPECT_EQ(frameAfterMove(true, 7, {}).rgba, frameAfterMove(true, 7, {}).rgba);
  EXPECT_NE(frameAfterMove(true, 7, {}).rgba, frameAfterMove(true, 8, {}).rgba);
  EXPECT_GT(lit(frameAfterMove(false, 4, {50, 0})), 0) << "local space: the dots came along";
  EXPECT_EQ(lit(frameAfterMove(true, 4, {50, 0})), 0) << "world space: the dots stayed behind";
  EXPECT_GT(lit(frameAfterMove(true, 4, {0, 0})), 0);
}

TEST(ParticleSystemDef, LoadsRangesStopsAndReportsBadFields) {
  auto d = ParticleSystemDef::Parse(R"({"lifetime": [0.5, 1], "startSize": 0.3, "bursts": [{"time": 0.2, "count": 4}],
      "shape": {"type": "cone", "angle": 40, "direction": 45}, "space": "local",
      "colorOverLife": [{"t": 0, "color": "#ffffff"}, {"t": 1, "color": "#ffffff00"}]})", "p.json");
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.value().lifetime.min, 0.5f);
  EXPECT_EQ(d.value().startSize.max, 0.3f);
  EXPECT_EQ(d.value().shape, EmitterShape::Cone);
  EXPECT_FALSE(d.value().isWorldSpace);
  EXPECT_EQ(d.value().colorOverLife.size(), 2u);

  struct Row { const char* text; const char* error; };
  const Row rows[] = {
      {R"({"lifetime": "long"})", "p.json: lifetime: expected a number or [min, max]"},
      {R"({"lifetime": 0})", "p.json: lifetime: must be positive"},
      {R"({"startSpeed": [3, 1]})", "p.json: startSpeed: the first value must not exceed the second"},
      {R"({"bursts": [{"time": 0}]})", "p.json: bursts[0].count: missing"},
      {R"({"shape": {"type": "spiral"}})", "p.json: shape.type: unknown shape \"spiral\""},
      {R"({"space": "screen"})", "p.json: space: expected \"world\" or \"local\""},
      {R"({"colorOverLife": [{"t": 0.5, "color": "#ffffff"}, {"t": 0.2, "color": "#ffffff"}]})",
       "p.json: colorOverLife[1].t: stops must be in increasing t"},
      {R"({"sizeOverLife": [{"t": 2, "value": 1}]})", "p.json: sizeOverLife[0].t: must be between 0 and 1"},
      {R"({"maxParticles": 1.5})", "p.json: maxParticles: expected a whole number"},
  };
  for (const Row& r : rows) {
    auto bad = ParticleSystemDef::Parse(r.text, "p.json");
    EXPECT_FALSE(bad.ok()) << r.text;
    EXPECT_NE(bad.error().find(r.error), std::string::npos) << "got: " << bad.error();
  }
}

}  // namespace orv
