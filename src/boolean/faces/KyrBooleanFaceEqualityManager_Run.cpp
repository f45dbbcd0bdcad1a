// The face equality manager during and after the run: the shared faces put back by operation,
// the preparations of a smart duplication, the following of a duplication, the repair after the
// intersection, the marks on shared cells, the kept skins, the deletion report, and the shared
// edges of a shell.

#include <algorithm>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

namespace {

KyrDomain* PublicDomain(KyrVqDomain* domain) {
  return domain ? static_cast<KyrDomain*>(domain->GetInterface()) : nullptr;
}

// Adds the shared public face `face` to the public working shell `shell` with `orientation`.
void AddToShell(KyrCell* face, KyrDomain* shell, short orientation) {
  KyrVqShell* target = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
  if (!target || !cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  target->AddCellImpl(cell, orientation);
}

}  // namespace

// ---- Shared faces put back ---------------------------------------------------------------

void KyrBooleanFaceEqualityManager::AddSharedFacesToShell(KyrVqShell* shell,
                                                          KyrSubdOperation operation) {
  if (!shell || !records_ || !sharedFaces_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrDomain* publicShell = PublicDomain(shell);
  for (int i = 0; i < sharedFaces_->Size(); ++i) {
    auto* face = static_cast<KyrCell*>(sharedFaces_->Get(i));
    KyrSubdSharedFaceRecord* record = GetRecord(face);
    if (!record || !record->HoldsShell(publicShell)) continue;
    KyrDomain* shells[3] = {nullptr, nullptr, nullptr};
    short orientations[3] = {2, 2, 2};
    short operands[3] = {0, 0, 0};
    const int size = record->Size();
    for (int e = 0; e < size && e < 3; ++e)
      record->GetEntry(e + 1, &shells[e], &orientations[e], &operands[e]);
    int added = -1;  // the entry whose shell takes the face back, -1 for none
    if (size == 2) {
      if (operands[0] != 1 || operands[1] != 2) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      const bool same = orientations[0] == orientations[1];
      if (((operation == KyrSubdOperationIntersection || operation == KyrSubdOperationUnion) &&
           same) ||
          (operation == KyrSubdOperationDifference && !same))
        added = 0;
    } else if (size == 3) {
      if (!shells[0] || !shells[1] || !shells[2]) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (operands[0] == 1 && operands[1] == 1) {
        if (operation == KyrSubdOperationIntersection || operation == KyrSubdOperationDifference)
          added = 2;
      } else if (operands[1] == 2 && operands[2] == 2) {
        if (operation == KyrSubdOperationIntersection) added = 0;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
    }
    if (added < 0) continue;
    AddToShell(face, shells[added], orientations[added]);
    insertedSharedFaces_->Insert(face);
  }
}

KyrSubdBoolean KyrBooleanFaceEqualityManager::HasInsertedSharedFaces() const {
  return insertedSharedFaces_ && insertedSharedFaces_->Size() > 0 ? KyrSubdBooleanTrue
                                                                  : KyrSubdBooleanFalse;
}

// ---- Preparations of a smart duplication -------------------------------------------------

void KyrBooleanFaceEqualityManager::TouchLoopsOfIncompatibleFaces(int value) {
  if (!sharedFaces_ || !incompatibleCells_) return;
  for (int i = 0; i < sharedFaces_->Size(); ++i) {
    KyrVqCell* face =
        KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrCell*>(sharedFaces_->Get(i)));
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListPtrKyrCell bounding;
    face->GetAllCells(bounding, -1);
    bool incompatible = false;
    for (int c = 1; c <= bounding.Size() && !incompatible; ++c)
      incompatible = incompatibleCells_->Locate(bounding[c]) != nullptr;
    if (!incompatible) continue;
    for (int l = 1; l <= face->GetNbDomains(); ++l) {
      if (KyrVqDomain* loop = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(l)))
        loop->SetTouched(value != 0);
    }
  }
}

void KyrBooleanFaceEqualityManager::FreezeChangedShells() {
  if (!changedShells_) return;
  for (int i = 0; i < changedShells_->Size(); ++i) {
    if (KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(
            static_cast<KyrDomain*>(changedShells_->Get(i))))
      shell->SetStateBits(KyrOrxObject::kFrozen1);
  }
}

void KyrBooleanFaceEqualityManager::TouchChangedShells(int value) {
  if (!changedShells_) return;
  for (int i = 0; i < changedShells_->Size(); ++i) {
    if (KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(
            static_cast<KyrDomain*>(changedShells_->Get(i))))
      shell->SetTouched(value != 0);
  }
}

// ---- Following a duplication -------------------------------------------------------------

void KyrBooleanFaceEqualityManager::FollowDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  if (!duplicator || !sharedCells_ || !sharedFaces_ || !records_ || !insertedSharedFaces_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // 2. The records follow their faces' duplicates and the shells' duplicates.
  for (int i = 0; i < sharedFaces_->Size(); ++i) {
    auto* face = static_cast<KyrCell*>(sharedFaces_->Get(i));
    KyrCell* duplicate = duplicator->GetDuplicatedCell(face);
    if (!duplicate) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrSubdSharedFaceRecord* record = GetRecord(face);
    if (record) {
      for (int e = 1; e <= record->Size(); ++e) {
        KyrDomain* shell = nullptr;
        record->GetEntry(e, &shell, nullptr, nullptr);
        KyrDomain* image = shell ? duplicator->GetDuplicatedDomain(shell) : nullptr;
        if (image && image != shell) record->ReplaceShell(e, image);
      }
    }
    if (duplicate == face) continue;
    if (record) {
      records_->Remove(face);
      records_->Insert(duplicate, record);
    }
    if (insertedSharedFaces_->Remove(face)) insertedSharedFaces_->Insert(duplicate);
  }
  // 3. The shared cells.
  KyrAdaptiveHashTable followed(sharedCells_->Size());
  for (int i = 0; i < sharedCells_->Size(); ++i) {
    auto* cell = static_cast<KyrCell*>(sharedCells_->Get(i));
    KyrCell* duplicate = duplicator->GetDuplicatedCell(cell);
    followed.Insert(duplicate ? duplicate : cell);
  }
  *sharedCells_ = followed;
  // 4. The sort again; the shared edges keep what they had and gain what they lack.
  sharedFaces_->RemoveAll();
  boundaryEdges_->RemoveAll();
  sharedVertices_->RemoveAll();
  SortSharedCells();
}

// ---- Repair after the intersection -------------------------------------------------------

namespace {

// The model vertex an engine occurrence stands for, null when it stands for none.
KyrVqVertex* ModelVertexOf(KyrVqCell* cell) { return cell ? cell->CastToVertex() : nullptr; }

// Appends `vertex` to `vertices` once.
void AddOnce(std::vector<KyrVqVertex*>& vertices, KyrVqVertex* vertex) {
  if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
    vertices.push_back(vertex);
}

// The end vertices of the intersection edges linked to the confusion-limit edges of the loops of
// the confused face `face`.
void AddLimitEdgeEnds(KyrSubdConfusedFace* face, std::vector<KyrVqVertex*>& vertices) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
      if (KyrSubdIntersectionEdge* inter = limit ? limit->GetLimit() : nullptr) {
        AddOnce(vertices, ModelVertexOf(inter->GetStartClass()));
        AddOnce(vertices, ModelVertexOf(inter->GetEndClass()));
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

// The bounding vertex named by the edge link of `vertex` on `side`, null when none or dead.
KyrSubdBoundingVertex* LinkedBoundingVertex(KyrSubdIntersectionVertex* vertex, int side) {
  KyrSubdVertex* linked = vertex->GetBoundingLink(side);
  if (!linked || !KyrSubdOccurence::IsLive(linked)) return nullptr;
  return linked->CastToBoundingVertex();
}

// Whether `vertex` has an edge link (a bounding vertex in one of its two bounding links).
bool HasEdgeLink(KyrSubdIntersectionVertex* vertex) {
  return LinkedBoundingVertex(vertex, 1) || LinkedBoundingVertex(vertex, -1);
}

// The intersection edge a member of an edge curve's confusion ring stands for: the member itself
// when it is one, else the intersection edge flattened onto the confused edge or made as its
// projection; null for any other member.
KyrSubdIntersectionEdge* LinkedIntersectionEdge(KyrSubdEdge* member) {
  if (KyrSubdIntersectionEdge* inter = member->CastToIntersectionEdge()) return inter;
  KyrSubdConfusedEdge* confused = member->CastToConfusedEdge();
  if (!confused) return nullptr;
  if (KyrSubdIntersectionEdge* flattened = confused->GetFlattenedIE()) return flattened;
  return confused->GetProjectionResultEdge();
}

// Appends `occurrence` to `gathered` once.
void GatherOnce(std::vector<KyrSubdOccurence*>& gathered, KyrSubdOccurence* occurrence) {
  if (std::find(gathered.begin(), gathered.end(), occurrence) == gathered.end())
    gathered.push_back(occurrence);
}

}  // namespace

void KyrBooleanFaceEqualityManager::RepairAfterIntersection(KyrSubdArrayOccurenceP& occurrences,
                                                            KyrSubdMultiVolume* first,
                                                            KyrSubdMultiVolume* second) {
  if (!sharedCells_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = CachedLevel();
  // 1. Intersection vertices on the cell their intersection data name. The records that name
  // the cell an intersection vertex stands on are its container and the container dimension,
  // both set by the intersection that made it (the bounding vertex, edge or face occurrence it
  // lies on); the point-on-face record names the other operand's face, where the twin vertex
  // lies, and the edge links name the bounding vertices the cut made, so neither names a cell
  // of the vertex itself. Every vertex of the model vertices concerned thus stands on the one
  // cell its data name, and none is moved; two records naming cells of different dimensions
  // are the internal error.
  if (level >= KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers) {
    std::vector<KyrVqVertex*> concerned;
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
        AddOnce(concerned, vertex->GetVqVertex());
      } else if (KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge()) {
        AddOnce(concerned, ModelVertexOf(edge->GetStartClass()));
        AddOnce(concerned, ModelVertexOf(edge->GetEndClass()));
      } else if (KyrSubdConfusedFace* face = occurrence->CastToConfusedFace()) {
        AddLimitEdgeEnds(face, concerned);
      }
    }
    for (KyrVqVertex* model : concerned) {
      KyrSubdArrayMemVertexP engine;
      model->GetCopySubdVertices(engine);
      for (int k = 0; k < engine.GetCount(); ++k) {
        KyrSubdVertex* occurrence = engine[k];
        if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdIntersectionVertex* vertex =
            KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToIntersectionVertex() : nullptr;
        KyrSubdOccurence* cell = vertex ? vertex->GetContainer() : nullptr;
        if (!cell || !KyrSubdOccurence::IsLive(cell)) continue;
        if (cell->GetDimension() != vertex->GetContainerDimension())
          KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
  }
  // The engine edge curves of a shared edge and the edges confused with each of them.
  auto eachConfusedEdge = [](KyrVqEdge* edge, auto&& visit) {
    KyrSubdArrayMemEdgeP engineEdges;
    edge->GetCopySubdEdges(engineEdges);
    for (int k = 0; k < engineEdges.GetCount(); ++k) {
      KyrSubdEdge* curve = engineEdges[k];
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      if (!curve->CastToEdgeCurve()) continue;
      int guard = 0;
      for (KyrSubdEdge* confused = curve->GetConfusedEdge(); confused && confused != curve;
           confused = confused->GetConfusedEdge()) {
        if (++guard > 10000) KyrSubdBlockThrowInternalError(0x2000d);
        visit(curve, confused);
      }
    }
  };
  auto sharedEdgeAt = [&](int i) {
    KyrVqEdge* edge =
        KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrCell*>(sharedEdges_->Get(i)));
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    return edge;
  };
  const int nbSharedEdges = sharedEdges_ ? sharedEdges_->Size() : 0;
  // 2. Intersection edges of another model edge confused with a shared edge are intersections
  // of an operand with itself: they are destroyed and leave the occurrence array. They are
  // gathered first, since destroying one unlinks it from the confusion ring being walked.
  if (level >= KyrOrxVersionLevel_BFE_DetectAutoIntersections) {
    for (int i = 0; i < nbSharedEdges; ++i) {
      KyrVqEdge* edge = sharedEdgeAt(i);
      std::vector<KyrSubdIntersectionEdge*> autoIntersections;
      eachConfusedEdge(edge, [&](KyrSubdEdge*, KyrSubdEdge* confused) {
        KyrSubdIntersectionEdge* inter = confused->CastToIntersectionEdge();
        if (inter && inter->GetVqEdge() != edge &&
            std::find(autoIntersections.begin(), autoIntersections.end(), inter) ==
                autoIntersections.end())
          autoIntersections.push_back(inter);
      });
      for (KyrSubdIntersectionEdge* inter : autoIntersections) {
        while (occurrences.Remove(inter) >= 0) {
        }
        inter->Destroy(nullptr);
        KyrSubdOccurence* collected = inter;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
    }
  }
  // 3. A shared edge whose edge curve carries an intersection vertex holding a confusion-limit
  // vertex in a corner is incompatible, with its two end vertices.
  auto markIncompatible = [&](KyrVqEdge* edge) {
    incompatibleCells_->Insert(edge->GetInterface());
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (start) incompatibleCells_->Insert(start->GetInterface());
    if (end) incompatibleCells_->Insert(end->GetInterface());
  };
  auto isIncompatible = [&](KyrVqCell* cell) {
    return cell && incompatibleCells_->Locate(cell->GetInterface()) != nullptr;
  };
  if (level >= KyrOrxVersionLevel_BFE_IncompGeoDueTo_IVsLinkedToCLVs) {
    for (int i = 0; i < nbSharedEdges; ++i) {
      KyrVqEdge* edge = sharedEdgeAt(i);
      KyrSubdArrayMemEdgeP engineEdges;
      edge->GetCopySubdEdges(engineEdges);
      bool incompatible = false;
      for (int k = 0; k < engineEdges.GetCount() && !incompatible; ++k) {
        KyrSubdEdge* curve = engineEdges[k];
        if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdArrayOccurenceP* contents =
            curve->CastToEdgeCurve() ? curve->GetLowerDimContents() : nullptr;
        for (int c = 0; contents && c < contents->GetCount() && !incompatible; ++c) {
          KyrSubdOccurence* content = (*contents)[c];
          if (!content) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
          for (int corner = 0; vertex && corner < 4 && !incompatible; ++corner)
            incompatible = vertex->GetSetConfusionLimit(corner) != nullptr;
        }
      }
      if (incompatible) markIncompatible(edge);
    }
  }
  // The occurrences that the repair takes away at its end (step 8): the free intersection
  // vertices (without edge link or corner limit) left along compatible shared edges and at the
  // shared vertices, where the operands meet themselves.
  std::vector<KyrSubdOccurence*> removed;
  auto isFree = [](KyrSubdIntersectionVertex* vertex) {
    return !HasEdgeLink(vertex) && KyrSubdVertexHasConfusionLimit(vertex) != KyrSubdBooleanTrue;
  };
  // 4. Along every compatible shared edge: the free intersection vertices its edge curves carry
  // are gathered for removal, and an edge confused with it that stands for an intersection edge
  // with a confusion limit, made on another model edge lying on another curve, makes it
  // incompatible.
  for (int i = 0; i < nbSharedEdges; ++i) {
    KyrVqEdge* edge = sharedEdgeAt(i);
    if (isIncompatible(edge)) continue;
    KyrSubdArrayMemEdgeP engineEdges;
    edge->GetCopySubdEdges(engineEdges);
    for (int k = 0; k < engineEdges.GetCount(); ++k) {
      KyrSubdEdge* curve = engineEdges[k];
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayOccurenceP* contents =
          curve->CastToEdgeCurve() ? curve->GetLowerDimContents() : nullptr;
      for (int c = 0; contents && c < contents->GetCount(); ++c) {
        KyrSubdOccurence* content = (*contents)[c];
        if (!content) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
        if (vertex && KyrSubdOccurence::IsLive(vertex) && isFree(vertex))
          GatherOnce(removed, vertex);
      }
    }
    bool incompatible = false;
    eachConfusedEdge(edge, [&](KyrSubdEdge*, KyrSubdEdge* confused) {
      KyrSubdIntersectionEdge* inter = LinkedIntersectionEdge(confused);
      KyrVqEdge* other = inter ? inter->GetVqEdge() : nullptr;
      if (other && other != edge && inter->HasConfusionLimit() == KyrSubdBooleanTrue &&
          other->GetCurve() != edge->GetCurve())
        incompatible = true;
    });
    if (incompatible) markIncompatible(edge);
  }
  // 5. The intersection vertices met among the twins of the bounding vertices of every shared
  // vertex: a free one is gathered for removal; another must stand on model edges through the
  // shared vertex (each intersection edge of its edge links made on a model edge that ends
  // there), or the shared vertex is incompatible, from the level of adjacent incompatible edges
  // on (and inside the hot-fix window) with every edge it bounds.
  const int nbSharedVertices = sharedVertices_ ? sharedVertices_->Size() : 0;
  auto sharedVertexAt = [&](int i) {
    KyrVqVertex* vertex =
        KyrOrxTopologyImpl::GetImplementVqVertex(static_cast<KyrCell*>(sharedVertices_->Get(i)));
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    return vertex;
  };
  // The intersection vertices held by the twin data of the bounding vertices of `shared` and of
  // their twins, each once.
  auto twinVerticesOf = [](KyrVqVertex* shared) {
    std::vector<KyrSubdIntersectionVertex*> met;
    auto meet = [&](KyrSubdBoundingVertex* bounding) {
      KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr;
      KyrSubdIntersectionVertex* vertex = data ? data->GetInter() : nullptr;
      if (vertex && KyrSubdOccurence::IsLive(vertex) &&
          std::find(met.begin(), met.end(), vertex) == met.end())
        met.push_back(vertex);
    };
    KyrSubdArrayMemVertexP engine;
    shared->GetCopySubdVertices(engine);
    for (int k = 0; k < engine.GetCount(); ++k) {
      KyrSubdVertex* occurrence = engine[k];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingVertex* bounding =
          KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToBoundingVertex() : nullptr;
      KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr;
      if (!data) continue;
      meet(bounding);
      if (KyrSubdBoundingVertex* twin = data->GetTwin())
        if (KyrSubdOccurence::IsLive(twin)) meet(twin);
    }
    return met;
  };
  // The model edges the engine bounding vertices of `vertex` bound.
  auto edgesBoundedBy = [](KyrVqVertex* vertex) {
    std::vector<KyrVqEdge*> edges;
    KyrSubdArrayMemVertexP engine;
    vertex->GetCopySubdVertices(engine);
    for (int k = 0; k < engine.GetCount(); ++k) {
      KyrSubdVertex* occurrence = engine[k];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingVertex* bounding =
          KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToBoundingVertex() : nullptr;
      KyrSubdEdge* carrier = bounding ? bounding->GetEdge() : nullptr;
      KyrVqEdge* model = carrier ? carrier->GetVqEdge() : nullptr;
      if (model && std::find(edges.begin(), edges.end(), model) == edges.end())
        edges.push_back(model);
    }
    return edges;
  };
  auto standsOnEdgesThrough = [](KyrSubdIntersectionVertex* vertex, KyrVqVertex* shared) {
    for (int side : {1, -1}) {
      KyrSubdBoundingVertex* bounding = LinkedBoundingVertex(vertex, side);
      KyrSubdEdge* carrier = bounding ? bounding->GetEdge() : nullptr;
      KyrSubdIntersectionEdge* inter = carrier ? carrier->CastToIntersectionEdge() : nullptr;
      if (!inter) continue;
      KyrVqEdge* model = inter->GetVqEdge();
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      if (model) model->GetVerticesImpl(&start, &end);
      if (start != shared && end != shared) return false;
    }
    return true;
  };
  const bool withAdjacentEdges =
      level >= KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges || InHotFixWindow(level);
  for (int i = 0; i < nbSharedVertices; ++i) {
    KyrVqVertex* shared = sharedVertexAt(i);
    for (KyrSubdIntersectionVertex* vertex : twinVerticesOf(shared)) {
      if (isFree(vertex)) {
        GatherOnce(removed, vertex);
        continue;
      }
      if (standsOnEdgesThrough(vertex, shared)) continue;
      incompatibleCells_->Insert(shared->GetInterface());
      if (withAdjacentEdges)
        for (KyrVqEdge* edge : edgesBoundedBy(shared))
          incompatibleCells_->Insert(edge->GetInterface());
    }
  }
  // 6. At every compatible shared vertex, the model vertex of an intersection vertex met there
  // with an edge link or a corner limit is merged with the shared vertex (the engine's merge of
  // two model vertices: the one that may change absorbs the other, the shared vertex when both
  // may), so that the edges and engine vertices at that point stand on one model vertex.
  for (int i = 0; i < nbSharedVertices; ++i) {
    KyrVqVertex* shared = sharedVertexAt(i);
    if (isIncompatible(shared)) continue;
    for (KyrSubdIntersectionVertex* vertex : twinVerticesOf(shared)) {
      if (isFree(vertex)) continue;
      KyrVqVertex* other = vertex->GetVqVertex();
      if (other && other != shared) KyrSubdMergeVertexCells(shared, other);
    }
  }
  // 7. Along every compatible shared edge whose ends are compatible too, an intersection edge
  // with a confusion limit confused with it and made on another model edge: every engine edge
  // of that model edge moves to the shared edge, and the confusion-limit, intersection and
  // confused edges of the shared edge take it as their class.
  for (int i = 0; i < nbSharedEdges; ++i) {
    KyrVqEdge* edge = sharedEdgeAt(i);
    if (isIncompatible(edge)) continue;
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (isIncompatible(start) || isIncompatible(end)) continue;
    std::vector<KyrVqEdge*> others;
    eachConfusedEdge(edge, [&](KyrSubdEdge*, KyrSubdEdge* confused) {
      KyrSubdIntersectionEdge* inter = LinkedIntersectionEdge(confused);
      KyrVqEdge* other = inter ? inter->GetVqEdge() : nullptr;
      if (other && other != edge && inter->HasConfusionLimit() == KyrSubdBooleanTrue &&
          std::find(others.begin(), others.end(), other) == others.end())
        others.push_back(other);
    });
    if (others.empty()) continue;
    for (KyrVqEdge* other : others) {
      KyrSubdArrayMemEdgeP moved;
      other->GetCopySubdEdges(moved);
      for (int k = 0; k < moved.GetCount(); ++k) {
        if (!moved[k]) KyrSubdBlockThrowInternalError(0x2000d);
        if (KyrSubdOccurence::IsLive(moved[k])) edge->LinkOccurence(moved[k]);
      }
    }
    KyrSubdArrayMemEdgeP engineEdges;
    edge->GetCopySubdEdges(engineEdges);
    for (int k = 0; k < engineEdges.GetCount(); ++k) {
      KyrSubdEdge* engineEdge = engineEdges[k];
      if (!engineEdge) KyrSubdBlockThrowInternalError(0x2000d);
      if (engineEdge->CastToCLE() || engineEdge->CastToIntersectionEdge() ||
          engineEdge->CastToConfusedEdge())
        engineEdge->SetClass(edge);
    }
  }
  // 8. What was gathered leaves the occurrence array and is destroyed.
  for (KyrSubdOccurence* occurrence : removed) {
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    while (occurrences.Remove(occurrence) >= 0) {
    }
    occurrence->Destroy(nullptr);
    KyrSubdOccurence* collected = occurrence;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  // 9. The touched state of the faces of both multi-volumes is computed again.
  KyrSoftwareConfiguration* configuration =
      parameters_ ? parameters_->_SoftwareConfiguration : nullptr;
  if (first) KyrSubdMultiVolume::ResetIsTouchForFaces(configuration, first);
  if (second) KyrSubdMultiVolume::ResetIsTouchForFaces(configuration, second);
  // 10.
  SetReportDoneOnSharedFaceEdges(1);
}

// ---- Marks on the edges of shared faces and on shared cells ------------------------------

void KyrBooleanFaceEqualityManager::SetReportDoneOnSharedFaceEdges(short value) {
  if (!boundaryEdges_) return;
  for (int i = 0; i < boundaryEdges_->Size(); ++i) {
    KyrVqEdge* edge =
        KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrCell*>(boundaryEdges_->Get(i)));
    if (edge) edge->SetReportDone(value);
  }
}

void KyrBooleanFaceEqualityManager::SetIsScarOnSharedFaceEdges(short value) {
  if (!boundaryEdges_) return;
  for (int i = 0; i < boundaryEdges_->Size(); ++i) {
    KyrVqEdge* edge =
        KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrCell*>(boundaryEdges_->Get(i)));
    if (edge) edge->SetIsScar(value);
  }
}

void KyrBooleanFaceEqualityManager::ResetSharedCells() {
  if (!sharedCells_) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < sharedCells_->Size(); ++i) {
    KyrVqCell* cell =
        KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrCell*>(sharedCells_->Get(i)));
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    if (cell->IsTouched()) cell->SetTouched(false);
  }
  if (CachedLevel() < KyrOrxVersionLevel_BFE_ResetTouchedForLoopsOfSharedFaces || !sharedFaces_)
    return;
  for (int i = 0; i < sharedFaces_->Size(); ++i) {
    KyrVqCell* face =
        KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrCell*>(sharedFaces_->Get(i)));
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    for (int l = 1; l <= face->GetNbDomains(); ++l) {
      if (KyrVqDomain* loop = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(l)))
        loop->SetTouched(false);
    }
  }
}

