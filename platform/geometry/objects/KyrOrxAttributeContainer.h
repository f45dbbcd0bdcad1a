#pragma once

#include <vector>

class KyrGeoFactory;
class KyrOrxAttrId;
class KyrOrxStreamAttribute;

/// The attribute container of a geometry factory: the attributes shared by the objects of the
/// factory (one object put on many cells), looked up by identifier. A factory has at most one
/// container, made on request and destroyed with the factory (it lives in the factory as an
/// object of its own, which takes one tag of the factory and is never streamed).
class KyrOrxAttributeContainer {
 public:
  /// The mode of GetContainer that makes the container when the factory has none.
  static constexpr int kCreateMode = 7;

  /// The container of `factory`: with kCreateMode, made when missing; with any other mode, the
  /// existing one or null. Null for a null factory.
  static KyrOrxAttributeContainer* GetContainer(KyrGeoFactory* factory, int mode);

  KyrOrxAttributeContainer(const KyrOrxAttributeContainer&) = delete;
  KyrOrxAttributeContainer& operator=(const KyrOrxAttributeContainer&) = delete;
  /// Releases the shared attributes.
  ~KyrOrxAttributeContainer();

  /// The factory of the container.
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The first shared attribute whose class is that of `id` or below it; null when none.
  KyrOrxStreamAttribute* FindSharedAttribute(const KyrOrxAttrId& id) const;
  /// Adds `attribute` to the shared attributes; the container takes over one reference of the
  /// caller. Answers false (nothing taken) for null or an attribute already there.
  bool AddSharedAttribute(KyrOrxStreamAttribute* attribute);
  /// Number of shared attributes.
  int GetNbSharedAttributes() const { return static_cast<int>(shared_.size()); }
  /// Whether the imprint attribute services are active in the factory (false at first).
  bool IsImprintServicesActive() const { return imprintServicesActive_; }
  void SetImprintServicesActive(bool on) { imprintServicesActive_ = on; }
  /// Whether the factory holds older imprint attributes (false at first).
  bool HoldsOldImprintAttributes() const { return oldImprintAttributes_; }
  void SetHoldsOldImprintAttributes(bool on) { oldImprintAttributes_ = on; }

 private:
  friend class KyrOrxAttributeContainerHolder;
  explicit KyrOrxAttributeContainer(KyrGeoFactory* factory) : factory_(factory) {}
  KyrGeoFactory* factory_;
  std::vector<KyrOrxStreamAttribute*> shared_;
  bool imprintServicesActive_ = false;
  bool oldImprintAttributes_ = false;
};
