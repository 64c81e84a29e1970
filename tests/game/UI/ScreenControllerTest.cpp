/*
 * Exercises the screen controller in two settings: switching screens on the shipped interface, and
 * opening and closing popups on a small root built from JSON texts. Each fixture loads its
 * templates, builds the root from them and keeps a pointer to the controller. The tests then call
 * the controller directly or send touches and keys, and advance the scene frame by frame. Lists
 * such as the open popups change at once, while a closed popup's object lives on until its
 * animation has run, so many checks need a Run first.
 */
#include "UiTestScene.h"

#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/templates/ComponentTypes.h"
#include "game/UI/Common/PopupTemplateFields.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/TotalCoins.h"

namespace Tarvik::UI::Testing
{
namespace
{

using Common::BasePopup;
using Common::ScreenController;

/// Counts the enable and disable steps of the object it sits on.
struct EnableCounter : Engine::Component
{
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Like the two popup classes below, it adds nothing to BasePopup: only its type matters, because
// ShowPopup is told which popup to show by class alone.
class NoticePopup : public BasePopup
{
public:
    explicit NoticePopup(Common::PopupLinks links) : BasePopup(std::move(links)) {}
};
class QuestionPopup : public BasePopup
{
public:
    explicit QuestionPopup(Common::PopupLinks links) : BasePopup(std::move(links)) {}
};
// Used by the BrokenNotice template, whose close area path leads to an object without a Button, so
// showing it fails.
class UnlistedPopup : public BasePopup
{
public:
    explicit UnlistedPopup(Common::PopupLinks links) : BasePopup(std::move(links)) {}
};
// No object in the interface carries this class, which lets the tests compare a lookup that finds
// nothing with a request to show it.
class UnlistedScreen : public Common::BaseScreen
{
};

// Makes a kind name usable in template texts. The first callback reads the link paths from the
// JSON fields. The second runs for an instance, where the paths can be turned into links to its
// own objects, and adds T with them. T therefore needs a constructor that takes PopupLinks.
template <typename T> void RegisterPopupKind(const std::string& kind)
{
    Engine::ComponentTypes::Register<Common::PopupLinkPaths>(
        kind,
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return Common::ReadPopupLinkPaths(fields); },
        [](Engine::SceneObject& object, const Common::PopupLinkPaths& paths,
           Engine::InstantiateContext& context)
        { object.AddComponent<T>(Common::MakePopupLinks(paths, context)); });
}

/// A popup template: a darkened close area, a dialog with a close button, and a 0.25 s show animation.
std::string PopupTemplate(const std::string& name, const std::string& kind,
                          const std::string& closeArea = "CloseArea")
{
    // The arguments are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes. The Show state runs backwards when IsOpen is false, so closing a fully open
    // popup takes the same 0.25 s as opening it. The tests wait 0.4 s, or 20 frames, to be past
    // either.
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "RectTransform", "stretch": true }, { "type": "CanvasGroup" },
        { "type": "Animator", "states": [ { "name": "Show", "reverseWhenFalse": "IsOpen",
            "tracks": [ { "property": "Scale", "from": 0.6, "to": 1, "duration": 0.25, "ease": "Linear" },
                        { "property": "Alpha", "from": 0, "to": 1, "duration": 0.2, "ease": "Linear" } ],
            "events": [ { "time": 0, "name": "OnStartShowAnimationEvent" } ] } ] },
        { "type": ")" +
           kind + R"(", "closeButton": "Dialog/CloseButton", "closeAreaButton": ")" + closeArea + R"(" } ],
      "children": [
        { "name": "CloseArea", "components": [ { "type": "RectTransform", "stretch": true },
            { "type": "Image", "color": "#00000080" }, { "type": "Button" } ] },
        { "name": "Dialog",
          "components": [ { "type": "RectTransform", "sizeDelta": [700, 700] }, { "type": "Image" } ],
          "children": [ { "name": "CloseButton", "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
              "sizeDelta": [140, 140] },
            { "type": "Image" }, { "type": "Button" } ] } ] } ] })";
}

