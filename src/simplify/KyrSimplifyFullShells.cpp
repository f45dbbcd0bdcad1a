// Removal of the full domains of a body before the simplification merges cells: a shell that lies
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
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdVertex.h"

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

// Every shell of `body`: those placed in the body, then those of the volumes of its lumps.
void CollectShells(KyrVqBody* body, KyrListPtrOf<KyrVqShell>& shells) {
  KyrVqLocatedDomains* domains = body->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i)
    if (KyrVqShell* shell = (*domains)[i] ? (*domains)[i]->CastToShell() : nullptr)
      shells.Append(shell);
  for (int l = 0; domains && l < domains->Size(); ++l) {
    KyrVqDomain* lump = (*domains)[l];
    if (!lump || !lump->CastToLump()) continue;
    for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
      KyrVqCell* cell = lump->GetCellImpl(c);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      KyrVqLocatedDomains* inner = volume ? volume->GetDomains() : nullptr;
      for (int d = 0; inner && d < inner->Size(); ++d)
        if (KyrVqShell* shell = (*inner)[d] ? (*inner)[d]->CastToShell() : nullptr)
          shells.Append(shell);
    }
  }
}

// Whether every use of every edge of the full loop `loop` lies in the loop itself.
bool UsesOnlyItself(KyrVqLoop* loop) {
  bool only = true;
  KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, [&](KyrSubdBoundingEdge* bounding) {
    KyrVqEdge* edge = bounding->GetVqEdge();
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    int inLoop = 0;
    KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, [&](KyrSubdBoundingEdge* other) {
      if (other->GetVqEdge() == edge) ++inLoop;
    });
    if (inLoop != edge->GetNumberOfUpwardLinks(0)) only = false;
  });
  return only;
}

// Gives back the engine vertices that the activation of the vertices in faces made.
void DissolveActivated(KyrSubdArrayVertexP& vertices) {
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdVertex* vertex = vertices[i];
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  vertices.RemoveAllFrom(0);
}

}  // namespace

// The marking is built: when the body has no useless full domain, nothing changes. Removing the
// marked ones needs the in-place duplication and the re-creation of the vertices that stay,
// which are not there yet.
void KyrSimplifyOperator::RemoveUselessDomainFull(KyrBody* theBody, KyrCellHashTable*,
                                                  KyrCellHashTable*) {
  KyrVqBody* bodyImpl = theBody ? KyrOrxTopologyImpl::GetImplementVqBody(theBody) : nullptr;
  if (!bodyImpl) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayVertexP activated(5);
  bodyImpl->ActivateVerticesInFace(activated);
  bool marked = false;
  try {
    KyrListPtrOf<KyrVqShell> shells;
    CollectShells(bodyImpl, shells);
    for (int s = 1; s <= shells.Size() && !marked; ++s) {
      KyrVqShell* shell = shells[s];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      for (int f = 1; f <= shell->GetNbCellUses() && !marked; ++f) {
        KyrVqCell* cell = shell->GetCellImpl(f);
        KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
        KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
        for (int d = 0; domains && d < domains->Size() && !marked; ++d) {
          KyrVqDomain* domain = nullptr;
          short location = 0;
          domains->Access(d, domain, location);
          if (!domain) continue;
          if (KyrVqVertexInFace* inFace = domain->CastToVertexInFace()) {
            KyrVqCell* held = inFace->GetCellImpl(1);
            KyrVqVertex* vertex = held ? held->CastToVertex() : nullptr;
            if (vertex && vertex->GetSubdVerticesCount() == 1) marked = true;
          } else if (KyrVqLoop* loop = domain->CastToLoop()) {
            if (location == 2 && UsesOnlyItself(loop)) marked = true;
          }
        }
      }
    }
  } catch (...) {
    DissolveActivated(activated);
    throw;
  }
  DissolveActivated(activated);
  if (marked)
    KYR_NOT_YET_BUILT(
        "KyrSimplifyOperator::RemoveUselessDomainFull (removal of the marked domains)");
}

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
