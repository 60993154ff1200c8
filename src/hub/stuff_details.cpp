// The details beside the equipment menu's grid: one piece's name, picture, price and bonus rows,
// and exactly one action: buy, wear or take off.
#include <cstdio>
#include <string>

#include "hub/hub.h"
#include "hub/view_switch.h"
#include "lang/lang.h"
#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label_text.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

namespace {

constexpr platform::Color kAffordable{0.33f, 0.83f, 0.38f, 1};
constexpr platform::Color kTooDear{0.4f, 0.4f, 0.4f, 1};
constexpr float kTooDearAlpha = 0.7f;

// A null object, or one without a Button, is passed over and the handler is dropped.
void addHandler(platform::Object* btn, std::function<void()> handler) {
    if (auto* b = btn ? btn->get<platform::Button>() : nullptr) b->addHandler(std::move(handler));
}

void takeOff(const std::string& type, const BearStuff& stuff, int pos) {
    Game::stuffEquip(type, BearStuff::defStuff);
    if (Hub::bear) BearStuff::equip(type, BearStuff::defStuff, *Hub::bear, false);
    // The details are redrawn after Game has changed, because chooseAction asks Game what is worn.
    // The same piece stays on show, and its button turns from taking off to putting on.
    Hub::setStuffInfo(stuff, type, pos);
    platform::play(SoundManager::equip);
    Hub::moveCheck(-1);
}

// The mirror of takeOff: progress first, then the bear's look, then the details, whose button now
// offers to take the piece off. The check mark moves to this piece's slot.
void putOn(const std::string& type, const BearStuff& stuff, int pos) {
    Game::stuffEquip(type, stuff);
    if (Hub::bear) BearStuff::equip(type, stuff, *Hub::bear, false);
    Hub::setStuffInfo(stuff, type, pos);
    Hub::moveCheck(pos);
    platform::play(SoundManager::equip);
}

void buy(const std::string& type, const BearStuff& stuff, int pos) {
    if (SoundManager::buy) SoundManager::buy->playOneShot();
    platform::Object* slots = Hub::stuffContentSlots.get();
    // `pos` serves as the index in the piece list and as the child index in the grid, so slots
    // have to stand in list order.
    platform::Object* slot = slots ? slots->child(static_cast<std::size_t>(pos)) : nullptr;
    Game::stuffBuy(type, stuff);
    // Follows the purchase so that the action is chosen again from the new coins and ownership. A
    // piece now owned offers to be put on, and updateStats then shows the coins left.
    Hub::setStuffInfo(stuff, type, pos);
    Hub::updateStats();
    // Anything but a flask is finished here: the slot loses its price, and the piece is not worn
    // until the player puts it on.
    if (!BearStuff::isItem(type)) {
        if (auto* price = platform::componentBelow<platform::CanvasGroup>(slot, "SlotPrice"))
            price->alpha = 0;
        return;
    }
    setLabelInt(platform::componentBelow<platform::TextLabel>(slot, "SlotCount/Text"),
                Game::itemsCount[stuff.name]);
    // A bought flask goes straight into its slot unless it is already there, in which case only
    // its count changes.
    if (!Game::itemIsEquipped(type, stuff)) {
        Game::stuffEquip(type, stuff);
        Hub::moveCheck(pos);
    }
}

void addRows(const BearStuff& stuff) {
    auto plus = [](int v) {
        // Room enough for any int: the longest bonus, "+2147483647", takes 11 characters and the
        // closing zero.
        char text[16];
        std::snprintf(text, sizeof text, "+%d", v);
        return std::string(text);
    };
    if (stuff.health >= 1) Hub::addDescItem(Lang::_("HEALTH"), plus(stuff.health));
    if (stuff.shield >= 1) Hub::addDescItem(Lang::_("PROTECTION"), plus(stuff.shield));
    if (stuff.mana >= 1) Hub::addDescItem(Lang::_("MANA"), plus(stuff.mana));
    if (stuff.damage >= 1) Hub::addDescItem(Lang::_("DAMAGE"), plus(stuff.damage));
    // A damage range is printed without a plus sign, so 3 and 7 give "3 - 7". Bonuses below 1 get
    // no row at all.
    if (stuff.damageMin >= 1)
        Hub::addDescItem(Lang::_("DAMAGE"),
                         std::to_string(stuff.damageMin) + " - " + std::to_string(stuff.damageMax));
}

void outline(int pos) {
    platform::Object* slots = Hub::stuffContentSlots.get();
    if (!slots) return;
    // Every slot is written, lit or not, so the outline of the previous selection goes out without
    // anyone having to remember it.
    for (std::size_t i = 0; i < slots->childCount(); ++i)
        if (auto* g = platform::componentBelow<platform::CanvasGroup>(slots->child(i), "SlotOutline"))
            g->alpha = static_cast<int>(i) == pos ? 1.0f : 0.0f;
}

// The one action the piece offers, with its handler.
void chooseAction(const BearStuff& stuff, const std::string& type, int pos) {
    // Relies on setStuffInfo having just hidden all three buttons and removed their handlers; only
    // the chosen one is shown again.
    platform::Object* button = nullptr;
    std::function<void()> handler;
    if (Game::stuffIsBought(stuff)) {
        const bool worn = Game::stuffIsEquipped(type, stuff);
        button = worn ? Hub::stuffTakeOff.get() : Hub::stuffPutOn.get();
        // The handlers copy the piece, the type and the index, as they run long after this
        // function's parameters are gone.
        handler = worn ? std::function<void()>([stuff, type, pos] { takeOff(type, stuff, pos); })
                       : std::function<void()>([stuff, type, pos] { putOn(type, stuff, pos); });
    } else {
        button = Hub::stuffBuy.get();
        // Having exactly the price is enough: 50 coins buy a piece that costs 50.
        const bool affordable = Game::coins >= stuff.price;
        Hub::activateStuffButton(button);
        if (auto* img = button ? button->get<platform::Image>() : nullptr)
            img->color = affordable ? kAffordable : kTooDear;
        // A piece that costs too much still shows its Buy button, grey and slightly faded, but
        // with no handler, so neither a tap nor Enter buys it.
        if (!affordable) {
            if (auto* g = button ? button->get<platform::CanvasGroup>() : nullptr) g->alpha = kTooDearAlpha;
            return;
        }
        handler = [stuff, type, pos] { buy(type, stuff, pos); };
    }
    Hub::activateStuffButton(button);
    addHandler(button, std::move(handler));
}

}  // namespace

