#include "game/levels/race_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/common/characters.h"
#include "game/levels/level_random.h"
#include "game/levels/scenery.h"

namespace game {

using nlohmann::json;

namespace {

constexpr double kWidth = 10;  // every platform, obstacle and gate is this wide
constexpr double kHalf = kWidth / 2;
constexpr double kPieceLength = 4;  // the course an obstacle takes
constexpr double kStartBack = 5;    // the start platform reaches this far behind the line
constexpr double kRailHeight = 1.3;

// Rivals' names: each rival gets two of its own, so no two rivals of a race
// can draw the same one.
const char* const kRivalNames[] = {
    "Kai", "Mira", "Juno", "Odell", "Sasha", "Teo",  "Rin",  "Bodhi", "Lark", "Nova",
    "Pax", "Wren", "Zuri", "Ines",  "Arlo",  "Bea",  "Cato", "Dara",  "Emil", "Fenna",
    "Gus", "Hana", "Ivo",  "Jade",  "Kofi",  "Lumi", "Milo", "Nia",   "Otto", "Pia",
};
constexpr int kNameCount = sizeof(kRivalNames) / sizeof(kRivalNames[0]);

// Start-line spots of the rivals (x, z), nearest the player first.
constexpr double kSpots[kMaxRivalsInALevel][2] = {{1.8, -1},   {-1.8, -1},   {2.9, 0},   {-2.9, 0},
                                                  {4.0, -1.2}, {-4.0, -1.2}, {3.4, -2.6}};

double R(double v) {  // values written to the scene: a thousandth is fine enough
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;
}
json V(double x, double y, double z) {
    return json::array({R(x), R(y), R(z)});
}
json C(const Rgb& c) {
    return json::array({R(c.r), R(c.g), R(c.b), 1.0});
}

json Prefab(const std::string& file, const std::string& name, json position) {
    return {{"prefab", "prefabs/" + file}, {"name", name}, {"position", std::move(position)}};
}
json Look(const Rgb& colour) {
    return {{"MeshRenderer", {{"color", C(colour)}}}};
}

// A platform open underfoot while the course is walked.
struct Span {
    double x = 0, top = 0, z0 = 0, z1 = 0;
    bool rails = true;
};

struct Gate {
    std::string name;
    double z = 0;
    std::vector<double> lanes;
};

// Walks the segments once, placing every piece of the course.
class CourseWalk {
  public:
    explicit CourseWalk(const LevelDescription& level) : level_(level), look_(level.look) {}

    void Walk() {
        for (const Segment& s : level_.segments) Lay(s);
        for (const Gate& g : gates_) AimGate(g);
    }

    json nodes = json::array(), obstacles = json::array(), gates = json::array(),
         targets = json::array();
    double flagZ = 0, flagX = 0, flagTop = 0;
    double lowest = 0, far = 0;

  private:
    std::string Count(const char* what) { return fmt::format("{} {}", what, ++counts_[what]); }

