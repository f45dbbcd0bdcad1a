#pragma once

#include <initializer_list>
#include <vector>

#include "KyrFaceAnalyzer.h"
#include "KyrListTypes.h"

class KyrBoneChamfer;
class KyrBoneFillet;
class KyrCrvLimits;
class KyrDeclarativeManifold;
class KyrFilletSurface;
class KyrJointFillet;
class KyrGeoFactory;
class KyrPCurve;
class KyrSurface;
class KyrTolerance;

/// The face analyzer (see KyrFaceAnalyzer): what kind a face is and the parameters of that
/// kind, and comparisons with another analyzer's face.
///
/// Protocol: each kind has a result (-1 not decided, 0 no, 1 yes) computed at most once (the
/// fillet and pattern kinds and the support-gathering forms excepted); a kind decided yes can
/// exclude another without computation; the sources are tried in order, as their switches
/// allow: the declarative representation, the direct geometry of the face's surface, the
/// surface recognizer.
///
/// Tolerance roles read from the factory's tolerance set: resolution (GetResolution), general
/// length tolerance (GetResolution), squared-length tolerance (GetSquareResolution),
/// length-test tolerance (GetEpsgForLengthTest), sharp and weakly-sharp angles
/// (GetAngleTolerance).
///
/// This platform holds planes and the elementary surfaces (cylinders, cones, spheres, tori),
/// whose axis systems and radii the direct geometry reads; the direct geometry of the other
/// kinds (surfaces of revolution, tabulated cylinders, fillet, chamfer, draft and offset
/// surfaces) never applies, and the recognizer recognises planes. The declarative source reads
/// the live body and its manifolds through the calls into their subsystems
/// (KyrFaceAnalyzer_Owed).
///
/// Errors raised: SetUserEnhancementLevel with 2 or more raises "TopOpInAllTopo_ERR_7505" of
/// "KyrTopologicalOperators" (invalid internal data).
class KyrFaceAnalyzerImpl : public KyrFaceAnalyzer {
 public:
  KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration, KyrCellManifold* manifold);
  KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration, KyrCellManifold* manifold,
                      KyrLiveBody* liveBody, unsigned char flag);
  KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration, KyrFace* face, unsigned char flag,
                      KyrBody* body);
  KyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration, KyrFace* face, KyrBody* body,
                      unsigned char useGeometry, unsigned char useRecognition);
  ~KyrFaceAnalyzerImpl() override;

  long SetUserEnhancementLevel(unsigned short level) override;
  long SetDRepFocusOnly() override;
  KyrSurfaceRecognizer* GetSurfaceRecognizer() override;
  long SetLinearTol(double tolerance) override;
  long SetAngularTol(double tolerance) override;
  long GetAssociatedFace(KyrFace*& face) override;
  long GetAssociatedCM(KyrCellManifold*& manifold) override;
  long IsEqual(KyrFaceAnalyzer* other) override;
  long IsPlanar(KyrMathPoint& origin, KyrMathVector& normal, KyrMathVector* first,
                KyrMathVector* second) override;
  long IsPlanar() override;
  long IsCylindrical(KyrMathPoint& point, KyrMathVector& axis, double& radius, KyrMathVector* first,
                     KyrMathVector* second, double* lowest, double* highest) override;
  long IsCylindrical() override;
  long IsSpherical(KyrMathPoint& centre, double& radius, KyrMathVector* first,
                   KyrMathVector* second, KyrMathVector* third) override;
  long IsSpherical() override;
  long IsADisk(KyrMathPoint& centre, double& radius) override;
  long IsADisk() override;
  long IsAFillet(double& radius, KyrListPtrKyrSurface supports[2]) override;
  long IsAFillet(double& radius, KyrListPtrKyrFace supports[2]) override;
  long IsAFillet(double& radius, double& minimum, double& maximum,
                 KyrListPtrKyrFace supports[2]) override;
  long IsAFillet(double& radius, double& minimum, double& maximum,
                 KyrSurfaceRecognizer** recognizer) override;
  long IsAFillet(double& radius, KyrFilletRadiusType& radiusType, KyrFilletSectionType& sectionType,
                 double& sectionParameter) override;
  long IsAFillet(double& radius) override;
  long IsAFillet() override;
  long IsAChamfer(int& type, double& first, double& second, KyrListPtrKyrFace supports[2]) override;
  long IsAChamfer(int& type, double& first, double& second) override;
  long IsAChamfer() override;
  long IsADraft(double& angle, KyrMathDirection& direction,
                KyrListPtrKyrCell& neutralCells) override;
  long IsADraft() override;
  long IsConical(KyrMathPoint& apex, KyrMathVector& axis, double& halfAngle, KyrMathVector* first,
                 KyrMathVector* second, double* lowest, double* highest) override;
  long IsConical(KyrMathPoint& apex, KyrMathVector& axis, KyrMathVector* first,
                 KyrMathVector* second) override;
  long IsConical() override;
  long IsCoplanar(KyrFaceAnalyzer* other) override;
  long IsConcentric(KyrFaceAnalyzer* other) override;
  long HasEqualRadius(KyrFaceAnalyzer* other) override;
  long IsConfused(KyrFaceAnalyzer* other) override;
  long IsRevol(KyrMathPoint& point, KyrMathVector& axis, KyrMathVector* first,
               KyrMathVector* second) override;
  long IsRevol() override;
  long IsTabulatedCylinder(KyrMathVector& direction) override;
  long IsTabulatedCylinder() override;
  long IsToric(KyrMathPoint& centre, KyrMathVector& axis, double& firstRadius, double& secondRadius,
               KyrMathVector* first, KyrMathVector* second) override;
  long IsToric() override;
  long IsAPatternCM(KyrCellManifoldGroup*& group, short& kind) override;
  long IsAPatternCM(KyrCellManifoldGroup*& group) override;
  long IsAPatternCM() override;

  /// Accepts G2 fillets in surface recognition.
  void SetAcceptG2FilletGeoDetection() { acceptG2_ = 1; }
  /// Draft with direction and angle only.
  long IsADraft(KyrMathDirection& direction, double& angle);
  /// Draft with direction, angle and the draft edges (appended to `edges`).
  long IsADraft(KyrMathDirection& direction, double& angle, KyrListPtrKyrEdge& edges);
  /// Fillet with radius, radius range and the two types.
  long IsAFillet(double& radius, double& minimum, double& maximum, KyrFilletRadiusType& radiusType,
                 KyrFilletSectionType& sectionType);

  double GetLinearTol() const { return linearTolerance_; }
  double GetAngularTol() const { return angularTolerance_; }
  unsigned short GetUserEnhancementLevel() const { return userEnhancementLevel_; }
  bool UsesDeclarative() const { return useDeclarative_ != 0; }
  bool UsesGeometry() const { return useGeometry_ != 0; }
  bool UsesRecognition() const { return useRecognition_ != 0; }

 private:
  enum Kind {
    kPlanar,
    kCylindrical,
    kSpherical,
    kFillet,
    kChamfer,
    kConical,
    kRevolution,
    kTabulated,
    kToric,
    kPattern,
    kDraft,
    kDisk,
    kKindCount
  };
  enum Request { kFilletSupports, kChamferSupports, kDraftEdges, kRequestCount };

  // KyrFaceAnalyzerImpl.cpp
  void Init();
  KyrGeoFactory* GetFactory() const;
  const KyrTolerance& GetToleranceSet() const;
  long GetDeclarativeManifoldInformation(KyrDeclarativeManifold*& manifold);
  unsigned short GetEnhancementLevel() const;
  int Level(const char* name) const;
  bool NewFilters() const;
  bool AnyYes(std::initializer_list<Kind> kinds) const;
  long Traced(long answer, const char* format) const;
  static void SetTriple(double*& triple, const KyrMathVector& value);
  static void SetTriple(double*& triple, const KyrMathPoint& value);
  static void CopyTriple(const double* triple, KyrMathVector& value);
  static void CopyTriple(const double* triple, KyrMathPoint& value);
  // Output accessors.
  void GetPlanarOutput(KyrMathPoint& origin, KyrMathVector& normal, KyrMathVector* first,
                       KyrMathVector* second) const;
  void GetCylindricalOutput(KyrMathPoint& point, KyrMathVector& axis, double& radius,
                            KyrMathVector* first, KyrMathVector* second) const;
  void GetConicalOutput(KyrMathPoint& apex, KyrMathVector& axis, double* halfAngle,
                        KyrMathVector* first, KyrMathVector* second) const;
  void GetSphericalOutput(KyrMathPoint& centre, double& radius, KyrMathVector* first,
                          KyrMathVector* second, KyrMathVector* third) const;
  void GetTorusOutput(KyrMathPoint& centre, KyrMathVector& axis, double& firstRadius,
                      double& secondRadius, KyrMathVector* first, KyrMathVector* second) const;
  void GetRevolOutput(KyrMathPoint& point, KyrMathVector& axis, KyrMathVector* first,
                      KyrMathVector* second) const;
  void GetTabulatedCylinderOutput(KyrMathVector& direction) const;
  void GetDiskOuput(KyrMathPoint& centre, double& radius) const;
  void GetFilletOutput(double* radius, double* minimum, double* maximum) const;
  void GetChamferOutput(int& type, double& first, double& second) const;
  void GetDraftOutput(double& angle, KyrMathDirection& direction, KyrListPtrKyrCell& cells) const;
  void GetPatternOutput(KyrCellManifoldGroup*& group, short& kind) const;
  void GetFilletSupports(KyrListPtrKyrFace supports[2]) const;
  void GetFilletSupports(KyrListPtrKyrSurface supports[2]) const;
  void GetChamferSupports(KyrListPtrKyrFace supports[2]) const;
  // The extra output `request` (supports, edges) is asked for along with the form `kind`, whose
  // stored answer then goes, unless it was asked for already.
  void RequestOnce(int request, int kind);
  // The fillet's answer, with its radii copied where asked for when the face is a fillet.
  long FilletAnswer(double* radius, double* minimum, double* maximum);
  // The same with the fillet's supports asked for (RequestOnce) and copied when they were found.
  template <class List>
  long FilletAnswerWithSupports(double* radius, double* minimum, double* maximum, List supports[2]);
  // The constant radius of a fillet surface, else 0 with `variable` set; the longer form also
  // gives the extreme values of the surface's radius law.
  double GetFilletRadius(KyrSurface* filletSurface, unsigned char& variable) const;
  double GetFilletRadius(KyrSurface* filletSurface, unsigned char& variable, double& minimum,
                         double& maximum) const;
  // Stored-result setters.
  void SetPlanarDatum(const KyrMathPoint& origin, const KyrMathVector& normal,
                      const KyrMathVector* first, const KyrMathVector* second);
  void SetCylindricalDatum(const KyrMathPoint& point, const KyrMathVector& axis, double radius,
                           const KyrMathVector* first, const KyrMathVector* second);
  void SetConicalDatum(const KyrMathPoint& apex, const KyrMathVector& axis, double halfAngle,
                       const KyrMathVector* first, const KyrMathVector* second);
  void SetSphericalDatum(const KyrMathPoint& centre, double radius, const KyrMathVector* first,
                         const KyrMathVector* second, const KyrMathVector* third);
  void SetTorusDatum(const KyrMathPoint& centre, const KyrMathVector& axis, double firstRadius,
                     double secondRadius, const KyrMathVector* first, const KyrMathVector* second);
  void SetRevolDatum(const KyrMathPoint& point, const KyrMathVector& axis,
                     const KyrMathVector* first, const KyrMathVector* second);
  void SetTabulatedCylinderDatum(const KyrMathVector& direction);
  void SetDiskDatum(const KyrMathPoint& centre, double radius);
  void SetFilletDatum(double radius);
  void SetFilletDatum(double minimum, double maximum);
  void SetChamferDatum(int type, double first, double second);
  void SetDraftDatum(double angle, const KyrMathVector& direction, const KyrListPtrKyrCell& cells,
                     const KyrListPtrKyrEdge* edges);
  void SetPatternDatum(KyrCellManifoldGroup* group, short kind);
  void SetChamferSupports(const KyrListPtrKyrFace supports[2]);
  void SetSurfaceRecognizer(KyrSurfaceRecognizer* recognizer);
  void SetFilletSupports(const KyrListPtrKyrFace supports[2]);
  void SetFilletSupports(const KyrListPtrKyrSurface supports[2]);
  void MarkFilletSupportsDelivered();

  // KyrFaceAnalyzerImpl_Canonical.cpp
  long IsPlanar_Private();
  /// Runs `test` with the range of the axis parameters asked written to `lowest` and `highest`
  /// (each may be null; both 0 first), the range pointers cleared again on every way out.
  long RunWithAxisRange(long (KyrFaceAnalyzerImpl::*test)(), double* lowest, double* highest);
  long IsCylindrical_Private();
  long IsConical_Private();
  long IsSpherical_Private();
  long IsToric_Private();
  long IsRevol_Private();
  long IsTabulatedCylinder_Private();
  long IsADisk_Private();
  void ComputeAxisParams(const KyrMathPoint& point, const KyrMathVector& direction);
  KyrSurface* RetrieveUnderlyingTypeOfSurface(KyrFace* face, unsigned int type) const;
  KyrSurface* RetrieveUnderlyingReferenceSurfacePoly(KyrFace* face) const;
  // The frame of a canonical test: E_FAIL without face and cell manifold, the cached answer,
  // or -1 to go on (the result is then 0).
  long CanonicalFrame(Kind kind, std::initializer_list<Kind> excluding);
  void AxisExtentAfter();

  // KyrFaceAnalyzerImpl_Recognition.cpp
  void SetDataFromGeometry(KyrFace* face, unsigned char mode);
  void SortSupportFaces(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                        const KyrCrvLimits* limits, const std::vector<int>& indices,
                        const KyrListPtrKyrFace& candidates, KyrSurface* surface, int isoDirection,
                        KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2);

  // KyrFaceAnalyzerImpl_Fillet.cpp
  long IsAFillet_Private();
  long FindSupportFromDeclarativeJointFillet(KyrJointFillet* joint,
                                             const KyrListPtrKyrCellManifold& supports,
                                             KyrListPtrKyrFace faces[2]);
  long FindSupportFromDeclarativeJointFillet_New(KyrFace* face, KyrJointFillet* joint,
                                                 const KyrListPtrKyrCellManifold& supports,
                                                 KyrListPtrKyrFace faces[2]);
  /// The analysed face: the held face, else the only face among the cells of the held cell
  /// manifold (null when it holds none or several).
  KyrFace* AnalysedFace() const;
  /// The held live body, else the one the held body is attached to.
  KyrLiveBody* AnalysedLiveBody() const;
  /// Stores the radius (or the extreme radii) of a bone fillet and, when asked, its supports
  /// touching the analysed face; `l2` is the level of the fillet test.
  void FilletFromBone(KyrBoneFillet& bone, int l2);
  /// The same for a joint fillet: its radius is that of its bones when they agree, else 0.
  /// E_FAIL when one of its bone contexts is no bone fillet.
  long FilletFromJoint(KyrJointFillet& joint, int l2);
  /// The two faces a joint fillet rests on, found among the neighbours of the analysed face
  /// (both sides empty unless exactly two are found).
  void JointSupportsByNeighbours(const KyrListPtrKyrCellManifold& supports,
                                 KyrListPtrKyrFace faces[2]);

  // KyrFaceAnalyzerImpl_Features.cpp
  long IsAChamfer_Private();
  // The supports of each side of a declarative bone chamfer (appended to `supports`).
  void ChamferSupportsOf(KyrBoneChamfer& bone, KyrListPtrKyrFace supports[2]) const;
  long IsADraft_Private();
  long IsAPatternCM_Private();
  void GetFacesOn(KyrSurface* first, KyrSurface* second, KyrListPtrKyrFace faces[2]);
  // The fillet test's direct geometry (KyrFaceAnalyzerImpl_Fillet.cpp).
  /// Reads the fillet surface under `surface` (through its offsets): stores the radius or the
  /// radii and the support faces; answers true for a variable fillet whose radii the level `l1`
  /// does not store.
  bool FilletFromSurface(KyrSurface* surface, int l1);
  /// The fillet surface that `surface` is (type 0x6060004), null when it is of another type.
  KyrFilletSurface* FilletSurfaceOf(KyrSurface* surface) const;

  KyrSoftwareConfiguration* configuration_;
  KyrFace* face_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrCellManifold* manifold_ = nullptr;
  unsigned char useDeclarative_ = 0;
  unsigned char useGeometry_ = 0;
  unsigned char useRecognition_ = 0;
  unsigned char acceptG2_ = 0;
  KyrLiveBody* liveBody_ = nullptr;
  double* origin_ = nullptr;
  double* axis_ = nullptr;
  double* firstDirection_ = nullptr;
  double* secondDirection_ = nullptr;
  double* draftDirection_ = nullptr;
  double cylinderRadius_ = 0.0;
  double sphereRadius_ = 0.0;
  double filletMinimumRadius_ = 0.0;
  double filletMaximumRadius_ = 0.0;
  double torusSecondRadius_ = 0.0;
  double torusFirstRadius_ = 0.0;
  double chamferFirstValue_ = 0.0;
  double chamferSecondValue_ = 0.0;
  double draftAngle_ = 0.0;
  double diskRadius_ = 0.0;
  double coneHalfAngle_ = 0.0;
  double* lowestAxisParam_ = nullptr;
  double* highestAxisParam_ = nullptr;
  double filletRadius_ = 0.0;
  double filletSectionParameter_ = 0.5;
  KyrFilletRadiusType filletRadiusType_ = KyrFilletRadiusUnknown;
  KyrFilletSectionType filletSectionType_ = KyrFilletSectionUnknown;
  KyrListPtrKyrSurface filletSupportSurfaces_[2];
  KyrListPtrKyrFace filletSupportFaces_[2];
  KyrListPtrKyrFace chamferSupportFaces_[2];
  KyrListPtrKyrEdge draftEdges_;
  KyrListPtrKyrCell draftCells_;
  KyrSurfaceRecognizer* recognizer_ = nullptr;
  int chamferType_ = 0;
  KyrCellManifoldGroup* patternGroup_ = nullptr;
  short patternKind_ = -1;
  int results_[kKindCount];
  int requests_[kRequestCount];
  double linearTolerance_ = 0.0;
  double angularTolerance_ = 0.0;
  unsigned short userEnhancementLevel_ = 0;
};

/// The four creation entries of the interface-object builder, one per constructor; each answers
/// a new analyzer, null when the allocation fails.
KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnCellManifold(KyrSoftwareConfiguration* configuration,
                                                     KyrCellManifold* manifold);
KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnLiveCellManifold(KyrSoftwareConfiguration* configuration,
                                                         KyrCellManifold* manifold,
                                                         KyrLiveBody* liveBody, unsigned char flag);
KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnFace(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                             unsigned char flag, KyrBody* body);
KyrFaceAnalyzer* KyrFaceAnalyzerCreateOnFaceWithSources(KyrSoftwareConfiguration* configuration,
                                                        KyrFace* face, KyrBody* body,
                                                        unsigned char useGeometry,
                                                        unsigned char useRecognition);
/// The start-up hook: installs the entries behind the platform's KyrCreateFaceAnalyzer. The
/// library runs it when it is loaded; the interface-object builder may run it again.
void KyrFaceAnalyzerStartUp();
