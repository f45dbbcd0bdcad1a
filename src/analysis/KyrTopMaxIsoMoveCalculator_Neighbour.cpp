// The neighbour distance of a moving face: how far the face may move along a direction before
// an edge or a vertex of one of its loops reaches the faces that bound the loop's other edges.

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMoveSimulatorHelper.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCompatible.h"
#include "KyrTopMaxIsoMoveCalculator.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
constexpr unsigned kInternal = 0x2000d;
// Reach of each sweep along the direction. A face farther away than 500 is not met, so it sets no
// limit and the distance stays DBL_MAX.
constexpr double kExtrusionLength = 500.0;

// Being noreturn, it lets callers test a pointer and then use it with no else branch.
[[noreturn]] void Internal() { KyrSubdBlockThrowInternalError(kInternal); }

// Counts a null body as having no domains, so one comparison covers both a missing and an empty
// body.
int DomainCount(KyrBody* body) { return body ? body->GetNbDomains() : 0; }

KyrVqLoop* LoopImpl(KyrLoop* loop) {
  return loop ? KyrOrxTopologyImpl::GetImplementVqLoop(loop) : nullptr;
}

// The edges of `loop` in walking order.
void LoopEdges(KyrLoop* loop, KyrListPtrKyrEdge& edges) {
  KyrVqLoop* vq = LoopImpl(loop);
  if (!vq) Internal();
  // Cells are numbered from 1. Those that are not edges are skipped, and an edge the loop uses
  // twice is listed twice, so the size is a count of uses, not of distinct edges.
  for (int i = 1; i <= vq->GetNbCellUses(); ++i)
    if (auto* edge = dynamic_cast<KyrEdge*>(vq->GetCell(i))) edges.Append(edge);
}
}  // namespace

// Takes the minimum over the loops of the face and picks the method by edge count. Triangles need
// their own: with three edges, each face around the loop is the previous, current or next one of
// any edge, so the edge method would find nothing opposite and report no limit.
double KyrTopMaxIsoMoveCalculator::GetNeighbourDistance(KyrFace* face,
                                                        const KyrMathDirection& direction) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) Internal();
  double distance = DBL_MAX;
  for (int d = 1; d <= vqFace->GetNbDomains(); ++d) {
    short location = 0;
    auto* loop = dynamic_cast<KyrLoop*>(vqFace->GetDomain(d, &location));
    // Domains that are not loops, or whose location is neither 1 nor -1, take no part in the
    // limit.
    if (!loop || (location != 1 && location != -1)) continue;
    KyrListPtrKyrEdge edges;
    LoopEdges(loop, edges);
    const int count = edges.Size();
    if (count > 3) {
      distance =
          std::min(distance, GetNeighbourDistance_ForLoopOfMoreThan3Edges(face, loop, direction));
    } else if (count == 3) {
      distance = std::min(distance, GetNeighbourDistance_ForLoopOf3Edges(face, loop, direction));
    } else {
      // A loop of fewer than three edges only prints this message and leaves the distance as it
      // was. A face with no other loops therefore answers DBL_MAX.
      const std::string stars(82, '*');
      KyrOrxOutput::GetOut() << "\n"
                             << stars.c_str() << "\n"
                             << "*  Problem encountered at GetNeighbourDistance()"
                             << "\n"
                             << "*  Number of Edges == " << count << " (< 3)"
                             << "\n"
                             << "*  But it shouldn't be a problem. Ignore this."
                             << "\n"
                             << stars.c_str() << "\n\n";
    }
  }
  return distance;
}

