#pragma once

// The fixture shared by the tests of a wire's projection solutions and of their choice: a brep of
// its own with the wire on it, a software configuration whose levels the test sets, and the ways
// to run a step inside a subdivision session and read what it raised.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestWire.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

class KyrVqWireProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
  }
  // A fixture that owns engine objects deletes them first, then calls this.
  void TearDown() override {
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  /// A new model vertex of the fixture's factory.
  KyrVqVertex* Vertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  /// A wire of the brep through `corners`, one edge between each two of them.
  KyrVqWire* WireThrough(std::initializer_list<KyrMathPoint> corners) {
    return KyrTestWire::Through(brep_, corners, true);
  }
  /// The open wire of three unit edges along x from the origin.
  KyrVqWire* ThreeEdgeWire() {
    return WireThrough({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0),
                        KyrMathPoint(3, 0, 0)});
  }
  /// The wire's edge of slot `k` (from 0) in the wire's direction.
  static KyrSubdBoundingEdge* EdgeOf(KyrVqWire* wire, int k) {
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    for (int i = 0; i < k; ++i) edge = wire->GetNextEdgeInDomain(edge);
    return edge;
  }
  /// Runs `work` in a subdivision session with the fixture's configuration.
  template <class Work>
  void InSession(Work work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      work();
    });
  }
  /// The engine code `work` ends with in a session, 0 when none.
  template <class Work>
  unsigned CodeInSession(Work work) {
    return KyrTestModel::SubdCodeOf([&] { InSession(work); });
  }
  /// The message identifier of the operation error `work` raises in a session, empty when none.
  template <class Work>
  std::string InputErrorOf(Work work) {
    std::string id;
    try {
      InSession(work);
    } catch (const KyrTopOpInError& error) {
      id = error.GetMessageId();
    }
    return id;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
