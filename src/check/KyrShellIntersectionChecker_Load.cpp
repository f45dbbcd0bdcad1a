// The replay loader of the shell intersection checker: its input record read back into a new
// checker on the recorded body, shells, volume and restricted faces.

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqShellIntersectionChecker.h"

namespace {

// Adapts the loader to the function type that the registry takes: the new checker is returned as
// its base operator, null included.
KyrOrxOperator* LoadForReplay(KyrOrxStream& stream) {
  return KyrLoadChecker_ShellIntersectionId(stream);
}

// The variable exists for its initialiser: Register runs while the program's globals are set up,
// and the comma expression then yields true. Without it the loader would not be registered from
// here.
const bool gLoaderRegistered =
    (KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "Checker_ShellIntersectionId",
                                   &LoadForReplay),
     true);

// A stored 1 sets TRUE, a stored -1 FALSE; another value leaves the mode.
template <class Setter>
void SetStored(int stored, Setter set) {
  if (stored == 1) set(1);
  if (stored == -1) set(0);
}

}  // namespace

KyrShellIntersectionChecker* KyrLoadChecker_ShellIntersectionId(KyrOrxStream& stream) {
  return KyrLoadKyrShellIntersectionChecker(stream);
}

KyrShellIntersectionChecker* KyrLoadKyrShellIntersectionChecker(KyrOrxStream& stream) {
  KyrTopData data;
  KyrListPtrKyrIOrxObject first, second;
  auto* scale = new KyrOrxNoxScaleManager();
  KyrGeoFactory* factory = nullptr;
  KyrBodyFreezeMode freeze = KyrBodyFreezeMode_On;
  KyrSubdBoolean diagnosis = KyrSubdBooleanUnset, stabilize = KyrSubdBooleanUnset,
                 fullCheck = KyrSubdBooleanUnset;
  // 2 is neither 1 nor -1, the values tested below, so a mode that the reading leaves at 2 makes
  // no setter call.
  int topological = 2, restricted = 2, onlySelf = 2, onlyDomains = 2;
  KyrBody* output = nullptr;
  KyrVqIntersectionChecker::LoadInOutput(stream, factory, data, freeze, diagnosis, stabilize,
                                         fullCheck, topological, restricted, onlySelf, onlyDomains,
                                         first, second, output, scale);
  // This record follows the one that LoadInOutput has just consumed, so the two reads cannot
  // change places, and the three shorts must be read in the order they are stored.
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1, onlyDisjoin = 0, tooMany = 0;
  stream.ReadShort(version, "iVersion");
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadShort(onlyDisjoin, "iOnlyDisjoinFaces");
  stream.ReadShort(tooMany, "TooManyShells");
  stream.CloseReadStreamHeader(mark);

  // These lists count from 1. An empty list, or a first object that is not a body, gives null here
  // and makes the loader return null below.
  KyrBody* body = first.Size() >= 1 ? dynamic_cast<KyrBody*>(first[1]) : nullptr;
  // Faces, then shells, then volumes, in the order declared; anything else ends the reading.
  KyrListPtrKyrFace faces;
  KyrListPtrKyrShell shells;
  KyrVolume* volume = nullptr;
  int at = 1;
  // The three loops share `at`: the object that stops one loop is the first one the next loop
  // tries. For face, face, shell, volume, the faces end at 3, the shells at 4, and the volume is
  // read at 4.
  for (; at <= second.Size(); ++at) {
    auto* face = dynamic_cast<KyrFace*>(second[at]);
    if (!face) break;
    faces.Append(face);
  }
  for (; at <= second.Size(); ++at) {
    auto* shell = dynamic_cast<KyrShell*>(second[at]);
    if (!shell) break;
    shells.Append(shell);
  }
  // When several volumes follow each other, the last one is kept.
  for (; at <= second.Size(); ++at) {
    auto* read = dynamic_cast<KyrVolume*>(second[at]);
    if (!read) break;
    volume = read;
  }
  KyrShellIntersectionChecker* checker =
      body ? KyrCreateShellIntersectionChecker(factory, &data, body) : nullptr;
  // Without a checker nobody has taken the scale manager yet, so it is deleted here.
  if (!checker) {
    delete scale;
    return nullptr;
  }
  SetStored(fullCheck, [&](unsigned char v) { checker->SetFullCheckMode(v); });
  SetStored(diagnosis, [&](unsigned char v) { checker->SetDiagnosisMode(v); });
  SetStored(stabilize, [&](unsigned char v) { checker->SetStabilizeConfusion(v); });
  // These two setters take no value, so only a stored 1 calls them; anything else leaves the
  // checker as created.
  if (onlySelf == 1) checker->SetCheckOnlySelfIntersection();
  if (onlyDomains == 1) checker->SetCheckOnlyDomainsIntersection();
  SetStored(topological, [&](unsigned char v) { checker->SetTopologicalResultMode(v); });
  SetStored(restricted, [&](unsigned char v) { checker->SetToleranceRestrictedMode(v); });

  if (shells.Size() == 1) checker->SetShellsToCheck(shells[1], nullptr);
  if (shells.Size() >= 2) checker->SetShellsToCheck(shells[1], shells[2]);
  if (volume) checker->SetVolumeToCheck(volume);
  // A volume rules this branch out. With four shells and the flag at 1, the calls are (1, 2)
  // above, then (3, null) and (4, null) here.
  if (tooMany == 1 && !volume) {
    if (shells.Size() > 2) {
      for (int i = 3; i <= shells.Size(); ++i) checker->SetShellsToCheck(shells[i], nullptr);
    } else if (shells.Size() >= 1) {
      checker->SetShellsToCheck(shells[1], nullptr);
    }
  }
  if (faces.Size() > 0) checker->SetListOfRestrictedFaces(faces);
  // Only a stored -1 acts; 0 and 1 both keep the checker's own setting.
  if (onlyDisjoin == -1) checker->SetOnlyDisjoinFaces(0);
  checker->GetShellIntersectionCheckerExtensible()->SetOrxNoxScaleManager(scale);
  return checker;
}
