// The live-body checker's rules over declarative data and geometry: datums against canonical
// faces, declarative data against the geometry, H-geometries and groups, patterns and
// published parameters; the removal of a live body's manifold groups and black-box attributes.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCircularCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeoStraightCurve.h"
#include "KyrIdenticalSurSur.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyChecker.h"
#include "KyrLiveBodyCheckerTrace.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrDoubleManifoldParam.h"
#include "live/KyrHGeometry.h"
#include "live/KyrHVertex.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParamId.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrVectorManifoldParam.h"

namespace {

// The platform's type of the tabulated cylinders, whose axis the cylinder query does not give.
constexpr unsigned kTabulatedCylinderType = 0x60d0004u;

// The value kind a bone fillet keeps in its radius type: 0 its value is a radius, 1 a chord
// length.
constexpr int kChordLengthValue = 1;

void RaiseInvalidData() { KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__)); }

// The canonical kind of a face by the face analyzer: 1 planar, 2 cylindrical, 3 spherical,
// 4 conical, the later test winning; 0 for none or a cell that is not a face.
int CanonicalKind(KyrSoftwareConfiguration* configuration, KyrCell* cell, KyrBody* body) {
  auto* face = dynamic_cast<KyrFace*>(cell);
  if (!face) return 0;
  KyrFaceAnalyzerImpl analyzer(configuration, face, 0, body);
  int kind = 0;
  if (analyzer.IsPlanar() == 0) kind = 1;
  if (analyzer.IsCylindrical() == 0) kind = 2;
  if (analyzer.IsSpherical() == 0) kind = 3;
  if (analyzer.IsConical() == 0) kind = 4;
  return kind;
}

// The H-geometries linked to the live body, in link order.
std::vector<KyrHGeometry*> HGeometriesOf(KyrLiveBody* liveBody) {
  std::vector<KyrHGeometry*> geometries;
  if (auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody))
    for (KyrIOrxObject* link : orx->GetLinks())
      if (auto* geometry = dynamic_cast<KyrHGeometry*>(link)) geometries.push_back(geometry);
  return geometries;
}

// Two values equal within `t`: their difference at most the larger magnitude times the relative
// precision, plus `t`.
bool EqualWithin(double a, double b, double t) {
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * relative + t;
}

// The class name a published parameter is written with: the interface of its value kind.
const char* ParameterClassName(const KyrManifoldParamId* parameter) {
  if (parameter->GetAsDoubleManifoldParam()) return "KyrDoubleManifoldParam";
  if (parameter->GetAsVectorManifoldParam()) return "KyrVectorManifoldParam";
  if (parameter->GetAsIntManifoldParam()) return "KyrIntManifoldParam";
  if (parameter->GetAsTransfoManifoldParam()) return "KyrTransfoManifoldParam";
  if (parameter->GetAsNullManifoldParam()) return "KyrNullManifoldParam";
  return "KyrManifoldParamId";
}

// The geometries of the cells of `manifold`, each once: the surfaces of its faces, the curves
// of its edges and the points of its vertices.
std::vector<KyrOrxObject*> GeometriesOf(KyrCellManifold* manifold) {
  std::vector<KyrOrxObject*> geometries;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (KyrCell* cell : cells) {
    KyrOrxObject* geometry = nullptr;
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      geometry = face->GetSurface();
    else if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      geometry = edge->GetCurve();
    else if (auto* vertex = dynamic_cast<KyrVertex*>(cell))
      geometry = vertex->GetPoint();
    if (std::find(geometries.begin(), geometries.end(), geometry) == geometries.end())
      geometries.push_back(geometry);
  }
  return geometries;
}

// The parameters at which a curve is sampled over its limits: both ends and three points
// between them.
std::vector<KyrCrvParam> SampleParams(const KyrCurve& curve) {
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  std::vector<KyrCrvParam> params;
  for (int i = 0; i <= 4; ++i) params.emplace_back(low + (high - low) * i / 4.0);
  return params;
}

// Whether the two curves lie on one curve of space, within `tolerance`. The cells give the
// extent; their geometry is compared as a whole: two straight curves when they run along one
// line, two circular curves when they run along one circle (whatever their senses and
// parametrisations); curves of other kinds when they have the same limits and the same points
// at five parameters over them.
bool CurvesCoincide(const KyrCurve& first, const KyrCurve& second, double tolerance) {
  KyrGeoStraightCurve a, b;
  const bool straight[2] = {KyrGeoStraightCurve::Of(&first, a),
                            KyrGeoStraightCurve::Of(&second, b)};
  if (straight[0] || straight[1]) {
    if (!straight[0] || !straight[1]) return false;
    const KyrMathPoint other = a.PointAt(1.0);
    return b.DistanceTo(a.GetOrigin()) <= tolerance && b.DistanceTo(other) <= tolerance;
  }
  KyrMathPoint centres[2];
  KyrMathVector normals[2];
  const bool circular[2] = {KyrGetCircleOfCurve(first, centres[0], normals[0]),
                            KyrGetCircleOfCurve(second, centres[1], normals[1])};
  if (circular[0] || circular[1]) {
    if (!circular[0] || !circular[1]) return false;
    if (centres[0].DistanceTo(centres[1]) > tolerance) return false;
    const KyrMathPoint onFirst = first.EvalPoint(SampleParams(first)[2]);
    const KyrMathPoint onSecond = second.EvalPoint(SampleParams(second)[2]);
    const double radii[2] = {onFirst.DistanceTo(centres[0]), onSecond.DistanceTo(centres[1])};
    // One plane: the normals are parallel either way, and the radius of one is the other's.
    return std::fabs(radii[0] - radii[1]) <= tolerance &&
           (normals[0] ^ normals[1]).Norm() * std::max(radii[0], radii[1]) <= tolerance;
  }
  const std::vector<KyrCrvParam> firstParams = SampleParams(first);
  const std::vector<KyrCrvParam> secondParams = SampleParams(second);
  for (size_t i = 0; i < firstParams.size(); ++i) {
    const double u = firstParams[i].GetParam();
    const double v = secondParams[i].GetParam();
    if (std::fabs(u - v) > 1e-12 * std::max({1.0, std::fabs(u), std::fabs(v)})) return false;
    if (first.EvalPoint(firstParams[i]).DistanceTo(second.EvalPoint(firstParams[i])) > tolerance)
      return false;
  }
  return true;
}

