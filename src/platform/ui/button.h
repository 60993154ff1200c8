// Button: an ordered list of click handlers that game code adds at run time.
//
// The UiSystem calls click() when a press and a release land on this button (see UiSystem for
// which button a point reaches). click() runs the handlers present when it starts, in order: a
// handler may remove or add handlers, which changes the next click, not this one. A copy of a
// button (a cloned object) starts with no handlers. Scene field: "interactable".
#pragma once

#include <functional>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kTypeName = "Button";
    static void describe(TypeBuilder<Button>& t) { t.field("interactable", &Button::interactable); }

    Button() = default;
    Button(const Button& other) : ComponentOf<Button>(other), interactable(other.interactable) {}
    Button& operator=(const Button&) = delete;

    void addHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void removeAllHandlers() { handlers_.clear(); }
    std::size_t handlerCount() const { return handlers_.size(); }
    void click();

    bool interactable = true;

private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace platform
