/*
 * Looks in a set of faces of a shell for a closed profile extruded along one direction, its walls
 * standing on a support face. Run sorts the faces by surface kind and takes the direction and a
 * seed edge from them; FindExtrusionSpecs then tries each end of the seed as the foot, and
 * PropagateProfile walks round the profile, adding one unit per wall. Direction, units, runs and
 * face lists are shared members, which GetExtrusionSpecs copies out once Run has succeeded. The
 * analyser's tests answer 0 for yes, and lists and units count from 1.
 */
#include "KyrExtrudeFeatureRecognition.h"

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVertexIterator.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {
// Half a degree: the tolerance of every sharpness asked by the recognition.
constexpr double kSharpnessTolerance = 0.0087266463;

// The angle lies between 0 and pi, needs no unit vectors and stays accurate near both ends, where
// an arc cosine loses precision. (1, 0, 0) and (0, 2, 0) give atan2(2, 0), a right angle.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  return std::atan2((a ^ b).Norm(), a.Dot(b));
}
double AngleTolerance() { return KyrGetDefaultTolerance().GetAngleTolerance(); }
// The platform's parallel test (either sense; a null vector is parallel to every vector).
bool IsParallel(const KyrMathVector& a, const KyrMathVector& b) {
  return KyrMathIsParallel(a, b, AngleTolerance());
}

// The face's analyser, released when it goes out of scope.
using Analyzer = std::unique_ptr<KyrFaceAnalyzer>;
Analyzer AnalyzerOf(KyrSoftwareConfiguration* configuration, KyrFace* face) {
  return Analyzer(KyrCreateFaceAnalyzer(configuration, face, 1, nullptr));
}

// Whether `face` is of a kind a side of the extrusion may be: a tabulated cylinder, a cylinder
// or a plane (asked in that order); not when it has no analyser.
bool IsOfSideKind(KyrSoftwareConfiguration* configuration, KyrFace* face) {
  Analyzer analyzer = AnalyzerOf(configuration, face);
  return analyzer && (analyzer->IsTabulatedCylinder() == 0 || analyzer->IsCylindrical() == 0 ||
                      analyzer->IsPlanar() == 0);
}

// The analyser of `face` for a test against the extrusion direction `direction`; null, with a
// null report, when the face or the direction is missing.
Analyzer DirectionAnalyzerOf(KyrSoftwareConfiguration* configuration, KyrFace* face,
                             const KyrMathVector* direction) {
  if (!face || !direction) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return AnalyzerOf(configuration, face);
}

// Domain `index` of `face` (from 1) with its location, or null when the face has none there.
KyrVqDomain* DomainOf(KyrFace* face, int index, short& location) {
  // The callers test for 1 (outer) and -1 (inner), so the starting 10 keeps a failed lookup from
  // passing for either.
  location = 10;
  KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vq || index < 1 || index > vq->GetNbDomains()) return nullptr;
  KyrDomain* domain = vq->GetDomain(index, &location);
  return domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
}
int DomainCount(KyrFace* face) {
  KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return vq ? vq->GetNbDomains() : 0;
}

// Both outputs are null when the edge is missing, and callers test the vertices to find out.
void VerticesOf(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end) {
  start = end = nullptr;
  if (KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr)
    vq->GetVertices(&start, &end);
}

// The tangent of `edge` at its start parameter; false when it cannot be evaluated.
bool StartTangent(KyrEdge* edge, KyrMathVector& tangent) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) return false;
  KyrCrvParam start;
  // Only the tangent at the start is evaluated, so a curve that merely begins along the direction
  // passes; IsEdgeParallel and PropagateProfile add the IsRuling test for that reason.
  vq->GetVerticesParamsOnEdgeCurve(&start, nullptr);
  return vq->EvalTangent(start, tangent, 1);
}

// The iso-parameter kind of a line of the parameter plane: 1 for an iso-line of the first
// parameter (u constant, as the rulings of a cylinder or of a tabulated cylinder), 2 for one of
// the second (v constant), 0 otherwise.
int IsoKindOf(const KyrPLine& line) {
  const KyrSurParam& a = line.GetStartParam();
  const KyrSurParam& b = line.GetEndParam();
  // The comparisons are exact, without tolerance. From (0, 0) to (0, 5) is kind 1, from (0, 3) to
  // (5, 3) is kind 2; a slanted line, or one whose two ends coincide, is 0.
  if (a.GetU() == b.GetU() && a.GetV() != b.GetV()) return 1;
  if (a.GetV() == b.GetV() && a.GetU() != b.GetU()) return 2;
  return 0;
}

// Whether `line`, the curve of an edge on `face`, is a ruling of the face along which it is
// extruded: an iso-line of the first parameter, or, on a plane, of either parameter (a plane's
// two parameters are any two directions in it: which of them runs along the extrusion is the
// plane's making, not the wall's shape).
bool IsRuling(const KyrPLine& line, KyrFace* face) {
  const int kind = IsoKindOf(line);
  if (kind == 1) return true;
  // Without a face or surface the cast gives null, so a line of kind 2 is then refused.
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  return kind == 2 && dynamic_cast<KyrPlane*>(surface) != nullptr;
}

// When `face` is neither of the two, the first one is returned, so a caller that cannot rely on it
// being there has to check first.
KyrFace* OtherFace(KyrFace* faces[2], KyrFace* face) {
  return faces[0] == face ? faces[1] : faces[0];
}
}  // namespace

KyrExtrudeFeatureRecognition* KyrExtrudeFeatureRecognition::CreateKyrExtrudeFeatureRecognition(
    KyrBody* body, KyrShell* shell, const KyrListPtrKyrFace& faces,
    KyrSoftwareConfiguration* configuration) {
  // Incomplete input gives null instead of an object. Otherwise the caller owns the returned
  // object.
  if (!body || !configuration || !shell || faces.Size() == 0) return nullptr;
  return new KyrExtrudeFeatureRecognition(body, shell, faces, configuration);
}