// Whether the moved reference geometry `moved` coincides with the instance geometry `geometry`
// (1 yes, 0 no), within the resolution of `factory`: two points at one place, two curves on one
// curve of space (CurvesCoincide), two planes by the identical-surfaces test, two other surfaces
// when one is the exact image of the other without move. Geometries of different kinds never
// coincide.
int Coincide(KyrOrxObject* moved, KyrOrxObject* geometry, KyrGeoFactory* factory,
             KyrSoftwareConfiguration* configuration) {
  const double tolerance = factory->GetTolerance().GetResolution();
  if (auto* first = dynamic_cast<KyrPoint*>(moved)) {
    auto* second = dynamic_cast<KyrPoint*>(geometry);
    return second && first->GetMathPoint().DistanceTo(second->GetMathPoint()) <= tolerance;
  }
  if (auto* first = dynamic_cast<KyrCurve*>(moved)) {
    auto* second = dynamic_cast<KyrCurve*>(geometry);
    return second && CurvesCoincide(*first, *second, tolerance);
  }
  auto* first = dynamic_cast<KyrSurface*>(moved);
  auto* second = dynamic_cast<KyrSurface*>(geometry);
  if (!first || !second) return 0;
  auto* firstPlane = dynamic_cast<KyrPlane*>(first);
  auto* secondPlane = dynamic_cast<KyrPlane*>(second);
  if (!firstPlane || !secondPlane)
    return !firstPlane && !secondPlane &&
           KyrIsAnExactImage(*first, *second, KyrMathTransformation());
  KyrIdenticalSurSur* identical =
      KyrCreateIdentical(factory, configuration, firstPlane, secondPlane, 0);
  identical->Run();
  const bool same = identical->IsIdentical();
  identical->Remove();
  return same ? 1 : 0;
}

// The tolerances of the comparison of a face's shape with its declared shape, from the face's
// factory: the resolution R, the length tolerance L (ten times the resolution), the angle
// tolerance A and the tolerance N of differences of squared normal lengths.
struct ShapeTolerances {
  double resolution;
  double length;
  double angle;
  double normal;
};

ShapeTolerances ShapeTolerancesOf(const KyrGeoFactory& factory) {
  const KyrTolerance& tolerance = factory.GetTolerance();
  return {tolerance.GetResolution(), 10.0 * tolerance.GetResolution(),
          tolerance.GetAngleTolerance(), tolerance.GetEpsgForLengthTest()};
}

// The angle between two vectors, 0 when either is null.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double norms = a.Norm() * b.Norm();
  if (norms <= 0.0) return 0.0;
  return std::acos(std::clamp(a.Dot(b) / norms, -1.0, 1.0));
}

// Whether `offset` lies along `axis` (either way) within the angle tolerance.
bool AlongAxis(const KyrMathVector& offset, const KyrMathVector& axis, double angle) {
  const double between = AngleBetween(offset, axis);
  return between < angle || std::fabs(between - M_PI) < angle;
}

// The shapes that the declared analyzer gives, each compared with the face's own geometry in
// turn; a disagreement writes one line. False when any shape disagrees.
bool ShapesAgree(KyrFaceAnalyzerImpl& declared, KyrFaceAnalyzerImpl& geometric, KyrSurface* surface,
                 const ShapeTolerances& t, KyrOrxOutput& out, KyrFace* face,
                 KyrDeclarativeManifold* declarative) {
  bool agree = true;
  auto ko = [&] {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 KO, the geometrical data of the ";
    KyrLiveBodyCheckerTrace::Object(out, face);
    out << " are different from the ";
    KyrLiveBodyCheckerTrace::Object(out, declarative);
    out << " ones "
        << "\n";
    agree = false;
  };
  KyrMathPoint pd, pg;
  KyrMathVector nd, ng;
  double rd = 0.0, rg = 0.0;
  if (declared.IsPlanar(pd, nd, nullptr, nullptr) == 0) {
    const bool planar = geometric.IsPlanar(pg, ng, nullptr, nullptr) == 0;
    const KyrMathVector d = pg - pd;
    const bool same = planar && std::fabs(ng.SquareNorm() - nd.SquareNorm()) < t.normal &&
                      (d.Norm() < t.length || ng.Norm() < t.length ||
                       std::fabs(std::cos(AngleBetween(ng, d))) < t.angle);
    if (!same) ko();
  }
  if (declared.IsCylindrical(pd, nd, rd, nullptr, nullptr, nullptr, nullptr) == 0 &&
      !surface->IsATypeOf(kTabulatedCylinderType)) {
    bool same = geometric.IsCylindrical(pg, ng, rg, nullptr, nullptr, nullptr, nullptr) == 0 &&
                std::fabs(rg - rd) < t.length &&
                std::fabs(std::fabs(nd.Dot(ng)) - 1.0) < t.resolution;
    if (same) {
      const KyrMathVector d = pg - pd;
      same = d.Norm() < t.resolution || AlongAxis(d, ng, t.angle);
    }
    if (!same) ko();
  }
  if (declared.IsSpherical(pd, rd, nullptr, nullptr, nullptr) == 0) {
    if (!(geometric.IsSpherical(pg, rg, nullptr, nullptr, nullptr) == 0 &&
          std::fabs(rg - rd) < t.length))
      ko();
  }
  double halfD = 0.0, halfG = 0.0;
  if (declared.IsConical(pd, nd, halfD, nullptr, nullptr, nullptr, nullptr) == 0) {
    const bool conical =
        geometric.IsConical(pg, ng, halfG, nullptr, nullptr, nullptr, nullptr) == 0 &&
        (ng - nd).SquareNorm() < t.length * t.length;
    if (!conical) {
      ko();
    } else {
      const KyrMathVector d = pg - pd;
      const bool apex = d.SquareNorm() < t.length * t.length || AlongAxis(d, ng, t.angle);
      if (std::fabs(halfD - halfG) > t.angle || !apex) {
        ko();
        if (std::fabs(halfD + halfG - M_PI / 2.0) < t.angle)
          out << "KyrLiveBodyChecker::CheckLiveBody. Advice: The DRep is probably a wrong old "
                 "DRep. Make a BRepToDRep on InputBody."
              << "\n";
      }
    }
  }
  double majorD = 0.0, minorD = 0.0, majorG = 0.0, minorG = 0.0;
  if (declared.IsToric(pd, nd, majorD, minorD, nullptr, nullptr) == 0 &&
      geometric.IsToric(pg, ng, majorG, minorG, nullptr, nullptr) == 0) {
    const double l2 = t.length * t.length;
    bool same = (ng - nd).SquareNorm() < l2 || (ng + nd).SquareNorm() < l2;
    same = same && std::fabs(majorG - majorD) < t.length && std::fabs(minorG - minorD) < t.length;
    if (same) {
      const KyrMathVector d = pg - pd;
      same = d.Norm() < t.length || AlongAxis(d, ng, t.angle);
    }
    if (!same) ko();
  }
  return agree;
}

