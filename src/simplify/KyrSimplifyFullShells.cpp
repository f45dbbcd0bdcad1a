// Removal of the full domains of a body before the simplification merges cells: a shell that lies
// inside a volume (location 2) instead of bounding it goes with its faces and with the edges
// that bound only those faces; a vertex in a face that nothing else uses, and a full loop whose
// edges nothing else uses, leave their face. The removed cells leave the operator's tables so
// that no merge meets them later.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSimplifyOperator.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// Calls `visit` with every volume of every lump of `body`, lump after lump, in cell-use order.
template <class Visit>
void ForEachLumpVolume(KyrVqBody* body, Visit&& visit) {
  KyrVqLocatedDomains* lumps = body->GetDomains();
  for (int l = 0; lumps && l < lumps->Size(); ++l) {
    KyrVqDomain* lump = (*lumps)[l];
    if (!lump || !lump->CastToLump()) continue;
    for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
      KyrVqCell* cell = lump->GetCellImpl(c);
      if (KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr) visit(volume);
    }
  }
}

// Calls `visit` with every face of `shell` (none for a null shell), in cell-use order.
template <class Visit>
void ForEachShellFace(KyrVqShell* shell, Visit&& visit) {
  for (int f = 1; shell && f <= shell->GetNbCellUses(); ++f) {
    KyrVqCell* cell = shell->GetCellImpl(f);
    if (KyrVqFace* face = cell ? cell->CastToFace() : nullptr) visit(face);
  }
}

// Calls `visit` with every domain placed in `domains` (none for null) and its location, in order.
template <class Visit>
void ForEachLocatedDomain(KyrVqLocatedDomains* domains, Visit&& visit) {
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(d, domain, location);
    visit(domain, location);
  }
}

// The full shells (location 2) of every volume of every lump of `body`, in that order, each
// with its volume.
void CollectFullShells(KyrVqBody* body, KyrListPtrOf<KyrVqShell>& shells,
                       KyrListPtrOf<KyrVqVolume>& volumes) {
  ForEachLumpVolume(body, [&](KyrVqVolume* volume) {
    ForEachLocatedDomain(volume->GetDomains(), [&](KyrVqDomain* domain, short location) {
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (shell && location == 2) {
        shells.Append(shell);
        volumes.Append(volume);
      }
    });
  });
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
  ForEachLumpVolume(body, [&](KyrVqVolume* volume) {
    KyrVqLocatedDomains* inner = volume->GetDomains();
    for (int d = 0; inner && d < inner->Size(); ++d)
      if (KyrVqShell* shell = (*inner)[d] ? (*inner)[d]->CastToShell() : nullptr)
        shells.Append(shell);
  });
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

// The first edge of the edge domain `domain`, null when it has none.
KyrVqEdge* FirstEdgeOf(KyrVqEdgeDomain* domain) {
  KyrVqEdge* first = nullptr;
  KyrVqEdgeDomainSubdWalks::ForEachEdge(domain, [&](KyrSubdBoundingEdge* bounding) {
    if (!first) first = bounding->GetVqEdge();
  });
  return first;
}

// Adds the edges of the loops of `face` to `edges`.
void EdgesOfFace(KyrVqFace* face, std::unordered_set<const KyrVqEdge*>& edges) {
  KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, [&](KyrSubdBoundingEdge* bounding) {
      if (KyrVqEdge* edge = bounding->GetVqEdge()) edges.insert(edge);
    });
  }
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

// Destroys the engine occurrence of every vertex in face of the faces of `body`'s shells.
void DissolveVerticesInFaces(KyrVqBody* body) {
  KyrListPtrOf<KyrVqShell> shells;
  CollectShells(body, shells);
  for (int s = 1; s <= shells.Size(); ++s) {
    ForEachShellFace(shells[s], [](KyrVqFace* face) {
      KyrVqLocatedDomains* domains = face->GetDomains();
      for (int d = 0; domains && d < domains->Size(); ++d) {
        KyrVqVertexInFace* inFace = (*domains)[d] ? (*domains)[d]->CastToVertexInFace() : nullptr;
        KyrSubdVertex* vertex =
            inFace && inFace->GetCellImpl(1) ? inFace->RetrieveSubdVIF() : nullptr;
        if (!vertex) continue;
        vertex->Isolate();
        KyrSubdOccurence* occurrence = vertex;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
    });
  }
}

}  // namespace

