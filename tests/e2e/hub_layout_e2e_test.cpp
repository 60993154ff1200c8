// The hub and the loading screen as content, played through the driver: every object the hub's
// controller looks up is where it looks, with the components it uses; the hub opens in its main
// view; the view clips end in the states the view switches rely on and start where the other
// clip of the pair leaves off; the equipment grid's check mark lands on its slot; the layout
// keeps the banner strip clear, keeps apart what shows together and gives fingers room; the
// loading screen shows at launch and then gets out of the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/app/engine.h"
#include "platform/content/resources.h"
#include "support/driver_client.h"

using testing_support::DriverClient;
using testing_support::Json;
using testing_support::TempDir;

namespace {

// Reads the hub's objects from a running game as JSON and checks them against what its controller
// and view clips need. A Session starts a game on a fresh folder, one for each test, or one for
// each row where a click would disturb the next. From the reported layouts, placeIn and placeOf
// work out rectangles on a 1280 by 720 canvas, so objects with different parents can be compared.
// The clip tests load the clips inside the test process through the engine's own classes and hold
// their sampled ends against each other and against the scene the game reports.
const char* const kSlotTypes[] = {"head",   "body",  "foot",  "ring",  "shield",
                                  "weapon", "item1", "item2", "item3", "item4"};
const char* const kWearables[] = {"head", "body", "foot", "ring", "shield", "weapon"};
const char* const kFlasks[] = {"item1", "item2", "item3", "item4"};
// Level buttons are named Level1 to Level16, so loops over their names run from 1 to kLevels
// inclusive.
constexpr int kLevels = 16;
const std::string kGrid = "HubCanvas/StuffMenu/Scroll View/Viewport/Content";

// What the controller uses on an object, as the driver's "get" shows it.
enum Uses : unsigned {
    // Each value is a separate bit, so one row can ask for several uses. A level's stars need
    // Group | Picture | Bar, which is 4 + 2 + 64 = 70.
    Label = 1,      // a text label: "text"
    Picture = 2,    // an image: "sprite"
    Group = 4,      // a canvas group: "alpha", "blocks"
    Clickable = 8,  // a button: "handlers"
    Player = 16,    // an animation player: "playing"
    Placed = 32,    // a rect layout: "anchored"
    Bar = 64,       // an image filled horizontally
};

// A uses value of 0 asks only that the object exists, as for "Inst" or the bear itself.
struct Lookup {
    std::string path;
    unsigned uses;
};

// Builds the table in two parts: fixed paths first, then the paths that repeat for each slot type,
// flask, skill and level. Levels alone add 6 rows each, 6 * 16 = 96. An object the controller
// newly relies on belongs here, in the loop if it is repeated.
std::vector<Lookup> hubLookups() {
    std::vector<Lookup> t = {
        // the fixed captions the hub labels
        {"HubCanvas/Left/Skills/Text", Label},
        {"HubCanvas/Left/DP", Label},
        {"HubCanvas/Left/HP", Label},
        {"HubCanvas/Left/SP", Label},
        {"HubCanvas/Left/MP", Label},
        {"HubCanvas/StuffMenu/Buy/Text", Label},
        {"HubCanvas/StuffMenu/TakeOff/Text", Label},
        {"HubCanvas/StuffMenu/PutOn/Text", Label},
        {"HubCanvas/Play/Text", Label},
        {"HubCanvas/Exit/Text", Label},
        {"HubCanvas/Back/Text", Label},
        {"HubCanvas/SkillsBack/Text", Label},
        {"MapCanvas/Wrap/Play/Text", Label},
        {"MapCanvas/Wrap/Back/Text", Label},
        {"HubCanvas/Skills/Text", Label},
        {"HubCanvas/Skills/Skill2/Ban/Text", Label},
        {"HubCanvas/Skills/Skill3/Ban/Text", Label},
        // the statistics panel
        {"HubCanvas/Coins", Label},
        {"HubCanvas/Left/XP/Image", Picture | Bar},
        {"HubCanvas/Left/XP/ImageBg", Picture | Bar},
        {"HubCanvas/Left/XP/Count", Label},
        {"HubCanvas/Left/XP/Text", Label},
        {"HubCanvas/Left/Skills/Text/Count/Text", Label},
        {"HubCanvas/Left/DP/Text", Label},
        {"HubCanvas/Left/HP/Text", Label},
        {"HubCanvas/Left/SP/Text", Label},
        {"HubCanvas/Left/MP/Text", Label},
        // views and their players
        {"HubBearWrap", Player},
        {"HubBearWrap/HubBear", 0},
        {"HubCanvas/Left", Player | Group},
        {"HubCanvas/Right", Player | Group},
        {"HubCanvas/StuffMenu", Player | Group},
        {"HubCanvas/Skills", Player | Group},
        {"MapCanvas/Wrap", Player | Group},
        {"Inst", 0},
        // buttons of the main view and the menus
        {"HubCanvas/Left/Skills", Clickable},
        {"HubCanvas/Play", Clickable},
        {"HubCanvas/Exit", Clickable | Group},
        {"HubCanvas/Sound", Clickable},
        {"HubCanvas/Sound/Text", Label},
        {"HubCanvas/Back", Clickable | Group},
        {"HubCanvas/SkillsBack", Clickable | Group},
        // the equipment menu
        {kGrid, Placed},
        {kGrid + "/Slots", Placed},
        {kGrid + "/Slots/Slot", Group | Clickable | Placed},
        {kGrid + "/Slots/Slot/SlotCount", Group},
        {kGrid + "/Slots/Slot/SlotCount/Text", Label},
        {kGrid + "/Slots/Slot/SlotPrice", Group},
        {kGrid + "/Slots/Slot/SlotPrice/Text", Label},
        {kGrid + "/Slots/Slot/Image", Picture | Group},
        {kGrid + "/Slots/Slot/SlotOutline", Group},
        {kGrid + "/SlotCheck", Placed},
        {"HubCanvas/StuffMenu/Buy", Clickable | Picture | Group},
        {"HubCanvas/StuffMenu/Buy/Count", Label},
        {"HubCanvas/StuffMenu/PutOn", Clickable | Group},
        {"HubCanvas/StuffMenu/TakeOff", Clickable | Group},
        {"HubCanvas/StuffMenu/Desc", 0},
        {"HubCanvas/StuffMenu/Desc/Item", Label},
        {"HubCanvas/StuffMenu/Desc/Item/Count", Label},
        {"HubCanvas/StuffMenu/Image", Picture},
        {"HubCanvas/StuffMenu/Title", Label},
        // the skills panel
        {"HubCanvas/Skills/Text/Image/Text", Label},
        {"HubCanvas/Skills/Skill2/Ban", Group},
        {"HubCanvas/Skills/Skill3/Ban", Group},
        // the map
        {"MapCanvas/Wrap/Back", Clickable},
        {"MapCanvas/Wrap/Play", Clickable},
        {"MapCanvas/Wrap/BearHead", Placed},
    };
    for (const char* type : kSlotTypes) {
        std::string slot = std::string("HubCanvas/Right/") + type;
        t.push_back({slot, Clickable});
        t.push_back({slot + "/Image", Picture});
    }
    for (const char* type : kWearables)
        t.push_back({std::string("HubCanvas/Right/") + type + "/TextBg/Text", Label});
    // Flask slots carry a count in a group that can be hidden, where the wearables above have a
    // caption under TextBg.
    for (const char* type : kFlasks) {
        t.push_back({std::string("HubCanvas/Right/") + type + "/SlotCount", Group});
        t.push_back({std::string("HubCanvas/Right/") + type + "/SlotCount/Text", Label});
    }
    for (int k = 1; k <= 3; ++k) {
        std::string skill = "HubCanvas/Skills/Skill" + std::to_string(k);
        for (const char* part : {"/Title", "/Desc", "/Title/Image/Text", "/Text", "/Btn/Text"})
            t.push_back({skill + part, Label});
        t.push_back({skill + "/Btn", Clickable | Group});
    }
    for (int n = 1; n <= kLevels; ++n) {
        std::string level = "MapCanvas/Wrap/Level" + std::to_string(n);
        t.push_back({level, Clickable | Placed});
        t.push_back({level + "/Outline", Picture});
        t.push_back({level + "/Lock", Group});
        t.push_back({level + "/Text", Group | Label});
        t.push_back({level + "/StarsBg", Group});
        t.push_back({level + "/Stars", Group | Picture | Bar});
    }
    return t;
}

// Paths below the bear model. The rig test uses them in both directions: each must exist, and each
// must have some part of the body bound to it.
const char* const kBones[] = {"Armature/Body",
                              "Armature/Body/Head",
                              "Armature/Body/ShoulderLeft/HandLeft/WristLeft",
                              "Armature/Body/ShoulderRight/HandRight/WristRight",
                              "Armature/BodyBottom",
                              "Armature/BodyBottom/HipLeft/LegLeft/FootLeft",
                              "Armature/BodyBottom/HipRight/LegRight/FootRight"};

// The defaults are chosen to fail: an object without a canvas group yields alpha -1 and blocks
// false, so it is neither visible nor hidden.
bool visible(const Json& v) {
    return v.value("alpha", -1.0) == 1.0 && v.value("blocks", false);
}
// Not the negation of visible. A view at alpha 0.5, or one at alpha 0 that still blocks input, is
// neither, and a missing "blocks" counts as true so that it fails here too.
bool hidden(const Json& v) {
    return v.value("alpha", -1.0) == 0.0 && !v.value("blocks", true);
}

// The game started as a player starts it, on a fresh data folder: the first scene's loader
// brings in the loading screen and the hub.
struct Session {
    Session() : game({"--data-dir", data.path().string()}) {
        // Each scene gets up to 120 steps of 1/60, two seconds of game time. The steps are small
        // so that the wait ends soon after the scene appears, while the loading screen is still
        // up; the loading screen test depends on that. A constructor cannot use ASSERT, which
        // returns from the function, so a failed load is only recorded.
        for (const char* scene : {"Loading", "Hub"}) {
            for (int i = 0; i < 120 && !loaded(scene); ++i) game.step(1.0 / 60);
            EXPECT_TRUE(loaded(scene)) << "the game does not load " << scene;
        }
    }
    bool loaded(const std::string& scene) {
        Json names = game.ok({{"cmd", "scenes"}})["value"];
        return std::find(names.begin(), names.end(), Json(scene)) != names.end();
    }
    // Uses send and not ok, so that a refused request is reported with the path that was asked
    // for. The caller then gets an empty object, on which contains and value still work.
    Json get(const std::string& path) {
        Json a = game.send({{"cmd", "get"}, {"path", path}});
        EXPECT_TRUE(a["ok"].get<bool>()) << path << ": " << a.dump();
        return a.value("value", Json::object());
    }
    bool exists(const std::string& path) {
        return game.ok({{"cmd", "exists"}, {"path", path}})["value"].get<bool>();
    }
    // Returns the path of whatever took the click, which need not be the object asked for. Callers
    // compare the two.
    Json click(const std::string& path) { return game.ok({{"cmd", "click"}, {"path", path}})["hit"]; }
    // Waits, like a player, until the loading screen that covers the launch has faded away.
    void settle() {
        // Waits at most 40 * 0.1 = 4 seconds. A wrap that no longer exists counts as gone, and the
        // existence check comes first so that get is not asked for a missing object.
        for (int i = 0; i < 40 && exists("LoadingCanvas/Wrap") && !hidden(get("LoadingCanvas/Wrap")); ++i)
            game.step(0.1);
        ASSERT_FALSE(exists("LoadingCanvas/Wrap") && !hidden(get("LoadingCanvas/Wrap")))
            << "the loading screen stays";
    }
    // Must stay above game: members are initialised in the order of declaration, and the client's
    // arguments use this folder's path. Destruction runs the other way, so the client goes first.
    TempDir data;
    DriverClient game;
};

// --------------------------------------------------------------------------------------------
// Geometry, as the engine's layout computes it (canvas units, y up).

struct Place {
    // Two units meet here: the pivot is in canvas units, the rectangle in the object's own. With
    // ox = 100, sx = 2, x = -10 and w = 20, the left edge is 100 - 20 = 80 and the right edge 100
    // + 2 * 10 = 120.
    float ox = 0, oy = 0, sx = 1, sy = 1;  // pivot point and scale in canvas units
    float x = 0, y = 0, w = 0, h = 0;      // own rectangle relative to the pivot, own units
    float left() const { return ox + sx * x; }
    float right() const { return ox + sx * (x + w); }
    float bottom() const { return oy + sy * y; }
    float top() const { return oy + sy * (y + h); }
    float cx() const { return (left() + right()) / 2; }
    float cy() const { return (bottom() + top()) / 2; }
};

// The root of each calculation: the pivot lies in the bottom left corner, the scale is 1 and the
// rectangle covers the whole 1280 by 720 canvas.
Place canvasPlace() {
    return {0, 0, 1, 1, 0, 0, 1280, 720};
}

float at(const Json& a, int i) {
    return a[i].get<float>();
}

// The child's place given its "get" value (its RectLayout and scale) and its parent's place.
Place placeIn(const Place& parent, const Json& child) {
    if (!child["components"].contains("RectLayout")) return parent;  // it takes its parent's rectangle
    const Json& r = child["components"]["RectLayout"];
    // Anchors are fractions of the parent's rectangle. Adding parent.x makes the result relative
    // to the parent's pivot, which is the origin for the parent's own units.
    float aminx = parent.x + at(r["anchorMin"], 0) * parent.w,
          aminy = parent.y + at(r["anchorMin"], 1) * parent.h;
    float amaxx = parent.x + at(r["anchorMax"], 0) * parent.w,
          amaxy = parent.y + at(r["anchorMax"], 1) * parent.h;
    // The size is added to the span between the anchors. With both anchors at one point it is the
    // full width; with anchors 0 and 1, a size of -20 gives a child 20 units narrower than its
    // parent.
    float w = amaxx - aminx + at(r["size"], 0), h = amaxy - aminy + at(r["size"], 1);
    float px = at(r["pivot"], 0), py = at(r["pivot"], 1);
    // The child's pivot lies at its pivot fraction of the anchor span, moved by anchored. On the
    // bare canvas, anchors 1, pivot 1, anchored -20 and size 100 give ax = 1280 - 20 = 1260, hence
    // at scale 1 a rectangle from 1160 to 1260.
    float ax = aminx + (amaxx - aminx) * px + at(r["anchored"], 0),
          ay = aminy + (amaxy - aminy) * py + at(r["anchored"], 1);
    Place out;
    // Only the parent's scale moves the pivot. The child's own scale joins in two lines below and
    // stretches its rectangle and its children around that pivot.
    out.ox = parent.ox + parent.sx * ax;
    out.oy = parent.oy + parent.sy * ay;
    out.sx = parent.sx * at(child["localScale"], 0);
    out.sy = parent.sy * at(child["localScale"], 1);
    // The rectangle is stored relative to the child's own pivot, which is the form the next
    // placeIn call expects of its parent.
    out.x = -px * w;
    out.y = -py * h;
    out.w = w;
    out.h = h;
    return out;
}

// The place of an object below a canvas, walking down the path from the canvas.
Place placeOf(Session& s, const std::string& path) {
    Place p = canvasPlace();
    std::string walked;
    std::size_t from = 0;
    bool first = true;
    // Takes the path one name at a time and keeps the joined path in walked, because the driver
    // wants full paths. For "A/B/C" it asks for "A/B" and then "A/B/C", each placed inside the one
    // before.
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        walked += (walked.empty() ? "" : "/") + name;
        // The first name is the canvas, which canvasPlace already stands for; placing it inside
        // itself would apply its layout twice.
        if (!first) p = placeIn(p, s.get(walked));
        first = false;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return p;
}

// The comparisons are strict, so rectangles that only share an edge, such as 0 to 100 and 100 to
// 200, do not overlap. It relies on left being below right and bottom below top, so a negative
// scale would upset it.
bool overlap(const Place& a, const Place& b) {
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

// --------------------------------------------------------------------------------------------

TEST(HubLayoutE2E, EveryObjectTheHubLooksUpCarriesWhatItUses) {
    Session s;
    for (const Lookup& l : hubLookups()) {
        // Stops at the first missing object, because asking for its values would only add
        // confusing failures. The component checks below use EXPECT, so one run lists all that an
        // existing object lacks.
        ASSERT_TRUE(s.exists(l.path)) << "missing: " << l.path;
        Json v = s.get(l.path);
        if (l.uses & Label) {
            EXPECT_TRUE(v.contains("text")) << l.path << " has no text label";
        }
        if (l.uses & Picture) {
            EXPECT_TRUE(v.contains("sprite")) << l.path << " has no image";
        }
        if (l.uses & Group) {
            EXPECT_TRUE(v.contains("alpha")) << l.path << " has no canvas group";
        }
        if (l.uses & Clickable) {
            EXPECT_TRUE(v.contains("handlers")) << l.path << " has no button";
        }
        if (l.uses & Player) {
            EXPECT_TRUE(v.contains("playing")) << l.path << " has no animation player";
        }
        if (l.uses & Placed) {
            EXPECT_TRUE(v.contains("anchored")) << l.path << " has no rect layout";
        }
        if (l.uses & Bar) {
            // An image alone passes the Picture check. A bar must also be of the horizontal fill
            // kind, and a missing fillMethod reads as an empty string and fails.
            EXPECT_EQ(v["components"]["Image"].value("fillMethod", ""), "horizontal") << l.path;
        }
    }
    // Description rows are cloned from the pattern and must stack; their labels carry shadows.
    EXPECT_TRUE(s.get("HubCanvas/StuffMenu/Desc")["components"].contains("VerticalStack"));
    for (const char* row : {"HubCanvas/StuffMenu/Desc/Item", "HubCanvas/StuffMenu/Desc/Item/Count"})
        EXPECT_TRUE(s.get(row)["components"]["TextLabel"].value("shadow", false)) << row;
    // The equipment menu's content is the scroll view's.
    EXPECT_EQ(s.get("HubCanvas/StuffMenu/Scroll View")["components"]["ScrollView"].value("content", ""),
              "Viewport/Content");
}

TEST(HubLayoutE2E, EmptySlotsShowTheirKindsDefaultIcon) {
    Session s;
    for (const char* type : kSlotTypes) {
        // rfind with position 0 can match only at the start, so it is a prefix test: "item3"
        // becomes "item", while "head" stays as it is. The four flask slots thus share one default
        // icon.
        std::string group = std::string(type).rfind("item", 0) == 0 ? "item" : type;
        EXPECT_EQ(s.get(std::string("HubCanvas/Right/") + type + "/Image")["sprite"],
                  "BearStuffs/defIcons/" + group)
            << type;
    }
}

TEST(HubLayoutE2E, BearModelHasTheRigItIsDressedOnAndBreathes) {
    Session s;
    const std::string bear = "HubBearWrap/HubBear/";
    for (const char* bone : kBones) {
        EXPECT_TRUE(s.exists(bear + bone)) << bone;
    }
    Json body = s.get(bear + "Player1S");
    ASSERT_TRUE(body["components"].contains("SkinnedMesh"));
    std::set<std::string> bound;
    // Looks from the mesh towards the rig: a bone a part names must exist below the bear. A part
    // may name none; that puts an empty string into the set, which matches no entry of kBones.
    for (const Json& part : body["components"]["SkinnedMesh"]["parts"]) {
        std::string bone = part.value("bone", "");
        EXPECT_TRUE(bone.empty() || s.exists(bear + bone)) << "a part is bound to a missing bone: " << bone;
        bound.insert(bone);
    }
    // Looks the other way, from the rig to the mesh. A bone with no part bound to it would move
    // without anything on the body following.
    for (const char* bone : kBones) {
        EXPECT_TRUE(bound.count(bone)) << "nothing of the body moves with " << bone;
    }
    EXPECT_TRUE(s.get("HubBearWrap/HubBear").value("animatorEnabled", false));
    // Breathing is seen as a change of the body's scale over half a second. The two moments must
    // fall at different points of the loop, so a change of its length may call for another step
    // here.
    Json before = s.get(bear + "Armature/Body")["localScale"];
    s.game.step(0.5);
    Json after = s.get(bear + "Armature/Body")["localScale"];
    EXPECT_NE(before, after) << "the idle loop does not breathe";
}

TEST(HubLayoutE2E, SceneOpensInTheMainView) {
    Session s;
    const std::pair<const char*, bool> views[] = {
        {"HubCanvas/Left", true},
        {"HubCanvas/Right", true},
        {"HubCanvas/Exit", true},
        {"HubCanvas/StuffMenu", false},
        {"HubCanvas/Skills", false},
        {"HubCanvas/Back", false},
        {"HubCanvas/SkillsBack", false},
        {"MapCanvas/Wrap", false},
        // the notices stand over their skills' buttons until the bear's level lifts them
        {"HubCanvas/Skills/Skill2/Ban", true},
        {"HubCanvas/Skills/Skill3/Ban", true},
    };
    s.game.step(0.5);  // nothing plays by itself that would change a view
    for (auto [path, shown] : views) {
        Json v = s.get(path);
        EXPECT_TRUE(shown ? visible(v) : hidden(v))
            << path << ": alpha " << v["alpha"] << ", blocks " << v["blocks"];
        // Only views with an animation player report "playing". It is null when no clip runs,
        // which shows that the state just checked is at rest and not a moment of a fade.
        if (v.contains("playing")) {
            EXPECT_TRUE(v["playing"].is_null()) << path;
        }
    }
}

// Each click in a fresh game: a controller, once wired, switches views on some of these.
TEST(HubLayoutE2E, MainViewButtonsTakeTheirClicksAndHiddenOnesNone) {
    std::vector<std::pair<std::string, bool>> rows = {
        {"HubCanvas/Left/Skills", true},
        {"HubCanvas/Play", true},
        {"HubCanvas/Sound", true},
        {"HubCanvas/Back", false},
        {"HubCanvas/SkillsBack", false},
        {"HubCanvas/StuffMenu/Buy", false},
        {"HubCanvas/Skills/Skill1/Btn", false},
        {"MapCanvas/Wrap/Play", false},
        {"MapCanvas/Wrap/Level1", false},
        {kGrid + "/Slots/Slot", false},
    };
    for (const char* type : kSlotTypes) rows.emplace_back(std::string("HubCanvas/Right/") + type, true);
    rows.emplace_back("HubCanvas/Exit", true);  // last: a wired exit button ends the game
    for (const auto& [path, takes] : rows) {
        Session s;
        // The loading screen keeps taking taps until it has faded, so without this wait even the
        // visible buttons would miss their clicks.
        s.settle();
        Json hit = s.click(path);
        if (takes) {
            EXPECT_EQ(hit, path);
        } else {
            // What lies behind a hidden button is not fixed here; the click may land on any other
            // object or on none.
            EXPECT_NE(hit, path) << "a hidden button took a click";
        }
    }
}

// --------------------------------------------------------------------------------------------
// View clips

enum class Ends { Shown, Hidden, Home, Away };

// Ties a clip to the object whose player must hold it. The resource path and the clip's own name
// are kept apart because names repeat: the map and the loading screen each have a CanvasShow and a
// CanvasHide.
struct ViewClip {
    const char* scene;
    const char* object;
    const char* resource;
    const char* name;
    Ends ends;
    bool coversWhileFading = false;  // a hide that keeps taking taps until it is gone (the loading screen)
};

// Neighbouring rows form a pair for one object, and the pair test walks the table two rows at a
// time. Add rows in twos and keep partners together; which of them comes first does not matter.
const ViewClip kViewClips[] = {
    {"Hub", "HubBearWrap", "Clips/Hub/HubBearHideAnim", "HubBearHideAnim", Ends::Away},
    {"Hub", "HubBearWrap", "Clips/Hub/HubBearShowAnim", "HubBearShowAnim", Ends::Home},
    {"Hub", "HubBearWrap", "Clips/Hub/HubBearHide2", "HubBearHide2", Ends::Away},
    {"Hub", "HubBearWrap", "Clips/Hub/HubBearShow2", "HubBearShow2", Ends::Home},
    {"Hub", "HubCanvas/Left", "Clips/Hub/HubStatsHideAnim", "HubStatsHideAnim", Ends::Hidden},
    {"Hub", "HubCanvas/Left", "Clips/Hub/HubStatsShowAnim", "HubStatsShowAnim", Ends::Shown},
    {"Hub", "HubCanvas/Right", "Clips/Hub/HubStuffHideAnim", "HubStuffHideAnim", Ends::Hidden},
    {"Hub", "HubCanvas/Right", "Clips/Hub/HubStuffShowAnim", "HubStuffShowAnim", Ends::Shown},
    {"Hub", "HubCanvas/StuffMenu", "Clips/Hub/HubStuffMenuShowAnim", "HubStuffMenuShowAnim", Ends::Shown},
    {"Hub", "HubCanvas/StuffMenu", "Clips/Hub/HubStuffMenuHideAnim", "HubStuffMenuHideAnim", Ends::Hidden},
    {"Hub", "HubCanvas/Skills", "Clips/Hub/HubSkillsShow", "HubSkillsShow", Ends::Shown},
    {"Hub", "HubCanvas/Skills", "Clips/Hub/HubSkillsHide", "HubSkillsHide", Ends::Hidden},
    {"Hub", "MapCanvas/Wrap", "Clips/Map/CanvasShow", "CanvasShow", Ends::Shown},
    {"Hub", "MapCanvas/Wrap", "Clips/Map/CanvasHide", "CanvasHide", Ends::Hidden},
    {"Loading", "LoadingCanvas/Wrap", "Clips/Loading/CanvasShow", "CanvasShow", Ends::Shown},
    {"Loading", "LoadingCanvas/Wrap", "Clips/Loading/CanvasHide", "CanvasHide", Ends::Hidden, true},
};

// The clip read as the engine reads it, from the game's own resources.
std::shared_ptr<const platform::AnimationClip> loadClip(const char* resource) {
    // The components are registered before the clip is read, as its tracks refer to their
    // properties. The resources object is static, so it is made on the first call and shared by
    // later ones.
    platform::registerPlatformComponents(platform::Registry::global());
    static platform::Resources resources(platform::assetsDirectory() / "resources");
    return resources.loadOrThrow<platform::AnimationClip>(resource);
}

// Finds a track by exact path and property name; an empty path means the object that owns the
// player. The result points into the clip's own list, so the clip must be kept alive while it is
// used, and it is null when there is no such track.
const platform::AnimTrack* trackOf(const platform::AnimationClip& clip, const std::string& path,
                                   const std::string& property) {
    for (const auto& t : clip.tracks)
        if (t.path == path && t.property->name == property) return &t;
    return nullptr;
}

// Single numbers and switches are held in the first component of a value, so alpha and blocksInput
// can both be read this way.
float first(const platform::AnimValue& v) {
    return v.v[0];
}

TEST(HubLayoutE2E, ViewClipsEndInTheStatesTheSwitchesRelyOn) {
    Session s;
    {
        for (const ViewClip& vc : kViewClips) {
            SCOPED_TRACE(std::string(vc.object) + " " + vc.name);
            auto clip = loadClip(vc.resource);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->name, vc.name);
            // A looping clip would have no final state for the view to rest in.
            EXPECT_FALSE(clip->loop);
            EXPECT_GE(clip->length, 0.2f);
            // The upper limit matters elsewhere too: the button test steps 0.7 seconds after a
            // click and expects the clips to be over.
            EXPECT_LE(clip->length, 0.6f);
            Json clips = s.get(vc.object)["components"]["Animation"]["clips"];
            EXPECT_NE(std::find(clips.begin(), clips.end(), Json(vc.name)), clips.end())
                << "not on the object's player";
            for (const auto& t : clip->tracks) {
                EXPECT_TRUE(t.path.empty() || s.exists(std::string(vc.object) + "/" + t.path))
                    << "animates nothing: " << t.path;
                // One key is enough to set a switch, but a value that moves needs at least a start
                // and an end.
                EXPECT_GE(t.keys.size(), t.property->kind == platform::AnimKind::Bool ? 1u : 2u)
                    << t.property->name;
            }
            const platform::AnimTrack* alpha = trackOf(*clip, "", "alpha");
            const platform::AnimTrack* blocks = trackOf(*clip, "", "blocksInput");
            const platform::AnimTrack* pos = trackOf(*clip, "", "localPosition");
            switch (vc.ends) {
                case Ends::Shown:
                case Ends::Hidden: {
                    bool shown = vc.ends == Ends::Shown;
                    ASSERT_TRUE(alpha && blocks);
                    // Compared exactly, since visible and hidden also ask for exactly 1 and 0; an
                    // end at 0.99 would leave the view in neither state.
                    EXPECT_EQ(first(alpha->sample(clip->length)), shown ? 1.0f : 0.0f);
                    EXPECT_EQ(first(blocks->sample(clip->length)), shown ? 1.0f : 0.0f);
                    // A hiding view has to let go of input at time 0, not at the end, so that a
                    // second tap during the fade cannot press its buttons. The loading screen is
                    // exempt because it has to cover the hub until it is gone.
                    if (!shown && !vc.coversWhileFading) {
                        EXPECT_EQ(first(blocks->sample(0)), 0.0f) << "a hiding view still takes taps";
                    }
                    break;
                }
                case Ends::Home:
                case Ends::Away: {
                    ASSERT_TRUE(pos);
                    platform::AnimValue end = pos->sample(clip->length);
                    // Distance of the final position from the origin over x, y and z, so the bear
                    // may leave in any direction as long as it ends more than one unit away.
                    float moved = std::hypot(end.v[0], end.v[1], end.v[2]);
                    if (vc.ends == Ends::Home) {
                        EXPECT_EQ(moved, 0.0f) << "the bear does not come home";
                    } else {
                        EXPECT_GT(moved, 1.0f) << "the bear does not get out of the way";
                    }
                    break;
                }
            }
        }
    }
}

// Clips switch a view back and forth; each clip of a pair must start where the other ends, and
// a panel's show clip must end where the scene puts the panel.
TEST(HubLayoutE2E, ViewClipPairsJoinUpAndLandWhereTheSceneHasThePanels) {
    Session s;
    for (std::size_t i = 0; i + 1 < std::size(kViewClips); i += 2) {
        const ViewClip& a = kViewClips[i];
        const ViewClip& b = kViewClips[i + 1];
        ASSERT_STREQ(a.object, b.object);
        SCOPED_TRACE(std::string(a.name) + " / " + b.name);
        auto ca = loadClip(a.resource), cb = loadClip(b.resource);
        for (const auto& ta : ca->tracks) {
            // Switches are left out because they do not join up by design: a panel's show clip
            // ends with blocksInput at 1, while its hide clip starts with it already at 0.
            if (ta.property->kind == platform::AnimKind::Bool) continue;
            const platform::AnimTrack* tb = trackOf(*cb, ta.path, ta.property->name);
            ASSERT_TRUE(tb) << ta.path << " " << ta.property->name << " is animated one way only";
            // Checks the joint both ways: the end of the first clip against the start of the
            // second, and the end of the second against the start of the first. A gap at either
            // joint would show as a jump.
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(ta.sample(ca->length).v[k], tb->sample(0).v[k], 1e-4) << ta.property->name;
                EXPECT_NEAR(tb->sample(cb->length).v[k], ta.sample(0).v[k], 1e-4) << ta.property->name;
            }
        }
        if (std::string(a.scene) != "Hub") continue;
        // Picks the clip of the pair that leaves the view in place, since the bear's and the left
        // panel's rows list the hide first and the equipment menu's rows the show first.
        const ViewClip& shown = a.ends == Ends::Shown || a.ends == Ends::Home ? a : b;
        auto cs = loadClip(shown.resource);
        Json home = s.get(shown.object);
        // A panel that moves does so through anchored, the bear through localPosition; a pair that
        // only fades has neither and passes. This holds for views that open hidden too: their
        // place in the scene must be the one the show clip ends at.
        if (const platform::AnimTrack* t = trackOf(*cs, "", "anchored")) {
            EXPECT_NEAR(t->sample(cs->length).v[0], at(home["anchored"], 0), 1e-3);
            EXPECT_NEAR(t->sample(cs->length).v[1], at(home["anchored"], 1), 1e-3);
        }
        if (const platform::AnimTrack* t = trackOf(*cs, "", "localPosition"))
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(t->sample(cs->length).v[k], at(home["localPosition"], k), 1e-4);
            }
    }
}

