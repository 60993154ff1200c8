// Interface layout, draw lists and pointer routing.
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "platform/ui/vertical_stack.h"

namespace platform {

namespace {
// Pointer travel, in reference pixels, after which a press in a scroll view becomes a drag.
constexpr float kDragThreshold = 8;

// Accepts null, so a node's optional component pointers can be passed straight in.
bool on(const Component* c) {
    return c && c->enabled();
}

// Flips y as well as scaling: with a height of 600 and k = 2, window point (100, 50) becomes
// canvas point (50, 275).
Vec2 toCanvas(Vec2 windowPoint, float k, const World::Screen& screen) {
    return {windowPoint.x / k, (static_cast<float>(screen.height) - windowPoint.y) / k};
}

// The window rectangle starts at its top edge, hence yMax: with a height of 600 and k = 2, the
// area x 10, y 20, 30 by 40 becomes x 20, y 480, 60 by 80.
Rect toWindow(const Rect& area, float k, const World::Screen& screen) {
    return {area.x * k, static_cast<float>(screen.height) - area.yMax() * k, area.width * k, area.height * k};
}
}  // namespace

UiSystem::UiSystem() {
    canvasList_.reserve(32);
    order_.reserve(32);
    nodes_.reserve(1024);
    canvasDraws_.reserve(32);
    draws_.reserve(1024);
}

// Lists.

void UiSystem::findCanvases(Object& object, std::size_t scene) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* canvas = object.get<Canvas>()) {
        // The list's size before the push is the entry's own index, which later breaks ties in
        // hierarchy order. A disabled canvas still ends the descent, so nothing beneath it is
        // listed.
        if (canvas->enabled()) canvasList_.push_back({&object, canvas, scene, canvasList_.size()});
        return;  // a canvas inside a canvas is laid out as part of the outer one
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) findCanvases(*object.child(i), scene);
}

// Appends the subtree in preorder: a parent always comes before its children, and a subtree fills
// one contiguous range. Layout, stacking and hit testing all rely on this.
void UiSystem::addNodes(Object& object, int parent, std::size_t canvas) {
    if (!object.activeInHierarchy()) return;
    Node n;
    n.object = &object;
    n.parent = parent;
    n.canvas = canvas;
    // If an object has several components of one kind, the last one is kept.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (auto* l = dynamic_cast<RectLayout*>(c))
            n.layout = l;
        else if (auto* im = dynamic_cast<Image*>(c))
            n.image = im;
        else if (auto* t = dynamic_cast<TextLabel*>(c))
            n.text = t;
        else if (auto* g = dynamic_cast<CanvasGroup*>(c))
            n.group = g;
        else if (auto* s = dynamic_cast<VerticalStack*>(c))
            n.stack = s;
        else if (auto* v = dynamic_cast<ScrollView*>(c))
            n.scroll = v;
        else if (dynamic_cast<RectMask*>(c))
            n.mask = true;
    }
    // An index is kept instead of a reference because the recursive calls push into nodes_ and may
    // reallocate it.
    std::size_t index = nodes_.size();
    nodes_.push_back(n);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        addNodes(*object.child(i), static_cast<int>(index), canvas);
    // Set only after the children are in: a leaf at index 5 gets end 6, and a node at 5 with two
    // leaf children gets 8.
    nodes_[index].end = nodes_.size();
}

void UiSystem::linkScrollContents() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i].scroll) continue;
        Object* content = nodes_[i].object->find(nodes_[i].scroll->content);
        // Only nodes inside the scroll view's own subtree are searched, so content that is
        // inactive or lies elsewhere gets no owner and is not kept in view.
        for (std::size_t j = i + 1; content && j < nodes_[i].end; ++j)
            if (nodes_[j].object == content) nodes_[j].scrollOwner = static_cast<int>(i);
    }
}

void UiSystem::rebuild(World& world) {
    canvasList_.clear();
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        Scene& scene = *world.scene(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) findCanvases(*scene.root(r), s);
    }
    nodes_.clear();
    for (std::size_t c = 0; c < canvasList_.size(); ++c) {
        canvasList_[c].first = nodes_.size();
        addNodes(*canvasList_[c].object, -1, c);
        canvasList_[c].end = nodes_.size();
    }
    linkScrollContents();
    // Nodes hold raw pointers into the tree, so they may be used only while this version matches
    // the world's.
    version_ = world.structureVersion();
}

