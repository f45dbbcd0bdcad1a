// The domain duplicator on a wire of three edges: the copy keeps the order and orientations, or
// with inversion runs from the last edge to the first with opposite orientations, and joins
// the target body.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopBodyTools.h"
#include "KyrTopData.h"
#include "KyrTopToolsDuplicateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::Itf;

// Builds a three-edge wire, duplicates it through the operator or through the body tool, and
// compares the copy with its source use by use. The operator is created from a body and a result
// list, run, then released, and the list is read afterwards. The null report counter is reset at
// the start and read at the end, so a call that reports a null argument must add exactly one.
TEST(KyrTopToolsDuplicateDomainsTest, WireCopied_InOrderOrInvertedIntoTheTarget) {
  for (unsigned char invert : {0, 1}) {
    KyrOrxnullHooks::Reset();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqWire* wire = brep.MakeWire();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrTopData data(configuration);
    KyrListPtrKyrDomain domains;
    KyrTopToolsDuplicateDomains* op = KyrCreateTopToolsDuplicateDomains(
        brep.BodyItf(), 1, 3, domains, data, brep.BodyItf(), invert);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->RunOperator(), 0);
    op->Release();
    ASSERT_EQ(domains.Size(), 1) << int(invert);
    KyrVqDomain* copy = KyrOrxTopologyImpl::GetImplementVqDomain(domains[1]);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetNbCellUses(), 3);
    for (int k = 1; k <= 3; ++k) {
      short got = 0;
      short source = 0;
      KyrCell* cell = copy->GetCell(k, &got);
      // With inversion, use k of the copy matches use 4 - k of the source: 1 pairs with 3, 2 with
      // itself and 3 with 1. The signs are then compared as opposites, so a source orientation of
      // 1 must come back as -1.
      KyrCell* expected = wire->GetCell(invert ? 4 - k : k, &source);
      EXPECT_EQ(cell, expected) << int(invert) << " use " << k;
      EXPECT_EQ(got, invert ? -source : source) << int(invert) << " use " << k;
    }
    KyrListPtrKyrDomain wires;
    brep.BodyItf()->GetAllDomains(1, 3, wires);
    // Source and target are the same body here, so it ends with two wires, the original and the
    // copy.
    EXPECT_EQ(wires.Size(), 2);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    configuration->Release();
  }
}

TEST(KyrTopToolsDuplicateDomainsTest, InvertWire_GivesANewBodyOfTheReversedWire) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  KyrBody* inverted = nullptr;
  KyrTopBodyTools::InvertWire(&factory, brep.BodyItf(), inverted);
  ASSERT_NE(inverted, nullptr);
  EXPECT_NE(inverted, brep.BodyItf());
  KyrListPtrKyrDomain wires;
  inverted->GetAllDomains(1, 3, wires);
  ASSERT_EQ(wires.Size(), 1);
  KyrVqDomain* copy = KyrOrxTopologyImpl::GetImplementVqDomain(wires[1]);
  ASSERT_EQ(copy->GetNbCellUses(), 3);
  short first = 0;
  short last = 0;
  EXPECT_EQ(copy->GetCell(1, &first), wire->GetCell(3, &last));
  EXPECT_EQ(first, -last);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Starts from a non-null pointer, so the null seen afterwards proves that the failing call
  // clears its output. The counter stood at 0 just before, so the 1 belongs to the missing
  // factory.
  KyrBody* none = inverted;
  KyrTopBodyTools::InvertWire(nullptr, brep.BodyItf(), none);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST(KyrTopToolsDuplicateDomainsTest, DeclaresTheSourceBodyAsCopyModeInput) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  auto* configuration = new KyrSoftwareConfiguration();
  {
    // The inner block ends the life of the data and the lists before the configuration they were
    // built with is released.
    KyrTopData data(configuration);
    KyrListPtrKyrDomain domains;
    KyrTopToolsDuplicateDomains* op =
        KyrCreateTopToolsDuplicateDomains(brep.BodyItf(), 1, 3, domains, data, nullptr, 0);
    ASSERT_NE(op, nullptr);
    KyrListPtrKyrBody copy;
    KyrListPtrKyrBody noCopy;
    // The operator is never run: its input bodies are read as soon as it is created.
    KyrExtTopOperator::KyrTopOperator_ReadInputBodies(op, copy, noCopy);
    ASSERT_EQ(copy.Size(), 1);
    EXPECT_EQ(copy[1], brep.BodyItf());
    EXPECT_EQ(noCopy.Size(), 0);
    op->Release();
  }
  configuration->Release();
}

TEST(KyrTopToolsDuplicateDomainsTest, NullBody_GivesNoOperator) {
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrDomain domains;
  KyrTopData data;
  EXPECT_EQ(KyrCreateTopToolsDuplicateDomains(nullptr, 1, 3, domains, data, nullptr, 1), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
