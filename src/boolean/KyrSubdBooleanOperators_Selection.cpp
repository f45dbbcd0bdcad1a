// Removal of a volume that a selection drops: the faces that leave the result with it are
// reported deleted in the session's journal, and the volume leaves its factory unless it is
// frozen.

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

void ReportDeleted(KyrOrxJournalList* journal, KyrCell* cell) {
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(cell);
  journal->ReportDeletion(deleted);
}

// Whether the face `face` of the shell `shell` is kept by another shell as well: it is used
// twice, its upward links are owned, and its engine face lies in another shell too.
bool IsSharedWithAnotherShell(KyrVqFace* face, KyrVqShell* shell) {
  if (face->GetTrueUseCount() < 2 || !face->GetUpwardLinksBody()) return false;
  KyrSubdFaceSurface* engine = face->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoundingFace::UpwardTopology& upward = engine->GetUpwardTopology();
  if (upward.GetCount() > 1) return true;
  return upward.GetCount() == 1 && upward.GetShell(0) != shell;
}

// A shell of a face that does not keep the face in the result once `volume` is gone: none, or
// one federated by the volume itself.
bool LeavesWith(KyrVqShell* shell, KyrSubdOccurence* volume) {
  return !shell || shell->GetFederator() == volume;
}

}  // namespace

void KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(KyrSubdOccurence* volume) {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean modifiable = volume->IsModifiable();
  volume->DestroyComposites(KyrSubdBooleanFalse);
  KyrVqCell* cell = volume->GetClass();
  KyrVqVolume* model = cell ? cell->CastToVolume() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(0x20006);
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

  KyrOrxContainer* container = model->GetContainer();
  if (!container) return;
  if (journal && model->GetTrueUseCount() == 0) {
    const int domains = model->GetNbDomains();
    for (int d = 1; d <= domains; ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(
          static_cast<KyrIOrxObject*>(model->GetDomain(d)));
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (!shell) continue;
      for (int i = 1; i <= shell->GetNbCellUses(); ++i) {
        KyrCell* itf = shell->GetCell(i);
        KyrVqCell* vq = itf ? KyrOrxTopologyImpl::GetImplementVqCell(itf) : nullptr;
        KyrVqFace* face = vq ? vq->CastToFace() : nullptr;
        if (!face) KyrSubdBlockThrowInternalError();
        if (IsSharedWithAnotherShell(face, shell)) continue;
        ReportDeleted(journal, itf);
      }
    }
  }
  container->Remove(model);
}
