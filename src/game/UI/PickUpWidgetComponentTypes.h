#pragma once
// Template component kinds of the widgets shown over cars (all fields optional unless marked):
//   { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "wholeNumbers": false,
//     "interactable": false, "direction": "LeftToRight" }
//   { "type": "RadialProgressBar", "slider": "", "sliderImage": "Fill",
//     "sliderColors": { "colorKeys": [ { "color": "#4CD964", "time": 0 } ], "alphaKeys": [] } }
//   { "type": "HintsView", "hintText": "Text", "icon": "Icon", "pickUpMovementDistance": 1.0,
//     "pickUpMovementTime": 1.0, "transparentAnimationCurve": [[0, 1], [1, 0]] }
// Links ("slider", "sliderImage", "hintText", "icon") are paths inside the instance ("" is the object
// itself for "slider"; an empty "sliderImage", "hintText" or "icon" is none). pickUpMovementDistance is in
// world units, pickUpMovementTime in seconds.

namespace Tarvik::UI
{

/// Registers "Slider", "RadialProgressBar", "HintsView" and the toolkit's widget kinds
/// (RegisterWidgetComponentTypes) that the bars use; part of RegisterGameComponentTypes.
void RegisterPickUpWidgetComponentTypes();

} // namespace Tarvik::UI