// The geometric radii a variable bone fillet's faces are seen with: the least and the greatest
// over its faces (they start at the largest double and 0).
struct SeenRadii {
  double least = std::numeric_limits<double>::max();
  double greatest = 0.0;
};

// The least and the greatest radius sample of the variable fillet `face` of `bone`, in `least`
// and `greatest` when the face's recognizer gives more than one; both kept otherwise.
void SampledRadii(KyrSoftwareConfiguration* configuration, KyrBody* body, KyrBoneFillet& bone,
                  KyrFace* face, const ShapeTolerances& t, double& least, double& greatest) {
  KyrOrxObject* impl = face->GetImpl();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  KyrSurfaceRecognizer* made = nullptr;
  KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
      factory, configuration, face, t.length, t.angle, made);
  if (!made) return;
  // The recognizer is released on every way out.
  std::unique_ptr<KyrSurfaceRecognizer, void (*)(KyrSurfaceRecognizer*)> recognizer(
      made, [](KyrSurfaceRecognizer* r) { r->Remove(); });
  recognizer->SetFilletDetection();
  recognizer->Run();
  KyrListPtrKyrCellManifold sides[2];
  bone.GetContexts(sides);
  KyrListPtrKyrFace supports[2];
  for (int side = 0; side < 2; ++side)
    KyrGMTessformUtilities::GetFaces(sides[side], supports[side]);
  KyrGMLiveFilletUtilities fillet(configuration);
  KyrRawColldouble parameters, radii, lengths, zeros;
  KyrRawCollint indices, zeroIndices;
  KyrListPtrOf<KyrMathPoint> centres;
  const long extracted = fillet.ExtractVariableRadiusFilletData(
      recognizer.get(), nullptr, body, face, t.length, t.angle, supports[0], supports[1], 0,
      parameters, radii, lengths, zeros, indices, zeroIndices, centres);
  for (KyrMathPoint* centre : centres) delete centre;
  if (extracted != 0 || radii.Size() <= 1) return;
  least = greatest = radii[1];
  for (int i = 2; i <= radii.Size(); ++i) {
    least = std::min(least, radii[i]);
    greatest = std::max(greatest, radii[i]);
  }
}

// The radius of a face of a bone fillet against the fillet's radius: its constant radius, or for
// a variable fillet the radii its faces are seen with, folded into `seen`. False when the face's
// shape is not to be compared either: the faces of a tritangent fillet, or of one whose value is
// a chord length. A disagreement sets `code` to 64.
bool FilletRadiusAgrees(KyrSoftwareConfiguration* configuration, KyrBody* body, KyrBoneFillet& bone,
                        KyrFaceAnalyzerImpl& geometric, const ShapeTolerances& t, double merge,
                        KyrOrxOutput& out, KyrFace* face, KyrDeclarativeManifold* declarative,
                        int& code, bool variable, SeenRadii& seen,
                        const std::function<void()>& measureLocalRadii) {
  using Trace = KyrLiveBodyCheckerTrace;
  if (bone.GetFilletType() == KyrFilletTypeTritangent ||
      static_cast<int>(bone.GetRadiusType()) == kChordLengthValue)
    return false;
  const double r = variable ? 0.0 : bone.GetRadius();
  double g = 0.0, g1 = 0.0, g2 = 0.0;
  KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
  KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
  if (geometric.IsAFillet(g, g1, g2, radiusType, sectionType) != 0) {
    if (bone.GetSectionType() == KyrFilletSectionCircular) {
      out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 WARNING: the  ";
      Trace::Object(out, face);
      out << "from the ";
      Trace::Object(out, declarative);
      out << " is not detected as a fillet "
          << "\n";
    }
    return true;
  }
  if (variable) {
    if (g1 == 0.0 && g2 == 0.0) {
      if (g == 0.0) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 Warning, the Radius Geo of the ";
        Trace::Object(out, declarative, " #");
        out << " has a invalid radius equal to " << g << "\n";
      }
    } else {
      if (!KyrGMLiveFilletUtilities::IsFilletBoneLinear(bone))
        SampledRadii(configuration, body, bone, face, t, g1, g2);
      seen.least = std::min(seen.least, g1);
      seen.greatest = std::max(seen.greatest, g2);
    }
    measureLocalRadii();
    return true;
  }
  if (t.resolution > r) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 KO, the Radius DRep of the ";
    Trace::Object(out, declarative, " #");
    out << " has a invalid radius equal to " << r << "\n";
    code = 64;
  }
  if (std::fabs(g - r) < merge) return true;
  const double l = t.length;
  if (g < l && g2 > l) {
    // Degenerate in its middle: only a range that misses the radius warns.
    if (g1 > r + l || g2 < r - l) {
      out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 WARNING, the geometrical radius of the ";
      Trace::Object(out, face);
      out << " is seen between " << g1 << " and " << g2 << " while the ";
      Trace::Object(out, declarative);
      out << " has a radius equal to " << r << "\n";
    }
  } else if (g > l || g2 > l || g1 > l) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 KO, the geometrical radius of the ";
    Trace::Object(out, face);
    out << " is equal to " << g << " while the ";
    Trace::Object(out, declarative);
    out << " has a radius equal to " << r << "\n";
    code = 64;
  }
  return true;
}

// Whether `layer` is one of the layers of the catalogue.
bool InCatalogue(const KyrCellManifoldGroupLayer* layer) {
  if (!layer) return false;
  for (int index = 1; index <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++index)
    if (KyrCellManifoldGroupLayerCatalog::GetLayer(index)->IsSameLayer(layer)) return true;
  return false;
}

