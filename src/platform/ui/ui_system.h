// UiSystem: lays out every active canvas, routes the pointer to buttons, and lists what to draw.
//
// Each frame (late phase) it computes the rectangles of every element of every active canvas,
// then routes the pointer. A click is a press and a release over the same button. The point
// reaches the topmost graphic under it (an enabled Image, or a TextLabel with raycastTarget, on an
// active object whose canvas groups all block input, inside any RectMask above it) and from there
// the nearest enabled, interactable Button on that object or its parents; a graphic without such
// a button takes the click and nothing happens. Draw order is hierarchy order, depth first, the
// last drawn on top; world canvases come first, then screen canvases by sort order (read each
// frame), then scene load order, then hierarchy order.
//
// The lists are rebuilt only when the world's tree changes shape; layout reuses them, so steady
// frames allocate nothing. A renderer calls update() just before drawing (so it sees the state
// after animation and after the end of the frame's changes), then walks canvases() and draws().
// Pointer positions are window pixels, origin top left; the window size is world.screen().
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/placement.h"

namespace platform {

class Button;
class Canvas;
class CanvasGroup;
class Image;
class Input;
class RectLayout;
class ScrollView;
class TextLabel;
class VerticalStack;

// One graphic to draw. Exactly one of image and text is set.
struct UiDraw {
    Object* object = nullptr;
    const Image* image = nullptr;
    const TextLabel* text = nullptr;
    Rect area;         // canvas space: canvas units from the canvas's bottom-left corner, y up
    Rect window;       // window pixels, origin top left (screen canvases only)
    Vec2 scale{1, 1};  // product of local scales from the canvas down (text and corners follow it)
    float alpha = 1;   // product of the canvas-group alphas above; the colour's own alpha is apart
    bool clipped = false;
    Rect clip;  // canvas space, when clipped by a RectMask
};

// One canvas and its range of draws().
struct UiCanvasDraw {
    Object* object = nullptr;
    const Canvas* canvas = nullptr;
    Vec2 size;             // canvas units
    float pixelScale = 1;  // window pixels per canvas unit (screen canvases)
    Mat4 toWorld;          // canvas space (z = 0) to world (world canvases)
    std::size_t first = 0, count = 0;
};

class UiSystem : public System {
public:
    UiSystem();

    void lateFrame(World& world, float dt, float realDt) override;
    // Layout and draw lists for the world as it is now.
    void update(World& world);

    std::span<const UiCanvasDraw> canvases() const { return canvasDraws_; }
    std::span<const UiDraw> draws() const { return draws_; }

    // The object's rectangle in window pixels (origin top left), as its parents and the window
    // make it now; nothing when it is not below a screen canvas.
    std::optional<Rect> screenRect(const Object& object) const;
    // The object whose Button a click at this window point would reach, or nullptr.
    Object* hitTest(Vec2 windowPoint);
    // The object whose click handlers ran last (kept until forgotten), for the automation driver.
    Object* lastClicked() const { return lastClicked_.get(); }
    void forgetLastClick() { lastClicked_.reset(); }

private:
    struct Node {
        Object* object = nullptr;
        RectLayout* layout = nullptr;
        const Image* image = nullptr;
        const TextLabel* text = nullptr;
        const CanvasGroup* group = nullptr;
        const VerticalStack* stack = nullptr;
        const ScrollView* scroll = nullptr;
        bool mask = false;
        int parent = -1;
        std::size_t canvas = 0;  // index into canvasList_
        std::size_t end = 0;     // one past the last node of this node's subtree
        int scrollOwner = -1;    // for a scroll view's content: the scroll view's node
        Placement placement;
        Rect area;
        float alpha = 1;
        bool blocks = true;
        bool hidden = false;
        bool clipped = false;
        Rect clip;
    };
    struct CanvasEntry {
        Object* object = nullptr;
        const Canvas* canvas = nullptr;
        std::size_t scene = 0, sequence = 0;
        std::size_t first = 0, end = 0;  // its nodes
    };

    void rebuild(World& world);
    void sortCanvases();
    void findCanvases(Object& object, std::size_t scene);
    void addNodes(Object& object, int parent, std::size_t canvas);
    void linkScrollContents();
    void layout(const World::Screen& screen);
    void placeNode(std::size_t i, const World::Screen& screen);
    void arrangeStack(std::size_t i);
    void keepContentInView(std::size_t i);
    void emitDraws(const World::Screen& screen);

    const Node* graphicAt(Vec2 windowPoint) const;
    Button* buttonAt(Vec2 windowPoint) const;
    void route(Input& input);
    void beginDrag(const Node& hit, Vec2 at);

    World* world_ = nullptr;
    unsigned long version_ = 0;
    World::Screen screen_;
    std::vector<CanvasEntry> canvasList_;  // in hierarchy order
    std::vector<std::size_t> order_;       // canvasList_ indices, bottom first; sorted each update
    std::vector<Node> nodes_;
    std::vector<UiCanvasDraw> canvasDraws_;
    std::vector<UiDraw> draws_;

    // Pointer state between a press and its release.
    Ref<Button> pressed_;
    Ref<Object> lastClicked_;
    Ref<RectLayout> dragContent_;
    Vec2 pressAt_;
    float dragStartY_ = 0;
    float pixelsPerUnit_ = 1;
    bool dragging_ = false;
};

}  // namespace platform
