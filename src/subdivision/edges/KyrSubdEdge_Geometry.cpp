// Read-mostly geometric services of the engine edge: its boundaries, the p-curve it has on a
// surface, its common extremity with another edge, its length and the points between its
// extremities.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosisImpl.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeometricTypes.h"
#include "KyrLimitedCurve.h"
#include "KyrMapX.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation1D.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdConnector.h"
#include "KyrSubdBar.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopology.h"
#include "KyrTransfoManager.h"
#include "KyrVqEdge.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The names by which the configuration is asked for its level in GetBoundaries and
// GetCurveAndLimits; the answers are compared there with KyrOrxVersionLevel_ constants.
constexpr const char* kNoIsoDimLevelName = "Orx_Versionning_AutoCheck_NoIsoDim";
constexpr const char* kDualShellMissingName = "Orx_Versionning_Intersection_DualShellMissingGestion";

// The p-curves of `edgeCurve` (null: none) in the order of its walk, with the leaf scan asked.
std::vector<KyrPCurve*> PCurvesOf(KyrEdgeCurve* edgeCurve, int leafScan = 0) {
  // The order of the walk is kept because callers stop at the first match: another order could
  // make FindPCurvesOnSameSurface answer another pair. An edge curve without p-curves gives the
  // same empty vector as a null one.
  std::vector<KyrPCurve*> found;
  if (!edgeCurve) return found;
  KyrEdgeCurveIterator curves(edgeCurve, leafScan);
  // This filter is what the static_cast in the loop below rests on; with it removed, curves of
  // other types would be cast to p-curves unchecked.
  curves.SetTargetType(KyrGeometricTypes::kPCurve);
  while (KyrCurve* curve = curves.Next()) found.push_back(static_cast<KyrPCurve*>(curve));
  return found;
}

// The parameter of `vertex`'s point on `curve`; the vertex must be live and rest on a point on
// edge curve that lies on the curve.
KyrCrvParam ParameterOn(KyrSubdBoundingVertex* vertex, const KyrCurve* curve) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = vertex->GetPOEC();
  KyrCrvParam param;
  // A missing point and a point that has no parameter on the curve end the same way, so a caller
  // never receives the default-constructed parameter as if it were an answer.
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

}  // namespace

// The boundaries of an edge are its two extremities; the older auto-checks also wanted the
// vertices placed at them, which the extremities give through their own boundaries.
void KyrSubdEdge::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  // Dimensions 0 and -1 are the two that an edge answers here; with another value the arrays are
  // left as they were, and that is not an error.
  if (dimension != 0 && dimension != -1) return;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel(kNoIsoDimLevelName)
                                  : KyrOrxVersionLevel_AutoCheck_NoIsoDim - 1;
  // A missing extremity is skipped, so an edge with one vertex set adds one boundary. Nothing is
  // compared with what `result` already holds: if both ends are the same vertex, it is added
  // twice.
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    if (!vertex) continue;
    result.Add(vertex);
    // One flag goes in for each vertex added, so that index i means the same vertex in both
    // arrays, provided they had equal lengths on entry.
    if (flags) flags->Add(KyrSubdBooleanTrue);
    if (recursive == KyrSubdBooleanTrue && level < KyrOrxVersionLevel_AutoCheck_NoCutting)
      vertex->GetBoundaries(result, dimension, KyrSubdBooleanTrue, flags);
  }
}

// The edge's own p-curve is tried first, and if it lies on `surface` no class is needed. The class
// is consulted, and therefore required, when the edge has no p-curve or has it on another surface.
// Surfaces are compared by pointer, and a null surface is an internal error.
KyrPCurve* KyrSubdEdge::RetrievePCurveOnSurface(KyrSurface* surface) {
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrPCurve* own = ReturnPCurve();
  if (own && own->GetSurface() == surface) return own;
  if (!class_) KyrSubdBlockThrowInternalError();
  return class_->GetGeometryOnSurface(surface);
}