// The prefab list holds template names, not kind names, so each entry must match the name of a
// template loaded along with this root.
const std::string POPUP_ROOT = R"({ "name": "PopupRoot", "components": [
    { "type": "Canvas" }, { "type": "PointerRouter" },
    { "type": "ScreenController", "popupPrefabs": ["Notice", "Question", "BrokenNotice"] } ] })";

class ScreenSwitching : public UiTestScene
{
protected:
    ScreenSwitching()
    {
        // The templates go in first, because BuildInterface instantiates the root from them.
        LoadTemplates();
        controller = &BuildInterface();
        // A profile past its first menu: no car event introduction covers the screens.
        meta.player.CarEventIsStarted = true;
    }
    // ActiveSelf reads the screen's own switch, whatever the state of its parents.
    bool Shown(const std::string& screen) const { return Object("Screens/" + screen).ActiveSelf(); }
    MenuScreen& ShowMenu()
    {
        MenuScreen& menu = controller->ShowScreen<MenuScreen>();
        const Configuration::LevelInfo level{"Meadow", "MeadowIcon"};
        // Setup comes after ShowScreen, so it runs on a screen that is already active. One level
        // serves for both level arguments.
        menu.Setup(meta, *config, nullptr, level, level, meta.player);
        return menu;
    }

    ScreenController* controller = nullptr;
};

TEST_F(ScreenSwitching, EveryScreenStartsHiddenAndOneIsCurrentAtATime)
{
    for (const char* screen : {"LoadingScreen", "MenuScreen", "GameScreen", "TutorialScreen", "FinalScreen"})
    {
        EXPECT_FALSE(Shown(screen)) << screen;
    }
    EXPECT_EQ(controller->CurrentScreen(), nullptr);
    ASSERT_NE(controller->Canvas(), nullptr);
    display.SetForTests({540, 960}, 480, {0, 0, 540, 960});
    // The canvas takes up the new display size during a frame, so one has to pass before the
    // check.
    Step();
    EXPECT_EQ(controller->Canvas()->ScreenSize(), Engine::Vec2(540, 960)) << "the canvas follows the display";
    ASSERT_NE(controller->UICamera(), nullptr);
    EXPECT_TRUE(controller->UICamera()->GetSceneObject().ActiveSelf()) << "the debug options switch it off";
    EXPECT_TRUE(controller->UICamera()->InterfaceOnly()) << "it never takes the scene's place";

    controller->ShowScreen<LoadingScreen>();
    MenuScreen& menu = controller->ShowScreen<MenuScreen>();
    EXPECT_EQ(controller->CurrentScreen(), &menu);
    EXPECT_TRUE(Shown("MenuScreen"));
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(controller->GetScreen<FinalScreen>(),
              Object("Screens/FinalScreen").GetComponent<FinalScreen>());
    EXPECT_FALSE(Shown("FinalScreen")) << "GetScreen only looks the screen up";
    // Looking up an absent class gives null, whereas ShowScreen throws for it.
    EXPECT_EQ(controller->GetScreen<UnlistedScreen>(), nullptr);
}

TEST_F(ScreenSwitching, ShowingTheCurrentScreenAgainKeepsItLiveAndRunsSetupAgain)
{
    MenuScreen& first = ShowMenu();
    // Added while the menu is live, so the counter gets one enable of its own. Hiding and showing
    // the menu again would make that one disable and two enables.
    auto& counter = first.GetSceneObject().AddComponent<EnableCounter>();
    meta.player.SetSoftMoney(250);

    MenuScreen& again = ShowMenu();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(counter.disables, 0) << "no disable/enable pair";
    EXPECT_EQ(counter.enables, 1) << "only its own first enable";
    EXPECT_EQ(TextAt("Screens/MenuScreen/TotalCoins/Amount"), "250")
        << "the second Setup ran on the live screen";

    Press(Object("Screens/MenuScreen/PlayButton"));
    // The whole list is compared: if the second Setup had added another listener, one press would
    // record StartGame twice.
    EXPECT_EQ(meta.calls, std::vector<std::string>{"StartGame"}) << "the play button is wired once";
    EXPECT_TRUE(PlayedClip("click"));
}

