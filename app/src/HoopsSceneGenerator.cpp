// HoopsSceneGenerator.cpp
#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include "CommandPayloads.hpp"
#include "EmptyModelFile.hpp"
#include "ServerCommand.hpp"
#include "WaitingModelBuffers.hpp"

#include <dax/ustring.hpp>
#include <zk/string/Utf.hpp>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kel::gui::app {

std::vector<char> HoopsSceneGenerator::mEmptyStreamCacheData;

namespace {

using tolvar::common::DataBuffer;
using tolvar::message_service::JsonMessage;
using tolvar::message_service::MessageService;

// Generators constructed on several threads at once read the file once, one at a time.
std::mutex emptyModelMutex;

void loadEmptyModelOnce()
{
    const std::lock_guard lock(emptyModelMutex);
    if (HoopsSceneGenerator::mEmptyStreamCacheData.empty()) {
        HoopsSceneGenerator::mEmptyStreamCacheData = readFramedEmptyModel(emptyModelPath());
    }
}

// Publishes one command; the publish's future is dropped without waiting.
void publishCommand(MessageService& service, const std::string& id, ServerCommand command, const DataBuffer& payload)
{
    service.publish(serverCommandChannel(id, std::string(nameOf(command))), payload);
}

// "sendMessage" names the generator's own channel of the viewer's "initialized" event.
void publishSendMessage(MessageService& service, const std::string& id)
{
    publishCommand(service, id, ServerCommand::sendMessage, jsonStringPayload(clientCommandChannel(id, "initialized")));
}

// The feature named by a "selectedFeature" event: the member "feature" of the payload's one JSON
// value, which must be a string. A null value counts as an empty object, a missing member as null.
std::u16string selectedFeatureName(const DataBuffer& payload)
{
    nlohmann::json event = nlohmann::json::parse(payload.data(), payload.data() + payload.size());
    return dax::utf8_string_to_ustring(event["feature"].get<std::string>());
}

// The id names the generator's "initialized" channel inside the JSON text of "sendMessage", so it
// must be UTF-8; it is refused before anything is created rather than on the viewer's "ready".
std::string utf8Id(std::string id)
{
    try {
        (void)zk::string::utf8_to_utf16(id);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string("HoopsSceneGenerator: the id is not UTF-8 text: ") + error.what());
    }
    return id;
}

} // namespace

HoopsSceneGenerator::HoopsSceneGenerator(std::string id)
    : mId(utf8Id(std::move(id)))
{
    mBinaryStream = tolvar::binary::experimental::createBinaryStream("SceneGraphStream" + mId, {}).get();
    mMessageService = tolvar::message_service::createMessageService("HoopsSceneGenerator", {}).get();
    mWaitingBuffers = std::make_unique<WaitingModelBuffers>();
    loadEmptyModelOnce();
}

HoopsSceneGenerator::~HoopsSceneGenerator()
{
    // Released before any other member: each release waits for its handler if that is running on
    // the messaging thread, so no handler sees this generator half destroyed.
    mSelectedFeatureSubscription.reset();
    mInitializedSubscription.reset();
    mReadySubscription.reset();
}

std::shared_ptr<Renderable> HoopsSceneGenerator::createRenderable(unsigned long /*node*/,
                                                                  const rigo::geom::Geometry* geometry,
                                                                  const Renderable::RenderSettingsTag& settings)
{
    // Points at the caller's geometry without owning it (an empty owner: no count, no deleter).
    const std::shared_ptr<const rigo::geom::Geometry> borrowed(std::shared_ptr<void>(), geometry);
    std::shared_ptr<const rigo::geom::BRep> brep = rigo::geom::getTriangulatedBrep(borrowed);
    return std::make_shared<HoopsRenderable>(mId, std::move(brep), settings);
}

unsigned long HoopsSceneGenerator::createNode(unsigned long /*parent*/)
{
    return 0;
}

void HoopsSceneGenerator::initializeScene()
{
    bool initialized = false;
    {
        const std::lock_guard lock(mStateMutex);
        initialized = mInitialized;
    }
    if (initialized) {
        publishSendMessage(*mMessageService, mId);
        return;
    }
    DataBuffer emptyModel;
    emptyModel.reserve(mEmptyStreamCacheData.size());
    emptyModel.append(mEmptyStreamCacheData.data(), mEmptyStreamCacheData.size());

    // The handler holds its own copies of what it sends with; it refers to the generator for the
    // flag, and the generator releases this subscription before it goes.
    auto onReady = [this, id = mId, stream = mBinaryStream, service = mMessageService,
                    emptyModel = std::move(emptyModel)](const JsonMessage& /*ready*/) {
        // A send that fails leaves the generator waiting, and the error goes to the messaging
        // library: the viewer is not told to initialise without the empty model.
        (void)stream->send(emptyModel).get();
        {
            const std::lock_guard lock(mStateMutex);
            mInitialized = true;
        }
        publishSendMessage(*service, id);
    };
    mReadySubscription = mMessageService->subscribe(clientCommandChannel(mId, "ready"), std::move(onReady)).get();
}

void HoopsSceneGenerator::pushToScene(unsigned long /*node*/, std::shared_ptr<Renderable> renderable,
                                      spat3d::Transform3_T<vd_math::comp_trace::Numeric> /*transform*/)
{
    if (!renderable) {
        throw std::invalid_argument("HoopsSceneGenerator::pushToScene: no renderable");
    }
    const std::shared_ptr<HoopsRenderable> hoopsRenderable = std::dynamic_pointer_cast<HoopsRenderable>(renderable);
    if (!hoopsRenderable) {
        throw std::invalid_argument("HoopsSceneGenerator::pushToScene: the renderable is not a HoopsRenderable");
    }
    // Released after the renderable's push mutex, which a running "initialized" handler may be
    // waiting for.
    std::shared_ptr<tolvar::message_service::Subscription> released;
    // The payload shares the renderable's kept text instead of copying it: a model buffer is large.
    hoopsRenderable->pushMeshDataBuffer(
        [&](const std::shared_ptr<const std::string>& text) { released = sendOrWait(hoopsRenderable, text); });
}

