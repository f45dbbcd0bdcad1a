// The boolean step by step: the selection of single volumes of a cut body, its duplication
// through the engine, and the last step of every build, shared by the pipeline's builder and the
// trimmed builds (the output body is ordered, then frozen or kept with its upward links inside
// its boundaries).

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVolume.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"

// Takes the finished result body through its closing steps in a fixed order: faces ordered, then
// the optional smartification, then the freeze or the upward-link pass, then the clean-up. A body
// without implementation or a missing configuration raises the internal error before anything is
// changed. A session is not required: without its parameters the fast-run context is null and the
// smartification is skipped.
void KyrTopologicalOperator::FinalizeOutput(KyrBody* body) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif");
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrSubdContextForFastRunExt* context = p ? p->_ContextForFastRun : nullptr;

  // The ordering is optional. It gets its journal and output body before Run, and it runs ahead of
  // the freeze, so the freeze sees the faces in their final order.
  if (faceOrdering_) {
    faceOrdering_->SetJournal(GetJournal());
    faceOrdering_->SetOutputBody(body);
    faceOrdering_->Run();
  }
  // The version range is half open: a configuration exactly at the DynBoolean level runs this
  // step, one exactly at the AfterFreeze level does not.
  if (context && level >= KyrOrxVersionLevel_DynBoolean_Smartification &&
      level < KyrOrxVersionLevel_SmartificationAfterFreeze) {
    KyrBody* smartified = body;
    context->DoSmartificationIfFastRunWasIncomplete(configuration, smartified, GetJournal());
    // The steps below work on `vq`, taken from `body` at the top, so a smartification that
    // answered another body would leave them finishing the wrong one.
    if (smartified != body) KyrSubdBlockThrowInternalError();
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("FinalizeOutput_BeforeFreeze")) dump->Save(body);

  if (freezeResultBody_ != 0) {
    vq->CompletedFreeze(this);
  } else {
    vq->KeepUpwardLinksInsideBoundaries();
  }
  vq->CleanNewerUnused(0);
}

// The selection is kept on the engine's occurrence, not on the model cell, so a cell without a
// live occurrence is an error rather than a call without effect.
void KyrTopologicalOperator::ToggleSelection(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* occurrence = GetOccurence(vq);
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  occurrence->ToggleSelection();
}

// Copies the body domain by domain, each cell through its engine occurrence, and reports the
// images of the followed cells. The out lists are appended to, never emptied, and they fill in the
// order of the walk, not of the follow list: with cells A, B, C in the body and follow1 holding C
// then A, out1 receives the image of A, then that of C.
KyrBody* KyrTopologicalOperator::Duplicate(KyrBody* body, int mode,
                                           const KyrListPtrKyrCell& follow1,
                                           const KyrListPtrKyrCell& follow2,
                                           const KyrListPtrKyrCell& follow3,
                                           KyrListPtrKyrCell& out1, KyrListPtrKyrCell& out2,
                                           KyrListPtrKyrCell& out3) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* source = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!factory || !source) KyrSubdBlockThrowInternalError();
  KyrBody* created = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* target = created ? KyrOrxTopologyImpl::GetImplementVqBody(created) : nullptr;
  if (!target) KyrSubdBlockThrowInternalError();
  auto follows = [](const KyrListPtrKyrCell& list, KyrCell* cell) {
    // These lists count from 1, so the last index is Size() itself; cells are matched by pointer
    // identity.
    for (int i = 1; i <= list.Size(); ++i) {
      if (list[i] == cell) return true;
    }
    return false;
  };
  // The domain being filled, not yet in the new body: a failure removes it with the body.
  KyrVqDomain* pending = nullptr;
  try {
    const int domains = source->GetNbDomains();
    for (int d = 1; d <= domains; ++d) {
      short location = 0;
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(
          static_cast<KyrIOrxObject*>(source->GetDomain(d, &location)));
      if (!domain) KyrSubdBlockThrowInternalError();
      KyrDomain* made =
          target->CreateDomain(domain->GetLowDimension(), domain->GetHighDimension(), location);
      KyrVqDomain* copy =
          made ? KyrOrxTopologyImpl::GetImplementVqDomain(static_cast<KyrIOrxObject*>(made))
               : nullptr;
      if (!copy) KyrSubdBlockThrowInternalError();
      // From here until AddDomain the new domain is not reached through the body, so the handler
      // below has to remove it separately.
      pending = copy;
      const int uses = domain->GetNbCellUses();
      for (int i = 1; i <= uses; ++i) {
        short orientation = 0;
        KyrCell* cell = domain->GetCell(i, &orientation);
        KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
        KyrSubdOccurence* occurrence = vq ? GetOccurence(vq) : nullptr;
        if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
        KyrSubdOccurence* duplicate =
            occurrence->DuplicateInBody(target, static_cast<KyrSubdBoolean>(mode));
        KyrVqCell* image = duplicate ? duplicate->GetClass() : nullptr;
        KyrCell* imageItf = image ? static_cast<KyrCell*>(image->GetInterface()) : nullptr;
        if (!imageItf) KyrSubdBlockThrowInternalError();
        // The image takes the orientation of this use of the source cell, as the domain gave it.
        copy->AddCell(imageItf, orientation);
        if (follows(follow1, cell)) out1.Append(imageItf);
        if (follows(follow2, cell)) out2.Append(imageItf);
        if (follows(follow3, cell)) out3.Append(imageItf);
      }
      target->AddDomain(made, location);
      pending = nullptr;
    }
  } catch (KyrError&) {
    // The unattached domain goes first, then the new body; the same error then continues to the
    // caller.
    if (KyrOrxContainer* container = pending ? pending->GetContainer() : nullptr)
      container->Remove(pending);
    if (KyrOrxContainer* container = target->GetContainer()) container->Remove(target);
    throw;
  }
  return created;
}

// Works on volumes only: a cell whose live occurrence is not a volume raises the internal error.
// The neighbours are added after whatever `cells` already holds.
void KyrTopologicalOperator::GetAdjacentTrimmedCells(KyrCell* cell, KyrListPtrKyrCell& cells) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* occurrence = GetOccurence(vq);
  KyrSubdVolume* volume = KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP adjacent(2);
  volume->GetAdjacentVolumes(adjacent);
  // The engine's arrays count from 0, unlike the model lists above. A neighbour without a model
  // cell stops the walk with an error instead of being skipped.
  for (int i = 0; i < adjacent.GetCount(); ++i) {
    KyrCell* model = adjacent[i] ? adjacent[i]->GetClassItf() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    cells.Append(model);
  }
}
