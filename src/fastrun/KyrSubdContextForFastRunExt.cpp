/*
 * Sorts shells or volumes into those the context's persistence test keeps and those to intersect
 * again, and sums up the outcome as one diagnosis. Both PersistenceDismantling overloads share one
 * template and differ in the cast that selects the IsPersistentForFastRun overload.
 */
#include "KyrSubdContextForFastRunExt.h"

#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqShell.h"

namespace {

// The split of `in` into what the persistence test keeps and what is to intersect again, and
// its diagnosis: 1 all kept, -1 none kept, 0 mixed. A diagnosis already given decides alone.
template <class Array, class IsKept>
KyrDiagOfPersistence Dismantle(Array& in, Array& persistent, Array& nonPersistent, int diagnosis,
                               IsKept&& isKept) {
  // Here the elements are copied over without the test or the null check, and the given diagnosis
  // is returned even for an empty input. The input must not be an output array too, since the loop
  // reads its count again at each turn.
  if (diagnosis == KyrDiagNotPersistent || diagnosis == KyrDiagPersistent) {
    Array& target = diagnosis == KyrDiagPersistent ? persistent : nonPersistent;
    for (int i = 0; i < in.GetCount(); ++i) target.Add(in[i]);
    return static_cast<KyrDiagOfPersistence>(diagnosis);
  }
  for (int i = 0; i < in.GetCount(); ++i) {
    if (!in[i]) KyrSubdBlockThrowInternalError(0x2000d);
    (isKept(in[i]) ? persistent : nonPersistent).Add(in[i]);
  }
  // The counts are right only if both output arrays came in empty. With 3 elements of which 2 are
  // kept, the counts 2 and 1 both differ from 3, giving mixed. An empty input matches here first
  // and is diagnosed persistent.
  if (persistent.GetCount() == in.GetCount()) return KyrDiagPersistent;
  if (nonPersistent.GetCount() == in.GetCount()) return KyrDiagNotPersistent;
  return KyrDiagMixed;
}

}  // namespace

KyrDiagOfPersistence KyrSubdContextForFastRunExt::DiagOfPersistenceForFastRun(
    KyrVqTopology* object, unsigned char option) {
  return IsPersistentForFastRun(object, option, nullptr) == 1 ? KyrDiagPersistent
                                                              : KyrDiagNotPersistent;
}

KyrDiagOfPersistence KyrSubdContextForFastRunExt::DiagOfPersistenceForFastRun(
    KyrSubdOccurence* occurrence, unsigned char option) {
  return IsPersistentForFastRun(occurrence, option, nullptr) == 1 ? KyrDiagPersistent
                                                                  : KyrDiagNotPersistent;
}

KyrDiagOfPersistence KyrSubdContextForFastRunExt::PersistenceDismantling(
    KyrSubdArrayVqShellP& shells, KyrSubdArrayVqShellP& persistent,
    KyrSubdArrayVqShellP& nonPersistent, int flag, int diagnosis) {
  // Any non-zero answer keeps the shell, whereas DiagOfPersistenceForFastRun asks for exactly 1.
  // The flag is narrowed to a byte, so 256 would arrive as 0.
  return Dismantle(shells, persistent, nonPersistent, diagnosis, [&](KyrVqShell* shell) {
    return IsPersistentForFastRun(static_cast<KyrVqTopology*>(shell),
                                  static_cast<unsigned char>(flag), nullptr) != 0;
  });
}

KyrDiagOfPersistence KyrSubdContextForFastRunExt::PersistenceDismantling(
    KyrSubdArrayVolumeP& volumes, KyrSubdArrayVolumeP& persistent,
    KyrSubdArrayVolumeP& nonPersistent, int flag, int diagnosis) {
  return Dismantle(volumes, persistent, nonPersistent, diagnosis, [&](KyrSubdVolume* volume) {
    return IsPersistentForFastRun(static_cast<KyrSubdOccurence*>(volume),
                                  static_cast<unsigned char>(flag), nullptr) != 0;
  });
}
