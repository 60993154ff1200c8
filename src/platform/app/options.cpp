/*
 * Turns the command line's words into an options value or a single error text. A leading prefs or
 * check-assets is settled at once, while a leading autoplay only presets some fields and lets the
 * common loop read the rest. That loop goes left to right, so the last value of a repeated option
 * stands, and it stops at the first bad word. Rules that join two options are checked after the
 * loop, because the options may come in either order. On an error the options hold whatever was
 * read up to then.
 */
#include "platform/app/options.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// The whole text must be the number: from_chars stops at the first foreign character, so "12x"
// leaves p short of the end and fails. Empty text, a leading plus or space, and a value too large
// for long fail through ec.
bool parseLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// stod throws on text without a number and on overflow, and the catch turns both into false. It
// also accepts "inf" and "nan", which isfinite refuses. `out` may already be overwritten when the
// result is false.
bool parseDouble(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x, so "1280x720x2" fails when "720x2" is parsed, and "1280x" fails on
    // the empty height.
    auto x = s.find('x');
    long lw, lh;
    if (x == std::string::npos || !parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh))
        return false;
    // The limits also make the narrowing to int lossless. w and h stay untouched on failure.
    if (lw < 160 || lh < 90 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// "A-B" or "A", whole numbers from 1 with A <= B.
bool parseLevels(const std::string& text, int& first, int& last) {
    // Without a dash, find gives npos, substr takes the whole text and b copies a, so "3" becomes
    // 3 to 3. "-3" fails, as nothing stands before its dash.
    const std::size_t dash = text.find('-');
    long a = 0, b = 0;
    if (!parseLong(text.substr(0, dash), a)) return false;
    b = a;
    if (dash != std::string::npos && !parseLong(text.substr(dash + 1), b)) return false;
    if (a < 1 || b < a || b > 1000) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

}  // namespace

// A string literal, so the caller frees nothing. The text is not derived from parseOptions: an
// option added there has to be written here too.
const char* usageText() {
    return "usage:\n"
           "  ironpaw [--data-dir DIR] [--lang CODE] [--seed N] [--ads house|none|scripted] [--window WxH]\n"
           "          [--fullscreen] [--frames N] [--screenshot FILE.png] [--audio-capture FILE.wav] "
           "[--headless]\n"
           "          [--render-scale auto|S]    the 3D pass at the share S (0.5 to 1) of the window, or "
           "chosen\n"
           "                                     by the frame time (the default in play)\n"
           "  ironpaw --drive [same options] [--frame-time SECONDS]   automation driver on stdin/stdout\n"
           "  ironpaw prefs list|get KEY|set KEY VALUE [--string]|delete KEY [--data-dir DIR]\n"
           "  ironpaw check-assets\n"
           "  ironpaw autoplay [--data-dir DIR] [--seed N] [--levels A-B] [--strategy default|frugal] "
           "[--report FILE]\n"
           "                  [--frame-time SECONDS]\n"
           "                                          a bot plays the game headless from the save (a fresh "
           "one\n"
           "                                          without --data-dir) and reports each level\n"
           "  ironpaw --bench-frames N [--scene NAME] [--bench-hide PATH]\n"
           "                                          (--scene MapK plays level K as a player enters it;\n"
           "                                          another scene is loaded over the first one;\n"
           "                                          --bench-hide draws what lies within PATH on every\n"
           "                                          other frame only, and sets those frames against the\n"
           "                                          others)\n"
           "  ironpaw --version | --help\n"
           "environment:\n"
           "  IRONPAW_DATA_DIR     the data folder when --data-dir is not given\n"
           "  IRONPAW_ASSETS_DIR   the folder holding scenes/ and resources/ (default: the build's assets)\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    // prefs counts only as the first word. What follows is handed on unparsed, so a --data-dir
    // after it is not read here.
    if (!args.empty() && args[0] == "prefs") {
        o.mode = Options::Mode::Prefs;
        o.prefsArgs.assign(args.begin() + 1, args.end());
        return r;
    }
    if (!args.empty() && args[0] == "check-assets") {
        o.mode = Options::Mode::CheckAssets;
        if (args.size() > 1) r.error = "check-assets takes no arguments (got \"" + args[1] + "\")";
        return r;
    }
    std::size_t first = 0;
    // These presets come before the loop, so a later --ads still replaces "none".
    if (!args.empty() && args[0] == "autoplay") {
        o.mode = Options::Mode::Autoplay;
        o.headless = true;
        o.ads = "none";
        first = 1;
    }
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the option's value and moves i onto it, so the loop's own ++i then goes to the
        // next option. The next word is taken whatever it looks like: "--lang --headless" makes
        // "--headless" the language. When no word is left it sets the error and returns nullptr,
        // and the caller must then return.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        long n = 0;
        // Mode options overwrite one another, and parsing goes on after --version and --help, so a
        // bad word later on still yields an error.
        if (a == "--drive") {
            o.mode = Options::Mode::Drive;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--version") {
            o.mode = Options::Mode::Version;
        } else if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return r;
            if (v->empty()) return r.error = "--data-dir needs a folder", r;
            o.dataDir = *v;
        } else if (a == "--lang") {
            auto v = value("a language code such as en or ru");
            if (!v) return r;
            o.lang = *v;
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return r;
            // Read as a long, so the largest seed is the maximum of long, not that of the unsigned
            // 64-bit field.
            if (!parseLong(*v, n) || n < 0)
                return r.error = "--seed needs a non-negative whole number, not \"" + *v + "\"", r;
            o.seed = static_cast<std::uint64_t>(n);
            // Tells an explicit "--seed 1" from the default, which is also 1.
            o.seedGiven = true;
        } else if (a == "--ads") {
            auto v = value("house, none or scripted");
            if (!v) return r;
            if (*v != "house" && *v != "none" && *v != "scripted")
                return r.error = "--ads must be house, none or scripted, not \"" + *v + "\"", r;
            o.ads = *v;
        } else if (a == "--window") {
            auto v = value("a size such as 1280x720");
            if (!v) return r;
            if (!parseSize(*v, o.windowWidth, o.windowHeight))
                return r.error = "--window needs a size such as 1280x720, not \"" + *v + "\"", r;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return r;
            if (!parseLong(*v, n) || n < 1)
                return r.error = "--frames needs a positive whole number, not \"" + *v + "\"", r;
            o.frames = n;
        } else if (a == "--screenshot") {
            auto v = value("a PNG file name");
            if (!v) return r;
            o.screenshot = *v;
        } else if (a == "--audio-capture") {
            auto v = value("a WAV file name");
            if (!v) return r;
            o.audioCapture = *v;
        } else if (a == "--frame-time") {
            auto v = value("seconds");
            if (!v) return r;
            // parseDouble writes straight into the option. Zero is refused and exactly 1 is
            // accepted.
            if (!parseDouble(*v, o.frameTime) || o.frameTime <= 0 || o.frameTime > 1)
                return r.error = "--frame-time needs seconds between 0 and 1, not \"" + *v + "\"", r;
        } else if (o.mode == Options::Mode::Autoplay && a == "--levels") {
            // Reached only while the mode is Autoplay; in other modes the word falls through to
            // the unknown option error.
            auto v = value("levels such as 1-16 or 3");
            if (!v) return r;
            if (!parseLevels(*v, o.firstLevel, o.lastLevel))
                return r.error = "--levels needs levels such as 1-16 or 3, not \"" + *v + "\"", r;
        } else if (o.mode == Options::Mode::Autoplay && a == "--strategy") {
            auto v = value("a strategy's name");
            if (!v) return r;
            o.strategy = *v;
        } else if (o.mode == Options::Mode::Autoplay && a == "--report") {
            auto v = value("a JSON file name");
            if (!v) return r;
            o.report = *v;
        } else if (a == "--bench-frames") {
            auto v = value("a number of frames");
            if (!v) return r;
            if (!parseLong(*v, n) || n < 1)
                return r.error = "--bench-frames needs a positive whole number, not \"" + *v + "\"", r;
            o.mode = Options::Mode::BenchFrames;
            o.benchFrames = n;
        } else if (a == "--render-scale") {
            auto v = value("auto or a share of the window from 0.5 to 1");
            if (!v) return r;
            double share = 0;
            if (*v == "auto") {
                // Each form clears the other's field, so the last --render-scale wins and the two
                // are never set together.
                o.renderScaleAutomatic = true, o.renderScale.reset();
            } else if (parseDouble(*v, share) && share >= 0.5 && share <= 1) {
                o.renderScaleAutomatic = false, o.renderScale = static_cast<float>(share);
            } else {
                return r.error = "--render-scale needs auto or a share of the window from 0.5 to 1, not \"" +
                                 *v + "\"",
                       r;
            }
        } else if (a == "--bench-hide") {
            auto v = value("an object's path, such as Enemies");
            if (!v) return r;
            o.benchHide = *v;
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return r;
            o.scene = *v;
        } else {
            r.error = "unknown option \"" + a + "\" (see ironpaw --help)";
            return r;
        }
    }
    if (o.screenshot && !o.frames && o.mode == Options::Mode::Play)
        r.error = "--screenshot needs --frames N (the frame to capture)";
    // Checked here so that "--bench-hide Enemies --bench-frames 100" passes in that order too. If
    // both rules fail, this text replaces the one above.
    if (!o.benchHide.empty() && o.mode != Options::Mode::BenchFrames)
        r.error = "--bench-hide goes with --bench-frames N";
    return r;
}

}  // namespace platform
