#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayIntersectionVertexP;
class KyrSubdIntersectionVertex;

/// An object kept beside a vertex of the reporting; deleted through its virtual destructor
/// when its vertex leaves the arrays.
class KyrSubdReportCompanion {
 public:
  virtual ~KyrSubdReportCompanion() = default;
};

/// Engine typed array of report companions (`KyrSubdReportCompanion*`): 4 inline slots, growth
/// limit 100. It does not own what it points to.
class KyrSubdArrayReportCompanionP
    : public KyrSubdInlineArray<KyrSubdReportCompanion*, 4, 100, KyrSubdArrayReportCompanionP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayReportCompanionP);
};

/// The arrays of intersection vertices that the reporting of a homogenisation table onto a
/// partner edge holds while it runs, so that a vertex deleted meanwhile leaves them at once.
/// Each field may be null; a companion array exists whenever its vertex array does, with the
/// same length and order. The record owns none of the arrays.
class KyrSubdReportVertexArrays {
 public:
  KyrSubdReportVertexArrays(KyrSubdArrayIntersectionVertexP* input,
                            KyrSubdArrayIntersectionVertexP* first,
                            KyrSubdArrayIntersectionVertexP* second,
                            KyrSubdArrayReportCompanionP* firstCompanions,
                            KyrSubdArrayReportCompanionP* secondCompanions)
      : input_(input),
        first_(first),
        second_(second),
        firstCompanions_(firstCompanions),
        secondCompanions_(secondCompanions) {}
  /// Clears the five pointers; deletes nothing.
  virtual ~KyrSubdReportVertexArrays();
  KyrSubdReportVertexArrays(const KyrSubdReportVertexArrays&) = delete;
  KyrSubdReportVertexArrays& operator=(const KyrSubdReportVertexArrays&) = delete;

  /// Removes the first occurrence of `vertex` from the input array, and from each side's
  /// vertex array together with the companion at the same index (deleted). A null vertex, or a
  /// side's vertex array without its companion array, raises the engine internal error 0x2000d;
  /// what was removed before stays removed.
  void RemoveVertex(KyrSubdIntersectionVertex* vertex);

 private:
  KyrSubdArrayIntersectionVertexP* input_;
  KyrSubdArrayIntersectionVertexP* first_;
  KyrSubdArrayIntersectionVertexP* second_;
  KyrSubdArrayReportCompanionP* firstCompanions_;
  KyrSubdArrayReportCompanionP* secondCompanions_;
};
