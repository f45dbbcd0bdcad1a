#pragma once

// A disc face: the face bounded by one closed edge, for the rules about faces whose outer loop
// holds a single model edge.

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

/// A face of `brep`'s body on the plane z = `height` (made in `factory`, the brep's own), bounded
/// by one loop of one closed edge on the unit circle about (0, 0, `height`); the face is in no
/// shell. With a `shortBy` above 0 the edge's curve stops that much of parameter short of a
/// whole turn, both its ends still on the one vertex at (1, 0, `height`): the vertex drifts off
/// the curve's end by about `shortBy`.
inline KyrVqFace* KyrTestMakeDisc(KyrTestBrep& brep, KyrGeoFactory& factory, double height,
                                  double shortBy = 0) {
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, height), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0));
  KyrPCircle* circle = factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                             KyrMathVector2D(0, 1));
  KyrVqEdge* rim =
      shortBy > 0
          ? KyrTestBoundEdge(brep, factory,
                             KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge()),
                             circle, 0, 2 * 3.14159265358979323846 - shortBy,
                             KyrMathPoint(1, 0, height), KyrMathPoint(1, 0, height))
          : KyrTestEdgeOn(brep, factory, circle, 0, 2 * 3.14159265358979323846);
  KyrVqFace* disc = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  disc->SetSurface(plane, 1);
  KyrLoop* loop = brep.Body()->CreateLoop(1);
  disc->AddDomain(loop, 1);
  disc->AddBoundingCell(static_cast<KyrCell*>(rim->GetInterface()), 1, loop, circle);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return disc;
}

/// The disc of KyrTestMakeDisc at `height`, put with orientation 1 into a new shell of `brep`'s
/// body (`shell`), located 3.
inline KyrVqFace* KyrTestMakeDiscInAShell(KyrTestBrep& brep, KyrGeoFactory& factory,
                                          double height, KyrVqShell*& shell, double shortBy = 0) {
  KyrVqFace* disc = KyrTestMakeDisc(brep, factory, height, shortBy);
  shell = brep.Body()->CreateShellInContainer(3);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  shell->AddCellImpl(disc, 1);
  return disc;
}
