/*
 * Looks up the interface sounds once, at creation, and keeps them in class-level references. The
 * sound switch works apart from them: a click flips the stored setting, then update() reads it
 * back and applies it to the master volume and the label.
 */
#include "shell/sound_manager.h"

#include "lang/lang.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

platform::Ref<platform::AudioSource> SoundManager::btn;
platform::Ref<platform::AudioSource> SoundManager::equip;
platform::Ref<platform::AudioSource> SoundManager::buy;

namespace {
// Null when the object is absent or has no audio source.
platform::AudioSource* sourceAt(const char* path) {
    platform::Object* o = platform::find(path);
    return o ? o->get<platform::AudioSource>() : nullptr;
}
constexpr const char* kSoundEnabled = "SoundEnabled";
}  // namespace

void SoundManager::onCreate() {
    btn = sourceAt("Sounds/btn");
    equip = sourceAt("Sounds/equip");
    buy = sourceAt("Sounds/buy");
}

void BtnSound::onCreate() {
    if (auto* button = object().get<platform::Button>())
        button->addHandler([this] {
            auto& store = platform::settingsStore();
            // A setting never stored counts as 1, so the first click stores 0; a stored value
            // other than 1 becomes 1.
            store.setInt(kSoundEnabled, store.getInt(kSoundEnabled, 1) == 1 ? 0 : 1);
            update();
        });
    // Applies the stored setting at creation too, before any click.
    update();
}

void BtnSound::update() {
    int v = platform::settingsStore().getInt(kSoundEnabled, 1);
    // The setting serves directly as the volume: 1 is full, 0 is silent.
    platform::setMasterVolume(static_cast<float>(v));
    platform::Object* text = object().find("Text");
    if (auto* label = text ? text->get<platform::TextLabel>() : nullptr)
        label->text = Lang::_(v == 1 ? "SOUND: ON" : "SOUND: OFF");
}
