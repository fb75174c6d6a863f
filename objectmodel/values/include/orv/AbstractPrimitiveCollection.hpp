// AbstractPrimitiveCollection.hpp - the base of the collections that hold the values of a
// many-valued property whose type is not a class (numbers, enumerations).
//
// The values are read and changed reflectively as orv::Value. Every change of the contents runs
// through the collection change protocol: an Operation on the collection, modifying() (which
// announces the property's index to the owner), the change itself, commit(). A step that throws
// leaves the Operation uncommitted and the contents as they were. Primitive collections hold no
// elements, so they keep no containers up to date.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/GenericCollectionInterface.hpp>
#include <orv/Value.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv {

class AbstractPrimitiveCollection : public AbstractOwnedCollection {
public:
    ~AbstractPrimitiveCollection() override;

    /// Removes every value; a change also when the collection is empty.
    virtual void clear() = 0;
    virtual std::size_t size() const = 0;
    /// Every value as a single value of the collection's type, in the collection's order; none
    /// when that type is not known.
    virtual std::vector<Value> getAllValues() const = 0;
    virtual void genericAdd(const Value& value) = 0;
    virtual void genericRemove(const Value& value) = 0;
    /// The reflective adapter; none by default.
    virtual GenericPrimitiveInterface* getGenericInterface() const { return nullptr; }
    /// 1 for a sequence, 0 for a set.
    virtual std::int32_t getKind() const = 0;

protected:
    /// `owner` is not counted and may be null (a detached copy); `property` is counted when given.
    AbstractPrimitiveCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
        : AbstractOwnedCollection(owner, property) {}

    /// Runs `changeContents` as one change of the collection.
    template <class F>
    void change(F&& changeContents) {
        Operation operation(*this);
        modifying();
        changeContents();
        operation.commit();
    }

    /// A position of a value (below `size`), or with `endAllowed` also the end (`size` itself);
    /// otherwise std::out_of_range naming the operation, the position and the size.
    static void checkPosition(const char* operation, std::size_t position, std::size_t size, bool endAllowed) {
        if (endAllowed ? position > size : position >= size) {
            raisePositionOutOfRange(operation, position, size);
        }
    }
    [[noreturn]] static void raisePositionOutOfRange(const char* operation, std::size_t position, std::size_t size);
    /// Raises FrameworkError (InvalidArgument) naming the operation and what is wrong.
    [[noreturn]] static void raiseInvalidArgument(const char* operation, const char* problem);
};

} // namespace orv
