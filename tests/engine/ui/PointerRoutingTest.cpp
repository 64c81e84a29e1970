/*
 * Checks which object hears a press, release, click or drag once the pointer lands on overlapping
 * elements, popups or several canvases. Recording components append each call to one log, so a
 * single comparison covers the receivers, the order and the absence of extra calls. A press picks
 * the topmost graphic and looks for handlers from there up through its ancestors, and the release
 * returns to the pressed object wherever the pointer is by then. Tests with several canvases send
 * events through the scene, while the others use the fixture's pointer helpers.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerRouter.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::UI::Testing
{
namespace
{

using Log = std::vector<std::string>;

// Writes "<tag>.Down", "<tag>.Up", "<tag>.Click" and the drag calls to a shared log.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler
{
    // The log is held by reference and shared, so calls to different recorders end up in one
    // sequence. It must outlive the calls made to this component.
    Recorder(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void OnPointerDown(const PointerEventData&) override { log.push_back(tag + ".Down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back(tag + ".Up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back(tag + ".Click"); }
    Log& log;
    std::string tag;
};

// Kept apart from the press recorder so that a test can put drag handling on a parent and press
// handling on its child.
struct DragRecorder : Component, IDragHandler
{
    DragRecorder(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void OnBeginDrag(const PointerEventData&) override { log.push_back(tag + ".BeginDrag"); }
    void OnDrag(const PointerEventData&) override { log.push_back(tag + ".Drag"); }
    void OnEndDrag(const PointerEventData&) override { log.push_back(tag + ".EndDrag"); }
    Log& log;
    std::string tag;
};

class PointerRoutingTest : public UiFixture
{
protected:
    Recorder& Target(const std::string& tag, SceneObject& parent, Vec2 min, Vec2 size)
    {
        // The tag serves twice, as the object's name and as the prefix of its log entries.
        return Widget<Recorder>(tag, parent, min, size, log, tag);
    }
    template <typename T, typename... Args>
    T& Widget(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size, Args&&... args)
    {
        // The component goes on a panel because the panel's Image is what the pointer hits; the
        // handler is then found on the same object.
        return Panel(name, parent, min, size).AddComponent<T>(std::forward<Args>(args)...);
    }
    Log log;
};

TEST_F(PointerRoutingTest, PressDownUpOverTheSameObjectClicks)
{
    Recorder& a = Target("A", root, {100, 100}, {200, 100});
    Tap(a);
    EXPECT_EQ(log, (Log{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(PointerRoutingTest, TopmostOfOverlappingElementsGetsThePointer)
{
    Target("Back", root, {0, 0}, {500, 500});
    Recorder& front = Target("Front", root, {100, 100}, {100, 100}); // a later sibling draws on top
    Recorder& child = Target("Child", front.GetSceneObject(), {60, 60}, {30, 30});

    // Front covers 100 to 200, so its centre is (150, 150), while the child starts at 160. The
    // point (400, 400) further down lies only in Back.
    Tap(front); // the centre of Front lies outside its child
    Tap(child);
    Down({400, 400});
    Up({400, 400});
    EXPECT_EQ(log, (Log{"Front.Down", "Front.Up", "Front.Click", "Child.Down", "Child.Up", "Child.Click",
                        "Back.Down", "Back.Up", "Back.Click"}));
}

TEST_F(PointerRoutingTest, HandlersAreFoundUpTheAncestorsOnEveryComponentOfThatObject)
{
    auto& button = Widget<Button>("Button", root, {100, 100}, {300, 120});
    // A second handler on the button's own object: both components must hear each event, not just
    // the first one found.
    button.GetSceneObject().AddComponent<Recorder>(log, "PressAnimation");
    Log buttonLog;
    button.PointerDown.Add([&] { buttonLog.push_back("Down"); });
    button.PointerUp.Add([&] { buttonLog.push_back("Up"); });
    button.Click.Add([&] { buttonLog.push_back("Click"); });
    SceneObject& label = Panel("Label", button.GetSceneObject(), {20, 20}, {260, 80}); // no handlers

    // The tap lands on the label's image, which has no handlers, so the events climb to the button
    // above it.
    Tap(*label.GetComponent<Image>());
    EXPECT_EQ(buttonLog, (Log{"Down", "Up", "Click"}));
    EXPECT_EQ(log, (Log{"PressAnimation.Down", "PressAnimation.Up", "PressAnimation.Click"}));
}

TEST_F(PointerRoutingTest, ReleaseOutsideGoesToThePressedObjectWithoutAClick)
{
    Recorder& a = Target("A", root, {100, 100}, {200, 100});
    Recorder& b = Target("B", root, {500, 100}, {200, 100});
    Down(CenterOf(a));
    // The release is delivered to A, the object that took the press, even though nothing lies
    // under the point. A click needs the release to be over the pressed object as well.
    Up({50, 1500}); // over nothing
    Down(CenterOf(a));
    // B logs nothing at all: a release without a press of its own is not sent to it.
    Up(CenterOf(b)); // over another target
    EXPECT_EQ(log, (Log{"A.Down", "A.Up", "A.Down", "A.Up"}));
}

TEST_F(PointerRoutingTest, PopupAboveAScreenTakesThePointer)
{
    SceneObject& screen = scene.CreateObject("Screen", &root.GetTransform());
    Recorder& play = Target("Play", screen, {400, 800}, {280, 120});
    SceneObject& popup = scene.CreateObject("Popup", &root.GetTransform());
    // Created after the screen, so it is drawn above Play and takes the hit. Neither it nor its
    // ancestors have a handler, and the search does not go on to graphics underneath, so the first
    // tap leaves no entry.
    Panel("CloseArea", popup, {0, 0}, {1080, 1920}); // the dark backdrop, no handler of its own
    Recorder& ok = Target("Ok", popup, {400, 500}, {280, 120});

    Tap(play);
    Tap(ok);
    EXPECT_EQ(log, (Log{"Ok.Down", "Ok.Up", "Ok.Click"})) << "the screen under the popup hears nothing";

    log.clear();
    // An inactive popup takes its backdrop out of the hit test along with its button, which makes
    // Play reachable again.
    popup.SetActive(false);
    Tap(play);
    EXPECT_EQ(log, (Log{"Play.Down", "Play.Up", "Play.Click"}));
}

struct PassCase
{
    const char* name;
    // Changes the overlay in one way that should stop it from taking the pointer.
    std::function<void(SceneObject& overlay)> makePassable;
};

class PointerPassesThroughTest : public PointerRoutingTest, public ::testing::WithParamInterface<PassCase>
{
};

TEST_P(PointerPassesThroughTest, OverlayThatDoesNotBlockLetsThePointerThrough)
{
    Recorder& below = Target("Below", root, {100, 100}, {200, 100});
    // Covers the whole canvas and is drawn after Below, so without the change made next it would
    // swallow the tap.
    SceneObject& overlay = Panel("Overlay", root, {0, 0}, {1080, 1920});
    GetParam().makePassable(overlay);
    Tap(below);
    EXPECT_EQ(log, (Log{"Below.Down", "Below.Up", "Below.Click"}));
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, PointerPassesThroughTest,
    ::testing::Values(PassCase{"NotARaycastTarget",
                               [](SceneObject& o) { o.GetComponent<Image>()->SetRaycastTarget(false); }},
                      PassCase{"GroupDoesNotBlock", [](SceneObject& o)
                               { o.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
                      PassCase{"ImageDisabled",
                               [](SceneObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
                      PassCase{"ObjectInactive", [](SceneObject& o) { o.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, DragThatStartsOnAButtonReleasesItWithoutAClick)
{
    SceneObject& carousel = Panel("Carousel", root, {0, 500}, {1080, 600});
    carousel.AddComponent<DragRecorder>(log, "Carousel");
    Recorder& card = Target("Card", carousel, {300, 100}, {480, 400});

    const Vec2 start = CenterOf(card);
    // The card is at (300, 600) on the canvas and 480 x 400 in size, so the drag starts at (540,
    // 800).
    Down(start);
    Move(start + Vec2(4, 0)); // under the drag threshold (10 window units = 20 canvas units here)
    // Past the threshold the press turns into a drag: the card gets its Up first, and the
    // carousel, found among the card's ancestors, gets BeginDrag.
    Move(start + Vec2(200, 0));
    Move(start + Vec2(300, 0));
    Up(start + Vec2(-100, 0)); // back over the card: still no click
    // There is one Drag more than there are moves past the threshold, because the release at a new
    // position also reports a drag before EndDrag.
    EXPECT_EQ(log, (Log{"Card.Down", "Card.Up", "Carousel.BeginDrag", "Carousel.Drag", "Carousel.Drag",
                        "Carousel.Drag", "Carousel.EndDrag"}));
}

TEST_F(PointerRoutingTest, CancelReleasesWithoutAClick)
{
    Recorder& a = Target("A", root, {100, 100}, {200, 100});
    Down(CenterOf(a));
    // The pointer is still over A, so it is the cancel action and not the position that prevents
    // the click. Afterwards the canvas must not hold the pointer, or the next press would meet
    // stale state.
    Send(PointerAction::Cancel, CenterOf(a));
    EXPECT_EQ(log, (Log{"A.Down", "A.Up"}));
    EXPECT_FALSE(canvas.HoldsPointer());
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasTakesThePointerFirst)
{
    SceneObject& overlayRoot = scene.CreateObject("OverlayCanvas");
    auto& overlay = overlayRoot.AddComponent<Canvas>();
    // The same screen size as the main canvas, so that one screen point falls on both targets.
    overlay.SetScreenSize(540, 960);
    Recorder& below = Target("Main", root, {100, 100}, {200, 100});
    Target("Overlay", overlayRoot, {100, 100}, {200, 100});
    const Vec2 screenPoint = canvas.CanvasToScreen(CenterOf(below));

    canvas.SetSortingOrder(1); // main on top although the overlay canvas comes later
    RoutePointer(scene, {PointerAction::Down, screenPoint});
    RoutePointer(scene, {PointerAction::Up, screenPoint});
    overlay.SetSortingOrder(2);
    RoutePointer(scene, {PointerAction::Down, screenPoint});
    RoutePointer(scene, {PointerAction::Up, screenPoint});
    EXPECT_EQ(log,
              (Log{"Main.Down", "Main.Up", "Main.Click", "Overlay.Down", "Overlay.Up", "Overlay.Click"}));
}

TEST_F(PointerRoutingTest, AmongEqualSortingOrdersTheLaterCanvasInTheHierarchyTakesThePointer)
{
    Target("Main", root, {100, 100}, {200, 100});
    SceneObject& holder = scene.CreateObject("Holder");
    // Adds a canvas under the holder with a button at the same place as Main. The scene owns the
    // object, and the returned pointer lets the test reorder or deactivate it.
    const auto addCanvas = [&](const std::string& name)
    {
        SceneObject& object = scene.CreateObject(name, &holder.GetTransform());
        object.AddComponent<Canvas>().SetScreenSize(540, 960);
        Target(name + "Button", object, {100, 100}, {200, 100});
        return &object;
    };
    SceneObject* first = addCanvas("First");
    SceneObject* second = addCanvas("Second");
    // A canvas of another scene at the same place is never asked.
    Scene otherScene;
    SceneObject& otherRoot = otherScene.CreateObject("Other");
    otherRoot.AddComponent<Canvas>().SetScreenSize(540, 960);
    SceneObject& otherButton = otherScene.CreateObject("OtherButton", &otherRoot.GetTransform());
    // Stretched over its whole canvas, so if this scene were asked, its recorder would turn up in
    // the log.
    otherButton.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
    otherButton.AddComponent<Image>();
    otherButton.AddComponent<Recorder>(log, "Other");

    const Vec2 screenPoint = canvas.CanvasToScreen({200, 150});
    const auto tap = [&]
    {
        RoutePointer(scene, {PointerAction::Down, screenPoint});
        RoutePointer(scene, {PointerAction::Up, screenPoint});
    };
    // If canvases were ordered by when they were enabled, Main would now come last and win the
    // first tap.
    canvas.SetEnabled(false); // re-enabled canvases keep their place in the hierarchy order
    canvas.SetEnabled(true);
    tap();
    // Second moves in front of First among the holder's children, so First becomes the later
    // canvas. Deactivating First then hands the pointer back to Second, and deactivating the
    // holder removes both and leaves Main.
    second->GetTransform().SetAsFirstSibling();
    tap();
    first->SetActive(false);
    tap();
    holder.SetActive(false);
    tap();
    EXPECT_EQ(log, (Log{"SecondButton.Down", "SecondButton.Up", "SecondButton.Click", "FirstButton.Down",
                        "FirstButton.Up", "FirstButton.Click", "SecondButton.Down", "SecondButton.Up",
                        "SecondButton.Click", "Main.Down", "Main.Up", "Main.Click"}));
}

} // namespace
} // namespace Engine::UI::Testing
