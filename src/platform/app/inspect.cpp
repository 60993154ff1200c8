#include "platform/app/inspect.h"

#include "platform/content/registry.h"

namespace platform {

void inspectComponents(const Object& object, Json& out) {
    Json components = Json::object();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.component(i);
        const ComponentType* type = Registry::global().find(c->typeName());
        Json fields = Json::object();
        if (type)
            for (const Field& f : type->fields)
                if (f.write) fields[f.name] = f.write(*c);
        components[c->typeName()] = fields;
    }
    out["components"] = components;
}

void inspectAudioListener(World&, Json&) {}

std::optional<Vec2> screenCenterOf(World&, const Object&) { return std::nullopt; }

const ClickRecorder* clickRecorder(World&) { return nullptr; }

}  // namespace platform
