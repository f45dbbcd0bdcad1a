// Boxes of faces and cells, and the faces that boxes meet.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

// This overload starts from a body and the one below from a table of faces; both take the box by
// constant reference and have a face table as output.
void KyrGMTessformUtilities::GetImpactedByBBFaceHT(KyrBody* body, const KyrMathBox& box,
                                                   KyrFaceHashTable& out) {
  (void)body;
  (void)box;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetImpactedByBBFaceHT");
}

void KyrGMTessformUtilities::GetImpactedByBBFaceHT(const KyrFaceHashTable& faces,
                                                   const KyrMathBox& box, KyrFaceHashTable& out) {
  (void)faces;
  (void)box;
  (void)out;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetImpactedByBBFaceHT");
}

void KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(KyrBody* body, KyrGeoFactory* factory,
                                                           const KyrMathOBBCloud& cloud,
                                                           KyrListPtrKyrFace& out) {
  (void)body;
  (void)factory;
  (void)cloud;
  (void)out;
  // No argument is read before this point, so `out` still holds the caller's entries.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList");
}

void KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(const KyrCellHashTable& cells,
                                                       KyrMathOBBCloud& cloud) {
  (void)cells;
  (void)cloud;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ComputeOBBCloudFromCellHT");
}

void KyrGMTessformUtilities::GetPlaneLimits(KyrGeoFactory* factory, const KyrMathPlane& plane,
                                            const KyrMathBox& box, KyrMathPoint& first,
                                            KyrMathPoint& second) {
  (void)factory;
  (void)plane;
  (void)box;
  (void)first;
  (void)second;
  // Both points are output references, and neither is assigned on the way here.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetPlaneLimits");
}

void KyrGMTessformUtilities::GetVertex2DBoundingBox(KyrFace* face, KyrVertex* vertex,
                                                    KyrSurLimits& limits) {
  (void)face;
  (void)vertex;
  (void)limits;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetVertex2DBoundingBox");
}

// The two CreateBox overloads differ only in the type of the box, so the static type of the second
// argument decides which one is called. Neither returns a value.
void KyrGMTessformUtilities::CreateBox(KyrGeoFactory* factory, const KyrMathAdvancedBox& box,
                                       KyrtfoDataCache* cache, double red, double green,
                                       double blue) {
  (void)factory;
  (void)box;
  (void)cache;
  (void)red;
  (void)green;
  (void)blue;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateBox");
}

void KyrGMTessformUtilities::CreateBox(KyrGeoFactory* factory, const KyrMathOBB& box,
                                       KyrtfoDataCache* cache, double red, double green,
                                       double blue) {
  (void)factory;
  (void)box;
  (void)cache;
  (void)red;
  (void)green;
  (void)blue;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateBox");
}
