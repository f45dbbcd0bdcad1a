// The cut road of the boolean: the operands are cut against each other without any selection
// (CutBodies), the selection marks of the cut body's volumes decide what stays, and the trimmed
// body is built from them (BuildTrimmedBody), or together with an intermediate body of the kept
// volumes (BuildTrimmedAndIntermediateBodies). Every road out of a failure leaves the operands
// cleaned of engine data and no half-built result in the factory.

#include <exception>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanRunGuards.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTrimmedBuildJournal.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTopology.h"
#include "KyrVq_NOrx.h"
#include "KyrYbnMeasure.h"

namespace {

using KyrSubdBooleanRun::CleanUpStep;
using KyrSubdBooleanRun::IsOwed;
using KyrSubdBooleanRun::MeasureNode;
using KyrSubdBooleanRun::SaveBodies;

// The journal item type under which the shells of a volume the trimmed build removes are logged.
constexpr int kTrimmedVolumeLogType = 26;




// The error to throw after a clean-up: the run's own error, unless the clean-up met a member not
// built yet while the run's error is not one (the owed member is then what the caller must see).
[[noreturn]] void RethrowAfterCleanUp(const std::exception_ptr& kept,
                                      const std::exception_ptr& owed) {
  std::rethrow_exception(owed && !IsOwed(kept) ? owed : kept);
}


void SaveBody(const char* name, KyrBody* body, KyrBody* other = nullptr) {
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name)) dump->Save(body, other);
}

void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

// The domains of `body`, in order (a missing one is the engine internal error).
std::vector<KyrVqDomain*> DomainsOf(KyrVqBody* body) {
  std::vector<KyrVqDomain*> domains;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(
        static_cast<KyrIOrxObject*>(body->GetDomain(i)));
    if (!domain) KyrSubdBlockThrowInternalError();
    domains.push_back(domain);
  }
  return domains;
}

// The journal's children from the `count`-th on (counted from 0) go: the items a failed run
// reported name the pieces it made, which must leave the factory with it.
void DropJournalFrom(KyrOrxJournalList* journal, int count) {
  if (!journal || journal->GetNumberOfChildren() <= count) return;
  KyrOrxJournal* child = journal->Next();
  for (int i = 0; i < count && child; ++i) child = journal->Next(child);
  if (child) journal->ClearFrom(child);
}

// Removes the objects newer than `body` that nothing uses, as outside the engine's session even
// when a caller's session is open: in such a session the model leaves the engine data of what
// it removes to the engine, and that data keeps the geometry in use. What the removals hand to
// the garbage goes to a collector of this call, flushed after each round, so that what it held
// goes in the next round.
void CleanNewerUnusedOutsideTheEngine(KyrVqBody* body) {
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* p) {
    KyrSubdGarbageCollector own;
    KyrSubdGarbageCollector* outer = p ? p->_GarbageCollector : nullptr;
    if (p) p->_GarbageCollector = &own;
    try {
      while (body->CleanNewerUnused(0) > 0) own.Flush();
      own.Flush();
    } catch (...) {
      if (p) p->_GarbageCollector = outer;
      throw;
    }
    if (p) p->_GarbageCollector = outer;
  });
}

// A garbage collector installed in the session parameters for one call when they hold none:
// taken out, flushed and deleted when the call is over, whatever the road.
class CallCollector {
 public:
  explicit CallCollector(KyrSubdParameters* p) : p_(p) {
    if (p_ && !p_->_GarbageCollector) {
      own_ = new KyrSubdGarbageCollector();
      if (!own_) KyrSubdBlockThrowInternalError();
      p_->_GarbageCollector = own_;
    }
  }
  ~CallCollector() { Release(); }
  CallCollector(const CallCollector&) = delete;
  CallCollector& operator=(const CallCollector&) = delete;
  bool Created() const { return own_ != nullptr; }
  // Takes the collector out of the parameters (it is flushed later, by Release).
  void Detach() {
    if (own_ && p_ && p_->_GarbageCollector == own_) p_->_GarbageCollector = nullptr;
  }
  void Release() {
    if (!own_) return;
    Detach();
    KyrSubdGarbageCollector* collector = own_;
    own_ = nullptr;
    collector->Flush();
    delete collector;
  }

 private:
  KyrSubdParameters* p_ = nullptr;
  KyrSubdGarbageCollector* own_ = nullptr;
};

}  // namespace

KyrBody* KyrTopologicalOperator::CutBodies(KyrBody* first, KyrBody* second, KyrListPtrKyrCell& c1,
                                           KyrListPtrKyrCell& c2, KyrListPtrKyrCell& c3) {
  if (!first) return second;
  if (!second) return first;
  KyrListPtrKyrBody l1;
  KyrListPtrKyrBody l2;
  l1.Append(first);
  l2.Append(second);
  return CutBodies(l1, l2, c1, c2, c3);
}

