/*
 * Drives a started engine in four ways: without a window, in one, under commands read from
 * standard input, and as a timed benchmark. Windowed play without a frame count advances by the
 * measured time, while the other runs use a set frame time. Where there is a window, one renderer
 * serves the whole run, and each picture is drawn and then swapped onto the screen, so captures
 * are taken between those two steps. The number returned is a status, with 0 for success.
 */
#include "platform/app/play_loop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "platform/app/ad_commands.h"
#include "platform/app/driver.h"
#include "platform/app/hidden_halves.h"
#include "platform/app/process_clock.h"
#include "platform/app/window.h"
#include "platform/render/gl/frame_capture.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
std::atomic<bool> stopRequested{false};
// The handler does nothing but set the flag, since little else is allowed in a signal handler. The
// headless loop reads it between frames, so a running frame is finished first.
void onStopSignal(int) {
    stopRequested = true;
}

using Clock = std::chrono::steady_clock;

// References plus the time the previous frame began, bundled so that the browser's loop can pass
// them through one void pointer. The objects referred to must outlive the loop.
struct WindowedPlay {
    Engine& engine;
    Window& window;
    gl::GlRenderer& renderer;
    Clock::time_point last;
};

// The world gets the window's size before rendering, so a resize since the frame ran is taken up
// at once.
void drawFrame(Engine& engine, Window& window, gl::GlRenderer& renderer) {
    engine.world().screen() = {window.width(), window.height()};
    renderer.render(engine.world(), window.width(), window.height());
}

// The 3D pass's scale as the command line asks, or else automatic where `automaticByDefault`
// (play, the frame bench) and full size elsewhere (pictures that must be the same everywhere).
gl::RenderScale renderScaleFor(const Options& o, bool automaticByDefault) {
    if (o.renderScale) return gl::RenderScale::fixed(*o.renderScale);
    if (o.renderScaleAutomatic || automaticByDefault) return gl::RenderScale::automatic();
    return gl::RenderScale::fixed(1.0f);
}

// Reads the framebuffer, so it is to be called after drawing and before the swap, which leaves the
// back buffer's contents undefined.
bool capture(Window& window, const std::string& file) {
    std::string error = gl::writeFramebufferPng(file, window.width(), window.height());
    if (!error.empty()) std::cerr << "ironpaw: " << error << "\n";
    return error.empty();
}

}  // namespace

