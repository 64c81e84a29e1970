#pragma once
// The physics layers that the car rules test.

#include "game/Common/Attributes/LayerAttribute.h"
#include "game/Configuration/ConfigField.h"

#include <tuple>

namespace Tarvik::Configuration
{

/// The physics layers record; every value is a LayerNumber (a layer picker in data tools).
class LayersConfig
{
public:
    /// Layer of the tiles.
    Common::Attributes::LayerNumber HexagonLayer() const { return hexagonLayer; }
    /// Layer of the trampolines.
    Common::Attributes::LayerNumber TrampolineLayer() const { return trampolineLayer; }
    /// Layer of safe islands (no car rule reads it).
    Common::Attributes::LayerNumber SafeIslandLayer() const { return safeIslandLayer; }
    /// Layer of the surface under the field; touching it means falling out.
    Common::Attributes::LayerNumber GroundLayer() const { return groundLayer; }
    /// Layer of the pickups.
    Common::Attributes::LayerNumber PickUpsLayer() const { return pickUpsLayer; }

private:
    friend class ConfigReader;
    Common::Attributes::LayerNumber hexagonLayer = 0;
    Common::Attributes::LayerNumber trampolineLayer = 0;
    Common::Attributes::LayerNumber safeIslandLayer = 0;
    Common::Attributes::LayerNumber groundLayer = 0;
    Common::Attributes::LayerNumber pickUpsLayer = 0;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("hexagonLayer", &LayersConfig::hexagonLayer, LAYER_NUMBER),
        Field("trampolineLayer", &LayersConfig::trampolineLayer, LAYER_NUMBER),
        Field("safeIslandLayer", &LayersConfig::safeIslandLayer, LAYER_NUMBER),
        Field("groundLayer", &LayersConfig::groundLayer, LAYER_NUMBER),
        Field("pickUpsLayer", &LayersConfig::pickUpsLayer, LAYER_NUMBER),
    };
};

} // namespace Tarvik::Configuration
