/*
 * Decides whether an intersection edge or vertex meets a face, answering with a code instead of a
 * boolean. CheckSplitByIntersection sorts the element by kind and passes it to the edge or the
 * vertex routine. The vertex routine tests the vertex's position against the face, while the edge
 * routine first looks for a p-curve lying on the face's surface.
 */
#include "KyrIntersectionCheckUtilities.h"

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqCell.h"

namespace {

// Both answers are non-zero, so a caller must compare the value and not use it as a truth value.
constexpr int kMeets = 1;
constexpr int kApart = 2;

void Trace(const char* word) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << word;
  out << "\n";
}

}  // namespace

int KyrIntersectionCheckUtilities::CheckSplitByIntersection(KyrGeoFactory* factory,
                                                            KyrSoftwareConfiguration* configuration,
                                                            KyrSubdOccurence* occurrence,
                                                            KyrFace* face) {
  if (!factory || !configuration || !occurrence || !face) return kApart;
  // The edge test comes first, so an element that answered yes to both questions would be treated
  // as an edge.
  if (occurrence->IsIE() == KyrSubdBooleanTrue)
    return CheckSplitByIntersectionEdge(factory, configuration, occurrence, face);
  if (occurrence->IsIV() == KyrSubdBooleanTrue)
    return CheckSplitByIntersectionVertex(factory, configuration, occurrence, face);
  return kApart;
}

int KyrIntersectionCheckUtilities::CheckSplitByIntersectionVertex(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* occurrence,
    KyrFace* face) {
  if (!factory || !configuration || !occurrence || !face) return kApart;
  int answer = kApart;
  // Declared outside the try block so that the handler and the normal end can both delete it.
  KyrTopData* data = nullptr;
  try {
    data = new KyrTopData(configuration, nullptr);
    KyrVqCell* model = occurrence->GetClass();
    auto* vertex = model ? dynamic_cast<KyrVertex*>(model->GetInterface()) : nullptr;
    // An element with no model, or whose interface is not a vertex, keeps the answer kApart.
    if (vertex &&
        IsVertexInsideFace(factory, data, vertex, face, factory->GetResolution(), 1)) {
      Trace("SplitVertexInter");
      answer = kMeets;
    }
  } catch (KyrError& error) {
    // This kind of error must reach the caller, so the data is deleted here, ahead of the delete
    // at the end that the throw skips. Other KyrError failures are flushed and leave the answer at
    // kApart.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      delete data;
      throw;
    }
    error.Flush();
  }
  delete data;
  return answer;
}

int KyrIntersectionCheckUtilities::CheckSplitByIntersectionEdge(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* occurrence,
    KyrFace* face) {
  if (!factory || !configuration || !occurrence || !face) return kApart;
  KyrSurface* surface = face->GetSurface();
  Trace("SplitEdgeCreated");
  if (!occurrence->GetClass()) return kApart;
  // The p-curve of the intersection on the face: the edge's own, else its paired edge's.
  KyrPCurve* pcurve = nullptr;
  if (occurrence->IsIE() == KyrSubdBooleanTrue) {
    auto* edge = occurrence->CastToIntersectionEdge();
    KyrPCurve* own = edge ? edge->ReturnPCurve() : nullptr;
    KyrSubdEdge* paired = edge ? edge->GetInter() : nullptr;
    KyrPCurve* other = paired ? paired->ReturnPCurve() : nullptr;
    // Surfaces are compared by address: a p-curve on an equal but separate surface object does not
    // count. The edge's own curve wins when both qualify.
    if (own && own->GetSurface() == surface)
      pcurve = own;
    else if (other && other->GetSurface() == surface)
      pcurve = other;
  }
  if (!pcurve) return kApart;
  KYR_NOT_YET_BUILT(
      "KyrIntersectionCheckUtilities::CheckSplitByIntersectionEdge (the split of the clones: "
      "KyrTopologicalOperator::SplitEdge)");
}
