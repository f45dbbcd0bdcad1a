#pragma once

#include <cstdint>

#include "KyrCellTagHashTable.h"
#include "KyrListTypes.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrDomain;
class KyrEdge;
class KyrGeoFactory;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrPCurve;
class KyrSimplifyEquivalenceClasses;
class KyrSurface;
class KyrTopData;

/// The domain simplifier: one elementary step of the simplification. In one domain of a body
/// (a lump, a shell, a wire or a loop) and at one merge dimension k (`cellDimension`), it removes
/// candidate cells of dimension k - 1 and merges the two k-dimensional cells that each removed
/// cell separates, in two passes (the second reconsiders the cells set aside on closed supports
/// in the first). Built, configured, run once and deleted by the simplification driver; it is a
/// KyrTopOperator only for its factory, topological data and journal.
///
/// Errors: the engine internal error 0x20006 when a face group on a closed surface must set faces
/// aside and none is proposed, or an edge group on a closed curve gives no edge to set aside.
class KyrSimplifyDomainOperator : public KyrTopOperator {
 public:
  // Owed by another step, stubbed here
  /// A step on `factory` with `data`, for `body` and `domain`, removing the cells of
  /// `cellsToRemove` at merge dimension `cellDimension`.
  KyrSimplifyDomainOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                            KyrDomain* domain, KyrCellHashTable* cellsToRemove,
                            KyrCellHashTable* referenceCells, KyrOrxJournalList* edgeReporting,
                            const double* resolution, short level, short fatEdgeFixed,
                            int cellDimension, int localMode, unsigned char remoteEdges);
  ~KyrSimplifyDomainOperator() override;
  KyrSimplifyDomainOperator(const KyrSimplifyDomainOperator&) = delete;
  KyrSimplifyDomainOperator& operator=(const KyrSimplifyDomainOperator&) = delete;
  /// Tolerant mode with `value` as its tolerance.
  void SetTolerantMode(double value);
  /// The driver's tables of created cells and of remaining candidates.
  void SetCellTables(KyrCellTagHashTable* created, KyrCellTagHashTable* remaining);
  /// The special mode of the simplification operator.
  void SetSpecialMode(int mode);
  /// Performs the step; answers 0.
  int Run();
  /// The seam test of the edge `edge` between its p-curves `first` and `second` on the surfaces
  /// `firstSurface` and `secondSurface`: closure[i] 0 (no boundary followed), 1 (the U boundary)
  /// or 2 (the V boundary).
  void FindSeamDirections(KyrEdge* edge, KyrPCurve* first, KyrPCurve* second,
                          KyrSurface* firstSurface, KyrSurface* secondSurface, int closure[2]);

  // Groups on closed supports (KyrSimplifyClosedSupports.cpp): before a group merges, the cells
  // that would wrap onto themselves across a closed support leave it for the second pass.
  /// Takes out of `group` the cells that would close onto themselves: they go into
  /// `setAsideCells` and their boundary cells out of `vanishing`, so that they stay. A group of
  /// one cell left is emptied (it merges nothing). Null `group` or `vanishing`: a null report.
  /// Internal error 0x20006 when the group must be reduced and no cell is found to set aside.
  void SetAsideOnClosedSupport(KyrCellTagHashTable* group, KyrCellTagHashTable* vanishing);
  /// Whether the face group `group` on the closed surface `surface` may merge unchanged (1) or
  /// faces must be set aside (0): `setAside` then receives the faces proposed by the period test
  /// and `seed` the face from which the others are reached. A missing argument or factory is a
  /// null report and answers 0.
  int CheckFacesOnClosedSurface(KyrSurface* surface, KyrCellTagHashTable* group,
                                KyrCellTagHashTable* vanishing, KyrListPtrKyrCell& setAside,
                                KyrCell*& seed);
  /// Appends to `setAside` the faces of `group` that `seed` does not reach through boundary
  /// cells of `vanishing`, never passing through a face already in `setAside`.
  void SetAsideUnreachedFaces(KyrCell* seed, KyrCellTagHashTable* group,
                              KyrCellTagHashTable* vanishing, KyrListPtrKyrCell& setAside);

 protected:
  // State, in declaration order.
  KyrBody* body = nullptr;
  KyrDomain* domain = nullptr;
  KyrCellHashTable* cellsToRemove = nullptr;
  KyrCellHashTable* referenceCells = nullptr;
  KyrCellTagHashTable candidates;
  KyrCellTagHashTable* setAsideCells = nullptr;
  KyrCellTagHashTable* createdCells = nullptr;
  KyrCellTagHashTable* remainingCells = nullptr;
  KyrOrxHashTable* keptSurfaces = nullptr;
  KyrOrxJournalList* edgeReporting = nullptr;
  KyrSimplifyClosureCache closureCache;
  double resolution = 0.0;
  int32_t cellDimension = 0;
  int32_t closeRotateNeeded = 0;
  int32_t geometryNeeded = 0;
  int32_t specialMode = 0;
  int32_t localMode = 0;
  int32_t liveInputs = -1;
  short level = 0;
  short fatEdgeFixed = 0;
  unsigned char remoteEdges = 0;
  unsigned char tolerant = 0;
  double tolerance = 0.0;
  KyrSimplifyEquivalenceClasses* equivalenceClasses = nullptr;
  KyrListPtrKyrEdgeCurve* replacedCurves = nullptr;
};
