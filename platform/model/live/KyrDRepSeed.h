#pragma once

#include "KyrListTypes.h"

class KyrFace;
class KyrGMLiveChamferRibbonPiece;
class KyrGMLiveDraftPiece;
class KyrGMLiveExtrusionPrimitive;
class KyrGMLiveFilletCompleteSkeletonPiece;
class KyrGMLiveFilletPiece;
class KyrGMLiveFilletRibbonPiece;
class KyrGMLiveFilletSphericalPiece;
class KyrGMLiveLogoCandidate;
class KyrGMLiveWallBendDRepSeed;

/// A recognised piece of the declarative representation: a list of faces (its representation)
/// that one recognizer found to form one feature element (a chamfer or fillet ribbon, a sphere
/// corner, a draft, a logo candidate, an extrusion primitive). Seeds are made with `new` by their
/// recognizer and handed to a `KyrDRepSeedsContainer`, which deletes them.
///
/// The piece classes derive from this base and answer themselves in their own cast; the base
/// answers null in every cast, so a caller tells the kind of a seed by asking each cast.
class KyrDRepSeed {
 public:
  KyrDRepSeed() = default;
  /// A seed on a copy of `faces` (null entries included, as given).
  explicit KyrDRepSeed(const KyrListPtrKyrFace& faces);
  KyrDRepSeed(const KyrDRepSeed&) = default;
  KyrDRepSeed& operator=(const KyrDRepSeed&) = default;
  virtual ~KyrDRepSeed();

  // The kind casts, in their fixed order: null unless the seed is of that kind.
  virtual KyrGMLiveFilletPiece* GetAsFilletPiece() { return nullptr; }
  virtual KyrGMLiveFilletRibbonPiece* GetAsFilletRibbonPiece() { return nullptr; }
  virtual KyrGMLiveFilletSphericalPiece* GetAsFilletSphericalPiece() { return nullptr; }
  virtual KyrGMLiveFilletCompleteSkeletonPiece* GetAsFilletCompleteSkeletonPiece() {
    return nullptr;
  }
  virtual KyrGMLiveChamferRibbonPiece* GetAsChamferRibbonPiece() { return nullptr; }
  virtual KyrGMLiveDraftPiece* GetAsDraftPiece() { return nullptr; }
  virtual KyrGMLiveLogoCandidate* GetAsLogoCandidate() { return nullptr; }
  virtual KyrGMLiveWallBendDRepSeed* GetAsWallBendDRepSeed() { return nullptr; }
  virtual KyrGMLiveExtrusionPrimitive* GetAsExtrusionPrimitive() { return nullptr; }

  /// Appends the seed's faces to `faces` (a seed made on one face gives exactly that face).
  void GetRep(KyrListPtrKyrFace& faces) const;
  /// Replaces the seed's faces by a copy of `faces`.
  void SetRep(const KyrListPtrKyrFace& faces);
  /// Whether `other` holds the same faces as this seed, in any order (each face counted once);
  /// false for a null `other`.
  bool HasSameRepAs(const KyrDRepSeed* other) const;
  /// Whether `face` is among the seed's faces (false for null).
  bool HoldsFace(const KyrFace* face) const;

  /// Appends to `faces` the faces of every non-null seed of `seeds`, in seed order, each face
  /// once (a face already in `faces` is not appended again).
  static void GetAllReps(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces);
  /// The first seed of `seeds` whose faces hold `face`, or null (also for a null face).
  static KyrDRepSeed* Locate(const KyrFace* face, const KyrListPtrKyrDRepSeed& seeds);
  /// Appends to `pieces` every seed of `seeds` that holds one of `faces`, in seed order, each
  /// once (a seed already in `pieces` is not appended again).
  static void GetAllPieces(const KyrListPtrKyrDRepSeed& seeds, const KyrListPtrKyrFace& faces,
                           KyrListPtrKyrDRepSeed& pieces);

 private:
  KyrListPtrKyrFace faces_;
};
