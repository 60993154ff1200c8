/*
 * Reads live components into JSON for the automation driver. inspectComponents() walks an object's
 * components and writes each one twice: inspectKnown() puts a few well-known values straight into
 * the answer, and the registered fields and state go under "components", keyed by type name.
 * Nothing here changes the object.
 */
#include "platform/app/inspect.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

namespace platform {

namespace {

Json colorJson(Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// The values the automation driver names, taken from the components that carry them.
void inspectKnown(const Component* c, Json& out) {
    // The first matching type wins and an unlisted type adds nothing. The keys are shared by the
    // whole object, so if two components write the same key, the later one's value stays.
    if (auto* t = dynamic_cast<const TextLabel*>(c)) {
        out["text"] = t->text;
        out["textEnabled"] = t->enabled();
    } else if (auto* g = dynamic_cast<const CanvasGroup*>(c)) {
        out["alpha"] = g->alpha;
        out["blocks"] = g->blocksInput;
    } else if (auto* i = dynamic_cast<const Image*>(c)) {
        out["fill"] = i->fillAmount();
        out["color"] = colorJson(i->color);
        out["sprite"] = std::string(i->shownSprite());
    } else if (auto* r = dynamic_cast<const RectLayout*>(c)) {
        Vec3 a = r->anchored3D();
        out["anchored"] = Json::array({a.x, a.y, a.z});
        out["size"] = Json::array({r->size().x, r->size().y});
    } else if (auto* a = dynamic_cast<const Animation*>(c)) {
        // JSON null stands for "nothing is playing", so the key is present either way.
        out["playing"] = a->isPlaying() ? Json(std::string(a->playingName())) : Json();
    } else if (auto* an = dynamic_cast<const Animator*>(c)) {
        Json flags = Json::object();
        for (const auto& f : an->flags()) flags[f.name] = f.value;
        out["flags"] = flags;
        out["animatorEnabled"] = an->enabled();
    } else if (auto* b = dynamic_cast<const Button*>(c)) {
        out["handlers"] = b->handlerCount();
    } else if (auto* s = dynamic_cast<const AudioSource*>(c)) {
        out["audio"] = Json{{"playing", s->isPlaying()}, {"time", s->time()}};
    }
}

}  // namespace

void inspectComponents(const Object& object, Json& out) {
    Json components = Json::object();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.component(i);
        inspectKnown(c, out);
        // A type the registry does not know still gets an entry, with an empty object as its
        // value.
        const ComponentType* type = Registry::global().find(c->typeName());
        Json fields = Json::object();
        if (type) {
            for (const Field& f : type->fields)
                if (f.write) fields[f.name] = f.write(*c);
            if (type->state) {
                // Held in a variable because items() only refers to the JSON it walks; before
                // C++23 a temporary would be destroyed before the loop ran. State is added after
                // the fields, so it replaces a field of the same name.
                const Json state = type->state(*c);
                for (const auto& [key, value] : state.items()) fields[key] = value;
            }
        }
        // A second component of the same type replaces the first one's entry.
        components[c->typeName()] = fields;
    }
    out["components"] = components;
}

// Without an audio system in the world, both keys are left out.
void inspectAudioListener(World& world, Json& out) {
    if (auto* audio = world.system<AudioSystem>()) {
        out["volume"] = audio->masterVolume();
        out["audioPaused"] = audio->paused();
    }
}

}  // namespace platform