void UiSystem::sortCanvases() {
    order_.clear();
    for (std::size_t c = 0; c < canvasList_.size(); ++c) order_.push_back(c);
    // Sequence is unique per canvas, so no two entries compare equal and the order is the same
    // every frame although std::sort is not stable.
    std::sort(order_.begin(), order_.end(), [this](std::size_t ia, std::size_t ib) {
        const CanvasEntry& a = canvasList_[ia];
        const CanvasEntry& b = canvasList_[ib];
        if (a.canvas->worldSpace() != b.canvas->worldSpace()) return a.canvas->worldSpace();
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        if (a.scene != b.scene) return a.scene < b.scene;
        return a.sequence < b.sequence;
    });
}

// Layout.

void UiSystem::arrangeStack(std::size_t i) {
    // Runs while the container is being placed, before its children are, so they pick up the new
    // offsets in the same pass. Example: in a box of height 100 at y 0 with paddingTop 10, a child
    // anchored and pivoted at the top with size 20 and scale 1 has ref 100 and top 90, so its
    // offset is -10; the cursor moves to 30 plus spacing.
    const Node& box = nodes_[i];
    const Rect& r = box.placement.local;
    float cursor = box.stack->paddingTop;
    // Jumping to a node's end skips its descendants and lands on the next sibling.
    for (std::size_t j = i + 1; j < box.end; j = nodes_[j].end) {
        Node& child = nodes_[j];
        if (!child.layout || child.object->pendingDestroy()) continue;
        RectLayout& l = *child.layout;
        float span = (l.anchorMax.y - l.anchorMin.y) * r.height;
        float h = (span + l.size().y) * child.object->localScale().y;
        // The pivot point before the offset, then the offset that puts the child's top at the cursor.
        float ref = r.y + (l.anchorMin.y + (l.anchorMax.y - l.anchorMin.y) * l.pivot.y) * r.height;
        float top = r.yMax() - cursor;
        l.setAnchored(Vec2{l.anchored().x, top - ref - (1 - l.pivot.y) * h});
        cursor += h + box.stack->spacing;
    }
}

// Clamps scrolled content against its parent's area, which serves as the viewport even when the
// scroll view sits higher up. With a viewport from 0 to 100, content 300 high whose top is at 80
// moves up by 20; if its bottom is at 20, it moves down by 20.
void UiSystem::keepContentInView(std::size_t i) {
    Node& content = nodes_[i];
    const Node& viewport = nodes_[static_cast<std::size_t>(content.parent)];
    if (!content.layout || !on(nodes_[static_cast<std::size_t>(content.scrollOwner)].scroll)) return;
    Rect c = content.placement.area(), v = viewport.placement.area();
    float delta = 0;
    if (c.height <= v.height || c.yMax() < v.yMax())
        delta = v.yMax() - c.yMax();  // short content sits at the top; no gap above tall content
    else if (c.y > v.y)
        delta = v.y - c.y;  // no gap below tall content
    // The offset is in the parent's local units, so delta is divided by the parent's scale below;
    // a zero scale has to leave here.
    if (delta == 0 || viewport.placement.scale.y == 0) return;
    Vec2 a = content.layout->anchored();
    content.layout->setAnchored(Vec2{a.x, a.y + delta / viewport.placement.scale.y});
    // The placement was computed from the old offset and must be redone before the caller reads
    // its area.
    content.placement = placeChild(viewport.placement, content.layout, *content.object);
}

