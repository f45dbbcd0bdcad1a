// The debug measures of an operator's bodies. The G0 and G1 measures run the platform's explicit
// check operator; the micro-edge, micro-face, crack, border and slope measures are computed
// here, and the faulty cells make a red debug body.

#include "KyrtfoUtilDebugCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoExplicitCheckOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxDebug.h"
#include "KyrOrxMode.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxOutputColor.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrUnicodeString.h"
#include "KyrVertex.h"
#include "KyrVisitLocatedDomains.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoUtilDebug.h"

namespace {

constexpr const char* kSource = "KyrtfoUtilDebugCheck";

// Each report header is written once per process, before the first line of its kind.
std::atomic<bool> microEdgeHeader{true};
std::atomic<bool> bigSlopeHeader{true};
std::atomic<bool> microFaceHeader{true};
std::atomic<bool> gapAngleHeader{true};

[[noreturn]] void Fail(int line) { KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, line)); }

double RelativeEpsilon() { return KyrGetDefaultTolerance().GetEpsgForRelativeTest(); }

// Whether `m` lies below the limit `limit` beyond the relative tolerance and the resolution.
bool IsBelow(double m, double limit, double resolution) {
  // With limit 1.0, resolution 0.001 and a relative epsilon of 1e-6 the margin is 0.001001: 0.9995
  // is not below, 0.998 is. When the limit equals the resolution, `m` would have to be negative to
  // pass, so callers need a factor clearly above 1.
  return m - limit < -(std::max(std::fabs(limit), std::fabs(m)) * RelativeEpsilon() + resolution);
}

// Writes `count` between the colour changes of the trace output: 12 called before a positive
// count, the text of 7 written after it.
void WriteColouredCount(KyrOrxOutput& out, int count) {
  if (count > 0) KyrOrxOutputColor::SetTextColor(12, 0);
  out << count;
  out << KyrOrxOutputColor::SetTextColor(7, 0);
}

// The number of edge uses of the only loop of `face`; -1 when the face has no loop or more
// than one.
int SingleLoopEdgeCount(KyrFace* face) {
  KyrVqDomain* loop = nullptr;
  bool several = false;
  KyrVisitLocatedDomains(KyrOrxTopologyImpl::GetImplementVqFace(face),
                         [&](KyrVqDomain* domain, short) {
                           if (!domain || !domain->CastToLoop()) return true;
                           // The first loop leaves this false and a second one sets it. `loop` is
                           // not put back to null, so the flag cannot fall back to false
                           // afterwards. A face with one loop of four edge uses gives 4, a face
                           // with two loops gives -1.
                           several = loop != nullptr;
                           loop = domain;
                           return !several;
                         });
  return loop && !several ? loop->GetNbCellUses() : -1;
}

// Whether two free border edges run side by side between the same two vertices, within the
// angle `tolerance`. An edge without both vertices is the internal-data error.
bool FormCrack(KyrEdge* e1, KyrEdge* e2, double tolerance);

// The edges of the cells that `body` reports.
void BorderEdges(KyrBody* body, KyrListPtrKyrCell& edges) {
  KyrListPtrKyrCell reported;
  KyrVqTools::GetExpectedCellsForReporting(body, reported, 0, 0);
  KyrGMTessformUtilities::GetAllCells(reported, edges, 1);
}

// A body of one vertex in volume per point, complete, explicit, named "DebugBigSlope" in red
// and shown.
void CreateBigSlopeBody(KyrGeoFactory* factory, const KyrListValKyrMathPoint& points) {
  KyrBody* debug = factory->CreateBody(1, "Unknown", nullptr, 0);
  KyrVqBody* vq = debug ? KyrOrxTopologyImpl::GetImplementVqBody(debug) : nullptr;
  if (!vq) return;
  for (int k = 1; k <= points.Size(); ++k) {
    KyrCartesianPoint* point = factory->CreateCartesianPoint(points[k]);
    KyrMacroPoint* set = factory->CreateMacroPoint();
    if (!point || !set) continue;
    set->AddPoint(point);
    KyrVertex* vertex = debug->CreateVertex();
    vertex->SetPoint(set);
    KyrVqVertexInVolume* domain = vq->CreateVertexInVolumeInContainer();
    vq->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
    domain->AddCellImpl(KyrOrxTopologyImpl::GetImplementVqVertex(vertex), 1);
  }
  // The vertices and their domains are all in place before the body is frozen, and the mode, name
  // and colour are put on after that.
  debug->Freeze();
  if (KyrOrxObject* impl = debug->GetImpl()) {
    impl->SetMode(KyrOrxModeDefault);
    KyrtfoUtilDebug::PutNameAndColorOnBody(debug, "DebugBigSlope", 15, 0, 0, false, -1, -1);
    KyrOrxDebug::Show(impl);
  }
}

