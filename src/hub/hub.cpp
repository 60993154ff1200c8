/*
 * Ties the hub to the scene just loaded. Creation looks up the scene's objects by path, keeps them
 * in Hub's static references, adds the button handlers and dresses the bear from the progress in
 * Game, then fills the statistics through those same references. Lookups therefore have to come
 * before anything that draws. The menus, the map and the keyboard code work on the same static
 * state, so the button handlers need no pointer to a Hub: they are plain functions or hold just a
 * slot type.
 */
#include "hub/hub.h"

#include "lang/lang.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

using platform::Animation;
using platform::CanvasGroup;
using platform::Image;
using platform::TextLabel;

platform::Ref<TextLabel> Hub::coins, Hub::exp, Hub::skillsPoints, Hub::level, Hub::damage, Hub::health,
    Hub::shield, Hub::mana;
platform::Ref<Image> Hub::imgExp, Hub::imgExpBg;
platform::Ref<Animation> Hub::bearAnim, Hub::statsAnim, Hub::stuffAnim, Hub::stuffMenuAnim;
platform::Ref<platform::Object> Hub::bear;
// The transparent comparator std::less<> lets find take a string_view or a literal without
// building a std::string first.
std::map<std::string, platform::Ref<Image>, std::less<>> Hub::imgStuff;
platform::Ref<platform::Object> Hub::stuffContent, Hub::stuffContentSlots, Hub::stuffContentSlot,
    Hub::stuffCheck, Hub::stuffBuy, Hub::stuffPutOn, Hub::stuffTakeOff, Hub::stuffDesc;
platform::Ref<Image> Hub::stuffImg;
platform::Ref<TextLabel> Hub::stuffTitle, Hub::stuffPrice;
platform::Ref<CanvasGroup> Hub::exitBtn, Hub::backBtn;
std::string Hub::stuffType;
int Hub::stuffPos = 0;
float Hub::stuffCleanTimer = 0;
bool Hub::stuffNeedClean = false;
platform::Ref<platform::Object> Hub::skillsMenu;
platform::Ref<Animation> Hub::skillsAnim;
platform::Ref<CanvasGroup> Hub::skillsBackBtn;
platform::Ref<TextLabel> Hub::skillsMenuPoints;
platform::Ref<Animation> Hub::mapAnim;
platform::Ref<platform::Object> Hub::mapBearHead;

