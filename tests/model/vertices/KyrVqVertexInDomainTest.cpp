// What the vertex in face and the vertex in volume share: one vertex without orientation, linked
// with the plain link, the errors of a misused single cell, the border iterator that gives the
// vertex once, the downward link, the box of the vertex's point, the dump and the link list.
// Each case runs on both kinds of domain.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"

namespace {
using KyrTestModel::Make;

/// The two kinds of point domain.
struct Kind {
  const char* name;
  // Selects the class under test. It also decides which cast reaches the members that the two
  // classes do not offer through their common base.
  bool inFace;
};
// Google Test finds this function by the type of its argument, so a failure message shows the
// kind's name instead of the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// Starts each test with an empty domain of the requested kind and a separate vertex at (1, 2, 3).
// Nothing links the two in SetUp, so a test that needs the vertex in the domain calls AddCellImpl
// first.
class KyrVqVertexInDomainTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    // The count of null reports is kept outside the fixture, and NullCells compares it with an
    // exact number, so it has to start from zero.
    KyrOrxnullHooks::Reset();
    domain_ = NewDomain();
    vertex_ = NewVertex(KyrMathPoint(1, 2, 3));
  }
  KyrVqDomain* NewDomain() {
    // Both branches give a topology pointer, which is what lets one conditional choose between the
    // two classes.
    KyrVqTopology* made = GetParam().inFace ? Make(factory_, &KyrVqVertexInFace::CreationOrx)
                                            : Make(factory_, &KyrVqVertexInVolume::CreationOrx);
    return made->CastToDomain();
  }
  KyrVqVertex* NewVertex(const KyrMathPoint& at) {
    KyrVqVertex* vertex = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(at));
    vertex->SetPoint(point, 1);
    return vertex;
  }
  // Reads the vertex through the concrete class, so a test can compare the stored pointer itself
  // with what GetCellImpl answers.
  KyrVqVertex* HeldVertex() const {
    return GetParam().inFace ? domain_->CastToVertexInFace()->GetVertex()
                             : domain_->CastToVertexInVolume()->GetVertex();
  }
  void GetLinks(KyrListPtrKyrIOrxObject& links, KyrRawCollint* counts, KyrListValKyrString* names) {
    if (GetParam().inFace)
      domain_->CastToVertexInFace()->GetLinksOrx(links, 0, counts, names);
    else
      domain_->CastToVertexInVolume()->GetLinksOrx(links, 0, counts, names);
  }
  // The border iterator answers with interface objects, so an expected cell has to be converted
  // before the pointers can be compared.
  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

  KyrGeoFactory factory_;
  KyrVqDomain* domain_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
};

TEST_P(KyrVqVertexInDomainTest, NewDomain_IsAnEmptyPointDomainAtLocation10) {
  EXPECT_EQ(domain_->GetDimension(), 0);
  // The point has dimension 0 in both kinds. The high dimension is that of the cell it lies in: 2
  // for a face, 3 for a volume.
  EXPECT_EQ(domain_->GetHighDimension(), GetParam().inFace ? 2 : 3);
  EXPECT_EQ(domain_->GetType(), GetParam().inFace ? 523 : 524);
  EXPECT_EQ(domain_->GetLocation(), KyrLocationUnknown);
  EXPECT_EQ(GetParam().inFace ? domain_->CastToVertexInFace()->GetDependencyDimension()
                              : domain_->CastToVertexInVolume()->GetDependencyDimension(),
            1);
  EXPECT_EQ(domain_->GetNbCellUses(), 0);
  EXPECT_EQ(domain_->GetNumberOfDownwardLinks(-1), 0);
  // With no vertex there is no point to enclose, so the box stays empty instead of collapsing onto
  // the origin.
  KyrMathBox box;
  domain_->_GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
}

