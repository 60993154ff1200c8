// ScrollView and RectMask: a vertical scroll view over a clipping viewport.
//
// RectMask clips what its subtree draws, and what the pointer can hit there, to its rectangle.
// ScrollView names its content (a path below it, by default "Viewport/Content", whose parent is
// the viewport). The UiSystem keeps the content inside the viewport vertically: content shorter
// than the viewport sits at its top; a taller one never leaves a gap at either end. A press in
// the scroll view that moves more than a few pixels drags the content and clicks nothing.
// Game code only sets the content's height (RectLayout::setVerticalSize).
// Scene fields: ScrollView "content"; RectMask has none.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

class ScrollView : public ComponentOf<ScrollView> {
public:
    static constexpr const char* kTypeName = "ScrollView";
    static void describe(TypeBuilder<ScrollView>& t) { t.field("content", &ScrollView::content); }

    std::string content = "Viewport/Content";
};

class RectMask : public ComponentOf<RectMask> {
public:
    static constexpr const char* kTypeName = "RectMask";
    static void describe(TypeBuilder<RectMask>&) {}
};

}  // namespace platform
