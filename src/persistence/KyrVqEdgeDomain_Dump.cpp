// The dump of an edge domain: location, a loop's sense and cached box, the uses, then the
// domain's common dump.
//
// Texts (one item a line):
//   the location name ("Inner", "Neutral", "Outer", "Full", "In 3D", "In 2D", else "Unknown")
//   loop: [" Inverse"] " Trigonometric Sense"
//   loop on a surface that is neither a plane nor an elementary surface:
//     " Box UV  : [ lowU , highU ] x [ lowV , highV ]" and the 3D box
//     ("Box XYZ :  Volume = " with its X, Y, Z lines, or " Box XYZ :  Empty"), or
//     " not computed Box UV or XYZ"
//   "Compact" | "TWO KyrSubdEdgeCurves (because loop is full)" | "KyrSubdEdgeCurve",
//     " Memory Representation of " N " Edges "
//   per use: " [ " i " ] " (" + " | " - " | " ? ") " Edge_" tag, for a loop " PCurve_" tag and
//     "  UV   [ u , v ]  ->   [ u , v ] " (the use's first and last point on its p-curve)
// Values of boxes and parameters are written with 15 significant digits; box extents within the
// factory's resolution show as 0, others rounded to a multiple of it. The brief mode leaves out
// the box values, the representation line and the (u, v) of the uses.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrDumpLocation.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"

namespace {

/// Writes `value` with 15 significant digits.
void Precise(KyrOrxOutput& out, double value) { out.Printf("%.15g", value); }

/// An extent as the dump shows it: 0 within the resolution, else rounded to a multiple of it.
double Rounded(double extent, double resolution) {
  if (resolution <= 0.0) return extent;
  if (extent <= resolution) return 0.0;
  return std::round(extent / resolution) * resolution;
}

/// One use as the dump shows it.
struct DumpUse {
  KyrEdge* edge = nullptr;
  KyrPCurve* pcurve = nullptr;
  int orientation = 1;
};

/// Writes "  [ u , v ] " of the point `point` on `pcurve` (nothing when the point is not on it).
void WriteUV(KyrOrxOutput& out, const KyrPointOnEdgeCurve* point, const KyrPCurve* pcurve) {
  KyrCrvParam param;
  if (!point || !pcurve || !point->GetParam(pcurve, param)) {
    out << "  [ ? ] ";
    return;
  }
  const KyrSurParam uv = pcurve->EvalParam(param);
  out << "  [ ";
  Precise(out, uv.GetU());
  out << " , ";
  Precise(out, uv.GetV());
  out << " ] ";
}

}  // namespace

