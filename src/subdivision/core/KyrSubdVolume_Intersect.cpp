// The volume pairs of the multi-volume driver's topology intersection: the shells of two
// volumes, or of a volume and free shells, intersected pair by pair through the shell's own
// topology intersection.

#include "KyrDiagOfPersistence.h"
#include "KyrMathBox.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWithinResolution.h"

namespace {

// Appends the receiving list to the main list and empties it.
void AppendAndEmpty(KyrSubdArrayOccurenceP* main, KyrSubdArrayOccurenceP* receiving) {
  main->Concat(*receiving);
  receiving->RemoveAllFrom(0);
}

// The shells among the domains of `volume`, in order; a null domain is the internal error.
void ShellsOf(KyrSubdVolume* volume, KyrSubdArrayVqShellP& shells) {
  KyrVqLocatedDomains* domains = volume->GetDomains();
  if (!domains) return;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain) KyrSubdBlockThrowInternalError();
    if (KyrVqShell* shell = domain->CastToShell()) shells.Add(shell);
  }
}

int CountOfDomains(KyrSubdVolume* volume) {
  KyrVqLocatedDomains* domains = volume->GetDomains();
  return domains ? domains->Size() : 0;
}

// This volume's side of the pairs: its box, its shells and its number of domains.
struct OwnSide {
  explicit OwnSide(KyrSubdVolume* volume) : count(CountOfDomains(volume)) {
    volume->GetMathBox(box);
    ShellsOf(volume, shells);
  }
  KyrMathBox box;
  KyrSubdArrayVqShellP shells;
  int count;
};

// The diagnosis of `item` from the two lists when they are given, else `fallback`.
template <class Array, class Item>
KyrSubdBoolean PersistenceOf(Item item, KyrSubdBoolean fallback, Array* persistent,
                             Array* nonPersistent) {
  if (persistent && persistent->Find(item) >= 0) return KyrSubdBooleanTrue;
  if (nonPersistent && nonPersistent->Find(item) >= 0) return KyrSubdBooleanFalse;
  return fallback;
}

// The tri-state persistence of the volume steps as the shell steps read it: the values agree
// (-1 not persistent, 1 persistent, 2 not diagnosed).
KyrDiagOfPersistence AsDiagnosis(KyrSubdBoolean persistence) {
  return static_cast<KyrDiagOfPersistence>(persistence);
}

// One shell pair: the intersection, the append, the touched mark of `mark` and the stop test.
// Answers true when the caller must stop.
bool ShellPair(KyrVqShell* runner, KyrVqShell* argument, KyrVqShell* mark,
               KyrSubdArrayOccurenceP* main, KyrSubdArrayOccurenceP* receiving,
               int* hasIntersection, int& pairsDone, int& pairsRemaining, KyrSubdBoolean& stop,
               KyrSubdSmartManager* smart, KyrSubdBoolean runnerPersistence,
               KyrSubdBoolean argumentPersistence, KyrSubdBoolean& result) {
  runner->IntersectTopology(argument, nullptr, nullptr, receiving, smart, hasIntersection,
                            &pairsDone, &pairsRemaining, AsDiagnosis(runnerPersistence),
                            AsDiagnosis(argumentPersistence));
  AppendAndEmpty(main, receiving);
  if (mark->IsTouched()) result = KyrSubdBooleanTrue;
  if (hasIntersection && *hasIntersection != 0) {
    stop = KyrSubdBooleanTrue;
    return true;
  }
  return false;
}

}  // namespace

