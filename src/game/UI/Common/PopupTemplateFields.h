#pragma once
// The fields every popup template kind reads: paths inside the popup to its two close buttons and its
// animation controller ("closeButton", "closeAreaButton", "popupAnimation"; the last "" for the root).

#include "game/UI/Common/BasePopup.h"

#include <string>

namespace Engine
{
class InstantiateContext;
class JsonReader;
} // namespace Engine

namespace Tarvik::UI::Common
{

/// The parsed paths.
struct PopupLinkPaths
{
    std::string closeButton;     ///< path of the close button
    std::string closeAreaButton; ///< path of the darkened close area
    std::string popupAnimation;  ///< path of the animation controller ("" for the popup's root)
};

/// Reads the three paths; both close buttons are required.
PopupLinkPaths ReadPopupLinkPaths(Engine::JsonReader& fields);
/// The links of one instance.
PopupLinks MakePopupLinks(const PopupLinkPaths& paths, Engine::InstantiateContext& context);

} // namespace Tarvik::UI::Common