// Calls `visit` with every cell manifold of `declarative` that holds cells, and those cells.
template <class Visit>
void ForEachCellManifoldWithCells(KyrDeclarativeManifold* declarative, Visit&& visit) {
  KyrListPtrKyrCellManifold manifolds;
  declarative->GetCellManifolds(manifolds);
  for (KyrCellManifold* manifold : manifolds) {
    KyrListPtrKyrCell cells;
    if (manifold) manifold->GetCells(cells);
    if (cells.Size() != 0) visit(manifold, cells);
  }
}

}  // namespace

// ---- Rule 6: datums are not represented by canonical faces.

int KyrLiveBodyChecker::CheckRule6(KyrLiveBody* liveBody, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                   KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  using Trace = KyrLiveBodyCheckerTrace;
  KyrBody* body = liveBody->GetBody();
  int code = 0;
  auto canonical = [&](KyrCell* face, KyrDeclarativeManifold* declarative) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 6 KO, the ";
    Trace::Object(out, face);
    out << " belonging to the ";
    Trace::Object(out, declarative);
    out << " is canonical."
        << "\n";
    code = 32;
  };
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative || !declarative->GetAsDatumManifold()) continue;
    ForEachCellManifoldWithCells(declarative, [&](KyrCellManifold*, KyrListPtrKyrCell& cells) {
      KyrCell* first = cells[1];
      const int firstKind = CanonicalKind(configuration_, first, body);
      if (firstKind != 0) canonical(first, declarative);
      for (int i = 2; i <= cells.Size(); ++i) {
        if (!dynamic_cast<KyrFace*>(cells[i])) continue;
        const int kind = CanonicalKind(configuration_, cells[i], body);
        if (kind != 0) canonical(cells[i], declarative);
        if (kind != firstKind) {
          out << "KyrLiveBodyChecker::CheckLiveBody, Rule 6 KO, the ";
          Trace::Object(out, cells[i]);
          out << " belonging to the ";
          Trace::Object(out, declarative);
          out << " has not the same type as ";
          Trace::Object(out, first);
          out << "\n";
          code = 32;
        }
      }
    });
  }
  return code;
}

// ---- Rule 7: declarative data against the geometry.

