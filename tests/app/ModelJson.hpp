// ModelJson.hpp - reading the JSON text of a renderable's models in tests.
#pragma once

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kel::gui::app::testing {

using Json = nlohmann::json;

// The only root element of a model text; fails the test when there is not exactly one.
inline Json onlyRoot(const std::string& text)
{
    const Json document = Json::parse(text);
    const Json& roots = document.at("roots");
    EXPECT_EQ(roots.size(), 1u) << text;
    return roots.empty() ? Json() : roots.at(0);
}

// A many-valued property of an element: the empty array when the writer left it out.
inline Json entries(const Json& element, const char* property)
{
    return element.contains(property) ? element.at(property) : Json::array();
}

inline std::array<double, 3> xyz(const Json& vector)
{
    return {vector.at("x").get<double>(), vector.at("y").get<double>(), vector.at("z").get<double>()};
}

inline std::vector<std::array<double, 3>> xyzList(const Json& vectors)
{
    std::vector<std::array<double, 3>> list;
    for (const Json& vector : vectors) {
        list.push_back(xyz(vector));
    }
    return list;
}

} // namespace kel::gui::app::testing
