// The persistent-cell informer bound to the box's input persistent body: a face that represents
// its persistent face together with other faces still answers that persistent face; an informer
// never bound answers null.

#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrRawColl.h"

namespace {

TEST_F(KyrGMLiveFollowerTest, Informer_FaceAmongTheRepresentationOrNot) {
  const KyrAutoBaseThreadContext& context = infra_->GetThreadContext();
  KyrGMLivePersistentCellInformer unbound;
  EXPECT_EQ(infra_->GetPersistentFace(unbound, Face(0)), nullptr);
  KyrPersistentFace* persistent = infra_->GetPersistentFace(informer_, Face(0));
  ASSERT_NE(persistent, nullptr);

  // The persistent face of face 0 stands for faces 0 and 1 in the input body.
  KyrListPtrKyrCell both;
  both.Append(Face(0));
  both.Append(Face(1));
  KyrRawCollint orientations;
  orientations.Append(1);
  orientations.Append(1);
  persistent->SetRepresentationInContainerFromList(context, input_, both, orientations, nullptr, 0);
  EXPECT_EQ(infra_->GetPersistentFace(informer_, Face(0)), persistent);

  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
