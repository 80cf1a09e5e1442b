#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace movrik {

// The XML bodies of the WebDAV and CardDAV requests the address book sends.

// PROPFIND of what finding the address book needs: the resource type, the user's principal
// and the home of the user's address books.
QByteArray discoveryPropfind();
// PROPFIND of the members' ETags and resource types.
QByteArray etagPropfind();
// REPORT sync-collection (RFC 6578) since a token ("" for everything) asking for ETags.
QByteArray syncCollectionReport(const QString& token);
// REPORT addressbook-multiget (RFC 6352) of the cards at these hrefs, with their ETags.
QByteArray multigetReport(const QStringList& hrefs);

} // namespace movrik
