#include "engine/uidraw/UiPainter.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

struct FontChoice
{
    const char* regular;
    const char* bold;
};

// The rounded face the interface is designed around first, then a plain face every Debian system has.
constexpr std::array<FontChoice, 2> CHOICES{{
    {"/usr/share/fonts/opentype/dosis/Dosis-SemiBold.otf",
     "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
}};

} // namespace

UiFonts DefaultUiFonts()
{
    for (const FontChoice& choice : CHOICES)
    {
        if (std::filesystem::is_regular_file(choice.regular) && std::filesystem::is_regular_file(choice.bold))
        {
            return {choice.regular, choice.bold};
        }
    }
    throw std::runtime_error(std::string("[UiDraw] no interface font found: install fonts-dosis (") +
                             CHOICES[0].bold + ") or fonts-dejavu-core (" + CHOICES[1].bold + ")");
}

} // namespace Engine
