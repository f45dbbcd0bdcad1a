// The steps of the homogenisation of a face's cuttings that make them agree with the edges along
// the face's boundary and with its coupling merged curves.

#include <algorithm>

#include "KyrEdge.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdTouchingAlong.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_Posage_HomogenizeCuttings";

// The level from which only the cuttings with a side of material are tried against the
// boundary: its override when one is set, else its exported constant. Read once per process.
int NoHomogenizeOnCLEThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_NoHomogenizeOnCLE");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_NoHomogenizeOnCLE;
  });
}

// The list of `lists` that holds the model edge of `edge`, with its 1-based position; null and
// 0 when no list holds it or there are no lists.
KyrListPtrKyrEdge* ListOf(KyrListPtrListPOfKyrEdge* lists, KyrSubdEdge* edge, int& position) {
  position = 0;
  if (!lists || lists->Size() == 0) return nullptr;
  auto* cell = dynamic_cast<KyrEdge*>(edge->GetClassItf());
  if (!cell) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= lists->Size(); ++i) {
    KyrListPtrKyrEdge* list = (*lists)[i];
    if (!list) KyrSubdBlockThrowInternalError();
    position = list->Locate(cell, 1);
    if (position > 0) return list;
  }
  position = 0;
  return nullptr;
}

void AppendModelEdge(KyrListPtrKyrEdge* list, KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  auto* cell = dynamic_cast<KyrEdge*>(occurrence->GetClassItf());
  if (!cell) KyrSubdBlockThrowInternalError();
  list->Append(cell);
}

KyrSubdBoundingBoxUV* UVBoxOfEdge(KyrSubdEdge* edge) {
  KyrSubdBoundingBox* box = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
  if (!uv) KyrSubdBlockThrowInternalError();
  return uv;
}

template <class Array>
bool HoldsAll(Array& held, Array& fresh) {
  if (held.GetCount() == 0 || held.GetCount() != fresh.GetCount()) return false;
  for (int i = 0; i < held.GetCount(); ++i) {
    if (!held[i]) KyrSubdBlockThrowInternalError();
    if (fresh.Find(held[i]) < 0) return false;
  }
  return true;
}

template <class Array>
void DropDegenerated(Array& edges) {
  for (int i = 0; i < edges.GetCount();) {
    const KyrSubdStatus status = edges[i]->EliminateDegeneratedEdge();
    if (status == KyrSubdStatusReplaced)
      edges.RemoveByIndex(i);
    else if (status == KyrSubdStatusKept)
      ++i;
    else
      KyrSubdBlockThrowInternalError();
  }
}

// The tangency of a cutting with a boundary edge at their common vertex, the distance mode on:
// 0 or 1 asks for the split; -1 comes with the edge that ends in a dead end there (or none).
int TangencyOf(KyrSubdEdge* edge, KyrSubdIntersectionEdge* cutting, KyrSubdParameters* parameters,
               KyrSubdEdge*& named) {
  named = nullptr;
  const KyrSubdBoolean cuttingEdgeTest =
      parameters ? parameters->_TangencyCuttingEdgeTest : KyrSubdBooleanTrue;
  return edge->IsTangentTo(cutting, cuttingEdgeTest, KyrSubdBooleanTrue, &named);
}

// Whether a cutting in a dead end at the boundary stays: in a union or a difference, the line
// along which the other operand touches the face parts no material, yet both operands' faces
// bound the result there and must share it (two holes side by side whose bottoms lie on one
// plane touch along a line whose ends have no other cutting). It is left to the decomposition
// graph, which keeps such a dead end by the same reading.
bool StaysWhereOperandsTouch(KyrSubdFace* face, KyrSubdIntersectionEdge* cutting,
                             KyrSubdParameters* parameters) {
  const int kind = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  if ((kind != 1 && kind != 2) || face->IsFS() != KyrSubdBooleanTrue) return false;
  return KyrSubdTouchesAlongEdges(face, {cutting}, kind == 2);
}

// A cutting that ends in a dead end along the boundary lets its twin go and is destroyed.
void ReleaseCuttingOnDeadEnd(KyrSubdIntersectionEdge* cutting) {
  KyrSubdArrayVqEdgeP touched(3);
  if (cutting->ReleaseInter(&touched) != KyrSubdStatusReplaced) return;
  cutting->Destroy(nullptr);
  KyrSubdOccurence* dropped = cutting;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
  for (int k = 0; k < touched.GetCount(); ++k) {
    if (!touched[k]) KyrSubdBlockThrowInternalError();
    touched[k]->CalculateTouched();
  }
}

