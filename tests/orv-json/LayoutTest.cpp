// LayoutTest.cpp - the layout of the text: the root list, objects and their members, type names,
// identities, what is left out, references, deep containment.
#include "SampleFixture.hpp"

#include <orv/Proxy.hpp>

#include <boost/uuid/string_generator.hpp>

#include <thread>
#include <vector>

using namespace orvjson;

namespace {

// Both are in lower case, the form the writer produces; they serve as input and as expected text.
constexpr char FIRST_UUID[] = "0d1f3a52-7c1e-4b8e-9f00-0000000000a1";
constexpr char SECOND_UUID[] = "0d1f3a52-7c1e-4b8e-9f00-0000000000b2";

boost::uuids::uuid uuidOf(const char* text) { return boost::uuids::string_generator()(text); }

// With the default nil uuid the element has no identity and is written without "@id".
Element part(const orv::Model& model, const char16_t* label, std::u16string_view className = u"Part",
             const boost::uuids::uuid& uuid = boost::uuids::nil_uuid()) {
    Element made = sample(model, className, uuid);
    made->setText(u"label", label);
    return made;
}

TEST(Layout, AModelIsItsRootElementsInCreationOrderWithTheirChildrenInside) {
    orv::Model model = newModel();
    EXPECT_EQ(jsonOf(model), "{\"roots\":[]}");
    // Created first, this element is a root until the second Chain takes it in. It then leaves the
    // root list, which starts with "second", and is written as {} inside its container: its class
    // is the property's type and it has no values.
    const Element containedLater = sample(model, u"Chain");
    part(model, u"second");
    sample(model, u"Chain")->setElement(u"next", containedLater);
    EXPECT_EQ(jsonOf(model), "{\"roots\":[{\"@type\":\"jsontest.Part\",\"label\":\"second\"},"
                             "{\"@type\":\"jsontest.Chain\",\"next\":{}}]}");
}

TEST(Layout, TheTextIsAppendedToWhatTheTargetHolds) {
    orv::Model model = newModel();
    sample(model, u"Empty");
    std::string text = "kept:";
    // The returned text is compared, so appendJson must hand back the target with both the old and
    // the new content.
    EXPECT_EQ(appendJson(model, text), "kept:{\"roots\":[{\"@type\":\"jsontest.Empty\"}]}");
}

using TypeNames = SampleFixture;

TEST_F(TypeNames, StandOnContainedElementsOnlyWhereTheClassIsNotThePropertysType) {
    // The property's type is Part, so a SpecialPart needs its "@type", while the plain "listed"
    // goes without. The strength was not set and is still written, as 0.
    element->setElement(u"part", part(model, u"single", u"SpecialPart"));
    element->add(u"parts", part(model, u"listed")).add(u"parts", part(model, u"special", u"SpecialPart"));
    EXPECT_EQ(members(), "\"part\":{\"@type\":\"jsontest.SpecialPart\",\"label\":\"single\",\"strength\":0},"
                         "\"parts\":[{\"label\":\"listed\"},"
                         "{\"@type\":\"jsontest.SpecialPart\",\"label\":\"special\",\"strength\":0}]");
}

TEST(Identities, AreCarriedByElementsWithAUuidOnly) {
    orv::Model model = newModel();
    // Parsed from upper case and expected in lower case: the text comes from the uuid's value and
    // not from its original spelling.
    Element root = sample(model, u"Chain", uuidOf("0D1F3A52-7C1E-4B8E-9F00-0000000000A1"));
    Element child = sample(model, u"Chain", uuidOf(SECOND_UUID));
    // The innermost element has no uuid, so its object stays empty although both elements around
    // it carry an "@id".
    child->setElement(u"next", sample(model, u"Chain"));
    root->setElement(u"next", child);
    EXPECT_EQ(jsonOf(model), std::string("{\"roots\":[{\"@type\":\"jsontest.Chain\",\"@id\":\"") + FIRST_UUID +
                                 "\",\"next\":{\"@id\":\"" + SECOND_UUID + "\",\"next\":{}}}]}");
}

using AbsentValues = SampleFixture;

TEST_F(AbsentValues, LeaveTheirPropertiesOut) {
    // No attribute answers that it has a value, every collection is empty, no single element set.
    EXPECT_EQ(members(), "");
    element->add(u"parts", part(model, u"only a list"));
    // An empty text is a value and is written as "". It stands before the parts although it was
    // set after them, because members follow the class's property order.
    element->setText(u"text", u"");
    EXPECT_EQ(members(), "\"text\":\"\",\"parts\":[{\"label\":\"only a list\"}]");
}

TEST_F(AbsentValues, HandedOutDespiteHavingAValueAreNull) {
    // These properties answer that they have a value but read as empty. The key is written by
    // then, so null stands for the value.
    element->setReal(u"real", 1.0).readsEmpty(u"real");
    element->setElement(u"part", part(model, u"unseen")).readsEmpty(u"part");
    EXPECT_EQ(members(), "\"real\":null,\"part\":null");
}

using References = SampleFixture;

TEST_F(References, AreTheUuidsOfTheirTargetsAndDestroyedTargetsAreLeftOut) {
    // The targets live in a model of their own, which shows that references may cross models.
    orv::Model targets = newModel();
    const Element first = part(targets, u"first", u"Part", uuidOf(FIRST_UUID));
    const Element second = part(targets, u"second", u"Part", uuidOf(SECOND_UUID));
    element->setElement(u"link", first).add(u"links", first).add(u"links", second);
    EXPECT_EQ(members(), std::string("\"link\":\"") + FIRST_UUID + "\",\"links\":[\"" + FIRST_UUID + "\",\"" +
                             SECOND_UUID + "\"]");
    // With its target gone the single reference loses its key as well, while the list keeps the
    // second target and drops the first.
    first->destroy();
    EXPECT_EQ(members(), std::string("\"links\":[\"") + SECOND_UUID + "\"]");
}

TEST(Containment, AsDeepAsMemoryAllowsIsWrittenWithoutRecursion) {
    constexpr std::size_t depth = 100000;
    orv::Model model = newModel();
    // The chain is built from the inside outwards: each new element takes the previous one in and
    // becomes the innermost of the next step, so the last one made is the root.
    Element innermost = sample(model, u"Chain");
    for (std::size_t level = 1; level < depth; ++level) {
        Element outer = sample(model, u"Chain");
        outer->setElement(u"next", innermost);
        innermost = std::move(outer);
    }
    // Only the root has a "@type", so only its "next" needs a comma. Each object adds one closing
    // brace: for a depth of 3 the members are "next":{"next":{}} and the text closes with three
    // braces, then "]}".
    std::string expected = "{\"roots\":[{\"@type\":\"jsontest.Chain\"";
    for (std::size_t level = 1; level < depth; ++level) {
        expected += level == 1 ? ",\"next\":{" : "\"next\":{";
    }
    expected += std::string(depth, '}') + "]}";
    EXPECT_EQ(jsonOf(model), expected);
}

TEST(Containment, AProxyIsWrittenAsWhatItResolvesToUnlessThatIsBeingWrittenAlready) {
    // The chain's proxy stands for the chain's root: written as that, the text would never end.
    orv::Model model = newModel();
    Element root = sample(model, u"Chain");
    const Element standIn = sample(model, u"Chain");
    root->setElement(u"next", standIn);
    orv::makeProxy(standIn, orv::ProxyId(u"jsontest.Chain", u"root"));
    orv::setProxyResolution(standIn, root);
    EXPECT_EQ(jsonOf(model), "{\"roots\":[{\"@type\":\"jsontest.Chain\",\"next\":{}}]}");

    const Element elsewhere = sample(model, u"Chain");
    elsewhere->setElement(u"next", sample(model, u"Chain"));
    // Now the proxy resolves to an element outside the chain, which is written in its place. That
    // element is a root as well, so its content appears twice in the text.
    orv::setProxyResolution(standIn, elsewhere);
    EXPECT_EQ(jsonOf(model), "{\"roots\":[{\"@type\":\"jsontest.Chain\",\"next\":{\"next\":{}}},"
                             "{\"@type\":\"jsontest.Chain\",\"next\":{}}]}");
}

TEST(Threads, WriteTheirOwnModelsAtTheSameTime) {
    const auto writeOwnModel = [](const char16_t* label, std::string* text) {
        orv::Model model = newModel();
        Element root = sample(model);
        root->setText(u"text", label).setEnumerator(u"shade", 1).addValue(u"shades", Enumerator{9});
        root->add(u"parts", part(model, label, u"SpecialPart"));
        // Repeated rounds make it likely that both threads write at the same time; one short write
        // could be over before the other thread starts.
        for (int round = 0; round < 50; ++round) {
            *text = jsonOf(model);
        }
    };
    std::string texts[2];
    std::thread other(writeOwnModel, u"other", &texts[1]);
    writeOwnModel(u"this", &texts[0]);
    // The other thread writes into texts[1], so it must be joined before that text is read.
    other.join();
    EXPECT_NE(texts[0].find("\"text\":\"this\",\"flag\":false,\"count\":0,\"offset\":0,\"shade\":\"Dark\""),
              std::string::npos);
    EXPECT_NE(texts[1].find("\"shades\":[\"9\"]"), std::string::npos);
    EXPECT_NE(texts[1].find("{\"@type\":\"jsontest.SpecialPart\",\"label\":\"other\""), std::string::npos);
}

} // namespace
