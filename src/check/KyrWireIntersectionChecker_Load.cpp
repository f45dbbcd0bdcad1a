// The replay loader of the wire intersection checker: its input record read back into a new
// checker on the recorded body, wires and surface.

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrVqWireIntersectionChecker.h"
#include "KyrWire.h"
#include "KyrWireIntersectionChecker.h"

namespace {

// Gives the loader the signature the registry takes: a function pointer returning the derived
// checker would not convert to one returning KyrOrxOperator, while the returned pointer itself
// does.
KyrOrxOperator* LoadForReplay(KyrOrxStream& stream) {
  return KyrLoadChecker_WireIntersectionId(stream);
}

// The comma expression runs the registration during static initialisation and then yields true, so
// the constant exists for that side effect.
const bool gLoaderRegistered =
    (KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "Checker_WireIntersectionId",
                                   &LoadForReplay),
     true);

// A stored 1 sets TRUE, a stored -1 FALSE; another value leaves the mode.
template <class Setter>
void SetStored(int stored, Setter set) {
  if (stored == 1) set(1);
  if (stored == -1) set(0);
}

}  // namespace

KyrWireIntersectionChecker* KyrLoadChecker_WireIntersectionId(KyrOrxStream& stream) {
  KyrTopData data;
  KyrListPtrKyrIOrxObject first, second;
  auto* scale = new KyrOrxNoxScaleManager();
  KyrGeoFactory* factory = nullptr;
  KyrBodyFreezeMode freeze = KyrBodyFreezeMode_On;
  KyrSubdBoolean diagnosis = KyrSubdBooleanUnset, stabilize = KyrSubdBooleanUnset,
                 fullCheck = KyrSubdBooleanUnset;
  // The value 2 is neither 1 nor -1, so a mode the record leaves untouched keeps the new checker's
  // own setting.
  int topological = 2, restricted = 2, onlySelf = 2, onlyDomains = 2;
  KyrBody* output = nullptr;
  // The part common to intersection checkers is read first; the wire-specific section follows it
  // in the stream, so this order must stay.
  KyrVqIntersectionChecker::LoadInOutput(stream, factory, data, freeze, diagnosis, stabilize,
                                         fullCheck, topological, restricted, onlySelf, onlyDomains,
                                         first, second, output, scale);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  // Starting from -1 makes a version that was not filled in fail the test below, like an
  // unsupported one.
  short version = -1, tooMany = 0;
  stream.ReadShort(version, "iVersion");
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadShort(tooMany, "TooManyWires");
  stream.CloseReadStreamHeader(mark);

  // The lists count from 1, hence the size test before taking the first entry as the body.
  KyrBody* body = first.Size() >= 1 ? dynamic_cast<KyrBody*>(first[1]) : nullptr;
  // The wires as long as they come, then a surface; anything else ends the reading.
  KyrListPtrKyrWire wires;
  KyrSurface* surface = nullptr;
  int at = 1;
  // With two wires and then a surface, the loop stops with `at` at 3 and the surface is looked for
  // there; with wires alone, `at` ends at Size() + 1 and no surface is read.
  for (; at <= second.Size(); ++at) {
    auto* wire = dynamic_cast<KyrWire*>(second[at]);
    if (!wire) break;
    wires.Append(wire);
  }
  // A null entry also ends the wire loop, so the entry is tested before its implementation is
  // asked for.
  if (at <= second.Size() && second[at])
    surface = dynamic_cast<KyrSurface*>(second[at]->GetBoundImplementation());

  KyrWireIntersectionChecker* checker =
      body ? KyrCreateWireIntersectionChecker(factory, &data, body) : nullptr;
  if (!checker) {
    // No checker has taken the scale manager on this path, so it is freed here; otherwise it is
    // passed to the extension at the end.
    delete scale;
    return nullptr;
  }
  SetStored(fullCheck, [&](unsigned char v) { checker->SetFullCheckMode(v); });
  SetStored(diagnosis, [&](unsigned char v) { checker->SetDiagnosisMode(v); });
  SetStored(stabilize, [&](unsigned char v) { checker->SetStabilizeConfusion(v); });
  // These two restrictions have a setter without argument, so a stored value other than 1 simply
  // leaves them off.
  if (onlySelf == 1) checker->SetCheckOnlySelfIntersection();
  if (onlyDomains == 1) checker->SetCheckOnlyDomainsIntersection();
  SetStored(topological, [&](unsigned char v) { checker->SetTopologicalResultMode(v); });
  SetStored(restricted, [&](unsigned char v) { checker->SetToleranceRestrictedMode(v); });

  if (wires.Size() >= 1) checker->SetWiresToCheck(wires[1], wires.Size() >= 2 ? wires[2] : nullptr);
  // When the flag is set, the wires are also passed one at a time with no partner; three wires
  // give one paired call and then three single ones.
  if (tooMany)
    for (int i = 1; i <= wires.Size(); ++i) checker->SetWiresToCheck(wires[i], nullptr);
  if (surface) checker->SetSurface(surface);
  checker->GetWireIntersectionCheckerExtensible()->SetOrxNoxScaleManager(scale);
  return checker;
}