// ---- After the disconnection: kept skins, deletion report --------------------------------

void KyrBooleanFaceEqualityManager::KeepInsertedSharedFaces(KyrAdaptiveHashTable* table) {
  if (!insertedSharedFaces_) return;
  for (int i = 0; i < insertedSharedFaces_->Size(); ++i) {
    auto* face = static_cast<KyrCell*>(insertedSharedFaces_->Get(i));
    if (table && table->Locate(face)) continue;
    KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSubdFaceSurface* engine = vq ? vq->GetSubdFace() : nullptr;
    if (!engine) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrSubdIntersectionSkin* skin = engine->GetShared();
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    // The keep goes into the skin's position too: the positioning that follows leaves a decided
    // position alone and the classification reads it. Left open, the face would be placed
    // against the other operand's working shell, which lacks this very face and is open there,
    // so that the answer would depend on the direction of the ray.
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
    skin->SetPosition(KyrSubdPositionKeep);
    skin->SetAction(KyrSubdPositionKeep);
  }
}

void KyrBooleanFaceEqualityManager::ReportDeletedSharedFaces(KyrOrxJournalList* journal) {
  if (!journal) return;
  KyrListPtrKyrIOrxObject deleted;
  for (int i = 0; sharedFaces_ && i < sharedFaces_->Size(); ++i) {
    auto* face = static_cast<KyrCell*>(sharedFaces_->Get(i));
    if (!insertedSharedFaces_ || !insertedSharedFaces_->Locate(face)) deleted.Append(face);
  }
  journal->ReportDeletion(deleted);
}

