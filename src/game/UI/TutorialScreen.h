#pragma once
// The two-step tutorial before the very first match: step 1 shows how to steer, step 2 how to jump; a tap
// anywhere in step 2 starts the match. Handlers run in the pointer phase (Update).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/BaseScreen.h"
#include "game/UI/Common/ObjectLink.h"

namespace Engine
{
class SceneObject;
}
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

/// What the scene sets (template kind "TutorialScreen").
struct TutorialScreenLinks
{
    Common::ObjectLink<Engine::UI::Button>
        closeAreaButton;                                   ///< covers the screen; ends the tutorial in step 2
    Common::ObjectLink<Engine::UI::Text> description;      ///< what to do
    Common::ObjectLink<Engine::UI::Text> actionText;       ///< the label of the step's action
    Engine::Ref<Engine::SceneObject> moveAnimation;        ///< looping steering demonstration
    Engine::Ref<Engine::SceneObject> jumpAnimation;        ///< looping jump demonstration
    Common::ObjectLink<Engine::UI::Button> nextStepButton; ///< goes to step 2
};

class TutorialScreen : public Common::BaseScreen
{
public:
    /// A tutorial on the objects the template named.
    explicit TutorialScreen(TutorialScreenLinks links) : links(std::move(links)) {}

    /// Step 1 with the texts of the interface record; config and meta outlive the screen.
    void Setup(const Configuration::UIConfig& config, Core::IMeta& meta);

protected:
    /// Creation: registers CloseTutorial on the close area.
    void Awake() override;

private:
    void ShowNextStep();
    void CloseTutorial();
    void SetText(const Common::ObjectLink<Engine::UI::Text>& label, const std::string& text);

    TutorialScreenLinks links;
    const Configuration::UIConfig* config = nullptr;
    Core::IMeta* meta = nullptr;
    Engine::Subscription<> nextStepSubscription;
};

} // namespace Tarvik::UI
