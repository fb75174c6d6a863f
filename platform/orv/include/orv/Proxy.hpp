// Proxy.hpp - making proxies and saying what they resolve to.
//
// A proxy is an element of some class that stands for another element, named by its ProxyId. The
// model resolves it to the element its id names (see ElementId.hpp for the parts), or to the
// element recorded for it with setProxyResolution, which takes precedence.
#pragma once

#include <orv/ElementId.hpp>
#include <orv/ModelElement.hpp>

namespace orv {

/// Turns `element` (created in its model as usual) into a proxy carrying `id`.
void makeProxy(const ModelElement& element, const ProxyId& id);
/// Makes `proxy` resolve to `target` whatever its id names; an empty target: it never resolves.
void setProxyResolution(const ModelElement& proxy, const ModelElement& target);
/// The id of a proxy standing for `target`; with `acrossModels` it names target's model.
ProxyId proxyIdOf(const ModelElement& target, bool acrossModels);

} // namespace orv
