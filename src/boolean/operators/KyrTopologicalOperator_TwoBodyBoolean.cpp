// The volume boolean of two bodies that the operator interface layer asks of the toolbox: the
// caller has opened the subdivision session and placed the result body, the journal and the
// operation code in its parameters; the toolbox makes one multi-volume per body, as the volume
// pipeline does, and runs the engine stages and the result build on them.

#include <exception>

#include "KyrBody.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdBooleanRunGuards.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

namespace {

using KyrSubdBooleanRun::CleanUpStep;
using KyrSubdBooleanRun::IsOwed;

// Destroys a multi-volume that never reached the stages (its composites, then itself) and hands
// it to the garbage collector; the pointer comes back null.
void DestroyUnrun(KyrSubdMultiVolume*& mv, std::exception_ptr& owed) {
  KyrSubdMultiVolume* held = mv;
  mv = nullptr;
  if (!held || !KyrSubdOccurence::IsLive(held)) return;
  CleanUpStep(owed, [&] { held->DestroyComposites(KyrSubdBooleanFalse); });
  CleanUpStep(owed, [&] { held->Destroy(); });
  KyrSubdOccurence* occurrence = held;
  CleanUpStep(owed, [&] { KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence); });
}

}  // namespace

KyrBody* KyrTopologicalOperator::ExecuteBooleanOperation(KyrBody* first, KyrBody* second) {
  // The session, its result body and both operands belong to the caller.
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrVqBody* result = p ? p->_ContainerBody : nullptr;
  if (!p || !result || !configuration || !first || !second ||
      !KyrOrxTopologyImpl::GetImplementVqBody(first) ||
      !KyrOrxTopologyImpl::GetImplementVqBody(second))
    KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");

  KyrListPtrKyrBody list1;
  list1.Append(first);
  KyrListPtrKyrBody list2;
  list2.Append(second);
  // The stages' result build works on the two operand bodies: the list names them both.
  KyrListPtrKyrBody all;
  all.Append(first);
  all.Append(second);

  KyrSubdMultiVolume* mv1 = nullptr;
  KyrSubdMultiVolume* mv2 = nullptr;
  KyrBody* callerBody = nullptr;
  // The activation may have put a prepared copy in place of the first body: it goes again.
  auto removePrepared = [&] {
    if (!callerBody) return;
    KyrBody* prepared = list1[1];
    list1[1] = callerBody;
    callerBody = nullptr;
    RemoveBody(prepared);
  };
  try {
    KyrBooleanFaceEqualityManager* keptShared = nullptr;
    KyrBooleanFaceEqualityManager** holder =
        level >= KyrOrxVersionLevel_Boolean_KeepSharedObjects ? &keptShared : nullptr;
    callerBody = KyrSubdTrimFillMultiVolumes(list1, list2, mv1, mv2, result, this, p->_Journal,
                                             filteringTools_, attributeKey_, holder);
    if (!mv1 || !mv2) KyrSubdBlockThrowInternalError();
    mv1->SetDisco3DAllowed(0);
    mv2->SetDisco3DAllowed(0);
    if (KyrSubdContextForFastRunExt* context = p->_ContextForFastRun) {
      context->AddOperationMultiVolume(mv1);
      context->AddOperationMultiVolume(mv2);
    }
    ExecuteBooleanOperation(mv1, mv2, all, nullptr);
  } catch (KyrError& error) {
    // The stages destroyed their multi-volumes whatever the outcome; those made for them that
    // never reached them, and the operands' engine data, go here. The session and its result
    // body are the caller's to close and to give up.
    std::exception_ptr kept = std::current_exception();
    std::exception_ptr owed;
    DestroyUnrun(mv1, owed);
    DestroyUnrun(mv2, owed);
    CleanUpStep(owed, [] { KyrBooleanFaceEqualityManager::Release(); });
    CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(list1, this, nullptr); });
    CleanUpStep(owed, [&] { KyrSubdBooleanCleaner(list2, this, nullptr); });
    CleanUpStep(owed, removePrepared);
    for (KyrBody* operand : {first, second}) {
      KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(operand);
      if (body && body->GetUpwardLinksBody() != body)
        CleanUpStep(owed, [&] {
          body->EnsureInverseCache(body, "KyrTopologicalOperator::ExecuteBooleanOperation", 0);
        });
    }
    error.SetSource(__FILE__, __LINE__);
    std::rethrow_exception(owed && !IsOwed(kept) ? owed : kept);
  }
  removePrepared();
  return static_cast<KyrBody*>(result->GetInterface());
}
