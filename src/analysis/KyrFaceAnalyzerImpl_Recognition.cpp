// Surface recognition from the geometry of a face: the platform's recognizer run on the face's
// surface and border p-curves, in canonical mode (plane, sphere, cylinder, cone, torus) or in
// fillet mode.

#include <memory>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMathAxis.h"
#include "KyrMathPlane.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "TopologicalBasic.h"

namespace {
// Serves to complement and to fold angles: a cone's half angle of 30 degrees from the axis becomes
// 90 - 30 = 60 from the base plane.
constexpr double kHalfPi = 1.57079632679489661923;
}  // namespace

// Mode 0 looks for a canonical surface and any other mode for a fillet. Both share the
// preparation: tolerances, limits and one p-curve per border are collected, then handed to a
// recognizer. Without a face, factory or surface nothing is changed.
void KyrFaceAnalyzerImpl::SetDataFromGeometry(KyrFace* face, unsigned char mode) {
  if (!face) return;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return;
  const KyrTolerance& tolerance = factory->GetTolerance();
  // A tolerance of 0 means none was set. With a resolution of 0.001, the length tolerance then
  // becomes 0.01.
  const double length =
      linearTolerance_ != 0.0 ? linearTolerance_ : 10.0 * tolerance.GetResolution();
  const double angle = angularTolerance_ != 0.0 ? angularTolerance_ : tolerance.GetAngleTolerance();
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* faceLimits = face->Get2DBoundingBox();
  if (!surface) return;
  KyrSurLimits surfaceLimits;
  if (faceLimits)
    surfaceLimits = *faceLimits;
  else
    surface->GetLimits(surfaceLimits);

  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  const int count = borders.Size();
  // Slot i - 1 belongs to border i throughout. A border without a usable p-curve keeps a null slot
  // instead of being left out, otherwise the border types and the indices used later would point
  // at the wrong edges.
  std::vector<KyrPCurve*> pcurves(static_cast<size_t>(count), nullptr);
  std::vector<KyrCrvLimits> limits(static_cast<size_t>(count));
  const bool throughEdgeCurve =
      Level("KyrFaceAnalyzerImpl::SetDataFromGeometry") >= KyrOrxVersionLevel_FaceAnalyzer_Perfo;
  for (int i = 1; i <= count; ++i) {
    KyrEdge* edge = borders[i];
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vq) continue;
    KyrCrvParam start, end;
    KyrPCurve* pcurve = nullptr;
    if (!throughEdgeCurve) {
      pcurve = vq->GetGeometryOnFace(face, 2, nullptr, &start, &end);
    } else {
      short orientation = 1;
      pcurve = vq->GetGeometryOnSurface(surface, &orientation);
      KyrPointOnEdgeCurve* first = nullptr;
      KyrPointOnEdgeCurve* last = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&first, &last);
      // Both end points must give a parameter on this p-curve. If either fails, the curve is
      // dropped, since its limits would be only half known.
      if (pcurve && first && last && first->GetParam(pcurve, start) &&
          last->GetParam(pcurve, end)) {
        // An orientation of -1 means that the p-curve runs against the edge, so the ends change
        // places: 8 and 2 become 2 and 8.
        if (orientation == -1) std::swap(start, end);
      } else {
        pcurve = nullptr;
      }
    }
    if (!pcurve) continue;
    pcurves[static_cast<size_t>(i - 1)] = pcurve;
    limits[static_cast<size_t>(i - 1)] = KyrCrvLimits(start, end);
  }

  KyrSurfaceRecognizer* recognizer =
      CreateSurfaceRecognizer(factory, configuration_, surface, count, pcurves.data(),
                              limits.data(), surfaceLimits, length, angle);
  // The recognizer is handed over before the null test, so a failed creation is passed on too.
  SetSurfaceRecognizer(recognizer);
  if (!recognizer) return;

  if (mode == 0) {
    recognizer->SetCanonicDetection();
    recognizer->Run();
    const int type = recognizer->GetSurfaceType();
    // Only the kinds that were not found are set to 0 here; the one found is left to its own datum
    // setter. The fillet, chamfer and tabulated answers are not touched in this mode.
    const auto setOthers = [this](std::initializer_list<Kind> kinds) {
      for (Kind kind : kinds) results_[kind] = 0;
    };
    if (type == 1) {
      KyrMathPlane plane;
      recognizer->GetPlane(plane);
      const KyrMathVector first = plane.GetFirstDirection().GetVector();
      const KyrMathVector second = plane.GetSecondDirection().GetVector();
      SetPlanarDatum(plane.GetOrigin(), plane.GetNormal().GetVector(), &first, &second);
      setOthers({kCylindrical, kSpherical, kConical, kToric});
    } else if (type >= 2 && type <= 5) {
      // Sphere (2), cylinder (3), cone (4) and torus (5) all come with an axis system, so it is
      // read once for the four of them.
      KyrMathAxis axis;
      recognizer->GetAxis(axis);
      const KyrMathVector first = axis.GetFirstDirection().GetVector();
      const KyrMathVector second = axis.GetSecondDirection().GetVector();
      const KyrMathVector third = axis.GetThirdDirection().GetVector();
      if (type == 3) {
        SetCylindricalDatum(axis.GetOrigin(), third, recognizer->GetRadius(), &first, &second);
        setOthers({kPlanar, kSpherical, kConical, kToric});
      } else if (type == 4) {
        // The recognizer's half angle is read from the axis, the analyser's from the base plane.
        SetConicalDatum(axis.GetOrigin(), third, kHalfPi - recognizer->GetHalfAngle(),
                        &first, &second);
        setOthers({kPlanar, kCylindrical, kSpherical, kToric});
      } else if (type == 2) {
        SetSphericalDatum(axis.GetOrigin(), recognizer->GetRadius(), &first, &second, &third);
        setOthers({kPlanar, kCylindrical, kConical, kToric});
      } else {
        double r1 = 0.0, r2 = 0.0;
        recognizer->GetRadii(r1, r2);
        // The recognizer's first radius is the torus's second one.
        SetTorusDatum(axis.GetOrigin(), third, r2, r1, &first, &second);
        setOthers({kPlanar, kCylindrical, kSpherical, kConical});
      }
    } else {
      setOthers({kPlanar, kCylindrical, kSpherical, kConical, kToric});
    }
    return;
  }

  recognizer->SetFilletDetection();
  if (acceptG2_) recognizer->SetAcceptG2FilletDetection();
  recognizer->Run();
  // Type 6 is the recognizer's fillet. Any other type settles the answer as no and leaves radii
  // and supports as they were.
  if (recognizer->GetSurfaceType() != 6) {
    results_[kFillet] = 0;
    return;
  }
  const int level = Level("KyrFaceAnalyzerImpl::SetDataFromgeometry");
  const bool fd03 = Level("Orx_Versionning_GMTessform_FD03") >= KyrOrxVersionLevel_GMTessform_FD03;

  // The fillet's direction, with its type and radius.
  int direction = recognizer->GetFilletIsoparDir();
  int type = 0;
  double radius = 0.0, further = 0.0;
  bool read = false;
  // Direction 3 leaves both directions open. The one with the smaller radius is chosen if its type
  // is 2 or 5, and a tie favours direction 1: type 2 with radius 4 against radius 9 gives
  // direction 1. If neither qualifies, the direction stays 3.
  if (direction == 3 && level >= KyrOrxVersionLevel_Thick_FaceWithInternalLoopLevel5) {
    int t1 = 0, t2 = 0;
    double r1 = 0.0, r2 = 0.0;
    recognizer->GetFilletData(1, t1, r1, further);
    recognizer->GetFilletData(2, t2, r2, further);
    if ((t1 == 2 || t1 == 5) && r1 <= r2) {
      direction = 1;
      type = t1;
      radius = r1;
      read = true;
    } else if ((t2 == 2 || t2 == 5) && r2 <= r1) {
      direction = 2;
      type = t2;
      radius = r2;
      read = true;
    }
  }
  if (!read) recognizer->GetFilletData(direction, type, radius, further);

  // Supports, from the border types the recognizer gives and the smooth neighbours.
  const int request = requests_[kFilletSupports];
  // The value 2 is what this function stores once supports are delivered. From GeoMode2 on it
  // still counts as a wish, so a second run refreshes them.
  const bool wanted = level < KyrOrxVersionLevel_FaceAnalyzer_Supports_GeoMode2
                          ? request == 1
                          : (request == 1 || request == 2);
  if (level >= KyrOrxVersionLevel_FaceAnalyzer_Supports_GeoMode && wanted && body_) {
    int canonicity = 0;
    recognizer->GetFilletCanonicity(canonicity);
    double first = 100.0, second = 0.0;
    std::vector<int> borderTypes;
    // This call writes type and radius again, so the radius step at the end works from these
    // values whenever the supports are looked for.
    recognizer->GetFilletData(direction, canonicity, type, radius, first, second, borderTypes);
    if (canonicity == 11) filletSectionType_ = KyrFilletSectionConic;
    KyrListPtrKyrFace sides[2], candidates;
    std::vector<int> indices;
    for (int i = 1; i <= count; ++i) {
      KyrEdge* edge = borders[i];
      KyrFace* neighbour = nullptr;
      KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, *body_, neighbour);
      if (!neighbour) continue;
      KyrTopSharpness sharpness;
      TopologicalBasic::GetGlobalSharpness(configuration_, edge, face, neighbour, sharpness);
      // Only a neighbour joined smoothly to the face can be a support; one across a sharp edge is
      // passed over before its border type is looked at.
      if (sharpness.sharpness != KyrTopSharpness::kSmooth) continue;
      // A border beyond the end of the list gets -1, which matches none of the cases below and so
      // drops it. Types 3 and 4 name the side directly, and 0 leaves the side to be found by
      // SortSupportFaces.
      const int border = i - 1 < static_cast<int>(borderTypes.size()) ? borderTypes[i - 1] : -1;
      if (border == 3 || border == 4) {
        KyrListPtrKyrFace& side = sides[border == 3 ? 0 : 1];
        if (!side.Locate(neighbour)) side.Append(neighbour);
        continue;
      }
      if (border != 0) continue;
      KyrPCurve* pcurve = pcurves[static_cast<size_t>(i - 1)];
      bool accepted = canonicity == 2;
      if (!accepted && pcurve) {
        accepted = true;
        const KyrCrvLimits& range = limits[static_cast<size_t>(i - 1)];
        // Both ends of the border are tested, and one end running the wrong way is enough to
        // refuse it.
        for (double ratio : {0.0, 1.0}) {
          KyrCrvParam param;
          param.SetParam(ratio, range.GetLow(), range.GetHigh());
          const KyrMathVector tangent = pcurve->EvalFirstDerivative(param);
          KyrMathVector du, dv;
          surface->EvalFirstDerivatives(pcurve->EvalParam(param), du, dv);
          double a1 = KyrMathGetAngle(tangent, du), a2 = KyrMathGetAngle(tangent, dv);
          // Angles are folded to at most 90 degrees so that the sense of the curve does not
          // matter: 170 becomes 10.
          if (a1 > kHalfPi) a1 = 2 * kHalfPi - a1;
          if (a2 > kHalfPi) a2 = 2 * kHalfPi - a2;
          // In direction 1 the border has to run closer to du than to dv: angles of 80 and 10
          // degrees refuse it, 10 and 80 keep it. Equal angles keep it too.
          if ((a2 < a1 && direction == 1) || (a1 < a2 && direction == 2)) accepted = false;
        }
      }
      // Both lists grow together, because SortSupportFaces finds the border of candidate c at
      // position c - 1 of the indices.
      if (accepted) {
        candidates.Append(neighbour);
        indices.push_back(i - 1);
      }
    }
    SortSupportFaces(factory, count, pcurves.data(), limits.data(), indices, candidates, surface,
                     direction, sides[0], sides[1]);

    const bool multi = level >= KyrOrxVersionLevel_FaceAnalyzer_MultiSupport;
    const bool onePerSide = sides[0].Size() == 1 && sides[1].Size() == 1;
    // From this level on, supports are stored only with exactly one face on each side. Otherwise
    // the request keeps its value, which the final test below reads.
    const bool store =
        level < KyrOrxVersionLevel_FaceAnalyzer_Diff_Fillet_Cylinder_ModeGeo || onePerSide;
    KyrListPtrKyrSurface surfaces[2];
    KyrListPtrKyrFace faces[2];
    for (int k = 0; k < 2; ++k) {
      // Below the MultiSupport level a side with several faces is left empty rather than cut down
      // to one of them.
      if (!multi && sides[k].Size() != 1) continue;
      faces[k].Append(sides[k]);
      for (int j = 1; j <= sides[k].Size(); ++j) surfaces[k].Append(sides[k][j]->GetSurface());
    }
    if (store) {
      if (!fd03) requests_[kFilletSupports] = 2;
      for (int k = 0; k < 2; ++k) {
        filletSupportSurfaces_[k].RemoveAll();
        filletSupportSurfaces_[k].Append(surfaces[k]);
      }
    }
    if (level >= KyrOrxVersionLevel_FaceAnalyzer_FacesSupports_AllModes && store) {
      for (int k = 0; k < 2; ++k) {
        filletSupportFaces_[k].RemoveAll();
        filletSupportFaces_[k].Append(faces[k]);
      }
      if (requests_[kFilletSupports] == 1 || !fd03) requests_[kFilletSupports] = 2;
    }
  }

  // The radius, or the radius range.
  double minimum = 0.0, maximum = 0.0;
  // With the direction still open, the first direction whose type is 1 gives the radius. If
  // neither has that type, the radius is 0 and the type read last decides what follows.
  if (direction == 3) {
    recognizer->GetFilletData(1, type, radius, further);
    if (type != 1) recognizer->GetFilletData(2, type, radius, further);
    if (type != 1) radius = 0.0;
  }
  // Types 2 and 5 are described by a range, so the single radius is put to 0 and the extremes are
  // read instead.
  if (type == 2 || type == 5) {
    radius = 0.0;
    recognizer->GetFilletMinMaxRadii(direction, minimum, maximum);
  } else if (type == 0) {
    radius = 0.0;
  }
  const int state = requests_[kFilletSupports];
  // At the newer level a request still at 1 means supports were asked for and not delivered, and
  // the face is then refused as a fillet. A request of 0 or 2 lets the answer stand.
  if (level < KyrOrxVersionLevel_FaceAnalyzer_Diff_Fillet_Cylinder_ModeGeo || state == 0 ||
      state == 2) {
    filletRadius_ = radius;
    filletMinimumRadius_ = minimum;
    filletMaximumRadius_ = maximum;
    results_[kFillet] = 1;
  } else {
    results_[kFillet] = 0;
  }
}

