// Hub: the controller of the hub scene, the screen between levels.
//
// Its state is class-wide and outlives the hub scene; every creation of the hub binds it again to
// the newly loaded objects. This part holds the creation step, the labels and the level map; the
// statistics panel, the equipment menu and the skills menu join it in their own files.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
}

class Hub : public platform::ComponentOf<Hub> {
public:
    static constexpr const char* kTypeName = "Hub";
    static void describe(platform::TypeBuilder<Hub>&) {}

    static platform::Ref<platform::Animation> mapAnim;   // "MapCanvas/Wrap"
    static platform::Ref<platform::Object> mapBearHead;  // "MapCanvas/Wrap/BearHead"

    // Creation: bind and wire the hub, label it, and light its stage.
    void onCreate() override;
    static void updateObjs();

    // The level map.
    static void mapOpen();
    static void mapUpdate();
    static void mapClose();
};
