/*
 * Tracks one current screen and a list of open popups in the order they were shown, and sends key
 * presses to the one on top. Screens already exist and are switched by activating their objects,
 * while popups are built from templates on request. A request names a C++ class but a template is
 * known only by its name, so the class is learnt from a trial instance and remembered. A popup
 * leaves the list through its Closed event; HideAllPopups also drops entries whose popup no longer
 * exists.
 */
#include "game/UI/Common/ScreenController.h"

#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/Common/TypeName.h"
#include "game/UI/Common/BackButton.h"
#include "game/UI/Common/DefaultButton.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tarvik::UI::Common
{

void ScreenController::Awake()
{
    // Both checks run here as well as in Update, so the canvas has the right size and visibility
    // before the first update.
    FollowDisplay();
    FollowInterfaceCamera();
}

void ScreenController::Update()
{
    FollowDisplay();
    FollowInterfaceCamera();
    const auto* input = GetScene().GetService<Engine::Input>();
    if (input != nullptr && input->GetKey(Engine::Key::U))
    {
        HideCurrentScreen();
    }
    // Closing is tested first, so when Escape and Return go down in the same frame only Escape
    // takes effect.
    if (input != nullptr &&
        (input->GetKeyDown(Engine::Key::Escape) || input->GetGamepadButtonDown(Engine::GamepadButton::B)))
    {
        if (!CloseTopPopup())
        {
            PressBackButton();
        }
    }
    else if (input != nullptr && (input->GetKeyDown(Engine::Key::Return) ||
                                  input->GetGamepadButtonDown(Engine::GamepadButton::A)))
    {
        PressDefaultButton();
    }
}

bool ScreenController::PressDefaultButton()
{
    // The topmost showing popup alone decides where to look. If it has no pressable default button
    // the result is false, and the screen beneath it is not tried.
    Engine::SceneObject* root = nullptr;
    for (auto it = openPopups.rbegin(); it != openPopups.rend() && root == nullptr; ++it)
    {
        BasePopup* popup = it->popup.Get();
        if (popup != nullptr && popup->IsShow())
        {
            root = &popup->GetSceneObject();
        }
    }
    if (root == nullptr && currentScreen.Get() != nullptr)
    {
        root = &currentScreen.Get()->GetSceneObject();
    }
    return root != nullptr && PressMarkedButton<DefaultButton>(*root);
}

bool ScreenController::PressBackButton()
{
    BaseScreen* screen = currentScreen.Get();
    return screen != nullptr && PressMarkedButton<BackButton>(screen->GetSceneObject());
}

template <typename Marker> bool ScreenController::PressMarkedButton(Engine::SceneObject& root)
{
    for (const Marker* mark : root.GetComponentsInChildren<Marker>())
    {
        Engine::UI::Button* button = mark->GetSceneObject().template GetComponent<Engine::UI::Button>();
        // Objects that are switched off, themselves or through a parent, are passed over, so
        // several marked buttons can share a root and the first usable one wins.
        if (button != nullptr && mark->GetSceneObject().ActiveInHierarchy() && button->IsInteractable())
        {
            // As a tap would: the press animation runs, then the click.
            button->PointerDown.Raise();
            button->PointerUp.Raise();
            button->Click.Raise();
            return true;
        }
    }
    return false;
}

bool ScreenController::CloseTopPopup()
{
    // The newest popup still showing is the one on top; one that is already closing is skipped.
    for (auto it = openPopups.rbegin(); it != openPopups.rend(); ++it)
    {
        BasePopup* popup = it->popup.Get();
        if (popup != nullptr && popup->IsShow())
        {
            // Goes through the close button's own handler rather than ClosePopup, so whatever the
            // popup does on that click happens for the key as well.
            popup->CloseButtonOnClick();
            return true;
        }
    }
    return false;
}

void ScreenController::FollowInterfaceCamera()
{
    // The interface camera draws the interface: with its object switched off the canvas neither draws
    // nor takes the pointer.
    Engine::Camera* camera = links.uiCamera.Get();
    Engine::UI::Canvas* canvas = links.canvas.Get();
    if (camera == nullptr || canvas == nullptr)
    {
        return;
    }
    const bool shown = camera->GetSceneObject().ActiveInHierarchy();
    // The canvas is touched only when the state changes, not on every frame.
    if (canvas->Enabled() != shown)
    {
        canvas->SetEnabled(shown);
    }
}

void ScreenController::FollowDisplay()
{
    const auto* display = GetScene().GetService<Engine::Display>();
    Engine::UI::Canvas* canvas = links.canvas.Get();
    if (display == nullptr || canvas == nullptr)
    {
        return;
    }
    const Engine::Vec2 size = display->Size();
    // An empty display size is ignored and the canvas keeps its last one; an unchanged size is not
    // set again.
    if (size.x > 0 && size.y > 0 && size != canvas->ScreenSize())
    {
        canvas->SetScreenSize(size.x, size.y);
    }
}

void ScreenController::HideCurrentScreen()
{
    if (BaseScreen* screen = currentScreen.Get())
    {
        HideScreen(*screen);
    }
    // Reset even when the screen object is already gone, so no stale link stays behind.
    currentScreen.Reset();
}

void ScreenController::HideScreen(BaseScreen& screen)
{
    screen.GetSceneObject().SetActive(false);
}

BaseScreen* ScreenController::FindScreen(const std::type_info& type) const
{
    for (const ObjectLink<BaseScreen>& link : links.screens)
    {
        BaseScreen* screen = link.Get();
        // The dynamic type must match exactly: a screen of a class derived from the requested one
        // is not found.
        if (screen != nullptr && typeid(*screen) == type)
        {
            return screen;
        }
    }
    return nullptr;
}

std::string ScreenController::ScreenClassName(const std::type_info& type)
{
    return Tarvik::Common::ShortTypeName(type);
}

// The index must be below the number of popup templates. The result is empty when the template's
// root object has no popup component.
std::optional<std::type_index> ScreenController::PopupClassOf(std::size_t index)
{
    // The first call makes one empty slot per template; later calls keep the size and so the
    // classes already learnt.
    popupClasses.resize(links.popupPrefabs.size());
    if (!popupClasses[index])
    {
        // A template names its components by kind, not by class. One instance built under an inactive
        // holder shows the class without waking anything; it is thrown away at the end of the frame.
        Engine::Scene& scene = GetScene();
        Engine::SceneObject& holder = scene.CreateObject("PopupClassProbe", &GetTransform());
        // The holder has to be inactive before the instance is built under it; otherwise the trial
        // popup would start up like a real one.
        holder.SetActive(false);
        Engine::SceneObject& probe = scene.Instantiate(links.popupPrefabs[index], &holder.GetTransform());
        if (const BasePopup* popup = probe.GetComponent<BasePopup>())
        {
            popupClasses[index] = std::type_index(typeid(*popup));
        }
        else
        {
            spdlog::error("[UI] The popup template '{}' has no popup component.", links.popupPrefabs[index]);
        }
        // The trial instance is a child of the holder and goes with it.
        scene.Destroy(holder);
    }
    return popupClasses[index];
}

std::optional<std::size_t> ScreenController::FindPopupIndex(const std::type_info& type)
{
    for (std::size_t i = 0; i < links.popupPrefabs.size(); ++i)
    {
        // Templates are tried in order and only up to the match. If each has a popup component, a
        // first request for the third one builds three trial instances and a repeated request
        // builds none. An empty result equals no class, so such a template is passed over.
        if (PopupClassOf(i) == std::type_index(type))
        {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t ScreenController::PopupIndex(const std::type_info& type)
{
    if (const std::optional<std::size_t> index = FindPopupIndex(type))
    {
        return *index;
    }
    throw std::out_of_range("ScreenController: no popup template of class " + ScreenClassName(type));
}

BasePopup& ScreenController::InstantiatePopup(std::size_t index)
{
    Engine::SceneObject& object = GetScene().Instantiate(links.popupPrefabs[index], &GetTransform());
    // The index has to come from FindPopupIndex, which returns only templates whose root object
    // was seen to hold a BasePopup; that is why the pointer is not checked.
    BasePopup& popup = *object.GetComponent<BasePopup>();
    const Engine::HandlerId handler = popup.Closed.Add([this](BasePopup& closed) { PopupOnClosed(closed); });
    // The handler's id is kept with the entry so that PopupOnClosed can unsubscribe exactly this
    // handler.
    openPopups.push_back({Engine::Ref<BasePopup>(popup), handler});
    return popup;
}

void ScreenController::PopupOnClosed(BasePopup& popup)
{
    const auto it = std::find_if(openPopups.begin(), openPopups.end(),
                                 [&popup](const OpenPopup& open) { return open.popup.Get() == &popup; });
    // A popup that is no longer in the list is ignored, so a repeated Closed event changes
    // nothing.
    if (it != openPopups.end())
    {
        popup.Closed.Remove(it->closedHandler);
        openPopups.erase(it);
    }
}

void ScreenController::HideAllPopups()
{
    // Each close removes its own entry, so the walk goes from the back by index.
    for (std::size_t i = openPopups.size(); i-- > 0;)
    {
        // One close can remove more than its own entry. If closing the last of three popups
        // empties the list, indexes 1 and 0 no longer exist and are skipped.
        if (i >= openPopups.size())
        {
            continue;
        }
        if (BasePopup* popup = openPopups[i].popup.Get())
        {
            popup->ClosePopup();
        }
        else
        {
            // The popup was destroyed without its entry being removed, so no Closed event will
            // clear it and it is dropped here.
            openPopups.erase(openPopups.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::vector<BasePopup*> ScreenController::OpenPopups() const
{
    std::vector<BasePopup*> result;
    for (const OpenPopup& open : openPopups)
    {
        // Entries whose popup no longer exists are left out, so the result can be shorter than the
        // list and holds no null pointers.
        if (BasePopup* popup = open.popup.Get())
        {
            result.push_back(popup);
        }
    }
    return result;
}

} // namespace Tarvik::UI::Common
