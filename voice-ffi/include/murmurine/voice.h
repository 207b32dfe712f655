/*
 * Murmurine voice engine: the C interface.
 *
 * The application creates one engine, registers one event callback, and drives
 * captures, settings and server requests through the functions below. Results
 * never come back as return values: they arrive later as VoiceEvent records,
 * delivered to the callback on engine threads.
 *
 * Text conventions for every function:
 * - Text arguments are NUL-terminated UTF-8, read during the call and copied;
 *   the caller may release them as soon as the call returns. A text that is not
 *   valid UTF-8 is replaced by the function's substitute (listed with each
 *   function); it is never an error. NULL is accepted only where stated.
 * - Texts returned by the engine are owned by the caller and released only with
 *   voice_string_free.
 * - The text of an event record belongs to the engine and is valid only while
 *   the callback runs.
 *
 * Calls on one handle are not serialised by the engine: make them one at a
 * time. The analytics functions may be called from any thread at any time.
 */
#ifndef MURMURINE_VOICE_H
#define MURMURINE_VOICE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VOICE_API __attribute__((visibility("default")))
#else
#define VOICE_API
#endif

/* Opaque engine handle, from voice_engine_create to voice_engine_destroy. */
typedef struct VoiceEngine VoiceEngine;

/* Event kinds (VoiceEvent.kind). Numbers not listed are reserved and never
 * raised. A kind not marked otherwise carries a text. */
enum {
  VOICE_EVENT_STATE_CHANGED = 0,         /* value: 0 idle, 1 listening, 2 processing (3 error: never raised) */
  VOICE_EVENT_PARTIAL_TRANSCRIPTION = 1, /* text; never raised */
  VOICE_EVENT_FINAL_TRANSCRIPTION = 2,   /* text */
  VOICE_EVENT_AUDIO_LEVEL = 3,           /* value: 0.0 to 1.0 */
  VOICE_EVENT_AUDIO_SPECTRUM = 4,        /* bands, band_count = 24 */
  VOICE_EVENT_ERROR = 5,                 /* text */
  VOICE_EVENT_ASSISTANT_RESPONSE = 6,    /* text */
  VOICE_EVENT_AUTH_SESSION_EXPIRED = 8,  /* none */
  VOICE_EVENT_AUTH_SUCCESS = 9,          /* text */
  VOICE_EVENT_AUTH_FAILURE = 10,         /* text */
  VOICE_EVENT_CLAIMS_REFRESHED = 11,     /* text */
  VOICE_EVENT_LOGGED_OUT = 12,           /* none */
  VOICE_EVENT_DICTIONARY_LOADED = 14,    /* text */
  VOICE_EVENT_DICTIONARY_ENTRY_ADDED = 15,
  VOICE_EVENT_DICTIONARY_ENTRY_DELETED = 16,
  VOICE_EVENT_DICTIONARY_ERROR = 17,
  VOICE_EVENT_HISTORY_LOADED = 20,
  VOICE_EVENT_HISTORY_ERROR = 21,
  VOICE_EVENT_PREFERENCES_LOADED = 22,
  VOICE_EVENT_PREFERENCE_SAVED = 23,
  VOICE_EVENT_PREFERENCE_DELETED = 24,
  VOICE_EVENT_PREFERENCE_TOGGLED = 25,
  VOICE_EVENT_PREFERENCES_ERROR = 26,
  VOICE_EVENT_ACTIONS_LOADED = 27,
  VOICE_EVENT_ACTIONS_ERROR = 28,
  VOICE_EVENT_FEEDBACK_SUBMITTED = 29, /* none */
  VOICE_EVENT_FEEDBACK_ERROR = 30,
  VOICE_EVENT_STATS_LOADED = 31,
  VOICE_EVENT_DAILY_STATS_LOADED = 32,
  VOICE_EVENT_STATS_ERROR = 33,
  VOICE_EVENT_VOCAB_LOADED = 34,
  VOICE_EVENT_VOCAB_ENTRY_ADDED = 35,
  VOICE_EVENT_VOCAB_ENTRY_DELETED = 36,
  VOICE_EVENT_VOCAB_ERROR = 37
};

