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
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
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
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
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

void KyrBooleanFaceEqualityManager::RepairAfterIntersection(KyrSubdArrayOccurenceP& occurrences,
                                                            KyrSubdMultiVolume* first,
                                                            KyrSubdMultiVolume* second) {
  if (!sharedCells_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = CachedLevel();
  // 1. Intersection vertices moved onto the cell their intersection data names.
  if (level >= KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers) {
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrence->CastToIntersectionVertex() || occurrence->CastToIntersectionEdge() ||
          occurrence->CastToConfusedFace())
        KYR_NOT_YET_BUILT(
            "KyrBooleanFaceEqualityManager::RepairAfterIntersection (step 1: intersection "
            "vertices moved onto their cells)");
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
  // 4 and 7. Every compatible shared edge has its twin data gathered for removal and its
  // confused edges judged, those of intersection edges of other model edges deciding
  // incompatibility or being moved onto it. Step 7 works only on edges that step 4 went over, so
  // the one marker stands for both: it is met as soon as one shared edge is still compatible,
  // whatever its confusion ring holds, since the gathering is owed for every such edge.
  for (int i = 0; i < nbSharedEdges; ++i) {
    KyrVqEdge* edge = sharedEdgeAt(i);
    if (incompatibleCells_->Locate(edge->GetInterface())) continue;
    KYR_NOT_YET_BUILT(
        "KyrBooleanFaceEqualityManager::RepairAfterIntersection (steps 4, 7: edges confused "
        "with a shared edge)");
  }
  // 5 and 6. The twins of the engine bounding vertices of every shared vertex are walked, and the
  // model vertices of those that step 5 keeps are merged into it by step 6, which works only on
  // shared vertices step 5 went over: the marker is met as soon as there is one shared vertex.
  for (int i = 0; sharedVertices_ && i < sharedVertices_->Size(); ++i) {
    if (!KyrOrxTopologyImpl::GetImplementVqVertex(static_cast<KyrCell*>(sharedVertices_->Get(i))))
      KyrSubdBlockThrowInternalError(0x2000d);
    KYR_NOT_YET_BUILT(
        "KyrBooleanFaceEqualityManager::RepairAfterIntersection (steps 5-6: intersection "
        "vertices at shared vertices)");
  }
  // 8. Nothing was gathered for removal by the steps above.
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
