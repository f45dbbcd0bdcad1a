// The transfer of the lying-on occurrences of a body from the cells that an operator replaced
// to their images, and the points on which the intersection vertices of a vertex rest.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kCaller = "TransfertLyingOn";

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A lying-on occurrence to move: the occurrence, its old container, the target cell, and the
// edge and face of the edge curve involved.
struct Move {
  KyrSubdOccurence* occurrence;
  KyrSubdOccurence* container;
  KyrVqCell* target;
  // Both are filled after the recording, while the old body's links are in place. The edge stays
  // null unless the container is a bounding vertex.
  KyrSubdBoundingEdge* edge = nullptr;
  KyrSubdBoundingFace* face = nullptr;
};

// The face of an edge curve, null when it has none.
KyrSubdBoundingFace* FaceOf(KyrSubdBoundingEdge* edge) {
  return edge ? edge->RetrieveFace() : nullptr;
}

// The two vectors are parallel: the image of a cell stands at the cell's own index. With olds {A,
// B} and images {X, null}, A gives X, while B throws, as does a cell that is not in olds.
KyrVqCell* ImageOf(KyrVqCell* cell, const std::vector<KyrVqCell*>& olds,
                   const std::vector<KyrVqCell*>& images) {
  for (size_t i = 0; i < olds.size(); ++i)
    if (olds[i] == cell) {
      if (!images[i]) KyrSubdBlockThrowInternalError();
      return images[i];
    }
  KyrSubdBlockThrowInternalError();
}

}  // namespace

