#pragma once
// Where committed files need a step more to outlast the program: in the browser the data folder is
// a copy in memory of what the page keeps in IndexedDB, written back after each commit.

namespace Engine
{

/// Asks for the data folder's committed files to be kept beyond this run: the browser's copy is
/// written back soon after (several calls in a row give one write); on the desktop a commit is on
/// disk already and this does nothing.
void SyncCommittedStorage();

} // namespace Engine