// Sweeps each vertex of the triangle along the direction and intersects the sweep with the face
// across the opposite edge. The smallest distance from a vertex to its intersection is the limit.
double KyrTopMaxIsoMoveCalculator::GetNeighbourDistance_ForLoopOf3Edges(
    KyrFace* face, KyrLoop* loop, const KyrMathDirection& direction) {
  KyrListPtrKyrEdge loopEdges;
  LoopEdges(loop, loopEdges);
  if (loopEdges.Size() != 3) Internal();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Internal();
  // All start null because release may run after a failure at any step, when only some of them
  // have been filled.
  KyrListPtrKyrCell* vertices = nullptr;
  KyrListPtrKyrFace* faces = nullptr;
  KyrListPtrKyrBody* faceBodies = nullptr;
  KyrListPtrKyrBody* vertexBodies = nullptr;
  KyrListPtrKyrBody* extruded = nullptr;
  KyrListPtrKyrBody* meets = nullptr;
  // Shared by the normal and the error exit. It takes the bodies down in the reverse order of
  // their creation, then frees the two lists, whose cells belong to the input body.
  const auto release = [&] {
    RemoveBodies(meets);
    RemoveBodies(extruded);
    RemoveBodies(vertexBodies);
    RemoveBodies(faceBodies);
    delete vertices;
    delete faces;
  };
  double distance = DBL_MAX;
  try {
    GetOrderedVertexFaceList(face, loop, vertices, faces);
    faceBodies = CreateOneBodyForEachFace(factory, GetLocalTopData(), *faces);
    vertexBodies = CreateOneBodyForEachCell(factory, GetLocalTopData(), *vertices);
    // Null cells get no body, so a missing neighbour face would shorten the list and pair later
    // vertices with the wrong faces. Requiring three of each stops that before the lists are
    // matched by position.
    if (!faceBodies || !vertexBodies || faceBodies->Size() != 3 || vertexBodies->Size() != 3)
      Internal();
    extruded = GetListExtrudedBody(*vertexBodies, direction);
    meets = IntersectBodiesList_OneToOne(*extruded, *faceBodies);
    // Measured from the original vertices, not from the sweeps, which already touch the
    // intersections. A vertex at 0 swept over 0 to 500 that meets its face at 30 gives 30.
    distance = GetMinDistBetweenBodiesList_2By2(*vertexBodies, *meets);
  } catch (KyrError&) {
    release();
    throw;
  }
  release();
  return distance;
}

// Pairs each edge with the one vertex not on it, starting at the second edge. For edges AB, BC, CA
// the vertices come out as A, B, C and the faces as those across BC, CA, AB. The lists are
// assigned before any check on the vertices, so the caller can free them if one fails.
void KyrTopMaxIsoMoveCalculator::GetOrderedVertexFaceList(KyrFace* face, KyrLoop* loop,
                                                          KyrListPtrKyrCell*& vertices,
                                                          KyrListPtrKyrFace*& faces) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) Internal();
  KyrListPtrKyrEdge edges;
  LoopEdges(loop, edges);
  vertices = new KyrListPtrKyrCell();
  faces = new KyrListPtrKyrFace();
  if (edges.Size() == 0) return;
  KyrListPtrKyrCell noted;
  const auto note = [&](KyrEdge* edge) {
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (start && noted.Locate(start) == 0) noted.Append(start);
    if (end && noted.Locate(end) == 0) noted.Append(end);
  };
  // The first edge and, in the first pass below, the second together hold all three corners of a
  // triangle, so no other edge has to be noted.
  note(edges[1]);
  const int count = edges.Size();
  for (int k = 0; k < count; ++k) {
    // Wraps past the end: with three edges, k = 0, 1, 2 picks edges 2, 3, 1.
    KyrEdge* edge = edges[k + 2 <= count ? k + 2 : k + 2 - count];
    if (k == 0) note(edge);
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    int found = 0;
    for (int i = 1; i <= noted.Size(); ++i) {
      if (noted[i] == start || noted[i] == end) continue;
      vertices->Append(noted[i]);
      ++found;
    }
    // Exactly one noted vertex must lie off the edge. With four edges AB, BC, CD, DA the noted
    // vertices are A, B, C, and edge CD leaves both A and B, which ends here.
    if (found != 1) {
      const std::string stars(74, '*');
      KyrOrxOutput::GetOut() << stars.c_str() << "\n"
                             << "* Il semble y avoir un probleme dans GetOrderedVertexFaceList."
                             << "\n"
                             << "* Plus precisement dans la comparaison des vertex."
                             << "\n"
                             << stars.c_str() << "\n";
      Internal();
    }
    // A neighbour that is absent or not a face is stored as null, which keeps the face at the same
    // position as its vertex.
    faces->Append(dynamic_cast<KyrFace*>(vqFace->GetNeighborCell(edge, body_)));
  }
}

// Both lists have the same length and entry i of one belongs to entry i of the other. An edge with
// no face across it keeps its place with a null face.
void KyrTopMaxIsoMoveCalculator::GetOrderedEdgeFaceList_ForOneLoop(KyrFace* face, KyrLoop* loop,
                                                                   KyrListPtrKyrEdge*& edges,
                                                                   KyrListPtrKyrFace*& faces) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) Internal();
  edges = new KyrListPtrKyrEdge();
  faces = new KyrListPtrKyrFace();
  LoopEdges(loop, *edges);
  for (int i = 1; i <= edges->Size(); ++i)
    faces->Append(dynamic_cast<KyrFace*>(vqFace->GetNeighborCell((*edges)[i], body_)));
}

