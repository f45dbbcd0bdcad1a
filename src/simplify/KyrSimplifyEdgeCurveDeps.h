#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrCellTagHashTable;
class KyrDomain;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrRawCollPV;
class KyrSimplifyEquivalenceClasses;
class KyrTopData;

/// Breaks the sharing of edge curves between the edges that a domain simplifier is about to
/// merge and the edges outside their group: for every shared curve (the edge curve, or from
/// the level Simplify_Break_PCurveDependancy each curve an edge curve is made of) one run of
/// edges keeps it, and every other group gets a copy of the edge curve with copies of its end
/// points; edges, vertices and faces are rewired onto the copies. Built for one call by the
/// domain simplifier, driven through BreakDependencies and destroyed; a KyrTopOperator only for
/// its factory, topological data and journal (its run is never called).
///
/// Errors: the engine's internal error 0x2000d for a missing group, table or curve where one
/// is required, a frozen edge in a group to break, two curves in one new group, a point that a
/// vertex does not hold, or tolerant mode without equivalence classes (each after a null
/// report). Errors of the platform pass through after the operator's own objects are freed.
class KyrSimplifyBreakEdgeCurveDependancyOperator : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data`, for `domain` (a shell or a wire; may be null) of
  /// `body`; `modificationJournal` (may be null) is the caller's second journal; `level` is the
  /// caller's general level.
  KyrSimplifyBreakEdgeCurveDependancyOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                              KyrBody* body, KyrDomain* domain,
                                              KyrOrxJournalList* modificationJournal,
                                              unsigned char tolerant, short level);
  /// Releases the replaced curves while it still owns them.
  ~KyrSimplifyBreakEdgeCurveDependancyOperator() override;
  KyrSimplifyBreakEdgeCurveDependancyOperator(const KyrSimplifyBreakEdgeCurveDependancyOperator&) =
      delete;
  KyrSimplifyBreakEdgeCurveDependancyOperator& operator=(
      const KyrSimplifyBreakEdgeCurveDependancyOperator&) = delete;

  /// The entry: `groups` (the merge groups of edges, KyrCellTagHashTable pointers in creation
  /// order), `vanishing` (the cells the merges remove; required) and `classes` (required in
  /// tolerant mode).
  void BreakDependencies(KyrRawCollPV* groups, KyrCellTagHashTable* vanishing,
                         KyrSimplifyEquivalenceClasses* classes);
  /// Appends every replaced curve to `curves` (required); the caller then releases them (one
  /// release each, ReleaseCurves).
  void TransferReplacedCurves(KyrListPtrKyrEdgeCurve* curves);
  /// Null when no copy was made; otherwise a new body (in the operator's factory, created with
  /// 1 and "Unknown") holding one wire per new curve, each of one edge on it (orientation 1),
  /// added located 3. It keeps the new curves referenced until the caller removes it.
  KyrBody* CreateBodyOfNewCurves();
  /// Releases once every non-null edge curve of `curves`.
  static void ReleaseCurves(KyrListPtrKyrEdgeCurve* curves);

  /// The new curves made so far (null before the first).
  KyrListPtrKyrEdgeCurve* GetNewCurves() const { return newCurves; }
  /// The replaced curves (null before the first).
  KyrListPtrKyrEdgeCurve* GetReplacedCurves() const { return replacedCurves; }

 private:
  struct Work;
  void CollectEdgesToBreak(Work& work, KyrRawCollPV* groups);
  void DuplicateFrozenNeighbourhoods(Work& work, KyrRawCollPV* groups,
                                     KyrCellTagHashTable* vanishing);
  void BreakGroup(Work& work, KyrCellTagHashTable* group);

  KyrBody* body = nullptr;
  KyrDomain* domain = nullptr;
  KyrOrxJournalList* modificationJournal = nullptr;
  unsigned char tolerant = 0;
  KyrSimplifyEquivalenceClasses* equivalenceClasses = nullptr;
  KyrListPtrKyrEdgeCurve* newCurves = nullptr;
  KyrListPtrKyrEdgeCurve* replacedCurves = nullptr;
  int16_t ownsReplacedCurves = 1;
  short level = 0;
};
