#pragma once
// One request carried out to the end on a worker's transfer handles.

#include "engine/http/HttpTypes.h"

#include <atomic>
#include <optional>

#include <curl/curl.h>

namespace Engine
{

/// Runs the request on `easy` (driven through `multi`, which may be woken to look at `cancelled`).
/// Returns the response, or nothing when `cancelled` was raised before the end. Worker thread only.
std::optional<HttpResponse> PerformHttpRequest(CURL* easy, CURLM* multi, const HttpRequest& request,
                                               const std::atomic<bool>& cancelled);

} // namespace Engine
