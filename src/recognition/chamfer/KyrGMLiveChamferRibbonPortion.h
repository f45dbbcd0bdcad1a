#pragma once

#include "KyrListTypes.h"
#include "live/KyrDRepSeed.h"

class KyrBody;
class KyrSoftwareConfiguration;

/// The seed of one recognised chamfer ribbon: its chamfer faces (the representation), the
/// support faces of its two sides, its chamfer type with two values, and what recognition found
/// on the way (transversal edges, chord, convexity and solid angles, the curves and limits that
/// fed the surface recognizer). Made with `new`; the seed list that receives it owns it.
///
/// Chamfer types: 0 two lengths; 2 length and angle; 6 chord length and angle; 8 two lengths of
/// an approximate chamfer. Angles are in degrees.
class KyrGMLiveChamferRibbonPiece : public KyrDRepSeed {
 public:
  /// How the piece was found: 0 not set, 1 logically, 2 by the surface recognizer.
  enum DetectionType : int { kNotSet = 0, kLogical = 1, kGeometric = 2 };
  /// 0 for non-driven and untwist pieces, 1 to 4 for driven pieces of type 0, 2, 6 and 8.
  using SignatureType = int;

  /// A piece on `faces` with the type, the values and copies of the supports; `logical` 1 makes
  /// it a logical piece; `chord` null for no chord.
  KyrGMLiveChamferRibbonPiece(KyrSoftwareConfiguration* configuration,
                              const KyrListPtrKyrFace& faces, short type, double first,
                              double second, const KyrListPtrKyrFace& supports1,
                              const KyrListPtrKyrFace& supports2, int logical,
                              const double* chord, bool untwist, SignatureType signature);
  KyrGMLiveChamferRibbonPiece(const KyrGMLiveChamferRibbonPiece&) = delete;
  KyrGMLiveChamferRibbonPiece& operator=(const KyrGMLiveChamferRibbonPiece&) = delete;
  ~KyrGMLiveChamferRibbonPiece() override;

  KyrGMLiveChamferRibbonPiece* GetAsChamferRibbonPiece() override { return this; }

  /// Replaces the representation, the type, the values and the supports, resets the other
  /// solution, the solid angles, the reversible flag, the cached convexity and the transversal
  /// edges, and activates the piece; `logical` 1 makes it logical, else the detection type stays.
  void SetData(const KyrListPtrKyrFace& faces, short type, double first, double second,
               const KyrListPtrKyrFace& supports1, const KyrListPtrKyrFace& supports2, int logical,
               const double* chord, bool untwist);

  void GetParameters(short& type, double& first, double& second) const;
  /// Each output emptied, then given the support list of its side.
  void GetSupports(KyrListPtrKyrFace& supports1, KyrListPtrKyrFace& supports2) const;
  void SwapSupports();
  /// Whether `face` is in the support list of `side` (0 side 1, 1 side 2).
  bool HasInSupport(int side, KyrFace* face) const;
  /// Whether `face` is in the representation and `support` in either support list.
  bool HasRepAndSupport(KyrFace* face, KyrFace* support) const;

  void SetOtherSolutionData(short type, double first, double second);
  /// The other solution becomes the piece's type and values; the other solution is reset.
  void ActivateOtherSolutionData();

  /// Keeps copies of the two lists (the old ones deleted).
  void SetTransversalEdges(const KyrListPtrKyrEdge& edges1, const KyrListPtrKyrEdge& edges2);
  /// False unless both lists were given; else they are assigned to the outputs.
  bool GetTransversalEdges(KyrListPtrKyrEdge& edges1, KyrListPtrKyrEdge& edges2) const;

  void AddCrossedFace(KyrFace* face);
  void GetCrossedFaces(KyrListPtrKyrFace& faces) const { faces = crossedFaces_; }