// Shows a piece and records it as the current selection, which the arrow keys then move from. A
// negative `pos` asks for the first piece of the type instead of the one passed in, which is why
// `stuff` is taken by value; if the list is empty, the passed piece is shown at index 0.
void Hub::setStuffInfo(BearStuff stuff, const std::string& type, int pos) {
    if (pos < 0) {
        pos = 0;
        const StuffList& list = BearStuff::getList(type);
        if (!list.empty()) stuff = list[0];
    }
    // The keyboard code passes stuffType itself as `type`, so this can be a self-assignment, which
    // std::string allows.
    stuffType = type;
    stuffPos = pos;
    if (stuffTitle) stuffTitle->text = Lang::_(stuff.guiName);
    if (stuffImg) stuffImg->overrideSprite = BearStuff::getIconPath(type, stuff.name, false);
    setLabelInt(stuffPrice.get(), stuff.price);
    platform::Object* desc = stuffDesc.get();
    // The first row is spared because addRows copies it to make the new ones. Counting upwards
    // reaches every other row only as long as destroy leaves the child list unchanged during the
    // loop.
    if (desc)
        for (std::size_t i = 1; i < desc->childCount(); ++i)
            platform::World::current()->destroy(desc->child(i));
    addRows(stuff);
    // The old first row goes only after it has served as the pattern. When it is the sole child it
    // is kept, so the next piece still has a row to copy.
    if (desc && desc->childCount() >= 2) platform::World::current()->destroy(desc->child(0));
    outline(pos);
    // All three are cleared before one is chosen, so no button keeps a handler for the piece shown
    // before.
    resetStuffButton(stuffBuy.get());
    resetStuffButton(stuffPutOn.get());
    resetStuffButton(stuffTakeOff.get());
    chooseAction(stuff, type, pos);
}

// Appends a copy of the first row to the description; with no row to copy, nothing is added.
void Hub::addDescItem(const std::string& name, const std::string& top) {
    platform::Object* desc = stuffDesc.get();
    platform::Object* pattern = desc ? desc->child(0) : nullptr;
    if (!pattern) return;
    platform::Object& row = platform::World::current()->instantiate(*pattern, desc);
    row.setLocalRotation({});
    row.setName("Item");
    row.setLocalScale({1, 1, 1});
    if (auto* label = row.get<platform::TextLabel>()) {
        label->text = name;
        // Switched on explicitly, so the new row can be read even if the row it was copied from
        // had its labels off.
        label->setEnabled(true);
        label->shadow.enabled = true;
    }
    if (auto* count = platform::componentBelow<platform::TextLabel>(&row, "Count")) {
        count->text = top;
        count->setEnabled(true);
        count->shadow.enabled = true;
    }
}

// Hides the button and also strips its handlers, so the next piece starts from a blank one.
void Hub::resetStuffButton(platform::Object* btn) {
    if (!btn) return;
    hub::showGroup(btn->get<platform::CanvasGroup>(), false);
    if (auto* b = btn->get<platform::Button>()) b->removeAllHandlers();
}

// Only makes the button visible; what it does is up to the caller, who adds the handler
// separately.
void Hub::activateStuffButton(platform::Object* btn) {
    if (btn) hub::showGroup(btn->get<platform::CanvasGroup>(), true);
}
