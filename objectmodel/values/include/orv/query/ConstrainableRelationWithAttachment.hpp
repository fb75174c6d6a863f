// ConstrainableRelationWithAttachment.hpp - the query handle of a reference property, single- or
// many-valued, whose elements are of the element handle class T.
#pragma once

#include <orv/query/AbstractConstrainable.hpp>

namespace orv::query {

template <class T, class A>
class ConstrainableRelationWithAttachment : public AbstractConstrainable<T, A, false> {
public:
    using AbstractConstrainable<T, A, false>::AbstractConstrainable;
};

} // namespace orv::query
