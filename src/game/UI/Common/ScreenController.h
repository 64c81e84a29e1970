#pragma once
// The one component that switches the screens and creates the popups. Frame phase: Update (key U held hides
// the current screen; Escape or a gamepad's east button closes the popup on top, or with none open presses
// the current screen's back button; Enter or its south button
// presses the default button of the popup on top or of the current screen; the canvas follows the display
// size, and shows only while the interface camera's object is on).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Common/Singleton.h"
#include "game/UI/Common/BasePopup.h"
#include "game/UI/Common/BaseScreen.h"
#include "game/UI/Common/ObjectLink.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Tarvik::UI::Common
{

/// What the scene gives the screen controller (template kind "ScreenController").
struct ScreenControllerLinks
{
    std::vector<ObjectLink<BaseScreen>> screens; ///< every screen, each inactive unless current
    std::vector<std::string> popupPrefabs;       ///< popup template names, one per popup class
    ObjectLink<Engine::UI::Canvas> canvas;       ///< the interface canvas
    ObjectLink<Engine::Camera> uiCamera;         ///< the camera that draws the interface
};

class ScreenController : public Tarvik::Common::Singleton<ScreenController>
{
public:
    /// The controller of these screens and popup templates; registers itself as the instance.
    explicit ScreenController(ScreenControllerLinks links) : links(std::move(links)) {}

    /// Makes the screen of class T current and visible and returns it. A current screen that already is a
    /// T stays as it is (no disable/enable pair). std::invalid_argument when no screen's class is exactly T.
    template <typename T> T& ShowScreen()
    {
        if (dynamic_cast<T*>(currentScreen.Get()) == nullptr)
        {
            HideCurrentScreen();
            currentScreen = FindScreen(typeid(T));
        }
        BaseScreen* screen = currentScreen.Get();
        if (screen == nullptr)
        {
            throw std::invalid_argument(std::string("ScreenController: no screen of class ") +
                                        ScreenClassName(typeid(T)));
        }
        screen->GetSceneObject().SetActive(true);
        return static_cast<T&>(*screen);
    }

    /// The screen whose class is exactly T, or null.
    template <typename T> T* GetScreen() const { return static_cast<T*>(FindScreen(typeid(T))); }

    /// Instantiates the first popup template whose popup class is exactly T under this object and returns
    /// the new, already shown popup; the caller then calls its Setup. std::out_of_range when no template
    /// holds a T.
    template <typename T> T& ShowPopup() { return static_cast<T&>(InstantiatePopup(PopupIndex(typeid(T)))); }
    /// As ShowPopup, but null when no template holds a T (a scene built without that popup).
    template <typename T> T* TryShowPopup()
    {
        const std::optional<std::size_t> index = FindPopupIndex(typeid(T));
        return index ? &static_cast<T&>(InstantiatePopup(*index)) : nullptr;
    }

    /// Hides the current screen; no screen is current afterwards.
    void HideCurrentScreen();
    /// Deactivates a screen's scene object.
    static void HideScreen(BaseScreen& screen);
    /// Closes every open popup, the last shown first.
    void HideAllPopups();
    /// Closes the popup on top as its close button would; false when no popup is showing.
    bool CloseTopPopup();
    /// Presses the first shown, interactable DefaultButton of the popup on top, or of the current screen
    /// when no popup shows; false when there is none.
    bool PressDefaultButton();
    /// Presses the first shown, interactable BackButton of the current screen; false when there is none.
    bool PressBackButton();

    /// The interface canvas, or null.
    Engine::UI::Canvas* Canvas() const { return links.canvas.Get(); }
    /// The interface camera, or null (the debug options switch its scene object on and off).
    Engine::Camera* UICamera() const { return links.uiCamera.Get(); }
    /// The screen now shown, or null.
    BaseScreen* CurrentScreen() const { return currentScreen.Get(); }
    /// The popups shown and not yet closed, in the order they were shown.
    std::vector<BasePopup*> OpenPopups() const;

protected:
    /// Awake: the canvas takes the display size, and shows while the interface camera is on.
    void Awake() override;
    /// Update: key U held hides the current screen; Escape or the gamepad's east button closes the popup on
    /// top (with none open, presses the screen's back button), Enter or its south button presses the default
    /// button; the canvas follows the display size, and shows only while the interface camera is on.
    void Update() override;

private:
    struct OpenPopup
    {
        Engine::Ref<BasePopup> popup;
        Engine::HandlerId closedHandler;
    };

    BaseScreen* FindScreen(const std::type_info& type) const;
    std::size_t PopupIndex(const std::type_info& type);
    std::optional<std::size_t> FindPopupIndex(const std::type_info& type);
    std::optional<std::type_index> PopupClassOf(std::size_t index);
    BasePopup& InstantiatePopup(std::size_t index);
    void PopupOnClosed(BasePopup& popup);
    template <typename Marker> static bool PressMarkedButton(Engine::SceneObject& root);
    void FollowDisplay();
    void FollowInterfaceCamera();
    static std::string ScreenClassName(const std::type_info& type);

    ScreenControllerLinks links;
    std::vector<std::optional<std::type_index>> popupClasses; ///< learnt per template, once
    std::vector<OpenPopup> openPopups;
    Engine::Ref<BaseScreen> currentScreen;
};

} // namespace Tarvik::UI::Common