// With the hub's controller wired to the buttons, the views switch as a player sees them: each
// switch that the controller has wired already, opened and closed again in a fresh game.
TEST(HubLayoutE2E, ButtonsSwitchTheViewsThroughTheirClips) {
    using Views = std::vector<std::pair<const char*, bool>>;
    const Views mainView = {{"HubCanvas/Left", true}, {"HubCanvas/Right", true}, {"HubCanvas/Exit", true}};
    // One round trip: the button that opens, the views expected after it, the button that closes,
    // and the views expected then. The first list also names the views that must have gone, where
    // there are any.
    struct Switch {
        const char* open;
        Views opened;
        const char* close;
        Views closed;
    };
    const Switch switches[] = {
        {"HubCanvas/Right/head",
         {{"HubCanvas/StuffMenu", true},
          {"HubCanvas/Back", true},
          {"HubCanvas/Left", false},
          {"HubCanvas/Right", false},
          {"HubCanvas/Exit", false}},
         "HubCanvas/Back",
         {{"HubCanvas/StuffMenu", false}, {"HubCanvas/Back", false}}},
        {"HubCanvas/Left/Skills",
         {{"HubCanvas/Skills", true},
          {"HubCanvas/SkillsBack", true},
          {"HubCanvas/Left", false},
          {"HubCanvas/Right", false},
          {"HubCanvas/Exit", false}},
         "HubCanvas/SkillsBack",
         {{"HubCanvas/Skills", false}, {"HubCanvas/SkillsBack", false}}},
        {"HubCanvas/Play", {{"MapCanvas/Wrap", true}}, "MapCanvas/Wrap/Back", {{"MapCanvas/Wrap", false}}},
    };
    auto expectViews = [](Session& s, const Views& views) {
        for (auto [path, shown] : views) {
            Json v = s.get(path);
            EXPECT_TRUE(shown ? visible(v) : hidden(v))
                << path << ": alpha " << v["alpha"] << ", blocks " << v["blocks"];
            // A clip still running would mean that the right values were only caught in passing.
            if (v.contains("playing")) {
                EXPECT_TRUE(v["playing"].is_null()) << path << " still plays " << v["playing"];
            }
        }
    };
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.open);
        Session s;
        s.settle();
        // Exactly one handler: with none the click would do nothing, with two it would start the
        // switch twice.
        EXPECT_EQ(s.get(sw.open).value("handlers", 0), 1);
        EXPECT_EQ(s.click(sw.open), sw.open);
        // Longer than the 0.6 seconds allowed for a view clip, so the views have come to rest
        // before they are read.
        s.game.step(0.7);
        expectViews(s, sw.opened);
        EXPECT_EQ(s.click(sw.close), sw.close);
        s.game.step(0.7);
        expectViews(s, sw.closed);
        // After closing, the main view has to be back in full, whichever menu was opened. This
        // catches a panel that was sent away and not called back.
        expectViews(s, mainView);
    }
}

