#pragma once

// A shell's brep and a brep of wires on one factory, with sessions of a chosen operation: the
// fixture of the touch-down of edges, wires and skins on a shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

class KyrVqShellSubdTouchDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }
  // Runs `work` in a session of operation `operation` (the lay-down by default).
  void InSession(const std::function<void(KyrSubdParameters*)>& work,
                 KyrSubdOperation operation = KyrSubdOperationPosage) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = operation;
      work(parameters);
    });
  }
  // A wire of `wires_` through `points` (multiples of 1/4: the fixture keys its vertices so).
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(wires_.Edge(points[i], points[i + 1]), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  // The bounding edges of `wire` in domain order.
  static std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqWire* wire) {
    std::vector<KyrSubdBoundingEdge*> edges;
    KyrSubdBoundingEdge* first = wire->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      edges.push_back(edge);
      edge = wire->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return edges;
  }
  // Inside a running session, touches `wire` down on `shell` within 1e-3; answers the owed
  // member met, if any.
  static std::string TouchDownMet(KyrVqShell* shell, KyrVqWire* wire) {
    KyrSubdArrayOccurenceP occurrences;
    return OwedMemberMetBy(
        [&] { shell->TouchDownTopology(wire, 1e-3, nullptr, nullptr, nullptr, &occurrences); });
  }
  static void Faces(KyrVqShell* shell, KyrSubdArrayBoundingFaceP& faces) {
    shell->GetCopyOfFaces(faces);
  }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
};
