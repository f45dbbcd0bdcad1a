// The continuous edge chain operator: the longest chain continuing a start edge with C0, C1 or
// C2 continuity, as a wire of a new body, with a diagnosis per end.

#include "KyrTopEdgePropagationCx3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSharpnessAroundVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopOpIntError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr double kPi = 3.14159265358979323846;

// Marked noreturn, so callers can use it as a guard and go on without a return of their own.
[[noreturn]] void Refuse(const char* message) { KYR_THROW(KyrTopOpIntError(0, message, kCatalog)); }

KyrVqEdge* Vq(KyrEdge* edge) { return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr; }

// The parameter of `vertex` on the edge curve of `edge` (the start parameter when it is the
// start vertex), false when it is neither end.
bool ParamAt(KyrEdge* edge, KyrVertex* vertex, KyrCrvParam& param) {
  // An edge whose two ends are the same vertex answers its start parameter, because the start is
  // compared first. When the answer is false, `param` is left as the caller passed it.
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  KyrCrvParam p0;
  KyrCrvParam p1;
  edge->GetVerticesParamsOnEdgeCurve(&p0, &p1);
  if (vertex == start) {
    param = p0;
    return true;
  }
  if (vertex == end) {
    param = p1;
    return true;
  }
  return false;
}

// The edge curve's point at `vertex`'s parameter on it.
KyrMathPoint PointAt(KyrEdge* edge, KyrVertex* vertex) {
  KyrCrvParam param;
  ParamAt(edge, vertex, param);
  KyrEdgeCurve* curve = edge->GetCurve();
  return curve ? curve->EvalPoint(param) : KyrMathPoint();
}

// The straight distance between the end points, not the length along the curve. Candidates
// compares it with the point tolerance to tell small edges from real ones; an edge with one vertex
// at both ends measures 0.
double Chord(KyrEdge* edge) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  return PointAt(edge, start).DistanceTo(PointAt(edge, end));
}

// The tangent of `edge` at `vertex` in the sense of its edge curve `curve`: on a polyline, the
// vector of the end segment at the vertex (the end nearest to the vertex's point); on another
// curve, its first derivative at the vertex's parameter `param`.
KyrMathVector PolyhedralTangent(KyrEdge* edge, KyrEdgeCurve* curve, KyrVertex* vertex,
                                const KyrCrvParam& param) {
  auto* polyline = dynamic_cast<KyrPolyhedralEdgeCurve*>(curve);
  if (!polyline) return curve->EvalFirstDerivative(param);
  const std::vector<KyrMathPoint>& points = polyline->GetPoints();
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point || points.size() < 2 || !edge) return KyrMathVector();
  const KyrMathPoint at = point->GetMathPoint();
  const size_t n = points.size();
  // On a tie, as on a polyline whose first and last points coincide, the first segment is taken.
  // Both answers run in the order of the points, so ContinuityTest can turn them by the same rule
  // as a derivative.
  if (at.SquareDistanceTo(points.front()) <= at.SquareDistanceTo(points.back()))
    return points[1] - points[0];
  return points[n - 1] - points[n - 2];
}

// Answers a value in [0, pi]. The arc tangent of cross and dot products stays accurate for nearly
// parallel vectors, where an arc cosine loses digits, and needs no normalised input. A zero vector
// has no direction and counts as pi, the largest break.
double Angle(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm();
  const double nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return kPi;
  return std::atan2((a ^ b).Norm(), a.Dot(b));
}

// The curvature vector from the first and second derivatives.
KyrMathVector Curvature(const KyrMathVector& d1, const KyrMathVector& d2, bool exact) {
  // Without `exact`, the raw second derivative stands in for the curvature, so the result depends
  // on how the curve is parametrised.
  if (!exact) return d2;
  const double n2 = d1.SquareNorm();
  const double n4 = n2 * n2;
  if (n4 == 0.0) return KyrMathVector(0, 0, 0);
  // Removes the part of d2 along d1, then divides by the squared speed. With d1 = (2,0,0) and d2 =
  // (1,4,0), n2 is 4 and n4 is 16, and ((4,16,0) - (4,0,0)) / 16 gives (0,1,0). Reversing d1
  // changes nothing, since it enters twice.
  return (d2 * n2 - d1 * d1.Dot(d2)) * (1.0 / n4);
}
}  // namespace

