// What the page can read of the running game: one JSON document from sd_probe(), for the browser
// tests and for a developer at the browser's console (Module.ccall('sd_probe', 'string')).

#include "app/GameApp.h"
#include "app/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Core/Game.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/Common/BasePopup.h"
#include "game/UI/Common/ScreenController.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace App
{

namespace
{

// Null until ExposeToPage runs, and until then Probe answers with its bare skeleton. The pointer
// does not own the app, so the app must outlive every later probe.
GameApp* exposed = nullptr;

/// Every active button that takes presses under root, with its centre in window units (CSS pixels).
void CollectButtons(Engine::Transform& root, Engine::UI::Canvas& canvas, nlohmann::json& out)
{
    for (Engine::Transform* child : root.Children())
    {
        Engine::SceneObject& object = child->GetSceneObject();
        // An inactive object is left out together with its whole subtree, because the recursion at
        // the end of the loop is not reached for it.
        if (!object.ActiveInHierarchy())
        {
            continue;
        }
        auto* button = object.GetComponent<Engine::UI::Selectable>();
        auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        if (button && rect && button->IsInteractable())
        {
            const Engine::Vec2 centre = canvas.CanvasToScreen(rect->WorldRect().Center());
            out.push_back({{"name", object.Name()}, {"x", centre.x}, {"y", centre.y}});
        }
        // Runs for plain containers as well as for buttons, so nesting depth does not matter. The
        // list comes out parent before child, and the root itself is never tested.
        CollectButtons(*child, canvas, out);
    }
}

std::string Probe()
{
    // These three keys are in every answer, even before an app is exposed. The keys added further
    // down can be missing, so a reader has to check for them.
    nlohmann::json state = {{"screen", ""}, {"popup", ""}, {"buttons", nlohmann::json::array()}};
    if (!exposed)
    {
        return state.dump();
    }
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* screen = controller ? controller->CurrentScreen() : nullptr;
    Engine::UI::Canvas* canvas = controller ? controller->Canvas() : nullptr;
    if (screen && canvas)
    {
        Tarvik::UI::Common::BasePopup* top = nullptr;
        for (auto* popup : controller->OpenPopups())
        {
            // There is no early exit, so the last shown popup in the list wins: with shown, shown,
            // hidden the second one is taken.
            top = popup->IsShow() ? popup : top;
        }
        state["screen"] = screen->GetSceneObject().Name();
        state["popup"] = top ? top->GetSceneObject().Name() : "";
        // While a popup is shown only its own buttons are listed, and those of the screen behind
        // it are left out.
        CollectButtons(top ? top->GetTransform() : screen->GetTransform(), *canvas, state["buttons"]);
    }
    // Before the meta is started the answer has neither "matches" nor "car"; "car" also needs a
    // player car.
    if (Tarvik::Core::Meta* meta = exposed->GetMeta(); meta && meta->IsStarted())
    {
        state["matches"] = meta->Player().MatchesCount;
        if (auto* car = meta->Game().CarsManager().PlayerCar())
        {
            // Heading in degrees about the vertical axis, 0 along +z: lets a test see the car turn.
            const Engine::Transform& pose = car->GetTransform();
            const Engine::Vec3 forward = pose.Forward();
            // The x component goes first so that 0 lies along +z: forward (0,0,1) gives 0, (1,0,0)
            // gives 90 and (-1,0,0) gives -90.
            state["car"] = {{"x", pose.Position().x},
                            {"z", pose.Position().z},
                            {"heading", std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979}};
        }
    }
    int tiles = 0;
    int touched = 0;
    for (Engine::SceneObject* root : exposed->GetScene().RootObjects())
    {
        for (const auto* tile : root->GetComponentsInChildren<Tarvik::Core::Hexagon>(true))
        {
            ++tiles;
            // The comparison adds 0 or 1, so this counts the tiles that are in neither of the two
            // named states.
            touched += tile->State() != Tarvik::Core::HexagonState::Default &&
                       tile->State() != Tarvik::Core::HexagonState::Static;
        }
    }
    const Engine::Display& display = exposed->GetDisplay();
    const Engine::DisplayRect safe = display.SafeArea();
    state["display"] = {{"w", display.Size().x},
                        {"h", display.Size().y},
                        {"pixelsW", display.DrawableSize().x},
                        {"pixelsH", display.DrawableSize().y},
                        {"safe", {safe.x, safe.y, safe.w, safe.h}}};
    state["frameMs"] = exposed->GetMatchFrameTimes().MedianMs();
    state["playFrames"] = exposed->GetMatchFrameTimes().Count();
    state["tiles"] = tiles;
    state["tilesTouched"] = touched;
    return state.dump();
}

} // namespace

void ExposeToPage(GameApp& app)
{
    exposed = &app;
}

} // namespace App

extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_probe()
{
    // Static so that the text outlives the return. The pointer handed out holds good only until
    // the next call, which overwrites the string.
    static std::string last;
    last = App::Probe();
    return last.c_str();
}