// --------------------------------------------------------------------------------------------
// Layout

// The game puts the check mark of grid slot i at ((i mod 3) * 80 + 40, -(i div 3) * 80 - 12) and
// slot i at the pattern slot's position plus ((i mod 3) * 80, -(i div 3) * 80).
TEST(HubLayoutE2E, CheckMarkLandsOnEachGridSlotInsideTheViewport) {
    Session s;
    Json slots = s.get(kGrid + "/Slots"), slot = s.get(kGrid + "/Slots/Slot"),
         check = s.get(kGrid + "/SlotCheck");
    Json viewport = s.get("HubCanvas/StuffMenu/Scroll View/Viewport");
    Place viewportPlace = placeOf(s, "HubCanvas/StuffMenu/Scroll View/Viewport");
    Place content = placeIn(viewportPlace, s.get(kGrid));
    Place slotsPlace = placeIn(content, slots);
    const float base[2] = {at(slot["anchored"], 0), at(slot["anchored"], 1)};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        // Copies of the reported values are moved about, one pair for each slot. The game itself
        // is not touched, so all nine places can be tried although the scene holds only the
        // pattern slot.
        Json moved = slot, marked = check;
        // For i = 5, column 2 and row 1, the slot moves by (160, -80) from the pattern and the
        // mark goes to (200, -92).
        moved["components"]["RectLayout"]["anchored"] =
            Json::array({base[0] + (i % 3) * 80, base[1] - (i / 3) * 80, 0});
        marked["components"]["RectLayout"]["anchored"] =
            Json::array({(i % 3) * 80 + 40, -(i / 3) * 80 - 12, 0});
        Place sp = placeIn(slotsPlace, moved), cp = placeIn(content, marked);
        // The slot is placed inside Slots and the mark inside the content above it. Moving or
        // scaling Slots alone would therefore pull them apart, which is what these four
        // comparisons notice.
        EXPECT_GT(cp.cx(), sp.left());
        EXPECT_LT(cp.cx(), sp.right());
        EXPECT_GT(cp.cy(), sp.bottom());
        EXPECT_LT(cp.cy(), sp.top());
        for (const Place& p : {sp, cp}) {
            // Only the sides, and below them the slot's top, are held to the viewport; lower rows
            // may reach past its bottom edge. The 0.01 allows for float rounding.
            EXPECT_GE(p.left(), viewportPlace.left() - 0.01f) << "cut off by the viewport";
            EXPECT_LE(p.right(), viewportPlace.right() + 0.01f) << "cut off by the viewport";
        }
        EXPECT_LE(sp.top(), viewportPlace.top() + 0.01f);
    }
    EXPECT_EQ(at(check["anchored"], 0), -5000.0f) << "the check mark starts out of sight";
}