TEST_F(ScreenSwitching, AHiddenScreenIgnoresClicksAndIsWiredAgainWhenShown)
{
    ShowMenu();
    // The point is taken while the menu is still shown, so the later touch lands exactly where the
    // button was.
    const Engine::Vec2 play = ScreenPoint(Object("Screens/MenuScreen/PlayButton"));
    controller->ShowScreen<LoadingScreen>();
    input.BeginFrame();
    scripted.PointerDown(play);
    scene.Frame(FRAME);
    input.BeginFrame();
    scripted.PointerUp(play);
    scene.Frame(FRAME);
    EXPECT_TRUE(meta.calls.empty());

    ShowMenu();
    Press(Object("Screens/MenuScreen/PlayButton"));
    // One entry also shows that hiding removed the first wiring, as a leftover listener would add
    // a second.
    EXPECT_EQ(meta.calls, std::vector<std::string>{"StartGame"});
}

TEST_F(ScreenSwitching, HoldingKeyUHidesTheCurrentScreen)
{
    ShowMenu();
    input.BeginFrame();
    scripted.KeyDown(Engine::Key::U);
    // No KeyUp follows, so U stays held through the frames below until it is released explicitly.
    scene.Frame(FRAME);
    EXPECT_EQ(controller->CurrentScreen(), nullptr);
    EXPECT_FALSE(Shown("MenuScreen"));

    // ShowScreen works while the key is held. The screen is hidden only by the next frame, which
    // is why the first check comes before Step.
    controller->ShowScreen<FinalScreen>();
    EXPECT_TRUE(Shown("FinalScreen")) << "shown while nothing was current";
    Step();
    EXPECT_EQ(controller->CurrentScreen(), nullptr) << "still held: hidden again";
    scripted.KeyUp(Engine::Key::U);
    controller->ShowScreen<FinalScreen>();
    // With the key up, a frame leaves the screen alone.
    Step();
    EXPECT_TRUE(Shown("FinalScreen"));
}

TEST_F(ScreenSwitching, AScreenClassWithoutAScreenIsASceneError)
{
    ShowMenu();
    EXPECT_THROW(controller->ShowScreen<UnlistedScreen>(), std::invalid_argument);
    // The failed call still drops the menu, so a caller that catches the exception is left with no
    // current screen.
    EXPECT_EQ(controller->CurrentScreen(), nullptr);
}

class Popups : public UiTestScene
{
protected:
    Popups()
    {
        // The kinds must be registered before LoadTemplates, because the popup texts refer to them
        // by name.
        RegisterPopupKind<NoticePopup>("NoticePopup");
        RegisterPopupKind<QuestionPopup>("QuestionPopup");
        // BrokenNotice gets "Dialog" as its close area. That object exists but has only a
        // RectTransform and an Image, no Button.
        LoadTemplates({PopupTemplate("Notice", "NoticePopup"), PopupTemplate("Question", "QuestionPopup"),
                       PopupTemplate("BrokenNotice", "UnlistedPopupKind", "Dialog"), POPUP_ROOT});
        controller = &BuildInterface("PopupRoot");
    }
    // GoogleTest runs this once, before the first fixture of the suite is constructed, so the kind
    // is known when the BrokenNotice text is loaded.
    static void SetUpTestSuite() { RegisterPopupKind<UnlistedPopup>("UnlistedPopupKind"); }

    ScreenController* controller = nullptr;
};

TEST_F(Popups, TwoPopupsOfOneClassAreIndependent)
{
    NoticePopup& first = controller->ShowPopup<NoticePopup>();
    NoticePopup& second = controller->ShowPopup<NoticePopup>();
    QuestionPopup& question = controller->ShowPopup<QuestionPopup>();
    EXPECT_NE(&first, &second);
    // The list keeps the order of opening and holds each instance separately, even for two popups
    // of one class.
    EXPECT_EQ(controller->OpenPopups(), (std::vector<BasePopup*>{&first, &second, &question}));
    EXPECT_TRUE(first.IsShow() && second.IsShow());
    EXPECT_EQ(&first.GetTransform().Parent()->GetSceneObject(), &controller->GetSceneObject());

    Run(0.4f);
    first.ClosePopup();
    // Removal goes by instance and happens within ClosePopup, before another frame runs.
    EXPECT_EQ(controller->OpenPopups(), (std::vector<BasePopup*>{&second, &question}));
    EXPECT_TRUE(second.IsShow());
}

