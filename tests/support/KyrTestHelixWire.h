#pragma once

// A subdivision session over one straight wire standing for a helix: the wire's single edge lies
// on a line whose parameter runs over the turns (2 pi each), so the helix cuts fall at known
// parameters. `Base` is the gtest base of the fixture (::testing::Test or a TestWithParam).

#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

template <class Base>
class KyrTestHelixWire : public Base {
 protected:
  KyrTestHelixWire() = default;
  /// A session whose geometry factory holds `tolerance`.
  explicit KyrTestHelixWire(const KyrTolerance& tolerance) : factory_(tolerance) {}

  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    session_ = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdSession::GetParameters()->SetConfiguration(configuration_);
    container_ = KyrOrxTopologyImpl::GetImplementVqBody(factory_.CreateBody(1, ""));
    KyrSubdSession::GetParameters()->_ContainerBody = container_;
  }
  void TearDown() override {
    session_->SubdCleaner(nullptr);
    delete session_;
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }

  // A wire of one straight edge along x whose curve parameter runs from 0 to `length`; the line
  // covers `scale` of length per unit of parameter (1: the parameter is the distance along it).
  KyrVqWire* StraightWire(double length, double scale = 1.0) {
    KyrVqBody* body = brep_.Body();
    edge_ = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(scale, 0, 0));
    KyrTestBoundEdge(brep_, factory_, edge_, line_, 0, length, KyrMathPoint(0, 0, 0),
                     KyrMathPoint(length * scale, 0, 0));
    KyrVqWire* wire = body->CreateWireInContainer();
    wire->AddCellImpl(edge_, 1);
    body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdSession* session_ = nullptr;
  KyrVqBody* container_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrLine* line_ = nullptr;
};