    void Open(double z) {
        open_ = Span{x_, top_, z, z};
        lowest = std::min(lowest, top_);
    }
    // The rails in force when a platform ends are the ones it gets.
    void Close(double z) {
        open_.z1 = z;
        open_.rails = rails_;
        if (open_.z1 - open_.z0 > 0.01) spans_.push_back(open_);
        Emit(open_);
        far = std::max(far, z);
    }
    void Emit(const Span& s) {
        const double length = s.z1 - s.z0;
        if (length <= 0.01) return;
        const double thick = std::max(1.0, s.top - lowest + 1.0);
        json p = Prefab("course/platform.json", Count("Platform"),
                        V(s.x, s.top - thick / 2, (s.z0 + s.z1) / 2));
        p["scale"] = V(kWidth, thick, length);
        p["overrides"] = {{"", Look(look_.deck)}};
        nodes.push_back(p);
        if (!s.rails || length < 2) return;
        // Rails stop runners drifting off the side. They are on a layer the
        // runners' rays do not see, so nobody climbs or runs along them, and
        // tall enough that nobody lands on top of them.
        for (double side : {-1.0, 1.0}) {
            json r = Prefab("course/wall.json", Count("Rail"),
                            V(s.x + side * kHalf, s.top + kRailHeight / 2, (s.z0 + s.z1) / 2));
            r["layer"] = "Default";
            r["scale"] = V(0.3, kRailHeight, length - 1);
            r["overrides"] = {{"", Look(look_.rail)}};
            nodes.push_back(r);
        }
    }
    void Wall(const std::string& name, double x, double y, double z, double sx, double sy,
              double sz) {
        json w = Prefab("course/wall.json", name, V(x, y, z));
        w["scale"] = V(sx, sy, sz);
        w["overrides"] = {{"", Look(look_.wall)}};
        nodes.push_back(w);
    }
    void Edge(double z) {
        if (edges_)
            obstacles.push_back(Prefab("course/edge_wall.json", Count("Edge"), V(x_, top_, z)));
    }
    void Piece(const char* file, const char* name, const char* part, const Rgb* colour) {
        json p = Prefab(file, Count(name), V(x_, top_, z_ + kPieceLength - 1));
        if (part) p["overrides"] = {{part, Look(*colour)}};
        obstacles.push_back(p);
        z_ += kPieceLength;
    }

    // A prompt shows from where it is written until the runner is at the
    // feature that follows it.
    void ClosePrompt() {
        if (prompt_ < 0) return;
        const double length = z_ + 1 - promptZ_;
        json p = Prefab("course/tutorial_prompt.json", Count("Prompt"), V(x_, top_, z_ + 1));
        p["overrides"] = {{"",
                           {{"TutorialLevels",
                             {{"tutorialNo", prompt_},
                              {"textAnimator", "HUD/Tutorial"},
                              {"text", "HUD/Tutorial/Text"}}},
                            {"BoxCollider",
                             {{"size", V(kWidth, 4, length)}, {"center", V(0, 2, -length / 2)}}}}}};
        gates.push_back(p);
        prompt_ = -1;
    }