// Inherited values are reassigned on every pass because nodes outlive the frame. The parent must
// already be placed.
void UiSystem::placeNode(std::size_t i, const World::Screen& screen) {
    Node& n = nodes_[i];
    if (n.parent < 0) {
        n.placement = canvasList_[n.canvas].canvas->rootPlacement(screen);
        n.alpha = 1;
        n.blocks = true;
        n.hidden = false;
        n.clipped = false;
    } else {
        const Node& p = nodes_[static_cast<std::size_t>(n.parent)];
        n.placement = placeChild(p.placement, n.layout, *n.object);
        n.alpha = p.alpha;
        n.blocks = p.blocks;
        n.hidden = p.hidden;
        n.clipped = p.clipped;
        n.clip = p.clip;
        if (n.scrollOwner >= 0) keepContentInView(i);
    }
    n.hidden = n.hidden || n.object->pendingDestroy();
    // A group affects its own element as well as those below; once blocks is false, no deeper
    // group can turn it back on.
    if (on(n.group)) {
        n.alpha *= n.group->alpha;
        n.blocks = n.blocks && n.group->blocksInput;
    }
    n.area = n.placement.area();
    if (n.mask) {
        // Nested masks intersect, so a descendant shows only where all of them overlap. The mask's
        // own graphic is clipped too.
        n.clip = n.clipped ? intersect(n.clip, n.area) : n.area;
        n.clipped = true;
    }
    // Must come after the placement is final, since the stack reads its height, and before the
    // following nodes are placed.
    if (on(n.stack)) arrangeStack(i);
}

void UiSystem::layout(const World::Screen& screen) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) placeNode(i, screen);
}

void UiSystem::emitDraws(const World::Screen& screen) {
    canvasDraws_.clear();
    draws_.clear();
    float k = Canvas::pixelScale(screen);
    for (std::size_t c : order_) {
        const CanvasEntry& entry = canvasList_[c];
        const Node& root = nodes_[entry.first];
        UiCanvasDraw canvas;
        canvas.object = entry.object;
        canvas.canvas = entry.canvas;
        canvas.size = {root.placement.local.width, root.placement.local.height};
        canvas.pixelScale = k;
        // Shifts canvas space so that the root's origin falls on the object's own origin before
        // the world matrix applies.
        canvas.toWorld = entry.object->worldMatrix() *
                         Mat4::trs({-root.placement.origin.x, -root.placement.origin.y, 0}, {}, {1, 1, 1});
        canvas.first = draws_.size();
        for (std::size_t i = entry.first; i < entry.end; ++i) {
            const Node& n = nodes_[i];
            // Zero alpha only drops the draw; graphicAt does not look at alpha, so such an element
            // can still be hit.
            if (n.hidden || n.alpha <= 0) continue;
            UiDraw d;
            d.object = n.object;
            d.area = n.area;
            d.window = toWindow(n.area, k, screen);
            d.scale = n.placement.scale;
            d.alpha = n.alpha;
            d.clipped = n.clipped;
            d.clip = n.clip;
            if (on(n.image)) {
                d.image = n.image;
                draws_.push_back(d);
                // Cleared so that the text entry, drawn over the image of the same object, carries
                // only text.
                d.image = nullptr;
            }
            if (on(n.text) && !n.text->text.empty()) {
                d.text = n.text;
                draws_.push_back(d);
            }
        }
        canvas.count = draws_.size() - canvas.first;
        canvasDraws_.push_back(canvas);
    }
}

void UiSystem::update(World& world) {
    world_ = &world;
    screen_ = world.screen();
    // Rebuilding must precede sorting and layout, which index into the lists.
    if (version_ != world.structureVersion()) rebuild(world);
    sortCanvases();
    layout(screen_);
    emitDraws(screen_);
}

// Queries.

std::optional<Rect> UiSystem::screenRect(const Object& object) const {
    // Computed from the object's parents instead of the node list, so the result does not wait for
    // the next update.
    World::Screen screen = screenOf(object);
    std::optional<CanvasPlacement> placed = placementOf(object, screen);
    if (!placed || placed->canvas->worldSpace()) return std::nullopt;
    return toWindow(placed->placement.area(), Canvas::pixelScale(screen), screen);
}

