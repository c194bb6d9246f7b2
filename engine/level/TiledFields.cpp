/*
 * Parses the text of a level file and reads typed members out of one JSON object, turning each
 * problem it finds into a LevelFault. The getters share one path: find() looks a member up,
 * member() faults when it is absent, and the getter then checks type and range before converting.
 * Overloads with a fallback ask find() first and hand a present member to the strict getter, so a
 * bad value is reported instead of being replaced by the fallback.
 */
#include "engine/level/TiledFields.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonLimits.h"

namespace eng {

namespace {

// In bytes, not counting the quotes and the dots that quote() adds.
constexpr std::size_t kQuoteMax = 60;

// Collects nothing but the first syntax error, so a bad file is reported with the parser's own
// position and reason; the DOM parse itself gives no details when exceptions are off.
class ErrorOnlySax : public nlohmann::json_sax<nlohmann::json> {
public:
    // Stays empty until parse_error runs; parseText then falls back to "unreadable".
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse, while the value callbacks return true to keep it going until
    // the error is reached.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};

}  // namespace

// `j` is kept by reference and must outlive this object; the file name and place are copied. Both
// are set before the body runs, so fail() can already use them here.
TiledFields::TiledFields(const nlohmann::json& j, const std::string& file, std::string where)
    : j_(j), file_(file), where_(std::move(where)) {
    if (!j_.is_object()) fail(std::string("must be a JSON object, not ") + describe(j_));
}

void TiledFields::fail(const std::string& what) const { throw LevelFault(file_ + ": " + where_ + ": " + what); }

// The pointer leads into the JSON object itself and is good only while that object lives
// unchanged.
const nlohmann::json* TiledFields::find(const char* key) const {
    auto it = j_.find(key);
    if (it == j_.end() || it->is_null()) return nullptr;
    return &*it;
}

const nlohmann::json& TiledFields::member(const char* key) const {
    const nlohmann::json* v = find(key);
    if (!v) fail(std::string("member \"") + key + "\" is missing");
    return *v;
}

void TiledFields::wrongType(const char* key, const char* expected, const nlohmann::json& v) const {
    fail(std::string("member \"") + key + "\" must be " + expected + ", not " + describe(v));
}

std::string TiledFields::text(const char* key) const {
    const nlohmann::json& v = member(key);
    if (!v.is_string()) wrongType(key, "text", v);
    return v.get<std::string>();
}

std::string TiledFields::text(const char* key, const std::string& fallback) const {
    return find(key) ? text(key) : fallback;
}

std::int64_t TiledFields::integer(const char* key, std::int64_t lo, std::int64_t hi) const {
    const nlohmann::json& v = member(key);
    std::int64_t n = 0;
    // asInteger refuses for two reasons, told apart here: a whole number above the int64 range is
    // "far too large", anything else has the wrong type. A value written as 3.0 is stored as a
    // decimal and is refused as well.
    if (!asInteger(v, n)) {
        if (v.is_number_integer()) fail(std::string("member \"") + key + "\" is " + eng::jsonExcerpt(v) + ", far too large");
        wrongType(key, "a whole number", v);
    }
    // Both ends are allowed: with lo 1 and hi 10, 10 passes and 11 faults.
    if (n < lo || n > hi) {
        fail(std::string("member \"") + key + "\" is " + std::to_string(n) + ", outside " + std::to_string(lo) +
             " to " + std::to_string(hi));
    }
    return n;
}

std::int64_t TiledFields::integer(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t fallback) const {
    return find(key) ? integer(key, lo, hi) : fallback;
}

double TiledFields::number(const char* key) const {
    const nlohmann::json& v = member(key);
    if (!v.is_number()) wrongType(key, "a number", v);
    const double d = v.get<double>();
    // The limit applies to the magnitude, so -2e7 is refused just as 2e7 is. Whole numbers are
    // accepted too, since is_number() covers them.
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinatePx) {
        fail(std::string("member \"") + key + "\" is " + eng::jsonExcerpt(v) + ", too large");
    }
    return d;
}

double TiledFields::number(const char* key, double fallback) const { return find(key) ? number(key) : fallback; }

bool TiledFields::boolean(const char* key) const {
    const nlohmann::json& v = member(key);
    if (!v.is_boolean()) wrongType(key, "true or false", v);
    return v.get<bool>();
}

bool TiledFields::boolean(const char* key, bool fallback) const { return find(key) ? boolean(key) : fallback; }

const nlohmann::json& TiledFields::array(const char* key) const {
    const nlohmann::json& v = member(key);
    if (!v.is_array()) wrongType(key, "an array", v);
    return v;
}

const nlohmann::json* TiledFields::optionalArray(const char* key) const { return find(key) ? &array(key) : nullptr; }

nlohmann::json TiledFields::parseText(std::string_view text, const std::string& file) {
    // Must come before both parses, so that text nested too deeply reaches neither of them.
    if (std::string deep = jsonNestingProblem(text); !deep.empty()) throw LevelFault(file + ": " + deep);
    // No callback and no exceptions: a syntax error gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) return j;
    ErrorOnlySax sax;
    // The text is parsed a second time only after a failure, to learn the reason; good files pay
    // for one parse.
    nlohmann::json::sax_parse(text, &sax);
    std::string why = sax.message.empty() ? std::string("unreadable") : sax.message;
    // The parser quotes the token it stopped at, which may be a 10 MB number.
    if (why.size() > kMaxMessageChars) why = why.substr(0, kMaxMessageChars) + "...";
    throw LevelFault(file + ": not JSON: " + why);
}

bool TiledFields::asInteger(const nlohmann::json& v, std::int64_t& out) {
    // Unsigned goes first because is_number_integer() is also true for unsigned values. In the
    // other order 9223372036854775808, one above the int64 maximum, would reach the plain get and
    // turn negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
        return true;
    }
    return false;
}

const char* TiledFields::describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "text";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a decimal number";
        default: return "something else";
    }
}

// Text of 60 bytes is quoted whole; at 61 the first 60 are kept and dots added.
std::string TiledFields::quote(std::string_view s) {
    if (s.size() <= kQuoteMax) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(s.substr(0, kQuoteMax)) + "...\"";
}

}  // namespace eng
