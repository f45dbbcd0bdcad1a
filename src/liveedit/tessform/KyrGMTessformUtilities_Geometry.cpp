// Confusion of faces and geometries, lengths of edges, normals and angles of faces.

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrCircle.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCurveToCanonic.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureRecognitionBridge.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrIntersectionHVertex.h"
#include "KyrListTypes.h"
#include "KyrMathConstants.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFaceUtil.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

constexpr unsigned kCellManifoldType = 0x1100003;
// GetCircle tests this type before its static_cast to KyrCircle, which checks nothing itself.
constexpr unsigned kCircleType = 0x3310004;

// Points are turned into vectors from the origin so that they can be summed and scaled; the
// callers add the origin back to get a point.
KyrMathVector AsVector(const KyrMathPoint& point) { return point - KyrMathPoint(0, 0, 0); }

// Two surfaces are the same geometry when they are one object, or two planes confused within
// the resolution of the first.
bool SameGeometry(KyrSurface* reference, KyrSurface* other) {
  if (reference == other) return true;
  auto* first = dynamic_cast<KyrPlane*>(reference->GetUnderlyingSurface());
  auto* second = dynamic_cast<KyrPlane*>(other->GetUnderlyingSurface());
  if (first && second) {
    KyrMathPlane a, b;
    first->GetMathPlane(a);
    second->GetMathPlane(b);
    return KyrGMTessformMathUtilities::AreConfusedMathPlane(
        a, b, reference->GetTolerance().GetResolution());
  }
  // A plane against a surface of another kind is settled here, so the image test below sees no
  // planes.
  if (first || second) return false;
  // Other surfaces: the platform surface's own exact-image test under the identity.
  KyrSurface* a = reference->GetUnderlyingSurface();
  KyrSurface* b = other->GetUnderlyingSurface();
  return a && b && KyrIsAnExactImage(*a, *b, KyrMathTransformation());
}

// The orientation (+1 or -1) of the face in its shell of the body; +1 without shell.
double ShellOrientation(KyrBody* body, KyrFace* face) {
  short orientation = 1;
  if (!body || !KyrTopTools::GetShell(body, face, &orientation)) return 1.0;
  return orientation < 0 ? -1.0 : 1.0;
}

// A null cell, or one without an implementation object, gives tag 0, so the report below can be
// written for any arguments.
int TagOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetPersistentTag() : 0;
}

// The text in which carries its own trailing blank, as in "first ", because "edge : " follows
// directly. Null selects the wording for a single edge given twice.
void WriteUnboundReport(const char* which, KyrVertex* vertex, KyrEdge* first, KyrEdge* second) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n";
  if (which)
    out << "KyrVqVertex::EvalSharpness(...) * * * ERROR * * * the vertex does no bound the "
        << which << "edge : "
        << "\n";
  else
    out << "KyrVqVertex::EvalSharpness(...) * * * ERROR * * * the vertex does no bound the edge : "
        << "\n";
  out << "                         vertex : " << TagOf(vertex) << "\n";
  out << "                          edge1 : " << TagOf(first) << "\n";
  out << "                          edge2 : " << TagOf(second) << "\n";
  out << "\n";
}
}  // namespace

// Pools the cells of both lists, takes the surface of the first face as reference and compares
// each later face with it, not with its neighbours. Faces within one list must therefore agree
// too. Cells that are not faces are skipped, and with no face at all the answer is 1.
unsigned char KyrGMTessformUtilities::AllCellsHaveSameGeometry(
    const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second) {
  KyrListPtrKyrCell cells;
  for (const KyrListPtrKyrCellManifold* list : {&first, &second})
    for (KyrCellManifold* manifold : *list) {
      // The pointer is used right after this check, here and in the other methods, so the code
      // counts on Invalid not returning.
      if (!manifold) Invalid(__LINE__);
      KyrListPtrKyrCell own;
      manifold->GetCells(own);
      cells.Append(own);
    }
  // A cell reached through several manifolds is compared once.
  cells.RemoveDuplicates();
  KyrSurface* reference = nullptr;
  for (KyrCell* cell : cells) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (!face) continue;
    KyrSurface* surface = face->GetSurface();
    if (!surface) Invalid(__LINE__);
    if (!reference)
      reference = surface;
    else if (!SameGeometry(reference, surface))
      return 0;
  }
  return 1;
}

