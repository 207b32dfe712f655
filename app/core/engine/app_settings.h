#pragma once

#include <QString>

namespace murmurine::core {

// The server API's base address, e.g. "https://api.murmurine.app": the
// environment variable MURMURINE_API_BASE_URL when it is set (how tests point
// the application at a local server), else the value the application was
// built with.
QString apiBaseUrlSetting();

// The update feed's address, MURMURINE_UPDATE_FEED_URL the same way.
QString updateFeedUrlSetting();

}  // namespace murmurine::core
