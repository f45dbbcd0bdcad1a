// After a persistent cell's representation is carried unchanged into a target persistent body
// whose body has other domains, the persistent cells of its boundary receive theirs there too;
// with the same domains, or without the set-bounding byte, they do not. A face subdivided into
// 300 pieces is represented by all of them.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopJournalSpy.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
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

// A face subdivided into 300 faces of another body: its persistent cell is represented by all
// of them, and the answer is the one of any non-empty representation.
TEST_F(KyrPersistentBoundingRepresentation, ThreeHundredPieces_AllRepresentTheFace) {
  const int kPieces = 300;
  // The pieces: squares apart, in one open shell of the target body.
  KyrTestBrep pieces{geoFactory_};
  KyrVqShell* shell = pieces.Body()->CreateShellInContainer(3);
  pieces.BodyItf()->AddDomain(dynamic_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrIOrxObject lasts;
  for (int i = 0; i < kPieces; ++i) {
    const double x = i % 20, y = i / 20;
    KyrVqFace* piece =
        pieces.MakeFace(KyrMathPoint(x, y, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                        {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}});
    shell->AddCellImpl(piece, 1);
    lasts.Append(CellOf(piece));
  }
  KyrPersistentBody* target = factory_->CreatePersistentBody(context_, pieces.BodyItf(), false);
  KyrCell* face = CellOf(a_.Faces()[2]);
  KyrListPtrKyrPersistentCell faces = PCellsOf(face);
  ASSERT_EQ(faces.Size(), 1);
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts;
  firsts.Append(face);
  journal.Report(KyrOrxJournal::Subdivision, firsts, lasts);
  const unsigned char same = 0;
  EXPECT_EQ(faces[1]->SetRepresentationInContainerFromContainerAndJournal(
                context_, target, source_, &journal, spy_, 0, nullptr, 0, -1, nullptr, &same, 0),
            1);
  const KyrListPtrKyrCell rep = RepOf(faces[1], target);
  ASSERT_EQ(rep.Size(), kPieces);
  for (int i = 1; i <= kPieces; ++i) EXPECT_EQ(static_cast<KyrIOrxObject*>(rep[i]), lasts[i]) << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
