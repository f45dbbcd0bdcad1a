#pragma once

class KyrMathLine;
class KyrMathPlane;
class KyrMathPoint;
class KyrMathTransformation;
class KyrMathVector;

/// Kinds of affine transformations, their eigen decomposition and the intersection of two
/// planes.
///
/// Tolerances: a tolerance of 0 asks for the tightest test the rounding of one composition
/// allows, KyrMathTransformation::kAngleCheckTolerance (1e-10) on matrix coefficients; a larger
/// tolerance widens that test. Coefficient tests are absolute (the matrices these tests
/// recognise have coefficients of the order of 1), translation tests are lengths.

/// Whether the matrix is orthogonal (Mt M = I within the tolerance): a rotation or a mirror,
/// whatever the translation.
bool KyrMathIsIsometry(const KyrMathTransformation& transformation, double tolerance = 0.0);

/// Whether the transformation turns space about a line by an angle that is not 0: the matrix is
/// orthogonal of determinant +1, not the identity, and the translation is across the axis (its
/// part along the axis within the tolerance, as a length). Gives the angle, in (0, pi], and the
/// axis line, oriented so that the turn is counter-clockwise about it, through the point of the
/// axis nearest the origin. False leaves the outputs unchanged.
bool KyrMathIsRotation(const KyrMathTransformation& transformation, double tolerance,
                       double& angle, KyrMathLine& axis);

/// Whether the transformation is a uniform scaling about a point: the matrix is s I with s
/// neither 0 nor 1 (within the tolerance). Gives the centre (the fixed point) and the ratio s.
/// False leaves the outputs unchanged.
bool KyrMathIsScaling(const KyrMathTransformation& transformation, double tolerance,
                      KyrMathPoint& centre, double& ratio);

/// The real eigenvalues and eigenvectors (unit, linearly independent) of the matrix of
/// `transformation`: answers how many were found (0 to 3); `values[i]` is the eigenvalue of
/// `vectors[i]`. Complex eigenvalues give no vector, so a turn of space other than a half turn
/// answers 1 (its axis).
int KyrMathEigenVectors(const KyrMathTransformation& transformation, double values[3],
                        KyrMathVector vectors[3]);

/// The intersection of two planes: 1 and their common line when they cross; 0 when they are
/// parallel (normals parallel within the model's angle tolerance, half a degree) and apart; 2
/// when they are parallel and the origin of `second` lies within `tolerance` of `first`
/// (confused planes). `line` is written only for 1.
int KyrMathIntersect(const KyrMathPlane& first, const KyrMathPlane& second, KyrMathLine& line,
                     double tolerance);
