#pragma once

// A manager on a closed box with its live body made, holding a logo agent: the fixture of the
// logo recognizer's tests.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTypedSurface.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

class KyrLogoRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  // A manager on a closed box (by default [0, 4] x [0, 3] x [0, 2]) with its live body made,
  // holding `agent`.
  void Manage(KyrDeclarativeManifoldAgent* agent, const KyrMathPoint& low = {0, 0, 0},
              const KyrMathPoint& high = {4, 3, 2}) {
    solid_ = brep_.MakeClosedBox(low, high);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  KyrFace* Face(int i) { return static_cast<KyrFace*>(solid_.shells[0]->GetCell(i + 1)); }
  // Of a box managed from z = 0 to z = 2: its face on the plane z = 2, or with `onBottom` on
  // z = 0, in `cap`, and the four faces around it in `around`.
  void CapAndSides(bool onBottom, KyrFace*& cap, KyrListPtrKyrFace& around) {
    cap = nullptr;
    for (int i = 0; i < 6; ++i) {
      const KyrMathBox* box = Face(i)->Get3DBoundingBox();
      ASSERT_NE(box, nullptr);
      if (onBottom ? box->GetHigh().GetZ() < 0.1 : box->GetLow().GetZ() > 1.9)
        cap = Face(i);
      else if (box->GetHigh().GetZ() > 1.9 && box->GetLow().GetZ() < 0.1)
        around.Append(Face(i));
    }
    ASSERT_NE(cap, nullptr);
    ASSERT_EQ(around.Size(), 4);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

// The box of the fixture with its faces named by their planes, and laid on other surfaces to
// make the supports and logos of the candidate search.
class KyrLogoCandidateSearchTest : public KyrLogoRecognizerTest {
 protected:
  // The face of the box that lies on the plane `axis` = `value` (0 x, 1 y, 2 z), as placed when
  // first asked (before any face is laid on another surface, which changes its box).
  KyrFace* On(int axis, double value) {
    if (placed_.empty()) {
      for (int i = 0; i < 6; ++i) {
        const KyrMathBox* box = Face(i)->Get3DBoundingBox();
        if (!box) continue;
        const double low[3] = {box->GetLow().GetX(), box->GetLow().GetY(), box->GetLow().GetZ()};
        const double high[3] = {box->GetHigh().GetX(), box->GetHigh().GetY(),
                                box->GetHigh().GetZ()};
        for (int k = 0; k < 3; ++k)
          if (std::fabs(high[k] - low[k]) < 0.1) placed_.push_back({k, low[k], Face(i)});
      }
    }
    for (const Placed& p : placed_)
      if (p.axis == axis && std::fabs(p.value - value) < 0.1) return p.face;
    return nullptr;
  }
  static KyrListPtrKyrFace List(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrFace list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }
  // The four sides of the box, all laid on the plane of the side x = 0 with its orientation:
  // the support around the top turns nowhere and has no sharp edge.
  KyrListPtrKyrFace FlatSides() {
    KyrFace* sides[4] = {On(0, 0), On(0, 4), On(1, 0), On(1, 3)};
    short orientation = 1;
    KyrSurface* plane = sides[0]->GetSurface(&orientation);
    KyrListPtrKyrFace list;
    for (KyrFace* side : sides) {
      KyrOrxTopologyImpl::GetImplementVqFace(side)->SetSurface(plane, orientation);
      list.Append(side);
    }
    return list;
  }
  // The top laid on a surface of the healed kind over its own plane.
  void HealTheTop() {
    KyrFace* top = On(2, 2);
    short orientation = 1;
    KyrSurface* plane = top->GetSurface(&orientation);
    KyrOrxTopologyImpl::GetImplementVqFace(top)->SetSurface(
        new KyrTestTypedSurface<KyrSurface>(&factory_, plane, 0x6070004), orientation);
  }
  void UseLevel(int level) {
    configuration_->Release();
    configuration_ = new KyrSoftwareConfiguration(level);
  }

 private:
  struct Placed {
    int axis;
    double value;
    KyrFace* face;
  };
  std::vector<Placed> placed_;
};