int runHeadless(Engine& engine) {
    if (auto frames = engine.options().frames) {
        // A set count runs as fast as the machine allows, with no sleep between frames.
        for (long i = 0; i < *frames && !engine.quitRequested(); ++i) engine.frame(kFixedFrame);
        return engine.exitStatus();
    }
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    auto next = Clock::now();
    while (!stopRequested && !engine.quitRequested()) {
        engine.frame(kFixedFrame);
        // The deadline moves on from the last deadline, not from now, so small delays do not add
        // up. After a slow frame sleep_until returns at once until the loop has caught up.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

namespace {

// One frame of play in a window at the real frame time; false when the game is to end.
bool playFrame(WindowedPlay& p) {
    if (!p.window.poll(p.engine.input()) || p.engine.quitRequested()) return false;
    auto now = Clock::now();
    // Capped at a quarter of a second: after a 3 s stall the game advances 0.25 s. `last` still
    // takes the true time, so the other 2.75 s are dropped, not made up later.
    float dt = std::min(std::chrono::duration<float>(now - p.last).count(), 0.25f);
    p.last = now;
    p.engine.world().screen() = {p.window.width(), p.window.height()};
    p.engine.frame(dt);
    if (p.window.minimised()) {
        // Nothing to see: the game goes on at the frame rate without drawing, as the swap's
        // wait for the display no longer paces it.
        p.window.waitEvents(kFixedFrame);
        return true;
    }
    drawFrame(p.engine, p.window, p.renderer);
    p.window.swap();
    return true;
}

}  // namespace

int runWindowed(Engine& engine, Window& window) {
    const Options& o = engine.options();
    gl::GlRenderer renderer(renderScaleFor(o, !o.frames));
    if (o.frames) {
        // A fixed frame time, so a capture of frame N is the same on every machine.
        for (long i = 0; i < *o.frames && !engine.quitRequested(); ++i) {
            window.poll(engine.input());
            engine.world().screen() = {window.width(), window.height()};
            engine.frame(kFixedFrame);
            drawFrame(engine, window, renderer);
            // Comes before the swap, while the finished picture is still in the back buffer. With
            // --frames 3 this happens at i = 2.
            if (i + 1 == *o.frames && o.screenshot && !capture(window, *o.screenshot)) return 1;
            window.swap();
        }
        return engine.exitStatus();
    }
    WindowedPlay play{engine, window, renderer, Clock::now()};
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its own loop; this call does not return, and what lives on
    // the stack here lives on for it.
    emscripten_set_main_loop_arg(
        [](void* state) {
            // The zero rate passed below leaves the pacing to the browser's animation frames;
            // cancelling stops further calls.
            if (!playFrame(*static_cast<WindowedPlay*>(state))) emscripten_cancel_main_loop();
        },
        &play, 0, true);
#else
    while (playFrame(play)) {
    }
#endif
    return engine.exitStatus();
}

// A null `window` means headless: no renderer is made and nothing is drawn. The callbacks hold
// references to locals of this function, which live until driver.run has returned.
int runDriven(Engine& engine, Window* window, const GameHooks& hooks) {
    Driver driver(engine, engine.options().frameTime);
    std::unique_ptr<gl::GlRenderer> renderer;
    if (window) {
        renderer = std::make_unique<gl::GlRenderer>(renderScaleFor(engine.options(), false));
        driver.setAfterFrame([&] {
            window->poll(engine.input());
            drawFrame(engine, *window, *renderer);
            window->swap();
        });
        driver.addCommand("screenshot", [&](const Json& r, Json&) -> std::string {
            if (!r.contains("file") || !r["file"].is_string()) return "missing \"file\"";
            // Drawn again because the last frame was already swapped, so the back buffer cannot be
            // relied on to hold it.
            drawFrame(engine, *window, *renderer);
            std::string error =
                gl::writeFramebufferPng(r["file"].get<std::string>(), window->width(), window->height());
            window->swap();
            return error;
        });
        driver.addCommand("render_stats", [&](const Json&, Json& answer) -> std::string {
            const gl::FrameStats s = renderer->stats();
            answer["value"] = Json{{"drawCalls", s.drawCalls},
                                   {"programSwitches", s.programSwitches},
                                   {"triangles", s.triangles},
                                   {"meshVertices", renderer->meshVertices()}};
            return "";
        });
    } else {
        // Registered when headless too, so that the command answers with a reason.
        driver.addCommand("screenshot", [](const Json&, Json&) -> std::string {
            return "there is no picture to capture when headless (start without --headless)";
        });
    }
    if (AdClient* ads = engine.ads()) addAdCommands(driver, *ads);
    if (hooks.addDriverState) hooks.addDriverState(driver);
    int status = driver.run(std::cin, std::cout);
    // A non-zero status from the engine wins over the driver's own.
    return engine.exitStatus() ? engine.exitStatus() : status;
}

int runFrameBench(Engine& engine, Window& window, long frames) {
    gl::GlRenderer renderer(renderScaleFor(engine.options(), true));
    // Even, so that the first timed frame opens a pair for HiddenHalves: frame 120 is the first of
    // pair 60.
    const long warmup = 120;
    std::vector<double> times;
    std::vector<float> scales;
    // Reserved up front so that growing the vectors does not fall into the measured run. `frames`
    // must be at least 1, as the code below divides by it and indexes the results.
    times.reserve(static_cast<std::size_t>(frames));
    scales.reserve(static_cast<std::size_t>(frames));
    double fixedAtStart = 0, total = 0, firstFrameMs = 0;
    // Processor time of all the process's threads (the software renderer's included), which wanders
    // less than the wall clock on a machine shared with others.
    std::clock_t cpuAtStart = 0;
    gl::FrameStats sum;
    HiddenHalves halves(engine.options().benchHide, frames);
    for (long i = 0; i < warmup + frames; ++i) {
        // Both counters are running totals, so their values here are subtracted at the end to
        // leave out the warm-up.
        if (i == warmup) {
            fixedAtStart = engine.world().time().fixedStepCpuSeconds;
            cpuAtStart = std::clock();
            if (halves.wanted() && !engine.world().find(halves.path())) {
                std::cerr << "ironpaw: --bench-hide: the scene has no object \"" << halves.path() << "\"\n";
                return 2;
            }
        }
        auto start = Clock::now();
        window.poll(engine.input());
        // Runs ahead of the lookup below, so that the part is searched for in the tree as this
        // frame left it, just before it is drawn.
        engine.frame(kFixedFrame);
        // The part is looked up anew each frame, as the tree may change.
        renderer.hideWithin(halves.wanted() && HiddenHalves::leavesOut(i) ? engine.world().find(halves.path())
                                                                          : nullptr);
        drawFrame(engine, window, renderer);
        window.swap();
        // Waits until the GL commands have completed, so ms covers the drawing itself and not just
        // the handing over of commands.
        glFinish();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Taken at the first warm-up frame, as this figure is about start-up and not about the
        // timed frames.
        if (i == 0) firstFrameMs = millisecondsSinceStart();
        if (i >= warmup) {
            sum += renderer.stats();
            times.push_back(ms);
            halves.timed(i, ms);
            scales.push_back(renderer.sceneScale());
            total += ms;
        }
    }
    // Adds up the time of all threads, so it can exceed the wall time of a frame.
    const double cpuMs = static_cast<double>(std::clock() - cpuAtStart) * 1000.0 / CLOCKS_PER_SEC /
                         static_cast<double>(frames);
    // Seconds become milliseconds and are divided by the summed frame times: 0.3 s of fixed steps
    // in 2000 ms gives 0.15.
    double fixedShare = (engine.world().time().fixedStepCpuSeconds - fixedAtStart) * 1000.0 / total;
    std::sort(times.begin(), times.end());
    std::sort(scales.begin(), scales.end());
    const float scale = scales[scales.size() / 2];
    // Picks the nearest rank and relies on the sort above. The added 0.5 rounds to the closest
    // index: with 100 frames, 0.95 * 99 + 0.5 = 94.55 gives index 94.
    auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * (times.size() - 1) + 0.5))];
    };
    std::printf("frame bench: %ld frames at %dx%d after %ld warm-up frames on %s\n", frames, window.width(),
                window.height(), warmup, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf(
        "  median %.2f ms, 95th percentile %.2f ms, worst %.2f ms; fixed steps take %.1f%% of the frame "
        "time; %.2f ms of processor time a frame\n",
        at(0.5), at(0.95), times.back(), fixedShare * 100, cpuMs);
    const double n = static_cast<double>(frames);
    const double draws = sum.drawCalls / n, switches = sum.programSwitches / n,
                 triangles = static_cast<double>(sum.triangles) / n;
    std::printf(
        "  %.1f draw calls, %.1f program switches and %.0f triangles a frame; the 3D pass mostly at "
        "%.2f of the window's size\n",
        draws, switches, triangles, scale);
    const double peakMb = peakMemoryMegabytes();
    std::printf("  the first frame was on the screen %.0f ms after the start; memory peaked at %.0f MB\n",
                firstFrameMs, peakMb);
    if (halves.wanted())
        std::printf("  frames that draw %s: median %.2f ms; frames without it: %.2f ms; frame for frame it adds "
                    "%.1f %%\n",
                    halves.path().c_str(), halves.drawingMs(), halves.withoutMs(),
                    halves.addedShare() * 100);
    // Gives the figures again as name=value pairs on one line, with shares as fractions instead of
    // percentages. The newline is printed last because more pairs may be appended below.
    std::printf(
        "frames=%ld median_ms=%.3f p95_ms=%.3f max_ms=%.3f fixed_share=%.4f draw_calls=%.1f "
        "program_switches=%.1f triangles=%.0f render_scale=%.2f first_frame_ms=%.0f peak_mb=%.0f "
        "cpu_ms=%.3f",
        frames, at(0.5), at(0.95), times.back(), fixedShare, draws, switches, triangles, scale, firstFrameMs,
        peakMb, cpuMs);
    if (halves.wanted())
        std::printf(" drawing_ms=%.3f without_ms=%.3f added_share=%.4f", halves.drawingMs(), halves.withoutMs(),
                    halves.addedShare());
    std::printf("\n");
    return 0;
}

}  // namespace platform
