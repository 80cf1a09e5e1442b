/*
 * Builds the XML bodies of the PROPFIND and REPORT requests. Each public function hands document a
 * lambda that writes the root's children, so every body gets the same XML declaration and the same
 * namespace declarations around its own content.
 */
#include "DavRequestBodies.h"

#include <QXmlStreamWriter>

#include <functional>

namespace movrik {

namespace {

const QString dav = QStringLiteral("DAV:");
const QString cardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

QByteArray document(const QString& space, const QString& root,
                    const std::function<void(QXmlStreamWriter&)>& content) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declared before the root starts, so both prefixes, D for DAV: and C for CardDAV, land on the
    // root of every body, whichever namespace the root itself is in.
    xml.writeNamespace(dav, QStringLiteral("D"));
    xml.writeNamespace(cardDav, QStringLiteral("C"));
    xml.writeStartElement(space, root);
    content(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void writeProp(QXmlStreamWriter& xml, const QList<std::pair<QString, QString>>& names) {
    xml.writeStartElement(dav, QStringLiteral("prop"));
    // Each name becomes an empty element, which asks the server for that property's value.
    for (const auto& [space, name] : names)
        xml.writeEmptyElement(space, name);
    xml.writeEndElement();
}

} // namespace

QByteArray discoveryPropfind() {
    return document(dav, QStringLiteral("propfind"), [](QXmlStreamWriter& xml) {
        writeProp(xml, {{dav, QStringLiteral("resourcetype")},
                        {dav, QStringLiteral("current-user-principal")},
                        {cardDav, QStringLiteral("addressbook-home-set")}});
    });
}

QByteArray etagPropfind() {
    return document(dav, QStringLiteral("propfind"), [](QXmlStreamWriter& xml) {
        writeProp(xml, {{dav, QStringLiteral("getetag")}, {dav, QStringLiteral("resourcetype")}});
    });
}

QByteArray syncCollectionReport(const QString& token) {
    return document(dav, QStringLiteral("sync-collection"), [&token](QXmlStreamWriter& xml) {
        // An empty token writes an empty sync-token element, which RFC 6578 takes as a request for
        // every member.
        xml.writeTextElement(dav, QStringLiteral("sync-token"), token);
        // Level 1 limits the report to the collection's immediate members.
        xml.writeTextElement(dav, QStringLiteral("sync-level"), QStringLiteral("1"));
        writeProp(xml, {{dav, QStringLiteral("getetag")}});
    });
}

QByteArray multigetReport(const QStringList& hrefs) {
    return document(cardDav, QStringLiteral("addressbook-multiget"),
                    [&hrefs](QXmlStreamWriter& xml) {
                        // The prop element goes before the hrefs, the order addressbook-multiget
                        // requires.
                        writeProp(xml, {{dav, QStringLiteral("getetag")},
                                        {cardDav, QStringLiteral("address-data")}});
                        for (const QString& href : hrefs)
                            xml.writeTextElement(dav, QStringLiteral("href"), href);
                    });
}

} // namespace movrik
