// The debug display of the gap computation: the edges and vertices above a tolerance, as
// coloured points in the engine's display bin 6.

#include <cstdio>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayShellGapDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdShellGapData.h"
#include "KyrSubdVertexGapData.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTopComputeGapOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr short kDisplayBin = 6;

struct Colour {
  int red, green, blue;
};

// The colour of a gap `g` by its class against the squared resolution `r2`: blue below r2/100,
// cyan up to r2, green up to 4 r2, yellow up to 100 r2, orange up to 10000 r2, red above.
Colour ColourOfGap(double g, double r2) {
  if (g < r2 / 100) return {0, 0, 15};
  if (g < r2) return {0, 15, 15};
  if (g < 4 * r2) return {0, 15, 0};
  if (g < 100 * r2) return {15, 15, 0};
  if (g < 10000 * r2) return {15, 9, 0};
  return {15, 0, 0};
}

// Shows a point at `position` in `colour` in the display bin.
void ShowPoint(KyrGeoFactory* factory, const KyrMathPoint& position, const Colour& colour) {
  KyrCartesianPoint* point = factory->CreateCartesianPoint(position);
  if (!point) KyrSubdBlockThrowInternalError(0x2000d);
  point->PutColor(colour.red, colour.green, colour.blue);
  GetVisuGarbage(kDisplayBin)->Append(point);
}

// Runs `work` with the debug events of implicitly made objects on, switched off again after.
template <class Work>
void WithDebugEvents(Work&& work) {
  KyrOrxDebug::SetEventsOnImplicit(true);
  try {
    work();
  } catch (...) {
    KyrOrxDebug::SetEventsOnImplicit(false);
    throw;
  }
  KyrOrxDebug::SetEventsOnImplicit(false);
}

}  // namespace

void KyrTopComputeGapOrx::DisplayEdgeGaps(double tolerance) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  const double r = factory->GetResolution();
  WithDebugEvents([&] {
    for (int i = 0; _GapRecords && i < _GapRecords->GetCount(); ++i) {
      KyrSubdArrayEdgeGapDataP* gaps = (*_GapRecords)[i]->GetEdgeGapData();
      for (int k = 0; gaps && k < gaps->GetCount(); ++k) {
        KyrSubdEdgeGapData* gap = (*gaps)[k];
        KyrVqEdge* edge = gap && gap->GetCell() ? gap->GetCell()->CastToEdge() : nullptr;
        if (!edge || gap->GetGap() <= tolerance) continue;
        KyrMathPoint middle(0, 0, 0);
        edge->EstimateCenter(middle);
        ShowPoint(factory, middle, ColourOfGap(gap->GetGap(), r * r));
      }
    }
  });
}

void KyrTopComputeGapOrx::DisplayVertexGaps(double tolerance) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  const double r = factory->GetResolution();
  WithDebugEvents([&] {
    for (int i = 0; _GapRecords && i < _GapRecords->GetCount(); ++i) {
      KyrSubdArrayVertexGapDataP* gaps = (*_GapRecords)[i]->GetVertexGapData();
      for (int k = 0; gaps && k < gaps->GetCount(); ++k) {
        KyrSubdVertexGapData* gap = (*gaps)[k];
        KyrVqVertex* vertex = gap ? gap->GetVertex() : nullptr;
        if (!vertex || gap->GetGap() <= tolerance) continue;
        KyrMathPoint position(0, 0, 0);
        vertex->EstimateCenter(position);
        ShowPoint(factory, position, ColourOfGap(gap->GetGap(), r * r));
        char text[64];
        std::snprintf(text, sizeof text, "%g", gap->GetGap());
        KyrOrxOutput::GetOut() << "vertexgap=" << text << "\n";
      }
    }
  });
}
