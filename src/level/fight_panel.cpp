/*
 * Turns clicks on the fight buttons into actions of the bear and keeps the flask slots' icons and
 * counts in step with the stock in Game. The handlers are attached once at creation, and a pressed
 * key clicks the same button, so keyboard and pointer go through the same tests. Hits and skills
 * pass the empty defStuff, while a drink passes what its slot holds. A flask is used up only after
 * the bear has accepted the drink, and the slot is redrawn after that.
 */
#include "level/fight_panel.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "lang/lang.h"
#include "level/player.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label_text.h"
#include "platform/ui/rect_layout.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

namespace {

constexpr Player::ActiveType kSkillTypes[] = {Player::ActiveType::Skill1, Player::ActiveType::Skill2,
                                              Player::ActiveType::Skill3};
constexpr const char* kSlots[] = {"item1", "item2", "item3", "item4"};

// The desktop keys of the panel's buttons, with the hint each button shows.
struct ActionKey {
    platform::Key key;
    const char* button;
    const char* hint;
};
constexpr ActionKey kActionKeys[] = {
    {platform::Key::Space, "btnFight1", "SPACE"}, {platform::Key::Digit1, "btnSkill1", "1"},
    {platform::Key::Digit2, "btnSkill2", "2"},    {platform::Key::Digit3, "btnSkill3", "3"},
    {platform::Key::Digit4, "item1", "4"},        {platform::Key::Digit5, "item2", "5"},
    {platform::Key::Digit6, "item3", "6"},        {platform::Key::Digit7, "item4", "7"},
};

// Key hint badges: the narrowest, and the width a word needs per letter and around it.
constexpr float kHintWidth = 34, kHintLetter = 11, kHintPadding = 12;

void buttonSound() {
    if (SoundManager::btn) SoundManager::btn->playOneShot();
}

// Looks the name up with find, since operator[] would add an entry for every name asked about.
int countOf(const std::string& name) {
    auto it = Game::itemsCount.find(name);
    return it == Game::itemsCount.end() ? 0 : it->second;
}

// With showCount false the text keeps its old number, which is fine for an empty slot because its
// badge is hidden. A null badge is allowed.
void setBadge(platform::Object* badge, float alpha, int count, bool showCount) {
    if (!badge) return;
    if (auto* group = badge->get<platform::CanvasGroup>()) group->alpha = alpha;
    if (!showCount) return;
    if (platform::Object* text = badge->childNamed("Text"))
        setLabelInt(text->get<platform::TextLabel>(), count);
}

}  // namespace

void FightPanel::onCreate() {
    platform::Object& self = object();
    anim = self.get<platform::Animation>();
    if (platform::Object* hit = self.childNamed("btnFight1"))
        if (auto* b = hit->get<platform::Button>()) b->addHandler([this] { hitClicked(); });
    // Buttons are numbered from 1 and skills from 0, so btnSkill3 calls skillClicked(2). The
    // handler outlives the loop, so n is captured by value.
    for (int n = 1; n <= 3; ++n) {
        platform::Object* skill = self.childNamed("btnSkill" + std::to_string(n));
        if (auto* b = skill ? skill->get<platform::Button>() : nullptr)
            b->addHandler([this, n] { skillClicked(n - 1); });
    }
    for (const char* slot : kSlots) {
        platform::Object* button = self.childNamed(slot);
        if (!button) continue;
        platform::Object* badge = button->childNamed("SlotCount");
        auto it = Game::stuffs.find(slot);
        // A slot without an entry reads as defStuff, and the name of defStuff is what marks a slot
        // as empty here and in slotClicked.
        const BearStuff& r = it == Game::stuffs.end() ? BearStuff::defStuff : it->second;
        fillSlot(slot, r.name);
        setBadge(badge, r.name == BearStuff::defStuff.name ? 0.0f : 1.0f, countOf(r.name),
                 r.name != BearStuff::defStuff.name);
        if (auto* b = button->get<platform::Button>()) {
            // The handler runs long after this loop, so it keeps its own copy of the name and a
            // weak reference to the badge, not a raw pointer.
            std::string name = slot;
            platform::Ref<platform::Object> badgeRef(badge);
            b->addHandler([this, name, badgeRef] { slotClicked(name, badgeRef.get()); });
        }
    }
    // Matches the initial hintsShown_; onFrame brings the hints up once a keyboard has been seen.
    showKeyHints(false);
}

