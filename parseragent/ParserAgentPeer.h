#pragma once

#include <QtGlobal>
#include <optional>
#include <sys/types.h>

// The user of the process at the other end of the connected local socket `socketDescriptor`, as
// the system recorded it when the connection was made: nothing the peer sends can change it.
// Nothing, with errno set, when the system cannot tell. The client asks it of the service before
// it names a request, the service of every client before it reads one.
std::optional<uid_t> ParserAgentPeerUser(qintptr socketDescriptor);
