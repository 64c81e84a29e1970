/*
 * Runs a two-step screen by switching linked objects and texts. Setup puts it in step 1 and
 * subscribes the next button; ShowNextStep then swaps the texts and animations and uncovers the
 * close area, whose handler was registered in Awake. Setup must come first, because both steps
 * read their texts through the stored config pointer.
 */
#include "game/UI/TutorialScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Configuration/UIConfig.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"

namespace Tarvik::UI
{

void TutorialScreen::Awake()
{
    if (Engine::UI::Button* button = links.closeAreaButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { CloseTutorial(); });
    }
}

void TutorialScreen::SetText(const Common::ObjectLink<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* target = label.Get())
    {
        target->SetContent(text);
    }
}

void TutorialScreen::Setup(const Configuration::UIConfig& uiConfig, Core::IMeta& flow)
{
    config = &uiConfig;
    meta = &flow;
    // The close area stays hidden during step 1, so a tap cannot end the tutorial before the
    // second step is shown.
    Common::SetLinkedActive(links.closeAreaButton.Object(), false);
    SetText(links.description, config->MoveTutorialDescription());
    SetText(links.actionText, config->SwitchTutorialText());
    if (Engine::UI::Button* button = links.nextStepButton.Get())
    {
        // A repeated Setup starts over at step 1, with the button back and wired once.
        button->GetSceneObject().SetActive(true);
        nextStepSubscription = Engine::Subscription<>(button->Click, [this] { ShowNextStep(); });
    }
    Common::SetLinkedActive(links.moveAnimation.Get(), true);
    Common::SetLinkedActive(links.jumpAnimation.Get(), false);
}

void TutorialScreen::ShowNextStep()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    // Dropping the subscription makes the step change happen once per Setup. The config pointer
    // needs no check here, as Setup stores it before subscribing this handler.
    nextStepSubscription.Reset();
    Common::SetLinkedActive(links.nextStepButton.Object(), false);
    SetText(links.description, config->JumpTutorialDescription());
    SetText(links.actionText, config->CloseTutorialText());
    Common::SetLinkedActive(links.moveAnimation.Get(), false);
    Common::SetLinkedActive(links.jumpAnimation.Get(), true);
    Common::SetLinkedActive(links.closeAreaButton.Object(), true);
}

void TutorialScreen::CloseTutorial()
{
    if (meta != nullptr)
    {
        meta->StartGameAfterTutorial();
    }
}

} // namespace Tarvik::UI
