// SampleFixture.hpp - one jsontest.Sample element alone in its model, with no attribute valued
// until a test sets one, so that the text shows exactly the members under test.
#pragma once

#include "Writing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvjson {

class SampleFixture : public ::testing::Test {
protected:
    SampleFixture() {
        for (const char16_t* attribute : {u"real", u"text", u"flag", u"count", u"offset", u"shade"}) {
            element->withoutValue(attribute);
        }
    }

    /// The element's members after its type name (and the comma that follows it).
    std::string members() const {
        const std::string text = rootMembersOf(model);
        const std::string typeName = "\"@type\":\"jsontest.Sample\"";
        if (text.compare(0, typeName.size(), typeName) != 0) {
            return "(no type name first) " + text;
        }
        return text.size() > typeName.size() ? text.substr(typeName.size() + 1) : std::string();
    }

    orv::Model model = newModel();
    Element element = sample(model);
};

} // namespace orvjson