// Appends to `cells` the cells other than faces that `report` points at.
void CollectNonFaceCell(const KyrExplicitCheckReport& report, KyrListPtrKyrCell& cells) {
  // A report without an object, or with one that is not a cell, ends as a null `cell` and adds
  // nothing, because `dynamic_cast` of a null pointer gives null.
  KyrIOrxObject* itf = report.object ? report.object->GetInterface() : nullptr;
  auto* cell = dynamic_cast<KyrCell*>(itf);
  if (cell && !dynamic_cast<KyrFace*>(cell)) cells.Append(cell);
}

// Runs the platform's explicit check of `anomalies` (with their parameters set by `setUp`) on
// `body` and gives the anomalies found. False when the platform makes no check operator. An
// error of the platform is caught by the callers.
template <class SetUp>
bool RunExplicitCheck(KyrBody* body, SetUp setUp, std::vector<KyrExplicitCheckReport>& reports,
                      KyrGeoExplicitCheckOperator*& check) {
  // `check` belongs to the caller and is assigned before anything is run, so that a caller whose
  // run throws still has the pointer and can release it. On false it is null and there is nothing
  // to release.
  check = KyrPGMCreateExplicitCheckOperator(body->GetFactory(), nullptr);
  if (!check) return false;
  check->AddObject(body->GetImpl());
  setUp(*check);
  check->Run();
  check->GetListIfAnomalies(reports);
  return true;
}

}  // namespace

void KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(KyrExtTopOperator* extension,
                                                     const KyrUnicodeString& name, KyrBody* input,
                                                     KyrBody* result, KyrOrxOutput& report,
                                                     double gapFactor, double maxAngle) {
  // `exchange` clears the flag and returns its old value in one step, so of two threads arriving
  // together just one writes the header.
  if (gapAngleHeader.exchange(false)) {
    const char* fields[] = {"  CheckG0G1",       "OpeName",           "AdditionalName",
                            "NbInputMicroEdges", "NbInputMicroFaces", "InputShells",
                            "InputBorderEdges",  "InputFaces",        "InputMaxG0",
                            "InputMaxG1",        "NbInputCrackEdges", "ResultShells",
                            "ResultBorderEdges", "ResultFaces",       "ResultMaxG0",
                            "ResultMaxG1",       "NbResultCrackEdges"};
    for (const char* field : fields) {
      // Compares pointers, not texts: the comma goes before every field but the first entry of the
      // array.
      if (field != fields[0]) report << ",";
      report << field;
    }
    report << "\n";
  }
  // The measures are all taken before the row is started, since they write trace lines of their
  // own and would break the row up if both went to the same output. The values of a missing body
  // stay 0 and are not written.
  int inputBorders = 0, inputCracks = 0, resultCracks = 0;
  int inputMicroEdges = 0, inputMicroFaces = 0, inputFaces = 0, inputDomains = 0;
  double shortest = -1.0, thinnest = -1.0, inputGap = 0.0, inputAngle = 0.0;
  if (input) {
    inputDomains = input->GetNbDomains();
    input->GetCellNumbers(nullptr, nullptr, &inputFaces, nullptr);
    KyrListPtrKyrCell borders;
    BorderEdges(input, borders);
    inputBorders = borders.Size();
    // The null report leaves the micro-edge header and row to a direct call that has one. With a
    // factor of 1000 and a resolution of 0.001, edges clearly shorter than 1.0 count.
    inputMicroEdges = DetectMicroEdge(input, shortest, nullptr, 1000.0);
    inputMicroFaces = DetectMicroFace(input, thinnest, nullptr, 1000.0);
    inputGap = DetectMaxGapG0(input, true, gapFactor);
    inputAngle = DetectMaxAngleG1(input, true, maxAngle);
    inputCracks = GetNumberOfCrackEdgesForDebug(input);
  }
  int resultFaces = 0, resultDomains = 0, resultBorders = 0;
  double resultGap = 0.0, resultAngle = 0.0;
  if (result) {
    resultDomains = result->GetNbDomains();
    result->GetCellNumbers(nullptr, nullptr, &resultFaces, nullptr);
    // The input's border count is the expected number, so the debug body appears when the result
    // has a different one. Without an input 0 is expected and one border edge is enough.
    resultBorders = GetNumberOfBorderEdgesForDebug(result, inputBorders);
    resultGap = DetectMaxGapG0(result, true, gapFactor);
    resultAngle = DetectMaxAngleG1(result, true, maxAngle);
    resultCracks = GetNumberOfCrackEdgesForDebug(result);
  }
  report << "  CheckG0G1"
         << ",";
  if (extension)
    if (const char* id = extension->GetOperatorId()) report << id;
  report << "," << name << ",";
  if (input) {
    report << inputMicroEdges << ",";
    // With a count of 0 `shortest` still holds the starting infinite length, so the field is left
    // empty.
    if (inputMicroEdges != 0) report << shortest;
    report << "," << inputMicroFaces << ",";
    if (inputMicroFaces != 0) report << thinnest;
    report << "," << inputFaces << "," << inputDomains << "," << inputBorders << "," << inputGap
           << "," << inputAngle << "," << inputCracks;
  } else {
    report << ",";
  }
  report << ",";
  if (result)
    report << resultFaces << "," << resultDomains << "," << resultBorders << "," << resultGap << ","
           << resultAngle << "," << resultCracks;
  else
    report << ",";
  report << "\n";
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (inputCracks > 0) {
    KyrOrxOutputColor::SetTextColor(12, 0);
    out << " TFOCheck - Nb Crack Edges on Input = " << inputCracks << "\n";
    KyrOrxOutputColor::SetTextColor(7, 0);
  }
  if (resultCracks > 0) {
    KyrOrxOutputColor::SetTextColor(12, 0);
    out << " TFOCheck - Nb Crack Edges on Result = " << resultCracks << "\n";
    KyrOrxOutputColor::SetTextColor(7, 0);
  }
}

void KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(KyrBody* body, double& maxGap,
                                                     double& maxAngleFound, double gapFactor,
                                                     double maxAngle) {
  // A null body leaves both results as the caller set them.
  if (!body) return;
  maxGap = DetectMaxGapG0(body, true, gapFactor);
  maxAngleFound = DetectMaxAngleG1(body, true, maxAngle);
}

