// The sewing of a skin into a body by the boolean toolbox: the skin is subdivided with the
// body, the skin pieces that close volumes with the body are selected for sewing, the
// multi-volume is split into volumes along them, and a new result body is built from the
// selection.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCleaningSession.h"
#include "KyrDuplicatedWireJournal.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIncompleteCutError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_IntersectRun.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"

namespace {

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdSewSkin", line);
}

void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

// Every sub-volume of `multi` destroys its composites on side -1.
void DestroySubVolumeComposites(KyrSubdMultiVolume* multi, int line) {
  KyrSubdArrayVolumeP& volumes = multi->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) Abort(line);
    volume->DestroyComposites(KyrSubdBooleanFalse);
  }
}

void Collect(KyrSubdOccurence*& occurrence) {
  if (!occurrence) return;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  occurrence = nullptr;
}

// Hands to the garbage collector the pieces of the disconnected multi-volume that the sewing
// check has not consumed (a failure came first). Before the result is trimmed, the volumes of
// each piece destroy their composites first, as the multi-volume's own would: nothing else
// holds them once the result body is gone. `disconnected` (the multi-volume itself, a piece
// when it was kept whole) went to the collector already and may be gone by now, so it is
// skipped.
void CollectPieces(KyrSubdArrayOccurenceP& pieces, const KyrSubdOccurence* disconnected,
                   bool beforeTrim) {
  while (pieces.GetCount() > 0) {
    KyrSubdOccurence* piece = pieces[0];
    pieces.RemoveByIndex(0);
    if (piece == disconnected || !KyrSubdOccurence::IsLive(piece)) continue;
    if (beforeTrim)
      if (auto* multi = dynamic_cast<KyrSubdMultiVolume*>(piece))
        DestroySubVolumeComposites(multi, 264);
    Collect(piece);
  }
}

// A frozen cell of an input that the run changes is copied first, and the copy is reported as a
// modification of the cell; the run's later items start from the copy. They are made to start
// from the input cell instead, and a copy that no longer lasts (it is no cell of `result`) drops
// out of the journal with its modification. The pieces of the input faces that the selection
// left out of `result` then leave the subdivisions that made them, and their deletions go.
void ChainFrozenCopies(KyrOrxJournalList* journal, KyrVqBody* trimming, KyrVqBody* skin,
                       KyrVqBody* result) {
  KyrListPtrKyrCell inputCells;
  trimming->GetAllCells(inputCells, -1);
  {
    KyrListPtrKyrCell skinCells;
    skin->GetAllCells(skinCells, -1);
    for (int i = 1; i <= skinCells.Size(); ++i) inputCells.Append(skinCells[i]);
  }
  auto isInput = [&inputCells](KyrIOrxObject* object) {
    auto* cell = dynamic_cast<KyrCell*>(object);
    return cell && inputCells.Locate(cell) != 0;
  };
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  KyrCopyMakers makers;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Modification) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (firsts.Size() != 1 || lasts.Size() != 1 || !isInput(firsts[1]) || !lasts[1] ||
        !dynamic_cast<KyrCell*>(lasts[1]) || isInput(lasts[1]))
      continue;
    makers.emplace(lasts[1], item);
  }
  if (makers.empty()) return;
  KyrListPtrKyrCell resultCells;
  result->GetAllCells(resultCells, -1);
  auto inResult = [&resultCells](const KyrIOrxObject* object) {
    auto* cell = dynamic_cast<KyrCell*>(const_cast<KyrIOrxObject*>(object));
    return cell && resultCells.Locate(cell) != 0;
  };
  // The makers whose copy the run took further, and what it made of the copies in the items
  // that also make cells of the result.
  std::vector<KyrOrxJournalItem*> consumed;
  std::vector<const KyrIOrxObject*> madeFromCopies;
  for (const auto& [copy, maker] : makers) {
    bool taken = false;
    for (const KyrOrxJournalItem* other : items) {
      if (other == maker || !KyrJournalItemMakes(other->GetType()) || !other->HasFirst(copy))
        continue;
      taken = true;
      const KyrListPtrKyrIOrxObject& made = other->GetLastObjs();
      bool makesResult = false;
      for (int i = 1; i <= made.Size() && !makesResult; ++i) makesResult = inResult(made[i]);
      if (makesResult)
        for (int i = 1; i <= made.Size(); ++i) madeFromCopies.push_back(made[i]);
    }
    if (taken) consumed.push_back(maker);
  }
  KyrChainItemsToMakers(journal, makers);
  for (KyrOrxJournalItem* maker : consumed)
    if (!inResult(maker->GetLastObjs()[1])) maker->SetActiveMode(0);
  // A piece of a copy that the selection left out is reported deleted; it now leaves the
  // subdivision of the input cell, whose other pieces are in the result, which says the same.
  auto fromCopies = [&madeFromCopies](const KyrIOrxObject* object) {
    for (const KyrIOrxObject* made : madeFromCopies)
      if (made == object) return true;
    return false;
  };
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Deletion) continue;
    const KyrListPtrKyrIOrxObject& deleted = item->GetFirstObjs();
    bool onlyPieces = deleted.Size() > 0;
    for (int i = 1; i <= deleted.Size() && onlyPieces; ++i)
      onlyPieces = fromCopies(deleted[i]) && !inResult(deleted[i]) && !isInput(deleted[i]);
    if (onlyPieces) item->SetActiveMode(0);
  }
  std::vector<KyrIOrxObject*> inputs;
  for (int i = 1; i <= inputCells.Size(); ++i) inputs.push_back(inputCells[i]);
  KyrDropPiecesLeftOut(journal, result, inputs, 2);
}

}  // namespace