TEST(HubLayoutE2E, BannerStripStaysClearAndWhatShowsTogetherDoesNotOverlap) {
    Session s;
    // With y pointing up, the strip is the top 90 units of the canvas, from 630 to 720, so the top
    // of an object may be at most 630.
    const float bannerBottom = 720 - 90;
    const char* const mainView[] = {"HubCanvas/Left", "HubCanvas/Right", "HubCanvas/CoinsBg",
                                    "HubCanvas/Play", "HubCanvas/Exit",  "HubCanvas/Sound"};
    const char* const menus[] = {"HubCanvas/StuffMenu", "HubCanvas/Skills", "HubCanvas/Back",
                                 "HubCanvas/SkillsBack", "HubCanvas/Coins"};
    std::vector<Place> shown;
    for (const char* path : mainView) shown.push_back(placeOf(s, path));
    // Starting j at i + 1 takes each pair once and never compares an object with itself. Only the
    // main view's objects go through this; the equipment menu and the skills panel replace Left
    // and Right, so they may share their space.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(overlap(shown[i], shown[j])) << mainView[i] << " / " << mainView[j];
        }
    std::vector<std::string> all(std::begin(mainView), std::end(mainView));
    all.insert(all.end(), std::begin(menus), std::end(menus));
    for (int n = 1; n <= kLevels; ++n) all.push_back("MapCanvas/Wrap/Level" + std::to_string(n));
    for (const char* path : {"MapCanvas/Wrap/Back", "MapCanvas/Wrap/Play"}) all.push_back(path);
    for (const std::string& path : all) {
        Place p = placeOf(s, path);
        EXPECT_LE(p.top(), bannerBottom) << path << " reaches into the banner strip";
        EXPECT_GE(p.left(), 0.0f) << path;
        EXPECT_LE(p.right(), 1280.0f) << path;
        EXPECT_GE(p.bottom(), 0.0f) << path;
    }
    // The equipment menu and the skills panel leave the coins in sight, and the menus their back
    // buttons; the back buttons stand clear of the sound switch that shows with them.
    for (const char* menu : {"HubCanvas/StuffMenu", "HubCanvas/Skills"}) {
        EXPECT_FALSE(overlap(placeOf(s, menu), placeOf(s, "HubCanvas/CoinsBg"))) << menu;
        EXPECT_FALSE(overlap(placeOf(s, menu), placeOf(s, "HubCanvas/Back"))) << menu;
    }
    for (const char* back : {"HubCanvas/Back", "HubCanvas/SkillsBack"})
        EXPECT_FALSE(overlap(placeOf(s, back), placeOf(s, "HubCanvas/Sound"))) << back;
    // Level buttons stand apart and clear of the map's own buttons.
    std::vector<Place> levels;
    for (int n = 1; n <= kLevels; ++n)
        levels.push_back(placeOf(s, "MapCanvas/Wrap/Level" + std::to_string(n)));
    // The list counts from 0 while the buttons count from 1, hence the + 1 in the messages. The
    // places are worked out once beforehand because each placeOf call asks the driver again for
    // the objects along its path.
    for (int i = 0; i < kLevels; ++i) {
        for (int j = i + 1; j < kLevels; ++j) {
            EXPECT_FALSE(overlap(levels[i], levels[j])) << "Level" << i + 1 << " / Level" << j + 1;
        }
        for (const char* b : {"MapCanvas/Wrap/Back", "MapCanvas/Wrap/Play"})
            EXPECT_FALSE(overlap(levels[i], placeOf(s, b))) << "Level" << i + 1 << " / " << b;
    }
}

