#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrBody;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrLine;
class KyrPLine;
class KyrPlane;
class KyrPointOnEdgeCurve;
class KyrVqBody;
class KyrVqEdge;
class KyrVqFace;
class KyrVqLoop;
class KyrVqLump;
class KyrVqShell;
class KyrVqVertex;
class KyrVqVertexInFace;
class KyrVqVolume;
class KyrVqWire;

/// Small boundary models of the tests, made through a body's creation members, the cells'
/// geometry setters and the face's AddDomain and AddBoundingCell, as an operator would make them.
///
/// Geometry: vertices lie on macro points (one point on edge curve per edge end added to each);
/// an edge runs on an edge curve made on a 3D line from its start vertex (parameter 0) to its
/// end vertex (parameter 1), geometry orientation 1, with the points on edge curve at 0 and 1;
/// each face that the edge bounds adds to that edge curve the p-line of the edge on its plane,
/// running the same way. A face lies on a plane, with orientation 1 unless asked otherwise; its
/// (u, v) axes are orthonormal (on the cube, u x v is the face's outward normal). Outer loops run
/// counter-clockwise in the (u, v) plane, holes clockwise, so that a face of orientation 1 has
/// its area as CalcArea; each loop is completed (Done) once its edges are in.
///
/// The complete models are built on these faces: the cube's faces, oriented outwards, make a
/// closed shell, each edge used once each way; a shell enters its volume located 1 (outer), the
/// volume a lump, and the lump the body located 3. Vertices and edges are shared by position:
/// two positions within the factory's resolution are one vertex, any farther apart are two (so
/// a face whose corner lies a little off another face's corner gets its own vertex and edges,
/// which lie on its plane). One fixture normally makes one model. Each p-line must run along its
/// edge's 3D line within the resolution; the fixture fails the test when the edge curve refuses
/// one.
///
/// Lifetime: every object lives in the factory given at construction; the fixture only keeps
/// pointers. The body is active (its own upward context) from its creation.
class KyrTestBrep {
 public:
  /// A new active body in `factory`.
  explicit KyrTestBrep(KyrGeoFactory& factory);

  /// The body of the fixture.
  KyrVqBody* Body() const { return body_; }
  /// Its public interface.
  KyrBody* BodyItf() const;

  /// The vertex at `position`, made on first use (its macro point empty until edges end there).
  KyrVqVertex* Vertex(const KyrMathPoint& position);
  /// The edge from the vertex at `from` to the vertex at `to`, made on first use; asked the
  /// other way round, the same edge (its curve still runs from its start vertex).
  KyrVqEdge* Edge(const KyrMathPoint& from, const KyrMathPoint& to);
  /// Whether the edge between the two positions runs from `from` to `to`.
  bool RunsFrom(const KyrMathPoint& from, const KyrMathPoint& to);

  /// A face on the plane through `origin` spanned by the unit vectors `u` and `v`, with one loop
  /// per entry of `loops`: the first is the outer loop, the others holes; each loop is given by
  /// its corners in (u, v), in the loop's direction, and runs along the straight edges between
  /// consecutive corners (the last back to the first). A corner pair seen twice in one loop in
  /// opposite directions is one edge used twice (a seam).
  /// `orientation` is the face's orientation against its plane, given before its loops.
  KyrVqFace* MakeFace(const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v,
                      const std::vector<std::vector<std::pair<double, double>>>& loops,
                      short orientation = 1);
  /// MakeFace on `plane`, which `origin`, `u` and `v` must describe: faces made on one plane
  /// object share their support.
  KyrVqFace* MakeFaceOnPlane(KyrPlane* plane, const KyrMathPoint& origin, const KyrMathVector& u,
                             const KyrMathVector& v,
                             const std::vector<std::vector<std::pair<double, double>>>& loops,
                             short orientation = 1);
  /// The p-line that MakeFace gave `edge` on the plane of `face`, null when none.
  static KyrPLine* PLineOf(KyrVqEdge* edge, KyrVqFace* face);

  /// The six faces of the unit cube [0, 1]^3, in the order z = 0, z = 1, y = 0, y = 1, x = 0,
  /// x = 1, sharing its 12 edges and 8 vertices; each edge is used once forwards and once
  /// backwards by its two faces.
  std::array<KyrVqFace*, 6> MakeUnitCube();

