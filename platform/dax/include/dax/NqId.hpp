// NqId.hpp - the identifier of a frame of a solid.
#pragma once

#include <dax/BasicTableString.hpp>

namespace dax {

// An identifier is its text, read through data() and size(); rigo::Solid makes and checks them.
class NqId : public BasicTableString<char> {
public:
    using BasicTableString<char>::BasicTableString;
};

} // namespace dax
