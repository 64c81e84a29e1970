/*
 * Loads JSON templates, checks the references between them and builds scene objects from the
 * result. A test component type is registered with two functions: one parses JSON into a plain
 * struct while a file loads, the other turns that struct into a component each time an instance is
 * built. The tests follow this order: load the texts, check references, install into the scene,
 * instantiate. The remaining tests check the exact error text for broken input, down to the file
 * and the field path.
 */
#include "engine/templates/TemplateLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataError.h"
#include "engine/templates/JsonFields.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

// A test component: a number, a colour, a reference to an object of its own instance and one to
// another template.
struct Marker : Component
{
    int points = 0;
    Color tint;
    Ref<SceneObject> target;
    std::string spawns;
    // Recorded inside Awake, because a check made after Instantiate could not tell when the
    // reference was set.
    bool targetWasSetBeforeAwake = false;
    void Awake() override { targetWasSetBeforeAwake = static_cast<bool>(target); }
};

// The parsed form of a Marker. The target stays a path here, since no object exists at parse time
// and each instance must resolve it to its own child.
struct MarkerFields
{
    int points;
    Color tint;
    std::string target;
    std::string spawns;
};

class Templates : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the type name is registered a single time
    // however many tests follow.
    static void SetUpTestSuite()
    {
        ComponentTypes::Register<MarkerFields>(
            "Marker",
            [](JsonReader& fields, TemplateParseContext& context)
            {
                // Braced initialisers are evaluated left to right, so the fields are read in the
                // order of the struct. "points" has no fallback and must be present; the other
                // three may be left out.
                MarkerFields spec{fields.Int("points"), ReadColorOr(fields, "tint", Color::White()),
                                  fields.StringOr("target", ""), fields.StringOr("spawns", "")};
                if (!spec.spawns.empty())
                {
                    // The field path is passed along so that a later failed check can point at the
                    // place, as in "components[0].spawns".
                    context.ReferTemplate(spec.spawns, fields.Path() + ".spawns");
                }
                return spec;
            },
            [](SceneObject& object, const MarkerFields& spec, InstantiateContext& context)
            {
                auto& marker = object.AddComponent<Marker>();
                marker.points = spec.points;
                marker.tint = spec.tint;
                marker.spawns = spec.spawns;
                if (!spec.target.empty())
                {
                    // Looks the path up within the instance being built. An empty path is skipped
                    // above, which leaves the reference unset.
                    marker.target = &context.Object(spec.target);
                }
            });
    }

    TemplateLibrary library;
    Scene scene;
};

// The root's Marker points at "ViewRoot/Wheel", which appears later in the text, so it cannot be
// resolved while reading from top to bottom. The Wheel is inactive and its own Marker has no
// target.
const char* CAR = R"({
  "name": "Car", "layer": 8,
  "components": [ { "type": "Marker", "points": 3, "target": "ViewRoot/Wheel", "tint": "#FF8000", "spawns": "Puff" } ],
  "children": [
    { "name": "ViewRoot", "position": [0, 0.5, 0], "rotation": [0, 90, 0],
      "children": [ { "name": "Wheel", "scale": [2, 2, 2], "active": false,
                      "components": [ { "type": "Marker", "points": 1 } ] } ] }
  ]
})";

TEST_F(Templates, InstanceIsBuiltWithPosesFlagsAndResolvedReferences)
{
    library.LoadText(CAR, "Car.json");
    library.LoadText(R"({ "name": "Puff" })", "Puff.json");
    // Comes after both loads: Car names Puff, which is loaded second, so a check made between the
    // two would fail.
    library.CheckReferences();
    library.Install(scene.GetTemplates());

    SceneObject& car = scene.Instantiate("Car", Vec3(1, 0, 0), Math::Identity());
    EXPECT_EQ(car.Name(), "Car");
    EXPECT_EQ(car.Layer(), 8);
    EXPECT_EQ(car.GetTransform().Position(), Vec3(1, 0, 0));
    auto* marker = car.GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->points, 3);
    // The green part "80" is 128 of 255, about 0.502; the comparison leaves room for float
    // rounding.
    EXPECT_NEAR(marker->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(marker->spawns, "Puff");
    ASSERT_TRUE(marker->target);
    EXPECT_EQ(marker->target->Name(), "Wheel");
    EXPECT_TRUE(marker->targetWasSetBeforeAwake) << "components awake after the whole instance is built";

    SceneObject& wheel = *marker->target;
    EXPECT_FALSE(wheel.ActiveSelf());
    EXPECT_EQ(wheel.GetTransform().LocalScale(), Vec3(2));
    // The car stands at height 0, so the child's local 0.5 is also its world height.
    EXPECT_NEAR(car.GetTransform().Find("ViewRoot")->Position().y, 0.5f, 1e-6f);
    EXPECT_EQ(wheel.GetComponent<Marker>()->points, 1);

    SceneObject& second = scene.Instantiate("Car");
    EXPECT_NE(&second, &car) << "every instance is its own tree";
    // The second car must point at its own Wheel; sharing the first car's would mean the path was
    // resolved once for the template.
    EXPECT_NE(second.GetComponent<Marker>()->target.Get(), marker->target.Get());
}

TEST_F(Templates, BrokenFilesNameTheFileAndTheField)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Each message is compared whole, so a change in wording or in the path format has to be made
    // here too. The paths use indexes for arrays, as in "children[0].sclae".
    const Case cases[] = {
        {R"({ "name": "A", "components": [ { "type": "Nope" } ] })",
         "A.json: field 'components[0].type': expected a component type, found 'Nope'"},
        {R"({ "name": "A", "components": [ { "type": "Marker", "points": 1, "colour": 2 } ] })",
         "A.json: field 'components[0].colour': unexpected field"},
        {R"({ "name": "A", "components": [ { "type": "Marker", "points": "many" } ] })",
         "A.json: field 'components[0].points': expected an integer, found a string"},
        {R"({ "name": "A", "position": [1, 2] })",
         "A.json: field 'position': expected an array of 3 numbers, found an array of 2"},
        {R"({ "name": "A", "layer": 40 })", "A.json: field 'layer': expected a layer 0..31, found 40"},
        {R"({ "name": "A", "scale": [1, 0.0001, 1] })",
         "A.json: field 'scale': expected scales from 0.001 to 1000 (either sign), found 0.0001"},
        {R"({ "name": "A", "children": [ { "name": "B", "sclae": [1, 1, 1] } ] })",
         "A.json: field 'children[0].sclae': unexpected field"},
        {R"({ "layer": 1 })", "A.json: field 'name': expected a string, found nothing"},
    };
    for (const Case& c : cases)
    {
        // A new library per case keeps one broken file from influencing the next.
        TemplateLibrary fresh;
        try
        {
            fresh.LoadText(c.text, "A.json");
            ADD_FAILURE() << "no error for " << c.text;
        }
        catch (const DataError& e)
        {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(Templates, MissingTemplateReferenceAndDuplicateNamesAreRefused)
{
    library.LoadText(CAR, "Car.json");
    try
    {
        library.CheckReferences();
        ADD_FAILURE() << "the Puff template is missing";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Car.json: field 'components[0].spawns': expected the name of a template, found 'Puff'");
    }
    // The callback can vouch for names the library does not hold, so the same reference that was
    // refused above now passes.
    EXPECT_NO_THROW(library.CheckReferences([](const std::string& name) { return name == "Puff"; }));
    // The clash is on the "name" field; the differing file name does not help.
    EXPECT_THROW(library.LoadText(R"({ "name": "Car" })", "Car2.json"), DataError);
}

} // namespace
} // namespace Engine