    void Lay(const Segment& s) {
        const bool feature = s.kind != SegmentKind::Run && s.kind != SegmentKind::Rails &&
                             s.kind != SegmentKind::Edges && s.kind != SegmentKind::Prompt;
        if (feature) ClosePrompt();
        switch (s.kind) {
            case SegmentKind::Start:
                Open(-kStartBack);
                z_ = s.length;
                break;
            case SegmentKind::Run:
                z_ += s.length;
                break;
            case SegmentKind::Step:
                Close(z_);
                top_ += s.height;
                Open(z_);
                z_ += s.length;
                break;
            case SegmentKind::Gap:
                Close(z_);
                Edge(z_);
                z_ += s.length;
                x_ += s.shift;
                top_ -= s.height;
                Open(z_);
                break;
            case SegmentKind::WallRun: {
                Close(z_);
                Edge(z_);
                const double wallZ = z_ + s.length / 2, wallLength = s.length + 4;
                const double y = top_ + 1 - s.height / 2, tall = 10 + s.height;
                // Walls stand just outside the course's width, so only a runner
                // that steers to one meets it; nobody runs into their ends.
                for (double side : {-1.0, 1.0})
                    if (s.side == WallSide::Both || (side < 0) == (s.side == WallSide::Left))
                        Wall(Count("Wall Run"), x_ + side * (kHalf + 0.25), y, wallZ, 0.5, tall,
                             wallLength);
                // Between two walls runners jump again half way across: off the
                // wall for one running along it, so the gap may be long.
                if (s.side == WallSide::Both) {
                    json jump = Prefab("course/edge_wall.json", Count("Wall Jump"),
                                       V(x_, top_, z_ + s.length / 2));
                    jump["overrides"] = {
                        {"",
                         {{"BoxCollider",
                           {{"size", V(kWidth + 1, 8, 1)}, {"center", V(0, 1, -0.5)}}}}}};
                    obstacles.push_back(jump);
                }
                z_ += s.length;
                top_ -= s.height;
                Open(z_);
                break;
            }
            case SegmentKind::Climb:
                // The face stands on the platform's end; the course goes on on top of it.
                Close(z_ + 1);
                Wall(Count("Climb"), x_, top_ + s.height / 2, z_ + 0.5, kWidth, s.height, 1);
                top_ += s.height;
                z_ += 1;
                Open(z_);
                break;
            case SegmentKind::Hurdle:
                Piece("course/hurdle.json", "Hurdle", "Hurdle Bar", &look_.hurdle);
                break;
            case SegmentKind::Bar:
                Piece("course/roll_bar.json", "Roll Bar", "Bar", &look_.bar);
                break;
            case SegmentKind::Vault:
                Piece("course/vault_block.json", "Vault Block", "Block", &look_.vault);
                break;
            case SegmentKind::Booster:
                Piece("course/boost_pad.json", "Boost Pad", nullptr, nullptr);
                break;
            case SegmentKind::Strip:
                Piece("course/boost_strip.json", "Boost Strip", nullptr, nullptr);
                break;
            case SegmentKind::Checkpoint: {
                Gate g{Count("Checkpoint"), z_ + 1, s.lanes};
                json c = Prefab("course/checkpoint.json", g.name, V(x_, top_ + 1, g.z));
                c["overrides"] = {{"Post Left", Look(look_.gate)},
                                  {"Post Right", Look(look_.gate)},
                                  {"Banner", Look(look_.gate)}};
                gates.push_back(c);
                gates_.push_back(std::move(g));
                z_ += 2;
                break;
            }
            case SegmentKind::Rails:
                rails_ = s.on;
                break;
            case SegmentKind::Edges:
                edges_ = s.on;
                break;
            case SegmentKind::Prompt:
                prompt_ = s.prompt;
                promptZ_ = z_;
                break;
            case SegmentKind::Finish:
                flagZ = z_ + std::max(s.length - 8, s.length / 2);
                flagX = x_;
                flagTop = top_;
                z_ += s.length;
                Close(z_);
                break;
        }
    }

    // A gate sends rivals towards lanes across the next platform it leads to
    // (or further along its own, when it is the last).
    void AimGate(const Gate& g) {
        const Span* next = nullptr;
        for (const Span& s : spans_)
            if (s.z0 > g.z && (!next || s.z0 < next->z0)) next = &s;
        double x = flagX, top = flagTop, z = std::min(g.z + 10, flagZ);
        if (next) {
            x = next->x;
            top = next->top;
            z = next->z0 + std::min(3.0, (next->z1 - next->z0) / 2);
        }
        const std::vector<double> lanes =
            g.lanes.empty() ? std::vector<double>{-2.5, 0, 2.5} : g.lanes;
        json refs = json::array();
        for (size_t i = 0; i < lanes.size(); ++i) {
            std::string name = fmt::format("{} Lane {}", g.name, i);
            targets.push_back({{"name", name}, {"position", V(x + lanes[i], top, z)}});
            refs.push_back("Targets/" + name);
        }
        for (json& c : gates)
            if (c["name"] == g.name)
                c["overrides"][""] = {{"Checkpoint", {{"correspondingPlatform", refs}}}};
    }

