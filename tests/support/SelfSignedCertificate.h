#pragma once

#include <filesystem>
#include <string>

namespace movrik::test {

// A self-signed certificate for 127.0.0.1 and its key, made by openssl in a folder (cert.pem,
// key.pem): no client trusts it unless told to. Throws when openssl fails.
struct SelfSignedCertificate {
    explicit SelfSignedCertificate(const std::filesystem::path& folder);

    std::filesystem::path certificate;
    std::filesystem::path key;
    // Its SHA-256 fingerprint in lower-case hex, as openssl gives it.
    std::string fingerprint;
};

} // namespace movrik::test
