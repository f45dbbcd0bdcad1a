// The correction of an extrusion's support, clog or exit list when the faces next to the
// extrusion are a decoration (a countersink cone, a torus, a chamfer or a fillet around it):
// those faces move to the decoration and the faces beyond them become the list.

#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The list utilities take lists of cell manifolds, so the single manifold is wrapped in a
// one-element list first.
KyrListPtrKyrFace FacesOf(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(one, faces);
  return faces;
}

// A null vertex, or one without a point, gives a default-constructed position, so callers can
// subtract positions without testing for null.
KyrMathPoint PositionOf(KyrVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint();
}

// Locate answers 0 for an absent face, since list positions count from 1; null entries of `first`
// are skipped and never count as shared.
bool Shares(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  for (KyrFace* face : first)
    if (face && second.Locate(face) != 0) return true;
  return false;
}

// Whether a fillet's supports (when the analyzer gives them) lean on the extruded faces.
bool FilletLeansOn(KyrFaceAnalyzerImpl& analyzer, const KyrListPtrKyrFace& extruded, bool& known) {
  double radius = 0.0;
  KyrListPtrKyrFace supports[2];
  // Status 0 means yes for the analyzer's Is... queries. When it is not 0, `known` is false and so
  // is the result, so a caller that must tell "does not lean" from "could not be determined" has
  // to read `known` as well.
  known = analyzer.IsAFillet(radius, supports) == 0;
  return known && (Shares(supports[0], extruded) || Shares(supports[1], extruded));
}

}  // namespace

// Several faces can belong to one cell manifold, which would then be listed repeatedly; the
// duplicates are removed so that each manifold is judged once.
KyrListPtrKyrCellManifold KyrExtrusionManifoldCreatorBase::DistinctCellManifolds(
    const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody) {
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, manifolds);
  KyrGMTessformUtilities::RemoveCMDuplicates(manifolds);
  return manifolds;
}