  /// The cells and domains of a solid model made by the fixture.
  struct Solid {
    /// The lump, the body's only domain (located 3).
    KyrVqLump* lump = nullptr;
    /// The volumes of the lump, in order.
    std::vector<KyrVqVolume*> volumes;
    /// The outer shell of each volume, in the same order.
    std::vector<KyrVqShell*> shells;
    /// Every face made, each once, in the order made.
    std::vector<KyrVqFace*> faces;
  };
  /// The closed unit cube body: one lump holding one volume whose outer shell holds the six
  /// faces of MakeUnitCube (in that order), each with orientation 1 (outwards). Counts: 8
  /// vertices, 12 edges, 6 faces, 1 volume; the shell is closed.
  Solid MakeClosedCube();
  /// The closed box [lo, hi] (each coordinate of `lo` below that of `hi`), made like the closed
  /// cube: the same face order (z = lo, z = hi, y = lo, y = hi, x = lo, x = hi), outward
  /// orientation 1, one lump, one volume, one closed outer shell; 8 vertices, 12 edges, 6 faces.
  /// Two boxes meant to meet in a boolean come from two fixtures on one factory (one body each).
  Solid MakeClosedBox(const KyrMathPoint& lo, const KyrMathPoint& hi);
  /// The closed box with corner `lo` and edges along the orthogonal vectors `a`, `b`, `c`
  /// (a right-handed frame; their lengths are the box's sizes), made like MakeClosedBox with
  /// (a, b, c) for (x, y, z): a box turned in space.
  Solid MakeClosedBoxInFrame(const KyrMathPoint& lo, const KyrMathVector& a,
                             const KyrMathVector& b, const KyrMathVector& c);
  /// Two unit cubes side by side, [0, 1]^3 and [1, 2] x [0, 1]^2, as one lump of two volumes.
  /// The first volume's shell holds the faces of MakeUnitCube; the second's holds the face x = 1
  /// of the first cube (faces[5], the shared face) with orientation -1 and five new faces (z = 0,
  /// z = 1, y = 0, y = 1, x = 2 of the second cube, faces[6] to faces[10]) with orientation 1.
  /// Counts: 12 vertices, 20 edges, 11 faces, 2 volumes; both shells are closed.
  Solid MakeTwoCubes();
  /// An open shell in the body (located 3): the faces z = 0, z = 1, y = 0, y = 1 and x = 0 of
  /// the unit cube (the face x = 1 is missing), each with orientation 1. Counts: 8 vertices, 12
  /// edges, 5 faces; the four edges around the missing face are used once only.
  KyrVqShell* MakeOpenShell();
  /// A wire in the body (located 3) running (0,0,0) (1,0,0) (1,1,0) (1,1,1) along three edges,
  /// each used forwards; the wire is open. Counts: 4 vertices, 3 edges.
  KyrVqWire* MakeWire();
  /// A face holding a vertex off its boundary.
  struct FaceWithVertex {
    /// The unit square of the plane z = 0, with its outer loop.
    KyrVqFace* face = nullptr;
    /// The vertex-in-face domain of the face (located 2), holding the vertex.
    KyrVqVertexInFace* domain = nullptr;
    /// The vertex at (0.5, 0.5, 0), on a macro point holding the domain's point on the plane.
    KyrVqVertex* vertex = nullptr;
  };
  /// The unit square of the plane z = 0 with a vertex at (0.5, 0.5) held by a vertex-in-face
  /// domain of the face; the domain's point on surface lies on the face's plane. The face
  /// belongs to no shell. Counts of the face: 5 vertices, 4 edges, 2 domains.
  FaceWithVertex MakeVertexInFace();
  /// The square [0, 3] x [0, 3] of the plane z = 0 with the square hole [1, 2] x [1, 2]
  /// (area 8).
  KyrVqFace* MakeFaceWithHole();
  /// The unit square of the plane z = 0 whose one loop goes (0,0) (1,0) (1,1) (0,1), back to
  /// (0,0), then out along the slit edge to (0.5, 0.5) and back: the slit edge is used twice in
  /// the loop, once each way (a seam of the face; area 1).
  KyrVqFace* MakeSeamFace();
  /// The slit edge of MakeSeamFace.
  KyrVqEdge* SeamEdge();

  /// Takes every face made so far out of the body's context, then back into it, so that the
  /// upward links below the faces are computed again by the activation scans (the faces are in
  /// no shell, so the body itself does not reach them).
  void Reactivate();
  /// The faces made so far, in the order made.
  const std::vector<KyrVqFace*>& Faces() const { return faces_; }

  /// The loops of `face` in the order of its located domains.
  static std::vector<KyrVqLoop*> Loops(KyrVqFace* face);
  /// The plane of `face`.
  static KyrPlane* PlaneOf(KyrVqFace* face);

 private:
  struct EdgeData {
    KyrVqEdge* edge;
    KyrLine* line;
    KyrEdgeCurve* curve;
    KyrMathPoint from;
  };
  /// The vertex made at a position within the factory's resolution of `position`, null when
  /// none.
  KyrVqVertex* FindVertex(const KyrMathPoint& position) const;
  EdgeData& EdgeOf(const KyrMathPoint& from, const KyrMathPoint& to);
  /// Face `index` (in the order of MakeUnitCube) of the unit cube whose lowest corner is
  /// `corner`.
  KyrVqFace* CubeFace(const KyrMathPoint& corner, int index);
  /// Face `index` of the box [lo, hi] (order and axes as CubeFace).
  KyrVqFace* BoxFace(const KyrMathPoint& lo, const KyrMathPoint& hi, int index);
  /// A new lump holding one volume per shell (each shell its volume's outer shell), added to
  /// the body located 3; fills the lump, volumes and shells of `solid`.
  void Enclose(Solid& solid, const std::vector<KyrVqShell*>& shells);

  KyrGeoFactory& factory_;
  KyrVqBody* body_ = nullptr;
  /// The vertices made, with the position each was asked at first.
  std::vector<std::pair<KyrMathPoint, KyrVqVertex*>> vertices_;
  /// The edges made, by their start and end vertices.
  std::map<std::pair<KyrVqVertex*, KyrVqVertex*>, EdgeData> edges_;
  KyrVqEdge* seam_ = nullptr;
  std::vector<KyrVqFace*> faces_;
};
