// Timed sequences in the frame: game-time waits follow the time scale, real-time waits do not, and a
// sequence never outlives its component or keeps running on an inactive object.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orv {
namespace {

struct Waiter : Component {
  int endedAtFrame = -1;
  int steps = 0;
  Sequence WaitGame(float seconds) {
    co_await WaitForSeconds{seconds};
    endedAtFrame = time().frameCount;
  }
  Sequence WaitReal(float seconds) {
    co_await WaitForRealSeconds{seconds};
    endedAtFrame = time().frameCount;
  }
  Sequence Ticker() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
  Sequence Inner() {
    co_await WaitForSeconds{0.5f};
    ++steps;
  }
  Sequence Outer() {
    co_await Inner();
    co_await Inner();
    endedAtFrame = time().frameCount;
  }
  Sequence Immediate(int depth) {
    ++steps;
    if (depth > 0) co_await Immediate(depth - 1);
  }
  // Many nested sequences that finish without waiting, in turn and deeply nested: the switches
  // between them must not pile up on the stack.
  Sequence ManyImmediate(int count, int depth) {
    for (int i = 0; i < count; ++i) co_await Immediate(0);
    co_await Immediate(depth);
    co_await NextFrame{};
    endedAtFrame = time().frameCount;
  }
};

class Sequences : public test::EngineTest {
 protected:
  Waiter& MakeWaiter() { return engine_->CreateObject("W").AddComponent<Waiter>(); }
};

TEST_F(Sequences, GameSecondsFollowTheTimeScale) {
  // Frames of 1/60 s: a 1-second wait ends on the first frame whose game time reaches it.
  struct Row { float scale; float seconds; int frame; };
  const Row rows[] = {
      {1.0f, 1.0f, 60},
      {0.95f, 1.0f, 64},   // 1 / (0.95 / 60) = 63.2 frames
      {0.5f, 0.25f, 30},
  };
  for (const auto& r : rows) {
    test::TempDir dir;
    EngineOptions o;
    o.assetsRoot = dir.path();
    o.echoLog = false;
    Engine engine(o);
    engine.time().timeScale = r.scale;
    auto& w = engine.CreateObject("W").AddComponent<Waiter>();
    w.StartCoroutine(w.WaitGame(r.seconds));
    for (int i = 0; i < 200 && w.endedAtFrame < 0; ++i) engine.RunFrame(test::kFrame);
    EXPECT_EQ(w.endedAtFrame, r.frame) << "time scale " << r.scale;
  }
}

TEST_F(Sequences, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  engine_->time().timeScale = 0;
  auto& game = MakeWaiter();
  auto& real = MakeWaiter();
  game.StartCoroutine(game.WaitGame(0.1f));
  real.StartCoroutine(real.WaitReal(3.0f));
  Frames(600);
  EXPECT_EQ(game.endedAtFrame, -1);
  EXPECT_EQ(real.endedAtFrame, 180);
  engine_->time().timeScale = 1;
  Frames(10);
  EXPECT_EQ(game.endedAtFrame, 606);
}

TEST_F(Sequences, StopDeactivationAndDestructionEndASequence) {
  auto& a = MakeWaiter();
  auto h = a.StartCoroutine(a.Ticker());
  EXPECT_EQ(a.steps, 1);  // runs at once up to its first wait
  Frames(3);
  EXPECT_EQ(a.steps, 4);
  a.StopCoroutine(h);
  Frames(3);
  EXPECT_EQ(a.steps, 4);

  auto& b = MakeWaiter();
  b.StartCoroutine(b.Ticker());
  b.gameObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(b.steps, 1);
  b.gameObject().SetActive(true);  // reactivating does not bring it back
  Frames(3);
  EXPECT_EQ(b.steps, 1);
  EXPECT_FALSE(b.StartCoroutine(Sequence{}));

  auto& c = MakeWaiter();
  c.StartCoroutine(c.Ticker());
  const size_t before = engine_->sequences().RunningCount();
  engine_->Destroy(&c.gameObject());
  Frames(1);
  EXPECT_EQ(engine_->sequences().RunningCount(), before - 1);
}

TEST_F(Sequences, NestedSequencesRunInTurn) {
  auto& w = MakeWaiter();
  w.StartCoroutine(w.Outer());
  Frames(29);
  EXPECT_EQ(w.steps, 0);
  Frames(1);
  EXPECT_EQ(w.steps, 1);
  Frames(30);
  EXPECT_EQ(w.steps, 2);
  EXPECT_EQ(w.endedAtFrame, 60);
}

TEST_F(Sequences, NestedSequencesThatDoNotWaitRunAtOnceOnAFlatStack) {
  auto& w = MakeWaiter();
  w.StartCoroutine(w.ManyImmediate(300000, 2000));
  EXPECT_EQ(w.steps, 300000 + 2001);  // all of them ran inside StartCoroutine, up to the first wait
  EXPECT_EQ(w.endedAtFrame, -1);
  Frames(1);
  EXPECT_EQ(w.endedAtFrame, 1);
}

}  // namespace
}  // namespace orv
