#pragma once
// The base of the store's three tabs: a horizontally paged grid of cells. The cells are laid out page by
// page (shopCellsPerPage each), one dot per page shows where the player is, a swipe or a dot slides the
// strip of pages (a routine, one step per frame; taps and swipes wait for it), and the selected cell is
// highlighted and reported.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/UI/Common/BaseView.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class SceneObject;
}
namespace Engine::UI
{
class Image;
class RectTransform;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class ShopConfig;
}
namespace Tarvik::Core
{
class IGame;
class IMeta;
} // namespace Tarvik::Core

namespace Tarvik::UI
{

class Cell;

/// What the template of a tab sets.
struct StoreSectionFields
{
    Common::ObjectLink<Engine::UI::RectTransform> shopSectionRoot; ///< the strip of pages
    Common::ObjectLink<Engine::UI::RectTransform> dotsRoot;        ///< holder of the page dots
    std::string shopPage;                                          ///< template of one page
    std::string shopPageDot;                                       ///< template of one page dot
    int columns = 3;                                               ///< cells side by side on a page
    Engine::Vec2 cellSpacing{300.0f, 330.0f}; ///< distance between neighbouring cell centres, canvas units
    float topMargin = 20.0f;                  ///< from the page's top to the first row, canvas units
};

/// One group of cells: the cell template and how many cells it makes.
using CellGroup = std::pair<std::string, std::int32_t>;

class StoreSectionView : public Common::BaseView
{
public:
    /// Raised by SelectCell with the selected product.
    Engine::Event<const std::string&> OnCellSelected;

    /// The product the store's buy button would buy; none for the base.
    virtual const std::string& CurrentProduct() const;
    /// Shows the tab.
    virtual void Open();
    /// Hides the tab.
    virtual void Close();
    /// Refreshes owned marks; nothing for the base.
    virtual void UpdateView() {}

    /// Slides to the previous page for a right swipe (+1), else to the next one; ignored during a slide,
    /// while the tab is hidden, and past the first or last page.
    void SwipePage(int direction);
    /// A page dot was tapped: slides to its page (not during a slide, nor to the page shown).
    void DotOnClick(std::int32_t page);
    /// Shows the page of this cell number (when the tab is shown).
    void SetPage(std::int32_t cellIndex, bool mute);
    /// Highlights every cell of this product and no other, shows the page of the last one (else the first
    /// page), and raises OnCellSelected.
    void SelectCell(const std::string& cellId, bool mute);
    /// Slides to a page: a routine of this tab, one step per frame.
    Engine::RoutineHandle SelectShopPage(std::int32_t pageIndex, bool mute);

    /// The page shown.
    std::int32_t CurrentShopPage() const { return currentShopPage; }
    /// Pages of the tab.
    std::int32_t PageCount() const { return static_cast<std::int32_t>(shopPages.size()); }
    /// A page slide is running.
    bool SwipeInProgress() const { return swipeInProgress; }
    /// All cells, in order.
    const std::vector<Cell*>& Cells() const { return cells; }
    /// The page dots, in order.
    const std::vector<Engine::UI::Image*>& Dots() const { return shopPageDots; }
    /// Width of one page, canvas units.
    float PageWidth() const;
    /// The strip's anchored x, canvas units.
    float StripX() const;

protected:
    explicit StoreSectionView(StoreSectionFields fields) : fields(std::move(fields)) {}
    /// Builds the pages, the dots and the cells of the groups, in order; cell k lands on page k / P.
    /// Stores meta and config, which outlive the tab.
    void Setup(Core::IMeta& meta, const Configuration::ShopConfig& config,
               const std::vector<CellGroup>& cellsInfo);
    /// True once Setup has built the cells.
    bool IsBuilt() const { return !cells.empty(); }
    /// The base disable step; a slide cut short by hiding the tab lands on its page at once.
    void OnDisable() override;

    /// The match, reached through the flow when the tab acts on the player's car.
    Core::IGame& Game() const;

    Core::IMeta* meta = nullptr;
    const Configuration::ShopConfig* config = nullptr;

private:
    void SetupPages(std::int32_t pages);
    void AddShopPage();
    Engine::Routine SlideTo(std::int32_t pageIndex, bool mute);
    void PlaceCell(Engine::UI::RectTransform& cell, std::int32_t indexOnPage) const;
    /// Shows the pages from one number to the other, both included, and hides the rest.
    void ShowPages(std::int32_t from, std::int32_t to);

    StoreSectionFields fields;
    std::int32_t currentShopPage = 0;
    bool swipeInProgress = false;
    std::vector<Engine::UI::RectTransform*> shopPages;
    std::vector<Cell*> cells;
    std::vector<Engine::UI::Image*> shopPageDots;
    Engine::RoutineHandle slide;
};

} // namespace Tarvik::UI