KyrExtrudeFeatureRecognition::KyrExtrudeFeatureRecognition(
    KyrBody* body, KyrShell* shell, const KyrListPtrKyrFace& faces,
    KyrSoftwareConfiguration* configuration) {
  // Init has to come first: it resets the very members that are filled in below.
  Init();
  body_ = body;
  shell_ = shell;
  inputFaces_ = faces;
  configuration_ = configuration;
}

KyrExtrudeFeatureRecognition::KyrExtrudeFeatureRecognition(
    const KyrExtrudeFeatureRecognition& other) {
  CopyFrom(other);
}

KyrExtrudeFeatureRecognition& KyrExtrudeFeatureRecognition::operator=(
    const KyrExtrudeFeatureRecognition& other) {
  if (this == &other) return *this;
  // CopyFrom overwrites the direction and the unit list without freeing them, so what this object
  // owns is released first.
  delete direction_;
  direction_ = nullptr;
  InitialiseExtrusionUnits();
  CopyFrom(other);
  return *this;
}

KyrExtrudeFeatureRecognition::~KyrExtrudeFeatureRecognition() {
  // The direction is deleted before Init, which only sets that pointer to null; Init then deletes
  // the units.
  delete direction_;
  Init();
}

void KyrExtrudeFeatureRecognition::CopyFrom(const KyrExtrudeFeatureRecognition& other) {
  found_ = other.found_;
  finished_ = other.finished_;
  // The direction and the units are owned and therefore duplicated, or two destructors would
  // delete the same objects. The body, shell, configuration and faces are not owned and stay
  // shared.
  direction_ = other.direction_ ? new KyrMathVector(*other.direction_) : nullptr;
  inputFaces_ = other.inputFaces_;
  workFaces_ = other.workFaces_;
  startSupports_ = other.startSupports_;
  caps_ = other.caps_;
  throughs_ = other.throughs_;
  runStarts_ = other.runStarts_;
  runEnds_ = other.runEnds_;
  runSharpCounts_ = other.runSharpCounts_;
  body_ = other.body_;
  shell_ = other.shell_;
  configuration_ = other.configuration_;
  units_ = KyrRawCollPV();
  for (int i = 1; i <= other.units_.Size(); ++i) {
    auto* unit = static_cast<ExtrusionUnit*>(other.units_[i]);
    units_.Append(unit ? new ExtrusionUnit(*unit) : nullptr);
  }
}

void KyrExtrudeFeatureRecognition::Init() {
  found_ = 0;
  finished_ = 0;
  direction_ = nullptr;
  body_ = nullptr;
  shell_ = nullptr;
  configuration_ = nullptr;
  InitialiseExtrusionUnits();
  startSupports_.RemoveAll();
  caps_.RemoveAll();
  throughs_.RemoveAll();
}

void KyrExtrudeFeatureRecognition::InitialiseExtrusionUnits() {
  // The list holds untyped pointers: each unit is cast back to its type for the delete, since
  // emptying the list alone would leak them.
  for (int i = 1; i <= units_.Size(); ++i) delete static_cast<ExtrusionUnit*>(units_[i]);
  units_ = KyrRawCollPV();
}

KyrExtrudeFeatureRecognition::ExtrusionUnit* KyrExtrudeFeatureRecognition::Unit(int index) const {
  return index >= 1 && index <= units_.Size() ? static_cast<ExtrusionUnit*>(units_[index])
                                              : nullptr;
}

bool KyrExtrudeFeatureRecognition::IsGiven(KyrFace* face) const {
  // The work faces are filled by Run, so before it no face counts as given.
  return face && workFaces_.Locate(face) != 0;
}

// The return value says only that the edge could be evaluated, not that it is sharp. The answer
// itself is in `result`, and `stored` repeats the static flag of the evaluation.
bool KyrExtrudeFeatureRecognition::Sharpness(KyrEdge* edge, KyrFace* first, KyrFace* second,
                                             KyrTopSharpness& result, bool& stored) {
  result = KyrTopSharpness();
  stored = false;
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrTopData data(configuration_, nullptr);
  unsigned char isStatic = 0;
  vq->GetGlobalSharpness(&data, first, second, result, nullptr, shell_, 1, 1, &isStatic,
                         kSharpnessTolerance);
  stored = isStatic == 1;
  return true;
}

// --- Face and edge tests -------------------------------------------------------------------

bool KyrExtrudeFeatureRecognition::PassesSideFaceTest(KyrFace* face) {
  if (!face || !direction_) return false;
  // A wall must have a single outer loop of exactly four edge uses, as a patch between two rulings
  // and two profile edges has. FindExtrusionSpecs and PropagateProfile accept a given face without
  // this test, so a given wall may have holes or split edges.
  if (DomainCount(face) != 1) return false;
  short location = 10;
  KyrVqDomain* loop = DomainOf(face, 1, location);
  if (!loop || location != 1 || loop->GetNbCellUses() != 4) return false;
  {
    Analyzer analyzer = AnalyzerOf(configuration_, face);
    KyrMathVector tabulated;
    if (analyzer && analyzer->IsTabulatedCylinder(tabulated) == 0 &&
        IsParallel(tabulated, *direction_))
      return true;
  }
  {
    Analyzer analyzer = AnalyzerOf(configuration_, face);
    KyrMathPoint point;
    KyrMathVector axis;
    double radius = 0.0;
    if (analyzer &&
        analyzer->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) == 0 &&
        IsParallel(axis, *direction_))
      return true;
  }
  Analyzer analyzer = AnalyzerOf(configuration_, face);
  KyrMathPoint origin;
  KyrMathVector normal;
  // The direction must lie in the plane, so the normal is at right angles to it: for the direction
  // (0, 0, 1) a normal (1, 0, 0) passes and a normal (0, 0, 1) fails.
  return analyzer && analyzer->IsPlanar(origin, normal, nullptr, nullptr) == 0 &&
         normal.IsOrthogonal(*direction_, AngleTolerance());
}

