/*
 * Parses a WebDAV multistatus body into one DavResource per response element, plus the sync token.
 * The readers go down one level each: readDavMultistatus reads the root's children, readResponse a
 * response, readPropstat a propstat, readProp its properties. Each level loops on
 * readNextStartElement and either consumes a known child or skips it, so every reader returns with
 * the XML reader at the end of the element it was handed, and unknown elements never derail the
 * walk.
 */
#include "DavMultistatus.h"

#include <QXmlStreamReader>

namespace movrik {

namespace {

const QString dav = QStringLiteral("DAV:");
const QString cardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// Matches by namespace URI, not by prefix, so D:href, d:href and an href in a default namespace
// all match.
bool isElement(const QXmlStreamReader& xml, const QString& space, const QString& name) {
    return xml.namespaceUri() == space && xml.name() == name;
}

// "HTTP/1.1 404 Not Found" gives 404.
int statusCode(const QString& line) {
    // Splitting after simplified() tolerates repeated spaces; a line with fewer than two words, or
    // a second word that is not a number, gives 0.
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// The vCard text with every line ending in CR LF: XML turns CR LF into LF.
QString withCrLf(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Every break first becomes a lone LF, then each LF becomes CR LF, so "A\r\nB\rC\n" ends as
    // "A\r\nB\r\nC\r\n" with no doubled CR.
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // Text of only whitespace gives an empty string, which readPropstat takes as no address data.
    return lines.trimmed().isEmpty() ? QString() : lines;
}

// The hrefs inside the current element, which the reader leaves at its end.
QStringList readHrefs(QXmlStreamReader& xml) {
    QStringList hrefs;
    while (xml.readNextStartElement()) {
        if (isElement(xml, dav, QStringLiteral("href")))
            hrefs << xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            xml.skipCurrentElement();
    }
    return hrefs;
}

void readResourceType(QXmlStreamReader& xml, DavResource& resource) {
    while (xml.readNextStartElement()) {
        if (isElement(xml, dav, QStringLiteral("collection")))
            resource.collection = true;
        else if (isElement(xml, cardDav, QStringLiteral("addressbook")))
            resource.addressBook = true;
        // Also called after a match, so the content of a collection or addressbook element is
        // consumed and the loop stays at this level.
        xml.skipCurrentElement();
    }
}

// The properties of one prop element, kept aside until the propstat's status is known.
void readProp(QXmlStreamReader& xml, DavResource& props) {
    while (xml.readNextStartElement()) {
        if (isElement(xml, dav, QStringLiteral("getetag"))) {
            props.etag = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (isElement(xml, cardDav, QStringLiteral("address-data"))) {
            props.addressData = withCrLf(xml.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (isElement(xml, dav, QStringLiteral("resourcetype"))) {
            readResourceType(xml, props);
        } else if (isElement(xml, dav, QStringLiteral("current-user-principal"))) {
            const QStringList hrefs = readHrefs(xml);
            // Only the first href counts; none gives an empty principal.
            props.principal = hrefs.value(0);
        } else if (isElement(xml, cardDav, QStringLiteral("addressbook-home-set"))) {
            props.addressBookHome = readHrefs(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readPropstat(QXmlStreamReader& xml, DavResource& resource) {
    DavResource props;
    int status = 200; // a propstat without a status is taken as it comes
    while (xml.readNextStartElement()) {
        if (isElement(xml, dav, QStringLiteral("prop")))
            readProp(xml, props);
        else if (isElement(xml, dav, QStringLiteral("status")))
            status = statusCode(xml.readElementText(QXmlStreamReader::SkipChildElements));
        else
            xml.skipCurrentElement();
    }
    // A failed propstat, such as 404 for properties the server lacks, or a status line that cannot
    // be read (0), adds nothing.
    if (status < 200 || status >= 300)
        return;
    // A response may hold several propstats: a text property is overwritten only by a non-empty
    // value and the flags are ORed, so a later propstat never erases an earlier one.
    if (!props.etag.isEmpty())
        resource.etag = props.etag;
    if (!props.addressData.isEmpty())
        resource.addressData = props.addressData;
    resource.collection = resource.collection || props.collection;
    resource.addressBook = resource.addressBook || props.addressBook;
    if (!props.principal.isEmpty())
        resource.principal = props.principal;
    if (!props.addressBookHome.isEmpty())
        resource.addressBookHome = props.addressBookHome;
}

DavResource readResponse(QXmlStreamReader& xml) {
    DavResource resource;
    while (xml.readNextStartElement()) {
        // Only the first href names the resource; a later one falls through to the skip below.
        if (isElement(xml, dav, QStringLiteral("href")) && resource.href.isEmpty())
            resource.href = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (isElement(xml, dav, QStringLiteral("status")))
            resource.status = statusCode(xml.readElementText(QXmlStreamReader::SkipChildElements));
        else if (isElement(xml, dav, QStringLiteral("propstat")))
            readPropstat(xml, resource);
        else
            xml.skipCurrentElement();
    }
    return resource;
}

} // namespace

bool readDavMultistatus(const QByteArray& text, DavMultistatus& result) {
    QXmlStreamReader xml(text);
    // A body whose first element is not DAV:multistatus is refused before result is touched.
    if (!xml.readNextStartElement() || !isElement(xml, dav, QStringLiteral("multistatus")))
        return false;
    while (xml.readNextStartElement()) {
        // Resources are appended, so entries already in result are kept.
        if (isElement(xml, dav, QStringLiteral("response")))
            result.resources.push_back(readResponse(xml));
        else if (isElement(xml, dav, QStringLiteral("sync-token")))
            result.syncToken = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            xml.skipCurrentElement();
    }
    // Malformed XML after some responses leaves those in result yet returns false.
    return !xml.hasError();
}

} // namespace movrik
