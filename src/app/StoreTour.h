#pragma once
// The store part of the headless tour, on one menu visit: it opens the store with the menu's button,
// walks the three tabs and their pages by real swipes (pointer drags the store's swipe detector reads),
// buys with coins the cheapest skin or trail the balance allows (of the kind it bought less often so far),
// makes sure each becomes the player's own, and closes the store. Every press and drag goes through the input
// as pointer events; the store is read only as a player reads it (locks, price labels, the page shown, the
// balance).

#include "app/StoreVisit.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{
class ScriptedInput;
class SceneObject;
} // namespace Engine
namespace Tarvik::Core
{
class Meta;
}
namespace Tarvik::UI
{
class Cell;
class StoreSectionView;
class StoreView;
} // namespace Tarvik::UI

namespace App
{

struct TourLog;

class StoreTour
{
public:
    /// Touches go into input; the menu and the profile are read from meta; counts go into log. All three
    /// outlive the tour.
    StoreTour(Engine::ScriptedInput& input, Tarvik::Core::Meta& meta, TourLog& log);

    /// A new menu visit: the store part starts again from the store button.
    void Begin();
    /// Before a frame on the menu: the touches of this frame. True while the store part is under way (the
    /// frame is its own); false once it is over for this visit.
    bool Step();
    /// The store part of the last visit.
    const StoreVisit& Visit() const { return visit; }

    /// Frames the tour looks at what changed before its next touch.
    static constexpr int LOOK_FRAMES = 12;
    /// Frames it waits at most for the store to open or close before it gives up on this visit.
    static constexpr int PATIENCE_FRAMES = 600;

private:
    enum class Phase
    {
        Open,
        WaitOpen,
        Tab,
        PageForward,
        PageBack,
        Choose,
        GoToCell,
        Buy,
        Bought,
        Equip,
        Close,
        WaitClosed,
        Done,
    };

    Tarvik::UI::StoreView* Store() const;
    Tarvik::UI::StoreSectionView* TabView() const;
    Engine::SceneObject* StoreObject(const char* path) const;
    bool Tap(Engine::SceneObject* object);
    void Drag(float dx);
    bool IsOnScreen(const Tarvik::UI::Cell& cell) const;
    Tarvik::UI::Cell* CheapestAffordable(std::int32_t& price) const;
    bool Owns(const std::string& product) const;
    bool Wears(const std::string& product) const;
    void NextTab();
    void StepPhase();

    Engine::ScriptedInput& input;
    Tarvik::Core::Meta& meta;
    TourLog& log;
    StoreVisit visit;

    Phase phase = Phase::Done;
    int tab = 0;                           ///< 0 skins, 1 premium cars, 2 trails
    int waited = 0;                        ///< frames in the current wait
    int lookFrames = 0;                    ///< frames left before the next touch
    std::optional<Engine::Vec2> release;   ///< a tap's finger, lifted next frame
    Engine::Vec2 dragAt{0};                ///< where the finger of a drag is
    float dragStep = 0;                    ///< its move per frame, window units
    int dragFrames = 0;                    ///< its moves left
    Tarvik::UI::Cell* target = nullptr;    ///< the cell being bought
    std::int32_t targetPrice = 0;          ///< its price as the cell shows it
    std::string targetProduct;             ///< its product
    std::optional<std::int32_t> swipeFrom; ///< the page shown before the last walking swipe
    int skinsBought = 0;                   ///< skins bought on every visit so far
    int trailsBought = 0;                  ///< trails bought on every visit so far
};

} // namespace App
