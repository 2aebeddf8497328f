// Templates, text assets and copies of live objects.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "support/SceneFixture.h"

namespace eng {
namespace {

// Components are built by the loader, which gives a test no chance to hand them a recorder, so
// they log their lifecycle calls here. The fixture's constructor empties it, since a global
// outlives each test.
std::vector<std::string> g_calls;

// Carries one field of each kind the loader has to handle: references that may lie inside or
// outside the copied tree, a template named by path, and a plain number.
class TemplateProbe : public Component {
    TG_COMPONENT(TemplateProbe)
public:
    Ref<GameObject> part;
    Ref<GameObject> outside;
    std::shared_ptr<const Template> spawn;
    int hits = 0;
    void Awake() override { g_calls.push_back(gameObject()->name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(gameObject()->name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(gameObject()->name() + ".Start"); }
};
// These names are the keys used in the JSON below; a key and its registered name have to match
// exactly.
TG_REGISTER_COMPONENT(TemplateProbe, k) {
    k.Field("part", &TemplateProbe::part);
    k.Field("outside", &TemplateProbe::outside);
    k.Field("spawn", &TemplateProbe::spawn);
    k.Field("hits", &TemplateProbe::hits);
}

// Positions and directions pass through rotated parents, where rounding makes exact comparison
// unreliable.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude() < 1e-4f;
}

// The reference path starts with the root's own name. The root has a position and scale of its
// own, so a test can tell a template's pose from one given by the caller.
constexpr const char* kBoom =
    R"({"objects": [{"name": "Boom_effect", "position": [0, 1, 0], "scale": [2, 2, 2],
    "components": [{"kind": "TemplateProbe", "part": "Boom_effect/Sparks"}],
    "children": [{"name": "Sparks", "position": [0, 0, 1]}]}]})";

class ResourcesTest : public test::SceneFixture {
protected:
    // Runs for each test, so every test starts with an empty call list and with this template on
    // disk.
    ResourcesTest() {
        g_calls.clear();
        Put("resources/Vfx/Boom_effect.json", kBoom);
    }
    // Goes through a real file and returns the number of problems the loader found, so 0 means a
    // clean load.
    int Load(const std::string& text) {
        Put("scene.json", text);
        return SceneManager::LoadSceneFile(AssetPath("scene.json"));
    }
};

