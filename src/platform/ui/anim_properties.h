// The interface's animatable properties: "alpha" (canvas group), "anchored" and "size" (rect
// layout, x and y), "imageColor", "fillAmount" (image) and "textColor" (text label).
#pragma once

namespace platform {
class AnimProperties;
void registerUiAnimProperties(AnimProperties& properties);
}  // namespace platform
