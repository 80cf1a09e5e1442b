/*
 * Runs openssl twice in the given folder. The first run makes the key and the certificate, and the
 * second prints the certificate's SHA-256 fingerprint into fingerprint.txt, which is then reduced
 * to bare lower-case hex.
 */
#include "SelfSignedCertificate.h"

#include "ChildProcess.h"
#include "TempDir.h"

#include <cctype>
#include <stdexcept>

namespace movrik::test {

SelfSignedCertificate::SelfSignedCertificate(const std::filesystem::path& folder)
    : certificate(folder / "cert.pem"), key(folder / "key.pem") {
    const std::string log = (folder / "openssl.log").string();
    if (!runProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                     "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                     "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                     key.string(), "-out", certificate.string()},
                    log))
        throw std::runtime_error("openssl made no certificate; see " + log);
    const std::string output = (folder / "fingerprint.txt").string();
    if (!runProgram(
            {"openssl", "x509", "-noout", "-fingerprint", "-sha256", "-in", certificate.string()},
            output))
        throw std::runtime_error("openssl gave no fingerprint; see " + output);
    // "sha256 Fingerprint=AB:CD:..."
    const std::string text = readBytes(output);
    // With no '=' in the text, find gives npos and npos + 1 wraps to 0, so the loop does not run
    // and the size check below throws. Hex digits are lower-cased, colons skipped, and any other
    // character ends the scan.
    for (std::size_t at = text.find('=') + 1; at > 0 && at < text.size(); ++at) {
        if (std::isxdigit(static_cast<unsigned char>(text[at])))
            fingerprint += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        else if (text[at] != ':')
            break;
    }
    // SHA-256 gives 32 bytes, two hex digits each.
    if (fingerprint.size() != 64)
        throw std::runtime_error("openssl gave no fingerprint; see " + output);
}

} // namespace movrik::test