// `shortest` comes back as -1 for a null body, as the factory's infinite length when no edge is
// short, and otherwise as the smallest length found; read it with the returned count.
int KyrtfoUtilDebugCheck::DetectMicroEdge(KyrBody* body, double& shortest, KyrOrxOutput* report,
                                          double factor) {
  shortest = -1.0;
  int count = 0;
  if (body) {
    KyrGeoFactory* factory = body->GetFactory();
    if (!factory) Fail(537);
    shortest = factory->GetTolerance().GetInfiniteLength();
    const double resolution = factory->GetResolution();
    const double limit = resolution * factor;
    KyrListPtrKyrCell edges;
    body->GetAllCells(edges, 1);
    KyrListPtrKyrCell micro;
    for (KyrCell* cell : edges) {
      auto* edge = dynamic_cast<KyrEdge*>(cell);
      if (!edge) continue;
      const double length = KyrtfoEdgeUtil::DistanceBetweenExtremities(edge);
      if (!IsBelow(length, limit, resolution)) continue;
      ++count;
      micro.Append(cell);
      shortest = std::min(shortest, length);
    }
    CreateRedDebugBody(factory, micro, "DebugMicroEdge");
  }
  if (report) {
    if (microEdgeHeader.exchange(false))
      *report << "  CheckMicroEdge"
              << ","
              << "NbEdges"
              << ","
              << "ShortestLength"
              << "\n";
    *report << "  CheckMicroEdge"
            << "," << count << ",";
    if (count != 0) *report << shortest;
    *report << "\n";
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " TFOCheckerMicroEdge - Nb Micro Edges  = ";
  WriteColouredCount(out, count);
  out << " - Shortest Edge = ";
  if (count != 0) out << shortest;
  out << "\n";
  return count;
}

// Takes the same path as DetectMicroEdge, but filters by loop before it measures: `thinnest` is -1
// for a null body and the infinite length when nothing is counted.
int KyrtfoUtilDebugCheck::DetectMicroFace(KyrBody* body, double& thinnest, KyrOrxOutput* report,
                                          double factor) {
  thinnest = -1.0;
  int count = 0;
  if (body) {
    KyrGeoFactory* factory = body->GetFactory();
    if (!factory) Fail(617);
    thinnest = factory->GetTolerance().GetInfiniteLength();
    const double resolution = factory->GetResolution();
    const double limit = resolution * factor;
    KyrListPtrKyrCell faces;
    body->GetAllCells(faces, 2);
    KyrListPtrKyrCell micro;
    for (KyrCell* cell : faces) {
      auto* face = dynamic_cast<KyrFace*>(cell);
      if (!face) continue;
      // Only a face bounded by a single short loop can be a sliver worth reporting.
      const int loopEdges = SingleLoopEdgeCount(face);
      // Faces without a loop or with several come back as -1 and are dropped here; one loop of up
      // to 5 edge uses goes on.
      if (loopEdges < 0 || loopEdges >= 6) continue;
      // The width is the smaller side of the box in the surface's parameters: 0.4 by 30 gives 0.4.
      // A face without a box keeps 0.0, which counts as thin once the limit lies clearly above the
      // resolution.
      double width = 0.0;
      if (const KyrSurLimits* limits = face->Get2DBoundingBox()) {
        double lowU = 0, lowV = 0, highU = 0, highV = 0;
        limits->GetExtremities(lowU, lowV, highU, highV);
        width = std::min(highU - lowU, highV - lowV);
      }
      if (!IsBelow(width, limit, resolution)) continue;
      ++count;
      micro.Append(cell);
      thinnest = std::min(thinnest, width);
    }
    CreateRedDebugBody(factory, micro, "DebugMicroFace");
  }
  if (report) {
    if (microFaceHeader.exchange(false))
      *report << "  CheckMicroFace"
              << ","
              << "NbFaces"
              << ","
              << "Thinest"
              << "\n";
    *report << "  CheckMicroFace"
            << "," << count << ",";
    if (count != 0) *report << thinnest;
    *report << "\n";
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " TFOCheckerMicroFace - Nb Micro Faces  = ";
  WriteColouredCount(out, count);
  out << " - Thinest Face = ";
  if (count != 0) out << thinnest;
  out << "\n";
  return count;
}

void KyrtfoUtilDebugCheck::DetectBigSlope(KyrBody* body, const KyrListValKyrMathPoint& before,
                                          const KyrListValKyrMathPoint& after, KyrOrxOutput& report,
                                          double threshold) {
  if (!body) Fail(814);
  if (!body->GetFactory()) Fail(816);
  // Index k stands for the same point in both lists, so unequal sizes would read past the shorter
  // one.
  if (before.Size() != after.Size()) Fail(820);
  double maxSlope = 0.0;
  KyrListValKyrMathPoint points;
  KyrRawCollint indices;
  const int n = before.Size();
  // Each unordered couple is visited once: 4 points give 6 couples, and the cost grows with the
  // square of the count. `maxSlope` covers the couples under the threshold too.
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      DetectBigSlopeForOneCouple(before, after, threshold, i, j, maxSlope, points, indices);
  // Counts marked points, not couples: each index involved adds its place before and after, so a
  // single steep couple gives 4.
  const int count = points.Size();
  if (count != 0) CreateBigSlopeBody(body->GetFactory(), points);
  if (bigSlopeHeader.exchange(false))
    report << "  CheckBigSlope"
           << ","
           << "NbSlopes"
           << ","
           << "Biggest"
           << "\n";
  report << "  CheckBigSlope"
         << "," << count << "," << maxSlope << "\n";
  KyrUnicodeString name;
  KyrBodyGetName(body, name);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " TFOCheckerBigSlope - Body" << name << " - NbBigSlope = ";
  WriteColouredCount(out, count);
  out << " - BiggestSlope = " << maxSlope << "\n";
}

// The slope is how far the vector between the two points changes, divided by their distance
// before. From (2,0,0) to (2,1,0) the change is 1 and the slope 1/2 = 0.5. Results gather in
// `maxSlope`, `points` and `indices`, which the caller carries from couple to couple.
void KyrtfoUtilDebugCheck::DetectBigSlopeForOneCouple(
    const KyrListValKyrMathPoint& before, const KyrListValKyrMathPoint& after, double& threshold,
    int i, int j, double& maxSlope, KyrListValKyrMathPoint& points, KyrRawCollint& indices) {
  if (i == j) return;
  const KyrMathVector a = before[j] - before[i];
  const KyrMathVector b = after[j] - after[i];
  const double d = a.Norm();
  // Also keeps the division below from a zero or tiny distance.
  if (d <= (d + 1.0) * RelativeEpsilon()) return;  // the two points coincide
  const double slope = (b - a).Norm() / d;
  maxSlope = std::max(maxSlope, slope);
  // Points 1 and 3 at distance 2.0 with slope 0.5 are thin and get marked whatever the threshold;
  // 1 and 2 are neighbours in the list, so there the threshold alone decides.
  const bool thin = std::abs(i - j) > 1 && d < 3.0 && slope > 0.25;
  if (thin) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << " TFOCheckerBigSlope - ThinArea = " << KyrOrxOutputColor::SetTextColor(12, 0) << d
        << KyrOrxOutputColor::SetTextColor(7, 0) << "mm"
        << "\n";
  }
  if (slope <= threshold && !thin) return;
  for (int k : {i, j}) {
    // A point may take part in many couples but is marked once: after (1,3), couple (1,4) adds the
    // two places of 4 and the total goes from 4 to 6.
    if (indices.Locate(k) > 0) continue;
    points.Append(before[k]);
    points.Append(after[k]);
    indices.Append(k);
  }
}

int KyrtfoUtilDebugCheck::GetNumberOfCrackEdgesForDebug(KyrBody* body) {
  if (!body) return 0;
  KyrGeoFactory* factory = body->GetFactory();
  const double tolerance =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetAngleTolerance();
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 1);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdges(cells, edges);
  KyrListPtrKyrEdge borders;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFreeBorderEdges(edges, *body, borders, faces);
  KyrListPtrKyrCell cracks;
  for (int i = 1; i <= borders.Size(); ++i) {
    KyrEdge* e1 = borders[i];
    if (!e1) continue;
    for (int j = i + 1; j <= borders.Size(); ++j) {
      KyrEdge* e2 = borders[j];
      if (!e2) continue;
      // Both edges are stored for the debug body, so one crack adds 2 to the returned number. The
      // inner loop then stops: an edge is paired with at most one later edge.
      if (FormCrack(e1, e2, tolerance)) {
        cracks.Append(e1);
        cracks.Append(e2);
        break;
      }
    }
  }
  CreateRedDebugBody(factory, cracks, "DebugCrackEdge");
  return cracks.Size();
}

