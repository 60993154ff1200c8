// The hub's statistics panel and the icons of its slot buttons, refilled from the progress.
#include <string>

#include "hub/hub.h"
#include "lang/lang.h"
#include "platform/core/lookup.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label_text.h"
#include "progress/game.h"

namespace {

// Hands out a reference to the stored piece or to the shared default, not a copy. It uses find
// because operator[] would add an entry for a slot that was merely looked at.
const BearStuff& worn(const std::string& type) {
    auto it = Game::stuffs.find(type);
    return it == Game::stuffs.end() ? BearStuff::defStuff : it->second;
}

// A flask with no entry counts as 0, and asking does not create the entry.
int flasksOf(const std::string& name) {
    auto it = Game::itemsCount.find(name);
    return it == Game::itemsCount.end() ? 0 : it->second;
}

void setText(const platform::Ref<platform::TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

// The slot button's icon and, for a flask slot, its count badge.
void showSlot(const std::string& type) {
    const BearStuff& piece = worn(type);
    auto it = Hub::imgStuff.find(type);
    platform::Image* icon = it == Hub::imgStuff.end() ? nullptr : it->second.get();
    if (!icon) return;
    icon->overrideSprite = BearStuff::getIconPath(type, piece.name, true);
    if (!BearStuff::isItem(type)) return;
    platform::Object* button = icon->object().parent();
    platform::Object* badge = button ? button->childNamed("SlotCount") : nullptr;
    if (!badge) return;
    // A slot holding the default piece counts as empty. Its badge is hidden through alpha and
    // keeps its old text: a worn flask with a count of 3 gives alpha 1 and "3", an empty slot
    // alpha 0.
    const bool empty = piece.name == BearStuff::defStuff.name;
    if (auto* group = badge->get<platform::CanvasGroup>()) group->alpha = empty ? 0.0f : 1.0f;
    if (!empty)
        setLabelInt(platform::componentBelow<platform::TextLabel>(badge, "Text"), flasksOf(piece.name));
}

}  // namespace

// Game::calcStats runs before any value is read, so the labels show the figures it leaves in Game.
// Call this after a change to coins, experience, skill points or worn pieces, as nothing here
// watches for one.
void Hub::updateStats() {
    Game::calcStats();
    setLabelInt(coins.get(), Game::coins);
    setText(level, Lang::_("LEVEL") + " " + std::to_string(Game::level));
    // With 40 points gained and 100 set for the level, the label reads 40, the translated "OF",
    // then 100.
    setText(exp, std::to_string(Game::exp) + " " + Lang::_("OF") + " " +
                     std::to_string(Game::getLevelExp(Game::level)));
    setLabelInt(skillsPoints.get(), Game::skillsPoints);
    const float amount = Game::getLevelExpAmount();
    if (imgExp) imgExp->setFillAmount(amount);
    if (imgExpBg) imgExpBg->setFillAmount(amount);
    setText(damage, std::to_string(Game::damageMin) + " - " + std::to_string(Game::damageMax));
    setLabelInt(health.get(), Game::health);
    setLabelInt(shield.get(), Game::shield);
    setLabelInt(mana.get(), Game::mana);
    for (const std::string& type : BearStuff::types) showSlot(type);
}
