#include "http/client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "http/body_text.h"
#include "http/status_line.h"

namespace murmurine::http {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Multi = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;
using Url = std::unique_ptr<CURLU, UrlDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

bool global_init() {
  // Once per process, before any thread uses libcurl; never cleaned up, since
  // detached request threads may still run at exit.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// What the transfer callbacks share; lives on the request thread's stack.
struct Transfer {
  CURL* easy = nullptr;
  BodyUse body_use = BodyUse::Read;
  bool head_complete = false;
  long status = 0;
  Clock::time_point head_at;
  std::string body;

  bool wants_body() const {
    switch (body_use) {
      case BodyUse::Read:
        return true;
      case BodyUse::Skip:
        return false;
      case BodyUse::ReadOnFailure:
        return !is_success(status) && status != 401;
    }
    return true;
  }
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  // Only the blank line that ends the head matters; trailers come after it.
  if (transfer.head_complete || (line != "\r\n" && line != "\n")) return bytes;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200) return bytes;  // an interim answer such as 100 Continue; the final one follows
  transfer.head_complete = true;
  transfer.status = status;
  transfer.head_at = Clock::now();
  return transfer.wants_body() ? bytes : 0;  // 0 closes the answer unread
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.body.size() + bytes > kMaxBodyBytes) return 0;  // too large: stop reading
  transfer.body.append(data, bytes);
  return bytes;
}

// Header values may not hold line breaks or other control characters: such a
// key would smuggle headers of its own into the request.
bool is_header_safe(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
}

// The form's parts in order; libcurl copies the data, writes the boundary and
// each part's headers.
Mime make_form(CURL* easy, const std::vector<FormPart>& parts) {
  Mime mime(curl_mime_init(easy));
  for (const FormPart& part : parts) {
    curl_mimepart* field = curl_mime_addpart(mime.get());
    curl_mime_name(field, part.name.c_str());
    curl_mime_data(field, part.data.data(), part.data.size());
    if (part.filename) curl_mime_filename(field, part.filename->c_str());
    if (part.content_type) curl_mime_type(field, part.content_type->c_str());
  }
  return mime;
}

void set_method_and_body(CURL* easy, const Request& request, curl_mime* form) {
  if (form != nullptr) {
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
    return;
  }
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else if (request.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  if (request.json_body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.json_body->size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.json_body->c_str());
  } else if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
  }
}

HeaderList make_headers(const Request& request) {
  curl_slist* list = nullptr;
  if (request.device_key) list = curl_slist_append(list, ("Authorization: Bearer " + *request.device_key).c_str());
  if (request.json_body) {
    list = curl_slist_append(list, "Content-Type: application/json");
  } else if (request.method == "POST" && request.form.empty()) {
    list = curl_slist_append(list, "Content-Type:");  // a bare POST carries no form type
  }
  return HeaderList(list);
}

struct TransferResult {
  CURLcode code = CURLE_OK;
  std::string description;  // set when the transfer failed
};

// Drives the transfer, enforcing the time-out over the scope the request asks for.
TransferResult run(CURLM* multi, const Transfer& transfer, const Request& request, const char* error) {
  const Clock::time_point started = Clock::now();
  const bool restart_for_body = request.time_out_scope == TimeOutScope::EachPhase;
  for (;;) {
    int running = 0;
    if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
      return {CURLE_FAILED_INIT, curl_multi_strerror(code)};
    }
    if (running == 0) break;
    const Clock::time_point deadline =
        (transfer.head_complete && restart_for_body ? transfer.head_at : started) + request.time_out;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return {CURLE_OPERATION_TIMEDOUT, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)};
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(wait, 1000)), nullptr);
  }
  int queued = 0;
  const CURLMsg* message = curl_multi_info_read(multi, &queued);
  const CURLcode code = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
  if (code == CURLE_OK) return {};
  return {code, error[0] != '\0' ? error : curl_easy_strerror(code)};
}

}  // namespace

std::optional<Outcome> exchange(const Request& request) {
  if (!global_init()) return std::nullopt;
  // Declared ahead of the handles, which may use them until they are cleaned up.
  char error[CURL_ERROR_SIZE] = {};
  Transfer transfer;
  Url url(curl_url());
  Easy easy(curl_easy_init());
  Multi multi(curl_multi_init());
  if (!url || !easy || !multi) return std::nullopt;
  // Only an absolute URL: no scheme is guessed for a base without one.
  if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0); code != CURLUE_OK) {
    return NoAnswer{curl_url_strerror(code)};
  }
  if (request.device_key && !is_header_safe(*request.device_key)) {
    return NoAnswer{"the device key is not a valid header value"};
  }

  transfer.easy = easy.get();
  transfer.body_use = request.body_use;
  const HeaderList headers = make_headers(request);
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_CURLU, url.get());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  const Mime form = request.form.empty() ? Mime() : make_form(handle, request.form);
  set_method_and_body(handle, request, form.get());

  curl_multi_add_handle(multi.get(), handle);
  const TransferResult result = run(multi.get(), transfer, request, error);
  const char* content_type = nullptr;
  curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &content_type);
  const std::string media_type = content_type != nullptr ? content_type : "";
  curl_multi_remove_handle(multi.get(), handle);

  if (!transfer.head_complete) return NoAnswer{result.description};
  const bool body_read = result.code == CURLE_OK && transfer.wants_body();
  return Answer{transfer.status, body_read ? body_text(transfer.body, media_type) : std::string()};
}

}  // namespace murmurine::http
