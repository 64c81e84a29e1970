#pragma once
// What the headless tour did in the store on one menu visit, for the --report line of the match that
// followed it.

#include <cstdint>
#include <string>
#include <vector>

namespace App
{

/// One item bought with coins.
struct StorePurchase
{
    std::string kind;       ///< "skin" or "trail"
    std::string name;       ///< the item's template name
    std::int32_t price = 0; ///< coins paid
};

/// One menu visit's store part.
struct StoreVisit
{
    std::int32_t coinsBefore = 0;         ///< balance when the store opened
    std::int32_t coinsAfter = 0;          ///< balance when it closed
    std::vector<StorePurchase> purchases; ///< in the order bought
    std::vector<std::string> equipped;    ///< items that became the player's skin or trail
};

} // namespace App
