#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace movrik {

// One resource of a WebDAV multistatus answer, with the properties the address book needs.
// Properties come only from a propstat the server answered with success.
struct DavResource {
    QString href;
    int status = 0; // the response's own status (for example 404 for a removed card), or 0
    QString etag;
    QString addressData; // a vCard, lines ending in CR LF
    bool collection = false;
    bool addressBook = false;
    QString principal;           // current-user-principal
    QStringList addressBookHome; // addressbook-home-set
};

struct DavMultistatus {
    std::vector<DavResource> resources;
    QString syncToken;
};

// Reads a multistatus answer (RFC 4918, with the CardDAV and sync-collection properties);
// false when the text is not one.
bool readDavMultistatus(const QByteArray& xml, DavMultistatus& result);

} // namespace movrik
