#pragma once
// A sprite, a vector picture or a plain coloured rectangle, optionally drawn only in part (progress bars,
// radial timers).

#include "engine/ui/Graphic.h"
#include "engine/ui/VectorPicture.h"

#include <memory>
#include <string>

namespace Engine::UI
{

/// How an Image covers its rectangle.
enum class ImageType
{
    Simple, ///< the whole rectangle
    Filled, ///< the part FillAmount() of it, by FillMethod()
};

/// Which way a Filled image grows.
enum class FillMethod
{
    Horizontal, ///< from the left or right edge
    Vertical,   ///< from the bottom or top edge
    Radial360,  ///< a pie sweep about the centre
};

/// Where a fill starts: Horizontal uses Left (any other value) or Right, Vertical uses Bottom (any other
/// value) or Top, Radial360 starts at the named edge's midpoint.
enum class FillOrigin
{
    Bottom,
    Right,
    Top,
    Left,
};

/// A sprite (by name; empty draws the plain colour) in the element's rectangle.
class Image : public Graphic
{
public:
    /// Sprite name as the renderer's atlas knows it; empty for a plain coloured rectangle.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }
    /// Whole rectangle or a filled part of it.
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    /// Which way a Filled image grows.
    UI::FillMethod FillMethod() const { return fillMethod; }
    void SetFillMethod(UI::FillMethod value) { fillMethod = value; }
    /// Where a Filled image starts.
    UI::FillOrigin FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(UI::FillOrigin value) { fillOrigin = value; }
    /// Direction of a radial sweep seen on screen.
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    /// Drawn fraction of a Filled image, 0..1 (values outside are clamped).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Keep the sprite's aspect ratio inside the rectangle (see FitToAspect).
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    /// A picture drawn instead of the sprite, always at its own aspect; null draws the sprite.
    const std::shared_ptr<const VectorPicture>& Picture() const { return picture; }
    void SetPicture(std::shared_ptr<const VectorPicture> value) { picture = std::move(value); }

    /// For a linear fill, the drawn part of WorldRect(); the whole WorldRect() otherwise.
    UI::Rect FilledRect() const;
    /// Where a radial sweep starts, degrees counter-clockwise from +x in canvas space (y up).
    float RadialStartDegrees() const;
    /// The radial sweep, degrees: FillAmount() x 360, negative when clockwise.
    float RadialSweepDegrees() const;
    /// The largest rectangle of the given aspect (width / height) centred in rect.
    static UI::Rect FitToAspect(const UI::Rect& rect, float aspect);

private:
    std::string sprite;
    ImageType type = ImageType::Simple;
    UI::FillMethod fillMethod = UI::FillMethod::Radial360;
    UI::FillOrigin fillOrigin = UI::FillOrigin::Bottom;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    std::shared_ptr<const VectorPicture> picture;
};

} // namespace Engine::UI
