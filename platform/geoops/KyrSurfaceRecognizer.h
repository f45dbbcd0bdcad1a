#pragma once

#include <memory>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrGeoOperator.h"
#include "KyrListTypes.h"
#include "KyrMathAxis.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurLimits.h"

class KyrChamferTool;
class KyrEdgeCurve;
class KyrPCurve;
class KyrRecognizerContext;
class KyrSurface;

/// The surface recognizer: tells what feature a face's surface is, from the surface, the
/// p-curves of the face's border and, for chamfers, the p-curves of the track edges on the
/// adjacent faces. Made by CreateSurfaceRecognizer, set up by its Set members, run with `Run`,
/// read back for the type found only, released with `Remove`.
///
/// Surface types (SurfaceType): 1 plane, 2 sphere, 3 cylinder, 4 cone, 5 torus, 6 fillet,
/// 9 chamfer, 12 draft, 0 none. What this platform recognises, by sampling the surface on its
/// limits (a 5 x 5 grid of iso-curves, within the length tolerance):
/// - canonical detection: a plane (type 1: a KyrPlane, or a surface whose samples lie on one
///   plane), a cylinder (type 3: the iso-curves of one direction are straight and parallel,
///   those of the other circles of one radius), a sphere (type 2: the samples lie on one
///   sphere), a torus (type 5: the iso-curves of one direction are circles of one radius, the
///   minor radius, whose centres lie on one circle, of the major radius, about the axis), a cone
///   (type 4: the iso-curves of one direction are circles whose centres lie on one line, the
///   axis, and whose radii grow in proportion along it); with SetCanonicType only that type is
///   answered.
/// - fillet detection: a surface whose iso-curves of one direction are circular arcs (the
///   sections) is a fillet running along the other direction (GetFilletIsoparDir 1: the spine
///   runs along u, 2: along v, 3: both directions qualify, as on a sphere). Constant fillet
///   type 1 when all sections have one radius within the merge tolerance of the recognizer
///   context (10 x the length tolerance without context), variable type 2 otherwise; a radius
///   outside the context's fillet radius range is no fillet. Canonicity: 3 cylinder (straight
///   spine), 5 torus (circular spine), 2 sphere, 0 other. Border types: 3 and 4 for the border
///   p-curves that run along the spine at the low and high end of the sections (where the
///   fillet meets its first and second support), 1 and 2 for those across the spine at its low
///   and high end (the tracks), 0 for the others. A plane is no fillet.
/// - chamfer detection: a planar face is a chamfer when the track p-curves lie on two planes
///   (the supports, in the order met), neither parallel to the face nor to each other. The
///   virtual sharp edge is the line where the supports meet; d1 and d2 are the distances from
///   it to the face's lines on the first and second support. The tool answered follows the
///   tool type asked (SetChamferToolType, or that of SetChamferTool; 3 by default): 3 and 31
///   (d1, d2), 4 (d1, angle between the face and the first support), 7 (width of the face,
///   that angle). Per-border codes: 3 / 4 for a border p-curve on the first / second support,
///   1 / 2 for the other borders before / after the face's middle along the sharp edge. A
///   driving tool given by SetChamferTool must match within the length and angle tolerances
///   (the healed tolerances when set) or no chamfer is found.
/// - draft detection: with an expected pulling direction, a planar face whose normal makes
///   with it an angle between the angle tolerance and pi/2 minus it is a draft (type 12):
///   axis third direction = the pulling direction, angle = pi/2 - that angle (signed by the
///   normal's side). Without a pulling direction nothing is a draft.
/// One detection is made per run: the last Set...Detection call chooses it. The recognizer keeps
/// copies of the curve lists and limits, never the caller's arrays.
class KyrSurfaceRecognizer : public KyrGeoOperator {
 public:
  /// Surface types.
  enum SurfaceType {
    kNone = 0,
    kPlane = 1,
    kSphere = 2,
    kCylinder = 3,
    kCone = 4,
    kTorus = 5,
    kFillet = 6,
    kChamfer = 9,
    kDraft = 12
  };
  /// Fillet types of GetFilletData.
  enum FilletType { kNoFillet = 0, kConstantFillet = 1, kVariableFillet = 2, kLawFillet = 5 };
  /// Border types of GetFilletData.
  enum FilletBorderType {
    kBorderUnclassified = 0,
    kBorderFirstTrack = 1,
    kBorderSecondTrack = 2,
    kBorderFirstSupport = 3,
    kBorderSecondSupport = 4
  };

