#pragma once
// Template component kinds of the interface toolkit's widgets (all fields optional, engine defaults):
//   { "type": "RectTransform", "stretch": false, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//     "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [100, 100] }
//     ("stretch": true fills the parent: anchors 0..1 and sizeDelta [0, 0] unless given)
//   { "type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortingOrder": 0,
//     "dragThreshold": 10 }
//   { "type": "Image", "color": "#FFFFFF", "sprite": "", "raycastTarget": true, "imageType": "Simple",
//     "fillMethod": "Radial360", "fillOrigin": "Bottom", "fillClockwise": true, "fillAmount": 1,
//     "preserveAspect": false }
//   { "type": "Text", "text": "", "fontSize": 40, "color": "#FFFFFF", "alignment": "MiddleCenter",
//     "bold": false, "wrap": true, "shrinkToFit": false, "raycastTarget": true }
//   { "type": "Button", "interactable": true }
//   { "type": "Toggle", "isOn": false }   (its check mark is set by the view that owns it)
//   { "type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true }
//   { "type": "VerticalLayoutGroup" | "HorizontalLayoutGroup", "padding": [left, right, top, bottom],
//     "spacing": 0, "childAlignment": "UpperLeft", "childControlWidth": false, "childControlHeight": false,
//     "childForceExpandWidth": true, "childForceExpandHeight": true }
//   { "type": "Animator", "updateMode": "Normal", "defaultState": "Show", "bools": { "IsOpen": false },
//     "states": [ { "name": "Show", "speed": 1, "reverseWhenFalse": "IsOpen", "loop": false,
//                   "tracks": [ { "property": "Scale", "path": "", "from": 0.6, "to": 1, "duration": 0.25,
//                                 "ease": "OutBack", "delay": 0 },
//                               { "property": "Alpha", "curve": [[0, 0], [0.2, 1]] } ],
//                   "events": [ { "time": 0, "name": "OnStartShowAnimationEvent" } ] } ],
//     "transitions": [ { "from": "", "to": "Show", "conditions": [ { "parameter": "IsOpen", "value": true }
//     ],
//                        "exitTime": -1 } ] }
//     (properties Scale, ScaleX, ScaleY, PositionX, PositionY, Alpha)
//   { "type": "PointerRouter" }   (routes the scene's Input service to the canvases, in Update)
//   { "type": "DefaultButton" }   (on a Button: the one Enter or a gamepad's south button presses)
//   { "type": "BackButton" }   (on a Button: the one Escape or a gamepad's east button presses on its
//     screen when no popup is open)
//   { "type": "LandscapeLayout", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
//     "anchoredPosition": [-40, 60], "sizeDelta": [500, 180] }   (the element's place while the screen is
//     wider than tall; each field optional, the RectTransform's own value where left out)

namespace Tarvik::UI
{

/// Registers the kinds above. Call once at start-up.
void RegisterWidgetComponentTypes();

/// Registers "Animator" (WidgetAnimatorType.cpp); part of RegisterWidgetComponentTypes.
void RegisterAnimatorComponentType();

} // namespace Tarvik::UI
