#pragma once

#include "KyrBaseUnknown.h"

class KyrOrxObject;

/// The base of extension objects: objects that a modeler object carries in its dynamic object
/// and that are found again by their meta. Each extension class has one process-wide meta
/// instance, which GetMeta answers on every object of the class; its address is the key of the
/// search. An object carries any number of extensions, in a chain held by its dynamic object;
/// the chain holds one reference on each and releases it when the extension is removed or when
/// the dynamic object is deleted (with the object, or by DeleteDynObject).
///
/// Reference counted: the maker holds the first reference.
class KyrOrxExclusive : public KyrBaseUnknown {
 public:
  KyrOrxExclusive() = default;
  ~KyrOrxExclusive() override;

  /// The meta instance of the extension's class.
  virtual const KyrOrxExclusive* GetMeta() const = 0;
  /// The object the extension is attached to (its extension link), null when detached.
  KyrOrxObject* GetExtensionLink() const { return link_; }

  /// Attaches `extension` to `object`, making the object's dynamic object when it has none,
  /// and takes a reference on it. An extension already attached, or a null argument, is a null
  /// report and changes nothing.
  static void ExtensionAdd(KyrOrxObject* object, KyrOrxExclusive* extension);
  /// The first extension of `object` whose meta is `meta`, null when none (or for a null
  /// argument). No reference is added.
  static KyrOrxExclusive* ExtensionSearchByMeta(const KyrOrxObject* object,
                                                const KyrOrxExclusive* meta);
  /// Detaches `extension` from `object` and releases the chain's reference; answers false when
  /// it was not attached there.
  static bool ExtensionRemove(KyrOrxObject* object, KyrOrxExclusive* extension);
  /// Detaches and releases every extension of the chain that starts at `first` (the dynamic
  /// object's teardown).
  static void ReleaseChain(KyrOrxExclusive*& first);

 private:
  KyrOrxObject* link_ = nullptr;
  KyrOrxExclusive* next_ = nullptr;
};
