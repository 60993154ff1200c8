// DamageCanvas: the fight's short-lived numbers on the level screen: the health and shield a hit
// took over whoever was hit, and the coins and experience a kill paid over the bear. Each number
// is a clone of a template that rises while its clip plays and goes when the clip ends.
//
// Static state, so any part of the level can call it; the list of live pop-ups outlives a reload
// of the level and drops entries whose objects are gone. A pop-up whose clip has ended is put
// away, hidden, and shown again for a later number, and a few of each are made when the canvas
// is created, so that a fight makes no objects while it plays.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Canvas;
}

class DamageCanvas : public platform::ComponentOf<DamageCanvas> {
public:
    static constexpr const char* kTypeName = "DamageCanvas";
    static void describe(platform::TypeBuilder<DamageCanvas>&) {}

    unsigned hooks() const override { return platform::kHookFixedStep; }
    void onCreate() override;
    void onFixedStep(float dt) override;

    static std::vector<platform::Ref<platform::Object>> objects;
    static platform::Ref<platform::Object> canvas;
    static platform::Ref<platform::Object> damage;
    static platform::Ref<platform::Object> reward;
    // The screen canvas whose rectangle (the window in canvas units) maps viewport points.
    static platform::Ref<platform::Canvas> canvasRect;

    // Pop-ups put away, ready to show again: clones of `damage` and of `reward`.
    static std::vector<platform::Ref<platform::Object>> spareDamage;
    static std::vector<platform::Ref<platform::Object>> spareReward;

    static platform::Vec2 worldToViewport(platform::Vec3 position);
    static void show(platform::Vec3 position, int health, int shield);
    static void showReward(int coins, int exp);
};
