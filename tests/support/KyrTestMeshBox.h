#pragma once

// A box whose six faces lie on triangulated surfaces, made cell by cell through the model's own
// cell creation: a polyhedral body of this model.

class KyrBody;
class KyrGeoFactory;
class KyrPlane;
class KyrPolyhedralSurface;
class KyrVqFace;

/// What each mesh of the box carries.
enum class KyrTestMeshCarried {
  /// No surface.
  kNone,
  /// The plane of its face (origin at the face's first corner).
  kPlane,
  /// The plane of its face, standing for the same plane through the face's centre.
  kPlaneWithReference,
};

/// The box [0, a] x [0, b] x [0, c]: one lump, one shell of six faces, each held with
/// orientation 1 (outwards) on its own mesh of two triangles (its four corners, parametrised by
/// length from the first corner). Faces in order: bottom z = 0, top z = c, front y = 0,
/// back y = b, left x = 0, right x = a. Null members when a cell could not be made.
struct KyrTestMeshBox {
  KyrBody* body = nullptr;
  KyrVqFace* faces[6] = {};
  KyrPolyhedralSurface* meshes[6] = {};
  /// The planes the meshes carry (null with kNone) and their reference planes (null but with
  /// kPlaneWithReference).
  KyrPlane* planes[6] = {};
  KyrPlane* references[6] = {};
};

/// Makes the box in `factory`.
KyrTestMeshBox KyrMakeTestMeshBox(KyrGeoFactory& factory, double a, double b, double c,
                                  KyrTestMeshCarried carried = KyrTestMeshCarried::kPlane);
