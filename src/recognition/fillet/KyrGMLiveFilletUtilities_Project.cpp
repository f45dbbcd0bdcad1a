// An H-vertex of the input of a live operation carried to its output: its defining cell
// manifolds are replaced by their images in the output persistent body, and the H-geometries
// are made again on them in the output's live body.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDistanceHVertex.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPoint.h"
#include "KyrRatioHVertex.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrLiveBody.h"

namespace {

// Paired with a line number in the errors thrown and the KyrOrxnull calls below.
constexpr const char* kSource = "KyrGMLiveFilletUtilities";

// Being noreturn, a call to this ends the checks that use it, and the code after them may use the
// tested pointers without another test.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, line));
}

// The images of `manifolds` in `second`; false when the infrastructure's query fails.
bool Carry(const KyrListPtrKyrCellManifold& manifolds, KyrPersistentCellInfra* infrastructure,
           KyrPersistentBody* first, KyrPersistentBody* second, int imageKind,
           KyrListPtrKyrCellManifold& images) {
  // A status of 0 counts as success, and success with an empty image list is still true, so
  // callers must test the size themselves. The helper takes the image list before the image kind,
  // the reverse of this function's own order.
  return KyrGMTessformUtilities::GetImageCellManifoldWithType(manifolds, infrastructure, first,
                                                              second, images, imageKind) == 0;
}

// Appends the cell manifolds of `faces` in `liveBody` that are neither null nor in `others`
// nor in `out` already.
void AppendManifoldsOf(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                       const KyrListPtrKyrCellManifold& others, KyrListPtrKyrCellManifold& out) {
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, manifolds);
  for (KyrCellManifold* manifold : manifolds) {
    // Testing against the output as well as the other list keeps it free of duplicates when
    // several faces share one cell manifold.
    if (manifold && !others.Locate(manifold) && !out.Locate(manifold)) out.Append(manifold);
  }
}

}  // namespace

