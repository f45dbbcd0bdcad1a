/*
 * Stores points, vectors, axes, planes and transformations in a KyrMathStream as plain doubles and
 * rebuilds them from it. Each writer has a reader that must ask for the same number of doubles, in
 * the same order and under the same labels. Axes and planes go through the point and vector
 * functions, so a change to those changes their layout too. The readers fill locals first and set
 * the caller's object last.
 */
#include "KyrMathStreamValues.h"

#include "KyrMathAxis.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathStream.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"

void KyrWriteMathVector(KyrMathStream& stream, const KyrMathVector& v, const char* label) {
  stream.WriteDouble(v.GetX(), label);
  stream.WriteDouble(v.GetY(), "");
  stream.WriteDouble(v.GetZ(), "");
}

void KyrReadMathVector(KyrMathStream& stream, KyrMathVector& v, const char* label) {
  // Starting at zero gives a defined value even if a read leaves its argument alone.
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x, label);
  stream.ReadDouble(y, "");
  stream.ReadDouble(z, "");
  v = KyrMathVector(x, y, z);
}

void KyrWriteMathTransformation(KyrMathStream& stream, const KyrMathTransformation& t,
                                const char* label) {
  double c[12];
  t.GetCoef(c);
  for (int i = 0; i < 12; ++i) stream.WriteDouble(c[i], i == 0 ? label : "");
}

// The constructor takes columns while the stream holds rows, so the indices step by three. For a
// quarter turn about z, c[1] is -1 and c[3] is 1, and the first column becomes (0, 1, 0); passing
// rows instead would turn the other way.
void KyrReadMathTransformation(KyrMathStream& stream, KyrMathTransformation& t,
                               const char* label) {
  double c[12] = {};
  for (int i = 0; i < 12; ++i) stream.ReadDouble(c[i], i == 0 ? label : "");
  // The coefficients are the matrix row by row: column j is (c[j], c[3 + j], c[6 + j]).
  t = KyrMathTransformation(KyrMathVector(c[0], c[3], c[6]), KyrMathVector(c[1], c[4], c[7]),
                            KyrMathVector(c[2], c[5], c[8]), KyrMathVector(c[9], c[10], c[11]));
}

void KyrWriteMathPoint(KyrMathStream& stream, const KyrMathPoint& p, const char* label) {
  stream.WriteDouble(p.GetX(), label);
  stream.WriteDouble(p.GetY(), "");
  stream.WriteDouble(p.GetZ(), "");
}

void KyrReadMathPoint(KyrMathStream& stream, KyrMathPoint& p, const char* label) {
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x, label);
  stream.ReadDouble(y, "");
  stream.ReadDouble(z, "");
  p = KyrMathPoint(x, y, z);
}

void KyrWriteMathAxis(KyrMathStream& stream, const KyrMathAxis& axis, const char* label) {
  KyrWriteMathPoint(stream, axis.GetOrigin(), label);
  // All three directions are stored, and the reader takes each from the stream instead of deriving
  // one from the others.
  KyrWriteMathVector(stream, axis.GetFirstDirection().GetVector(), "");
  KyrWriteMathVector(stream, axis.GetSecondDirection().GetVector(), "");
  KyrWriteMathVector(stream, axis.GetThirdDirection().GetVector(), "");
}

void KyrReadMathAxis(KyrMathStream& stream, KyrMathAxis& axis, const char* label) {
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  KyrReadMathPoint(stream, origin, label);
  KyrReadMathVector(stream, first, "");
  KyrReadMathVector(stream, second, "");
  KyrReadMathVector(stream, third, "");
  axis.Set(origin, first, second, third);
}

void KyrWriteMathPlane(KyrMathStream& stream, const KyrMathPlane& plane, const char* label) {
  KyrWriteMathPoint(stream, plane.GetOrigin(), label);
  KyrWriteMathVector(stream, plane.GetNormal().GetVector(), "");
}

void KyrReadMathPlane(KyrMathStream& stream, KyrMathPlane& plane, const char* label) {
  KyrMathPoint origin;
  KyrMathVector normal;
  KyrReadMathPoint(stream, origin, label);
  KyrReadMathVector(stream, normal, "");
  // The plane is built from a direction, so the three doubles read as a vector are converted
  // first.
  plane = KyrMathPlane(origin, KyrMathDirection(normal));
}