// Both lists change together at the very end of either branch. Every earlier return leaves
// `decoration` and `main` as they came in, so a refusal at any step needs no undoing.
void KyrExtrusionManifoldCreatorBase::UpdateFacesWhenDecoHasNonPlanarSupports(
    KyrBody* body, KyrListPtrKyrFace& decoration, KyrListPtrKyrFace& main,
    const KyrListPtrKyrFace& extruded) {
  // Only a list without decoration is corrected: faces already sorted into `decoration` would
  // otherwise be overwritten by the final assignment.
  if (main.Size() == 0 || decoration.Size() != 0) return;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!live || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = configuration->GetOrxLevel("");
  KyrListPtrKyrCellManifold extrudedManifolds = DistinctCellManifolds(extruded, live);
  KyrListPtrKyrCellManifold mainManifolds = DistinctCellManifolds(main, live);
  if (extrudedManifolds.Size() == 0 || mainManifolds.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The first extruded manifold stands for the whole extrusion: concentricity, shared vertices and
  // axis angles below are all measured against it.
  KyrCellManifold* referenceManifold = extrudedManifolds[1];
  KyrFaceAnalyzerImpl reference(configuration, referenceManifold, live, 0);
  const KyrListPtrKyrFace referenceFaces = FacesOf(referenceManifold);

  // The vertex test of a cone about the extrusion: true when the cone opens away from the
  // extrusion (or, closing towards it, when the faces met across concave edges of the extruded
  // faces are main faces); `tested` is false when the cone shares no vertex with the reference
  // or the reference has no other vertex.
  auto coneMoves = [&](KyrFaceAnalyzerImpl& cone, KyrCellManifold* manifold, bool& tested) {
    tested = false;
    KyrListPtrKyrVertex own, ofReference, common, other;
    KyrGMTessformUtilities::GetVerticesFromFaces(FacesOf(manifold), own);
    KyrGMTessformUtilities::GetVerticesFromFaces(referenceFaces, ofReference);
    // The vertices of the reference are split into those it shares with the cone and those at
    // which the cone is absent; one of each is needed to give a direction.
    for (KyrVertex* vertex : ofReference) (own.Locate(vertex) != 0 ? common : other).Append(vertex);
    if (common.Size() == 0 || other.Size() == 0) return false;
    tested = true;
    KyrMathPoint apex;
    KyrMathVector axis;
    if (cone.IsConical(apex, axis, nullptr, nullptr) != 0) return false;
    // This vector runs from a vertex away from the cone to one on it. With the shared vertex at z
    // = 10, the other at z = 0 and an axis of (0,0,1), the product is 10 and the cone moves; with
    // the axis (0,0,-1) it is -10 and the concave neighbours decide. A product of exactly 0 moves
    // the cone.
    const KyrMathVector along = PositionOf(common[1]) - PositionOf(other[1]);
    if (along.Dot(axis) >= 0.0) return true;
    KyrGMTessformUtilities utilities(configuration);
    KyrListPtrKyrFace concave;
    utilities.GetConnectedFacesProvidedConvexity(extruded, *body, -1, concave);
    return Shares(concave, main);
  };

  // Whether the faces beyond the decoration continue the extrusion's cylinder.
  auto continuesCylinder = [&](const KyrListPtrKyrFace& faces, bool firstOnly, bool byAxisAngle) {
    KyrListPtrKyrCellManifold manifolds = DistinctCellManifolds(faces, live);
    KyrMathPoint point;
    KyrMathVector referenceAxis;
    double radius = 0.0;
    const bool referenceCylinder = reference.IsCylindrical(point, referenceAxis, radius, nullptr,
                                                           nullptr, nullptr, nullptr) == 0;
    // The fallback used without a factory is in radians, about half a degree.
    const double tolerance =
        GetFactory() ? GetFactory()->GetTolerance().GetAngleTolerance() : 0.0087266463;
    for (int i = 1; i <= manifolds.Size(); ++i) {
      KyrFaceAnalyzerImpl analyzer(configuration, manifolds[i], live, 1);
      if (byAxisAngle) {
        KyrMathVector axis;
        if (referenceCylinder &&
            analyzer.IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) == 0) {
          const double norms = axis.Norm() * referenceAxis.Norm();
          if (norms > 0.0) {
            // Rounding can push the quotient slightly beyond 1 or -1, where acos gives NaN and
            // both comparisons below would fail for parallel axes; hence the clamp.
            const double cosine = std::fmax(-1.0, std::fmin(1.0, axis.Dot(referenceAxis) / norms));
            const double angle = std::acos(cosine);
            // Opposite axes count as parallel: (0,0,1) and (0,0,-2) give -2 / 2 = -1, an angle of
            // pi, and so true. Only directions are compared here, so parallel cylinders with
            // offset axes match too, unlike in the concentric test below.
            if (angle <= tolerance || angle >= kPi - tolerance) return true;
          }
        }
      } else if (analyzer.IsCylindrical() == 0 && analyzer.IsConcentric(&reference) == 0) {
        return true;
      }
      if (firstOnly) break;
    }
    return false;
  };
  auto beyondOf = [&](const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& kept,
                      const KyrListPtrKyrFace& excluded) {
    KyrListPtrKyrFace around, beyond;
    KyrGMTessformUtilities::GetAdjacentFaces(faces, *body, around);
    // The kept faces come after the neighbours, and the loop drops repeats, nulls, extruded faces
    // and excluded ones. The order matters to a caller that examines only the first manifold of
    // the result.
    around.Append(kept);
    for (KyrFace* face : around)
      if (face && beyond.Locate(face) == 0 && extruded.Locate(face) == 0 &&
          excluded.Locate(face) == 0)
        beyond.Append(face);
    return beyond;
  };

  if (level >= KyrOrxVersionLevel_DftrSupport1) {
    // Each main cell manifold on its own.
    KyrListPtrKyrFace remaining(main), moved;
    for (KyrCellManifold* manifold : mainManifolds) {
      KyrFaceAnalyzerImpl analyzer(configuration, manifold, live, 1);
      const bool conical = analyzer.IsConical() == 0;
      const bool toric = analyzer.IsToric() == 0;
      const bool chamfer = analyzer.IsAChamfer() == 0;
      const bool fillet = analyzer.IsAFillet() == 0;
      if (!conical && !toric && !chamfer && !fillet) continue;
      bool moves = false;
      if (conical) {
        if (analyzer.IsConcentric(&reference) != 0) continue;
        bool tested = false;
        // `tested` is not read here: a cone without usable vertices gives false and stays in
        // `main`, whereas the older levels let it pass.
        moves = coneMoves(analyzer, manifold, tested);
      } else if (analyzer.IsCylindrical() != 0) {
        if (!fillet) {
          moves = true;
        } else {
          bool smoothlyNext = true;
          if (level >= KyrOrxVersionLevel_HoleRecognition_FilletSupports) {
            KyrListPtrKyrFace smooth;
            KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration, extruded, *body, smooth,
                                                           nullptr, nullptr);
            smoothlyNext = Shares(smooth, FacesOf(manifold));
          }
          bool known = false;
          moves = smoothlyNext && FilletLeansOn(analyzer, extruded, known);
        }
      }
      if (!moves) continue;
      for (KyrFace* face : FacesOf(manifold)) {
        // A manifold may have faces outside `main`; those are not moved.
        if (main.Locate(face) == 0) continue;
        remaining.RemoveValue(face);
        if (moved.Locate(face) == 0) moved.Append(face);
      }
    }
    if (moved.Size() == 0) return;
    // For example, if `main` holds a cone A and a plane B, and A moves, with neighbours E
    // (extruded), B and C, the result is B and C: E and A are left out, and B is not repeated.
    KyrListPtrKyrFace beyond = beyondOf(moved, remaining, moved);
    // Without faces beyond, the move would leave `main` empty, so it is given up.
    if (beyond.Size() == 0) return;
    bool refused = false;
    // The level selects how strict the refusal is: first manifold only, then every manifold, both
    // by concentricity, and finally every manifold by axis angle.
    if (level < KyrOrxVersionLevel_HoleRecog_InteractingHoles)
      refused = continuesCylinder(beyond, true, false);
    else if (level < KyrOrxVersionLevel_HoleRecog_04_NonConcentricHolesEnd)
      refused = continuesCylinder(beyond, false, false);
    else
      refused = continuesCylinder(beyond, false, true);
    if (refused) return;
    decoration = moved;
    main = beyond;
    return;
  }

  // Older levels judge the whole main list.
  for (KyrCellManifold* manifold : mainManifolds) {
    KyrFaceAnalyzerImpl analyzer(configuration, manifold, live, 1);
    const bool conical = analyzer.IsConical() == 0;
    const bool toric = analyzer.IsToric() == 0;
    const bool chamfer = analyzer.IsAChamfer() == 0;
    const bool fillet = analyzer.IsAFillet() == 0;
    // One manifold that fails any test in this loop ends the correction, because here `main` moves
    // as a whole or not at all.
    if (!conical && !toric && !chamfer && !fillet) return;
    if (analyzer.IsCylindrical() == 0) return;
    if (conical) {
      if (analyzer.IsConcentric(&reference) != 0) return;
      bool tested = false;
      const bool moves = coneMoves(analyzer, manifold, tested);
      if (tested && !moves) return;
    }
    if (fillet) {
      bool known = false;
      // The call must stay left of `&&`, since it sets `known`. A fillet whose supports cannot be
      // determined passes.
      if (!FilletLeansOn(analyzer, extruded, known) && known) return;
    }
  }
  KyrListPtrKyrFace beyond = beyondOf(main, KyrListPtrKyrFace(), main);
  if (beyond.Size() == 0) return;
  if (continuesCylinder(beyond, level < KyrOrxVersionLevel_HoleRecog_InteractingHoles, false))
    return;
  // `main` has to be saved into `decoration` before the next line replaces it.
  decoration = main;
  main = beyond;
}
