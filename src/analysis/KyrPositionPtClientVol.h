#pragma once

#include <vector>

#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrSurParam.h"

class KyrFace;
class KyrGeoFactory;
class KyrIntersectionCrvSur;
class KyrLine;
class KyrOrxOutput;
class KyrPositionPtFaceOperator;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;
class KyrVolume;
class KyrVqFace;

/// Whether a 3D point lies inside (-1), outside (1) or on the boundary (2) of a closed volume
/// (10: not computed), by casting rays from the point and counting the boundary faces each ray
/// crosses: two rays that agree decide; otherwise three more rays vote. The volume is a model
/// volume or a client volume described by callbacks only. Each face a ray meets counts one
/// crossing, on its boundary too: a ray through an edge counts it on both faces there, and the
/// vote of the other rays makes up for it.
///
/// Errors: KyrTopObjInternalError 0x20008 when no factory can be found (GetFactory); errors of
/// the face positioning go on after the temporary arrays are freed.
class KyrPositionPtClientVol {
 public:
  /// A volume given by face indices.
  struct KyrClientVolume1 {
    void* data = nullptr;
    void (*GetBox)(void* data, KyrMathBox& box) = nullptr;
    void (*GetUVBox)(void* data, int faceIndex, const KyrSurLimits*& limits) = nullptr;
    int (*GetNbFaces)(void* data) = nullptr;
    KyrSurface* (*GetSurface)(int faceIndex, void* data, short& orientation) = nullptr;
    short (*IsInside)(KyrSurParam& point, int faceIndex, double tolerance, void* data) = nullptr;
  };

  /// A volume given by an iterator over its faces; also the working form of every volume.
  struct KyrClientVolume2 {
    void* data = nullptr;
    KyrClientVolume1* clientVolume1 = nullptr;
    KyrVolume* volume = nullptr;
    void (*GetBox)(void* data, KyrMathBox& box) = nullptr;
    void (*GetUVBox)(void* data, const KyrSurLimits*& limits) = nullptr;
    void (*StartIterator)(void* data) = nullptr;
    void (*EndIterator)(void* data) = nullptr;
    short (*NextFace)(void* data) = nullptr;
    KyrSurface* (*GetCurrentSurface)(void* data, short& orientation) = nullptr;
    void (*ArePointsInsideCurrentFace)(KyrSurParam* points, int n, double tolerance, void* data,
                                       short*& results) = nullptr;
    short (*GetSide)(void* data) = nullptr;
    int faceCount = 0;
    int currentFace = -1;
    int shellIndex = 0;
    int faceIndexInShell = -1;
    KyrFace* face = nullptr;
    KyrPositionPtFaceOperator* faceOperator = nullptr;
    short* results = nullptr;

    KyrClientVolume2() = default;
    /// Wraps the client volume `volume`.
    explicit KyrClientVolume2(KyrClientVolume1* volume);
    /// Wraps the model volume `volume`.
    explicit KyrClientVolume2(KyrVolume* volume);
    /// A client volume of the callbacks.
    KyrClientVolume2(void* data, void (*getBox)(void*, KyrMathBox&),
                     void (*getUVBox)(void*, const KyrSurLimits*&), void (*start)(void*),
                     void (*end)(void*), short (*next)(void*),
                     KyrSurface* (*surface)(void*, short&),
                     void (*inside)(KyrSurParam*, int, double, void*, short*&),
                     short (*side)(void*));
    KyrClientVolume2(const KyrClientVolume2& other) { *this = other; }
    KyrClientVolume2& operator=(const KyrClientVolume2& other);
    ~KyrClientVolume2() { CleanAllocatedData(); }
    /// Resets the iteration fields.
    void InternalInit();
    /// Deletes the face operator and the results.
    void CleanAllocatedData();
  };

  /// A classifier of `point` (copied) with
  /// `configuration` (referenced; may be null).
  KyrPositionPtClientVol(KyrSoftwareConfiguration* configuration, const KyrMathPoint& point);
  KyrPositionPtClientVol(const KyrPositionPtClientVol&) = delete;
  KyrPositionPtClientVol& operator=(const KyrPositionPtClientVol&) = delete;
  virtual ~KyrPositionPtClientVol();

  void SetVolume(KyrClientVolume1* volume);
  void SetVolume(KyrClientVolume2* volume);
  void SetVolume(KyrVolume* volume);
  /// The model volume, or null.
  KyrVolume* GetVolume() const;
  void SetPoint(const KyrMathPoint& point);
  void SetXYZTolerance(double tolerance);
  double GetXYZTolerance();
  void ForceComputationOnBorders(short on);
  short GetComputationOnBordersMode() const { return onBorders_; }
  void ForceInsideOrOutside(short on);
  short GetForceInsideOrOutside() const { return forced_; }
  void SetSignatureSensitiveMode(short on);
  /// Switches the single-ray mode on, along `vector`.
  void SetVectorForSingleRayAnalysis(const double vector[3]);
  short IsSingleRayModeActive() const { return singleRay_; }
  void SetBorderParm(const KyrSurParam& param) { boundaryParam_ = param; }

