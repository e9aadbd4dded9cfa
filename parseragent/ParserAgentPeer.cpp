/*
 * Asks the system, through SO_PEERCRED, for the user id of the connected local socket's peer.
 */
#include "ParserAgentPeer.h"

#include <sys/socket.h>

std::optional<uid_t> ParserAgentPeerUser(qintptr socketDescriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    return peer.uid;
}