namespace {

// Whether two H-vertices are of the same kind of place in the same context: both H-vertices,
// with as many contexts, each holding the same cell manifolds.
bool SimilarHVertices(KyrHVertex* a, KyrHVertex* b) {
  if (!a || !b) return false;
  const int count = a->GetNbContexts();
  if (count != b->GetNbContexts()) return false;
  for (int i = 0; i < count; ++i) {
    KyrListPtrKyrCellManifold first;
    KyrListPtrKyrCellManifold second;
    a->GetContext(i, first);
    b->GetContext(i, second);
    if (first.Size() != second.Size()) return false;
    for (int k = 1; k <= first.Size(); ++k)
      if (second.Locate(first[k]) == 0) return false;
  }
  return true;
}

// The records of the local radii of a bone fillet: their count, locations, ratios, redundant
// places and identifiers. Sets `code` to 64 on a KO; answers false when two similar places are
// a ratio H-vertex and a place of another kind (the rule ends at once).
bool LocalRadiusRecordsAgree(KyrLiveBody* liveBody, KyrDeclarativeManifold* declarative,
                             const KyrListPtrOf<KyrManifoldLocalRadius>& radii, KyrOrxOutput& out,
                             int& code) {
  using Trace = KyrLiveBodyCheckerTrace;
  KyrOrxObject* impl = declarative->GetImpl();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  if (!factory) return true;
  const double p = factory->GetTolerance().GetParametricMargin();
  const char* prefix = "KyrLiveBodyChecker::CheckLiveBody, Rule 7 ";
  if (radii.Size() == 1) {
    out << prefix << "KO, KyrBoneFillet #" << Trace::Tag(declarative)
        << " has only one local radius.\n";
    code = 64;
  }
  std::vector<unsigned int> ids;
  for (int i = 1; i <= radii.Size(); ++i) {
    KyrManifoldLocalRadius* radius = radii[i];
    if (!radius) continue;
    ids.push_back(radius->GetSpecId());
    KyrHVertex* location = radius->GetLocation();
    if (!location) {
      out << prefix << "KO, KyrManifoldLocalRadius has null location.\n";
      code = 64;
      continue;
    }
    if (liveBody->Contains(location) != 0) {
      out << prefix << "KO, KyrManifoldLocalRadius refers to location outside its Body.\n";
      code = 64;
    }
    if (KyrRatioHVertex* ratio = location->GetAsRatioHVertex()) {
      KyrHVertex* reference = ratio->GetReferenceHVertex();
      if (!reference) {
        out << prefix << "WARNING, KyrRatioHVertex #" << Trace::Tag(location)
            << " does not have a reference HVertex.\n";
      } else if (!reference->GetAsIntersectionHVertex()) {
        out << prefix << "WARNING, KyrRatioHVertex #" << Trace::Tag(location)
            << " has a reference HVertex # " << Trace::Tag(reference)
            << " that is not a KyrIntersectionHVertex.\n";
      }
      if (ratio->GetRatio() < 0.0 || ratio->GetRatio() > 1.0) {
        out << prefix << "KO, KyrRatioHVertex #" << Trace::Tag(location)
            << " has a ratio that lies outside the range of 0 to 1.\n";
        code = 64;
      }
    }
    for (int j = i + 1; j <= radii.Size(); ++j) {
      KyrHVertex* other = radii[j] ? radii[j]->GetLocation() : nullptr;
      if (!other || !SimilarHVertices(location, other)) continue;
      KyrRatioHVertex* first = location->GetAsRatioHVertex();
      KyrRatioHVertex* second = other->GetAsRatioHVertex();
      if (first && second) {
        if (std::fabs(first->GetRatio() - second->GetRatio()) <= p) {
          out << prefix << "KO, redundant KyrRatioHVertex detected.  KyrHVertex #"
              << Trace::Tag(location) << " and KyrHVertex #" << Trace::Tag(other)
              << " are of similar type, context, and ratio.\n";
          code = 64;
        }
      } else if (!first && !second) {
        out << prefix << "KO, redundant KyrIntersectionHVertex detected.  KyrHVertex #"
            << Trace::Tag(location) << " and KyrHVertex #" << Trace::Tag(other)
            << " are of similar type and context.\n";
        code = 64;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
    }
  }
  if (std::find(ids.begin(), ids.end(), 0u) != ids.end()) {
    out << prefix << "KO, KyrManifoldLocalRadius has default Id.\n";
    code = 64;
  }
  std::vector<unsigned int> distinct = ids;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (static_cast<int>(distinct.size()) < radii.Size()) {
    out << prefix << "KO, several KyrManifoldLocalRadius have same Id.\n";
    code = 64;
  }
  return true;
}

// The faces of the cell manifolds of `manifold`.
void AppendFacesOf(KyrDeclarativeManifold* manifold, KyrListPtrKyrFace& faces) {
  ForEachCellManifoldWithCells(manifold, [&](KyrCellManifold*, KyrListPtrKyrCell& cells) {
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
  });
}

// The value of the debug setting "CheckVariableFillets", read once.
int CheckVariableFilletsSetting() {
  static KyrReadOnce<int> value;
  return value.Get([] { return KyrMathDebug::_integerGetEnv("CheckVariableFillets"); });
}

}  // namespace

int KyrLiveBodyChecker::CheckRule7(KyrLiveBody* liveBody, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                   KyrListPtrKyrCellManifold&) {
  using Trace = KyrLiveBodyCheckerTrace;
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrBody* body = liveBody->GetBody();
  int code = 0;
  // The outlier tolerance of the variable fillets: the setting's decimal value times the
  // resolution of the body's factory.
  double outlier = 0.0;
  if (const char* setting = KyrMathDebug::_stringGetEnv("OutlierCheckToleranceForVariableFillet"))
    if (body && body->GetFactory())
      outlier = std::atof(setting) * body->GetFactory()->GetTolerance().GetResolution();
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  KyrListPtrKyrFace boneFaces;
  KyrListPtrKyrFace jointFaces;
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) continue;
    if (declarative->GetAsBoneFillet()) AppendFacesOf(declarative, boneFaces);
    if (declarative->GetAsJointFillet()) AppendFacesOf(declarative, jointFaces);
  }
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) continue;
    KyrBoneFillet* bone = declarative->GetAsBoneFillet();
    KyrListPtrOf<KyrManifoldLocalRadius> radii;
    double leastLocal = std::numeric_limits<double>::max();
    double greatestLocal = 0.0;
    if (bone) {
      bone->GetLocalRadii(radii);
      for (KyrManifoldLocalRadius* radius : radii) {
        if (!radius) continue;
        leastLocal = std::min(leastLocal, radius->GetRadius());
        greatestLocal = std::max(greatestLocal, radius->GetRadius());
      }
      if (radii.Size() > 0 && !LocalRadiusRecordsAgree(liveBody, declarative, radii, out, code))
        return 1;
    }
    const bool variable = bone && radii.Size() > 0;
    SeenRadii seen;
    // The measure of the local radii along the bone, when asked: its errors only warn.
    auto measureLocalRadii = [&] {
      if (CheckVariableFilletsSetting() == 0) return;
      try {
        (void)CheckLocalFilletRadii(liveBody, bone, boneFaces, jointFaces,
                                    10.0 * body->GetFactory()->GetTolerance().GetResolution());
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 WARNING, ";
        Trace::Object(out, declarative, " #");
        out << " caused CheckLocalFilletRadii to throw.\n";
      }
    };
    ForEachCellManifoldWithCells(declarative, [&](KyrCellManifold* manifold,
                                                  KyrListPtrKyrCell& cells) {
      KyrFaceAnalyzerImpl declared(configuration_, manifold);
      declared.SetDRepFocusOnly();
      for (KyrCell* cell : cells) {
        auto* face = dynamic_cast<KyrFace*>(cell);
        if (!face) continue;
        KyrFaceAnalyzerImpl geometric(configuration_, face, 1, body);
        geometric.SetAcceptG2FilletGeoDetection();
        KyrOrxObject* impl = face->GetImpl();
        KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
        KyrSurface* surface = face->GetSurface();
        if (!factory || !surface) continue;
        const ShapeTolerances tolerances = ShapeTolerancesOf(*factory);
        if (bone) {
          const double merge = KyrRecognizerContext::GetMergeTol(configuration_, factory);
          if (!FilletRadiusAgrees(configuration_, body, *bone, geometric, tolerances, merge, out,
                                  face, declarative, code, variable, seen, measureLocalRadii))
            continue;
        }
        if (!ShapesAgree(declared, geometric, surface, tolerances, out, face, declarative))
          code = 64;
      }
    });
    // A variable fillet seen with radii that miss the range of its local radii.
    KyrOrxObject* impl = declarative->GetImpl();
    KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
    if (variable && factory && seen.least != std::numeric_limits<double>::max() &&
        seen.greatest != 0.0) {
      const double t =
          outlier > 0.0 ? outlier : KyrRecognizerContext::GetMergeTol(configuration_, factory);
      if (seen.least > leastLocal + t || greatestLocal - t > seen.greatest) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 WARNING, the geometrical radius of the ";
        Trace::Object(out, declarative, " #");
        out << " is seen between " << seen.least << " and " << seen.greatest << " while the ";
        Trace::Object(out, declarative, " #");
        out << " has local manifold radii between " << leastLocal << " and " << greatestLocal
            << ".\n";
      }
    }
  }
  return code;
}

// ---- Rule 8: H-geometries inside the live body.

int KyrLiveBodyChecker::CheckRule8(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  if (!liveBody->GetBody()) return 64;
  KyrBody* body = liveBody->GetBody();
  int code = 0;
  for (KyrHGeometry* geometry : HGeometriesOf(liveBody)) {
    if (KyrGMLiveFilletUtilities::IsInside(geometry, body)) continue;
    KyrOrxObject* impl = geometry ? geometry->GetImpl() : nullptr;
    KyrOrxOutput::GetOut() << "KyrLiveBodyChecker::CheckLiveBody, Rule 8 KO, HGeometry #"
                           << (impl ? impl->GetTag() : 0) << " is not inside LiveBody #"
                           << (body && body->GetImpl() ? body->GetImpl()->GetTag() : 0)
                           << KyrOrxEndl;
    code = 64;
  }
  return code;
}

// ---- Rule 9: cell-manifold groups against their geometry.

