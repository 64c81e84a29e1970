#pragma once
// The option sheets a debug panel lists. A sheet names its entries, integer properties with a getter
// and a setter and actions to run, and the panel draws them and edits through them; the panel keeps no
// value of its own. Main thread only.

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

/// The record of a property-changed notification.
struct PropertyChangedEventArgs
{
    std::string PropertyName; ///< the property that was written
};

/// A record whose property writes are announced (the standard notification an option panel listens to).
class INotifyPropertyChanged
{
public:
    virtual ~INotifyPropertyChanged() = default;
    /// Raised after a property was written, with the record and the property's name.
    virtual Event<INotifyPropertyChanged&, const PropertyChangedEventArgs&>&
    PropertyChangedNotification() = 0;
};

/// What an entry of a sheet is.
enum class DebugOptionKind
{
    Integer, ///< a whole-number property: get and set
    Action   ///< a command: invoke
};

/// How an action's button looks.
enum class DebugOptionTone
{
    Normal,     ///< an ordinary command
    Destructive ///< throws something away (drawn in red)
};

/// One entry of a sheet.
struct DebugOption
{
    std::string name;  ///< the sheet's own name of the property or action, unique in its sheet
    std::string label; ///< what the panel shows
    DebugOptionKind kind = DebugOptionKind::Action;
    std::function<int()> get;     ///< Integer: reads the value
    std::function<void(int)> set; ///< Integer: writes a value (the sheet applies its own rules)
    std::vector<int> steps;       ///< Integer: quick buttons, each adds its amount to the value
    std::function<void()> invoke; ///< Action: runs it
    DebugOptionTone tone = DebugOptionTone::Normal; ///< Action: how its button looks
    std::string hint;                               ///< one line under the entry, or empty
};

/// A sheet of options the panel lists under its title.
class IDebugOptionSheet
{
public:
    virtual ~IDebugOptionSheet() = default;
    /// The heading of the sheet.
    virtual std::string Title() const = 0;
    /// The entries as they stand now, in the order shown; empty while the sheet has nothing to act on.
    virtual std::vector<DebugOption> Options() = 0;
};

/// The sheets a panel lists, in the order they joined.
class DebugOptionRegistry
{
public:
    /// Adds a sheet (not owned; it must stay until Unregister or the registry's end); a sheet already
    /// listed stays listed once.
    void Register(IDebugOptionSheet& sheet);
    /// Takes a sheet off the list; nothing happens when it is not listed.
    void Unregister(IDebugOptionSheet& sheet);
    /// The listed sheets.
    const std::vector<IDebugOptionSheet*>& Sheets() const { return sheets; }

private:
    std::vector<IDebugOptionSheet*> sheets;
};

} // namespace Engine