TEST_F(Popups, HideAllClosesTheLastFirstAndEmptiesTheListAtOnce)
{
    std::vector<BasePopup*> shown = {&controller->ShowPopup<NoticePopup>(),
                                     &controller->ShowPopup<QuestionPopup>(),
                                     &controller->ShowPopup<NoticePopup>()};
    std::vector<BasePopup*> closed;
    // A Ref turns false once its popup is destroyed. The raw pointers could not show that, and are
    // only compared as addresses.
    std::vector<Engine::Ref<BasePopup>> handles;
    for (BasePopup* popup : shown)
    {
        popup->Closed.Add([&closed](BasePopup& p) { closed.push_back(&p); });
        handles.emplace_back(popup);
    }
    Run(0.4f);

    controller->HideAllPopups();
    // Closed is raised inside HideAllPopups, so the order is complete before any frame runs.
    EXPECT_EQ(closed, (std::vector<BasePopup*>{shown[2], shown[1], shown[0]}));
    EXPECT_TRUE(controller->OpenPopups().empty());
    // One frame is 0.02 s, well short of the 0.25 s close animation.
    Step();
    for (const auto& handle : handles)
    {
        EXPECT_TRUE(handle) << "visible until its close animation ends";
    }
    Run(0.4f);
    for (const auto& handle : handles)
    {
        EXPECT_FALSE(handle);
    }
}

TEST_F(Popups, APopupClosedInTheFrameItOpenedStillGoes)
{
    const Engine::Ref<BasePopup> popup(&controller->ShowPopup<NoticePopup>());
    controller->HideAllPopups();
    // No frame has run since the popup opened, so there is no animation to play back. It must be
    // gone within 0.1 s, less than a full close would take.
    Run(0.1f);
    EXPECT_FALSE(popup);
}

TEST_F(Popups, OnlyTheCloseButtonsPlayTheClickSound)
{
    // The close by code comes first because PlayedClip looks back over the whole test: a click
    // from a button press would still be counted here.
    const Engine::Ref<BasePopup> byCode(&controller->ShowPopup<NoticePopup>());
    Run(0.4f);
    byCode->ClosePopup();
    Run(0.4f);
    EXPECT_FALSE(byCode);
    EXPECT_FALSE(PlayedClip("click"));

    for (const char* target : {"CloseButton", "CloseArea"})
    {
        BasePopup& popup = controller->ShowPopup<QuestionPopup>();
        // After the Run below the popup is destroyed and the reference must not be used, so its
        // end is checked through this handle.
        const Engine::Ref<BasePopup> handle(&popup);
        Run(0.4f);
        const bool closeButton = std::string(target) == "CloseButton";
        PressAt(closeButton ? ScreenPoint(popup.GetTransform().Find("Dialog/CloseButton")->GetSceneObject())
                            : Engine::Vec2(40, 1880)); // the darkened area, clear of the dialog
        EXPECT_TRUE(controller->OpenPopups().empty()) << target;
        EXPECT_TRUE(PlayedClip("click")) << target;
        Run(0.4f);
        EXPECT_FALSE(handle) << target;
    }
}

TEST_F(Popups, PopupFailuresNameTheSceneError)
{
    // Two kinds of failure are told apart: a listed popup whose links cannot be resolved gives
    // invalid_argument, while a class without any listed template gives out_of_range.
    EXPECT_THROW(controller->ShowPopup<UnlistedPopup>(), std::invalid_argument)
        << "its template lacks a close button";
    struct Missing : BasePopup
    {
        Missing() : BasePopup({}) {}
    };
    EXPECT_THROW(controller->ShowPopup<Missing>(), std::out_of_range);
}

} // namespace
} // namespace Tarvik::UI::Testing
