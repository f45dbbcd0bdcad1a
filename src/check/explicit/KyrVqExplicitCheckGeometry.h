#pragma once

// Measures shared by the geometric explicit checks (KyrVqExplicitCheckServices_*.cpp): the
// objects a check is given, read as model cells, the edges' curves sampled between their
// vertices, the curves' curvature, and the records written in the check-up service. Internal to
// src/check.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrOrxObject;
class KyrSurLimits;
class KyrSurface;
class KyrVqDomain;
class KyrVqEdge;
class KyrVqEdgeDomain;
class KyrVqFace;
class KyrVq_CHECKUP;

namespace KyrVqExplicitCheckGeometry {

/// The object type numbers of the checks' objects.
constexpr unsigned kBody = 0x8000004;
constexpr unsigned kVertex = 0x8010005;
constexpr unsigned kEdge = 0x8011005;
constexpr unsigned kFace = 0x8012005;
constexpr unsigned kVolume = 0x8013005;
constexpr unsigned kEdgeDomain = 0x8110004;
constexpr unsigned kLoop = 0x8112005;
constexpr unsigned kWire = 0x8113005;
constexpr unsigned kShell = 0x8123005;
constexpr unsigned kLump = 0x8133005;
constexpr unsigned kSurface = 0x6000002;
constexpr unsigned kPointOnEdgeCurve = 0x4310004;

/// `value` written as the check-up's values are ("%le").
std::string Text(double value);
/// Records the anomaly `name` on `objects` (the first is the master object) with `values`, as a
/// warning.
void Record(KyrVq_CHECKUP& checkup, const char* name, std::vector<KyrOrxObject*> objects,
            const std::vector<double>& values);

/// The model edge, face or edge domain that `object` is, else null.
KyrVqEdge* AsEdge(KyrOrxObject* object);
KyrVqFace* AsFace(KyrOrxObject* object);
KyrVqEdgeDomain* AsEdgeDomain(KyrOrxObject* object);

/// The resolution of the factory of `object` (0 without factory).
double ResolutionOf(KyrOrxObject* object);

/// An edge's stretch of its edge curve: the curve and the parameters of its two vertices.
struct EdgeStretch {
  KyrEdgeCurve* curve = nullptr;
  KyrCrvParam start;
  KyrCrvParam end;
  /// The edge curve's parameter at `ratio` (0 the start vertex, 1 the end vertex).
  KyrCrvParam At(double ratio) const;
};
/// The stretch of `edge`; its curve is null when the edge has none.
EdgeStretch StretchOf(KyrVqEdge* edge);

/// The leaf curves of `curve` (its members at any depth that are no edge curves), each once.
std::vector<KyrCurve*> LeafCurves(KyrEdgeCurve* curve);
/// Whether `curve` is a line, a circle or a line of parameters (the analytical curves of this
/// platform).
bool IsAnalyticalCurve(const KyrCurve* curve);

/// How the checks read a curve's form: analytical (lines, conics and helices, of space or of
/// parameters), free-form (B-splines, p-splines, polylines: arcs of a polynomial degree) or
/// procedural (curves evaluated by an algorithm, as intersection curves).
enum class CurveKind { kAnalytical, kFreeForm, kProcedural };

/// The form of a curve: its kind, its polynomial degree (0 when it has none: helices and
/// procedural curves) and the limits of its arcs in its own parameter (increasing, at least two;
/// one arc over the curve's limits for every curve but the free-form ones).
struct CurveForm {
  CurveKind kind = CurveKind::kAnalytical;
  int degree = 0;
  std::vector<double> breaks;
};
/// The form of `curve` (a curve restricted to limits of its own is read as its basis).
CurveForm FormOf(const KyrCurve* curve);

/// The leaf curves of the edge curve of `stretch` (the edge curve itself when it has no member,
/// as a polyline).
std::vector<KyrCurve*> StretchCurves(const EdgeStretch& stretch);
/// The parameters of `leaf` at the two ends of `stretch`, in increasing order; false when the
/// edge curve cannot place them on the leaf.
bool LeafRange(const EdgeStretch& stretch, KyrCurve* leaf, double& low, double& high);

/// An arc of a curve met by a stretch: its 1-based index and its limits clipped to the stretch.
struct ArcSpan {
  int index = 0;
  double low = 0.0;
  double high = 0.0;
};
/// The arcs of `form` that [low, high] meets with a stretch of positive length.
std::vector<ArcSpan> ArcsIn(const CurveForm& form, double low, double high);
/// The length of `curve` over [low, high], by `chords` chords.
double LengthBetween(const KyrCurve& curve, double low, double high, int chords);
/// Whether `curve` is a line or a line of parameters (no curvature, no inflection).
bool IsStraightCurve(const KyrCurve* curve);

/// The curvature of `curve` at `param` (|C' x C''| / |C'|^3); 0 where the derivative is null.
double CurvatureAt(const KyrCurve& curve, const KyrCrvParam& param);

/// The unit tangent of `edge` at its start (`atEnd` false) or end, in the direction the edge is
/// run with `orientation` (1 along its curve, -1 against); null without curve.
KyrMathVector EdgeTangent(KyrVqEdge* edge, short orientation, bool atEnd);
/// The curvature of `edge` at its start or end.
double EdgeCurvature(KyrVqEdge* edge, bool atEnd);
/// The point of `edge` at its start or end, run with `orientation`.
KyrMathPoint EdgePoint(KyrVqEdge* edge, short orientation, bool atEnd);

/// The angle between two vectors, in degrees (0 when either is null).
double AngleDeg(const KyrMathVector& a, const KyrMathVector& b);
/// The relative difference of two curvatures, 0 for equal ones (both null included), 1 when one
/// of them is null and the other not.
double CurvatureRatio(double a, double b);

/// A loop drawn in the parameters of its face: its p-curves sampled over each edge in the loop's
/// reading order (exact corners for p-lines). Empty when a use has no p-curve.
std::vector<KyrSurParam> LoopParamPolygon(KyrVqEdgeDomain* loop);
/// The signed area of `polygon` (positive counterclockwise, from u towards v).
double SignedArea(const std::vector<KyrSurParam>& polygon);
/// Whether `p` lies inside `polygon` (even-odd rule).
bool Inside(const std::vector<KyrSurParam>& polygon, const KyrSurParam& p);
/// The face that `loop` bounds, null when there is none.
KyrVqFace* FaceOfLoop(KyrVqEdgeDomain* loop);
/// The loops of `face`, in its order.
std::vector<KyrVqEdgeDomain*> LoopsOf(KyrVqFace* face);
/// A face's loops drawn in its parameters, made once to tell many points inside or outside it.
class FaceRegion {
 public:
  /// The loops of `face` that can be drawn in its parameters.
  explicit FaceRegion(KyrVqFace* face);
  /// Whether `param` lies in the face: inside its outer loops and outside its holes; true for a
  /// face none of whose loops can be drawn.
  bool Contains(const KyrSurParam& param) const;