TEST_P(KyrVqVertexInDomainTest, TheVertex_IsHeldWithoutOrientationUnderThePlainLink) {
  // The count is taken before the link, so the test checks differences and does not depend on how
  // many uses a new vertex starts with.
  const unsigned uses = vertex_->GetUseCount();
  domain_->AddCellImpl(vertex_, -1);
  EXPECT_EQ(HeldVertex(), vertex_);
  EXPECT_EQ(vertex_->GetUseCount(), uses + 1);
  EXPECT_EQ(domain_->GetNbCellUses(), 1);
  // The 0 makes sure that the 2 read below was written by the call. The -1 given to AddCellImpl is
  // not kept: a vertex in a domain has no orientation.
  short orientation = 0;
  EXPECT_EQ(domain_->GetCellImpl(1, &orientation), vertex_);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(domain_->GetNumberOfDownwardLinks(-1), 1);
  KyrVqTopology* topology = nullptr;
  // Starts as an oriented link so that the comparison with the plain link fails if GetDownwardLink
  // leaves it alone.
  KyrVqLinkType link = KyrVqLinkType::Oriented(1);
  // Cells are numbered from 1 but downward links from 0: GetCellImpl(1) and GetDownwardLink(0)
  // name the same vertex.
  domain_->GetDownwardLink(0, topology, link);
  EXPECT_EQ(topology, vertex_);
  EXPECT_EQ(link, KyrVqLinkType::Plain());
  KyrMathBox box;
  domain_->_GetBoundingBox(box);
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(1, 2, 3), 0.0));

  // Removal and Clear are two ways to drop the vertex, and both must give back the use taken by
  // the link. The vertex is linked again in between so that Clear has something to release.
  domain_->RemoveCellImpl(vertex_, 0);
  EXPECT_EQ(HeldVertex(), nullptr);
  EXPECT_EQ(vertex_->GetUseCount(), uses);
  domain_->AddCellImpl(vertex_, 1);
  domain_->Clear();
  EXPECT_EQ(HeldVertex(), nullptr);
  EXPECT_EQ(vertex_->GetUseCount(), uses);
}

// Misuse of the single cell, with the code each kind raises (0: no error, nothing changes).
struct MisuseRow {
  const char* name;
  // The codes are kept per kind because the kinds differ on one row: adding an edge raises an
  // error in the volume kind only.
  int faceCode;
  int volumeCode;
  // Whether a vertex is linked before the act. It also gives the expected number of cells
  // afterwards, 1 or 0.
  bool withVertex;
  // Receives the domain and a second cell that was never linked to it. Rows that only read ignore
  // the second cell.
  std::function<void(KyrVqDomain*, KyrVqCell* other)> act;
};
void PrintTo(const MisuseRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexInDomainMisuseTest : public ::testing::TestWithParam<std::tuple<Kind, MisuseRow>> {
};

TEST_P(KyrVqVertexInDomainMisuseTest, Misuse_RaisesItsCodeAndKeepsTheVertex) {
  KyrOrxnullHooks::Reset();
  const auto& [kind, row] = GetParam();
  KyrGeoFactory factory;
  KyrVqDomain* domain = (kind.inFace ? Make(factory, &KyrVqVertexInFace::CreationOrx)
                                     : Make(factory, &KyrVqVertexInVolume::CreationOrx))
                            ->CastToDomain();
  KyrVqCell* vertex = Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  // The row's name chooses the second cell, so renaming the AddAnEdge row would quietly hand it a
  // vertex. The std::string makes the comparison one of text and not of pointers.
  KyrVqCell* other =
      row.name == std::string("AddAnEdge")
          ? static_cast<KyrVqCell*>(Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge())
          : Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  if (row.withVertex) domain->AddCellImpl(vertex, 1);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { row.act(domain, other); }),
            kind.inFace ? row.faceCode : row.volumeCode);
  // This also covers the row without an error: an edge added to a vertex in face gives code 0, yet
  // the domain still holds 0 cells.
  EXPECT_EQ(domain->GetNbCellUses(), row.withVertex ? 1 : 0);
  // Asking an empty domain for cell 1 is itself a misuse with an error, so the cell is read only
  // where a vertex was linked.
  if (row.withVertex) {
    EXPECT_EQ(domain->GetCellImpl(1), vertex);
  }
}

