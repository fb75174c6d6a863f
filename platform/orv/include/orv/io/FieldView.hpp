// FieldView.hpp - one property's value as an element's field holds it, for the model writers.
//
// An element class that keeps its properties in typed fields can hand a writer the value of one of
// them in place (ModelElement::Impl::viewField): a number, a flag or a text as stored, a contained
// element as its stored handle, a list as the contiguous storage of its collection. Nothing is
// boxed into a Value and nothing is copied. A view holds pointers into the element and is valid
// until the element changes; writers read it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orv {

class ModelElement;

namespace io {

struct FieldView {
    enum class Kind : std::uint8_t {
        Absent,      ///< no value: an empty containment or an empty list
        Real,        ///< `real`
        Boolean,     ///< `boolean`
        Text,        ///< `*text`
        Enumeration, ///< `enumeration`, the value's 64-bit cell
        Element,     ///< `*element`, a contained element's handle as stored (it may be destroyed)
        Elements,    ///< `count` contained elements, entry `i` being `entryAt(entries, i)` (which
                     ///< may resolve a proxy held there first)
        Unsigneds,   ///< `unsigneds`
    };

    Kind kind = Kind::Absent;
    double real = 0.0;
    bool boolean = false;
    std::int64_t enumeration = 0;
    const std::u16string* text = nullptr;
    const ModelElement* element = nullptr;
    const void* entries = nullptr;
    std::size_t count = 0;
    const ModelElement& (*entryAt)(const void* entries, std::size_t position) = nullptr;
    std::span<const unsigned long> unsigneds;
};

} // namespace io
} // namespace orv
