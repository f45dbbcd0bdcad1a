// The closed cylinder the boolean tests build: three faces (the lateral face and two planar
// caps) in one closed shell of one volume of one lump, about a line along a frame's axis.

#pragma once

#include <gtest/gtest.h>

#include <numbers>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMakeCylinder.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace KyrTestCylinder {

inline constexpr double kTurn = 2.0 * std::numbers::pi;

// The directions of a cylinder's frame: its axis `z` and the directions `x` and `y` of the
// angles 0 and pi / 2 (a right-handed frame).
struct Frame {
  KyrMathVector x, y, z;
};
inline const Frame kAlongZ{KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1)};
inline const Frame kAlongX{KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0)};
inline const Frame kAlongY{KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)};

// The closed cylinder of radius `radius` about the line through `foot` along `frame.z`, from
// height z0 to z1 along it, in `body`: three faces, each with orientation 1 (outwards) in one
// closed shell of one volume of one lump. The circles run with the angle and start at the seam
// (the meridian at angle 0, towards frame.x), the seam runs up; the lateral face uses the bottom
// circle and the seam at angle 2 pi forwards, the top circle and the seam at angle 0 backwards;
// each cap uses its circle once (the bottom backwards, the top forwards).
inline void MakeClosedCylinderAlong(KyrGeoFactory& factory, KyrVqBody* body,
                                    const KyrMathPoint& foot, const Frame& frame, double radius,
                                    double z0, double z1) {
  EXPECT_TRUE(
      KyrBuildClosedCylinder(factory, body, foot, frame.x, frame.y, frame.z, radius, z0, z1));
}

}  // namespace KyrTestCylinder
