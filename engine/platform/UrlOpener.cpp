/*
 * Checks a link before it leaves the program, then passes it to the installed handler or, without
 * one, to SDL_OpenURL. The handler is one process-wide slot that openUrl reads and setUrlHandler
 * swaps.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <array>
#include <string_view>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http://", "https://", "market://"};

UrlHandler& handler() {
    static UrlHandler h;
    return h;
}

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    bool schemeOk = false;
    for (auto scheme : kAllowedSchemes)
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) schemeOk = true;
    if (!schemeOk) return false;
    // Read as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logLine("refused to open link \"" + url + "\"");
        return false;
    }
    if (handler()) return handler()(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

UrlHandler setUrlHandler(UrlHandler h) {
    UrlHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

}  // namespace eng
