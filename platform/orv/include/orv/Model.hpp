// Model.hpp - the counted handle of a framework model, and what a model is created with.
//
// A model owns its elements: releasing the last handle of a model destroys every element in it.
// Owning handles count atomically and may be copied and released on any thread. The handle that
// an element hands out (ElementImpl::getModel) is borrowed: it is counted without atomics, on the
// thread that uses the model (a model and its elements are used by one thread at a time), and a
// copy of it is an owning handle again. A model is destroyed when no owning or borrowed handle is
// left and no transaction is open on it.
#pragma once

#include <orv/Fwd.hpp>
#include <orv/detail/Errors.hpp>

#include <boost/uuid/uuid.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace orv {

/// Deferred work of a model. The core posts nothing itself; a queue is the host's place for work
/// that must run on the model's thread.
class WorkQueue {
public:
    virtual ~WorkQueue();
    virtual void post(std::function<void()> work) = 0;
};

/// Makes the work queue of a new model.
using WorkQueueFactory = std::function<std::unique_ptr<WorkQueue>()>;

/// The default queue runs posted work at once, on the posting thread.
struct DefaultWorkQueueFactory {
    std::unique_ptr<WorkQueue> operator()() const;
};

/// What Model::Impl::findElement searches.
enum class FindElementBehavior : int {
    LocalOnly = 0,            ///< the model itself
    IncludeConstellation = 1, ///< the model, then the other models of its constellation
};

namespace detail {

/// The handle counts of a model; Model::Impl derives from it so that handles count inline.
struct ModelCounts {
    std::atomic<std::uint32_t> owners{0};
    std::uint32_t borrows = 0;
};

} // namespace detail

class Model {
public:
    class Impl;
    class Freezer;
    class Thawer;

    Model() noexcept = default;
    Model(const Model& other) noexcept : m_impl(other.m_impl), m_counts(other.m_counts) {
        if (m_counts) {
            m_counts->owners.fetch_add(1, std::memory_order_relaxed);
        }
    }
    Model(Model&& other) noexcept
        : m_impl(std::exchange(other.m_impl, nullptr)), m_counts(std::exchange(other.m_counts, nullptr)),
          m_borrowed(std::exchange(other.m_borrowed, false)) {}
    Model& operator=(const Model& other) noexcept {
        Model copy(other);
        swap(copy);
        return *this;
    }
    Model& operator=(Model&& other) noexcept {
        Model taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~Model() { reset(); }

    /// A new, empty model. The nil UUID gives the model no identity in its constellation.
    static Model create(const boost::uuids::uuid& uuid, const ModelConstellation& constellation,
                        const WorkQueueFactory& workQueueFactory);

    explicit operator bool() const noexcept { return m_impl != nullptr; }
    Impl* get() const noexcept { return m_impl; }
    /// The model; an empty handle raises FrameworkError (EmptyHandle).
    Impl* operator->() const {
        if (!m_impl) [[unlikely]] {
            detail::throwEmptyHandle("model");
        }
        return m_impl;
    }
    Impl& operator*() const { return *operator->(); }

    /// Releases the handle; the last handle of a model destroys it (see the file comment).
    void reset() noexcept {
        detail::ModelCounts* counts = std::exchange(m_counts, nullptr);
        m_impl = nullptr;
        if (!counts) {
            return;
        }
        if (std::exchange(m_borrowed, false)) {
            if (--counts->borrows == 0 && counts->owners.load(std::memory_order_relaxed) == 0) [[unlikely]] {
                lastHandleReleased(counts);
            }
        } else if (counts->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) [[unlikely]] {
            lastHandleReleased(counts);
        }
    }
    void swap(Model& other) noexcept {
        std::swap(m_impl, other.m_impl);
        std::swap(m_counts, other.m_counts);
        std::swap(m_borrowed, other.m_borrowed);
    }

    friend bool operator==(const Model& a, const Model& b) noexcept { return a.m_impl == b.m_impl; }

private:
    friend class ElementImpl;
    friend class Impl;
    /// A borrowed handle of a live model (see the file comment).
    static Model borrow(Impl* impl) noexcept;
    /// Destroys the model when no handle and no transaction is left.
    static void lastHandleReleased(detail::ModelCounts* counts) noexcept;

    Impl* m_impl = nullptr;
    detail::ModelCounts* m_counts = nullptr;
    bool m_borrowed = false;
};

/// A group of models that know each other by UUID: a proxy whose id names another model is
/// resolved in the models of its own model's constellation. The default constellation is empty:
/// a model made with it is alone. Copies share the group.
class ModelConstellation {
public:
    ModelConstellation() noexcept = default;
    /// A new, empty group that models can be created into.
    static ModelConstellation createGroup();

    explicit operator bool() const noexcept { return static_cast<bool>(m_group); }

private:
    friend class Model;
    friend class Model::Impl;
    class Group;
    std::shared_ptr<Group> m_group;
};

/// Freezes a model against changes; used by the registry for its model.
class Model::Freezer {
public:
    explicit Freezer(const Model& model) noexcept : m_model(model.get()) {}
    void freeze();
    /// Lets the model change while the returned Thawer lives (thaws nest).
    Thawer thaw();
    bool isFrozen() const noexcept;

private:
    Model::Impl* m_model;
};

class Model::Thawer {
public:
    Thawer(Thawer&& other) noexcept : m_model(std::exchange(other.m_model, nullptr)) {}
    Thawer& operator=(Thawer&&) = delete;
    Thawer(const Thawer&) = delete;
    ~Thawer();

private:
    friend class Model::Freezer;
    explicit Thawer(Model::Impl* model) noexcept : m_model(model) {}
    Model::Impl* m_model;
};

} // namespace orv
