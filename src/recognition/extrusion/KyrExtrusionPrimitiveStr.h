#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrGeoFactory;
class KyrGMLiveExtrusionPrimitive;
class KyrOrxOutput;
class KyrOrxStream;

/// The record of one extrusion primitive, to compare primitives, group them into sets and
/// sub-sets and stream them: its vector, its extruded faces, its extrusion type and the sum of
/// the persistent tags of its faces (32-bit, wrapping). Sub-sets are other records (not owned)
/// whose faces lie in this one.
///
/// Stream format (no labels but the version's on reading): short version 1, three doubles of
/// the vector, short extrusion type, short face count n, n unsigned longs (persistent tags).
///
/// Errors: "TopOpIntInvalidInput" (51) for a primitive built from a record that holds one, a
/// tag sum computed twice, a comparison half given records of the wrong sizes, a face list of
/// more than 32767 faces to stream (its count is a short). Null arguments
/// are null reports.
class KyrExtrusionPrimitiveStr {
 public:
  /// Result of CompareTo.
  enum CompType : int {
    CompSame = 0,
    CompIncluded = 2,
    CompIncluding = 3,
    CompDifferent = 4,
    CompOtherType = 5,
    CompOtherDirection = 6
  };

  KyrExtrusionPrimitiveStr() = default;
  virtual ~KyrExtrusionPrimitiveStr();
  KyrExtrusionPrimitiveStr(const KyrExtrusionPrimitiveStr&) = delete;
  KyrExtrusionPrimitiveStr& operator=(const KyrExtrusionPrimitiveStr&) = delete;
  KYR_DECLARE_POOL();

  /// Writes the record.
  virtual void Stream(KyrOrxStream& stream);
  /// Reads a record written by Stream into this fresh record, finding the faces in `factory`.
  virtual void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// Prints "\nDump a implementer pour KyrExtrusionPrimitiveStr!\n".
  virtual void Dump(KyrOrxOutput& out);

  /// Takes the vector, extruded faces and type of `primitive` (kept, not owned).
  void SetPrimitive(KyrGMLiveExtrusionPrimitive* primitive);
  KyrGMLiveExtrusionPrimitive* GetPrimitive() const;
  /// A new primitive (owned by the caller) of the record's vector, faces and type.
  KyrGMLiveExtrusionPrimitive* BuildPrimitive() const;
  void GetExtrFaces(KyrListPtrKyrFace& faces) const;
  /// Appends a sub-set; a record already there counts as a duplicate.
  void AddSousEns(KyrExtrusionPrimitiveStr* record);
  /// The number of faces the sub-sets leave uncovered (0: covered exactly); 100 times the
  /// duplicates when there are any; a sub-set with a face outside the record makes it -10.
  short GetResEns();
  CompType CompareTo(KyrExtrusionPrimitiveStr* other);
  CompType CompareToForSameSize(KyrExtrusionPrimitiveStr* other);
  CompType CompareToForDiffSize(KyrExtrusionPrimitiveStr* other);
  void ComputePsTag();
  uint32_t GetTagSum() const { return tagSum_; }
  int GetExtrusionType() const { return extrusionType_; }
  const KyrMathVector& GetVector() const { return vector_; }
  short GetDuplicates() const { return duplicates_; }

  void StreamFaceList(KyrOrxStream& stream, const KyrListPtrKyrFace& faces);
  void UnStreamFaceList(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrKyrFace& faces);

 private:
  short version_ = 1;
  KyrGMLiveExtrusionPrimitive* primitive_ = nullptr;
  KyrMathVector vector_{0.0, 0.0, 0.0};
  KyrListPtrKyrFace faces_;
  int extrusionType_ = 0;
  KyrRawCollPV subSets_;
  short duplicates_ = 0;
  double angularTol_ = 3.14159265358979323846 / 360.0;
  uint32_t tagSum_ = 0;
};
