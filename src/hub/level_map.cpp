// The hub's level map: one button per level with its stars, locks beyond the furthest level
// reached, the selected level outlined in gold with the bear-head marker on it.
#include <string>

#include "hub/hub.h"
#include "hub/view_switch.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

namespace {

constexpr platform::Color kOpen{1, 1, 1, 1};
// Black at a quarter of full opacity, so a locked level's outline is a faint shadow.
constexpr platform::Color kLocked{0, 0, 0, 0.25f};
constexpr platform::Color kSelected{1, 0.8f, 0, 1};

platform::Object* levelButton(int n) {
    return platform::find("MapCanvas/Wrap/Level" + std::to_string(n));
}

void setAlpha(platform::Object* o, const char* path, float alpha) {
    if (auto* g = platform::componentBelow<platform::CanvasGroup>(o, path)) g->alpha = alpha;
}

// The choice is stored before the redraw because mapUpdate reads it back from Game to place the
// gold outline and the marker.
void selectLevel(int n) {
    Game::setSelectedLevel(n);
    Hub::mapUpdate();
    if (SoundManager::btn) SoundManager::btn->playOneShot();
}

void drawLevel(int n, int max) {
    platform::Object* level = levelButton(n);
    if (!level) return;
    // The furthest level reached is itself open: with max 4, level 4 can be chosen and level 5 is
    // locked.
    bool locked = n > max;
    if (auto* outline = platform::componentBelow<platform::Image>(level, "Outline"))
        outline->color = locked ? kLocked : kOpen;
    setAlpha(level, "Lock", locked ? 1.0f : 0.0f);
    setAlpha(level, "Text", locked ? 0.0f : 1.0f);
    int stars = Game::getLevelStars(n);
    setAlpha(level, "StarsBg", stars > 0 ? 1.0f : 0.0f);
    setAlpha(level, "Stars", stars > 0 ? 1.0f : 0.0f);
    // Each star fills a third of the image, so 2 stars give about 0.67 and 3 give about 1. With 0
    // stars both star groups are hidden by the alpha set above.
    if (auto* starsImage = platform::componentBelow<platform::Image>(level, "Stars"))
        starsImage->setFillAmount(static_cast<float>(stars) * 0.33333334f);
    if (auto* button = level->get<platform::Button>()) {
        // The map is redrawn at each opening and each selection, so the old handler goes first or
        // they would pile up. A locked level is left with none, which makes it deaf to taps and to
        // the arrow keys alike.
        button->removeAllHandlers();
        if (!locked) button->addHandler([n] { selectLevel(n); });
    }
}

}  // namespace

void Hub::mapOpen() {
    hub::playClip(mapAnim, "CanvasShow");
    mapUpdate();
}

void Hub::mapClose() {
    hub::playClip(mapAnim, "CanvasHide");
}

void Hub::mapUpdate() {
    int sel = Game::getSelectedLevel();
    int max = Game::getLevelMax();
    platform::Object* selected = levelButton(sel);
    auto* marker = mapBearHead ? mapBearHead->get<platform::RectLayout>() : nullptr;
    auto* selectedRect = selected ? selected->get<platform::RectLayout>() : nullptr;
    // The marker and the level buttons both sit directly under "MapCanvas/Wrap", and the marker
    // takes the button's anchored position raised by 5: a button at (100, 40) puts it at (100,
    // 45).
    if (marker && selectedRect) {
        platform::Vec3 at = selectedRect->anchored3D();
        marker->setAnchored(platform::Vec3{at.x, at.y + 5, at.z});
    }
    for (int n = 1; n <= Game::levelsCount; ++n) drawLevel(n, max);
    // Has to follow the loop, since drawLevel paints the outline of every level it finds, the
    // selected one included.
    if (auto* outline = platform::componentBelow<platform::Image>(selected, "Outline"))
        outline->color = kSelected;
}