// Throws when the infrastructure or the H-vertex is null, but returns null when there is no output
// live body, when an image query fails, or when an H-vertex or H-edge cannot be made. Callers must
// therefore handle both a null answer and an exception.
KyrHVertex* KyrGMLiveFilletUtilities::Project(KyrPersistentCellInfra* infrastructure,
                                              KyrPersistentBody* first, KyrPersistentBody* second,
                                              KyrHVertex* hvertex, const KyrListPtrKyrEdge* edges,
                                              int imageKind, KyrHVertex* origin,
                                              KyrPersistentBody* filter, bool reverseSide) {
  if (!infrastructure || !hvertex) Invalid(__LINE__);
  KyrBody* body = second ? infrastructure->GetBodyFromPersistentBody(second) : nullptr;
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!liveBody) return nullptr;

  KyrHVertex* answer = nullptr;
  KyrIntersectionHVertex* intersection = hvertex->GetAsIntersectionHVertex();
  if (!intersection) {
    // A ratio or a distance H-vertex: its H-edge carried, the vertex made again on it.
    KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex();
    // The distance form is asked for only when the ratio form is null, so past the next check
    // exactly one of the two pointers is set. The conditional expressions below depend on that.
    KyrDistanceHVertex* distance = ratio ? nullptr : hvertex->GetAsDistanceHVertex();
    if (!ratio && !distance) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    KyrHEdge* hedge = ratio ? ratio->GetHEdge() : distance->GetHEdge();
    short side = ratio ? ratio->GetUserOrientation() : distance->GetUserOrientation();
    // Only 1 and -1 change sign, so 1 becomes -1 while 0 or another value passes through
    // unchanged. The cast is needed because negating a short yields an int.
    if (reverseSide && (side == 1 || side == -1)) side = static_cast<short>(-side);
    if (!hedge) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    KyrListPtrKyrCellManifold supports[2], limits;
    hedge->GetSupports(supports);
    hedge->GetLimits(limits);
    KyrListPtrKyrCellManifold carried[2], carriedLimits;
    // The two supports are carried separately and stay in their own slots, so the image H-edge
    // gets them in the same order as the original.
    for (int k = 0; k < 2; ++k) {
      if (!Carry(supports[k], infrastructure, first, second, imageKind, carried[k])) {
        KyrOrxnull(kSource, __LINE__);
        return nullptr;
      }
    }
    if (!Carry(limits, infrastructure, first, second, imageKind, carriedLimits)) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    // The H-edge keeps its own orientation even when reverseSide is set; the reversal acts on the
    // side of the vertex alone.
    KyrHEdge* image = CreateHEdge(liveBody, carried, carriedLimits, hedge->GetOrientation());
    if (!image) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    // The ratio or distance value is handed on unchanged, so it is measured again on the image
    // H-edge from the given origin. The casts give both branches of the conditional one common
    // pointer type.
    answer = ratio ? static_cast<KyrHVertex*>(
                         CreateRatioHVertex(liveBody, image, ratio->GetRatio(), side, origin))
                   : static_cast<KyrHVertex*>(CreateDistanceHVertex(
                         liveBody, image, distance->GetDistance(), side, origin));
  } else {
    // An intersection H-vertex: each context carried; the contexts that carry to nothing are
    // given the substitutes found around the edges.
    const int count = intersection->GetNbIntersectionContexts();
    // A negative count would turn into a huge unsigned size, hence the clamp to zero.
    std::vector<KyrListPtrKyrCellManifold> contexts(count > 0 ? count : 0);
    KyrListPtrKyrCellManifold kept;
    bool missing = false;
    // Contexts are numbered from 1 in the H-vertex and from 0 in the vector, which is why i - 1 is
    // the slot for context i.
    for (int i = 1; i <= count; ++i) {
      KyrListPtrKyrCellManifold context;
      intersection->GetIntersectionContext(i, context);
      if (!Carry(context, infrastructure, first, second, imageKind, contexts[i - 1]))
        return nullptr;
      // An empty image is not a failure here: it marks a context to be filled in later, while the
      // non-empty images go to the list of manifolds that may not serve as substitutes.
      if (contexts[i - 1].Size() == 0) {
        missing = true;
      } else {
        // Repeats may enter this list when two contexts share a manifold. That does no harm,
        // because it serves solely for membership tests.
        for (KyrCellManifold* manifold : contexts[i - 1]) kept.Append(manifold);
      }
    }
    // Without edges there is nowhere to look for substitutes, and the empty contexts go to the
    // creation call as they are.
    if (missing && edges) {
      KyrSoftwareConfiguration* configuration = infrastructure->GetSoftwareConfiguration();
      KyrListPtrKyrCellManifold substitutes;
      KyrListPtrKyrFace around;
      // First search: the faces adjacent to the edges in the output body, less the manifolds that
      // surviving contexts already use.
      KyrGMTessformUtilities::GetAdjacentFaces(configuration, *edges, body, around);
      AppendManifoldsOf(around, liveBody, kept, substitutes);
      // Second search, made only when the first found nothing: the faces around the extremities of
      // the edges, with stricter conditions on what is accepted.
      if (substitutes.Size() == 0) {
        KyrListPtrKyrVertex ends;
        KyrGMTessformUtilities::GetExtremities(*edges, ends, nullptr);
        for (KyrVertex* end : ends) {
          if (!end) Invalid(__LINE__);
          // The filter body plays the part of the input body in the test, and the output body
          // stays the same. With a null filter all extremities are searched.
          if (filter &&
              !FilterVertexByInputHVertex(end, *edges, hvertex, filter, second, infrastructure))
            continue;
          KyrListPtrKyrFace atVertex;
          KyrGMTessformUtilities::GetAdjacentFaces(configuration, end, body, atVertex);
          KyrListPtrKyrCellManifold candidates;
          AppendManifoldsOf(atVertex, liveBody, kept, candidates);
          for (KyrCellManifold* candidate : candidates) {
            if (!candidate) Invalid(__LINE__);
            KyrListPtrKyrCellManifold parents;
            KyrGMTessformUtilities::GetParentCellManifold(*candidate, infrastructure, first, second,
                                                          parents, imageKind);
            // A candidate with a parent in the first body is refused, since it continues something
            // that was there before. Only manifolds without a parent qualify, and the Locate test
            // keeps one reached from two extremities from being added twice.
            if (parents.Size() == 0 && !substitutes.Locate(candidate))
              substitutes.Append(candidate);
          }
        }
      }
      // All empty contexts receive the same list. With contexts {A}, {} and {} and substitutes
      // {S}, the result is {A}, {S} and {S}; if both searches found nothing, the empty ones stay
      // empty.
      for (KyrListPtrKyrCellManifold& context : contexts) {
        if (context.Size() == 0) context = substitutes;
      }
    }
    answer = CreateIntersectionHVertex(liveBody, count, contexts.data());
  }

  // The answer stands where the given H-vertex stands.
  KyrMathPoint point;
  // GetPosition returns 0 when there is a position. The order of the tests matters: an answer that
  // already has a position keeps it, and the point is read from the given H-vertex just before it
  // is copied.
  if (answer && answer->GetPosition(point) != 0 && hvertex->GetPosition(point) == 0)
    answer->SetPosition(point);
  return answer;
}

