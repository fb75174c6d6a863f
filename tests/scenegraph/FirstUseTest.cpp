// FirstUseTest.cpp - the package's registration on first use: from two threads at once, with a
// registry that lacks a type it needs, and over an earlier registration.
//
// Each case needs a process in which the package is not registered yet: where the test binary runs
// other cases too, each runs alone in a child process of its own.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Frame.hpp>

#include <kel_test/FreshProcess.hpp>

#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <string>
#include <thread>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

constexpr char kRootUuid[] = "1d6bd085-85bf-385e-be5d-ff1a891cf64e";

orv::meta::MetaRegistry& registry() { return *orv::meta::MetaRegistry::getInstance(); }

std::u16string rootUri() {
    const std::string uri = std::string("http://") + KEL_SCHEMA_HOST + "/orv/kel_gui_appdevel/19700101";
    return std::u16string(uri.begin(), uri.end());
}

bool packageIsRegistered() { return static_cast<bool>(registry().getType("kel_gui_scenegraph.Frame")); }

#define REQUIRE_FIRST_USE()                                                                                            \
    KEL_REQUIRE_FRESH_PROCESS();                                                                                       \
    if (packageIsRegistered()) {                                                                                       \
        GTEST_SKIP() << "needs a process in which the package is not registered yet";                                  \
    }

/// The live packages of the registry's model with the package's root URI.
std::size_t rootPackagesInTheRegistry() {
    std::size_t count = 0;
    for (const orv::ModelElement& element : registry().getModel()->getElements()) {
        const orv::meta::Package package = orv::meta::Package::cast(element);
        count += package && package->getUri() == rootUri() ? 1 : 0;
    }
    return count;
}

/// Registers what a test puts in the registry's model before the package's first use.
class Earlier : public orv::meta::AbstractMetaPackage {
public:
    template <class F>
    void registering(F&& steps) {
        const std::lock_guard lock(registry().getMutex());
        const orv::Model model = registry().getModel();
        const orv::Model::Thawer thawed = registry().getFreezer().thaw();
        orv::Transaction transaction = model->beginTransaction(true);
        steps(*this, model);
        transaction.commit();
    }
    using AbstractMetaPackage::createClass;
};

TEST(FirstUse, TwoThreadsAtOnceMakeOneRegistration) {
    REQUIRE_FIRST_USE();
    std::latch start(2);
    const orv::meta::Class* seen[2] = {nullptr, nullptr};
    std::thread threads[2];
    for (int t = 0; t < 2; ++t) {
        threads[t] = std::thread([&, t] {
            start.arrive_and_wait();
            seen[t] = &Frame::metaClass();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(seen[0], seen[1]);
    ASSERT_TRUE(*seen[0]);
    EXPECT_EQ(registry().getType("kel_gui_scenegraph.Frame").get(), seen[0]->get());
    EXPECT_EQ(rootPackagesInTheRegistry(), 1u);
    EXPECT_EQ(registry().getRootPackage(rootUri()).get(), pkg().getPackage(0).get());
}

TEST(FirstUse, ARegistryWithoutUInteger64FailsCleanlyAndALaterUseRegisters) {
    REQUIRE_FIRST_USE();
    {
        // The type is taken away inside a registration of the test's own, which is then abandoned.
        const std::lock_guard lock(registry().getMutex());
        const orv::Model model = registry().getModel();
        const orv::Model::Thawer thawed = registry().getFreezer().thaw();
        orv::Transaction removal = model->beginTransaction(true);
        registry().unregisterType(registry().getType(u"UInteger64"));

        EXPECT_EQ(raised([] { Color::metaClass(); }), "NoSuchType(UInteger64)");
        EXPECT_FALSE(registry().getRootPackage(rootUri()));
        EXPECT_FALSE(packageIsRegistered());
        EXPECT_EQ(rootPackagesInTheRegistry(), 0u);
    }
    ASSERT_TRUE(registry().getType(u"UInteger64"));
    ASSERT_TRUE(Color::metaClass());
    EXPECT_EQ(registry().getType("kel_gui_scenegraph.Color").get(), Color::metaClass().get());
    EXPECT_EQ(rootPackagesInTheRegistry(), 1u);
}

TEST(FirstUse, AnEarlierPackageUnderTheRootUuidIsReplaced) {
    REQUIRE_FIRST_USE();
    orv::meta::Package old;
    orv::meta::Class stale;
    Earlier().registering([&](Earlier& earlier, const orv::Model& model) {
        old = orv::meta::Package::create(model, uuidOf(kRootUuid));
        old->setUri(u"http://old.example/orv/kel_gui_appdevel");
        stale =
            earlier.createClass(u"Color", "kel_gui_scenegraph.Color", false, "0b0e5a11-0000-4000-8000-00000000c010");
        stale->setOwningPackage(old);
        stale->setSuperclass(orv::ModelElement::metaClass());
        registry().registerType(stale, nullptr, nullptr);
    });
    registry().registerRootPackage(old);
    ASSERT_EQ(registry().getType("kel_gui_scenegraph.Color").get(), stale.get());

    ASSERT_TRUE(Color::metaClass());
    EXPECT_FALSE(old) << "the earlier package was destroyed";
    EXPECT_FALSE(stale);
    EXPECT_FALSE(registry().getRootPackage(u"http://old.example/orv/kel_gui_appdevel"));
    EXPECT_EQ(registry().getType("kel_gui_scenegraph.Color").get(), Color::metaClass().get());
    EXPECT_EQ(registry().getModel()->findElement(uuidOf(kRootUuid)).get(), pkg().getPackage(0).get());
}

TEST(FirstUse, AnElementThatIsNoPackageUnderTheRootUuidIsRefusedAndLeftAlone) {
    REQUIRE_FIRST_USE();
    orv::meta::Class squatter;
    Earlier().registering([&](Earlier& earlier, const orv::Model&) {
        squatter = earlier.createClass(u"Squatter", "sgtest.Squatter", false, kRootUuid);
    });

    EXPECT_EQ(frameworkErrorOf([] { Color::metaClass(); }), orv::FrameworkError::Kind::InvalidArgument);
    EXPECT_TRUE(squatter) << "nothing the package did not register is destroyed";
    EXPECT_FALSE(packageIsRegistered());

    Earlier().registering([&](Earlier&, const orv::Model&) { squatter->destroy(); });
    EXPECT_TRUE(Color::metaClass()) << "a later use registers once the UUID is free";
}

} // namespace
