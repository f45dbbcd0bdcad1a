// The trim of bodies by specifications: the bodies are cut against each other, the volumes that
// the cells to keep and to remove designate (through their images in the journal) are marked,
// and the trimmed body is built from the marks.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The mark of a volume not decided yet while a keep specification is applied.
constexpr KyrSubdBoolean kUndecided = static_cast<KyrSubdBoolean>(0);

// One specification of a trim: cells whose volumes are designated directly, and pairs of cells
// (first and second arrays of `nbPairs` each) that form one group.
struct TrimSpecification {
  KyrCell** cells = nullptr;
  int nbCells = 0;
  KyrCell** firsts = nullptr;
  KyrCell** seconds = nullptr;
  int nbPairs = 0;
  bool IsEmpty() const { return nbCells <= 0 && nbPairs <= 0; }
};

// The shells of the cut body: its shell domains and the shells of the volumes of its lumps.
void CollectShells(KyrVqBody* body, KyrSubdArrayVqShellP& shells) {
  const int count = body->GetNbDomains();
  for (int d = 1; d <= count; ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(
        static_cast<KyrIOrxObject*>(body->GetDomain(d)));
    if (!domain) KyrSubdBlockThrowInternalError();
    if (KyrVqShell* shell = domain->CastToShell()) {
      shells.FindOrAdd(shell);
      continue;
    }
    for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
      KyrCell* cell = domain->GetCell(i);
      KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      KyrVqLocatedDomains* located = vq ? vq->GetDomains() : nullptr;
      for (int k = 0; located && k < located->Size(); ++k) {
        if (KyrVqShell* shell = (*located)[k] ? (*located)[k]->CastToShell() : nullptr)
          shells.FindOrAdd(shell);
      }
    }
  }
}

// The last images of `cell` in `journal`, as cells; none is the engine internal error.
KyrListPtrKyrCell LastImages(KyrOrxJournalList* journal, KyrCell* cell) {
  if (!journal || !cell) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(cell, lasts);
  KyrListPtrKyrCell images;
  for (int i = 1; i <= lasts.Size(); ++i) {
    if (auto* image = dynamic_cast<KyrCell*>(lasts[i])) images.Append(image);
  }
  if (images.Size() == 0) KyrSubdBlockThrowInternalError();
  return images;
}

// The volume of the cut body that the image `image` designates: of the two volumes on the
// sides of the engine face standing for it, the one alive.
KyrSubdOccurence* DesignatedVolume(KyrCell* image, KyrTopData* data, KyrSubdArrayVqShellP& shells) {
  KyrSubdOccurence* occurrence = KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(image, data, &shells);
  auto* face = dynamic_cast<KyrSubdBoundingFace*>(occurrence);
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* sides[2] = {nullptr, nullptr};
  if (KyrVqShell* left = face->GetLeftShell()) sides[0] = left->GetFederator();
  if (KyrVqShell* right = face->GetRightShell()) sides[1] = right->GetFederator();
  const bool live0 = KyrSubdOccurence::IsLive(sides[0]);
  const bool live1 = KyrSubdOccurence::IsLive(sides[1]);
  if (live0 == live1) KyrSubdBlockThrowInternalError();
  return live0 ? sides[0] : sides[1];
}

