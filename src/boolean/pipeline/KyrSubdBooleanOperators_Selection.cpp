// Removal of a volume that a selection drops: the faces that leave the result with it are
// reported deleted in the session's journal, and the volume leaves its factory unless it is
// frozen.

#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_VolumeRemoval.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrSubdBooleanVolumeRemoval::RemoveVolumeFromResult;

namespace {

// A shell of a face that does not keep the face in the result once `volume` is gone: none, or
// one federated by the volume itself.
bool LeavesWith(KyrVqShell* shell, KyrSubdOccurence* volume) {
  return !shell || shell->GetFederator() == volume;
}

}  // namespace

void KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(KyrSubdOccurence* volume) {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
  RemoveVolumeFromResult(
      volume,
      // A frozen volume stays; its faces that no other volume's shell holds went away.
      [volume](KyrCell* cell) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
        KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
        if (!engine) {
          KyrOrxnull();
          return false;
        }
        return LeavesWith(engine->GetLeftShell(), volume) &&
               LeavesWith(engine->GetRightShell(), volume);
      },
      nullptr);
}