// Same answer as PassesSideFaceTest, but a missing face or direction is reported here, where that
// test refuses it silently.
bool KyrExtrudeFeatureRecognition::CheckIfExtrusion(KyrFace* face) {
  if (!face || !direction_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return PassesSideFaceTest(face);
}

// This test and the two after it look at the surface alone and not at the loops, so they can
// accept a face that PassesSideFaceTest refuses. Each needs the direction, which is null again
// after a Run without result.
bool KyrExtrudeFeatureRecognition::IsParallelTabCylinder(KyrFace* face) {
  Analyzer analyzer = DirectionAnalyzerOf(configuration_, face, direction_);
  KyrMathVector tabulated;
  return analyzer && analyzer->IsTabulatedCylinder(tabulated) == 0 &&
         IsParallel(tabulated, *direction_);
}

bool KyrExtrudeFeatureRecognition::IsParallelCylinder(KyrFace* face) {
  Analyzer analyzer = DirectionAnalyzerOf(configuration_, face, direction_);
  KyrMathPoint point;
  KyrMathVector axis;
  double radius = 0.0;
  return analyzer &&
         analyzer->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) == 0 &&
         IsParallel(axis, *direction_);
}

bool KyrExtrudeFeatureRecognition::IsParallelPlane(KyrFace* face) {
  Analyzer analyzer = DirectionAnalyzerOf(configuration_, face, direction_);
  KyrMathPoint origin;
  KyrMathVector normal;
  return analyzer && analyzer->IsPlanar(origin, normal, nullptr, nullptr) == 0 &&
         normal.IsOrthogonal(*direction_, AngleTolerance());
}

bool KyrExtrudeFeatureRecognition::IsIsoParametric(KyrEdge* edge, KyrFace* face, int isoParameter) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  // The edge's side on the face selects which of its parameter curves is read.
  KyrPCurve* curve = vq && face ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face)) : nullptr;
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const auto* line = dynamic_cast<const KyrPLine*>(curve);
  // The kind is compared with IsoKindOf's codes, so asking for 0 accepts a line that follows
  // neither parameter; a curve that is not a straight parameter line is refused for each code.
  return line && IsoKindOf(*line) == isoParameter;
}

bool KyrExtrudeFeatureRecognition::IsEdgeParallel(KyrEdge* edge, const KyrMathVector& vector,
                                                  KyrFace* face, int& sign, int checkKind) {
  sign = 0;
  if (!edge || !face) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // GetParallelEdge checks the kind once for the face and passes 0 here, which spares an analyser
  // per edge.
  if (checkKind == 1 && !IsOfSideKind(configuration_, face)) return false;
  KyrMathVector tangent;
  if (!StartTangent(edge, tangent) || !IsParallel(tangent, vector)) return false;
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrPCurve* curve = vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face)) : nullptr;
  const auto* line = dynamic_cast<const KyrPLine*>(curve);
  if (!line || !IsRuling(*line, face)) return false;
  // The tangent is already known to be parallel, so the angle is close to 0 or to pi and one
  // radian separates the two: (0, 0, 1) against (0, 0, -1) gives pi and the sign -1.
  sign = AngleBetween(vector, tangent) > 1.0 ? -1 : 1;
  return true;
}

bool KyrExtrudeFeatureRecognition::GetParallelEdge(KyrFace* face, const KyrMathVector& vector,
                                                   KyrEdge*& edge, int& sign, int checkKind) {
  sign = 0;
  edge = nullptr;
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (checkKind == 1 && !IsOfSideKind(configuration_, face)) return false;
  const int domains = DomainCount(face);
  for (int d = 1; d <= domains; ++d) {
    short location = 10;
    KyrVqDomain* loop = DomainOf(face, d, location);
    // Only outer loops are searched; an edge bounding a hole in the face is not taken.
    if (!loop || location != 1) continue;
    const int uses = loop->GetNbCellUses();
    for (int c = 1; c <= uses; ++c) {
      auto* candidate = dynamic_cast<KyrEdge*>(loop->GetCell(c));
      if (!candidate) continue;
      int s = 0;
      // The first match in loop order wins, so the result depends on the order of the loops and of
      // their edges. The kind was checked above, hence the 0.
      if (IsEdgeParallel(candidate, vector, face, s, 0)) {
        edge = candidate;
        sign = s;
        return true;
      }
    }
  }
  return false;
}

// Collects the edges of the body around the vertex, less the excluded ones. False means that the
// search could not be made; finding no edge still returns true, so callers test the size as well.
bool KyrExtrudeFeatureRecognition::GetBoundedEdges(KyrVertex* vertex, KyrListPtrKyrEdge& edges,
                                                   const KyrListPtrKyrEdge& excluded) {
  edges.RemoveAll();
  KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vq || !body_ || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrTopData data(configuration_, nullptr);
  std::unique_ptr<KyrVertexIterator> iterator(vq->CreateRadialIterator(body_, data));
  if (!iterator) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  for (KyrCell* cell = iterator->Next(); cell; cell = iterator->Next()) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    // Each edge is kept once even if the iterator returns it again, because the callers decide by
    // the exact number of edges.
    if (edge && excluded.Locate(edge) == 0 && edges.Locate(edge) == 0) edges.Append(edge);
  }
  return true;
}