// Answers the model vertex shared by the two edges, or null. The four output pointers may each be
// null, and they are written on a match alone: after a null answer the caller's variables still
// hold their earlier values. All four extremities must be live and have a class before the
// comparison starts, even if the first pair would match.
KyrVqVertex* KyrSubdEdge::HasCommonExtremity(KyrSubdEdge* other, KyrSubdBoundingVertex** mine,
                                             KyrSubdBoundingVertex** theirs,
                                             KyrSubdBoundingVertex** myFar,
                                             KyrSubdBoundingVertex** theirFar) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* const own[2] = {start_, end_};
  KyrSubdBoundingVertex* const others[2] = {other->start_, other->end_};
  // A confusion limit has no class of its own: it answers the class of the vertex it rests on.
  for (KyrSubdBoundingVertex* vertex : {own[0], own[1], others[0], others[1]})
    if (!IsLive(vertex) || !vertex->RetrieveClass()) KyrSubdBlockThrowInternalError();
  // The pairs are tried in the order start/start, start/end, end/start, end/end, and the first
  // match ends the search. Two edges that share both extremities are therefore reported at this
  // edge's start.
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      // Vertices are compared by class and not by pointer, since each engine edge can have its own
      // vertex object on the same model vertex.
      if (own[i]->RetrieveClass() != others[j]->RetrieveClass()) continue;
      if (mine) *mine = own[i];
      if (theirs) *theirs = others[j];
      // The far vertex is the other entry of the pair. With i = 0 and j = 1, `mine` is start_,
      // `theirs` is the other edge's end_, `myFar` is end_ and `theirFar` is the other edge's
      // start_.
      if (myFar) *myFar = own[1 - i];
      if (theirFar) *theirFar = others[1 - j];
      return static_cast<KyrVqVertex*>(own[i]->RetrieveClass());
    }
  }
  return nullptr;
}

// The length runs from the start point to the end point on the support; an edge against its
// support's sense gives a negative integral, so the absolute value is answered.
double KyrSubdEdge::ComputeLength() {
  if (!IsLive(start_) || !IsLive(end_) || !start_->GetPOEC() || !end_->GetPOEC())
    KyrSubdBlockThrowInternalError();
  // Both parameters and the integral must refer to the same curve, so it is fetched once and used
  // for all three.
  KyrCurve* support = RetrieveCurve();
  const KyrCrvParam from = ParameterOn(start_, support);
  const KyrCrvParam to = ParameterOn(end_, support);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // A configuration is created here when the session has none. Just that one is released further
  // down; the session's own is left alone.
  KyrSoftwareConfiguration* made = configuration ? nullptr : new KyrSoftwareConfiguration();
  double length = 0.0;
  {
    // The inner block ends the life of `properties` before the configuration it was built with is
    // released.
    KyrMassProperties1D properties(configuration ? configuration : made, support);
    length = properties.GetLengthFromParams(from, to);
  }
  if (made) made->Release();
  return std::fabs(length);
}

// Both other overloads start from this one, so the rule for `ratio` is set here alone.
void KyrSubdEdge::EvaluateGeometricalMiddle(double ratio, KyrCrvParam& param) {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrCurve* support = RetrieveCurve();
  // The ratio is applied between the two parameters, from start to end, and no length is computed.
  // A ratio of 0.5 therefore need not fall at half the length of the curve.
  param.SetParam(ratio, ParameterOn(start_, support), ParameterOn(end_, support));
}

void KyrSubdEdge::EvaluateGeometricalMiddle(double ratio, KyrMathPoint& point) {
  KyrCrvParam param;
  EvaluateGeometricalMiddle(ratio, param);
  // The parameter has a meaning on the curve it was computed for, which is why the point is
  // evaluated on what RetrieveCurve answers and not on the p-curve.
  point = RetrieveCurve()->EvalPoint(param);
}

void KyrSubdEdge::EvaluateGeometricalMiddle(double ratio, KyrSurParam& param) {
  KyrCrvParam onCurve;
  EvaluateGeometricalMiddle(ratio, onCurve);
  param = RetrievePCurve()->EvalParam(onCurve);
}

