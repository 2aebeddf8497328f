// Building objects from scene files: hierarchy, fields, references, the order of
// calls, and what bad files produce.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "support/SceneFixture.h"

namespace eng {
namespace {

// The probes' calls are added here as "name.Call" in the order they happen, and the tests compare
// the whole list. It is global because the scene loader creates the probes, so no test could hand
// them a list before their Awake runs.
std::vector<std::string> g_calls;

// Scene files give this as its number: "mood": 1 must read as Angry.
enum class Mood { Calm = 0, Angry = 1 };

// Holds one field of each type the tests read from a file: numbers, bool, text, vector, color,
// enum, list, and references to an object, to a component of its own type and to a Transform. The
// defaults of the plain fields differ from the values in the big test below, so a field that was
// skipped shows up there.
class FileProbe : public Component {
    TG_COMPONENT(FileProbe)
public:
    int count = 0;
    float speed = 0;
    bool armed = false;
    std::string label;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> levels;
    Ref<GameObject> target;
    Ref<FileProbe> buddy;
    Ref<Transform> anchor;
    // Stays -1 when there was no target or the target had no FileProbe. A 0 would look the same as
    // a target whose count was not filled in yet.
    int targetCountAtAwake = -1;  // what Awake saw of the referenced object

    // Looks through the reference during Awake itself. It can see the count written in the file
    // only if the fields and references of the other objects were filled before the first Awake
    // ran.
    void Awake() override {
        g_calls.push_back(gameObject()->name() + ".Awake");
        if (target)
            if (auto* p = target->GetComponent<FileProbe>()) targetCountAtAwake = p->count;
    }
    void OnEnable() override { g_calls.push_back(gameObject()->name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(gameObject()->name() + ".Start"); }
};

// The names given here are the keys a scene file may use, and a key without a field, such as "hp",
// is reported as unknown. targetCountAtAwake is left out, so a file cannot set it.
TG_REGISTER_COMPONENT(FileProbe, k) {
    k.Field("count", &FileProbe::count);
    k.Field("speed", &FileProbe::speed);
    k.Field("armed", &FileProbe::armed);
    k.Field("label", &FileProbe::label);
    k.Field("offset", &FileProbe::offset);
    k.Field("tint", &FileProbe::tint);
    k.Field("mood", &FileProbe::mood);
    k.Field("levels", &FileProbe::levels);
    k.Field("target", &FileProbe::target);
    k.Field("buddy", &FileProbe::buddy);
    k.Field("anchor", &FileProbe::anchor);
}

// Compares by distance, since a value that went through a rotation is rarely exact in floats.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude() < 1e-4f;
}

class SceneFile : public test::SceneFixture {
protected:
    // GoogleTest builds a new fixture for each test, but the list is global, so without this the
    // calls of one test would appear in the next.
    SceneFile() { g_calls.clear(); }
    // Writes the text as scene.json and loads it; returns the problem count.
    int Load(const std::string& text) {
        // The same file name is reused, so a test can call this in a loop and each load reads the
        // latest text.
        Put("scene.json", text);
        return SceneManager::LoadSceneFile(AssetPath("scene.json"));
    }
    // Returns the text of the earliest error in the log, or an empty string if there is none. In a
    // loop the log has to be cleared first, or this still gives the error of a previous case.
    std::string FirstError() const {
        for (const LogLine& l : log.Lines())
            if (l.level == LogLevel::Error) return l.text;
        return {};
    }
};

TEST_F(SceneFile, BuildsNestedObjectsWithFieldsAndReferences) {
    // Canvas refers to Camera, which comes later in the file, and Camera refers back to Canvas, so
    // references can be resolved only after both exist. A reference is written either as a path
    // text or as an object with "path" and "scene".
    int problems = Load(R"({"objects": [
      {"name": "Canvas", "tag": "Hud", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"kind": "FileProbe", "count": 7, "speed": 2.5, "armed": true, "label": "hello",
                       "offset": [1, 0, -1], "tint": [1, 0, 0], "mood": 1, "levels": [3, 1, 2],
                       "target": "Canvas/Hit_bars/1", "buddy": "Camera", "anchor": "Canvas/Hit_bars"}],
       "children": [{"name": "Hit_bars", "layer": 8,
                     "children": [{"name": "0"}, {"name": "1", "active": false}]}]},
      {"name": "Camera", "components": [{"kind": "FileProbe", "enabled": false,
                                         "target": {"path": "Canvas", "scene": true}}]}]})");
    EXPECT_EQ(problems, 0) << FirstError();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    auto roots = world.activeScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    GameObject* canvas = roots[0];
    EXPECT_EQ(canvas->name(), "Canvas");
    EXPECT_EQ(roots[1]->name(), "Camera");
    // The scene takes its name from the file name without the extension: scene.json gives "scene".
    EXPECT_EQ(world.activeScene().name(), "scene");
    EXPECT_EQ(canvas->tag(), "Hud");
    // The layer was given by name, "UI", and comes out as number 5. Hit_bars below gives its layer
    // directly as 8.
    EXPECT_EQ(canvas->layer(), 5);
    EXPECT_TRUE(Near(canvas->transform()->localPosition(), Vector3(1, 2, 3)));
    // Rotation [0, 90, 0] must end up facing +x. This fixes both the unit and the direction of
    // turning: -90 would face -x, and 90 radians would face somewhere else.
    EXPECT_TRUE(Near(canvas->transform()->forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(canvas->transform()->localScale(), Vector3(2, 2, 2)));

    Transform* bars = canvas->transform()->Find("Hit_bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->gameObject()->layer(), 8);
    // Stops the test here if a child is absent, because GetChild(1) is dereferenced below.
    ASSERT_EQ(bars->childCount(), 2);
    EXPECT_EQ(bars->GetChild(0)->gameObject()->name(), "0");
    GameObject* one = bars->GetChild(1)->gameObject();
    EXPECT_FALSE(one->activeSelf());

    auto* p = canvas->GetComponent<FileProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->armed);
    EXPECT_EQ(p->label, "hello");
    EXPECT_TRUE(Near(p->offset, Vector3(1, 0, -1)));
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    // The file gives three numbers for tint, and alpha is then 1.
    EXPECT_FLOAT_EQ(p->tint.a, 1.0f);
    EXPECT_EQ(p->mood, Mood::Angry);
    // List items keep the order of the file and are not sorted.
    EXPECT_EQ(p->levels, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p->target.get(), one);  // inactive objects are found by path too
    auto* cameraProbe = roots[1]->GetComponent<FileProbe>();
    // The file names only the object "Camera"; the type of the field decides which component on it
    // is taken.
    EXPECT_EQ(p->buddy.get(), cameraProbe);
    EXPECT_EQ(p->anchor.get(), bars);
    // "enabled" is accepted on a component although the probe registers no such field.
    EXPECT_FALSE(cameraProbe->enabled());
    // Disabling the component does not keep its reference from being resolved.
    EXPECT_EQ(cameraProbe->target.get(), canvas);
}

