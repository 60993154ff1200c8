/*
 * Finds the pixel to press for an object, then plays the press through the engine's input queue.
 * Interface objects take clickPoint and clickAt, which need a UiSystem in the world; world objects
 * take tapPoint, which needs a main camera, and touchAt. The press functions only queue input, so
 * the caller's `frame` has to run the engine step that consumes it.
 */
#include "platform/app/pointer_actions.h"

#include <cstdio>

#include "platform/render/camera.h"
#include "platform/render/main_camera.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {
constexpr int kTouchId = 0;  // one finger
}

std::optional<Vec2> clickPoint(World& world, const Object& o) {
    UiSystem* ui = world.system<UiSystem>();
    if (!ui) return std::nullopt;
    ui->update(world);
    auto rect = ui->screenRect(o);
    if (!rect) return std::nullopt;
    return Vec2{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
}

TapPoint tapPoint(World& world, const Object& o) {
    const Camera* camera = mainCamera(world);
    if (!camera) return {std::nullopt, "not seen: no active camera sees the world"};
    Vec3 p = camera->worldToScreenPoint(o.position());
    const std::string by = " the camera \"" + camera->object().path() + "\"";
    // Negated, so a NaN depth is refused too; the bounds test below does the same.
    if (!(p.z > 0)) return {std::nullopt, "behind" + by};
    if (p.z < camera->nearClip) return {std::nullopt, "nearer than the near plane of" + by};
    const World::Screen& screen = world.screen();
    // The far edges are outside: at width 800, x = 799.9 passes and 800 does not.
    if (!(p.x >= 0 && p.x < static_cast<float>(screen.width) && p.y >= 0 &&
          p.y < static_cast<float>(screen.height))) {
        char where[96];
        std::snprintf(where, sizeof where, "off the screen of %dx%d, at %.1f, %.1f, for", screen.width,
                      screen.height, p.x, p.y);
        return {std::nullopt, where + by};
    }
    return {Vec2{p.x, p.y}, ""};
}

const Object* clickAt(Engine& engine, Vec2 at, const std::function<void()>& frame) {
    UiSystem* ui = engine.world().system<UiSystem>();
    if (!ui) return nullptr;
    // Without this, a press that hits nothing could return the object of an earlier click.
    ui->forgetLastClick();
    Input& input = engine.input();
    input.queuePointerMove(at);
    input.queuePointerButton(true);
    frame();
    input.queuePointerButton(false);
    frame();
    return ui->lastClicked();
}

void touchAt(Engine& engine, Vec2 at, const std::function<void()>& frame) {
    Input& input = engine.input();
    input.queueTouch(kTouchId, at, true);
    frame();
    input.queueTouch(kTouchId, at, false);
    frame();
}

}  // namespace platform
