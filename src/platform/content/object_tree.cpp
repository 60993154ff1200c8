/*
 * Builds free-standing object trees from JSON descriptions. readObject makes either a bare named
 * object or a copy of a template's tree, then applySpec writes the description's keys onto it,
 * calling readObject again for children and itself for overrides. Component entries go through
 * applyComponents, which looks up types and fields in the registry. The nested calls share depth_,
 * which bounds the recursion. Problems found on the way end the read with a ContentError carrying
 * the file label and the path of the object concerned.
 */
#include "platform/content/object_tree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

Json TreeReader::parseFile(const fs::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(label, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::exception& e) {
        // A syntax error, or a number no double holds (1e400). nlohmann's message starts with
        // its own tag: "[json.exception.parse_error.101] parse error at ...".
        std::string what = e.what();
        // Keeps what follows the tag, so the message starts at "parse error at ..."; a message
        // without "] " stays whole.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw ContentError(label, "", "does not parse: " + what);
    }
}

void TreeReader::fail(const std::string& path, const std::string& reason) const {
    throw ContentError(file_, path, reason);
}

namespace {

// How many levels the tree below and including `o` spans.
int heightOf(const Object& o) {
    int below = 0;
    for (std::size_t i = 0; i < o.childCount(); ++i) below = std::max(below, heightOf(*o.child(i)));
    return below + 1;
}

// Counts a level of nesting for the time of one readObject.
struct Nested {
    // Holds a reference to the reader's own counter, so the destructor brings it back down even
    // when readObject leaves by an exception.
    explicit Nested(int& depth) : depth_(++depth) {}
    ~Nested() { --depth_; }
    int& depth_;
};

}  // namespace

std::unique_ptr<Object> TreeReader::readObject(const Json& desc, const std::string& parentPath) {
    Nested nested(depth_);
    // depth_ is 1 for the outermost object, so level 100 still reads and level 101 fails. Checking
    // before anything else stops a deeply nested file before it can exhaust the stack.
    if (depth_ > kMaxDepth)
        fail(parentPath, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    if (!desc.is_object()) fail(parentPath, "expected an object description");
    std::unique_ptr<Object> obj;
    // A name of the wrong type counts as empty here. A plain object is then refused below, and an
    // instance is refused by applySpec when it reaches the "name" key.
    std::string name =
        desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (desc.contains("instance")) {
        if (!desc["instance"].is_string()) fail(path, "\"instance\" must name a template resource");
        std::string tpath = desc["instance"].get<std::string>();
        // An unnamed instance has no path of its own until its template is loaded, so errors
        // before that point at the parent.
        const std::string& at = name.empty() ? parentPath : path;
        // A template that does not validate throws with its own file named.
        std::shared_ptr<const ObjectTemplate> tmpl;
        try {
            tmpl = resources_.loadOrThrow<ObjectTemplate>(tpath);
        } catch (const ContentError& e) {
            // An error that already names a file comes from a template's own content and passes
            // unchanged. One without a file gets this file and the path of the instance.
            if (!e.file().empty()) throw;
            fail(at, e.reason());
        }
        if (!tmpl) fail(at, "missing template resource \"" + tpath + "\"");
        // The template was read by a reader that counted from zero, so its height must be added to
        // the depth here. Its root sits at depth_ itself, hence the minus one: at depth 98 a
        // template of height 3 reaches level 100 and passes, while height 4 reaches 101 and fails.
        if (depth_ - 1 + heightOf(*tmpl->root) > kMaxDepth)
            fail(at, "with the template \"" + tpath + "\", objects are nested more than " +
                         std::to_string(kMaxDepth) + " deep");
        // The loaded template is cached and shared between its instances, so the overrides must go
        // onto a copy.
        obj = Object::copyTree(*tmpl->root);
        if (name.empty()) path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
    } else {
        if (name.empty())
            fail(parentPath.empty() ? "(unnamed)" : parentPath + "/(unnamed)", "an object needs a \"name\"");
        obj = std::make_unique<Object>(name);
    }
    // For an instance this runs on top of the template's values: keys left out of the description
    // keep what the template set.
    applySpec(*obj, desc, path, false);
    return obj;
}

// Writes the keys present in desc onto target and leaves the rest of it alone. With isOverride
// set, "instance" and "override" fall through to the unknown-key error, since a partial object can
// neither be replaced by a template nor hold further overrides.
void TreeReader::applySpec(Object& target, const Json& desc, const std::string& path, bool isOverride) {
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string why;
        if (key == "name") {
            std::string n;
            if (!readValue(v, n, why) || n.empty()) fail(path, "\"name\" must be a non-empty text");
            // Object::find splits paths at "/", so a name containing one could not be reached.
            if (n.find('/') != std::string::npos) fail(path, "a name cannot contain \"/\"");
            target.setName(n);
        } else if (key == "instance" && !isOverride) {
            // handled by readObject
        } else if (key == "active") {
            bool on;
            if (!readValue(v, on, why)) fail(path, "\"active\": " + why);
            target.setActive(on);
        } else if (key == "position") {
            Vec3 p;
            if (!readValue(v, p, why)) fail(path, "\"position\": " + why);
            target.setLocalPosition(p);
        } else if (key == "rotation") {
            Vec3 e;
            if (!readValue(v, e, why)) fail(path, "\"rotation\": " + why);
            target.setLocalEuler(e);
        } else if (key == "scale") {
            Vec3 s;
            if (!readValue(v, s, why)) fail(path, "\"scale\": " + why);
            target.setLocalScale(s);
        } else if (key == "components") {
            applyComponents(target, v, path);
        } else if (key == "children") {
            if (!v.is_array()) fail(path, "\"children\" must be a list");
            // Children are appended to those the target already has, such as a template's. The
            // enclosing readObject still holds its level in depth_, so each child counts as one
            // deeper.
            for (const auto& c : v) target.addChild(readObject(c, path));
        } else if (key == "override" && !isOverride) {
            if (!v.is_object()) fail(path, "\"override\" must map paths to object descriptions");
            for (auto o = v.begin(); o != v.end(); ++o) {
                // An empty key means the instance's root; "Panel/Text" means the child Text of the
                // child Panel.
                Object* below = o.key().empty() ? &target : target.find(o.key());
                if (!below) fail(path, "\"override\": no object \"" + o.key() + "\" below the instance");
                if (!o.value().is_object()) fail(path + "/" + o.key(), "expected an object description");
                applySpec(*below, o.value(), path + "/" + o.key(), true);
            }
        } else {
            fail(path, "unknown key \"" + key + "\"");
        }
    }
}

