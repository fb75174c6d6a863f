// FakeSceneGenerator.hpp - a scene generator and a renderable of the tests' own.
#pragma once

#include <kel/gui/app/Renderable.hpp>
#include <kel/gui/app/SceneGenerator.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kel::gui::app::testing {

// A renderable that only keeps the base's data; showPointsAndCurves counts its calls.
class FakeRenderable : public Renderable {
public:
    // Both arguments are optional; createRenderable passes a null BRep and the caller's settings.
    explicit FakeRenderable(std::shared_ptr<const rigo::geom::BRep> brep = nullptr, const RenderSettingsTag& tag = {})
        : Renderable(std::move(brep), tag)
    {
    }
    void showPointsAndCurves(bool /*show*/) override { ++showCalls; }

    int showCalls = 0;
};

// Records every call as one line of text, and every push with its arguments. Calls may come from
// the host's thread and the messaging thread: the records are guarded.
class FakeSceneGenerator : public SceneGenerator {
public:
    // Holds the renderable by shared_ptr, so it stays alive at least as long as its record or a
    // copy of it.
    struct Push {
        unsigned long node;
        std::shared_ptr<Renderable> renderable;
        spat3d::Transform3_T<vd_math::comp_trace::Numeric> transform;
    };

    // Called with the operation's name before it is recorded; may throw to make the call fail.
    std::function<void(const std::string& operation)> failWith;

    // Returns a copy made under the lock, so a test can walk it while another thread goes on
    // recording.
    [[nodiscard]] std::vector<std::string> calls() const
    {
        const std::lock_guard lock(mMutex);
        return mCalls;
    }
    [[nodiscard]] std::vector<Push> pushes() const
    {
        const std::lock_guard lock(mMutex);
        return mPushes;
    }
    // Hands out the raw pointer of the latest createRenderable call, null before the first. The
    // geometry is not owned: it must outlive any use through this pointer.
    [[nodiscard]] const rigo::geom::Geometry* lastGeometry() const
    {
        const std::lock_guard lock(mMutex);
        return mLastGeometry;
    }

    std::shared_ptr<Renderable> createRenderable(unsigned long node, const rigo::geom::Geometry* geometry,
                                                 const Renderable::RenderSettingsTag& settings) override
    {
        record("createRenderable " + std::to_string(node) + " " + std::to_string(settings.tessellationParameter));
        // Locked only after record() has returned, because record() takes the same non-recursive
        // mutex. If failWith throws there, the last geometry stays unchanged.
        const std::lock_guard lock(mMutex);
        mLastGeometry = geometry;
        return std::make_shared<FakeRenderable>(nullptr, settings);
    }
    unsigned long createNode(unsigned long parent) override
    {
        record("createNode " + std::to_string(parent));
        return 0;
    }
    void initializeScene() override { record("initializeScene"); }
    void pushToScene(unsigned long node, std::shared_ptr<Renderable> renderable,
                     spat3d::Transform3_T<vd_math::comp_trace::Numeric> transform) override
    {
        record("pushToScene " + std::to_string(node));
        // Text and arguments are stored under two separate locks, so another thread may see the
        // call in calls() before its entry is in pushes().
        const std::lock_guard lock(mMutex);
        mPushes.push_back({node, std::move(renderable), transform});
    }
    void clearScene(std::string responseChannel) override { record("clearScene " + responseChannel); }
    void setSceneBackgroundColor(const rigo::Color<vd_math::comp_trace::Numeric>& color) override
    {
        // Only red and alpha enter the text; a test cannot tell colours apart by green or blue.
        record("setSceneBackgroundColor " + std::to_string(color.r().value()) + " " +
               std::to_string(color.a().value()));
    }
    void fitView() override { record("fitView"); }
    // Narrows each UTF-16 unit to one char, so only ASCII names come out readable.
    void setView(std::u16string name) override { record("setView " + std::string(name.begin(), name.end())); }
    void zoomToRegion(bool on) override { record(std::string("zoomToRegion ") + (on ? "on" : "off")); }
    void createEditFrames() override { record("createEditFrames"); }
    void displayFrames(bool on) override { record(std::string("displayFrames ") + (on ? "on" : "off")); }
    void activateSalientFeatureSelectionMode(bool on) override
    {
        record(std::string("activateSalientFeatureSelectionMode ") + (on ? "on" : "off"));
    }
    void invokeOnSelectedFeature(std::function<void(std::u16string)> callback) override
    {
        record("invokeOnSelectedFeature");
        // Runs at once on the caller's thread with a fixed name and without the lock, so the
        // callback may call this object again. An empty function would throw
        // std::bad_function_call.
        callback(u"Face +X");
    }
    void showErrors(const std::vector<dax::Message>& messages) override
    {
        record("showErrors " + std::to_string(messages.size()));
    }
    void clearErrors() override { record("clearErrors"); }

private:
    void record(std::string call)
    {
        // The operation is the text up to the first space: "pushToScene 4" gives "pushToScene",
        // and "fitView", which has none, is passed whole. The hook runs before the lock is taken,
        // so it may read calls(), and a throw leaves the call unrecorded.
        if (failWith) {
            failWith(call.substr(0, call.find(' ')));
        }
        const std::lock_guard lock(mMutex);
        mCalls.push_back(std::move(call));
    }

    mutable std::mutex mMutex;
    std::vector<std::string> mCalls;
    std::vector<Push> mPushes;
    const rigo::geom::Geometry* mLastGeometry = nullptr;
};

} // namespace kel::gui::app::testing
