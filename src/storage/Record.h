#pragma once

#include <string>

namespace storage {

// One key and its value as JSON text. A record keeps its position among the others for good.
struct Record {
    std::string key;
    std::string value;
    bool staged = false;     // changed since it was last written
    bool isDamaged = false;  // its value did not unseal; nor did its key, if that is empty
};

}  // namespace storage
