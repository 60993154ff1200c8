// The hub's equipment menu: the shop and wardrobe of one slot type, a grid of three columns of
// every catalogue piece with its icon, price badge and flask count, the check mark on what the
// slot holds, and the details of one piece beside it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "hub/hub.h"
#include "hub/view_switch.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label_text.h"
#include "platform/ui/rect_layout.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

namespace {

constexpr float kCell = 80;          // a grid cell's width and height
constexpr float kCleanDelay = 0.3f;  // the hide clip's time before the copies go
const platform::Vec2 kHiddenCheck{-5000, -5000};

void setAlpha(platform::Object* o, const char* path, float alpha) {
    if (auto* group = platform::componentBelow<platform::CanvasGroup>(o, path)) group->alpha = alpha;
}

int flasksOf(const std::string& name) {
    auto it = Game::itemsCount.find(name);
    return it == Game::itemsCount.end() ? 0 : it->second;
}

const BearStuff& worn(const std::string& type) {
    auto it = Game::stuffs.find(type);
    return it == Game::stuffs.end() ? BearStuff::defStuff : it->second;
}

// The grid index of the piece the slot holds, or -1.
int wornIndex(const std::string& type) {
    const StuffList& list = BearStuff::getList(type);
    const std::string& name = worn(type).name;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void slotClicked(const StuffList& list, const std::string& type, int idx) {
    platform::play(SoundManager::btn);
    const BearStuff& piece = list[static_cast<std::size_t>(idx)];
    Hub::setStuffInfo(piece, type, idx);
    if (BearStuff::isItem(type) && !Game::itemIsEquipped(type, piece) && flasksOf(piece.name) >= 1) {
        Game::stuffEquip(type, piece);
        Hub::moveCheck(idx);
    }
}

// Copies of the pattern slot for slots 1 to count - 1, placed cell by cell.
void buildGrid(int count) {
    platform::Object* slots = Hub::stuffContentSlots.get();
    platform::Object* pattern = Hub::stuffContentSlot.get();
    auto* patternRect = pattern ? pattern->get<platform::RectLayout>() : nullptr;
    if (!slots || !patternRect) return;
    const platform::Vec3 base = patternRect->anchored3D();
    for (int i = 1; i < count; ++i) {
        platform::Object& copy = platform::World::current()->instantiate(*pattern, slots);
        copy.setName("Slot" + std::to_string(i));  // the pattern stays the one named "Slot"
        copy.setLocalScale({1, 1, 1});
        copy.setLocalRotation({});
        if (auto* rect = copy.get<platform::RectLayout>())
            rect->setAnchored(platform::Vec3{base.x + static_cast<float>(i % 3) * kCell,
                                             base.y - static_cast<float>(i / 3) * kCell, base.z});
    }
}

void fillEntry(platform::Object* slot, const BearStuff& entry, const std::shared_ptr<const StuffList>& list,
               const std::string& type, int idx) {
    const bool flask = BearStuff::isItem(type);
    setAlpha(slot, "SlotCount", flask ? 1.0f : 0.0f);
    if (flask)
        setLabelInt(platform::componentBelow<platform::TextLabel>(slot, "SlotCount/Text"),
                    flasksOf(entry.name));
    setLabelInt(platform::componentBelow<platform::TextLabel>(slot, "SlotPrice/Text"), entry.price);
    setAlpha(slot, "SlotPrice", Game::stuffIsBought(entry) ? 0.0f : 1.0f);
    if (auto* button = slot->get<platform::Button>()) {
        button->removeAllHandlers();
        button->addHandler([list, type, idx] { slotClicked(*list, type, idx); });
    }
    if (auto* icon = platform::componentBelow<platform::Image>(slot, "Image"))
        icon->overrideSprite = BearStuff::getIconPath(type, entry.name, false);
    if (entry.name == worn(type).name) Hub::moveCheck(idx);
}

void dimFiller(platform::Object* slot) {
    if (auto* group = slot->get<platform::CanvasGroup>()) group->alpha = 0.2f;
    setAlpha(slot, "SlotCount", 0);
    setAlpha(slot, "SlotPrice", 0);
    setAlpha(slot, "Image", 0);
}

}  // namespace

int Hub::slotCount(int entries) {
    return std::max(9, static_cast<int>(std::ceil(static_cast<float>(entries) / 3.0f)) * 3);
}

float Hub::contentHeight(int entries) {
    return static_cast<float>(std::max(entries - 1, 0) / 3) * kCell + kCell;
}

platform::Vec2 Hub::checkPosition(int slot) {
    return {static_cast<float>(slot % 3) * kCell + 40, -static_cast<float>(slot / 3) * kCell - 12};
}

void Hub::moveCheck(int slot) {
    auto* rect = stuffCheck ? stuffCheck->get<platform::RectLayout>() : nullptr;
    if (rect) rect->setAnchored(slot < 0 ? kHiddenCheck : checkPosition(slot));
}

void Hub::removeSlotCopies() {
    stuffNeedClean = false;
    stuffCleanTimer = 0;
    platform::Object* slots = stuffContentSlots.get();
    if (!slots) return;
    // Out of the grid at once, so the grid counts only what is built after; gone at the frame's end.
    while (slots->childCount() > 1) {
        platform::Object* copy = slots->child(slots->childCount() - 1);
        copy->setActive(false);
        copy->setParent(nullptr, false);
        platform::World::current()->destroy(copy);
    }
}

void Hub::showStuffMenu(const StuffList& list, const std::string& type) {
    hub::switchView({"HubBearHideAnim", "HubStatsHideAnim", "HubStuffHideAnim", "HubStuffMenuShowAnim"},
                    stuffMenuAnim, backBtn.get(), true);
    // A grid still standing from the last opening (its removal pending, or no close between two
    // openings) goes first: the new grid is built from the pattern slot alone.
    removeSlotCopies();
    const int n = static_cast<int>(list.size());
    const int count = slotCount(n);
    buildGrid(count);
    if (auto* rect = stuffContent ? stuffContent->get<platform::RectLayout>() : nullptr)
        rect->setVerticalSize(contentHeight(n));
    moveCheck(-1);
    platform::Object* slots = stuffContentSlots.get();
    if (!slots) return;
    auto shared = std::make_shared<const StuffList>(list);  // the slots' handlers keep the list
    for (int idx = 0; idx < n && idx < static_cast<int>(slots->childCount()); ++idx)
        fillEntry(slots->child(static_cast<std::size_t>(idx)), list[static_cast<std::size_t>(idx)], shared,
                  type, idx);
    for (int idx = n; idx < count && idx < static_cast<int>(slots->childCount()); ++idx)
        dimFiller(slots->child(static_cast<std::size_t>(idx)));
    setStuffInfo(worn(type), type, wornIndex(type));
}

void Hub::hideStuffMenu() {
    hub::switchView({"HubBearShowAnim", "HubStatsShowAnim", "HubStuffShowAnim", "HubStuffMenuHideAnim"},
                    stuffMenuAnim, backBtn.get(), false);
    stuffNeedClean = true;
}

void Hub::onFixedStep(float dt) {
    if (!stuffNeedClean) return;
    stuffCleanTimer += dt;
    if (stuffCleanTimer >= kCleanDelay) removeSlotCopies();
}
