// Running a button's handlers.
#include "platform/ui/button.h"

namespace platform {

void Button::click() {
    // A copy: a handler that removes handlers must not destroy the one that is running.
    std::vector<std::function<void()>> snapshot = handlers_;
    for (auto& handler : snapshot) handler();
}

}  // namespace platform
