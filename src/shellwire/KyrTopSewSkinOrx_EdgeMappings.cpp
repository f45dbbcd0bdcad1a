// The edge mappings of the sewing: each skin edge that the caller imposed onto an edge or a face
// of the trimming body becomes engine data before the sewing, and the mapped skin engine edges
// are handed to the sewing.

#include <cmath>
#include <exception>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

constexpr unsigned int kFaceType = 0x8012005;

double Distance(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// An end maps onto a vertex of the target when it lies within the tolerance of that vertex and
// nearer to it than to the other vertex, and nearer than the other end is: the two ends never
// map onto one vertex.
void KyrTopSewSkinOrx::MatchMappedEnds(const double ps[3], const double pe[3], const double qa[3],
                                       const double qb[3], double tolerance, int& startOn,
                                       int& endOn) {
  const double sa = Distance(ps, qa), sb = Distance(ps, qb);
  const double ea = Distance(pe, qa), eb = Distance(pe, qb);
  startOn = 0;
  endOn = 0;
  if (sa < tolerance && sa < sb && sa < ea)
    startOn = 1;
  else if (sb < tolerance && sb < sa && sb < eb)
    startOn = 2;
  if (ea < tolerance && ea < sa && ea < eb)
    endOn = 1;
  else if (eb < tolerance && eb < sb && eb < ea)
    endOn = 2;
}

KyrSubdArrayEdgeP* KyrTopSewSkinOrx::ApplyEdgeMappings() {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayEdgeP* mapped = nullptr;
  try {
    const int count = mappedEdges_.Size();
    if (count == 0 || count != mappingTargets_.Size()) {
      session->SubdCleaner(nullptr);
      delete session;
      return nullptr;
    }
    mapped = new KyrSubdArrayEdgeP(count);
    if (!GetFactory()) KyrSubdBlockThrowInternalError();
    KyrTopData data(GetTopData());
    if (!data.GetSoftwareConfiguration()) KyrSubdBlockThrowInternalError();
    if (!trimming_ || !surfacic_) KyrSubdBlockThrowInternalError();
    const double tolerance = tolerance_ < 0.0 ? KyrSubdGetLayDownTolerance() : tolerance_;
    if (parameters) parameters->_TouchDownThreshold = tolerance;
    for (int i = 1; i <= count; ++i) {
      KyrEdge* edge = mappedEdges_[i];
      KyrVqEdge* modelEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      if (!modelEdge || modelEdge->GetSubdEdgesCount() != 1) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* skinEdge = modelEdge->GetSubdEdges()[0];
      if (!KyrSubdOccurence::IsLive(skinEdge)) KyrSubdBlockThrowInternalError();
      KyrCell* target = mappingTargets_[i];
      if (target && target->IsImplementationOfType(kFaceType)) {
        // The skin edge is laid down on the face it is mapped onto.
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(target);
        KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
        KyrSubdBoundingEdge* bounding = skinEdge->CastToBoundingEdge();
        if (!KyrSubdOccurence::IsLive(occurrence) || !bounding) KyrSubdBlockThrowInternalError();
        KyrSubdArrayOccurenceP laid(4);
        KyrError* answered = occurrence->TouchDownEdge(
            bounding, nullptr, tolerance, static_cast<KyrSubdBoolean>(disableGeometricProjection_),
            &laid, -1, nullptr);
        // Only a smart projection answers its failure (an operation error); it is thrown here.
        if (answered) {
          auto* operation = dynamic_cast<KyrTopOpInError*>(answered);
          if (!operation) KyrSubdBlockThrowInternalError();
          KyrTopOpInError raised(*operation);
          delete answered;
          KYR_THROW(raised);
        }
      } else {
        KYR_NOT_YET_BUILT(
            "KyrTopSewSkinOrx::ApplyEdgeMappings (projection data of an edge on an edge)");
      }
      mapped->Add(skinEdge);
    }
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    delete mapped;
    throw;
  }
  return mapped;
}
