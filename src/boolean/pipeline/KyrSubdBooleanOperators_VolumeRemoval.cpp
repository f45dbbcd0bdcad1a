/*
 * Takes an engine volume out of a result while keeping the journal in step with the model.
 * RemoveVolumeFromResult drives the sequence: it strips the composites, finds the model volume and
 * the session's journal, then branches on whether the volume may be modified. A frozen volume has
 * its lost faces reported and stays. A modifiable one has its unshared faces reported before its
 * container removes it. Callers supply the test for frozen faces and an optional hook that runs
 * before a report.
 */
#include "KyrSubdBooleanOperators_VolumeRemoval.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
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

KyrVqVolume* KyrSubdBooleanVolumeRemoval::DetachModelVolume(KyrSubdOccurence* volume,
                                                            KyrSubdBoolean& modifiable) {
  modifiable = volume->IsModifiable();
  volume->DestroyComposites(KyrSubdBooleanFalse);
  KyrVqCell* cell = volume->GetClass();
  KyrVqVolume* model = cell ? cell->CastToVolume() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(0x20006);
  return model;
}

void KyrSubdBooleanVolumeRemoval::ReportDeleted(KyrOrxJournalList* journal, KyrCell* cell) {
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(cell);
  journal->ReportDeletion(deleted);
}

bool KyrSubdBooleanVolumeRemoval::IsSharedWithAnotherShell(KyrVqFace* face, KyrVqShell* shell) {
  // Answered before the engine face is fetched, so a face with fewer than two uses or without
  // owned links may lack a live one.
  if (face->GetTrueUseCount() < 2 || !face->GetUpwardLinksBody()) return false;
  KyrSubdFaceSurface* engine = face->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoundingFace::UpwardTopology& upward = engine->GetUpwardTopology();
  if (upward.GetCount() > 1) return true;
  // A lone entry counts when it is another shell: {shell} gives false, {other} gives true, and no
  // entry gives false.
  return upward.GetCount() == 1 && upward.GetShell(0) != shell;
}

void KyrSubdBooleanVolumeRemoval::RemoveModifiableVolume(
    KyrVqVolume* model, KyrOrxJournalList* journal,
    const std::function<void(KyrVqFace*)>& beforeReport) {
  KyrOrxContainer* container = model->GetContainer();
  // Leaves before the journal is touched, so a volume without a container has no faces reported.
  if (!container) return;
  // A model volume still used elsewhere has no faces reported, yet it is removed from the
  // container below.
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
        if (beforeReport) beforeReport(face);
        ReportDeleted(journal, itf);
      }
    }
  }
  // Last, because the walk above reads the domains and faces through `model`.
  container->Remove(model);
}

void KyrSubdBooleanVolumeRemoval::RemoveVolumeFromResult(
    KyrSubdOccurence* volume, const std::function<bool(KyrCell*)>& frozenFaceGone,
    const std::function<void(KyrSubdParameters*, KyrVqFace*)>& beforeReport) {
  KyrSubdBoolean modifiable = KyrSubdBooleanFalse;
  KyrVqVolume* model = DetachModelVolume(volume, modifiable);
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = p ? p->_Journal : nullptr;

  if (modifiable == KyrSubdBooleanFalse) {
    if (!journal) return;
    KyrListPtrKyrCell faces;
    model->GetAllCells(faces, 2);
    // `frozenFaceGone` is called without a test for emptiness, so it must hold a function whenever
    // a frozen volume meets a journal.
    for (int i = 1; i <= faces.Size(); ++i)
      if (frozenFaceGone(faces[i])) ReportDeleted(journal, faces[i]);
    return;
  }
  // By now the composites are already gone, and this error does not bring them back.
  if (modifiable != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);

  std::function<void(KyrVqFace*)> before;
  // Wrapped only when given, so that an empty hook stays empty for the test in
  // RemoveModifiableVolume. The hook runs only with a journal, which comes from `p`, so `p` is not
  // null there.
  if (beforeReport) before = [&beforeReport, p](KyrVqFace* face) { beforeReport(p, face); };
  RemoveModifiableVolume(model, journal, before);
}
