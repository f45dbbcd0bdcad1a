// The pairwise fusion of a group of bodies, with the put-aside of failing bodies in suppress
// mode, and the rebuild of a result's domains.

#include <exception>

#include "KyrBody.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVq_NOrx.h"

namespace {

// Takes a body out of the container that holds it. A null body, or one without implementation or
// container, is left alone, so callers can pass a body whose creation failed.
void RemoveBody(KyrBody* body) {
  if (!body) return;
  KyrOrxObject* impl = body->GetImpl();
  if (!impl) return;
  if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
}

// An answer of -2 stands for no forced level and gives `unset`. Any other value replaces it, so a
// forced 0 opens the branch for every level from 0 up.
int Threshold(const char* name, int unset) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : unset;
}

}  // namespace

// Folds from the left: four bodies give ((1+2)+3)+4. A group of one, or one whose other members
// were all put aside, returns its first input body itself and not a copy, so the caller must not
// treat the answer as a new body without looking.
KyrBody* KyrTopCompatibleOrx::CompatibleWithError(KyrTopBooleanOperator* booleanOp,
                                                  KyrListPtrKyrBody* group) {
  if (!booleanOp || !group) {
    KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
    return nullptr;
  }
  KyrGeoFactory* working = GetFactory();
  if (!working) {
    KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
    return nullptr;
  }
  KyrTopData data;
  booleanOp->GetTopData(data);
  // The caller's journal is remembered here because the loop may swap in a journal per step; it
  // has to be put back before leaving.
  KyrOrxJournalList* G = data.GetJournal();
  const int S = GetSuppressMode();
  const int L = Level();
  const int H =
      Threshold("Compatible_InputAsHelpForError", KyrOrxVersionLevel_Compatible_InputAsHelpForError);
  const int n = group->Size();
  if (n == 0) return nullptr;
  if (_CompleteJournalMode != 0 || L >= KyrOrxVersionLevel_Compatible_CompletionJournal)
    booleanOp->SetAllCellsExpected(1);

  KyrBody* first = (*group)[1];
  KyrBody* running = first;
  KyrOrxJournalList* accumulated = nullptr;
  std::exception_ptr held;
  for (int i = 2; i <= n && !held; ++i) {
    KyrBody* body = (*group)[i];
    // At i = 2 the left operand is still the first input, so the freeze is completed from the
    // third body on, where the operand is normally an intermediate result of this loop.
    if (L >= KyrOrxVersionLevel_BooleanFace_ThroughCompatible &&
        GetFreezeMode() == KyrBodyFreezeMode_Off && i >= 3 && running) {
      if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(running)) vq->CompletedFreeze(this);
    }
    KyrOrxJournalList* step = nullptr;
    // With a journal per step, the entries of a failed operation can be dropped without touching
    // those of the steps that succeeded. Below the threshold the operation writes straight into
    // the journal it already holds.
    if (L >= H) {
      step = new KyrOrxJournalList(data.GetSoftwareConfiguration());
      booleanOp->SetJournal(step);
    }
    try {
      ++_NumCompatibleCalls;
      KyrBody* next = booleanOp->Compatible(running, body);
      // The previous intermediate goes only after the next operation succeeded, because a failed
      // step needs it again as the left operand. The first body is an input and is spared.
      if (running && running != first) RemoveBody(running);
      running = next;
      if (step) {
        if (!accumulated) accumulated = new KyrOrxJournalList(data.GetSoftwareConfiguration());
        accumulated->InsertJournal(step);
        // The step journal is treated as handed over to the accumulated one, so it is not deleted
        // here.
        step = nullptr;
      }
    } catch (KyrError& error) {
      // A member not yet built is no failing body: it ends the group even in suppress mode,
      // so that no owed member hides behind the put-aside.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        // The error is held rather than thrown on the spot, so that the journal can be restored
        // after the loop; the loop condition then stops the group.
        held = std::current_exception();
        delete step;
        step = nullptr;
        continue;
      }
      ++_NumCompatibleFailures;
      if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("CompatibleWithError", "", 0))
        dump->Save(body, running, "", 1);
      KyrOrxOutput::GetOut() << "Failure a " << i << " sur " << n
                             << "\n";
      // In suppress mode the running body stays as it was: if B fails in the group A, B, C, the
      // fold goes on with A and C, and B waits in the put-aside list.
      if (S != 0) {
        if (!_SuppressedBodies) _SuppressedBodies = new KyrListPtrKyrBody;
        _SuppressedBodies->Append(body);
      } else {
        if (error.IsAKindOf("KyrTopOpInError") && L >= H) {
          if (auto* extension = dynamic_cast<KyrExtTopOperator*>(GetExtensible())) {
            // The bodies named in the error are those folded so far and the failing one: a failure
            // at 3 of 5 lists bodies 1 to 3.
            KyrListPtrKyrBody concerned;
            for (int k = 1; k <= i; ++k) concerned.Append((*group)[k]);
            extension->KyrTopOpUpdateBodyInError(static_cast<KyrTopOpInError*>(&error),
                                                 &concerned, G);
          }
        }
        held = std::current_exception();
      }
      delete step;
      step = nullptr;
    }
  }
  if (L >= H) {
    // The operator may still point at a step journal that was deleted after a failure, so the
    // caller's journal is restored on every outcome. It receives the accumulated entries only when
    // no error is held.
    booleanOp->SetJournal(G);
    if (!held && G && accumulated) {
      G->InsertJournal(accumulated);
      accumulated = nullptr;
    }
    delete accumulated;
  }
  if (held) std::rethrow_exception(held);
  return running;
}

