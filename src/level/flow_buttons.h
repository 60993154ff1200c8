// The buttons that drive the level flow: pause and continue, end the level, play it again, and
// quit the app (which first undoes a pause).
#pragma once

#include "shell/buttons.h"

IRONPAW_BUTTON(BtnContinue);  // resume
IRONPAW_BUTTON(BtnEndGame);   // end the level as lost
IRONPAW_BUTTON(BtnExit);      // resume, then quit the app
IRONPAW_BUTTON(BtnReload);    // resume, then play the selected level again

// The pause button; Esc does the same while a level plays (and continues a paused one), and a
// window that loses the focus or is minimised pauses a playing level.
class BtnPause : public platform::ComponentOf<BtnPause, ButtonAction> {
public:
    static constexpr const char* kTypeName = "BtnPause";
    static void describe(platform::TypeBuilder<BtnPause>&) {}
    unsigned hooks() const override { return platform::kHookFrame; }
    void onFrame(float dt) override;

protected:
    void act() override;
};
