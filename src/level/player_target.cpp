// Target selection: a touch or a click on an enemy of the fight makes it the target of the
// bear's actions, with one button sound per change; on the desktop a key cycles the target.
#include "level/enemy.h"
#include "level/player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "shell/sound_manager.h"

namespace {

// Every collision layer but layer 2, which the bear's own body is on.
constexpr std::uint32_t kTargetLayers = ~(1u << 2);
constexpr float kTargetReach = 100.0f;

// The index in the fight of the enemy carried by `object`, or -1 when it is not in this fight.
int fightIndexOf(const platform::Object& object) {
    const Enemy* enemy = object.get<Enemy>();
    if (!enemy) return -1;
    for (std::size_t k = 0; k < Player::fightEnemies.size(); ++k)
        if (Player::fightEnemies[k].get() == enemy) return static_cast<int>(k);
    return -1;
}

void select(int index) {
    if (index < 0 || index == Player::feSelected) return;
    if (SoundManager::btn) SoundManager::btn->playOneShot();
    Player::feSelected = index;
}

// The next enemy of the fight that is still alive, after the selected one, round the list.
int nextLivingTarget() {
    const int n = static_cast<int>(Player::fightEnemies.size());
    for (int step = 1; step < n; ++step) {
        int k = (Player::feSelected + step) % n;
        if (const Enemy* e = Player::fightEnemy(k); e && !e->isDie) return k;
    }
    return -1;
}

}  // namespace

void Player::selectTarget() {
    if (!isFight || fightEnemies.empty() || feIsHit) return;
    platform::World& w = world();
    const platform::Input* input = w.system<platform::Input>();
    if (!input) return;
    if (input->keyPressed(platform::Key::Tab)) select(nextLivingTarget());
    const bool touched = !input->touches().empty();
    if (!touched && !input->pointerPressed()) return;
    const platform::PhysicsSystem* physics = w.system<platform::PhysicsSystem>();
    if (!physics || !cameraObj) return;
    platform::Vec2 point = touched ? input->touches().front().position : input->pointerPosition();
    auto hit = physics->raycast(cameraObj->screenPointToRay(point), kTargetReach, kTargetLayers, false);
    if (hit && hit->object) select(fightIndexOf(*hit->object));
}
