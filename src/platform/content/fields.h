// Loadable fields of component types, declared once per class.
//
// A component class declares `static void describe(TypeBuilder<T>&)`; the registry calls it once.
// Each field knows how to read its value from a scene file (with a clear reason when it cannot)
// and how to write it back out, which the automation driver and tests use.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

using Json = nlohmann::ordered_json;
class Resources;

// What a field reader may consult: the resources (to check that a referenced file exists).
struct LoadContext {
    Resources* resources = nullptr;
};

// The values a numeric field accepts, both ends included.
template <class V>
struct Range {
    V min, max;
};

// Reads one value; on failure returns false with a reason. Whole numbers must fit an int, and
// every number must be finite as a float (so 1e39 is refused, not read as infinity).
bool readValue(const Json& j, bool& out, std::string& why);
bool readValue(const Json& j, int& out, std::string& why);
bool readValue(const Json& j, float& out, std::string& why);
bool readValue(const Json& j, std::string& out, std::string& why);
bool readValue(const Json& j, Vec2& out, std::string& why);
bool readValue(const Json& j, Vec3& out, std::string& why);
bool readValue(const Json& j, Color& out, std::string& why);
template <class T>
bool readValue(const Json& j, std::vector<T>& out, std::string& why) {
    if (!j.is_array()) return why = "expected a list", false;
    out.clear();
    for (const auto& e : j) {
        T v{};
        if (!readValue(e, v, why)) return false;
        out.push_back(std::move(v));
    }
    return true;
}

Json writeValue(bool v);
Json writeValue(int v);
Json writeValue(float v);
Json writeValue(const std::string& v);
Json writeValue(Vec2 v);
Json writeValue(Vec3 v);
Json writeValue(Color v);
template <class T>
Json writeValue(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(writeValue(e));
    return a;
}

// A number as a message shows it: 10000, 0.5.
std::string formatNumber(double value);

struct Field {
    std::string name;
    // Throws ContentError (without file and path; the caller adds them) when the value is wrong.
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<Field> fields;
    // Run-time state beyond the loadable fields, as the automation driver shows it (may be empty).
    std::function<Json(const Component&)> state;
    const Field* field(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// Resource kinds a field can name; the reader checks that the file exists.
struct ResourceKindSpec {
    const char* kind;       // for messages: "sprite", "sound", ...
    const char* extension;  // ".png", ".ogg", ...
};
bool resourceExists(LoadContext& ctx, const std::string& path, const char* extension);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A plain field stored in a member of a supported type (of T or of a base class of T).
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& field(const char* name, M C::*member) {
        type_.fields.push_back(
            {name,
             [member](Component& c, const Json& j, LoadContext&) {
                 std::string why;
                 if (!readValue(j, static_cast<T&>(c).*member, why)) throw ContentError(why);
             },
             [member](const Component& c) { return writeValue(static_cast<const T&>(c).*member); }});
        return *this;
    }

    // A number that must lie in `range`: a count that sizes memory or a loop, for one.
    template <class M, class C>
    requires(std::is_base_of_v<C, T>&& std::is_arithmetic_v<M>) TypeBuilder& field(const char* name,
                                                                                   M C::*member,
                                                                                   Range<M> range) {
        type_.fields.push_back(
            {name,
             [member, range](Component& c, const Json& j, LoadContext&) {
                 std::string why;
                 M value{};
                 if (!readValue(j, value, why)) throw ContentError(why);
                 if (!(value >= range.min && value <= range.max))
                     throw ContentError(std::string(std::is_integral_v<M> ? "expected a whole number"
                                                                          : "expected a number") +
                                        " from " + formatNumber(range.min) + " to " +
                                        formatNumber(range.max));
                 static_cast<T&>(c).*member = value;
             },
             [member](const Component& c) { return writeValue(static_cast<const T&>(c).*member); }});
        return *this;
    }

    // A resource path (relative to the resource folder, without extension) that must exist.
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& resource(const char* name, std::string C::*member,
                                                           ResourceKindSpec kind) {
        type_.fields.push_back(
            {name,
             [member, kind](Component& c, const Json& j, LoadContext& ctx) {
                 std::string why, path;
                 if (!readValue(j, path, why)) throw ContentError(why);
                 if (!path.empty() && !resourceExists(ctx, path, kind.extension))
                     throw ContentError(std::string("missing ") + kind.kind + " resource \"" + path + "\"");
                 static_cast<T&>(c).*member = path;
             },
             [member](const Component& c) { return writeValue(static_cast<const T&>(c).*member); }});
        return *this;
    }

    // An enumeration written by name.
    template <class E>
    TypeBuilder& enumeration(const char* name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        type_.fields.push_back({name,
                                [member, names](Component& c, const Json& j, LoadContext&) {
                                    if (j.is_string())
                                        for (const auto& [n, v] : names)
                                            if (n == j.get<std::string>()) {
                                                static_cast<T&>(c).*member = v;
                                                return;
                                            }
                                    std::string known;
                                    for (const auto& [n, v] : names) known += (known.empty() ? "" : ", ") + n;
                                    throw ContentError("expected one of " + known);
                                },
                                [member, names](const Component& c) {
                                    for (const auto& [n, v] : names)
                                        if (v == static_cast<const T&>(c).*member) return Json(n);
                                    return Json();
                                }});
        return *this;
    }

    // The run-time state the automation driver shows beside the fields (an object of values).
    TypeBuilder& state(std::function<Json(const T&)> write) {
        type_.state = [write](const Component& c) { return write(static_cast<const T&>(c)); };
        return *this;
    }

    // A field with its own reader (nested structures such as clips or mesh parts).
    TypeBuilder& custom(const char* name, std::function<void(T&, const Json&, LoadContext&)> read,
                        std::function<Json(const T&)> write = {}) {
        type_.fields.push_back(
            {name,
             [read](Component& c, const Json& j, LoadContext& ctx) { read(static_cast<T&>(c), j, ctx); },
             [write](const Component& c) { return write ? write(static_cast<const T&>(c)) : Json(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

}  // namespace platform
