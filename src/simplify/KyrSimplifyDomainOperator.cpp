// The domain simplifier's step: two passes that examine the candidate boundary cells, gather the
// accepted pairs into groups, let the other operators of the simplification prepare the groups'
// geometry and merge every group into one cell.

#include "KyrSimplifyDomainOperator.h"

#include <cstring>
#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCloseRotateOperator.h"
#include "KyrSimplifyEdgeCurveDeps.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyOperator.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {

// The implementation that carries the group mark of `cell`, null when it has none.
KyrVqCell* MarkHolder(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

void PutGroupMark(KyrCell* cell, KyrCellTagHashTable* group) {
  KyrVqCell* holder = MarkHolder(cell);
  if (!holder) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxPutRawAttribute(holder, KyrSimplifyOperator::GetFirstAttributeKey(), &group,
                        static_cast<int>(sizeof(group)));
}

// The groups of one pass in order of creation (the set handed to the operators that prepare
// them), with the table of vanishing cells; whatever is still held when the pass leaves is freed.
struct PassState {
  KyrRawCollPV groups;
  KyrCellTagHashTable* vanishing = nullptr;
  KyrBoundedCellsIterator* iterator = nullptr;
  short iteratorDimension = -1;
  bool open = false;

  void Free() {
    for (int i = 1; i <= groups.Size(); ++i) {
      auto* group = static_cast<KyrCellTagHashTable*>(groups[i]);
      KyrSimplifyDomainOperator::ClearGroupMarks(group);
      delete group;
    }
    groups.RemoveAll();
    delete vanishing;
    vanishing = nullptr;
    delete iterator;
    iterator = nullptr;
    open = false;
  }
};

// Removes from its factory the temporary body that keeps the new curves of a pass referenced.
void RemoveNewCurvesBody(KyrGeoFactory* factory, KyrBody*& newCurves) {
  if (!newCurves) return;
  KyrBody* body = newCurves;
  newCurves = nullptr;
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (factory && impl && !impl->IsBeingRemoved()) factory->Remove(impl);
}

}  // namespace

KyrSimplifyDomainOperator::KyrSimplifyDomainOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, KyrDomain* domain,
    KyrCellHashTable* cellsToRemove, KyrCellHashTable* referenceCells,
    KyrOrxJournalList* edgeReporting, const double* resolution, short level, short fatEdgeFixed,
    int cellDimension, int localMode, unsigned char remoteEdges)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On),
      body(body),
      domain(domain),
      cellsToRemove(cellsToRemove),
      referenceCells(referenceCells),
      candidates(cellsToRemove && cellsToRemove->Size() > 0 ? cellsToRemove->Size() : 10),
      edgeReporting(edgeReporting),
      resolution(resolution ? *resolution : 0.0),
      cellDimension(cellDimension),
      localMode(localMode),
      level(level),
      fatEdgeFixed(fatEdgeFixed),
      remoteEdges(remoteEdges) {
  if (!resolution) KyrOrxnull(__FILE__, __LINE__);
  if (cellDimension == 1 && level >= KyrOrxVersionLevel_Simplify_Edges_LocalMode)
    this->localMode = 1;
}

KyrSimplifyDomainOperator::~KyrSimplifyDomainOperator() {
  candidates.RemoveAll();
  delete setAsideCells;
  delete keptSurfaces;
  delete equivalenceClasses;
  if (replacedCurves) {
    // The curves come from the break operator, which hands each over with one reference.
    for (int i = 1; i <= replacedCurves->Size(); ++i)
      if ((*replacedCurves)[i]) (*replacedCurves)[i]->Release();
    delete replacedCurves;
  }
  // A cache that recorded nothing has nothing to take off the geometry.
  if (closureCache.surfacesMarkedInU || closureCache.surfacesMarkedInV ||
      closureCache.curvesMarked) {
    try {
      closureCache.Clear();
    } catch (const KyrError&) {
      // A destructor may not raise: the cache's attributes stay on the geometry.
    }
  }
}

void KyrSimplifyDomainOperator::SetTolerantMode(double value) {
  tolerance = value;
  tolerant = 1;
}

void KyrSimplifyDomainOperator::SetCellTables(KyrCellTagHashTable* created,
                                              KyrCellTagHashTable* remaining) {
  createdCells = created;
  remainingCells = remaining;
}