namespace {

// Works in three steps: the vertices must match, then the curve tangents at the start vertex of
// `e1` are taken, and their angle is compared with 0 or pi depending on how the edges run. The
// tangents are compared at that one vertex, not along the edges.
bool FormCrack(KyrEdge* e1, KyrEdge* e2, double tolerance) {
  short o1 = 1, o2 = 1;
  KyrEdgeCurve* c1 = e1->GetCurve(&o1);
  KyrEdgeCurve* c2 = e2->GetCurve(&o2);
  KyrVertex *s1 = nullptr, *f1 = nullptr, *s2 = nullptr, *f2 = nullptr;
  e1->GetVertices(&s1, &f1);
  e2->GetVertices(&s2, &f2);
  if (!s1 || !f1 || !s2 || !f2) Fail(958);
  // Both vertices of e1 must be vertices of e2.
  if (s1 != s2 && s1 != f2) return false;
  if (f1 != s2 && f1 != f2) return false;
  if (!c1 || !c2) return false;
  const bool sameStart = s1 == s2;
  // When both orientations are 1 and `e2` runs the other way the sign is -1: its tangent points
  // against that of `e1`, the angle is near pi, and so pi is the reference.
  const int sign = sameStart ? o1 * o2 : -(o1 * o2);
  // The curve tangents of both edges at the start vertex of e1.
  KyrCrvParam start1, end1, start2, end2;
  e1->GetVerticesParamsOnEdgeCurve(&start1, &end1);
  e2->GetVerticesParamsOnEdgeCurve(&start2, &end2);
  const KyrMathVector t1 = c1->EvalFirstDerivative(start1);
  // Takes the end of `e2` that lies on the start vertex of `e1`; its other end would compare
  // directions at two different places.
  const KyrMathVector t2 = c2->EvalFirstDerivative(sameStart ? start2 : end2);
  const double n1 = t1.Norm(), n2 = t2.Norm();
  if (n1 <= 0.0 || n2 <= 0.0) return false;
  // Rounding can push the quotient just past 1, where `acos` gives NaN; the clamp keeps parallel
  // tangents at angle 0.
  const double angle = std::acos(std::clamp(t1.Dot(t2) / (n1 * n2), -1.0, 1.0));
  const double reference = sign == -1 ? std::acos(-1.0) : 0.0;
  return std::fabs(angle - reference) <= tolerance;
}

}  // namespace