#define VOICE_SPECTRUM_BANDS 24

/*
 * One event, 128 bytes with 8-byte alignment; the layout is part of the interface.
 * - kind: the kind number above.
 * - text: UTF-8 text of the kinds that carry one; NULL for the other kinds and
 *   when the text would contain a NUL byte. Valid only during the callback.
 * - value: kind 0, the state number as a float; kind 3, the level; else 0.0.
 * - bands, band_count: kind 4, the 24 spectrum values and 24; else zeros and 0.
 * - capture: the identity of the capture that raised the event, for every
 *   event of a capture (its states, levels, spectra, result or error, and the
 *   session-expired event of its upload); 0 for every other event. Each
 *   engine numbers its captures from 1 in the order they start, so the
 *   listening event that a start delivers names the new capture, and a late
 *   event of an earlier capture can be told from the newer capture's own.
 */
typedef struct VoiceEvent {
  uint32_t kind;
  const char* text;
  float value;
  float bands[VOICE_SPECTRUM_BANDS];
  uint32_t band_count;
  uint32_t capture;
} VoiceEvent;

/*
 * The event callback.
 * When: once per event, in the order each engine thread raises them; calls
 * never overlap, since the engine holds its callback lock during each one.
 * Thread: the engine thread that raised the event (a capture, watchdog or
 * request thread), or the caller's own thread for the state events raised
 * inside voice_engine_start_capture, voice_engine_cancel_capture and a
 * voice_engine_stop_capture that turns into a cancel or finds no watchdog
 * thread, and for a request's failure when no request thread could start.
 * Ownership: `event` and its text are valid only during the call; copy what
 * you keep. `context` is the pointer given at registration, unchanged.
 * Must not: call voice_engine_set_event_callback or the capture functions (the
 * lock is not re-entrant). Return quickly, e.g. by posting to a main queue.
 */
typedef void (*VoiceEventCallback)(const VoiceEvent* event, void* context);

/* ---- Lifecycle and text release ---------------------------------------- */

/*
 * Creates the engine: reads config.json (defaults when absent or damaged) and
 * loads the voice-activity model (the engine works on without it).
 * Thread: any; the model loads on the calling thread.
 * Ownership: the handle is the caller's until voice_engine_destroy.
 * Returns: a handle, never NULL.
 */
VOICE_API VoiceEngine* voice_engine_create(void);

/*
 * Releases the engine and returns at once: a listening capture's microphone
 * stops and its recording is discarded without an event; threads the engine
 * started (uploads, requests) are not waited for and may still call the
 * callback, so its context must stay valid. Settings are not saved again.
 * Thread: the caller's, after every other call on the handle has returned;
 * not from inside the callback.
 * Ownership: takes the handle, which is invalid afterwards. NULL does nothing.
 */
VOICE_API void voice_engine_destroy(VoiceEngine* engine);

/*
 * The engine's version, "0.1.0".
 * Thread: any.
 * Ownership: a new text, never NULL; release with voice_string_free.
 */
VOICE_API char* voice_engine_version(void);

/*
 * Frees a text returned by voice_config_get or voice_engine_version.
 * Thread: any.
 * Ownership: takes the text; no other pointer, none twice. NULL does nothing.
 */
VOICE_API void voice_string_free(char* text);

/* ---- Callback registration --------------------------------------------- */

/*
 * Installs the event callback, replacing any earlier one; a delivery in
 * progress on another thread finishes first. Events raised before the first
 * registration are dropped. There is no way to remove a callback.
 * Thread: not from inside the callback.
 * Ownership: `context` is passed back unchanged and must outlive every engine
 * thread (keep it for the life of the process). `callback` must not be NULL.
 */
VOICE_API void voice_engine_set_event_callback(VoiceEngine* engine, VoiceEventCallback callback, void* context);

/* ---- Engine settings (config.json) -------------------------------------- */

