#pragma once
// The steps of the advertising-consent popup, reported by name in "gdpr_funnel".

#include <cstdint>

namespace Tarvik::AnalyticsSystems
{

/// What the player did with the consent popup.
enum class GDPRFunnelStep : std::int32_t
{
    GDPRPopupShow = 0,
    GDPRPopupPolicyClick = 1,
    GDPRPopupClose = 2,
    GDPRPopupCloseAfterPolicy = 3,
};

} // namespace Tarvik::AnalyticsSystems
