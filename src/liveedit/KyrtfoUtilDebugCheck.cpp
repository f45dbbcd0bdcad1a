// The debug measures of an operator's bodies. The G0 and G1 measures run the platform's explicit
// check operator, which is not in this layer yet, so they are owed; the micro-edge and slope
// measures are computed here, and the faulty cells make a red debug body.

#include "KyrtfoUtilDebugCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxDebug.h"
#include "KyrOrxMode.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxOutputColor.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoUtilDebug.h"

namespace {

constexpr const char* kSource = "KyrtfoUtilDebugCheck";

// Each report header is written once per process, before the first line of its kind.
std::atomic<bool> microEdgeHeader{true};
std::atomic<bool> bigSlopeHeader{true};

[[noreturn]] void Fail(int line) { KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, line)); }

double RelativeEpsilon() { return KyrGetDefaultTolerance().GetEpsgForRelativeTest(); }

// Whether `m` lies below the limit `limit` beyond the relative tolerance and the resolution.
bool IsBelow(double m, double limit, double resolution) {
  return m - limit < -(std::max(std::fabs(limit), std::fabs(m)) * RelativeEpsilon() + resolution);
}

// Writes `count` between the colour changes of the trace output: 12 called before a positive
// count, the text of 7 written after it.
void WriteColouredCount(KyrOrxOutput& out, int count) {
  if (count > 0) KyrOrxOutputColor::SetTextColor(12, 0);
  out << count;
  out << KyrOrxOutputColor::SetTextColor(7, 0);
}

}  // namespace

void KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(KyrExtTopOperator*, const KyrUnicodeString&,
                                                     KyrBody*, KyrBody*, KyrOrxOutput&, double,
                                                     double) {
  KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace (the operator report form)");
}

void KyrtfoUtilDebugCheck::DetectMaxGapG0G1WithTrace(KyrBody* body, double& maxGap,
                                                     double& maxAngleFound, double gapFactor,
                                                     double maxAngle) {
  if (!body) return;
  maxGap = DetectMaxGapG0(body, true, gapFactor);
  maxAngleFound = DetectMaxAngleG1(body, true, maxAngle);
}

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

int KyrtfoUtilDebugCheck::DetectMicroFace(KyrBody*, double&, KyrOrxOutput*, double) {
  // Needs the surface limits of a face's support, which the face interface does not give yet.
  KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::DetectMicroFace");
}

void KyrtfoUtilDebugCheck::DetectBigSlope(KyrBody* body, const KyrListValKyrMathPoint& before,
                                          const KyrListValKyrMathPoint& after, KyrOrxOutput& report,
                                          double threshold) {
  if (!body) Fail(814);
  if (!body->GetFactory()) Fail(816);
  if (before.Size() != after.Size()) Fail(820);
  double maxSlope = 0.0;
  KyrListValKyrMathPoint points;
  KyrRawCollint indices;
  const int n = before.Size();
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      DetectBigSlopeForOneCouple(before, after, threshold, i, j, maxSlope, points, indices);
  const int count = points.Size();
  // The body of the collected points is made of vertices in volume, built by the body's
  // creation tools, which this layer lacks yet.
  if (count != 0) KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::DetectBigSlope");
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

void KyrtfoUtilDebugCheck::DetectBigSlopeForOneCouple(
    const KyrListValKyrMathPoint& before, const KyrListValKyrMathPoint& after, double& threshold,
    int i, int j, double& maxSlope, KyrListValKyrMathPoint& points, KyrRawCollint& indices) {
  if (i == j) return;
  const KyrMathVector a = before[j] - before[i];
  const KyrMathVector b = after[j] - after[i];
  const double d = a.Norm();
  if (d <= (d + 1.0) * RelativeEpsilon()) return;  // the two points coincide
  const double slope = (b - a).Norm() / d;
  maxSlope = std::max(maxSlope, slope);
  const bool thin = std::abs(i - j) > 1 && d < 3.0 && slope > 0.25;
  if (thin) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << " TFOCheckerBigSlope - ThinArea = " << KyrOrxOutputColor::SetTextColor(12, 0) << d
        << KyrOrxOutputColor::SetTextColor(7, 0) << "mm"
        << "\n";
  }
  if (slope <= threshold && !thin) return;
  for (int k : {i, j}) {
    if (indices.Locate(k) > 0) continue;
    points.Append(before[k]);
    points.Append(after[k]);
    indices.Append(k);
  }
}

int KyrtfoUtilDebugCheck::GetNumberOfCrackEdgesForDebug(KyrBody* body) {
  if (!body) return 0;
  // Needs the tangents of edges at a vertex and the free border edges of the tessellation
  // utilities, which are not in this layer yet.
  KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::GetNumberOfCrackEdgesForDebug");
}

double KyrtfoUtilDebugCheck::DetectMaxGapG0(KyrBody* body, bool, double) {
  if (!body || !body->GetFactory()) Fail(175);
  KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::DetectMaxGapG0");
}

double KyrtfoUtilDebugCheck::DetectMaxAngleG1(KyrBody* body, bool, double) {
  if (!body) Fail(264);
  KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::DetectMaxAngleG1");
}

void KyrtfoUtilDebugCheck::CreateRedDebugBody(KyrGeoFactory* factory,
                                              const KyrListPtrKyrCell& cells, const char* name) {
  if (cells.Size() == 0) return;
  if (!factory) Fail(__LINE__);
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

int KyrtfoUtilDebugCheck::GetNumberOfBorderEdgesForDebug(KyrBody* body, int) {
  if (!body) return 0;
  KYR_NOT_YET_BUILT("KyrtfoUtilDebugCheck::GetNumberOfBorderEdgesForDebug");
}
