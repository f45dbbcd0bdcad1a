// The confusion of two engine vertices of different operands: each gets an intersection vertex
// that represents it (found, deposited on the edges of its face, or matched), and the two are
// confused when their edges are of one class, or when their edges or vertices meet at a common
// extremity and their points lie within the tolerance. Confused representatives are marked
// multi-confused and the faces around them have their flattened count raised.

#include <vector>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The thresholds that the level table gives no constant for: their per-name override, read once
// per process; without one no level reaches them, and the older behaviour runs.
int MultiAdjacenceThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Project_MultiAdjacence"); });
}

int KeepMultiConfusedThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("KeepMultiConfused"); });
}

// Isolates a representative made for the test and hands it to the garbage collector.
void Discard(KyrSubdOccurence* occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex();
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The only intersection vertex of a deposit's results.
KyrSubdIntersectionVertex* Found(KyrSubdArrayOccurenceP& results) {
  KyrSubdOccurence* occurrence = results[0];
  KyrSubdIntersectionVertex* vertex = occurrence ? occurrence->CastToIntersectionVertex() : nullptr;
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// The intersection vertex that already stands for `vertex`: a bounding vertex's twin
// intersection vertex, else the one of the vertex it answers on its edge's twin edge curve; an
// intersection vertex on a vertex or an edge stands for itself.
KyrSubdIntersectionVertex* RepresentativeOf(KyrSubdVertex* vertex) {
  if (KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex()) {
    if (KyrSubdIntersectionVertex* twin = bounding->GetTwinInter()) return twin;
    KyrSubdEdge* edge = bounding->GetEdge();
    KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
    KyrSubdEdgeCurve* twinCurve = curve ? curve->GetTwin(KyrSubdBooleanFalse) : nullptr;
    if (!twinCurve) return nullptr;
    if (twinCurve->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* corresponding =
        bounding->RetrieveCorrespondingVertexOnEdge(edge, twinCurve);
    return corresponding ? corresponding->GetTwinInter() : nullptr;
  }
  KyrSubdIntersectionVertex* intersection = vertex->CastToIntersectionVertex();
  if (intersection && intersection->GetContainerDimension() <= 1) return intersection;
  return nullptr;
}

// The edges that carry a representative: the first is required, the second may be absent.
void CarriersOf(KyrSubdIntersectionVertex* vertex, KyrSubdEdge*& first, KyrSubdEdge*& second) {
  first = second = nullptr;
  vertex->RetrieveContainer(&first, &second);
  if (!Live(first)) KyrSubdBlockThrowInternalError();
}

bool SameClass(KyrSubdEdge* a, KyrSubdEdge* b) {
  return a && b && a->GetClass() && a->GetClass() == b->GetClass();
}

// Links a new representative to the vertex it stands for when that is a bounding vertex.
void LinkToVertex(KyrSubdIntersectionVertex* representative, KyrSubdVertex* vertex) {
  if (KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex())
    representative->LinkEdge(bounding);
}

// The shell that both faces share, null when they share none.
KyrVqShell* SharedShell(KyrSubdFace* a, KyrSubdFace* b) {
  KyrVqShell* shellsA[2] = {nullptr, nullptr};
  KyrVqShell* shellsB[2] = {nullptr, nullptr};
  a->RetrieveShells(shellsA[0], shellsA[1]);
  b->RetrieveShells(shellsB[0], shellsB[1]);
  for (KyrVqShell* shell : shellsA)
    if (shell && (shell == shellsB[0] || shell == shellsB[1])) return shell;
  return nullptr;
}

// The edges met around the bounding vertex that holds `vertex`, in the shell of its edge.
void EdgesAround(KyrSubdIntersectionVertex* vertex, KyrSubdArrayEdgeP& edges) {
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdBoundingVertex* bounding = container ? container->CastToBoundingVertex() : nullptr;
  if (!Live(bounding) || !Live(bounding->GetEdge())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP with;
  bounding->SortEdgesAround(bounding->GetEdge()->RetrieveShell(), &edges, &with, 1);
  for (int i = 0; i < with.GetCount(); ++i) edges.Add(with[i]);
}

KyrSubdBoundingVertex* ContainerVertex(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdBoundingVertex* bounding = container ? container->CastToBoundingVertex() : nullptr;
  if (!Live(bounding) || !bounding->GetClass()) KyrSubdBlockThrowInternalError();
  return bounding;
}

KyrSubdEdge* ContainerEdge(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
  if (!Live(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// What the common-extremity tests found: the extremity vertex standing for each representative
// (either may be null) and the model vertex they share (null when the match was by class).
struct Extremities {
  KyrSubdBoundingVertex* ofA = nullptr;
  KyrSubdBoundingVertex* ofB = nullptr;
  KyrVqVertex* common = nullptr;
  bool Any() const { return ofA || ofB; }
};

// The first pair of `edgesA` x `edgesB` whose extremities share a model vertex.
bool FindCommonExtremity(KyrSubdArrayEdgeP& edgesA, KyrSubdArrayEdgeP& edgesB, Extremities& found) {
  for (int i = 0; i < edgesA.GetCount(); ++i) {
    for (int j = 0; j < edgesB.GetCount(); ++j) {
      KyrSubdEdge* a = edgesA[i];
      KyrSubdEdge* b = edgesB[j];
      if (!Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* ofA = nullptr;
      KyrSubdBoundingVertex* ofB = nullptr;
      KyrSubdBoundingVertex* farA = nullptr;
      KyrSubdBoundingVertex* farB = nullptr;
      if (KyrVqVertex* common = a->HasCommonExtremity(b, &ofA, &ofB, &farA, &farB)) {
        found.ofA = ofA;
        found.ofB = ofB;
        found.common = common;
        return true;
      }
    }
  }
  return false;
}

// The intersection vertex standing for an extremity vertex on its edge: the one the vertex
// already holds, else a new one of its model vertex placed at it.
KyrSubdIntersectionVertex* StandingFor(KyrSubdBoundingVertex* extremity) {
  KyrSubdIntersectionVertex* held = extremity->GetTwinInter();
  if (Live(held)) return held;
  return KyrSubdIntersectionVertex::LinkOnEdge(extremity, extremity);
}

void MarkConfused(KyrSubdIntersectionVertex* vertex) {
  vertex->SetCoincidence(KyrSubdBooleanTrue);
  vertex->SetMultiConfused(KyrSubdBooleanTrue);
}

// The face of `edge` and the face of the edge curve across the shell of that face.
void FacesBeside(KyrSubdEdge* edge, std::vector<KyrSubdFace*>& faces) {
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  if (Live(face)) faces.push_back(face);
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  if (!curve || !Live(face)) return;
  KyrSubdEdge* across = curve->GetAdjacentEdge(face->RetrieveShell(), 1);
  KyrSubdBoundingFace* acrossFace = Live(across) ? across->RetrieveFace() : nullptr;
  if (Live(acrossFace)) faces.push_back(acrossFace);
}

}  // namespace

int KyrSubdVertex::ComputeVertexConfusion(KyrSubdVertex* other, double tolerance, int firstFlag,
                                          int secondFlag, KyrSubdOccurence*& face,
                                          KyrSubdIntersectionVertex*& mine,
                                          KyrSubdIntersectionVertex*& its, KyrSubdEdge*& myEdge,
                                          KyrSubdEdge*& itsEdge, int& myState, int& itsState,
                                          int& confused, int oldReport) {
  face = nullptr;
  mine = its = nullptr;
  myEdge = itsEdge = nullptr;
  myState = itsState = -1;
  confused = -1;
  if (!Live(other)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* faceA = RetrieveFace();
  KyrSubdFace* faceB = other->RetrieveFace();
  if (!Live(faceA) || !Live(faceB)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_KeepMultiConfused");
  KyrVqShell* reference = parameters->_CurrentShell;

  // The representatives that already exist.
  KyrSubdIntersectionVertex* repA = RepresentativeOf(this);
  KyrSubdIntersectionVertex* repB = RepresentativeOf(other);

  // The missing ones are looked for on the edges of the faces.
  if (faceA != faceB && !repA && !repB) {
    KyrSubdArrayEdgeP onA, onB;
    faceA->RetrieveEdgesOnVertex(faceB, onA, onB);
    if (onA.GetCount() != onB.GetCount()) KyrSubdBlockThrowInternalError();
    if (onA.GetCount() > 0) {
      KyrSubdArrayOccurenceP foundA, foundB;
      faceA->DepositVertexOnEdges(this, tolerance, &onA, &foundA);
      faceB->DepositVertexOnEdges(other, tolerance, &onB, &foundB);
      const int countA = foundA.GetCount();
      const int countB = foundB.GetCount();
      if (countA == 1 && countB == 0) {
        Discard(foundA[0]);
      } else if (countA == 0 && countB == 1) {
        Discard(foundB[0]);
      } else if (countA == 1 && countB == 1) {
        repA = Found(foundA);
        repB = Found(foundB);
        bool link = true;
        if (level >= MultiAdjacenceThreshold() && onA.GetCount() > 1) {
          KyrSubdEdge *a1, *a2, *b1, *b2;
          CarriersOf(repA, a1, a2);
          CarriersOf(repB, b1, b2);
          link = SameClass(a1, b1) || SameClass(a1, b2) || SameClass(a2, b1) || SameClass(a2, b2);
        }
        if (link) {
          myState = itsState = 1;
          LinkToVertex(repA, this);
          LinkToVertex(repB, other);
        }
      } else if (countA != 0 || countB != 0) {
        KyrSubdBlockThrowInternalError();
      }
    }
  } else if (faceA != faceB && (!repA || !repB)) {
    // One side has its representative: the other deposits its vertex on its face's edges of
    // the classes that carry the known one.
    const bool aMissing = !repA;
    KyrSubdVertex* missing = aMissing ? this : other;
    KyrSubdFace* missingFace = aMissing ? faceA : faceB;
    KyrSubdFace*& knownFace = aMissing ? faceB : faceA;
    KyrSubdIntersectionVertex* known = aMissing ? repB : repA;
    KyrSubdIntersectionVertex*& sought = aMissing ? repA : repB;
    int& soughtState = aMissing ? myState : itsState;
    const int soughtFlag = aMissing ? firstFlag : secondFlag;
    const int knownFlag = aMissing ? secondFlag : firstFlag;
    KyrSubdEdge *k1, *k2;
    CarriersOf(known, k1, k2);
    KyrSubdArrayEdgeP edges;
    for (KyrSubdEdge* carrier : {k1, k2}) {
      if (!carrier) continue;
      KyrVqCell* cell = carrier->GetClass();
      KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
      KyrSubdEdge* onFace = nullptr;
      if (model && missingFace->RetrieveEdgeOnVertex(model, onFace) == KyrSubdBooleanTrue && onFace)
        edges.Add(onFace);
    }
    if (edges.GetCount() > 0) {
      KyrSubdArrayOccurenceP found;
      missingFace->DepositVertexOnEdges(missing, tolerance, &edges, &found);
      if (found.GetCount() == 0) {
        // Nothing landed: the known representative may be snapped onto the edge curve of the
        // missing side and the edge curve across it.
        KyrSubdEdge* first = edges[0];
        if (level >= KyrOrxVersionLevel_Project_Snapping && first->IsEC() == KyrSubdBooleanTrue &&
            !k2) {
          KyrVqShell* shell = reference;
          if (level >= KyrOrxVersionLevel_Project_2EdgesOn2Faces) {
            if (KyrVqShell* shared = SharedShell(faceA, faceB)) shell = shared;
          }
          KyrSubdEdgeCurve* curve = first->CastToEdgeCurve();
          KyrSubdEdge* second = curve ? curve->GetAdjacentEdge(shell, 1) : nullptr;
          const bool report = level < KyrOrxVersionLevel_Project_2EdgesOn2Faces
                                  ? oldReport != 0
                                  : soughtFlag == 0 && knownFlag == 0;
          if (Live(second) && second->IsEC() == KyrSubdBooleanTrue && SameClass(first, second) &&
              report) {
            known->ReportOnEdge(first, second);
            knownFace = missingFace;
          }
        }
      } else if (found.GetCount() == 1) {
        KyrSubdIntersectionVertex* deposited = Found(found);
        KyrSubdIntersectionVertex* match = nullptr;
        deposited->FindCommonCarrierVertex(known, match);
        if (!match) {
          sought = deposited;
          LinkToVertex(deposited, missing);
          soughtState = 1;
        } else {
          Discard(deposited);
          sought = match;
        }
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
  }

  // Without both representatives only a shared face confuses the vertices.
  if (!repA || !repB) {
    if (faceA != faceB) return -1;
    face = faceA;
    return 1;
  }

  // Representatives on edges of one class.
  KyrSubdEdge *a1, *a2, *b1, *b2;
  CarriersOf(repA, a1, a2);
  CarriersOf(repB, b1, b2);
  KyrSubdEdge* edgeA = nullptr;
  KyrSubdEdge* edgeB = nullptr;
  if (SameClass(a1, b1) || SameClass(a1, b2)) {
    edgeA = a1;
    edgeB = SameClass(a1, b1) ? b1 : b2;
  } else if (SameClass(a2, b1) || SameClass(a2, b2)) {
    edgeA = a2;
    edgeB = SameClass(a2, b1) ? b1 : b2;
  }
  if (edgeA) {
    mine = repA;
    its = repB;
    myEdge = edgeA;
    itsEdge = edgeB;
    if (faceA == faceB) face = faceA;
    return 1;
  }

  // Otherwise the vertices or edges that hold them must meet at a common extremity.
  const KyrSubdBoolean atVertexA = repA->IsPlacedAtVertex();
  const KyrSubdBoolean atVertexB = repB->IsPlacedAtVertex();
  Extremities extremities;
  if (atVertexA == KyrSubdBooleanTrue && atVertexB == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* va = ContainerVertex(repA);
    KyrSubdBoundingVertex* vb = ContainerVertex(repB);
    if (va->GetClass() == vb->GetClass()) {
      confused = 1;
      return 1;
    }
    KyrSubdArrayEdgeP aroundA, aroundB;
    EdgesAround(repA, aroundA);
    EdgesAround(repB, aroundB);
    if (!FindCommonExtremity(aroundA, aroundB, extremities)) return -1;
    confused = 1;
  } else if ((atVertexA == KyrSubdBooleanTrue && atVertexB == KyrSubdBooleanFalse) ||
             (atVertexA == KyrSubdBooleanFalse && atVertexB == KyrSubdBooleanTrue)) {
    const bool aAtVertex = atVertexA == KyrSubdBooleanTrue;
    KyrSubdIntersectionVertex* atVertex = aAtVertex ? repA : repB;
    KyrSubdIntersectionVertex* onEdge = aAtVertex ? repB : repA;
    KyrSubdBoundingVertex* vertex = ContainerVertex(atVertex);
    KyrSubdEdge* edge = ContainerEdge(onEdge);
    KyrSubdBoundingVertex*& edgeSide = aAtVertex ? extremities.ofB : extremities.ofA;
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!Live(start) || !Live(end)) KyrSubdBlockThrowInternalError();
    if (start->GetClass() == vertex->GetClass()) {
      edgeSide = start;
      confused = 1;
    } else if (end->GetClass() == vertex->GetClass()) {
      edgeSide = end;
      confused = 1;
    } else {
      KyrSubdArrayEdgeP around, alone;
      EdgesAround(atVertex, around);
      alone.Add(edge);
      Extremities found;
      const bool met = aAtVertex ? FindCommonExtremity(around, alone, found)
                                 : FindCommonExtremity(alone, around, found);
      if (!met) return -1;
      extremities = found;
      confused = 1;
    }
  } else if (atVertexA == KyrSubdBooleanFalse && atVertexB == KyrSubdBooleanFalse) {
    KyrSubdArrayEdgeP onA, onB;
    onA.Add(ContainerEdge(repA));
    onB.Add(ContainerEdge(repB));
    if (!FindCommonExtremity(onA, onB, extremities)) return -1;
    confused = 1;
  } else {
    KyrSubdBlockThrowInternalError();
  }

  // The representatives must lie within the tolerance.
  const KyrMathPoint pointA = PointOf(repA);
  const KyrMathPoint pointB = PointOf(repB);
  if (tolerance * tolerance < pointA.SquareDistanceTo(pointB)) return -1;

  // Marking: the extremities met stand for the point too when they lie close enough.
  confused = 1;
  bool markExtremities = extremities.Any() && !extremities.common;
  if (extremities.common && extremities.ofA && extremities.ofB) {
    const double gap = extremities.common->ComputeGap();
    markExtremities = tolerance >= gap + pointA.DistanceTo(PointOf(extremities.ofA)) &&
                      tolerance >= gap + pointB.DistanceTo(PointOf(extremities.ofB));
  }
  if (markExtremities) {
    for (KyrSubdBoundingVertex* extremity : {extremities.ofA, extremities.ofB}) {
      if (!extremity) continue;
      MarkConfused(StandingFor(extremity));
      KyrSubdBoundingFace* extremityFace = extremity->RetrieveFace();
      if (!Live(extremityFace)) KyrSubdBlockThrowInternalError();
      extremityFace->UpdateFlattened(1);
    }
  }
  MarkConfused(repA);
  MarkConfused(repB);

  // Faces met on both sides of representatives lying on edges of different classes.
  if (level >= KeepMultiConfusedThreshold() && atVertexA == KyrSubdBooleanFalse &&
      atVertexB == KyrSubdBooleanFalse) {
    KyrSubdEdge* edgeOfA = ContainerEdge(repA);
    KyrSubdEdge* edgeOfB = ContainerEdge(repB);
    if (!SameClass(edgeOfA, edgeOfB)) {
      std::vector<KyrSubdFace*> sideA, sideB;
      FacesBeside(edgeOfA, sideA);
      FacesBeside(edgeOfB, sideB);
      for (KyrSubdFace* candidate : sideA)
        for (KyrSubdFace* match : sideB)
          if (candidate == match) {
            candidate->UpdateFlattened(1);
            break;
          }
    }
  }
  return 1;
}
