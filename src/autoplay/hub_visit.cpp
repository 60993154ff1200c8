/*
 * Works the hub's screens by pressing buttons found by object path, waiting out the clips between
 * presses and reading the result from the static state of Game and Player. goShopping repeats a
 * cycle of snapshot, choice and one trip through the equipment menu until nothing is left to
 * choose. The skill and shopping trips start from the hub's main view and press a back button at
 * their end, since the next step looks for its buttons there.
 */
#include "autoplay/hub_visit.h"

#include <algorithm>

#include "autoplay/shopping_list.h"
#include "level/player.h"
#include "platform/core/world.h"
#include "progress/game.h"

namespace autoplay {

namespace {

// A view switch (menu in or out) plays its clips for about half a second.
constexpr double kViewSwitch = 0.7;
// Lets the game act on a press before its state is read or the next button is pressed.
constexpr double kAfterPress = 0.1;
// The loading screen fades out over the hub once it has loaded.
constexpr double kLoadingFade = 2.0;
const std::string kGrid = "HubCanvas/StuffMenu/Scroll View/Viewport/Content/Slots/";

bool hasScene(Hand& hand, const char* name) {
    return hand.engine().world().sceneNamed(name) != nullptr;
}

std::string gridSlot(int index) {
    // The first slot's object carries no number: index 0 gives "Slot", index 3 gives "Slot3".
    return kGrid + (index == 0 ? std::string("Slot") : "Slot" + std::to_string(index));
}

ShopState shopState() {
    ShopState state;
    state.coins = Game::coins;
    for (const std::string& type : kSlotOrder) {
        state.worn.emplace_back(type, wornPiece(type));
        for (const BearStuff& piece : BearStuff::getList(type))
            if (Game::stuffIsBought(piece)) state.bought.push_back(piece.name);
    }
    auto flasks = Game::itemsCount.find(kStockedFlask);
    state.healthFlasks = flasks == Game::itemsCount.end() ? 0 : flasks->second;
    return state;
}

// The open skill with the lowest level, or 0 when none is open.
int skillToRaise() {
    // Skills count from 1 here and in getSkillLevel, but from 0 in skillUnlocked. The strict
    // comparison lets the lower number win a tie: open skills at levels 2, 1 and 1 give skill 2.
    int best = 0;
    for (int k = 1; k <= 3; ++k)
        if (Player::skillUnlocked(k - 1) && (best == 0 || Game::getSkillLevel(k) < Game::getSkillLevel(best)))
            best = k;
    return best;
}

// One purchase (or change of dress) clicked through: the slot, the piece, its button, back.
std::string shopFor(Hand& hand, const ShoppingItem& item) {
    const std::string slotButton = "HubCanvas/Right/" + item.type;
    if (!hand.click(slotButton)) return slotButton;
    hand.wait(kViewSwitch);
    // From here a failure is remembered instead of returned, so that Back is still pressed and the
    // menu does not stay open.
    std::string failed;
    if (!hand.click(gridSlot(item.gridIndex))) failed = gridSlot(item.gridIndex);
    hand.wait(kAfterPress);
    if (failed.empty() && item.buy && !hand.click("HubCanvas/StuffMenu/Buy"))
        failed = "HubCanvas/StuffMenu/Buy";
    hand.wait(kAfterPress);
    // Checked after the purchase has had time to act; flasks and pieces already worn need no
    // PutOn.
    if (failed.empty() && !BearStuff::isItem(item.type) && !Game::stuffIsEquipped(item.type, item.piece) &&
        !hand.click("HubCanvas/StuffMenu/PutOn"))
        failed = "HubCanvas/StuffMenu/PutOn";
    hand.wait(kAfterPress);
    hand.click("HubCanvas/Back");
    hand.wait(kViewSwitch);
    return failed;
}

}  // namespace

std::string wornPiece(const std::string& type) {
    auto it = Game::stuffs.find(type);
    return it == Game::stuffs.end() ? BearStuff::defStuff.name : it->second.name;
}

bool waitForHub(Hand& hand) {
    // The hub's scene alone is not enough: the level's scene must be gone too.
    if (!hand.waitUntil([&] { return hasScene(hand, "Hub") && !hasScene(hand, "Game"); }, 30)) return false;
    hand.wait(kLoadingFade);
    return true;
}

void spendSkillPoints(Hand& hand) {
    // Leaves before opening the menu when there is no point to spend or no open skill to take it.
    if (Game::skillsPoints <= 0 || skillToRaise() == 0) return;
    if (!hand.click("HubCanvas/Left/Skills")) return;
    hand.wait(kViewSwitch);
    // The guard ends the loop if clicks are taken but the points do not run out.
    for (int guard = 0; Game::skillsPoints > 0 && guard < 100; ++guard) {
        const int k = skillToRaise();
        if (k == 0 || !hand.click("HubCanvas/Skills/Skill" + std::to_string(k) + "/Btn")) break;
        hand.wait(kAfterPress);
    }
    hand.click("HubCanvas/SkillsBack");
    hand.wait(kViewSwitch);
}

std::string goShopping(Hand& hand, Strategy strategy) {
    if (strategy == Strategy::Frugal) return "";
    // One purchase at a time: each changes the coins and so the next choice.
    for (int guard = 0; guard < 32; ++guard) {
        std::vector<ShoppingItem> next = nextPurchases(shopState());
        if (next.empty()) return "";
        if (std::string failed = shopFor(hand, next.front()); !failed.empty()) return failed;
    }
    // Using up the 32 trips is not reported as a failure; the bot goes on with what it has.
    return "";
}

bool startLevel(Hand& hand, int n) {
    if (!hand.click("HubCanvas/Play")) return false;
    hand.wait(kViewSwitch);
    // The level's button is pressed just when another level is selected.
    if (Game::getSelectedLevel() != n && !hand.click("MapCanvas/Wrap/Level" + std::to_string(n)))
        return false;
    hand.wait(kAfterPress);
    if (!hand.click("MapCanvas/Wrap/Play")) return false;
    return hand.waitUntil([] { return Game::levelPlaying; }, 30);
}

}  // namespace autoplay
