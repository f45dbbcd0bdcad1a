// The volume-by-volume topology intersection of the multi-volume driver: every pair whose
// boxes meet has its shells and full wires intersected; in the compatible operation a box
// contact alone marks the volume's model cell touched; a fast run restricts the pairs to those
// in which something changed.

#include "KyrDiagOfPersistence.h"
#include "KyrMathBox.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {
// The intersection of one shell with a list of shells, in the order given, through the shell's
// own steps: `mine` is the shell's persistence, `split` that of the list, `kept` and `changed`
// its persistent and non-persistent shells when `split` is mixed.
int IntersectShells(KyrVqShell* shell, KyrSubdArrayVqShellP& shells,
                    const KyrSubdTouchingPassOn& pass,
                    KyrDiagOfPersistence mine = KyrDiagNotDiagnosed,
                    KyrDiagOfPersistence split = KyrDiagNotDiagnosed,
                    KyrSubdArrayVqShellP* kept = nullptr, KyrSubdArrayVqShellP* changed = nullptr) {
  KyrSubdArrayOccurenceP localReceiving;
  KyrSubdArrayOccurenceP* main = pass.firstResults;
  KyrSubdArrayOccurenceP* receiving = pass.secondResults ? pass.secondResults : &localReceiving;
  int pairsDone = 0;
  int localRemaining = 0;
  int* hasIntersection = nullptr;
  KyrSubdBoolean localStop = KyrSubdBooleanFalse;
  const KyrSubdBoolean touched = shell->IntersectShells(
      shells, main, receiving, pairsDone,
      pass.remainingPairs ? *pass.remainingPairs : localRemaining, hasIntersection,
      pass.stop ? *pass.stop : localStop, pass.smart, mine, split, kept, changed, 0);
  return touched == KyrSubdBooleanTrue ? 1 : -1;
}
void IntersectShellWithWire(KyrVqShell* shell, KyrVqWire* wire, KyrSubdArrayOccurenceP& made) {
  shell->IntersectTopology(wire, &made, nullptr);
}

// Whether a box contact alone marks the volume touched: the compatible operation, without an
// integer array, from the level of the contact marks on.
bool MarkMode(KyrSubdParameters* parameters, const char* name, const KyrSubdTouchingPassOn& pass) {
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_TouchVols_WithBBoxInter");
    return forced == -2 ? KyrOrxVersionLevel_Compatible_TouchVols_WithBBoxInter : forced;
  });
  const int level = parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(name)
                        : KyrSoftwareConfiguration::GetCurrentLevel();
  return level >= threshold && !pass.integers &&
         parameters->_OperationType == KyrSubdOperationCompatible;
}

void CollectShells(KyrVqLocatedDomains* domains, KyrSubdArrayVqShellP& shells) {
  for (int i = 0; i < domains->Size(); ++i)
    if (KyrVqDomain* domain = (*domains)[i])
      if (KyrVqShell* shell = domain->CastToShell()) shells.Add(shell);
}

void MarkTouched(KyrSubdVolume* volume) {
  KyrVqCell* cell = volume->GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  static_cast<KyrOrxObject*>(cell)->SetTouched(true);
}

KyrSubdParameters* RequiredParameters(const KyrSubdTouchingPassOn& pass) {
  if (!pass.firstResults) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

// The fast-run context that restricts the pairs: the session's, unless it is in backup mode
// (the fast run then falls back on intersecting everything).
KyrSubdContextForFastRunExt* RestrictingContext(KyrSubdParameters* parameters) {
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  return context && !context->GetBackUpMode() ? context : nullptr;
}

// The split of `in` into its persistent and non-persistent members by the context with the
// diagnosis `persistence`; with 0 the caller's two lists (both required) are the split, mixed.
template <class Array>
KyrDiagOfPersistence Split(KyrSubdContextForFastRunExt* context, Array& in, int persistence,
                           Array* firstList, Array* secondList, Array& kept, Array& changed) {
  if (persistence != 0) return context->PersistenceDismantling(in, kept, changed, 1, persistence);
  if (!firstList || !secondList) KyrSubdBlockThrowInternalError();
  kept.Concat(*firstList);
  changed.Concat(*secondList);
  return KyrDiagMixed;
}

// Whether `item` is the next entry of the persistent list; the walk of the list advances.
template <class Array, class Item>
bool AtCursor(Array& kept, int& cursor, Item* item) {
  if (cursor >= kept.GetCount() || kept[cursor] != item) return false;
  ++cursor;
  return true;
}

// The fast run of one volume's intersections: the session's restricting context (null without
// one) and, with it, this volume's shells (`own`) and its partners (shells or volumes) split by
// persistence: the persistent and the changed ones of each side with each side's diagnosis.
// Without a context nothing is split and both diagnoses stay not diagnosed.
template <class Array>
struct FastRunSplit {
  FastRunSplit(KyrSubdParameters* parameters, KyrSubdArrayVqShellP& own, int ownPersistence,
               Array& partners, int persistence, Array* firstList, Array* secondList)
      : context(RestrictingContext(parameters)),
        ownKept(own.GetCount()),
        ownChanged(own.GetCount()),
        kept(partners.GetCount()),
        changed(partners.GetCount()) {
    if (!context) return;
    ownSplit = context->PersistenceDismantling(own, ownKept, ownChanged, 1, ownPersistence);
    split = Split(context, partners, persistence, firstList, secondList, kept, changed);
  }
  // Whether the next partner of the walk, `item`, is persistent: the next entry of the
  // persistent ones, or any partner when all of them are persistent. Always false without a
  // context.
  template <class Item>
  bool IsPersistent(Item* item) {
    return context && (AtCursor(kept, cursor, item) || split == KyrDiagPersistent);
  }

  KyrSubdContextForFastRunExt* context;
  KyrSubdArrayVqShellP ownKept;
  KyrSubdArrayVqShellP ownChanged;
  Array kept;
  Array changed;
  KyrDiagOfPersistence ownSplit = KyrDiagNotDiagnosed;
  KyrDiagOfPersistence split = KyrDiagNotDiagnosed;
  int cursor = 0;
};
}  // namespace

