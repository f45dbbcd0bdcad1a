#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrMathBox;
class KyrMathLine;
class KyrOrxStream;
class KyrRawColldouble;
class KyrTolerance;
class KyrMathPlane;
class KyrMathTransformation;
class KyrMathPoint;
class KyrMathTransformation;
class KyrMathVector;
class KyrMathAxis;
class KyrCurve;
class KyrSurface;
class KyrFace;
class KyrCellManifold;
class KyrDeclarativeManifold;
class KyrSoftwareConfiguration;
class KyrEdgeHashTable;

/// The kinds of a transformation.
enum KyrtfoTransformationType {
  KyrtfoTransformationType_General = 0,
  KyrtfoTransformationType_Translation = 1,
  KyrtfoTransformationType_Rotation = 2,
  KyrtfoTransformationType_Identity = 3
};

/// Static mathematics of live editing.
class KyrGMTessformMathUtilities {
 public:
  KyrGMTessformMathUtilities() = delete;

  /// Whether the angle between `a` and `b`, or pi minus that angle, is below `tolerance`
  /// (radians): the directions are parallel or opposite. A null vector makes an angle of 0.
  static bool AreParallel(const KyrMathVector& a, const KyrMathVector& b, double tolerance);
  /// Whether `a` and `b` agree coordinate by coordinate, as AreSameVector.
  static bool AreSamePoint(const KyrMathPoint& a, const KyrMathPoint& b, const void* context,
                           const double* tolerance);
  /// Whether the planes are confused: their normals parallel or opposite (the platform's
  /// parallel test) and the origin of each within `tolerance` of the other plane.
  /// Whether the translations agree coordinate by coordinate and the matrices coefficient by
  /// coefficient, each pair x, y within max(|x|, |y|) times the default tolerance's relative
  /// epsilon plus the absolute part chosen as for the comparisons below. Neither a context nor a
  /// tolerance raises the invalid-internal-data error.
  static bool AreSameTransfo(const KyrMathTransformation& a, const KyrMathTransformation& b,
                             const void* context, const double* tolerance);
  static bool AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b, double tolerance);
  /// `out` receives the box whose corners are the low and high corners of `box` mapped by
  /// `transformation`, put back in order axis by axis (a mapped low not below the mapped high by
  /// more than `tolerance` changes places with it): exact for translations.
  static void TranslateMathBox(const KyrMathBox& box, const KyrMathTransformation& transformation,
                               KyrMathBox& out, double tolerance);

  // Tolerant comparisons: two numbers a, b are equal when |b - a| <= max(|a|, |b|) r + e, r the
  // default tolerance's relative epsilon and e the absolute part: with a context (not read
  // otherwise) that epsilon times 10000, else `*tolerance`; neither raises the
  // invalid-internal-data error. Points, vectors and matrices compare coordinate by coordinate.
  static bool AreSameVector(const KyrMathVector& a, const KyrMathVector& b, const void* context,
                            const double* tolerance);
  static bool AreSameDouble(double a, double b, const void* context, const double* tolerance);
  static bool AreSameAngle(double a, double b, const void* context, const double* tolerance);
  /// The three columns of the matrices, each as a vector (the translations are not read).
  static bool AreSameMatrix(const KyrMathTransformation& a, const KyrMathTransformation& b,
                            const void* context, const double* tolerance);
  /// The same direction (opposite ones differ) and the same origin; the platform's lines carry
  /// no scale.
  static bool AreSameLine(const KyrMathLine& a, const KyrMathLine& b, const void* context,
                          const double* tolerance);
  /// The same direction and the second origin on the first line.
  static bool AreConfused(const KyrMathLine& a, const KyrMathLine& b, const void* context,
                          const double* tolerance);
  /// True for a null pointer; else whether the squared length of the translation, the
  /// determinant and the trace of the matrix are all 0 within `tolerance`.
  static bool IsNullMathTransfo(const KyrMathTransformation* transformation, double tolerance);
  /// Sets the matrix and the translation to zero.
  static void SetTransfoNull(KyrMathTransformation& transformation);
  /// The transformation composed with itself |n| times, inverted for a negative n (0: identity).
  static KyrMathTransformation Power(const KyrMathTransformation& transformation, int n);
  /// A transformation whose n-th power is `transformation`: 0x80004005 for n below 1, a copy
  /// for 1, the translation by the n-th of the vector for a pure translation (its matrix the
  /// identity within the length epsilon of `tolerance`), the rotation by the n-th of the angle
  /// for a rotation, else the root through the matrix's three real eigenvectors (0x80004005
  /// without them, or for a negative eigenvalue and an even n); 0.
  static long NthRoot(const KyrMathTransformation& transformation, int n,
                      const KyrTolerance& tolerance, KyrMathTransformation& out);
  /// The rotation about `line` bringing `first` round to `second`, followed by the translation
  /// that brings it exactly there.
  static void ComputeTransformation(const KyrMathPoint& first, const KyrMathPoint& second,
                                    const KyrMathLine& line, KyrMathTransformation& out);
  /// (D2 |D1|^2 - D1 (D1 . D2)) / |D1|^4, or zero for a null D1.
  static void GetCurvature(const KyrMathVector& first, const KyrMathVector& second,
                           KyrMathVector& out);
  /// The length of the box's diagonal.
  static double ComputeMathBoxDiagonal(const KyrMathBox& box);
  /// Emptied first: the box's extents along x, y and z.
  static void ComputeMathBoxDimensionList(const KyrMathBox& box, KyrRawColldouble& dimensions);
  /// Widens by 1000 resolutions each side the extents that are flat within the resolution.
  static void AvoidFlatMathBox(KyrMathBox& box, const KyrGeoFactory& factory);
  /// The corner lowest along `direction`, the corners visited low x first, then low y, then low
  /// z; a later corner wins only when lower beyond `tolerance`.
  static void GetMinPoint(const KyrMathBox& box, const KyrMathVector& direction, KyrMathPoint& out,
                          double tolerance);
  /// The length-test epsilon of the factory's tolerances (the default ones without factory).
  static double GetDefaultTolerance(const KyrGeoFactory* factory);
  /// The greatest (lowest) value, a later one winning only beyond the factory's relative
  /// epsilon; an empty list raises the invalid-internal-data error.
  static double GetMax(const KyrRawColldouble& values, const KyrGeoFactory& factory);
  static double GetMin(const KyrRawColldouble& values, const KyrGeoFactory& factory);
  /// Writes the number of points (Long) and then each point's coordinates; the reader appends
  /// the points read (a count below 1 reads nothing more).
  static void StreamMathPointList(const KyrListValKyrMathPoint& points, KyrOrxStream& stream);
  static void UnStreamMathPointList(KyrListValKyrMathPoint& points, KyrOrxStream& stream);
  // KyrGMTessformMathUtilities_Geometry.cpp: planes, axes, transformations, boxes, angles and
  // centres under the factory's tolerances. The factory's resolution serves as the confusion
  // length of planes and axes; a missing required argument raises the invalid-internal-data
  // error.
  /// The plane test above with the factory's resolution (a null factory raises the error).
  static bool AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                   const KyrGeoFactory* factory);
  /// Whether the intersection of the planes finds them confused within the default resolution
  /// (the factory is not read).
  static bool AreSamePlane(const KyrMathPlane& a, const KyrMathPlane& b,
                           const KyrGeoFactory* factory);
  /// Whether the two lines lie in one plane: parallel, or meeting within the factory's relative
  /// epsilon.
  static bool AreCoplanarMathLine(const KyrMathLine* a, const KyrMathLine* b,
                                  const KyrGeoFactory* factory);
  /// Parallel third directions, origins equal coordinate by coordinate and confused planes of
  /// the first two directions, within the factory's resolution.
  static bool AreExactlySameAxis(const KyrMathAxis& a, const KyrMathAxis& b,
                                 const KyrGeoFactory* factory);
  /// Parallel third directions, and the origins on one line along them.
  static bool AreSameAxis(const KyrMathAxis& a, const KyrMathAxis& b, const KyrGeoFactory* factory);
  /// Equality judged by the kind of `a`: an isometry by its rotation (angle within resolution
  /// over model size, axis within resolution; an isometry that is no rotation by its vector
  /// alone) and its vector; a scaling by its centre and ratio; else the coefficients within the
  /// factory's relative epsilon.
  static bool AreSameTransfo(const KyrMathTransformation& a, const KyrMathTransformation& b,
                             const KyrGeoFactory& factory);
  /// Whether every transformation of the list equals the first (true for 0 or 1 entry; a null
  /// entry raises the error).
  static bool AreSameTransfo(const KyrListPtrOf<KyrMathTransformation>& transformations,
                             const KyrGeoFactory& factory);
  /// The null test above with the factory's relative epsilon (the default one without
  /// factory).
  static bool IsNullMathTransfo(const KyrMathTransformation* transformation,
                                const KyrGeoFactory* factory);
  /// Whether the transformation equals the all-zero one (by the factory form of AreSameTransfo).
  static bool IsTransfoNull(const KyrMathTransformation& transformation,
                            const KyrGeoFactory& factory);
  /// Whether the surface (its underlying surface) is mapped onto itself, `tolerance` being the
  /// length and coefficient tolerance: a surface of revolution under a rotation when the
  /// rotation turns about its axis (either sense); otherwise planes, elementary surfaces, and any
  /// surface under the identity. A null surface, or one without underlying surface, raises the
  /// invalid-internal-data error.
  static bool IsInvariant(KyrSurface* surface, const KyrMathTransformation& transformation,
                          double tolerance);
  /// Identity, pure translation, rotation about a line, or general.
  static KyrtfoTransformationType GetTransformationType(const KyrMathTransformation& transformation,
                                                        const KyrGeoFactory* factory);
  /// The move of a drafted face: a translation is replaced by the one that keeps the face on
  /// its draft (0x80004005 for a null manifold, 0x80004001 for a null face); other inputs and
  /// other manifolds pass unchanged.
  static long ComputeTransformationForDraftFaceMove(KyrSoftwareConfiguration* configuration,
                                                    KyrFace* face, KyrDeclarativeManifold* manifold,
                                                    const KyrMathTransformation& input,
                                                    KyrMathTransformation& output,
                                                    unsigned char* changed);
  /// Emptied first: the union of the boxes of the table's cells (of the non-null faces).
  static void ComputeMathBox(const KyrEdgeHashTable& edges, KyrMathBox& box);
  static void ComputeMathBox(const KyrListPtrKyrFace& faces, KyrMathBox& box);
  /// Whether `first` meets `second` moved by `transformation`, as oriented boxes within
  /// `tolerance`.
  static bool DoBoxesIntersect(const KyrMathBox& first, const KyrMathTransformation& transformation,
                               const KyrMathBox& second, double tolerance);
  /// The angle between the line and its projection on the plane (pi/2 for a perpendicular
  /// line).
  static double GetAngle(const KyrMathPlane& plane, const KyrMathLine& line,
                         const KyrGeoFactory* factory);
  /// `out` is -angle when the axis' third direction makes with the plane an angle below pi/4
  /// or above 3 pi/4, else angle; 0x80004005 without factory.
  static long GetSymmetricAngle(const KyrMathPlane& plane, double angle, const KyrMathAxis& axis,
                                const KyrGeoFactory* factory, double& out);
  /// The mean of the face centres over the manifold's number of cells.
  static void GetCenter(KyrCellManifold* manifold, KyrMathPoint& out);
  /// The mean of the points of the vertices of the face's border edges.
  static void GetCenter(KyrFace* face, KyrMathPoint& out);
  /// The face's surface when it is elementary (created 0).
  static KyrSurface* GetElementarySurface(KyrFace* face, KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          unsigned char& created);
  /// Whether the curve meets the surface; `out` is then the first intersection point. A
  /// platform error of the intersection answers false.
  static bool ComputeIntersectionSurfaceCurve(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrCurve* curve, KyrSurface* surface,
                                              KyrMathPoint& out);
};
