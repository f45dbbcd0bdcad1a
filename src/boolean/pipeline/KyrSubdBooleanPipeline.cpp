// The multi-volume pipeline of a volume boolean: the operands are prepared and filled into one
// multi-volume each, the engine stages run in their fixed order, the result body is built, and
// on every road out the working data of the run are destroyed. A failure leaves the operands
// cleaned of engine data, the caller's first body in its list and no result in the factory.

#include "KyrSubdBooleanPipeline.h"

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanRunGuards.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSharedFaceData.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqBody.h"
#include "KyrVqLoop.h"
#include "KyrExtTopOperator.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVq_NOrx.h"
#include "KyrYbnMeasure.h"

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

using KyrSubdBooleanRun::CleanUpStep;
using KyrSubdBooleanRun::IsOwed;
using KyrSubdBooleanRun::MeasureNode;
using KyrSubdBooleanRun::ReleaseNewerLeftovers;
using KyrSubdBooleanRun::SaveBodies;

KyrSubdPipelineHook pipelineHook = nullptr;

void AtPoint(int point) {
  if (pipelineHook) pipelineHook(point);
}

// The level of a gate that has a process-wide override: the override when set, else `constant`.
int OverriddenLevel(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : constant;
}

int ScarAnalysisLevel() {
  static KyrReadOnce<int> levelOnce;
  const int level = levelOnce.Get([] {
    return OverriddenLevel("Boolean_PositionSkinsAnalysingScars",
                           KyrOrxVersionLevel_Boolean_PositionSkinsAnalysingScars);
  });
  return level;
}

int NoSkinGroupPositionLevel() {
  static KyrReadOnce<int> levelOnce;
  const int level = levelOnce.Get([] {
    return OverriddenLevel("Boolean_NoSkinGroupPositionTreatInBuildingByFU",
                           KyrOrxVersionLevel_Boolean_NoSkinGroupPositionTreatInBuildingByFU);
  });
  return level;
}

// Once a run has built cells, they and the operands' cells sit in the upward circle of the
// result body, each member holding a reference on it: a result given up that kept them would
// live on as a cycle out of the factory. It leaves its own context, and every member its circle.
void EmptyUpwardCircle(KyrVqBody* result) {
  result->Inactivate(1);
  result->KeepUpwardLinksInsideBoundaries();
}

// The operands of a run given up are active for themselves again, as before the run.
void SelfActivate(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second) {
  for (const KyrListPtrKyrBody* list : {&first, &second})
    for (int i = 1; i <= list->Size(); ++i) {
      KyrVqBody* body = (*list)[i] ? KyrOrxTopologyImpl::GetImplementVqBody((*list)[i]) : nullptr;
      if (body && body->GetUpwardLinksBody() != body)
        body->EnsureInverseCache(body, "KyrTopologicalOperator::BooleanInternal", 0);
    }
}

// Takes `body` out of the factory that holds it.
void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

// Destroys the multi-volumes of a finished run (their composites first, then themselves) and
// hands them to the garbage collector, each once: a working multi-volume may be its operand
// itself. Owed members met on the way are kept in `owed`; the other steps still run.
void DestroyMultiVolumes(KyrSubdMultiVolume* (&mvs)[4], std::exception_ptr& owed) {
  KyrSubdMultiVolume* unique[4] = {};
  int count = 0;
  for (KyrSubdMultiVolume* mv : mvs) {
    bool seen = false;
    for (int i = 0; i < count; ++i) seen = seen || unique[i] == mv;
    if (mv && !seen) unique[count++] = mv;
  }
  for (int i = 0; i < count; ++i) {
    KyrSubdMultiVolume* mv = unique[i];
    if (!KyrSubdOccurence::IsLive(mv)) continue;
    CleanUpStep(owed, [&] { mv->DestroyComposites(KyrSubdBooleanFalse); });
  }
  for (int i = 0; i < count; ++i) {
    KyrSubdMultiVolume* mv = unique[i];
    if (!KyrSubdOccurence::IsLive(mv)) continue;
    CleanUpStep(owed, [&] { mv->Destroy(); });
    KyrSubdOccurence* occurrence = mv;
    CleanUpStep(owed, [&] { KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence); });
  }
}

