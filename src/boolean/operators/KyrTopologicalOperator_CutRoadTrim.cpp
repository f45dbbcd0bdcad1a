// The trim of bodies by specifications: the bodies are cut against each other, the volumes that
// the cells to keep and to remove designate (through their images in the journal) are marked,
// and the trimmed body is built from the marks.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListTypes.h"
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
#include "KyrSubdTrimDesignations.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanTrim.h"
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

// The shells of the cut body: its shell domains and the shells of the volumes of its lumps.
void CollectShells(KyrVqBody* body, KyrSubdArrayVqShellP& shells) {
  const int count = body->GetNbDomains();
  for (int d = 1; d <= count; ++d) {
    KyrVqDomain* domain =
        KyrOrxTopologyImpl::GetImplementVqDomain(static_cast<KyrIOrxObject*>(body->GetDomain(d)));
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

// The last images of `cell` in `journal`, as cells; none is the engine internal error. A cell
// that no item names is its own image: the cut moves the cells it leaves untouched into the cut
// body as they are (the lumps of a body cut against an empty one) and reports nothing of them.
KyrListPtrKyrCell LastImages(KyrOrxJournalList* journal, KyrCell* cell) {
  if (!journal || !cell) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(cell, lasts);
  KyrListPtrKyrCell images;
  for (int i = 1; i <= lasts.Size(); ++i) {
    if (auto* image = dynamic_cast<KyrCell*>(lasts[i])) images.Append(image);
  }
  if (images.Size() == 0 && journal->SearchReportsAbout(cell) == 0) images.Append(cell);
  if (images.Size() == 0) KyrSubdBlockThrowInternalError();
  return images;
}

// The volume of the cut body that the image `image` designates: of the two volumes on the
// sides of the engine face standing for it, the one alive.
KyrSubdOccurence* DesignatedVolume(KyrCell* image, KyrTopData* data, KyrSubdArrayVqShellP& shells) {
  KyrSubdOccurence* occurrence =
      KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(image, data, &shells);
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
  KyrSubdVolume* volume =
      KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError();
  return volume;
}

// The keep specification: the designated volumes become kept, and every still undecided volume
// of the two lists of the cut is removed from a list that held a designated volume, else kept.
void KyrSubdTrimSelectKept(const KyrSubdArrayOccurenceP& designated, KyrListPtrKyrCell& first,
                           KyrListPtrKyrCell& second) {
  for (KyrListPtrKyrCell* list : {&first, &second}) {
    for (int i = 1; i <= list->Size(); ++i) {
      KyrSubdVolume* volume = LiveVolumeOf((*list)[i]);
      if (volume->RetrieveSelection() != KyrSubdBooleanFalse) volume->SetSelection(kUndecided);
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
    if (volume->RetrieveSelection() == kUndecided) volume->SetSelection(KyrSubdBooleanTrue);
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
void KyrSubdTrimSelectRemoved(const KyrSubdArrayOccurenceP& designated) {
  for (int i = 0; i < designated.GetCount(); ++i) {
    KyrSubdOccurence* volume = designated[i];
    if (!IsUnmerged(volume)) continue;
    if (volume->RetrieveSelection() != KyrSubdBooleanFalse) volume->ToggleSelection();
  }
}

}  // namespace

void KyrSubdTrimFindSpecifiedVolumes(KyrTopologicalOperator* op, KyrBody* cut,
                                     const KyrSubdTrimDesignation& designation,
                                     KyrSubdArrayOccurenceP& volumes) {
  KyrVqBody* body = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
  if (!op || !body) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqShellP shells;
  CollectShells(body, shells);
  KyrTopData data;
  op->GetTopData(data);
  KyrOrxJournalList* journal = data.GetJournal();
  for (int i = 0; i < designation.nbCells; ++i) {
    KyrCell* cell = designation.cells ? designation.cells[i] : nullptr;
    const KyrListPtrKyrCell images = LastImages(journal, cell);
    for (int k = 1; k <= images.Size(); ++k)
      volumes.FindOrAdd(DesignatedVolume(images[k], &data, shells));
  }
  if (designation.nbPairs <= 0) return;
  // The sizes of the consecutive groups of pairs: all pairs in one group without sizes.
  std::vector<int> groups;
  if (designation.groups && designation.nbGroups > 0) {
    int total = 0;
    for (int g = 0; g < designation.nbGroups; ++g) {
      if (designation.groups[g] < 0) KyrSubdBlockThrowInternalError();
      groups.push_back(designation.groups[g]);
      total += designation.groups[g];
    }
    if (total != designation.nbPairs) KyrSubdBlockThrowInternalError();
  } else {
    groups.push_back(designation.nbPairs);
  }
  int pair = 0;
  for (const int size : groups) {
    bool designated = false;
    for (int n = 0; n < size; ++n, ++pair) {
      KyrCell* first = designation.firsts ? designation.firsts[pair] : nullptr;
      KyrCell* second = designation.seconds ? designation.seconds[pair] : nullptr;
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
}

void KyrSubdTrimApplySpecifications(KyrTopologicalOperator* op, KyrBody* cut, KyrListPtrKyrCell& c1,
                                    KyrListPtrKyrCell& c2, KyrListPtrKyrCell&,
                                    const KyrSubdTrimDesignation& remove,
                                    const KyrSubdTrimDesignation& keep) {
  KyrVqBody* cutVq = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
  if (!op || !cutVq) KyrSubdBlockThrowInternalError();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    if (!p) KyrSubdBlockThrowInternalError();
    op->FillSubdParameters(p);
    p->_ContainerBody = cutVq;
    if (!keep.IsEmpty()) {
      KyrSubdArrayOccurenceP volumes;
      KyrSubdTrimFindSpecifiedVolumes(op, cut, keep, volumes);
      KyrSubdTrimSelectKept(volumes, c1, c2);
    }
    if (!remove.IsEmpty()) {
      KyrSubdArrayOccurenceP volumes;
      KyrSubdTrimFindSpecifiedVolumes(op, cut, remove, volumes);
      KyrSubdTrimSelectRemoved(volumes);
    }
  });
}

KyrBody* KyrTopologicalOperator::Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                                      KyrCell** removed, int nbRemoved, KyrCell** kept, int nbKept,
                                      KyrCell** removedFirst, KyrCell** removedSecond, int*, int,
                                      int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond,
                                      int*, int, int nbKeptPairs) {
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
    // The group sizes are not read here: the pairs of each designation form one group.
    KyrSubdTrimDesignation keep;
    keep.cells = kept;
    keep.nbCells = nbKept;
    keep.firsts = keptFirst;
    keep.seconds = keptSecond;
    keep.nbPairs = nbKeptPairs;
    KyrSubdTrimDesignation remove;
    remove.cells = removed;
    remove.nbCells = nbRemoved;
    remove.firsts = removedFirst;
    remove.seconds = removedSecond;
    remove.nbPairs = nbRemovedPairs;
    try {
      KyrSubdTrimApplySpecifications(this, cut, c1, c2, c3, remove, keep);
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
                                      int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond,
                                      int nbKeptPairs) {
  int removedGroup = nbRemovedPairs;
  int keptGroup = nbKeptPairs;
  return Trim(first, second, removed, nbRemoved, kept, nbKept, removedFirst, removedSecond,
              &removedGroup, 1, nbRemovedPairs, keptFirst, keptSecond, &keptGroup, 1, nbKeptPairs);
}

namespace {

// A designation list of the boolean trim holding `cells[0..count-1]`; null for no cell.
KyrListPtrKyrCell* ListOf(KyrCell** cells, int count) {
  if (!cells || count <= 0) return nullptr;
  auto* list = new KyrListPtrKyrCell();
  for (int i = 0; i < count; ++i) list->Append(cells[i]);
  return list;
}

}  // namespace

KyrBody* KyrTopologicalOperator::Trim(KyrBody* first, KyrBody* second, KyrCell** removed,
                                      int nbRemoved, KyrCell** kept, int nbKept,
                                      KyrCell** removedFirst, KyrCell** removedSecond,
                                      int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond,
                                      int nbKeptPairs) {
  KyrTopData data;
  GetTopData(data);
  data.SetJournal(nullptr);
  KyrTopBooleanTrim* trim = KyrCreateTopBooleanTrim(GetFactory(), data, first, second);
  if (!trim) KyrSubdBlockThrowInternalError();
  // The operator keeps the lists without owning them: they live for the call.
  std::unique_ptr<KyrListPtrKyrCell> lists[6] = {
      std::unique_ptr<KyrListPtrKyrCell>(ListOf(removed, nbRemoved)),
      std::unique_ptr<KyrListPtrKyrCell>(ListOf(kept, nbKept)),
      std::unique_ptr<KyrListPtrKyrCell>(ListOf(removedFirst, nbRemovedPairs)),
      std::unique_ptr<KyrListPtrKyrCell>(ListOf(removedSecond, nbRemovedPairs)),
      std::unique_ptr<KyrListPtrKyrCell>(ListOf(keptFirst, nbKeptPairs)),
      std::unique_ptr<KyrListPtrKyrCell>(ListOf(keptSecond, nbKeptPairs))};
  KyrBody* result = nullptr;
  try {
    trim->SetCells(lists[0].get(), lists[1].get(), lists[2].get(), lists[3].get(), lists[4].get(),
                   lists[5].get());
    trim->Run();
    KyrOrxJournalList* journal = GetJournal();
    result = trim->GetResult(journal);
  } catch (KyrError&) {
    trim->Release();
    throw;
  }
  trim->Release();
  return result;
}
