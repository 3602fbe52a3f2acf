#include "platform/LocalServerName.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "platform/FileSys.h"

namespace {

std::string BaseFolder() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* folder = std::getenv(variable);
    if (folder && *folder == '/') return folder;
  }
  return "/tmp";
}

}  // namespace

std::string MainProgramServerName(std::string_view appTitle) {
  std::string name;
  for (char c : appTitle) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  const std::string folder = JoinPath(BaseFolder(), name + "-" + std::to_string(::getuid()));
  MakeOwnerOnlyFolder(folder);
  return JoinPath(folder, "close");
}

bool PeerIsThisUser(int socketDescriptor) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  if (socketDescriptor < 0 || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
    return false;
  return length == sizeof peer && peer.uid == ::getuid();
}