int KyrSubdVolume::CombineTouchingResult(int running, int answer) {
  if (running == 1 || answer == 1) return 1;
  if (running == -1 && answer == -1) return -1;
  if (running == 2 && answer == 2) return 2;
  return 0;
}

int KyrSubdVolume::IntersectShellsTouchingVolume(KyrSubdArrayVqShellP& shells,
                                                 const KyrSubdTouchingPassOn& pass, int persistence,
                                                 KyrSubdArrayVqShellP* firstList,
                                                 KyrSubdArrayVqShellP* secondList,
                                                 int ownPersistence) {
  if (shells.GetCount() == 0) return -1;
  KyrSubdParameters* parameters = RequiredParameters(pass);
  const bool mark = MarkMode(parameters, "Compatible_TouchVols_WithBBoxInter", pass);
  KyrMathBox box;
  GetMathBox(box);
  KyrSubdArrayVqShellP own;
  CollectShells(GetDomains(), own);

  // With a fast run, this volume's shells and the given ones are split by persistence: a
  // persistent shell meets only this volume's shells that changed; a changed one meets them
  // all, the persistent ones told apart.
  FastRunSplit<KyrSubdArrayVqShellP> fastRun(parameters, own, ownPersistence, shells, persistence,
                                             firstList, secondList);

  int result = -1;
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    const bool persistent = fastRun.IsPersistent(shell);
    if (!shell->GetBoundingBox().Intersects(box, 0.0)) {
      if (pass.remainingPairs) *pass.remainingPairs -= GetDomains()->Size();
      continue;
    }
    if (mark) {
      MarkTouched(this);
      result = 1;
    }
    int answer;
    if (!fastRun.context)
      answer = IntersectShells(shell, own, pass);
    else if (persistent)
      answer =
          IntersectShells(shell, fastRun.ownChanged, pass, KyrDiagPersistent, KyrDiagNotPersistent);
    else
      answer = IntersectShells(shell, own, pass, KyrDiagNotPersistent, fastRun.ownSplit,
                               &fastRun.ownKept, &fastRun.ownChanged);
    result = CombineTouchingResult(result, answer);
    if (pass.stop && *pass.stop == KyrSubdBooleanTrue) break;
  }
  return result;
}

int KyrSubdVolume::IntersectTouchingVolumes(KyrSubdArrayVolumeP& others,
                                            const KyrSubdTouchingPassOn& pass, int persistence,
                                            KyrSubdArrayVolumeP* firstList,
                                            KyrSubdArrayVolumeP* secondList, int ownPersistence) {
  if (others.GetCount() == 0) return -1;
  KyrSubdParameters* parameters = RequiredParameters(pass);
  const bool mark = MarkMode(parameters, "Orx_Versionning_Compatible_Journal", pass);
  KyrMathBox box;
  GetMathBox(box);
  KyrSubdArrayVqShellP own;
  CollectShells(GetDomains(), own);
  const int ownDomains = GetDomains()->Size();

  // With a fast run, this volume's shells and the other volumes are split by persistence: a
  // persistent volume meets this volume's shells as changed ones; a changed volume meets them
  // all, the persistent ones told apart.
  FastRunSplit<KyrSubdArrayVolumeP> fastRun(parameters, own, ownPersistence, others, persistence,
                                            firstList, secondList);

  int result = -1;
  for (int i = 0; i < others.GetCount(); ++i) {
    KyrSubdVolume* other = others[i];
    if (!other) KyrSubdBlockThrowInternalError();
    const bool persistent = fastRun.IsPersistent(other);
    KyrMathBox otherBox;
    other->GetMathBox(otherBox);
    if (!otherBox.Intersects(box, 0.0)) {
      if (pass.remainingPairs) *pass.remainingPairs -= other->GetDomains()->Size() * ownDomains;
      continue;
    }
    if (mark) {
      MarkTouched(this);
      result = 1;
    }
    int answer;
    if (!fastRun.context)
      answer = other->IntersectShellsTouchingVolume(own, pass, KyrDiagNotDiagnosed);
    else if (persistent)
      answer = other->IntersectShellsTouchingVolume(own, pass, KyrDiagNotPersistent, nullptr,
                                                    nullptr, KyrDiagPersistent);
    else
      answer = other->IntersectShellsTouchingVolume(own, pass, fastRun.ownSplit, &fastRun.ownKept,
                                                    &fastRun.ownChanged, KyrDiagNotPersistent);
    result = CombineTouchingResult(result, answer);

    KyrVqLocatedDomains* domains = other->GetDomains();
    for (int d = 0; d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      KyrVqWire* wire = domain ? domain->CastToWire() : nullptr;
      if (!wire) continue;
      if (location != 2) KyrSubdBlockThrowInternalError();
      for (int s = 0; s < own.GetCount(); ++s) {
        KyrSubdArrayOccurenceP made;
        IntersectShellWithWire(own[s], wire, made);
        pass.firstResults->Concat(made);
        if (made.GetCount() > 0) result = 1;
      }
    }
    if (pass.stop && *pass.stop == KyrSubdBooleanTrue) break;
  }
  return result;
}