// Records on the skins of the shared faces the positions that the fast run gave their volumes.
void ApplySharedFaceRecords(KyrSubdOperation operation, KyrSubdSharedFaceData** records,
                            int count) {
  if (operation != KyrSubdOperationUnion && operation != KyrSubdOperationDifference)
    KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    KyrSubdSharedFaceData* record = records[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    const int p1 = record->GetOperType1();
    const int p2 = record->GetOperType2();
    if ((p1 == -1 && p2 != 1) || (p2 == -1 && p1 != 1)) KyrSubdBlockThrowInternalError();
    // The record's face, or each face of its list when it has one; each side's position goes
    // with its volume to the side of the skin that agrees with the face's orientation.
    auto recordOn = [&](KyrSubdBoundingFace* face) {
      KyrSubdIntersectionSkin* skin = face ? face->GetShared() : nullptr;
      if (!skin) KyrSubdBlockThrowInternalError();
      const KyrSubdBoolean orientation = face->GetOriVsShared();
      if (orientation == KyrSubdBooleanTrue)
        skin->SetPositionPair(static_cast<KyrSubdPosition>(p1), static_cast<KyrSubdPosition>(p2),
                              record->GetVolume1(), record->GetVolume2());
      else if (orientation == KyrSubdBooleanFalse)
        skin->SetPositionPair(static_cast<KyrSubdPosition>(p2), static_cast<KyrSubdPosition>(p1),
                              record->GetVolume2(), record->GetVolume1());
      else
        KyrSubdBlockThrowInternalError();
    };
    if (KyrSubdArrayBoundingFaceP* faces = record->GetBoundingFaces()) {
      for (int k = 0; k < faces->GetCount(); ++k) recordOn((*faces)[k]);
    } else {
      KyrSubdFace* face = record->GetFace();
      recordOn(face ? face->CastToBoundingFace() : nullptr);
    }
  }
}

}  // namespace

KyrSubdPipelineHook KyrSubdSetPipelineHook(KyrSubdPipelineHook hook) {
  KyrSubdPipelineHook former = pipelineHook;
  pipelineHook = hook;
  return former;
}

void KyrSubdCallPipelineHook(int point) { AtPoint(point); }

void KyrBooleanFaceEqualityManager::Release() {
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  if (!p || !p->_FaceEqualityManager) return;
  KyrBooleanFaceEqualityManager* manager = p->_FaceEqualityManager;
  p->_FaceEqualityManager = nullptr;
  try {
    manager->Clear();
  } catch (...) {
    delete manager;
    throw;
  }
  delete manager;
}

KyrBody* KyrSubdTrimFillMultiVolumes(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                                     KyrSubdMultiVolume*& out1, KyrSubdMultiVolume*& out2,
                                     KyrVqBody* result, KyrTopologicalOperator* op,
                                     KyrOrxJournalList* journal, KyrIntersectFilteringTools* tools,
                                     int positionKey, KyrBooleanFaceEqualityManager** holder) {
  if (!op) KyrSubdBlockThrowInternalError();
  KyrBody* callerBody = nullptr;
  if (first.Size() == 1 && second.Size() == 1) {
    KyrBody* b1 = first[1];
    KyrBody* b2 = second[1];
    if (!b1 || !b2) KyrSubdBlockThrowInternalError();
    // The contact faces for union are marked with the tools' attribute: the activation keeps
    // that attribute on the copies it makes.
    const int contactKey = tools ? static_cast<int>(tools->GetContactAttributeKey()) : 0;
    KyrVqBody* v1 = KyrOrxTopologyImpl::GetImplementVqBody(b1);
    KyrVqBody* v2 = KyrOrxTopologyImpl::GetImplementVqBody(b2);
    KyrBody* prepared = b1;
    const int replaced =
        KyrTopOperator_ActivateBodies(op, prepared, v1, v2, journal, contactKey, positionKey, 1,
                                      nullptr, nullptr, nullptr, nullptr, holder, 0);
    if (replaced == 1 && !(holder && *holder)) {
      callerBody = b1;
      first[1] = prepared;
    }
  }
  // Made as a pair: a failure after the first leaves nothing behind.
  auto* mv1 = new KyrSubdMultiVolume();
  auto* mv2 = mv1 ? new KyrSubdMultiVolume() : nullptr;
  if (!mv1 || !mv2 || !KyrSubdOccurence::IsLive(mv1) || !KyrSubdOccurence::IsLive(mv2)) {
    delete mv1;
    delete mv2;
    KyrSubdBlockThrowInternalError();
  }
  out1 = mv1;
  out2 = mv2;

  KyrBooleanFaceEqualityManager* manager = holder ? *holder : nullptr;
  if (!manager) {
    auto fill = [&](KyrListPtrKyrBody& bodies, KyrSubdMultiVolume* mv) {
      for (int i = 1; i <= bodies.Size(); ++i) {
        KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]);
        if (!body) KyrSubdBlockThrowInternalError();
        body->EnsureInverseCache(body, "CutBodies", 0);
        mv->FillWithBody(body);
      }
    };
    fill(first, mv1);
    fill(second, mv2);
    for (const KyrListPtrKyrBody* list : {&first, &second}) {
      for (int i = 1; i <= list->Size(); ++i)
        KyrSubdBooleanOperators::TraceCaseNotSupported(
            KyrOrxTopologyImpl::GetImplementVqBody((*list)[i]));
    }
    for (const KyrListPtrKyrBody* list : {&first, &second}) {
      for (int i = 1; i <= list->Size(); ++i) {
        KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody((*list)[i]);
        body->EnsureInverseCache(result, "CutBodies", 0);
      }
    }
  } else {
    KyrVqBody* working = manager->GetWorkingBody();
    if (!working) KyrSubdBlockThrowInternalError();
    working->EnsureInverseCache(result, "CutBodies", 0);
    mv1->ExtractVolumesAndAddItToThis(manager->GetFirstWorkingDomains(), working);
    mv2->ExtractVolumesAndAddItToThis(manager->GetSecondWorkingDomains(), working);
  }
  return callerBody;
}