TEST_F(ResourcesTest, TemplateInstantiatesAtAPoseUnderAParent) {
    auto t = Resources::LoadTemplate("Vfx/Boom_effect");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "Boom_effect");
    EXPECT_EQ(Resources::LoadTemplate("Vfx/Boom_effect"), t);  // parsed once
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition(Vector3(10, 0, 0));
    // The parent is moved and turned so that a pose wrongly taken as local would land somewhere
    // else.
    holder->transform()->SetEulerAngles(Vector3(0, 90, 0));

    const Quaternion rot = Quaternion::Euler(Vector3(0, 45, 0));
    // The given position and rotation are in world space, whatever the parent: the object ends at
    // (1, 2, 3) although the holder is at (10, 0, 0).
    GameObject* a = Instantiate(t, Vector3(1, 2, 3), rot, holder->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Boom_effect");
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_TRUE(Near(a->transform()->position(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(a->transform()->forward(), rot * Vector3::forward()));
    // Awake and OnEnable have run by the time Instantiate returns, while Start waits for the next
    // frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Boom_effect.Awake", "Boom_effect.OnEnable"}));

    // Without a pose the template's own values are used, relative to the parent.
    GameObject* b = Instantiate(t, holder->transform());
    EXPECT_TRUE(Near(b->transform()->localPosition(), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(b->transform()->localScale(), Vector3(2, 2, 2)));
    // Each copy's references point into that copy.
    EXPECT_EQ(a->GetComponent<TemplateProbe>()->part.get(),
              a->transform()->Find("Sparks")->gameObject());
    EXPECT_EQ(b->GetComponent<TemplateProbe>()->part.get(),
              b->transform()->Find("Sparks")->gameObject());

    // Drops the Awake and OnEnable calls of both copies, so that the frame shows just one Start
    // for each.
    g_calls.clear();
    world.Frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Boom_effect.Start", "Boom_effect.Start"}));
}

TEST_F(ResourcesTest, MissingOrUnsafePathsGiveNullAndOneLine) {
    // This file exists, so "../secret" is refused because of the form of its path and not because
    // nothing is there. Likewise the doubled slash, the backslash and the leading "./" would
    // otherwise lead to the template written by the fixture.
    Put("secret.json", kBoom);  // in the assets folder but outside resources
    for (const char* path : {"Vfx/Nope", "../secret", "/etc/passwd", "Vfx//Boom_effect",
                             "Vfx\\Boom_effect", "./Vfx/Boom_effect", ""}) {
        SCOPED_TRACE(path);
        // The counts below are per path, so the lines of the path before are dropped.
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        // The second try adds no line: a failed template path is remembered.
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        EXPECT_EQ(Resources::LoadText(path), nullptr);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);  // one for the template, one for the text
    }
    // An untyped null would fit more than one overload, so each null is given its type.
    EXPECT_EQ(Instantiate(std::shared_ptr<const Template>()), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

TEST_F(ResourcesTest, TemplatesWithoutExactlyOneRootAreRefused) {
    // Well-formed JSON, but with two roots there is no single object to return. The empty list
    // fails for the opposite reason.
    Put("resources/Two.json", R"({"objects": [{"name": "a"}, {"name": "b"}]})");
    Put("resources/None.json", R"({"objects": []})");
    Put("resources/Broken.json", R"({"object": )");
    for (const char* path : {"Two", "None", "Broken"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("resources/") + path + ".json"));
    }
    // A single "object" is accepted as well as an "objects" list holding one entry.
    Put("resources/One.json", R"({"object": {"name": "Solo"}})");
    ASSERT_TRUE(Resources::LoadTemplate("One"));
    EXPECT_EQ(Resources::LoadTemplate("One")->name, "Solo");
}

TEST_F(ResourcesTest, ProblemsInATemplateAreReportedByItsFirstInstanceOnly) {
    Put("resources/Bad.json", R"({"object": {"name": "Bad", "children": [{"name": "Kid",
        "components": [{"kind": "Nope"}, {"kind": "TemplateProbe", "part": "Bad/None"}]}]}})");
    auto t = Resources::LoadTemplate("Bad");
    // Loading succeeds although the kind "Nope" and the path "Bad/None" cannot be resolved; such
    // problems do not make the template unusable.
    ASSERT_TRUE(t);
    Instantiate(t);
    Instantiate(t);
    // Two problems and two instances still give two lines, not four. Each names the template's
    // file and the object's path within it.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    EXPECT_TRUE(
        log.Contains(R"(resources/Bad.json: object "Bad/Kid": unknown component kind "Nope")"));
    EXPECT_TRUE(log.Contains(
        R"(resources/Bad.json: object "Bad/Kid": TemplateProbe.part: unresolved reference)"));
}

