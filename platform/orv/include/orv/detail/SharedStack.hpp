// SharedStack.hpp - an intrusive list that any thread pushes onto and one thread takes whole
// (internal to the core): the element slabs' lists of blocks freed on other threads, and their
// heaps' lists of slabs holding such blocks.
#pragma once

#include <atomic>

namespace orv::detail {

/// Nodes are linked through their member `Link`. Two guarantees carry the protocols built on it:
/// - A node belongs to whoever takes the list from the moment `push` has published it: `push`
///   never reads it again, so its owner may reuse it at once.
/// - `push` tells whether the list was empty, from the value its own exchange replaced. Each change
///   from empty to non-empty is seen by exactly one pusher, which may thus own a one-off duty
///   (such as queueing the list's holder somewhere) until the list is taken again.
/// Pushing only, and taking all at once, needs no guard against a node leaving and coming back
/// (the ABA problem): a push links its node to whatever head its exchange finds.
template <class Node, Node* Node::*Link>
class SharedStack {
public:
    /// Release: what the pusher wrote before, into the node or elsewhere, is seen by the taker.
    /// Acquire: a pusher that finds the list empty sees what the last taker did before taking it.
    bool push(Node* node) noexcept {
        Node* head = m_head.load(std::memory_order_relaxed);
        do {
            node->*Link = head;
        } while (!m_head.compare_exchange_weak(head, node, std::memory_order_acq_rel, std::memory_order_relaxed));
        return head == nullptr;
    }

    /// The nodes pushed since the last take, the latest first; the list is empty afterwards.
    /// Acquire pairs with the pushes; release with the next push that finds the list empty.
    Node* takeAll() noexcept { return m_head.exchange(nullptr, std::memory_order_acq_rel); }

private:
    std::atomic<Node*> m_head{nullptr};
};

} // namespace orv::detail
