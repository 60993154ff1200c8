// TextLabel: UTF-8 text drawn in the element's rectangle.
//
// The shadow is a copy of the text drawn behind it, offset in canvas units (y up), with its own
// enabled flag apart from the label's. A label is hit by the pointer only with raycastTarget.
// Scene fields: "text", "bold" (the bold face of the engine's font), "fontSize"
// (canvas units), "color", "align" ("left", "center", "right"), "valign" ("top", "middle",
// "bottom"), "wrap", "shadow" (on or off), "shadowColor", "shadowOffset", "raycastTarget".
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextShadow {
    bool enabled = false;
    Color color{0, 0, 0, 0.5f};
    Vec2 offset{1, -1};
};

class TextLabel : public ComponentOf<TextLabel> {
public:
    static constexpr const char* kTypeName = "TextLabel";
    static void describe(TypeBuilder<TextLabel>& t);

    std::string text;
    bool bold = false;
    float fontSize = 24;
    Color color;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
    TextShadow shadow;
    bool raycastTarget = false;
};

}  // namespace platform
