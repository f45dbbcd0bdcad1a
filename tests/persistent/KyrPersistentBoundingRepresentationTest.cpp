// After a persistent cell's representation is carried unchanged into a target persistent body
// whose body has other domains, the persistent cells of its boundary receive theirs there too;
// with the same domains, or without the set-bounding byte, they do not.

#include <gtest/gtest.h>

#include "KyrEdge.h"
#include "KyrMathPoint.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopJournalSpy.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrPersistentBoundingRepresentation : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    source_ = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
    source_->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  }
  KyrEdge* EdgeOf(const KyrMathPoint& from, const KyrMathPoint& to) {
    return static_cast<KyrEdge*>(CellOf(a_.Edge(from, to)));
  }
  KyrTestBrep a_{geoFactory_};
  KyrPersistentBody* source_ = nullptr;
  KyrTopJournalSpy spy_{configuration_};
};

TEST_F(KyrPersistentBoundingRepresentation, BoundaryCarriedOnlyWhenTheDomainsDiffer) {
  // The face y = 0 and, in the source, persistent cells on two of its edges, on one of its
  // corners and on an edge of the opposite face.
  KyrCell* face = CellOf(a_.Faces()[2]);
  KyrListPtrKyrPersistentCell faces = PCellsOf(face);
  ASSERT_EQ(faces.Size(), 1);
  KyrPersistentCell* p = faces[1];
  KyrPersistentEdge* bottom =
      source_->AddKyrEdge(context_, EdgeOf(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)), 1);
  KyrPersistentEdge* side =
      source_->AddKyrEdge(context_, EdgeOf(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 0, 2)), 1);
  KyrPersistentVertex* corner = source_->AddKyrVertex(
      context_, static_cast<KyrVertex*>(CellOf(a_.Vertex(KyrMathPoint(0, 0, 0)))));
  KyrPersistentEdge* far =
      source_->AddKyrEdge(context_, EdgeOf(KyrMathPoint(0, 2, 2), KyrMathPoint(2, 2, 2)), 1);
  ASSERT_TRUE(bottom && side && corner && far);

  const struct {
    const char* name;
    int same;                   // the same-domains byte given; -1: none, the bodies compared
    unsigned char setBounding;  // the set-bounding byte
    bool carried;
  } rows[] = {
      {"OtherDomains", 0, 1, true},
      {"SameDomains", 1, 1, false},
      {"NoSetBounding", 0, 0, false},
      {"SameBodyCompared", -1, 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPersistentBody* target = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
    const unsigned char byte = row.same > 0 ? 1 : 0;
    EXPECT_EQ(p->SetRepresentationInContainerFromContainerAndJournal(
                  context_, target, source_, nullptr, spy_, 0, nullptr, 0, -1, nullptr,
                  row.same < 0 ? nullptr : &byte, row.setBounding),
              1);
    KyrListPtrKyrCell one;
    one.Append(face);
    EXPECT_EQ(RepOf(p, target), one);
    for (KyrPersistentCell* bounding :
         {static_cast<KyrPersistentCell*>(bottom), static_cast<KyrPersistentCell*>(side),
          static_cast<KyrPersistentCell*>(corner)}) {
      EXPECT_EQ(RepOf(bounding, target).Size(), row.carried ? 1 : 0);
      if (row.carried) {
        EXPECT_EQ(RepOf(bounding, target), RepOf(bounding, source_));
      }
    }
    EXPECT_EQ(RepOf(far, target).Size(), 0) << "not on the face's boundary";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
