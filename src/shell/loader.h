// Loader: moves the app between its screens behind the loading screen.
//
// The first scene holds the Loader and stays loaded; "Loading", "Hub", "Game" and "Map" + level
// are loaded on top and unloaded by name. A change of screen is a sequence of steps appended to
// a queue; one step runs per fixed step, only while the loading screen's clip is not playing and
// no scene load or unload is still under way (a step that needs the scenes of an earlier step
// finds them complete).
#pragma once

#include <deque>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
class Scene;
}  // namespace platform

class Loader : public platform::ComponentOf<Loader> {
public:
    static constexpr const char* kTypeName = "Loader";
    static void describe(platform::TypeBuilder<Loader>&) {}

    using Step = void (*)();

    static platform::Ref<platform::Object> loadingWrap;
    static platform::Ref<platform::Animation> loadingAnimation;
    static int currentLevel;
    static std::deque<Step> actions;

    void onCreate() override;
    unsigned hooks() const override { return platform::kHookFixedStep; }
    void onFixedStep(float dt) override;

    static void OnLoadingLoaded(platform::Scene& scene);
    static void ShowLoading();
    static void HideLoading();
    static void LoadHubScene();
    static void UnloadHubScene();
    static void LoadGameScene();
    static void UnloadGameScene();
    static void LoadHub();
    static void LoadGame();
    static void ReloadGame();
    // Whether a level is loaded or on its way (a second play must not load a second level).
    static bool levelComing();

private:
    static void startLevel();
};
