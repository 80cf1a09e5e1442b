#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <string>

namespace movrik {

// The address the web button opens for a shown web address. An address without a scheme
// ("www.example.org") is a web address and gets "http://"; one with a scheme is opened as
// it stands when the scheme is http, https, ftp or mailto. Anything else (a file: address,
// a local path, another scheme, control characters, no host) gives nothing: a card file
// from someone else must not be able to start a program through the web button.
std::optional<QUrl> webAddressToOpen(const QString& shown);

// "mailto:" and the shown e-mail address, with every character but letters, digits, "@"
// and "-._~" percent-encoded, so that "?", "&" or "%" in a stored address cannot add
// headers or recipients.
QUrl mailAddressToOpen(const QString& shown);

// The digits 0 to 9 of a shown telephone number, in their order; everything else goes.
std::string dialDigits(const QString& shown);

} // namespace movrik
