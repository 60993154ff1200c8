#include "catalogue/inst.h"

#include "platform/core/world.h"

platform::Object& Inst::obj(const platform::Object& source) {
    platform::World& w = world();
    platform::Object& copy = w.instantiate(source, nullptr, object().scene());
    // A template is not in the world: its own pose is its world pose.
    const bool live = source.world() == &w;
    copy.setPosition(live ? source.position() : source.localPosition());
    copy.setRotation(live ? source.rotation() : source.localRotation());
    return copy;
}

void Inst::destroy(platform::Object* target) {
    if (target) world().destroy(target);
}
