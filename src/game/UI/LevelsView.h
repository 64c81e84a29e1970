#pragma once
// The developer's level buttons of the menu's level block panel: next and previous level. Both are hidden
// when the view is created and nothing shows them again; a developer build may switch them on by hand.

#include "game/UI/Common/BaseView.h"
#include "game/UI/Common/ObjectLink.h"

namespace Tarvik::Core
{
class IMeta;
}

namespace Tarvik::UI
{

/// What the template names (template kind "LevelsView"); either may be empty.
struct LevelsViewLinks
{
    Common::ObjectLink<Engine::UI::Button> nextLevelButton;    ///< moves the profile one level up
    Common::ObjectLink<Engine::UI::Button> previewLevelButton; ///< moves the profile one level down
};

class LevelsView : public Common::BaseView
{
public:
    /// A view on the buttons its template named.
    explicit LevelsView(LevelsViewLinks links) : links(std::move(links)) {}

    /// The flow the buttons call; it outlives the view.
    void Setup(Core::IMeta& flow) { meta = &flow; }

protected:
    /// Creation: hides both buttons and registers their handlers.
    void Awake() override;

private:
    void NextLevelOnClick();
    void PreviousLevelOnClick();

    LevelsViewLinks links;
    Core::IMeta* meta = nullptr;
};

} // namespace Tarvik::UI
