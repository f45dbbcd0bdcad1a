#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrEdge;
class KyrFace;
class KyrMathVector;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrVertex;
struct KyrTopSharpness;

/// Decides whether a set of faces of a body forms a prismatic extrusion (a profile swept along a
/// straight direction) and extracts its specification: the direction scaled to the extrusion
/// length, the face carrying the start profile (through one of its inner loops), the face that
/// closes the end (a cap: outer loop or single loop) or receives it (a through face: inner loop),
/// one unit per profile edge, and the runs of consecutive units whose side faces are given faces.
///
/// The side edges must be iso-lines of the first parameter of their side faces (u constant in
/// the face's parameter plane), as the rulings of a cylinder are.
///
/// Made for one body, one shell, a face list and a configuration, run once, then queried. It
/// throws nothing of its own: missing objects are null reports and the step answers false;
/// errors of the services it calls pass through.
class KyrExtrudeFeatureRecognition {
 public:
  /// One profile edge of the start profile and what goes with it.
  struct ExtrusionUnit {
    /// The edge of the start profile.
    KyrEdge* profileEdge = nullptr;
    /// The side edge that ends at `vertex` and runs along the direction.
    KyrEdge* extrusionEdge = nullptr;
    /// The face between the profile edge and the end of the extrusion.
    KyrFace* sideFace = nullptr;
    /// The profile vertex shared by the profile edge and the extrusion edge.
    KyrVertex* vertex = nullptr;
    /// The sharpness kind of the extrusion edge between this unit's side face and the previous
    /// unit's (for the first unit: the last unit's); 0 until computed.
    int sideSharpness = 0;
  };

  /// A new object, or null when the body, the configuration or the shell is null or the face
  /// list is empty.
  static KyrExtrudeFeatureRecognition* CreateKyrExtrudeFeatureRecognition(
      KyrBody* body, KyrShell* shell, const KyrListPtrKyrFace& faces,
      KyrSoftwareConfiguration* configuration);

  KyrExtrudeFeatureRecognition(KyrBody* body, KyrShell* shell, const KyrListPtrKyrFace& faces,
                               KyrSoftwareConfiguration* configuration);
  /// Every field copied; the direction and the units duplicated.
  KyrExtrudeFeatureRecognition(const KyrExtrudeFeatureRecognition& other);
  KyrExtrudeFeatureRecognition& operator=(const KyrExtrudeFeatureRecognition& other);
  ~KyrExtrudeFeatureRecognition();

  /// The recognition, once per object: a second call does nothing.
  void Run();
  /// Whether Run recognised an extrusion.
  unsigned char IsExtrusion() const { return found_; }
  /// Empties the outputs, then, after a successful run, fills them (the units as new heap
  /// copies that the caller deletes) and answers true; false otherwise or at a null unit.
  bool GetExtrusionSpecs(KyrMathVector& direction, KyrListPtrKyrFace& startSupports,
                         KyrListPtrKyrFace& caps, KyrListPtrKyrFace& throughs, KyrRawCollPV& units,
                         KyrRawCollint& runStarts, KyrRawCollint& runEnds,
                         KyrRawCollint& runSharpCounts);
  /// 1 side faces concave at the start support and convex at the cap; 2 convex then concave; 3
  /// convex at the start support, no concave cap and convex at the through face; 0 otherwise.
  int GetExtrusionType();

 private:
  friend class KyrExtrudeFeatureRecognitionTestPeer;

  bool CheckIfExtrusion(KyrFace* face);
  bool FindExtrusionSpecs(KyrEdge* seed);
  bool PropagateProfile(const KyrTopSharpness& reference);
  bool PropagateOffsetProfile(KyrEdge* edge, KyrVertex* vertex, const KyrTopSharpness& reference,
                              KyrFace* offsetFace, const KyrRawCollPV& units);
  int FoundExtrEdge(KyrEdge* edge) const;
  int FoundExtrFace(KyrFace* face) const;
  int FoundProfileEdge(KyrEdge* edge) const;
  bool GetBoundedEdges(KyrVertex* vertex, KyrListPtrKyrEdge& edges,
                       const KyrListPtrKyrEdge& excluded);
  bool GetParallelEdge(KyrFace* face, const KyrMathVector& vector, KyrEdge*& edge, int& sign,
                       int checkKind);
  bool IsEdgeParallel(KyrEdge* edge, const KyrMathVector& vector, KyrFace* face, int& sign,
                      int checkKind);
  bool IsIsoParametric(KyrEdge* edge, KyrFace* face, int isoParameter);
  bool IsParallelCylinder(KyrFace* face);
  bool IsParallelPlane(KyrFace* face);
  bool IsParallelTabCylinder(KyrFace* face);
  void Init();
  void InitialiseExtrusionUnits();

  // Helpers of the run.
  bool PassesSideFaceTest(KyrFace* face);
  bool IsGiven(KyrFace* face) const;
  ExtrusionUnit* Unit(int index) const;
  void CopyFrom(const KyrExtrudeFeatureRecognition& other);
  bool Sharpness(KyrEdge* edge, KyrFace* first, KyrFace* second, KyrTopSharpness& result,
                 bool& stored);

  unsigned char found_ = 0;
  unsigned char finished_ = 0;
  KyrMathVector* direction_ = nullptr;
  KyrListPtrKyrFace inputFaces_;
  KyrListPtrKyrFace workFaces_;
  KyrListPtrKyrFace startSupports_;
  KyrListPtrKyrFace caps_;
  KyrListPtrKyrFace throughs_;
  KyrRawCollint runStarts_;
  KyrRawCollint runEnds_;
  KyrRawCollint runSharpCounts_;
  KyrBody* body_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrRawCollPV units_;
};