TEST_F(SceneFile, CallsComeAfterTheWholeTreeExistsParentFirstInFileOrder) {
    // A points at its later child C, and D is inactive with an active child E.
    Load(R"({"objects": [
      {"name": "A", "components": [{"kind": "FileProbe", "target": "A/C"}],
       "children": [{"name": "B", "components": [{"kind": "FileProbe"}]},
                    {"name": "C", "components": [{"kind": "FileProbe", "count": 42}]}]},
      {"name": "D", "active": false, "components": [{"kind": "FileProbe"}],
       "children": [{"name": "E", "components": [{"kind": "FileProbe"}]}]}]})");
    // Awake and OnEnable run as a pair for one object before the next object gets its turn. D
    // makes no calls, and neither does E, which is active itself but sits under an inactive
    // parent.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                                 "C.Awake", "C.OnEnable"}));
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    // A.Awake ran before C.Awake and still read 42, so C's fields were filled before any of the
    // calls began.
    EXPECT_EQ(a->GetComponent<FileProbe>()->targetCountAtAwake, 42);
    g_calls.clear();
    // Start is not part of loading; it comes with the first frame, in the same order as Awake.
    world.Frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start", "C.Start"}));
}

// Each bad piece is one error line naming the file and the object path; the rest
// of the file still loads.
TEST_F(SceneFile, BadPiecesAreReportedWithFileAndObjectPath) {
    struct Case {
        // Pasted right after "name": "Panel" and a comma, so it is a bare member without outer
        // braces or a trailing comma.
        const char* members;   // members of the object Canvas/Panel
        const char* expected;  // after `scene.json: object "Canvas/Panel"`
    };
    // Some values are valid JSON but do not fit the field: 1e20 is too large for an int and 1e300
    // for a float, and both are refused instead of being wrapped or turned into infinity. Layer 40
    // is refused because layers end at 31.
    const Case cases[] = {
        {R"("components": [{"kind": "Nope"}])", R"(: unknown component kind "Nope")"},
        {R"("components": [{"kind": "FileProbe", "hp": 3}])", ": FileProbe.hp: unknown field"},
        {R"("components": [{"kind": "FileProbe", "count": "many"}])",
         R"(: FileProbe.count: cannot read "many")"},
        {R"("components": [{"kind": "FileProbe", "count": 1e20}])",
         ": FileProbe.count: cannot read 1e+20"},
        {R"("components": [{"kind": "FileProbe", "speed": 1e300}])",
         ": FileProbe.speed: cannot read"},
        {R"("components": [{"kind": "FileProbe", "offset": [1, 2]}])",
         ": FileProbe.offset: cannot read [1,2]"},
        {R"("components": [{"kind": "FileProbe", "target": "Canvas/Nowhere"}])",
         R"(: FileProbe.target: unresolved reference "Canvas/Nowhere")"},
        {R"("components": [{"kind": "FileProbe", "buddy": "Canvas"}])",
         ": FileProbe.buddy: object \"Canvas\" has no component of the referenced kind"},
        {R"("components": [{"kind": "FileProbe", "enabled": "yes"}])",
         ": FileProbe.enabled: is not true or false"},
        {R"("components": [7])", R"(: components[0] is not an object with a "kind")"},
        {R"("components": {})", ": components is not a list"},
        {R"("layer": "Lava")", R"(: unknown layer "Lava")"},
        {R"("layer": 40)", ": layer 40 is not a layer name or a number 0..31"},
        {R"("position": [1, 2])", ": position [1,2] is not three numbers"},
        {R"("rotation": "up")", R"(: rotation "up" is not three numbers)"},
        {R"("nmae": "x")", R"(: unknown member "nmae")"},
        {R"("active": 1)", ": active is not true or false"},
        {R"("tag": 3)", ": tag is not a text"},
        {R"("children": {})", ": children is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // Without this, the error counts would add up over the cases and FirstError would keep
        // returning the first case's line.
        log.Clear();
        // Panel is nested so that the reported path has two parts, and Other follows it so that
        // the loader has something left to build after the bad piece.
        int problems =
            Load(std::string(R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", )") +
                 c.members + R"(}]}, {"name": "Other"}]})");
        EXPECT_EQ(problems, 1);
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_NE(
            FirstError().find(std::string("scene.json: object \"Canvas/Panel\"") + c.expected),
            std::string::npos)
            << FirstError();
        // The bad member costs only itself: the object that holds it is still created.
        EXPECT_NE(GameObject::Find("Canvas/Panel"), nullptr);
        EXPECT_NE(GameObject::Find("Other"), nullptr);
    }
}

TEST_F(SceneFile, EntriesThatAreNotObjectsAreNamedByPosition) {
    // These entries have no name to report, so their place in the list is used, counted from 0:
    // the 3 is children[0] of Canvas and "x" is objects[1].
    EXPECT_EQ(Load(R"({"objects": [{"name": "Canvas", "children": [3]}, "x", {"name": "Other"}]})"),
              2);
    EXPECT_TRUE(log.Contains(R"(scene.json: object "Canvas/children[0]": not an object)"));
    EXPECT_TRUE(log.Contains(R"(scene.json: object "objects[1]": not an object)"));
    EXPECT_NE(GameObject::Find("Other"), nullptr);
}

TEST_F(SceneFile, MalformedOrMissingFilesGiveOneLineAndAnEmptyScene) {
    // Gives the first load something to replace. The empty root list checked below shows that a
    // failed load still drops the old scene.
    GameObject::Create("Old");
    struct Case {
        const char* text;  // null: no file
        const char* expected;
    };
    // The cases include a file that is empty, which counts as malformed JSON, and one that does
    // not exist, which counts as unreadable. The "lights" case has a valid but empty object list,
    // so its scene is empty as well.
    const Case cases[] = {
        {R"({"objects": [{"name": "Canvas",}]})",
         "scene.json: malformed JSON: parse error at line 1"},
        {"", "scene.json: malformed JSON"},
        {R"([1, 2])", R"(scene.json: a scene file is an object with an "objects" list)"},
        {R"({"objects": {}})", R"(scene.json: no "objects" list)"},
        {R"({"objects": [], "lights": 3})", R"(scene.json: unknown member "lights")"},
        {nullptr, "missing.json: cannot read the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        log.Clear();
        int problems =
            c.text ? Load(c.text) : SceneManager::LoadSceneFile(AssetPath("missing.json"));
        EXPECT_EQ(problems, 1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.expected)) << FirstError();
        EXPECT_TRUE(world.activeScene().GetRootGameObjects().empty());
    }
}

TEST_F(SceneFile, DeepNestingIsCutWithOneLine) {
    std::string text = R"({"objects": [)";
    // Builds 200 objects, one inside the other; the next loop closes each list and object again,
    // so the text is valid JSON and only its depth is wrong. The loader's limit has to stay below
    // 200 for this test to hold.
    for (int i = 0; i < 200; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 200; ++i) text += "]}";
    text += "]}";
    // The cut counts as one problem, however many levels lie below it.
    EXPECT_EQ(Load(text), 1);
    EXPECT_TRUE(log.Contains("nested deeper than"));
}

// Every prefix of a valid file, and every value swapped for one of another type,
// loads without a crash; a prefix is one malformed-JSON line.
TEST_F(SceneFile, DamagedFilesNeverCrash) {
    const std::string good = R"({"objects": [
      {"name": "Canvas", "layer": "UI", "position": [1, 2, 3],
       "components": [{"kind": "FileProbe", "count": 7, "levels": [1], "target": "Canvas/Bar", "buddy": "Canvas"}],
       "children": [{"name": "Bar", "active": false, "components": [{"kind": "FileProbe", "enabled": true}]}]}]})";
    // Starts at n = 0, the empty text. The last brace of the text closes the whole document, so
    // none of the shorter pieces can parse.
    for (size_t n = 0; n + 1 < good.size(); ++n) {
        log.Clear();
        Load(good.substr(0, n));
        // Stops at the first prefix that fails and prints its length.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << n;
    }
    const nlohmann::json doc = nlohmann::json::parse(good);
    const nlohmann::json swaps[] = {
        nullptr, 1, -5, 2.5, "x", nlohmann::json::array(), nlohmann::json::object(), true};
    std::vector<nlohmann::json::json_pointer> pointers;
    // A std::function, because the lambda calls itself by name. It records a node before going
    // into it, so objects, lists and the document root are swapped too, not just plain values.
    std::function<void(const nlohmann::json&, const nlohmann::json::json_pointer&)> walk =
        [&](const nlohmann::json& j, const nlohmann::json::json_pointer& at) {
            pointers.push_back(at);
            if (j.is_object())
                for (auto& [k, v] : j.items()) walk(v, at / k);
            if (j.is_array())
                for (size_t i = 0; i < j.size(); ++i) walk(j[i], at / i);
        };
    walk(doc, nlohmann::json::json_pointer());
    for (const auto& at : pointers) {
        for (const auto& swap : swaps) {
            // Starts from a fresh copy, so one value is wrong at a time and the pointers collected
            // from doc still lead somewhere.
            nlohmann::json bad = doc;
            bad[at] = swap;
            // The result is not checked, because some swaps leave a valid file: count 7 replaced
            // by 1 or -5 is no problem at all.
            Load(bad.dump());
        }
    }
    // Runs frames on what the last load left behind, so Start is reached as well as loading.
    world.RunFrames(2);
}

}  // namespace
}  // namespace eng