KyrVqVertex* ModelVertexOfEnd(KyrSubdBoundingVertex* vertex) {
  auto* model = vertex ? dynamic_cast<KyrVqVertex*>(vertex->GetClass()) : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// A piece whose ends collapsed onto one another after the absorption is repaired: when it and a
// flattened piece beside it both degenerate within twice the larger of the resolution and the
// gaps of its end vertices, the two end vertices are merged.
bool RepairCollapse(KyrSubdEdge* piece, KyrSubdArrayOccurenceP& others, double resolution,
                    bool checkCollected) {
  for (int k = 0; k < others.GetCount(); ++k) {
    KyrSubdOccurence* other = others[k];
    if (!other || (checkCollected && !KyrSubdOccurence::IsLive(other)))
      KyrSubdBlockThrowInternalError();
    KyrSubdEdge* beside = other->CastToEdge();
    if (!beside || piece->DetectLogicalFlatten(beside) != KyrSubdBooleanTrue) continue;
    KyrVqVertex* v1 = ModelVertexOfEnd(piece->GetStart());
    KyrVqVertex* v2 = ModelVertexOfEnd(piece->GetEnd());
    if (v1 == v2) return true;
    const double tolerance = 2 * std::max({resolution, v1->ComputeGap(), v2->ComputeGap()});
    if (piece->EliminateDegeneratedEdge(tolerance) == KyrSubdStatusReplaced &&
        beside->EliminateDegeneratedEdge(tolerance) == KyrSubdStatusReplaced) {
      v1->Merge(v2, nullptr);
      return true;
    }
  }
  return false;
}

KyrVqCell* ModelOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* model = occurrence ? occurrence->GetClass() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

void AddBoundaryPiece(KyrSubdOccurence* piece, KyrSubdArrayEdgeP& into) {
  KyrSubdEdge* edge = piece ? piece->CastToEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  into.Add(edge);
}

void AddCuttingPiece(KyrSubdOccurence* piece, KyrSubdArrayIntersectionEdgeP& into) {
  KyrSubdIntersectionEdge* edge = piece ? piece->CastToIntersectionEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  into.Add(edge);
}

// Splits the boundary edge and the cutting at their mutual intersection: FALSE when the
// intersection is not valid. Pieces of one model edge on both sides are one edge (the boundary's
// absorbs the cutting's); what is left comes back through the new arrays.
bool SplitWithBoundary(KyrSubdFace* face, KyrSubdEdge* edge, KyrSubdIntersectionEdge* cutting,
                       KyrListPtrListPOfKyrEdge* lists, double resolution,
                       KyrSubdArrayEdgeP& newBoundary, KyrSubdArrayIntersectionEdgeP& newCuttings) {
  ModelOf(edge);
  ModelOf(cutting);
  KyrSubdArrayOccurenceP edgePieces(1);
  KyrSubdArrayOccurenceP cuttingPieces(1);
  KyrSubdStatus status = KyrSubdStatusError;
  int position = 0;
  KyrListPtrKyrEdge* list = ListOf(lists, edge, position);
  KyrSubdOccurence* other = cutting;
  const KyrSubdBoolean answer = edge->Homogenize(&other, &status, &edgePieces, &cuttingPieces, 0);
  if (answer == KyrSubdBooleanFalse) return false;
  if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  bool matched = false;
  for (int k = 0; k < edgePieces.GetCount();) {
    KyrSubdOccurence* x = edgePieces[k];
    if (!KyrSubdOccurence::IsLive(x)) KyrSubdBlockThrowInternalError();
    KyrVqCell* model = ModelOf(x);
    int found = -1;
    for (int y = 0; y < cuttingPieces.GetCount() && found < 0; ++y)
      if (ModelOf(cuttingPieces[y]) == model) found = y;
    if (found < 0) {
      ++k;
      continue;
    }
    matched = true;
    KyrSubdOccurence* y = cuttingPieces[found];
    cuttingPieces.RemoveByIndex(found);
    edgePieces.RemoveByIndex(k);
    KyrSubdEdge* kept = x->CastToEdge();
    KyrSubdEdge* absorbed = y->CastToEdge();
    if (!kept || !absorbed) KyrSubdBlockThrowInternalError();
    (void)face;
    kept->AbsorbHomogenizedCutting(0, absorbed);
    if (!RepairCollapse(kept, edgePieces, resolution, false))
      RepairCollapse(kept, cuttingPieces, resolution, true);
  }
  if (list) {
    if (edgePieces.GetCount() == 0 || position < 1) KyrSubdBlockThrowInternalError();
    list->RemovePosition(position);
    for (int k = 0; k < edgePieces.GetCount(); ++k) AppendModelEdge(list, edgePieces[k]);
  }
  if (status == KyrSubdStatusReplaced) {
    edge->Isolate();
    KyrSubdOccurence* collected = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  const int n1 = edgePieces.GetCount();
  const int n2 = cuttingPieces.GetCount();
  if (matched || (n1 >= 2 && n2 >= 2)) {
    for (int k = 0; k < n1; ++k) AddBoundaryPiece(edgePieces[k], newBoundary);
    for (int k = 0; k < n2; ++k) AddCuttingPiece(cuttingPieces[k], newCuttings);
  } else if (n1 >= 1 && n2 >= 1) {
    if (n1 == 1)
      AddBoundaryPiece(edge, newBoundary);
    else
      for (int k = 0; k < n1; ++k) AddBoundaryPiece(edgePieces[k], newBoundary);
    if (n2 == 1)
      AddCuttingPiece(cutting, newCuttings);
    else
      for (int k = 0; k < n2; ++k) AddCuttingPiece(cuttingPieces[k], newCuttings);
  }
  return true;
}

}  // namespace

void KyrSubdFace::GetBoundaryCuttings(KyrSubdFace* face, KyrSubdArrayEdgeP& edges) {
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdFaceWalk::ForEachBoundaryEdge(face->_FaceDomains, [&](KyrSubdBoundingEdge* bounding) {
    const int n = bounding->GetIsoDimContentsCount();
    KyrSubdArrayOccurenceP* contents = n > 0 ? bounding->GetIsoDimContents() : nullptr;
    for (int i = 0; i < n; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* lying = content->CastToEdge();
      if (!lying) continue;
      if (CuttingModelVertex(lying->GetStart()) == CuttingModelVertex(lying->GetEnd())) continue;
      KyrSubdEdge* chosen = lying->GetConfusedEdge() ? lying->GetConfusedEdge() : lying;
      if (chosen != lying && chosen->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      edges.Add(chosen);
    }
    return false;
  });
}

// Pass after pass, each cutting is absorbed by a boundary edge onto which it is flattened, or
// split with the boundary edges it crosses; the pieces come back in the next pass, which ends
// the work when it brings nothing new or repeats the previous pass exactly.
void KyrSubdFace::HomogenizeOnConfusionLimits(KyrSubdFace* face,
                                              KyrSubdArrayIntersectionEdgeP* edges,
                                              KyrListPtrListPOfKyrEdge* lists) {
  if (!edges) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int level = CuttingStepsLevel(parameters, kLevelName);
  const double resolution = GetFactoryResolution();
  KyrSubdArrayEdgeP boundary(4), newBoundary(4), heldBoundary(4);
  KyrSubdArrayIntersectionEdgeP newCuttings(4), heldCuttings(4);
  GetBoundaryCuttings(face, boundary);
  if (boundary.GetCount() == 0) return;
  for (bool first = true;; first = false) {
    if (!first) {
      const bool repeated =
          HoldsAll(heldBoundary, newBoundary) || HoldsAll(heldCuttings, newCuttings);
      if (repeated) {
        if (level < KyrOrxVersionLevel_Sweep_CompatibleOnBorder) KyrSubdBlockThrowInternalError();
        return;
      }
      heldBoundary.Reset();
      heldCuttings.Reset();
      boundary.Concat(newBoundary);
      heldBoundary.Concat(newBoundary);
      edges->Concat(newCuttings);
      heldCuttings.Concat(newCuttings);
      newBoundary.Reset();
      newCuttings.Reset();
      DropDegenerated(boundary);
      DropDegenerated(*edges);
    }

    // A cutting flattened onto a boundary edge is absorbed by it.
    for (int i = 0; i < edges->GetCount();) {
      KyrSubdIntersectionEdge* cutting = (*edges)[i];
      bool absorbed = false;
      for (int j = 0; j < boundary.GetCount() && !absorbed; ++j) {
        KyrSubdEdge* edge = boundary[j];
        if (!edge) KyrSubdBlockThrowInternalError();
        if (edge->DetectLogicalFlatten(cutting) != KyrSubdBooleanTrue) continue;
        KyrVqEdge* cuttingModel = CuttingModelEdge(cutting);
        if (CuttingModelEdge(edge) != cuttingModel) {
          int position = 0;
          KyrListPtrKyrEdge* list = ListOf(lists, cutting, position);
          KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
          if (!edge->GeometricalFlatten(cutting, KyrSubdBooleanFalse, diagnostic, nullptr))
            continue;
          if (list) {
            list->RemovePosition(position);
            AppendModelEdge(list, edge);
          }
        }
        if (level < KyrOrxVersionLevel_Boolean_AbsorbAndRemoveInter)
          edge->AbsorbHomogenizedCutting(0, cutting);
        else
          edge->AbsorbHomogenizedCuttingAndRemoveInter(face, cutting);
        edges->RemoveByIndex(i);
        absorbed = true;
      }
      if (!absorbed) ++i;
    }

    // The other cuttings are split with the boundary edges they meet.
    for (int i = 0; i < edges->GetCount();) {
      KyrSubdIntersectionEdge* cutting = (*edges)[i];
      if (!IsLive(cutting)) KyrSubdBlockThrowInternalError();
      const KyrSubdBoolean material = cutting->RetrieveOriVsMaterial();
      const bool tried = material == KyrSubdBooleanTrue || material == KyrSubdBooleanFalse ||
                         level < NoHomogenizeOnCLEThreshold();
      if (!tried || boundary.GetCount() == 0) {
        ++i;
        continue;
      }
      bool cuttingLeft = false;
      for (int j = 0; j < boundary.GetCount() && !cuttingLeft;) {
        KyrSubdEdge* edge = boundary[j];
        if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionEdge* limited = edge->CastToIntersectionEdge();
        if ((limited && limited->SharesLimitFace(cutting) != KyrSubdBooleanFalse) ||
            edge->DetectLogicalFlatten(cutting) != KyrSubdBooleanFalse ||
            UVBoxOfEdge(edge)->IsIntersecting(UVBoxOfEdge(cutting)) != KyrSubdBooleanTrue) {
          ++j;
          continue;
        }
        KyrSubdEdge* named = nullptr;
        const int tangency = TangencyOf(edge, cutting, parameters, named);
        if (tangency == -1) {
          if (!named) {
            ++j;
            continue;
          }
          if (named == cutting && StaysWhereOperandsTouch(face, cutting, parameters)) {
            ++j;
            continue;
          }
          if (named == cutting) {
            edges->RemoveByIndex(i);
            ReleaseCuttingOnDeadEnd(cutting);
            cuttingLeft = true;
            break;
          }
          if (named != edge) KyrSubdBlockThrowInternalError();
          KyrSubdOccurence* holder = edge->RetrieveContainer();
          const bool splitAnyway =
              level >= KyrOrxVersionLevel_Boolean_HomogenizeCuttingsWithBordersOnDeadEnd &&
              holder && holder->GetIsoDimContentsCount() > 1;
          if (!splitAnyway) {
            boundary.RemoveByIndex(j);
            continue;
          }
        } else if (tangency != 0 && tangency != 1) {
          KyrSubdBlockThrowInternalError();
        }
        if (!SplitWithBoundary(face, edge, cutting, lists, resolution, newBoundary, newCuttings)) {
          ++j;
          continue;
        }
        boundary.RemoveByIndex(j);
        edges->RemoveByIndex(i);
        cuttingLeft = true;
      }
      if (!cuttingLeft) ++i;
    }
    if (newBoundary.GetCount() == 0 && newCuttings.GetCount() == 0) return;
  }
}

// The cuttings leaving `first` (towards anything but `second`) and those joining the two.
void KyrSubdFace::GetCuttingsAtVertex(KyrSubdFace* face, KyrVqVertex* first, KyrVqVertex* second,
                                      KyrSubdArrayIntersectionEdgeP* between,
                                      KyrSubdArrayIntersectionEdgeP* out) {
  if (!face || !first || !between || !out) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents();
  if (!contents) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < face->GetLowerDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = content->CastToIntersectionEdge();
    if (!edge || edge->GetIsCouplingMergedCrv() != KyrSubdBooleanFalse) continue;
    KyrVqVertex* a = CuttingModelVertex(edge->GetStart());
    KyrVqVertex* b = CuttingModelVertex(edge->GetEnd());
    if (a == b) continue;
    const bool joins = (a == first && b == second) || (b == first && a == second);
    if (joins) {
      between->FindOrAdd(edge);
    } else if (a == first || b == first) {
      out->Add(edge);
    }
  }
}
