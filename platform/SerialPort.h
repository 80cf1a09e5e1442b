#pragma once

#include <string_view>

namespace movrik {

// A serial port opened for writing; it is closed when the object goes.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Writes all bytes; false when the port refuses them or does not take them in time.
    virtual bool write(std::string_view bytes) = 0;
};

} // namespace movrik
