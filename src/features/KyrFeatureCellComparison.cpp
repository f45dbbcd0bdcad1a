/*
 * Decides whether faces, face lists and cell-manifold lists coincide by geometry and not by
 * identity. Each face is reduced to one sample point, and CompareCells accepts a pair when the
 * points agree or when the first point lies on the second face's bounded surface. Both list
 * comparisons pass that test to KyrMatchLists as a predicate, along with a writer for the mismatch
 * trace; manifolds are first expanded into their faces. The test is directional, because tolerance
 * and sample point come from the first cell, so swapping arguments can change the answer.
 */
#include "KyrFeatureCellComparison.h"

#include <vector>

#include "KyrCell.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureImages.h"
#include "KyrGeoFactory.h"
#include "KyrMatchLists.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "live/KyrCellManifold.h"

namespace KyrFeatureCellComparison {

namespace {

void WriteFaces(KyrOrxOutput& out, const char* title, const KyrListPtrKyrFace& faces) {
  out << title;
  for (KyrFace* face : faces) out << KyrFeatureImages::TagOf(face) << " ";
  out << "\n";
}

void WriteManifolds(KyrOrxOutput& out, const char* title,
                    const KyrListPtrKyrCellManifold& manifolds) {
  out << title;
  for (KyrCellManifold* manifold : manifolds) {
    out << KyrFeatureImages::TagOf(manifold) << " (Faces:";
    // FacesOf works on a list, so the manifold is wrapped in one of its own; this keeps its faces
    // apart from those of its neighbours in the trace.
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    KyrListPtrKyrFace faces;
    if (manifold) KyrFeatureImages::FacesOf(one, faces);
    for (KyrFace* face : faces) out << KyrFeatureImages::TagOf(face) << " ";
    out << ")  ";
  }
  out << "\n";
}

KyrListPtrKyrFace FacesOfOne(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(one, faces);
  return faces;
}
}  // namespace

KyrGeoFactory* FactoryOf(KyrCell* cell) {
  // The cast goes across from the cell to its object interface and gives null for a null cell,
  // which then falls through to a null factory.
  auto* face = dynamic_cast<KyrIOrxObject*>(cell);
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
}

short CompareCells(KyrCell* first, KyrCell* second, KyrSoftwareConfiguration* configuration) {
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrGeoFactory* factory = FactoryOf(first);
  const double t = (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  // A cell that is not a face becomes null here, MidPoint then fails, and the answer is 0.
  auto* a = dynamic_cast<KyrFace*>(first);
  auto* b = dynamic_cast<KyrFace*>(second);
  KyrMathPoint pa, pb;
  const bool okA = MidPoint(a, pa);
  const bool okB = MidPoint(b, pb);
  if (!okA || !okB) {
    // A cell without surface cannot be compared geometrically.
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // With t = 0.001, middles 0.0005 apart answer 1 at once. Middles 0.4 apart go on to the distance
  // test, which can still accept a small first face lying on a larger second one.
  if (pa.DistanceTo(pb) <= t) return 1;
  return IsNearFace(factory, configuration, pa, b, t);
}

bool MidPoint(KyrFace* face, KyrMathPoint& point) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  const bool ok = surface && limits;
  // For limits of 0 to 10 and 2 to 4, the point is evaluated at (5, 3). The middle of a bounding
  // box can fall in a hole or outside the trimmed face; it is a sample of the surface, not a point
  // sure to be on the face.
  point = ok ? surface->EvalPoint(limits->GetParamAt(0.5, 0.5)) : KyrMathPoint();
  return ok;
}

// `face` must have a surface and limits, as both are used untested; CompareCells ensures this by
// calling MidPoint on it first.
short IsNearFace(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                 const KyrMathPoint& point, KyrFace* face, double tolerance) {
  double d = 0.0;
  KyrDistanceMinPtSur* distance = nullptr;
  try {
    distance = KyrCreateDistanceMin(factory, configuration, point, face->GetSurface(), 1, 1);
    // The limits must be set before the run, or the distance would be taken to the surface beyond
    // the face's box.
    distance->SetLimits(*face->Get2DBoundingBox());
    distance->Run();
    d = distance->GetDistance();
  } catch (KyrError& error) {
    // This error passes on to the caller, so a missing operation is not mistaken for a comparison
    // result.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    d = 0.0;
  }
  // The pointer is still null when the creation itself threw.
  if (distance) distance->Remove();
  return d <= tolerance ? 1 : 0;
}

bool CompareFaceLists(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second, bool trace,
                      KyrSoftwareConfiguration* configuration) {
  return KyrMatchLists(
      first, second,
      [&](KyrFace* f, KyrFace* g) { return f && CompareCells(f, g, configuration) == 1; }, trace,
      [&](KyrOrxOutput& out) {
        // The null test makes an empty entry of `first` match nothing without CompareCells
        // reporting it.
        WriteFaces(out, "Facelist #1: ", first);
        WriteFaces(out, "Facelist #2: ", second);
      },
      __FILE__, __LINE__);
}

bool CompareCMList(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second,
                   KyrSoftwareConfiguration* configuration) {
  // m matches n when it has as many faces and each face of n matches one of its faces.
  const auto same = [&](KyrCellManifold* m, KyrCellManifold* n) {
    const KyrListPtrKyrFace g = FacesOfOne(n);
    const KyrListPtrKyrFace f = m ? FacesOfOne(m) : KyrListPtrKyrFace();
    // Equal counts are required before any geometry is computed: 3 faces against 2 fail here.
    if (f.Size() != g.Size()) return false;
    // Holds the faces of n still unmatched; the manifolds match once it is empty. The faces of m
    // are not used up, so one of them may match several faces of n.
    std::vector<KyrFace*> faces(g.begin(), g.end());
    for (KyrFace* gFace : g) {
      for (KyrFace* fFace : f) {
        if (!fFace) {
          KyrOrxnull(__FILE__, __LINE__);
          return false;
        }
        if (CompareCells(gFace, fFace, configuration) == 1) {
          // Removes every occurrence of the face, so one listed twice is settled by a single
          // match.
          for (auto it = faces.begin(); it != faces.end();)
            it = (*it == gFace) ? faces.erase(it) : it + 1;
          break;
        }
      }
    }
    return faces.empty();
  };
  return KyrMatchLists(
      first, second, same, true,
      [&](KyrOrxOutput& out) {
        WriteManifolds(out, "ListPOfKyrCellManifold #1: ", first);
        WriteManifolds(out, "ListPOfKyrCellManifold #2: ", second);
      },
      __FILE__, __LINE__);
}

}  // namespace KyrFeatureCellComparison
