#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrPlane;
class KyrSurLimits;
class KyrSurface;
class KyrTopData;
class KyrVoBContactCheck;

/// The split of a solid body by a skin: the body is cut by the skin (a surfacic body, a plane or
/// a limited surface) and the volumes on the chosen side of the skin, or on both sides, make the
/// result; the removed volumes may be gathered into a complementary body. The work is
/// KyrTopSplitBySkinOrx's; callers make one with KyrCreateSplitBySkin, set its options, run it
/// and take the result.
///
/// Selection side: 0 over the skin, 1 under it, 3 both sides (2, the initial value, is no side:
/// the run refuses it). Selection mode, for the volumes the skin does not touch: 0 keep them,
/// 1 remove them, 2 position them against the skin's plane.
class KyrTopSplitBySkin : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The result body, handed to the caller, with the result journal copied into `journal`.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override = 0;
  /// The result body, handed to the caller; the first call fills the operator's journal.
  KyrBody* GetResult() override = 0;

  /// The selection side (see the class comment).
  virtual int GetSelectionSide() = 0;
  /// The selection mode (see the class comment).
  virtual int GetSelectionMode() = 0;
  /// Whether the journal is checked (and dumped) after each run.
  virtual bool GetCheckJournal() = 0;
  /// Whether the skin counts as planar (the position-versus-plane mode is allowed).
  virtual bool IsPlanarSkin() = 0;
  /// Whether the removed volumes are gathered into a complementary body.
  virtual bool GetCreateComplementaryBody() = 0;
  /// Stores the reserved flag (kept and answered only).
  virtual void SetReservedFlag(bool flag) = 0;
  /// Writes the reserved flag into `flag` and answers it.
  virtual bool GetReservedFlag(bool& flag) = 0;
  /// Switches the journal check after each run.
  virtual void SetCheckJournal(bool check) = 0;
  /// Stores the selection side (checked by the run).
  virtual void SetSelectionSide(int side) = 0;
  /// Stores the selection mode; 2 needs a plane, a surface or a planar skin (engine internal
  /// error 0x2000d otherwise, nothing stored).
  virtual void SetSelectionMode(int mode) = 0;
  /// Declares the skin planar (1) or not (0); any other value is the engine internal error.
  virtual void SetPlanarSkin(int planar) = 0;
  /// Asks for the complementary body.
  virtual void SetCreateComplementaryBody(bool create) = 0;
  /// Appends to `volumes` the volumes of the body to split that the skin did not cut.
  virtual void GetUncutVolumes(KyrListPtrKyrCell& volumes) = 0;
  /// Whether the last selection removed at least one volume.
  virtual bool HasRemovedVolumes() = 0;
  /// The complementary body of the last run, null when none (never removed by the operator).
  virtual KyrBody* GetComplementaryBody() = 0;
  /// Switches the correction of the journal after the run (on by default).
  virtual void SetJournalCorrection(bool correct) = 0;
  /// The volume-of-body contact check handed to the cut: nothing here.
  virtual void SetVoBContactCheck(KyrVoBContactCheck* check) { (void)check; }
  /// The volume-of-body contact check: null here.
  virtual KyrVoBContactCheck* GetVoBContactCheck() { return nullptr; }

 protected:
  /// The public part on `factory` with `data` and the extension `extension`, freeze mode On.
  KyrTopSplitBySkin(KyrGeoFactory* factory, const KyrTopData* data, KyrExtTopOperator* extension);
};

/// The split of `body` (its domains must all be lumps) by the surfacic body `skin` (its domains
/// must all be shells without volume) on `factory` with `data`. A body that is not made of lumps
/// only, or a skin that is not made of shells only, raises KyrTopOpInError
/// "TopOpInInvalidDimension" ("KyrTopologicalOperators") with the expected dimension (3, resp.
/// 2) as parameter; missing arguments are the engine internal error.
KyrTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                        KyrBody* skin);
/// The split of `body` by the unlimited `plane` (the skin is a square of the plane of side the
/// factory's model size); the selection mode starts at position versus plane.
KyrTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                        KyrPlane* plane);
/// The split of `body` by `surface` limited to `limits` (null: the surface's own limits).
KyrTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                        KyrSurface* surface, const KyrSurLimits* limits);
