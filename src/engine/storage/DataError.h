#pragma once
// The error every data loader throws for a broken file, so that the message names the file, the field
// and what was expected there.

#include <stdexcept>
#include <string>

namespace Engine
{

/// A data file that cannot be used: unreadable, not valid JSON, or a field of the wrong kind.
class DataError : public std::runtime_error
{
public:
    /// An error about the whole source, e.g. "<source>: cannot be read"; message is the full text.
    DataError(std::string source, const std::string& message);
    /// An error about one field; message is the full text.
    DataError(std::string source, std::string field, std::string expected, const std::string& message);

    /// The file or other source the data came from.
    const std::string& Source() const { return source; }
    /// Dotted path of the field ("car.wheels[2].radius"); empty when the error is about the whole source.
    const std::string& Field() const { return field; }
    /// What was expected there ("an integer", ...); empty when the error is not about a value's kind.
    const std::string& Expected() const { return expected; }

private:
    std::string source;
    std::string field;
    std::string expected;
};

/// A float as a data file would write it, for messages: the shortest decimal that reads back as the same
/// float, in JSON's form ("0.1", "0.0", "1000000000.0"), not the double it widens to.
std::string FloatText(float value);

} // namespace Engine
