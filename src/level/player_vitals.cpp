// The bear's vitals: full at each level start, a hit split between shield and health, the hurt
// reaction and death; and the heads-up display: bars and figures easing towards the values, and
// the skill buttons' cool-down covers.
#include <cmath>
#include <cstdio>

#include "level/damage_canvas.h"
#include "platform/ui/label_text.h"
#include "level/player.h"
#include "level/scene_lookup.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "progress/game.h"

namespace {

// How long the hurt reaction lasts, in the unit of the dt given to takingStep.
constexpr float kTakingTime = 0.7f;

// Eases a shown value towards the real one, snapping once it is within 0.1, and draws it.
void refreshVital(float& shown, int value, int max, platform::Image* bar, platform::Image* back,
                  platform::TextLabel* text) {
    // Covers a tenth of the remaining gap per call, whatever the frame time: from 100 towards 80
    // the figure goes 98, 96.2, 94.58.
    shown = platform::lerp(shown, static_cast<float>(value), 0.1f);
    // Easing alone only creeps closer, and the text drops the fraction: without the snap a rise to
    // 50 could go on reading 49.
    if (shown + 0.1f >= static_cast<float>(value) && static_cast<float>(value) >= shown - 0.1f)
        shown = static_cast<float>(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d / %d", static_cast<int>(shown), max);
    setLabelText(text, buf);
    // A maximum of 0 gives an empty bar instead of a division by zero.
    float fill = max == 0 ? 0.0f : shown / static_cast<float>(max);
    if (bar) bar->setFillAmount(fill);
    if (back) back->setFillAmount(fill);
}

void refreshSkillCovers() {
    for (int i = 0; i < 3; ++i) {
        auto index = static_cast<std::size_t>(i);
        platform::Image* cover = Player::skillsTime[index].get();
        platform::TextLabel* count = Player::skillsText[index].get();
        if (!Player::skillUnlocked(i)) {
            if (cover) cover->setFillAmount(1);
            setLabelText(count, "");
            return;  // the later skills' covers are left as they are
        }
        int steps = Player::skillsSteps[index];
        if (steps < 1) {
            if (cover) cover->setFillAmount(0);
            setLabelText(count, "");
            continue;
        }
        // Skills count from 0 here and from 1 in Game. With 2 steps left of 4 the cover is half
        // full.
        int full = Game::getSkillSteps(i + 1, Game::getSkillLevel(i + 1));
        if (cover) cover->setFillAmount(full > 0 ? static_cast<float>(steps) / static_cast<float>(full) : 1.0f);
        setLabelInt(count, steps);
    }
}

}  // namespace

// Sets the eased figures along with the values, so that the bars start at the new values instead
// of sliding there from the old ones.
void Player::updateStats() {
    maxHealth = health = Game::health;
    tmpHealth = static_cast<float>(health);
    maxShield = shield = Game::shield;
    tmpShield = static_cast<float>(shield);
    maxMana = mana = Game::mana;
    tmpMana = static_cast<float>(mana);
}

// While some shield is left, it loses half the power, rounded down, and health loses the power
// times the missing share of the shield. With shield 25 of 100 and power 20, the shield loses 10
// and health 15. A full shield keeps health whole; with none, health takes the full power.
void Player::damage(int power) {
    const int s = shield;
    const int S = maxShield;
    const int shieldLoss = s != 0 ? static_cast<int>(static_cast<float>(power) * 0.5f) : 0;
    const int healthLoss =
        s > 0 ? static_cast<int>(std::nearbyint((1.0f - static_cast<float>(s) / static_cast<float>(S)) *
                                                static_cast<float>(power)))
              : power;
    health -= healthLoss;
    shield -= shieldLoss;
    if (shield <= 0) shield = 0;
    if (health <= 0) {
        die();
    } else {
        play(aTake);
        taking();
    }
    if (model) DamageCanvas::show(model->position(), healthLoss, shieldLoss);
    play(aHit);
}

void Player::die() {
    isDie = true;
    play(aDeath);
    reset();
    setAnimatorFlag("Fall", true);
    if (cameraAnimation) cameraAnimation->play("CameraHide");
}

void Player::taking() {
    isTaking = true;
    // Restarting the count makes a hit during the reaction prolong it: with a second hit 0.5 in,
    // it ends 1.2 after the first.
    takingTimer = 0;
    setAnimatorFlag("Taking", true);
}

void Player::takingStep(float dt) {
    if (!isTaking) return;
    takingTimer += dt;
    if (takingTimer >= kTakingTime) {
        isTaking = false;
        setAnimatorFlag("Taking", false);
    }
}

void Player::refreshUI() {
    refreshVital(tmpHealth, health, maxHealth, uiHealthBar.get(), uiHealthBarBg.get(), uiHealthText.get());
    refreshVital(tmpShield, shield, maxShield, uiShieldBar.get(), uiShieldBarBg.get(), uiShieldText.get());
    refreshVital(tmpMana, mana, maxMana, uiManaBar.get(), uiManaBarBg.get(), uiManaText.get());
    refreshSkillCovers();
}
