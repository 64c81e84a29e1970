/*
 * Plays one visit to the store as a state machine that sends at most one pointer event per frame.
 * Begin resets the visit, and Step must then be called each frame until it returns false. Step
 * first finishes a touch already begun, then sits out a pause, and only then lets StepPhase decide
 * the next move. Tap and Drag only put the finger down; they leave release or dragFrames behind
 * for later Step calls to complete. Results are read back from the player's profile and the page
 * shown, so a press counts as a purchase only once the product is owned.
 */
#include "app/StoreTour.h"

#include "app/HeadlessDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/Configuration/TrailConfigObject.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/Store/ShopSkinCell.h"
#include "game/UI/Store/ShopTrailCell.h"
#include "game/UI/Store/StorePremiumSkinsView.h"
#include "game/UI/Store/StoreSkinsView.h"
#include "game/UI/Store/StoreTrailsView.h"
#include "game/UI/Store/StoreView.h"

#include <algorithm>
#include <charconv>

namespace App
{

namespace
{
// The order of the paths fixes what each tab index means: TabView, Owns, Wears and the purchase
// counters all take 2 as trails.
constexpr int TABS = 3;
constexpr const char* TAB_BUTTONS[TABS] = {"GeneralElements/Panel/Tabs/SkinsTab",
                                           "GeneralElements/Panel/Tabs/PremiumTab",
                                           "GeneralElements/Panel/Tabs/TrailsTab"};
/// A swipe: most of the page's width, in a few frames, well inside the detector's limits.
constexpr float SWIPE_SHARE = 0.6f;
// The last of these steps is sent as the release, so a swipe is one press, three moves and one
// lift.
constexpr int SWIPE_MOVES = 4;

Engine::UI::Canvas* InterfaceCanvas()
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    return controller ? controller->Canvas() : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// The number a price label shows; none for an empty or unreadable label.
std::optional<std::int32_t> ReadPrice(const std::string& label)
{
    std::int32_t value = 0;
    // Parsing stops at the first character that is not a digit, so "250 c" gives 250. A leading
    // space or a number too large for 32 bits gives none.
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
    if (error != std::errc{} || end == label.data())
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

StoreTour::StoreTour(Engine::ScriptedInput& in, Tarvik::Core::Meta& m, TourLog& counts)
    : input(in), meta(m), log(counts)
{
}

// The counts of skins and trails bought are kept, because the choice between the two kinds
// balances over all visits.
void StoreTour::Begin()
{
    phase = Phase::Open;
    visit = {};
    tab = 0;
    waited = 0;
    lookFrames = 0;
    target = nullptr;
}

// Looked up afresh on each call, as the current screen can change between frames; null whenever
// that screen is not the menu.
Tarvik::UI::StoreView* StoreTour::Store() const
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    auto* menu = controller ? dynamic_cast<Tarvik::UI::MenuScreen*>(controller->CurrentScreen()) : nullptr;
    return menu ? menu->Store() : nullptr;
}

// After the last tab the index is 3 and falls to the default branch; StepPhase still asks for a
// view then, but the closing phases don't use it.
Tarvik::UI::StoreSectionView* StoreTour::TabView() const
{
    Tarvik::UI::StoreView* store = Store();
    if (store == nullptr)
    {
        return nullptr;
    }
    switch (tab)
    {
    case 0:
        return store->SkinsView();
    case 1:
        return store->PremiumSkinsView();
    default:
        return store->TrailsView();
    }
}

Engine::SceneObject* StoreTour::StoreObject(const char* path) const
{
    Tarvik::UI::StoreView* store = Store();
    Engine::Transform* found = store ? store->GetTransform().Find(path) : nullptr;
    return found ? &found->GetSceneObject() : nullptr;
}

// Presses the centre of the object and leaves the lift to the next Step. False means no touch was
// sent, because the object is missing, inactive or not interactable; callers use that to skip a
// tab or end the visit.
bool StoreTour::Tap(Engine::SceneObject* object)
{
    Engine::UI::Canvas* canvas = InterfaceCanvas();
    if (canvas == nullptr || object == nullptr || !object->ActiveInHierarchy())
    {
        return false;
    }
    auto* button = object->GetComponent<Engine::UI::Selectable>();
    auto* rect = object->GetComponent<Engine::UI::RectTransform>();
    if (button == nullptr || rect == nullptr || !button->IsInteractable())
    {
        return false;
    }
    const Engine::Vec2 point = canvas->CanvasToScreen(rect->WorldRect().Center());
    input.PointerDown(point);
    release = point;
    return true;
}

// Puts the finger down half of dx before the centre, so the swipe is symmetric about it. With a
// centre at 500 and dx of -600 it presses at 800, moves to 650, 500 and 350, and lifts at 200.
void StoreTour::Drag(float dx)
{
    Engine::UI::Canvas* canvas = InterfaceCanvas();
    if (canvas == nullptr)
    {
        return;
    }
    // Across the middle of the page grid, where a thumb would swipe.
    const Engine::Vec2 centre = canvas->CanvasToScreen(canvas->Size() * Engine::Vec2(0.5f, 0.3f));
    dragAt = {centre.x - 0.5f * dx, centre.y};
    dragStep = dx / static_cast<float>(SWIPE_MOVES);
    dragFrames = SWIPE_MOVES;
    input.PointerDown(dragAt);
}

// Only the horizontal position of the cell's centre is tested, since the pages lie side by side.
bool StoreTour::IsOnScreen(const Tarvik::UI::Cell& cell) const
{
    Engine::UI::Canvas* canvas = InterfaceCanvas();
    const auto* rect = cell.GetSceneObject().GetComponent<Engine::UI::RectTransform>();
    if (canvas == nullptr || rect == nullptr)
    {
        return false;
    }
    const float x = canvas->CanvasToScreen(rect->WorldRect().Center()).x;
    return x > 0.0f && x < canvas->ScreenSize().x;
}

// Both car tabs share the list of open skins; only the trails tab has its own.
bool StoreTour::Owns(const std::string& product) const
{
    const Tarvik::Model::Player& player = meta.Player();
    return Contains(tab == 2 ? player.OpenTrails : player.OpenSkins, product);
}

bool StoreTour::Wears(const std::string& product) const
{
    const Tarvik::Model::Player& player = meta.Player();
    return (tab == 2 ? player.Trail : player.Skin) == product;
}

// Writes price only when it finds a cell, and ignores the value passed in. With a balance of 500
// and locked cells at 300, 200, 200 and 600 it returns the second cell. The premium tab always
// gives null. The store must exist, which Step checks before each phase.
Tarvik::UI::Cell* StoreTour::CheapestAffordable(std::int32_t& price) const
{
    Tarvik::UI::StoreView* store = Store();
    const std::int32_t balance = meta.Player().SoftMoney();
    Tarvik::UI::Cell* best = nullptr;
    auto consider = [&](Tarvik::UI::Cell* cell, std::optional<std::int32_t> cost)
    {
        // A locked cell with a price the balance covers; the cheapest wins, the first of equals.
        if (cell->IsLocked() && cost && *cost <= balance && (best == nullptr || *cost < price))
        {
            best = cell;
            price = *cost;
        }
    };
    if (tab == 0 && store->SkinsView() != nullptr)
    {
        for (Tarvik::UI::ShopSkinCell* cell : store->SkinsView()->SkinCells())
        {
            // A cell that shows no price passes none and so can't be chosen.
            consider(cell, cell->IsPriceShown() ? ReadPrice(cell->PriceText()) : std::nullopt);
        }
    }
    else if (tab == 2 && store->TrailsView() != nullptr)
    {
        for (Tarvik::UI::ShopTrailCell* cell : store->TrailsView()->TrailCells())
        {
            consider(cell, cell->IsPriceShown() ? ReadPrice(cell->PriceText()) : std::nullopt);
        }
    }
    return best;
}

void StoreTour::NextTab()
{
    ++tab;
    phase = tab < TABS ? Phase::Tab : Phase::Close;
}

// The order of the branches matters: a finger that is down must be lifted or moved before a pause
// is counted or a new touch begins.
bool StoreTour::Step()
{
    if (phase == Phase::Done)
    {
        return false;
    }
    if (release)
    {
        input.PointerUp(*release);
        release.reset();
        lookFrames = LOOK_FRAMES;
        return true;
    }
    if (dragFrames > 0)
    {
        dragAt.x += dragStep;
        if (--dragFrames > 0)
        {
            input.PointerMove(dragAt);
        }
        else
        {
            input.PointerUp(dragAt);
            // A swipe gets 32 frames of pause instead of 12.
            lookFrames = LOOK_FRAMES + 20; // the page slides
        }
        return true;
    }
    if (lookFrames > 0)
    {
        --lookFrames;
        return true;
    }
    // Tested after the touch branches, so a finger still down is lifted before a vanished store
    // ends the visit.
    if (Store() == nullptr)
    {
        phase = Phase::Done;
        return false;
    }
    StepPhase();
    return phase != Phase::Done;
}

void StoreTour::StepPhase()
{
    Tarvik::UI::StoreView& store = *Store();
    Tarvik::UI::StoreSectionView* view = TabView();
    switch (phase)
    {
    case Phase::Open:
    {
        // Read before the button is pressed, so nothing bought on this visit can affect it.
        visit.coinsBefore = meta.Player().SoftMoney();
        auto* controller = Tarvik::UI::Common::ScreenController::Instance();
        Engine::Transform* button = controller->CurrentScreen()->GetTransform().Find("StoreButton");
        if (!Tap(button ? &button->GetSceneObject() : nullptr))
        {
            phase = Phase::Done;
            return;
        }
        ++log.storeOpens;
        waited = 0;
        phase = Phase::WaitOpen;
        return;
    }
    case Phase::WaitOpen:
    {
        // The store view exists while the store is closed, so its opening is recognised by this
        // child becoming active.
        Engine::SceneObject* elements = StoreObject("GeneralElements");
        if (elements != nullptr && elements->ActiveInHierarchy())
        {
            tab = 0;
            phase = Phase::Tab;
        }
        else if (++waited > PATIENCE_FRAMES)
        {
            phase = Phase::Done;
        }
        return;
    }
    case Phase::Tab:
        // The premium tab is hidden while it lists no car.
        if (!Tap(StoreObject(TAB_BUTTONS[tab])))
        {
            NextTab();
            return;
        }
        phase = Phase::PageForward;
        return;
    case Phase::PageForward:
    case Phase::PageBack:
    {
        if (view == nullptr)
        {
            NextTab();
            return;
        }
        if (view->SwipeInProgress())
        {
            return; // the grid is still sliding (to the selected cell's page after a tab press)
        }
        // A swipe that moved the grid by a page is counted; one that did not ends the walk that way.
        const bool moved = swipeFrom && *swipeFrom != view->CurrentShopPage();
        if (moved)
        {
            ++log.pagesTurned;
        }
        const bool stuck = swipeFrom && !moved;
        // Cleared before the direction can change, or the first look on the way back would be
        // compared with a forward swipe.
        swipeFrom.reset();
        const bool forward = phase == Phase::PageForward;
        const bool more =
            forward ? view->CurrentShopPage() < view->PageCount() - 1 : view->CurrentShopPage() > 0;
        if (more && !stuck)
        {
            swipeFrom = view->CurrentShopPage();
            // Going forward means dragging the content left, hence the negative distance.
            Drag((forward ? -SWIPE_SHARE : SWIPE_SHARE) * InterfaceCanvas()->ScreenSize().x);
            return;
        }
        phase = forward ? Phase::PageBack : Phase::Choose;
        return;
    }
    case Phase::Choose:
        // A player after both a skin and a trail saves for the kind bought less often so far.
        target = tab == 1 || (tab == 0 ? skinsBought > trailsBought : trailsBought > skinsBought)
                     ? nullptr
                     : CheapestAffordable(targetPrice);
        if (target == nullptr)
        {
            NextTab();
            return;
        }
        targetProduct = target->ProductId();
        waited = 0;
        phase = Phase::GoToCell;
        return;
    case Phase::GoToCell:
        if (IsOnScreen(*target))
        {
            // The tap previews the item on the car; the buy button then buys it.
            Tap(&target->GetSceneObject());
            phase = Phase::Buy;
        }
        else if (++waited > TABS * 4)
        {
            NextTab();
        }
        else
        {
            const float x = InterfaceCanvas()
                                ->CanvasToScreen(target->GetSceneObject()
                                                     .GetComponent<Engine::UI::RectTransform>()
                                                     ->WorldRect()
                                                     .Center())
                                .x;
            const float width = InterfaceCanvas()->ScreenSize().x;
            // A cell beyond the right edge is brought in by a leftward drag, one beyond the left
            // edge by a rightward drag.
            Drag(x > width ? -SWIPE_SHARE * width : SWIPE_SHARE * width);
        }
        return;
    case Phase::Buy:
        if (!Tap(StoreObject("GeneralElements/BuyButtons/BuyButton")))
        {
            NextTab();
            return;
        }
        phase = Phase::Bought;
        return;
    // Runs after the buy button was released and the pause has passed, so the profile has had time
    // to change.
    case Phase::Bought:
        if (!Owns(targetProduct))
        {
            NextTab(); // too few coins after all: the button did nothing
            return;
        }
        ++log.purchases;
        ++(tab == 2 ? trailsBought : skinsBought);
        visit.purchases.push_back({tab == 2 ? "trail" : "skin", targetProduct, targetPrice});
        phase = Phase::Equip;
        // If the purchase is already worn no tap is needed, and the next phase still records it as
        // equipped.
        if (!Wears(targetProduct))
        {
            // An owned item is worn by a tap on its cell.
            Tap(&target->GetSceneObject());
        }
        return;
    case Phase::Equip:
        if (Wears(targetProduct))
        {
            ++log.equips;
            visit.equipped.push_back(targetProduct);
        }
        NextTab();
        return;
    case Phase::Close:
        // The close button does nothing during a trail's show: the tour looks again and presses again.
        if (!store.IsStoreOpen())
        {
            waited = 0;
            phase = Phase::WaitClosed;
            return;
        }
        Tap(StoreObject("GeneralElements/CloseButton"));
        // Counts presses here, each followed by a 12-frame pause, so 600 / 12 allows 50 of them
        // before giving up.
        if (++waited > PATIENCE_FRAMES / LOOK_FRAMES)
        {
            phase = Phase::Done;
        }
        return;
    case Phase::WaitClosed:
        // The camera flies back to the menu's view before a player goes on.
        if (++waited > 90)
        {
            visit.coinsAfter = meta.Player().SoftMoney();
            phase = Phase::Done;
        }
        return;
    case Phase::Done:
        return;
    }
}

} // namespace App
