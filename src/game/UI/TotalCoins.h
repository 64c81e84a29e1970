#pragma once
// The coin balance widget of the final screen and the menu: shows a whole number and counts up to a new
// balance over the configured time (one step per frame, in the routine phase).

#include "engine/core/Task.h"
#include "game/UI/Common/BaseView.h"
#include "game/UI/Common/ObjectLink.h"

#include <cstdint>

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class UIConfig;
}
namespace Tarvik::Core
{
class IMeta;
}

namespace Tarvik::UI
{

/// What the scene sets (template kind "TotalCoins").
struct TotalCoinsFields
{
    Common::ObjectLink<Engine::UI::Text> amount;           ///< the balance as a whole number
    Common::ObjectLink<Engine::UI::Button> addCoinsButton; ///< optional developer button, hidden at creation
    std::int32_t addingCoinsValue = 2000;                  ///< coins the developer button adds
};

class TotalCoins : public Common::BaseView
{
public:
    /// A balance widget on the label (and developer button) the template named.
    explicit TotalCoins(TotalCoinsFields settings) : settings(std::move(settings)) {}

    /// Stores the flow and the interface record (recount time and bounce curve); both outlive the widget.
    void Setup(Core::IMeta& meta, const Configuration::UIConfig& uiConfig);
    /// Shows the number at once.
    void SetCoinsAmount(std::int32_t totalAmount);
    /// Counts up to the new balance over the recount time, when the widget is active; otherwise the label
    /// keeps its number.
    void Recount(std::int32_t totalAmount);
    /// One bounce of the widget with the coin bounce curve, when it is active.
    void Bounce();

    /// The number the label shows now (0 when it holds none).
    std::int32_t ShownAmount() const;

protected:
    /// Creation: hides the developer button and registers its handler.
    void Awake() override;

private:
    Engine::Routine VisualizeRecount(std::int32_t total);
    void AddCoinButtonOnClick();
    void Show(std::int32_t value);

    TotalCoinsFields settings;
    Core::IMeta* meta = nullptr;
    const Configuration::UIConfig* config = nullptr;
};

} // namespace Tarvik::UI
