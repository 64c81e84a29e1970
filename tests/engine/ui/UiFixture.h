#pragma once
// A scene with one canvas, and helpers that build elements and press them with scripted pointer events.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Engine::UI
{
/// Prints rectangles in test failures.
inline void PrintTo(const Rect& rect, std::ostream* os)
{
    *os << "{min (" << rect.min.x << ", " << rect.min.y << "), size (" << rect.size.x << ", " << rect.size.y
        << ")}";
}
} // namespace Engine::UI

namespace Engine::UI::Testing
{

/// A 1080 x 1920 canvas shown on a 540 x 960 screen (scale 0.5), so screen and canvas units differ.
class UiFixture : public ::testing::Test
{
protected:
    UiFixture() { canvas.SetScreenSize(540, 960); }

    /// An element under parent, placed by its bottom-left corner relative to the parent's (canvas units).
    RectTransform& Element(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size)
    {
        SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSizeDelta(size);
        return rect;
    }
    /// An element with a plain Image that catches the pointer.
    SceneObject& Panel(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size)
    {
        RectTransform& rect = Element(name, parent, min, size);
        rect.GetSceneObject().AddComponent<Image>();
        return rect.GetSceneObject();
    }
    /// A Panel carrying a widget component.
    template <typename T> T& Widget(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size)
    {
        return Panel(name, parent, min, size).AddComponent<T>();
    }

    /// The centre of an object's rectangle, canvas units.
    static Vec2 CenterOf(const Component& component)
    {
        return component.GetSceneObject().GetComponent<RectTransform>()->WorldRect().Center();
    }

    void Send(PointerAction action, Vec2 canvasPoint)
    {
        canvas.ProcessPointer({action, canvas.CanvasToScreen(canvasPoint)});
    }
    void Down(Vec2 canvasPoint) { Send(PointerAction::Down, canvasPoint); }
    void Move(Vec2 canvasPoint) { Send(PointerAction::Move, canvasPoint); }
    void Up(Vec2 canvasPoint) { Send(PointerAction::Up, canvasPoint); }
    /// Down and up at the centre of the component's rectangle.
    void Tap(const Component& component)
    {
        Down(CenterOf(component));
        Up(CenterOf(component));
    }

    Scene scene;
    SceneObject& root = scene.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
};

} // namespace Engine::UI::Testing