    const LevelDescription& level_;
    const LevelLook& look_;
    double x_ = 0, top_ = 0, z_ = 0;
    bool rails_ = true, edges_ = true;
    int prompt_ = -1;
    double promptZ_ = 0;
    Span open_;
    std::vector<Span> spans_;
    std::vector<Gate> gates_;
    std::map<std::string, int> counts_;
};

json Meter(int row, const std::vector<std::string>& names) {
    json m = {{"type", "DistanceMeter"},
              {"playerName", fmt::format("HUD/Standings/Row {}/Name", row)},
              {"playerPos", fmt::format("HUD/Standings/Row {}/Place", row)}};
    if (!names.empty()) m["playerNames"] = names;
    return m;
}

json Runners(const LevelDescription& level) {
    const int rivals = std::clamp(level.rivals, 0, kMaxRivalsInALevel);
    LevelRandom draw(HashName(level.name));
    // Names: the level's own, or two each from the game's list, never shared.
    std::vector<int> order(kNameCount);
    for (int i = 0; i < kNameCount; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = kNameCount - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(draw.Int(0, i))]);
    // Speeds: spread evenly from the slowest to the fastest, dealt to the spots at random.
    std::vector<double> speeds;
    for (int i = 0; i < rivals; ++i)
        speeds.push_back(rivals == 1
                             ? (level.rivalSpeedMin + level.rivalSpeedMax) / 2
                             : level.rivalSpeedMin +
                                   (level.rivalSpeedMax - level.rivalSpeedMin) * i / (rivals - 1));
    for (int i = rivals - 1; i > 0; --i)
        std::swap(speeds[static_cast<size_t>(i)], speeds[static_cast<size_t>(draw.Int(0, i))]);