KyrBody* KyrTopologicalOperator::CutBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                                           KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2,
                                           KyrListPtrKyrCell& c3) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  MeasureNode measure("CutBodies");
  SaveBodies("CutBodies", first, second);
  for (const KyrListPtrKyrBody* list : {&first, &second}) {
    for (int i = 1; i <= list->Size(); ++i) {
      if (!(*list)[i]) KyrSubdBlockThrowInternalError();
    }
  }

  KyrBody* result = nullptr;
  KyrVqBody* resultVq = nullptr;
  KyrBody* callerBody = nullptr;
  KyrSubdMultiVolume* mv1 = nullptr;
  KyrSubdMultiVolume* mv2 = nullptr;
  auto restoreCallerBody = [&] {
    if (!callerBody) return;
    RemoveBody(first[1]);
    first[1] = callerBody;
    callerBody = nullptr;
  };

  KyrOrxJournalList* journal = GetJournal();
  const int journalCount = journal ? journal->GetNumberOfChildren() : 0;
  KyrSubdSession* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrSubdParameters* p = KyrSubdSession::GetParameters();
    if (!p) KyrSubdBlockThrowInternalError();
    FillSubdParameters(p);
    result = factory->CreateBody(1, "", __FILE__, __LINE__);
    resultVq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!resultVq) KyrSubdBlockThrowInternalError();
    p->_ContainerBody = resultVq;
    callerBody = KyrSubdTrimFillMultiVolumes(first, second, mv1, mv2, resultVq, this, GetJournal(),
                                             filteringTools_, attributeKey_, nullptr);
    KyrSubdBooleanOperators::CompatibleOfCuttingMultiVolumes(mv1, mv2, c1, c2, c3);
    resultVq->EnsureInverseCache(resultVq, "CutBodies", 0);
    resultVq->KeepUpwardLinksInsideBoundaries();
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    std::exception_ptr owed;
    // Multi-volumes the compatible never took die with the session.
    for (KyrSubdMultiVolume** mv : {&mv1, &mv2}) {
      KyrSubdOccurence* occurrence = *mv;
      *mv = nullptr;
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      CleanUpStep(owed, [&] { occurrence->DestroyComposites(KyrSubdBooleanFalse); });
      CleanUpStep(owed, [&] { KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence); });
    }
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    SaveBodies("CutBodies_Error", first, second);
    // What the failed run reported goes first: its items hold the pieces it made.
    DropJournalFrom(journal, journalCount);
    CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(first, this, nullptr); });
    CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(second, this, nullptr); });
    CleanUpStep(owed, restoreCallerBody);
    if (resultVq && resultVq->GetNbDomains() > 0) {
      CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(resultVq, nullptr, 1, this, nullptr, 0); });
    }
    // The objects the engine made for the result before it failed hang on the result body even
    // when it received no domain yet: they go in every case.
    if (resultVq) CleanUpStep(owed, [&] { CleanNewerUnusedOutsideTheEngine(resultVq); });
    RemoveFromFactory(result);
    error.SetSource(__FILE__, __LINE__);
    RethrowAfterCleanUp(std::current_exception(), owed);
  } catch (...) {
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    throw;
  }
  restoreCallerBody();
  return result;
}