// Each candidate's border is cut at its middle by a section plane, and the other borders are cut
// by the same plane. The side follows from whether they lie above or below the candidate along the
// section.
void KyrFaceAnalyzerImpl::SortSupportFaces(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                                           const KyrCrvLimits* limits,
                                           const std::vector<int>& indices,
                                           const KyrListPtrKyrFace& candidates, KyrSurface* surface,
                                           int isoDirection, KyrListPtrKyrFace& side1,
                                           KyrListPtrKyrFace& side2) {
  if (!factory || !surface) return;
  const double t = factory->GetTolerance().GetEpsgForLengthTest();
  // The parameter of a surface point along the iso direction.
  const auto along = [isoDirection](const KyrSurParam& param) {
    // For direction 1 the section runs along dv, so V is the parameter that changes across the
    // fillet; otherwise it is U. This choice has to agree with the vector d used for the plane.
    return isoDirection == 1 ? param.GetV() : param.GetU();
  };
  for (int c = 1; c <= candidates.Size(); ++c) {
    const int k = indices[static_cast<size_t>(c - 1)];
    if (k < 0 || k >= count || !pcurves[k]) continue;
    KyrCrvParam middle;
    middle.SetParam(0.5, limits[k].GetLow(), limits[k].GetHigh());
    const KyrSurParam at = pcurves[k]->EvalParam(middle);
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(at, du, dv);
    KyrMathVector normal = du.Cross(dv);
    // Where du and dv are parallel or null their cross product vanishes, and a fixed direction
    // stands in so that the plane can still be built.
    if (normal.Normalize() == 0.0) normal = KyrMathVector(1, 0, 0);
    const KyrMathVector d = isoDirection == 1 ? dv : du;
    KyrPlane* section = factory->CreatePlane(surface->EvalPoint(at), d, normal);
    bool below = false, above = false, found = false;
    double s0 = 0.0;
    // The first pass cuts only the candidate's own border to get s0, the second cuts all the
    // others. The second depends on s0 and is skipped when the first found nothing.
    for (int pass = 0; pass < 2 && (pass == 0 || found); ++pass) {
      for (int j = 0; j < count; ++j) {
        if (!pcurves[j] || (pass == 0) != (j == k)) continue;
        KyrIntersectionCrvSur* intersection =
            KyrCreateIntersection(factory, configuration_, pcurves[j], section, 1);
        intersection->SetLimits(limits[j]);
        intersection->Run();
        intersection->BeginningPoint();
        if (pass == 0) {
          // A border that meets the plane more than once gives no single reference, so its
          // candidate is left unsorted.
          if (intersection->GetNumberOfPoints() == 1 && intersection->NextPoint()) {
            s0 = along(pcurves[j]->EvalParam(intersection->GetCrvParam()));
            found = true;
          }
        } else {
          while (intersection->NextPoint()) {
            const double s = along(pcurves[j]->EvalParam(intersection->GetCrvParam()));
            // Points within t of s0 count for neither side, which keeps a neighbouring border that
            // meets the candidate's own from deciding.
            if (s < s0 - t) below = true;
            if (s > s0 + t) above = true;
          }
        }
        intersection->Remove();
      }
    }
    // The plane is removed before the test below, so it does not stay in the factory when the
    // candidate is given up.
    factory->Remove(section);
    if (!found) continue;
    // With s0 at 1 and the other borders at 0, only below is set and the face goes to side2; with
    // s0 at 0 and the others at 1 it goes to side1. Borders on both sides, or none, leave the face
    // out.
    if (below && !above) side2.Append(candidates[c]);
    if (above && !below) side1.Append(candidates[c]);
  }
}
