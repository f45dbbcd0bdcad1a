/*
 * Saves a triangulated surface to a record and rebuilds it from one. Links come first, a surface
 * followed by its reference if it has one; then the three counts, the vertices with their U and V,
 * the triangle indices and the reference flags. Reading must follow the same field order. It fills
 * local containers, and the flags, read last, decide how the links are paired.
 */
#include <array>
#include <vector>

#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrPolyhedralSurface.h"

using namespace KyrGeometryStream;

namespace {
// The most vertices and triangles a record takes (bounds what a damaged count would make the
// reader allocate before the bytes left are checked).
constexpr int kMaxElements = 1 << 22;
// The bytes of a Long field (its tag and four bytes).
constexpr int64_t kLongFieldBytes = 5;
}  // namespace

int KyrPolyhedralSurface::GetType() const { return kPolyhedralSurfaceType; }

// Above every surface it may carry (up to an offset of a hosted surface), below the p-curves
// drawn on it.
int KyrPolyhedralSurface::GetStreamPreferedRank() const { return kOffsetOfHostedRank; }

void KyrPolyhedralSurface::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  std::vector<KyrOrxObject*> linked;
  GetLinkedObjects(linked);
  // The count announced here has to match the objects the loop below writes, so GetLinkedObjects
  // must report the references as well as the surfaces.
  out.WriteLinkedObjectsCount(this, static_cast<int>(linked.size()), 0);
  for (const Carried& carried : surfaces_) {
    out.WriteObject(nullptr, carried.surface, "Surface", 0);
    if (carried.reference) out.WriteObject(nullptr, carried.reference, "Reference", 0);
  }
  out.WriteLong(GetNbVertices(), "NbVertices");
  out.WriteLong(GetNbElements(), "NbTriangles");
  out.WriteLong(GetNbSurfaces(), "NbSurfaces");
  for (int i = 0; i < GetNbVertices(); ++i) {
    WriteVector(out, points_[i] - KyrMathPoint(0, 0, 0), "X", "Y", "Z");
    out.WriteDouble(params_[i].GetU(), "U");
    out.WriteDouble(params_[i].GetV(), "V");
  }
  for (const std::array<int, 3>& t : triangles_) {
    out.WriteLong(t[0], "Vertex1");
    out.WriteLong(t[1], "Vertex2");
    out.WriteLong(t[2], "Vertex3");
  }
  for (const Carried& carried : surfaces_) out.WriteLong(carried.reference ? 1 : 0, "HasReference");
}

void KyrPolyhedralSurface::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const int vertexCount = ReadCount(in, "NbVertices", 3, kMaxElements);
  const int triangleCount = ReadCount(in, "NbTriangles", 1, kMaxElements);
  const int surfaceCount = ReadCount(in, "NbSurfaces", 0, linked.Size());
  // A vertex takes five doubles, a triangle three longs and a surface one flag; the sum is 64-bit
  // so that large counts cannot wrap.
  CheckBytesLeft(in,
                 int64_t{vertexCount} * 5 * kDoubleFieldBytes +
                     (int64_t{triangleCount} * 3 + surfaceCount) * kLongFieldBytes,
                 "NbVertices");
  std::vector<KyrMathPoint> points(vertexCount);
  std::vector<KyrMathPoint2D> params(vertexCount);
  for (int i = 0; i < vertexCount; ++i) {
    points[i] = KyrMathPoint(0, 0, 0) + ReadVector(in, "X", "Y", "Z");
    // Separate statements fix the read order: as constructor arguments the two reads could run
    // either way round and swap U with V.
    const double u = ReadFinite(in, "U");
    const double v = ReadFinite(in, "V");
    params[i] = KyrMathPoint2D(u, v);
  }
  std::vector<std::array<int, 3>> triangles(triangleCount);
  for (std::array<int, 3>& t : triangles) {
    // Indices are zero-based, so with 4 vertices the highest accepted is 3.
    t[0] = ReadCount(in, "Vertex1", 0, vertexCount - 1);
    t[1] = ReadCount(in, "Vertex2", 0, vertexCount - 1);
    t[2] = ReadCount(in, "Vertex3", 0, vertexCount - 1);
  }
  if (!IsValidMesh(points, params, triangles))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "NbTriangles");
  std::vector<bool> withReference(surfaceCount);
  int references = 0;
  for (int i = 0; i < surfaceCount; ++i) {
    withReference[i] = ReadCount(in, "HasReference", 0, 1) == 1;
    if (withReference[i]) ++references;
  }
  // With two surfaces and flags 1 and 0, three links are expected: position 1 is the first
  // surface, 2 its reference and 3 the second surface.
  CheckCountEquals(surfaceCount + references, linked.Size(), "NbSurfaces");
  std::vector<Carried> carried(surfaceCount);
  int position = 1;
  for (int i = 0; i < surfaceCount; ++i) {
    carried[i].surface =
        Linked<KyrSurface>(linked, position++, KyrGeometricTypes::kSurface, this, "Surface");
    if (withReference[i]) {
      carried[i].reference =
          Linked<KyrSurface>(linked, position++, KyrGeometricTypes::kSurface, this, "Reference");
    }
  }
  // The members change only once everything has been read, so an exception thrown earlier leaves
  // the previous mesh in place.
  points_ = std::move(points);
  params_ = std::move(params);
  triangles_ = std::move(triangles);
  surfaces_ = std::move(carried);
}