/*
 * The settings as compact JSON with the keys launch_at_login, activation_mode,
 * appearance_mode, sound_effect_style, input_device_id, input_language,
 * screen_capture_enabled, shortcut_push_to_talk, shortcut_toggle,
 * shortcut_assistant, in that order (an empty text should the settings ever
 * hold a NUL byte).
 * Thread: the caller's, one call at a time per handle.
 * Ownership: a new text, never NULL; release with voice_string_free.
 */
VOICE_API char* voice_config_get(VoiceEngine* engine);

/*
 * Setters: each changes one setting and saves config.json on the calling
 * thread; a failed save is reported on standard error only and the new value
 * stays in force. Texts are stored unchanged and compared exactly (case and
 * length).
 * Thread: the caller's, one call at a time per handle.
 * Ownership: texts are copied during the call.
 * Bad input: no text may be NULL; invalid UTF-8 takes the substitute given.
 */
/* "push_to_talk", "voice_activated", anything else "toggle" (invalid: "toggle"). */
VOICE_API void voice_config_set_activation_mode(VoiceEngine* engine, const char* mode);
/* "light", "dark", anything else "auto" (invalid: "auto"). */
VOICE_API void voice_config_set_appearance(VoiceEngine* engine, const char* appearance);
/* The PulseAudio source name that later captures record from while it is
 * present; empty: the default input (invalid: empty). */
VOICE_API void voice_config_set_input_device(VoiceEngine* engine, const char* device_id);
/* The fallback dictation language; empty means none (invalid: empty). */
VOICE_API void voice_config_set_input_language(VoiceEngine* engine, const char* language);
VOICE_API void voice_config_set_launch_at_login(VoiceEngine* engine, bool enabled);
VOICE_API void voice_config_set_screen_capture(VoiceEngine* engine, bool enabled);
/* which: "push_to_talk", "toggle" or "assistant"; another which changes and
 * saves nothing (invalid: both empty). */
VOICE_API void voice_config_set_shortcut(VoiceEngine* engine, const char* which, const char* shortcut);
/* Stored unchanged (invalid: "gentle"). */
VOICE_API void voice_config_set_sound_effect_style(VoiceEngine* engine, const char* style);

/* ---- Session values ----------------------------------------------------- */

/*
 * Values kept for the life of the engine, never saved.
 * Thread: the caller's, one call at a time per handle.
 * Ownership: texts are copied during the call.
 * Bad input: NULL only where stated; invalid UTF-8 as stated with each.
 */

/* The base URL of the dictation upload, used unchanged even when empty
 * (invalid: empty); until it is first set the built-in default applies.
 * Other requests take their base URL as an argument. */
VOICE_API void voice_set_api_base_url(VoiceEngine* engine, const char* url);
/* The device key sent with server requests. NULL, empty or invalid clears it. */
VOICE_API void voice_set_cloud_device_key(VoiceEngine* engine, const char* key);
/* Identical to voice_set_cloud_device_key. */
VOICE_API void voice_auth_set_device_key(VoiceEngine* engine, const char* key);
/* Exactly "assistant" selects the assistant; anything else, invalid UTF-8
 * included, dictation. Takes effect at the next capture start. */
VOICE_API void voice_set_request_mode(VoiceEngine* engine, const char* mode);
/* The language of the next captures. NULL, empty or invalid clears it. */
VOICE_API void voice_set_session_language(VoiceEngine* engine, const char* language);
/* Accepted and discarded: the engine keeps no claims token. */
VOICE_API void voice_auth_set_claims_jwt(VoiceEngine* engine, const char* claims_jwt);

/* ---- Capture ------------------------------------------------------------ */

