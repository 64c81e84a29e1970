#pragma once
// An interface element laid out twice: as its template places it on a portrait screen, and at another
// place while the screen is wider than tall (a phone turned on its side, a desktop window), so that what
// the portrait layout puts over the middle of the screen (the menu's PLAY button over the car) moves out
// of the way. The element follows the screen's shape every frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace Engine::UI
{
class Canvas;
}

namespace Tarvik::UI::Common
{

/// Where the element goes on a landscape screen; a value left out keeps the portrait one.
struct LandscapeRect
{
    std::optional<Engine::Vec2> anchorMin;        ///< 0..1 of the parent
    std::optional<Engine::Vec2> anchorMax;        ///< 0..1 of the parent
    std::optional<Engine::Vec2> pivot;            ///< 0..1 of the element
    std::optional<Engine::Vec2> anchoredPosition; ///< canvas units from the anchors
    std::optional<Engine::Vec2> sizeDelta;        ///< canvas units
    std::optional<float> scale; ///< times the portrait size, about the pivot (a tall panel fits)
};

/// The landscape layout (template kind "LandscapeLayout"), on an object with a RectTransform.
class LandscapeLayout : public Engine::Component
{
public:
    /// An element that moves to landscape on a screen wider than tall.
    explicit LandscapeLayout(LandscapeRect landscape) : landscape(landscape) {}

    /// The element is in its landscape place now.
    bool InLandscape() const { return inLandscape; }
    /// Puts the element in its landscape place (true) or its portrait place (false).
    void Apply(bool toLandscape);

protected:
    /// Awake: records the portrait place as the template set it.
    void Awake() override;
    /// OnEnable: takes the screen's current shape at once.
    void OnEnable() override;
    /// Update: follows the screen's shape.
    void Update() override;

private:
    struct Rect
    {
        Engine::Vec2 anchorMin{0.5f};
        Engine::Vec2 anchorMax{0.5f};
        Engine::Vec2 pivot{0.5f};
        Engine::Vec2 anchoredPosition{0.0f};
        Engine::Vec2 sizeDelta{0.0f};
        Engine::Vec3 scale{1.0f};
    };

    void Follow();

    // Found when the element is enabled: an element is not moved under another canvas while shown.
    const Engine::UI::Canvas* canvas = nullptr;
    LandscapeRect landscape;
    Rect portrait;
    bool recorded = false;
    bool inLandscape = false;
};

} // namespace Tarvik::UI::Common
