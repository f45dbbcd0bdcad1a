// The compatible of a cut: the two multi-volumes of the operands are cut by each other through
// the engine's simplified compatible, the model volumes of its three kinds of pieces are listed
// for the caller, the pieces' intersection skins are simplified and their manifolds propagated,
// and every engine object of the compatible goes back to the garbage collector, on the failure
// road too.

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

// The multi-volume at `i` of `pieces`, required.
KyrSubdOccurence* RequiredAt(KyrSubdArrayOccurenceP& pieces, int i) {
  KyrSubdOccurence* piece = pieces[i];
  if (!piece) KyrSubdBlockThrowInternalError();
  return piece;
}

// Appends to `cells` the model cell of every volume the pieces of `pieces` hold, in order.
void ListVolumeCells(KyrSubdArrayOccurenceP& pieces, KyrListPtrKyrCell& cells) {
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = RequiredAt(pieces, i);
    // A multi-volume holds its volumes in its own array, not among its lower contents.
    if (piece->IsMV() == KyrSubdBooleanTrue) {
      KyrSubdArrayVolumeP& held = static_cast<KyrSubdMultiVolume*>(piece)->GetVolumes();
      for (int k = 0; k < held.GetCount(); ++k) {
        KyrCell* cell = held[k] ? held[k]->GetClassItf() : nullptr;
        if (!cell) KyrSubdBlockThrowInternalError();
        cells.Append(cell);
      }
      continue;
    }
    KyrSubdArrayOccurenceP* volumes = piece->GetLowerDimContents();
    for (int k = 0; volumes && k < volumes->GetCount(); ++k) {
      KyrSubdOccurence* volume = (*volumes)[k];
      KyrCell* cell = volume ? volume->GetClassItf() : nullptr;
      if (!cell) KyrSubdBlockThrowInternalError();
      cells.Append(cell);
    }
  }
}

// Dissolves the multi-volume `*mv` (its composites first), hands it to the garbage collector
// and clears the pointer; nothing for null.
void DissolveAndCollect(KyrSubdMultiVolume*& mv) {
  if (!mv) return;
  KyrSubdOccurence* occurrence = mv;
  mv = nullptr;
  if (!KyrSubdOccurence::IsLive(occurrence)) return;
  occurrence->DestroyComposites(KyrSubdBooleanFalse);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

void KyrSubdBooleanOperators::SimplifyIntersectionSkins(KyrSubdArrayOccurenceP& a,
                                                        KyrSubdArrayOccurenceP& b,
                                                        KyrSubdArrayOccurenceP& c) {
  if (a.GetCount() == 0 && b.GetCount() == 0 && c.GetCount() == 0)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  if (!p) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* order[3] = {&c, &a, &b};
  if (p->_OperationType == KyrSubdOperationCompatible) {
    for (KyrSubdArrayOccurenceP* pieces : order) {
      for (int i = 0; i < pieces->GetCount(); ++i) {
        KyrSubdOccurence* piece = RequiredAt(*pieces, i);
        if (auto* mv = dynamic_cast<KyrSubdMultiVolume*>(piece)) mv->SimplifyIs();
      }
    }
  }
  for (KyrSubdArrayOccurenceP* pieces : order) {
    for (int i = 0; i < pieces->GetCount(); ++i)
      RequiredAt(*pieces, i)->PropagateManifolds(nullptr, nullptr);
  }
}

void KyrSubdBooleanOperators::CompatibleOfCuttingMultiVolumes(KyrSubdMultiVolume*& first,
                                                              KyrSubdMultiVolume*& second,
                                                              KyrListPtrKyrCell& x,
                                                              KyrListPtrKyrCell& y,
                                                              KyrListPtrKyrCell& z) {
  KyrSubdOccurence* other = second;
  try {
    if (!first || !second) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP r1(4);
    KyrSubdArrayOccurenceP r2(4);
    KyrSubdArrayOccurenceP r3(4);
    const KyrSubdStatus status =
        first->SimplifiedCompatible(&other, &r1, &r2, &r3, KyrSubdBooleanTrue);
    // The compatible may have dissolved the second operand itself.
    if (!other) second = nullptr;
    if (status == 2) {
      KyrSubdOccurence* consumed = first;
      first = nullptr;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(consumed);
    }
    ListVolumeCells(r1, x);
    ListVolumeCells(r2, y);
    ListVolumeCells(r3, z);
    SimplifyIntersectionSkins(r1, r2, r3);
    for (KyrSubdArrayOccurenceP* pieces : {&r1, &r2, &r3}) {
      for (int i = 0; i < pieces->GetCount(); ++i) {
        KyrSubdOccurence* piece = RequiredAt(*pieces, i);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
      }
    }
  } catch (KyrError&) {
    // A compatible that dissolved the second operand before it failed has cleared `other`:
    // the operand is gone already.
    if (!other) second = nullptr;
    KyrSubdParameters* p = KyrSubdSession::GetParameters();
    if (p) p->_ErrorFlag = 1;
    KyrSubdGarbageCollector* ownCollector = nullptr;
    if (p && !p->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      p->_GarbageCollector = ownCollector;
    }
    try {
      DissolveAndCollect(first);
      DissolveAndCollect(second);
    } catch (KyrError& cleanup) {
      cleanup.Flush();
    }
    first = nullptr;
    second = nullptr;
    if (ownCollector) {
      p->_GarbageCollector = nullptr;
      ownCollector->Flush();
      delete ownCollector;
    }
    throw;
  }
}
