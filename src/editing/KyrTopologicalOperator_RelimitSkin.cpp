// The relimitation of a skin body by a trimming body: both go through the subdivision engine as
// two multi-volumes, and the pieces of the skin on the side asked for make the result.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCleaningSession.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIncompleteCutError.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRelimitRun.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanRunGuards.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"

namespace {

void Collect(KyrSubdMultiVolume*& multi) {
  if (!multi) return;
  KyrSubdOccurence* occurrence = multi;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  multi = nullptr;
}

// Copies the items of `local` (one old and one new cell each) into `journal`: an item whose old
// cell lies inside `skin` becomes a creation of the new cell from it.
void CopyActivationJournal(KyrOrxJournalList& local, KyrOrxJournalList* journal, KyrBody* skin) {
  std::vector<KyrOrxJournalItem*> items;
  local.CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    if (olds.Size() != 1 || news.Size() != 1) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* old = KyrOrxTopologyImpl::GetImplementVqCell(olds[1]);
    if (!old || !KyrOrxTopologyImpl::GetImplementVqCell(news[1]))
      KyrSubdBlockThrowInternalError(0x2000d);
    const int type = old->IsInside(skin, nullptr, 0) ? 21 : item->GetType();
    journal->Report(type, olds, news);
  }
}

// A selected intersection edge goes with the edge curves its ring of confused edges stands for:
// each curve's cleaner lists the occurrences that go with it, the edge among them, and every one
// of them leaves `work` and is isolated with cleaning and handed to the garbage.
void ReleaseSelectedIntersectionEdge(KyrSubdIntersectionEdge* edge, KyrSubdArrayOccurenceP& work) {
  KyrSubdEdge* first = edge->GetConfusedEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdConfusedEdge* start = first->CastToConfusedEdge();
  KyrSubdArrayOccurenceP curves;
  auto collect = [&curves](KyrSubdEdge* member) {
    KyrSubdOccurence* container = member->GetContainer();
    if (container && container->CastToEdgeCurve() && curves.Find(container) < 0)
      curves.Add(container);
  };
  if (!start) {
    collect(first);
  } else {
    KyrSubdConfusedEdge* member = start;
    do {
      collect(member);
      member = member->GetReport();
    } while (member && member != start);
  }
  KyrSubdArrayOccurenceP going;
  for (int i = 0; i < curves.GetCount(); ++i) {
    if (!curves[i]) KyrSubdBlockThrowInternalError(0x2000d);
    curves[i]->CastToEdgeCurve()->SubdCleaner(KyrSubdBooleanTrue, &going);
  }
  if (going.Find(edge) < 0) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < going.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = going[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    const int at = work.Find(occurrence);
    if (at >= 0) work.RemoveByIndex(at);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    occurrence->IsolateCleaner();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// Hands the occurrences the subdivision left in `work` to the garbage, first in first out.
void ReleaseWorkList(KyrSubdArrayOccurenceP& work) {
  while (work.GetCount() > 0) {
    KyrSubdOccurence* occurrence = work[0];
    work.RemoveByIndex(0);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
      vertex->CleanContainerTwins();
      vertex->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      continue;
    }
    KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->RetrieveSelection() != KyrSubdBooleanTrue) {
      edge->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      continue;
    }
    ReleaseSelectedIntersectionEdge(edge, work);
  }
}

}  // namespace

