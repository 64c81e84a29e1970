// The store in the headless game: opened from the menu, paged, previewed, bought from and closed by the
// real buttons, with the profile read back from its SQLite file.
#include "StoreGame.h"

#include "engine/ui/Image.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarViewController.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/Core/MoveAroundCamera.h"
#include "game/Model/Player.h"
#include "game/UI/Store/ShopSkinCell.h"
#include "game/UI/Store/ShopTrailCell.h"
#include "game/UI/Store/StorePremiumSkinsView.h"
#include "game/UI/Store/StoreSkinsView.h"
#include "game/UI/Store/StoreTrailsView.h"
#include "support/CaseName.h"

#include <algorithm>

namespace App::Testing
{
namespace
{

using Tarvik::UI::ShopSkinCell;
using Tarvik::UI::ShopTrailCell;

// Drives the store by presses, drags and keys, then compares the live player, the car on show, the
// widgets and the stored profile with each other. A test starts the game, sets the coins, opens
// the store and finds a cell by its product id; Tap pages to that cell and selects it, and the buy
// button does the rest. Preview and ownership are checked apart, because a tapped skin is on the
// car before it is paid for. Config edits come before the start, and coins or owned skins are set
// before the store opens.
class StoreTest : public StoreGame
{
protected:
    // The reference points into the open store's own cells, so it must not outlive that store or
    // the game. An unknown id throws, which fails the test instead of handing back a null cell.
    ShopSkinCell& SkinCell(const std::string& skin) const
    {
        for (ShopSkinCell* cell : Store().SkinsView()->SkinCells())
        {
            if (cell->ProductId() == skin)
            {
                return *cell;
            }
        }
        throw std::invalid_argument("no cell for " + skin);
    }
    ShopTrailCell& TrailCell(const std::string& trail) const
    {
        for (ShopTrailCell* cell : Store().TrailsView()->TrailCells())
        {
            if (cell->ProductId() == trail)
            {
                return *cell;
            }
        }
        throw std::invalid_argument("no cell for " + trail);
    }
    /// Pages to the cell's page with swipes, then taps it.
    void Tap(Tarvik::UI::Cell& cell, Tarvik::UI::StoreSectionView& tab)
    {
        const auto& cells = tab.Cells();
        // Address comparison finds this very cell; its place in the tab's list decides its page.
        const auto index = std::find(cells.begin(), cells.end(), &cell) - cells.begin();
        // Assumes six cells per page: index 7 gives page 1, so one left swipe from page 0. A test
        // that changes shopCellsPerPage cannot rely on this helper.
        const std::int32_t page = static_cast<std::int32_t>(index) / 6;
        // Four swipes at most, so a strip that does not move ends in the assertion below and not
        // in an endless loop.
        for (int i = 0; i < 4 && tab.CurrentShopPage() != page; ++i)
        {
            Drag(tab.CurrentShopPage() < page ? -400.0f : 400.0f);
        }
        // A fatal assertion leaves only this helper; the calling test goes on, though it is marked
        // as failed.
        ASSERT_EQ(tab.CurrentShopPage(), page);
        Press(cell.GetSceneObject());
        Run(0.4f);
    }
    // Tells whether the button reacts, not whether the player can afford the item: it is expected
    // to be enabled at 149 coins for a price of 150.
    bool BuyEnabled() const
    {
        return StoreObject("GeneralElements/BuyButtons/BuyButton")
            .GetComponent<Engine::UI::Button>()
            ->IsInteractable();
    }
    std::string BuyLabel() const
    {
        return StoreObject("GeneralElements/BuyButtons/BuyButton/Label")
            .GetComponent<Engine::UI::Text>()
            ->Content();
    }
    // Reads the name of the view object now on the car. This is what the player sees and can
    // differ from Player().Skin during a preview.
    std::string WornSkin() const
    {
        return app->GetMeta()
            ->Game()
            .CarsManager()
            .PlayerCar()
            ->CarViewController()
            .CarView()
            ->GetSceneObject()
            .Name();
    }
};

TEST_F(StoreTest, TheStoreButtonFliesTheCameraInAndCloseFliesItBack)
{
    Start();
    auto* camera = app->GetScene().Find("MainCamera")->GetComponent<Tarvik::Core::MoveAroundCamera>();
    // The button is pressed directly, so the state during the flight can be checked before time is
    // run on.
    Press(Object("UIRoot/Screens/MenuScreen/StoreButton"));
    EXPECT_TRUE(Store().IsStoreOpen());
    EXPECT_TRUE(camera->GettingCloser());
    EXPECT_FALSE(StoreObject("GeneralElements").ActiveSelf()) << "nothing shows while the camera flies";
    EXPECT_FALSE(Object("UIRoot/Screens/MenuScreen/StoreButton").ActiveSelf());
    Run(2.0f);
    EXPECT_TRUE(StoreObject("GeneralElements").ActiveSelf());
    EXPECT_TRUE(Store().SkinsView()->GetSceneObject().ActiveSelf());
    // Read while the store is still open, so the count has to be saved on opening and not on
    // closing.
    EXPECT_EQ(StoredProfile()["ShopOpenCount"], 1);

    Press(StoreObject("GeneralElements/CloseButton"));
    EXPECT_FALSE(Store().IsStoreOpen());
    EXPECT_TRUE(camera->MovingAway());
    EXPECT_FALSE(StoreObject("GeneralElements").ActiveSelf());
    Run(2.0f);
    EXPECT_FALSE(camera->IsFlying());
    // The menu's button is expected back only once the camera has finished its flight.
    EXPECT_TRUE(Object("UIRoot/Screens/MenuScreen/StoreButton").ActiveSelf());
}

TEST_F(StoreTest, EscapeClosesTheOpenStore)
{
    Start();
    OpenStore();
    TapKey(Engine::Key::Escape);
    EXPECT_FALSE(Store().IsStoreOpen());
}

TEST_F(StoreTest, BuyingASkinNeedsItsPriceAndIsNeverPaidTwice)
{
    struct Case
    {
        const char* name;
        std::int32_t coins;
        const char* skin;
        bool ownedBefore;
        std::int32_t coinsAfter;
        bool bought;
    };
    // The price is 150: 150 coins leave 0, 149 buy nothing and stay 149, and an owned skin leaves
    // all 500 untouched.
    const Case cases[] = {
        {"enough", 150, "Skin_Sprout", false, 0, true},
        {"one_coin_short", 149, "Skin_Sprout", false, 149, false},
        {"already_owned", 500, "Skin_Tangerine", true, 500, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a game of its own: the last one expects no unlock event although the
        // first one made a purchase. The cell must therefore be looked up again in every round.
        app.reset();
        Start();
        Player().SetSoftMoney(c.coins);
        if (c.ownedBefore)
        {
            Player().AddCarSkin(c.skin);
        }
        OpenStore();
        ShopSkinCell& cell = SkinCell(c.skin);
        EXPECT_EQ(cell.IsPriceShown(), !c.ownedBefore);
        Tap(cell, *Store().SkinsView());
        EXPECT_TRUE(cell.IsHighlighted());
        EXPECT_EQ(WornSkin(), c.skin) << "a tap shows the skin on the car";
        // Also true for the player who is one coin short: the refusal comes from the press, not
        // from a disabled button.
        EXPECT_EQ(BuyEnabled(), !c.ownedBefore);
        Press(StoreObject("GeneralElements/BuyButtons/BuyButton"));
        EXPECT_EQ(Player().SoftMoney(), c.coinsAfter);
        const bool owned = c.ownedBefore || c.bought;
        // Counting, rather than searching, also catches a skin that was added twice.
        EXPECT_EQ(std::count(Player().OpenSkins.begin(), Player().OpenSkins.end(), c.skin), owned ? 1 : 0);
        EXPECT_EQ(cell.IsPriceShown(), !owned);
        EXPECT_EQ(cell.IsLocked(), !owned);
        EXPECT_EQ(BuyEnabled(), !owned);
        const auto unlocks = RecordedEvents("car_skin_unlock");
        ASSERT_EQ(unlocks.size(), c.bought ? 1u : 0u) << "only a purchase is reported";
        if (c.bought)
        {
            EXPECT_EQ(unlocks[0].at("car_name"), c.skin);
            EXPECT_EQ(unlocks[0].at("price"), "150");
            EXPECT_EQ(unlocks[0].at("rare_type"), "Standard");
        }
        // For the skin owned beforehand the buy button is disabled, so the tap alone has to equip
        // it.
        if (owned)
        {
            EXPECT_EQ(Player().Skin, c.skin) << "an owned skin is equipped at once";
            EXPECT_EQ(StoredProfile()["Skin"], c.skin);
            EXPECT_EQ(StoredProfile()["softMoney"], c.coinsAfter);
        }
        else
        {
            EXPECT_EQ(BuyLabel(), "BUY 150");
            // The car shows the previewed skin while the equipped one is unchanged; closing must
            // bring the two together again.
            EXPECT_EQ(Player().Skin, "Skin_Pebble");
            Press(StoreObject("GeneralElements/CloseButton"));
            EXPECT_EQ(WornSkin(), "Skin_Pebble") << "closing the store puts the player's skin back";
        }
    }
}

TEST_F(StoreTest, ABoughtTrailIsOwnedEquippedAndSaved)
{
    Start();
    Player().SetSoftMoney(1000);
    OpenStore();
    Press(StoreObject("GeneralElements/Panel/Tabs/TrailsTab"));
    Run(0.5f);
    EXPECT_FALSE(Store().SkinsView()->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(Store().TrailsView()->GetSceneObject().ActiveSelf());
    ShopTrailCell& cell = TrailCell("Trail_Sparks");
    Tap(cell, *Store().TrailsView());
    Run(3.0f); // the drifting show ends before the purchase
    Press(StoreObject("GeneralElements/BuyButtons/BuyButton"));
    // The trail costs 200, so 1000 coins become 800.
    EXPECT_EQ(Player().SoftMoney(), 800);
    EXPECT_EQ(Player().Trail, "Trail_Sparks");
    EXPECT_FALSE(cell.IsPriceShown());
    const auto unlocks = RecordedEvents("trail_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].at("trail_name"), "Trail_Sparks");
    EXPECT_EQ(unlocks[0].at("price"), "200");
    const auto opens = RecordedEvents("shop_open");
    // One event in all: changing tabs and buying do not count as another opening.
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].at("opened_by_player"), "true");
    // Kept in one object because the search below needs both iterators from the same array.
    const nlohmann::json stored = StoredProfile();
    EXPECT_EQ(stored["Trail"], "Trail_Sparks");
    EXPECT_NE(std::find(stored["OpenTrails"].begin(), stored["OpenTrails"].end(), "Trail_Sparks"),
              stored["OpenTrails"].end());
}

TEST_F(StoreTest, APremiumCarIsWornAtOnceWithoutBuying)
{
    Start();
    // With no coins at all, wearing the car can only succeed if nothing is charged.
    Player().SetSoftMoney(0);
    OpenStore();
    Press(StoreObject("GeneralElements/Panel/Tabs/PremiumTab"));
    Run(0.5f);
    EXPECT_FALSE(StoreObject("GeneralElements/BuyButtons").ActiveSelf()) << "premium cars are not sold";
    auto& premium = *Store().PremiumSkinsView();
    ASSERT_EQ(premium.SkinCells().size(), 4u);
    // The fourth cell exists but is hidden, so the count above still includes it.
    EXPECT_FALSE(premium.SkinCells()[3]->GetSceneObject().ActiveSelf()) << "the event car is not won yet";
    Press(premium.SkinCells()[1]->GetSceneObject());
    EXPECT_EQ(Player().Skin, "Premium_Thunderhoof");
    EXPECT_EQ(StoredProfile()["Skin"], "Premium_Thunderhoof");
    EXPECT_EQ(Player().SoftMoney(), 0);
}

// One page size with the page counts it should give for each tab.
struct PagesCase
{
    const char* name;
    int cellsPerPage;
    std::int32_t skinPages;
    std::int32_t trailPages;
};

class StorePagesTest : public StoreTest, public ::testing::WithParamInterface<PagesCase>
{
};

TEST_P(StorePagesTest, PagesFollowTheCellsPerPageAndSwipesStopAtTheEnds)
{
    const PagesCase c = GetParam();
    // Must precede Start, so that the game is built with the edited page size.
    EditConfig("ShopConfig", [&](nlohmann::json& shop) { shop["shopCellsPerPage"] = c.cellsPerPage; });
    Start();
    OpenStore();
    auto& skins = *Store().SkinsView();
    EXPECT_EQ(skins.PageCount(), c.skinPages);
    EXPECT_EQ(Store().TrailsView()->PageCount(), c.trailPages);
    EXPECT_EQ(skins.Dots().size(), static_cast<std::size_t>(c.skinPages));
    const bool dotsShown = StoreObject("GeneralElements/Panel/Sections/SkinsSection/Dots").ActiveSelf();
    // A single page still has its one dot, but the row holding it is hidden.
    EXPECT_EQ(dotsShown, c.skinPages > 1);
    ASSERT_EQ(skins.CurrentShopPage(), 0);

    Drag(400.0f); // a right swipe on the first page
    EXPECT_EQ(skins.CurrentShopPage(), 0);
    // With a single page this loop does not run, and the swipe after it must stay on page 0.
    for (std::int32_t page = 1; page < c.skinPages; ++page)
    {
        Drag(-400.0f);
        EXPECT_EQ(skins.CurrentShopPage(), page);
        // The strip moves left by one page width per page, so page 2 sits at minus two widths.
        EXPECT_FLOAT_EQ(skins.StripX(), -skins.PageWidth() * static_cast<float>(page));
    }
    Drag(-400.0f); // a left swipe on the last page
    EXPECT_EQ(skins.CurrentShopPage(), c.skinPages - 1);
    const auto& dots = skins.Dots();
    for (std::size_t i = 0; i < dots.size(); ++i)
    {
        // Compares two truths: the last page's dot has the active colour and no other dot does.
        // With three pages only dot 2 matches.
        EXPECT_EQ(dots[i]->Color() == app->GetConfig().ShopConfig().ActiveDotColor(),
                  static_cast<std::int32_t>(i) == c.skinPages - 1);
    }
}

TEST_F(StoreTest, ATappedDotShowsItsPage)
{
    Start();
    OpenStore();
    auto& skins = *Store().SkinsView();
    ASSERT_EQ(skins.PageCount(), 2);
    ASSERT_EQ(skins.CurrentShopPage(), 0);
    // The explicit reference return type matters: a deduced one would drop the reference and try
    // to copy the scene object.
    const auto dot = [&](int page) -> Engine::SceneObject&
    {
        Engine::SceneObject& dots = StoreObject("GeneralElements/Panel/Sections/SkinsSection/Dots");
        return dots.GetTransform().Children()[static_cast<std::size_t>(page)]->GetSceneObject();
    };
    Press(dot(1));
    // Gives the strip time to arrive, since its exact position is checked next.
    Run(0.5f);
    EXPECT_EQ(skins.CurrentShopPage(), 1);
    EXPECT_FLOAT_EQ(skins.StripX(), -skins.PageWidth());
    EXPECT_EQ(skins.Dots()[1]->Color(), app->GetConfig().ShopConfig().ActiveDotColor());
    Press(dot(0));
    Run(0.5f);
    EXPECT_EQ(skins.CurrentShopPage(), 0);
    EXPECT_FLOAT_EQ(skins.StripX(), 0.0f);
}

// If pages round up, the numbers fit nine skins and seven or eight trails: nine skins make 2 pages
// of six, 3 of four and 1 of nine. Adding products to the shop data can change these expectations.
INSTANTIATE_TEST_SUITE_P(CellsPerPage, StorePagesTest,
                         ::testing::Values(PagesCase{"six", 6, 2, 2}, PagesCase{"four", 4, 3, 2},
                                           PagesCase{"nine", 9, 1, 1}),
                         TestSupport::CaseName{});

} // namespace
} // namespace App::Testing
