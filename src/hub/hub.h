// Hub: the controller of the hub scene, the screen between levels.
//
// Its state is class-wide and outlives the hub scene; every creation of the hub binds it again to
// the newly loaded objects. The creation step and the wiring live in hub.cpp; the statistics
// panel, the equipment menu, its details, the skills menu, the level map and the keyboard each
// in their own file.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "catalogue/bear_stuff.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
class CanvasGroup;
class Image;
class TextLabel;
}  // namespace platform

class Hub : public platform::ComponentOf<Hub> {
public:
    static constexpr const char* kTypeName = "Hub";
    static void describe(platform::TypeBuilder<Hub>&) {}

    // Statistics panel.
    static platform::Ref<platform::TextLabel> coins;         // "HubCanvas/Coins"
    static platform::Ref<platform::Image> imgExp;            // "HubCanvas/Left/XP/Image"
    static platform::Ref<platform::Image> imgExpBg;          // "HubCanvas/Left/XP/ImageBg"
    static platform::Ref<platform::TextLabel> exp;           // "HubCanvas/Left/XP/Count"
    static platform::Ref<platform::TextLabel> skillsPoints;  // "HubCanvas/Left/Skills/Text/Count/Text"
    static platform::Ref<platform::TextLabel> level;         // "HubCanvas/Left/XP/Text"
    static platform::Ref<platform::TextLabel> damage;        // "HubCanvas/Left/DP/Text"
    static platform::Ref<platform::TextLabel> health;        // "HubCanvas/Left/HP/Text"
    static platform::Ref<platform::TextLabel> shield;        // "HubCanvas/Left/SP/Text"
    static platform::Ref<platform::TextLabel> mana;          // "HubCanvas/Left/MP/Text"
    // The views' animation players.
    static platform::Ref<platform::Animation> bearAnim;       // "HubBearWrap"
    static platform::Ref<platform::Animation> statsAnim;      // "HubCanvas/Left"
    static platform::Ref<platform::Animation> stuffAnim;      // "HubCanvas/Right"
    static platform::Ref<platform::Animation> stuffMenuAnim;  // "HubCanvas/StuffMenu"
    static platform::Ref<platform::Object> bear;              // "HubBearWrap/HubBear"
    // Slot type → the icon of its slot button ("HubCanvas/Right/<type>/Image").
    static std::map<std::string, platform::Ref<platform::Image>, std::less<>> imgStuff;
    // Equipment menu.
    static platform::Ref<platform::Object> stuffContent;       // ".../Scroll View/Viewport/Content"
    static platform::Ref<platform::Object> stuffContentSlots;  // its child "Slots"
    static platform::Ref<platform::Object> stuffContentSlot;   // the pattern slot "Slots/Slot"
    static platform::Ref<platform::Object> stuffCheck;         // the check mark "SlotCheck"
    static platform::Ref<platform::Object> stuffBuy;           // "HubCanvas/StuffMenu/Buy"
    static platform::Ref<platform::Object> stuffPutOn;         // "HubCanvas/StuffMenu/PutOn"
    static platform::Ref<platform::Object> stuffTakeOff;       // "HubCanvas/StuffMenu/TakeOff"
    static platform::Ref<platform::Object> stuffDesc;          // "HubCanvas/StuffMenu/Desc"
    static platform::Ref<platform::Image> stuffImg;            // "HubCanvas/StuffMenu/Image"
    static platform::Ref<platform::TextLabel> stuffTitle;      // "HubCanvas/StuffMenu/Title"
    static platform::Ref<platform::TextLabel> stuffPrice;      // "HubCanvas/StuffMenu/Buy/Count"
    static platform::Ref<platform::CanvasGroup> exitBtn;       // "HubCanvas/Exit"
    static platform::Ref<platform::CanvasGroup> backBtn;       // "HubCanvas/Back"
    static std::string stuffType;                              // the slot type of the details on show
    static int stuffPos;                                       // and the grid index of their piece
    static float stuffCleanTimer;                              // seconds since the equipment menu was hidden
    static bool stuffNeedClean;  // a removal of the grid's slot copies is pending
    // Skills menu.
    static platform::Ref<platform::Object> skillsMenu;           // "HubCanvas/Skills"
    static platform::Ref<platform::Animation> skillsAnim;        // "HubCanvas/Skills"
    static platform::Ref<platform::CanvasGroup> skillsBackBtn;   // "HubCanvas/SkillsBack"
    static platform::Ref<platform::TextLabel> skillsMenuPoints;  // "Text/Image/Text" below it
    // Level map.
    static platform::Ref<platform::Animation> mapAnim;   // "MapCanvas/Wrap"
    static platform::Ref<platform::Object> mapBearHead;  // "MapCanvas/Wrap/BearHead"

    // Creation: bind and wire the hub, fill the statistics, and light its stage.
    void onCreate() override;
    unsigned hooks() const override { return platform::kHookFixedStep | platform::kHookFrame; }
    // The delayed removal of the grid's slot copies.
    void onFixedStep(float dt) override;
    // The desktop keys of the menus and the map.
    void onFrame(float dt) override;
    static void updateObjs();

    // The statistics panel and the slot icons, from the player's progress.
    static void updateStats();

    // The equipment menu: the grid of one slot type's pieces.
    static void showStuffMenu(const StuffList& list, const std::string& type);
    static void hideStuffMenu();
    // Grid geometry, in the content's interface units.
    static int slotCount(int entries);
    static float contentHeight(int entries);
    static platform::Vec2 checkPosition(int slot);
    static void moveCheck(int slot);  // -1 hides it
    // Destroys the grid's slot copies at once, keeping the pattern slot.
    static void removeSlotCopies();

    // The details of one piece and its action button.
    static void setStuffInfo(BearStuff stuff, const std::string& type, int pos);
    static void addDescItem(const std::string& name, const std::string& top);
    static void resetStuffButton(platform::Object* btn);
    static void activateStuffButton(platform::Object* btn);

    // The skills menu.
    static void showSkillsMenu();
    static void refreshSkillsMenu();
    static void hideSkillsMenu();

    // The level map.
    static void mapOpen();
    static void mapUpdate();
    static void mapClose();
};
