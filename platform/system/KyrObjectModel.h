#pragma once

#include <vector>

#include "KyrGUID.h"

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of a binding: given the implementation object and a pointer that the
/// object model hands through, makes the object that presents the interface (a tie, or the
/// implementation itself for an extension); null when it cannot.
using KyrTieCreationFunction = KyrBaseUnknown* (*)(void* implementation, void* passThrough);

/// Identifier of the meta-class class, used by interface registrations.
extern const KyrCLSID CLSID_KyrMetaClass;

/// A registration in the object model's dictionary, made by a static object at load.
/// First form: the implementation class `implementation` presents the interface `itf` through
/// `creation`. Second form: the interface identifier `iid` names the interface meta object `itf`.
/// Registrations have no destructor effect: they stay until the process ends.
class KyrFillDictionary {
 public:
  KyrFillDictionary(const KyrMetaClass* implementation, const KyrMetaClass* itf,
                    KyrTieCreationFunction creation, void* reserved, int flag);
  KyrFillDictionary(const KyrIID& iid, const KyrCLSID& metaClassId, const KyrMetaClass* itf,
                    void* reserved);
};

/// Look-ups in the object model's dictionary.
namespace KyrObjectModel {
/// One binding of an implementation class to an interface.
struct Binding {
  const KyrMetaClass* implementation;
  const KyrMetaClass* itf;
  KyrTieCreationFunction creation;
};
/// The creation function binding exactly this implementation class to this interface; null.
KyrTieCreationFunction FindCreation(const KyrMetaClass* implementation, const KyrMetaClass* itf);
/// The first binding registered for exactly this implementation class; null when none.
const Binding* FindFirstBinding(const KyrMetaClass* implementation);
/// The interface meta object registered under an identifier; null when none.
const KyrMetaClass* FindInterface(const KyrIID& iid);
/// Every binding, in registration order.
const std::vector<Binding>& Bindings();
}  // namespace KyrObjectModel

/// Meta-class of an implementation class of operators and services, made on first use over the
/// meta-class of its base class.
class KyrOrxVirtualMetaClass {
 public:
  KyrOrxVirtualMetaClass(const char* className, const KyrOrxVirtualMetaClass* base);
  const char* ClassName() const { return name_; }
  const KyrOrxVirtualMetaClass* GetBase() const { return base_; }
  /// Whether this class is the named one or derives from it.
  bool IsAKindOf(const char* className) const;
  /// The platform's root meta-class "KyrOrxVirtual", made on first use.
  static const KyrOrxVirtualMetaClass* OrxVirtual();

 private:
  const char* name_;
  const KyrOrxVirtualMetaClass* base_;
};

class KyrOrxItfMetaClass;
/// Makes a root interface object on an implementation, with a destruction behaviour.
using KyrOrxItfRootMaker = KyrBaseUnknown* (*)(void* implementation, int destructionBehavior);
/// Makes an interface object linked to an existing one.
using KyrOrxItfLinkedMaker = KyrBaseUnknown* (*)(KyrBaseUnknown* existing);

/// Meta-class of an exported operator interface: its identifier, its parent interface, the
/// implementation class its objects present and its two makers. Constructing one registers it.
class KyrOrxItfMetaClass {
 public:
  KyrOrxItfMetaClass(const KyrIID& iid, const KyrOrxItfMetaClass* parent,
                     const KyrOrxVirtualMetaClass* implementation, KyrOrxItfRootMaker rootMaker,
                     KyrOrxItfLinkedMaker linkedMaker);
  ~KyrOrxItfMetaClass();
  const KyrIID& GetIID() const { return iid_; }
  const KyrOrxItfMetaClass* GetParent() const { return parent_; }
  const KyrOrxVirtualMetaClass* GetImplementation() const { return implementation_; }
  KyrOrxItfRootMaker GetRootMaker() const { return rootMaker_; }
  KyrOrxItfLinkedMaker GetLinkedMaker() const { return linkedMaker_; }
  /// The registered interface meta-class of an identifier; null when none is alive.
  static const KyrOrxItfMetaClass* Find(const KyrIID& iid);

 private:
  KyrIID iid_;
  const KyrOrxItfMetaClass* parent_;
  const KyrOrxVirtualMetaClass* implementation_;
  KyrOrxItfRootMaker rootMaker_;
  KyrOrxItfLinkedMaker linkedMaker_;
};
