// Confusion of faces and geometries, lengths of edges, normals and angles of faces.

#include <cmath>

#include "KyrEdge.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"

unsigned char KyrGMTessformUtilities::AllCellsHaveSameGeometry(
    const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second) {
  (void)first;
  (void)second;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::AllCellsHaveSameGeometry");
}

// Works on geometries, while AreConfusedFaces below takes faces with the same factory and
// configuration arguments.
unsigned char KyrGMTessformUtilities::AreConfusedCMGeoms(KyrGeometry* first, KyrGeometry* second,
                                                         KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration) {
  (void)first;
  (void)second;
  (void)factory;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::AreConfusedCMGeoms");
}

unsigned char KyrGMTessformUtilities::AreConfusedFaces(KyrFace* first, KyrFace* second,
                                                       KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration) {
  (void)first;
  (void)second;
  (void)factory;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::AreConfusedFaces");
}

unsigned char KyrGMTessformUtilities::AreSameMathPlaneList(const KyrListPtrOf<KyrMathPlane>& first,
                                                           const KyrListPtrOf<KyrMathPlane>& second,
                                                           KyrGeoFactory* factory) {
  (void)first;
  (void)second;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::AreSameMathPlaneList");
}

// Adds up the lengths given by the single-edge overload. An empty list gives 0, and an edge listed
// twice counts twice.
double KyrGMTessformUtilities::ComputeEdgeLength(const KyrListPtrKyrEdge& edges,
                                                 KyrSoftwareConfiguration* configuration) {
  double total = 0.0;
  // Null edges need no test here, because the overload returns 0 for them: lengths 2.0, null, 3.5
  // give 5.5.
  for (KyrEdge* edge : edges) total += ComputeEdgeLength(edge, configuration);
  return total;
}

// The exact length along the edge's curve between the parameters of its vertices; a null edge
// or an edge without curve has no length.
double KyrGMTessformUtilities::ComputeEdgeLength(KyrEdge* edge,
                                                 KyrSoftwareConfiguration* configuration) {
  // The implementation is looked up only for a non-null edge; a null edge then takes the same exit
  // as an edge without implementation.
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  // The curve is checked before the length is asked for, so CalcLength is not called on an edge
  // that has none.
  if (!impl || !impl->GetCurve(nullptr)) return 0.0;
  // Starts at 0, so the method returns 0 if CalcLength leaves it unassigned.
  double length = 0.0;
  KyrTopTools::CalcLength(configuration, edge, 1, length);
  // The absolute value makes the result independent of the sign that comes back: -4.0 is returned
  // as 4.0. Without it, edges of opposite sign would cancel out in the sum over a list.
  return std::fabs(length);
}

void KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& faces,
    const KyrMathLine& axis, KyrMathPoint& out) {
  (void)factory;
  (void)configuration;
  (void)faces;
  (void)axis;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis");
}

// `parameter` is a plain pointer to doubles, so its type does not tell how many values it refers
// to.
void KyrGMTessformUtilities::EvalNormal(KyrFace* face, KyrBody* body, const double* parameter,
                                        KyrMathVector& out) {
  (void)face;
  (void)body;
  (void)parameter;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::EvalNormal");
}

void KyrGMTessformUtilities::EvalAverageNormal(const KyrListPtrKyrFace& faces, KyrBody* body,
                                               KyrMathVector& normal, KyrMathPoint& centre) {
  (void)faces;
  (void)body;
  (void)normal;
  (void)centre;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::EvalAverageNormal");
}

// The angle is an output through a pointer, and the long return value is separate from it.
long KyrGMTessformUtilities::GetVertexOrientedAngle(KyrVertex* vertex, KyrEdge* first,
                                                    KyrEdge* second, KyrFace* face, double* angle) {
  (void)vertex;
  (void)first;
  (void)second;
  (void)face;
  (void)angle;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetVertexOrientedAngle");
}

// `created` is a second output beside the returned circle, passed by reference.
KyrCircle* KyrGMTessformUtilities::GetCircle(KyrEdge* edge, KyrFace* face, KyrGeoFactory* factory,
                                             unsigned char& created,
                                             KyrSoftwareConfiguration* configuration) {
  (void)edge;
  (void)face;
  (void)factory;
  (void)created;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetCircle");
}

void KyrGMTessformUtilities::GetVerticesFromIntersectionHVertex(KyrIntersectionHVertex* vertex,
                                                                KyrBoneFillet* fillet,
                                                                KyrListPtrKyrVertex& out) {
  (void)vertex;
  (void)fillet;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetVerticesFromIntersectionHVertex");
}
