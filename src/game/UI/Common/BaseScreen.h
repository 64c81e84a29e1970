#pragma once
// A full-screen layer of the interface that the screen controller switches on and off.

#include "game/UI/Common/BaseView.h"

namespace Tarvik::UI::Common
{

/// Marks a view as a screen: a scene object that lives as long as the scene, inactive unless current.
class BaseScreen : public BaseView
{
protected:
    BaseScreen() = default;
};

} // namespace Tarvik::UI::Common
