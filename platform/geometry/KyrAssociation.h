#pragma once

#include <cstdint>

#include "KyrOrxHashTableWithAssoc.h"

class KyrMathTransformation1D;
class KyrMathTransformation2D;
class KyrOrxObject;

/// What a simplification manager records of one object it handles: the object (input), the
/// object that takes its place (output; null while undetermined), the modification mode (0: left
/// as it is or replaced by its output, 1: to be treated by the transformation), and two short
/// states, both 2 at creation: the invariance of links (0 not invariant, 1 invariant, 2 not yet
/// known, 3 links walked by a run; 2 and 3 count as not yet known) and the change marker, which
/// the owners set back to 2 whenever they change the association.
class KyrAssociation {
 public:
  /// An association of `input` with `output` (may be null), of input type `inputType`.
  KyrAssociation(KyrOrxObject* input, KyrOrxObject* output, int inputType, int unused,
                 short invarianceOfLinks = 2, short changeMarker = 2)
      : input_(input), output_(output), inputType_(inputType),
        invarianceOfLinks_(invarianceOfLinks), changeMarker_(changeMarker) {
    (void)unused;
  }
  virtual ~KyrAssociation() = default;
  KyrAssociation(const KyrAssociation&) = delete;
  KyrAssociation& operator=(const KyrAssociation&) = delete;

  KyrOrxObject* GetIn() const { return input_; }
  KyrOrxObject* GetOut() const { return output_; }
  void SetOut(KyrOrxObject* output) { output_ = output; }
  int GetInputType() const { return inputType_; }
  uint32_t GetModification() const { return modification_; }
  void SetModification(uint32_t mode) { modification_ = mode; }
  short GetInvarianceOfLinks() const { return invarianceOfLinks_; }
  void SetInvarianceOfLinks(short value) { invarianceOfLinks_ = value; }
  /// The invariance of the object itself (2 not yet known, as at creation).
  short GetInvariance() const { return invariance_; }
  void SetInvariance(short value) { invariance_ = value; }
  short GetChangeMarker() const { return changeMarker_; }
  void SetChangeMarker(short value) { changeMarker_ = value; }

 private:
  KyrOrxObject* input_;
  KyrOrxObject* output_;
  int inputType_;
  uint32_t modification_ = 0;
  short invarianceOfLinks_;
  short changeMarker_;
  short invariance_ = 2;
};

/// The association of a curve, with the parameter map of its output (null: the identity).
class KyrAssociation1D : public KyrAssociation {
 public:
  KyrAssociation1D(KyrOrxObject* input, KyrOrxObject* output,
                   const KyrMathTransformation1D* transformation, int inputType, int unused)
      : KyrAssociation(input, output, inputType, unused), transformation_(transformation) {}
  const KyrMathTransformation1D* GetTransformation() const { return transformation_; }

 private:
  const KyrMathTransformation1D* transformation_;
};

/// The association of a surface, with the parameter map of its output (null: the identity).
class KyrAssociation2D : public KyrAssociation {
 public:
  KyrAssociation2D(KyrOrxObject* input, KyrOrxObject* output,
                   const KyrMathTransformation2D* transformation, int inputType, int unused)
      : KyrAssociation(input, output, inputType, unused), transformation_(transformation) {}
  const KyrMathTransformation2D* GetTransformation() const { return transformation_; }

 private:
  const KyrMathTransformation2D* transformation_;
};

/// A table from each object to its association (KyrAssociation*), in insertion order, sized
/// for `capacity` entries. The table does not own the associations: their manager does.
class KyrMapGeoToAssoc : public KyrOrxHashTableWithAssoc {
 public:
  explicit KyrMapGeoToAssoc(int capacity) : KyrOrxHashTableWithAssoc(capacity) {}
};
