// The compatible fusion of two occurrences and its sorting into this-only, other-only and
// common pieces.

#include <exception>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"

KyrSubdStatus KyrSubdOccurence::Compatible(KyrSubdOccurence**, KyrSubdArrayOccurenceP*,
                                           KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdOccurence::Compatible");
}

namespace {

// Dissolves every live occurrence of `pieces` (a multi-volume with its composites) and hands it
// to the garbage collector, then empties the array. A null element is an internal error.
void DissolvePieces(KyrSubdArrayOccurenceP& pieces) {
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = pieces[i];
    if (!piece) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(piece)) continue;
    if (piece->IsMV() == KyrSubdBooleanTrue) {
      piece->DestroyComposites(KyrSubdBooleanFalse);
      static_cast<KyrSubdMultiVolume*>(piece)->KyrSubdMultiVolume::Destroy(nullptr);
    } else {
      piece->Destroy(nullptr);
    }
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
  }
  pieces.RemoveAllFrom(0);
}

// Appends to `into` the volumes of every multi-volume of `from`, in order.
void VolumesOf(KyrSubdArrayOccurenceP& from, KyrSubdArrayOccurenceP& into) {
  for (int i = 0; i < from.GetCount(); ++i) {
    auto* multiVolume = dynamic_cast<KyrSubdMultiVolume*>(from[i]);
    if (!multiVolume) KyrSubdBlockThrowInternalError();
    KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
    for (int k = 0; k < volumes.GetCount(); ++k) {
      if (!volumes[k]) KyrSubdBlockThrowInternalError();
      into.Add(volumes[k]);
    }
  }
}

}  // namespace

KyrSubdStatus KyrSubdOccurence::SimplifiedCompatible(KyrSubdOccurence** other,
                                                     KyrSubdArrayOccurenceP* a,
                                                     KyrSubdArrayOccurenceP* b,
                                                     KyrSubdArrayOccurenceP* c,
                                                     KyrSubdBoolean side) {
  if (!other || !a || !b || !c) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdCompatibleCallback callback = parameters ? parameters->_CompatibleCallback : nullptr;
  KyrSubdArrayOccurenceP mine(4);
  KyrSubdPerfoMeasureStart("KyrSubdOccurence::SimplifiedCompatible");
  KyrSubdPerfoCumulMeasureStart(1);
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::exception_ptr kept;
  try {
    status = Compatible(other, &mine, b);
    if (parameters && !parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      if (!ownCollector) KyrSubdBlockThrowInternalError();
      parameters->_GarbageCollector = ownCollector;
    }
    for (int i = 0; i < mine.GetCount(); ++i) {
      if (!mine[i]) KyrSubdBlockThrowInternalError();
      mine[i]->SimplifyConfusedOccurence(a, b, c);
    }
    CleanCompatibleResults(mine, side);
    if (b->GetCount() > 0 && (*b)[0]) (*b)[0]->CleanCompatibleResults(*b, side);
    if (callback) {
      KyrSubdArrayOccurenceP x(4);
      KyrSubdArrayOccurenceP y(4);
      KyrSubdArrayOccurenceP z(4);
      if (IsMV() == KyrSubdBooleanTrue) {
        VolumesOf(*a, x);
        VolumesOf(*b, y);
        VolumesOf(*c, z);
      } else {
        for (int i = 0; i < a->GetCount(); ++i) x.Add((*a)[i]);
        for (int i = 0; i < b->GetCount(); ++i) y.Add((*b)[i]);
        for (int i = 0; i < c->GetCount(); ++i) z.Add((*c)[i]);
      }
      callback(this, *other, x, y, z);
    }
  } catch (KyrError& error) {
    // Nothing of a failed fusion stays: every piece made so far is dissolved.
    for (KyrSubdArrayOccurenceP* pieces : {&mine, a, b, c}) DissolvePieces(*pieces);
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  KyrSubdPerfoCumulMeasureStop(1);
  KyrSubdPerfoMeasureStop();
  if (ownCollector && parameters->_GarbageCollector == ownCollector)
    parameters->_GarbageCollector = nullptr;
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  if (kept) std::rethrow_exception(kept);
  return status;
}
