/*
 * Turns JSON values into typed C++ values and back, and checks that a named resource can be found.
 * The overloads of `readValue` test the JSON type first and assign `out` last, so a refused value
 * leaves `out` untouched and puts the reason in `why`. Vectors and colour lists go through
 * `readFloats`, which shares the finite check in `toFloat` with the single float reader.
 */
#include "platform/content/fields.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/content/resources.h"

namespace platform {

namespace {

// A JSON number as a float, refused when the float would be infinite or the number is not finite.
bool toFloat(const Json& j, float& out, std::string& why) {
    double d = j.get<double>();
    // The test comes before the cast because a double beyond the float range has no defined float
    // value. 1e39 stops here, while a tiny one such as 1e-60 passes and becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        why = "the number " + j.dump() + " is too large";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readFloats(const Json& j, float* out, std::size_t min, std::size_t max, std::string& why) {
    // The size is checked before anything is written, so `out` needs room for `max` floats.
    // Entries past the end of a shorter list keep what the caller put there.
    if (!j.is_array() || j.size() < min || j.size() > max) {
        why = min == max
                  ? "expected a list of " + std::to_string(min) + " numbers"
                  : "expected a list of " + std::to_string(min) + " to " + std::to_string(max) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return why = "expected numbers in the list", false;
        if (!toFloat(j[i], out[i], why)) return false;
    }
    return true;
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool readValue(const Json& j, bool& out, std::string& why) {
    // The comma expression stores the reason and then yields false as the result.
    if (!j.is_boolean()) return why = "expected true or false", false;
    out = j.get<bool>();
    return true;
}

bool readValue(const Json& j, int& out, std::string& why) {
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Unsigned numbers are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // value would be -1 and seem to fit.
    const bool fits = j.is_number_unsigned()  ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                      : j.is_number_integer() ? j.get<std::int64_t>() >= kMin && j.get<std::int64_t>() <= kMax
                                              : false;
    // A number written with a fraction, even 1.0, is stored as floating point and refused here.
    if (!j.is_number_integer()) return why = "expected a whole number", false;
    if (!fits) return why = "the whole number " + j.dump() + " is too large", false;
    out = static_cast<int>(j.get<std::int64_t>());
    return true;
}

bool readValue(const Json& j, float& out, std::string& why) {
    if (!j.is_number()) return why = "expected a number", false;
    return toFloat(j, out, why);
}

bool readValue(const Json& j, std::string& out, std::string& why) {
    if (!j.is_string()) return why = "expected a text", false;
    out = j.get<std::string>();
    return true;
}

bool readValue(const Json& j, Vec2& out, std::string& why) {
    // Filled apart from `out`, since `readFloats` may fail after writing the first number.
    float v[2];
    if (!readFloats(j, v, 2, 2, why)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readValue(const Json& j, Vec3& out, std::string& why) {
    float v[3];
    if (!readFloats(j, v, 3, 3, why)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readValue(const Json& j, Color& out, std::string& why) {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            // Seven characters give three passes and nine give four. "#ff8800" becomes 1, 136/255
            // = 0.533 and 0, with alpha left at 1.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) return why = "expected a colour like \"#ff8800\"", false;
                c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        return why = "expected a colour like \"#ff8800\" or [r, g, b, a]", false;
    }
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, v, 3, 4, why))
        return why = "expected a colour like \"#ff8800\" or [r, g, b, a]", false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string formatNumber(double value) {
    char text[32];
    // Six significant digits: 0.5 stays "0.5", but 1234567 becomes "1.23457e+06", so this suits
    // messages and not stored values.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

Json writeValue(bool v) {
    return v;
}
Json writeValue(int v) {
    return v;
}
Json writeValue(float v) {
    // Widened to double, so 0.1f is written as 0.10000000149011612, which reads back as the same
    // float.
    return v;
}
Json writeValue(const std::string& v) {
    return v;
}
Json writeValue(Vec2 v) {
    return Json::array({v.x, v.y});
}
Json writeValue(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
Json writeValue(Color v) {
    // Writes four numbers even for a colour read from "#rrggbb"; the reader takes that form too.
    return Json::array({v.r, v.g, v.b, v.a});
}

bool resourceExists(LoadContext& ctx, const std::string& path, const char* extension) {
    // Without resources in the context the answer is false, so a field naming a file is then
    // refused.
    return ctx.resources && ctx.resources->resolve(path, extension).has_value();
}

}  // namespace platform