// The position found counts from 1, so 0 can mean that no unit has this edge; the two searches
// below follow the same convention.
int KyrExtrudeFeatureRecognition::FoundExtrEdge(KyrEdge* edge) const {
  for (int i = 1; i <= units_.Size(); ++i)
    if (Unit(i) && Unit(i)->extrusionEdge == edge) return i;
  return 0;
}

int KyrExtrudeFeatureRecognition::FoundExtrFace(KyrFace* face) const {
  for (int i = 1; i <= units_.Size(); ++i)
    if (Unit(i) && Unit(i)->sideFace == face) return i;
  return 0;
}

int KyrExtrudeFeatureRecognition::FoundProfileEdge(KyrEdge* edge) const {
  for (int i = 1; i <= units_.Size(); ++i)
    if (Unit(i) && Unit(i)->profileEdge == edge) return i;
  return 0;
}

// --- The run ---------------------------------------------------------------------------------

void KyrExtrudeFeatureRecognition::Run() {
  if (finished_ == 1) return;
  if (!body_ || !shell_) KyrOrxnull(__FILE__, __LINE__);
  // The order of the faces matters: the first face of the leading kind supplies the direction.
  workFaces_.Append(inputFaces_);
  workFaces_.RemoveDuplicates();

  // The work faces whose first domain is outer, by surface kind.
  KyrListPtrKyrFace tabulated, cylinders, planes;
  for (KyrFace* face : workFaces_) {
    if (!face) continue;
    short location = 10;
    KyrVqDomain* domain = DomainOf(face, 1, location);
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // A face left out here takes no part in choosing or checking the direction, but it stays a
    // work face and IsGiven still accepts it.
    if (location != 1) continue;
    Analyzer analyzer = AnalyzerOf(configuration_, face);
    if (!analyzer) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // The tests form a chain, so each face enters at most one list, and one that answers to
    // several kinds goes to the first.
    if (analyzer->IsTabulatedCylinder() == 0)
      tabulated.Append(face);
    else if (analyzer->IsCylindrical() == 0)
      cylinders.Append(face);
    else if (analyzer->IsPlanar() == 0)
      planes.Append(face);
  }
  if (tabulated.Size() == 0 && cylinders.Size() == 0 && planes.Size() == 0) finished_ = 1;

  KyrEdge* seed = nullptr;
  // The face that supplies the direction is skipped when the others are compared with that
  // direction.
  KyrFace* exempt = nullptr;
  if (!finished_) {
    delete direction_;
    direction_ = nullptr;
    KyrMathVector v;
    KyrFace* searched = nullptr;
    // Tabulated cylinders go before cylinders and cylinders before planes. Only the first face of
    // the leading kind is tried: if it yields no edge, the run ends without turning to the next
    // kind.
    if (tabulated.Size() > 0) {
      Analyzer analyzer = AnalyzerOf(configuration_, tabulated[1]);
      if (analyzer && analyzer->IsTabulatedCylinder(v) == 0) searched = exempt = tabulated[1];
    } else if (cylinders.Size() > 0) {
      Analyzer analyzer = AnalyzerOf(configuration_, cylinders[1]);
      KyrMathPoint point;
      double radius = 0.0;
      if (analyzer &&
          analyzer->IsCylindrical(point, v, radius, nullptr, nullptr, nullptr, nullptr) == 0)
        searched = exempt = cylinders[1];
    } else if (planes.Size() >= 2) {
      // Two planes that are not parallel meet along the cross product of their normals: (1, 0, 0)
      // and (0, 1, 0) give (0, 0, 1). A single plane would leave the direction open, so at least
      // two are needed.
      KyrMathPoint origin;
      KyrMathVector n1;
      Analyzer first = AnalyzerOf(configuration_, planes[1]);
      if (first && first->IsPlanar(origin, n1, nullptr, nullptr) == 0) {
        for (int i = 2; i <= planes.Size() && !seed; ++i) {
          KyrMathVector ni;
          Analyzer analyzer = AnalyzerOf(configuration_, planes[i]);
          if (!analyzer || analyzer->IsPlanar(origin, ni, nullptr, nullptr) != 0) continue;
          if (IsParallel(n1, ni)) continue;
          v = n1 ^ ni;
          KyrEdge* edge = nullptr;
          int sign = 0;
          if (GetParallelEdge(planes[i], v, edge, sign, 0)) {
            seed = edge;
            KyrMathVector unit = v;
            unit.Normalize();
            KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
            // The vector gets the seed's length and, through the sign, the sense of its tangent: v
            // = (0, 0, 3) with a length of 20 and the sign -1 gives (0, 0, -20).
            direction_ = new KyrMathVector(unit * ((vq ? vq->CalcLength() : 0.0) * sign));
          }
          // The first plane not parallel to the first one gives the direction, found or not.
          break;
        }
      }
    } else {
      finished_ = 1;
    }
    // Reached for a tabulated cylinder or a cylinder; the planes have already set the seed and
    // direction in their own loop.
    if (searched && !finished_) {
      KyrEdge* edge = nullptr;
      int sign = 0;
      if (GetParallelEdge(searched, v, edge, sign, 0)) {
        seed = edge;
        KyrMathVector unit = v;
        unit.Normalize();
        KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
        direction_ = new KyrMathVector(unit * ((vq ? vq->CalcLength() : 0.0) * sign));
      }
    }
  }
  if (!direction_ || !seed) finished_ = 1;

  // The other tabulated cylinders and cylinders must run along the direction; planes are not
  // compared here.
  if (!finished_) {
    for (KyrFace* face : tabulated) {
      if (face == exempt) continue;
      KyrMathVector d;
      Analyzer analyzer = face ? AnalyzerOf(configuration_, face) : nullptr;
      if (!face || !direction_) KyrOrxnull(__FILE__, __LINE__);
      if (!analyzer || analyzer->IsTabulatedCylinder(d) != 0 || !IsParallel(d, *direction_)) {
        finished_ = 1;
        break;
      }
    }
  }
  if (!finished_) {
    for (KyrFace* face : cylinders) {
      if (face == exempt) continue;
      KyrMathPoint point;
      KyrMathVector axis;
      double radius = 0.0;
      Analyzer analyzer = face ? AnalyzerOf(configuration_, face) : nullptr;
      if (!face || !direction_) KyrOrxnull(__FILE__, __LINE__);
      if (!analyzer ||
          analyzer->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) != 0 ||
          !IsParallel(axis, *direction_)) {
        finished_ = 1;
        break;
      }
    }
  }
  if (!finished_ && FindExtrusionSpecs(seed)) found_ = 1;
  // Without a result the direction and the face lists are dropped, so nothing gathered on the way
  // stays in them.
  if (found_ != 1) {
    delete direction_;
    direction_ = nullptr;
    startSupports_.RemoveAll();
    caps_.RemoveAll();
    throughs_.RemoveAll();
  }
  // Set last, because FindExtrusionSpecs and PropagateProfile refuse to work once it is 1. It also
  // makes a second Run return at once, whether or not the first one found an extrusion.
  finished_ = 1;
}

