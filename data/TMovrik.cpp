#include "TMovrik.h"

namespace movrik {

void TMovrik::clear(std::string name) {
    Name = std::move(name);
    clearData();
}

void TMovrik::clearData() {
    Birthday.clear();
    Phones.clear();
    WebAddresses.clear();
    EMails.clear();
    AddressLines.clear();
    Pictures.clear();
    Uid.clear();
    KeptLines.clear();
    AsRead = {};
}

} // namespace movrik