KyrBody* KyrTopologicalOperator::BooleanInternal(KyrListPtrKyrBody& first,
                                                 KyrListPtrKyrBody& second,
                                                 KyrListPtrDynBoolSharedFaceData* shared) {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  KyrOrxJournalList* journal = GetJournal();
  MeasureNode measure("CutBodies");

  KyrBody* result = nullptr;
  KyrVqBody* resultVq = nullptr;
  KyrBody* callerBody = nullptr;
  KyrSubdSession* session = nullptr;
  KyrSubdMultiVolume* mv1 = nullptr;
  KyrSubdMultiVolume* mv2 = nullptr;
  std::exception_ptr kept;
  std::exception_ptr owed;

  // Puts the caller's first body back in the first list in place of the prepared copy.
  auto restoreCallerBody = [&] {
    if (!callerBody) return;
    RemoveBody(first[1]);
    first[1] = callerBody;
    callerBody = nullptr;
  };

  try {
    session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* p = KyrSubdSession::GetParameters();
    try {
      if (!p) KyrSubdBlockThrowInternalError();
      FillSubdParameters(p);
      result = factory->CreateBody(1, "", __FILE__, __LINE__);
      resultVq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
      if (!resultVq) KyrSubdBlockThrowInternalError();
      p->_ContainerBody = resultVq;

      KyrListPtrKyrBody all;
      for (const KyrListPtrKyrBody* list : {&first, &second}) {
        for (int i = 1; i <= list->Size(); ++i) {
          if ((*list)[i]) all.Append((*list)[i]);
        }
      }
      if (level >= KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory ||
          (context_ && context_->GetStatus() != 0)) {
        KyrSubdVolumeDuplicationMemory* memory = KyrSubdVolumeDuplicationMemory::Create();
        if (!memory) KyrSubdBlockThrowInternalError();
        memory->Fill(all);
      }

      KyrBooleanFaceEqualityManager* keptShared = nullptr;
      KyrBooleanFaceEqualityManager** holder =
          level >= KyrOrxVersionLevel_Boolean_KeepSharedObjects ? &keptShared : nullptr;
      callerBody = KyrSubdTrimFillMultiVolumes(first, second, mv1, mv2, resultVq, this, journal,
                                               filteringTools_, attributeKey_, holder);
      if (!mv1 || !mv2) KyrSubdBlockThrowInternalError();
      mv1->SetDisco3DAllowed(0);
      mv2->SetDisco3DAllowed(0);
      if (KyrSubdContextForFastRunExt* context = p->_ContextForFastRun) {
        context->AddOperationMultiVolume(mv1);
        context->AddOperationMultiVolume(mv2);
      }
      // In live mode the result body lists the operands for the time of the computation.
      KyrBodyInputElementAttribute* inputElements =
          liveMode_ ? KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(result)
                    : nullptr;
      if (inputElements) {
        inputElements->AddInputElements(first);
        inputElements->AddInputElements(second);
      }
      AtPoint(0);
      ExecuteBooleanOperation(mv1, mv2, all, shared);
      if (inputElements) {
        inputElements->RemoveInputElements(first);
        inputElements->RemoveInputElements(second);
      }
      session->SubdCleaner(nullptr);
      delete session;
      session = nullptr;
    } catch (KyrError& error) {
      // Multi-volumes that never reached the stages die here.
      KyrSubdMultiVolume* left[4] = {mv1, mv2, nullptr, nullptr};
      DestroyMultiVolumes(left, owed);
      mv1 = mv2 = nullptr;
      // The manager and the memory live in the parameters of this session: they go before the
      // session closes (the memory may not have reached the stages that delete it).
      CleanUpStep(owed, [] { KyrBooleanFaceEqualityManager::Release(); });
      CleanUpStep(owed, [] { KyrSubdVolumeDuplicationMemory::Delete(); });
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
      SaveBodies("CutBodies_Error", first, second);
      CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(first, this, nullptr); });
      CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(second, this, nullptr); });
      CleanUpStep(owed, restoreCallerBody);
      if (resultVq && resultVq->GetNbDomains() > 0)
        CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(resultVq, nullptr, 0, this, nullptr, 0); });
      if (resultVq) CleanUpStep(owed, [&] { ReleaseNewerLeftovers(resultVq); });
      if (resultVq) CleanUpStep(owed, [&] { EmptyUpwardCircle(resultVq); });
      CleanUpStep(owed, [&] { SelfActivate(first, second); });
      RemoveFromFactory(result);
      result = nullptr;
      resultVq = nullptr;
      error.SetSource(__FILE__, __LINE__);
      kept = std::current_exception();
    }
  } catch (KyrError&) {
    throw;  // the session could not be opened: nothing was made yet
  } catch (...) {
    // Not an error of the platform: it passes at once, the session stack given back.
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    throw;
  }
  if (kept) std::rethrow_exception(owed && !IsOwed(kept) ? owed : kept);
  restoreCallerBody();
  return result;
}