// The edges at the vertex (but those given) stand, in the input body, for input edges; when these
// meet at exactly one vertex, the vertex is kept only when that input vertex is where the H-vertex
// stands.
bool KyrGMLiveFilletUtilities::FilterVertexByInputHVertex(
    KyrVertex* vertex, const KyrListPtrKyrEdge& edges, KyrHVertex* hvertex,
    KyrPersistentBody* input, KyrPersistentBody* output, KyrPersistentCellInfra* infrastructure) {
  // Unlike Project, which returns null for a missing output body, this test throws for it, because
  // its caller has already obtained that body.
  if (!infrastructure || !hvertex || !vertex) Invalid(__LINE__);
  KyrBody* body = output ? infrastructure->GetBodyFromPersistentBody(output) : nullptr;
  if (!body) Invalid(__LINE__);
  KyrGeoFactory* factory = body->GetImpl() ? body->GetImpl()->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  // This length decides at the end whether the common input vertex and the H-vertex coincide.
  const double resolution = tolerance.GetResolution();
  // An H-vertex placed nowhere cannot tell one vertex from another: every vertex is kept.
  KyrMathPoint at;
  if (hvertex->GetPosition(at) != 0) return true;

  KyrListPtrKyrEdge around;
  KyrGMTessformUtilities::GetAdjacentEdges(infrastructure->GetSoftwareConfiguration(), vertex, body,
                                           around);
  KyrListPtrKyrEdge others;
  // The given edges are left out so that the test rests on the other edges meeting at the vertex.
  for (KyrEdge* edge : around)
    if (edge && !edges.Locate(edge)) others.Append(edge);
  KyrListPtrKyrPersistentEdge persistent;
  // The step back to the input goes through persistent edges: output edges to their persistent
  // edges, then those to the edges that represent them in the input body.
  infrastructure->GetListOfPersistentEdgesInContainer(others, persistent, output);
  KyrListPtrKyrEdge inputEdges;
  infrastructure->GetListOfPersistentEdgesRepresentationByModificationAndCreation(input, persistent,
                                                                                  inputEdges);

  // The vertices that every input edge ends at.
  std::vector<KyrVertex*> common;
  // Tells an intersection not yet started from one that has become empty. If emptiness alone were
  // tested, a later edge would refill the set after two edges had shared no vertex.
  bool first = true;
  for (KyrEdge* edge : inputEdges) {
    if (!edge) Invalid(__LINE__);
    KyrListPtrKyrCell borders;
    KyrGMTessformUtilities::GetBorders(*edge, borders);
    KyrListPtrKyrVertex ends;
    KyrGMTessformUtilities::GetVertices(borders, ends);
    if (first) {
      // The duplicate test matters for an edge whose two ends are one vertex: listed twice, it
      // would make the size 2 and defeat the test for a single common vertex.
      for (KyrVertex* end : ends)
        if (std::find(common.begin(), common.end(), end) == common.end()) common.push_back(end);
      first = false;
    } else {
      // Keeps the vertices that this edge also ends at. With edges V1-V2 and V2-V3 the set goes
      // from {V1, V2} to {V2}.
      common.erase(std::remove_if(common.begin(), common.end(),
                                  [&](KyrVertex* v) { return !ends.Locate(v); }),
                   common.end());
    }
  }
  // Anything but one common vertex decides nothing, so the vertex is kept. That covers no input
  // edge at all, a single edge with two distinct ends, two edges sharing both ends, and edges with
  // no shared end.
  if (common.size() != 1) return true;
  KyrVertex* met = common.front();
  KyrPoint* point = met ? met->GetPoint() : nullptr;
  if (!point) Invalid(__LINE__);
  return KyrGMTessformMathUtilities::AreSamePoint(point->GetMathPoint(), at, nullptr, &resolution);
}
