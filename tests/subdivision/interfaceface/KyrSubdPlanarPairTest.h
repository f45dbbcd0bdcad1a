#pragma once

// The fixture shared by the tests of the face/face intersection: planar triangles built through
// the library's factory, a closed cube whose shell stands for the operands' shells, and a
// boolean session with a configuration and a container body.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

class KyrSubdPlanarPairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    shell_ = brep_.MakeClosedCube().shells[0];
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }
  ~KyrSubdPlanarPairTest() override {
    drivers_.clear();
    configuration_->Release();
  }

  /// A driver of `face1` and `face2` on the cube's shell, owned by the fixture.
  KyrSubdInterFaceFace* Driver(KyrSubdFace* face1, KyrSubdFace* face2) {
    drivers_.emplace_back(std::make_unique<KyrSubdInterFaceFace>(
        &factory_, configuration_, face1, face2, shell_, shell_));
    return drivers_.back().get();
  }

  /// A triangle of the plane through `origin` spanned by `u` and `v`, its corners given in the
  /// plane's parameters. Triangles keep the extrusion test to its first look (four edges only).
  KyrSubdFaceSurface* Triangle(const KyrMathPoint& origin, const KyrMathVector& u,
                               const KyrMathVector& v,
                               std::vector<std::pair<double, double>> corners) {
    return brep_.MakeFace(origin, u, v, {corners})->GetSubdFace();
  }
  /// The triangle (0, 0), (size, 0), (0, size) of the plane z = 0.
  KyrSubdFaceSurface* Floor(double size = 2) {
    return Triangle(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{0, 0}, {size, 0}, {0, size}});
  }
  /// A triangle of the plane x = `x` standing across z = 0.
  KyrSubdFaceSurface* Wall(double x = 0.5) {
    return Triangle(KyrMathPoint(x, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                    {{0, -1}, {1.5, -1}, {0.2, 1}});
  }

  /// Runs `body` in a boolean session whose parameters hold the configuration and the cube's
  /// body as container body (taken off again, also on error).
  void InSession(const std::function<void(KyrSubdParameters*)>& body) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep_.Body();
      try {
        body(parameters);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::vector<std::unique_ptr<KyrSubdInterFaceFace>> drivers_;
};