TEST_F(ResourcesTest, LoadAllTemplatesInPathOrderSkippingOtherAssets) {
    const char* tank = R"({"object": {"name": "%"}})";
    // Puts the name in place of the % sign. Each call works on a fresh string, so the pattern
    // stays intact.
    auto named = [&](const std::string& n) {
        std::string s = tank;
        s.replace(s.find('%'), 1, n);
        return s;
    };
    // Written out of order so that the sorted result cannot come from the order of creation.
    Put("resources/HeroTanks/Tank_b.json", named("B"));
    Put("resources/HeroTanks/Tank_a.json", named("A"));
    Put("resources/HeroTanks/Extra/Tank_c.json", named("C"));
    // Valid JSON without an object, so it is another sort of asset. It is passed over without an
    // error, as is the text file.
    Put("resources/HeroTanks/Paint.json", R"({"shader": "Standard"})");
    Put("resources/HeroTanks/readme.txt", "not a template");
    auto all = Resources::LoadAllTemplates("HeroTanks");
    std::vector<std::string> paths;
    for (auto& t : all) paths.push_back(t->path + "=" + t->name);
    // Subfolders are searched too, and the whole path decides the order: "Extra/" comes before
    // "Tank_" because E sorts before T.
    EXPECT_EQ(paths, (std::vector<std::string>{"HeroTanks/Extra/Tank_c=C", "HeroTanks/Tank_a=A",
                                               "HeroTanks/Tank_b=B"}));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    EXPECT_TRUE(Resources::LoadAllTemplates("Nothing").empty());
    EXPECT_TRUE(Resources::LoadAllTemplates("../resources").empty());
    // The missing folder and the path leaving resources each log one error and give an empty list.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST_F(ResourcesTest, TextAssetsByPathWithoutByteOrderMark) {
    // The three leading bytes are the UTF-8 byte order mark. They are not part of the text, and a
    // JSON parser given them could reject the file.
    Put("resources/Config/GameConfig.json", "\xEF\xBB\xBF[{\"level\":\"1\"}]");
    Put("resources/Config/GameConfig.txt", "the json file comes first");
    Put("resources/Notes.txt", "hello");
    // The literal is split because a hex escape takes in all hex digits that follow: joined up,
    // the a of "a,b" would become part of \xBF.
    Put("resources/Table.csv",
        "\xEF\xBB\xBF"
        "a,b\n");
    auto config = Resources::LoadText("Config/GameConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->name, "GameConfig");
    EXPECT_EQ(config->text, "[{\"level\":\"1\"}]");
    // The extension is not part of the path; a .txt or .csv file is found when no .json file has
    // the name.
    EXPECT_EQ(Resources::LoadText("Notes")->text, "hello");
    EXPECT_EQ(Resources::LoadText("Table")->text, "a,b\n");
    EXPECT_EQ(Resources::LoadText("Missing"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, TemplateInstancesInsideAScene) {
    // The template refers to its child as "Tank/Turret", by its own root name. That must still
    // work when a scene gives the instance another name, such as Tank_1.
    Put("resources/Enemies/Tank.json", R"({"object": {"name": "Tank",
        "components": [{"kind": "TemplateProbe", "part": "Tank/Turret", "spawn": "Vfx/Boom_effect"}],
        "children": [{"name": "Turret"}]}})");
    // Three instances cover the cases: new name, pose and layer; nothing changed, so the name
    // stays "Tank"; and component changes. Boss refers to an object that exists only after the
    // template has been expanded, so references have to be resolved after the whole tree is built.
    int problems = Load(R"({"objects": [
        {"name": "Level", "children": [
            {"template": "Enemies/Tank", "name": "Tank_1", "position": [5, 0, 0], "layer": 8},
            {"template": "Enemies/Tank"},
            {"template": "Enemies/Tank", "name": "Tank_3", "components": [
                {"kind": "TemplateProbe", "hits": 3, "outside": "Boss"}, {"kind": "BoxCollider"}]}]},
        {"name": "Boss", "components": [{"kind": "TemplateProbe", "part": "Level/Tank_1/Turret"}]}]})");
    EXPECT_EQ(problems, 0);
    GameObject* tank1 = GameObject::Find("Level/Tank_1");
    ASSERT_NE(tank1, nullptr);
    EXPECT_TRUE(Near(tank1->transform()->localPosition(), Vector3(5, 0, 0)));
    EXPECT_EQ(tank1->layer(), 8);
    GameObject* turret1 = GameObject::Find("Level/Tank_1/Turret");
    GameObject* turret2 = GameObject::Find("Level/Tank/Turret");
    ASSERT_NE(turret2, nullptr);
    // Each instance's part is its own turret, although both came from the same path in the
    // template.
    EXPECT_EQ(tank1->GetComponent<TemplateProbe>()->part.get(), turret1);
    EXPECT_EQ(GameObject::Find("Level/Tank")->GetComponent<TemplateProbe>()->part.get(), turret2);
    EXPECT_EQ(GameObject::Find("Boss")->GetComponent<TemplateProbe>()->part.get(), turret1);
    // The field holds the same cached template that a direct load returns.
    EXPECT_EQ(tank1->GetComponent<TemplateProbe>()->spawn,
              Resources::LoadTemplate("Vfx/Boom_effect"));
    // An instance's components set fields of the template's own (references in the
    // scene's terms); a kind the template lacks is added.
    GameObject* tank3 = GameObject::Find("Level/Tank_3");
    ASSERT_NE(tank3, nullptr);
    // The entry in the scene changed the existing component; a second one would make this 2.
    ASSERT_EQ(tank3->GetComponents<TemplateProbe>().size(), 1u);
    auto* probe3 = tank3->GetComponent<TemplateProbe>();
    EXPECT_EQ(probe3->hits, 3);
    EXPECT_EQ(probe3->outside.get(), GameObject::Find("Boss"));
    // The scene does not mention part, so the template's value remains and points into this
    // instance.
    EXPECT_EQ(probe3->part.get(), GameObject::Find("Level/Tank_3/Turret"));
    EXPECT_NE(tank3->GetComponent<BoxCollider>(), nullptr);
    // Setting hits on Tank_3 must not write back to the template, or other instances would show 3.
    EXPECT_EQ(tank1->GetComponent<TemplateProbe>()->hits, 0);
}

