#pragma once

// A box's live body whose six faces each make one cell manifold and one datum manifold: the
// manifolds that the label tests name, publish and carry into copies.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxStream.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

class KyrBoxLabelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      KyrListPtrKyrCellManifold one;
      one.Append(live_->CreateCellManifold(cells));
      KyrDatumManifold* datum = live_->CreateDatumManifold();
      datum->Init(one);
      datums_.push_back(datum);
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrDeclarativeManifold* Datum(size_t i) const { return datums_[i]; }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrDeclarativeManifold*> datums_;
};

// A model stream ready for writing at `level` (0: a stream that carries no level).
inline void StartWriting(KyrOrxStream& out, int level) {
  out.GetImpl()->StartWriting();
  out.GetMathImpl()->SetLevel(level);
}

inline void StartReading(KyrOrxStream& in, const std::vector<uint8_t>& bytes, int level) {
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  in.GetMathImpl()->SetLevel(level);
}
