#include "platform/input/input.h"

#include <algorithm>

namespace platform {

Input::Input() {
    queue_.reserve(64);
    touches_.reserve(10);
}

void Input::queuePointerMove(Vec2 p) {
    queue_.push_back({Event::Move, p});
}
void Input::queuePointerButton(bool down) {
    queue_.push_back({Event::Button, {}, down});
}
void Input::queueTouch(int id, Vec2 p, bool down) {
    queue_.push_back({Event::TouchChange, p, down, id});
}
void Input::queueKey(Key key) {
    queue_.push_back({Event::KeyPress, {}, false, 0, key});
}

bool Input::keyPressed(Key key) const {
    return key == Key::Escape && escape_;
}

void Input::beginFrame(World&, float) {
    pressed_ = released_ = escape_ = false;
    // One press and one release at most per frame: a press queued after a release in the same
    // frame waits for the next frame, so a quick click still shows as down, then up.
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
                if (it == touches_.end())
                    touches_.push_back({e.id, e.position});
                else
                    it->position = e.position;
            } else if (it != touches_.end()) {
                touches_.erase(it);
            }
        } else if (e.kind == Event::KeyPress) {
            escape_ = escape_ || e.key == Key::Escape;
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(consumed));
}

}  // namespace platform
