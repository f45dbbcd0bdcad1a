// The debug display of a touch-down distance: a point at the middle of the edge carrying the
// distance found for it, or "KO" when the touch-down failed.

#include <cstdio>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebugUI.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrVqEdge.h"

void KyrSubdBoundingEdge::VisuTouchDownInfo(double distance) {
  KyrVqEdge* model = GetVqEdge();
  char buffer[64];
  std::string label = "E[";
  std::snprintf(buffer, sizeof buffer, "%d", model ? model->GetTag() : 0);
  label += buffer;
  label += "]=";
  const bool failed = distance == -1.0;
  if (failed) {
    label += "KO";
  } else {
    std::snprintf(buffer, sizeof buffer, "%e", distance);
    label += buffer;
    label += " mm";
  }
  KyrMathPoint middle;
  EvaluateGeometricalMiddle(0.5, middle);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCartesianPoint* point = factory->CreateCartesianPoint(middle);
  if (!point) KyrSubdBlockThrowInternalError(0x2000d);
  const int green = failed ? 0 : 15;
  const int blue = failed ? 0 : 15;
  point->PutColor(15, green, blue);
  GetVisuGarbage(5)->Append(point);
  KyrOrxDebugUI::AddText("BOO", point, label.c_str(), middle, 15, green, blue, 1, 111);
}
