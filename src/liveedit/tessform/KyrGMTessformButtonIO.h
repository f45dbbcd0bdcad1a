#pragma once

#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"

// The record and dump forms of the values that the button navigators write: a point as its
// three coordinates, a plane as its origin then its normal.
namespace KyrGMTessformButtonIO {

inline void WritePoint(const KyrMathPoint& point, KyrOrxStream& stream) {
  stream.WriteDouble(point.GetX(), "");
  stream.WriteDouble(point.GetY(), "");
  stream.WriteDouble(point.GetZ(), "");
}

inline void ReadPoint(KyrMathPoint& point, KyrOrxStream& stream) {
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x, "");
  stream.ReadDouble(y, "");
  stream.ReadDouble(z, "");
  point = KyrMathPoint(x, y, z);
}

inline void WritePlane(const KyrMathPlane& plane, KyrOrxStream& stream) {
  WritePoint(plane.GetOrigin(), stream);
  const KyrMathDirection& normal = plane.GetNormal();
  WritePoint(KyrMathPoint(normal.GetX(), normal.GetY(), normal.GetZ()), stream);
}

inline void ReadPlane(KyrMathPlane& plane, KyrOrxStream& stream) {
  KyrMathPoint origin, normal;
  ReadPoint(origin, stream);
  ReadPoint(normal, stream);
  plane = KyrMathPlane(origin, KyrMathDirection(normal.GetX(), normal.GetY(), normal.GetZ()));
}

inline void DumpPoint(const KyrMathPoint& point, KyrOrxOutput& out) {
  out << "(" << point.GetX() << ", " << point.GetY() << ", " << point.GetZ() << ")" << "\n";
}

inline void DumpPlane(const KyrMathPlane& plane, KyrOrxOutput& out) {
  const KyrMathPoint& o = plane.GetOrigin();
  const KyrMathDirection& n = plane.GetNormal();
  out << "origin (" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ") normal ("
      << n.GetX() << ", " << n.GetY() << ", " << n.GetZ() << ")" << "\n";
}

}  // namespace KyrGMTessformButtonIO