void KyrTopologicalOperator::ExecuteBooleanOperation(KyrSubdMultiVolume*& mv1,
                                                     KyrSubdMultiVolume*& mv2,
                                                     KyrListPtrKyrBody& bodies,
                                                     KyrListPtrDynBoolSharedFaceData* shared) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif") : 0;
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  if (!p) KyrSubdBlockThrowInternalError();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  if (!p->_GarbageCollector) {
    ownCollector = new KyrSubdGarbageCollector();
    p->_GarbageCollector = ownCollector;
  }

  KyrSubdMultiVolume* w1 = nullptr;
  KyrSubdMultiVolume* w2 = nullptr;
  KyrSubdArrayOccurenceP occurrences(20);
  KyrVqSmartBodyDuplicator* duplicator = nullptr;
  KyrSubdSharedFaceData** records = nullptr;
  int recordCount = 0;
  KyrSubdBodyBuilder* builder = nullptr;
  std::exception_ptr kept;
  try {
    const KyrSubdOperation operation = p->_OperationType;
    KyrVqBody* result = p->_ContainerBody;
    KyrOrxJournalList* journal = p->_Journal;
    if (!mv1 || !mv2 || !result || !GetFactory() || !configuration)
      KyrSubdBlockThrowInternalError();

    AtPoint(1);
    // The working copy of the second operand comes first in the outputs.
    KyrSubdOccurence* o2 = nullptr;
    KyrSubdOccurence* o1 = nullptr;
    mv2->IntersectAndDuplicateTouchedFaces(mv1, o2, o1, &occurrences, &duplicator);
    w1 = dynamic_cast<KyrSubdMultiVolume*>(o1);
    w2 = dynamic_cast<KyrSubdMultiVolume*>(o2);

    if (shared) {
      if (!duplicator) KyrSubdBlockThrowInternalError();
      records = new KyrSubdSharedFaceData*[shared->Size() + 1]();
      for (int i = 1; i <= shared->Size(); ++i) {
        if ((*shared)[i])
          records[recordCount++] =
              KyrSubdSharedFaceData::MakeFromDynamicData((*shared)[i], duplicator);
      }
      delete duplicator;
      duplicator = nullptr;
    }
    if (contactCheck_ && contactCheck_->IsContactCheckActive()) {
      p->_VoBContactCheck = contactCheck_;
      // The duplicator keeps the copies of the operands' cells in its own journal until it goes
      // at the end of the run: the recording of contacts traces the working copies through it.
      KyrExtTopOperator* extension = duplicator ? duplicator->GetTopExtensible(false) : nullptr;
      contactCheck_->SetDuplicationJournal(extension ? extension->GetLocalJournal() : nullptr);
    }
    if (!KyrSubdOccurence::IsLive(w1) || !KyrSubdOccurence::IsLive(w2))
      KyrSubdBlockThrowInternalError();
    if (!p->_ContextForFastRun) {
      mv1->SetDisco3DAllowed(1);
      mv2->SetDisco3DAllowed(1);
    }

    AtPoint(2);
    w2->MutualDisconnectShells(w1);
    if (KyrBooleanFaceEqualityManager* manager = p->_FaceEqualityManager) {
      manager->KeepInsertedSharedFaces(
          p->_ContextForFastRun ? p->_ContextForFastRun->GetSharedFaces() : nullptr);
      manager->ReportDeletedSharedFaces(journal);
    }

    AtPoint(3);
    KyrSubdArrayIntersectionSkinP skins1(2);
    KyrSubdArrayIntersectionSkinP skins2(2);
    w2->MutuallyPositionSkins(w1, configuration, skins1, skins2);

    AtPoint(4);
    if (level >= ScarAnalysisLevel()) {
      KyrSubdMultiVolume::EpureListsByAnalysingScar(operation, w1, w2, skins1, skins2);
      if (skins1.GetCount() > 0 || skins2.GetCount() > 0)
        KyrSubdIntersectionSkin::ThrowFirstMissedConfusion(skins1, skins2);
    }
    if (records) ApplySharedFaceRecords(operation, records, recordCount);

    AtPoint(5);
    w1->ClassifySkinsAndTreatConficts(w2, operation,
                                      static_cast<unsigned char>(GetVolumicSimplification()));
    // The build classifies no point against the operands any more.
    KyrSubdVolumeDuplicationMemory::Delete();

    AtPoint(6);
    builder =
        new KyrSubdBodyBuilder(GetFactory(), journal, result, w1, w2, bodies, operation, this);
    if (!builder) KyrSubdBlockThrowInternalError();
    if (p->_ContextForFastRun && NoSkinGroupPositionLevel() <= level)
      p->_ContextForFastRun->SetNoSkinGroupPositionTreat(true);
    builder->Run();
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }

  // Clean-up, on every road.
  std::exception_ptr owed;
  // A run that failed before the disconnection took them leaves the new occurrences of the
  // intersection in the faces of the working copies, whose clearing only unlinks them: they
  // go here, each intersection edge with the partner made with it on the other operand, while
  // their faces still stand.
  if (kept) {
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
      KyrSubdOccurence* partner = edge ? edge->GetInter() : nullptr;
      CleanUpStep(owed, [&] { occurrence->IsolateAndDelete(); });
      if (KyrSubdOccurence::IsLive(partner))
        CleanUpStep(owed, [&] { partner->IsolateAndDelete(); });
    }
  }
  KyrSubdMultiVolume* all[4] = {mv1, mv2, w1, w2};
  DestroyMultiVolumes(all, owed);
  mv1 = nullptr;
  mv2 = nullptr;
  CleanUpStep(owed, [] { KyrBooleanFaceEqualityManager::Release(); });
  CleanUpStep(owed, [] { KyrSubdVolumeDuplicationMemory::Delete(); });
  delete builder;
  if (contactCheck_) contactCheck_->SetDuplicationJournal(nullptr);
  if (ownCollector) {
    if (p->_GarbageCollector == ownCollector) p->_GarbageCollector = nullptr;
    ownCollector->Flush();
    delete ownCollector;
  }
  for (int i = 0; i < recordCount; ++i) delete records[i];
  delete[] records;
  delete duplicator;
  // A clean-up that met an owed member says so, unless the stages met one first.
  if (kept) std::rethrow_exception(owed && !IsOwed(kept) ? owed : kept);
  if (owed) std::rethrow_exception(owed);
}