// Reduces two cell manifolds to their single faces and leaves the decision to AreConfusedFaces. A
// null geometry is invalid input, while a geometry of another type simply answers 0.
unsigned char KyrGMTessformUtilities::AreConfusedCMGeoms(KyrGeometry* first, KyrGeometry* second,
                                                         KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration) {
  if (!first || !second) Invalid(__LINE__);
  if (!first->IsATypeOf(kCellManifoldType) || !second->IsATypeOf(kCellManifoldType)) return 0;
  auto* a = dynamic_cast<KyrCellManifoldOrx*>(first);
  auto* b = dynamic_cast<KyrCellManifoldOrx*>(second);
  if (!a || !b) return 0;
  KyrListPtrKyrCell cellsA, cellsB;
  a->GetCells(cellsA);
  b->GetCells(cellsB);
  // Only manifolds of exactly one cell are compared: two manifolds of two faces each answer 0 even
  // if their faces coincide in pairs.
  if (cellsA.Size() != 1 || cellsB.Size() != 1) return 0;
  if (!cellsA[1] || !cellsB[1]) Invalid(__LINE__);
  auto* faceA = dynamic_cast<KyrFace*>(cellsA[1]);
  auto* faceB = dynamic_cast<KyrFace*>(cellsB[1]);
  if (!faceA || !faceB) return 0;
  return AreConfusedFaces(faceA, faceB, factory, configuration);
}

// Tests the vertices of the outer loops first, then the underlying surfaces, so faces whose
// corners differ never reach the surface comparison. A null face or a face without surface answers
// 0; a null factory is invalid because the resolution for the vertex test comes from it.
unsigned char KyrGMTessformUtilities::AreConfusedFaces(KyrFace* first, KyrFace* second,
                                                       KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration) {
  if (!first || !second) return 0;
  if (!factory) Invalid(__LINE__);
  const double resolution = factory->GetTolerance().GetResolution();
  KyrListPtrKyrEdge edgesA, edgesB;
  GetEdgeFromOuterLoop(first, edgesA);
  GetEdgeFromOuterLoop(second, edgesB);
  KyrListPtrKyrVertex verticesA, verticesB;
  GetVerticesFromEdges(edgesA, verticesA);
  GetVerticesFromEdges(edgesB, verticesB);
  if (!AreConfusedVertexList(verticesA, verticesB, resolution)) return 0;
  KyrSurface* surfaceA = first->GetSurface();
  KyrSurface* surfaceB = second->GetSurface();
  KyrSurface* underlyingA = surfaceA ? surfaceA->GetUnderlyingSurface() : nullptr;
  KyrSurface* underlyingB = surfaceB ? surfaceB->GetUnderlyingSurface() : nullptr;
  if (!underlyingA || !underlyingB) return 0;
  // The two boxes tell the surface test which parameter region each face covers, since the
  // underlying surfaces may extend well beyond the faces.
  const KyrSurLimits* limitsA = first->Get2DBoundingBox();
  const KyrSurLimits* limitsB = second->Get2DBoundingBox();
  if (!limitsA || !limitsB) Invalid(__LINE__);
  return KyrtfoFaceUtil::IsConfused2Surfaces(underlyingA, *limitsA, underlyingB, *limitsB, factory,
                                             configuration)
             ? 1
             : 0;
}