const UiSystem::Node* UiSystem::graphicAt(Vec2 windowPoint) const {
    Vec2 p = toCanvas(windowPoint, Canvas::pixelScale(screen_), screen_);
    // Walks canvases and nodes in reverse draw order, so the first match is the topmost.
    for (std::size_t c = order_.size(); c-- > 0;) {
        const CanvasEntry& entry = canvasList_[order_[c]];
        if (entry.canvas->worldSpace()) continue;
        for (std::size_t i = entry.end; i-- > entry.first;) {
            const Node& n = nodes_[i];
            // Destruction is checked again because an object may have been marked since the last
            // layout.
            if (n.hidden || !n.blocks || n.object->pendingDestroy()) continue;
            bool graphic = (on(n.image) && n.image->raycastTarget) || (on(n.text) && n.text->raycastTarget);
            if (!graphic || !n.area.contains(p) || (n.clipped && !n.clip.contains(p))) continue;
            return &n;
        }
    }
    return nullptr;
}

Button* UiSystem::buttonAt(Vec2 windowPoint) const {
    const Node* hit = graphicAt(windowPoint);
    // A disabled or non-interactable button does not stop the climb; a usable one further up still
    // gets the hit.
    for (Object* o = hit ? hit->object : nullptr; o; o = o->parent())
        if (Button* b = o->get<Button>(); b && b->enabled() && b->interactable) return b;
    return nullptr;
}

Object* UiSystem::hitTest(Vec2 windowPoint) {
    // After a change in the tree the stored nodes may be stale, so they are rebuilt first. Before
    // the first update the lists are empty and the result is nullptr.
    if (world_ && world_->structureVersion() != version_) update(*world_);
    Button* b = buttonAt(windowPoint);
    return b ? &b->object() : nullptr;
}

// Pointer routing.

void UiSystem::beginDrag(const Node& hit, Vec2 at) {
    for (Object* o = hit.object; o; o = o->parent()) {
        const ScrollView* view = o->get<ScrollView>();
        if (!on(view)) continue;
        Object* content = o->find(view->content);
        RectLayout* layout = content ? content->get<RectLayout>() : nullptr;
        auto placed = content && content->parent() ? placementOf(*content->parent(), screen_) : std::nullopt;
        // The nearest enabled scroll view decides: if its content cannot be moved, outer views are
        // not tried.
        if (!layout || !placed) return;
        dragContent_ = layout;
        dragStartY_ = layout->anchored().y;
        // Converts pointer travel to content units: a pixel scale of 2 under a parent scale of 0.5
        // gives 1 pixel per unit.
        pixelsPerUnit_ = Canvas::pixelScale(screen_) * placed->placement.scale.y;
        pressAt_ = at;
        return;
    }
}

void UiSystem::route(Input& input) {
    Vec2 at = input.pointerPosition();
    if (input.pointerPressed()) {
        pressed_ = buttonAt(at);
        dragContent_.reset();
        dragging_ = false;
        if (const Node* hit = graphicAt(at)) beginDrag(*hit, at);
    }
    if (dragContent_ && (input.pointerHeld() || input.pointerReleased())) {
        float moved = pressAt_.y - at.y;  // window y grows downwards; content follows the pointer
        // Once set, dragging_ stays set until release, even if the pointer comes back. At a pixel
        // scale of 2 the threshold is 16 window pixels.
        if (std::abs(moved) > kDragThreshold * Canvas::pixelScale(screen_)) dragging_ = true;
        if (dragging_ && pixelsPerUnit_ != 0)
            dragContent_->setAnchored(Vec2{dragContent_->anchored().x, dragStartY_ + moved / pixelsPerUnit_});
    }
    if (input.pointerReleased()) {
        // A drag cancels the click, even when it ends over the pressed button.
        Button* target = dragging_ ? nullptr : buttonAt(at);
        bool same = target && pressed_.get() == target;
        // Press state is cleared and the click recorded before the handlers run, so they find no
        // press in progress.
        pressed_.reset();
        dragContent_.reset();
        dragging_ = false;
        if (same) {
            lastClicked_ = Ref<Object>(&target->object());
            target->click();
        }
    }
}

void UiSystem::lateFrame(World& world, float, float) {
    Input* input = world.system<Input>();
    const bool pointerActs = input && (input->pointerPressed() || input->pointerHeld() || input->pointerReleased());
    // Frames that are not drawn skip layout unless the pointer acts, because routing needs current
    // areas.
    if (world.drawn() || pointerActs) update(world);
    if (input) route(*input);
}

}  // namespace platform
