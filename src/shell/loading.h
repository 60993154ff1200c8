// Loading: writes the localised "LOADING" on the loading screen.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

class Loading : public platform::ComponentOf<Loading> {
public:
    static constexpr const char* kTypeName = "Loading";
    static void describe(platform::TypeBuilder<Loading>&) {}
    void onCreate() override;
};
