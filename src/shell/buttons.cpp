/*
 * Each click runs the component's act(), which only asks the loader to queue a change of screen.
 */
#include "shell/buttons.h"

#include "platform/ui/button.h"
#include "shell/loader.h"

void ButtonAction::onCreate() {
    if (auto* button = object().get<platform::Button>()) button->addHandler([this] { act(); });
}

void BtnMainMenu::act() {
    Loader::LoadHub();
}

void BtnPlay::act() {
    Loader::LoadGame();
}
