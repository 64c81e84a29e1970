#pragma once
// The one registration of every template component kind the game's templates use: the engine's physics
// and render kinds and each folder's kinds. The app, the tests and the data checker call it before any
// template is loaded; it is the only file of the game that includes every folder.

namespace Tarvik
{

/// Registers the engine's physics and render kinds and every kind of the game's folders with the template
/// component types. Registering again replaces each kind by the same one, so calling it more than once
/// is harmless.
void RegisterGameComponentTypes();

} // namespace Tarvik