// Works in passes: it records the occurrences to move, notes the edge and face of each old
// container under the old body's links, then finds the matching container under the new body's
// links and links the occurrence there. Nothing is moved until every occurrence has been recorded.
void KyrTopBooleanOperator::TransfertLyingOn(KyrBody* lying, KyrListPtrKyrCell& oldCells,
                                             KyrBody* oldBody, KyrListPtrKyrCell& images,
                                             KyrBody* newBody) {
  if (!lying || !oldBody || !newBody) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqCell*> olds, targets, borders;
  for (int i = 1; i <= oldCells.Size(); ++i) {
    KyrCell* cell = oldCells[i];
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      // The null entry keeps the later cells at the index of their images.
      olds.push_back(nullptr);
      continue;
    }
    olds.push_back(KyrOrxTopologyImpl::GetImplementVqCell(cell));
  }
  for (int i = 1; i <= images.Size(); ++i)
    targets.push_back(images[i] ? KyrOrxTopologyImpl::GetImplementVqCell(images[i]) : nullptr);
  // Missing images become null and surplus ones are dropped. With three old cells and two images,
  // the third target is null, which throws only if a lying-on occurrence needs that image.
  targets.resize(olds.size(), nullptr);
  auto isOld = [&](KyrVqCell* cell) {
    for (KyrVqCell* old : olds)
      if (old && old == cell) return true;
    return false;
  };
  // Borders are cells under the replaced ones that were not replaced themselves. A cell shared by
  // two old faces may be listed twice, which does no harm since the list is only searched.
  for (KyrVqCell* old : olds) {
    if (!old) continue;
    KyrListPtrKyrCell below;
    old->GetAllCells(below, -1);
    for (int k = 1; k <= below.Size(); ++k) {
      KyrVqCell* cell = below[k] ? KyrOrxTopologyImpl::GetImplementVqCell(below[k]) : nullptr;
      if (cell && !isOld(cell)) borders.push_back(cell);
    }
  }
  auto isBorder = [&](KyrVqCell* cell) {
    for (KyrVqCell* border : borders)
      if (border == cell) return true;
    return false;
  };

  KyrVqBody* lyingBody = KyrOrxTopologyImpl::GetImplementVqBody(lying);
  if (!lyingBody) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrCell cells;
  lyingBody->GetAllCells(cells, -1);
  std::vector<Move> moves;
  // A container on a replaced cell moves to the image of that cell. One on a border keeps its
  // model cell, but still needs another occurrence of it, the one that belongs to the new edges
  // and faces. Containers on other cells are left alone.
  auto record = [&](KyrSubdOccurence* occurrence, KyrSubdOccurence* container) {
    if (!IsLive(container)) KyrSubdBlockThrowInternalError();
    KyrVqCell* model = container->GetClass();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrVqCell* target = nullptr;
    if (isOld(model))
      target = ImageOf(model, olds, targets);
    else if (isBorder(model))
      target = model;
    else
      return;
    if (!target) KyrSubdBlockThrowInternalError();
    moves.push_back(Move{occurrence, container, target});
  };
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!cell) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP occurrences(4);
    const int dimension = cell->GetDimension();
    // The lying body may hold only vertices and edges; a cell of another dimension stops the
    // transfer before anything has moved.
    if (dimension != 0 && dimension != 1) KyrSubdBlockThrowInternalError();
    cell->GetOccurences(occurrences);
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdOccurence* occurrence = occurrences[k];
      if (!IsLive(occurrence)) continue;
      if (dimension == 0) {
        if (occurrence->CastToIntersectionVertex()) record(occurrence, occurrence->GetContainer());
      } else if (occurrence->CastToIntersectionEdge() || occurrence->CastToConfusedEdge()) {
        // An edge occurrence without a container lies on nothing and is passed over, whereas the
        // container of an intersection vertex goes to the recording unchecked and must be live
        // there.
        if (KyrSubdOccurence* container = occurrence->GetContainer()) record(occurrence, container);
      }
    }
  }

  KyrVqBody* oldVq = KyrOrxTopologyImpl::GetImplementVqBody(oldBody);
  KyrVqBody* newVq = KyrOrxTopologyImpl::GetImplementVqBody(newBody);
  if (!oldVq || !newVq) KyrSubdBlockThrowInternalError();
  // The edge and face of an old container are looked up with the old body's links, so this has to
  // come before the links of the new body are requested.
  if (oldVq->GetUpwardLinksBody() != oldVq) oldVq->EnsureInverseCache(oldVq, kCaller, 1);
  for (Move& move : moves) {
    if (KyrSubdBoundingVertex* vertex = move.container->CastToBoundingVertex()) {
      move.edge = dynamic_cast<KyrSubdBoundingEdge*>(vertex->GetEdge());
      if (move.edge && move.edge->IsEC() == KyrSubdBooleanTrue) move.face = FaceOf(move.edge);
    } else if (move.container->IsEC() == KyrSubdBooleanTrue) {
      move.face = FaceOf(dynamic_cast<KyrSubdBoundingEdge*>(move.container));
    }
  }
  if (newVq->GetUpwardLinksBody() != newVq) newVq->EnsureInverseCache(newVq, kCaller, 1);

  for (Move& move : moves) {
    // The code is read before the occurrence is unlinked, and the new link is made with the same
    // one.
    const int code = move.occurrence->GetContainerDimension();
    if (!IsLive(move.occurrence) || !IsLive(move.container)) KyrSubdBlockThrowInternalError();
    KyrVqCell* edgeImage = nullptr;
    KyrVqCell* faceImage = nullptr;
    if (move.edge) {
      KyrVqCell* model = move.edge->GetClass();
      // The edge around the container, like the face below, must itself have been replaced; a
      // border cell is not accepted in this role.
      if (!isOld(model)) KyrSubdBlockThrowInternalError();
      edgeImage = ImageOf(model, olds, targets);
    }
    if (move.face) {
      KyrVqCell* model = move.face->GetClass();
      if (!isOld(model)) KyrSubdBlockThrowInternalError();
      faceImage = ImageOf(model, olds, targets);
    }
    KyrSubdArrayOccurenceP candidates(4);
    move.target->GetOccurences(candidates);
    KyrSubdOccurence* found = nullptr;
    if (move.container->CastToBoundingVertex()) {
      if (move.target->GetDimension() != 0) KyrSubdBlockThrowInternalError();
      if (!edgeImage && faceImage) KyrSubdBlockThrowInternalError();
      // One model vertex can have a bounding vertex for each edge that ends there. If old edge E
      // on face F became E2 on F2, only a bounding vertex whose edge is of class E2 and whose face
      // is of class F2 is taken. Without an edge to match, the first bounding vertex is used.
      for (int k = 0; k < candidates.GetCount() && !found; ++k) {
        KyrSubdBoundingVertex* vertex =
            candidates[k] ? candidates[k]->CastToBoundingVertex() : nullptr;
        if (!vertex) continue;
        if (edgeImage) {
          auto* edge = dynamic_cast<KyrSubdBoundingEdge*>(vertex->GetEdge());
          if (!edge || edge->IsEC() != KyrSubdBooleanTrue || edge->GetClass() != edgeImage)
            continue;
          if (faceImage) {
            KyrSubdBoundingFace* face = FaceOf(edge);
            if (!face || face->GetClass() != faceImage) continue;
          }
        }
        found = vertex;
      }
    } else if (move.container->IsEC() == KyrSubdBooleanTrue) {
      if (move.target->GetDimension() != 1 || edgeImage) KyrSubdBlockThrowInternalError();
      // An edge shared by two faces has an occurrence for each, so the face image picks the right
      // side; without a face, the first edge-curve occurrence is taken.
      for (int k = 0; k < candidates.GetCount() && !found; ++k) {
        KyrSubdOccurence* candidate = candidates[k];
        if (!candidate || candidate->IsEC() != KyrSubdBooleanTrue) continue;
        if (faceImage) {
          KyrSubdBoundingFace* face = FaceOf(dynamic_cast<KyrSubdBoundingEdge*>(candidate));
          if (!face || face->GetClass() != faceImage) continue;
        }
        found = candidate;
      }
    } else {
      // A face container needs no search among the candidates, since its image gives its engine
      // face directly.
      if (move.container->IsFS() != KyrSubdBooleanTrue || move.target->GetDimension() != 2 ||
          edgeImage || faceImage)
        KyrSubdBlockThrowInternalError();
      auto* face = dynamic_cast<KyrVqFace*>(move.target);
      found = face ? face->GetSubdFace() : nullptr;
    }
    // The check comes before the unlinking, so an occurrence with no new container keeps its old
    // one; moves already made in this loop are not undone.
    if (!IsLive(found)) KyrSubdBlockThrowInternalError();
    // The lying-on mark is taken off while the occurrence changes container and is put back once
    // the new link is made.
    move.occurrence->SetLyingOn(KyrSubdBooleanFalse);
    move.occurrence->RemoveFromContainerContents();
    if (move.occurrence->CastToIntersectionVertex()) {
      // The new container may never have held contents of that dimension: linking it there
      // makes its array of contents.
      switch (code) {
        // The code tells how many dimensions the vertex lies below its container: 0 on a vertex, 1
        // on an edge, 2 in a face.
        case 0:
          found->LinkIsoDimContent(move.occurrence, 0);
          break;
        case 1:
          found->LinkLowerDimContent(move.occurrence, 0);
          break;
        case 2:
          found->LinkLower2DimContent(move.occurrence, 0);
          break;
        default:
          KyrSubdBlockThrowInternalError();
      }
    } else {
      // The container and code are set first, because the occurrence then adds itself to the
      // contents of the container it holds.
      move.occurrence->SetContainerAndDimension(found, code);
      move.occurrence->AddInContainerContents();
    }
    move.occurrence->SetLyingOn(KyrSubdBooleanTrue);
  }
}

// Appends to the caller's list without clearing it. Two intersection vertices resting on the same
// point add it once, and a point already in the list is not added again.
void KyrTopBooleanOperator::RetrieveLyingOnOrCuttingPoint(KyrVertex* vertex,
                                                          KyrListPtrKyrPoint& points) {
  KyrVqVertex* model = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP occurrences(4);
  model->GetOccurences(occurrences);
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdIntersectionVertex* cutting =
        occurrences[i] ? occurrences[i]->CastToIntersectionVertex() : nullptr;
    // Occurrences of other kinds, such as the bounding vertices of edges, carry no point to report
    // here.
    if (!cutting) continue;
    KyrPoint* point = cutting->GetSupportPoint();
    if (!point) KyrSubdBlockThrowInternalError();
    if (!points.Locate(point)) points.Append(point);
  }
}
