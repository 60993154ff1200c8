/*
 * Shows the fight's numbers by passing clones back and forth between the spare lists and the live
 * list. onCreate comes first, since it finds the templates and fills the spares. show and
 * showReward turn a world position into a canvas one, get a pop-up from spawn, write its numbers
 * and hand it to start, which lists it in objects. From there onFixedStep lifts it and, once its
 * clip is no longer playing, hides it and returns it to its spares.
 */
#include "level/damage_canvas.h"

#include <cstdio>

#include "platform/ui/label_text.h"
#include "level/player.h"
#include "platform/anim/animation.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

using platform::Ref;

std::vector<Ref<platform::Object>> DamageCanvas::objects;
Ref<platform::Object> DamageCanvas::canvas;
Ref<platform::Object> DamageCanvas::damage;
Ref<platform::Object> DamageCanvas::reward;
Ref<platform::Canvas> DamageCanvas::canvasRect;
std::vector<Ref<platform::Object>> DamageCanvas::spareDamage;
std::vector<Ref<platform::Object>> DamageCanvas::spareReward;

namespace {

constexpr float kRiseSpeed = 40.0f;  // canvas units per second
constexpr const char* kClip = "RewardGameShow";
constexpr int kSpareDamage = 8;  // enough for the blows of a turn against a group of four
constexpr int kSpareReward = 2;
constexpr std::size_t kLiveCapacity = 32;

// A loss reads as a negative number; no loss shows nothing.
void showLoss(platform::Object& popup, const char* label, int loss) {
    platform::Object* o = popup.childNamed(label);
    auto* text = o ? o->get<platform::TextLabel>() : nullptr;
    if (!text) return;
    // The text has to be cleared, not just left alone: a reused pop-up still carries the number of
    // its last showing.
    if (loss == 0) {
        setLabelText(text, "");
        return;
    }
    setLabelInt(text, -loss);
}

void showGain(platform::Object& popup, const char* label, int gain) {
    platform::Object* o = popup.childNamed(label);
    auto* text = o ? o->get<platform::TextLabel>() : nullptr;
    if (!text) return;
    // Sixteen bytes hold the plus sign, the longest 32-bit int with its minus (11 characters) and
    // the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "+%d", gain);
    setLabelText(text, buf);
}

platform::Object* makeSpare(const Ref<platform::Object>& templ) {
    platform::Object& clone =
        platform::World::current()->instantiate(*templ, DamageCanvas::canvas.get(), nullptr);
    clone.setActive(false);
    return &clone;
}

// The kind is told by name alone, so a clone must keep its template's name; a pop-up with a name
// other than the reward's goes to spareDamage.
std::vector<Ref<platform::Object>>& sparesFor(const platform::Object& popup) {
    return DamageCanvas::reward && popup.name() == DamageCanvas::reward->name() ? DamageCanvas::spareReward
                                                                               : DamageCanvas::spareDamage;
}

// A pop-up of the template's kind, placed and shown: one put away earlier, else a new clone.
platform::Object* spawn(const Ref<platform::Object>& templ, std::vector<Ref<platform::Object>>& spares,
                        platform::Vec2 at) {
    if (!templ || !DamageCanvas::canvas) return nullptr;
    platform::Object* popup = nullptr;
    // A spare whose object is gone reads as null; it is dropped and the next one tried.
    while (!popup && !spares.empty()) {
        popup = spares.back().get();
        spares.pop_back();
    }
    if (!popup) popup = makeSpare(templ);
    // A reused pop-up stands where its last rise ended, so it is placed anew before it is shown.
    if (auto* rect = popup->get<platform::RectLayout>()) rect->setAnchored(at);
    popup->setLocalScale({1, 1, 1});
    popup->setActive(true);
    return popup;
}

void start(platform::Object& popup) {
    // A pop-up without an Animation counts as finished and is put away on the next fixed step.
    if (auto* a = popup.get<platform::Animation>()) a->play(kClip);
    DamageCanvas::objects.emplace_back(&popup);
}

}  // namespace

void DamageCanvas::onCreate() {
    canvas = &object();
    damage = object().childNamed("Damage");
    reward = object().childNamed("Reward");
    canvasRect = object().get<platform::Canvas>();
    objects.reserve(kLiveCapacity);
    // The spares are rebuilt from this canvas's templates, while objects keeps its entries and
    // leaves dead ones to onFixedStep.
    spareDamage.clear();
    spareReward.clear();
    spareDamage.reserve(kLiveCapacity);
    spareReward.reserve(kLiveCapacity);
    if (damage)
        for (int i = 0; i < kSpareDamage; ++i) spareDamage.emplace_back(makeSpare(damage));
    if (reward)
        for (int i = 0; i < kSpareReward; ++i) spareReward.emplace_back(makeSpare(reward));
}

platform::Vec2 DamageCanvas::worldToViewport(platform::Vec3 position) {
    if (!Player::cameraObj || !canvasRect) return {};
    platform::Vec3 v = Player::cameraObj->worldToViewportPoint(position);
    platform::Rect r = canvasRect->rootPlacement(platform::World::current()->screen()).area();
    // Viewport 0 to 1 becomes an offset from the canvas centre: on a canvas 800 wide, x 0.75 gives
    // 600 - 400 = 200. The zero returned above when the camera or canvas is missing is therefore
    // the centre.
    return {v.x * r.width - r.width * 0.5f, v.y * r.height - r.height * 0.5f};
}

void DamageCanvas::show(platform::Vec3 position, int health, int shield) {
    platform::Object* popup = spawn(damage, spareDamage, worldToViewport(position));
    if (!popup) return;
    showLoss(*popup, "Health", health);
    showLoss(*popup, "Shield", shield);
    start(*popup);
}

void DamageCanvas::showReward(int coins, int exp) {
    if (!Player::model) return;
    platform::Object* popup = spawn(reward, spareReward, worldToViewport(Player::model->position()));
    if (!popup) return;
    showGain(*popup, "Coins", coins);
    showGain(*popup, "XP", exp);
    start(*popup);
}

void DamageCanvas::onFixedStep(float dt) {
    // Walking from the back lets an entry be erased without shifting those still to be visited.
    for (std::size_t i = objects.size(); i-- > 0;) {
        platform::Object* o = objects[i].get();
        if (!o) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (auto* rect = o->get<platform::RectLayout>())
            rect->setAnchored(rect->anchored() + platform::Vec2{0, kRiseSpeed * dt});
        auto* a = o->get<platform::Animation>();
        if (a && a->isPlaying()) continue;
        o->setActive(false);
        // o is a plain pointer taken from the entry, so it stays usable while the pop-up moves
        // from one list to the other.
        sparesFor(*o).emplace_back(o);
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