KyrSubdBoolean KyrSubdVolume::IntersectTopologyWithVolumes(
    KyrSubdArrayVolumeP& volumes, KyrSubdArrayOccurenceP*& main, KyrSubdArrayOccurenceP*& receiving,
    int*& hasIntersection, int& pairsDone, int& pairsRemaining, KyrSubdBoolean& stop,
    KyrSubdSmartManager* smart, KyrSubdBoolean persistence, KyrSubdBoolean second,
    KyrSubdArrayVolumeP* persistent, KyrSubdArrayVolumeP* nonPersistent) {
  if (!main || !receiving) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  const OwnSide side(this);
  const KyrMathBox& box = side.box;
  const KyrSubdArrayVqShellP& own = side.shells;
  const int ownCount = side.count;

  for (int v = 0; v < volumes.GetCount(); ++v) {
    KyrSubdVolume* other = volumes[v];
    if (!other) KyrSubdBlockThrowInternalError();
    KyrMathBox otherBox;
    other->GetMathBox(otherBox);
    if (!otherBox.Intersects(box, KyrWithinResolution::Reach(GetFactoryResolution()))) {
      pairsRemaining -= CountOfDomains(other) * ownCount;
      continue;
    }
    const KyrSubdBoolean otherPersistence = PersistenceOf(other, second, persistent, nonPersistent);
    KyrSubdArrayVqShellP shellsOfOther;
    ShellsOf(other, shellsOfOther);
    for (int s = 0; s < own.GetCount(); ++s)
      for (int t = 0; t < shellsOfOther.GetCount(); ++t)
        if (ShellPair(own[s], shellsOfOther[t], own[s], main, receiving, hasIntersection, pairsDone,
                      pairsRemaining, stop, smart, persistence, otherPersistence, result))
          return result;

    // The full wires of the other volume against this volume's shells.
    KyrVqLocatedDomains* domains = other->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      if (!domain) KyrSubdBlockThrowInternalError();
      KyrVqWire* wire = domain->CastToWire();
      if (!wire) continue;
      if (location != 2) KyrSubdBlockThrowInternalError();
      for (int s = 0; s < own.GetCount(); ++s) {
        own[s]->IntersectTopology(wire, receiving, hasIntersection);
        AppendAndEmpty(main, receiving);
        if (own[s]->IsTouched()) result = KyrSubdBooleanTrue;
        if (hasIntersection && *hasIntersection != 0) {
          stop = KyrSubdBooleanTrue;
          return result;
        }
      }
    }
  }
  return result;
}

KyrSubdBoolean KyrSubdVolume::IntersectTopologyWithShells(
    KyrSubdArrayVqShellP& shells, KyrSubdArrayOccurenceP*& main, KyrSubdArrayOccurenceP*& receiving,
    int*& hasIntersection, int& pairsDone, int& pairsRemaining, KyrSubdBoolean& stop,
    KyrSubdSmartManager* smart, KyrSubdBoolean persistence, KyrSubdBoolean second,
    KyrSubdArrayVqShellP* persistent, KyrSubdArrayVqShellP* nonPersistent, unsigned char swap) {
  if (!main || !receiving) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  const OwnSide side(this);
  const KyrMathBox& box = side.box;
  const KyrSubdArrayVqShellP& own = side.shells;
  const int ownCount = side.count;

  for (int f = 0; f < shells.GetCount(); ++f) {
    KyrVqShell* shell = shells[f];
    if (!shell) KyrSubdBlockThrowInternalError();
    if (!shell->GetBoundingBox().Intersects(box,
                                            KyrWithinResolution::Reach(GetFactoryResolution()))) {
      pairsRemaining -= ownCount;
      continue;
    }
    const KyrSubdBoolean shellPersistence = PersistenceOf(shell, second, persistent, nonPersistent);
    for (int s = 0; s < own.GetCount(); ++s) {
      const bool stopped =
          swap ? ShellPair(shell, own[s], own[s], main, receiving, hasIntersection, pairsDone,
                           pairsRemaining, stop, smart, shellPersistence, persistence, result)
               : ShellPair(own[s], shell, own[s], main, receiving, hasIntersection, pairsDone,
                           pairsRemaining, stop, smart, persistence, shellPersistence, result);
      if (stopped) return result;
    }
  }
  return result;
}
