// A scene's look around its objects: the sky's gradient and distance fog.
// The renderer uses the Environment of the most recently loaded scene that has one.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/render/render_system.h"

namespace platform {

class Environment : public ComponentOf<Environment> {
public:
    static constexpr const char* kTypeName = "Environment";
    static void describe(TypeBuilder<Environment>& t) {
        t.field("skyTop", &Environment::skyTop).field("skyBottom", &Environment::skyBottom);
        t.field("fogColor", &Environment::fogColor).field("fogStart", &Environment::fogStart);
        t.field("fogEnd", &Environment::fogEnd);
    }
    void onCreate() override { joinRenderSystem(*this); }
    void onDestroy() override { leaveRenderSystem(*this); }
    Color skyTop{0.38f, 0.62f, 0.9f, 1};
    Color skyBottom{0.85f, 0.92f, 0.98f, 1};
    Color fogColor{0.8f, 0.88f, 0.95f, 1};
    float fogStart = 0;
    float fogEnd = 0;  // 0: no fog
};

}  // namespace platform
