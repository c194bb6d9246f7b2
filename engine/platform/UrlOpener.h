#pragma once
// Opening a link in the system's browser or store app. Only web and store links are handed on
// (http, https, market): a link that came from outside must never start a local program or
// open a local file. Headless runs and tests install a handler that records instead of opening.
#include <functional>
#include <string>

namespace eng {

using UrlHandler = std::function<bool(const std::string& url)>;

/// True when the link has an allowed scheme and no control characters or spaces.
bool isOpenableUrl(const std::string& url);

/// Hands an allowed link to the handler (SDL_OpenURL by default). False for a refused link or
/// when the platform could not even try; true only means the attempt was made.
bool openUrl(const std::string& url);

/// Replaces the handler (an empty one restores SDL_OpenURL); returns the previous one.
UrlHandler setUrlHandler(UrlHandler handler);

}  // namespace eng
