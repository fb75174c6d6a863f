// GenericCollectionInterface.hpp - the reflective adapters of collections.
//
// Through these the framework reads and changes a collection without knowing its element class:
// element collections hand out a GenericCollectionInterface (a GenericSequenceInterface when they
// are ordered), primitive collections a GenericPrimitiveInterface.
#pragma once

#include <orv/ModelElement.hpp>

#include <cstdint>

namespace orv {

class GenericCollectionInterface {
public:
    virtual ~GenericCollectionInterface();
    virtual std::uint64_t genericSize() = 0;
    virtual void genericAdd(const ModelElement& element) = 0;
    /// Puts the element at the index; a collection without positions adds it.
    virtual void genericEnsureAt(const ModelElement& element, unsigned long /*index*/) { genericAdd(element); }
    virtual void genericRemove(const ModelElement& element) = 0;
    virtual void genericClear() = 0;
    virtual void genericBasicClear() = 0;
    virtual bool genericContains(const ModelElement& element) = 0;
    virtual bool isSequenceInterface() const { return false; }
    virtual bool isMapInterface() const { return false; }
    virtual bool isMultimapInterface() const { return false; }
};

class GenericSequenceInterface : public GenericCollectionInterface {
public:
    ~GenericSequenceInterface() override;
    bool isSequenceInterface() const override { return true; }
    virtual ModelElement genericAt(unsigned long index) = 0;
    virtual void genericInsert(const ModelElement& element, unsigned long index) = 0;
    virtual void genericReplace(const ModelElement& element, unsigned long index) = 0;
    virtual void genericRemoveAt(unsigned long index) = 0;
    virtual std::int32_t genericIndexOf(const ModelElement& element) const = 0;
};

class GenericPrimitiveInterface {
public:
    virtual ~GenericPrimitiveInterface();
};

} // namespace orv
