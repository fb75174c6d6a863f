// Proxy.cpp - making proxies and saying what they resolve to.
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Proxy.hpp>
#include <orv/meta/MetaHandles.hpp>

namespace orv {

void makeProxy(const ModelElement& element, const ProxyId& id) {
    element->convertToProxy(meta::Property(), id, ModelElement());
}

void setProxyResolution(const ModelElement& proxy, const ModelElement& target) {
    Model::Impl* model = proxy->getModelImpl();
    if (!model) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "setProxyResolution: the proxy belongs to no model");
    }
    model->setProxyResolution(proxy.get(), target);
}

ProxyId proxyIdOf(const ModelElement& target, bool acrossModels) { return target->getPersistentProxyId(acrossModels); }

} // namespace orv
