#pragma once
// Marks configuration fields that hold a physics layer number, so that data tools offer a layer picker
// instead of a plain number field. The marker has no effect at run time.

namespace Tarvik::Common::Attributes
{

/// Marker for a field that holds a physics layer (a tag for tools; carries no behaviour).
struct LayerAttribute
{
};

/// A physics layer number, 0 .. LAYER_COUNT - 1; data tools show such fields as a layer picker.
using LayerNumber = int;

/// Number of physics layers a LayerNumber may name.
inline constexpr int LAYER_COUNT = 32;

} // namespace Tarvik::Common::Attributes
