// Lang's language choice, lookup and screen captions.
#include "lang/lang.h"

#include <span>

#include "lang/device_language.h"
#include "lang/screen_labels.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace {

// Sets each label's text to the lookup of its English text, in table order.
void writeLabels(std::span<const ScreenLabel> labels) {
    if (!platform::World::current()) return;
    for (const ScreenLabel& label : labels) {
        // The key is the table's English text, not what the label shows now, so running this again
        // writes the same captions.
        platform::Object* object = platform::find(label.path);
        platform::TextLabel* text = object ? object->get<platform::TextLabel>() : nullptr;
        if (text) text->text = Lang::_(label.text);
    }
}

}  // namespace

void Lang::onCreate() {
    // langFlag is read at this moment only; a later setDeviceLanguage has no effect on curLang
    // until a Lang is created again.
    curLang = chooseLanguage(langFlag, readLocaleEnvironment());
}

void Lang::setDeviceLanguage(std::optional<std::string> code) {
    langFlag = std::move(code);
}

std::string Lang::_(std::string_view s) {
    if (curLang == Language::English) return std::string(s);
    // A language without a table and a key missing from its table both fall through to the English
    // text.
    const auto table = texts.find(curLang);
    if (table != texts.end())
        if (const std::string* text = table->second.find(s)) return *text;
    return std::string(s);
}

void Lang::hub() {
    writeLabels(screen_labels::hub);
}

void Lang::game() {
    writeLabels(screen_labels::game);
}