KyrTopEdgePropagation* KyrCreateTopEdgePropagation(KyrGeoFactory* factory, KyrTopData* data,
                                                   KyrBody* body, KyrEdge* startEdge) {
  if (!factory || !data || !body || !startEdge) return nullptr;
  return new KyrTopEdgePropagationCx3(factory, data, body, startEdge);
}

KyrTopEdgePropagationCx3::KyrTopEdgePropagationCx3(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrBody* body, KyrEdge* startEdge)
    : KyrTopEdgePropagation(factory, data, new KyrSharpnessRunExt(nullptr, nullptr, true),
                            GetDefaultOperatorId()),
      body_(body),
      startEdge_(startEdge) {
  // The extension is made in the base class initialiser, before this object is complete, so it is
  // linked to the operator only here.
  KyrSharpnessRunExt::BindTo(this);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // The level selects between older and newer rules in SetTolerance, ContinuityTest, Candidates,
  // Step and Journal; it is read once, so one operator keeps to one set of rules.
  level_ = static_cast<short>(configuration ? configuration->GetOrxLevel("")
                                            : KyrSoftwareConfiguration::GetCurrentLevel());
  // Point and tangent tolerances start from the factory's values, while the curvature tolerance
  // keeps its default of 0.98. A null factory leaves the defaults of the header and is refused
  // later, by the run.
  if (factory) {
    pointTolerance_ = factory->GetTolerance().GetResolution();
    tangentTolerance_ = factory->GetTolerance().GetAngleTolerance();
    largeBound_ = factory->GetTolerance().GetInfiniteLength();
  }
  polyhedral_ = body && KyrTopTools::IsAOrxPolyhedralTopology(body) ? 1 : 0;
}

KyrTopEdgePropagationCx3::~KyrTopEdgePropagationCx3() {
  // Covers a run that raised an error after creating the body but before SetResult. Once handed
  // over, the body must not be removed here.
  if (resultBody_ && !resultHandedOver_) {
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(resultBody_))
      if (vq->GetFactory()) vq->GetFactory()->Remove(vq);
  }
}

const char* KyrTopEdgePropagationCx3::GetDefaultOperatorId() { return "TopEdgePropagation"; }

const char* KyrTopEdgePropagationCx3::GetOperatorId() const { return GetDefaultOperatorId(); }

void KyrTopEdgePropagationCx3::SetReferenceFace(KyrFace* face, short side) {
  if ((side != 1 && side != -1) || !face || !body_ || !startEdge_) Refuse("TopOpIntInvalidInput");
  KyrFace* faces[8] = {};
  const int count = KyrTopTools::GetBnddFacesOnShell(startEdge_, nullptr, body_, faces, 8);
  // The search range is cut to the size of the array, so a count above 8 cannot lead it past the
  // end.
  if (std::find(faces, faces + std::min(count, 8), face) == faces + std::min(count, 8))
    Refuse("TopOpIntInvalidInput");
  referenceFace_ = face;
  referenceOrientation_ = side;
}

// The windows: point [resolution, model size], tangent [half a degree less the length epsilon,
// pi], curvature [0, 1] (its own width 1); from the level EdgePropagation_SetTol on, every
// lower bound is the tolerance object's smallest value (the relative-test epsilon).
void KyrTopEdgePropagationCx3::SetTolerance(int kind, double value) {
  const KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  double lower = 0.0;
  double upper = 0.0;
  switch (kind) {
    case 0:
      pointTolerance_ = value;
      lower = tolerance.GetResolution();
      upper = tolerance.GetModelSize();
      break;
    case 1:
      tangentTolerance_ = value;
      // Half a degree is about 0.0087266 radians; taking the length epsilon off lets a caller pass
      // exactly that angle despite rounding.
      lower = kPi * 0.5 / 180.0 - tolerance.GetEpsgForLengthTest();
      upper = kPi;
      break;
    case 2:
      curvatureTolerance_ = value;
      lower = 0.0;
      upper = 1.0;
      break;
    default:
      Refuse("TopOpIntInvalidInput");
  }
  if (level_ >= KyrOrxVersionLevel_EdgePropagation_SetTol) {
    const double smallest = tolerance.GetEpsgForRelativeTest();
    if (kind == 2) upper = smallest + 1.0;
    lower = smallest;
  }
  if (value < lower || value > upper) {
    // The message parameters are positional: kind, value, lower bound, upper bound.
    KyrTopOpIntError error(0, "TopOpIntInvalidTolerance_ERR_8002", kCatalog);
    char text[64];
    std::snprintf(text, sizeof text, "%d", kind);
    error.AddParameter(text);
    for (double v : {value, lower, upper}) {
      std::snprintf(text, sizeof text, "%g", v);
      error.AddParameter(text);
    }
    KYR_THROW(error);
  }
}

