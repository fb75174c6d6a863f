// Fwd.hpp - forward declarations of the framework core's types.
#pragma once

namespace orv {

class ElementImpl;
class ModelElement;
class Model;
class ModelConstellation;
class Transaction;
class Value;
class ValueMeta;
class ElementId;
class ProxyId;
class WorkQueue;
class AbstractOwnedCollection;
class ReferenceCollection;
class GenericCollectionInterface;
class GenericSequenceInterface;
class GenericPrimitiveInterface;
class PrimitiveValueVisitor;
enum class FindElementBehavior : int;

namespace detail {
class ChangeRecorder;
class ElementTable;
class UndoAction;
} // namespace detail

namespace meta {
class Type;
class StructuredType;
class Class;
class PrimitiveType;
class Enum;
class EnumLiteral;
class TypedElement;
class Property;
class Package;
class Operation;
class NamedElementImpl;
class TypeImpl;
class StructuredTypeImpl;
class ClassImpl;
class PrimitiveTypeImpl;
class EnumImpl;
class EnumLiteralImpl;
class TypedElementImpl;
class PropertyImpl;
class PackageImpl;
class OperationImpl;
class MetaRegistry;
class PropertySerializer;
class PropertySerializerRegistry;
} // namespace meta

namespace query {
class AbstractQuery;
class InstanceAttachment;
enum class SearchClassMatchMode : int;
} // namespace query

namespace io {
class Serializer;
class SerializationOutput;
class JSONSerializer;
struct FieldView;
} // namespace io

} // namespace orv
