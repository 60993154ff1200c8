// The interface buttons' actions: each component adds its click handler to the Button on its
// own object when it is created. None of them plays a sound. The buttons here move between
// scenes through the loader; the level's own buttons (pause, continue, end, reload, exit) are in
// level/flow_buttons.h.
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

// Declares a button component whose click runs its act().
#define IRONPAW_BUTTON(Name)                                        \
    class Name : public platform::ComponentOf<Name, ButtonAction> { \
    public:                                                         \
        static constexpr const char* kTypeName = #Name;             \
        static void describe(platform::TypeBuilder<Name>&) {}       \
                                                                    \
    protected:                                                      \
        void act() override;                                        \
    }

IRONPAW_BUTTON(BtnMainMenu);  // back to the hub
IRONPAW_BUTTON(BtnPlay);      // load the selected level