// The vertices in faces whose vertex has no other occurrence, and the full loops whose edges
// are used by nothing else, are removed: the body is duplicated in place so that the marked
// domains and their neighbourhood are new cells, then each marked domain leaves its face; the
// end vertex of a removed loop stays in its face as an isolated vertex when it is alone, or when
// it is used elsewhere by cells that share no edge with the face.
void KyrSimplifyOperator::RemoveUselessDomainFull(KyrBody* theBody, KyrCellHashTable* merge,
                                                  KyrCellHashTable* remove) {
  KyrVqBody* bodyImpl = theBody ? KyrOrxTopologyImpl::GetImplementVqBody(theBody) : nullptr;
  if (!bodyImpl) KyrSubdBlockThrowInternalError(0x2000d);
  KyrTopData data(GetSoftwareConfiguration(), GetJournal());
  KyrSubdArrayVertexP activated(5);
  bodyImpl->ActivateVerticesInFace(activated);
  KyrVqSmartBodyDuplicator* duplicator = nullptr;
  std::vector<KyrVqDomain*> marked;
  struct SurfacePoint {
    KyrSurface* surface;
    KyrSurParam param;
  };
  std::vector<KyrVqVertex*> ends;
  std::vector<KyrVqFace*> endFaces;
  std::vector<std::vector<SurfacePoint>> records;
  bool created = false;
  auto takeOut = [&](KyrVqCell* cell) {
    KyrCell* itf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    if (!itf) return;
    if (merge && merge->Locate(itf)) merge->Remove(itf);
    if (remove && remove->Locate(itf)) remove->Remove(itf);
  };
  auto recordEnd = [&](KyrVqVertex* vertex, KyrVqFace* face) -> std::size_t {
    for (std::size_t k = 0; k < ends.size(); ++k)
      if (ends[k] == vertex) return k;
    ends.push_back(vertex);
    endFaces.push_back(face);
    records.emplace_back();
    return ends.size() - 1;
  };
  try {
    // 2. The marking.
    KyrListPtrOf<KyrVqShell> shells;
    CollectShells(bodyImpl, shells);
    for (int s = 1; s <= shells.Size(); ++s) {
      KyrVqShell* shell = shells[s];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      ForEachShellFace(shell, [&](KyrVqFace* face) {
        ForEachLocatedDomain(face->GetDomains(), [&](KyrVqDomain* domain, short location) {
          if (!domain) return;
          if (KyrVqVertexInFace* inFace = domain->CastToVertexInFace()) {
            KyrVqCell* held = inFace->GetCellImpl(1);
            KyrVqVertex* vertex = held ? held->CastToVertex() : nullptr;
            if (vertex && vertex->GetSubdVerticesCount() == 1) {
              marked.push_back(inFace);
              vertex->SetTouched(true);
            }
          } else if (KyrVqLoop* loop = domain->CastToLoop()) {
            if (location != 2 || !UsesOnlyItself(loop)) return;
            KyrVqEdge* first = FirstEdgeOf(loop);
            if (!first) KyrSubdBlockThrowInternalError(0x2000d);
            marked.push_back(loop);
            KyrVqVertex *a = nullptr, *b = nullptr;
            first->GetVerticesImpl(&a, &b);
            if (a) a->SetTouched(true);
            if (b) b->SetTouched(true);
          }
        });
      });
    }
    // 3.-4. The duplication in place; the tables follow the images.
    if (!marked.empty()) {
      duplicator = new KyrVqSmartBodyDuplicator(GetFactory(), bodyImpl, bodyImpl, data);
      duplicator->SetFullDuplication(1);
      duplicator->SetActivationVIF(true);
      duplicator->Run();
      for (KyrCellHashTable* table : {merge, remove}) {
        if (!table) continue;
        std::vector<KyrCell*> cells;
        for (int i = 0; i < table->Size(); ++i) cells.push_back(table->Get(i));
        table->RemoveAll();
        for (KyrCell* cell : cells) table->Insert(duplicator->GetDuplicatedCell(cell));
      }
      // 5. The marked domains leave their faces.
      for (KyrVqDomain* domain : marked) {
        KyrVqTopology* image = duplicator->FindNext(domain);
        KyrVqDomain* copy = image ? image->CastToDomain() : nullptr;
        if (!copy) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqCell* owner = copy->GetExclusiveOwningCell();
        KyrVqFace* face = owner ? owner->CastToFace() : nullptr;
        if (!face) KyrSubdBlockThrowInternalError(0x2000d);
        if (KyrVqVertexInFace* inFace = copy->CastToVertexInFace()) {
          KyrVqCell* held = inFace->GetCellImpl(1);
          KyrVqVertex* vertex = held ? held->CastToVertex() : nullptr;
          if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
          takeOut(vertex);
          face->RemoveDomainImpl(inFace, 0);
          continue;
        }
        KyrVqLoop* loop = copy->CastToLoop();
        if (!loop || !FirstEdgeOf(loop)) KyrSubdBlockThrowInternalError(0x2000d);
        // Every edge of the loop goes with it (a loop of several edges leaves none of them in
        // the tables); the ends of each are examined below.
        std::vector<KyrVqEdge*> edges;
        KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, [&](KyrSubdBoundingEdge* bounding) {
          KyrVqEdge* edge = bounding->GetVqEdge();
          if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
          if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
        });
        for (KyrVqEdge* edge : edges) {
          KyrVqVertex *a = nullptr, *b = nullptr;
          edge->GetVerticesImpl(&a, &b);
          const std::size_t ia = a ? recordEnd(a, face) : 0;
          const std::size_t ib = b ? recordEnd(b, face) : 0;
          // The curve on surface of the edge (the last one its curve holds) and the parameters
          // of the edge's ends on it.
          KyrEdgeCurve* curve = edge->GetCurve();
          KyrPCurve* pcurve = nullptr;
          if (curve) {
            KyrEdgeCurveIterator leaves(curve, 1);
            while (KyrCurve* leaf = leaves.Next())
              if (auto* onSurface = dynamic_cast<KyrPCurve*>(leaf)) pcurve = onSurface;
          }
          KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
          edge->GetVerticesPointsOnEdgeCurve(&p, &q);
          if (pcurve && pcurve->GetSurface()) {
            KyrCrvParam t;
            if (a && p && p->GetParam(pcurve, t))
              records[ia].push_back({pcurve->GetSurface(), pcurve->EvalParam(t)});
            if (b && q && q->GetParam(pcurve, t))
              records[ib].push_back({pcurve->GetSurface(), pcurve->EvalParam(t)});
          }
          takeOut(edge);
        }
        face->RemoveDomainImpl(loop, 0);
      }
      // 6.
      bodyImpl->KeepUpwardLinksInsideBoundaries();
      // 7. The end vertices of the removed loops.
      for (std::size_t k = 0; k < ends.size(); ++k) {
        KyrVqVertex* vertex = ends[k];
        KyrVqFace* face = endFaces[k];
        if (!face) KyrSubdBlockThrowInternalError(0x2000d);
        std::unordered_set<const KyrVqEdge*> ofFace, around;
        EdgesOfFace(face, ofFace);
        bool alone = false;
        bool elsewhere = false;
        const int links = vertex->GetNumberOfUpwardLinks(0);
        for (int i = 0; i < links; ++i) {
          KyrVqTopology* upper = nullptr;
          KyrVqLinkType link = KyrVqLinkType::Default();
          vertex->GetUpwardLink(i, upper, link);
          if (!upper) KyrSubdBlockThrowInternalError(0x2000d);
          if (upper->CastToVertexInFace()) {
            if (links == 1) alone = true;
            continue;
          }
          KyrVqEdge* edge = upper->CastToEdge();
          if (!edge) continue;
          const int uses = edge->GetNumberOfUpwardLinks(0);
          for (int u = 0; u < uses; ++u) {
            KyrVqTopology* domain = nullptr;
            KyrVqLinkType useLink = KyrVqLinkType::Default();
            edge->GetUpwardLink(u, domain, useLink);
            if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
            if (KyrVqWire* wire = domain->CastToWire()) {
              elsewhere = true;
              KyrVqEdgeDomainSubdWalks::ForEachEdge(wire, [&](KyrSubdBoundingEdge* bounding) {
                if (KyrVqEdge* e = bounding->GetVqEdge()) around.insert(e);
              });
            } else if (KyrVqLoop* loop = domain->CastToLoop()) {
              KyrVqCell* owner = loop->GetExclusiveOwningCell();
              KyrVqFace* other = owner ? owner->CastToFace() : nullptr;
              if (!other) KyrSubdBlockThrowInternalError(0x2000d);
              EdgesOfFace(other, around);
              if (other != face) elsewhere = true;
            }
          }
        }
        bool shares = false;
        for (const KyrVqEdge* edge : around) shares = shares || ofFace.count(edge) > 0;
        if (!alone && !(elsewhere && !shares)) {
          takeOut(vertex);
          continue;
        }
        // The vertex stays in the face, isolated, at its recorded parameters.
        KyrSurface* surface = face->GetSurface();
        KyrVqVertexInFace* inFace = bodyImpl->CreateVertexInFaceInContainer();
        if (!inFace) KyrSubdBlockThrowInternalError(0x2000d);
        inFace->SetLocation(2);
        KyrPointOnSurface* point = nullptr;
        for (const SurfacePoint& record : records[k])
          if (record.surface == surface) {
            point = GetFactory()->CreatePointOnSurface(surface, record.param);
            break;
          }
        if (point) {
          inFace->SetPointOnSurface(point);
          KyrPoint* own = vertex->GetPoint();
          if (own && dynamic_cast<KyrPointOnSurface*>(own) && !own->IsFrozen())
            vertex->SetPoint(point, 1);
        }
        auto* domainItf = static_cast<KyrDomain*>(inFace->GetInterface());
        face->AddDomain(domainItf, 3);
        face->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
        created = true;
      }
    }
  } catch (...) {
    delete duplicator;
    DissolveActivated(activated);
    throw;
  }
  // 8.
  delete duplicator;
  if (created) DissolveVerticesInFaces(bodyImpl);
  DissolveActivated(activated);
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
    ForEachShellFace(shell, [&](KyrVqFace* face) {
      KyrListPtrKyrIOrxObject deleted;
      DeletedWithFace(face, deleted);
      // The edges that go with the face leave the tables too: a merge must never meet them.
      for (int i = 1; i <= deleted.Size(); ++i) {
        KyrCell* itf = static_cast<KyrCell*>(deleted[i]);
        if (merge) merge->Remove(itf);
        if (remove) remove->Remove(itf);
      }
      if (journal) journal->ReportDeletion(deleted);
    });
    // Out of its volume first, so that the volume keeps no link to it, then out of the model.
    volumes[s]->RemoveDomainImpl(shell, 0);
    GetFactory()->Remove(shell);
  }
}