KyrBody* KyrTopologicalOperator::RelimitSkin(KyrBody* trimming, KyrBody* skin, int mode) {
  if (!trimming || !skin) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdPerfoMeasureStart("RelimitSkin");
  KyrSubdPerfoCumulMeasureStart(2);
  KyrRelimitRun::SaveOperands("SplitSkin", trimming, skin);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrOrxJournalList* journal = GetJournal();

  // A trimming body sharing cells with the skin is replaced by an activated copy of its own; the
  // cells of the copy are journalled from those of the trimming body.
  KyrBody* activated = nullptr;
  {
    KyrOrxJournalList local(GetSoftwareConfiguration());
    KyrTopData data(GetSoftwareConfiguration(), &local);
    KyrTopBooleanOperator activation(factory, &data, nullptr);
    KyrBody* copy = trimming;
    KyrDomain* none = nullptr;
    KyrListPtrKyrCell cellsIn;
    KyrListPtrKyrCell cellsOut;
    if (activation.ActivateBodies(copy, skin, none, nullptr, &cellsIn, &cellsOut) && copy &&
        copy != trimming) {
      activated = copy;
      trimming = copy;
    }
    if (journal) CopyActivationJournal(local, journal, skin);
  }

  KyrVqBody* vqTrimming = KyrOrxTopologyImpl::GetImplementVqBody(trimming);
  KyrVqBody* vqSkin = KyrOrxTopologyImpl::GetImplementVqBody(skin);
  if (!vqTrimming || !vqSkin) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= vqSkin->GetNbDomains(); ++i) {
    KyrVqDomain* domain = vqSkin->GetDomainImpl(i);
    if (!domain || domain->GetDimension() != 2 || !dynamic_cast<KyrVqShell*>(domain))
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrBody* result = factory->CreateBody(1, "", "KyrSubdRelimitSkin", 230);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!vqResult) KyrSubdBlockThrowInternalError(0x2000d);

  KyrSubdMultiVolume* a = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* b = new KyrSubdMultiVolume();
  auto* work = new KyrSubdArrayOccurenceP(20);
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::exception_ptr kept;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrSubdParameters* parameters =
        KyrRelimitRun::PrepareSession(vqResult, journal, GetSoftwareConfiguration(), ownCollector);
    vqResult->IsActiveBodyForDisjointBodies(vqTrimming, vqSkin);
    a->FillWithBody(vqTrimming);
    b->FillWithBody(vqSkin);
    KyrSubdArrayOccurenceP second(4);
    KyrSubdArrayVqShellP shells(4);
    a->SubdivideMulti(b, work, &second, &shells, 1, -1);
    try {
      a->SelectMulti(&b, &second, &shells, mode, 1);
    } catch (KyrError& error) {
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdRelimitSkin", 323);
      throw;
    }
    if (shells.GetCount() == 0) {
      if (second.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqBodyIterator it(vqTrimming);
      while (KyrVqShell* shell = it.NextShell()) shell->SetTouched(false);
    }
    for (int i = 0; i < shells.GetCount(); ++i) {
      KyrVqShell* shell = shells[i];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      vqResult->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    }
    a->DestroyComposites(KyrSubdBooleanFalse);
    ReleaseWorkList(*work);
    Collect(a);
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    kept = std::current_exception();
    try {
      KyrRunInCleaningSession(ownCollector, [&] {
        vqTrimming->SubdCleaner(KyrSubdBooleanTrue, "RelimitSkin(TrimmingBody::Error)");
        vqSkin->SubdCleaner(KyrSubdBooleanTrue, "RelimitSkin(SkinBody::Error)");
        if (KyrSubdOccurence::IsLive(b)) b->DestroyComposites(KyrSubdBooleanFalse);
      });
    } catch (KyrError& cleaningError) {
      if (KyrTopObjInternalError::IsNotYetBuilt(cleaningError)) throw;
      cleaningError.Flush();
    }
    // The engine's incomplete cuts become the user-visible error.
    KyrKeepIncompleteCutError(error, factory, kept);
  } catch (...) {
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    KyrRelimitRun::DropCollector(ownCollector);
    delete work;
    throw;
  }
  // The loops a failed run left let go of the engine objects they name before the collector
  // frees those objects.
  if (kept) KyrSubdBooleanRun::IsolateNewerLoops(vqResult);
  KyrRelimitRun::DropCollector(ownCollector);
  Collect(a);
  delete b;
  delete work;
  // A run that gives no result lets go of what it made after the result body and left to nobody:
  // the working copies of the cut skin faces with their loops, the edges and vertices of the cuts
  // and their curves and points. None of it is in a domain, and the pieces hold each other.
  if (kept) {
    KyrSubdBooleanRun::ReleaseNewerLeftovers(vqResult);
    KyrRelimitRun::RemoveFromItsFactory(result);
    if (activated) RemoveBody(activated);
    KyrSubdPerfoCumulMeasureStop(2);
    KyrSubdPerfoMeasureStop();
    try {
      std::rethrow_exception(kept);
    } catch (KyrError& error) {
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdRelimitSkin", 576);
      throw;
    }
  }
  if (vqResult->GetNbDomains() == 0) {
    // As after an error: the pieces that no kept shell holds leave the factory with the body.
    KyrSubdBooleanRun::ReleaseNewerLeftovers(vqResult);
    KyrRelimitRun::RemoveFromItsFactory(result);
    result = nullptr;
  } else {
    vqResult->CompletedFreeze(this);
  }
  if (activated) RemoveBody(activated);
  KyrSubdPerfoCumulMeasureStop(2);
  KyrSubdPerfoMeasureStop();
  return result;
}