/*
 * Starts a capture: opens the configured input device (else the default
 * microphone) and records until a stop or cancel, raising
 * VOICE_EVENT_STATE_CHANGED (listening) before it returns, then level and
 * spectrum events while recording.
 * - screenshot, screenshot_length: a JPEG of the target window, sent with the
 *   audio; NULL or a length of 0 means none. Copied during the call.
 * - clipboard: sent with a dictation; selected_text: sent with an assistant
 *   request (the mode of voice_set_request_mode). NULL or invalid UTF-8 means
 *   none; an empty text is not sent.
 * Thread: not from inside the callback; the listening event is delivered on
 * the calling thread. Start, stop and cancel take an internal lock, so a stop
 * may come from another thread.
 * Returns: true when the capture started. False while a capture is listening,
 * when the microphone fails or when the system refuses the capture thread
 * ("Could not start the capture thread: <reason>"); one line
 * "[Murmurine FFI] start_capture error: ..." (or "... panicked" on an internal
 * failure) goes to standard error and no event is raised.
 */
VOICE_API bool voice_engine_start_capture(VoiceEngine* engine, const uint8_t* screenshot, uint32_t screenshot_length,
                                          const char* clipboard, const char* selected_text);

/*
 * Stops the listening capture and returns at once. On the capture's own
 * thread the recording is trimmed to its speech, encoded and uploaded:
 * VOICE_EVENT_STATE_CHANGED (processing) and one result event, or only an
 * error event when no speech was found, or nothing for audio under 0.5 s.
 * The idle state follows on a watchdog thread once that thread has ended;
 * when the system refuses the watchdog a thread, this call itself waits for
 * the capture to end and delivers the idle state before it returns.
 * Within 0.5 s of the start it cancels instead, delivering the idle state on
 * the calling thread before it returns (see below). Without a listening
 * capture: nothing.
 * Thread: not from inside the callback.
 */
VOICE_API void voice_engine_stop_capture(VoiceEngine* engine);

/*
 * Discards the listening capture: nothing is uploaded, and the idle state is
 * delivered on the calling thread before the function returns (it waits for
 * the capture thread, at most one 10 ms pause). Without a listening capture:
 * nothing.
 * Thread: not from inside the callback.
 */
VOICE_API void voice_engine_cancel_capture(VoiceEngine* engine);

/* ---- Server requests ---------------------------------------------------- */

/*
 * Every function below starts one request to the API server and returns at
 * once; it never waits for the network and returns nothing. The outcome
 * arrives later as exactly one event, on a request thread (at most 16 run at
 * once in the process; later requests wait for one):
 * - the success kind named with the function: its text is the server's answer
 *   body as text, unread by the engine, unless stated otherwise;
 * - or its failure kind, with "Network error: <the client's description>"
 *   when no answer came (unreachable, time-out, an empty or unusable base URL,
 *   a scheme other than http or https), else the function's failure text with
 *   the status, e.g. "Failed to load stats (404 Not Found)" or
 *   "(599 <unknown status code>)";
 * - or VOICE_EVENT_AUTH_SESSION_EXPIRED (no text) when the server answers 401,
 *   for every request that carries the device key except the sign-out.
 * When the system refuses to start any request thread, the failure event
 * ("Network error: no thread to make the request: <reason>") is delivered
 * on the calling thread before the function returns (dropped, after a line
 * on standard error, when that thread is inside the callback).
 * Requests that carry the device key (all but voice_auth_google_exchange) are
 * dropped, with no request and no event, while the engine holds no key; each
 * takes a copy of the key at the call. Nothing is retried or cancelled, and
 * events arrive in the order the answers do. An answer body larger than
 * 4 MiB, or one that cannot be read, counts as empty text.
 *
 * `base` is the API base URL, e.g. "https://api.example.com"; the path is
 * appended unchanged, so a base ending in "/" gives a doubled slash.
 * Identifiers in a path and query values are percent-encoded; an identifier
 * that is empty (invalid UTF-8 included) sends nothing, and the function's
 * failure event carries "<its failure text> (empty identifier)", e.g.
 * "Failed to delete entry (empty identifier)". JSON bodies are
 * compact with their members in ascending order of the names.
 * Thread: the caller's (one call at a time per handle, like every call).
 * Ownership: texts are copied during the call; none may be NULL unless
 * stated. Bad input: a text that is not valid UTF-8 is sent as the empty text
 * unless stated.
 */