TEST(HubLayoutE2E, EveryButtonIsBigEnoughForAFinger) {
    Session s;
    std::vector<std::string> buttons = {"HubCanvas/Left/Skills",
                                        "HubCanvas/Play",
                                        "HubCanvas/Exit",
                                        "HubCanvas/Sound",
                                        "HubCanvas/Back",
                                        "HubCanvas/SkillsBack",
                                        "HubCanvas/StuffMenu/Buy",
                                        "HubCanvas/StuffMenu/PutOn",
                                        "HubCanvas/StuffMenu/TakeOff",
                                        kGrid + "/Slots/Slot",
                                        "MapCanvas/Wrap/Back",
                                        "MapCanvas/Wrap/Play"};
    // The repeated buttons are added by name pattern, so the list covers the equipment slots, the
    // skill upgrades and the level buttons as well.
    for (const char* type : kSlotTypes) buttons.push_back(std::string("HubCanvas/Right/") + type);
    for (int k = 1; k <= 3; ++k) buttons.push_back("HubCanvas/Skills/Skill" + std::to_string(k) + "/Btn");
    for (int n = 1; n <= kLevels; ++n) buttons.push_back("MapCanvas/Wrap/Level" + std::to_string(n));
    for (const std::string& path : buttons) {
        Place p = placeOf(s, path);
        // Measured in canvas units after scaling: a button 100 units wide under a parent scaled to
        // 0.5 counts as 50 and fails.
        EXPECT_GE(p.right() - p.left(), 64.0f) << path;
        EXPECT_GE(p.top() - p.bottom(), 64.0f) << path;
    }
}

