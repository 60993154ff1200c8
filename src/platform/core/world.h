// The world: the loaded scenes, the frame loop and the engine's systems.
//
// One frame, in order: systems' beginFrame (input); as many fixed steps as the accumulated scaled
// time allows (each: fixed-step callbacks, then systems' afterFixedStep, e.g. trigger contacts);
// per-frame callbacks; systems' lateFrame (pointer routing, animation, audio clocks); deferred
// destruction; queued scene unloads and loads with their creation callbacks and loaded notices.
// Rendering is the runner's business after frame() returns.
//
// Game controllers are static, so the running world is reachable as World::current().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace platform {

class World;

// An engine subsystem that takes part in the frame loop.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame(World&, float realDt) { (void)realDt; }
    virtual void afterFixedStep(World&, float dt) { (void)dt; }
    virtual void lateFrame(World&, float dt, float realDt) { (void)dt, (void)realDt; }
};

class World {
public:
    // Builds a scene by name (from the scene library); throws when it cannot.
    using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name)>;
    using SceneLoaded = std::function<void(Scene&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    static void setCurrent(World* world);

    // Systems, owned by the world; looked up by type.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // The window's drawable size in pixels (headless: the size it would have).
    struct Screen {
        int width = 1280;
        int height = 720;
    };
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // Scenes, in load order.
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene* scene(std::size_t i) const { return scenes_[i].get(); }
    Scene* sceneNamed(std::string_view name) const;
    // A path whose first name is a top-level object of any loaded scene, searched in load order.
    Object* find(std::string_view path) const;

    // Adds a fully built scene now and runs its creation callbacks (tests, the first scene).
    Scene& addScene(std::unique_ptr<Scene> scene);
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Queued: done at the end of the frame, in the order asked.
    void loadScene(const std::string& name);
    void unloadScene(const std::string& name);
    bool sceneOperationsPending() const { return !sceneOps_.empty(); }
    // Told of every finished scene load, for the rest of the run.
    void onSceneLoaded(SceneLoaded listener) { loadedListeners_.push_back(std::move(listener)); }

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr, Scene* scene = nullptr);
    // A deep copy of `source` (a live object or a template) with its subtree and components,
    // placed under `parent`, or at the top of `scene` (default: the source's scene, else the
    // last loaded scene), with the same local pose. The copy's creation callbacks run at once.
    Object& instantiate(const Object& source, Object* parent = nullptr, Scene* scene = nullptr);
    // Deferred to the end of the frame; until then the object stays in the tree.
    void destroy(Object* object);

    // One frame of `realDt` real seconds.
    void frame(float realDt);
    // Runs one fixed step of the callbacks and systems (the loop calls it; benches too).
    void fixedStep();

    // Creation callbacks of an object's subtree (or one component) not yet created.
    void runCreation(Object& object);
    void runCreation(Component& component);
    // The object tree changed shape; callback lists are rebuilt before the next walk.
    void structureChanged() { ++structureVersion_; }
    // Moves on whenever the tree changes shape, so systems can cache what they walk.
    unsigned long structureVersion() const { return structureVersion_; }

    void unloadAllScenes();

    // Quitting the app: the runner ends the run after the current frame.
    // Whether anyone sees the frames. A run that nobody watches (the autoplay bot) skips the work
    // that only feeds the picture: the interface is laid out only when the pointer acts on it, and
    // particles do not move. The game's logic runs the same either way.
    void setDrawn(bool drawn) { drawn_ = drawn; }
    bool drawn() const { return drawn_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    struct SceneOp {
        bool load;
        std::string name;
    };
    void rebuildCallbackLists();
    void collect(Object& object);
    void flushDestroyed();
    void runSceneOps();
    void destroyNow(std::unique_ptr<Object> object);
    void destroyScene(std::unique_ptr<Scene> scene);
    static void notifyDestroy(Object& object);

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Handle> pendingDestroy_;
    std::vector<Handle> destroyBatch_;
    std::vector<SceneOp> sceneOps_;
    std::vector<SceneLoaded> loadedListeners_;
    SceneSource sceneSource_;
    Time time_;
    Screen screen_;
    Random random_;

    bool quitRequested_ = false;
    bool drawn_ = true;
    unsigned long structureVersion_ = 1;
    unsigned long listsVersion_ = 0;
    std::vector<Component*> frameList_;
    std::vector<Component*> fixedList_;
};

// Shorthand for game code: a path lookup in the running world.
inline Object* find(std::string_view path) {
    return World::current()->find(path);
}

}  // namespace platform