// Compares the lists without regard to order, each plane of the second list serving as partner
// once. With {P, P, Q} against {P, Q, Q}, the first P takes the only P, the second P finds none
// free, and the answer is 0 although the sizes agree.
unsigned char KyrGMTessformUtilities::AreSameMathPlaneList(const KyrListPtrOf<KyrMathPlane>& first,
                                                           const KyrListPtrOf<KyrMathPlane>& second,
                                                           KyrGeoFactory* factory) {
  if (!factory) Invalid(__LINE__);
  if (first.Size() != second.Size()) return 0;
  // The lists count from 1, so the extra element lets j index directly and element 0 stays unused.
  std::vector<bool> matched(static_cast<size_t>(second.Size()) + 1, false);
  unsigned char same = 1;
  for (int i = 1; i <= first.Size(); ++i) {
    const KyrMathPlane* plane = first[i];
    if (!plane) Invalid(__LINE__);
    bool found = false;
    for (int j = 1; j <= second.Size() && !found; ++j) {
      const KyrMathPlane* other = second[j];
      if (!other) Invalid(__LINE__);
      if (matched[static_cast<size_t>(j)]) continue;
      if (KyrGMTessformMathUtilities::AreConfusedMathPlane(*other, *plane, factory)) {
        matched[static_cast<size_t>(j)] = true;
        found = true;
      }
    }
    // The loop goes on after a failed match, so a null plane later in the first list is still
    // caught.
    if (!found) same = 0;
  }
  return same;
}

// Null edges add 0 and an empty list gives 0. An edge listed twice is counted twice.
double KyrGMTessformUtilities::ComputeEdgeLength(const KyrListPtrKyrEdge& edges,
                                                 KyrSoftwareConfiguration* configuration) {
  double total = 0.0;
  for (KyrEdge* edge : edges) total += ComputeEdgeLength(edge, configuration);
  return total;
}

// The exact length along the edge's curve between the parameters of its vertices; a null edge
// or an edge without curve has no length.
double KyrGMTessformUtilities::ComputeEdgeLength(KyrEdge* edge,
                                                 KyrSoftwareConfiguration* configuration) {
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!impl || !impl->GetCurve(nullptr)) return 0.0;
  double length = 0.0;
  KyrTopTools::CalcLength(configuration, edge, 1, length);
  // The sign of the computed length is dropped, so lengths summed over a list cannot cancel each
  // other.
  return std::fabs(length);
}

// Builds a temporary body from the faces, measures it along the axis and removes it again, whether
// the measurement succeeds or throws a KyrError. Without a body the result is 0 and out keeps the
// caller's value.
double KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& faces,
    const KyrMathLine& axis, KyrMathPoint& out) {
  KyrBody* body = CreateBodyForCalculatingLength(faces, configuration, factory);
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  const auto removeBody = [&] {
    if (vq && factory) factory->Remove(vq);
  };
  double length = 0.0;
  try {
    // A null body is passed on as it is; CalculateLengthOfBody reports it and returns 0.
    length = CalculateLengthOfBody(body, configuration, axis, out);
  } catch (KyrError&) {
    removeBody();
    throw;
  }
  removeBody();
  return length;
}

// On success the body stays in the factory and the caller has to remove it, as
// CalculateLengthOfFeatureAlongAnAxis does. Null is returned when there is no factory or the
// factory creates no body.
KyrBody* KyrGMTessformUtilities::CreateBodyForCalculatingLength(
    const KyrListPtrKyrFace& faces, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory) {
  KyrListPtrKyrCell cells;
  ConvertListOfFacesToListOfCells(faces, cells);
  KyrBody* body = factory ? factory->CreateBody(1, "Unknown") : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrRawCollint orientations;
  KyrTopToolsCreateDomains* tool = nullptr;
  // Only a configuration below this level takes the older call; a null configuration takes the
  // newer one, through KyrTopData.
  const bool older =
      configuration &&
      configuration->GetOrxLevel("KyrGMTessformUtilities::CreateBodyForCalculatingLength") <
          KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4;
  if (older) {
    tool =
        KyrCreateTopCreateDomains(body, cells, orientations, nullptr, 1, nullptr, configuration, 0);
  } else {
    const KyrTopData data(configuration, nullptr);
    tool = KyrCreateTopCreateDomains(body, cells, orientations, nullptr, data);
  }
  try {
    if (tool) tool->Run();
  } catch (KyrError&) {
    // The operator is released before its body is removed, and both happen before the error goes
    // on, because the caller never receives the body and could not remove it.
    if (tool) tool->Release();
    factory->Remove(KyrOrxTopologyImpl::GetImplementVqBody(body));
    throw;
  }
  if (tool) tool->Release();
  // A body left without domains is reported but still returned, so the caller can remove it.
  if (body->GetNbDomains() == 0) KyrOrxnull(__FILE__, __LINE__);
  return body;
}

