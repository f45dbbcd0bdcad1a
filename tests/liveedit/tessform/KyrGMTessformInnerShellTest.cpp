// The volumes that hold faces, for a volume with an inner shell: only the faces of its outer
// shell (its first domain) count.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The box [0, 4]^3 whose volume holds an inner shell (location -1) of one square inside it: a
// face of the outer shell gives the volume, the inner square none, and both together none.
TEST(KyrGMTessformInnerShellTest, FaceOfAnInnerShell_KeepsNoVolume) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid box = brep.MakeClosedBox({0, 0, 0}, {4, 4, 4});
  KyrVqShell* inner = brep.Body()->CreateShellInContainer(-1);
  KyrVqFace* square = brep.MakeFace(KyrMathPoint(1, 1, 2), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  inner->AddCellImpl(square, 1);
  box.volumes[0]->AddDomain(static_cast<KyrDomain*>(inner->GetInterface()), 1);
  ASSERT_EQ(box.volumes[0]->GetNbDomains(), 2);
  auto* outerFace = static_cast<KyrFace*>(box.faces[0]->GetInterface());
  auto* innerFace = static_cast<KyrFace*>(square->GetInterface());
  struct Row {
    const char* name;
    KyrFace* first;
    KyrFace* second;
    int volumes;
  };
  const Row rows[] = {{"OuterShellFace", outerFace, nullptr, 1},
                      {"InnerShellFace", innerFace, nullptr, 0},
                      {"Both", outerFace, innerFace, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrFace faces;
    faces.Append(row.first);
    if (row.second) faces.Append(row.second);
    KyrListPtrKyrCell volumes;
    KyrGMTessformUtilities::GetVolumeWithFaces(brep.BodyItf(), faces, volumes);
    ASSERT_EQ(volumes.Size(), row.volumes);
    if (row.volumes == 1) {
      EXPECT_EQ(volumes[1], static_cast<KyrCell*>(box.volumes[0]->GetInterface()));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
