// SoundManager: the three shared interface sounds, found at "Sounds/btn", "Sounds/equip" and
// "Sounds/buy" in any loaded scene.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

class SoundManager : public platform::ComponentOf<SoundManager> {
public:
    static constexpr const char* kTypeName = "SoundManager";
    static void describe(platform::TypeBuilder<SoundManager>&) {}

    static platform::Ref<platform::AudioSource> btn;
    static platform::Ref<platform::AudioSource> equip;
    static platform::Ref<platform::AudioSource> buy;

    void onCreate() override;
};

// The sound switch on "HubCanvas/Sound": the stored "SoundEnabled" sets the master volume and the
// label; a click flips it.
class BtnSound : public platform::ComponentOf<BtnSound> {
public:
    static constexpr const char* kTypeName = "BtnSound";
    static void describe(platform::TypeBuilder<BtnSound>&) {}

    void onCreate() override;
    void update();
};
