#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrNotYetBuilt.h"

long KyrFilletSurfaceTypeRecognizer::RecognizeLogicalTriTangency(KyrFace*, double, int,
                                                                 KyrListPtrKyrFace[2], bool&,
                                                                 bool&, bool&, double, double&,
                                                                 KyrGMLiveFilletRadiusData&) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::RecognizeLogicalTriTangency");
}
