/*
 * Carries the declarative manifolds of a single input body onto the images of their cell
 * manifolds. CreateImageManifolds lets CreateHGeometryImages work first, then sweeps the input's
 * declarative manifolds until a sweep carries none. AddCellManifoldImage writes one-to-one
 * modifications into the same journal that CreateHGeometryImages receives.
 */
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"

#include "KyrDeclarativeManifoldOrx.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDeclarativeManifoldCarrierTransfoContext, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDeclarativeManifoldCarrierTransfoContext, KyrDeclarativeManifoldAgent,
                          new KyrDeclarativeManifoldCarrierTransfoContext)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDeclarativeManifoldCarrierTransfoContext)

KyrDeclarativeManifoldCarrierTransfoContext::KyrDeclarativeManifoldCarrierTransfoContext()
    : KyrDeclarativeManifoldCarrierBase("KyrDeclarativeManifoldCarrierTransfoContext") {}

KyrDeclarativeManifoldCarrierTransfoContext::~KyrDeclarativeManifoldCarrierTransfoContext() =
    default;

void KyrDeclarativeManifoldCarrierTransfoContext::AddCellManifoldImage(
    KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images, int, bool) {
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  // Without a journal, or with counts other than one parent and one image, nothing is recorded.
  // The lists count from 1, so parents[1] is the single entry.
  if (journal == nullptr || parents.Size() != 1 || images.Size() != 1) return;
  KyrListPtrKyrIOrxObject firsts;
  firsts.Append(parents[1]);
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(images[1]);
  journal->Report(KyrOrxJournal::Modification, firsts, lasts);
}

long KyrDeclarativeManifoldCarrierTransfoContext::CreateImageManifolds() {
  if (GetCellManifoldsManager() == nullptr) return 0x80004005L;
  if (GetNbOfInputBodies() != 1) return 0x80004005L;
  KyrLiveBody* input = GetInputLiveBody(1);
  KyrLiveBody* output = GetOutputLiveBody();
  if (input == nullptr || output == nullptr) return 0x80004005L;
  CreateHGeometryImages(input, output, GetCellManifoldJournal());
  KyrListPtrKyrDeclarativeManifold remaining;
  input->GetDeclarativeManifolds(remaining);
  KyrOrxHashTable inOutput(remaining.Size());
  for (int i = 1; i <= remaining.Size(); ++i)
    if (output->Contains(remaining[i]) == 0) inOutput.Insert(remaining[i]);
  bool carried = true;
  // A carried manifold leaves the list and one that cannot be carried yet goes to the next sweep,
  // so the list shrinks with every success and the loop must end. If one of three is carried, the
  // other two are tried again; if neither succeeds then, carried stays false and the loop stops.
  // Leftovers do not change the status, which is still 0.
  while (carried && remaining.Size() > 0) {
    carried = false;
    KyrListPtrKyrDeclarativeManifold next;
    for (int i = 1; i <= remaining.Size(); ++i) {
      KyrDeclarativeManifold* manifold = remaining[i];
      if (manifold == nullptr || inOutput.Locate(manifold) != nullptr) continue;
      KyrListPtrKyrCellManifold cellManifolds;
      manifold->GetCellManifolds(cellManifolds);
      KyrListPtrKyrCellManifold images;
      GetCellManifoldImage(cellManifolds, images, -2, false);
      auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(manifold->GetImplementation());
      // The cast gives null for an implementation of another kind, which postpones the manifold
      // instead of failing the run.
      if (images.Size() > 0 && impl != nullptr && impl->CanCreateImage(this)) {
        KyrListPtrKyrDeclarativeManifold parents;
        parents.Append(manifold);
        CreateImageDeclarativeManifoldsFromManifoldImage(parents, images);
        carried = true;
      } else {
        next.Append(manifold);
      }
    }
    remaining = next;
  }
  return 0;
}