// Averages the points of the body's vertices and passes this centre with the axis to HoleDepth,
// which computes the length and receives out.
double KyrGMTessformUtilities::CalculateLengthOfBody(KyrBody* body,
                                                     KyrSoftwareConfiguration* configuration,
                                                     const KyrMathLine& axis, KyrMathPoint& out) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 0);
  KyrMathVector sum(0, 0, 0);
  int count = 0;
  for (KyrCell* cell : cells) {
    auto* vertex = dynamic_cast<KyrVertex*>(cell);
    // Cells of other kinds are skipped, but a null cell is let through on purpose of the test: it
    // has no point, so the method reports it and returns 0.
    if (cell && !vertex) continue;
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!point) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0.0;
    }
    sum += AsVector(point->GetMathPoint());
    ++count;
  }
  // Vertices at (0,0,0), (2,0,0), (2,2,0) and (0,2,0) sum to (4,4,0), and times 1/4 give the
  // centre (1,1,0). With no vertex the factor is 0, which avoids a division by zero and gives the
  // origin.
  const KyrMathPoint centre = KyrMathPoint(0, 0, 0) + sum * (count ? 1.0 / count : 0.0);
  return KyrFeatureRecognitionBridge::HoleDepth(body->GetFactory(), configuration, body, axis,
                                                centre, out);
}

void KyrGMTessformUtilities::EvalNormal(KyrFace* face, KyrBody* body, const KyrSurParam& parameter,
                                        KyrMathVector& out) {
  if (!face) Invalid(__LINE__);
  face->EvalNormal(parameter, out, 1);
  // The face's normal is reversed when the face is used with negative orientation in its shell.
  // With a null body, or a face in no shell of it, the normal stays as evaluated.
  out = out * ShellOrientation(body, face);
}

// Blends the faces one after another into a running normal and centre. An empty list leaves both
// outputs untouched, so the caller must give them values if the list can be empty.
void KyrGMTessformUtilities::EvalAverageNormal(const KyrListPtrKyrFace& faces, KyrBody* body,
                                               KyrMathVector& normal, KyrMathPoint& centre) {
  bool first = true;
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    KyrSurParam parameter;
    face->EstimateCenterParam(parameter);
    KyrMathVector own;
    EvalNormal(face, body, parameter, own);
    KyrMathPoint point;
    KyrOrxTopologyImpl::GetImplementVqCell(face)->EstimateCenter(point);
    if (first) {
      normal = own;
      centre = point;
      first = false;
    } else {
      normal = normal + own;
      normal.Normalize();
      // Each new face weighs as much as all earlier ones together: centres at 0, 4 and 8 along an
      // axis give 2, then 5. The result therefore depends on the order of the list.
      centre = KyrMathPoint(0, 0, 0) + (AsVector(centre) + AsVector(point)) * 0.5;
    }
  }
}

