#pragma once
// Short vibration pulses for game feedback (gamepad rumble on desktop).

namespace Engine
{

/// Light and heavy pulses. Rumbles the first open game controller when SDL's controller subsystem runs;
/// otherwise (no SDL, no controller) it only counts. Main thread only.
class Haptics
{
public:
    /// Length of a light pulse, milliseconds.
    static constexpr int LIGHT_PULSE_MS = 20;
    /// Length of a heavy pulse, milliseconds.
    static constexpr int HEAVY_PULSE_MS = 60;

    /// A short, soft pulse (a tile cracking under the car). Ignored while disabled.
    void LightPulse();
    /// A longer, strong pulse (a hit or a fall). Ignored while disabled.
    void HeavyPulse();
    /// Light pulses given while enabled.
    int LightCount() const { return lightCount; }
    /// Heavy pulses given while enabled.
    int HeavyCount() const { return heavyCount; }
    /// Turns pulses on or off (the player's setting); on by default.
    void SetEnabled(bool enabled) { this->enabled = enabled; }
    /// Whether pulses are on.
    bool Enabled() const { return enabled; }

private:
    bool enabled = true;
    int lightCount = 0;
    int heavyCount = 0;
};

} // namespace Engine