 private:
  std::vector<std::pair<short, std::vector<KyrSurParam>>> loops_;  // location, polygon
};
/// FaceRegion(face).Contains(param), for one point.
bool InFace(KyrVqFace* face, const KyrSurParam& param);
/// The limits of `surface` into `limits` when they are bounded (no extremity infinite nor
/// beyond 1e10); false otherwise.
bool BoundedLimits(KyrSurface* surface, KyrSurLimits& limits);
/// The region of `face` in the parameters of its surface: its box there when its loops can be
/// drawn in them (LoopParamPolygon), else its surface's limits when bounded; false otherwise.
bool FaceParamRegion(KyrVqFace* face, KyrSurLimits& region);
/// A surface drawn as triangles: points with their parameters and triangles of point indices.
struct SurfaceDrawing {
  std::vector<KyrMathPoint> points;
  std::vector<KyrSurParam> params;
  std::vector<std::array<int, 3>> triangles;
};
/// `surface` drawn over `region`: a mesh as its own triangles whose parameter boxes meet the
/// region; any other surface as two triangles per cell of an `n` x `n` grid, the grid points
/// within `merge` of one another in space taken as one point (the two sides of a seam, the
/// points of a collapsed iso) and the triangles flattened by it left out.
SurfaceDrawing DrawSurface(KyrSurface* surface, const KyrSurLimits& region, int n, double merge);
/// The parameter along the half-line from `from` along `direction` (not unit) where it goes
/// through the triangle (p, q, r), its border included within the relative margin `eps`; a
/// negative value when it does not (or runs in the triangle's plane).
double RayThroughTriangle(const KyrMathPoint& from, const KyrMathVector& direction,
                          const KyrMathPoint& p, const KyrMathPoint& q, const KyrMathPoint& r,
                          double eps);
/// The parameter of the point of `surface` closest to `point`: the surface's own inversion, or,
/// for a surface that has none, a search over its limits (the closest point of a grid, refined
/// by Gauss-Newton steps within the limits), the solution nearest to `near` in the parameters
/// kept among those as close in space (a point on a seam or a collapsed iso has several). False
/// when the surface has neither an inversion nor bounded limits.
bool InvertOnSurface(KyrSurface* surface, const KyrMathPoint& point, const KyrSurParam* near,
                     KyrSurParam& param);
/// The integral of `g` (a function of the parameters) over the region of `face` in the
/// parameters of its surface, for a face whose loops carry no p-curve there: each loop is drawn
/// by projecting its edges' curves into the parameters with the surface's point inversion.
/// `area` gets the signed area of the region (positive when its loops turn counterclockwise)
/// and `somewhere` a parameter on its boundary (the points projected with InvertOnSurface). False
/// when the face has no surface, the surface cannot invert a point, an edge has no curve, or a loop does not close in the parameters (it
/// goes once around a closed surface: its region has no drawn boundary).
bool ProjectedRegionIntegral(KyrVqFace* face, const std::function<double(double, double)>& g,
                             double& integral, double& area, KyrSurParam& somewhere);

}  // namespace KyrVqExplicitCheckGeometry
