#pragma once
// A small round widget shown over something in the 3D scene (a booster's timer ring over a car): the
// interface painter draws the Images of its object and of its direct children, in that order, in a
// square of Size() metres centred on the object's position, scaled by distance and kept between two
// screen sizes. A child's local x scale shrinks its square about the centre (an inner disc at 0.6).

#include "engine/core/Component.h"
#include "engine/core/RunningList.h"

#include <vector>

namespace Engine
{

class Scene;

/// The world badge component.
class WorldBadge : public Component
{
public:
    /// Every world badge of the scene between its OnEnable and its OnDisable, in the order they joined:
    /// what the interface painter draws, without searching the scene.
    static const std::vector<WorldBadge*>& Running(Scene& scene);
    ~WorldBadge() override;

    /// Width of the badge in the world, metres (above zero).
    float Size() const { return size; }
    void SetSize(float value) { size = value; }
    /// Smallest drawn width, window units: a far badge stays readable.
    float MinScreenSize() const { return minScreenSize; }
    void SetMinScreenSize(float value) { minScreenSize = value; }
    /// Largest drawn width, window units: a badge right before the camera does not fill the screen.
    float MaxScreenSize() const { return maxScreenSize; }
    void SetMaxScreenSize(float value) { maxScreenSize = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RunningList<WorldBadge>* runningList = nullptr; ///< the scene's list while this one is in it
    float size = 0.6f;
    float minScreenSize = 18.0f;
    float maxScreenSize = 56.0f;
};

} // namespace Engine