// Combines 2 kinds with 9 rows into 18 tests.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexInDomainMisuseTest,
    ::testing::Combine(
        ::testing::Values(Kind{"InFace", true}, Kind{"InVolume", false}),
        ::testing::Values(MisuseRow{"AddASecondVertex", 0x2000f, 0x2000f, true,
                                    [](KyrVqDomain* d, KyrVqCell* o) { d->AddCellImpl(o, 1); }},
                          MisuseRow{"AddAnEdge", 0, 0x2000f, false,
                                    [](KyrVqDomain* d, KyrVqCell* o) { d->AddCellImpl(o, 1); }},
                          MisuseRow{"RemoveAnotherVertex", 0x2000f, 0x2000f, true,
                                    [](KyrVqDomain* d, KyrVqCell* o) { d->RemoveCellImpl(o, 1); }},
                          MisuseRow{"RemoveFromAnEmptyDomain", 0x2000f, 0x2000f, false,
                                    [](KyrVqDomain* d, KyrVqCell* o) { d->RemoveCellImpl(o, 0); }},
                          MisuseRow{"CellAtPosition2", 0x2000f, 0x2000f, true,
                                    [](KyrVqDomain* d, KyrVqCell*) { d->GetCellImpl(2); }},
                          MisuseRow{"CellOfAnEmptyDomain", 0x2000f, 0x2000f, false,
                                    [](KyrVqDomain* d, KyrVqCell*) { d->GetCellImpl(1); }},
                          MisuseRow{"DownwardLinkAtPosition1", 0x20009, 0x20009, true,
                                    [](KyrVqDomain* d, KyrVqCell*) {
                                      // Position 1 is already past the end, since the only link
                                      // stands at position 0.
                                      KyrVqTopology* t = nullptr;
                                      KyrVqLinkType k;
                                      d->GetDownwardLink(1, t, k);
                                    }},
                          MisuseRow{"DownwardLinkOfAnEmptyDomain", 0x20009, 0x20009, false,
                                    [](KyrVqDomain* d, KyrVqCell*) {
                                      // Without a vertex even position 0 is out of range.
                                      KyrVqTopology* t = nullptr;
                                      KyrVqLinkType k;
                                      d->GetDownwardLink(0, t, k);
                                    }},
                          MisuseRow{"PlainUpwardLink", 0x20009, 0x20009, true,
                                    [](KyrVqDomain* d, KyrVqCell* o) {
                                      // The plain link is the one used downward, to the vertex; as
                                      // an upward link it is refused.
                                      d->AddUpwardLink(o, KyrVqLinkType::Plain());
                                    }})),
    [](const auto& info) {
      // Builds names such as InFace_AddAnEdge. They must be unique and hold only letters, digits
      // and underscores, which also binds the names of the rows.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_P(KyrVqVertexInDomainTest, MisuseErrors_NameTheMemberAndTheClass) {
  domain_->AddCellImpl(vertex_, 1);
  try {
    // The domain already holds a vertex, so this second one raises the error whose parameters are
    // examined.
    domain_->AddCellImpl(NewVertex(KyrMathPoint(0, 0, 0)), 1);
    FAIL() << "no error";
  } catch (const KyrTopObjInternalError& error) {
    ASSERT_EQ(error.GetParameters().size(), 2u);
    EXPECT_EQ(error.GetParameters()[0], "AddCellImpl");
    EXPECT_EQ(error.GetParameters()[1],
              GetParam().inFace ? "KyrVqVertexInFace" : "KyrVqVertexInVolume");
  }
}