// Collects the cells of all domains, lets the domain tool regroup them in a new body, and swaps
// that body in at the end. The old body stays in place until then, which is what keeps the slot
// usable after a failure.
void KyrTopCompatibleOrx::RebuildDomains(KyrBody*& slot) {
  KyrBody* old = slot;
  KyrVqBody* oldVq = old ? KyrOrxTopologyImpl::GetImplementVqBody(old) : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!oldVq || !factory) {
    KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
    return;
  }
  KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
  const int L = Level();
  KyrTopToolsCreateDomains* tool = nullptr;
  try {
    KyrTopData data;
    GetTopData(data);
    // The regrouping runs without a journal, so it adds no entries to the operator's.
    data.SetJournal(nullptr);
    KyrListPtrKyrCell cells;
    KyrRawCollint orientations;
    for (int d = 1; d <= oldVq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(oldVq->GetDomain(d));
      if (!domain) continue;
      for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
        short orientation = 1;
        KyrCell* cell = domain->GetCell(c, &orientation);
        if (!cell) continue;
        // Cell and orientation are appended as a pair: the tool receives two parallel lists, and a
        // skipped cell must be skipped in both.
        cells.Append(cell);
        orientations.Append(orientation);
      }
    }
    if (made) {
      KyrListPtrKyrDomain domains;
      tool = KyrCreateTopCreateDomains(made, cells, orientations, &domains, data);
      if (!tool) KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
      if (tool) tool->Run();
      if (L >= Threshold("SplitWireWithFaceCollision", 32000)) {
        if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(made))
          vq->CheckFreeWireColisionFaces(GetSoftwareConfiguration(), GetJournal());
      }
      // From the named level on, the new body is left unfrozen when the freeze mode is not On;
      // below that level the freeze is completed whatever the mode.
      if (L < KyrOrxVersionLevel_BooleanFace_ThroughCompatible ||
          GetFreezeMode() == KyrBodyFreezeMode_On) {
        if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(made)) vq->CompletedFreeze(this);
      }
    }
  } catch (KyrError&) {
    // The half-made body and the tool are cleaned up first, because the last call of this handler
    // may leave by rethrowing. Other errors of the library end here, and the null `made` then
    // skips the replacement.
    RemoveBody(made);
    made = nullptr;
    if (tool) tool->Release();
    tool = nullptr;
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  }
  if (tool) tool->Release();
  if (made) {
    RemoveBody(old);
    slot = made;
  }
}
