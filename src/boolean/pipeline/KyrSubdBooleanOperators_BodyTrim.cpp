// Removal of a volume from a trimmed result: the faces that disappear with it are reported
// deleted in the session's journal, and the volume leaves its factory unless it is frozen; the
// volume-of-body contact groups that concerned it alone go with it.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_VolumeRemoval.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

using KyrSubdBooleanVolumeRemoval::RemoveVolumeFromResult;
using KyrSubdBooleanVolumeRemoval::ReportDeleted;

namespace {

// The cells around the face `face` that go with it: each live occurrence of the boundaries of
// its engine face (edges and vertices in face, not their own boundaries) whose model cell
// bounds fewer than two cells of `body` (counted on both sides) is reported deleted.
void ReportLowerCellsLeavingBody(KyrVqFace* face, KyrVqBody* body, KyrOrxJournalList* journal) {
  KyrSubdFaceSurface* engine = face->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  KyrSubdArrayOccurenceP around;
  engine->GetBoundaries(around, -1, KyrSubdBooleanFalse, nullptr);
  for (int k = 0; k < around.GetCount(); ++k) {
    KyrSubdOccurence* occurrence = around[k];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrVqCell* cell = occurrence->GetClass();
    auto* itf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    if (!itf) continue;
    if (cell->GetNbBoundedCells(bodyItf, 1) < 2) ReportDeleted(journal, itf);
  }
}

}  // namespace

void KyrSubdBooleanOperators::RemoveOccIfModifiableForBodyTrim(KyrSubdOccurence* volume,
                                                               KyrVqBody* body) {
  if (!KyrSubdOccurence::IsLive(volume) || !body) KyrSubdBlockThrowInternalError();
  body->EnsureInverseCache(body, "RemoveOccIfModifiableForBodyTrim", 0);
  RemoveVolumeFromResult(
      volume,
      // A frozen volume stays; only its faces that no longer reach the body went away.
      [body](KyrCell* cell) {
        KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell(cell);
        if (!face) KyrSubdBlockThrowInternalError();
        return !(face->GetUpwardLinksBody() == body && face->HasUpwardPathToBody(body));
      },
      [body](KyrSubdParameters* p, KyrVqFace* face) {
        if (p->_ReportMode == 1) ReportLowerCellsLeavingBody(face, body, p->_Journal);
      });
}

void KyrSubdBooleanOperators::RemoveVoBContactsOfDeletedVolume(KyrVqVolume* volume) {
  if (!volume) return;
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrVoBContactCheck* check = p ? p->_VoBContactCheck : nullptr;
  if (!check || !check->IsContactCheckActive()) return;
  const KyrListPtrListPOfKyrCell* groups = check->GetVoBContactCells();
  if (!groups || groups->Size() == 0) return;
  KyrSoftwareConfiguration* configuration = p->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_RemoveVoBIfDeleted") : 0;

  // A face passes when its engine face lives and every shell of it that is federated is
  // federated by the deleted volume; a face with no shell fails.
  auto passes = [volume](KyrIOrxObject* face) {
    KyrVqFace* model = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSubdFaceSurface* subd = model ? model->GetSubdFace() : nullptr;
    if (!subd || !KyrSubdOccurence::IsLive(subd)) return false;
    KyrVqShell* shells[2] = {subd->GetLeftShell(), subd->GetRightShell()};
    if (!shells[0] && !shells[1]) return false;
    for (KyrVqShell* shell : shells) {
      KyrSubdOccurence* federator = shell ? shell->GetFederator() : nullptr;
      if (federator && federator->GetClass() != volume) return false;
    }
    return true;
  };

  for (int g = groups->Size(); g >= 1; --g) {
    KyrListPtrKyrCell* group = (*groups)[g];
    if (!group) continue;
    for (KyrCell* cell : *group) {
      KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      if (!impl) continue;
      KyrOrxHashTable faces(10);
      if (impl->CastToVertex() || impl->CastToEdge()) {
        KyrSubdArrayOccurenceP occurrences;
        impl->GetOccurences(occurrences);
        for (int i = 0; i < occurrences.GetCount(); ++i) {
          if (!occurrences[i]) KyrSubdBlockThrowInternalError();
          GetTouchingFaces(level, occurrences[i], faces, nullptr);
        }
      } else if (impl->CastToFace()) {
        faces.Insert(static_cast<KyrIOrxObject*>(cell));
      }
      if (faces.Size() == 0) continue;
      bool all = true;
      for (int i = 0; i < faces.Size() && all; ++i)
        all = passes(static_cast<KyrIOrxObject*>(faces.Get(i)));
      if (!all) continue;
      check->RemoveContact(g);
      break;
    }
  }
}