KyrBody* KyrTopologicalOperator::SewSkin(KyrBody* body, KyrBody* skin, int mode) {
  if (!body || !skin) KyrSubdBlockThrowInternalError();
  KyrTopologicalOperatorIntersectRun::SaveOperands("SewSkin", body, skin);
  KyrVqBody* trimming = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqBody* skinBody = KyrOrxTopologyImpl::GetImplementVqBody(skin);
  if (!trimming || !skinBody) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= skinBody->GetNbDomains(); ++i) {
    KyrVqDomain* domain = skinBody->GetDomainImpl(i);
    if (!domain || domain->GetDimension() != 2 || !dynamic_cast<KyrVqShell*>(domain))
      KyrSubdBlockThrowInternalError();
  }
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* result = factory->CreateBody(1, "", "KyrSubdSewSkin", 115);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!vqResult) KyrSubdBlockThrowInternalError();
  KyrOrxJournalList* journal = GetJournal();
  KyrSubdMultiVolume* a = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* b = new KyrSubdMultiVolume();
  auto* skins = new KyrSubdArrayIntersectionSkinP(4);
  KyrSubdArrayOccurenceP pieces(4);
  const KyrSubdOccurence* disconnected = nullptr;
  bool trimmed = false;
  int state = 1;
  KyrTopOpInError* sewingError = nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::exception_ptr pending;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    parameters->_ContainerBody = vqResult;
    parameters->_Journal = journal;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    vqResult->IsActiveBodyForDisjointBodies(trimming, skinBody);
    a->FillWithBody(trimming);
    b->FillWithBody(skinBody);
    KyrSubdArrayOccurenceP second(4);
    KyrSubdArrayVqShellP shells(4);
    try {
      a->SubdivideMulti(b, nullptr, &second, &shells, 0, -1);
    } catch (KyrError& error) {
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) {
        KyrSubdOccurence* first = a;
        KyrSubdOccurence* other = b;
        Collect(first);
        Collect(other);
        a = nullptr;
        b = nullptr;
      }
      throw;
    }
    if (second.GetCount() != 0 || !KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
      KyrSubdBlockThrowInternalError();
    a->SelectMultiForSewing(&shells, skins);
    {
      KyrSubdOccurence* other = b;
      Collect(other);
      b = nullptr;
    }
    if (skins->GetCount() == 0) {
      state = -1;
      DestroySubVolumeComposites(a, 234);
      KyrSubdOccurence* first = a;
      Collect(first);
      a = nullptr;
    } else {
      a->AssignToVolumes(*skins);
      disconnected = a;
      a->Disconnect(&pieces);
      {
        KyrSubdOccurence* first = a;
        Collect(first);
        a = nullptr;
      }
      if (pieces.GetCount() > 0) {
        auto* firstPiece = dynamic_cast<KyrSubdMultiVolume*>(pieces[0]);
        if (!firstPiece) KyrSubdBlockThrowInternalError();
        firstPiece->CleanCompatibleResults(pieces, KyrSubdBooleanTrue);
        KyrSubdArrayOccurenceP none(1), simplified(4);
        KyrSubdBooleanOperators::SimplifyIntersectionSkins(pieces, none, simplified);
      }
      sewingError = KyrSubdBooleanOperators::CheckImpossibleSewing(this, &pieces, mode, skins);
      trimmed = true;
      BuildTrimmedBody(result, 0);
    }
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    pending = std::current_exception();
    try {
      KyrRunInCleaningSession(ownCollector, [&] {
        if (a) {
          DestroySubVolumeComposites(a, 264);
          KyrSubdOccurence* first = a;
          Collect(first);
          a = nullptr;
        }
        CollectPieces(pieces, disconnected, !trimmed);
        if (state == 1) {
          RemoveFromItsFactory(result);
          result = nullptr;
          vqResult = nullptr;
        }
        try {
          KyrSubdBooleanCleaner(trimming, skinBody, 1, nullptr, nullptr, 1);
        } catch (KyrError& cleanerError) {
          if (KyrTopObjInternalError::IsNotYetBuilt(cleanerError)) throw;
          cleanerError.Flush();
        }
        for (int i = 0; i < skins->GetCount(); ++i) {
          KyrSubdIntersectionSkin* each = (*skins)[i];
          if (!each) Abort(302);
          if (!KyrSubdOccurence::IsLive(each)) continue;
          each->TakeOffScars();
          each->Isolate();
          KyrSubdOccurence* handed = each;
          Collect(handed);
        }
      });
    } catch (KyrError&) {
      if (ownCollector) ownCollector->Flush();
      delete ownCollector;
      delete skins;
      throw;
    }
    // The engine's incomplete cuts become the user-visible error.
    KyrKeepIncompleteCutError(error, factory, pending);
  } catch (...) {
    session->SubdCleaner(nullptr);
    delete session;
    if (ownCollector) ownCollector->Flush();
    delete ownCollector;
    delete skins;
    throw;
  }
  if (ownCollector) ownCollector->Flush();
  delete ownCollector;
  delete skins;
  if (sewingError) {
    if (pending) {
      try {
        std::rethrow_exception(pending);
      } catch (KyrError& error) {
        error.Flush();
      }
    }
    sewingError->SetSource("KyrSubdSewSkin", 368);
    KyrTopOpInError thrown(*sewingError);
    delete sewingError;
    throw thrown;
  }
  if (pending) {
    try {
      std::rethrow_exception(pending);
    } catch (KyrError& error) {
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdSewSkin", 368);
      throw;
    }
  }
  if (journal) {
    if (vqResult && vqResult->GetNbDomains() > 0)
      ChainFrozenCopies(journal, trimming, skinBody, vqResult);
    journal->Tass();
    KyrTopBooleanOperator::RattrapJournal(journal, skin, nullptr, 0);
  }
  if (vqResult && vqResult->GetNbDomains() > 0) {
    vqResult->CompletedFreeze(this);
    return result;
  }
  if (state == 1 && result) {
    RemoveFromItsFactory(result);
    result = nullptr;
  }
  trimming->SubdCleaner(KyrSubdBooleanTrue, "SewSkin(TrimmingBody)");
  skinBody->SubdCleaner(KyrSubdBooleanTrue, "SewSkin(SkinBody::Input)");
  return result;
}
