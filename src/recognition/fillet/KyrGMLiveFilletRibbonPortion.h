#pragma once

#include <utility>

#include "KyrGMLiveFilletRadiusData.h"
#include "KyrListTypes.h"
#include "live/KyrGMLiveFilletPortion.h"

class KyrBody;
class KyrGMFilletBorderAnalyzer;

/// The object a ribbon sorter attaches to a fillet piece; the piece deletes it.
class KyrGMLiveFilletPieceAttachment {
 public:
  virtual ~KyrGMLiveFilletPieceAttachment() = default;
};

/// The seed of one recognised fillet ribbon: its fillet faces (the representation), the support
/// faces of its two sides, its track edges, its radius data, and what recognition and sorting
/// attach to it. Made with `new`; the seed list that receives it owns it.
class KyrGMLiveFilletRibbonPiece : public KyrGMLiveFilletPiece {
 public:
  /// A piece on `faces` with copies of the supports and of `radii`, and of `optional` when
  /// given. Fillet type 6, or 2 for a piece on one spherical face.
  KyrGMLiveFilletRibbonPiece(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports1,
                             const KyrListPtrKyrFace& supports2,
                             const KyrGMLiveFilletRadiusData& radii, const double* optional);
  KyrGMLiveFilletRibbonPiece(const KyrGMLiveFilletRibbonPiece&) = delete;
  KyrGMLiveFilletRibbonPiece& operator=(const KyrGMLiveFilletRibbonPiece&) = delete;
  ~KyrGMLiveFilletRibbonPiece() override;

  KyrGMLiveFilletRibbonPiece* GetAsFilletRibbonPiece() override { return this; }
  void FlagAsTriTangent() override { kind_ = 3; }
  void FlagAsVariable() override { radii_.MakeVariable(); }
  bool IsConstant() override { return radii_.IsConstant(); }
  bool IsVariable() override { return radii_.IsVariable(); }
  bool IsTriTangent() override { return kind_ == 3; }

  void SetRepAndSupports(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports1,
                         const KyrListPtrKyrFace& supports2);
  /// Each output emptied, then given the support list of its side.
  void GetSupportFaces(KyrListPtrKyrFace& supports1, KyrListPtrKyrFace& supports2) const;
  /// Whether any of `faces` is in either support list.
  bool HasSupportFace(const KyrListPtrKyrFace& faces) const;

  /// Keeps copies of the two lists (the old ones deleted).
  void SetTrackEdges(const KyrListPtrKyrEdge& edges1, const KyrListPtrKyrEdge& edges2);
  /// Records the piece's radius range (smallest, largest) on its radius data, marked set.
  void SetRadiusRange(const std::pair<double, double>& range) {
    radii_.SetCachedExtremeRadii(range);
  }
  /// False unless both lists were given; else they are assigned to the outputs.
  bool GetTrackEdges(KyrListPtrKyrEdge& edges1, KyrListPtrKyrEdge& edges2) const;
  /// Replaces the piece's edges by `edges`.
  void SetEdges(const KyrListPtrKyrEdge& edges);
  /// Appends the piece's edges to `edges`; true.
  bool GetEdges(KyrListPtrKyrEdge& edges) const;

  void GetRadiusData(KyrGMLiveFilletRadiusData& radii) const { radii = radii_; }
  /// The radius of the first sample; 0 after a null report when there is none.
  double GetConstantRadius() const;
  bool GetCachedExtremeRadii(std::pair<double, double>& radii) const {
    return radii_.GetCachedExtremeRadii(radii);
  }
  void SetCachedExtremeRadii(const std::pair<double, double>& radii) {
    radii_.SetCachedExtremeRadii(radii);
  }

  void SetOptionalValue(double value);
  /// Writes the value and answers true, or writes 0 and answers false when there is none.
  bool GetOptionalValue(double& value) const;

  int GetFilletType() const { return filletType_; }
  void SetFilletType(int type) { filletType_ = type; }
  void SetSignature(int signature) { signature_ = signature; }
  int GetSignature() const { return signature_; }
  void SetMergedByCommonTracks() { mergedByCommonTracks_ = true; }
  bool IsMergedByCommonTracks() const { return mergedByCommonTracks_; }