/*
 * Exchanges the web sign-in's authorisation code for a device key: POST
 * /api/auth/google with {"code","machine_id","redirect_uri"} and no device key.
 * Success: VOICE_EVENT_AUTH_SUCCESS. Failure (401 included):
 * VOICE_EVENT_AUTH_FAILURE with the server's message (error.message, or error
 * when it is a text), else "Authentication failed (<status>)".
 */
VOICE_API void voice_auth_google_exchange(VoiceEngine* engine, const char* base, const char* code,
                                          const char* machine_id);
/*
 * A fresh claims token: GET /api/auth/claims. Success:
 * VOICE_EVENT_CLAIMS_REFRESHED. Failure: VOICE_EVENT_AUTH_FAILURE with the
 * server's message, else "Claims refresh failed (<status>)".
 */
VOICE_API void voice_auth_refresh_claims(VoiceEngine* engine, const char* base);
/*
 * Signs the device key out: POST /api/auth/logout, answer unread.
 * VOICE_EVENT_LOGGED_OUT follows whatever the outcome (within the 30 s
 * time-out); the key may be cleared right after the call.
 */
VOICE_API void voice_auth_logout(VoiceEngine* engine, const char* base);

/*
 * Statistics of a period ("today", "week", "month", "all"): GET
 * /v1/stats?period=, or /v1/stats/daily?period= broken down by day.
 * Success: VOICE_EVENT_STATS_LOADED or VOICE_EVENT_DAILY_STATS_LOADED.
 * Failure: VOICE_EVENT_STATS_ERROR, "Failed to load stats (<status>)" or
 * "Failed to load daily stats (<status>)". Bad input: an invalid period asks
 * for "month".
 */
VOICE_API void voice_fetch_stats(VoiceEngine* engine, const char* base, const char* period);
VOICE_API void voice_fetch_daily_stats(VoiceEngine* engine, const char* base, const char* period);
/*
 * One page of the request history: GET /v1/history?limit=N, then &cursor=
 * and &mode= when not empty. NULL cursor or mode: empty (the first page; every
 * mode). Success: VOICE_EVENT_HISTORY_LOADED. Failure:
 * VOICE_EVENT_HISTORY_ERROR, "Failed to load history (<status>)".
 */
VOICE_API void voice_fetch_history(VoiceEngine* engine, const char* base, const char* cursor, const char* mode,
                                   uint32_t limit);
/*
 * Feedback on an earlier answer: POST /v1/feedback with {"issue","request_id"}.
 * Success: VOICE_EVENT_FEEDBACK_SUBMITTED (no text; the answer is not read).
 * Failure: VOICE_EVENT_FEEDBACK_ERROR, "Failed to submit feedback (<status>)".
 */
VOICE_API void voice_submit_feedback(VoiceEngine* engine, const char* base, const char* request_id, const char* issue);

/*
 * Vocabulary words: GET /v1/dictionary, POST /v1/dictionary with {"word"},
 * DELETE /v1/dictionary/<id>. Success: VOICE_EVENT_VOCAB_LOADED,
 * VOICE_EVENT_VOCAB_ENTRY_ADDED, VOICE_EVENT_VOCAB_ENTRY_DELETED (text: the
 * id passed in; the answer is not read). Failure: VOICE_EVENT_VOCAB_ERROR,
 * "Failed to load vocabulary hints (<status>)", "Failed to add vocabulary
 * hint (<status>)", "Failed to delete vocabulary hint (<status>)".
 */
VOICE_API void voice_vocab_fetch(VoiceEngine* engine, const char* base);
VOICE_API void voice_vocab_add(VoiceEngine* engine, const char* base, const char* word);
VOICE_API void voice_vocab_delete(VoiceEngine* engine, const char* base, const char* id);

/*
 * Replacement rules: GET /v1/dictionary/replacements, POST with
 * {"match_text","replacement"}, DELETE /v1/dictionary/replacements/<id>.
 * Success: VOICE_EVENT_DICTIONARY_LOADED, VOICE_EVENT_DICTIONARY_ENTRY_ADDED,
 * VOICE_EVENT_DICTIONARY_ENTRY_DELETED (text: the id passed in). Failure:
 * VOICE_EVENT_DICTIONARY_ERROR, "Failed to load dictionary (<status>)",
 * "Failed to add entry (<status>)", "Failed to delete entry (<status>)".
 */