KyrBody* KyrTopologicalOperator::BuildTrimmedBody(KyrBody* body, int side) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  MeasureNode measure("BuildTrimmedBody");
  SaveBody("BuildTrimmedBefore", body);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif") : 0;
  const int warningLevel =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_WarningMode_UseVoB") : 0;
  const bool warnings = GetWarningMode() == 701;

  KyrSubdSession* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrSubdParameters* p = KyrSubdSession::GetParameters();
    if (!p) KyrSubdBlockThrowInternalError();
    FillSubdParameters(p);
    CallCollector collector(p);
    vq->EnsureInverseCache(vq, "BuildTrimmedBody", 0);
    p->_ContainerBody = vq;
    p->_Journal = GetJournal();
    p->SetConfiguration(configuration);
    if (noSimplif_) p->_NoSimplification = 1;

    const std::vector<KyrVqDomain*> domains = DomainsOf(vq);
    std::unique_ptr<KyrSubdArrayVqEdgeP> nonManifold;
    if (warnings) nonManifold = std::make_unique<KyrSubdArrayVqEdgeP>(4);

    if (level < KyrOrxVersionLevel_BooleanCallsOneSimplif) {
      // Each lump on its own: the first failure is kept and the other lumps still go through.
      std::exception_ptr first;
      for (KyrVqDomain* domain : domains) {
        try {
          KyrSubdBooleanOperators::ApplyVolumeMarksToLump(vq, domain, nonManifold.get(), nullptr,
                                                          nullptr, side,
                                                          volumicSimplification_ == 0 ? 1 : 0);
        } catch (KyrError& error) {
          if (!first)
            first = std::current_exception();
          else
            error.Flush();
        }
      }
      if (first) std::rethrow_exception(first);
    } else {
      // One simplification for the whole body: the lumps collect into shared arrays.
      KyrSubdArrayVqEdgeP edges(4);
      KyrCellHashTable cells(10);
      for (KyrVqDomain* domain : domains)
        KyrSubdBooleanOperators::ApplyVolumeMarksToLump(vq, domain, nonManifold.get(), &edges,
                                                        &cells, 0, 0);
      KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(nullptr, edges, &cells, 0);
      KyrSubdBooleanOperators::SimplifyGivenCells(&cells);
    }

    if (warnings) {
      if (!nonManifold) KyrSubdBlockThrowInternalError();
      DisplayWarningOnFacesWithImpasses(vq);
      if (warningLevel < KyrOrxVersionLevel_WarningMode_UseVoB && nonManifold->GetCount() > 0)
        DisplayWarningOnNonManifoldEdges(*nonManifold);
    }
    collector.Release();
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    std::exception_ptr owed;
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(vq, nullptr, 1, this, nullptr, 0); });
    error.SetSource(__FILE__, __LINE__);
    RethrowAfterCleanUp(std::current_exception(), owed);
  } catch (...) {
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    throw;
  }
  FinalizeOutput(body);
  SaveBody("BuildTrimmedAfter", body);
  return body;
}

void KyrTopologicalOperator::BuildTrimmedAndIntermediateBodies(KyrVqBody* cut, KyrVqDomain* domain,
                                                               KyrVqBody* intermediate) {
  if (!cut || !domain || !intermediate) KyrSubdBlockThrowInternalError();
  // Every mark is checked before anything is copied: a refused domain leaves no copy behind.
  KyrSubdArrayOccurenceP kept;
  KyrSubdArrayOccurenceP removed;
  for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
    KyrCell* cell = domain->GetCell(i);
    KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    KyrSubdOccurence* occurrence = vqCell ? GetOccurence(vqCell) : nullptr;
    KyrSubdVolume* volume =
        KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
    if (!volume) KyrSubdBlockThrowInternalError(0x20006);
    const KyrSubdBoolean mark = volume->RetrieveSelection();
    if (mark == KyrSubdBooleanTrue)
      kept.Add(volume);
    else if (mark == KyrSubdBooleanFalse)
      removed.Add(volume);
    else
      KyrSubdBlockThrowInternalError(0x20006);
  }
  KyrSubdArrayOccurenceP duplicates;
  for (int i = 0; i < kept.GetCount(); ++i) {
    KyrSubdOccurence* copy = kept[i]->DuplicateInBody(intermediate, KyrSubdBooleanTrue);
    if (!copy) KyrSubdBlockThrowInternalError();
    duplicates.Add(copy);
  }
  KyrSubdBooleanOperators::PropagateManifoldsInSession(intermediate, duplicates);
  for (int i = 0; i < duplicates.GetCount(); ++i) {
    KyrSubdOccurence* copy = duplicates[i];
    if (!copy) KyrSubdBlockThrowInternalError(0x2000d);
    copy->DestroyComposites(KyrSubdBooleanFalse);
  }
  cut->EnsureInverseCache(cut, "BuildTrimmedAndIntermediateBodies", 0);
  for (int i = 0; i < removed.GetCount(); ++i)
    removed[i]->LogInJournal(cut, kTrimmedVolumeLogType, nullptr);
}