namespace {

void buttonSound() {
    platform::play(SoundManager::btn);
}

// Adds `handler` to the Button at `path` (the scene is required to have it).
void onClick(const char* path, std::function<void()> handler) {
    // Handlers are added to those already on the button, so wiring the same button twice would
    // make one press act twice. A path without a Button is passed over.
    if (auto* b = platform::componentAt<platform::Button>(path)) b->addHandler(std::move(handler));
}

void openSkills() {
    buttonSound();
    Hub::showSkillsMenu();
}

// An upgrade redraws the skills menu alone, so the panel's count of skill points is brought up to
// date here, before the panel comes back into view.
void closeSkills() {
    buttonSound();
    Hub::updateStats();
    Hub::hideSkillsMenu();
}

// Putting a piece on or taking it off does not touch the statistics panel, and buying a flask
// refreshes it before the flask is equipped. This refresh is what makes the panel's numbers and
// slot icons agree with what is worn when the menu closes.
void closeStuffMenu() {
    Hub::updateStats();
    Hub::hideStuffMenu();
    buttonSound();
}

// Assigns each reference anew, so one that pointed into an earlier hub scene is replaced. Code
// that uses them tests for null first or passes the pointer on.
void bindViews() {
    Hub::coins = platform::componentAt<TextLabel>("HubCanvas/Coins");
    Hub::level = platform::componentAt<TextLabel>("HubCanvas/Left/XP/Text");
    Hub::exp = platform::componentAt<TextLabel>("HubCanvas/Left/XP/Count");
    Hub::skillsPoints = platform::componentAt<TextLabel>("HubCanvas/Left/Skills/Text/Count/Text");
    Hub::imgExp = platform::componentAt<Image>("HubCanvas/Left/XP/Image");
    Hub::imgExpBg = platform::componentAt<Image>("HubCanvas/Left/XP/ImageBg");
    Hub::damage = platform::componentAt<TextLabel>("HubCanvas/Left/DP/Text");
    Hub::health = platform::componentAt<TextLabel>("HubCanvas/Left/HP/Text");
    Hub::shield = platform::componentAt<TextLabel>("HubCanvas/Left/SP/Text");
    Hub::mana = platform::componentAt<TextLabel>("HubCanvas/Left/MP/Text");
    Hub::bear = platform::find("HubBearWrap/HubBear");
    Hub::bearAnim = platform::componentAt<Animation>("HubBearWrap");
    Hub::statsAnim = platform::componentAt<Animation>("HubCanvas/Left");
    Hub::stuffAnim = platform::componentAt<Animation>("HubCanvas/Right");
    Hub::stuffMenuAnim = platform::componentAt<Animation>("HubCanvas/StuffMenu");
    Hub::skillsAnim = platform::componentAt<Animation>("HubCanvas/Skills");
    // The slot types double as object names: a type added to BearStuff::types needs an object of
    // the same name under "HubCanvas/Right", with an "Image" child, for its icon to show.
    for (const std::string& type : BearStuff::types)
        Hub::imgStuff[type] = platform::componentAt<Image>("HubCanvas/Right/" + type + "/Image");
}

void bindMenus() {
    Hub::stuffContent = platform::find("HubCanvas/StuffMenu/Scroll View/Viewport/Content");
    // Each of these objects is searched for inside the one before, so when a parent is missing its
    // children become null instead of being looked up through a null pointer.
    platform::Object* content = Hub::stuffContent.get();
    Hub::stuffContentSlots = content ? content->childNamed("Slots") : nullptr;
    Hub::stuffContentSlot = Hub::stuffContentSlots ? Hub::stuffContentSlots->childNamed("Slot") : nullptr;
    Hub::stuffCheck = content ? content->childNamed("SlotCheck") : nullptr;
    Hub::stuffImg = platform::componentAt<Image>("HubCanvas/StuffMenu/Image");
    Hub::stuffTitle = platform::componentAt<TextLabel>("HubCanvas/StuffMenu/Title");
    Hub::stuffDesc = platform::find("HubCanvas/StuffMenu/Desc");
    Hub::stuffPrice = platform::componentAt<TextLabel>("HubCanvas/StuffMenu/Buy/Count");
    Hub::stuffBuy = platform::find("HubCanvas/StuffMenu/Buy");
    Hub::stuffPutOn = platform::find("HubCanvas/StuffMenu/PutOn");
    Hub::stuffTakeOff = platform::find("HubCanvas/StuffMenu/TakeOff");
    Hub::exitBtn = platform::componentAt<CanvasGroup>("HubCanvas/Exit");
    Hub::backBtn = platform::componentAt<CanvasGroup>("HubCanvas/Back");
    Hub::skillsBackBtn = platform::componentAt<CanvasGroup>("HubCanvas/SkillsBack");
    Hub::skillsMenu = platform::find("HubCanvas/Skills");
    // Searched for below skillsMenu, so that reference has to be bound first.
    Hub::skillsMenuPoints = platform::componentBelow<TextLabel>(Hub::skillsMenu.get(), "Text/Image/Text");
}

void dressBear() {
    platform::Object* bear = Hub::bear.get();
    if (!bear) return;
    // Goes through all the slot types and not just the entries of Game::stuffs, so a slot with no
    // entry is explicitly given the default piece.
    for (const std::string& type : BearStuff::types) {
        auto it = Game::stuffs.find(type);
        BearStuff::equip(type, it == Game::stuffs.end() ? BearStuff::defStuff : it->second, *bear, false);
    }
}

}  // namespace

void Hub::onCreate() {
    updateObjs();
    updateStats();
    platform::setAmbientLight({0.8f, 0.8f, 0.8f, 1});
}

void Hub::updateObjs() {
    bindViews();
    bindMenus();
    // The handler keeps its own copy of the type and fetches the list at the moment of the press.
    // The path is a temporary string that lives only until onClick returns, which is long enough
    // for the lookup.
    for (const std::string& type : BearStuff::types)
        onClick(("HubCanvas/Right/" + type).c_str(), [type] {
            showStuffMenu(BearStuff::getList(type), type);
            buttonSound();
        });
    onClick("HubCanvas/Left/Skills", openSkills);
    onClick("HubCanvas/SkillsBack", closeSkills);
    // Needs Hub::bear, which bindViews has set by now.
    dressBear();
    onClick("HubCanvas/Back", closeStuffMenu);
    mapAnim = platform::componentAt<Animation>("MapCanvas/Wrap");
    mapBearHead = platform::find("MapCanvas/Wrap/BearHead");
    onClick("MapCanvas/Wrap/Back", mapClose);
    onClick("HubCanvas/Play", mapOpen);
    Lang::hub();
    // These two outlive the scene. A removal of slot copies left pending by an earlier hub is
    // dropped here, since the grid references now point to the new scene's menu.
    stuffNeedClean = false;
    stuffCleanTimer = 0;
}
