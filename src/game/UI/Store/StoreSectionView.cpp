/*
 * Builds and moves the paged grid that the store tabs share. Setup creates pages and dots first,
 * then spreads the cells over the pages. Swipes, dots and cell selection all end in
 * SelectShopPage, which starts the SlideTo routine; page p is on view when the strip stands at x =
 * -p * PageWidth(). The flag swipeInProgress ties these together: SlideTo raises it, swipes and
 * dots are ignored while it is set, and OnDisable clears it when a slide is cut short.
 */
#include "game/UI/Store/StoreSectionView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Configuration/ShopConfig.h"
#include "game/Core/Game.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/UI/Store/Cell.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

const std::string& StoreSectionView::CurrentProduct() const
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const std::string none;
    return none;
}

// Needs Setup to have run, as meta is null before it.
Core::IGame& StoreSectionView::Game() const
{
    return meta->Game();
}

void StoreSectionView::Open()
{
    GetSceneObject().SetActive(true);
}

void StoreSectionView::Close()
{
    GetSceneObject().SetActive(false);
}

// Gives 0 without a strip or a canvas, so positions computed from it collapse to 0 instead of
// reading through null.
float StoreSectionView::PageWidth() const
{
    // A page is as wide as the interface, so a slide by one page width shows exactly the next page.
    const Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    const Engine::UI::Canvas* canvas = strip ? strip->GetCanvas() : nullptr;
    return canvas ? canvas->Size().x : 0.0f;
}

float StoreSectionView::StripX() const
{
    const Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    return strip ? strip->AnchoredPosition().x : 0.0f;
}

void StoreSectionView::Setup(Core::IMeta& flow, const Configuration::ShopConfig& shop,
                             const std::vector<CellGroup>& cellsInfo)
{
    // Stored before the strip is checked, so derived tabs can use meta even when Setup returns
    // early.
    meta = &flow;
    config = &shop;
    Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    if (strip == nullptr)
    {
        spdlog::error("StoreSectionView '{}': no strip of pages", GetSceneObject().Name());
        return;
    }
    // At least 1, because the value is a divisor below.
    const std::int32_t perPage = std::max(1, config->ShopCellsPerPage());
    std::int32_t total = 0;
    for (const CellGroup& group : cellsInfo)
    {
        total += group.second;
    }
    // Rounds up: 14 cells at 6 per page give 2 + 1 = 3 pages, 12 give 2. An empty tab still gets
    // one page.
    const std::int32_t pages = std::max(1, total / perPage + (total % perPage > 0 ? 1 : 0));
    shopPages.clear();
    shopPageDots.clear();
    cells.clear();
    cells.reserve(static_cast<std::size_t>(total));
    // Has to precede the cell loop, which picks each cell's parent out of shopPages.
    SetupPages(pages);
    Engine::Scene& scene = GetScene();
    std::int32_t k = 0;
    // k runs on across the groups, so a new group continues on the page where the last one ended.
    // At 6 per page, cell 7 goes to page 1, slot 1.
    for (const CellGroup& group : cellsInfo)
    {
        for (std::int32_t i = 0; i < group.second; ++i, ++k)
        {
            Engine::UI::RectTransform* page = shopPages[static_cast<std::size_t>(k / perPage)];
            Engine::SceneObject& object = scene.Instantiate(group.first, &page->GetTransform());
            auto* cell = object.GetComponent<Cell>();
            auto* rect = object.GetComponent<Engine::UI::RectTransform>();
            // The object is destroyed rather than left on the page; k still advances, so its slot
            // stays empty and later cells keep their places.
            if (cell == nullptr || rect == nullptr)
            {
                spdlog::error("StoreSectionView '{}': template '{}' is not a cell", GetSceneObject().Name(),
                              group.first);
                scene.Destroy(object);
                continue;
            }
            PlaceCell(*rect, k % perPage);
            cell->Highlight(false);
            cells.push_back(cell);
        }
    }
    // Only x is reset; the strip keeps the height its template gave it.
    currentShopPage = 0;
    swipeInProgress = false;
    strip->SetAnchoredPosition({0.0f, strip->AnchoredPosition().y});
    ShowPages(0, 0);
}

