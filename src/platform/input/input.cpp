#include "platform/input/input.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Indexed by Key, in the enum's order.
constexpr const char* kKeyNames[] = {
    "escape", "enter", "space", "tab", "backspace", "left", "right", "up", "down", "0", "1", "2",
    "3",      "4",     "5",     "6",   "7",         "8",    "9",     "a",  "b",    "c", "d", "e",
    "f",      "g",     "h",     "i",   "j",         "k",    "l",     "m",  "n",    "o", "p", "q",
    "r",      "s",     "t",     "u",   "v",         "w",    "x",     "y",  "z",
};
static_assert(std::size(kKeyNames) == kKeyCount, "a name for every key");

}  // namespace

const char* keyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

std::optional<Key> keyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

Input::Input() {
    queue_.reserve(kQueueReserve);
    touches_.reserve(kMaxTouches);
}

void Input::queuePointerMove(Vec2 p) {
    // Only the last of consecutive moves matters, so a fast mouse cannot grow the queue.
    if (!queue_.empty() && queue_.back().kind == Event::Move) {
        queue_.back().position = p;
        return;
    }
    queue_.push_back({Event::Move, p});
}
void Input::queuePointerButton(bool down) {
    queue_.push_back({Event::Button, {}, down});
}
void Input::queueTouch(int id, Vec2 p, bool down) {
    if (down && !queue_.empty()) {
        Event& last = queue_.back();
        if (last.kind == Event::TouchChange && last.down && last.id == id) {
            last.position = p;
            return;
        }
    }
    queue_.push_back({Event::TouchChange, p, down, id});
}
void Input::queueKey(Key key, bool down) {
    keyboardSeen_ = true;
    queue_.push_back({Event::KeyChange, {}, down, 0, key});
}

void Input::queueFocusLost() {
    queue_.push_back({Event::FocusLost});
}

void Input::beginFrame(World&, float) {
    pressed_ = released_ = focusLost_ = false;
    keysPressed_.reset();
    keysReleased_.reset();
    // One press and one release at most per frame, for the pointer and for each key: a press
    // queued after a release in the same frame waits for the next frame (and so does everything
    // queued after it, to keep the order), so a quick click or key tap still shows as down, then
    // up. A press and its release in one frame both show, with the button no longer held.
    std::size_t consumed = 0;
    for (; consumed < queue_.size(); ++consumed) {
        const Event& e = queue_[consumed];
        if (e.kind == Event::Move) {
            pointer_ = e.position;
        } else if (e.kind == Event::Button) {
            if (e.down == held_) continue;
            if ((e.down && (pressed_ || released_)) || (!e.down && released_)) break;
            held_ = e.down;
            (e.down ? pressed_ : released_) = true;
        } else if (e.kind == Event::TouchChange) {
            auto it =
                std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
            if (e.down) {
                if (it != touches_.end())
                    it->position = e.position;
                else if (touches_.size() < kMaxTouches)
                    touches_.push_back({e.id, e.position});
            } else if (it != touches_.end()) {
                touches_.erase(it);
            }
        } else if (e.kind == Event::FocusLost) {
            focusLost_ = true;
        } else if (e.kind == Event::KeyChange) {
            const std::size_t k = index(e.key);
            if (e.down == keysHeld_[k]) continue;  // auto-repeat, or a release of a key not held
            if ((e.down && (keysPressed_[k] || keysReleased_[k])) || (!e.down && keysReleased_[k])) break;
            keysHeld_[k] = e.down;
            (e.down ? keysPressed_ : keysReleased_)[k] = true;
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(consumed));
}

}  // namespace platform
