#pragma once
// The short name of a type ("SoundManager" for Tarvik::Core::SoundManager), for log lines.

#include <string>
#include <typeinfo>

namespace Tarvik::Common
{

/// Demangled type name without its namespaces.
std::string ShortTypeName(const std::type_info& type);

template <typename T> std::string ShortTypeName()
{
    return ShortTypeName(typeid(T));
}

} // namespace Tarvik::Common
