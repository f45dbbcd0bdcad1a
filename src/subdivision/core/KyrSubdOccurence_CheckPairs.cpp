// The pairs of occurrences that the intersection check of a body runs on: at each level of the
// occurrence tree, below the root occurrence of the body down to a requested depth, the
// boundaries are sorted into the group that a table of cells lists and the others, and paired
// when their boxes meet.

#include <exception>
#include <memory>

#include "KyrMathBox.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoxSweep.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrWithinResolution.h"

namespace {
constexpr unsigned kNotOfferedCode = 0x20002;

// The key under which a cell is listed in a table of cells: its public interface.
void* KeyOf(KyrVqCell* cell) { return static_cast<void*>(cell->GetInterface()); }
}  // namespace

void KyrSubdOccurence::SortIntersectionsToCheckGlobal(KyrOrxHashTableWithAssoc* cells, int depth,
                                                      KyrSubdArrayOccurenceP* first,
                                                      KyrSubdArrayOccurenceP* second,
                                                      KyrMathBox* box) {
  const bool multiVolume = IsMV() == KyrSubdBooleanTrue;
  const int level = multiVolume ? 4 : GetDimension();
  const int boundaryLevel = multiVolume ? 2 : level - 1;
  if (level < 1) return;

  KyrSubdArrayOccurenceP* found = nullptr;
  KyrSubdArrayOccurenceP* others = nullptr;
  try {
    if (!multiVolume) {
      KyrVqCell* cell = GetClass();
      if (!cell) KyrSubdBlockThrowInternalError();
      if (cells && cells->LocateAssoc(KeyOf(cell))) return;
    }
    found = new KyrSubdArrayOccurenceP(5);
    others = new KyrSubdArrayOccurenceP(5);
    SortBoundariesWithFilters(found, others, cells, box);
    if (found->GetCount() > 0)
      SortIntersectionsToCheckLocal(found, others, first, second);
    else
      SortIntersectionsToCheckLocal(others, found, first, second);
    if (boundaryLevel > depth) {
      for (int i = 0; i < found->GetCount(); ++i) {
        KyrSubdOccurence* boundary = (*found)[i];
        if (!boundary) KyrSubdBlockThrowInternalError();
        boundary->SortIntersectionsToCheckGlobal(cells, depth, first, second, box);
      }
    }
  } catch (const KyrError&) {
    delete found;
    delete others;
    throw;
  }
  delete found;
  delete others;
}

void KyrSubdOccurence::SortBoundariesWithFilters(KyrSubdArrayOccurenceP* first,
                                                 KyrSubdArrayOccurenceP* second,
                                                 KyrOrxHashTableWithAssoc* cells, KyrMathBox* box) {
  if (!first || !second) KyrSubdBlockThrowInternalError(kNotOfferedCode);
  KyrSubdArrayOccurenceP boundaries(8);
  // A multi-volume gives its boundaries without its volumes' level.
  if (IsMV() == KyrSubdBooleanTrue)
    static_cast<KyrSubdMultiVolume*>(this)->GetBoundariesWithoutVolume(
        boundaries, -1, KyrSubdBooleanFalse, nullptr, KyrSubdBooleanTrue);
  else
    GetBoundaries(boundaries, -1, KyrSubdBooleanFalse, nullptr);
  const double resolution = box ? GetFactoryResolution() : 0.0;
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    KyrSubdOccurence* boundary = boundaries[i];
    if (!boundary) KyrSubdBlockThrowInternalError();
    if (box) {
      KyrMathBox boundaryBox;
      boundary->GetMathBox(boundaryBox);
      if (!box->Intersects(boundaryBox, KyrWithinResolution::Reach(resolution))) continue;
    }
    if (!cells) {
      first->Add(boundary);
      continue;
    }
    KyrVqCell* cell = boundary->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError(kNotOfferedCode);
    if (cells->Locate(KeyOf(cell)))
      first->Add(boundary);
    else
      second->Add(boundary);
  }
}

void KyrSubdOccurence::SortIntersectionsToCheckLocal(KyrSubdArrayOccurenceP* a,
                                                     KyrSubdArrayOccurenceP* b,
                                                     KyrSubdArrayOccurenceP* first,
                                                     KyrSubdArrayOccurenceP* second) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  if (a->GetCount() == 0) return;
  // The sweep over `a` pairs its members with each other and with those of `b`; it is deleted
  // on every path (an error passes through afterwards).
  std::unique_ptr<KyrSubdBoxSweep> sweep(new KyrSubdBoxSweep(a));
  sweep->FindPairs(first, second, b);
}