  /// Writes the chord and answers true when the piece has one (above -1).
  bool GetChord(double& chord) const;
  /// Writes the two solid angles (radians) and answers whether they were computed.
  bool GetSolidAngle(double& angle1, double& angle2) const;
  /// The convexity of the chamfer against its supports in `body` (1 convex, -1 concave, 0
  /// undetermined), cached for the body.
  short GetConvexity(KyrBody* body);

  DetectionType GetDetectionType() const { return detection_; }
  void SetDetectionType(DetectionType type) { detection_ = type; }
  bool IsLogical() const { return detection_ == kLogical; }
  /// The surface type the recognizer gave the faces: 9, or 10.
  int GetRepType() const { return repType_; }
  void SetRepType(int type) { repType_ = type; }
  SignatureType GetSignature() const { return signature_; }
  bool GetReversible() const { return reversible_; }
  void SetReversible() { reversible_ = true; }
  bool IsActive() const { return active_; }
  void DeActivate() { active_ = false; }
  bool IsUnTwistGeom() const { return untwist_; }

  /// Gives the geometric recognition data once: the curve and edge lists are assigned, each
  /// non-null limits entry is copied (the copies belong to the piece).
  void SetDataForGeometricRecognization(
      const KyrListPtrKyrPCurve& pcurves1, const KyrListPtrKyrCrvLimits& limits1,
      const KyrListPtrKyrPCurve& pcurves2, const KyrListPtrKyrCrvLimits& limits2,
      const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& edgeLimits,
      const KyrListPtrKyrEdge& edges, bool healed);
  void GetDataForGeometricRecognization(KyrListPtrKyrPCurve& pcurves1,
                                        KyrListPtrKyrCrvLimits& limits1,
                                        KyrListPtrKyrPCurve& pcurves2,
                                        KyrListPtrKyrCrvLimits& limits2,
                                        KyrListPtrKyrEdgeCurve& edgeCurves,
                                        KyrListPtrKyrCrvLimits& edgeLimits,
                                        KyrListPtrKyrEdge& edges, bool& healed) const;

  /// Whether `seed` is a chamfer piece of the same type whose values differ from this piece's
  /// by less than `tolerance`.
  bool HasSameParamsAs(KyrDRepSeed* seed, double tolerance) const;
  /// Whether `seed` is a chamfer piece matching this geometric piece's other solution.
  bool HasSameOtherParamsAs(KyrDRepSeed* seed, double tolerance) const;
  /// True for a seed that is no chamfer piece; false for another type or representation; else
  /// true, with `same` set when both pieces have the same supports and the other's first value
  /// is not below |first + tolerance|.
  bool HasSameTypenGeometryAs(KyrDRepSeed* seed, double tolerance, bool& same) const;

 private:
  void ClearOwned();
  void FreeLimits();

  KyrSoftwareConfiguration* configuration_;
  KyrListPtrKyrFace supports_[2];
  short type_;
  short otherType_ = -1;
  double first_;
  double otherFirst_ = -1.0;
  double second_;
  double otherSecond_ = -1.0;
  KyrListPtrKyrEdge* transversal1_ = nullptr;
  KyrListPtrKyrEdge* transversal2_ = nullptr;
  KyrBody* convexityBody_ = nullptr;
  short* convexity_ = nullptr;
  KyrListPtrKyrFace crossedFaces_;
  int repType_ = 9;
  DetectionType detection_;
  double chord_;
  double solidAngles_[2] = {0.0, 0.0};
  bool active_ = true;
  bool solidAnglesKnown_ = false;
  bool reversible_ = false;
  bool untwist_;
  SignatureType signature_;
  KyrListPtrKyrPCurve pcurves1_;
  KyrListPtrKyrCrvLimits limits1_;
  KyrListPtrKyrPCurve pcurves2_;
  KyrListPtrKyrCrvLimits limits2_;
  KyrListPtrKyrEdgeCurve edgeCurves_;
  KyrListPtrKyrCrvLimits edgeLimits_;
  KyrListPtrKyrEdge edges_;
  bool ownsLimits_ = false;
  bool healed_ = false;
};
