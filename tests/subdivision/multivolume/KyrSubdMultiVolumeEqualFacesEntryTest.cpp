// The entry of a volume boolean into the engine when the operands meet only through equal faces:
// the face equality manager's answer alone decides the smart duplication.

#include <gtest/gtest.h>

#include <string>

#include "KyrSubdMultiVolumeSharedFaceSupport.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

struct EqualFacesRow {
  const char* name;
  KyrSubdOperation operation;
  bool inserted;  // whether the manager puts the shared face back into a shell
};
void PrintTo(const EqualFacesRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMultiVolumeEqualFacesEntryTest : public KyrSubdMultiVolumeSharedFaceTest,
                                              public ::testing::WithParamInterface<EqualFacesRow> {
};

// A box apart against B's working shell (B's cube without the face it shares with A): the
// intersection meets nothing (the repair left nothing to do: the shared edges made incompatible,
// the shared vertices out of the manager's table) and answers FALSE. The shared face, reversed
// in B, goes back into A's working shell for a difference: the manager then holds an inserted
// face and its TRUE answer alone makes the smart duplication run, a duplicator handed out, the
// operands untouched coming back as themselves. For a union the face stays out, the manager
// answers FALSE and the operands pass through without duplicator.
TEST_P(KyrSubdMultiVolumeEqualFacesEntryTest, TheManagersAnswerAloneDecidesTheDuplication) {
  const EqualFacesRow& row = GetParam();
  Run(Fill::BoxesApart, true, [&] {
    KyrSubdSession::GetParameters()->_OperationType = row.operation;
    KyrBooleanFaceEqualityManager* manager = KyrBooleanFaceEqualityManager::GetCurrent();
    ASSERT_NE(manager, nullptr);
    for (KyrVqEdge* edge : EdgesOfFace(5))
      manager->GetIncompatibleCells()->Insert(edge->GetInterface());
    manager->GetSharedVertices()->RemoveAll();
    KyrSubdMultiVolume workingOfB;
    workingOfB.ExtractVolumesAndAddItToThis(manager->GetSecondWorkingDomains(),
                                            manager->GetWorkingBody());
    ASSERT_EQ(workingOfB.GetVolumes().GetCount(), 1);
    KyrSubdArrayOccurenceP list;
    KyrSubdOccurence* first = nullptr;
    KyrSubdOccurence* second = nullptr;
    auto* sentinel = reinterpret_cast<KyrVqSmartBodyDuplicator*>(&list);
    KyrVqSmartBodyDuplicator* duplicator = sentinel;
    EXPECT_EQ(RunStopOf([&] {
                mvA_.IntersectAndDuplicateTouchedFaces(&workingOfB, first, second, &list,
                                                       &duplicator);
              }),
              "");
    EXPECT_EQ(list.GetCount(), 0) << "nothing was intersected";
    EXPECT_EQ(manager->HasInsertedSharedFaces(),
              row.inserted ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(first, &mvA_);
    EXPECT_EQ(second, &workingOfB);
    if (row.inserted) {
      EXPECT_NE(duplicator, sentinel);
      EXPECT_NE(duplicator, nullptr) << "the smart duplication ran";
      if (duplicator != sentinel) delete duplicator;
    } else {
      EXPECT_EQ(duplicator, sentinel) << "no duplicator was made";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Operations, KyrSubdMultiVolumeEqualFacesEntryTest,
                         ::testing::Values(EqualFacesRow{"Difference", KyrSubdOperationDifference,
                                                         true},
                                           EqualFacesRow{"Union", KyrSubdOperationUnion, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