void KyrTopMaxIsoMoveCalculator::GetOrderedEdgeFaceList_ForAllLoops(KyrFace* face,
                                                                    KyrListPtrKyrEdge*& edges,
                                                                    KyrListPtrKyrFace*& faces) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) Internal();
  edges = new KyrListPtrKyrEdge();
  faces = new KyrListPtrKyrFace();
  // Takes loops of any location, unlike GetNeighbourDistance, which keeps only 1 and -1.
  for (int d = 1; d <= vqFace->GetNbDomains(); ++d) {
    auto* loop = dynamic_cast<KyrLoop*>(vqFace->GetDomain(d));
    if (!loop) continue;
    KyrListPtrKyrEdge* loopEdges = nullptr;
    KyrListPtrKyrFace* loopFaces = nullptr;
    GetOrderedEdgeFaceList_ForOneLoop(face, loop, loopEdges, loopFaces);
    // Both lists grow by the same number of entries, so positions still match across loops. Only
    // the temporary lists are deleted, not the cells they point to.
    edges->Append(*loopEdges);
    faces->Append(*loopFaces);
    delete loopEdges;
    delete loopFaces;
  }
}

// For each edge, gathers the faces around the loop other than its own and those of the two edges
// beside it. With four distinct faces, edge 1 excludes 4, 1 and 2 and keeps face 3; with five it
// keeps 3 and 4.
void KyrTopMaxIsoMoveCalculator::GetOrderedListBodiesOpp(KyrFace* face, KyrLoop* loop,
                                                         KyrListPtrKyrEdge*& edges,
                                                         KyrListPtrKyrBody*& bodies) {
  KyrListPtrKyrFace* faces = nullptr;
  GetOrderedEdgeFaceList_ForOneLoop(face, loop, edges, faces);
  // Frees the face list on every path, while the edge list stays with the caller.
  std::unique_ptr<KyrListPtrKyrFace> owned(faces);
  bodies = new KyrListPtrKyrBody();
  KyrGeoFactory* factory = GetFactory();
  const int n = faces->Size();
  try {
    for (int i = 1; i <= n; ++i) {
      KyrFace* previous = (*faces)[i == 1 ? n : i - 1];
      KyrFace* current = (*faces)[i];
      KyrFace* next = (*faces)[i == n ? 1 : i + 1];
      KyrListPtrKyrCell opposite;
      for (int j = 1; j <= n; ++j) {
        KyrFace* candidate = (*faces)[j];
        // Compares faces, not positions, so a face that also lies across an adjacent edge is left
        // out wherever else it appears in the loop.
        if (!candidate || candidate == previous || candidate == current || candidate == next)
          continue;
        if (opposite.Locate(candidate) == 0) opposite.Append(candidate);
      }
      // The null entry is a placeholder that keeps body i lined up with edge i.
      bodies->Append(opposite.Size() > 0
                         ? CreateOneBodyForAllCells(factory, GetLocalTopData(), opposite)
                         : nullptr);
    }
  } catch (KyrError&) {
    RemoveBodies(bodies);
    // Reset so that the caller's own cleanup does not free the list a second time.
    bodies = nullptr;
    throw;
  }
}

// Sweeps each edge along the direction and measures how far the edge is from the place where its
// sweep meets the opposite faces. The smallest value over the edges is the limit.
double KyrTopMaxIsoMoveCalculator::GetNeighbourDistance_ForLoopOfMoreThan3Edges(
    KyrFace* face, KyrLoop* loop, const KyrMathDirection& direction) {
  KyrListPtrKyrEdge loopEdges;
  LoopEdges(loop, loopEdges);
  if (loopEdges.Size() < 3) Internal();
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !helper_) Internal();
  KyrListPtrKyrEdge* edges = nullptr;
  KyrListPtrKyrBody* opposite = nullptr;
  KyrListPtrKyrBody* edgeBodies = nullptr;
  // Holds the sweep of the current edge only. It is declared outside the loop so that release can
  // remove it if the measurement fails.
  KyrBody* extruded = nullptr;
  const auto release = [&] {
    RemoveBody(extruded);
    RemoveBodies(edgeBodies);
    RemoveBodies(opposite);
    delete edges;
  };
  double distance = DBL_MAX;
  try {
    GetOrderedListBodiesOpp(face, loop, edges, opposite);
    edgeBodies = CreateOneBodyForEachEdge(factory, GetLocalTopData(), *edges);
    const int n = edges->Size();
    if (!edgeBodies || edgeBodies->Size() != n || opposite->Size() != n) Internal();
    for (int i = 1; i <= n; ++i) {
      extruded = helper_->ExtrudeBody(factory, GetLocalTopData(), (*edgeBodies)[i], direction, 0.0,
                                      kExtrusionLength);
      if (DomainCount(extruded) < 1) Internal();
      // An edge with nothing opposite sets no limit, and a sweep that misses gives DBL_MAX, which
      // leaves the minimum unchanged.
      if (DomainCount((*opposite)[i]) >= 1)
        distance = std::min(distance, GetMaxPossibleDistance_ForHybIntersect(
                                          (*edgeBodies)[i], extruded, (*opposite)[i]));
      RemoveBody(extruded);
      // Cleared after removal, otherwise release would remove the same body again.
      extruded = nullptr;
    }
  } catch (KyrError&) {
    release();
    throw;
  }
  release();
  return distance;
}

