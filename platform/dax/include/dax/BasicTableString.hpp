// BasicTableString.hpp - the product family's immutable string of code units.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace dax {

// A value type holding its own copy of the text. The text is any sequence of code units,
// zero included; data() is zero-terminated after size() units.
template <class Char>
class BasicTableString {
public:
    BasicTableString() = default;
    explicit BasicTableString(std::basic_string_view<Char> text)
        : mText(text)
    {
    }

    [[nodiscard]] const Char* data() const noexcept { return mText.data(); }
    [[nodiscard]] std::size_t size() const noexcept { return mText.size(); }
    [[nodiscard]] bool empty() const noexcept { return mText.empty(); }
    [[nodiscard]] std::basic_string_view<Char> view() const noexcept { return mText; }

    // Code unit by code unit.
    friend bool operator==(const BasicTableString&, const BasicTableString&) = default;
    friend auto operator<=>(const BasicTableString&, const BasicTableString&) = default;

private:
    std::basic_string<Char> mText;
};

} // namespace dax
