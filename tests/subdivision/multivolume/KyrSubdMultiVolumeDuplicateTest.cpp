// The entry of a volume boolean into the engine: operands that do not meet pass through
// untouched and without duplicator; what the entry refuses.

#include <gtest/gtest.h>

#include <string>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrOrxnull.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqWire.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdMultiVolumeDuplicateSupport.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Operands apart: both outputs are the operands themselves, no duplicator is made, nothing is
// touched and the memory records nothing new.
TEST_F(KyrSubdMultiVolumeDuplicateTest, OperandsApart_PassThroughWithoutDuplicator) {
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters*) {
    KyrSubdVolumeDuplicationMemory* memory = KyrSubdVolumeDuplicationMemory::Create();
    KyrListPtrKyrBody bodies;
    bodies.Append(a_.BodyItf());
    bodies.Append(b_.BodyItf());
    memory->Fill(bodies);
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdOccurence* first = nullptr;
    KyrSubdOccurence* second = nullptr;
    auto* sentinel = reinterpret_cast<KyrVqSmartBodyDuplicator*>(&occurrences);
    KyrVqSmartBodyDuplicator* duplicator = sentinel;
    mvA_.IntersectAndDuplicateTouchedFaces(&mvB_, first, second, &occurrences, &duplicator);
    EXPECT_EQ(first, &mvA_);
    EXPECT_EQ(second, &mvB_);
    EXPECT_EQ(duplicator, sentinel) << "no duplicator was made";
    EXPECT_EQ(occurrences.GetCount(), 0);
    EXPECT_FALSE(a_.Body()->IsTouched());
    EXPECT_FALSE(b_.Body()->IsTouched());
    EXPECT_EQ(memory->GetTable()->Size(), 2);
    // Without a list and without an out slot for the duplicator, the same.
    mvB_.IntersectAndDuplicateTouchedFaces(&mvA_, first, second, nullptr, nullptr);
    EXPECT_EQ(first, &mvB_);
    EXPECT_EQ(second, &mvA_);
    KyrSubdVolumeDuplicationMemory::Delete();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// With a face equality manager in the session, the intersection stage hands its result to the
// manager and the other operand's shells go to it before the status is decided: an empty
// manager has no tables, so its repair after the intersection makes a null report, so does
// each shell asked, and its FALSE answer leaves the operands apart.
TEST_F(KyrSubdMultiVolumeDuplicateTest, OperandsApart_AManagerIsAskedAboutTheOtherShells) {
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters* p) {
    p->_FaceEqualityManager = new KyrBooleanFaceEqualityManager();
    KyrSubdOccurence* first = nullptr;
    KyrSubdOccurence* second = nullptr;
    ForgetOwedMembersMet();
    const long reports = KyrOrxnullHooks::Count();
    mvA_.IntersectAndDuplicateTouchedFaces(&mvB_, first, second, nullptr, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count() - reports, 2);
    EXPECT_EQ(first, &mvA_);
    EXPECT_EQ(second, &mvB_);
    EXPECT_TRUE(NoOwedMemberMet());
    delete p->_FaceEqualityManager;
    p->_FaceEqualityManager = nullptr;
  });
}

TEST_F(KyrSubdMultiVolumeDuplicateTest, RefusesADeadOtherOperandAndAMissingSession) {
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdOccurence* first = nullptr;
  KyrSubdOccurence* second = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              mvA_.IntersectAndDuplicateTouchedFaces(&mvB_, first, second, &occurrences, nullptr);
            }),
            0x2000du)
      << "no session";
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] {
                mvA_.IntersectAndDuplicateTouchedFaces(nullptr, first, second, &occurrences,
                                                       nullptr);
              }),
              0x2000du)
        << "no other operand";
    KyrSubdMultiVolume collected;
    collected.SetCollectorMark(1);
    EXPECT_EQ(SubdCodeOf([&] {
                mvA_.IntersectAndDuplicateTouchedFaces(&collected, first, second, &occurrences,
                                                       nullptr);
              }),
              0x2000du)
        << "a collected operand";
    collected.SetCollectorMark(0);
    mvA_.AddVolume(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.TouchLoops(); }), 0x2000du) << "a null volume";
    mvA_.GetVolumes().RemoveByIndex(mvA_.GetVolumes().GetCount() - 1);
    mvA_.AddShell(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.TouchLoops(); }), 0x2000du) << "a null free shell";
    mvA_.GetShells().RemoveByIndex(mvA_.GetShells().GetCount() - 1);
  });
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The compatible fusion's check: nothing to test without shells or volumes; a wire whose edges
// lie on no shell passes; null entries are refused.
TEST_F(KyrSubdMultiVolumeDuplicateTest, CheckNoLyingOnThisBody_WiresOffTheShellsPass) {
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters*) {
    KyrSubdMultiVolume lone;
    lone.AddWire(nullptr);
    lone.CheckNoLyingOnThisBody();  // no shell, no volume: nothing is looked at

    mvB_.AddWire(wire);
    mvB_.CheckNoLyingOnThisBody();
    EXPECT_TRUE(NoOwedMemberMet());
    mvB_.AddWire(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { mvB_.CheckNoLyingOnThisBody(); }), 0x2000du);
    mvB_.GetWires().RemoveAllFrom(0);
    mvB_.AddVertex(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { mvB_.CheckNoLyingOnThisBody(); }), 0x2000du);
    mvB_.GetVertices().RemoveAllFrom(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeDuplicateTest, DuplicateWiresLyingOnOtherBody_Refusals) {
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters* p) {
    KyrSubdArrayVqWireP replaced;
    mvA_.DuplicateWiresLyingOnOtherBody(b_.BodyItf(), &replaced);  // no wire: nothing
    EXPECT_EQ(replaced.GetCount(), 0);
    mvA_.AddWire(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.DuplicateWiresLyingOnOtherBody(b_.BodyItf(), &replaced); }),
              0x2000du);
    KyrVqBody* body = p->_ContainerBody;
    p->_ContainerBody = nullptr;
    EXPECT_EQ(SubdCodeOf([&] { mvA_.DuplicateWiresLyingOnOtherBody(b_.BodyItf(), &replaced); }),
              0x2000du)
        << "no session body";
    p->_ContainerBody = body;
    mvA_.GetWires().RemoveAllFrom(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire none of whose edges lies on the other body is never replaced: no duplicator runs, the
// wire stays in its place and the output is empty.
TEST_F(KyrSubdMultiVolumeDuplicateTest, DuplicateWiresLyingOnOtherBody_AWireNotLyingStays) {
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters*) {
    KyrVqWire* wire = a_.MakeWire();
    mvA_.AddWire(wire);
    const int domains = a_.Body()->GetNbDomains();
    KyrSubdArrayVqWireP replaced;
    EXPECT_EQ(SubdCodeOf([&] { mvA_.DuplicateWiresLyingOnOtherBody(b_.BodyItf(), &replaced); }),
              0u);
    EXPECT_EQ(replaced.GetCount(), 0);
    ASSERT_EQ(mvA_.GetWires().GetCount(), 1);
    EXPECT_EQ(mvA_.GetWires()[0], wire);
    EXPECT_EQ(a_.Body()->GetNbDomains(), domains);
    mvA_.GetWires().RemoveAllFrom(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