// The volumes of the cut body `body` that `spec` designates, each once.
void FindSpecifiedVolumes(KyrTopologicalOperator* op, KyrVqBody* body, const TrimSpecification& spec,
                          KyrSubdArrayOccurenceP& volumes) {
  KyrSubdArrayVqShellP shells;
  CollectShells(body, shells);
  KyrTopData data;
  op->GetTopData(data);
  KyrOrxJournalList* journal = data.GetJournal();
  for (int i = 0; i < spec.nbCells; ++i) {
    const KyrListPtrKyrCell images = LastImages(journal, spec.cells ? spec.cells[i] : nullptr);
    for (int k = 1; k <= images.Size(); ++k)
      volumes.FindOrAdd(DesignatedVolume(images[k], &data, shells));
  }
  if (spec.nbPairs <= 0) return;
  bool designated = false;
  for (int i = 0; i < spec.nbPairs; ++i) {
    KyrCell* first = spec.firsts ? spec.firsts[i] : nullptr;
    KyrCell* second = spec.seconds ? spec.seconds[i] : nullptr;
    const KyrListPtrKyrCell firstImages = LastImages(journal, first);
    const KyrListPtrKyrCell secondImages = LastImages(journal, second);
    for (int k = 1; k <= firstImages.Size(); ++k) {
      if (!KyrSubdBooleanOperators::IsAdjacentToCells(firstImages[k], secondImages)) continue;
      volumes.FindOrAdd(DesignatedVolume(firstImages[k], &data, shells));
      designated = true;
    }
  }
  if (!designated)
    KYR_THROW(KyrTopOpInError("TopObInBoolUnresolvedSpec_ERR_4502", "KyrTopologicalObjects"));
}

// Whether the composite volume of `volume` stands for no merged volume (its second side value,
// -1 from its creation on).
bool IsUnmerged(KyrSubdOccurence* volume) {
  KyrSubdVolume* engine = volume ? volume->CastToVolume() : nullptr;
  KyrSubdCompositeVolume* composite = engine ? KyrSubdGetFirstShellLinkedData(engine) : nullptr;
  if (!composite) KyrSubdBlockThrowInternalError();
  const int merged = composite->GetMerged();
  if (merged != 1 && merged != -1) KyrSubdBlockThrowInternalError(0x20006);
  return merged == -1;
}

KyrSubdVolume* LiveVolumeOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrSubdOccurence* occurrence = vq ? GetOccurence(vq) : nullptr;
  KyrSubdVolume* volume = KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError();
  return volume;
}

