// Removal of the full shells of a body before the simplification merges cells: a shell that lies
// inside a volume (location 2) instead of bounding it goes with its faces and with the edges
// that bound only those faces. The removed cells leave the operator's tables so that no merge
// meets them later.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSimplifyOperator.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The full shells (location 2) of every volume of every lump of `body`, in that order, each
// with its volume.
void CollectFullShells(KyrVqBody* body, KyrListPtrOf<KyrVqShell>& shells,
                       KyrListPtrOf<KyrVqVolume>& volumes) {
  KyrVqLocatedDomains* lumps = body->GetDomains();
  for (int l = 0; lumps && l < lumps->Size(); ++l) {
    KyrVqDomain* lump = (*lumps)[l];
    if (!lump || !lump->CastToLump()) continue;
    for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
      KyrVqCell* cell = lump->GetCellImpl(c);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      KyrVqLocatedDomains* domains = volume ? volume->GetDomains() : nullptr;
      for (int d = 0; domains && d < domains->Size(); ++d) {
        KyrVqDomain* domain = nullptr;
        short location = 0;
        domains->Access(d, domain, location);
        KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
        if (shell && location == 2) {
          shells.Append(shell);
          volumes.Append(volume);
        }
      }
    }
  }
}

// The public interface of a model object; the internal error when it has none.
KyrCell* PublicOf(KyrVqTopology* object) {
  auto* itf = object ? static_cast<KyrCell*>(object->GetInterface()) : nullptr;
  if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
  return itf;
}

// The edges of the loops of `face` that bound nothing else (one use), each once, in loop
// order, then the face itself.
void DeletedWithFace(KyrVqFace* face, KyrListPtrKyrIOrxObject& deleted) {
  KyrSubdFaceSurface* engine = face->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = engine->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, [&](KyrSubdBoundingEdge* bounding) {
      KyrVqEdge* edge = bounding->GetVqEdge();
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (edge->GetNumberOfUpwardLinks(0) == 1) {
        KyrCell* itf = PublicOf(edge);
        if (!deleted.Locate(itf)) deleted.Append(itf);
      }
    });
  }
  deleted.Append(PublicOf(face));
}

}  // namespace

void KyrSimplifyOperator::RemoveFullShells(KyrBody* theBody, KyrCellHashTable* merge,
                                           KyrCellHashTable* remove) {
  KyrVqBody* bodyImpl = theBody ? KyrOrxTopologyImpl::GetImplementVqBody(theBody) : nullptr;
  if (!bodyImpl) KyrSubdBlockThrowInternalError(0x2000d);
  KyrOrxJournalList* journal = GetJournal();

  KyrListPtrOf<KyrVqShell> shells;
  KyrListPtrOf<KyrVqVolume> volumes;
  CollectFullShells(bodyImpl, shells, volumes);
  for (int s = 1; s <= shells.Size(); ++s) {
    KyrVqShell* shell = shells[s];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
      KyrVqCell* cell = shell->GetCellImpl(f);
      KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
      if (!face) continue;
      KyrListPtrKyrIOrxObject deleted;
      DeletedWithFace(face, deleted);
      // The edges that go with the face leave the tables too: a merge must never meet them.
      for (int i = 1; i <= deleted.Size(); ++i) {
        KyrCell* itf = static_cast<KyrCell*>(deleted[i]);
        if (merge) merge->Remove(itf);
        if (remove) remove->Remove(itf);
      }
      if (journal) journal->ReportDeletion(deleted);
    }
    // Out of its volume first, so that the volume keeps no link to it, then out of the model.
    volumes[s]->RemoveDomainImpl(shell, 0);
    GetFactory()->Remove(shell);
  }
}
