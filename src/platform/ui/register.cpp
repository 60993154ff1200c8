// The interface components, by the names scene files use.
#include "platform/ui/register.h"

#include "platform/anim/property.h"
#include "platform/content/registry.h"
#include "platform/ui/anim_properties.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "platform/ui/vertical_stack.h"

namespace platform {

// Makes the interface components known to the given registry, then adds their animatable
// properties. The two halves differ in reach: the components go into the registry passed in, while
// the properties go into the global set, so calling this for a second registry adds them there
// again.
void registerUiComponents(Registry& registry) {
    registry.add<RectLayout>();
    registry.add<Canvas>();
    registry.add<CanvasGroup>();
    registry.add<Image>();
    registry.add<TextLabel>();
    registry.add<Button>();
    registry.add<ScrollView>();
    registry.add<RectMask>();
    registry.add<VerticalStack>();
    registerUiAnimProperties(AnimProperties::global());
}

}  // namespace platform