void KyrSimplifyDomainOperator::SetSpecialMode(int mode) { specialMode = mode; }

KyrCellTagHashTable* KyrSimplifyDomainOperator::GroupOf(KyrCell* cell) {
  const unsigned char* bytes =
      KyrOrxGetRawAttribute(MarkHolder(cell), KyrSimplifyOperator::GetFirstAttributeKey());
  if (!bytes) return nullptr;
  KyrCellTagHashTable* group = nullptr;
  std::memcpy(&group, bytes, sizeof(group));
  return group;
}

// Joins `a` and `b` into one group: a new group for two free cells, the other's group for a
// free cell, and the cells of the second group moved into the first when both have one.
KyrCellTagHashTable* KyrSimplifyDomainOperator::JoinGroups(KyrCell* a, KyrCell* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrCellTagHashTable* created = nullptr;
  try {
    KyrCellTagHashTable* groupA = GroupOf(a);
    KyrCellTagHashTable* groupB = GroupOf(b);
    if (!groupA && !groupB) {
      created = new KyrCellTagHashTable(2);
      created->Insert(a);
      created->Insert(b);
      PutGroupMark(a, created);
      PutGroupMark(b, created);
      return created;
    }
    if (groupA && !groupB) {
      groupA->Insert(b);
      PutGroupMark(b, groupA);
    } else if (groupB && !groupA) {
      groupB->Insert(a);
      PutGroupMark(a, groupB);
    } else if (groupA != groupB) {
      for (int i = 0; i < groupB->Size(); ++i) {
        KyrCell* cell = groupB->Get(i);
        PutGroupMark(cell, groupA);
        groupA->Insert(cell);
      }
      groupB->RemoveAll();
    }
    return nullptr;
  } catch (KyrError& error) {
    if (created) {
      ClearGroupMarks(created);
      delete created;
    }
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

void KyrSimplifyDomainOperator::ClearGroupMarks(KyrCellHashTable* cells) {
  if (!cells) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < cells->Size(); ++i) {
    KyrVqCell* holder = MarkHolder(cells->Get(i));
    if (!holder) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrOrxRemoveRawAttribute(holder, KyrSimplifyOperator::GetFirstAttributeKey());
  }
}

// The candidates of a pass: the driver's cells in the first; in the second, the boundary cells
// that bound two set-aside cells.
void KyrSimplifyDomainOperator::CollectCandidates(int pass) {
  if (pass == 0) {
    for (int i = 0; cellsToRemove && i < cellsToRemove->Size(); ++i)
      candidates.Insert(cellsToRemove->Get(i));
    return;
  }
  if (!setAsideCells) return;
  KyrCellTagHashTable met;
  for (int i = 0; i < setAsideCells->Size(); ++i) {
    KyrCell* cell = setAsideCells->Get(i);
    KyrVqCell* impl = MarkHolder(cell);
    if (!impl) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    std::unique_ptr<KyrBoundaryIterator> boundary(impl->CreateBoundaryIterator());
    if (!boundary) continue;
    boundary->SetCell(cell);
    short side = 2;
    while (KyrCell* bounding = boundary->Next(&side, nullptr, nullptr))
      if (!met.Insert(bounding)) candidates.Insert(bounding);
  }
}

// The step: see the class comment. Each pass owns its groups and table of vanishing cells; the
// temporary body that keeps a pass's new curves referenced is removed at the end of that pass,
// so that a second pass that makes one of its own does not leave the first in the factory.
int KyrSimplifyDomainOperator::Run() {
  KyrGeoFactory* factory = GetFactory();
  if (referenceCells && cellDimension == 2) {
    keptSurfaces = new KyrOrxHashTable(1024);
    for (int i = 0; i < referenceCells->Size(); ++i) {
      KyrVqCell* impl = MarkHolder(referenceCells->Get(i));
      if (!impl) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      if (KyrGeometry* support = impl->GetGeometry()) keptSurfaces->Insert(support);
    }
  }

  PassState state;
  KyrBody* newCurves = nullptr;
  std::exception_ptr kept;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      if (remoteEdges && !replacedCurves) replacedCurves = new KyrListPtrKyrEdgeCurve();
      for (int pass = 0; pass < 2; ++pass) {
        closeRotateNeeded = 0;
        geometryNeeded = 0;
        CollectCandidates(pass);
        if (candidates.Size() == 0) continue;

        state.open = true;
        const int vanishingSize = 4 * candidates.Size() + 4;
        while (candidates.Size() > 0) {
          KyrCell* candidate = candidates.Get(0);
          if (KyrCellTagHashTable* group =
                  ConsiderBoundaryCell(candidate, vanishingSize, &state.vanishing, &state.iterator,
                                       &state.iteratorDimension))
            state.groups.Append(group);
          candidates.Remove(candidate);
        }
        delete state.iterator;
        state.iterator = nullptr;
        state.iteratorDimension = -1;
        if (state.groups.Size() == 0) {
          state.Free();
          continue;
        }

        for (int i = 1; i <= state.groups.Size(); ++i) {
          auto* group = static_cast<KyrCellTagHashTable*>(state.groups[i]);
          ClearGroupMarks(group);
          if (level >= KyrOrxVersionLevel_Simplify_ClosedSurface_Inverse && cellDimension == 2 &&
              geometryNeeded && (group->Size() == 2 || group->Size() == 4))
            TreatInverseClosedSurfaces(i, &state.groups, state.vanishing);
        }
        if (tolerant && !equivalenceClasses)
          equivalenceClasses =
              new KyrSimplifyEquivalenceClasses(factory, GetSoftwareConfiguration(), tolerance);
        if (closeRotateNeeded) {
          // Groups that straddle the seam of a closed support move onto a turned support.
          KyrTopData data;
          GetTopData(data);
          KyrSimplifyCloseRotateOperator rotator(factory, &data, body, domain, edgeReporting, level,
                                                 tolerant);
          rotator.SimplifyGroups(&state.groups, state.vanishing, equivalenceClasses);
        }
        if (remoteEdges) {
          // The edges of different groups stop sharing edge curves; the curves given up are
          // released with the run, the body keeping the new ones goes at the end of the pass.
          KyrTopData data;
          GetTopData(data);
          KyrSimplifyBreakEdgeCurveDependancyOperator breaker(factory, &data, body, domain,
                                                              edgeReporting, tolerant, level);
          breaker.BreakDependencies(&state.groups, state.vanishing, equivalenceClasses);
          breaker.TransferReplacedCurves(replacedCurves);
          RemoveNewCurvesBody(factory, newCurves);
          newCurves = breaker.CreateBodyOfNewCurves();
        }
        if (geometryNeeded || (level < KyrOrxVersionLevel_Simplify_RotateClosedSurface &&
                               specialMode == 1 && cellDimension == 2)) {
          // One geometry per group: the simplifier may split groups and replace the table of
          // vanishing cells.
          KyrTopData data;
          GetTopData(data);
          KyrSimplifyGeoOperator geometric(factory, &data, body, domain, edgeReporting,
                                           keptSurfaces, specialMode, cellDimension, localMode, 0,
                                           remoteEdges, tolerant);
          if (cellDimension == 2) CopyShellForFrozenFaceGroups(&state.groups, state.vanishing);
          int count = state.groups.Size();
          try {
            geometric.SimplifyGroups(count, &state.groups, &state.vanishing, &closureCache,
                                     equivalenceClasses);
          } catch (KyrError& error) {
            error.SetSource(__FILE__, __LINE__);
            throw;
          }
        }

        // Each group is deleted once merged; the set keeps the ones still to merge.
        while (state.groups.Size() > 0) {
          auto* group = static_cast<KyrCellTagHashTable*>(state.groups[1]);
          state.groups.RemovePosition(1);
          try {
            if (level < KyrOrxVersionLevel_General_Perfo_Cedar) {
              try {
                MergeGroup(state.vanishing, group);
              } catch (KyrError& error) {
                if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
                // The group is given up; the next one is merged.
                error.Flush();
              }
            } else {
              MergeGroup(state.vanishing, group);
            }
          } catch (...) {
            delete group;
            throw;
          }
          delete group;
        }
        state.Free();
        RemoveNewCurvesBody(factory, newCurves);
      }
    });
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  // Any other error passes at once, after the pass's objects are freed.
  catch (...) {
    state.Free();
    RemoveNewCurvesBody(factory, newCurves);
    throw;
  }
  state.Free();
  RemoveNewCurvesBody(factory, newCurves);
  if (kept) std::rethrow_exception(kept);
  return 0;
}
