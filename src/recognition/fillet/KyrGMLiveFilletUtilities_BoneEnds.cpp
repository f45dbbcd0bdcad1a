// The ends of fillet bones, the order of their faces, their lengths and their shape tests.

#include <algorithm>
#include <cmath>

#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"

namespace {

// Whether every edge of `first` is in `second`.
bool AllIn(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second) {
  for (KyrEdge* edge : first)
    if (second.Locate(edge) == 0) return false;
  return true;
}

// Whether `vertex` is one of the two extremities of the chain `edges`.
bool IsChainExtremity(const KyrListPtrKyrEdge& edges, KyrVertex* vertex) {
  // Any count of extremities other than two makes the answer false, so a chain without two
  // distinct ends matches no vertex here.
  KyrListPtrKyrVertex extremities;
  KyrGMTessformUtilities::GetExtremities(edges, extremities, nullptr);
  return extremities.Size() == 2 && extremities.Locate(vertex) != 0;
}

}  // namespace

bool KyrGMLiveFilletUtilities::AreSameEndCells(const KyrListPtrKyrEdge& edgesA, KyrVertex* vertexA,
                                               const KyrListPtrKyrEdge& edgesB,
                                               KyrVertex* vertexB) {
  // Non-empty edge lists of equal size decide alone, whatever the vertices are: {e1, e2} against
  // {e2, e1} is true. One-way inclusion is enough because the sizes agree, provided no list holds
  // an edge twice. Lists of different sizes, or empty ones, fall through to the vertices, where
  // two nulls do not match.
  if (edgesA.Size() > 0 && edgesA.Size() == edgesB.Size()) return AllIn(edgesA, edgesB);
  return vertexA != nullptr && vertexA == vertexB;
}

bool KyrGMLiveFilletUtilities::AreSimilarEndCells(const KyrListPtrKyrEdge& edgesA,
                                                  KyrVertex* vertexA,
                                                  const KyrListPtrKyrEdge& edgesB,
                                                  KyrVertex* vertexB) {
  if (AreSameEndCells(edgesA, vertexA, edgesB, vertexB)) return true;
  const bool edgesDecide = edgesA.Size() > 0 && edgesA.Size() == edgesB.Size();
  if (!edgesDecide && vertexA != nullptr && vertexA == vertexB) return true;
  // An end reduced to a vertex also matches an end made of edges when the vertex is an extremity
  // of that chain. The test is made both ways, since either side may be the one holding the
  // vertex.
  if (edgesA.Size() > 0 && vertexB != nullptr && IsChainExtremity(edgesA, vertexB)) return true;
  return edgesB.Size() > 0 && vertexA != nullptr && IsChainExtremity(edgesB, vertexA);
}

// The tolerance object has no entry of its own for the small-length threshold; the length
// epsilon, which it documents as the smallest acceptable length, stands for it.
bool KyrGMLiveFilletUtilities::IsMicroSetOfEdges(KyrSoftwareConfiguration* configuration,
                                                 KyrGeoFactory* factory,
                                                 const KyrListPtrKyrEdge& edges) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  const double small = tolerance.GetEpsgForLengthTest();
  const double resolution = tolerance.GetResolution();
  // The relative epsilon comes from the default tolerance even when a factory supplies the other
  // two values.
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double length = KyrGMTessformUtilities::ComputeEdgeLength(edges, configuration);
  // The length must lie below the threshold by more than the margin, so a length equal to it is
  // not micro. With illustrative values small 0.01, relative 0.001 and resolution 0.001, the
  // margin is 0.00101: a length of 0.008 passes (-0.002), 0.0095 does not (-0.0005).
  return length - small < -(relative * std::max(std::fabs(small), std::fabs(length)) + resolution);
}

bool KyrGMLiveFilletUtilities::IsMicroCrossing(KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory,
                                               const KyrListPtrKyrEdge& edges,
                                               const KyrListPtrKyrEdge& leftOut1,
                                               const KyrListPtrKyrEdge& leftOut2) {
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (level < KyrOrxVersionLevel_FilletRecog_NoSharplyConnectedContextsForJoints)
    return IsMicroSetOfEdges(configuration, factory, edges);
  KyrListPtrKyrEdge kept;
  // An edge found in either left-out list adds nothing to the measured length, so a crossing can
  // become micro once those edges are gone.
  for (KyrEdge* edge : edges)
    if (leftOut1.Locate(edge) == 0 && leftOut2.Locate(edge) == 0) kept.Append(edge);
  return IsMicroSetOfEdges(configuration, factory, kept);
}
