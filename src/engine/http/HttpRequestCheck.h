#pragma once
// Rejects requests that could not be sent as meant.

#include "engine/http/HttpTypes.h"

namespace Engine
{

/// Throws std::invalid_argument for an empty address, or line breaks or NUL in the address or a
/// header; std::out_of_range for a negative or non-finite time limit, timeout or redirect count.
void CheckHttpRequest(const HttpRequest& request);

} // namespace Engine
