// The hub's skills menu: each fight skill's level, damage and recovery, an upgrade for one skill
// point, and the notices over skills 2 and 3 until the bear reaches levels 5 and 8.
#include <string>

#include "hub/hub.h"
#include "hub/view_switch.h"
#include "lang/lang.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label_text.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

namespace {

// Opacity of the upgrade buttons while there are no skill points to spend.
constexpr float kDimmed = 0.2f;
// The bear level from which each locked skill's notice lifts.
constexpr struct {
    const char* ban;
    int level;
} kBans[] = {{"Skill2/Ban", 5}, {"Skill3/Ban", 8}};

// `level` is the skill's level when its button was last drawn, and the skill is set to one above
// it. The refresh then binds a handler with the new level: a press at level 2 asks for 3, and the
// next press asks for 4.
void upgrade(int skill, int level) {
    Game::upgradeSkill(skill, level + 1);
    Hub::refreshSkillsMenu();
    platform::play(SoundManager::btn);
}

void refreshSkill(platform::Object* panel, int k) {
    if (!panel) return;
    const int lvl = Game::getSkillLevel(k);
    setLabelInt(platform::componentBelow<platform::TextLabel>(panel, "Title/Image/Text"), lvl);
    if (auto* text = platform::componentBelow<platform::TextLabel>(panel, "Text"))
        text->text = Lang::_("damage") + ": " + std::to_string(Game::getSkillMinDamage(k, lvl)) + "-" +
                     std::to_string(Game::getSkillMaxDamage(k, lvl)) + "\n" + Lang::_("recovery") + ": " +
                     std::to_string(Game::getSkillSteps(k, lvl)) + " " + Lang::_("steps");
    platform::Object* btn = panel->childNamed("Btn");
    if (!btn) return;
    // Points are shared by the three skills, so spending the last one dims every upgrade button,
    // not just the one pressed. A dimmed button also stops blocking input and gets no handler.
    const bool points = Game::skillsPoints > 0;
    if (auto* g = btn->get<platform::CanvasGroup>()) {
        g->alpha = points ? 1.0f : kDimmed;
        g->blocksInput = points;
    }
    if (auto* b = btn->get<platform::Button>()) {
        // The old handler holds the level from before the upgrade, so it must be gone before one
        // with the current level is added.
        b->removeAllHandlers();
        if (points) b->addHandler([k, lvl] { upgrade(k, lvl); });
    }
}

}  // namespace

// Both this and hideSkillsMenu name a clip for each of the bear, the statistics, the equipment
// slots and the skills menu. The two lists must stay matched, or a view sent away here would not
// be brought back.
void Hub::showSkillsMenu() {
    hub::switchView({"HubBearHide2", "HubStatsHideAnim", "HubStuffHideAnim", "HubSkillsShow"}, skillsAnim,
                    skillsBackBtn.get(), true);
    refreshSkillsMenu();
}

void Hub::refreshSkillsMenu() {
    setLabelInt(skillsMenuPoints.get(), Game::skillsPoints);
    platform::Object* menu = skillsMenu.get();
    if (!menu) return;
    for (int k = 1; k <= 3; ++k) refreshSkill(menu->childNamed("Skill" + std::to_string(k)), k);
    for (const auto& ban : kBans) {
        // Notices are only taken away here, never put back; one whose level is not reached stays
        // as the scene has it. At bear level 6 the notice over skill 2 goes (6 is not below 5) and
        // that over skill 3 stays (6 is below 8).
        if (Game::level < ban.level) continue;
        hub::showGroup(platform::componentBelow<platform::CanvasGroup>(menu, ban.ban), false);
    }
}

void Hub::hideSkillsMenu() {
    hub::switchView({"HubBearShow2", "HubStatsShowAnim", "HubStuffShowAnim", "HubSkillsHide"}, skillsAnim,
                    skillsBackBtn.get(), false);
}
