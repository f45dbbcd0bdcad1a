#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"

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
