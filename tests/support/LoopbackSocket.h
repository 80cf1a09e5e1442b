#pragma once

namespace movrik::test {

// A TCP port on 127.0.0.1 that nothing listens on at the moment of the call.
int freeLoopbackPort();

// A socket connected to 127.0.0.1:port, or -1 when nothing answers there.
int connectLoopback(int port);

// A socket listening on 127.0.0.1 on a port of the system's choice; throws when none is left.
int listenLoopback(int& port);

} // namespace movrik::test
