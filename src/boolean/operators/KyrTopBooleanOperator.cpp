/*
 * Brings a boolean operation's journal into line with the faces of its result, and finds the loop
 * that an edge bounds in a face. Both RattrapJournal forms go through CatchUp, which first treats
 * result faces without history, then retypes items that consumed result faces, and last reports
 * the consumed faces that left no image. The form on topological data can also collect untouched
 * faces, which it reports as kept after CatchUp has returned. RetrieveLoop works on engine
 * occurrences and raises an internal error rather than choose between two loops.
 */
#include "KyrTopBooleanOperator.h"

#include <new>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrLoop.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxThreadManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVq_NOrx.h"

const KyrOrxVirtualMetaClass* KyrTopBooleanOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopBooleanOperator",
        KyrTopologicalOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopBooleanOperator::KyrTopBooleanOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopBooleanOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopBooleanOperator::KyrTopBooleanOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                                             KyrBody* creationBody)
    : KyrTopologicalOperator(factory, journal, creationBody) {}

KyrTopBooleanOperator::KyrTopBooleanOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrBody* creationBody)
    : KyrTopologicalOperator(factory, data, creationBody, nullptr) {}

// Setting null releases the reference held on the accumulated body, if there is one.
KyrTopBooleanOperator::~KyrTopBooleanOperator() { SetAccumulatedBody(nullptr); }

KyrTopBooleanOperator* KyrCreateTopBooleanOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrBody* creationBody) {
  return new (std::nothrow) KyrTopBooleanOperator(factory, data, creationBody);
}

namespace {

enum : int {
  kCreation = 21,
  kModification = 23,
  kSubdivision = 24,
  kAbsorption = 25,
  kKeep = 27,
};

bool IsFace(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode);
}

// Whether `face` lies below `reference`.
bool LiesIn(KyrCell* face, KyrBody* reference) {
  // A face without engine implementation counts as lying outside, so a given reference filters it
  // out.
  KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(face);
  return vq && vq->IsInside(reference, nullptr, 0);
}

// The catch-up shared by both forms. `keepList` (topological-data form from the keep level on)
// receives the unmentioned result faces instead of their creation from themselves.
void CatchUp(KyrOrxJournalList* journal, KyrBody* result, KyrBody* reference,
             unsigned char keepAbsorption, KyrListPtrKyrCell* keepList) {
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);

  for (int i = 1; i <= faces.Size(); ++i) {
    KyrCell* face = faces[i];
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(face, lasts);
    // Only a face whose sole last image is itself goes on; one with no image, another image or
    // several is skipped.
    if (lasts.Size() != 1 || lasts[1] != face) continue;
    if (reference && !LiesIn(face, reference)) continue;
    if (keepList) {
      keepList->Append(face);
    } else {
      KyrListPtrKyrIOrxObject self;
      self.Append(face);
      journal->ReportCreation(self, face);
    }
  }

  KyrListPtrKyrIOrxObject collected;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    // Absorptions are left untouched when `keepAbsorption` is not 0. Creations are never treated,
    // so those reported by the loop above are not reworked here.
    const bool treated = type == kModification || type == kSubdivision || type == kKeep ||
                         (type == kAbsorption && keepAbsorption == 0);
    if (!treated) continue;
    KyrListPtrKyrIOrxObject olds;
    item->GetOldObjects(olds);
    bool consumesResultFace = false;
    for (int k = olds.Size(); k >= 1 && !consumesResultFace; --k)
      consumesResultFace = IsFace(olds[k]) && faces.Locate(static_cast<KyrCell*>(olds[k])) != 0;
    if (!consumesResultFace) continue;
    // Say a modification has the old faces F1 and F2, and only F1 is in the result: F2 is
    // collected as a possible deletion and the item becomes a creation. A keep item is retyped
    // too, but its other old faces are not collected.
    if (type != kKeep) {
      for (int k = olds.Size(); k >= 1; --k)
        if (IsFace(olds[k]) && faces.Locate(static_cast<KyrCell*>(olds[k])) == 0)
          collected.Append(olds[k]);
    }
    item->ChangeType(kCreation);
  }

  // The images are looked up once all items have their final type. Walking down from the end keeps
  // the positions still to visit valid when an entry is removed.
  for (int k = collected.Size(); k >= 1; --k) {
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(collected[k], lasts);
    // A collected face stays for deletion when it has no last image or only itself; if the journal
    // maps F2 to another face F3, F2 is dropped from the list.
    if (lasts.Size() != 0 && !(lasts.Size() == 1 && lasts[1] == collected[k]))
      collected.RemovePosition(k);
  }
  if (collected.Size() > 0) journal->ReportDeletion(collected);
}

}  // namespace