  KyrSurfaceRecognizer(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrSurface* surface, int count, KyrPCurve** pcurves,
                       const KyrCrvLimits* limits, const KyrSurLimits& surfaceLimits,
                       double lengthTolerance, double angleTolerance);
  ~KyrSurfaceRecognizer() override;

  // Set-up (each makes the recognizer unrun).
  /// The recognition context (not owned; null for none): merge tolerance and bounds.
  void SetRecognizerContext(KyrRecognizerContext* context);
  /// Asks for canonical detection at the next run.
  void SetCanonicDetection();
  /// Restricts canonical detection to `type` (1, 2 or 3 here); 0 for any.
  void SetCanonicType(int type);
  /// Asks for fillet detection at the next run.
  void SetFilletDetection();
  /// Accepts G2 fillets in fillet detection.
  void SetAcceptG2FilletDetection();
  /// Asks for draft detection without an expected pulling direction.
  void SetDraftDetection();
  /// Asks for draft detection with the expected pulling direction `pulling`.
  void SetDraftDetection(const KyrMathVector& pulling);
  /// Asks for chamfer detection at the next run.
  void SetChamferDetection();
  /// The driving tool (copied; null for none): its type becomes the tool type asked.
  void SetChamferTool(const KyrChamferTool* tool);
  /// The chamfer tool type asked (3, 4, 7 or 31).
  void SetChamferToolType(int type);
  /// Tolerances that replace the length and angle tolerances in chamfer detection.
  void SetToleranceForHealedChamfer(double lengthTolerance, double angleTolerance);
  int RunOperator() override;

  /// The surface type found by the last run (see the class comment).
  int GetSurfaceType() const;

  // Canonical results.
  /// The plane found (type 1): origin, normal and the surface's two directions.
  void GetPlane(KyrMathPlane& plane) const;
  void GetPlaneData(KyrMathPlane& plane) const { GetPlane(plane); }
  /// The axis system of a sphere, cylinder, cone or torus (third direction: the axis of the
  /// cylinder, cone or torus; origin: the cone's apex, the torus's centre).
  void GetAxis(KyrMathAxis& axis) const { axis = axis_; }
  /// The radius of a sphere or cylinder; the major radius of a torus.
  double GetRadius() const { return radius_; }
  /// The half angle of a cone (radians), 0 for the other types.
  double GetHalfAngle() const { return halfAngle_; }
  /// The minor and the major radius of a torus; the radius twice for the other types.
  void GetRadii(double& first, double& second) const {
    first = type_ == kTorus ? minorRadius_ : radius_;
    second = radius_;
  }
  /// The cone found (type 4): its axis system at the apex, the third direction towards the
  /// widening sections, and its half angle.
  void GetConeData(KyrMathAxis& axis, double& halfAngle) const {
    axis = axis_;
    halfAngle = halfAngle_;
  }
  /// The torus found (type 5): its axis system at the centre, its major and minor radii.
  void GetTorusData(KyrMathAxis& axis, double& major, double& minor) const {
    axis = axis_;
    major = radius_;
    minor = minorRadius_;
  }