int KyrLiveBodyChecker::CheckRule9(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  KyrBody* body = liveBody->GetBody();
  if (!body) return 64;
  KyrGeoFactory* factory = body->GetFactory();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int code = 0;
  for (int index = 1; index <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++index) {
    KyrListPtrKyrCellManifoldGroup groups;
    liveBody->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetLayer(index), groups);
    for (KyrCellManifoldGroup* group : groups) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      if (!attribute) continue;
      if (attribute->CheckConsistency(liveBody, group, out) != 0) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 9 KO, CellManifoldGroup#"
            << KyrLiveBodyCheckerTrace::Tag(group) << " is not consistent with its geometry."
            << "\n"
            << "\n";
        code = 64;
      }
      // A link into another factory is a fault of the group without a line of its own.
      KyrListPtrKyrIOrxObject links;
      attribute->GetLinksOrx(links, nullptr, nullptr);
      for (KyrIOrxObject* link : links) {
        KyrOrxObject* impl = link ? link->GetImpl() : nullptr;
        if (!impl || impl->GetFactory() != factory) code = 64;
      }
    }
  }
  return code;
}

// ---- Checks the driver does not run.

int KyrLiveBodyChecker::CheckRule12(const KyrLiveBody* liveBody) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(const_cast<KyrLiveBody*>(liveBody));
  KyrBody* body = live ? live->GetBody() : nullptr;
  if (!body) return 0;
  KyrGeoFactory* factory = body->GetFactory();
  const double t = (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  using Trace = KyrLiveBodyCheckerTrace;
  int code = 0;
  auto line = [&](KyrIOrxObject* manifold, const char* text) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 12 KO, ";
    Trace::Object(out, manifold);
    out << text << "\n";
    code = 2048;
  };
  auto different = [&](KyrIOrxObject* manifold, const KyrManifoldParamId* parameter,
                       const char* key) {
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 12 KO,  the geometrical data of the ";
    Trace::Object(out, manifold);
    out << " is different from the " << ParameterClassName(parameter) << key << "\n";
    code = 2048;
  };
  KyrOrxObjectHashTable published;
  KyrGMDRepLabelUtilities::GetPublishedManifoldList(live, published, true);
  for (int i = 0; i < published.Size(); ++i) {
    KyrOrxObject* impl = published.Get(i);
    auto* manifold = impl ? dynamic_cast<KyrManifold*>(impl->GetInterface()) : nullptr;
    if (!manifold) continue;
    KyrListPtrKyrManifoldParamId parameters;
    if (!KyrGMDRepLabelUtilities::IsPublishedManifold(live, manifold, &parameters)) continue;
    KyrDeclarativeManifold* declarative = manifold->GetAsDeclarativeManifold();
    KyrBoneFillet* bone = declarative ? declarative->GetAsBoneFillet() : nullptr;
    KyrDraftManifold* draft = declarative ? declarative->GetAsDraftManifold() : nullptr;
    if (parameters.Size() == 0)
      line(manifold, " is published into knowledge but has no Parameter(s) !");
    for (KyrManifoldParamId* parameter : parameters) {
      if (!parameter) {
        line(manifold, " is published into knowledge with NULL Parameter !");
        continue;
      }
      const KyrDoubleManifoldParam* real = parameter->GetAsDoubleManifoldParam();
      const KyrVectorManifoldParam* vector = parameter->GetAsVectorManifoldParam();
      switch (parameter->GetKey()) {
        case 0:
          if (!bone || !real) {
            line(manifold,
                 " is published into knowledge with inconsistent parameter Key or type !");
          } else if (!EqualWithin(real->GetValue(), bone->GetRadius(), t)) {
            different(manifold, parameter, "#BoneFilletRadiusKey");
          }
          break;
        case 33: {
          double angle = 0.0;
          if (draft && real) {
            draft->GetDraftAngle(angle);
            if (!EqualWithin(real->GetValue(), angle, t))
              different(manifold, parameter, "#DraftAngleKey");
          }
          break;
        }
        case 34: {
          double direction[3] = {0.0, 0.0, 0.0};
          KyrMathVector value;
          if (draft && vector) {
            draft->GetPullingDirection(direction);
            vector->GetValue(value);
            if (!EqualWithin(value.GetX(), direction[0], t) ||
                !EqualWithin(value.GetY(), direction[1], t) ||
                !EqualWithin(value.GetZ(), direction[2], t))
              different(manifold, parameter, "#DraftPullingDirKey");
          }
          break;
        }
        default:
          line(manifold, " is published into knowledge with Unknown Parameter !");
      }
    }
  }
  return code;
}

int KyrLiveBodyChecker::CheckCellManifoldPattern(KyrLiveBody* liveBody,
                                                 KyrCellManifoldPatternNavigator* navigator, bool) {
  if (!liveBody || !navigator) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  short count = 0;
  if (navigator->GetNumberOfInstances(count) != 0) return 1;
  int result = 0;
  // The navigator numbers the instances from 0, the reference's own place, to count - 1.
  for (int instance = 1; instance < count; ++instance) {
    KyrListPtrKyrCellManifold manifolds;
    if (navigator->GetInstanceCellManifolds(instance, manifolds) != 0) result = 1;
    KyrMathTransformation transformation;
    if (navigator->GetInstanceTransformation(instance, transformation) != 0) {
      result = 1;
      continue;
    }
    for (KyrCellManifold* manifold : manifolds) {
      KyrCellManifold* reference = nullptr;
      if (navigator->GetReferenceCellManifold(manifold, reference) != 0 || !reference) {
        result = 1;
        continue;
      }
      const std::vector<KyrOrxObject*> references = GeometriesOf(reference);
      const std::vector<KyrOrxObject*> images = GeometriesOf(manifold);
      KyrBody* body = liveBody->GetBody();
      if (!body) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
      KyrGeoFactory* factory = body->GetFactory();
      if (!factory) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
      int lastTag = 0;
      for (const KyrOrxObject* object = factory->First(); object; object = factory->Next(object))
        lastTag = std::max(lastTag, object->GetTag());
      KyrTransfoManager manager(transformation, factory, KyrTransfoManager::kCopyType, nullptr);
      for (KyrOrxObject* geometry : references)
        if (geometry) manager.Add(geometry);
      manager.Run();
      for (KyrOrxObject* geometry : images) {
        bool matched = false;
        for (KyrOrxObject* candidate : references) {
          if (!candidate) RaiseInvalidData();
          if (candidate == geometry) {
            matched = true;
            break;
          }
          KyrOrxObject* moved = manager.ReadImage(candidate);
          if (!moved || moved == candidate) continue;
          if (Coincide(moved, geometry, factory, configuration_) > 0) {
            matched = true;
            break;
          }
        }
        if (!matched) result = 1;
      }
      // The images the manager made, and what they are made of, leave the factory again.
      factory->RemoveUnusedAfter(lastTag);
    }
  }
  return result;
}

