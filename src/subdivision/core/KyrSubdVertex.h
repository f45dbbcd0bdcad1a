#pragma once

#include <cstdint>

#include "KyrSubdOccurence.h"

class KyrError;
class KyrMathPoint;
class KyrPoint;
class KyrPointOnEdgeCurve;
class KyrVqVertex;

/// The engine vertex, the occurrence of dimension 0: the base of bounding, confusion-limit and
/// intersection vertices and of vertices in faces. It rests on a geometric point (its support
/// point) and may belong to a class, the model vertex that stands for every engine vertex found
/// to be the same point. Its contents of the same dimension are the intersection vertices placed
/// at it.
///
/// State: the class (a model vertex, one reference held while set; the vertex is then also
/// registered as lying weakly on the model edge domain it lies on, when it has one) and the
/// support point (one reference held while set, with a weak topological link from the point to
/// the vertex). Both change only through SetClass and SetSupportPoint, which release the old link
/// before taking the new one; the destructor only clears them (PreDeleteClean releases).
///
/// Allocation: the occurrence pool. Errors: a broken precondition raises the engine internal error
/// 0x2000d; an operation that this kind of vertex does not offer raises 0x20002.
class KyrSubdVertex : public KyrSubdOccurence {
 public:
  /// A vertex without class and without support point.
  KyrSubdVertex();
  /// A vertex on `point` (may be null), set through SetSupportPoint.
  explicit KyrSubdVertex(KyrPoint* point);
  /// Clears the class and the support point without releasing them.
  ~KyrSubdVertex() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xFF000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdVertex".
  const char* IsA() const override;
  /// 0.
  int GetDimension() const override;
  /// The class (the model vertex), null when none.
  KyrVqCell* GetClass() const override;
  /// The class, as GetClass.
  KyrVqCell* RetrieveClass() override;

  // ---- Links (the model's setters of an engine vertex) -----------------------------------

  /// Makes `vertex` (may be null) the class. Nothing when it is the class already. Otherwise the
  /// old class, when set, loses the weak lying-on registration of this vertex (when the vertex
  /// lies on a model edge domain) and one reference; the new class, when set, gains one
  /// reference and the registration.
  void SetClass(KyrVqVertex* vertex);
  /// The class as a model vertex, null when none.
  KyrVqVertex* GetVqVertex() const { return class_; }
  /// Makes `point` (may be null) the support point. Nothing when it is the support point already.
  /// Otherwise the old point loses its weak topological link to this vertex and one reference;
  /// the new one gains a reference and the link. An intersection vertex then drops what it caches
  /// from its point.
  void SetSupportPoint(KyrPoint* point);
  /// The support point, null when none.
  KyrPoint* GetSupportPoint() const { return supportPoint_; }

  // ---- Points -----------------------------------------------------------------------------

  /// The support point when it is a point on an edge curve: raises 0x20002 here (the kinds that
  /// rest on an edge curve answer it).
  virtual KyrPointOnEdgeCurve* GetPOEC();
  /// The vertex's own geometric point: null here.
  virtual KyrPoint* GetPoint();
  /// Writes the coordinates of the support point into `point` and answers null (no error
  /// object). A vertex without support point raises 0x2000d.
  virtual KyrError* GetMathPoint(KyrMathPoint& point);
  /// GetPOEC; a null answer raises 0x2000d.
  KyrPointOnEdgeCurve* RetrievePOEC();
  /// GetPoint; a null answer raises 0x2000d.
  KyrPoint* RetrievePoint();

  // ---- Support and multi-confusion --------------------------------------------------------

  /// The occurrence the vertex rests on (a bounding vertex's edge): raises 0x20002 here.
  virtual KyrSubdOccurence* GetSupportOccurence();
  /// Both shells null; then, when the support occurrence (GetSupportOccurence) exists, its
  /// RetrieveShells fills them.
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override;
  /// The multi-confusion state (2 when undecided): raises 0x20002 here.
  virtual KyrSubdBoolean IsMultiConfused();
  /// Sets the multi-confusion state: raises 0x20002 here.
  virtual void SetMultiConfused(KyrSubdBoolean state);

  // ---- Boundaries, clean-up, dumps --------------------------------------------------------

  /// Nothing unless `recursive` is TRUE. The intersection vertices placed at the vertex are
  /// appended to `result` (with TRUE in `flags` when given) when `dimension` is 0 or less; a
  /// vertex without any appends itself in that case only while the session's configuration level
  /// of "Orx_Versionning_AutoCheck_NoIsoDim" (one below the constant without configuration) is
  /// below KyrOrxVersionLevel_AutoCheck_NoIsoDim.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// Drops the support point (inside a session the class is then asked to remove the point when
  /// no occurrence uses it any more), then the occurrence's isolation.
  void Isolate() override;
  /// SetClass(null), SetSupportPoint(null), then the occurrence's PreDeleteClean.
  void PreDeleteClean() override;
  /// The occurrence's line; then, when the class has a point, "Vertex coordinates: (x, y, z)"
  /// and a line end.
  void PrintForDebug() override;
  /// The occurrence's dump. The full form (FALSE) adds the line "  _Point                :  "
  /// with the point's class name, " [tag] (0x<address>) " and "(x,y,z)", or "(NULL)"; then, with
  /// a class, an empty line, "  Dump VqVertex[tag]", a line end and the model vertex's own dump
  /// (not provided yet: the model's 0x20001 error); a last line end closes the full form.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

 private:
  KyrVqVertex* class_ = nullptr;
  KyrPoint* supportPoint_ = nullptr;
};
