// Registers the interface components with the content registry.
#pragma once

namespace platform {
class Registry;
// RectLayout, Canvas, CanvasGroup, Image, TextLabel, Button, ScrollView, RectMask and
// VerticalStack; also adds the interface's animatable properties to AnimProperties::global(),
// so call it before any clip is read.
void registerUiComponents(Registry& registry);
}  // namespace platform
