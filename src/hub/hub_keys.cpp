// The hub on a keyboard: Esc backs out of the map or a menu; in the equipment menu the arrows
// move the selection over the grid and Enter takes the action the details offer; on the map the
// arrows step through the open levels and Enter plays the selected one. Every key goes through
// the same buttons and handlers a tap would, and only to what is on show.
#include <string>

#include "hub/hub.h"
#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

namespace {

bool onShow(const char* path) {
    auto* group = platform::componentAt<platform::CanvasGroup>(path);
    return group && group->blocksInput;
}

bool press(platform::Object* o) {
    auto* button = o ? o->get<platform::Button>() : nullptr;
    if (!button || button->handlerCount() == 0) return false;
    button->click();
    return true;
}

bool press(const char* path) {
    return press(platform::find(path));
}

// The grid step an arrow asks for: one column sideways, one row of three up or down.
int arrowStep(const platform::Input& input) {
    if (input.keyPressed(platform::Key::Left)) return -1;
    if (input.keyPressed(platform::Key::Right)) return 1;
    if (input.keyPressed(platform::Key::Up)) return -3;
    if (input.keyPressed(platform::Key::Down)) return 3;
    return 0;
}

void stuffMenuKeys(const platform::Input& input) {
    if (input.keyPressed(platform::Key::Enter)) {
        for (platform::Object* action :
             {Hub::stuffBuy.get(), Hub::stuffPutOn.get(), Hub::stuffTakeOff.get()}) {
            auto* group = action ? action->get<platform::CanvasGroup>() : nullptr;
            if (group && group->blocksInput && press(action)) return;
        }
        return;
    }
    const int step = arrowStep(input);
    const StuffList& list = BearStuff::getList(Hub::stuffType);
    const int to = Hub::stuffPos + step;
    if (step == 0 || to < 0 || to >= static_cast<int>(list.size())) return;
    platform::play(SoundManager::btn);
    Hub::setStuffInfo(list[static_cast<std::size_t>(to)], Hub::stuffType, to);
}

void mapKeys(const platform::Input& input) {
    if (input.keyPressed(platform::Key::Enter)) {
        press("MapCanvas/Wrap/Play");
        return;
    }
    int step = 0;
    if (input.keyPressed(platform::Key::Left) || input.keyPressed(platform::Key::Down)) step = -1;
    if (input.keyPressed(platform::Key::Right) || input.keyPressed(platform::Key::Up)) step = 1;
    const int to = Game::getSelectedLevel() + step;
    if (step != 0 && to >= 1 && to <= Game::getLevelMax())
        press(("MapCanvas/Wrap/Level" + std::to_string(to)).c_str());
}

}  // namespace

void Hub::onFrame(float) {
    const platform::Input* input = world().system<platform::Input>();
    if (!input) return;
    const bool back = input->keyPressed(platform::Key::Escape);
    if (onShow("MapCanvas/Wrap")) {
        if (back)
            press("MapCanvas/Wrap/Back");
        else
            mapKeys(*input);
    } else if (onShow("HubCanvas/StuffMenu")) {
        if (back)
            press("HubCanvas/Back");
        else
            stuffMenuKeys(*input);
    } else if (back && onShow("HubCanvas/Skills")) {
        press("HubCanvas/SkillsBack");
    }
}