void KyrTopEdgePropagationCx3::GetDiagnosis(int& start, int& end, double* startValue,
                                            double* endValue) {
  start = startDiagnosis_;
  end = endDiagnosis_;
  if (startValue) *startValue = startDiagnosisValue_;
  if (endValue) *endValue = endDiagnosisValue_;
}

// Domain ----------------------------------------------------------------------------------------

void KyrTopEdgePropagationCx3::AnalyseDomain() {
  // Settles where the chain may run: in a wire when the body has only edges or no face bounds the
  // start edge, otherwise in the shell of the reference face. InDomain relies on one of the two
  // being set, and the shell case also fixes the direction of the chain.
  int dimension = 0;
  unsigned char homogeneous = 0;
  body_->GetCellsHighestDimension(dimension, homogeneous);
  bodyDimension_ = dimension;
  auto wireCase = [this]() {
    for (int i = 1; i <= body_->GetNbDomains(); ++i) {
      auto* wire = dynamic_cast<KyrWire*>(body_->GetDomain(i));
      KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
      // A rank of 0 means that the wire does not hold the edge. The first wire that holds it
      // becomes the domain.
      if (vq && vq->GetCellRank(startEdge_) != 0) {
        wireDomain_ = wire;
        return;
      }
    }
  };
  if (dimension == 1) {
    wireCase();
  } else {
    KyrFace* faces[8] = {};
    const int count = KyrTopTools::GetBnddFacesOnShell(startEdge_, nullptr, body_, faces, 8);
    if (!referenceFace_) {
      if (count == 0) {
        wireCase();
      } else if (count > 1) {
        // Checked before the boundary test below, so an edge between two faces with no reference
        // face given gets this error, even in boundary mode.
        KYR_THROW(KyrTopOpIntError(0, "TopOpIntRefFaceNeeded_ERR_8000", kCatalog));
      } else {
        referenceFaceUsed_ = faces[0];
      }
    } else {
      if (std::find(faces, faces + std::min(count, 8), referenceFace_) ==
          faces + std::min(count, 8))
        Refuse("TopOpIntInvalidInput");
      referenceFaceUsed_ = referenceFace_;
    }
    if (boundaryMode_ && count == 2)
      KYR_THROW(KyrTopOpIntError(0, "TopOpIntInitialEdgeNotOnBorder_ERR_8001", kCatalog));
    if (referenceFaceUsed_) {
      short orientation = 1;
      shellDomain_ = KyrTopTools::GetShell(body_, referenceFaceUsed_, &orientation);
      // A product of three signs. For example, a shell orientation of -1, a side on the face of 1
      // and a requested side of -1 give 1, so the chain runs along the start edge's own direction.
      // In a wire domain the orientation keeps its default of 1.
      startOrientation_ = static_cast<short>(orientation *
                                             Vq(startEdge_)->GetSideOnFace(referenceFaceUsed_) *
                                             referenceOrientation_);
    }
  }
  // Reached without a domain when, for instance, no wire of the body holds the start edge.
  if (!shellDomain_ && !wireDomain_) Refuse("TopOpIntInvalidInput");
}

bool KyrTopEdgePropagationCx3::InDomain(KyrEdge* edge) {
  if (wireDomain_) {
    KyrVqWire* vq = KyrOrxTopologyImpl::GetImplementVqWire(wireDomain_);
    return vq && vq->GetCellRank(edge) != 0;
  }
  KyrFace* faces[2] = {};
  // One bounded face in the shell is enough, so the faces themselves are not looked at.
  return KyrTopTools::GetBnddFacesOnShell(edge, shellDomain_, body_, faces, 2) > 0;
}

