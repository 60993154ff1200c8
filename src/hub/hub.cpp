#include "hub/hub.h"

#include "lang/lang.h"
#include "platform/anim/animation.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"

platform::Ref<platform::Animation> Hub::mapAnim;
platform::Ref<platform::Object> Hub::mapBearHead;

namespace {

// Adds `handler` to the Button at `path` (the scene is required to have it).
void onClick(const char* path, void (*handler)()) {
    platform::Object* o = platform::find(path);
    if (auto* b = o ? o->get<platform::Button>() : nullptr) b->addHandler(handler);
}

}  // namespace

void Hub::onCreate() {
    updateObjs();
    platform::setAmbientLight({0.8f, 0.8f, 0.8f, 1});
}

void Hub::updateObjs() {
    platform::Object* wrap = platform::find("MapCanvas/Wrap");
    mapAnim = wrap ? wrap->get<platform::Animation>() : nullptr;
    mapBearHead = platform::find("MapCanvas/Wrap/BearHead");
    onClick("MapCanvas/Wrap/Back", mapClose);
    onClick("HubCanvas/Play", mapOpen);
    Lang::hub();
}
