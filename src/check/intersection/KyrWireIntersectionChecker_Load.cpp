// The replay loader of the wire intersection checker: its input record read back into a new
// checker on the recorded body, wires and surface.

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIntersectionCheckerRecordedInput.h"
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

KyrOrxOperator* LoadForReplay(KyrOrxStream& stream) {
  return KyrLoadChecker_WireIntersectionId(stream);
}

const bool gLoaderRegistered =
    (KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "Checker_WireIntersectionId",
                                   &LoadForReplay),
     true);

}  // namespace

KyrWireIntersectionChecker* KyrLoadChecker_WireIntersectionId(KyrOrxStream& stream) {
  KyrIntersectionCheckerRecordedInput input(stream);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1, tooMany = 0;
  stream.ReadShort(version, "iVersion");
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadShort(tooMany, "TooManyWires");
  stream.CloseReadStreamHeader(mark);

  KyrBody* body = input.Body();
  // The wires as long as they come, then a surface; anything else ends the reading.
  KyrListPtrKyrWire wires;
  KyrSurface* surface = nullptr;
  int at = 1;
  for (; at <= input.second.Size(); ++at) {
    auto* wire = dynamic_cast<KyrWire*>(input.second[at]);
    if (!wire) break;
    wires.Append(wire);
  }
  if (at <= input.second.Size() && input.second[at])
    surface = dynamic_cast<KyrSurface*>(input.second[at]->GetBoundImplementation());

  KyrWireIntersectionChecker* checker =
      body ? KyrCreateWireIntersectionChecker(input.factory, &input.data, body) : nullptr;
  if (!checker) return nullptr;
  input.ApplyModes(checker);

  if (wires.Size() >= 1) checker->SetWiresToCheck(wires[1], wires.Size() >= 2 ? wires[2] : nullptr);
  if (tooMany)
    for (int i = 1; i <= wires.Size(); ++i) checker->SetWiresToCheck(wires[i], nullptr);
  if (surface) checker->SetSurface(surface);
  checker->GetWireIntersectionCheckerExtensible()->SetOrxNoxScaleManager(input.scale.release());
  input.journal.HandOver();
  return checker;
}