  /// Computes the position.
  void Run();
  /// -1 inside, 1 outside, 2 on the boundary, 10 not computed.
  short GetPosition() const { return position_; }
  /// One ray along the single-ray vector: 1 when it lies on a face (no answer), else 0; its
  /// crossings stay readable with GetClashInformation.
  short RunSingleRayAnalysis();
  /// Where the point lies on the boundary when the position is 2 (else `faceIndex` -1).
  void GetBoundaryInformation(int& faceIndex, KyrFace** face = nullptr,
                              KyrSurface** surface = nullptr, KyrSurParam* param = nullptr);
  /// The crossing `i` (from 0) of the first ray.
  void GetClashInformation(int i, int& faceIndex, short* onBoundary = nullptr,
                           short* sign = nullptr, KyrSurface** surface = nullptr,
                           KyrSurParam* param = nullptr, double* rayParam = nullptr,
                           short* interference = nullptr);
  /// The single-ray crossing count; `interferences` receives the number of records of the first
  /// ray at the point.
  int GetNbInterferences(int* interferences = nullptr);
  /// The factory of the first face's surface (KyrTopObjInternalError 0x20008 without).
  KyrGeoFactory* GetFactory();
  /// Positions `n` surface points against the current face; the array belongs to the work
  /// volume.
  void ArePointsInsideCurrentFace(KyrSurParam* points, int n, double tolerance, short*& results);
  /// The side of the volume with respect to the current face: 1, -1, or 2 when unknown.
  short GetVolumeSide();

  /// Number of rays cast by the last Run (0 when the box decided).
  int GetRayCount() const { return static_cast<int>(rays_.size()); }

 private:
  struct Intersection {
    int faceIndex = -1;
    KyrSurface* surface = nullptr;
    KyrSurParam param;
    double rayParam = 0.0;
    short sign = 0;
    short side = 2;
    short facePosition = 10;
    short interference = -1;
    double squareDistance = 0.0;
  };
  struct Ray {
    KyrLine* line = nullptr;
    KyrIntersectionCrvSur* intersection = nullptr;
    KyrSurface* surface = nullptr;
    int onFace = 0;
    int interferenceIndex = 0;
    std::vector<Intersection> records;
    int crossings = 0;
    int confusionFace = -1;
    int onPoint = 0;
    KyrMathPoint end;
  };

  void Compute3DBox();
  void StartIterator();
  bool NextFace();
  void EndIterator();
  KyrSurface* GetCurrentSurface(short& orientation);
  KyrFace* GetCurrentFace();
  const KyrSurLimits* GetUVBox();
  bool AreSidesAvailable() const;
  bool CheckOnBorder();
  void GenerateRays(const double (*directions)[3], int count, double length);
  void ComputePositionsFromRays(const double (*directions)[3], int count, double length,
                                int* rayResults, int* sideResults, bool withBoxTest);
  bool ComputeIntersections(Ray& ray, int face, short orientation, KyrSurface* surface,
                            const KyrSurLimits* box);
  void AnalyseIntersections(Ray& ray, int begin);
  int CrossingParity(Ray& ray);
  void SideValues(const Ray& ray, int& nearest, int& farthest) const;
  void CleanRays();
  void Clean();
  void CleanWorkVol();
  int Level(const char* name) const;

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrMathPoint pointValue_;
  const KyrMathPoint* point_ = &pointValue_;
  KyrClientVolume1* clientVolume1_ = nullptr;
  KyrClientVolume2* clientVolume2_ = nullptr;
  double xyzTolerance_ = 0.0;
  short toleranceSet_ = 0;
  KyrGeoFactory* factory_ = nullptr;
  short singleRay_ = 0;
  double singleRayVector_[3] = {0.0, 0.0, 0.0};
  short onBorders_ = 0;
  short forced_ = 0;
  short signature_ = 0;
  KyrClientVolume2* work_ = nullptr;
  bool workOwned_ = false;
  KyrMathBox box_;
  bool boxComputed_ = false;
  std::vector<Ray> rays_;
  short position_ = 10;
  int boundaryFaceIndex_ = -1;
  KyrFace* boundaryFace_ = nullptr;
  KyrSurface* boundarySurface_ = nullptr;
  KyrSurParam boundaryParam_;
  int singleRayCrossings_ = 0;
  std::vector<KyrVqFace*> modelFaces_;    // the faces of a model volume, in iteration order
  std::vector<short> modelOrientations_;  // their orientation, outwards for the volume
  std::vector<short> modelSides_;         // the side of the volume for each
};

/// Writes nothing.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrPositionPtClientVol& classifier);
