#pragma once
// The error for data or a state the game does not support (for example a catalogue entry without a skin).

#include <stdexcept>
#include <string>

namespace Tarvik
{

/// A not-supported error carrying a fixed message.
class NotSupportedError : public std::logic_error
{
public:
    /// An error with this message.
    explicit NotSupportedError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Tarvik
