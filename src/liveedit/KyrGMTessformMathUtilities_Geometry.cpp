// Planes, axes, transformations, boxes, angles and centres under the tolerances of a geometry
// factory.

#include "KyrGMTessformMathUtilities.h"

#include "KyrCell.h"
#include "KyrEdgeHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

// The type of the third argument selects this form over the one with a double tolerance. A literal
// 0 would convert equally well to either and be ambiguous, while nullptr picks this one. The casts
// to void only mark the parameters as deliberately unused.
bool KyrGMTessformMathUtilities::AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                                      const KyrGeoFactory* factory) {
  (void)a;
  (void)b;
  (void)factory;
  // The text in brackets tells this overload apart from the tolerance form, which has the same
  // qualified name.
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreConfusedMathPlane (the factory form)");
}

bool KyrGMTessformMathUtilities::AreSamePlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                              const KyrGeoFactory* factory) {
  (void)a;
  (void)b;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreSamePlane");
}

bool KyrGMTessformMathUtilities::AreCoplanarMathLine(const KyrMathLine* a, const KyrMathLine* b,
                                                     const KyrGeoFactory* factory) {
  (void)a;
  (void)b;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreCoplanarMathLine");
}

bool KyrGMTessformMathUtilities::AreExactlySameAxis(const KyrMathAxis& a, const KyrMathAxis& b,
                                                    const KyrGeoFactory* factory) {
  (void)a;
  (void)b;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreExactlySameAxis");
}

bool KyrGMTessformMathUtilities::AreSameAxis(const KyrMathAxis& a, const KyrMathAxis& b,
                                             const KyrGeoFactory* factory) {
  (void)a;
  (void)b;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreSameAxis");
}

// Chosen by its three arguments, where the form with a context and a tolerance pointer takes four.
// The factory comes by reference here, so a caller cannot pass null as it can to the plane and
// axis comparisons.
bool KyrGMTessformMathUtilities::AreSameTransfo(const KyrMathTransformation& a,
                                                const KyrMathTransformation& b,
                                                const KyrGeoFactory& factory) {
  (void)a;
  (void)b;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreSameTransfo (the factory form)");
}

bool KyrGMTessformMathUtilities::AreSameTransfo(
    const KyrListPtrOf<KyrMathTransformation>& transformations, const KyrGeoFactory& factory) {
  (void)transformations;
  (void)factory;
  // Three overloads share this name, so the message adds which one was reached.
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::AreSameTransfo (the list form)");
}

bool KyrGMTessformMathUtilities::IsNullMathTransfo(const KyrMathTransformation* transformation,
                                                   const KyrGeoFactory* factory) {
  (void)transformation;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::IsNullMathTransfo (the factory form)");
}

bool KyrGMTessformMathUtilities::IsTransfoNull(const KyrMathTransformation& transformation,
                                               const KyrGeoFactory& factory) {
  (void)transformation;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::IsTransfoNull");
}

bool KyrGMTessformMathUtilities::IsInvariant(KyrSurface* surface,
                                             const KyrMathTransformation& transformation,
                                             double tolerance) {
  (void)surface;
  (void)transformation;
  (void)tolerance;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::IsInvariant");
}

KyrtfoTransformationType KyrGMTessformMathUtilities::GetTransformationType(
    const KyrMathTransformation& transformation, const KyrGeoFactory* factory) {
  (void)transformation;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::GetTransformationType");
}

long KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
    KyrSoftwareConfiguration* configuration, KyrFace* face, KyrDeclarativeManifold* manifold,
    const KyrMathTransformation& input, KyrMathTransformation& output, unsigned char* changed) {
  (void)configuration;
  (void)face;
  (void)manifold;
  (void)input;
  (void)output;
  (void)changed;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove");
}

// Gathers the bounding boxes of the edges' topology implementations into `box`. What the caller
// had in the box is lost, and an empty table leaves it empty, so callers have to be ready for an
// empty result.
void KyrGMTessformMathUtilities::ComputeMathBox(const KyrEdgeHashTable& edges, KyrMathBox& box) {
  // Emptied before the loop, since each edge only adds to the box and old content would otherwise
  // stay in the result.
  box.SetToEmpty();
  for (int i = 0; i < edges.Size(); ++i) {
    // The edge itself is not asked for a box: its implementation cell is fetched and then cast to
    // the topology class that can give one. The cast answers null both for a null cell and for one
    // of another class.
    auto* vq = dynamic_cast<KyrVqTopology*>(KyrOrxTopologyImpl::GetImplementVqCell(edges[i]));
    // An edge without such an implementation is passed over silently. With four edges of which one
    // fails the cast, the result covers three, and the caller gets no sign of the fourth.
    if (!vq) continue;
    // A fresh box for each edge keeps one edge's extent from being mixed into the query for the
    // next.
    KyrMathBox own;
    vq->GetBoundingBox(own);
    box.AddInside(own);
  }
}

// Same contract as the edge form, but the gathering over the faces is left to
// KyrGMTessformUtilities, so a change in how face boxes are computed belongs there.
void KyrGMTessformMathUtilities::ComputeMathBox(const KyrListPtrKyrFace& faces, KyrMathBox& box) {
  // Clearing first means that nothing the caller left in the box can reach the result, even where
  // the helper only adds to what it is given.
  box.SetToEmpty();
  KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(faces, box);
}

bool KyrGMTessformMathUtilities::DoBoxesIntersect(const KyrMathBox& first,
                                                  const KyrMathTransformation& transformation,
                                                  const KyrMathBox& second, double tolerance) {
  (void)first;
  (void)transformation;
  (void)second;
  (void)tolerance;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::DoBoxesIntersect");
}

double KyrGMTessformMathUtilities::GetAngle(const KyrMathPlane& plane, const KyrMathLine& line,
                                            const KyrGeoFactory* factory) {
  (void)plane;
  (void)line;
  (void)factory;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::GetAngle");
}

long KyrGMTessformMathUtilities::GetSymmetricAngle(const KyrMathPlane& plane, double angle,
                                                   const KyrMathAxis& axis,
                                                   const KyrGeoFactory* factory, double& out) {
  (void)plane;
  (void)angle;
  (void)axis;
  (void)factory;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::GetSymmetricAngle");
}

// This overload and the one for a face are told apart by the type of the first pointer, so a bare
// nullptr there would be ambiguous; both report under the same name.
void KyrGMTessformMathUtilities::GetCenter(KyrCellManifold* manifold, KyrMathPoint& out) {
  (void)manifold;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::GetCenter");
}

void KyrGMTessformMathUtilities::GetCenter(KyrFace* face, KyrMathPoint& out) {
  (void)face;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::GetCenter");
}

KyrSurface* KyrGMTessformMathUtilities::GetElementarySurface(
    KyrFace* face, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    unsigned char& created) {
  (void)face;
  (void)factory;
  (void)configuration;
  (void)created;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::GetElementarySurface");
}

bool KyrGMTessformMathUtilities::ComputeIntersectionSurfaceCurve(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrCurve* curve,
    KyrSurface* surface, KyrMathPoint& out) {
  (void)factory;
  (void)configuration;
  (void)curve;
  (void)surface;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformMathUtilities::ComputeIntersectionSurfaceCurve");
}
