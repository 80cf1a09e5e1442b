/*
 * Turns a failed exchange with the CardDAV server into a message in the language in use: each
 * error kind picks its own text, with the server's name filled in as the first argument.
 */
#include "SyncErrorText.h"

#include "i18n/LangTexts.h"
#include "platform/CardDavServer.h"

namespace movrik {

std::string syncErrorText(const LangTexts& texts, const CardDavError& error,
                          const std::string& server) {
    switch (error.kind()) {
    case CardDavError::Kind::Network:
        return texts.text(OwnText::SyncNetworkError, {server});
    case CardDavError::Kind::Authentication:
        return texts.text(OwnText::SyncAuthenticationError, {server});
    case CardDavError::Kind::Certificate:
        return texts.text(OwnText::SyncCertificateError, {server});
    case CardDavError::Kind::Unencrypted:
        return texts.text(OwnText::SyncUnencryptedError, {server});
    case CardDavError::Kind::Protocol:
        break;
    }
    // Protocol errors land here after the switch and are the only kind whose message also carries
    // the error's own words, as the text's second argument after the server.
    return texts.text(OwnText::SyncProtocolError, {server, error.what()});
}

} // namespace movrik