bool KyrTopEdgePropagationCx3::InChain(KyrEdge* edge) const {
  for (const Chained& c : chain_)
    if (c.edge == edge) return true;
  return false;
}

KyrVertex* KyrTopEdgePropagationCx3::Other(KyrEdge* edge, KyrVertex* v) const {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  // For an edge closed on `v`, start and end are equal and `v` itself comes back.
  return v == start ? end : start;
}

// Continuity ------------------------------------------------------------------------------------

bool KyrTopEdgePropagationCx3::ContinuityTest(KyrEdge* e, short, KyrEdge* c, short, KyrVertex* v,
                                              double& minAngle, double& minRatio,
                                              bool& curvatureRan) {
  // Compares E with C at their common vertex V. The two orientations passed in are not used: the
  // senses are worked out from the vertices and curves. The minima are lowered even when the test
  // fails, because Candidates and Step report them as the diagnosis value.
  KyrVertex* eStart = nullptr;
  KyrVertex* eEnd = nullptr;
  e->GetVertices(&eStart, &eEnd);
  KyrVertex* cStart = nullptr;
  KyrVertex* cEnd = nullptr;
  c->GetVertices(&cStart, &cEnd);
  short eCurveOrientation = 1;
  short cCurveOrientation = 1;
  KyrEdgeCurve* eCurve = e->GetCurve(&eCurveOrientation);
  KyrEdgeCurve* cCurve = c->GetCurve(&cCurveOrientation);
  if (!eCurve || !cCurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrCrvParam pe;
  KyrCrvParam pc;
  ParamAt(e, v, pe);
  ParamAt(c, v, pc);
  // Both tangents run along the chain: E arrives at V, C leaves it.
  const bool negateE = (eCurveOrientation == -1) != (v == eStart);
  // Two reversals cancel out. A C that starts at V on a curve of orientation 1 keeps its tangent;
  // if C ends at V the tangent is turned, and if its curve also has orientation -1 it is kept
  // again.
  const bool negateC = (cCurveOrientation == -1) != (v == cEnd);
  const KyrMathVector d1e = polyhedral_ ? PolyhedralTangent(e, eCurve, v, pe)
                                        : eCurve->EvalFirstDerivative(pe);
  const KyrMathVector d1c = polyhedral_ ? PolyhedralTangent(c, cCurve, v, pc)
                                        : cCurve->EvalFirstDerivative(pc);
  const KyrMathVector te = negateE ? d1e * -1.0 : d1e;
  const KyrMathVector tc = negateC ? d1c * -1.0 : d1c;
  double angle = Angle(te, tc);
  if (!polyhedral_ && level_ >= KyrOrxVersionLevel_EdgePropagation_NoAmbiguityForC2 &&
      continuity_ == 2 && (negateE || negateC) && angle > tangentTolerance_)
    angle = kPi - angle;
  // Recorded before the rejection below, so that a tangency break can report the smallest angle
  // met.
  minAngle = std::min(minAngle, angle);
  if (angle > tangentTolerance_) return false;
  if (continuity_ != 2) return true;
  // In C2 a polyhedral edge is compared with the one reference direction its polyhedral data
  // gives at the vertex. The polyhedral edges of this model carry no such data: the request
  // fails, and so does the test.
  if (polyhedral_) return false;
  // Tells the caller that the tangents passed at least once, which makes a later failure a
  // curvature break rather than a tangency break.
  curvatureRan = true;
  const bool exact = level_ >= KyrOrxVersionLevel_EdgePropag_Curvature;
  // The unturned derivatives are enough here, since the exact curvature vector does not depend on
  // the sense of travel.
  const KyrMathVector k1 = Curvature(d1e, eCurve->EvalSecondDerivative(pe), exact);
  const KyrMathVector k2 = Curvature(d1c, cCurve->EvalSecondDerivative(pc), exact);
  const double d = (k1 - k2).Norm();
  const double m = std::max(k1.Norm(), k2.Norm());
  // The ratio is 1 for equal curvature vectors and falls as they differ. Two straight edges give m
  // + d = 0, so the ratio is skipped and the minimum stays as it was.
  if (m + d > 0.0) minRatio = std::min(minRatio, m / (m + d));
  const double c0 = curvatureTolerance_;
  // The same as asking that m / (m + d) be at least c0, without dividing by m + d. With c0 = 0.98
  // the factor is about 0.0204: parallel curvatures of 1 and 0.99 pass (d = 0.01), while 1 and
  // 0.97 fail (d = 0.03, ratio about 0.971). Two straight edges pass, as 0 <= 0.
  return d <= ((1.0 - c0) / c0) * m;
}

// Candidates ------------------------------------------------------------------------------------

KyrTopEdgePropagationCx3::Measure KyrTopEdgePropagationCx3::Candidates(
    KyrVertex* v, KyrEdge* e, short eOrientation, const std::vector<KyrEdge*>* exploring) {
  // Sorts the edges around `v` into those already chained, those outside the domain and true
  // candidates, then filters and measures the last group. A diagnosis is set only when nothing is
  // accepted; several accepted edges are left for Step to decide between.
  Measure measure;
  bool closed = false;
  bool outside = false;
  std::vector<KyrEdge*> candidates;
  for (const KyrSharpnessRadialCell& around : KyrSharpnessCellsAroundVertex(v, body_, e, nullptr)) {
    auto* c = dynamic_cast<KyrEdge*>(around.cell);
    if (!c || c == e) continue;
    // Leaving chained edges out keeps the walk from going round a loop again, and remembers that
    // the chain has met itself.
    if (InChain(c)) {
      closed = true;
      continue;
    }
    if (!InDomain(c)) {
      outside = true;
      continue;
    }
    candidates.push_back(c);
  }
  // Boundary mode keeps edges with a single face in the body and takes precedence over C0, which
  // keeps edges of the reference face. A body of dimension 1 has no faces, so this filter would
  // drop all its edges.
  if (bodyDimension_ != 1 && (boundaryMode_ || continuity_ == 0)) {
    std::vector<KyrEdge*> kept;
    for (KyrEdge* c : candidates) {
      KyrFace* faces[3] = {};
      const int count = KyrTopTools::GetBnddFacesOnShell(c, nullptr, body_, faces, 3);
      if (boundaryMode_ && count == 1) kept.push_back(c);
      if (!boundaryMode_ && continuity_ == 0 &&
          std::find(faces, faces + std::min(count, 3), referenceFaceUsed_) !=
              faces + std::min(count, 3))
        kept.push_back(c);
    }
    candidates = kept;
  }
  // Edges already held by a branch of Step are dropped, so that a search through small edges
  // cannot turn back on itself.
  if (exploring) {
    std::vector<KyrEdge*> kept;
    for (KyrEdge* c : candidates)
      if (std::find(exploring->begin(), exploring->end(), c) == exploring->end()) kept.push_back(c);
    candidates = kept;
  }
  // From this level, meeting the chain ends the walk even if other edges could continue it; at
  // lower levels those edges are still tried. Closure takes precedence over edges outside the
  // domain, and a free end is what remains.
  if (candidates.empty() || (closed && level_ >= KyrOrxVersionLevel_PolarExtremum_MaxLimits)) {
    measure.diagnosis = closed ? 1 : (outside ? 6 : 0);
    return measure;
  }
  double minGap = largeBound_;
  double minAngle = largeBound_;
  double minRatio = largeBound_;
  bool gapRejected = false;
  bool curvatureRan = false;
  const KyrMathPoint atE = PointAt(e, v);
  for (KyrEdge* c : candidates) {
    KyrVertex* cStart = nullptr;
    KyrVertex* cEnd = nullptr;
    c->GetVertices(&cStart, &cEnd);
    Candidate candidate;
    candidate.edge = c;
    // Orientation is that of a walk leaving `v`: an edge that ends at `v` is travelled backwards.
    // An edge closed on `v` therefore gets -1.
    candidate.orientation = cEnd == v ? -1 : 1;
    // Such an edge is accepted as small without a gap or continuity test and adds a length of 0 to
    // its branch.
    if (c->GetJunctionStatus() == 1) {
      candidate.small = true;
      measure.accepted.push_back(candidate);
      continue;
    }
    // Measured between the points of the two edge curves, which may differ although the edges
    // share the vertex. Polyhedral edges skip this test.
    const double gap = polyhedral_ ? 0.0 : atE.DistanceTo(PointAt(c, v));
    if (gap > pointTolerance_) {
      gapRejected = true;
      minGap = std::min(minGap, gap);
      continue;
    }
    const double chord = Chord(c);
    // An edge this short has no dependable tangent, so it is accepted untested. With a tolerance
    // of 0.001, a chord of 0.0004 is small; Step tests the path once such edges add up to more
    // than the tolerance.
    if (chord <= pointTolerance_) {
      candidate.small = true;
      candidate.length = chord;
      measure.accepted.push_back(candidate);
      continue;
    }
    if (continuity_ >= 1 &&
        !ContinuityTest(e, eOrientation, c, candidate.orientation, v, minAngle, minRatio,
                        curvatureRan))
      continue;
    candidate.length = chord;
    measure.accepted.push_back(candidate);
  }
  if (measure.accepted.empty()) {
    // One end gets one diagnosis: a gap comes first, even when another candidate failed on its
    // tangent, and a curvature break is reported only if some candidate got as far as the
    // curvature test.
    if (gapRejected) {
      measure.diagnosis = 2;
      measure.value = minGap;
    } else if (!curvatureRan) {
      measure.diagnosis = 3;
      measure.value = minAngle;
    } else {
      measure.diagnosis = 4;
      measure.value = minRatio;
    }
  }
  return measure;
}

// Steps -----------------------------------------------------------------------------------------

void KyrTopEdgePropagationCx3::Place(KyrEdge* edge, short orientation, bool atStart) {
  // The walk from the start end runs against the chain, so its edges go in front with the sign
  // turned. An edge walked with orientation 1 is stored as -1, and the whole chain then reads in
  // one direction.
  if (atStart)
    chain_.insert(chain_.begin(), Chained{edge, static_cast<short>(-orientation)});
  else
    chain_.push_back(Chained{edge, orientation});
}

// `e` and `eOrientation` move on to the last edge placed when the step succeeds, ready for the
// next call; when it stops, they and the chain are unchanged.
KyrVertex* KyrTopEdgePropagationCx3::Step(KyrVertex* v, KyrEdge*& e, short& eOrientation,
                                          bool atStart, int& diagnosis, double& value) {
  Measure first = Candidates(v, e, eOrientation, nullptr);
  diagnosis = first.diagnosis;
  value = first.value;
  if (first.accepted.empty()) return nullptr;
  int notSmall = 0;
  for (const Candidate& c : first.accepted) notSmall += c.small ? 0 : 1;
  if (first.accepted.size() == 1 && !first.accepted[0].small) {
    const Candidate& c = first.accepted[0];
    Place(c.edge, c.orientation, atStart);
    e = c.edge;
    eOrientation = c.orientation;
    return Other(c.edge, v);
  }
  // Two real edges that both continue the chain leave no reason to prefer one, so the chain stops
  // before them.
  if (notSmall >= 2) {
    diagnosis = 5;
    value = 0.0;
    return nullptr;
  }
  // Branches through the small candidates.
  struct Branch {
    std::vector<Candidate> edges;
    KyrVertex* end;
    int state;  // 0 growing, 1 done, 2 dead
    double length;
  };
  // What remains includes at least one small edge. A real edge beside it starts as done, but the
  // small ones are still followed: if one of them also reaches a real edge, the end is ambiguous.
  std::vector<Branch> branches;
  for (const Candidate& c : first.accepted)
    branches.push_back({{c}, Other(c.edge, v), c.small ? 0 : 1, c.length});
  int done = 0;
  for (const Branch& b : branches) done += b.state == 1 ? 1 : 0;
  bool growing = true;
  // Ends when no branch grows or when two are done, as a second success already settles the
  // ambiguity. Growth uses edges that no branch held at the start of the pass, so the finite body
  // bounds the search.
  while (growing && done < 2) {
    growing = false;
    std::vector<KyrEdge*> exploring;
    for (const Branch& b : branches)
      for (const Candidate& c : b.edges) exploring.push_back(c.edge);
    // Fixed before the loop, so branches added during this pass wait for the next one, when the
    // list of explored edges includes theirs.
    const size_t count = branches.size();
    for (size_t i = 0; i < count && done < 2; ++i) {
      if (branches[i].state != 0) continue;
      growing = true;
      const Candidate last = branches[i].edges.back();
      Measure next = Candidates(branches[i].end, last.edge, last.orientation, &exploring);
      if (next.accepted.empty()) {
        // A branch that runs back into the chain counts as done from this level, so small edges
        // that close the chain are kept; in other cases the branch is dead.
        branches[i].state =
            level_ >= KyrOrxVersionLevel_PolarExtremum_MaxLimits && next.diagnosis == 1 ? 1 : 2;
        if (branches[i].state == 1) ++done;
        continue;
      }
      for (size_t k = 1; k < next.accepted.size(); ++k) {
        Branch fork{{}, Other(next.accepted[k].edge, branches[i].end), next.accepted[k].small ? 0 : 1,
                    next.accepted[k].length};
        fork.edges.assign(branches[i].edges.begin() + 1, branches[i].edges.end());
        fork.edges.push_back(next.accepted[k]);
        if (fork.state == 1) ++done;
        branches.push_back(fork);
      }
      const Candidate& c = next.accepted[0];
      KyrVertex* from = branches[i].end;
      branches[i].edges.push_back(c);
      branches[i].length += c.length;
      branches[i].end = Other(c.edge, from);
      if (!c.small) {
        branches[i].state = 1;
        ++done;
      } else if (branches[i].length > pointTolerance_ && continuity_ >= 1) {
        // The small edges now add up to more than the tolerance, so they can no longer be bridged
        // untested. With a tolerance of 0.001, edges of 0.0004 reach 0.0008 after two and 0.0012
        // after three, and the third one triggers the test of the path from `e` on.
        double minAngle = largeBound_;
        double minRatio = largeBound_;
        bool ran = false;
        KyrEdge* previous = e;
        short previousOrientation = eOrientation;
        KyrVertex* at = v;
        bool ok = true;
        for (const Candidate& step : branches[i].edges) {
          ok = ok && ContinuityTest(previous, previousOrientation, step.edge, step.orientation, at,
                                    minAngle, minRatio, ran);
          // The walk moves on to the far vertex, so that each pair is compared at the vertex it
          // shares.
          at = Other(step.edge, at);
          previous = step.edge;
          previousOrientation = step.orientation;
        }
        if (!ok) {
          branches[i].state = 2;
          // Stays as the end's diagnosis if no branch succeeds. If one does, the next call of Step
          // overwrites it.
          diagnosis = ran ? 4 : 3;
          value = ran ? minRatio : minAngle;
        }
      }
    }
  }
  if (done >= 2) {
    diagnosis = 5;
    value = 0.0;
    return nullptr;
  }
  for (const Branch& b : branches) {
    if (b.state != 1) continue;
    // The small edges are placed with the real one they lead to, so the wire has no hole. They go
    // in walking order, which Place turns into chain order at either end.
    for (const Candidate& c : b.edges) Place(c.edge, c.orientation, atStart);
    e = b.edges.back().edge;
    eOrientation = b.edges.back().orientation;
    return b.end;
  }
  // No branch got through, so the small edges are left out of the chain. The diagnosis is 0 unless
  // a branch failed its continuity test.
  return nullptr;
}

// Run -------------------------------------------------------------------------------------------

int KyrTopEdgePropagationCx3::RunSharpnessOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Refuse("TopOpIntInvalidInput");
  KyrVqBody* vqBody = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  KyrVqEdge* vqEdge = Vq(startEdge_);
  // Body and edge must belong to the operator's own factory, since the result is created there.
  if (!vqBody || !vqEdge || vqBody->GetFactory() != factory || vqEdge->GetFactory() != factory)
    Refuse("TopOpIntInvalidInput");
  KyrListPtrKyrCell edges;
  body_->GetAllCells(edges, 1);
  if (edges.Locate(startEdge_) == 0) Refuse("TopOpIntInvalidInput");
  // Must come before the result body is created, so that a refused request leaves no body behind,
  // and before the chain is seeded, because it sets the start orientation.
  AnalyseDomain();

  resultBody_ = KyrTopTools::CreateBodyWithTheSameTypeOf(body_, factory, 1);
  chain_.clear();
  // The start edge is in the chain from the outset, so a walk that comes round to it is recognised
  // as closed.
  chain_.push_back(Chained{startEdge_, startOrientation_});
  // The start end is walked first, then the end. The second walk sees the edges placed by the
  // first, so on a simple loop the first walk takes the remaining edges and the second stops at
  // once, as closed.
  for (int side = 0; side < 2; ++side) {
    const bool atStart = side == 0;
    KyrEdge* e = startEdge_;
    short orientation = atStart ? static_cast<short>(-startOrientation_) : startOrientation_;
    KyrVertex* s = nullptr;
    KyrVertex* t = nullptr;
    startEdge_->GetVertices(&s, &t);
    // With orientation 1 the walk at the start leaves from `s` and the one at the end from `t`;
    // with orientation -1 they are exchanged.
    KyrVertex* v = (startOrientation_ == 1) == atStart ? s : t;
    // Each Step overwrites both values, so the end keeps those of the step that stopped the walk.
    int diagnosis = 0;
    double value = 0.0;
    while (v) v = Step(v, e, orientation, atStart, diagnosis, value);
    (atStart ? startDiagnosis_ : endDiagnosis_) = diagnosis;
    (atStart ? startDiagnosisValue_ : endDiagnosisValue_) = value;
  }
  if (resultBody_) {
    resultWire_ = resultBody_->CreateWire();
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(resultWire_);
    resultBody_->AddDomain(resultWire_, 3);
    for (const Chained& c : chain_) vqWire->AddCell(c.edge, c.orientation);
    // Needs the filled wire, whose extremities it reads. An error raised here leaves the body
    // unmarked as handed over, and the destructor removes it.
    Journal();
    SetResult(resultBody_);
    resultHandedOver_ = true;
  }
  return 0;
}