bool KyrExtrudeFeatureRecognition::FindExtrusionSpecs(KyrEdge* seed) {
  if (finished_ == 1) return false;
  if (!seed || !direction_ || !body_ || !shell_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrVertex* first = nullptr;
  KyrVertex* second = nullptr;
  VerticesOf(seed, first, second);
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The seed is excluded at both of its vertices, so the searches below return only the other
  // edges that meet there.
  KyrListPtrKyrEdge onlySeed;
  onlySeed.Append(seed);
  bool succeeded = false;
  // Nothing tells beforehand which end of the seed stands on the support, so both are tried. Each
  // attempt clears what the one before left; `continue` moves to the next attempt, while `return
  // false` gives up altogether.
  for (int attempt = 1; attempt <= 2 && !succeeded; ++attempt) {
    KyrVertex* s = attempt == 1 ? first : second;
    KyrVertex* t = attempt == 1 ? second : first;
    InitialiseExtrusionUnits();
    startSupports_.RemoveAll();
    caps_.RemoveAll();
    throughs_.RemoveAll();

    KyrListPtrKyrEdge atStart;
    // The foot must be a corner of three edges: the seed and two edges of the profile. Another
    // number at this end fails the attempt.
    if (!GetBoundedEdges(s, atStart, onlySeed) || atStart.Size() != 2) continue;
    KyrEdge* p1 = atStart[1];
    KyrFace* faces[2] = {nullptr, nullptr};
    if (p1) KyrTopTools::GetBnddFacesOnShell(p1, shell_, body_, faces, 2);
    KyrFace* support = nullptr;
    KyrFace* side = nullptr;
    for (int k = 0; k < 2 && !support; ++k) {
      if (!p1 || !faces[k]) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      // A face with a single loop cannot hold the profile as an inner loop, so it is no support.
      if (DomainCount(faces[k]) < 2) continue;
      bool innerOwner = false;
      // The support is the face that has the profile edge on an inner loop; the face across that
      // edge is then the first wall, provided that it is given or passes the side test.
      for (int d = 1; d <= DomainCount(faces[k]) && !innerOwner; ++d) {
        short location = 10;
        KyrVqDomain* loop = DomainOf(faces[k], d, location);
        innerOwner = loop && location == -1 && loop->Owns(p1);
      }
      if (!innerOwner) continue;
      KyrFace* other = faces[1 - k];
      if (IsGiven(other) || PassesSideFaceTest(other)) {
        support = faces[k];
        side = other;
      }
    }
    if (!support) continue;

    KyrTopSharpness reference;
    // This sharpness becomes the reference that the other profile edges have to match, so it must
    // be sharp and must not come with the static flag.
    bool stored = false;
    if (!Sharpness(p1, support, side, reference, stored) ||
        reference.sharpness != KyrTopSharpness::kSharp || stored)
      continue;
    startSupports_.Append(support);
    // The first unit pairs the profile edge with the seed as its extrusion edge. Its side
    // sharpness is filled in only when the profile closes, since the wall before it is not known
    // yet.
    auto* unit = new ExtrusionUnit;
    unit->profileEdge = p1;
    unit->extrusionEdge = seed;
    unit->sideFace = side;
    unit->vertex = s;
    units_.Append(unit);
    // The walk needs exactly this one unit in the list and adds the rest; the far end is looked at
    // only after it has succeeded.
    if (!PropagateProfile(reference)) continue;

    KyrListPtrKyrEdge atEnd;
    if (!GetBoundedEdges(t, atEnd, onlySeed) || atEnd.Size() != 2 || units_.Size() == 0) continue;
    ExtrusionUnit* firstUnit = Unit(1);
    if (!firstUnit) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrFace* o1 = firstUnit->sideFace;
    KyrListPtrKyrCell sideEdges;
    KyrTopTools::GetAllEdges(o1, sideEdges);
    const bool firstOn = sideEdges.Locate(atEnd[1]) != 0;
    const bool secondOn = sideEdges.Locate(atEnd[2]) != 0;
    // Exactly one of the two far edges must lie on the first wall. With both or neither there is
    // no telling which edge ends that wall.
    if (firstOn == secondOn) continue;
    KyrEdge* q = firstOn ? atEnd[1] : atEnd[2];
    KyrFace* endFaces[2] = {nullptr, nullptr};
    KyrTopTools::GetBnddFacesOnShell(q, shell_, body_, endFaces, 2);
    KyrFace* g = OtherFace(endFaces, o1);
    if (!g || g == o1) continue;
    if (DomainCount(g) == 1) {
      caps_.Append(g);
    } else {
      // The loop that owns the end edge decides: on the outer loop the face closes the extrusion
      // and is a cap, on an inner loop the extrusion opens through it. A blind end with one loop
      // was already taken as a cap above; a hole leaving through a plate has its end edge on an
      // inner loop.
      short owner = 0;
      for (int d = 1; d <= DomainCount(g) && owner == 0; ++d) {
        short location = 10;
        KyrVqDomain* loop = DomainOf(g, d, location);
        if (loop && (location == 1 || location == -1) && loop->Owns(q)) owner = location;
      }
      if (owner == 0) continue;
      (owner == 1 ? caps_ : throughs_).Append(g);
    }
    succeeded = true;
  }
  return succeeded;
}

bool KyrExtrudeFeatureRecognition::PropagateProfile(const KyrTopSharpness& reference) {
  // A run is a stretch of consecutive units whose walls are given faces. The three lists go
  // together: first unit, last unit and number of sharp joins of each run.
  runStarts_ = KyrRawCollint();
  runEnds_ = KyrRawCollint();
  runSharpCounts_ = KyrRawCollint();
  // The walk starts from the single unit made by FindExtrusionSpecs, and refuses any other count.
  if (finished_ == 1 || units_.Size() != 1) return false;
  ExtrusionUnit* first = Unit(1);
  if (!direction_ || !body_ || !shell_ || !first || !first->profileEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrEdge* p = first->profileEdge;
  KyrFace* o = first->sideFace;
  KyrVertex* v0 = first->vertex;
  KyrVertex* v = v0;
  int n = 1;
  int runs = 0;
  bool inRun = false;
  bool sharpJoin = false;
  KyrFace* f = startSupports_.Size() > 0 ? startSupports_[1] : nullptr;
  bool ok = true;
  bool closed = false;
  // Each turn handles unit n: its profile edge p leads from v to w, its wall is o, and the turn
  // ends by adding unit n + 1, which starts at w.
  while (ok && !closed) {
    KyrVertex* a = nullptr;
    KyrVertex* b = nullptr;
    VerticesOf(p, a, b);
    // The walk leaves by the end it did not come from, whichever way the edge itself is oriented.
    KyrVertex* w = a == v ? b : a;
    if (!w) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Run bookkeeping for unit n.
    if (!IsGiven(o)) {
      inRun = false;
    } else if (!inRun) {
      ++runs;
      runStarts_.Append(n);
      runEnds_.Append(n);
      runSharpCounts_.Append(0);
      inRun = true;
    } else {
      ++runEnds_[runEnds_.Size()];
      // The flag was set in the turn before and concerns the join between units n - 1 and n, so it
      // counts only when unit n continues the run; it is cleared right after.
      if (sharpJoin) ++runSharpCounts_[runSharpCounts_.Size()];
    }
    sharpJoin = false;

    // Back at the first vertex the profile is closed. The test comes before the search for a next
    // edge, so the first unit is not added twice.
    if (w == v0) {
      closed = true;
      break;
    }
    KyrListPtrKyrEdge excluded, around;
    excluded.Append(p);
    // Apart from the edge just walked, a profile corner must have exactly two edges: the next one
    // of the profile and the one that rises between the two walls.
    if (!GetBoundedEdges(w, around, excluded) || around.Size() != 2) {
      ok = false;
      break;
    }
    KyrEdge* nextExtrusion = nullptr;
    KyrEdge* nextProfile = nullptr;
    KyrFace* nextSide = nullptr;
    {
      // An edge on the support continues the profile, an edge on the current wall is the extrusion
      // edge. In both cases its other face is the next wall.
      KyrFace* faces[2] = {nullptr, nullptr};
      KyrTopTools::GetBnddFacesOnShell(around[1], shell_, body_, faces, 2);
      for (int k = 0; k < 2 && !nextExtrusion && !nextProfile; ++k) {
        if (faces[k] && startSupports_.Locate(faces[k]) != 0) {
          nextProfile = around[1];
          nextSide = faces[1 - k];
        } else if (faces[k] && faces[k] == o) {
          nextExtrusion = around[1];
          nextSide = faces[1 - k];
        }
      }
    }
    if (nextExtrusion || nextProfile) {
      // The second edge has to take the role the first one left. If it repeats the first one's
      // role, that role is cleared and the check for missing edges below ends the walk.
      KyrFace* faces[2] = {nullptr, nullptr};
      KyrTopTools::GetBnddFacesOnShell(around[2], shell_, body_, faces, 2);
      for (int k = 0; k < 2; ++k) {
        if (faces[k] && faces[k] == o) {
          if (nextExtrusion) {
            nextExtrusion = nullptr;
            nextSide = nullptr;
          } else {
            nextExtrusion = around[2];
            nextSide = faces[1 - k];
          }
        } else if (faces[k] && startSupports_.Locate(faces[k]) != 0) {
          if (nextProfile) {
            nextProfile = nullptr;
            nextSide = nullptr;
          } else {
            nextProfile = around[2];
            nextSide = faces[1 - k];
          }
        }
      }
    }
    const bool extrusionKnown = nextExtrusion && FoundExtrEdge(nextExtrusion) != 0;
    const bool profileKnown = nextProfile && FoundProfileEdge(nextProfile) != 0;
    // When only one of the two edges already belongs to a unit, the walk has run into its own
    // track at a wrong place.
    if (extrusionKnown != profileKnown) {
      ok = false;
      break;
    }
    if (!nextExtrusion || !nextSide || !nextProfile) {
      ok = false;
      break;
    }
    // Edges and wall all known, without being back at the first vertex, means that the walk has
    // entered a smaller circle; going on could repeat it without end.
    if (extrusionKnown && profileKnown && FoundExtrFace(nextSide) != 0) {
      ok = false;
      break;
    }
    // Walls outside the given faces may complete the profile, but only if they pass the strict
    // four-edge test.
    if (!IsGiven(nextSide) && !PassesSideFaceTest(nextSide)) {
      ok = false;
      break;
    }
    KyrMathVector tangent;
    // Either sense is accepted here, since neighbouring edges may be oriented against each other.
    if (!StartTangent(nextExtrusion, tangent) || !IsParallel(tangent, *direction_)) {
      ok = false;
      break;
    }
    {
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(nextExtrusion);
      KyrPCurve* curve =
          vq ? vq->GetGeometryOnFace(nextSide, vq->GetSideOnFace(nextSide)) : nullptr;
      const auto* line = dynamic_cast<const KyrPLine*>(curve);
      // A matching tangent at the start is not enough: the edge must also be a ruling of the next
      // wall over its whole length.
      if (!line || !IsRuling(*line, nextSide)) {
        ok = false;
        break;
      }
    }
    KyrTopSharpness profileSharpness;
    bool stored = false;
    // The support is passed before the wall, in the same order as for the reference, so that the
    // convexities can be compared. A profile that turned from one convexity to the other along the
    // way is refused.
    if (!Sharpness(nextProfile, f, nextSide, profileSharpness, stored) || stored ||
        profileSharpness.sharpness != reference.sharpness ||
        profileSharpness.convexity != reference.convexity) {
      ok = false;
      break;
    }
    KyrTopSharpness sideSharpness;
    if (!Sharpness(nextExtrusion, nextSide, o, sideSharpness, stored)) {
      ok = false;
      break;
    }
    // Only a join between two given walls can stop the walk or count as sharp; a join with an
    // added wall is merely recorded in its unit.
    if (IsGiven(nextSide) && IsGiven(o)) {
      if (stored) {
        ok = false;
        break;
      }
      if (sideSharpness.sharpness == KyrTopSharpness::kSharp) sharpJoin = true;
    }
    auto* unit = new ExtrusionUnit;
    unit->profileEdge = nextProfile;
    unit->extrusionEdge = nextExtrusion;
    unit->sideFace = nextSide;
    unit->vertex = w;
    // A unit's side sharpness describes the join with the unit before it, which is why the first
    // unit has to wait for the closing step.
    unit->sideSharpness = sideSharpness.sharpness;
    units_.Append(unit);
    p = nextProfile;
    o = nextSide;
    v = w;
    ++n;
  }

  if (ok && closed) {
    ExtrusionUnit* u1 = Unit(1);
    if (!o || !u1) {
      KyrOrxnull(__FILE__, __LINE__);
      ok = false;
    } else {
      // Reaching the first vertex shows only that the profile edges close. The last wall must also
      // share the seed edge with the first one, or the ring of walls stays open.
      KyrListPtrKyrCell common;
      if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(o))
        vq->GetCommonBorderCells(u1->sideFace, 1, common, 1);
      if (common.Locate(u1->extrusionEdge) == 0) {
        ok = false;
      } else {
        KyrTopSharpness closing;
        bool stored = false;
        if (!Sharpness(u1->extrusionEdge, o, u1->sideFace, closing, stored)) {
          ok = false;
        } else {
          // The join between the last and the first wall is known only now and completes the first
          // unit.
          u1->sideSharpness = closing.sharpness;
          if (IsGiven(o) && IsGiven(u1->sideFace)) {
            if (stored) {
              ok = false;
            } else {
              // The last wall is given here, so the latest run ends with the last unit and the
              // closing join belongs to it.
              if (closing.sharpness == KyrTopSharpness::kSharp && runs > 0)
                ++runSharpCounts_[runSharpCounts_.Size()];
              // With units 1, 2, 5 and 6 given out of six, the runs 1 to 2 and 5 to 6 become one
              // from 5 to 2; an end smaller than its start marks a run that passes the start of
              // the profile. A single run over all the units stays 1 to n.
              if (runs > 1) {
                // The last run and the first are one run across the start of the profile.
                runEnds_[runEnds_.Size()] = runEnds_[1];
                if (closing.sharpness == KyrTopSharpness::kSharp)
                  runSharpCounts_[runSharpCounts_.Size()] += runSharpCounts_[1];
                runStarts_.RemovePosition(1);
                runEnds_.RemovePosition(1);
                runSharpCounts_.RemovePosition(1);
                --runs;
              }
            }
          }
        }
      }
    }
  }
  // The three lists must hold one entry per run. Otherwise the units and runs are all dropped, so
  // a failed walk leaves no partial profile behind.
  const bool succeeded = ok && closed && runStarts_.Size() == runs && runEnds_.Size() == runs &&
                         runSharpCounts_.Size() == runs;
  if (!succeeded) {
    InitialiseExtrusionUnits();
    runStarts_ = KyrRawCollint();
    runEnds_ = KyrRawCollint();
    runSharpCounts_ = KyrRawCollint();
  }
  return succeeded;
}

// Follows a second loop round the walls of `units`, the one they form with `offsetFace`, and
// checks that it meets the walls in the same order and with the reference sharpness and convexity.
// It reads the units and changes nothing in the object.
bool KyrExtrudeFeatureRecognition::PropagateOffsetProfile(KyrEdge* startEdge,
                                                          KyrVertex* startVertex,
                                                          const KyrTopSharpness& reference,
                                                          KyrFace* offsetFace,
                                                          const KyrRawCollPV& units) {
  if (finished_ == 1 || units.Size() == 0) return false;
  if (!startEdge || !startVertex || !offsetFace || !direction_ || !body_ || !shell_ || !Unit(1)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int n = units.Size();
  KyrEdge* e = startEdge;
  KyrVertex* v = startVertex;
  // The list counts one edge per step and shows which edges have already been tested; the start
  // edge is in it from the beginning.
  KyrListPtrKyrEdge visited;
  visited.Append(startEdge);
  for (int i = 1; i <= n;) {
    KyrVertex* a = nullptr;
    KyrVertex* b = nullptr;
    VerticesOf(e, a, b);
    KyrVertex* w = a == v ? b : a;
    if (!w) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Back at the start vertex the loop is closed, and the final count decides whether that came
    // at the right moment.
    if (w == startVertex) break;
    // The unit after the last one is the first, so the index wraps: with 4 units, i = 4 leads to
    // unit 1.
    auto* next = static_cast<ExtrusionUnit*>(units[i == n ? 1 : i + 1]);
    if (!next) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrListPtrKyrEdge excluded, around;
    excluded.Append(e);
    // Without the edge walked and the next wall's extrusion edge, exactly one edge may remain at
    // the corner: the one along the next wall.
    excluded.Append(next->extrusionEdge);
    if (!GetBoundedEdges(w, around, excluded) || around.Size() != 1) return false;
    KyrEdge* beside = around[1];
    KyrFace* faces[2] = {nullptr, nullptr};
    KyrTopTools::GetBnddFacesOnShell(beside, shell_, body_, faces, 2);
    if (faces[0] != offsetFace && faces[1] != offsetFace) return false;
    // The edge must separate the offset face from the very next wall, which keeps the loop in step
    // with the units.
    if (OtherFace(faces, offsetFace) != next->sideFace) return false;
    // An edge met before is not tested again.
    if (visited.Locate(beside) == 0) {
      KyrTopSharpness sharpness;
      bool stored = false;
      if (!Sharpness(beside, offsetFace, next->sideFace, sharpness, stored) || stored ||
          sharpness.sharpness != reference.sharpness || sharpness.convexity != reference.convexity)
        return false;
    }
    visited.Append(beside);
    e = beside;
    v = w;
    ++i;
  }
  // One edge per unit is required. With 4 units the start edge and three steps make 4, and the
  // fourth edge leads back to the start; closing sooner leaves fewer, and not closing in time
  // leaves 5.
  return visited.Size() == n;
}

// --- Queries ---------------------------------------------------------------------------------

bool KyrExtrudeFeatureRecognition::GetExtrusionSpecs(
    KyrMathVector& direction, KyrListPtrKyrFace& startSupports, KyrListPtrKyrFace& caps,
    KyrListPtrKyrFace& throughs, KyrRawCollPV& units, KyrRawCollint& runStarts,
    KyrRawCollint& runEnds, KyrRawCollint& runSharpCounts) {
  // The lists are emptied before the test, so without a result the caller gets empty lists, while
  // `direction` keeps its value.
  startSupports.RemoveAll();
  caps.RemoveAll();
  throughs.RemoveAll();
  // Only the list is replaced here; units it may still point to are not deleted.
  units = KyrRawCollPV();
  runStarts = KyrRawCollint();
  runEnds = KyrRawCollint();
  runSharpCounts = KyrRawCollint();
  if (found_ != 1 || !direction_) return false;
  direction = *direction_;
  startSupports.Append(startSupports_);
  caps.Append(caps_);
  throughs.Append(throughs_);
  for (int i = 1; i <= runStarts_.Size(); ++i) runStarts.Append(runStarts_[i]);
  for (int i = 1; i <= runEnds_.Size(); ++i) runEnds.Append(runEnds_[i]);
  for (int i = 1; i <= runSharpCounts_.Size(); ++i) runSharpCounts.Append(runSharpCounts_[i]);
  for (int i = 1; i <= units_.Size(); ++i) {
    ExtrusionUnit* unit = Unit(i);
    if (!unit) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // The caller receives copies of its own and has to delete them; the originals go with this
    // object.
    units.Append(new ExtrusionUnit(*unit));
  }
  return true;
}

int KyrExtrudeFeatureRecognition::GetExtrusionType() {
  // The walls are collected in unit order, with one entry per unit, so a null wall is possible and
  // is skipped below.
  KyrListPtrKyrFace sides;
  for (int i = 1; i <= units_.Size(); ++i)
    if (Unit(i)) sides.Append(Unit(i)->sideFace);
  KyrTopSharpness reference;
  reference.convexity = 0;
  const KyrListPtrKyrFace* lists[3] = {&startSupports_, &caps_, &throughs_};
  // A value stays 0 when its list is empty or shares no edge with the walls. Since
  // FindExtrusionSpecs puts the end face either in the caps or in the throughs, one of the last
  // two is 0 after a successful run.
  short convexity[3] = {0, 0, 0};
  for (int l = 0; l < 3; ++l) {
    bool consistent = true;
    for (int x = 1; x <= lists[l]->Size() && consistent; ++x) {
      KyrFace* face = (*lists[l])[x];
      for (int y = 1; y <= sides.Size() && consistent; ++y) {
        KyrFace* side = sides[y];
        if (!face || !side) continue;
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonEdges(*side, *face, common);
        for (int c = 1; c <= common.Size() && consistent; ++c) {
          KyrTopSharpness sharpness;
          TopologicalBasic::GetGlobalSharpness(configuration_, common[c], side, face, sharpness,
                                               nullptr, shell_);
          convexity[l] = sharpness.convexity;
          if (y == 1 && c == 1)
            reference = sharpness;
          else if (sharpness.convexity != reference.convexity)
            consistent = false;
        }
      }
    }
  }
  const short a = convexity[0], b = convexity[1], c = convexity[2];
  // The signs at the support, the caps and the throughs select the answer: (-1, 1, 0) gives 1, (1,
  // -1, 0) gives 2 and (1, 0, 1) gives 3. Any other combination that none of the three tests
  // accepts gives 0, as does an object without units.
  if (a == -1 && b == 1) return 1;
  if (a == 1 && b == -1) return 2;
  if (a == 1 && b != -1 && c == 1) return 3;
  return 0;
}