KyrSubdBoolean KyrSubdEdge::OnSameSurface(KyrSubdEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSurface* mine = ReturnSurface();
  // Surfaces are the same when the pointers are equal. Two edges that both have no surface answer
  // false, because the null test comes first.
  return mine && mine == other->ReturnSurface() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrCurve* KyrSubdEdge::GetCurveAndLimits(KyrCrvLimits* limits) {
  // Without `limits` this is a plain getter: it needs no class and may answer null. The class is
  // required from here on, as the limits come from it.
  if (!limits) return support_;
  if (!class_) KyrSubdBlockThrowInternalError();
  KyrCrvParam start, end;
  class_->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrEdgeCurve* edgeCurve = class_->GetCurve();
  // The class gives its parameters on its edge curve, while the answered curve is the support.
  // They need converting when the two curves differ, and can be used directly when the support is
  // the edge curve itself.
  if (support_ && edgeCurve && support_ != edgeCurve) {
    KyrCrvParam onSupport;
    if (edgeCurve->ConvertParam(edgeCurve, start, support_, onSupport)) start = onSupport;
    if (edgeCurve->ConvertParam(edgeCurve, end, support_, onSupport)) end = onSupport;
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    const int level = configuration ? configuration->GetOrxLevel(kDualShellMissingName) : 0;
    // A support that runs against the edge curve yields its parameters in falling order. From this
    // level on they are put in rising order, so 5 and 2 become 2 and 5; below it the order still
    // tells the edge's sense. A session without configuration counts as level 0, and limits that
    // were not converted are not swapped.
    if (level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion && start > end)
      std::swap(start, end);
  }
  *limits = KyrCrvLimits(start, end);
  return support_;
}

KyrSubdBoolean KyrSubdEdge::FindPCurvesOnRefSurface(KyrSubdEdge* other, KyrSurface* surface,
                                                    KyrPCurve*& mine, KyrPCurve*& theirs) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrPCurve* own = ReturnPCurve();
  KyrPCurve* another = other->ReturnPCurve();
  // The edges' own p-curves are taken as a pair or not at all. If one of them lies on another
  // surface, both answers come from the classes, even though the other would have fitted.
  if (own && another && own->GetSurface() == surface && another->GetSurface() == surface) {
    mine = own;
    theirs = another;
    return KyrSubdBooleanTrue;
  }
  // Cleared before the checks, so that values from an earlier call do not survive this path.
  mine = theirs = nullptr;
  if (!class_ || !other->class_ || !class_->GetCurve() || !other->class_->GetCurve())
    KyrSubdBlockThrowInternalError();
  mine = class_->GetGeometryOnSurface(surface);
  theirs = other->class_->GetGeometryOnSurface(surface);
  // The returned value has to be tested, and not one of the pointers alone: when a single class
  // has a p-curve on the surface, the answer is false although one output is set.
  return mine && theirs ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Looks for any surface on which both classes have a p-curve, without the caller naming one. Both
// outputs are null after a false answer.
KyrSubdBoolean KyrSubdEdge::FindPCurvesOnSameSurface(KyrSubdEdge* other, KyrPCurve*& mine,
                                                     KyrPCurve*& theirs) {
  if (!IsLive(other) || !class_ || !other->class_) KyrSubdBlockThrowInternalError();
  mine = theirs = nullptr;
  const std::vector<KyrPCurve*> own = PCurvesOf(class_->GetCurve());
  if (own.empty()) return KyrSubdBooleanFalse;
  // The other edge's p-curves drive the search, so its order decides between several shared
  // surfaces. If this edge has p-curves on S then T and the other on T then S, the pair on T is
  // answered.
  for (KyrPCurve* candidate : PCurvesOf(other->class_->GetCurve())) {
    for (KyrPCurve* pcurve : own) {
      if (pcurve->GetSurface() != candidate->GetSurface()) continue;
      mine = pcurve;
      theirs = candidate;
      return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

// Answers true when each edge curve has exactly two p-curves and each one of `second` meets a
// p-curve of `first` on the same surface, both being of type kPLine. A null edge curve is an
// internal error, not a false answer.
KyrSubdBoolean KyrSubdHaveSameSurfacePCurvePairs(KyrEdgeCurve* first, KyrEdgeCurve* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  const std::vector<KyrPCurve*> own = PCurvesOf(first, 1);
  const std::vector<KyrPCurve*> others = PCurvesOf(second, 1);
  for (KyrPCurve* candidate : others) {
    KyrPCurve* partner = nullptr;
    for (KyrPCurve* pcurve : own)
      if (pcurve->GetSurface() == candidate->GetSurface()) {
        // The first p-curve of `first` on that surface is the partner; if it is not a kPLine the
        // answer is false, without trying a later one on the same surface.
        partner = pcurve;
        break;
      }
    if (!partner || !partner->IsATypeOf(KyrGeometricTypes::kPLine) ||
        !candidate->IsATypeOf(KyrGeometricTypes::kPLine))
      return KyrSubdBooleanFalse;
  }
  // The counts are tested after the pairing. This is also where an empty `second` is turned down,
  // as the loop above has nothing to reject: two p-curves against none gives false, and so does
  // two against three that all match.
  return own.size() == 2 && others.size() == 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The limits of the search are those of the edge on its support, from its start point to its
// end point; an error of the geometric operator is answered so that the caller decides.
KyrError* KyrSubdEdge::ComputeMinDistanceToPoint(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrMathPoint& point, double& distance,
                                                 KyrCrvParam& param) {
  // Here support_ itself is required, without falling back on the class's curve; `param` is
  // answered on that support.
  if (!IsLive(start_) || !IsLive(end_) || !start_->GetPOEC() || !end_->GetPOEC() || !support_)
    KyrSubdBlockThrowInternalError();
  const KyrCrvLimits limits(ParameterOn(start_, support_), ParameterOn(end_, support_));
  // Declared outside the try so that the handler can remove it. It is still null if its creation
  // throws, which is why each removal is guarded.
  KyrDistanceMinPtCrv* minimum = nullptr;
  KyrError* answer = nullptr;
  try {
    minimum = KyrCreateDistanceMin(factory, configuration, point, support_, 1);
    minimum->SetLimits(limits);
    minimum->Run();
    // The outputs are touched once Run has come back. If Run raises an error, `distance` and
    // `param` keep the values the caller gave them, so the returned error must be looked at first.
    distance = minimum->GetDistance();
    param = minimum->GetParam();
  } catch (KyrGeoOperatorsError& error) {
    // The caught error ends with its handler; the clone is what can be handed to the caller, who
    // then has to deal with it.
    answer = error.Clone();
  } catch (...) {
    // Other exceptions are passed on unchanged, but the operator is removed first, since the
    // removal after the try is not reached on this path.
    if (minimum) minimum->Remove();
    throw;
  }
  if (minimum) minimum->Remove();
  return answer;
}

// The throwing counterpart of ComputeMinDistanceToPoint: errors that come back as pointers, from
// the vertex or from the search, go to KyrSubdThrowAnsweredError and do not reach the caller as a
// distance.
double KyrSubdEdge::ComputeMinDistance(KyrSubdVertex* vertex) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Unlike ComputeLength, this method makes no configuration of its own: the session must have
  // one.
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  double distance = std::numeric_limits<double>::infinity();
  KyrCrvParam param;
  if (KyrError* error =
          ComputeMinDistanceToPoint(GetFactory(), configuration, point, distance, param))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return distance;
}

void KyrSubdEdge::SubdDumpEdge(const char* label) {
  // A missing extremity is passed on as a null point, which the other overload answers with an
  // internal error; an incomplete edge cannot be dumped.
  SubdDumpEdge(label, start_ ? start_->GetPOEC() : nullptr, end_ ? end_->GetPOEC() : nullptr);
}

void KyrSubdEdge::SubdDumpEdge(const char* label, KyrPointOnEdgeCurve* start,
                               KyrPointOnEdgeCurve* end) {
  if (!start || !end) KyrSubdBlockThrowInternalError();
  KyrMathPoint a = start->GetMathPoint();
  KyrMathPoint b = end->GetMathPoint();
  // With a p-curve, both positions are evaluated again on it, so the dump shows where the edge
  // ends on the surface. Without one, the points' own positions are printed under the same labels.
  if (KyrPCurve* pcurve = ReturnPCurve()) {
    KyrCrvParam onA, onB;
    if (!start->GetParam(pcurve, onA) || !end->GetParam(pcurve, onB))
      KyrSubdBlockThrowInternalError();
    a = pcurve->EvalPoint(onA);
    b = pcurve->EvalPoint(onB);
  }
  // This is the straight distance between the two printed positions, not the length along the
  // curve. Ends at (0, 0, 0) and (3, 4, 0) give 5, and ends that coincide give 0 however long the
  // curve between them is.
  const double distance =
      std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  auto write = [&](const KyrMathPoint& p) {
    out << "(" << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ")";
  };
  // An edge without class is printed with tag 0.
  out << (label ? label : "") << " [" << (class_ ? class_->GetTag() : 0) << "]  => StartPC = ";
  write(a);
  out << ", EndPC = ";
  write(b);
  out << ", Distance = " << distance << "\n";
  if (distance < GetFactoryResolution())
    out << "WARNING: SubdEdge is less than tolerance long!!!!\n";
}

// The intersection edges of a class lie in the faces the class is cut by; two classes share at
// most one such face.
KyrSubdFace* KyrSubdEdge::RetrieveCommonSupportFace(KyrVqShell*, KyrSubdEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  // Collects the container faces of a class, each listed once however many occurrences lie in it.
  // A null class gives an empty list, so an edge without class ends in a null answer and not in an
  // error.
  auto containerFaces = [](KyrVqEdge* model) {
    std::vector<KyrSubdFace*> faces;
    if (!model) return faces;
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      // Occurrences that are not intersection edges are passed over before their container face is
      // asked for.
      if (occurrence->IsIE() != KyrSubdBooleanTrue) continue;
      KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
      if (face && std::find(faces.begin(), faces.end(), face) == faces.end())
        faces.push_back(face);
    }
    return faces;
  };
  const std::vector<KyrSubdFace*> mine = containerFaces(class_);
  KyrSubdFace* common = nullptr;
  for (KyrSubdFace* face : containerFaces(other->class_)) {
    if (std::find(mine.begin(), mine.end(), face) == mine.end()) continue;
    // A second common face is an internal error, so the result does not depend on the order of
    // occurrences. Faces {F, G} against {G, H} answer G; {F, G} against {F, G} stop here.
    if (common && common != face) KyrSubdBlockThrowInternalError();
    common = face;
  }
  return common;
}

// The faces of `shell` that the occurrences of the class bound: a face counts when the shell is
// one of its two shells, or when its intersection skin shares a component of the composite
// shell bound to `shell`. Only edge curves may bound them.
int KyrSubdEdge::GetNbIncidentFacesInShell(KyrVqShell* shell, KyrSubdArrayOccurenceP* edgeCurves,
                                           KyrSubdArrayFaceP* faces) {
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP local;
  // Without an array from the caller, a local one does the counting, since the faces found must be
  // remembered to avoid counting one twice.
  KyrSubdArrayFaceP& counted = faces ? *faces : local;
  // The answer is the number of faces added by this call. If `faces` already holds two and the
  // search meets three, one of them already there, the array grows to four and the answer is 2.
  const int before = counted.GetCount();
  KyrVqEdge* model = class_ ? class_->CastToEdge() : nullptr;
  if (!model) return 0;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* face = occurrence->RetrieveFace();
    if (!face) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    face->RetrieveShells(first, second);
    // The direct test on the face's two shells comes first; the skin and the composite shell are
    // looked at when it fails.
    bool inShell = first == shell || second == shell;
    if (!inShell) {
      KyrSubdIntersectionSkin* skin = face->RetrieveShared();
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (skin && composite) {
        KyrSubdArrayComponentShellP& components = skin->GetSharings();
        for (int k = 0; k < components.GetCount() && !inShell; ++k)
          inShell = components[k] && components[k]->GetOwner() == composite;
      }
    }
    if (!inShell) continue;
    // The test on the kind comes after the shell test, so an occurrence that is not an edge curve
    // is tolerated on faces outside the shell and is an error on a face inside it.
    if (occurrence->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    // Added for each occurrence, before the test for a known face. Two edge curves bounding the
    // same face add two entries here and one face below, so this array can grow by more than the
    // answered count.
    if (edgeCurves) edgeCurves->Add(occurrence);
    if (counted.Find(face) < 0) counted.Add(face);
  }
  return counted.GetCount() - before;
}

// One bar per model edge: the engine edges of a model edge that already has its bar add
// nothing. Under the compatible operation the connectors remember whether an intersection edge
// or an edge curve reaches them.
void KyrSubdEdge::_AddConnectorsAndBars(KyrSubdArrayConnectorP* connectors,
                                        KyrSubdArrayBarP* bars) {
  auto* edge = dynamic_cast<KyrVqEdge*>(GetClass());
  if (!edge) KyrSubdBlockThrowInternalError();
  // The graph object on the model edge is the mark that its bar exists. Leaving here also keeps
  // the connectors from receiving the same bar again, and `bars` is required only beyond this
  // point.
  if (edge->GetGraphObject()) return;
  if (!bars) KyrSubdBlockThrowInternalError();
  auto* bar = new KyrSubdBar;
  edge->LinkGraphObject(bar, 1);
  // The bar refers to the engine edge that came first; later edges of the same class leave at the
  // test above and do not replace it.
  bar->_Edge = this;
  bar->SetMark(KyrSubdBooleanFalse);
  bars->Add(bar);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Without parameters the operation counts as not compatible: bars and connectors are still
  // built, but no connector is marked.
  const bool compatible =
      parameters && parameters->_OperationType == KyrSubdOperationCompatible;
  // The bar is attached at each extremity that is set; a missing one is skipped without error.
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()}) {
    if (!vertex) continue;
    KyrSubdConnector* connector = vertex->AddBarToConnector(bar, connectors);
    if (!connector) KyrSubdBlockThrowInternalError();
    if (!compatible) continue;
    if (IsIE() == KyrSubdBooleanTrue)
      connector->_IsOnIntersectionEdge = KyrSubdBooleanTrue;
    else if (IsEC() == KyrSubdBooleanTrue)
      connector->SetEdgeCurveFlag(KyrSubdBooleanTrue);
    else
      KyrSubdBlockThrowInternalError();
  }
}

// A new body of the session's factory that holds the class model edge in a domain of its own,
// for a diagnosis to be located on; empty without class.
KyrVqBody* KyrSubdEdge::ComputeBodyForDiagnosis() {
  KyrGeoFactory* factory = GetFactory();
  // A missing factory, a body that could not be created and one without implementation all end in
  // the single test on `made`.
  KyrBody* body = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  KyrVqBody* made = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!made) KyrSubdBlockThrowInternalError();
  const KyrTopData data(KyrSubdSession::SafeGetConfig());
  KyrCell* cell = class_ ? dynamic_cast<KyrCell*>(class_->GetInterface()) : nullptr;
  // The body is returned empty both when there is no class and when the class's interface is not a
  // cell, so a non-null answer does not prove that it holds the edge.
  if (!cell) return made;
  KyrListPtrKyrCell cells;
  cells.Append(cell);
  const KyrRawCollint orientations;
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, nullptr, data);
  if (!tool) KyrSubdBlockThrowInternalError();
  try {
    tool->Run();
  } catch (...) {
    // The tool is released on both ways out, and the exception goes on unchanged.
    tool->Release();
    throw;
  }
  tool->Release();
  return made;
}