TEST_P(KyrVqVertexInDomainTest, NullCells_AreReportedByTheFaceKindAndIgnoredByTheVolumeKind) {
  domain_->AddCellImpl(nullptr, 1);
  domain_->RemoveCellImpl(nullptr, 1);
  // The two null calls bring the count to 2 in the face kind. The volume kind returns without a
  // report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), GetParam().inFace ? 2 : 0);
  EXPECT_EQ(domain_->GetNbCellUses(), 0);
}

TEST_P(KyrVqVertexInDomainTest, BorderIterator_GivesTheVertexOnceAndAgainAfterAReset) {
  domain_->AddCellImpl(vertex_, 1);
  // The caller owns the iterator, and the clones below as well.
  std::unique_ptr<KyrVqDomainBrdrIter> it(domain_->CreateBrdrIter());
  ASSERT_NE(it, nullptr);
  EXPECT_FALSE(it->GivesGeometry());
  for (int pass = 0; pass < 2; ++pass) {
    // The value 7 is a marker: the iterator must leave the orientation untouched, as the vertex
    // has none to give.
    short orientation = 7;
    EXPECT_EQ(it->Next(&orientation), Itf(vertex_));
    EXPECT_EQ(orientation, 7);
    // Cloned after the vertex was given, so the copy must take over the position and be at its end
    // too. A copy that started afresh would give the vertex again.
    std::unique_ptr<KyrVqDomainBrdrIter> copy(it->Clone());
    EXPECT_EQ(it->Next(), nullptr);
    EXPECT_EQ(it->Next(), nullptr);
    EXPECT_EQ(copy->Next(), nullptr);
    // Makes the second pass see the vertex again, although the first one ran past the end twice.
    it->Reset();
  }
  std::unique_ptr<KyrVqDomainBrdrIter> empty(NewDomain()->CreateBrdrIter());
  EXPECT_EQ(empty->Next(), nullptr);
}

TEST_P(KyrVqVertexInDomainTest, Dump_WritesTheTagsOfWhatTheDomainHolds) {
  // Only the face kind has a point on surface. No test step sets one here, so its tag is written
  // as 0 even once the vertex is held.
  const std::string point = GetParam().inFace ? " Point On Surface : 0\n" : "";
  const std::string vertexLabel = GetParam().inFace ? " Vertex           : " : " Vertex         : ";
  KyrOrxOutput empty;
  domain_->Dump(empty);
  // A search with rfind from position 0 that answers 0 means the text begins with the expected
  // lines; whatever follows them is left open.
  EXPECT_EQ(empty.GetText().rfind(vertexLabel + "0\n" + point, 0), 0u) << empty.GetText();

  domain_->AddCellImpl(vertex_, 1);
  KyrOrxOutput out;
  domain_->Dump(out);
  EXPECT_EQ(out.GetText().rfind(vertexLabel + std::to_string(vertex_->GetTag()) + "\n" + point, 0),
            0u)
      << out.GetText();
}

TEST_P(KyrVqVertexInDomainTest, GetLinksOrx_ListsTheVertexNamedVertex) {
  KyrListPtrKyrIOrxObject links;
  KyrListValKyrString names;
  KyrRawCollint counts;
  // A leftover entry shows that the call empties the counts before filling them: the size is 0
  // after the first call, not 1.
  counts.Append(3);
  GetLinks(links, &counts, &names);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(counts.Size(), 0);

  domain_->AddCellImpl(vertex_, 1);
  GetLinks(links, &counts, &names);
  ASSERT_EQ(links.Size(), 1);
  // These lists are indexed from 1.
  EXPECT_EQ(links[1], vertex_->GetInterface());
  ASSERT_EQ(names.Size(), 1);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Vertex");
  ASSERT_EQ(counts.Size(), 1);
  EXPECT_EQ(counts[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrVqVertexInDomainTest,
                         ::testing::Values(Kind{"InFace", true}, Kind{"InVolume", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