  void AddCrossingFace(KyrFace* face);
  /// Adds each non-null face not held yet.
  void AddCrossingFaces(const KyrListPtrKyrFace& faces);
  void GetCrossingFaces(KyrListPtrKyrFace& faces) const { faces = crossingFaces_; }
  /// Adds each non-null face not held yet.
  void AddJoinedFaces(const KyrListPtrKyrFace& faces);
  void GetJoinedFaces(KyrListPtrKyrFace& faces) const { faces = joinedFaces_; }

  /// Keeps `object` (the previous one deleted).
  void SetAttachedObject(KyrGMLiveFilletPieceAttachment* object);
  KyrGMLiveFilletPieceAttachment* GetAttachedObject() const { return attached_; }

  /// Caches `convexity` for `body`.
  void SetConvexity(short convexity, KyrBody* body);
  /// The convexity of the ribbon in `body` (1 convex, -1 concave, 0 undetermined), from the
  /// normals across its first face, else from its supports; cached for the body.
  short GetConvexity(KyrBody* body);

  // KyrGMLiveFilletRibbonPortion_SortData.cpp: what the ribbon sorter caches on the piece.
  /// Sets the piece's constant chord length (the piece then has one).
  void SetChordLength(double length);
  /// Writes the constant chord length and answers true; false, `length` untouched, when the
  /// piece has none.
  bool GetChordLength(double& length) const;
  /// The border analyzer cached on the piece (owned by it), or null.
  KyrGMFilletBorderAnalyzer* GetBorderAnalyzer() const { return borderAnalyzer_; }
  /// Caches `analyzer` (the piece takes ownership); the one cached before is deleted.
  void SetBorderAnalyzer(KyrGMFilletBorderAnalyzer* analyzer);

  // The opening angle of the piece's section: the optional value, which the fillet-face
  // recognition gives the piece from the surface recognizer's fillet data.
  /// False and 0 when the piece has no opening angle; else true and the angle (radians).
  bool GetOpeningAngle(double& angle) const { return GetOptionalValue(angle); }
  /// Replaces the piece's opening angle by `angle` (the piece then has one).
  void SetOpeningAngle(double angle) { SetOptionalValue(angle); }
  /// Marks the piece as found on both support sides of a piece it was fused with (for good).
  void FlagAsSharingBothSides() { sharingBothSides_ = true; }
  bool IsSharingBothSides() const { return sharingBothSides_; }
  /// Sets the kind (the circular iso-parameter) of the piece's radius data.
  void SetRadiusKind(KyrIsoParameter kind) { radii_.SetKind(kind); }

 private:
  short ComputeConvexityAcross(KyrBody* body) const;

  KyrListPtrKyrFace supports_[2];
  KyrListPtrKyrEdge* tracks1_ = nullptr;
  KyrListPtrKyrEdge* tracks2_ = nullptr;
  KyrListPtrKyrEdge edges_;
  double* optional_ = nullptr;
  KyrGMLiveFilletRadiusData radii_;
  KyrBody* convexityBody_ = nullptr;
  short* convexity_ = nullptr;
  int filletType_ = 6;
  int signature_ = 0;
  int kind_;
  bool mergedByCommonTracks_ = false;
  KyrListPtrKyrFace crossingFaces_;
  KyrListPtrKyrFace joinedFaces_;
  KyrGMLiveFilletPieceAttachment* attached_ = nullptr;
  // What the ribbon sorter caches on the piece.
  bool hasChordLength_ = false;
  double chordLength_ = 0.0;
  KyrGMFilletBorderAnalyzer* borderAnalyzer_ = nullptr;
  bool sharingBothSides_ = false;
};

/// A fillet piece on a spherical face, with the sphere's radius.
class KyrGMLiveFilletSphericalPiece : public KyrGMLiveFilletPiece {
 public:
  KyrGMLiveFilletSphericalPiece(const KyrListPtrKyrFace& faces, double radius)
      : KyrGMLiveFilletPiece(faces), radius_(radius) {}
  ~KyrGMLiveFilletSphericalPiece() override = default;

  KyrGMLiveFilletSphericalPiece* GetAsFilletSphericalPiece() override { return this; }
  double GetRadius() const { return radius_; }

 private:
  double radius_;
};