KyrBody* KyrSubdEdge::BuildBodyForErrorFromOrigin(KyrOrxJournalList* journal,
                                                  KyrGeoFactory* factory,
                                                  KyrSoftwareConfiguration* configuration,
                                                  KyrBody*& inputBody) {
  KyrVqEdge* model = class_ ? class_->CastToEdge() : nullptr;
  // Without class, or with a class that is not an edge, the answer is null and `inputBody` is not
  // written.
  if (!model) return nullptr;
  return model->BuildBodyForErrorFromOrigin(journal, factory, configuration, &inputBody);
}

// Both edges must have a domain and a class, as the diagnosis names an edge and a domain on each
// side. `cell` is optional and gives a null location object when absent. `location` is cast
// without a range check, so it must be a value of KyrCheckDiagnosisLocation. The diagnosis is
// allocated here and handed to the caller.
KyrCheckDiagnosis* KyrSubdEdge::CreateEdgeInDomainDiagnosis(KyrSubdEdge* other, int location,
                                                            KyrVqCell* cell) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrVqEdgeDomain* myDomain = RetrieveEdgeDomain();
  KyrVqEdgeDomain* theirDomain = other->RetrieveEdgeDomain();
  KyrVqCell* myClass = GetClass();
  KyrVqCell* theirClass = other->GetClass();
  if (!myDomain || !theirDomain || !myClass || !theirClass) KyrSubdBlockThrowInternalError();
  auto* myEdge = static_cast<KyrEdge*>(myClass->GetInterface());
  auto* theirEdge = static_cast<KyrEdge*>(theirClass->GetInterface());
  auto* located = cell ? static_cast<KyrTopology*>(cell->GetInterface()) : nullptr;
  return new KyrEdgeEdgeIntersectionCheckDiagnosisImpl(
      static_cast<KyrCheckDiagnosisLocation>(location), myEdge, theirEdge,
      static_cast<KyrDomain*>(myDomain->GetInterface()),
      static_cast<KyrDomain*>(theirDomain->GetInterface()), located);
}

