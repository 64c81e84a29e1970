/*
 * Popup links are made in two steps: the paths are read as plain strings, then looked up in the
 * context of the instance being built, so one set of paths can serve several instances.
 */
#include "game/UI/Common/PopupTemplateFields.h"

#include "engine/storage/JsonReader.h"
#include "engine/templates/ComponentTypes.h"

namespace Tarvik::UI::Common
{

PopupLinkPaths ReadPopupLinkPaths(Engine::JsonReader& fields)
{
    return {fields.String("closeButton"), fields.String("closeAreaButton"),
            fields.StringOr("popupAnimation", "")};
}

PopupLinks MakePopupLinks(const PopupLinkPaths& paths, Engine::InstantiateContext& context)
{
    return {&context.Object(paths.closeButton), &context.Object(paths.closeAreaButton),
            &context.Object(paths.popupAnimation)};
}

} // namespace Tarvik::UI::Common