void KyrTopEdgePropagationCx3::Journal() {
  KyrOrxJournalList* journal = GetJournal();
  if (!journal) return;
  // Outside boundary mode, an edge between two faces of the shell is reported as created from
  // both; any other edge of the chain is reported as kept.
  for (const Chained& c : chain_) {
    KyrFace* faces[3] = {};
    const int count =
        shellDomain_ ? KyrTopTools::GetBnddFacesOnShell(c.edge, shellDomain_, body_, faces, 3) : 0;
    if (shellDomain_ && !boundaryMode_ && count == 2) {
      KyrListPtrKyrIOrxObject parents;
      parents.Append(faces[0]);
      parents.Append(faces[1]);
      journal->ReportCreation(parents, c.edge);
    } else {
      journal->ReportKeeping(c.edge);
    }
  }
  KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(resultWire_);
  // A closed wire has no end vertices to report.
  if (vqWire->IsClosed() || chain_.empty()) return;
  KyrVertex* ends[2] = {nullptr, nullptr};
  resultWire_->GetExtremities(&ends[0], &ends[1], nullptr, nullptr);
  for (KyrVertex* vertex : ends) {
    if (!vertex) continue;
    std::vector<KyrEdge*> around;
    for (const KyrSharpnessRadialCell& c : KyrSharpnessCellsAroundVertex(vertex, body_, nullptr, nullptr))
      if (auto* edge = dynamic_cast<KyrEdge*>(c.cell)) around.push_back(edge);
    // From this level, a vertex with a single edge around it in the body is kept rather than
    // reported as created.
    if (level_ >= KyrOrxVersionLevel_EdgePropag_NonManifold && around.size() == 1) {
      journal->ReportKeeping(vertex);
      continue;
    }
    KyrListPtrKyrIOrxObject parents;
    for (KyrEdge* edge : around) {
      KyrFace* faces[3] = {};
      // In a shell domain, edges between two of its faces are not parents of the vertex; in a wire
      // domain all the edges around it are.
      if (!wireDomain_ && shellDomain_ &&
          KyrTopTools::GetBnddFacesOnShell(edge, shellDomain_, body_, faces, 3) == 2)
        continue;
      parents.Append(edge);
    }
    journal->ReportCreation(parents, vertex);
  }
}
