// The bounding edge: its chain walks (with gaps outside any domain), the retrieval of its loop
// or wire, its orientation against the edge domain and the material, and its dump lines.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTestModel.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kOrientation = 0x20006;

// A gap of a hermetised domain: a bounding edge of the virtual-edge kind.
class Gap : public KyrSubdBoundingEdge {
 public:
  uint32_t GetSubdType() const override { return kVirtualEdgeType; }
};

// Links `edges` into a circular chain, in order.
void Chain(std::initializer_list<KyrSubdBoundingEdge*> edges) {
  std::vector<KyrSubdBoundingEdge*> list(edges);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->SetNextInEdgeDomain(list[(i + 1) % list.size()]);
    list[(i + 1) % list.size()]->SetPreviousInEdgeDomain(list[i]);
  }
}

class KyrSubdBoundingEdgeTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdBoundingEdgeTest, NewBoundingEdge_IsOutsideAnyDomain) {
  KyrSubdEdgeCurve e;  // a bounding edge is always made as one of its kinds
  KyrSubdBoundingEdge& b = e;
  EXPECT_EQ(b.KyrSubdBoundingEdge::GetSubdType(), 0xF01u);
  EXPECT_STREQ(b.KyrSubdBoundingEdge::IsA(), "KyrSubdBoundingEdge");
  EXPECT_EQ(b.RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(b.ReturnEdgeDomain(), nullptr);
  EXPECT_EQ(b.ReturnLoop(), nullptr);
  EXPECT_EQ(b.ReturnWire(), nullptr);
  EXPECT_EQ(b.RetrieveLoop(), nullptr);
  EXPECT_EQ(b.RetrieveWire(), nullptr);
  EXPECT_EQ(b.RetrieveFace(), nullptr);
  EXPECT_EQ(b.RetrieveContainerFace(nullptr), nullptr);
  EXPECT_EQ(b.RetrieveOriVsMaterial(), KyrSubdBooleanTrue);
  EXPECT_EQ(b.GetOriVsEdgeDomain(), KyrSubdBooleanUnset);
  EXPECT_EQ(b.GetNextLink(), nullptr);
  EXPECT_EQ(b.GetPreviousLink(), nullptr);
}

TEST_F(KyrSubdBoundingEdgeTest, ChainWalk_StepsOverGapsOutsideAnyDomain) {
  KyrSubdEdgeCurve a, b;
  Gap g1, g2;
  Chain({&a, &g1, &g2, &b});
  EXPECT_EQ(a.GetNextInEdgeDomain(), &g1);  // outside a domain the stored link answers at once
  EXPECT_EQ(a.GetNextInEdgeDomainBis(), &b);
  EXPECT_EQ(b.GetPreviousInEdgeDomain(), &a);
  EXPECT_EQ(b.GetNextInEdgeDomain(), &a);  // no gap after b
  EXPECT_EQ(a.GetPreviousInEdgeDomain(), &b);
}

TEST_F(KyrSubdBoundingEdgeTest, ChainWalk_RefusesMissingOrCollectedNeighbours) {
  KyrSubdEdgeCurve a, b;
  EXPECT_EQ(CodeOf([&] { a.GetNextInEdgeDomainBis(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a.GetPreviousInEdgeDomain(); }), kAbort);
  Chain({&a, &b});
  b.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { a.GetNextInEdgeDomainBis(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a.GetPreviousInEdgeDomain(); }), kAbort);
  b.SetCollectorMark(KyrSubdOccurence::kLiveMark);
  // A chain that ends on a gap without next answers null.
  Gap g;
  a.SetNextInEdgeDomain(&g);
  EXPECT_EQ(a.GetNextInEdgeDomainBis(), nullptr);
}

TEST_F(KyrSubdBoundingEdgeTest, EdgeDomain_TellsLoopsFromWiresAndChecksInsertion) {
  KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  KyrSubdEdgeCurve e;
  e.SetEdgeDomain(loop);
  EXPECT_EQ(e.RetrieveEdgeDomain(), loop);
  EXPECT_EQ(e.ReturnLoop(), loop);
  EXPECT_EQ(e.ReturnWire(), nullptr);
  EXPECT_EQ(CodeOf([&] { e.RetrieveLoop(); }), kAbort);  // not inserted yet
  e.SetInsertedInDomain();
  EXPECT_EQ(e.RetrieveLoop(), loop);
  EXPECT_EQ(CodeOf([&] { e.RetrieveWire(); }), kAbort);

  e.SetEdgeDomain(wire);
  EXPECT_EQ(e.ReturnWire(), wire);
  EXPECT_EQ(e.ReturnLoop(), nullptr);
  EXPECT_EQ(e.RetrieveWire(), wire);
  EXPECT_EQ(e.RetrieveFace(), nullptr);
  EXPECT_EQ(e.RetrieveContainerFace(nullptr), nullptr);
  EXPECT_EQ(e.GetVqTopologyLeader(), wire);

  // A wire passes the orientation against it to the material.
  e.SetOriVsEdgeDomain(KyrSubdBooleanFalse);
  EXPECT_EQ(e.RetrieveOriVsMaterial(), KyrSubdBooleanFalse);

  // A loop located full (2) reverses it; 2 stays 2.
  e.SetEdgeDomain(loop);
  loop->SetLocation(2);
  EXPECT_EQ(e.RetrieveOriVsMaterial(), KyrSubdBooleanTrue);
  e.SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  EXPECT_EQ(e.RetrieveOriVsMaterial(), KyrSubdBooleanUnset);

  e.UnsetInsertedInDomain();
  e.DeleteFromArrays();  // leaves the domain
  EXPECT_EQ(e.RetrieveEdgeDomain(), nullptr);
}

TEST_F(KyrSubdBoundingEdgeTest, OriVsEdgeDomain_StoresATriState) {
  KyrSubdEdgeCurve e;
  const std::pair<int, int> rows[] = {{1, 1}, {-1, -1}, {0, 0}, {2, 2}, {5, 2}, {-4, 2}};
  for (const auto& [written, read] : rows) {
    e.SetOriVsEdgeDomain(static_cast<KyrSubdBoolean>(written));
    EXPECT_EQ(e.GetOriVsEdgeDomain(), read) << written;
  }
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanUnset);  // the class nibble is another one
}

