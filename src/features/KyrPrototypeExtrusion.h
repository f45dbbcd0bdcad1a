#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCloneManager;
class KyrLiveBody;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// One elementary sweep of an extrusion-like feature: its extrusion cell manifolds and the
/// transition cell manifolds towards its neighbours on either side. The manifolds belong to the
/// live body; the prototype only points at them. The extrusion attributes own their prototypes.
///
/// Record: short "ClassType" (0), then the extrusion manifolds, the first and the second
/// transition manifolds, each a long count and one unsigned-long tag per manifold (0 for null),
/// all with the empty label.
class KyrPrototypeExtrusion {
 public:
  KYR_DECLARE_POOL();

  /// The cell-manifold type that a tag read back must answer.
  static constexpr unsigned kCellManifoldType = 0x1100003u;

  /// Class type 0, three empty lists.
  KyrPrototypeExtrusion();
  virtual ~KyrPrototypeExtrusion();
  KyrPrototypeExtrusion(const KyrPrototypeExtrusion&) = default;
  KyrPrototypeExtrusion& operator=(const KyrPrototypeExtrusion&) = default;

  // Lists: each getter copies the list out, each setter replaces it.
  virtual void GetExtrusionManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void SetExtrusionManifolds(const KyrListPtrKyrCellManifold& manifolds);
  virtual void GetTransitionManifolds1(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void SetTransitionManifolds1(const KyrListPtrKyrCellManifold& manifolds);
  virtual void GetTransitionManifolds2(KyrListPtrKyrCellManifold& manifolds) const;
  virtual void SetTransitionManifolds2(const KyrListPtrKyrCellManifold& manifolds);

  /// The class type (0, the only one).
  short GetClassType() const { return classType_; }

  /// A new prototype whose lists are the images of those of `source` through `journal`.
  static KyrPrototypeExtrusion* ComputeImage(KyrOrxJournalList* journal,
                                             const KyrPrototypeExtrusion& source);
  /// Gives `target` the class type of `source` and the images of its lists through `manager`.
  static void ComputeImage(KyrCloneManager& manager, const KyrPrototypeExtrusion& source,
                           KyrPrototypeExtrusion& target);

  /// Appends to `pieces` the feature pieces of the prototype on `liveBody`: those of its
  /// extrusion manifolds, then of each non-empty transition list.
  void GetFeaturePiece(KyrLiveBody* liveBody, KyrSoftwareConfiguration* configuration,
                       KyrListValKyrFeaturePiece& pieces) const;

  /// Writes the record (with its class type).
  void Stream(KyrOrxStream& stream) const;
  /// Reads the three lists of a record whose class type was read.
  void UnStream(KyrOrxStream& stream);
  /// Reads the class type, then a new prototype of it; null after a null report for a class
  /// type other than 0.
  static KyrPrototypeExtrusion* CreateAndUnstream(KyrOrxStream& stream);

  // The list form of the records, shared with the extrusion attributes.
  /// Writes a long count, then each manifold's tag (0 for null).
  static void StreamCellManifoldList(KyrOrxStream& stream, const KyrListPtrKyrCellManifold& list);
  /// Empties `list`, then reads a list written by StreamCellManifoldList: tags of 0, tags the
  /// stream does not resolve and objects that are not cell manifolds are skipped.
  static void UnStreamCellManifoldList(KyrOrxStream& stream, KyrListPtrKyrCellManifold& list);

 protected:
  /// Reads the three lists.
  virtual void UnStreamImpl(KyrOrxStream& stream);

 private:
  short classType_ = 0;
  KyrListPtrKyrCellManifold extrusion_;
  KyrListPtrKyrCellManifold transition1_;
  KyrListPtrKyrCellManifold transition2_;
};