// The platform's explicit check reports the object of each anomaly but no measured value: the
// largest gap and angle stay at 0 and only the anomalies are counted and collected.
double KyrtfoUtilDebugCheck::DetectMaxGapG0(KyrBody* body, bool trace, double gapFactor) {
  // The factory is required as well as the body, since its resolution scales the gap filter:
  // resolution 0.001 and factor 10 give 0.01.
  if (!body || !body->GetFactory()) Fail(175);
  KyrGeoFactory* factory = body->GetFactory();
  const double filter = factory->GetResolution() * gapFactor;
  double maxGap = 0.0;
  KyrGeoExplicitCheckOperator* check = nullptr;
  try {
    std::vector<KyrExplicitCheckReport> reports;
    const bool made = RunExplicitCheck(
        body,
        [filter](KyrGeoExplicitCheckOperator& op) {
          for (int anomaly : {2, 3}) {  // "Vertex.GapXYZ", "Edge.GapXYZ"
            op.AddAnomaly(anomaly);
            op.SetParameter(anomaly, "Tolerance", filter);
          }
        },
        reports, check);
    if (!made) return 0.0;
    KyrListPtrKyrCell cells;
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) CollectNonFaceCell(*it, cells);
    CreateRedDebugBody(factory, cells, "DebugG0Gap");
    if (trace) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << " TFOCheckerG0 - Nb Gaps  = ";
      // Counts reports, not collected cells: an anomaly on a face is counted here but is not in
      // the red body.
      WriteColouredCount(out, static_cast<int>(reports.size()));
      out << " - Max Gap = " << maxGap << " - minGapFilter = " << filter << "\n";
    }
  } catch (KyrError& error) {
    // The pointer is null when creating the operator itself threw. Releasing before the test
    // covers both ways out of this handler, the rethrow and the return.
    if (check) check->Release();
    // A not-yet-built error is passed on to the caller; other platform errors are written, flushed
    // and answered with the current value, so a failed check does not stop the remaining measures.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrOrxOutput::GetOut() << " TFOCheckerG0 failure "
                           << "\n";
    error.Flush();
    return maxGap;
  }
  // The handler returns or throws, so this does not release the operator a second time.
  check->Release();
  return maxGap;
}