TEST_F(KyrSubdBoundingEdgeTest, Sides_RefuseAnInvalidSideAndAMissingClass) {
  KyrSubdEdgeCurve e;
  EXPECT_EQ(CodeOf([&] { e.SetSide(3); }), kOrientation);
  EXPECT_EQ(CodeOf([&] { e.SetSide(0); }), kOrientation);
  EXPECT_EQ(CodeOf([&] { e.GetSubdSide(nullptr, 0); }), kAbort);
}

TEST_F(KyrSubdBoundingEdgeTest, Isolate_RefusesAnEdgeStillInADomain) {
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  KyrSubdEdgeCurve e;
  e.SetEdgeDomain(wire);
  EXPECT_EQ(CodeOf([&] { e.Isolate(); }), kAbort);
  e.SetEdgeDomain(nullptr);
  e.Isolate();
}

TEST_F(KyrSubdBoundingEdgeTest, Dump_NeighboursInShortFormAndThePositionInTheDomain) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdEdgeCurve a, b;
  Chain({&a, &b});
  a.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  char address[32];
  std::snprintf(address, sizeof address, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(&b));
  EXPECT_NE(text.find("  _PreviousInEdgeDomain :  EC" + std::string(address) + "\n" +
                      "  _NextInEdgeDomain     :  EC" + address + "\n"),
            std::string::npos);
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  a.SetEdgeDomain(wire);
  KyrOrxOutput::GetOut().ClearText();
  a.SubdDumpDebug(KyrSubdBooleanFalse);
  // Not in the wire's chain: position 0 (-1 plus one), orientation unset.
  KyrOrxOutput expected;
  expected << "  _EdgeDomain           :  0eme BE de VqEdgDomain["
           << static_cast<unsigned>(wire->GetTag()) << "] ("
           << static_cast<const void*>(wire) << ") (-)\n";
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(expected.GetText()), std::string::npos)
      << KyrOrxOutput::GetOut().GetText();
  a.SetEdgeDomain(nullptr);
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// The short form of the dump is the engine edge's one line: none of the bounding edge's three
// lines (neighbours and edge domain) is written.
TEST_F(KyrSubdBoundingEdgeTest, Dump_ShortFormWritesNoneOfTheThreeLines) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdEdgeCurve a, b;
  Chain({&a, &b});
  KyrOrxOutput::GetOut().ClearText();
  a.SubdDumpDebug(KyrSubdBooleanTrue);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  for (const char* line : {"_PreviousInEdgeDomain", "_NextInEdgeDomain", "_EdgeDomain"})
    EXPECT_EQ(text.find(line), std::string::npos) << line;
}
