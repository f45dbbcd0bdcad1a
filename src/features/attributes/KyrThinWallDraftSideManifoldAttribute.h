#pragma once

#include "KyrListTypes.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"

class KyrBody;
class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrMathDirection;

/// The attribute of one side of a thin wall drafted on both sides: the drafted cell manifolds of
/// the side and the lateral cell manifolds that close it (neither owned).
///
/// Record, after the volatile record inside the same header: Short "_TWDSStreamVersion" 1, then
/// for the drafted and then the lateral cell manifolds Long "" the count and ULong "" the tag
/// of each (0 for a null entry). A tag that names no cell manifold reads as nothing.
class KyrThinWallDraftSideManifoldAttribute : public KyrVolatileDraftGroupManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  KyrThinWallDraftSideManifoldAttribute();
  /// A side of copies of `drafts` and `laterals`.
  KyrThinWallDraftSideManifoldAttribute(const KyrListPtrKyrCellManifold& drafts,
                                        const KyrListPtrKyrCellManifold& laterals);
  KyrThinWallDraftSideManifoldAttribute(const KyrThinWallDraftSideManifoldAttribute& other);
  KyrThinWallDraftSideManifoldAttribute& operator=(
      const KyrThinWallDraftSideManifoldAttribute& other);
  ~KyrThinWallDraftSideManifoldAttribute() override;

  /// A new side with copies of both lists (the manager is not consulted).
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// 15, 13, 0.
  void GetColor(int& red, int& green, int& blue) override;
  /// False for a null carrier; else whether the drafted and lateral cell manifolds are their
  /// own images through the carrier's journal of cell manifolds (raises the invalid-internal-
  /// data error without one).
  bool AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier* carrier) override;
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  void Dump(KyrOrxOutput& out) const override;
  KyrThinWallDraftSideManifoldAttribute* GetAsThinWallDraftSideManifoldAttribute() override {
    return this;
  }

  void GetListOfDraftCMs(KyrListPtrKyrCellManifold& list) const { list = drafts_; }
  void GetListOfLateralCMs(KyrListPtrKyrCellManifold& list) const { list = laterals_; }
  short GetThinWallStreamVersion() const { return thinWallVersion_; }

  /// 1 when the drafts of the side share one draft angle (`angle`, when given, receives it).
  short HasCommonDraftAngle(double* angle) const;
  /// 1 when the drafts share one pulling direction (`direction`, when given, receives it).
  short HasCommonPullingDir(KyrMathDirection* direction) const;
  /// Compares the angles and pulling directions of two draft manifolds; each output given is
  /// set.
  static void CompareDraftData(KyrGeoFactory* factory, KyrDeclarativeManifold* first,
                               KyrDeclarativeManifold* second, short* sameAngle, double* angle,
                               short* sameDirection, KyrMathDirection* direction);
  /// The chains of connected edges of `body` on the border of both the drafted and the lateral
  /// faces, in `chains` (new lists, the caller's). 0, or 0x80004005 when there is none.
  long ComputeListsOfDraftLateralConnections(KyrBody* body, KyrListPtrListPOfKyrEdge& chains);

 protected:
  /// The images of both lists through the manager's journal.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The factory of the first drafted cell manifold that has one, else of the first lateral
  /// one; null when none has.
  KyrGeoFactory* GetFactory() const;
  void Write(KyrOrxStream& stream) const override;
  void Read(KyrOrxStream& stream) override;

 private:
  short thinWallVersion_ = 1;
  KyrListPtrKyrCellManifold drafts_;
  KyrListPtrKyrCellManifold laterals_;
};