// The order of the two numbers does not matter: a slide from page 2 to 0 shows 0, 1 and 2, so the
// page passed on the way is visible too. Equal numbers leave a single page.
void StoreSectionView::ShowPages(std::int32_t from, std::int32_t to)
{
    // Pages off the panel are hidden: beside a landscape store they would lie on the open screen.
    const auto [low, high] = std::minmax(from, to);
    for (std::size_t i = 0; i < shopPages.size(); ++i)
    {
        const auto page = static_cast<std::int32_t>(i);
        shopPages[i]->GetSceneObject().SetActive(page >= low && page <= high);
    }
}

void StoreSectionView::SetupPages(std::int32_t pages)
{
    for (std::int32_t n = 0; n < pages; ++n)
    {
        AddShopPage();
    }
    // A single page needs no indicator.
    Common::SetLinkedActive(fields.dotsRoot.Object(), pages >= 2);
    // AddShopPage paints every dot inactive, so the first one is recoloured to match the starting
    // page 0.
    if (!shopPageDots.empty())
    {
        shopPageDots.front()->SetColor(config->ActiveDotColor());
    }
}

void StoreSectionView::AddShopPage()
{
    Engine::Scene& scene = GetScene();
    Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    Engine::SceneObject& page = scene.Instantiate(fields.shopPage, &strip->GetTransform());
    auto* pageRect = page.GetComponent<Engine::UI::RectTransform>();
    // Read before the push_back, the size is the new page's own number: with a width of 1000 the
    // third page lands at x = 2000.
    pageRect->SetAnchoredPosition({PageWidth() * static_cast<float>(shopPages.size()), 0.0f});
    shopPages.push_back(pageRect);
    if (Engine::UI::RectTransform* dots = fields.dotsRoot.Get())
    {
        Engine::SceneObject& dot = scene.Instantiate(fields.shopPageDot, &dots->GetTransform());
        // A dot is drawn by its child "Dot" when it has one: the dot's own rectangle is the finger's target.
        Engine::Transform* mark = dot.GetTransform().Find("Dot");
        auto* image = (mark ? mark->GetSceneObject() : dot).GetComponent<Engine::UI::Image>();
        if (image != nullptr)
        {
            image->SetColor(config->InactiveDotColor());
            shopPageDots.push_back(image);
        }
        if (auto* button = dot.GetComponent<Engine::UI::Button>())
        {
            // The page is already in the list here, hence the -1. The lambda captures the number
            // by value, since the local is gone when the click comes.
            const auto page = static_cast<std::int32_t>(shopPages.size()) - 1;
            AddOnEnableSubscription(*button, [this, page] { DotOnClick(page); });
        }
    }
}

