// Sessions: windowing of pushed samples, decisions, failed windows and the
// trimming of the recording, with a scripted detector and with the model.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "vad/model_data.h"
#include "vad/vad.h"

namespace murmurine::vad {
namespace {

// Compared for equality, which is reliable because -1 is exact in a float and recording() stores
// it unchanged.
constexpr float kFail = -1.0f;

// The probability of a window is its first sample; a first sample of -1 makes
// the run fail. The next state is the state plus one.
class ScriptedPredictor final : public Predictor {
 public:
  std::unique_ptr<Scratch> make_scratch() const override { return std::make_unique<Scratch>(); }
  // Since every successful call adds one to each state value, a session's state doubles as a count
  // of the windows that succeeded.
  onnx::Status predict(Scratch&, std::span<const float, kModelInputSamples> input,
                       std::span<const float, kStateValues> state, float& probability,
                       std::span<float, kStateValues> next_state) const override {
    // The input begins with the context from the previous window, so the window's own first sample
    // sits right after it.
    const float first = input[kContextSamples];
    // Returns before touching probability or next_state, so the session has no usable output from
    // a failed window.
    if (first == kFail) return onnx::error("scripted failure");
    probability = first;
    for (std::size_t i = 0; i < kStateValues; ++i) next_state[i] = state[i] + 1.0f;
    return {};
  }
};

VadEngine scripted() { return VadEngine(std::make_shared<ScriptedPredictor>()); }

// A recording of `windows` windows (plus `tail` samples) whose windows carry
// the given probabilities (0 elsewhere); sample values count up so that cuts
// are visible.
std::vector<float> recording(std::size_t windows, std::size_t tail,
                             const std::vector<std::pair<std::size_t, float>>& p) {
  std::vector<float> samples(windows * kWindowSamples + tail);
  // The ramp starts at 0.25 and rises by a millionth per sample, coarse enough for neighbouring
  // floats to differ. A trim that is off by one sample therefore changes the compared values.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) * 1e-6f + 0.25f;
  // Every window is first set to probability 0, then the listed ones are overwritten, so this loop
  // has to come before the next.
  for (std::size_t w = 0; w < windows; ++w) samples[w * kWindowSamples] = 0.0f;
  for (auto [w, value] : p) samples[w * kWindowSamples] = value;
  return samples;
}

// Checks that leftovers carry over between pushes: 1000 samples are one window and 488 pending, 24
// more complete the second, and 1543 more add three windows with 7 left. An empty push evaluates
// nothing.
TEST(VadSession, EvaluatesEveryWindowThePushedSamplesComplete) {
  VadSession session = scripted().open_session();
  session.push({});
  EXPECT_TRUE(session.window_flags().empty());
  session.push(std::vector<float>(1000, 0.0f));
  EXPECT_EQ(session.window_flags().size(), 1u);
  EXPECT_EQ(session.pending_samples(), 488u);
  session.push(std::vector<float>(24, 0.0f));
  EXPECT_EQ(session.window_flags().size(), 2u);
  EXPECT_EQ(session.pending_samples(), 0u);
  session.push(std::vector<float>(3 * 512 + 7, 0.0f));
  EXPECT_EQ(session.window_flags().size(), 5u);
  EXPECT_EQ(session.pending_samples(), 7u);
}

// Exactly 0.5 is not speech, and neither is NaN, because any ordered comparison with it is false.
// The single window at 0.5001 is enough for speech_detected.
TEST(VadSession, SpeechIsAProbabilityStrictlyAboveOneHalf) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  VadSession session = scripted().open_session();
  session.push(recording(4, 0, {{0, 0.5f}, {1, 0.5001f}, {2, nan}, {3, 0.4999f}}));
  EXPECT_EQ(session.window_flags(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(session.speech_detected());
}

// A failure errs towards keeping audio: the window is flagged as speech, while the recurrent state
// stays as the last successful window left it.
TEST(VadSession, AFailedWindowCountsAsSpeechAndKeepsTheState) {
  VadSession session = scripted().open_session();
  session.push(recording(2, 0, {}));
  // Two successful windows raised each state value from 0 to 2. The same value after the failure
  // shows that nothing was added or reset.
  ASSERT_EQ(session.state()[0], 2.0f);
  ::testing::internal::CaptureStderr();
  session.push(recording(1, 0, {{0, kFail}}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine] VAD predict error: scripted failure\n");
  EXPECT_EQ(session.window_flags(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(session.speech_detected());
  EXPECT_EQ(session.state()[0], 2.0f);
}

TEST(VadSession, ContextIsTheLastSamplesOfThePreviousWindow) {
  // The probability of the second window is its context's first value: the
  // sample 448 of the first window.
  class ContextProbe final : public Predictor {
   public:
    std::unique_ptr<Scratch> make_scratch() const override { return std::make_unique<Scratch>(); }
    onnx::Status predict(Scratch&, std::span<const float, kModelInputSamples> input,
                         std::span<const float, kStateValues>, float& probability,
                         std::span<float, kStateValues>) const override {
      probability = input[0];
      return {};
    }
  };
  VadSession session = VadEngine(std::make_shared<ContextProbe>()).open_session();
  std::vector<float> samples(2 * kWindowSamples, 0.0f);
  // With 512-sample windows and 64 samples of context this is index 448, the oldest sample that
  // the second window still sees.
  samples[kWindowSamples - kContextSamples] = 0.9f;
  session.push(samples);
  // The first window is false because its context is still zeros; the second sees the 0.9 placed
  // above.
  EXPECT_EQ(session.window_flags(), (std::vector<bool>{false, true}));
}

struct TrimCase {
  const char* name;
  std::size_t windows;
  std::size_t tail;
  // Indices of the windows scripted with a probability of 0.9; the others get 0.
  std::vector<std::size_t> speech;
  std::size_t recording_length;  // 0: the pushed samples
  // Positions in samples, with end exclusive.
  std::size_t start, end;        // expected span; equal: empty result
};

// The expected spans keep two windows before the first speech window and three after the last,
// clamped to the complete windows. Speech in window 5 gives windows 3 to 8, samples 1536 to 4608;
// speech in window 19 would end at window 23 but stops at 20. In the last case the span would
// start at 4096, beyond the 1000 samples given, so the recording is returned whole.
TEST(VadSession, TrimsToTheSpanAroundTheSpeech) {
  const std::vector<TrimCase> cases{
      {"speech in window 5", 20, 100, {5}, 0, 1536, 4608},
      {"speech in window 0 starts at 0", 20, 0, {0}, 0, 0, 2048},
      {"speech in window 1 starts at 0", 20, 0, {1}, 0, 0, 2560},
      {"speech in the last window drops the partial window", 20, 100, {19}, 0, 17 * 512, 20 * 512},
      {"silence between speech stays", 20, 0, {3, 12}, 0, 512, 16 * 512},
      {"no speech gives nothing", 20, 100, {}, 0, 0, 0},
      {"fewer than 512 samples give nothing", 0, 511, {}, 0, 0, 0},
      {"a recording shorter than the span is kept whole", 20, 0, {10}, 1000, 0, 1000},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::size_t, float>> probabilities;
    for (std::size_t w : c.speech) probabilities.emplace_back(w, 0.9f);
    const std::vector<float> pushed = recording(c.windows, c.tail, probabilities);
    VadSession session = scripted().open_session();
    session.push(pushed);
    // The recording handed to trim_audio may be shorter than what was pushed, so its length is
    // chosen separately from the detector's input.
    const std::span<const float> whole =
        c.recording_length ? std::span(pushed).first(c.recording_length) : std::span<const float>(pushed);
    const std::vector<float> trimmed = session.trim_audio(whole);
    EXPECT_EQ(trimmed, std::vector<float>(whole.begin() + c.start, whole.begin() + c.end));
  }
}

// The second session is opened after the first has processed audio, so any state kept in the
// shared engine would show up as a non-zero start or as different results.
TEST(VadSession, NewSessionsOfTheModelStartFromZero) {
  auto engine = VadEngine::try_load(embedded_model());
  ASSERT_TRUE(engine) << engine.error();
  std::vector<float> tone(8 * kWindowSamples);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.07f * static_cast<float>(i));

  VadSession first = engine->open_session();
  first.push(tone);
  VadSession second = engine->open_session();
  for (float v : second.state()) ASSERT_EQ(v, 0.0f);
  second.push(tone);
  EXPECT_EQ(second.window_flags(), first.window_flags());
  // Exact equality is intended here: the same input through the same kernels must give identical
  // floats, so no tolerance is needed.
  EXPECT_TRUE(std::equal(second.state().begin(), second.state().end(), first.state().begin()));
}

TEST(VadSession, SessionsOnSeveralThreadsShareOneEngine) {
  auto engine = VadEngine::try_load(embedded_model());
  ASSERT_TRUE(engine) << engine.error();
  std::vector<float> tone(12 * kWindowSamples);
  // The remainder applies to i squared, so the phase jumps irregularly instead of giving a steady
  // tone; at i = 89 it wraps from 7921 to 2.
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.011f * static_cast<float>(i * i % 7919));
  // The single-threaded result is computed first and serves as the expected value for every
  // thread.
  VadSession alone = engine->open_session();
  alone.push(tone);

  std::vector<VadSession> sessions;
  // All sessions are added before a thread starts, because the threads hold references into this
  // vector and a later reallocation would invalidate them.
  for (int t = 0; t < 4; ++t) sessions.push_back(engine->open_session());
  std::vector<std::thread> threads;
  for (auto& session : sessions) {
    threads.emplace_back([&session, &tone] {
      // The 6144 samples go in as eight pieces of 700 and a last one of 544, while the reference
      // session took them in one push, so the split must not matter either.
      for (std::size_t at = 0; at < tone.size(); at += 700)
        session.push(std::span(tone).subspan(at, std::min<std::size_t>(700, tone.size() - at)));
    });
  }
  // Joining comes before the comparison, so that no session is read while its thread is still
  // writing to it.
  for (auto& thread : threads) thread.join();
  for (const auto& session : sessions) {
    EXPECT_EQ(session.window_flags(), alone.window_flags());
    EXPECT_TRUE(std::equal(session.state().begin(), session.state().end(), alone.state().begin()));
  }
}

}  // namespace
}  // namespace murmurine::vad