TEST_F(ResourcesTest, BadTemplateInstancesAreReportedWhereTheyAppear) {
    // The file names itself as a child. Without a check for this, expanding it would never end.
    Put("resources/Loop/A.json",
        R"({"object": {"name": "A", "children": [{"template": "Loop/A"}]}})");
    // object is placed as the only child of "Level", and expected is the text the single error
    // must contain.
    struct Case {
        const char* object;
        const char* expected;
    };
    // The message names the file where the faulty entry stands: the template's own file for the
    // loop, the scene for the rest. The object path uses the entry's name, else the template's,
    // and if neither is known the position, as in children[0].
    const Case cases[] = {
        {R"({"template": "Loop/A"})",
         R"(resources/Loop/A.json: object "A/A": template "Loop/A" contains itself)"},
        {R"({"template": "../scenes/build", "name": "X"})",
         R"(scene.json: object "Level/X": "../scenes/build" is not a resource path)"},
        {R"({"template": "Vfx/None"})",
         R"(scene.json: object "Level/children[0]": no template "Vfx/None")"},
        {R"({"template": 5})",
         R"(scene.json: object "Level/children[0]": template is not a resource path)"},
        {R"({"template": "Vfx/Boom_effect", "children": []})",
         R"(scene.json: object "Level/Boom_effect": unknown member "children")"},
        {R"({"name": "P", "components": [{"kind": "TemplateProbe", "spawn": "Vfx/None"}]})",
         R"(scene.json: object "Level/P": TemplateProbe.spawn: no template "Vfx/None")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        log.Clear();
        // Each case counts as exactly one problem, and the objects around the faulty entry are
        // still created.
        EXPECT_EQ(Load(std::string(R"({"objects": [{"name": "Level", "children": [)") + c.object +
                       "]}]}"),
                  1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.expected)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_NE(GameObject::Find("Level"), nullptr);
    }
}

TEST_F(ResourcesTest, CopyOfASceneObjectRebuildsItsComponentsFromTheFile) {
    Load(R"({"objects": [
        {"name": "Root", "tag": "Player", "components": [{"kind": "TemplateProbe", "part": "Root/Child",
                                                           "outside": "Other", "hits": 2}],
         "children": [{"name": "Child", "active": false, "position": [0, 3, 0]}]},
        {"name": "Other"}]})");
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    // Sets hits apart from the file's 2, so the check on the copy shows which of the two values
    // was used.
    root->GetComponent<TemplateProbe>()->hits = 5;  // a run-time change
    GameObject* holder = GameObject::Create("Holder");
    // Removes the calls made while the scene loaded; what remains comes from the copy.
    g_calls.clear();

    GameObject* copy = Instantiate(root, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    Transform* child = copy->transform()->Find("Child");
    // The child is inactive but is copied all the same, along with its inactive state.
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_TRUE(Near(child->localPosition(), Vector3(0, 3, 0)));
    auto* p = copy->GetComponent<TemplateProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->part.get(), child->gameObject());           // inside the copy: the copy's own
    EXPECT_EQ(p->outside.get(), GameObject::Find("Other"));  // outside: the same object
    EXPECT_EQ(p->hits, 2);  // as the file says, not the run-time value
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.Awake", "Root.OnEnable"}));

    // A copy of the copy maps again; a copy into its own original's tree ends.
    GameObject* again = Instantiate(copy);
    // The first copy's reference was already remapped; copying again must point to the newest
    // child, not to that of the first copy or the original.
    EXPECT_EQ(again->GetComponent<TemplateProbe>()->part.get(),
              again->transform()->Find("Child")->gameObject());
    // The target parent is the object being copied. Root ends with its Child and the copy, while
    // the copy holds just one child: the new object is not itself copied again, which would go on
    // without end.
    GameObject* inside = Instantiate(root, root->transform());
    EXPECT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(inside->transform()->childCount(), 1);
}

TEST_F(ResourcesTest, CopyOfAnObjectMadeInCodeKeepsPoseButNotComponents) {
    GameObject* made = GameObject::Create("Made");
    made->SetTag("Enemy");
    made->SetLayer(9);
    made->transform()->SetPosition(Vector3(4, 5, 6));
    made->AddComponent<TemplateProbe>();
    GameObject::Create("Kid", made->transform());
    // An object made in code has no file entry to rebuild components from. Name, tag, layer, pose
    // and children are still carried over, and the component is left out.
    GameObject* copy = Instantiate(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Made");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_TRUE(Near(copy->transform()->position(), Vector3(4, 5, 6)));
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->GetComponent<TemplateProbe>(), nullptr);
    // One warning for the whole call, naming the object that lost its component; the child, which
    // had none to lose, adds no line.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(R"(Instantiate: "Made" made in code: components not copied)"));
}

}  // namespace
}  // namespace eng
