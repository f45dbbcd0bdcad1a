// The substitution bookkeeping of the boolean fast-run context: joined volumes recorded only
// between different volumes, the volumes of operand faces counted once each, and a null shell
// never impacted by substitution.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrShell.h"
#include "KyrString.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrSubdContextForFastRunExtBookkeepingTest : public KyrSubdContextForFastRunExtFixture {};

// Two shells of one volume join nothing: every pair of the gathered volumes is of the same
// volume.
TEST_F(KyrSubdContextForFastRunExtBookkeepingTest, ShellsOfOneVolume_RecordNothing) {
  context_->CreateConfusedVolumesAssociations(4);
  KyrShell* shellA = dynamic_cast<KyrShell*>(a_.shells[0]->GetInterface());
  KyrListPtrKyrShell shells;
  shells.Append(shellA);
  shells.Append(shellA);
  context_->AddConfusedVolumesAssociations(shells);
  KyrListPtrOf<KyrVqVolume> volumes;
  context_->GetConfusedVolumesAssociations(a_.volumes[0], volumes);
  EXPECT_EQ(volumes.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The volumes of the faces of a table: the six faces of A count A once; a face in no shell
// counts nothing, an entry without list or with another kind of key is left out; the faces of
// C add C.
TEST_F(KyrSubdContextForFastRunExtBookkeepingTest, VolumesOfOperandFaces_EachCountedOnce) {
  KyrTestBrep loose(factory_);
  KyrVqFace* alone = loose.MakeFace(KyrMathPoint(9, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrListPtrKyrCell list;
  KyrOrxHashTableWithAssoc table(16);
  EXPECT_EQ(context_->GetNbVolumesOfOperandFaces(&table), 0);
  for (int i = 0; i < 6; ++i) table.Insert(A(i), &list);
  table.Insert(KyrTestModel::Itf(alone), &list);
  table.Insert(C(0), nullptr);
  table.Insert(KyrTestModel::Itf(a_.shells[0]), &list);
  EXPECT_EQ(context_->GetNbVolumesOfOperandFaces(&table), 1);
  for (int i = 1; i < 6; ++i) table.Insert(C(i), &list);
  EXPECT_EQ(context_->GetNbVolumesOfOperandFaces(&table), 2);
  EXPECT_EQ(context_->GetNbVolumesOfOperandFaces(nullptr), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A null shell is not impacted, also once the table of impacted shells exists.
TEST_F(KyrSubdContextForFastRunExtBookkeepingTest, NullShell_NeverImpacted) {
  context_->AddShellImpactedBySubstitution(a_.shells[0]);
  EXPECT_TRUE(context_->IsImpactedBySubstitution(a_.shells[0]));
  EXPECT_FALSE(context_->IsImpactedBySubstitution(static_cast<KyrVqShell*>(nullptr)));
  EXPECT_FALSE(context_->IsImpactedBySubstitution(static_cast<KyrShell*>(nullptr)));
  EXPECT_FALSE(context_->IsImpactedBySubstitution(c_.shells[0]));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
