// The interface buttons' actions: each component adds its click handler to the Button on its
// own object when it is created. None of them plays a sound.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

// Shared by the buttons: adds `action` as a click handler of the Button on the same object.
class ButtonAction : public platform::Component {
public:
    void onCreate() override;

protected:
    virtual void act() = 0;
};

#define IRONPAW_BUTTON(Name)                                        \
    class Name : public platform::ComponentOf<Name, ButtonAction> { \
    public:                                                         \
        static constexpr const char* kTypeName = #Name;             \
        static void describe(platform::TypeBuilder<Name>&) {}       \
                                                                    \
    protected:                                                      \
        void act() override;                                        \
    }

IRONPAW_BUTTON(BtnContinue);  // resume
IRONPAW_BUTTON(BtnEndGame);   // end the level as lost
IRONPAW_BUTTON(BtnExit);      // resume, then quit the app
IRONPAW_BUTTON(BtnMainMenu);  // back to the hub
IRONPAW_BUTTON(BtnPlay);      // load the selected level
IRONPAW_BUTTON(BtnReload);    // resume, then play the selected level again

#undef IRONPAW_BUTTON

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
