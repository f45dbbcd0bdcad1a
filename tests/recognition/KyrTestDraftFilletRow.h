#pragma once

// A row of unit squares of the plane z = 0 for the tests of the propagation of draft data to
// planar skins across fillets: the draft agent's fillet cache records every odd square as a
// fillet between its two neighbours, and the tests make skins of one square each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace kyr_test {

class DraftFilletRowTest : public DraftAgentTest {
 protected:
  // The squares [i, i + 1] x [0, 1], i from 0 to `count` - 1, smoothly joined, each with a cell
  // manifold of its own; with `squareApart` the square [0, 1] x [3, 4] too, in the same shell
  // but with no cell manifold (`neutral_`). Every odd square is cached as a fillet between its
  // neighbours; the even ones are no fillets.
  void BuildRow(int count, bool squareApart = false) {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    std::vector<KyrVqFace*> made;
    for (int i = 0; i < count; ++i)
      made.push_back(
          brep_.MakeFace(KyrMathPoint(i, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    if (squareApart)
      made.push_back(
          brep_.MakeFace(KyrMathPoint(0, 3, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces_ = InOneShell(brep_, made);
    if (squareApart) {
      neutral_ = faces_.back();
      faces_.pop_back();
    }
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;
    ASSERT_NO_FATAL_FAILURE(ManageFacesWith(*manager_, faces_, agent_));
    ASSERT_NO_FATAL_FAILURE(SortNoFaces(*agent_));
    for (int i = 1; i + 1 < count; i += 2) {
      KyrListPtrKyrFace left, right;
      left.Append(faces_[static_cast<size_t>(i - 1)]);
      right.Append(faces_[static_cast<size_t>(i + 1)]);
      agent_->CacheFilletData(faces_[static_cast<size_t>(i)], left, right);
    }
    for (int i = 0; i < count; i += 2)
      EXPECT_FALSE(agent_->IsAFillet(faces_[static_cast<size_t>(i)]));
  }
  void TearDown() override {
    ForgetSkins();
    manager_.reset();
    if (configuration_) configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A skin of one face with one piece; `direction` and `angle` make it a source.
  KyrGMLiveDraftPiece* Skin(int face, std::optional<double> angle,
                            std::optional<KyrMathDirection> direction) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[static_cast<size_t>(face)]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    piece->SetDetectionType(2);
    if (angle) piece->SetAngle(std::fabs(*angle));
    if (direction) piece->SetPullingDirection(*direction);
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    skins_.Append(new KyrListPtrKyrFace(rep));
    auto* members = new KyrListPtrKyrDRepSeed;
    members->Append(piece);
    skinSeeds_.Append(members);
    noDirection_.Append(direction ? 0 : 1);
    noNeutral_.Append(1);
    directions_.Append(direction ? *direction : KyrMathDirection(1, 0, 0));
    angles_.Append(angle ? *angle : 0.0);
    return piece;
  }
  // Empties the skin lists; the pieces stay in the container.
  void ForgetSkins() {
    seeds_.RemoveAll();
    for (int i = 1; i <= skins_.Size(); ++i) delete skins_[i];
    for (int i = 1; i <= skinSeeds_.Size(); ++i) delete skinSeeds_[i];
    skins_.RemoveAll();
    skinSeeds_.RemoveAll();
    noDirection_.RemoveAll();
    noNeutral_.RemoveAll();
    directions_.RemoveAll();
    angles_.RemoveAll();
  }
  long Propagate() {
    return agent_->PropagateToPlanarFacesViaFillets(seeds_, skins_, skinSeeds_, 0.01, 1e-6,
                                                    noDirection_, directions_, angles_, noNeutral_,
                                                    nullptr);
  }

  KyrFace* neutral_ = nullptr;
  KyrListPtrListPOfKyrFace skins_;
  KyrListPtrListPOfKyrDRepSeed skinSeeds_;
  KyrRawCollint noDirection_, noNeutral_;
  KyrListValKyrMathDirection directions_;
  KyrRawColldouble angles_;
};

}  // namespace kyr_test