int KyrLiveBodyChecker::CheckLocalFilletRadii(KyrLiveBody* liveBody, KyrBoneFillet* fillet,
                                              KyrListPtrKyrFace& bones, KyrListPtrKyrFace& joints,
                                              double tolerance) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!fillet || !body || !body->GetFactory() || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  fillet->GetLocalRadii(radii);
  if (radii.Size() == 0) return 0;
  // Every failure below is reported as a null object and answers 1.
  const auto failed = [](int line) {
    KyrOrxnull(__FILE__, line);
    return 1;
  };
  // The reference of the ratios: the intersection H-vertex that the first ratio H-vertex with
  // one refers to.
  KyrHVertex* reference = nullptr;
  bool anyRatio = false;
  for (KyrManifoldLocalRadius* radius : radii) {
    KyrHVertex* location = radius ? radius->GetLocation() : nullptr;
    if (!location) return failed(__LINE__);
    KyrRatioHVertex* ratio = location->GetAsRatioHVertex();
    if (!ratio) continue;
    anyRatio = true;
    KyrHVertex* referred = ratio->GetReferenceHVertex();
    if (referred && referred->GetAsIntersectionHVertex()) {
      reference = referred;
      break;
    }
  }
  if (!anyRatio) return 0;

  KyrListPtrKyrCellManifold cellManifolds, sides[2];
  fillet->GetCellManifolds(cellManifolds);
  fillet->GetContexts(sides);
  KyrListPtrKyrFace faces, supports[2];
  KyrGMTessformUtilities::GetFaces(cellManifolds, faces);
  KyrGMTessformUtilities::RemoveFaceDuplicates(faces);
  for (int side = 0; side < 2; ++side)
    KyrGMTessformUtilities::GetFaces(sides[side], supports[side]);

  // The ends of the bone, the reference end, and the faces ordered from it.
  KyrGMLiveFilletUtilities utilities(configuration_);
  KyrListPtrKyrEdge endEdges[2];
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  if (KyrFailed(utilities.GetEndCells(body, faces, supports[0], supports[1], endEdges[0],
                                      endEdges[1], endVertices[0], endVertices[1], false)))
    return failed(__LINE__);
  int end = 0;
  if (KyrFailed(utilities.GetReferenceEnd(body, faces, supports[0], supports[1], endEdges[0],
                                          endEdges[1], endVertices[0], endVertices[1], bones,
                                          joints, reference, end)) ||
      (end != 1 && end != 2))
    return failed(__LINE__);
  const int start = end - 1;
  const int far = 1 - start;
  KyrListPtrKyrFace ordered;
  KyrListPtrListPOfKyrEdge startEdgesPerFace, finishEdgesPerFace;
  KyrListPtrKyrVertex startVertices, finishVertices;
  int side = 0;
  const long orderedCode = utilities.OrderBoneCells(
      body, faces, supports[0], supports[1], endEdges[start], endVertices[start], endEdges[far],
      endVertices[far], ordered, startEdgesPerFace, finishEdgesPerFace, startVertices,
      finishVertices, side);
  // The edge lists per face are the caller's.
  struct EdgeLists {
    KyrListPtrListPOfKyrEdge& lists;
    ~EdgeLists() {
      for (KyrListPtrKyrEdge* list : lists) delete list;
    }
  } startOwner{startEdgesPerFace}, finishOwner{finishEdgesPerFace};
  if (KyrFailed(orderedCode) || ordered.Size() == 0 || (side != 1 && side != 2))
    return failed(__LINE__);

  // The parameter that stays fixed along the circular sections of each face, read at the middle
  // of its first edge on the supports of the ordering's side: 2 for sections of constant first
  // parameter, 1 for sections of constant second parameter. The iso-parameter query answers the
  // parameter a section runs along (the other one than the support edge's), so a section along
  // the second parameter (2) keeps the first one (2).
  KyrRawCollint fixed;
  for (KyrFace* face : ordered) {
    KyrListPtrKyrEdge common;
    for (KyrFace* support : supports[side - 1]) {
      if (!support || !face) continue;
      KyrGMTessformUtilities::GetCommonEdges(*face, *support, common);
      if (common.Size() > 0) break;
    }
    KyrEdge* edge = common.Size() > 0 ? common[1] : nullptr;
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!curve) return failed(__LINE__);
    KyrCrvParam from, to;
    edge->GetVerticesParamsOnEdgeCurve(&from, &to);
    KyrCrvParam middle;
    middle.SetParam(0.5, from, to);
    int isopar = 0;
    if (KyrGMLiveFilletUtilities::GetCircularIsopar(face, middle, curve, isopar, configuration_) !=
            0 ||
        (isopar != 1 && isopar != 2))
      return failed(__LINE__);
    fixed.Append(isopar);
  }

  // The length of each face along the bone and its surface parameters at both ends.
  KyrRawColldouble lengths;
  KyrListPtrKyrSurface surfaces;
  KyrListPtrOf<KyrSurParam> starts, finishes;
  const long lengthsCode = utilities.ComputeFilletLengthsAndParams(
      ordered, startEdgesPerFace, finishEdgesPerFace, startVertices, finishVertices, fixed, lengths,
      surfaces, starts, finishes);
  struct Parameters {
    KyrListPtrOf<KyrSurParam>& list;
    ~Parameters() {
      for (KyrSurParam* parameter : list) delete parameter;
    }
  } startsOwner{starts}, finishesOwner{finishes};
  if (KyrFailed(lengthsCode) || lengths.Size() != ordered.Size()) return failed(__LINE__);
  double total = 0.0;
  for (int i = 1; i <= lengths.Size(); ++i) total += lengths[i];
  if (total == 0.0) return failed(__LINE__);

  // The ratios along the bone at which the ordered faces begin and end.
  KyrGeoFactory* factory = body->GetFactory();
  const double lengthValue = factory->GetTolerance().GetResolution();
  KyrRawColldouble breaks;
  breaks.Append(0.0);
  double covered = 0.0;
  for (int i = 1; i <= lengths.Size(); ++i) {
    covered += lengths[i];
    double ratio = covered / total;
    if (std::fabs(covered) < lengthValue)
      ratio = 0.0;
    else if (std::fabs(total - covered) < lengthValue)
      ratio = 1.0;
    if (ratio < 0.0 || ratio > 1.0) return failed(__LINE__);
    breaks.Append(ratio);
  }

  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (KyrManifoldLocalRadius* radius : radii) {
    KyrHVertex* location = radius ? radius->GetLocation() : nullptr;
    if (!location) return failed(__LINE__);
    KyrRatioHVertex* ratioVertex = location->GetAsRatioHVertex();
    if (!ratioVertex) continue;
    const double r = radius->GetRadius();
    const double q = ratioVertex->GetRatio();
    int k = 0;
    for (int i = 1; i < breaks.Size(); ++i) {
      if (breaks[i] <= q && q <= breaks[i + 1]) {
        k = i;
        break;
      }
    }
    if (k == 0) return failed(__LINE__);
    KyrFace* face = ordered[k];
    KyrSurface* surface = k <= surfaces.Size() ? surfaces[k] : nullptr;
    if (!face || !surface || k > starts.Size() || k > finishes.Size() || !starts[k] || !finishes[k])
      return failed(__LINE__);
    // The point at the ratio: its length from the face's start along the line of the surface
    // parameters that joins the face's two ends (a p-line runs from 0 at its start to 1).
    KyrPLine* line = factory->CreatePLine(surface, *starts[k], *finishes[k]);
    if (!line) return failed(__LINE__);
    const double along = (q - breaks[k]) * total;
    KyrSurParam at;
    {
      KyrMassProperties1D properties(configuration_, line);
      const KyrCrvParam first(0.0), last(1.0);
      const double signedLength = last.GetParam() > first.GetParam() ? along : -along;
      at = line->EvalParam(properties.GetParamFromLength(first, signedLength));
    }
    factory->Remove(line);
    // The section through that point: across the face's parameter box along the parameter
    // that varies on it.
    const KyrSurLimits* box = face->Get2DBoundingBox();
    if (!box) return failed(__LINE__);
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    box->GetExtremities(lowU, lowV, highU, highV);
    const int kept = fixed[k];
    const KyrSurParam ends[2] = {
        kept == 2 ? KyrSurParam(at.GetU(), lowV) : KyrSurParam(lowU, at.GetV()),
        kept == 2 ? KyrSurParam(at.GetU(), highV) : KyrSurParam(highU, at.GetV())};
    KyrMathPoint points[2];
    KyrMathVector normals[2];
    for (int e = 0; e < 2; ++e) {
      points[e] = surface->EvalPoint(ends[e]);
      if (!surface->EvalNormal(ends[e], normals[e])) return failed(__LINE__);
    }
    // The centre of the section: the point of the first normal line closest to the second.
    const KyrMathVector w = points[0] - points[1];
    const double a = normals[0].Dot(normals[0]);
    const double b = normals[0].Dot(normals[1]);
    const double c = normals[1].Dot(normals[1]);
    const double d = normals[0].Dot(w);
    const double f = normals[1].Dot(w);
    const double denominator = a * c - b * b;
    if (a <= 0.0 || std::fabs(denominator) <= 0.0) return failed(__LINE__);
    const double s = (b * f - c * d) / denominator;
    const double measured = std::fabs(s) * std::sqrt(a);
    if (std::fabs(r - measured) > tolerance) {
      out << "KyrLiveBodyChecker::CheckLiveBody, Rule 7 WARNING, the Radius DRep of the ";
      KyrLiveBodyCheckerTrace::Object(out, static_cast<KyrDeclarativeManifold*>(fillet), " #");
      out << " has a invalid local radius equal to " << r << " at the ratio " << q << "."
          << "\n";
    }
  }
  return 0;
}