// The keep specification: the designated volumes become kept, and every still undecided volume
// of the two lists of the cut is removed from a list that held a designated volume, else kept.
void SelectKept(const KyrSubdArrayOccurenceP& designated, KyrListPtrKyrCell& first,
                KyrListPtrKyrCell& second) {
  for (KyrListPtrKyrCell* list : {&first, &second}) {
    for (int i = 1; i <= list->Size(); ++i) {
      KyrSubdVolume* volume = LiveVolumeOf((*list)[i]);
      if (volume->RetrieveSelection() != KyrSubdBooleanFalse)
        volume->SetSelection(kUndecided);
    }
  }
  auto holds = [](KyrListPtrKyrCell& list, KyrSubdOccurence* volume) {
    for (int i = 1; i <= list.Size(); ++i)
      if (LiveVolumeOf(list[i]) == volume) return true;
    return false;
  };
  bool inFirst = false;
  bool inSecond = false;
  for (int i = 0; i < designated.GetCount(); ++i) {
    KyrSubdOccurence* volume = designated[i];
    if (!IsUnmerged(volume)) continue;
    if (volume->RetrieveSelection() == kUndecided)
      volume->SetSelection(KyrSubdBooleanTrue);
    inFirst = inFirst || holds(first, volume);
    inSecond = inSecond || holds(second, volume);
  }
  auto settle = [](KyrListPtrKyrCell& list, bool designatedThere) {
    for (int i = 1; i <= list.Size(); ++i) {
      KyrSubdVolume* volume = LiveVolumeOf(list[i]);
      const KyrSubdBoolean mark = volume->RetrieveSelection();
      if (mark == kUndecided)
        volume->SetSelection(designatedThere ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      else if (mark != KyrSubdBooleanTrue && mark != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError(0x20006);
    }
  };
  settle(first, inFirst);
  settle(second, inSecond);
}

// The remove specification: every designated volume not removed yet has its mark toggled.
void SelectRemoved(const KyrSubdArrayOccurenceP& designated) {
  for (int i = 0; i < designated.GetCount(); ++i) {
    KyrSubdOccurence* volume = designated[i];
    if (!IsUnmerged(volume)) continue;
    if (volume->RetrieveSelection() != KyrSubdBooleanFalse) volume->ToggleSelection();
  }
}

}  // namespace

KyrBody* KyrTopologicalOperator::Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                                      KyrCell** removed, int nbRemoved, KyrCell** kept, int nbKept,
                                      KyrCell** removedFirst, KyrCell** removedSecond, int*, int,
                                      int nbRemovedPairs, KyrCell** keptFirst,
                                      KyrCell** keptSecond, int*, int, int nbKeptPairs) {
  // A journal for the run when the toolbox has none: the images of the designated cells are
  // read in it.
  KyrOrxJournalList* ownJournal = nullptr;
  if (!GetJournal()) {
    KyrTopData data;
    GetTopData(data);
    ownJournal = new KyrOrxJournalList(data.GetSoftwareConfiguration());
    SetJournal(ownJournal);
  }
  auto dropJournal = [&] {
    if (!ownJournal) return;
    SetJournal(nullptr);
    delete ownJournal;
    ownJournal = nullptr;
  };
  KyrBody* result = nullptr;
  try {
    KyrListPtrKyrCell c1, c2, c3;
    KyrBody* cut = CutBodies(first, second, c1, c2, c3);
    KyrVqBody* cutVq = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
    if (!cutVq) KyrSubdBlockThrowInternalError();
    const TrimSpecification keep{kept, nbKept, keptFirst, keptSecond, nbKeptPairs};
    const TrimSpecification remove{removed, nbRemoved, removedFirst, removedSecond, nbRemovedPairs};
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
        if (!p) KyrSubdBlockThrowInternalError();
        FillSubdParameters(p);
        p->_ContainerBody = cutVq;
        if (!keep.IsEmpty()) {
          KyrSubdArrayOccurenceP volumes;
          FindSpecifiedVolumes(this, cutVq, keep, volumes);
          SelectKept(volumes, c1, c2);
        }
        if (!remove.IsEmpty()) {
          KyrSubdArrayOccurenceP volumes;
          FindSpecifiedVolumes(this, cutVq, remove, volumes);
          SelectRemoved(volumes);
        }
      });
      result = BuildTrimmedBody(cut, 0);
    } catch (KyrError&) {
      // The cut body goes with the failed trim.
      try {
        KyrSubdBooleanCleaner(cutVq, nullptr, 1, this, nullptr, 0);
      } catch (KyrError& cleanup) {
        cleanup.Flush();
      }
      if (KyrOrxContainer* container = cutVq->GetContainer()) container->Remove(cutVq);
      throw;
    }
    if (result && result->GetNbDomains() == 0) {
      KyrOrxObject* impl = result->GetImpl();
      if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr)
        container->Remove(impl);
      result = nullptr;
    }
  } catch (...) {
    dropJournal();
    throw;
  }
  dropJournal();
  return result;
}

KyrBody* KyrTopologicalOperator::Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                                      KyrCell** removed, int nbRemoved, KyrCell** kept, int nbKept,
                                      KyrCell** removedFirst, KyrCell** removedSecond,
                                      int nbRemovedPairs, KyrCell** keptFirst,
                                      KyrCell** keptSecond, int nbKeptPairs) {
  int removedGroup = nbRemovedPairs;
  int keptGroup = nbKeptPairs;
  return Trim(first, second, removed, nbRemoved, kept, nbKept, removedFirst, removedSecond,
              &removedGroup, 1, nbRemovedPairs, keptFirst, keptSecond, &keptGroup, 1, nbKeptPairs);
}

KyrBody* KyrTopologicalOperator::Trim(KyrBody*, KyrBody*, KyrCell**, int, KyrCell**, int,
                                      KyrCell**, KyrCell**, int, KyrCell**, KyrCell**, int) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::Trim (two bodies: the boolean trim operator)");
}