std::shared_ptr<tolvar::message_service::Subscription>
HoopsSceneGenerator::sendOrWait(const std::shared_ptr<HoopsRenderable>& renderable,
                                const std::shared_ptr<const std::string>& text)
{
    std::uint64_t handler = 0;
    {
        const std::lock_guard lock(mStateMutex);
        if (!mInitialized) {
            handler = ++mLastInitializedHandler;
        }
    }
    if (handler == 0) {
        sendNow(*renderable, text);
        return nullptr;
    }
    // Subscribed before the buffer waits, so that any "initialized" after the buffer waits finds a
    // handler. The handler refers to the generator, which releases the subscription before it goes.
    std::shared_ptr<tolvar::message_service::Subscription> subscription =
        mMessageService
            ->subscribe(clientCommandChannel(mId, "initialized"),
                        [this, handler](const JsonMessage& /*initialized*/) { onInitialized(handler); })
            .get();
    {
        const std::lock_guard lock(mStateMutex);
        if (!mInitialized) {
            mWaitingBuffers->put(renderable, text);
            mCurrentInitializedHandler = handler;
            mInitializedSubscription.swap(subscription);
            return subscription;
        }
    }
    // The viewer took the empty model meanwhile: its "initialized" may have come and gone, so the
    // buffer goes out now. The new handler never became the one that acts, so releasing it, here
    // or by the caller, waits for nothing of this renderable's.
    sendNow(*renderable, text);
    return subscription;
}

void HoopsSceneGenerator::sendNow(const HoopsRenderable& renderable, const std::shared_ptr<const std::string>& text)
{
    const DataBuffer payload(text);
    (void)mBinaryStream->send(payload).get();
    const std::lock_guard lock(mStateMutex);
    mWaitingBuffers->erase(renderable);
}

void HoopsSceneGenerator::onInitialized(std::uint64_t handler)
{
    std::vector<std::shared_ptr<HoopsRenderable>> waiting;
    {
        const std::lock_guard lock(mStateMutex);
        if (handler != mCurrentInitializedHandler) {
            return;
        }
        waiting = mWaitingBuffers->renderables();
    }
    // Each renderable's buffer goes out or stays for the next "initialized", whatever the others do.
    std::exception_ptr firstFailure;
    for (const std::shared_ptr<HoopsRenderable>& renderable : waiting) {
        try {
            sendWaitingBuffer(*renderable);
        } catch (...) {
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
    }
    setView(u"Iso");
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
}

void HoopsSceneGenerator::sendWaitingBuffer(HoopsRenderable& renderable)
{
    // Under the push mutex the entry cannot change: a later push of the renderable waits for this
    // send, and then replaces the buffer that went out, or sends a newer one after it.
    const std::lock_guard pushLock(renderable.mPushMutex);
    WaitingModelBuffers::Text text;
    {
        const std::lock_guard lock(mStateMutex);
        text = mWaitingBuffers->find(renderable);
    }
    if (text) {
        sendNow(renderable, text);
    }
}

void HoopsSceneGenerator::clearScene(std::string responseChannel)
{
    publishCommand(*mMessageService, mId, ServerCommand::clearScene, jsonStringPayload(responseChannel));
}

void HoopsSceneGenerator::setSceneBackgroundColor(const rigo::Color<vd_math::comp_trace::Numeric>& color)
{
    publishCommand(*mMessageService, mId, ServerCommand::setBackgroundColor, colorPayload(color));
}

void HoopsSceneGenerator::fitView()
{
    publishCommand(*mMessageService, mId, ServerCommand::fitView, jsonStringPayload("fitView"));
}

void HoopsSceneGenerator::setView(std::u16string name)
{
    publishCommand(*mMessageService, mId, ServerCommand::setView, jsonStringPayload(dax::ustring_to_utf8_string(name)));
}

void HoopsSceneGenerator::zoomToRegion(bool on)
{
    publishCommand(*mMessageService, mId, ServerCommand::regionZoom, switchPayload(on));
}

void HoopsSceneGenerator::createEditFrames() {}

void HoopsSceneGenerator::displayFrames(bool on)
{
    publishCommand(*mMessageService, mId, ServerCommand::setFramesVisibility, switchPayload(on));
}

void HoopsSceneGenerator::activateSalientFeatureSelectionMode(bool on)
{
    publishCommand(*mMessageService, mId, ServerCommand::activateSalientFeatureSelection, switchPayload(on));
}

void HoopsSceneGenerator::invokeOnSelectedFeature(std::function<void(std::u16string)> callback)
{
    auto onSelectedFeature = [callback = std::move(callback)](const JsonMessage& event) {
        callback(selectedFeatureName(event.payload()));
    };
    mSelectedFeatureSubscription =
        mMessageService->subscribe(clientCommandChannel(mId, "selectedFeature"), std::move(onSelectedFeature)).get();
    publishCommand(*mMessageService, mId, ServerCommand::getSelectedFeature, jsonStringPayload(""));
}

void HoopsSceneGenerator::showErrors(const std::vector<dax::Message>& messages)
{
    publishCommand(*mMessageService, mId, ServerCommand::showErrors, errorsPayload(messages));
}

void HoopsSceneGenerator::clearErrors()
{
    publishCommand(*mMessageService, mId, ServerCommand::clearErrors, jsonStringPayload(""));
}

} // namespace kel::gui::app
