// Writing numbers into text labels without allocating: the text is formatted into a small
// buffer and assigned only when it changed, so a label that shows the same value costs nothing.
#pragma once

#include <cstdio>
#include <cstring>

#include "platform/ui/text_label.h"

namespace platform {

inline void setLabelText(TextLabel* label, const char* text) {
    if (label && std::strcmp(label->text.c_str(), text) != 0) label->text.assign(text);
}

inline void setLabelInt(TextLabel* label, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    setLabelText(label, buf);
}

}  // namespace platform