  // Fillet results.
  /// The iso-parameter direction of a fillet (1, 2, 3 both; 0 none).
  int GetFilletIsoparDir() const { return filletDir_; }
  /// Short form: the fillet type (1 constant, 2 variable, 0 none), its (minimum) radius and its
  /// maximum radius for the fillet running along `direction`.
  void GetFilletData(int direction, int& type, double& radius, double& further) const;
  /// Long form: the data's surface type (6 for a fillet, 2 for spherical data), the fillet type,
  /// the minimum radius, the maximum radius, the opening angle (third value, as
  /// GetFilletOpeningAngle) and one border type per border p-curve.
  void GetFilletData(int direction, int& surfaceType, int& type, double& radius, double& first,
                     double& second, std::vector<int>& borderTypes) const;
  /// As the long form without border types.
  void GetFilletData(int direction, int& surfaceType, int& type, double& radius, double& first,
                     double& second) const;
  void GetFilletCanonicity(int& canonicity) const { canonicity = canonicity_; }
  void GetFilletMinMaxRadii(int direction, double& minimum, double& maximum) const;
  /// The opening angle of the fillet of `direction` (radians): the largest over the sampled
  /// sections of the section's arc length over its radius; 0 when no fillet runs along it.
  double GetFilletOpeningAngle(int direction) const;
  /// The sphere of a spherical fillet (canonicity 2): centre as the axis origin, radius.
  void GetSphereData(KyrMathAxis& axis, double& radius) const;
  /// Whether the fillet of `direction` has one chord length for all sections (within the
  /// length tolerance), and that chord length.
  bool IsChordal(int direction, double& chord) const;
  /// Anchors of the radius law of the fillet of `direction`: one per sampled section, with its
  /// spine parameter, index (from 1), radius, centre point and section length. Answers the
  /// law's canonicity: 1 for a constant law (every radius within the length tolerance of the
  /// first), 0 otherwise or when no fillet runs along `direction`.
  int ComputeRadiusLawAnchors(int direction, std::vector<double>& parameters,
                              std::vector<int>& indices, std::vector<double>& radii,
                              std::vector<KyrMathPoint>& points,
                              std::vector<double>& further) const;
  /// The parameters of the border p-curve of rank `border` (from 0, in the order given), within
  /// its limits, where the fillet of `direction` has the radius `radius`: the spine values whose
  /// section (the circle through three of its points, as the sampling reads it) has that radius
  /// within `tolerance` or crosses it, read where the border reaches them. Answers their number;
  /// none for a constant fillet (every section or none has the radius), for a direction with no
  /// fillet, or for a border along which the spine value does not change.
  int ExtractIsoparFromRadius(int border, int direction, double radius, double tolerance,
                              std::vector<double>& parameters) const;

  // Chamfer results.
  /// The iso-parameter direction of the chamfer (the face's parameter most along the sharp
  /// edge: 1 u, 2 v).
  int GetChamferIsoparDir() const { return chamferDir_; }
  /// Older form: the representation flag (0), the values and type into `tool`, one code per
  /// border p-curve.
  void GetChamferData(int direction, int& flag, KyrChamferTool& tool,
                      std::vector<int>& codes) const;
  /// Newer form, one entry per solution (one here): its direction, its representation flag, a
  /// new tool (the caller deletes it) and its number of codes; then one code per border p-curve.
  void GetChamferData(std::vector<int>& directions, std::vector<int>& flags,
                      KyrListPtrOf<KyrChamferTool>& tools, std::vector<int>& counts,
                      std::vector<int>& codes) const;

  // Draft results.
  int GetDraftIsoparDir() const { return draftDir_; }
  /// The draft's axis (third direction: the pulling direction) and angle, in radians.
  void GetDraftData(int direction, KyrMathAxis& axis, double& angle) const;

  bool IsG2FilletAccepted() const { return acceptG2_; }
  double GetLengthTolerance() const { return lengthTolerance_; }
  double GetAngleTolerance() const { return angleTolerance_; }
  int GetNumberOfPCurves() const { return static_cast<int>(pcurves_.size()); }
  int GetNumberOfAdjacentPCurves() const { return static_cast<int>(adjacent_.size()); }

  /// Takes copies of the track input of chamfer detection (used by the creation functions).
  void SetTrackInput(const KyrListPtrKyrPCurve& adjacent, const KyrListPtrKyrCrvLimits* limits,
                     const KyrListPtrKyrEdgeCurve& edgeCurves,
                     const KyrListPtrKyrCrvLimits* edgeLimits);
  /// The side (1 or 2) of each track p-curve; empty: supports in the order met.
  void SetTrackSides(const std::vector<int>& sides) { sides_ = sides; }
  /// Takes copies of the face's border p-curves and their limits.
  void SetBorderInput(const KyrListPtrKyrPCurve& pcurves, const KyrListPtrKyrCrvLimits* limits);

