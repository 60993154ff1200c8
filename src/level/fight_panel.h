// FightPanel: the level's panel of fight actions at "GameCanvas/FightPanel": the hit, three
// skills and four flask slots. Each button turns into one Player::fightActive call; a skill that
// is cooling down, locked at the bear's level or too dear in mana is refused here. Desktop keys
// and a gamepad press the same buttons, and small hints on the buttons name the keys.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
class Button;
class Object;
}  // namespace platform

class FightPanel : public platform::ComponentOf<FightPanel> {
public:
    static constexpr const char* kTypeName = "FightPanel";
    static void describe(platform::TypeBuilder<FightPanel>&) {}
    // The mana a skill takes.
    static constexpr int kSkillCost = 10;

    unsigned hooks() const override { return platform::kHookFrame; }
    void onCreate() override;
    // Desktop keys and the gamepad: each pressed action key clicks its button.
    void onFrame(float dt) override;

    void show();
    void hide();

    platform::Ref<platform::Animation> anim;

    void hitClicked();
    void skillClicked(int index);
    void slotClicked(const std::string& slot, platform::Object* badge);

private:
    void fillSlot(const std::string& slot, const std::string& name);
    // The key hints on the buttons, shown while a keyboard is at hand.
    void showKeyHints(bool on);
    bool hintsShown_ = false;
};
