#pragma once

class KyrMathStream;
class KyrMathTransformation;
class KyrMathVector;

/// Writes the three coordinates of `v`, the first under `label`, the others unlabelled.
void KyrWriteMathVector(KyrMathStream& stream, const KyrMathVector& v, const char* label);
/// Reads what KyrWriteMathVector wrote into `v`.
void KyrReadMathVector(KyrMathStream& stream, KyrMathVector& v, const char* label);
/// Writes the 12 coefficients of `t` (matrix row by row, then translation), the first under
/// `label`, the others unlabelled.
void KyrWriteMathTransformation(KyrMathStream& stream, const KyrMathTransformation& t,
                                const char* label);
/// Reads what KyrWriteMathTransformation wrote into `t`.
void KyrReadMathTransformation(KyrMathStream& stream, KyrMathTransformation& t,
                               const char* label);

class KyrMathAxis;
class KyrMathPlane;
class KyrMathPoint;

/// Writes the three coordinates of `p`, the first under `label`, the others unlabelled.
void KyrWriteMathPoint(KyrMathStream& stream, const KyrMathPoint& p, const char* label);
/// Reads what KyrWriteMathPoint wrote into `p`.
void KyrReadMathPoint(KyrMathStream& stream, KyrMathPoint& p, const char* label);
/// Writes an axis system as its origin and its three directions (12 doubles), the first under
/// `label`.
void KyrWriteMathAxis(KyrMathStream& stream, const KyrMathAxis& axis, const char* label);
/// Reads what KyrWriteMathAxis wrote into `axis`.
void KyrReadMathAxis(KyrMathStream& stream, KyrMathAxis& axis, const char* label);
/// Writes a plane as its origin and its normal (6 doubles), the first under `label`.
void KyrWriteMathPlane(KyrMathStream& stream, const KyrMathPlane& plane, const char* label);
/// Reads what KyrWriteMathPlane wrote into `plane` (the normal made unit by the plane).
void KyrReadMathPlane(KyrMathStream& stream, KyrMathPlane& plane, const char* label);