TEST(HubLayoutE2E, LevelMarkerIsAnchoredLikeTheLevelButtons) {
    Session s;
    // An anchored offset means the same point for two siblings only when their anchors and pivots
    // agree. If one level button differed from the marker in these, giving the marker that
    // button's offset would put it somewhere else.
    Json marker = s.get("MapCanvas/Wrap/BearHead")["components"]["RectLayout"];
    for (int n = 1; n <= kLevels; ++n) {
        Json level = s.get("MapCanvas/Wrap/Level" + std::to_string(n))["components"]["RectLayout"];
        EXPECT_EQ(marker["anchorMin"], level["anchorMin"]) << n;
        EXPECT_EQ(marker["anchorMax"], level["anchorMax"]) << n;
        EXPECT_EQ(marker["pivot"], level["pivot"]) << n;
    }
}

// --------------------------------------------------------------------------------------------
// Loading screen

TEST(HubLayoutE2E, LoadingScreenShowsAtLaunchThenGetsOutOfTheWay) {
    Session s;
    // Read without settle, because this test wants the loading screen as the launch leaves it. The
    // hide clip is already playing at this moment although the screen is still fully visible.
    Json wrap = s.get("LoadingCanvas/Wrap");
    EXPECT_TRUE(visible(wrap));
    EXPECT_EQ(wrap["playing"], "CanvasHide");
    EXPECT_TRUE(s.get("LoadingCanvas/Wrap/Text").contains("text"));
    // The clip holds the screen before it fades, so a little later it must still be at full alpha
    // and taking taps.
    s.game.step(0.2);
    EXPECT_TRUE(visible(s.get("LoadingCanvas/Wrap"))) << "no hold before the fade";
    // By now 1.2 seconds have passed since the first look, well beyond the 0.6 allowed for the
    // clip, so the fade must be complete and the player idle.
    s.game.step(1.0);
    wrap = s.get("LoadingCanvas/Wrap");
    EXPECT_TRUE(hidden(wrap));
    EXPECT_TRUE(wrap["playing"].is_null());
    EXPECT_EQ(s.get("LoadingCanvas/Wrap/Paws")["playing"], "PawWalk") << "the little loop stops";
    // The loading canvas must sort above both others, or the hub or the map would be drawn over it
    // during launch. A canvas that reports no order counts as 0.
    int loadingOrder = s.get("LoadingCanvas")["components"]["Canvas"].value("sortOrder", 0);
    for (const char* canvas : {"HubCanvas", "MapCanvas"}) {
        EXPECT_GT(loadingOrder, s.get(canvas)["components"]["Canvas"].value("sortOrder", 0)) << canvas;
    }
}

}  // namespace
