// The updater's side of the tax program's local socket: whether the program
// runs, and asking it to close through its own exit command (which asks
// before unsaved returns are given up).
#pragma once

#include <QString>

// A connection to the program's socket succeeds.
bool isMainProgramOpen(const QString& serverName);

// Up to tries attempts, intervalMs apart: the close request is sent (once
// per connection) and the program's answer awaited; true as soon as the
// program is gone, false when the preparer kept it open, it never went, or
// the socket is held by a process of another user.
bool closeMainProgram(const QString& serverName, int tries = 7, int intervalMs = 1500);