KyrBody* KyrTopologicalOperator::BuildTrimmedAndIntermediateBodies(
    KyrBody* cut, KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrListPtrKyrCell& a,
    KyrListPtrKyrCell& b, KyrListPtrKyrCell& c, int operation, KyrBody*& intermediate) {
  KyrVqBody* cutVq = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
  if (!cutVq) KyrSubdBlockThrowInternalError();
  KyrTopData data;
  GetTopData(data);
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  KyrOrxJournalList* journal = GetJournal();
  SaveBody("BuildTrimmedAndIntermediateBefore", cut);
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif") : 0;

  std::exception_ptr kept;
  std::exception_ptr owed;
  KyrVqBody* intermediateVq = nullptr;
  {
    KyrSubdSession* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* p = KyrSubdSession::GetParameters();
    std::unique_ptr<CallCollector> collector;
    try {
      if (!p) KyrSubdBlockThrowInternalError();
      collector = std::make_unique<CallCollector>(p);
      if (!p->_GarbageCollector) KyrSubdBlockThrowInternalError();
      KyrGeoFactory* factory = GetFactory();
      if (!factory) KyrSubdBlockThrowInternalError();
      intermediate = factory->CreateBody(1, "", __FILE__, __LINE__);
      intermediateVq = intermediate ? KyrOrxTopologyImpl::GetImplementVqBody(intermediate) : nullptr;
      if (!intermediateVq) KyrSubdBlockThrowInternalError();

      p->_ContainerBody = cutVq;
      // The toolbox owns its intermediate journal: a new build replaces the former one.
      delete intermediateJournal_;
      intermediateJournal_ = nullptr;
      if (journal) {
        intermediateJournal_ = new KyrOrxJournalList(journal->GetConfiguration());
        if (!intermediateJournal_) KyrSubdBlockThrowInternalError();
      }
      p->_Journal = intermediateJournal_;
      if (noSimplif_) p->_NoSimplification = 1;
      p->SetConfiguration(configuration);

      const std::vector<KyrVqDomain*> domains = DomainsOf(cutVq);
      for (KyrVqDomain* domain : domains)
        BuildTrimmedAndIntermediateBodies(cutVq, domain, intermediateVq);
      p->_Journal = journal;

      KyrVqTopology* root = intermediateVq;
      KyrVqTopology::DownMany(1, &root, KyrVqTopology::ScanFreezeMark, KyrVqTopology::ActionNone,
                              nullptr, 0, 0, 0, nullptr);
      KyrSubdBooleanOperators::AssignVolumeMarks(this, a, b, c, operation);

      if (level < KyrOrxVersionLevel_BooleanCallsOneSimplif) {
        for (KyrVqDomain* domain : domains)
          KyrSubdBooleanOperators::ApplyVolumeMarksToLump(cutVq, domain, nullptr, nullptr,
                                                          nullptr, 0, 0);
      } else {
        KyrSubdArrayVqEdgeP edges(4);
        KyrCellHashTable cells(10);
        for (KyrVqDomain* domain : domains)
          KyrSubdBooleanOperators::ApplyVolumeMarksToLump(cutVq, domain, nullptr, &edges, &cells,
                                                          0, 0);
        KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(nullptr, edges, &cells, 0);
        KyrSubdBooleanOperators::SimplifyGivenCells(&cells);
      }
      collector->Detach();
      session->SubdCleaner(nullptr);
      delete session;
      session = nullptr;
    } catch (KyrError& error) {
      if (p && p->_Journal == intermediateJournal_) p->_Journal = journal;
      if (collector) collector->Detach();
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
      CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(first, this, nullptr); });
      CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(second, this, nullptr); });
      CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(cutVq, nullptr, 1, this, nullptr, 0); });
      error.SetSource(__FILE__, __LINE__);
      kept = std::current_exception();
    } catch (...) {
      if (collector) collector->Detach();
      if (session) {
        session->SubdCleaner(nullptr);
        delete session;
      }
      throw;
    }
    if (collector) collector->Release();
  }
  if (kept) {
    // The intermediate body goes with the failed build.
    RemoveFromFactory(intermediate);
    intermediate = nullptr;
    RethrowAfterCleanUp(kept, owed);
  }
  cutVq->CleanNewerUnused(0);

  try {
    if (intermediateJournal_) {
      InactivateOrdersEnTrop(intermediateVq, intermediateJournal_, configuration);
      TreatBitonioCaseKeeps(intermediateVq, intermediateJournal_, configuration);
      KyrListPtrKyrBody inputs;
      for (int i = 1; i <= second.Size(); ++i) inputs.Append(second[i]);
      inputs.Append(intermediate);
      BuilBooleanReport(inputs, cut, journal, configuration);
      EliminateModificationsInBody(intermediateVq, journal, configuration);
    }
    if (!intermediateVq) KyrSubdBlockThrowInternalError();
    intermediateVq->ForceTouch(3);
    intermediateVq->CompletedFreeze(this);
    if (freezeResultBody_ != 0)
      cutVq->CompletedFreeze(this);
    else
      cutVq->Completed(0, "KyrTopologicalOperator::BuildTrimmedAndIntermediateBodies(ResultBody)",
                       &data);
    SaveBody("BuildTrimmedAndIntermediateAfter", cut, intermediate);
  } catch (KyrError& error) {
    delete intermediateJournal_;
    intermediateJournal_ = nullptr;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return cut;
}
