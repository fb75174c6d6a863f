// VirtualSceneGraph.cpp
#include <kel/gui/app/ViewerChannels.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <dax/dax_printf.hpp>
#include <zk/string/Utf.hpp>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

namespace kel::gui::app {

namespace {
constexpr double initialBackgroundGrey = 0.5;
} // namespace

VirtualSceneGraph::VirtualSceneGraph(std::string name, std::shared_ptr<SceneGenerator> generator)
    : mName(std::move(name))
    , mIndexTree(true)
    , mSceneGenerator(std::move(generator))
    , mBackgroundColor(initialBackgroundGrey, initialBackgroundGrey, initialBackgroundGrey, 1.0)
    , mMessageService(tolvar::message_service::createMessageService("VirtualSceneGraph", {}).get())
{
}

VirtualSceneGraph::~VirtualSceneGraph()
{
    // The answer's callback refers to this tree: release it, waiting for it if it is running,
    // before anything it reads goes.
    mClearedSceneSubscription.reset();
}

unsigned long VirtualSceneGraph::createNode(unsigned long /*parent*/)
{
    return ULONG_MAX;
}

int VirtualSceneGraph::updateTransform(unsigned long /*node*/, Transform /*transform*/)
{
    return 0;
}

void VirtualSceneGraph::updateRenderables(const double* /*first*/, const double* /*second*/) {}

bool VirtualSceneGraph::createRenderable(unsigned long node, const rigo::geom::Geometry* geometry,
                                         const Renderable::RenderSettingsTag& tag)
{
    bool inTree = false;
    {
        const std::lock_guard lock(mStateMutex);
        inTree = node < mIndexTree.size();
    }
    if (!inTree) {
        dax_printf("Invalid parent index %d.\n", static_cast<int>(node));
        return false;
    }
    std::shared_ptr<Renderable> renderable = mSceneGenerator->createRenderable(node, geometry, tag);
    {
        const std::lock_guard lock(mStateMutex);
        std::swap(mRenderables[node], renderable);
    }
    // `renderable` now holds the one replaced, if any, released here outside the lock.
    return true;
}

std::shared_ptr<Renderable> VirtualSceneGraph::getRenderable(unsigned long node) const
{
    const std::lock_guard lock(mStateMutex);
    const auto attached = mRenderables.find(node);
    return attached == mRenderables.end() ? nullptr : attached->second;
}

VirtualSceneGraph::Color VirtualSceneGraph::getSceneBackgroundColor() const
{
    const std::lock_guard lock(mStateMutex);
    return mBackgroundColor;
}

void VirtualSceneGraph::setSceneBackgroundColor(const Color& color)
{
    Color stored;
    {
        const std::lock_guard lock(mStateMutex);
        mBackgroundColor = color;
        stored = mBackgroundColor;
    }
    mSceneGenerator->setSceneBackgroundColor(stored);
}

void VirtualSceneGraph::fitView()
{
    mSceneGenerator->fitView();
}

void VirtualSceneGraph::setView(std::u16string view)
{
    mSceneGenerator->setView(std::move(view));
}

void VirtualSceneGraph::zoomToRegion(bool on)
{
    mSceneGenerator->zoomToRegion(on);
}

void VirtualSceneGraph::createEditFrames()
{
    mSceneGenerator->createEditFrames();
}

void VirtualSceneGraph::displayFrames(bool on)
{
    mSceneGenerator->displayFrames(on);
}

void VirtualSceneGraph::activateSalientFeatureSelectionMode(bool on)
{
    mSceneGenerator->activateSalientFeatureSelectionMode(on);
}

void VirtualSceneGraph::invokeOnSelectedFeature(std::function<void(std::u16string)> callback)
{
    mSceneGenerator->invokeOnSelectedFeature(std::move(callback));
}

void VirtualSceneGraph::showErrors(const std::vector<dax::Message>& messages)
{
    mSceneGenerator->showErrors(messages);
}

void VirtualSceneGraph::clearErrors()
{
    mSceneGenerator->clearErrors();
}

void VirtualSceneGraph::clearSceneGraph()
{
    rigo::IndexTree freshTree(true);
    std::map<unsigned long, std::shared_ptr<Renderable>> released;
    {
        const std::lock_guard lock(mStateMutex);
        mIndexTree = std::move(freshTree);
        released.swap(mRenderables);
        mTransforms.clear();
    }
    // The renderables go here, outside the lock.
}

void VirtualSceneGraph::pushToRealScene(bool clearFirst)
{
    if (!clearFirst) {
        mSceneGenerator->initializeScene();
        pushToRealScene_();
        return;
    }
    // The channel is named inside the JSON of "clearScene": a name that is not UTF-8 is refused
    // before anything is subscribed or asked.
    try {
        (void)zk::string::utf8_to_utf16(mName);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(
            std::string("VirtualSceneGraph::pushToRealScene: the tree's name is not UTF-8 text, so it cannot name "
                        "the response channel: ") +
            error.what());
    }
    const std::string responseChannel = clearedSceneResponseChannel(mName);
    // Only the latest call's answer acts: until the new subscription replaces the earlier one,
    // both are subscribed, and an answer must push the scene once.
    const std::uint64_t answer = ++mLastAnswer;
    std::shared_ptr<tolvar::message_service::Subscription> subscription =
        mMessageService
            ->subscribe(responseChannel,
                        [this, answer](const tolvar::message_service::JsonMessage& /*cleared*/) {
                            if (mCurrentAnswer.load() == answer) {
                                pushToRealScene_();
                            }
                        })
            .get();
    const std::uint64_t previous = mCurrentAnswer.exchange(answer);
    try {
        mSceneGenerator->clearScene(responseChannel);
    } catch (...) {
        // Nothing of this call stays: its subscription goes, and the earlier one answers again.
        mCurrentAnswer.store(previous);
        throw;
    }
    mClearedSceneSubscription.swap(subscription);
    // `subscription` now holds the earlier one, released here.
}

void VirtualSceneGraph::pushToRealScene_()
{
    for (Push& push : scenePushes()) {
        mSceneGenerator->pushToScene(push.parent, std::move(push.renderable), push.transform);
    }
}

std::vector<VirtualSceneGraph::Push> VirtualSceneGraph::scenePushes() const
{
    const std::lock_guard lock(mStateMutex);
    std::vector<unsigned long> order;
    mIndexTree.compTraversal(true, order);
    std::vector<Push> pushes;
    for (const unsigned long node : order) {
        const auto attached = mRenderables.find(node);
        if (attached == mRenderables.end()) {
            continue;
        }
        const auto stored = mTransforms.find(node);
        pushes.push_back(
            {mIndexTree.parent(node), attached->second, stored == mTransforms.end() ? Transform() : stored->second});
    }
    return pushes;
}

} // namespace kel::gui::app
