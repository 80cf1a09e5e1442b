#pragma once

#include <string>
#include <utility>
#include <vector>

namespace movrik::test {

// One plain HTTP request to a server on 127.0.0.1, as a test writes it by hand.
struct HttpRequest {
    std::string method = "GET";
    std::string path = "/";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string user; // Basic authentication when not empty
    std::string password;
};

struct HttpReply {
    int status = 0; // 0: no answer
    std::string head;
    std::string body;

    // The value of a header of the reply (name in any case), "" when it has none.
    std::string header(const std::string& name) const;
};

// Sends the request over a new connection and reads the reply until the server closes it.
// A reply of status 0 means nothing answered; the call gives up after timeoutSeconds.
HttpReply sendHttpRequest(int port, const HttpRequest& request, int timeoutSeconds = 20);

} // namespace movrik::test
