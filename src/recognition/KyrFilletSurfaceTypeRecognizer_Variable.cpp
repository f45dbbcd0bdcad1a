#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrNotYetBuilt.h"

long KyrFilletSurfaceTypeRecognizer::AnalyzeVariableRadius(KyrFace*, KyrFilletSurface*,
                                                           KyrOffsetSurface*, KyrListPtrKyrFace[2],
                                                           double, int,
                                                           KyrGMLiveFilletRadiusData&, KyrCurve*&,
                                                           double&) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::AnalyzeVariableRadius");
}
