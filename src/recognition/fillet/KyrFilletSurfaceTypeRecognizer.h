#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCurve;
class KyrDRepSeedsContainer;
class KyrFilletSurface;
class KyrGMLiveFilletRadiusData;
class KyrGMLiveFilletRibbonPiece;
class KyrLaw;
class KyrMathPlane;
class KyrMathPoint;
class KyrOffsetSurface;
class KyrPCurve;
class KyrRawColldouble;
class KyrRecognizerContext;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrTolerance;

/// Recognition of fillets by surface type: each candidate face whose surface is a fillet surface
/// (or an offset of one) becomes one fillet ribbon piece in the seeds container, with its
/// supports on two sides, its radius data (constant, variable or tri-tangent) and its track
/// edges; fillet faces that must not become pieces go to the excluded-faces list; every other
/// face is left alone. Built on the stack, configured, run once.
///
/// Switches read at each run, only when debugging is available: "FilletRecog_DisableLogicalRecog"
/// (recognise nothing), "FilletRecog_DisableTriTgtLogicalRecog" (drop the pieces found
/// tri-tangent), "TriTgtVariableRadiusAuthorized" (accept tri-tangent faces of variable radius).
/// Version levels are read under the name "KyrFilletSurfaceTypeRecognizer".
class KyrFilletSurfaceTypeRecognizer {
 public:
  /// A recognizer of copies of `faces` in `body`, with the run's tolerance object, an optional
  /// recognizer context, the container that receives the pieces and the list that receives the
  /// excluded faces (neither owned). Holds a reference on `configuration`.
  KyrFilletSurfaceTypeRecognizer(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 const KyrListPtrKyrFace& faces, const KyrTolerance* tolerance,
                                 KyrRecognizerContext* context, KyrDRepSeedsContainer* seeds,
                                 KyrListPtrKyrFace* excludedFaces);
  KyrFilletSurfaceTypeRecognizer(const KyrFilletSurfaceTypeRecognizer&) = delete;
  KyrFilletSurfaceTypeRecognizer& operator=(const KyrFilletSurfaceTypeRecognizer&) = delete;
  /// Releases the configuration reference.
  virtual ~KyrFilletSurfaceTypeRecognizer();

  /// Whether variable-radius fillets may be recognised (false until set).
  void SetVariableFilletAuthorized(bool authorized) { variableFilletAuthorized_ = authorized; }
  /// The declarative application of the calling agent (-1 until set); tri-tangent recognition
  /// is only enabled for the defeaturing application (6).
  void SetDeclarativeApplication(int application) { declarativeApplication_ = application; }
  /// Recognises the faces: 0 on completion, E_FAIL when the body is null or has no live body or
  /// no geometry factory. Platform errors of the geometric calls are not caught.
  long Run();

 private:
  friend class KyrFilletSurfaceTypeRecognizerTestPeer;

  // KyrFilletSurfaceTypeRecognizer.cpp: the per-face driver.
  struct RunFlags;
  void RecognizeFace(int position, const RunFlags& flags);
  /// The closed-bone rule: the run of variable faces on F's spine when it closes on itself.
  void CollectClosedBone(KyrFace* face, KyrCurve* spine, KyrListPtrKyrFace& ring) const;
  void SetTrackEdges(KyrGMLiveFilletRibbonPiece& piece) const;
  int Level() const;

  // KyrFilletSurfaceTypeRecognizer_Supports.cpp
  long ComputeSupportFaces(KyrFace* face, KyrFilletSurface* fillet, bool triTangent,
                           KyrListPtrKyrFace supports[2]);
  long ComputeOffsetSupportFaces(KyrFace* face, KyrFilletSurface* fillet, KyrOffsetSurface* offset,
                                 bool triTangent, KyrListPtrKyrFace supports[2]);

  // KyrFilletSurfaceTypeRecognizer_TriTangency.cpp
  long RecognizeLogicalTriTangency(KyrFace* face, double offsetCorrection, int direction,
                                   KyrListPtrKyrFace supports[2], bool& triTangent,
                                   bool& constant, bool& variable, double radius,
                                   double& openingAngle, KyrGMLiveFilletRadiusData& radii);

  // KyrFilletSurfaceTypeRecognizer_Geometry.cpp
  long GetSpineCurveLimitParam(KyrCurve* spine, const KyrMathPlane& plane,
                               const KyrMathPoint& reference, double& parameter);
  long ComputeSideLines(KyrFace* face, int index, KyrPCurve*& line1, KyrPCurve*& line2);
  long GetMaxOpeningAngle(KyrFace* face, KyrSurface* surface, int index,
                          const KyrRawColldouble& positions, double& angle);
  long ComputeEndRadii(KyrFace* face, KyrFilletSurface* fillet, double offsetCorrection,
                       int direction, KyrCurve* spine, const KyrLaw* radiusLaw,
                       const KyrLaw* parameterLaw, double radii[2]);

  // KyrFilletSurfaceTypeRecognizer_Variable.cpp
  long AnalyzeVariableRadius(KyrFace* face, KyrFilletSurface* fillet, KyrOffsetSurface* offset,
                             KyrListPtrKyrFace supports[2], double offsetCorrection,
                             int direction, KyrGMLiveFilletRadiusData& radii, KyrCurve*& spine,
                             double& openingAngle);

  KyrSoftwareConfiguration* configuration_;
  KyrBody* body_;
  KyrDRepSeedsContainer* seeds_;
  const KyrTolerance* tolerance_;
  KyrRecognizerContext* context_;
  KyrListPtrKyrFace faces_;
  KyrListPtrKyrFace* excludedFaces_;
  bool variableFilletAuthorized_ = false;
  int declarativeApplication_ = -1;
  // The switches of the current run.
  int disableTriTangent_ = 0;
};
