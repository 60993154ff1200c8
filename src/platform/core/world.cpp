/*
 * Runs the frame loop over the loaded scenes and applies structural requests at set points.
 * Creation callbacks run at once, while destroy, loadScene and unloadScene only queue work that
 * the end of frame carries out. That delay lets the callback lists hold plain component pointers
 * during a walk. The lists are rebuilt only when the structure version has moved since they were
 * last built.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {
World* currentWorld = nullptr;
}

World* World::current() {
    return currentWorld;
}
void World::setCurrent(World* world) {
    currentWorld = world;
}

World::World() {
    frameList_.reserve(256);
    fixedList_.reserve(256);
    pendingDestroy_.reserve(64);
    destroyBatch_.reserve(64);
}

World::~World() {
    // Scenes go before the systems, so onDestroy callbacks can still look systems up, and
    // current() still answers if it names this world.
    unloadAllScenes();
    systems_.clear();
    if (currentWorld == this) currentWorld = nullptr;
}

void World::unloadAllScenes() {
    while (!scenes_.empty()) {
        std::unique_ptr<Scene> s = std::move(scenes_.back());
        scenes_.pop_back();
        destroyScene(std::move(s));
    }
}

Scene* World::sceneNamed(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Object* World::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "Canvas/Health" splits into "Canvas" and "Health". If one matching root lacks the rest, the
    // search goes on to the next root of that name.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& s : scenes_) {
        for (const auto& r : s->roots_) {
            if (r->name() != first) continue;
            if (rest.empty()) return r.get();
            if (Object* o = r->find(rest)) return o;
        }
    }
    return nullptr;
}

Scene& World::addScene(std::unique_ptr<Scene> scene) {
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    // All roots join the world before any creation step runs, so a step can find any object of the
    // scene.
    for (auto& r : s.roots_) r->attachTo(nullptr, &s, this);
    structureChanged();
    // Creation walks a snapshot of the roots: a creation step may add objects to the scene.
    std::vector<Handle> roots;
    roots.reserve(s.roots_.size());
    for (auto& r : s.roots_) roots.push_back(r->handle());
    for (Handle h : roots)
        if (Object* o = h.object(); o && o->activeInHierarchy()) runCreation(*o);
    for (std::size_t i = 0; i < loadedListeners_.size(); ++i) loadedListeners_[i](s);
    return s;
}

void World::loadScene(const std::string& name) {
    sceneOps_.push_back({true, name});
}
void World::unloadScene(const std::string& name) {
    sceneOps_.push_back({false, name});
}

Object& World::createObject(std::string name, Object* parent, Scene* scene) {
    auto obj = std::make_unique<Object>(std::move(name));
    if (parent) return parent->addChild(std::move(obj));
    // With neither parent nor scene given, the last loaded scene is used, so at least one must be
    // loaded.
    if (!scene) scene = scenes_.empty() ? nullptr : scenes_.back().get();
    Object* raw = obj.get();
    scene->roots_.push_back(std::move(obj));
    raw->attachTo(nullptr, scene, this);
    structureChanged();
    return *raw;
}

Object& World::instantiate(const Object& source, Object* parent, Scene* scene) {
    std::unique_ptr<Object> copy = Object::copyTree(source);
    Object* raw = copy.get();
    if (parent) {
        parent->children_.push_back(std::move(copy));
        // The scene is taken from the parent, so none is passed.
        raw->attachTo(parent, nullptr, this);
    } else {
        // A template, or a source from another world, has no usable scene here and falls back to
        // the last loaded one.
        if (!scene) scene = (source.scene() && source.world() == this) ? source.scene() : nullptr;
        if (!scene) scene = scenes_.back().get();
        scene->roots_.push_back(std::move(copy));
        raw->attachTo(nullptr, scene, this);
    }
    structureChanged();
    // Runs after the copy is placed, so its creation steps see their final parent and scene.
    if (raw->activeInHierarchy()) runCreation(*raw);
    return *raw;
}

void World::destroy(Object* object) {
    if (!object || object->pendingDestroy_) return;
    object->markPendingDestroy();
    pendingDestroy_.push_back(object->handle());
}

void World::runCreation(Component& c) {
    if (c.created_) return;
    // Set before the call, so a creation step that triggers runCreation again, for instance
    // through setActive, does not repeat itself.
    c.created_ = true;
    c.onCreate();
}

void World::runCreation(Object& object) {
    Handle self = object.handle();
    // Index loops: a creation step may add components or children to this very object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        runCreation(*object.components_[i]);
        // The step may have deleted or deactivated the object. The handle is tested first because
        // the reference may no longer be valid. Components left over are created when the object
        // is next activated.
        if (!self.alive() || !object.activeInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        Object& child = *object.children_[i];
        if (child.activeInHierarchy()) runCreation(child);
        if (!self.alive()) return;
    }
}

void World::collect(Object& object) {
    // An inactive object cuts off its whole branch, since none of its descendants can be active in
    // the hierarchy.
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components_) {
        if (!c->enabled_) continue;
        unsigned h = c->hooks();
        if (h & kHookFrame) frameList_.push_back(c.get());
        if (h & kHookFixedStep) fixedList_.push_back(c.get());
    }
    for (auto& child : object.children_) collect(*child);
}

void World::rebuildCallbackLists() {
    // The versions start at 1 and 0, so the first call builds the lists.
    if (listsVersion_ == structureVersion_) return;
    frameList_.clear();
    fixedList_.clear();
    for (auto& s : scenes_)
        for (auto& r : s->roots_) collect(*r);
    listsVersion_ = structureVersion_;
}

namespace {
// A component from a list built earlier in the frame may have been switched off since.
bool stillRuns(const Component& c) {
    return c.enabled() && c.object().activeInHierarchy();
}
}  // namespace

void World::fixedStep() {
    auto started = std::chrono::steady_clock::now();
    rebuildCallbackLists();
    float dt = time_.fixedDeltaTime;
    // Fixed-step code reads the fixed step as deltaTime; frame puts the scaled frame time back
    // before the per-frame callbacks.
    time_.deltaTime = dt;
    // Walk by index over a list that is not rebuilt during the walk; objects destroyed in the
    // meantime stay alive until the end of the frame, so every pointer in it is still valid.
    std::size_t n = fixedList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = fixedList_[i];
        if (stillRuns(*c)) c->onFixedStep(dt);
    }
    for (auto& s : systems_) s->afterFixedStep(*this, dt);
    ++time_.fixedStepCount;
    time_.fixedStepCpuSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void World::frame(float realDt) {
    if (realDt < 0) realDt = 0;
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime += realDt;
    for (auto& s : systems_) s->beginFrame(*this, realDt);

    float scaled = realDt * time_.timeScale;
    time_.accumulator += scaled;
    int steps = 0;
    // With a step of 0.02 and 0.05 scaled seconds gathered, two steps run and about 0.01 carries
    // over to the next frame. A zero fixed step is excluded because it would never use up the
    // accumulator.
    while (time_.accumulator >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        if (steps == time_.maxFixedStepsPerFrame) {
            time_.accumulator = 0;  // drop the backlog of a stall
            break;
        }
        time_.accumulator -= time_.fixedDeltaTime;
        fixedStep();
        ++steps;
    }

    // The fixed steps may have changed the tree since their own rebuild.
    rebuildCallbackLists();
    time_.deltaTime = scaled;
    time_.time += scaled;
    // The count is taken once, so the walk covers the list as built; components created during it
    // wait for the next rebuild.
    std::size_t n = frameList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        if (stillRuns(*c)) c->onFrame(scaled);
    }
    for (auto& s : systems_) s->lateFrame(*this, scaled, realDt);

    // Destruction comes before scene operations, so queued objects are gone by the time new scenes
    // run their creation steps.
    flushDestroyed();
    runSceneOps();
    ++time_.frameCount;
}

// The parent is told before its children, and the whole subtree is still in memory while the
// callbacks run.
void World::notifyDestroy(Object& object) {
    for (auto& c : object.components_) c->onDestroy();
    for (auto& child : object.children_) notifyDestroy(*child);
}

void World::destroyNow(std::unique_ptr<Object> object) {
    notifyDestroy(*object);
    object.reset();
}

void World::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    // Destroying may queue more destruction (onDestroy); take turns until none is left.
    while (!pendingDestroy_.empty()) {
        destroyBatch_.clear();
        // Swapping gives onDestroy an empty queue to add to while the batch is walked, and keeps
        // both vectors' storage for reuse.
        destroyBatch_.swap(pendingDestroy_);
        // An object queued before its ancestor was may already be gone with it, depending on
        // order; its handle then yields null and is skipped.
        for (Handle h : destroyBatch_)
            if (Object* o = h.object()) destroyNow(o->detach());
    }
    structureChanged();
}

void World::destroyScene(std::unique_ptr<Scene> scene) {
    // All roots are notified before any is freed, so callbacks can still reach other objects of
    // the scene.
    for (auto& r : scene->roots_) notifyDestroy(*r);
    scene.reset();
    structureChanged();
}

void World::runSceneOps() {
    if (sceneOps_.empty()) return;
    std::vector<SceneOp> ops;
    // Operations queued by creation steps or load listeners land in the emptied queue and wait for
    // the next frame.
    ops.swap(sceneOps_);
    for (const SceneOp& op : ops) {
        if (op.load) {
            // A scene source must be set before a queued load gets here.
            addScene(sceneSource_(op.name));
            continue;
        }
        auto it =
            std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == op.name; });
        if (it == scenes_.end()) continue;  // unloading a scene that is not loaded does nothing
        std::unique_ptr<Scene> s = std::move(*it);
        scenes_.erase(it);
        destroyScene(std::move(s));
    }
}

}  // namespace platform
