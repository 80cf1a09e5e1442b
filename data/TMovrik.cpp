#include "TMovrik.h"

namespace movrik {

void TMovrik::clear(std::string name) {
    Name = std::move(name);
    Birthday.clear();
    Phones.clear();
    WebAddresses.clear();
    EMails.clear();
    AddressLines.clear();
    Pictures.clear();
}

} // namespace movrik
