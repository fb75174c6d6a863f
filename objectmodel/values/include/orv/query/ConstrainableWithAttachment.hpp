// ConstrainableWithAttachment.hpp - the query handle of an attribute property (a number, text,
// boolean or enumeration value of type V).
#pragma once

#include <orv/query/AbstractConstrainable.hpp>

namespace orv::query {

template <class V, class A, bool Flag, class Extra>
class ConstrainableWithAttachment : public AbstractConstrainable<V, A, Flag> {
public:
    using AbstractConstrainable<V, A, Flag>::AbstractConstrainable;
};

} // namespace orv::query
