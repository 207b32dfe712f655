#include "reference_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

#include "api_routes.h"
#include "web_text.h"

namespace murmurine::reference {
namespace {

using nlohmann::json;

// Used both for the "exp" claim and for "expires_in" in the answers, so the two agree.
constexpr long long kClaimsLifetimeSecs = 3600;

// One API request as the handlers see it, and their answer.
struct Exchange {
  // A reference to httplib's request, so an Exchange must not outlive the handle() call that made
  // it.
  const httplib::Request& request;
  std::string body;
  std::string email{};       // the signed-in account; empty on the sign-in routes
  std::string device_key{};  // as sent
  // A handler that sets neither status nor answer replies 200 with an empty object, as logout and
  // feedback do.
  int status = 200;
  json answer = json::object();
};

using Handler = std::function<void(ReferenceStore&, Exchange&)>;

long long now_unix() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Always in UTC. The buffer holds 31 characters and the NUL; the default format needs 20, and
// daily_stats() passes a shorter one for the date alone.
std::string iso_time(long long unix_time, const char* format = "%Y-%m-%dT%H:%M:%SZ") {
  const std::time_t time = unix_time;
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

std::string random_token() {
  std::random_device random;
  std::ostringstream hex;
  // Four random numbers in hexadecimal, joined without zero padding, so the length of a token can
  // vary.
  for (int i = 0; i < 4; ++i) hex << std::hex << random();
  return hex.str();
}

// An unsigned token whose claims name the account: the program reads the
// claims and checks nothing else.
std::string claims_token(const json& account, const std::string& email, const std::string& machine_id) {
  const json header = {{"alg", "none"}, {"typ", "JWT"}};
  json claims = {{"sub", account["sub"]}, {"email", email}, {"exp", now_unix() + kClaimsLifetimeSecs}};
  // The claim is left out, rather than sent empty, when the program gave no machine identifier.
  if (!machine_id.empty()) claims["machine_id"] = machine_id;
  // The final dot ends the claims and leaves the third part, the signature, empty, as "alg":
  // "none" calls for.
  return base64url(header.dump()) + "." + base64url(claims.dump()) + ".";
}

// The decoded path segment at `index` (0 is the one after the first slash).
std::string segment(const std::string& path, std::size_t index) {
  // For "/v1/dictionary/w3" and index 2, start moves from 1 to 4 to 15, which yields "w3". The
  // path must have that many segments; the matched route sees to it.
  std::size_t start = 1;
  for (std::size_t i = 0; i < index; ++i) start = path.find('/', start) + 1;
  // In the last segment find() returns npos, and substr() cuts the resulting huge length down to
  // the end of the path.
  const std::string raw = path.substr(start, path.find('/', start) - start);
  // The segment is passed off as the value of a form field x, so that parse_form() does the
  // decoding.
  return parse_form("x=" + raw).at("x");
}

json body_json(const Exchange& exchange) {
  // With exceptions off, malformed text gives a discarded value, which is no object. Handlers
  // therefore see a bad body as an empty object, and text_member() then returns empty strings.
  json body = json::parse(exchange.body, nullptr, false);
  return body.is_object() ? body : json::object();
}

std::string text_member(const json& object, const char* key) {
  return object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

// Replaces whatever answer the handler had prepared. Callers must return afterwards, since nothing
// here ends the request.
void refuse(Exchange& exchange, int status, const std::string& message) {
  exchange.status = status;
  exchange.answer = {{"error", {{"message", message}}}};
}

// Lists of an account that the API adds to and deletes from by identifier.
Handler list_of(const char* list, const char* member) {
  // The handler keeps the bare pointers, so both names must outlive the table; the callers pass
  // string literals.
  return [list, member](ReferenceStore& store, Exchange& exchange) {
    exchange.answer = {{member, store.account(exchange.email)[list]}};
  };
}

// id_segment is the place of the identifier in the path: 2 in "/v1/dictionary/{id}", 3 in
// "/v1/dictionary/replacements/{id}".
Handler delete_from(const char* list, std::size_t id_segment) {
  return [list, id_segment](ReferenceStore& store, Exchange& exchange) {
    json& items = store.account(exchange.email)[list];
    const std::string id = segment(exchange.request.path, id_segment);
    for (auto item = items.begin(); item != items.end(); ++item) {
      if ((*item)["id"] == id) {
        // Erasing invalidates the iterator, so the loop must be left at once.
        items.erase(item);
        exchange.answer = {{"deleted", id}};
        return;
      }
    }
    refuse(exchange, 404, "No entry " + id);
  };
}

// The seconds since the start of `period` ("today", "week", "month"; "all"
// and anything else: everything).
long long period_start(const std::string& period) {
  // The result is a Unix time to compare with created_unix. "today" goes back to midnight UTC:
  // 1000000 % 86400 is 49600, so the start is 950400. "week" and "month" are windows of 7 and 30
  // days that end now, not calendar periods.
  const long long now = now_unix();
  if (period == "today") return now - now % 86400;
  if (period == "week") return now - 7 * 86400;
  if (period == "month") return now - 30 * 86400;
  return 0;
}

// The fallback stands in for a missing parameter only; one that is present but empty stays empty.
std::string query_value(const httplib::Request& request, const char* key, const std::string& fallback = {}) {
  return request.has_param(key) ? request.get_param_value(key) : fallback;
}

// Words are whatever whitespace separates, so several blanks in a row count as one break.
std::size_t word_count(const std::string& text) {
  std::istringstream words(text);
  return std::distance(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
}

// Figures of the history entries since `start`; time saved counts typing at
// 40 words a minute against the time spoken.
json stats_since(const json& history, long long start, const std::string& period) {
  long long dictations = 0, assistant = 0, words = 0;
  double seconds = 0;
  for (const json& entry : history) {
    if (entry["created_unix"].get<long long>() < start) continue;
    // Assistant requests add to their own count alone; their duration and words stay out of the
    // sums and so out of the time saved.
    if (entry["mode"] == "assistant") {
      ++assistant;
    } else {
      ++dictations;
      seconds += entry["duration_secs"].get<double>();
      words += entry.value("words", 0LL);
    }
  }
  // Forty words a minute is 1.5 seconds a word. 100 words spoken in 50 seconds save 150 - 50 = 100
  // seconds, and at 30 per hour that is about 0.83 in money_saved. Speech slower than typing
  // counts as 0, not as a loss.
  const double saved = std::max(0.0, double(words) * 1.5 - seconds);
  return {{"period", period},
          {"total_sessions", dictations + assistant},
          {"dictation_sessions", dictations},
          {"assistant_requests", assistant},
          {"dictation_seconds", seconds},
          {"words_dictated", words},
          {"time_saved_seconds", saved},
          {"money_saved", saved / 3600.0 * 30.0}};
}

// What the dictation request carried, said plainly.
std::string describe_upload(const std::vector<api::MultipartField>& fields) {
  // The map points into fields, which outlives it here. emplace() keeps the first of several
  // fields with the same name.
  std::map<std::string, const api::MultipartField*> by_name;
  for (const auto& field : fields) by_name.emplace(field.name, &field);
  auto text = [&](const char* name) { return by_name.count(name) ? by_name[name]->content : std::string(); };
  std::ostringstream said;
  said << "The reference server received " << (by_name.count("audio") ? by_name["audio"]->content.size() : 0)
       << " bytes of audio (" << text("audio_duration_secs") << " s)";
  if (!text("language").empty()) said << ", language \"" << text("language") << "\"";
  if (by_name.count("screenshot")) said << ", a screenshot of " << by_name["screenshot"]->content.size() << " bytes";
  if (!text("clipboard").empty()) said << ", clipboard text of " << text("clipboard").size() << " bytes";
  if (!text("selected_text").empty()) said << ", selected text of " << text("selected_text").size() << " bytes";
  said << ". It transcribes nothing.";
  return said.str();
}

void dictation(ReferenceStore& store, Exchange& exchange) {
  std::vector<api::MultipartField> fields;
  // Text fields such as "mode" come out of request.files as well as the audio and the screenshot,
  // so one list serves for both kinds.
  for (const auto& [name, file] : exchange.request.files) {
    fields.push_back({name, file.filename, file.content_type, file.content});
  }
  std::string mode = "dictation";
  double duration = 0;
  for (const auto& field : fields) {
    if (field.name == "mode") mode = field.content;
    // Text that is no number gives a duration of 0.
    if (field.name == "audio_duration_secs") duration = std::atof(field.content.c_str());
  }
  const std::string said = describe_upload(fields);
  // The request and the history entry get separate identifiers. Feedback names a request_id, which
  // the entry also stores.
  const std::string request_id = store.next_id("r");
  const bool assistant = mode == "assistant";
  const long long now = now_unix();
  // Both times come from the same now: created_at is for reading, while created_unix is what the
  // statistics filter and group by. The stored text is the description of the upload, and its
  // words are counted for dictations alone.
  const json entry = {{"id", store.next_id("h")},
                      {"request_id", request_id},
                      {"mode", assistant ? "assistant" : "dictation"},
                      {"output_text", said},
                      {"intent", assistant ? json("display") : json(nullptr)},
                      {"duration_secs", duration},
                      {"words", assistant ? 0 : word_count(said)},
                      {"created_at", iso_time(now)},
                      {"created_unix", now}};
  // history_page() hands out entries in stored order, so inserting at the front is what puts the
  // latest on the first page.
  json& history = store.account(exchange.email)["history"];
  history.insert(history.begin(), entry);  // newest first
  if (assistant) {
    exchange.answer = {
        {"intent", "display"}, {"request_id", request_id}, {"display", {{"content", said}, {"format", "markdown"}}}};
  } else {
    exchange.answer = {{"text", said}};
  }
}

void exchange_code(ReferenceStore& store, Exchange& exchange) {
  const json body = body_json(exchange);
  const std::string code = text_member(body, "code");
  json& codes = store.data()["codes"];
  // An empty code is refused before the lookup, with the same message as an unknown one.
  if (code.empty() || !codes.contains(code)) return refuse(exchange, 401, "Unknown or used sign-in code");
  // The address is copied out before the code is erased. Erasing makes the code good for one
  // exchange: a second try gets 401.
  const std::string email = codes[code];
  codes.erase(code);
  const std::string machine_id = text_member(body, "machine_id");
  const std::string key = "mk-" + random_token();
  // This entry is what handle() later looks up to turn a Bearer key into an account; the machine
  // identifier is kept for refresh_claims().
  store.data()["devices"][key] = {{"email", email}, {"machine_id", machine_id}};
  exchange.answer = {{"device_key", key},
                     {"claims_jwt", claims_token(store.account(email), email, machine_id)},
                     {"expires_in", kClaimsLifetimeSecs}};
}

void refresh_claims(ReferenceStore& store, Exchange& exchange) {
  // The key is known to exist here, because handle() lets this route through only when the key led
  // to an account.
  const std::string machine_id = store.data()["devices"][exchange.device_key].value("machine_id", "");
  exchange.answer = {{"claims_jwt", claims_token(store.account(exchange.email), exchange.email, machine_id)},
                     {"expires_in", kClaimsLifetimeSecs}};
}

void history_page(ReferenceStore& store, Exchange& exchange) {
  const json& history = store.account(exchange.email)["history"];
  // At least 1, so that a page can always move forward; a limit of 0, or one that is no number,
  // also becomes 1.
  const std::size_t limit = std::max(1, std::atoi(query_value(exchange.request, "limit", "20").c_str()));
  const std::size_t from = std::atoi(query_value(exchange.request, "cursor", "0").c_str());
  const std::string mode = query_value(exchange.request, "mode");
  json entries = json::array();
  // The cursor is an index into the whole history, not into the filtered entries. With limit 2 and
  // mode "assistant" over the modes dictation, assistant, dictation, assistant, assistant, entries
  // 1 and 3 are taken, at stops at 4, and the next cursor is "4".
  std::size_t at = from;
  for (; at < history.size() && entries.size() < limit; ++at) {
    if (mode.empty() || history[at]["mode"] == mode) entries.push_back(history[at]);
  }
  // Tells that unread entries remain, whatever their mode, so a filtered page that follows may be
  // empty.
  const bool more = at < history.size();
  exchange.answer = {
      {"entries", entries}, {"next_cursor", more ? json(std::to_string(at)) : json(nullptr)}, {"has_more", more}};
}

void daily_stats(ReferenceStore& store, Exchange& exchange) {
  const std::string period = query_value(exchange.request, "period", "month");
  const long long start = period_start(period);
  // Keyed by dates such as "2024-01-31", whose text order is also their time order, so the days
  // come out oldest first. Days without entries are absent.
  std::map<std::string, json> days;
  for (const json& entry : store.account(exchange.email)["history"]) {
    const long long created = entry["created_unix"];
    if (created < start) continue;
    json& day = days[iso_time(created, "%Y-%m-%d")];
    // Looking up a new date creates a null value, which marks the day's first entry and is filled
    // with zeros before anything is added.
    if (day.is_null()) {
      day = {{"date", iso_time(created, "%Y-%m-%d")},
             {"dictation_sessions", 0},
             {"assistant_requests", 0},
             {"dictation_seconds", 0.0},
             {"words_dictated", 0}};
    }
    if (entry["mode"] == "assistant") {
      day["assistant_requests"] = day["assistant_requests"].get<long long>() + 1;
    } else {
      day["dictation_sessions"] = day["dictation_sessions"].get<long long>() + 1;
      day["dictation_seconds"] = day["dictation_seconds"].get<double>() + entry["duration_secs"].get<double>();
      day["words_dictated"] = day["words_dictated"].get<long long>() + entry.value("words", 0LL);
    }
  }
  json list = json::array();
  for (auto& [date, day] : days) list.push_back(day);
  exchange.answer = {{"period", period}, {"days", list}};
}

// The keys must equal the names in api_routes(), because handle() looks a matched route up with
// at(), which throws when the name is missing. A new endpoint needs an entry in both tables.
const std::map<std::string, Handler>& handlers() {
  static const std::map<std::string, Handler> table = {
      {"POST /v1/dictation", dictation},
      {"POST /api/auth/google", exchange_code},
      {"GET /api/auth/claims", refresh_claims},
      {"POST /api/auth/logout",
       [](ReferenceStore& store, Exchange& exchange) { store.data()["devices"].erase(exchange.device_key); }},
      {"GET /v1/stats",
       [](ReferenceStore& store, Exchange& exchange) {
         const std::string period = query_value(exchange.request, "period", "month");
         // The period is echoed as sent, even when period_start() does not know it and counts
         // everything.
         exchange.answer = stats_since(store.account(exchange.email)["history"], period_start(period), period);
       }},
      {"GET /v1/stats/daily", daily_stats},
      {"GET /v1/history", history_page},
      {"POST /v1/feedback",
       [](ReferenceStore& store, Exchange& exchange) {
         const json body = body_json(exchange);
         store.account(exchange.email)["feedback"].push_back(
             {{"request_id", text_member(body, "request_id")}, {"issue", text_member(body, "issue")}});
       }},
      {"GET /v1/dictionary", list_of("vocab", "entries")},
      {"POST /v1/dictionary",
       [](ReferenceStore& store, Exchange& exchange) {
         // The answer is itself the stored entry, so the program receives the identifier that it
         // must send to delete the word.
         exchange.answer = {{"id", store.next_id("w")},
                            {"word", text_member(body_json(exchange), "word")},
                            {"created_at", iso_time(now_unix())}};
         store.account(exchange.email)["vocab"].push_back(exchange.answer);
       }},
      {"DELETE /v1/dictionary/{id}", delete_from("vocab", 2)},
      {"GET /v1/dictionary/replacements", list_of("replacements", "entries")},
      {"POST /v1/dictionary/replacements",
       [](ReferenceStore& store, Exchange& exchange) {
         const json body = body_json(exchange);
         exchange.answer = {{"id", store.next_id("d")},
                            {"match_text", text_member(body, "match_text")},
                            {"replacement", text_member(body, "replacement")},
                            {"created_at", iso_time(now_unix())}};
         store.account(exchange.email)["replacements"].push_back(exchange.answer);
       }},
      {"DELETE /v1/dictionary/replacements/{id}", delete_from("replacements", 3)},
      {"GET /v1/preferences", list_of("preferences", "preferences")},
      {"POST /v1/preferences",
       [](ReferenceStore& store, Exchange& exchange) {
         const json body = body_json(exchange);
         // Taken once, so that both times of a new preference are equal.
         const std::string now = iso_time(now_unix());
         exchange.answer = {{"id", store.next_id("p")},
                            {"key", text_member(body, "key")},
                            {"value", text_member(body, "value")},
                            {"enabled", true},
                            {"created_at", now},
                            {"updated_at", now}};
         store.account(exchange.email)["preferences"].push_back(exchange.answer);
       }},
      {"DELETE /v1/preferences/{id}", delete_from("preferences", 2)},
      {"PATCH /v1/preferences/{id}/toggle",
       [](ReferenceStore& store, Exchange& exchange) {
         const std::string id = segment(exchange.request.path, 2);
         // Iterates by reference, so the changes land in the store and not in a copy.
         for (json& preference : store.account(exchange.email)["preferences"]) {
           if (preference["id"] != id) continue;
           // A body without "enabled" switches the preference off. The route is named toggle, but
           // the value is set from the body, not flipped.
           preference["enabled"] = body_json(exchange).value("enabled", false);
           preference["updated_at"] = iso_time(now_unix());
           exchange.answer = preference;
           return;
         }
         refuse(exchange, 404, "No preference " + id);
       }},
      {"GET /v1/actions", list_of("actions", "actions")},
      {"PUT /v1/actions/{id}",
       [](ReferenceStore& store, Exchange& exchange) {
         const std::string id = segment(exchange.request.path, 2);
         for (json& action : store.account(exchange.email)["actions"]) {
           if (action["id"] != id) continue;
           // As with preferences, a body without "enabled" means false.
           action["enabled"] = body_json(exchange).value("enabled", false);
           exchange.answer = action;
           return;
         }
         refuse(exchange, 404, "No action " + id);
       }},
      // Analytics events are accepted and dropped.
      {"POST /capture/", [](ReferenceStore&, Exchange&) {}},
  };
  return table;
}

std::string sign_in_page(const std::string& state) {
  // The form has no action, so the browser posts it back to the page's own address, where handle()
  // takes it. The state travels in a hidden field and comes from the query, so it is escaped
  // before it goes into the attribute.
  return "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Sign in to Murmurine</title></head>\n"
         "<body style=\"font-family: sans-serif; max-width: 28em; margin: 4em auto\">\n"
         "<h1>Sign in to Murmurine</h1>\n"
         "<p>This is the local reference server: any e-mail address signs in, and nothing leaves this "
         "computer.</p>\n<form method=\"post\">\n"
         "<input type=\"hidden\" name=\"state\" value=\"" +
         html_escape(state) +
         "\">\n<label>E-mail <input name=\"email\" type=\"email\" value=\"you@example.com\" required></label>\n"
         "<button type=\"submit\">Sign in</button>\n</form>\n</body></html>\n";
}

// Whether the request reaches an API route that needs no device key.
bool is_sign_in_route(const std::string& route) {
  // These handlers run even when no account was found, so they must not rely on exchange.email.
  return route == "POST /api/auth/google" || route == "POST /capture/";
}

}  // namespace

ReferenceServer::ReferenceServer(const std::string& data_path, int port)
    : store_(data_path), server_(std::make_unique<httplib::Server>()) {
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
  // A dot would not match line breaks in this regex dialect; this class matches every character,
  // so any path reaches handle(), which does the routing itself.
  const std::string any = R"([\s\S]*)";
  server_->Get(any, handler);
  server_->Post(any, handler);
  server_->Put(any, handler);
  server_->Patch(any, handler);
  server_->Delete(any, handler);
  // Without the library's default SO_REUSEPORT: a port that another server
  // already serves is refused, instead of silently splitting its traffic.
  server_->set_socket_options([](socket_t socket) {
    // SO_REUSEADDR lets a restarted server take its port again while old connections are still
    // winding down.
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Cleared so that a failure below is not explained by an error left over from an earlier call.
  errno = 0;
  // Port 0 lets the system pick a free port, and port_ then holds the one chosen. Both branches
  // report failure as -1.
  port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ < 0) {
    const std::string address = "127.0.0.1:" + std::to_string(port);
    if (errno == EADDRINUSE) {
      throw std::runtime_error(address + " is already in use by another program; choose another port with --port N");
    }
    throw std::runtime_error("cannot listen on " + address +
                             (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
  }
  // The port is already bound, so the thread only has to accept connections. The constructor then
  // waits until the server runs, because httplib's stop() has no effect on one that is not running
  // yet.
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

// The order matters: the listener thread returns only after stop(), and a thread that is destroyed
// unjoined would end the process. Stopping twice does no harm, so main() may call stop() first.
ReferenceServer::~ReferenceServer() {
  stop();
  listener_.join();
}

std::string ReferenceServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ReferenceServer::wait() {
  while (server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void ReferenceServer::stop() { server_->stop(); }

void ReferenceServer::handle(const httplib::Request& request, httplib::Response& response) {
  // httplib runs handlers on several threads. The lock is held for the whole request, because
  // handlers keep references into the store while they work; requests are thus answered one at a
  // time.
  std::lock_guard lock(mutex_);
  if (request.path == kSignInPath) {
    if (request.method == "GET") {
      response.set_content(sign_in_page(query_value(request, "state")), "text/html; charset=utf-8");
      return;
    }
    // The form: a code for the address, handed back to the program.
    const auto form = parse_form(request.body);
    const std::string email = form.count("email") ? form.at("email") : std::string();
    if (email.empty()) {
      response.status = 400;
      response.set_content("An e-mail address is needed.", "text/plain");
      return;
    }
    const std::string code = "code-" + random_token();
    // exchange_code() redeems this code later, in a separate request from the program.
    store_.data()["codes"][code] = email;
    // Saved here because this branch returns before the save that follows the handlers.
    store_.save();
    std::string target = "murmurine://auth?code=" + code;
    // The state goes back to the program unchanged in meaning; encoding keeps characters such as
    // "&" from starting another parameter.
    if (form.count("state")) target += "&state=" + percent_encode(form.at("state"));
    // Status 303 makes the browser follow with a GET instead of posting the form again.
    response.set_redirect(target, 303);
    return;
  }

  const api::ApiRoute* route = api::find_api_route(request.method, request.path);
  Exchange exchange{request, request.body};
  if (route == nullptr) {
    refuse(exchange, 404, "No such endpoint");
  } else {
    const std::string authorization = request.get_header_value("Authorization");
    // The prefix, blank included, has 7 characters. With any other scheme the key stays empty and
    // the request counts as not signed in.
    if (authorization.rfind("Bearer ", 0) == 0) exchange.device_key = authorization.substr(7);
    const json& devices = store_.data()["devices"];
    // The check must come before the lookup, because reading a missing key from a const json
    // object is undefined.
    if (!exchange.device_key.empty() && devices.contains(exchange.device_key)) {
      exchange.email = devices[exchange.device_key]["email"];
    }
    // An unknown endpoint has already been answered with 404, so 401 is given only for routes that
    // exist.
    if (exchange.email.empty() && !is_sign_in_route(route->name)) {
      refuse(exchange, 401, "Sign in first");
    } else {
      handlers().at(route->name)(store_, exchange);
      // GET requests skip the save, so a handler for GET must not change stored data. Other
      // methods save even when the handler refused.
      if (request.method != "GET") store_.save();
    }
  }
  response.status = exchange.status;
  response.set_content(exchange.answer.dump(), "application/json");
}

}  // namespace murmurine::reference