// ---- Removal of the manifold groups and the black-box attributes.

void KyrLiveBodyChecker::RemoveLiveSHMAttributes(KyrLiveBody* liveBody) {
  auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!orx) return;
  // A group whose layer the catalogue does not know moves into the contextual layer.
  KyrListPtrKyrCellManifoldGroup cellGroups;
  orx->GetCellManifoldGroups(cellGroups);
  for (KyrCellManifoldGroup* group : cellGroups) {
    auto* impl = group ? dynamic_cast<KyrCellManifoldGroupOrx*>(group->GetImpl()) : nullptr;
    if (!impl || InCatalogue(impl->GetGroupLayer())) continue;
    KyrListPtrKyrCellManifold leaves;
    KyrListValShort orientations;
    group->GetLeaves(leaves, orientations);
    KyrListPtrKyrCellManifold contexts;
    KyrListValShort sides;
    group->GetContexts(contexts, sides);
    const bool oriented = orientations.Size() == leaves.Size();
    orx->CreateCellManifoldGroup(
        leaves, oriented ? &orientations : nullptr, contexts,
        sides.Size() == contexts.Size() ? &sides : nullptr,
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer());
    orx->Remove(group);
  }
  std::vector<KyrManifoldGroup*> groups;
  for (KyrIOrxObject* link : orx->GetLinks())
    if (auto* group = dynamic_cast<KyrManifoldGroup*>(link)) groups.push_back(group);
  for (KyrManifoldGroup* group : groups) orx->Remove(group);

  KyrBody* body = orx->GetBody();
  if (!body) return;
  const KyrOrxAttributeDef* blackBox =
      KyrOrxAttrId::Find("KyrOrxAttributeBlackBox", "BlackBoxAttr");
  if (!blackBox) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (KyrCell* cell : cells) {
    if (!cell) break;
    KyrOrxObject* impl = cell->GetImpl();
    if (!impl) continue;
    for (KyrOrxAttribute* attribute : impl->GetAttributes()) {
      auto* known = dynamic_cast<KyrOrxStreamAttribute*>(attribute);
      if (!known || known->GetOrxAttrId().GetDefinition() != blackBox) continue;
      impl->RemoveAttribute(attribute);
      break;
    }
  }
}