void KyrTopBooleanOperator::RattrapJournal(KyrOrxJournalList* journal, KyrBody* result,
                                           KyrBody* reference, unsigned char keepAbsorption) {
  if (!journal || !result) return;
  CatchUp(journal, result, reference, keepAbsorption, nullptr);
}

void KyrTopBooleanOperator::RattrapJournal(KyrTopData* data, KyrBody* result, KyrBody* reference,
                                           unsigned char keepAbsorption) {
  if (!data || !result) return;
  KyrOrxJournalList* journal = data->GetJournal();
  KyrSoftwareConfiguration* configuration = data->GetSoftwareConfiguration();
  if (!journal || !configuration) return;
  // The level decides what becomes of unmentioned faces: below it CatchUp gets no list and reports
  // them as creations, from it on they are gathered in `keepList`.
  const bool keepUnmentioned =
      configuration->GetOrxLevel("Orx_Versionning_RattrapJournal_KeepOnNonModifiedFace") >=
      KyrOrxVersionLevel_RattrapJournal_KeepOnNonModifiedFace;
  KyrListPtrKyrCell keepList;
  CatchUp(journal, result, reference, keepAbsorption, keepUnmentioned ? &keepList : nullptr);
  const bool split =
      configuration->GetOrxLevel("Orx_Versionning_SplitJournal") >= KyrOrxVersionLevel_SplitJournal;
  // Keepings are reported after CatchUp because its item pass turns keep items on result faces
  // into creations.
  for (int i = 1; i <= keepList.Size(); ++i) {
    // With a reference, CatchUp has already let only faces inside it into the list. The split
    // level therefore makes a difference when `reference` is null: no face is then reported as
    // kept.
    if (!split || (reference && LiesIn(keepList[i], reference)))
      journal->ReportKeeping(keepList[i]);
  }
}

void KyrTopBooleanOperator::SetMultiThreadMode(int count) {
  KyrOrxThreadManager::SetNbThreads(count == -1 ? KyrThreads::GetProcessorsNumber() : count);
}

int KyrTopBooleanOperator::GetMultiThreadMode() { return 0; }

void KyrTopBooleanOperator::LayDownPointOnEdge(const KyrCrvParam*, KyrEdge*, KyrBody*,
                                               KyrVertex*&) {}

KyrLoop* KyrTopBooleanOperator::RetrieveLoop(KyrEdge* edge, KyrFace* face) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqEdge || !vqFace) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceSurface* faceOccurrence = vqFace->GetSubdFace();
  // The face must have a live engine face, since the loops found below are matched against it by
  // pointer.
  if (!KyrSubdOccurence::IsLive(faceOccurrence)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
  if (occurrences.GetCount() < 1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLoop* answer = nullptr;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    // Occurrences that do not answer true to IsEC are passed over before their liveness is tested,
    // so a dead one among them raises no error.
    if (occurrence->IsEC() != KyrSubdBooleanTrue) continue;
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLoop* loop = occurrence->ReturnLoop();
    if (!loop) continue;
    KyrSubdBoundingFace* loopFace = loop->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(loopFace)) KyrSubdBlockThrowInternalError(0x2000d);
    if (loopFace != faceOccurrence) continue;
    // An edge may occur twice in the same loop, which gives the same answer again; two different
    // loops of the face are an error.
    if (answer && answer != loop) KyrSubdBlockThrowInternalError(0x2000d);
    answer = loop;
  }
  if (!answer) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("RetrieveLoop")) dump->Save(edge, face);
  // The cast gives null if the loop's interface object is not a KyrLoop.
  return dynamic_cast<KyrLoop*>(answer->GetInterface());
}
