// Removal of a volume that a selection drops: the faces that leave the result with it are
// reported deleted in the session's journal, and the volume leaves its factory unless it is
// frozen.

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_VolumeRemoval.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

using KyrSubdBooleanVolumeRemoval::DetachModelVolume;
using KyrSubdBooleanVolumeRemoval::RemoveModifiableVolume;
using KyrSubdBooleanVolumeRemoval::ReportDeleted;

namespace {

// A shell of a face that does not keep the face in the result once `volume` is gone: none, or
// one federated by the volume itself.
bool LeavesWith(KyrVqShell* shell, KyrSubdOccurence* volume) {
  return !shell || shell->GetFederator() == volume;
}

}  // namespace

void KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(KyrSubdOccurence* volume) {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean modifiable = KyrSubdBooleanFalse;
  KyrVqVolume* model = DetachModelVolume(volume, modifiable);
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = p ? p->_Journal : nullptr;

  if (modifiable == KyrSubdBooleanFalse) {
    // A frozen volume stays; its faces that no other volume's shell holds went away.
    if (!journal) return;
    KyrListPtrKyrCell faces;
    model->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
      KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
      if (!engine) {
        KyrOrxnull();
        continue;
      }
      if (LeavesWith(engine->GetLeftShell(), volume) && LeavesWith(engine->GetRightShell(), volume))
        ReportDeleted(journal, faces[i]);
    }
    return;
  }
  if (modifiable != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);

  RemoveModifiableVolume(model, journal, nullptr);
}