KyrListPtrKyrBody* KyrTopMaxIsoMoveCalculator::GetListExtrudedBody(
    const KyrListPtrKyrBody& bodies, const KyrMathDirection& direction) {
  if (bodies.Size() == 0) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !helper_) Internal();
  auto* extruded = new KyrListPtrKyrBody();
  try {
    for (int i = 1; i <= bodies.Size(); ++i) {
      KyrBody* body = helper_->ExtrudeBody(factory, GetLocalTopData(), bodies[i], direction, 0.0,
                                           kExtrusionLength);
      // A failed sweep is an error and not a null entry, so result i always comes from body i.
      if (!body) Internal();
      extruded->Append(body);
    }
  } catch (KyrError&) {
    RemoveBodies(extruded);
    throw;
  }
  return extruded;
}

// Runs both kinds of intersection and merges what they give. The answer is null when neither
// yields a body, which callers read as no contact. The caller has to remove the body returned.
KyrBody* KyrTopMaxIsoMoveCalculator::GetCompleteIntersectionBody(KyrBody* a, KyrBody* b) {
  if (!a || !b) Internal();
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !helper_) Internal();
  KyrBody* solid = nullptr;
  KyrBody* hybrid = nullptr;
  try {
    solid = helper_->IntersectSolids(factory, GetLocalTopData(), a, b);
    hybrid = helper_->IntersectHybrid(factory, GetLocalTopData(), a, b);
    if (!solid) return hybrid;
    if (!hybrid) return solid;
    KyrTopCompatible* fusion = KyrCreateCompatibleForOrx(factory, GetLocalTopData(), hybrid, solid);
    if (!fusion) Internal();
    KyrBody* result = nullptr;
    // The inner handler releases the fusion operator first, then the outer one removes the two
    // bodies it was working on.
    try {
      fusion->Run();
      result = fusion->GetResult();
    } catch (KyrError&) {
      fusion->Release();
      throw;
    }
    fusion->Release();
    RemoveBody(hybrid);
    RemoveBody(solid);
    return result;
  } catch (KyrError&) {
    RemoveBody(hybrid);
    RemoveBody(solid);
    throw;
  }
}

KyrListPtrKyrBody* KyrTopMaxIsoMoveCalculator::IntersectBodiesList_OneToOne(
    const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second) {
  if (first.Size() != second.Size()) Internal();
  if (first.Size() == 0) return nullptr;
  auto* meets = new KyrListPtrKyrBody();
  try {
    // A pair that does not meet adds a null, so the positions still match those of the input
    // lists.
    for (int i = 1; i <= first.Size(); ++i)
      meets->Append(GetCompleteIntersectionBody(first[i], second[i]));
  } catch (KyrError&) {
    RemoveBodies(meets);
    throw;
  }
  return meets;
}

double KyrTopMaxIsoMoveCalculator::GetMinDistBetweenBodiesList_2By2(const KyrListPtrKyrBody& first,
                                                                    const KyrListPtrKyrBody& second,
                                                                    int* index) {
  if (first.Size() != second.Size()) Internal();
  // Empty lists give 0, whereas lists in which each pair lacks a body give DBL_MAX.
  if (first.Size() == 0) return 0.0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !helper_) Internal();
  double smallest = DBL_MAX;
  for (int i = 1; i <= first.Size(); ++i) {
    if (!first[i] || !second[i]) continue;
    const double d =
        helper_->GetDistanceAlongAxis(factory, GetLocalTopData(), first[i], second[i], axis_);
    // The strict comparison keeps the first of equal distances: 12, 7, 7 gives 7 with index 2.
    // When no pair lowers the minimum, index is not written.
    if (d < smallest) {
      smallest = d;
      if (index) *index = i;
    }
  }
  return smallest;
}