    json children = json::array();
    json player = Prefab("runner.json", "Player", V(0, 0.9, 0));
    player["components"] = json::array({Meter(0, {})});
    children.push_back(player);
    for (int i = 0; i < rivals; ++i) {
        std::vector<std::string> names;
        if (!level.names.empty()) {
            names.push_back(level.names[static_cast<size_t>(i)]);
        } else {
            names.push_back(kRivalNames[order[static_cast<size_t>(2 * i)]]);
            names.push_back(kRivalNames[order[static_cast<size_t>(2 * i + 1)]]);
        }
        json r = Prefab("rival.json", fmt::format("Rival {}", i + 1),
                        V(kSpots[i][0], 0.9, kSpots[i][1]));
        r["components"] = json::array({Meter(i + 1, names)});
        r["overrides"] = {{"",
                           {{"Enemy",
                             {{"forwardMoveSpeed", R(speeds[static_cast<size_t>(i)])},
                              {"smoothTranslation", R(level.rivalSteer)}}}}}};
        children.push_back(r);
    }
    return {{"name", "Runners"}, {"children", children}};
}

// The theme's place around the course: its props, its far land, its ground
// or water under the course, its music.
void AddScenery(const LevelDescription& level, ThemeAssets& assets, const CourseWalk& walk,
                double groundTop, json& nodes, json& surface, json& sound) {
    const Theme* theme = FindTheme(level.theme);
    if (!theme)
        throw LevelError(
            fmt::format("{}: unknown theme \"{}\"", level.origin.ThemeAt(), level.theme));
    const PropKit& kit = assets.Kit(*theme, level.origin.ThemeAt());
    const uint64_t seed = HashName("scenery " + level.name);
    nodes.push_back(ScatterProps(kit, CourseSolids(walk.nodes), groundTop, seed));
    nodes.push_back(BackdropNode(*theme, level.look, seed + 1));

    json& look = surface["overrides"][""]["MeshRenderer"];
    const double width = surface["scale"][0], length = surface["scale"][2];
    look["texture"] = std::string(theme->surface);
    look["textureScale"] =
        json::array({R(width / theme->surfaceTile), R(length / theme->surfaceTile)});
    const Rgb& glow = theme->surfaceGlow;
    if (glow.r > 0 || glow.g > 0 || glow.b > 0)
        look["emission"] = json::array({R(glow.r), R(glow.g), R(glow.b), 1.0});
    sound["overrides"] = {{"Race Music", {{"AudioSource", {{"clip", assets.Music(*theme)}}}}}};
}

json BuildRaceScene(const LevelDescription& level, ThemeAssets* assets) {
    CourseWalk walk(level);
    walk.Walk();
    const LevelLook& k = level.look;
    const double length = walk.far + kStartBack;
    const double middle = (walk.far - kStartBack) / 2;
    const double below = walk.lowest - level.catcherDepth;

    json catcher = Prefab("course/fall_catcher.json", "Fall Catcher", V(0, below, middle));
    catcher["scale"] = V(200, 2, length + 200);
    json surface = Prefab("course/scrolling_surface.json", "Surface", V(0, below + 3, middle));
    surface["scale"] = V(240, 0.05, length + 400);
    surface["overrides"] = {
        {"",
         {{"MeshRenderer",
           {{"color", C(k.surface)}, {"textureScale", json::array({24, R((length + 400) / 10)})}}},
          {"MovingTexture", {{"moveDirection", json::array({R(k.scrollU), R(k.scrollV)})}}}}}};
    json flag =
        Prefab("course/finish_flag.json", "Finish Flag", V(walk.flagX, walk.flagTop, walk.flagZ));
    flag["overrides"] = {{"", {{"EndFlag", {{"playerParent", "Runners"}}}}}};

    json models = json::array();
    for (std::string_view m : kCharacterKeys)
        models.push_back({{"prefab", fmt::format("prefabs/models/{}.json", m)}});

    json nodes = json::array();
    nodes.push_back({{"name", "Light"},
                     {"rotation", V(k.lightPitch, k.lightYaw, 0)},
                     {"components", json::array({{{"type", "Light"},
                                                  {"color", C(k.lightColor)},
                                                  {"intensity", R(k.lightIntensity)}},
                                                 {{"type", "LightSettings"}}})}});
    nodes.push_back({{"name", "Main Camera"},
                     {"position", V(0, 4.5, -6.5)},
                     {"rotation", V(20, 0, 0)},
                     // The runner stays in sight: what stands in the way turns
                     // see-through, and a portrait window widens the view.
                     {"components", json::array({{{"type", "Camera"},
                                                  {"focus", "Runners/Player"},
                                                  {"minHorizontalFieldOfView", 50},
                                                  {"nearClip", 0.3},
                                                  {"skyColor", C(k.sky)},
                                                  {"horizonColor", C(k.horizon)},
                                                  {"ambientColor", C(k.ambient)},
                                                  {"fogStart", R(k.fogStart)},
                                                  {"fogEnd", R(k.fogEnd)}},
                                                 {{"type", "Animator"},
                                                  {"controller", "animation/race_camera.json"}},
                                                 {{"type", "CameraControls"},
                                                  {"player", "Runners/Player"},
                                                  {"cameraSmoothing", 0.2}}})}});
    nodes.push_back({{"name", "GameManager"},
                     {"components", json::array({{{"type", "GameManager"},
                                                  {"mainCamera", "Main Camera"},
                                                  {"allPlayersTransform", "Runners"},
                                                  {"lightAmount", R(k.lightIntensity)},
                                                  {"availableModels", models}}})}});
    json sound = Prefab("course/sound_manager.json", "Sound Manager", V(0, 0, 0));
    if (!level.theme.empty()) {
        if (!assets)
            throw LevelError(fmt::format("{}: theme {}: its scenery needs the asset folder",
                                         level.origin.ThemeAt(), level.theme));
        AddScenery(level, *assets, walk, below + 3 + 0.025, nodes, surface, sound);
    }
    nodes.push_back(sound);
    nodes.push_back({{"name", "Course"}, {"children", walk.nodes}});
    nodes.push_back({{"name", "Obstacles"}, {"children", walk.obstacles}});
    nodes.push_back({{"name", "Gates"}, {"children", walk.gates}});
    nodes.push_back({{"name", "Targets"}, {"children", walk.targets}});
    nodes.push_back(catcher);
    nodes.push_back(surface);
    nodes.push_back(flag);
    nodes.push_back(Runners(level));
    nodes.push_back({{"prefab", "prefabs/hud/race_hud.json"}, {"name", "HUD"}});
    // The menu places the same prefab; the first copy met lives for the whole run.
    nodes.push_back(
        {{"prefab", "prefabs/services/ad_controllers.json"}, {"name", "Ad Controllers"}});
    return {{"nodes", nodes}};
}

}  // namespace

json BuildRaceScene(const LevelDescription& level, ThemeAssets& assets) {
    return BuildRaceScene(level, &assets);
}

json BuildRaceScene(const LevelDescription& level) {
    return BuildRaceScene(level, nullptr);
}

}  // namespace game
