// The cells around a vertex for the edge propagations, and the sameness of surfaces.

#include "KyrSharpnessAroundVertex.h"

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrVertex.h"
#include "KyrTopData.h"
#include "KyrVqVertex.h"
#if __has_include("KyrVertexIterator.h")
#include "KyrVertexIterator.h"
#endif

#if __has_include("KyrVertexIterator.h")
// The radial iterator of the vertex in the body, started at `start` on `face`: every cell
// around the vertex with the shell through which it is reached.
std::vector<KyrSharpnessRadialCell> KyrSharpnessCellsAroundVertex(KyrVertex* vertex, KyrBody* body,
                                                                  KyrEdge* start, KyrFace* face) {
  std::vector<KyrSharpnessRadialCell> cells;
  KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vq || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return cells;
  }
  std::unique_ptr<KyrVertexIterator> iterator(vq->CreateRadialIterator(body, KyrTopData()));
  if (!iterator) {
    KyrOrxnull(__FILE__, __LINE__);
    return cells;
  }
  // Without a start edge the iterator is left as CreateRadialIterator made it, and `face` is not
  // used.
  if (start) iterator->Init(start, face);
  KyrDomain* domain = nullptr;
  while (KyrCell* cell = iterator->Next(nullptr, &domain)) cells.push_back({cell, domain});
  return cells;
}
#else
// The edges of the body at the vertex (its bounded top objects), the start edge first; no
// domain is told.
std::vector<KyrSharpnessRadialCell> KyrSharpnessCellsAroundVertex(KyrVertex* vertex, KyrBody* body,
                                                                  KyrEdge* start, KyrFace*) {
  std::vector<KyrSharpnessRadialCell> cells;
  KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vq || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return cells;
  }
  std::vector<KyrTopology*> objects(16, nullptr);
  // The first call offers room for 16 objects. The count it answers may be larger than that room:
  // with 20 objects at the vertex, the array is regrown to 20 and a second call fills it.
  int count = vq->GetBoundedTopObjects(body, objects.data(), nullptr, 16, nullptr, nullptr);
  if (count > 16) {
    objects.assign(count, nullptr);
    count = vq->GetBoundedTopObjects(body, objects.data(), nullptr, count, nullptr, nullptr);
  }
  bool startMet = false;
  for (int i = 0; i < count; ++i) {
    // The cast drops null entries and objects that are not edges.
    auto* edge = dynamic_cast<KyrEdge*>(objects[i]);
    if (!edge) continue;
    bool seen = false;
    for (const KyrSharpnessRadialCell& c : cells) seen = seen || c.cell == edge;
    if (seen) continue;
    // The start edge is held back rather than stored, so meeting it twice only sets the flag
    // again. It goes to the front afterwards, and only if it was really met at this vertex; a null
    // `start` matches nothing.
    if (edge == start) {
      startMet = true;
      continue;
    }
    cells.push_back({edge, nullptr});
  }
  if (startMet) cells.insert(cells.begin(), KyrSharpnessRadialCell{start, nullptr});
  return cells;
}
#endif

bool KyrSharpnessSameSurfaces(KyrFace* a, KyrFace* b) {
  if (!a || !b) return false;
  KyrSurface* sa = a->GetSurface();
  KyrSurface* sb = b->GetSurface();
  if (!sa || !sb) return false;
  if (sa == sb) return true;
  auto* pa = dynamic_cast<KyrPlane*>(sa);
  auto* pb = dynamic_cast<KyrPlane*>(sb);
  // Two distinct surface objects are compared further only when both are planes.
  if (!pa || !pb) return false;
  KyrGeoFactory* factory = pa->GetFactory();
  const double resolution = factory ? factory->GetResolution() : 1e-3;
  // Both normals are brought to unit length so that the norm of their cross product is the sine of
  // the angle between the planes, and the dot product below is a true distance.
  const KyrMathVector na = pa->GetNormal() * (1.0 / pa->GetNormal().Norm());
  const KyrMathVector nb = pb->GetNormal() * (1.0 / pb->GetNormal().Norm());
  const KyrMathVector cross = na ^ nb;
  // Opposite normals also give a zero cross product, so planes that coincide but face opposite
  // ways count as the same.
  if (cross.Norm() > resolution) return false;
  const KyrMathVector offset = pb->GetOrigin() - pa->GetOrigin();
  // Only the offset along the normal matters. With normal (0,0,1), origins (0,0,0) and (5,3,0)
  // give 0 and the planes are the same; (0,0,0) and (5,3,1) give 1, which exceeds a resolution of
  // 1e-3.
  return std::fabs(offset.Dot(na)) <= resolution;
}
