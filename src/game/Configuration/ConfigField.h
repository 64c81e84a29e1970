#pragma once
// The field table of a configuration record: each record lists its fields once, in reading order, as
// Field(name in the file, member, rules...). The strict reader walks the table; the kind of JSON value
// it expects follows from the member's type (a number for float, a nested object for a record, a file
// name for a shared sub-record, ...), and the rules add what the kind alone does not say.
//
// A record holds its table as `static constexpr std::tuple FIELDS{...}`, private beside its private
// members with ConfigReader a friend, so the game reads the values through the getters only. The
// getters stay written out: they carry the design's names and units, which are not always the
// file's (MAXVelocity() reads maxVelocity).

#include "game/Common/Attributes/LayerAttribute.h"

#include <cstddef>
#include <string_view>
#include <tuple>

namespace Tarvik::Configuration
{

/// One field of a record: its name in the file, the member it fills and the rules its value obeys.
template <typename Record, typename Value, typename... Rules> struct ConfigField
{
    std::string_view name;      ///< the field's name in the file
    Value Record::*member;      ///< the member the value is stored in
    std::tuple<Rules...> rules; ///< applied in order after the value is read
};

/// A table entry: Field("fieldSize", &GameFieldConfig::fieldSize, AtLeast{1}).
template <typename Record, typename Value, typename... Rules>
constexpr ConfigField<Record, Value, Rules...> Field(std::string_view name, Value Record::*member,
                                                     Rules... rules)
{
    return {name, member, {rules...}};
}

// The rules a field may carry, after its name and member.

/// The file may leave the field out; the member then keeps its constructor default.
struct Optional
{
};
/// A template name (or a list of them), checked against the loaded templates once they are all known.
struct TemplateName
{
};
/// An integer of at least min.
struct AtLeast
{
    int min;
};
/// An integer from min to max, both included.
struct InRange
{
    int min;
    int max;
};
/// A physics layer number.
inline constexpr InRange LAYER_NUMBER{0, Common::Attributes::LAYER_COUNT - 1};
/// An integer of at most max, with no lower end: the game copes with any value below it.
struct NoMoreThan
{
    int max;
};
/// A number above bound.
struct Above
{
    float bound;
};
/// A number from min to max, both included: a designer value that sizes work or memory, or a force
/// whose match could never end, has an upper end as well as a lower one.
struct Between
{
    float min;
    float max;
};
/// A driving force a file may hold, world units (mass 1): fifty times the shipped one; beyond it a car
/// leaves the field within one step and the physics loses track of it.
inline constexpr Between FORCE{0.0f, 1000.0f};
/// A push given to a car at once (a jump, a knock, a punch, a hit, a trampoline), world units per second
/// (mass 1): four times the strongest shipped push. Thrown upwards at 30 a car is back down within eight
/// seconds and meets the ground at a speed it cannot pass through within one step.
inline constexpr Between IMPULSE{0.0f, 30.0f};
/// The upward part of a push, times its sideways part: at 2 a push of 30 still throws a car up at 60.
inline constexpr Between RISE{0.0f, 2.0f};
/// A number from 0 to 1, both included.
struct UnitInterval
{
};
/// A list with at least one entry; expected says what in the error ("at least one level block").
struct NotEmpty
{
    std::string_view expected;
};
/// A list of at most max entries.
struct AtMost
{
    std::size_t max;
};
/// Each entry of a list gets its index in the list in this member (which the file does not hold).
template <typename Entry, typename Index> struct NumberedBy
{
    Index Entry::*member;
};
/// No two entries of a list hold the same value in their field of this name (read through its getter);
/// expected says what a later entry should have held instead.
template <typename Entry, typename Value> struct UniqueBy
{
    std::string_view field;
    const Value& (Entry::*value)() const;
    std::string_view expected;
};
// Spelled out for compilers without deduction for aggregates (clang before 17, which builds the fuzzers and
// the web build).
template <typename Entry, typename Index> NumberedBy(Index Entry::*) -> NumberedBy<Entry, Index>;
template <typename Entry, typename Value>
UniqueBy(std::string_view, const Value& (Entry::*)() const, std::string_view) -> UniqueBy<Entry, Value>;
/// An animation curve whose last key lies after time 0 (something divides by its length).
struct EndsAfterStart
{
};
/// A text that is empty or an http:// or https:// address with a host.
struct WebAddressOrNone
{
};

} // namespace Tarvik::Configuration