void KyrVqEdgeDomain::Dump(KyrOrxOutput& out) const {
  auto* self = const_cast<KyrVqEdgeDomain*>(this);
  const bool reduced = out.IsBrief();
  const bool loop = IsLoopKind();
  const bool full = IsFullLoop();
  KyrDumpLocation(out, GetLocation()) << "\n";

  if (loop) {
    if (IsReversedInFace() && !full) out << " Inverse";
    out << " Trigonometric Sense"
        << "\n";
    KyrSurface* surface = nullptr;
    if (KyrSubdBoundingFace* face = self->RetrieveFace()) surface = face->GetSupportSurface();
    if (!surface && IsCompactFirstEdge()) {
      if (KyrPCurve* first = GetFirstPCurve()) surface = first->GetSurface();
    } else if (!surface && GetFirstEdgeNoExpand()) {
      surface = GetFirstEdgeNoExpand()->ReturnSurface();
    }
    if (surface && !surface->IsATypeOf(KyrGeometricTypes::kPlane) &&
        !surface->IsATypeOf(0x6050004)) {
      KyrSurLimits limits;
      KyrSurface* boxSurface = nullptr;
      int mode = 0;
      KyrMathBox box;
      if (static_cast<KyrVqLoop*>(self)->HasStreamableBox(limits, boxSurface, mode, box)) {
        if (!reduced) {
          double lowU = 0, lowV = 0, highU = 0, highV = 0;
          limits.GetExtremities(lowU, lowV, highU, highV);
          out << " Box UV  : [ ";
          Precise(out, lowU);
          out << " , ";
          Precise(out, highU);
          out << " ] x [ ";
          Precise(out, lowV);
          out << " , ";
          Precise(out, highV);
          out << " ]"
              << "\n";
          if (box.IsEmpty()) {
            out << " Box XYZ :  Empty"
                << "\n";
          } else {
            const KyrMathPoint& low = box.GetLow();
            const KyrMathPoint& high = box.GetHigh();
            const double resolution = GetFactory() ? GetFactory()->GetResolution() : 0.0;
            const double extents[3] = {high.GetX() - low.GetX(), high.GetY() - low.GetY(),
                                       high.GetZ() - low.GetZ()};
            out << " Box XYZ :  Volume = ";
            Precise(out, extents[0] * extents[1] * extents[2]);
            out << "\n";
            const char* axes[3] = {"    X = [ ", "    Y = [ ", "    Z = [ "};
            const char* names[3] = {" ]  Depth = ", " ]  Width = ", " ]  Height = "};
            const double lows[3] = {low.GetX(), low.GetY(), low.GetZ()};
            const double highs[3] = {high.GetX(), high.GetY(), high.GetZ()};
            for (int i = 0; i < 3; ++i) {
              out << axes[i];
              Precise(out, lows[i]);
              out << " , ";
              Precise(out, highs[i]);
              out << names[i];
              Precise(out, Rounded(extents[i], resolution));
              out << "\n";
            }
          }
          // The incremental-stream debug mode 2 shows the limits as the compact stream writes
          // them; this platform's limits are single-patch, so their patch numbers are 0.
          if (KyrTopRunSequenceServices::Get().GetIncrementalStreamMode() == 2) {
            out << "SurLimit of Box : "
                << "\n";
            const char* const labels[8] = {"StartParamU = ", "StartParamV = ", "EndParamU = ",
                                           "EndParamV = ",   "StartPatchU = ", "StartPatchV = ",
                                           "EndPatchU = ",   "EndPatchV = "};
            const double values[8] = {lowU, lowV, highU, highV, 0, 0, 0, 0};
            for (int i = 0; i < 8; ++i) {
              out << labels[i];
              Precise(out, values[i]);
              out << "\n";
            }
          }
        }
      } else {
        out << " not computed Box UV or XYZ"
            << "\n";
      }
    }
  }

  // The uses, from either representation.
  std::vector<DumpUse> uses;
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    const unsigned count = GetCompactCount(block);
    for (unsigned i = 0; i < count; ++i) {
      const auto slot = reinterpret_cast<uintptr_t>(block[1 + i]);
      DumpUse use;
      use.edge = reinterpret_cast<KyrEdge*>(slot & ~kCompactFlagMask);
      use.orientation = (slot & kCompactOriVsEdgeBit) ? -1 : 1;
      if (loop) use.pcurve = static_cast<KyrPCurve*>(block[count + 1 + i]);
      uses.push_back(use);
    }
  } else if (KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand()) {
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      DumpUse use;
      KyrVqEdge* model = edge->GetVqEdge();
      use.edge = model ? static_cast<KyrEdge*>(model->GetInterface()) : nullptr;
      use.orientation = edge->GetOriVsClass();
      if (loop) use.pcurve = edge->ReturnPCurve();
      uses.push_back(use);
      edge = GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }

  if (!reduced) {
    if (IsCompactFirstEdge())
      out << "Compact";
    else if (full)
      out << "TWO KyrSubdEdgeCurves (because loop is full)";
    else
      out << "KyrSubdEdgeCurve";
    out << " Memory Representation of " << self->GetNbCellUses() << " Edges "
        << "\n";
  }
  int index = 0;
  for (const DumpUse& use : uses) {
    out << " [ " << ++index << " ] ";
    out << (use.orientation == 1 ? " + " : (use.orientation == -1 ? " - " : " ? "));
    KyrVqEdge* model = use.edge ? KyrOrxTopologyImpl::GetImplementVqEdge(use.edge) : nullptr;
    out << " Edge_" << (model ? model->GetTag() : 0);
    if (loop) {
      out << " PCurve_" << (use.pcurve ? use.pcurve->GetTag() : 0);
      if (!reduced && model) {
        KyrPointOnEdgeCurve* start = nullptr;
        KyrPointOnEdgeCurve* end = nullptr;
        model->GetVerticesPointsOnEdgeCurve(&start, &end);
        if (use.orientation == -1) std::swap(start, end);
        out << "  UV ";
        WriteUV(out, start, use.pcurve);
        out << " -> ";
        WriteUV(out, end, use.pcurve);
      }
    }
    out << "\n";
  }
  KyrVqDomain::Dump(out);
}