// Merges component entries into the target: a type it already carries is updated in place, another
// is added, and fields not mentioned keep their values.
void TreeReader::applyComponents(Object& target, const Json& components, const std::string& path) {
    if (!components.is_object()) fail(path, "\"components\" must map component types to their fields");
    LoadContext ctx{&resources_};
    for (auto it = components.begin(); it != components.end(); ++it) {
        const ComponentType* type = registry_.find(it.key());
        if (!type) fail(path, "unknown component \"" + it.key() + "\"");
        if (!it.value().is_object())
            fail(path, "component " + it.key() + ": expected its fields as an object");
        Component* c = nullptr;
        // The loop runs to the end, so with several components of one type the last one is
        // updated.
        for (std::size_t i = 0; i < target.componentCount(); ++i)
            if (type->name == target.component(i)->typeName()) c = target.component(i);
        if (!c) c = &target.addComponent(type->make());
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            // Every component can be written switched off; its type need not declare it.
            if (f.key() == "enabled" && !type->field("enabled")) {
                bool on = true;
                std::string why;
                if (!readValue(f.value(), on, why))
                    fail(path, "component " + type->name + ", field \"enabled\": " + why);
                c->setEnabled(on);
                continue;
            }
            const Field* field = type->field(f.key());
            if (!field) fail(path, "component " + type->name + " has no field \"" + f.key() + "\"");
            try {
                field->read(*c, f.value(), ctx);
            } catch (const ContentError& e) {
                // A field may load resources through ctx, so an error that names another file
                // keeps it; otherwise the object, component and field are added here.
                if (!e.file().empty()) throw;
                fail(path, "component " + type->name + ", field \"" + f.key() + "\": " + e.reason());
            }
        }
    }
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::load(const fs::path& file, Resources& resources) {
    std::string label = "assets/resources/" + resources.pathOf(file, "");
    Json desc = TreeReader::parseFile(file, label);
    // A separate reader gives the template its own file label and a depth count from zero,
    // whatever is being read around it.
    TreeReader reader(Registry::global(), resources, label);
    auto t = std::make_shared<ObjectTemplate>();
    t->root = reader.readObject(desc, "");
    return t;
}

}  // namespace platform
