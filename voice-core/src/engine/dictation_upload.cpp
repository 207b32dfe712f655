/*
 * Turns the samples of a finished capture into one multipart POST, and what comes back into one
 * event. upload_recording runs on the calling thread and goes step by step: length check, M4A
 * encoding, the Processing event, slot reads, the exchange. make_form builds the body from the
 * context, and report_answer maps status and body to an event. Past the length check, each path
 * ends in one result event, also when encoding fails or no key is set. No state is kept between
 * calls; the slots in the context are shared with the engine.
 */
#include "engine/dictation_upload.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

#include "audio/m4a/encoder.h"
#include "common/build_settings.h"
#include "common/log.h"
#include "http/client.h"
#include "http/status_line.h"
#include "http/time_out.h"

namespace murmurine::engine {
namespace {

constexpr std::chrono::seconds kUploadTimeOut{60};

void emit_error(const UploadContext& context, std::string text) {
  context.emit(events::EngineEvent::text(events::EventKind::Error, std::move(text)));
}

// At 16000 samples a second, 8000 samples give 0.5 and so 1, and 16001 give just over 1 and so 2.
// With the minimum length checked first, the result is at least 1.
std::uint64_t whole_seconds_rounded_up(std::size_t samples) {
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(samples) / 16000.0));
}

std::vector<http::FormPart> make_form(const UploadContext& context, std::uint64_t duration, audio::m4a::Bytes m4a) {
  const bool dictation = context.mode == RequestMode::Dictation;
  std::vector<http::FormPart> form;
  form.push_back({"mode", dictation ? "dictation" : "assistant"});
  form.push_back({"audio_duration_secs", std::to_string(duration)});
  form.push_back({"audio", std::string(m4a.begin(), m4a.end()), "audio.m4a", "audio/mp4"});
  if (context.language) form.push_back({"language", *context.language});
  if (context.screenshot) {
    form.push_back({"screenshot", std::string(context.screenshot->begin(), context.screenshot->end()), "screenshot.jpg",
                    "image/jpeg"});
  }
  // Both choices are fields of the same type, so this refers to the field itself and copies
  // nothing. The text that belongs to the other mode is left out even when set.
  const std::optional<std::string>& context_text = dictation ? context.clipboard : context.selected_text;
  if (context_text && !context_text->empty())
    form.push_back({dictation ? "clipboard" : "selected_text", *context_text});
  return form;
}

void report_answer(const UploadContext& context, const http::Answer& answer) {
  // Must stay ahead of the general failure test, which would otherwise report 401 as a server
  // error.
  if (answer.status == 401) {
    context.emit(events::EngineEvent::signal(events::EventKind::AuthSessionExpired));
  } else if (!http::is_success(answer.status)) {
    emit_error(context, "Server error (" + http::status_line(answer.status) + "): " + answer.body);
  } else if (context.mode == RequestMode::Assistant) {
    context.emit(events::EngineEvent::text(events::EventKind::AssistantResponse, answer.body));
  } else {
    // With exceptions off, a malformed body gives a discarded value. That is no object, so it ends
    // in the invalid-response branch below.
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, /*allow_exceptions=*/false);
    if (body.is_object() && body.contains("text") && body["text"].is_string()) {
      context.emit(events::EngineEvent::text(events::EventKind::FinalTranscription, body["text"].get<std::string>()));
    } else {
      emit_error(context, "Invalid dictation response from server");
    }
  }
}

}  // namespace

void upload_recording(std::span<const float> audio, const UploadContext& context) {
  if (audio.size() < kMinimumUploadSamples) {
    log_line("[Murmurine] Audio too short (" + std::to_string(audio.size()) + " samples), discarding");
    return;
  }

  audio::m4a::EncodeResult encoded = audio::m4a::encode_m4a_16k_mono(audio);
  if (!encoded) {
    emit_error(context, "M4A encoding failed: " + encoded.error());
    return;
  }
  audio::m4a::Bytes m4a = std::move(*encoded);
  const std::uint64_t duration = whole_seconds_rounded_up(audio.size());
  log_line("[Murmurine] Audio encoded: " + std::to_string(duration) + "s, " + std::to_string(m4a.size()) +
           " bytes M4A");

  context.emit(events::EngineEvent::state(events::EngineState::Processing));

  // Read only now, so that values set while the user was speaking apply.
  const std::string base_url = context.base_url_slot->copy().value_or(settings::default_api_base_url());
  const std::optional<std::string> device_key = context.device_key_slot->copy();
  if (!device_key) {
    context.emit(events::EngineEvent::signal(events::EventKind::AuthSessionExpired));
    return;
  }

  // make_form takes over the encoded bytes, so m4a must not be read after this.
  const http::Request request{
      .method = "POST",
      .url = base_url + "/v1/dictation",
      .device_key = device_key,
      .form = make_form(context, duration, std::move(m4a)),
      .time_out = http::time_out(kUploadTimeOut),
      .time_out_scope = http::TimeOutScope::WholeExchange,
  };
  // An empty optional means that no client was built. Otherwise the variant tells a failed
  // exchange from an answer of whatever status.
  const std::optional<http::Outcome> outcome = http::exchange(request);
  if (!outcome) {
    emit_error(context, "Network error: HTTP client could not be built");
  } else if (const auto* no_answer = std::get_if<http::NoAnswer>(&*outcome)) {
    emit_error(context, "Network error: " + no_answer->description);
  } else {
    report_answer(context, std::get<http::Answer>(*outcome));
  }
}

}  // namespace murmurine::engine
