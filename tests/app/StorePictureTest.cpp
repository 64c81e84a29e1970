// What a player sees of the store, judged from drawn frames of the window: each tab highlighted when
// chosen, the cells drawn with pictures of their items that differ from each other, the price of a locked
// item, the highlight of the selected one; and the menu's level tile. The frames are written beside the
// test (menu-level.png, store-skins.png, store-premium.png, store-trails.png, store-settings.png), and
// also into SD_PICTURE_DIR when it is set, to be looked at.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/ui/Image.h"
#include "game/Model/Player.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/Store/ShopSkinCell.h"
#include "game/UI/Store/ShopTrailCell.h"
#include "game/UI/Store/StorePremiumSkinsView.h"
#include "game/UI/Store/StoreSkinsView.h"
#include "game/UI/Store/StoreTrailsView.h"
#include "game/UI/Store/StoreView.h"

#include <cmath>
#include <map>

namespace App::Testing
{
namespace
{

// The test plays a script against the running window: the callback given to Run counts the frames
// in which the menu is shown, clicks at fixed counts and, at others, reads the frame together with
// the regions and colours of its elements. Each such moment is kept in a Look, because the
// elements change with the next tab and are not consulted once the run is over. After the window
// closes, the pictures are saved and judged from the Looks alone. The expectations rely on the
// profile that SetUp stores, with its one worn skin and its locked ones.
const std::string MENU = "Screens/MenuScreen/";
const std::string TABS = MENU + "StoreView/GeneralElements/Panel/Tabs/";

/// The mean colour of a region, 0..255 per channel.
Pixel Mean(const Engine::Image& image, const Region& region)
{
    // Share serves here only to walk the region: the lambda adds up the channels, and the fraction
    // Share returns is dropped.
    long long r = 0, g = 0, b = 0, n = 0;
    Share(image, region,
          [&](Pixel p)
          {
              r += p.r;
              g += p.g;
              b += p.b;
              ++n;
              return true;
          });
    // A region without pixels gives a default Pixel instead of a division by zero. The division
    // drops the remainder: reds of 10 and 15 average to 12.
    return n ? Pixel{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Pixel{};
}

// The sum of the channel differences, from 0 to 765. For example {36, 48, 94} and {46, 43, 94} are
// 10 + 5 + 0 = 15 apart.
int Distance(Pixel a, Pixel b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// One look at a frame: what the test measured there.
struct Look
{
    Engine::Image frame;
    // Keyed by tab name, by product id, or by product id with "/Highlight" or "/Cost". Read in the
    // same callback as the frame, so that they match what was drawn.
    std::map<std::string, Region> regions;
    // Colours as set on the UI components, not measured from pixels; the expectations compare the
    // drawn pixels with them.
    std::map<std::string, Engine::Color> colours;
};

class StorePicture : public WindowGame
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        // A player with a few matches behind: one skin and one trail bought, coins for more.
        beforeRun = [](GameApp& app)
        {
            // Loading needs the car configuration, which the hook's GameApp supplies. Save comes
            // last so that the stored profile has all the changes.
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            player->CarEventIsStarted = true;
            player->SetSoftMoney(500);
            // Owning and wearing are separate fields, so the skin is set in both, as is the trail
            // below. The expectations count on Skin_Sprout being worn and Skin_Tangerine staying
            // locked.
            player->OpenSkins.push_back("Skin_Sprout");
            player->Skin = "Skin_Sprout";
            player->OpenTrails.push_back("Trail_Sparks");
            player->Trail = "Trail_Sparks";
            player->Save();
        };
        // Has to cover the frames before the menu appears plus the 760 menu frames of the script,
        // which leaves 740 for loading.
        options.frames = 1500;
    }

    // Usable only while the menu screen exists; the script calls it after MenuShown has held.
    static Tarvik::UI::StoreView& Store()
    {
        return *Tarvik::UI::Common::ScreenController::Instance()
                    ->GetScreen<Tarvik::UI::MenuScreen>()
                    ->Store();
    }
    static void Keep(Look& look, const std::string& key, const Engine::SceneObject& element)
    {
        // Turns the element's bounds into plain numbers at once, so they outlive the element.
        look.regions[key] = ToRegion(ElementBounds(element));
    }
    static void KeepColour(Look& look, const std::string& key, const std::string& path)
    {
        look.colours[key] = FindElement(path)->GetComponent<Engine::UI::Image>()->Color();
    }
    static void KeepTabs(Look& look)
    {
        // All three tabs are kept for each picture, since the colour of a tab depends on which one
        // is open.
        for (const char* tab : {"SkinsTab", "PremiumTab", "TrailsTab"})
        {
            Keep(look, tab, *FindElement(TABS + tab + "/Background"));
            KeepColour(look, tab, TABS + tab + "/Background");
        }
    }
    // The name is a path below the cell, such as "Cost/Amount", and must exist there.
    static Engine::SceneObject& Part(const Tarvik::UI::Cell& cell, const char* name)
    {
        return cell.GetSceneObject().GetTransform().Find(name)->GetSceneObject();
    }
    static void Save(const std::string& name, const Engine::Image& image)
    {
        Engine::WritePng(name, image);
        if (const char* dir = std::getenv("SD_PICTURE_DIR"))
        {
            Engine::WritePng(std::filesystem::path(dir) / name, image);
        }
    }
};

TEST_F(StorePicture, EachTabShowsItsCellsWithPicturesPricesAndTheSelection)
{
    Look menu, skins, premium, trails, settings;
    int menuFrames = 0;
    // A click takes two frames: with at = 22 the pointer goes down on frame 22 and up on frame 23.
    // The element is looked up on those two frames only, so it need not exist earlier.
    auto click = [](const std::string& path, int frame, int at)
    {
        if (frame == at || frame == at + 1)
        {
            ClickElement(*FindElement(path), frame == at);
        }
    };
    ASSERT_EQ(Run(
                  [&](GameApp&, const DrawnFrame&)
                  {
                      if (!MenuShown())
                      {
                          return;
                      }
                      // Counts menu frames only, so a slow or quick loading does not shift the
                      // script.
                      const int f = ++menuFrames;
                      if (f == 20)
                      {
                          menu.frame = ReadFrame();
                          Keep(menu, "level", *FindElement(MENU + "LevelsPanel/CurrentLevelImage"));
                      }
                      click(MENU + "StoreButton", f, 22);
                      // The store button was released on frame 23, which leaves 177 frames for the
                      // view to reach the store before the picture is taken.
                      if (f == 200)
                      {
                          skins.frame = ReadFrame();
                          KeepTabs(skins);
                          const auto& cells = Store().SkinsView()->SkinCells();
                          for (Tarvik::UI::ShopSkinCell* cell : cells)
                          {
                              Keep(skins, cell->ProductId(), Part(*cell, "Picture"));
                          }
                          for (const char* skin : {"Skin_Sprout", "Skin_Tangerine"})
                          {
                              // The result is dereferenced directly, so both skins must be among
                              // the cells.
                              auto* cell = *std::find_if(cells.begin(), cells.end(),
                                                         [&](auto* c) { return c->ProductId() == skin; });
                              Keep(skins, std::string(skin) + "/Highlight", Part(*cell, "Highlight"));
                              Keep(skins, std::string(skin) + "/Cost", Part(*cell, "Cost/Amount"));
                          }
                      }
                      click(TABS + "PremiumTab", f, 202);
                      if (f == 300)
                      {
                          premium.frame = ReadFrame();
                          KeepTabs(premium);
                          Keep(premium, "car", Part(*Store().PremiumSkinsView()->Cells().front(), "Picture"));
                      }
                      click(TABS + "TrailsTab", f, 302);
                      if (f == 420)
                      {
                          trails.frame = ReadFrame();
                          KeepTabs(trails);
                          for (Tarvik::UI::ShopTrailCell* cell : Store().TrailsView()->TrailCells())
                          {
                              Keep(trails, cell->ProductId(), Part(*cell, "Picture"));
                          }
                      }
                      click(MENU + "StoreView/GeneralElements/CloseButton", f, 520);
                      click(MENU + "SettingButton", f, 700);
                      if (f == 760)
                      {
                          settings.frame = ReadFrame();
                          auto popups = Tarvik::UI::Common::ScreenController::Instance()->OpenPopups();
                          // On failure this returns from the callback alone, not from the test,
                          // which is why the callback returns void.
                          ASSERT_EQ(popups.size(), 1u);
                          Engine::Transform& popup = popups.front()->GetTransform();
                          Keep(settings, "toggle",
                               popup.Find("Dialog/SoundRow/SoundToggle")->GetSceneObject());
                          settings.colours["on"] = popup.Find("Dialog/SoundRow/SoundToggle/Check")
                                                       ->GetSceneObject()
                                                       .GetComponent<Engine::UI::Image>()
                                                       ->Color();
                          CloseWindow();
                      }
                  }),
              0);
    // The settings picture is the last one taken, so if it exists the script also passed the
    // frames of the four others.
    ASSERT_FALSE(settings.frame.rgba.empty()) << "the script reached the settings popup";
    Save("menu-level.png", menu.frame);
    Save("store-skins.png", skins.frame);
    Save("store-premium.png", premium.frame);
    Save("store-trails.png", trails.frame);
    Save("store-settings.png", settings.frame);

    // The level block's tile is a meadow, not a plain square.
    EXPECT_GT(Share(menu.frame, menu.regions["level"], ShadeOf({0.36f, 0.72f, 0.34f, 1}, 0.15f)), 0.08)
        << "green hills";
    EXPECT_GT(Share(menu.frame, menu.regions["level"], ShadeOf({0.55f, 0.82f, 1.0f, 1}, 0.15f)), 0.08)
        << "sky";

    // The chosen tab stands out, in its own colour, from the others.
    const struct
    {
        const char* name;
        Look* look;
    } tabs[] = {{"SkinsTab", &skins}, {"PremiumTab", &premium}, {"TrailsTab", &trails}};
    for (const auto& shown : tabs)
    {
        // Nine pairs, three open tabs by three drawn ones. Every pair checks that the tab is
        // painted in its component's colour; the six pairs of different tabs also check that the
        // colours differ.
        for (const auto& other : tabs)
        {
            const Engine::Color colour = shown.look->colours[other.name];
            const double share = Share(shown.look->frame, shown.look->regions[other.name], Near(colour, 30));
            EXPECT_GT(share, 0.4) << other.name << " drawn in its colour while " << shown.name << " is open";
            if (other.name != shown.name)
            {
                EXPECT_NE(colour, shown.look->colours[shown.name]) << other.name << " looks unselected";
            }
        }
    }

    // Every cell shows its item: the pictures of two skins differ, and so do those of two trails.
    const Pixel cellBackground{0x24, 0x30, 0x5E};
    for (const char* skin : {"Skin_Pebble", "Skin_Sprout", "Skin_Tangerine"})
    {
        // A picture area that is 90% or more cell background, here {36, 48, 94}, would mean that
        // no item was drawn in it.
        EXPECT_LT(Share(skins.frame, skins.regions[skin],
                        Near({0x24 / 255.0f, 0x30 / 255.0f, 0x5E / 255.0f, 1}, 12)),
                  0.9)
            << skin << " is drawn";
    }
    // Comparing mean colours does not need the two regions to have the same size or to line up
    // pixel by pixel.
    EXPECT_GT(Distance(Mean(skins.frame, skins.regions["Skin_Pebble"]),
                       Mean(skins.frame, skins.regions["Skin_Sprout"])),
              25)
        << "two skins, two pictures";
    EXPECT_GT(Distance(Mean(trails.frame, trails.regions["Trail_Sparks"]),
                       Mean(trails.frame, trails.regions["Trail_Bubbles"])),
              30)
        << "two trails, two pictures";
    // Only the first premium cell was kept, so its picture is compared with the background instead
    // of with another car.
    EXPECT_GT(Distance(Mean(premium.frame, premium.regions["car"]), cellBackground), 30) << "a premium car";

    // The worn skin's cell is highlighted, a locked one is not and shows its price.
    const Engine::Color gold{1.0f, 0.847f, 0.29f, 1};
    Region ring = skins.regions["Skin_Sprout/Highlight"];
    // Narrows the copy to the top 2% of the highlight, where only its rim lies: from top 0.40 and
    // bottom 0.60 the strip ends at 0.404.
    ring.bottom = ring.top + (ring.bottom - ring.top) * 0.02f;
    EXPECT_GT(Share(skins.frame, ring, Near(gold, 40)), 0.5) << "the selected cell's golden rim";
    // The same strip on a cell that is not selected, to show that the gold comes from the
    // selection and not from the cell itself.
    Region noRing = skins.regions["Skin_Tangerine/Highlight"];
    noRing.bottom = noRing.top + (noRing.bottom - noRing.top) * 0.02f;
    EXPECT_LT(Share(skins.frame, noRing, Near(gold, 40)), 0.1);
    // The share asked for is small because the figures of a price fill only part of their text
    // box.
    EXPECT_GT(Share(skins.frame, skins.regions["Skin_Tangerine/Cost"], Near(gold, 60)), 0.03) << "the price";

    EXPECT_GT(Share(settings.frame, settings.regions["toggle"], Near(settings.colours["on"])), 0.4)
        << "the sound switch is on";
}

} // namespace
} // namespace App::Testing
