#pragma once
// Text shown in the 3D scene (a bot's name above its car); the renderer draws it facing the camera
// when a Billboard turns its object. The interface painter sizes it by distance between two screen
// heights, keeps it inside the window, fades a label that a nearer one overlaps, and leaves out a label
// that a screen or a popup covers.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RunningList.h"

#include <string>
#include <vector>

namespace Engine
{

class Scene;

class TextMesh : public Component
{
public:
    /// Every world label of the scene between its OnEnable and its OnDisable, in the order they joined:
    /// what the interface painter draws, without searching the scene.
    static const std::vector<TextMesh*>& Running(Scene& scene);
    ~TextMesh() override;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const Color& TextColor() const { return color; }
    void SetTextColor(const Color& value) { color = value; }
    /// Height of a line in metres.
    float Size() const { return size; }
    void SetSize(float value) { size = value; }
    /// Smallest drawn line height, window units: a far label stays readable (0: it shrinks freely).
    float MinScreenHeight() const { return minScreenHeight; }
    void SetMinScreenHeight(float value) { minScreenHeight = value; }
    /// Largest drawn line height, window units: a near label stays small (0: no limit).
    float MaxScreenHeight() const { return maxScreenHeight; }
    void SetMaxScreenHeight(float value) { maxScreenHeight = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RunningList<TextMesh>* runningList = nullptr; ///< the scene's list while this one is in it
    std::string text;
    Color color = Color::White();
    float size = 0.4f;
    float minScreenHeight = 0.0f;
    float maxScreenHeight = 0.0f;
};

} // namespace Engine