 private:
  // The sampled sections of a fillet running along one direction.
  struct FilletSolution {
    int direction = 0;
    bool constant = false;
    double minRadius = 0.0;
    double maxRadius = 0.0;
    std::vector<double> spineParams;
    std::vector<double> radii;
    std::vector<double> chords;
    std::vector<double> lengths;
    std::vector<KyrMathPoint> centres;
    std::vector<int> borderTypes;
  };
  // KyrSurfaceRecognizer.cpp
  void ResetResults();
  const FilletSolution* Solution(int direction) const;
  KyrSurLimits Limits() const;
  double MergeTolerance() const;
  // KyrSurfaceRecognizer_Sampling.cpp
  bool RecognizePlane();
  bool SampleSections(int direction, FilletSolution& solution) const;
  bool SectionRadiusAt(int direction, double ratio, double& radius) const;
  void ClassifyBorders(FilletSolution& solution) const;
  void RecognizeCanonical();
  void RecognizeFillet();
  // KyrSurfaceRecognizer_Chamfer.cpp
  void RecognizeChamfer();
  void RecognizeDraft();

  KyrSurface* surface_;
  std::vector<KyrPCurve*> pcurves_;
  std::vector<KyrCrvLimits> limits_;
  std::vector<KyrPCurve*> adjacent_;
  std::vector<KyrCrvLimits> adjacentLimits_;
  std::vector<KyrEdgeCurve*> edgeCurves_;
  std::vector<KyrCrvLimits> edgeLimits_;
  std::vector<int> sides_;
  KyrSurLimits surfaceLimits_;
  double lengthTolerance_;
  double angleTolerance_;
  KyrRecognizerContext* context_ = nullptr;
  // The detection asked for: the last Set...Detection call wins.
  enum Mode { kModeNone, kModeCanonic, kModeFillet, kModeDraft, kModeChamfer };
  Mode mode_ = kModeNone;
  int canonicType_ = 0;
  bool acceptG2_ = false;
  bool hasPulling_ = false;
  KyrMathVector pulling_;
  std::unique_ptr<KyrChamferTool> drivingTool_;
  int chamferToolType_ = 3;
  bool healed_ = false;
  double healedLength_ = 0.0;
  double healedAngle_ = 0.0;

  int type_ = 0;
  KyrMathPlane plane_;
  KyrMathAxis axis_;
  double radius_ = 0.0;
  double minorRadius_ = 0.0;
  double halfAngle_ = 0.0;
  int filletDir_ = 0;
  int canonicity_ = 0;
  std::vector<FilletSolution> fillets_;
  int chamferDir_ = 0;
  double chamferFirst_ = 0.0;
  double chamferSecond_ = 0.0;
  std::vector<int> chamferCodes_;
  int draftDir_ = 0;
  KyrMathAxis draftAxis_;
  double draftAngle_ = 0.0;
};

/// Makes the recognizer of `surface` bounded by the `count` p-curves `pcurves` (null entries are
/// skipped) between `limits` (may be null: the p-curves' own limits are not known then); null
/// without surface. The caller releases it with Remove.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrSurface* surface, int count, KyrPCurve** pcurves,
                                              const KyrCrvLimits* limits,
                                              const KyrSurLimits& surfaceLimits,
                                              double lengthTolerance, double angleTolerance);
/// Form with ten arguments: the face's border p-curves, the track p-curves on the adjacent
/// faces, the track edge curves, the face's border limits (one per border p-curve), the
/// surface limits and the two tolerances. Null without surface.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const KyrListPtrKyrPCurve& adjacent,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& limits,
    const KyrSurLimits& surfaceLimits, double lengthTolerance, double angleTolerance);
/// Form with eleven arguments: as the ten-argument form with a list of sides (1 or 2 per track
/// p-curve, telling its support; empty: supports taken in the order met) after the border
/// p-curves.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const std::vector<int>& sides,
    const KyrListPtrKyrPCurve& adjacent, const KyrListPtrKyrEdgeCurve& edgeCurves,
    const KyrListPtrKyrCrvLimits& limits, const KyrSurLimits& surfaceLimits, double lengthTolerance,
    double angleTolerance);
/// Form with twelve arguments: each curve list with its limits (border p-curves, track
/// p-curves, track edge curves), the surface limits and the two tolerances. Null without
/// surface.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const KyrListPtrKyrCrvLimits& limits,
    const KyrListPtrKyrPCurve& adjacent, const KyrListPtrKyrCrvLimits& adjacentLimits,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& edgeLimits,
    const KyrSurLimits& surfaceLimits, double lengthTolerance, double angleTolerance);
