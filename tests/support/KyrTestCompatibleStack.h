#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

/// The cells of the compatible result of two boxes.
struct KyrTestStackCounts {
  int faces, edges, vertices;
};

/// The compatible result of two stacked boxes: one domain of two volumes with `counts` cells;
/// every face bounds one volume or both, and those that bound both have, in increasing order,
/// the areas `commonAreas`.
inline void KyrTestExpectCompatibleStack(KyrBody* result, const KyrTestStackCounts& counts,
                                         const std::vector<double>& commonAreas) {
  EXPECT_EQ(result->GetNbDomains(), 1);
  KyrListPtrKyrCell volumes, faces, edges, vertices;
  result->GetAllCells(volumes, 3);
  result->GetAllCells(faces, 2);
  result->GetAllCells(edges, 1);
  result->GetAllCells(vertices, 0);
  EXPECT_EQ(volumes.Size(), 2);
  EXPECT_EQ(faces.Size(), counts.faces);
  EXPECT_EQ(edges.Size(), counts.edges);
  EXPECT_EQ(vertices.Size(), counts.vertices);
  std::vector<double> common;
  for (int i = 1; i <= faces.Size(); ++i) {
    const unsigned bounded =
        KyrOrxTopologyImpl::GetImplementVqCell(faces[i])->GetNbBoundedCells(result, 1);
    EXPECT_TRUE(bounded == 1 || bounded == 2) << "face " << i;
    if (bounded == 2)
      common.push_back(KyrOrxTopologyImpl::GetImplementVqFace(faces[i])->CalcArea());
  }
  std::sort(common.begin(), common.end());
  ASSERT_EQ(common.size(), commonAreas.size());
  for (std::size_t i = 0; i < common.size(); ++i) EXPECT_NEAR(common[i], commonAreas[i], 1e-9);
}

/// Closes `shell` of `body` into one volume of one lump, the body's domain.
inline void KyrTestCloseInLump(KyrVqBody* body, KyrVqShell* shell) {
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

/// Rows of stacked boxes run through the compatible boolean with data of their own
/// configuration; no session is left open at the end.
template <typename Row>
class KyrTestCompatibleStackFixture : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
    configuration_->Release();
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
};
