// The volume-by-volume topology intersection of the multi-volume driver: every pair whose
// boxes meet has its shells and full wires intersected; in the compatible operation a box
// contact alone marks the volume's model cell touched.

#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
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
// The intersection of one shell with a list of shells, in the order given, and of a shell
// with a wire, through the shell's own steps.
int IntersectShells(KyrVqShell* shell, KyrSubdArrayVqShellP& shells,
                    const KyrSubdTouchingPassOn& pass) {
  KyrSubdArrayOccurenceP localReceiving;
  KyrSubdArrayOccurenceP* main = pass.firstResults;
  KyrSubdArrayOccurenceP* receiving = pass.secondResults ? pass.secondResults : &localReceiving;
  int pairsDone = 0;
  int localRemaining = 0;
  int* hasIntersection = nullptr;
  KyrSubdBoolean localStop = KyrSubdBooleanFalse;
  const KyrSubdBoolean touched = shell->IntersectShells(
      shells, main, receiving, pairsDone, pass.remainingPairs ? *pass.remainingPairs : localRemaining,
      hasIntersection, pass.stop ? *pass.stop : localStop, pass.smart, KyrDiagNotDiagnosed,
      KyrDiagNotDiagnosed, nullptr, nullptr, 0);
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
  // The fast-run persistence analysis restricts the pairs; its dismantling is its own step.
  if (parameters->_ContextForFastRun)
    KYR_NOT_YET_BUILT(
        "RequiredParameters (the pairs restricted by the fast run's persistence dismantling)");
  return parameters;
}
}  // namespace

int KyrSubdVolume::CombineTouchingResult(int running, int answer) {
  if (running == 1 || answer == 1) return 1;
  if (running == -1 && answer == -1) return -1;
  if (running == 2 && answer == 2) return 2;
  return 0;
}

int KyrSubdVolume::IntersectShellsTouchingVolume(KyrSubdArrayVqShellP& shells,
                                                 const KyrSubdTouchingPassOn& pass, int,
                                                 KyrSubdArrayVqShellP*, KyrSubdArrayVqShellP*) {
  if (shells.GetCount() == 0) return -1;
  KyrSubdParameters* parameters = RequiredParameters(pass);
  const bool mark = MarkMode(parameters, "Compatible_TouchVols_WithBBoxInter", pass);
  KyrMathBox box;
  GetMathBox(box);
  KyrSubdArrayVqShellP own;
  CollectShells(GetDomains(), own);

  int result = -1;
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    if (!shell->GetBoundingBox().Intersects(box, 0.0)) {
      if (pass.remainingPairs) *pass.remainingPairs -= GetDomains()->Size();
      continue;
    }
    if (mark) {
      MarkTouched(this);
      result = 1;
    }
    result = CombineTouchingResult(result, IntersectShells(shell, own, pass));
    if (pass.stop && *pass.stop == KyrSubdBooleanTrue) break;
  }
  return result;
}

int KyrSubdVolume::IntersectTouchingVolumes(KyrSubdArrayVolumeP& others,
                                            const KyrSubdTouchingPassOn& pass, int,
                                            KyrSubdArrayVolumeP*, KyrSubdArrayVolumeP*) {
  if (others.GetCount() == 0) return -1;
  KyrSubdParameters* parameters = RequiredParameters(pass);
  const bool mark = MarkMode(parameters, "Orx_Versionning_Compatible_Journal", pass);
  KyrMathBox box;
  GetMathBox(box);
  KyrSubdArrayVqShellP own;
  CollectShells(GetDomains(), own);
  const int ownDomains = GetDomains()->Size();

  int result = -1;
  for (int i = 0; i < others.GetCount(); ++i) {
    KyrSubdVolume* other = others[i];
    if (!other) KyrSubdBlockThrowInternalError();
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
    result = CombineTouchingResult(result, other->IntersectShellsTouchingVolume(own, pass, 2));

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