// A null argument, which the angle cannot do without, is reported and answers 0x80004005.
long KyrGMTessformUtilities::GetVertexOrientedAngle(KyrVertex* vertex, KyrEdge* first,
                                                    KyrEdge* second, KyrFace* face,
                                                    double* angle) const {
  // The angle is cleared first, so the early exits below leave 0 in it unless they set their own
  // value. The pointer may be null, in which case only the return code is given.
  if (angle) *angle = 0.0;
  if (!vertex || !first || !second || !face) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0x80004005L;
  }
  KyrEdge* edges[2] = {first, second};
  // A sign of 1 means the edge starts at the vertex, -1 that it ends there. It selects the
  // parameter for the tangent and later decides whether the second tangent is reversed.
  int signs[2] = {1, 1};
  if (first == second) {
    KyrVertex *start = nullptr, *end = nullptr;
    first->GetVertices(&start, &end);
    // A closed edge meets itself at the vertex: it leaves as the first edge and arrives as the
    // second, so its tangents at both ends are compared by the general computation.
    if (vertex == start && vertex == end) {
      signs[1] = -1;
    } else if (vertex == start || vertex == end) {
      // An open edge paired with itself has no second direction at the vertex. It answers -π,
      // outside the [0, 2π) range of the general case, so callers can tell it apart.
      if (angle) *angle = -KyrPI;
      return 0;
    } else {
      WriteUnboundReport(nullptr, vertex, first, second);
      return 0x80004005L;
    }
  } else {
    for (int i = 0; i < 2; ++i) {
      KyrVertex *start = nullptr, *end = nullptr;
      edges[i]->GetVertices(&start, &end);
      if (vertex == start) {
        signs[i] = 1;
      } else if (vertex == end) {
        signs[i] = -1;
      } else {
        WriteUnboundReport(i == 0 ? "first " : "second ", vertex, first, second);
        return 0x80004005L;
      }
    }
  }
  KyrMathVector tangents[2];
  for (int i = 0; i < 2; ++i) {
    short orientation = 1;
    KyrEdgeCurve* curve = edges[i]->GetCurve(&orientation);
    if (!curve) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0x80004005L;
    }
    KyrCrvParam start, end;
    edges[i]->GetVerticesParamsOnEdgeCurve(&start, &end);
    tangents[i] = curve->EvalFirstDerivative(signs[i] > 0 ? start : end);
    // The derivative follows the curve; reversing it for a negative orientation makes it follow
    // the edge, the sense in which the start and end vertices were read.
    if (orientation < 0) tangents[i] = -tangents[i];
  }
  // When both edges start or both end at the vertex, the second is reversed so that the pair reads
  // as one path through the vertex. Two edges leaving along +x and +y, with normal +z, give +x and
  // -y: the sine is -1, the cosine 0, and the angle 3π/2. A straight passage gives 0.
  if (signs[0] * signs[1] == 1) tangents[1] = -tangents[1];
  KyrCrvParam onCurve;
  KyrPCurve* pcurve = nullptr;
  // If the first edge has no geometry on the face, there is no normal to orient the angle by; the
  // method returns 0 and the angle stays 0.
  if (!TopologicalBasic::GetGeometryOn(configuration_, first, face, nullptr)) return 0;
  TopologicalBasic::GetGeometryOn(configuration_, vertex, first, face, onCurve, pcurve);
  if (!pcurve) return 0;
  KyrMathVector normal;
  // The vertex is located on the first edge's curve in the face's parameter space, which gives the
  // surface parameter where the normal is needed.
  face->EvalNormal(pcurve->EvalParam(onCurve), normal, 1);
  normal.Normalize();
  // The tangents need not be unit vectors: their lengths scale this value and the dot product
  // alike, and atan2 depends only on the ratio and signs. The normal must be unit length, as it
  // scales this value alone.
  const double sine = tangents[0].Cross(tangents[1]).Dot(normal);
  // The oriented angle runs over [0, 2π): a turn to the right of the face's normal (a reflex
  // corner of the face) is above π.
  double oriented = std::atan2(sine, tangents[0].Dot(tangents[1]));
  if (oriented < 0.0) oriented += 2.0 * KyrPI;
  if (angle) *angle = oriented;
  return 0;
}

