// A soft round shadow on the ground under a character (cheaper and calmer than cast shadows).
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/render/render_system.h"

namespace platform {

class BlobShadow : public ComponentOf<BlobShadow> {
public:
    static constexpr const char* kTypeName = "BlobShadow";
    static void describe(TypeBuilder<BlobShadow>& t) {
        t.field("radius", &BlobShadow::radius)
            .field("height", &BlobShadow::height)
            .field("opacity", &BlobShadow::opacity);
    }
    void onCreate() override { joinRenderSystem(*this); }
    void onDestroy() override { leaveRenderSystem(*this); }
    float radius = 0.6f;
    float height = 0.02f;  // above the object's own origin, which stands on the ground
    float opacity = 0.35f;
};

}  // namespace platform
