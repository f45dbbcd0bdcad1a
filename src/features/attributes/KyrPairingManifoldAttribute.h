#pragma once

#include <memory>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldGroupAttribute.h"

class KyrCellManifold;

/// The attribute of a pairing group: unordered pairs of cell manifolds that lie opposite each
/// other, each with the largest distance found between them. The table grows by doubling (2 when
/// empty); a copy has a table of its own; the cell manifolds are not owned.
///
/// Record, in a stream header of version 1: Short "_PairingStreamVersion"; from version 1, Long
/// "" the count, then per pairing ULong "" the two tags (0 for null) and Double "" the distance.
/// A read pairing whose two tags are not both cell manifolds is dropped; a repeated pair keeps
/// its largest distance.
class KyrPairingManifoldAttribute : public KyrManifoldGroupAttribute {
 public:
  KYR_DECLARE_POOL();

  /// An attribute of stream version 1 without pairing.
  KyrPairingManifoldAttribute();
  /// Copies the version and the pairings into a table of its own.
  KyrPairingManifoldAttribute(const KyrPairingManifoldAttribute& other);
  KyrPairingManifoldAttribute& operator=(const KyrPairingManifoldAttribute& other);
  ~KyrPairingManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// Null: a pairing made without parent context has no attribute.
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A copy on the same cell manifolds (the clone manager is not consulted).
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: the paired cell manifolds move with their body, the distances keep.
  void Move3D(KyrTransfoManager&) override {}
  /// 8, 8, 0.
  void GetColor(int& red, int& green, int& blue) override;
  bool AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier* carrier) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, then "|-> KyrPairingManifoldAttribute" and one line per pairing.
  void Dump(KyrOrxOutput& out) const override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new pairing group navigator on `group` of `liveBody`; the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrPairingManifoldAttribute* GetAsPairingManifoldAttribute() override { return this; }

  /// The index (from 0) of the pair `first`, `second` in either order, made when new; a known
  /// pair keeps the larger distance. -1 when either is null.
  int AppendPairingCellManifolds(KyrCellManifold* first, KyrCellManifold* second, double distance);
  /// The index of the pair in either order and its distance; -1 (distance 0) for an unknown
  /// pair or a null manifold.
  int FindPairing(KyrCellManifold* first, KyrCellManifold* second, double& distance) const;
  /// The pairing at `index` (from 0): 0, or 0x80004005 and null, null, 0 out of range.
  long GetPairing(int index, KyrCellManifold*& first, KyrCellManifold*& second,
                  double& distance) const;
  int GetNbPairings() const { return count_; }
  short GetStreamVersion() const { return streamVersion_; }
  /// A table of `size` entries keeping the first pairings that fit; below 1 none.
  void ResizeTabOfPairingCM(int size);

 protected:
  /// A new attribute of version 1 with a copy of every pairing.
  KyrPairingManifoldAttribute* Clone() const;
  /// The record inside the header that Stream opens.
  virtual void Write(KyrOrxStream& stream) const;
  virtual void Read(KyrOrxStream& stream);

 private:
  struct Entry {
    KyrCellManifold* first = nullptr;
    KyrCellManifold* second = nullptr;
    double distance = 0.0;
  };

  short streamVersion_ = 1;
  int capacity_ = 0;
  int count_ = 0;
  std::unique_ptr<Entry[]> pairings_;
};
