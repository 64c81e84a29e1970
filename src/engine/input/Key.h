#pragma once
// Keyboard keys by position on a US layout, independent of the keyboard's language.

#include <cstddef>

namespace Engine
{

/// A physical key. Count is the number of keys, not a key.
enum class Key
{
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Plus,  ///< the +/= key or keypad +
    Minus, ///< the -/_ key or keypad -
    Count
};

/// Number of keys.
inline constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);

} // namespace Engine
