#pragma once

#include <vector>

#include "KyrGeoOperator.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Simplification of an edge curve: from a merged edge curve that gathers more curves than its
/// edge still needs, a new edge curve holding only the needed curves (the entries), with new
/// points on it for the two ends of the edge.
///
/// The new edge curve keeps the parametrisation of the merged curve: each entry comes with its
/// map from the merged curve (composed through nested edge curves), so every entry keeps its
/// orientation, the result's orientation against the merged curve is always 1, and the new end
/// points stand at the parameters of the old ones (one pair per entry). The entries are checked
/// to run along the reference between the two old points only (where the edge uses them). Its
/// reference curve is
/// the first entry when SetForceFirstCurveToRefCurve is on, otherwise the merged curve's
/// reference (its first curve that is not an edge curve) when it is an entry, else the first
/// entry.
///
/// When the entries are all the merged curve's curves and the reference stays the same, nothing
/// is simplifiable: the result is the merged curve itself with status 0 and the old points
/// (GetPoecs answers 0). Otherwise the result is new, with status 1, and GetPoecs answers 1. The
/// new edge curve and points are made in the factory and handed to the caller, which removes
/// them when it does not keep them. In simulation mode the run only decides whether the merged
/// curve is simplifiable (IsEdgeCurveSimplifiable) and makes nothing.
///
/// Run answers nonzero (and makes nothing) when there is no merged curve, no entry, an entry
/// that is not a curve of the merged curve other than an edge curve, an entry whose given
/// surface is not its own, or when the factory refuses the new curve or points.
///
/// Use: create; AddMergedCurve; AddEntry for each needed curve; the options; Run; GetResult,
/// GetPoecs; Remove. Reading before a successful Run raises KyrGeoOperatorsError kNotRun.
class KyrEdgeCrvSimplify : public KyrGeoOperator {
 public:
  /// A simplifier on `factory` (not null, else kBadArgument) with `configuration` (may be null).
  KyrEdgeCrvSimplify(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     int skill = kKyrGeoSkillStandard);
  ~KyrEdgeCrvSimplify() override;

  /// Whether `curve` holds exactly the `count` p-curves given (count 1: `first` alone; count 2:
  /// `first` and `second`, in any order) as its curves that are not edge curves: the edge curve
  /// is already as simple as these entries would make it. False for a null curve or a count
  /// outside 1..2.
  static bool IsEdgeCurveAlreadySimplified(const KyrEdgeCurve* curve, int count, KyrPCurve* first,
                                           KyrPCurve* second);

  /// Sets the merged edge curve and the points on it of the edge's start and end (replacing a
  /// former one).
  void AddMergedCurve(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Adds a needed curve, `surface` its surface when it is a p-curve (null: not checked). A
  /// curve given twice counts once.
  void AddEntry(KyrCurve* curve, KyrSurface* surface = nullptr);
  /// Simulation mode on or off.
  void SetSimulationMode(bool on = true);
  /// Whether the first entry must become the reference curve of the result.
  void SetForceFirstCurveToRefCurve(bool on = true);

  /// The work of Run: answers 0 on success, 1 on failure (see the class comment).
  int RunOperator() override;

  /// Whether the last run found the merged curve simplifiable.
  bool IsEdgeCurveSimplifiable() const;
  /// The result: the new edge curve, or the merged curve when nothing was simplifiable (null in
  /// simulation mode). `orientation` receives its orientation against the merged curve (1) and
  /// `status` 1 for a new curve, 0 for the merged curve itself.
  KyrEdgeCurve* GetResult(short& orientation, int& status) const;
  /// Gives the points of the result at the edge's start and end and answers 1 when they are new,
  /// 0 when they are the old ones (nothing simplified; null in simulation mode).
  int GetPoecs(KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end) const;

 private:
  struct Entry {
    KyrCurve* curve;
    KyrSurface* surface;
  };
  int Build(const std::vector<KyrCurve*>& needed);

  KyrEdgeCurve* merged_ = nullptr;
  KyrPointOnEdgeCurve* start_ = nullptr;
  KyrPointOnEdgeCurve* end_ = nullptr;
  std::vector<Entry> entries_;
  bool simulation_ = false;
  bool forceFirst_ = false;
  bool simplifiable_ = false;
  KyrEdgeCurve* result_ = nullptr;
  KyrPointOnEdgeCurve* newStart_ = nullptr;
  KyrPointOnEdgeCurve* newEnd_ = nullptr;
};
