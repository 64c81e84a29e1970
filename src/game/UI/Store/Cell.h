#pragma once
// The cells of the store's tabs. A cell is a button with a highlight (shown while it is the selected cell)
// and a lock (shown while the player does not own its item); ShopCell adds the item's model standing in the
// cell, whose look the cell's picture shows. Clicks are attached only while the cell is enabled.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/BaseView.h"
#include "game/UI/Common/ObjectLink.h"

#include <string>

namespace Engine
{
class SceneObject;
}
namespace Engine::UI
{
class Button;
class Image;
} // namespace Engine::UI
namespace Tarvik::Core
{
class CarView;
}

namespace Tarvik::UI
{

/// What the template of any cell sets.
struct CellFields
{
    Engine::Ref<Engine::SceneObject> highlighting; ///< shown while the cell is selected
    Common::ObjectLink<Engine::UI::Button> button; ///< the cell's button
    Engine::Ref<Engine::SceneObject> lockedImage;  ///< shown while the item is not owned
    Common::ObjectLink<Engine::UI::Image> picture; ///< what shows the item
    Engine::Ref<Engine::SceneObject> nameLabel;    ///< optional label with the item's name
};

/// The base of every cell.
class Cell : public Common::BaseView
{
public:
    /// The product the cell sells: the template name of its skin or trail.
    virtual const std::string& ProductId() const { return productId; }
    virtual void SetProductId(std::string value) { productId = std::move(value); }
    /// Shows or hides the highlight.
    void Highlight(bool on);
    /// True while the highlight is shown.
    bool IsHighlighted() const;
    /// The cell's button, or null.
    Engine::UI::Button* Button() const;
    /// True while the lock is shown.
    bool IsLocked() const;

protected:
    explicit Cell(CellFields fields) : fields(std::move(fields)) {}
    /// Creation: registers ButtonOnClick on the button.
    void Awake() override;
    /// The button was clicked.
    virtual void ButtonOnClick() = 0;
    /// Shows or hides the lock.
    void SetLocked(bool locked);
    /// Writes the item's name under the picture, when the cell has a label.
    void SetName(const std::string& name);

    CellFields fields;

private:
    std::string productId;
};

/// What the template of a cell with a model sets, beyond CellFields.
struct ShopCellFields
{
    Engine::Ref<Engine::SceneObject> skinHolder; ///< where the model stands
    int uiLayer = 5;                             ///< layer of the model and its children
};

/// A cell showing a car model.
class ShopCell : public Cell
{
public:
    /// Raised by a click once the cell holds a model: the cell and the model.
    Engine::Event<ShopCell&, Core::CarView&> OnCellClick;
    /// The model standing in the cell, or null before SetVisual.
    Core::CarView* CarModel() const;

protected:
    ShopCell(CellFields fields, ShopCellFields shop) : Cell(std::move(fields)), shop(std::move(shop)) {}
    void ButtonOnClick() override;
    /// Instantiates the skin template under the holder on the interface layer, once; the picture takes the
    /// body's colour. The model's own renderers stay hidden: the world camera must not draw it.
    void MakeModel(const std::string& skinTemplate);

    ShopCellFields shop;

private:
    Engine::Ref<Engine::SceneObject> carModel;
};

} // namespace Tarvik::UI
