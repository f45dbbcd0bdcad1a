// Faces grouped by their surface, and shape questions answered by face analyzers and
// orientations.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoOrientationUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

// Groups faces lying on the same surface object and answers shape questions about bodies. Surfaces
// are compared by pointer, so two distinct surface objects with equal geometry count as different.
// FacesOf supplies the body forms of the surface queries with their faces, while the sphere and
// cylinder tests create one analyzer per face or manifold and read a result of 0 as yes. The draft
// angle test pairs faces of two bodies through a common surface and compares their orientations.
KyrListPtrKyrFace FacesOf(KyrBody* body) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrListPtrKyrFace faces;
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
  return faces;
}
}  // namespace

long KyrGMTessformUtilities::GroupFacesBySurface(const KyrListPtrKyrFace& faces,
                                                 KyrOrxHashTableWithAssoc& table) {
  // The table must start empty, because each associated value found later is cast to a face list.
  // The lists are allocated here and stay in the table, so whoever owns the table has to free
  // them.
  if (table.Size() != 0) return 0x80004005L;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrSurface* surface = face->GetSurface();
    auto* list = static_cast<KyrListPtrKyrFace*>(table.LocateAssoc(surface));
    if (!list) {
      list = new KyrListPtrKyrFace;
      table.Insert(surface, list);
    }
    list->Append(face);
  }
  return 0;
}

void KyrGMTessformUtilities::GroupFacesBySurface(const KyrListPtrKyrFace& faces,
                                                 KyrRawCollint& sizes, KyrListPtrKyrFace& out) {
  // Position g in `surfaces` matches position g in `groups`, which keeps surfaces in the order
  // first met. Faces f1, f2, f3 on surfaces S1, S2, S1 give sizes 2, 1 and faces f1, f3, f2.
  std::vector<KyrSurface*> surfaces;
  std::vector<KyrListPtrKyrFace> groups;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrSurface* surface = face->GetSurface();
    size_t g = 0;
    while (g < surfaces.size() && surfaces[g] != surface) ++g;
    if (g == surfaces.size()) {
      surfaces.push_back(surface);
      groups.emplace_back();
    }
    groups[g].Append(face);
  }
  for (const KyrListPtrKyrFace& group : groups) {
    // Both outputs are appended to, so the sizes split `out` correctly only if the two lists were
    // in step on entry.
    sizes.Append(group.Size());
    out.Append(group);
  }
}

void KyrGMTessformUtilities::GetFacesFromSurface(KyrBody* body, KyrSurface* surface,
                                                 KyrListPtrKyrFace& faces) {
  // The list is emptied before the arguments are tested, so a null body or surface gives an empty
  // result and not the old content.
  faces.RemoveAll();
  if (!surface || !body) return;
  for (KyrFace* face : FacesOf(body))
    if (face->GetSurface() == surface) faces.Append(face);
}

void KyrGMTessformUtilities::GetSurfaces(KyrBody* body, KyrListPtrKyrSurface& surfaces) {
  if (!body) return;
  GetSurfaces(FacesOf(body), surfaces);
}

void KyrGMTessformUtilities::GetSurfaces(const KyrListPtrKyrFace& faces,
                                         KyrListPtrKyrSurface& surfaces) {
  for (KyrFace* face : faces) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    // The search also covers surfaces already in the list on entry, so successive calls accumulate
    // without repeats.
    if (surface && surfaces.Locate(surface) == 0) surfaces.Append(surface);
  }
}

bool KyrGMTessformUtilities::IsSphere(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                      KyrGeoFactory* factory) {
  if (!body || !configuration || !factory) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  // A body without cells of dimension 2 is not a sphere. Coverage is not examined, so a single
  // spherical patch is enough for true.
  bool sphere = cells.Size() > 0;
  const double resolution = factory->GetResolution();
  bool first = true;
  KyrMathPoint centre;
  double radius = 0.0;
  for (int i = 1; i <= cells.Size() && sphere; ++i) {
    auto* face = dynamic_cast<KyrFace*>(cells[i]);
    if (!face) Invalid(__LINE__);
    std::unique_ptr<KyrFaceAnalyzer> analyzer(KyrCreateFaceAnalyzer(configuration, face, 1, body));
    KyrMathPoint ownCentre;
    double ownRadius = 0.0;
    if (!analyzer || analyzer->IsSpherical(ownCentre, ownRadius, nullptr, nullptr, nullptr) != 0) {
      sphere = false;
    } else if (first) {
      // The first face fixes the centre and radius for all later comparisons, so small differences
      // cannot add up from face to face.
      centre = ownCentre;
      radius = ownRadius;
      first = false;
    } else {
      sphere = KyrGMTessformMathUtilities::AreSameDouble(radius, ownRadius, nullptr, &resolution) &&
               KyrGMTessformMathUtilities::AreSamePoint(centre, ownCentre, nullptr, &resolution);
    }
  }
  return sphere;
}

bool KyrGMTessformUtilities::ContainsCylinderOrSphere(KyrLiveBody* liveBody,
                                                      KyrSoftwareConfiguration* configuration) {
  if (!liveBody || !configuration) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  liveBody->GetCellManifolds(manifolds, -1);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    std::unique_ptr<KyrFaceAnalyzer> analyzer(
        KyrCreateFaceAnalyzer(configuration, manifold, liveBody, 1));
    // One matching manifold settles the answer; a manifold for which no analyzer is created is
    // passed over.
    if (analyzer && (analyzer->IsCylindrical() == 0 || analyzer->IsSpherical() == 0)) return true;
  }
  return false;
}

bool KyrGMTessformUtilities::ChangeDraftAngleSignIfRequired(KyrBody* first, KyrBody* second,
                                                            const KyrListPtrKyrFace& firstFaces,
                                                            const KyrListPtrKyrFace& secondFaces) {
  if (!first || !second) return false;
  // Both bodies must be homogeneous and of dimension 3 before orientations against their shells
  // are compared; otherwise no change is reported.
  for (KyrBody* body : {first, second}) {
    int dimension = 0;
    unsigned char homogeneous = 0;
    body->GetCellsHighestDimension(dimension, homogeneous);
    if (dimension != 3 || !homogeneous) return false;
  }
  bool change = false;
  for (KyrFace* g : secondFaces) {
    if (change) break;
    KyrSurface* surface = g ? g->GetSurface() : nullptr;
    if (!surface) continue;
    for (KyrFace* f : firstFaces) {
      if (!f || f->GetSurface() != surface) continue;
      // Only the first face of `firstFaces` on this surface is compared, and one differing pair
      // ends the search with true. Without a common surface the answer stays false.
      change = KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(g, second) !=
               KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(f, first);
      break;
    }
  }
  return change;
}
