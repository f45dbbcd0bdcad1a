#pragma once

#include <array>
#include <vector>

#include "KyrMathPoint2D.h"
#include "KyrSurface.h"

class KyrGeoFactory;

/// A triangulated surface (type 0x9200003, the polyhedral family 0x9000002: not of the surface
/// family 0x6000002, so that callers tell a mesh from an exact surface by its type): vertices in
/// space, each with a (u, v) parameter, and triangles of three vertex indices (0-based).
///
/// Parametrisation: each triangle is the affine map of its parameter triangle onto its space
/// triangle. A parameter inside a parameter triangle evaluates there; one outside every parameter
/// triangle evaluates on the affine map of the nearest one (the one whose smallest barycentric
/// coordinate is the largest), so the map is defined on the whole plane. The first derivatives
/// are those of the triangle's affine map, the second ones null. Point inversion is the closest
/// point on the triangles.
///
/// Limits: the box of the vertices' parameters. The surface is open in u and v, answers itself as
/// its canonical surface and no underlying surface (a mesh is built on no exact surface: what it
/// stands for is read through its carried surfaces), has scale 1 and one patch (its limits, with
/// the box of its vertices).
///
/// Carried surfaces: a mesh may carry the surfaces it was made from (the exact surfaces of the
/// regions it approximates), each with the reference surface it stands for (or none). The first
/// carried surface is what the analyses of a face on the mesh read as its geometry.
///
/// Record (type 433): the vertices (point and parameter), the triangles, then for each carried
/// surface whether it has a reference; the carried surfaces and their references are its linked
/// objects, each surface followed by its reference when it has one.
class KyrPolyhedralSurface : public KyrSurface {
 public:
  /// The type code of triangulated surfaces.
  static constexpr unsigned kTypeCode = 0x9200003;

  /// A mesh of `points` (with their `params`) and `triangles` in `factory`; null when there is
  /// no factory or no triangle, when the two vertex lists differ in size, when an index is
  /// outside the vertices, or when a triangle's parameter triangle or space triangle is flat.
  static KyrPolyhedralSurface* Create(KyrGeoFactory* factory,
                                      const std::vector<KyrMathPoint>& points,
                                      const std::vector<KyrMathPoint2D>& params,
                                      const std::vector<std::array<int, 3>>& triangles);

  /// Meta object of this class ("KyrPolyhedralSurface"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The number of vertices.
  int GetNbVertices() const { return static_cast<int>(points_.size()); }
  /// The point of vertex `index` (0-based).
  const KyrMathPoint& GetVertex(int index) const { return points_[index]; }
  /// The parameter of vertex `index` (0-based).
  const KyrMathPoint2D& GetVertexParam(int index) const { return params_[index]; }
  /// The number of elements (triangles).
  int GetNbElements() const { return static_cast<int>(triangles_.size()); }
  /// The three vertex indices of triangle `index` (0-based).
  const std::array<int, 3>& GetTriangle(int index) const { return triangles_[index]; }
  /// Gives in `box` the box of the vertices.
  void GetBox(KyrMathBox& box) const;
  /// The sum of the triangles' areas.
  double GetArea() const;

  /// Adds `surface` to the carried surfaces, standing for `reference` (null: none); a null
  /// surface is a null report and adds nothing.
  void AddSurface(KyrSurface* surface, KyrSurface* reference = nullptr);
  /// The number of carried surfaces.
  int GetNbSurfaces() const { return static_cast<int>(surfaces_.size()); }
  /// The first carried surface, or null.
  KyrSurface* GetFirstSurface() const;
  /// The carried surface `index` (1-based), or null outside the list.
  KyrSurface* GetSurface(int index) const;
  /// The reference surface of carried surface `index` (1-based), or null when it has none or the
  /// index is outside the list.
  KyrSurface* GetReferenceSurface(int index) const;

  KyrMathPoint EvalPoint(const KyrSurParam& param) const override;
  void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                            KyrMathVector& dv) const override;
  /// Three null vectors.
  void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override;
  /// The parameter of the closest point on the triangles; always true.
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override;
  void GetLimits(KyrSurLimits& limits) const override;
  /// False.
  bool IsClosedU() const override;
  /// False.
  bool IsClosedV() const override;
  /// The mesh itself.
  KyrSurface* GetCanonicalSurface() override;
  /// Null (see the class comment).
  KyrSurface* GetUnderlyingSurface() override;
  /// 1.
  double GetParamTransformationScale() const override;
  /// One patch: 1 and 1.
  void GetNumberOfPatches(int& countU, int& countV) const override;
  /// For (1, 1) the limits (true); false otherwise.
  bool GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const override;
  /// For (1, 1) the box of the vertices (true); false otherwise.
  bool GetPatchBox(int indexU, int indexV, KyrMathBox& box) const override;
  /// (1, 1) for every parameter.
  void GetPatchOfParam(const KyrSurParam& param, int& indexU, int& indexV) const override;

  /// 0x9200003.
  unsigned int GetVolatileType() const override;
  /// An empty mesh in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  int GetStaticMemoryBytes() const override { return sizeof(KyrPolyhedralSurface); }

  // KyrPolyhedralSurface_Stream.cpp: the record (see the class comment).
  /// 433 (KyrGeometryStream.h).
  int GetType() const override;
  /// Ranked above every surface it may carry and below the p-curves drawn on it.
  int GetStreamPreferedRank() const override;
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this blank mesh. Throws KyrOrxStreamError kCountOutOfRange for counts
  /// out of range or disagreeing with the linked objects, a value that is not finite, an index
  /// outside the vertices or a flat triangle (what Create refuses), and kBadReference for a
  /// linked object that is not a surface.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  /// The blank mesh in `container` (the stream's reader fills it).
  explicit KyrPolyhedralSurface(KyrOrxContainer* container);

 protected:
  void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const override;

 private:
  // Whether the vertices and triangles make a mesh (what Create checks).
  static bool IsValidMesh(const std::vector<KyrMathPoint>& points,
                          const std::vector<KyrMathPoint2D>& params,
                          const std::vector<std::array<int, 3>>& triangles);

  // The triangle that evaluates `param` (see the class comment) and the barycentric coordinates
  // of `param` in its parameter triangle; -1 for a mesh without triangles.
  int TriangleOfParam(const KyrSurParam& param, double& a, double& b) const;

  struct Carried {
    KyrSurface* surface = nullptr;
    KyrSurface* reference = nullptr;
  };

  std::vector<KyrMathPoint> points_;
  std::vector<KyrMathPoint2D> params_;
  std::vector<std::array<int, 3>> triangles_;
  std::vector<Carried> surfaces_;
};