// Returns the edge's own circle if its reference curve is one, otherwise tries to convert its
// curve on the face. A created value of 1 marks a circle built by the conversion, so the caller
// can tell it from a curve the edge still uses. Null means no circle was found.
KyrCircle* KyrGMTessformUtilities::GetCircle(KyrEdge* edge, KyrFace* face, KyrGeoFactory* factory,
                                             unsigned char& created,
                                             KyrSoftwareConfiguration* configuration) {
  if (!edge || !face || !factory) Invalid(__LINE__);
  created = 0;
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrCurve* reference = curve ? curve->GetReferenceCurve() : nullptr;
  if (reference && reference->IsATypeOf(kCircleType)) return static_cast<KyrCircle*>(reference);
  KyrPCurve* pcurve = TopologicalBasic::GetGeometryOn(configuration, edge, face, nullptr);
  if (!pcurve) return nullptr;
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  KyrCrvParam low, high;
  KyrPCurve* on = nullptr;
  TopologicalBasic::GetGeometryOn(configuration, start, edge, face, low, on);
  TopologicalBasic::GetGeometryOn(configuration, end, edge, face, high, on);
  // The conversion covers just the stretch between the edge's two vertices, not the whole curve.
  const KyrCrvLimits limits(low, high);
  // Here a null configuration counts as older, unlike in CreateBodyForCalculatingLength, and the
  // older case converts without a configuration.
  const bool older = !configuration || configuration->GetOrxLevel("") <
                                           KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2;
  KyrCurveToCanonic* canonic = nullptr;
  KyrCurve* result = nullptr;
  try {
    canonic = KyrCreateCurveToCanonic(factory, older ? nullptr : configuration, pcurve, limits,
                                      nullptr, 1);
    canonic->Run();
    result = canonic->GetResult();
  } catch (KyrError& error) {
    if (canonic) canonic->Remove();
    // A not-yet-built error goes on to the caller. Other errors mean that the curve has no canonic
    // form to offer; they are flushed and answered with null. The operator has been removed in
    // both cases.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return nullptr;
  }
  canonic->Remove();
  if (!result || !result->IsATypeOf(kCircleType)) return nullptr;
  created = 1;
  return static_cast<KyrCircle*>(result);
}

// Collects the vertices that are common to at least two intersection contexts and also lie on the
// border of the fillet's manifolds. Results are appended, so what out already holds is kept.
void KyrGMTessformUtilities::GetVerticesFromIntersectionHVertex(KyrIntersectionHVertex* vertex,
                                                                KyrBoneFillet* fillet,
                                                                KyrListPtrKyrVertex& out) {
  if (!vertex || !fillet) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  fillet->GetCellManifolds(manifolds);
  KyrListPtrKyrEdge borders;
  GetBorders(manifolds, borders);
  KyrListPtrKyrVertex around;
  for (KyrEdge* edge : borders) {
    if (!edge) Invalid(__LINE__);
    KyrVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    if (start) around.Append(start);
    if (end) around.Append(end);
  }
  // Neighbouring border edges share their end vertices, so most would otherwise be listed more
  // than once.
  around.RemoveDuplicates();
  const int count = vertex->GetNbIntersectionContexts();
  std::vector<KyrListPtrKyrVertex> common(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    KyrListPtrKyrCellManifold group;
    // Contexts are numbered from 1 while the vector starts at 0, hence the shift by one in the
    // next statement.
    vertex->GetIntersectionContext(i, group);
    GetCommonVertices(group, common[static_cast<size_t>(i - 1)]);
  }
  // Each pair of contexts is visited once, with i below j. A border vertex common to contexts 1, 2
  // and 3 matches in the pairs 1-2, 1-3 and 2-3 and is appended for each, so out can hold
  // duplicates.
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      for (KyrVertex* candidate : common[static_cast<size_t>(i)])
        if (candidate && common[static_cast<size_t>(j)].Locate(candidate) != 0 &&
            around.Locate(candidate) != 0)
          out.Append(candidate);
}