VOICE_API void voice_dictionary_fetch(VoiceEngine* engine, const char* base);
VOICE_API void voice_dictionary_add(VoiceEngine* engine, const char* base, const char* match_text,
                                    const char* replacement);
VOICE_API void voice_dictionary_delete(VoiceEngine* engine, const char* base, const char* id);

/*
 * Preferences: GET /v1/preferences, POST with {"key","value"}, DELETE
 * /v1/preferences/<id>, PATCH /v1/preferences/<id>/toggle with
 * {"enabled":true} or {"enabled":false}. Success:
 * VOICE_EVENT_PREFERENCES_LOADED, VOICE_EVENT_PREFERENCE_SAVED,
 * VOICE_EVENT_PREFERENCE_DELETED (text: the id passed in),
 * VOICE_EVENT_PREFERENCE_TOGGLED. Failure: VOICE_EVENT_PREFERENCES_ERROR,
 * "Failed to load preferences (<status>)", "Failed to save preference
 * (<status>)", "Failed to delete preference (<status>)", "Failed to toggle
 * preference (<status>)".
 */
VOICE_API void voice_fetch_preferences(VoiceEngine* engine, const char* base);
VOICE_API void voice_save_preference(VoiceEngine* engine, const char* base, const char* key, const char* value);
VOICE_API void voice_delete_preference(VoiceEngine* engine, const char* base, const char* id);
VOICE_API void voice_toggle_preference(VoiceEngine* engine, const char* base, const char* id, bool enabled);

/*
 * Voice actions: GET /v1/actions. Success: VOICE_EVENT_ACTIONS_LOADED.
 * Failure: VOICE_EVENT_ACTIONS_ERROR, "Failed to load actions (<status>)".
 */
VOICE_API void voice_fetch_actions(VoiceEngine* engine, const char* base);
/*
 * Switches an action: PUT /v1/actions/<id> with {"enabled":true|false}. A
 * success raises no event of its own: a list request follows (same base and
 * key as the switch) and its event arrives instead. Failure:
 * VOICE_EVENT_ACTIONS_ERROR, "Failed to toggle action (<status>): <answer body>".
 */
VOICE_API void voice_toggle_action(VoiceEngine* engine, const char* base, const char* id, bool enabled);

/* ---- Analytics ---------------------------------------------------------- */

/*
 * Product analytics through one process-wide client, created by the first
 * voice_engine_create and kept to the end of the process (destroying engines
 * does not end it); before it exists these functions do nothing. The client
 * keeps an anonymous identifier, the identified e-mail address and the
 * opening times in analytics_state.json in the engine's folder (private to
 * the user). Events are sent fire and forget on the request threads, with
 * the properties "surface" and "app_version" added; nothing is reported back.
 * Thread: any, at any time. Ownership: texts are copied during the call.
 */

/*
 * Sends one event. `event` NULL, empty or invalid UTF-8: nothing is sent.
 * `properties_json`: NULL or text that is not JSON gives {}, and so does a
 * value nested more than 64 arrays and objects deep; invalid UTF-8 is read
 * as "{}"; a value that is not an object is replaced by the fixed
 * properties alone; an object loses its "device_key" member.
 */
VOICE_API void voice_analytics_capture(const char* event, const char* properties_json);
/*
 * Ties later events to `email` (trimmed of white space) and sends "$identify"
 * when the address changes. NULL: nothing; invalid UTF-8 or blank: nothing.
 */
VOICE_API void voice_analytics_identify(const char* email);
/* Forgets the e-mail address and starts a new anonymous identifier. */
VOICE_API void voice_analytics_reset_identity(void);
/* Records an opening of the application and sends "app_opened" (and
 * "user_returned" on a new UTC day). */
VOICE_API void voice_analytics_track_app_opened(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* MURMURINE_VOICE_H */
