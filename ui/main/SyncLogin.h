#pragma once

#include "platform/qt/DavConnection.h"

#include <string>

namespace movrik {

struct SyncState;

// How a card file's link reaches its server: the user, the password, and what the user
// chose to trust (a certificate by its fingerprint, plain HTTP outside this machine).
DavLogin syncLogin(const SyncState& link, const std::string& password);

// The server of an address as messages name it: its host, and the port when there is one.
// An address without a scheme is an https one.
std::string syncServerName(const std::string& address);

// Whether the address is plain HTTP to a server outside this machine.
bool isPlainHttpAway(const std::string& address);

// A certificate's fingerprint as people compare it: "AB:CD:EF:...".
std::string fingerprintShown(const QByteArray& hex);

} // namespace movrik
