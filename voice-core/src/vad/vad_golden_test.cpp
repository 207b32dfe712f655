// The detector against reference outputs of ONNX Runtime for the same model
// (tests/data/vad-golden, format in its README).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/s16_samples.h"
#include "vad/model_data.h"
#include "vad/onnx/dense.h"
#include "vad/onnx/runtime.h"
#include "vad/vad.h"

namespace murmurine::vad {
namespace {

using onnx::DType;
using onnx::Isa;
using onnx::Tensor;
using onnx::TensorInfo;

// An absolute bound, unlike the one for states below. It is tight enough that a match says more
// than agreement on the 0.5 decision, which is checked separately.
constexpr double kProbabilityTolerance = 1e-4;
// States are compared relative to their size (|c| reaches about 30): float
// rounding in a different summation order grows along the recurrence, to
// about 8e-5 on a cell value of 3.9 after 20 windows of silence.
constexpr double kStateTolerance = 1e-4;

std::string golden(const std::string& name) { return std::string(MURMURINE_TEST_DATA_DIR) + "/vad-golden/" + name; }

// The failed open is reported with EXPECT because gtest's fatal ASSERT macros need a function
// returning void. Execution therefore goes on with an empty vector, and the size checks in the
// tests stop the comparison.
std::vector<char> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
std::vector<T> read_values(const std::string& path) {
  // The file is taken as raw values in the machine's own byte order. Copying with memcpy avoids
  // reading T through a char buffer, and the integer division drops trailing bytes that do not
  // fill a whole T.
  std::vector<char> bytes = read_bytes(path);
  std::vector<T> values(bytes.size() / sizeof(T));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

std::vector<double> read_probabilities(const std::string& path) {
  std::ifstream in(path);
  std::vector<double> values;
  // Reading stops at the first token that is not a number, so a damaged file yields a shorter
  // list, which the comparison with the window count then reports.
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// Runs one window after another as the reference did, through the plan the
// sessions use, recording each probability and state.
struct Stream {
  std::vector<float> probabilities;
  std::vector<std::vector<float>> states;
};

// Each model input holds 576 samples: 64 carried over from the previous window, then 512 new ones.
// The loop keeps both that context and the 256 recurrent state values itself, so a mistake in
// VadSession cannot hide here.
Stream stream_through_program(const std::vector<float>& samples) {
  auto runtime = onnx::Runtime::load(embedded_model());
  EXPECT_TRUE(runtime) << runtime.error();
  // The order must match the pointer list passed to run: samples, state, then sample rate. The
  // empty shape makes the rate a scalar.
  const std::vector<TensorInfo> infos{{DType::Float, {1, 576}}, {DType::Float, {2, 1, 128}}, {DType::Int64, {}}};
  auto program = (*runtime)->program_for(infos);
  EXPECT_TRUE(program) << program.error();
  onnx::Workspace ws = (*program)->make_workspace();
  // A stream starts with 64 zeros as context and an all-zero state, so the first window has no
  // history.
  std::vector<float> input(576, 0.0f), state(256, 0.0f);
  const int64_t sr = 16000;
  Stream result;
  // A trailing partial window is left out: 1300 samples give windows at 0 and 512, and the loop
  // ends at 1024 because 1536 exceeds 1300.
  for (std::size_t w = 0; w + 512 <= samples.size(); w += 512) {
    std::copy(samples.begin() + w, samples.begin() + w + 512, input.begin() + 64);
    const std::vector<const void*> in{input.data(), state.data(), &sr};
    onnx::Status status = (*program)->run(ws, in);
    EXPECT_TRUE(status) << status.error();
    result.probabilities.push_back(static_cast<const float*>(ws.output(0))[0]);
    // The new state is copied over the old one in place, so state.data() remains valid as the
    // input of the next run, and the workspace can be reused for it.
    std::memcpy(state.data(), ws.output(1), 256 * sizeof(float));
    result.states.push_back(state);
    // This must follow the run, since it overwrites the context just used. Samples 512 to 575 move
    // to positions 0 to 63, ready for the next window.
    std::copy(input.end() - 64, input.end(), input.begin());
  }
  return result;
}

// An ASSERT here leaves this helper but not the calling test. It stops at the first value out of
// bounds, so one diverging state does not print up to 256 failures.
void expect_state_near(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // The bound does not shrink below the tolerance itself: an expected 0.2 allows 1e-4, while an
    // expected -30 allows 3e-3.
    const double bound = kStateTolerance * std::max(1.0, std::abs(double(expected[i])));
    ASSERT_NEAR(actual[i], expected[i], bound) << what << ", value " << i;
  }
}

class VadGolden : public ::testing::TestWithParam<Isa> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the unsupported kernels are not selected and the test body
    // does not run.
    if (GetParam() == Isa::Avx2Fma && onnx::best_isa() != Isa::Avx2Fma) GTEST_SKIP() << "no AVX2+FMA here";
    onnx::set_active_isa(GetParam());
  }
  // The selected instruction set is not held by the fixture, so it would carry over into later
  // tests if it were not put back to the best one.
  void TearDown() override { onnx::set_active_isa(onnx::best_isa()); }
};

TEST_P(VadGolden, EveryWindowAndFinalStateOfEveryCaseMatchTheReference) {
  for (const std::string name : {"silence_20w", "speech_20w", "noise_20w", "mixed_100w"}) {
    SCOPED_TRACE(name);
    const std::vector<float> samples = murmurine::testing::read_s16_samples(golden(name + ".s16"));
    const std::vector<double> expected = read_probabilities(golden(name + ".probs.txt"));
    const std::vector<float> final_state = read_values<float>(golden(name + ".final_state.f32"));
    // One reference probability is expected per full window. A mismatch ends the whole test,
    // including the cases still to come in the loop.
    ASSERT_EQ(expected.size(), samples.size() / 512);

    const Stream stream = stream_through_program(samples);
    ASSERT_EQ(stream.probabilities.size(), expected.size());
    for (std::size_t w = 0; w < expected.size(); ++w) {
      EXPECT_NEAR(stream.probabilities[w], expected[w], kProbabilityTolerance) << "window " << w;
      // The decision is compared as well, because two values within the tolerance can fall on
      // opposite sides: 0.50004 and 0.49998 pass the check above but fail here.
      EXPECT_EQ(stream.probabilities[w] > 0.5f, expected[w] > 0.5) << "window " << w;
    }
    expect_state_near(stream.states.back(), final_state, "final state");

    // The session pushed in uneven pieces gives the same decisions and state.
    auto engine = VadEngine::try_load(embedded_model());
    ASSERT_TRUE(engine) << engine.error();
    VadSession session = engine->open_session();
    for (std::size_t at = 0; at < samples.size();) {
      // The piece length depends on the position, giving 100, 200, 400, 800, 623 and so on. Pieces
      // are thus both shorter and longer than a 512-sample window, and their ends fall at changing
      // offsets inside it.
      const std::size_t piece = std::min<std::size_t>(samples.size() - at, 100 + at % 977);
      session.push(std::span(samples).subspan(at, piece));
      at += piece;
    }
    std::vector<bool> expected_flags;
    // The flags come from the reference probabilities, not from the stream above, so the session
    // is checked against the reference directly.
    for (double p : expected) expected_flags.push_back(p > 0.5);
    EXPECT_EQ(session.window_flags(), expected_flags);
    expect_state_near({session.state().begin(), session.state().end()}, final_state, "session state");
  }
}

// Comparing after each window shows where a divergence begins, which a comparison of the final
// state alone cannot.
TEST_P(VadGolden, StateAfterEverySpeechWindowMatchesTheReference) {
  const std::vector<float> states = read_values<float>(golden("speech_20w.states.f32"));
  const Stream stream = stream_through_program(murmurine::testing::read_s16_samples(golden("speech_20w.s16")));
  ASSERT_EQ(states.size(), stream.states.size() * 256);
  for (std::size_t w = 0; w < stream.states.size(); ++w) {
    // The file holds the states back to back, 256 floats each, so window 3 occupies values 768 to
    // 1023.
    expect_state_near(stream.states[w], {states.begin() + w * 256, states.begin() + (w + 1) * 256},
                      "window " + std::to_string(w));
  }
}

// Goes through Runtime::run with owned tensors instead of a program and workspace, and covers a
// batch size that streaming does not use.
TEST_P(VadGolden, BatchOfTwoMatchesTheReference) {
  std::ifstream json_file(golden("branches.json"));
  // Plain auto copies the member out of the parsed document, which is a temporary destroyed at the
  // end of this statement.
  const auto reference = nlohmann::json::parse(json_file)["batch2"];
  auto runtime = onnx::Runtime::load(embedded_model());
  ASSERT_TRUE(runtime) << runtime.error();

  std::vector<Tensor> inputs;
  inputs.emplace_back(TensorInfo{DType::Float, {2, 576}});
  const std::vector<float> batch = read_values<float>(golden("batch2_input.f32"));
  // Must hold before the memcpy, which reads as many bytes as the tensor has, not as many as the
  // file supplied.
  ASSERT_EQ(batch.size(), 2u * 576);
  std::memcpy(inputs[0].raw(), batch.data(), inputs[0].bytes());
  // The batch is the middle dimension of the state, whereas it is the first dimension of the
  // samples.
  inputs.emplace_back(TensorInfo{DType::Float, {2, 2, 128}});
  inputs.push_back(Tensor::scalar_i64(16000));

  auto outputs = (*runtime)->run(inputs);
  ASSERT_TRUE(outputs) << outputs.error();
  ASSERT_EQ(outputs->size(), 2u);
  EXPECT_EQ((*outputs)[0].shape(), reference["outputDims"].get<std::vector<int64_t>>());
  EXPECT_EQ((*outputs)[1].shape(), reference["stateNDims"].get<std::vector<int64_t>>());
  const auto probabilities = reference["output"].get<std::vector<double>>();
  for (std::size_t i = 0; i < probabilities.size(); ++i) {
    EXPECT_NEAR((*outputs)[0].f32()[i], probabilities[i], kProbabilityTolerance);
  }
  // The reference keeps just the leading state values, so the comparison covers that prefix and
  // takes its length from the array.
  const auto first4 = reference["stateN_first4"].get<std::vector<double>>();
  expect_state_near({(*outputs)[1].f32(), (*outputs)[1].f32() + first4.size()},
                    std::vector<float>(first4.begin(), first4.end()), "batch state");
}

// Each test runs once per kernel set. The lambda supplies the readable suffix of the test name,
// which gtest requires to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Kernels, VadGolden, ::testing::Values(Isa::Portable, Isa::Avx2Fma),
                         [](const auto& info) { return info.param == Isa::Portable ? "Portable" : "Avx2Fma"; });

}  // namespace
}  // namespace murmurine::vad
