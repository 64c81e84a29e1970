// The game's one registration of component kinds, as the app, the tests and the data checker use it.

#include "game/GameComponentTypes.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Support/ShippedData.h"

#include <gtest/gtest.h>

namespace Tarvik
{
namespace
{

// Each test runs in a process of its own, so only this registration stands behind the load.
TEST(GameComponentTypes, EveryShippedTemplateLoadsAndItsReferencesResolve)
{
    RegisterGameComponentTypes();
    RegisterGameComponentTypes(); // the app and a fixture may both register; the second changes nothing
    Engine::TemplateLibrary templates;
    ASSERT_NO_THROW(templates.LoadFolder(Core::Testing::ShippedDataFolder() / "templates"));
    EXPECT_NO_THROW(templates.CheckReferences());
    for (const char* name : {"UIRoot", "PlayerCar", "PickUp_Coins", "RocketLauncher", "Trampoline", "Ground"})
    {
        EXPECT_NE(templates.Find(name), nullptr) << name;
    }
}

} // namespace
} // namespace Tarvik