double KyrtfoUtilDebugCheck::DetectMaxAngleG1(KyrBody* body, bool trace, double maxAngle) {
  if (!body) Fail(264);
  double maxFound = 0.0;
  KyrGeoExplicitCheckOperator* check = nullptr;
  try {
    std::vector<KyrExplicitCheckReport> reports;
    const bool made = RunExplicitCheck(
        body,
        [maxAngle](KyrGeoExplicitCheckOperator& op) {
          const int anomaly = 36;  // "Shell.DiscontinuityG1"
          op.AddAnomaly(anomaly);
          // Angles are taken in degrees between 0.5 and `maxAngle`, so a `maxAngle` below 0.5
          // leaves an empty range.
          op.SetParameter(anomaly, "Min_Angle_Deg", 0.5);
          op.SetParameter(anomaly, "Max_Angle_Deg", maxAngle);
          op.SetParameter(anomaly, "Nb_Pts", 5);
          op.SetParameter(anomaly, "G1_DiscMode", 0);
        },
        reports, check);
    if (!made) return 0.0;
    KyrListPtrKyrCell cells;
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) CollectNonFaceCell(*it, cells);
    CreateRedDebugBody(body->GetFactory(), cells, "DebugG1Angle");
    if (trace) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << " TFOCheckerG1 - Nb Weakly Sharp Edges  = ";
      WriteColouredCount(out, static_cast<int>(reports.size()));
      out << " - Max Angle = " << maxFound << " - Between 0.5 deg and " << maxAngle << " deg"
          << "\n";
    }
  } catch (KyrError& error) {
    if (check) check->Release();
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrOrxOutput::GetOut() << " TFOCheckerG1 failure "
                           << "\n";
    error.Flush();
    return maxFound;
  }
  check->Release();
  return maxFound;
}

void KyrtfoUtilDebugCheck::CreateRedDebugBody(KyrGeoFactory* factory,
                                              const KyrListPtrKyrCell& cells, const char* name) {
  // Tested before the factory, so a caller with nothing to show may pass a null one. No empty body
  // is made.
  if (cells.Size() == 0) return;
  if (!factory) Fail(__LINE__);
  // Created and released here: each way out below, the early return, the failure and the normal
  // end, gives it back once.
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration);  // no journal
  KyrBody* body = factory->CreateBody(1, "Unknown", nullptr, 0);
  if (!body) {
    configuration->Release();
    return;
  }
  const KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  KyrTopToolsCreateDomains* tool = nullptr;
  try {
    tool = KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
    if (tool) tool->Run();
  } catch (...) {
    if (tool) tool->Release();
    // Takes the half-made body out of the factory, so a failed run leaves no stray debug body
    // there. The error goes on to the caller; inside the G0 and G1 checks a platform error meets
    // their own handler.
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body)) factory->Remove(vq);
    configuration->Release();
    throw;
  }
  if (tool) tool->Release();
  // Explicit, named, red and shown, so that it can be looked at.
  if (KyrOrxObject* impl = body->GetImpl()) {
    impl->SetMode(KyrOrxModeDefault);
    KyrtfoUtilDebug::PutNameAndColorOnBody(body, name, 15, 0, 0, false, -1, -1);
    KyrOrxDebug::Show(impl);
  }
  configuration->Release();
}

int KyrtfoUtilDebugCheck::GetNumberOfBorderEdgesForDebug(KyrBody* body, int expected) {
  if (!body) return 0;
  KyrListPtrKyrCell edges;
  BorderEdges(body, edges);
  // A mismatch puts all the edges in the body, not just the difference: 4 expected and 6 found
  // shows 6. A negative `expected` turns the debug body off and leaves the count.
  if (expected >= 0 && expected != edges.Size())
    CreateRedDebugBody(body->GetFactory(), edges, "DebugBorderEdges");
  return edges.Size();
}
