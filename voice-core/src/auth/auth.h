#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "events/emit.h"

namespace murmurine::auth {

// Exchanges the authorisation code of the web sign-in for a device key and a
// claims token: authSuccess with the server's answer, or authFailure (a 401
// included). Sends no device key.
void google_exchange(events::CallbackSlot callback, std::string base, std::string code, std::string machine_id);

// A fresh claims token for the device key: claimsRefreshed with the server's
// answer, authSessionExpired on 401, or authFailure.
void refresh_claims(events::CallbackSlot callback, std::string base, std::string device_key);

// Tells the server that the key is signed out; loggedOut follows whatever the
// server answers, or when it cannot be reached.
void logout(events::CallbackSlot callback, std::string base, std::string device_key);

// The server's own message in a refusal's body: `error.message` when `error`
// is an object holding a text `message`, else `error` when it is a text.
std::optional<std::string> error_message(std::string_view body);

}  // namespace murmurine::auth