void FightPanel::show() {
    if (anim) anim->play("FightPanelShow");
}

void FightPanel::hide() {
    if (anim) anim->play("FightPanelHide");
}

void FightPanel::hitClicked() {
    buttonSound();
    Player::fightActive(Player::ActiveType::Hit, BearStuff::defStuff);
}

void FightPanel::skillClicked(int index) {
    // A skill cooling down, or one the bear's level has not opened yet, takes no click at all.
    if (Player::skillsSteps[static_cast<std::size_t>(index)] != 0 || !Player::skillUnlocked(index)) return;
    // Mana is only compared here, not taken: 10 is enough for a skill, while 9 shows the message
    // and makes no click sound.
    if (Player::mana < kSkillCost) {
        setLabelText(Player::uiInfoText.get(), Lang::_("not enough mana").c_str());
        if (Player::uiInfoAnim) Player::uiInfoAnim->play("gameInfo");
        return;
    }
    buttonSound();
    Player::fightActive(kSkillTypes[index], BearStuff::defStuff);
}

void FightPanel::slotClicked(const std::string& slot, platform::Object* badge) {
    auto it = Game::stuffs.find(slot);
    // A copy, not a reference: the name is still needed after Game::useItem, whatever that call
    // does to the slot's entry.
    const BearStuff r = it == Game::stuffs.end() ? BearStuff::defStuff : it->second;
    // Sounds before the test below, so an empty slot clicks too but does nothing more.
    buttonSound();
    if (r.name == BearStuff::defStuff.name) return;
    // A drink the bear cannot take now (an action runs, or it is not the bear's turn) uses no flask.
    if (!Player::fightActive(Player::ActiveType::Drink, r)) return;
    Game::useItem(slot);
    fillSlot(slot, r.name);
    // Read after the flask is used, so the badge shows what is left; below one it is hidden.
    int count = countOf(r.name);
    setBadge(badge, count < 1 ? 0.0f : 1.0f, count, true);
}

void FightPanel::fillSlot(const std::string& slot, const std::string& name) {
    platform::Object* image = object().find(slot + "/Image");
    if (auto* img = image ? image->get<platform::Image>() : nullptr)
        img->overrideSprite = BearStuff::getIconPath(slot, name, true);
}

// Sets each badge's state, text and width. The width is 12 plus 11 per letter but at least 34:
// SPACE gets 12 + 55 = 67, while a digit's 23 is raised to 34.
void FightPanel::showKeyHints(bool on) {
    hintsShown_ = on;
    for (const ActionKey& k : kActionKeys) {
        platform::Object* button = object().childNamed(k.button);
        platform::Object* hint = button ? button->childNamed("KeyHint") : nullptr;
        if (!hint) continue;
        hint->setActive(on);
        if (platform::Object* text = hint->childNamed("Text"))
            setLabelText(text->get<platform::TextLabel>(), k.hint);
        // A word like SPACE gets a badge as wide as it reads; a digit keeps the square one.
        if (auto* rect = hint->get<platform::RectLayout>())
            rect->setHorizontalSize(
                std::max(kHintWidth, kHintPadding + kHintLetter * static_cast<float>(std::strlen(k.hint))));
    }
}

void FightPanel::onFrame(float) {
    const platform::Input* input = world().system<platform::Input>();
    if (!input) return;
    // Compared with the last state so that texts and widths are set again only on a change, not on
    // every frame.
    if (input->keyboardSeen() != hintsShown_) showKeyHints(input->keyboardSeen());
    // Keys act only while the panel is up, as a finger could.
    auto* group = object().get<platform::CanvasGroup>();
    if (!group || !group->blocksInput) return;
    // The table's order decides between keys pressed in the same frame: Space with 1 gives only
    // the hit. A pressed key ends the search even if its button is missing.
    for (const ActionKey& k : kActionKeys) {
        if (!input->keyPressed(k.key)) continue;
        platform::Object* button = object().childNamed(k.button);
        if (auto* b = button ? button->get<platform::Button>() : nullptr) b->click();
        return;  // one action per frame
    }
}
