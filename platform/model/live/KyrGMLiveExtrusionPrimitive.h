#pragma once

#include <vector>

#include "KyrDRepSeed.h"
#include "KyrListTypes.h"
#include "KyrMathVector.h"

class KyrGMLiveExtrusionPrimitive;
class KyrGMLiveSeparatedHolePrimitive;

/// An extrusion primitive recognised on a body, a seed of the declarative representation: the
/// extrusion vector, the faces that represent it (the seed's faces, GetRep: the extruded faces
/// followed by the end faces), the extruded (lateral) faces, the
/// lists of faces adjacent to its ends with their convexity and decoration faces, and the
/// classification values the recognition sets.
///
/// Readings of this platform (the values are the ones the extrusion recognition sets):
/// - extrusion type: 1 concave rim (a boss, open towards the material), 2 convex rim with a
///   concave end (a pocket), 3 convex rim with two convex ends (a through shape), 4 an external
///   extrusion, 0 undetermined; IsProtrusion answers types 1 and 4, IsDepresion types 2 and 3;
/// - closure type: 1 several end wires (closed), 2 one end wire (open); IsClosed and IsOpen;
/// - local type 1 with its angle: a local extrusion (IsLocal);
/// - draft type: 0 none, 1 an isolated cone (IsDrafted_FullCnes), 2 to 4 a constant draft angle
///   (IsDrafted_Constant), with the draft angle in radians;
/// - recognition type 2: an open strip cut from a larger shape (IsPossibleNotch).
class KyrGMLiveExtrusionPrimitive : public KyrDRepSeed {
 public:
  /// Convexity of an adjacent face list along the extruded faces: 1 convex edges, 2 concave
  /// edges, 3 mixed.
  enum AdjConvexityType : int { AdjUnknown = 0, AdjConvex = 1, AdjConcave = 2, AdjMixed = 3 };

  /// A primitive of vector `vector` represented by `faces`.
  KyrGMLiveExtrusionPrimitive(const KyrMathVector& vector, const KyrListPtrKyrFace& faces);
  ~KyrGMLiveExtrusionPrimitive() override = default;

  KyrGMLiveExtrusionPrimitive* GetAsExtrusionPrimitive() override { return this; }

  void GetPrimitiveVector(KyrMathVector& vector) const { vector = vector_; }
  const KyrMathVector& GetPrimitiveVector() const { return vector_; }
  /// The extruded faces.
  void GetPrimitiveExtrude(KyrListPtrKyrFace& faces) const { faces = extruded_; }
  void SetPrimitiveExtrude(const KyrListPtrKyrFace& faces) { extruded_ = faces; }

  /// Appends an adjacent face list with its convexity and decoration faces (none when null).
  void AddPrimAdjacentFaces(const KyrListPtrKyrFace& faces, AdjConvexityType type,
                            const KyrListPtrKyrFace* decoration = nullptr);
  /// Restarts the walk over the adjacent face lists.
  void ResetPrimAdjacentFaces() { cursor_ = 0; }
  int GetNbAdjFacesLists() const { return static_cast<int>(adjacent_.size()); }
  /// The next adjacent face list; false after the last.
  bool NextPrimAdjacentFaces(KyrListPtrKyrFace& faces, AdjConvexityType& type,
                             KyrListPtrKyrFace& decoration);

  /// The faces of the hole's entry (profile with parallel planar ends).
  void SetOwlEntryFaces(const KyrListPtrKyrFace& faces) { owlEntry_ = faces; }
  void GetOwlEntryFaces(KyrListPtrKyrFace& faces) const { faces = owlEntry_; }
  void SetOwlType(int type) { owlType_ = type; }
  int GetOwlType() const { return owlType_; }
  void SetExtrusionType(int type) { extrusionType_ = type; }
  int GetExtrusionType() const { return extrusionType_; }
  void SetClosureType(int type) { closureType_ = type; }
  int GetClosureType() const { return closureType_; }
  void SetLocalType(int type) { localType_ = type; }
  int GetLocalType() const { return localType_; }
  void SetLocalAngle(double angle) { localAngle_ = angle; }
  double GetLocalAngle() const { return localAngle_; }
  void SetDraftType(int type) { draftType_ = type; }
  int GetDraftType() const { return draftType_; }
  void SetDraftAngle(double angle) { draftAngle_ = angle; }
  double GetDraftAngle() const { return draftAngle_; }
  void SetDecorationType(int type) { decorationType_ = type; }
  int GetDecorationType() const { return decorationType_; }
  void SetInnerFillets(int value) { innerFillets_ = value; }
  int GetInnerFillets() const { return innerFillets_; }
  void SetRecogType(int type) { recogType_ = type; }
  int GetRecogType() const { return recogType_; }

  virtual bool IsProtrusion() const { return extrusionType_ == 1 || extrusionType_ == 4; }
  virtual bool IsDepresion() const { return extrusionType_ == 2 || extrusionType_ == 3; }
  /// Non-null for a piece made by the hole creator.
  virtual KyrGMLiveSeparatedHolePrimitive* GetAsSeparatedHolePrimitive() { return nullptr; }
  bool IsPossibleNotch() const { return recogType_ == 2; }
  bool IsOpen() const { return closureType_ == 2; }
  bool IsClosed() const { return closureType_ == 1; }
  bool IsLocal() const { return localType_ == 1; }
  bool IsDrafted_Constant() const { return draftType_ >= 2; }
  bool IsDrafted_FullCnes() const { return draftType_ == 1; }
  /// An open-wall primitive: one whose hole flag (the owl type) the recognition set to 1; its
  /// entry faces are the owl entry faces.
  bool IsOpenWall() const { return owlType_ == 1; }

 private:
  struct Adjacent {
    KyrListPtrKyrFace faces;
    AdjConvexityType type;
    KyrListPtrKyrFace decoration;
  };
  KyrMathVector vector_;
  KyrListPtrKyrFace extruded_;
  std::vector<Adjacent> adjacent_;
  int cursor_ = 0;
  KyrListPtrKyrFace owlEntry_;
  int owlType_ = 0;
  int extrusionType_ = 0;
  int closureType_ = 0;
  int localType_ = 0;
  double localAngle_ = 0.0;
  int draftType_ = 0;
  double draftAngle_ = 0.0;
  int decorationType_ = 0;
  int innerFillets_ = 0;
  int recogType_ = 0;
};

/// A piece of a depression made of several interacting holes: an extrusion primitive on the
/// parent's vector and the faces of one hole, that keeps the primitive it was cut from (not
/// owned). Only the hole creator makes them.
class KyrGMLiveSeparatedHolePrimitive : public KyrGMLiveExtrusionPrimitive {
 public:
  KyrGMLiveSeparatedHolePrimitive(const KyrMathVector& vector, const KyrListPtrKyrFace& faces,
                                  KyrGMLiveExtrusionPrimitive* parent)
      : KyrGMLiveExtrusionPrimitive(vector, faces), parent_(parent) {}
  ~KyrGMLiveSeparatedHolePrimitive() override = default;

  KyrGMLiveSeparatedHolePrimitive* GetAsSeparatedHolePrimitive() override { return this; }
  /// The primitive this piece was cut from.
  KyrGMLiveExtrusionPrimitive* GetParentPrimitive() const { return parent_; }

 private:
  KyrGMLiveExtrusionPrimitive* parent_;
};