// ---- Shared edges of a shell -------------------------------------------------------------

void KyrBooleanFaceEqualityManager::CollectSharedEdgesOfShell(KyrVqShell* shell,
                                                              KyrSubdArrayVqEdgeP* edges,
                                                              KyrCellHashTable* cells) {
  if (!sharedEdges_ || !shell) return;
  for (int i = 0; i < sharedEdges_->Size(); ++i) {
    auto* publicEdge = static_cast<KyrCell*>(sharedEdges_->Get(i));
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(publicEdge);
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrSubdArrayMemEdgeP engineEdges;
    edge->GetCopySubdEdges(engineEdges);
    for (int k = 0; k < engineEdges.GetCount(); ++k) {
      KyrSubdEdge* engineEdge = engineEdges[k];
      if (!engineEdge) KyrSubdBlockThrowInternalError(0x2000d);
      // The face of the engine edge's loop; an edge of a wire has none.
      KyrSubdBoundingEdge* bounding = engineEdge->CastToBoundingEdge();
      KyrSubdBoundingFace* face = bounding ? bounding->RetrieveFace() : nullptr;
      if (!face || !face->GetShared()) continue;
      KyrSubdFaceSurface* surface = face->CastToFaceSurface();
      if (!surface) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrVqShell* left = nullptr;
      KyrVqShell* right = nullptr;
      surface->RetrieveShells(left, right);
      if (left != shell && right != shell) continue;
      if (edges) edges->Add(edge);
      if (cells) cells->Insert(publicEdge);
    }
  }
}
