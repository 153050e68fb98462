#pragma once

#include <string>

namespace Platform
{

// The operating system's name of the user running the process (UTF-8, as the
// system keeps it); empty when it cannot be found.
std::string GetOsUserName();

// The game's per-user data folder: $XDG_DATA_HOME/vantorr, else
// $HOME/.local/share/vantorr (only absolute XDG paths count, as the XDG rules
// say). Empty when neither variable gives one. The folder is not created.
std::string GetUserDataRoot();

// The folder for the running copy's lock and socket: $XDG_RUNTIME_DIR/vantorr,
// else /tmp/vantorr-<uid>. Not created.
std::string GetUserRuntimeFolder();

// Makes path (and any missing parents) a folder; the last one is created
// private to the user (0700). False when it cannot be made or is not a folder.
bool MakeFolders(const std::string& path);

// Like MakeFolders, and also checks that the last folder is a real folder (not
// a link), owned by this user and closed to everyone else: a place where no
// other user can plant a lock or a socket.
bool MakePrivateFolder(const std::string& path);

} // namespace Platform
