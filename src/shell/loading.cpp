/*
 * Sets the text once, at creation; without the text object or its label nothing happens.
 */
#include "shell/loading.h"

#include "lang/lang.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

void Loading::onCreate() {
    platform::Object* text = object().find("Wrap/Text");
    if (auto* label = text ? text->get<platform::TextLabel>() : nullptr) label->text = Lang::_("LOADING");
}
