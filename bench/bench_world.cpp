// The engine's own cost of one fixed step: 1,000 objects, each with a component whose
// fixed-step callback does nothing.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

struct Idle : platform::ComponentOf<Idle> {
    static constexpr const char* kTypeName = "Idle";
    unsigned hooks() const override { return platform::kHookFixedStep; }
    void onFixedStep(float dt) override { benchmark::DoNotOptimize(dt); }
};

void FixedStepOf1000Objects(benchmark::State& state) {
    platform::World world;
    auto scene = std::make_unique<platform::Scene>("Bench");
    platform::Object& root = scene->addRoot(std::make_unique<platform::Object>("Root"));
    for (int i = 0; i < 1000; ++i) {
        auto o = std::make_unique<platform::Object>("Obj" + std::to_string(i));
        o->add<Idle>();
        root.addChild(std::move(o));
    }
    world.addScene(std::move(scene));
    world.fixedStep();  // builds the callback list once
    for (auto _ : state) world.fixedStep();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FixedStepOf1000Objects);

}  // namespace

BENCHMARK_MAIN();
