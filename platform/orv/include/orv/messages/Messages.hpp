// Messages.hpp - the message types of the framework's catalogue "orv:messages".
//
// One template holds the whole shape: a message type is its key (the type's own name) and its
// number of arguments; each argument is stored as UTF-16 text. The table at the end names the
// eight messages of the catalogue.
#pragma once

#include <lexa_core/BaseMsgID.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace orv::messages {

/// The catalogue of every message below.
inline constexpr std::string_view CATALOGUE = "orv:messages";

namespace detail {

/// A string literal usable as a template argument: the key of a message type.
template <std::size_t N>
struct KeyText {
    char text[N];
    constexpr KeyText(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

inline std::u16string toArgument(std::u16string_view text) { return std::u16string(text); }
inline std::u16string toArgument(const std::u16string& text) { return text; }
/// A UTF-16 array contributes its characters up to the first NUL, not the whole array.
template <std::size_t N>
std::u16string toArgument(const char16_t (&text)[N]) {
    return std::u16string(text, static_cast<std::size_t>(std::find(text, text + N, u'\0') - text));
}

template <class T>
concept MessageArgument = requires(const T& value) { toArgument(value); };

} // namespace detail

/// A message of the catalogue with key `Key` and `Arity` arguments, in constructor order.
template <detail::KeyText Key, std::size_t Arity>
class Message : public lexa_core::BaseMsgID {
public:
    static constexpr std::string_view KEY = Key.view();

    template <class... Args>
        requires(sizeof...(Args) == Arity && (detail::MessageArgument<Args> && ...))
    explicit Message(const Args&... arguments)
        : BaseMsgID(std::string(CATALOGUE), std::string(KEY), {detail::toArgument(arguments)...}) {}
};

/// The qualified name of the offered value's type.
using CannotCastIncompatibleTypes = Message<"CannotCastIncompatibleTypes", 1>;
/// The name of the missing type.
using NoSuchType = Message<"NoSuchType", 1>;
using CannotModifyProxy = Message<"CannotModifyProxy", 0>;
/// The qualified name of the offered element's class, then that of the collection's element class.
using CannotAddIncompatibleTypes = Message<"CannotAddIncompatibleTypes", 2>;
using CannotAddNonExistentObject = Message<"CannotAddNonExistentObject", 0>;
using CannotAddSecondObject = Message<"CannotAddSecondObject", 0>;
using CannotCreateCrossModelAssociation = Message<"CannotCreateCrossModelAssociation", 0>;
using InvalidValue = Message<"InvalidValue", 0>;

} // namespace orv::messages
