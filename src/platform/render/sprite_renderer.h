// A coloured picture standing in the 3D scene, facing the camera.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/render/render_system.h"

namespace platform {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.resource("sprite", &SpriteRenderer::sprite, {"sprite", ".png"});
        t.field("color", &SpriteRenderer::color).field("size", &SpriteRenderer::size);
    }
    void onCreate() override { joinRenderSystem(*this); }
    void onDestroy() override { leaveRenderSystem(*this); }
    std::string sprite;  // empty: a soft round dot
    Color color;
    Vec2 size{1, 1};  // world units
};

}  // namespace platform