// The display copy of the edge: its support (without one, the model edge's curve) copied as it
// stands and restricted to the stretch between the edge's two points. The platform's curves have
// no limits of their own, so the copy is handed on inside a limited curve that holds it.
KyrOrxObject* KyrSubdEdge::VisuEdgeGeometry(int red, int green, int blue) {
  KyrCurve* curve = support_;
  if (!curve) {
    if (!class_) KyrSubdBlockThrowInternalError();
    curve = class_->GetCurve();
    if (!curve) KyrSubdBlockThrowInternalError();
  }
  if (!IsLive(start_) || !IsLive(end_) || !start_->GetPOEC() || !end_->GetPOEC())
    KyrSubdBlockThrowInternalError();
  // The limits are first taken on the original curve, because the edge's points know their
  // parameters there and not on the copy that is yet to be made.
  const KyrCrvParam from = ParameterOn(start_, curve);
  const KyrCrvParam to = ParameterOn(end_, curve);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrCurve* copy = nullptr;
  KyrMathTransformation1D onCopy;
  try {
    // The manager lives inside the try, so it is destroyed before either handler runs; `copy` and
    // `onCopy` are declared outside because they are needed after it.
    KyrTransfoManager manager(KyrMathTransformation(), factory, KyrTransfoManager::kCopyType,
                              KyrSubdSession::SafeGetConfig());
    copy = manager.ComputeW(curve, onCopy);
  } catch (KyrError& error) {
    // An owed member met in the copy goes on as it is; any other error is raised again here,
    // the manager gone.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrSubdThrowAnsweredError(error.Clone(), __FILE__, __LINE__);
  }
  if (!copy) KyrSubdBlockThrowInternalError();
  // The copy may be parameterised differently. `onCopy`, filled by ComputeW, carries the original
  // parameters over to the copy before they become limits.
  const KyrMapX map(onCopy);
  KyrLimitedCurve* limited =
      KyrCreateLimitedCurve(factory, copy, KyrCrvLimits(map.Apply(from), map.Apply(to)));
  if (!limited) {
    // Without a limited curve to hold it, the copy would stay behind in the factory, so it is
    // removed before the error is raised.
    factory->Remove(copy);
    KyrSubdBlockThrowInternalError();
  }
  limited->PutColor(red, green, blue);
  return limited;
}

KyrOrxObject* KyrSubdEdge::VisuPointOnEdge(double ratio, int red, int green, int blue) {
  KyrMathPoint middle;
  // The ratio follows the rule of EvaluateGeometricalMiddle, from the start vertex to the end
  // vertex. The point is then created in the factory as an object of its own, and the colour is
  // put on it, not on the edge.
  EvaluateGeometricalMiddle(ratio, middle);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrCartesianPoint* point = factory->CreateCartesianPoint(middle);
  if (!point) KyrSubdBlockThrowInternalError();
  point->PutColor(red, green, blue);
  return point;
}
