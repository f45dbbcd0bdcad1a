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
