// JsonChecks.hpp - reading back the JSON texts that the library publishes.
#pragma once

#include "FuzzCheck.hpp"

#include <tolvar/loopback.hpp>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace kel::fuzz {

// The JSON value of a text that must be one valid UTF-8 JSON text (the parser refuses ill-formed
// UTF-8 and unpaired surrogate escapes).
inline nlohmann::json parseJson(std::string_view text, std::string_view what)
{
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        fail(std::string(what) + " is not valid UTF-8 JSON (" + error.what() + "): " + hexBytes(text));
    }
}

// The string that a JSON text must consist of.
inline std::string parseJsonString(std::string_view text, std::string_view what)
{
    const nlohmann::json value = parseJson(text, what);
    KEL_FUZZ_REQUIRE(value.is_string(), std::string(what) + " is not one JSON string: " + hexBytes(text));
    return value.get<std::string>();
}

// Every payload published so far parses.
inline void requirePublishedJson()
{
    for (const tolvar::loopback::Message& message : tolvar::loopback::published()) {
        (void)parseJson(message.payload, "the payload on " + message.channel);
    }
}

// The member of a JSON object, which must be there.
inline const nlohmann::json& member(const nlohmann::json& object, const char* name)
{
    KEL_FUZZ_REQUIRE(object.is_object() && object.contains(name),
                     std::string("no member \"") + name + "\" in " + object.dump());
    return object.at(name);
}

} // namespace kel::fuzz