// Anchor and pivot sit at top centre, so x counts from the page's middle and y goes negative
// downwards. With 3 columns, spacing 300 by 330 and margin 20, slot 0 lands at (-300, -20) and
// slot 4, in column 1 of row 1, at (0, -350).
void StoreSectionView::PlaceCell(Engine::UI::RectTransform& cell, std::int32_t indexOnPage) const
{
    const int columns = std::max(1, fields.columns);
    const int column = indexOnPage % columns;
    const int row = indexOnPage / columns;
    cell.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    cell.SetPivot({0.5f, 1.0f});
    // Subtracting half of columns - 1 centres the row: two columns at spacing 300 stand at -150
    // and 150.
    const float x =
        (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * fields.cellSpacing.x;
    cell.SetAnchoredPosition({x, -fields.topMargin - static_cast<float>(row) * fields.cellSpacing.y});
}

void StoreSectionView::OnDisable()
{
    BaseView::OnDisable();
    // Leaving the flag set would block swipes and dots when the tab is shown again. SlideTo stores
    // its target in currentShopPage at the start, so the strip can be put there directly.
    if (swipeInProgress)
    {
        swipeInProgress = false;
        if (Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get())
        {
            strip->SetAnchoredPosition(
                {-PageWidth() * static_cast<float>(currentShopPage), strip->AnchoredPosition().y});
        }
        ShowPages(currentShopPage, currentShopPage);
    }
}

void StoreSectionView::SwipePage(int direction)
{
    const Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    if (swipeInProgress || strip == nullptr || !strip->GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    // Any direction that is not positive, 0 included, moves to the next page.
    if (direction > 0)
    {
        if (currentShopPage > 0)
        {
            SelectShopPage(currentShopPage - 1, false);
        }
    }
    else if (currentShopPage < PageCount() - 1)
    {
        SelectShopPage(currentShopPage + 1, false);
    }
}

void StoreSectionView::DotOnClick(std::int32_t page)
{
    // Like a swipe, a tapped dot waits for a running slide.
    if (!swipeInProgress && page != currentShopPage)
    {
        SelectShopPage(page, false);
    }
}

void StoreSectionView::SetPage(std::int32_t cellIndex, bool mute)
{
    const Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    if (strip != nullptr && strip->GetSceneObject().ActiveInHierarchy() && config != nullptr)
    {
        // Whole division turns a cell number into its page: at 6 per page, cell 7 is on page 1. A
        // running slide does not block this call; it is replaced.
        SelectShopPage(cellIndex / std::max(1, config->ShopCellsPerPage()), mute);
    }
}

void StoreSectionView::SelectCell(const std::string& cellId, bool mute)
{
    std::int32_t last = -1;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const bool match = cells[i]->ProductId() == cellId;
        cells[i]->Highlight(match);
        if (match)
        {
            last = static_cast<std::int32_t>(i);
        }
    }
    // Without a match last stays -1 and is raised to 0, the first page. The event below is raised
    // even then, and also when the tab is hidden and SetPage does nothing.
    SetPage(std::max(0, last), mute);
    OnCellSelected.Raise(cellId);
}

// Returns an empty handle when the tab is not active, and no slide starts.
Engine::RoutineHandle StoreSectionView::SelectShopPage(std::int32_t pageIndex, bool mute)
{
    if (!IsActiveAndEnabled())
    {
        return {};
    }
    // The old slide is stopped so that two routines never move the strip at once. It can then no
    // longer clear the flag itself, so that happens here.
    slide.Stop();
    swipeInProgress = false;
    slide = StartRoutine(SlideTo(pageIndex, mute));
    return slide;
}

Engine::Routine StoreSectionView::SlideTo(std::int32_t pageIndex, bool mute)
{
    // Has to run before currentShopPage is overwritten, because it needs the page being left.
    ShowPages(currentShopPage, pageIndex);
    currentShopPage = pageIndex;
    for (std::size_t i = 0; i < shopPageDots.size(); ++i)
    {
        shopPageDots[i]->SetColor(static_cast<std::int32_t>(i) == pageIndex ? config->ActiveDotColor()
                                                                            : config->InactiveDotColor());
    }
    swipeInProgress = true;
    if (!mute)
    {
        if (Core::SoundManager* sound = Core::SoundManager::Instance())
        {
            sound->FlipPage();
        }
    }
    Engine::UI::RectTransform* strip = fields.shopSectionRoot.Get();
    // Starts from wherever the strip is now, so a slide that replaces another continues without a
    // jump.
    const Engine::Vec2 start = strip->AnchoredPosition();
    const Engine::Vec2 end{-PageWidth() * static_cast<float>(pageIndex), start.y};
    const float duration = config->SwipeDuration();
    float elapsed = 0.0f;
    while (true)
    {
        // Testing before the step makes a duration of 0 land at once and keeps the division below
        // away from zero. With 0.25 s and frames of 0.1 s, t is 0.4, 0.8, then 1 by the clamp, and
        // the fourth pass finishes the slide.
        if (elapsed >= duration)
        {
            strip->SetAnchoredPosition(end);
            swipeInProgress = false;
            ShowPages(pageIndex, pageIndex);
            co_return;
        }
        elapsed += GetTime().DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        strip->SetAnchoredPosition(start + (end - start) * t);
        co_await Engine::NextFrame();
    }
}

} // namespace Tarvik::UI
