#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

/// Splits of shells by wires below the level of the admissible wires, where the lay-down touches
/// every wire down; the standard output goes to strings while a test runs.
class KyrTopSplitShellByWiresOlderLayDownFixture : public ::testing::Test {
 public:
  /// The unit square of the plane z = 0 as the one face of a shell of `skin`; answers the face.
  static KyrVqFace* Square(KyrTestBrep& skin) {
    KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return face;
  }

 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->SetOrxLevel("Orx_Versionning_LayDown_AdmissibleWire",
                                KyrOrxVersionLevel_LayDown_AdmissibleWire - 1);
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  /// Adds to the body of `wires` a wire along `points`, joined back to the first point when
  /// `closed`.
  static void AddWire(KyrTestBrep& wires, const std::vector<KyrMathPoint>& points,
                      bool closed = false) {
    KyrVqWire* wire = wires.Body()->CreateWireInContainer();
    const size_t n = points.size();
    for (size_t k = 0; k + 1 < n || (closed && k < n); ++k)
      wire->AddCellImpl(wires.Edge(points[k], points[(k + 1) % n]), 1);
    wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  /// The split of the shells of `skin` by the wire body of `wires`.
  KyrTopSplitShellByWires* SplitBy(KyrTestBrep& skin, KyrTestBrep& wires) {
    KyrListPtrKyrBody list;
    list.Append(wires.BodyItf());
    return KyrCreateSplitShellByWires(&factory_, &data_, list, skin.BodyItf());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrGeoFactory factory_;
};
