// TextLabel fields.
#include "platform/ui/text_label.h"

namespace platform {

namespace {
// A field stored in a member of the label's shadow.
template <class M>
void shadowField(TypeBuilder<TextLabel>& t, const char* name, M TextShadow::*member) {
    // Each lambda captures the member pointer by value, so one registered field reaches a member
    // of the nested shadow. When readValue rejects the JSON, the reason it leaves in why is thrown
    // as a ContentError.
    t.custom(
        name,
        [member](TextLabel& l, const Json& j, LoadContext&) {
            std::string why;
            if (!readValue(j, l.shadow.*member, why)) throw ContentError(why);
        },
        [member](const TextLabel& l) { return writeValue(l.shadow.*member); });
}
}  // namespace

// The shadow's three members are registered as flat fields beside the label's own.
void TextLabel::describe(TypeBuilder<TextLabel>& t) {
    t.field("text", &TextLabel::text);
    t.field("bold", &TextLabel::bold);
    t.field("fontSize", &TextLabel::fontSize);
    t.field("color", &TextLabel::color);
    // The strings are the names stored in scenes, so renaming one changes what existing scenes
    // must contain.
    t.enumeration("align", &TextLabel::align,
                  {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
    t.enumeration("valign", &TextLabel::valign,
                  {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}});
    t.field("wrap", &TextLabel::wrap);
    shadowField(t, "shadow", &TextShadow::enabled);
    shadowField(t, "shadowColor", &TextShadow::color);
    shadowField(t, "shadowOffset", &TextShadow::offset);
    t.field("raycastTarget", &TextLabel::raycastTarget);
}

}  // namespace platform
