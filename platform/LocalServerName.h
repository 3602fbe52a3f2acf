// The tax program's local socket, by which its updater finds it and asks it
// to close: one per application title and user, inside a folder of the
// user's own (mode 0700), so no other local user can bind the name first or
// reach the socket.
#pragma once

#include <string>
#include <string_view>

// The socket's full path: "close" inside the folder TITLE-UID of the
// session's runtime folder (XDG_RUNTIME_DIR), else of TMPDIR, else of /tmp.
// The folder is made, or checked to be this user's own and set to 0700;
// FileError when it cannot be (another user holds the name).
std::string MainProgramServerName(std::string_view appTitle);

// The process at the other end of a connected local socket runs as this
// process's user.
bool PeerIsThisUser(int socketDescriptor);

// The longest request line either side reads, its line end included.
inline constexpr int kMaxCloseRequestLine = 64;
