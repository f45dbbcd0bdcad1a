// The extrusion recognition operator end to end on small planar solids: a box, a box with a
// square through hole, a box with a square blind pocket; each extrusion's direction, extruded
// faces, ends, end convexities and extrusion type. Then the refusals of the options and of the
// run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCylinder.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionSolid.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopExtrusionConverger.h"
#include "KyrTopExtrusionRetriever.h"
#include "KyrTopLocalExtrudeRecog.h"
#include "KyrTopOpIntError.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "KyrOrxOutput.h"
#include "live/KyrRecognizerParams.h"
#include "live/KyrRecognizerContext.h"
#include "replay/KyrConstructionRecordsFixture.h"

namespace {
using Loops = std::vector<std::vector<std::pair<double, double>>>;

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// What a test reads of one extrusion.
struct Extrusion {
  KyrMathVector direction;
  std::set<KyrFace*> extruded;
  std::set<KyrFace*> firstEnd, secondEnd;
  std::vector<int> adjacentTypes;
  int type = -1;
  int closure = -1;
};

std::set<KyrFace*> SetOf(const KyrListPtrKyrFace& faces) {
  return std::set<KyrFace*>(faces.begin(), faces.end());
}

class KyrTopExtrudeRecogTest : public KyrTestRecognitionSolid {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (KyrTopExtrudeRecog* op : ops_) delete op;
    KyrTestRecognitionSolid::TearDown();
  }

  KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  // A closed solid of `faces` (each with orientation 1): one shell, one volume, one lump.
  void Enclose(const std::vector<KyrVqFace*>& faces) { TakeEnclosed(faces); }

  void MakeBox() { TakeSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2})); }

  // The block [0, 4]^2 x [0, 2] with the square [1, 3]^2 cut through it (`depth` 2) or down to
  // z = 2 - depth. Faces: bottom, top, y = 0, y = 4, x = 0, x = 4, the four walls x = 1, x = 3,
  // y = 1, y = 3 of the cut, and the floor of a blind pocket last.
  void MakeBlockWithCut(double depth) {
    const bool through = depth >= 2.0;
    const double floor = 2.0 - depth;
    const Loops square = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}};
    Loops bottom = square, top = square;
    if (through) bottom.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
    top.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, bottom),
        brep_.MakeFace({0, 0, 2}, kX, kY, top),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({1, 0, 0}, kY, kZ, {{{1, floor}, {3, floor}, {3, 2}, {1, 2}}}),
        brep_.MakeFace({3, 0, 0}, kZ, kY, {{{floor, 1}, {2, 1}, {2, 3}, {floor, 3}}}),
        brep_.MakeFace({0, 1, 0}, kZ, kX, {{{floor, 1}, {2, 1}, {2, 3}, {floor, 3}}}),
        brep_.MakeFace({0, 3, 0}, kX, kZ, {{{1, floor}, {3, floor}, {3, 2}, {1, 2}}})};
    if (!through)
      faces.push_back(brep_.MakeFace({0, 0, floor}, kX, kY, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}));
    Enclose(faces);
  }

  KyrTopExtrudeRecog* Make() {
    KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
    EXPECT_NE(op, nullptr);
    ops_.push_back(op);
    return op;
  }

  std::vector<Extrusion> RunGlobal() {
    KyrTopExtrudeRecog* op = Make();
    op->SetGlobalRecog();
    EXPECT_EQ(op->Run(), 0);
    std::vector<Extrusion> found;
    for (int i = 1; i <= op->GetNbExtrusions(); ++i) {
      KyrGMLiveExtrusionPrimitive* primitive = nullptr;
      op->GetExtrusion(i, primitive);
      if (!primitive) continue;
      Extrusion e;
      primitive->GetPrimitiveVector(e.direction);
      KyrListPtrKyrFace faces;
      primitive->GetPrimitiveExtrude(faces);
      e.extruded = SetOf(faces);
      primitive->ResetPrimAdjacentFaces();
      KyrListPtrKyrFace adjacent, decoration;
      KyrGMLiveExtrusionPrimitive::AdjConvexityType type;
      int k = 0;
      while (primitive->NextPrimAdjacentFaces(adjacent, type, decoration)) {
        (k++ == 0 ? e.firstEnd : e.secondEnd) = SetOf(adjacent);
        e.adjacentTypes.push_back(type);
      }
      e.type = primitive->GetExtrusionType();
      e.closure = primitive->GetClosureType();
      found.push_back(e);
      delete primitive;
    }
    return found;
  }

  // The extrusion whose direction is parallel to `axis`, with `extruded` among its faces.
  static const Extrusion* Along(const std::vector<Extrusion>& found, const KyrMathVector& axis,
                                KyrFace* extruded) {
    for (const Extrusion& e : found)
      if (std::fabs(std::fabs(e.direction.Dot(axis)) - 1.0) < 1e-9 && e.extruded.count(extruded))
        return &e;
    return nullptr;
  }

  std::set<KyrFace*> Faces(std::initializer_list<int> indices) const {
    std::set<KyrFace*> set;
    for (int i : indices) set.insert(faces_[static_cast<size_t>(i)]);
    return set;
  }

  std::vector<KyrTopExtrudeRecog*> ops_;
};

// A box is three prisms, one along each axis: four lateral faces each, the two remaining faces
// as its convex ends, open at both ends (type 3), closed profiles.
TEST_F(KyrTopExtrudeRecogTest, Box_ThreePrismsAlongTheAxes) {
  MakeBox();
  const std::vector<Extrusion> found = RunGlobal();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(found.size(), 3u);
  // Faces of the box: z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  const struct {
    KyrMathVector axis;
    std::set<KyrFace*> extruded, ends;
  } kCases[] = {{kZ, Faces({2, 3, 4, 5}), Faces({0, 1})},
                {kY, Faces({0, 1, 4, 5}), Faces({2, 3})},
                {kX, Faces({0, 1, 2, 3}), Faces({4, 5})}};
  for (const auto& c : kCases) {
    const Extrusion* e = Along(found, c.axis, *c.extruded.begin());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->extruded, c.extruded);
    std::set<KyrFace*> ends = e->firstEnd;
    ends.insert(e->secondEnd.begin(), e->secondEnd.end());
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(e->firstEnd.size(), 1u);
    EXPECT_EQ(e->adjacentTypes, (std::vector<int>{1, 1}));
    EXPECT_EQ(e->type, 3);
    EXPECT_EQ(e->closure, 1);
  }
}

// A block with a square hole through it: the outer prisms along the three axes (the hole's
// loops on the top and bottom are steps of the z prism's neighbours, not ends), and the hole
// itself along z, both its ends enclosed in the top and bottom faces, convex, open (type 3).
TEST_F(KyrTopExtrudeRecogTest, ThroughHole_HoleIsAPrismWithEnclosedConvexEnds) {
  MakeBlockWithCut(2.0);
  const std::vector<Extrusion> found = RunGlobal();
  EXPECT_TRUE(NoOwedMemberMet());
  // Faces: 0 bottom, 1 top, 2 y = 0, 3 y = 4, 4 x = 0, 5 x = 4, 6 to 9 the hole's walls.
  const Extrusion* hole = Along(found, kZ, faces_[6]);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->extruded, Faces({6, 7, 8, 9}));
  std::set<KyrFace*> ends = hole->firstEnd;
  ends.insert(hole->secondEnd.begin(), hole->secondEnd.end());
  EXPECT_EQ(ends, Faces({0, 1}));
  EXPECT_EQ(hole->adjacentTypes, (std::vector<int>{1, 1}));
  EXPECT_EQ(hole->type, 3);
  const Extrusion* outer = Along(found, kZ, faces_[2]);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->extruded, Faces({2, 3, 4, 5}));
  const Extrusion* alongX = Along(found, kX, faces_[2]);
  ASSERT_NE(alongX, nullptr);
  EXPECT_EQ(alongX->extruded, Faces({0, 1, 2, 3}));
  EXPECT_EQ(found.size(), 4u);
}

// A blind pocket: its walls are a prism along z whose rim (convex, enclosed in the top face)
// comes first and whose floor (concave) second, the direction running from the rim into the
// material (type 2). The U-shaped sets of two walls and the floor are refused.
TEST_F(KyrTopExtrudeRecogTest, Pocket_RimFirstThenConcaveFloor) {
  MakeBlockWithCut(1.0);
  const std::vector<Extrusion> found = RunGlobal();
  EXPECT_TRUE(NoOwedMemberMet());
  // Faces: 0 bottom, 1 top, 2 to 5 the sides, 6 to 9 the pocket's walls, 10 its floor.
  const Extrusion* pocket = Along(found, kZ, faces_[6]);
  ASSERT_NE(pocket, nullptr);
  EXPECT_EQ(pocket->extruded, Faces({6, 7, 8, 9}));
  EXPECT_EQ(pocket->firstEnd, Faces({1}));
  EXPECT_EQ(pocket->secondEnd, Faces({10}));
  EXPECT_EQ(pocket->adjacentTypes, (std::vector<int>{1, 2}));
  EXPECT_EQ(pocket->type, 2);
  EXPECT_LT(pocket->direction.Dot(kZ), 0.0);
  for (const Extrusion& e : found) EXPECT_EQ(e.extruded.count(faces_[10]), 0u);
  EXPECT_EQ(found.size(), 4u);
}

// Where `work` stops: the message identifier of the engine error it raises, empty when none.
std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

// One refused set of options: what is set before the run, and where the refusal comes.
struct Refusal {
  const char* name;
  std::function<void(KyrTopExtrudeRecog*, KyrTopExtrudeRecogImp*, KyrFace* inside,
                     KyrFace* outside)>
      setUp;
  bool atSetter;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class KyrTopExtrudeRecogRefusalTest : public KyrTopExtrudeRecogTest,
                                      public ::testing::WithParamInterface<Refusal> {};

// Each bad option is refused with "TopOpIntInvalidInput": at once for a bad value given to a
// setter that checks it, at the run for the options whose fault shows only together.
TEST_P(KyrTopExtrudeRecogRefusalTest, RefusedWithInvalidInput) {
  MakeBox();
  KyrFace* outside = Itf(brep_.MakeFace({9, 9, 9}, kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrTopExtrudeRecog* op = Make();
  KyrTopExtrudeRecogImp* imp = op->GetImp();
  const Refusal& r = GetParam();
  if (r.atSetter) {
    EXPECT_EQ(MessageOf([&] { r.setUp(op, imp, faces_[0], outside); }), "TopOpIntInvalidInput");
  } else {
    r.setUp(op, imp, faces_[0], outside);
    EXPECT_EQ(MessageOf([&] { op->Run(); }), "TopOpIntInvalidInput");
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Options, KyrTopExtrudeRecogRefusalTest,
    ::testing::Values(
        Refusal{"NeitherGlobalNorFaces", [](auto*, auto*, KyrFace*, KyrFace*) {}, false},
        Refusal{"GlobalWithFaces",
                [](KyrTopExtrudeRecog* op, auto*, KyrFace* inside, KyrFace*) {
                  KyrListPtrKyrFace faces;
                  faces.Append(inside);
                  op->SetFacesToCheck(faces);
                  op->SetGlobalRecog();
                },
                false},
        Refusal{"FaceOfNoShell",
                [](KyrTopExtrudeRecog* op, auto*, KyrFace*, KyrFace* outside) {
                  KyrListPtrKyrFace faces;
                  faces.Append(outside);
                  op->SetFacesToCheck(faces);
                },
                false},
        Refusal{"EmptyFaceList",
                [](KyrTopExtrudeRecog* op, auto*, KyrFace*, KyrFace*) {
                  KyrListPtrKyrFace faces;
                  op->SetFacesToCheck(faces);
                },
                true},
        Refusal{"ChamferModeOutsideReplay",
                [](auto*, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  imp->SetSearchModeForChamfer(static_cast<KyrExtrDecoMode>(1));
                },
                true},
        Refusal{"FilletModeThree",
                [](auto*, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  imp->SetSearchModeForFillet(static_cast<KyrExtrDecoMode>(3));
                },
                true},
        Refusal{"DraftTypeFive",
                [](auto*, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  imp->SetExtrDraftType(static_cast<KyrExtrDraftType>(5));
                },
                true},
        Refusal{"FilletModeTwoWithoutLiveBody",
                [](KyrTopExtrudeRecog* op, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  op->SetGlobalRecog();
                  imp->SetSearchModeForFillet(static_cast<KyrExtrDecoMode>(2));
                },
                false},
        Refusal{"DirectionWithoutRetriever",
                [](KyrTopExtrudeRecog* op, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  op->SetGlobalRecog();
                  imp->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
                },
                false},
        Refusal{"NullDirection",
                [](KyrTopExtrudeRecog* op, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  op->SetGlobalRecog();
                  imp->SetRetriever();
                  imp->SetExtrusionDirection(KyrMathDirection(0, 0, 0));
                },
                false},
        Refusal{"SecondDirection",
                [](KyrTopExtrudeRecog* op, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  op->SetGlobalRecog();
                  imp->SetRetriever();
                  imp->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
                  imp->SetExtrusionDirection(KyrMathDirection(0, 1, 0));
                },
                false},
        Refusal{"ExternalWithoutRetriever",
                [](KyrTopExtrudeRecog* op, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  op->SetGlobalRecog();
                  imp->SetExternalAllowed(true);
                },
                false},
        Refusal{"ConvergerModeThree",
                [](KyrTopExtrudeRecog* op, KyrTopExtrudeRecogImp* imp, KyrFace*, KyrFace*) {
                  op->SetGlobalRecog();
                  imp->SetConverger(3);
                },
                false}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A second run of one operator is refused and keeps the first run's extrusions.
TEST_F(KyrTopExtrudeRecogTest, SecondRun_RefusedAndFirstResultsKept) {
  MakeBox();
  KyrTopExtrudeRecog* op = Make();
  op->SetGlobalRecog();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNbExtrusions(), 3);
  EXPECT_EQ(MessageOf([&] { op->Run(); }), "TopOpIntInvalidInput");
  EXPECT_EQ(op->GetNbExtrusions(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A journal in the topological data is refused outside the replay, retriever and converger
// modes; the retriever mode runs with it.
TEST_F(KyrTopExtrudeRecogTest, JournalInData_RefusedUnlessRetriever) {
  MakeBox();
  KyrOrxJournalList journal(configuration_);
  KyrTopData withJournal(configuration_, &journal);
  for (bool retriever : {false, true}) {
    KyrTopExtrudeRecog* op =
        KyrCreateTopExtrudeRecog(&factory_, &withJournal, brep_.BodyItf(), shell_);
    ops_.push_back(op);
    op->SetGlobalRecog();
    if (retriever) op->GetImp()->SetRetriever();
    EXPECT_EQ(MessageOf([&] { op->Run(); }), retriever ? "" : "TopOpIntInvalidInput");
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces to check: a face given twice is kept once; the run restricted to the faces of the box's
// z prism finds that prism only.
TEST_F(KyrTopExtrudeRecogTest, FacesToCheck_OnceEachAndRestrictTheRun) {
  MakeBox();
  KyrTopExtrudeRecog* op = Make();
  KyrListPtrKyrFace faces;
  for (int i : {2, 3, 4, 5, 2}) faces.Append(faces_[static_cast<size_t>(i)]);
  op->SetFacesToCheck(faces);
  EXPECT_EQ(op->GetImp()->GetFacesToCheck().Size(), 4);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNbExtrusions(), 1);
  KyrGMLiveExtrusionPrimitive* primitive = nullptr;
  op->GetExtrusion(1, primitive);
  ASSERT_NE(primitive, nullptr);
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  EXPECT_EQ(SetOf(extruded), Faces({2, 3, 4, 5}));
  delete primitive;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The replay switch of the input: 100 sets the replay mode, any other value does nothing; the
// extraction refuses a bad index and a bad type.
TEST_F(KyrTopExtrudeRecogTest, ShInputAndExtractionRefusals) {
  MakeBox();
  KyrTopExtrudeRecog* op = Make();
  op->GetImp()->SetShInput(99);
  EXPECT_FALSE(op->GetImp()->IsReplayMode());
  op->GetImp()->SetShInput(100);
  EXPECT_TRUE(op->GetImp()->IsReplayMode());
  KyrTopExtrudeRecog* run = Make();
  run->SetGlobalRecog();
  ASSERT_EQ(run->Run(), 0);
  KyrGMLiveExtrusionPrimitive* primitive = nullptr;
  EXPECT_EQ(MessageOf([&] { run->GetExtrusion(4, primitive); }), "TopOpIntInvalidInput");
  EXPECT_EQ(MessageOf([&] { run->GetExtrusion(0, primitive); }), "TopOpIntInvalidInput");
  EXPECT_EQ(primitive, nullptr);
  EXPECT_EQ(run->GetNbExtrusions(KyrTopRecExtTyp_2), 0);
  EXPECT_EQ(MessageOf([&] { run->GetNbExtrusions(static_cast<KyrTopRecExtTyp>(4)); }),
            "TopOpIntInvalidInput");
  EXPECT_TRUE(NoOwedMemberMet());
}

// The recorded input loads back as an operator in replay mode with the same options: the faces
// to check (or the global flag), the shell that holds them, the search modes and the retriever
// flag; a record of version 7 does not load.
TEST_F(KyrTopExtrudeRecogTest, Record_LoadsBackWithTheSameOptions) {
  MakeBox();
  shell_->GetImpl()->SetPersistentTag(77);
  for (int version : {6, 7}) {
    SCOPED_TRACE(version);
    KyrTopExtrudeRecog* op = Make();
    KyrListPtrKyrFace faces;
    faces.Append(faces_[2]);
    faces.Append(faces_[3]);
    op->SetFacesToCheck(faces);
    op->GetImp()->SetRetriever();
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    if (version == 6) {
      op->GetImp()->WriteInput(out);
      EXPECT_TRUE(op->GetImp()->IsReplayMode());
    } else {
      op->GetImp()->KyrExtTopOperator::WriteInput(out);
      out.OpenWriteStreamHeader(1);
      out.WriteShort(7, "iVersion");
      out.CloseWriteStreamHeader();
    }
    KyrExtOrxReplay replay;
    auto* back = dynamic_cast<KyrTopExtrudeRecog*>(
        KyrConstructionRecords::Load("TopExtrudeRecog", out.EndWrite(), replay));
    replay.Close();
    if (version == 7) {
      EXPECT_EQ(back, nullptr);
      continue;
    }
    ASSERT_NE(back, nullptr);
    ops_.push_back(back);
    KyrTopExtrudeRecogImp* imp = back->GetImp();
    EXPECT_TRUE(imp->IsReplayMode());
    EXPECT_FALSE(imp->IsGlobal());
    ASSERT_EQ(imp->GetFacesToCheck().Size(), 2);
    EXPECT_NE(imp->GetShell(), nullptr);
    EXPECT_EQ(imp->GetShell(), KyrTopTools::GetShell(imp->GetBody(), imp->GetFacesToCheck()[1]));
    EXPECT_TRUE(imp->IsRetriever());
    EXPECT_EQ(imp->GetFilletSearchMode(), 1);
    EXPECT_EQ(imp->GetChamferSearchMode(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
TEST_F(KyrTopExtrudeRecogTest, Record_RecognizerContextTravelsOwnedByTheLoadedOperator) {
  MakeBox();
  shell_->GetImpl()->SetPersistentTag(78);
  KyrRecognizerParams params(configuration_, &factory_);
  params.SetLinearTol(0.125);
  params.SetAngularTol(0.0625);
  KyrRecognizerContext context(configuration_, params);
  // Writes the record of `op`.
  auto recordOf = [](KyrTopExtrudeRecog* op) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->GetImp()->WriteInput(out);
    return out.EndWrite();
  };
  KyrTopExtrudeRecog* op = Make();
  op->SetGlobalRecog();
  const std::vector<uint8_t> without = recordOf(op);
  op->SetRecognizerContext(&context);
  const std::vector<uint8_t> with = recordOf(op);
  EXPECT_GT(with.size(), without.size()) << "the context's own record follows its flag";
  KyrOrxOutput dump;
  op->GetImp()->Dump(dump);
  EXPECT_NE(dump.GetText().find("LinearTol = 0.125"), std::string::npos);

  KyrExtOrxReplay replay;
  auto* back = dynamic_cast<KyrTopExtrudeRecog*>(
      KyrConstructionRecords::Load("TopExtrudeRecog", with, replay));
  replay.Close();
  ASSERT_NE(back, nullptr);
  ops_.push_back(back);
  // The loaded operator holds a context of its own with the same settings, and deletes it with
  // itself (checked under the memory checker).
  KyrOrxOutput loaded;
  back->GetImp()->Dump(loaded);
  EXPECT_NE(loaded.GetText().find("LinearTol = 0.125"), std::string::npos);
  EXPECT_NE(loaded.GetText().find("AngularTol = 0.0625"), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {
// A replayed run builds its result body: the lateral faces of the box's three prisms, coloured
// by extrusion type (a prism open at both ends, type 3), every face kept by the journal; with
// nothing recognised the result is an empty body.
TEST_F(KyrTopExtrudeRecogTest, ReplayedRun_ResultBodyOfTheExtrudedFaces) {
  MakeBox();
  KyrTopExtrudeRecog* op = Make();
  op->GetImp()->SetShInput(100);
  op->SetGlobalRecog();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(op->GetNbExtrusions(), 3);
  KyrBody* result = op->GetImp()->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep_.BodyItf());
  KyrListPtrKyrCell cells;
  result->GetAllCells(cells, 2);
  std::set<KyrFace*> faces;
  for (KyrCell* cell : cells) faces.insert(dynamic_cast<KyrFace*>(cell));
  EXPECT_EQ(faces, std::set<KyrFace*>(faces_.begin(), faces_.end()));
  int red = -1, green = -1, blue = -1;
  faces_[0]->GetImpl()->GetColor(red, green, blue);
  EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({0, 10, 15}));
  KyrOrxJournalList* journal = op->GetImp()->GetTopData().GetJournal();
  ASSERT_NE(journal, nullptr);
  for (KyrFace* face : faces_) EXPECT_EQ(journal->SearchReportsAbout(face), 1);
}

TEST_F(KyrTopExtrudeRecogTest, ReplayedRun_NothingRecognisedGivesAnEmptyBody) {
  MakeBox();
  KyrTopExtrudeRecog* op = Make();
  op->GetImp()->SetShInput(100);
  KyrListPtrKyrFace one;
  one.Append(faces_[0]);
  op->SetFacesToCheck(one);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(op->GetNbExtrusions(), 0);
  KyrBody* result = op->GetImp()->GetResult();
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell cells;
  result->GetAllCells(cells, 2);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(op->GetImp()->GetTopData().GetJournal(), nullptr);
}
// The extraction by recognition kind on the box's three extrusions, none of kind 2 or 3: both
// counts are 0 and the first extrusion of kind 2 is refused; a run that recognises nothing has
// no first extrusion either.
TEST_F(KyrTopExtrudeRecogTest, ExtractionByKind_EmptyKindsAndEmptyTable) {
  MakeBox();
  KyrTopExtrudeRecog* run = Make();
  run->SetGlobalRecog();
  ASSERT_EQ(run->Run(), 0);
  ASSERT_EQ(run->GetNbExtrusions(), 3);
  EXPECT_EQ(run->GetNbExtrusions(KyrTopRecExtTyp_2), 0);
  EXPECT_EQ(run->GetNbExtrusions(KyrTopRecExtTyp_3), 0);
  KyrGMLiveExtrusionPrimitive* primitive = nullptr;
  EXPECT_EQ(MessageOf([&] { run->GetExtrusion(KyrTopRecExtTyp_2, 1, primitive); }),
            "TopOpIntInvalidInput");
  EXPECT_EQ(primitive, nullptr);

  KyrTopExtrudeRecog* none = Make();
  KyrListPtrKyrFace one;
  one.Append(faces_[0]);
  none->SetFacesToCheck(one);
  ASSERT_EQ(none->Run(), 0);
  ASSERT_EQ(none->GetNbExtrusions(), 0);
  EXPECT_EQ(MessageOf([&] { none->GetExtrusion(1, primitive); }), "TopOpIntInvalidInput");
  EXPECT_EQ(primitive, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Records written at older versions load: version 1 without search modes (the operator keeps
// its own), version 2 with them but without the shell's tag or the external, retriever and
// draft-type fields (and with the ignored "bidRecogMode" short after "GlobalRecog"), version 4
// with the shell's tag, the external and retriever flags and still "bidRecogMode".
struct OlderRecordRow {
  const char* name;
  short version;
  bool global;  // else two faces to check and the shell by its tag
  int filletMode;  // as loaded
  int chamferMode;
  bool retriever;
};
void PrintTo(const OlderRecordRow& row, std::ostream* os) { *os << row.name; }

class KyrTopExtrudeRecogOlderRecordTest : public KyrTopExtrudeRecogTest,
                                          public ::testing::WithParamInterface<OlderRecordRow> {};

TEST_P(KyrTopExtrudeRecogOlderRecordTest, LoadsWithTheFieldsOfItsVersion) {
  const OlderRecordRow& row = GetParam();
  MakeBox();
  shell_->GetImpl()->SetPersistentTag(77);
  KyrTopExtrudeRecog* op = Make();
  KyrListPtrKyrFace faces;
  faces.Append(faces_[2]);
  faces.Append(faces_[3]);
  if (row.global) {
    op->SetGlobalRecog();
  } else {
    op->SetFacesToCheck(faces);
  }
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->GetImp()->KyrExtTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(row.version, "iVersion");
  out.WriteBoolean(row.global, "GlobalRecog");
  out.WriteShort(3, "bidRecogMode");
  out.WriteLong(row.global ? 0 : 2, "InputFacesSize");
  out.WriteBoolean(!row.global, "ShellSpecified");
  if (!row.global) out.WriteLong(77, "ShellTag");
  out.WriteBoolean(false, "RecogContextSpecified");
  if (row.version >= 2) {
    out.WriteShort(2, "FltSearchMode");
    out.WriteShort(1, "ChmSearchMode");
  }
  if (row.version >= 4) {
    out.WriteBoolean(false, "ExternalIsOK");
    out.WriteBoolean(row.retriever, "RetrieverCase");
  }
  out.CloseWriteStreamHeader();
  KyrExtOrxReplay replay;
  auto* back = dynamic_cast<KyrTopExtrudeRecog*>(
      KyrConstructionRecords::Load("TopExtrudeRecog", out.EndWrite(), replay));
  replay.Close();
  ASSERT_NE(back, nullptr);
  ops_.push_back(back);
  KyrTopExtrudeRecogImp* imp = back->GetImp();
  EXPECT_TRUE(imp->IsReplayMode());
  EXPECT_EQ(imp->IsGlobal(), row.global);
  EXPECT_EQ(imp->GetFilletSearchMode(), row.filletMode);
  EXPECT_EQ(imp->GetChamferSearchMode(), row.chamferMode);
  EXPECT_EQ(imp->IsRetriever(), row.retriever);
  if (!row.global) {
    ASSERT_EQ(imp->GetFacesToCheck().Size(), 2);
    EXPECT_FALSE(imp->HasInvalidInput());
    EXPECT_EQ(imp->GetShell(), KyrTopTools::GetShell(imp->GetBody(), imp->GetFacesToCheck()[1]));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Versions, KyrTopExtrudeRecogOlderRecordTest,
    ::testing::Values(OlderRecordRow{"VersionOne", 1, true, 1, 0, false},
                      OlderRecordRow{"VersionTwo", 2, true, 2, 1, false},
                      OlderRecordRow{"VersionFour", 4, false, 2, 1, true}),
    [](const ::testing::TestParamInfo<OlderRecordRow>& info) { return info.param.name; });

// A round bar of radius 2 (four quarter cylinders, its top the square of their chords) standing
// on the plate [-4, 4]^2 x [-1, 0], its foot a hole of the plate's top: the bar is one
// extrusion whose convex end (the top) comes first and whose direction runs from it to the
// concave end (the foot), down along z.
TEST_F(KyrTopExtrudeRecogTest, CylindricalBoss_FromTheConvexEndToTheConcaveEnd) {
  constexpr double kPi = 3.14159265358979323846;
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  std::vector<KyrVqFace*> faces = {
      brep_.MakeFace({0, 0, -1}, kY, kX, {{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}}),
      brep_.MakeFace({0, 0, 0}, kX, kY,
                     {{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, {{2, 0}, {0, -2}, {-2, 0}, {0, 2}}}),
      brep_.MakeFace({-4, -4, -1}, kX, kZ, {{{0, 0}, {8, 0}, {8, 1}, {0, 1}}}),
      brep_.MakeFace({4, -4, -1}, kY, kZ, {{{0, 0}, {8, 0}, {8, 1}, {0, 1}}}),
      brep_.MakeFace({-4, 4, -1}, kZ, kX, {{{0, 0}, {1, 0}, {1, 8}, {0, 8}}}),
      brep_.MakeFace({-4, -4, -1}, kZ, kY, {{{0, 0}, {1, 0}, {1, 8}, {0, 8}}}),
      brep_.MakeFace({0, 0, 3}, kX, kY, {{{2, 0}, {0, 2}, {-2, 0}, {0, -2}}})};
  for (int q = 0; q < 4; ++q)
    faces.push_back(kyr_test::FaceOnParameterRectangle(factory_, brep_, cylinder, 1,
                                                       KyrSurParam(q * kPi / 2.0, 0.0),
                                                       KyrSurParam((q + 1) * kPi / 2.0, 3.0)));
  Enclose(faces);
  const std::vector<Extrusion> found = RunGlobal();
  EXPECT_TRUE(NoOwedMemberMet());
  const Extrusion* bar = nullptr;
  for (const Extrusion& e : found)
    if (e.extruded == Faces({7, 8, 9, 10})) bar = &e;
  ASSERT_NE(bar, nullptr) << found.size() << " extrusions";
  EXPECT_EQ(bar->firstEnd, Faces({6}));
  EXPECT_EQ(bar->secondEnd, Faces({1}));
  EXPECT_EQ(bar->adjacentTypes, (std::vector<int>{1, 2}));
  EXPECT_NEAR(bar->direction.Dot(kZ) / bar->direction.Norm(), -1.0, 1e-9);
}

// The four extrusion operators read the body and leave it as it was: they build their operator
// base with the body unfrozen (which the common part of their record and dump carry), so the
// run's check-ups and the completion of a result body are not made on their behalf.
struct FreezeRow {
  const char* name;
  std::function<KyrTopOperator*(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrShell*)> create;
};
void PrintTo(const FreezeRow& row, std::ostream* os) { *os << row.name; }

class KyrTopExtrusionOperatorsFreezeTest : public KyrTopExtrudeRecogTest,
                                           public ::testing::WithParamInterface<FreezeRow> {};

TEST_P(KyrTopExtrusionOperatorsFreezeTest, BaseBuiltUnfrozen_DumpSaysOff) {
  MakeBox();
  std::unique_ptr<KyrTopOperator> op(
      GetParam().create(&factory_, &data_, brep_.BodyItf(), shell_));
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetFreezeMode(), KyrBodyFreezeMode_Off);
  KyrExtTopOperator* extension = op->GetTopExtensible(false);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->GetFreezeMode(), KyrBodyFreezeMode_Off);
  KyrOrxOutput dump;
  extension->Dump(dump);
  EXPECT_NE(dump.GetText().find(" FreezeMode = Off\n"), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Operators, KyrTopExtrusionOperatorsFreezeTest,
    ::testing::Values(
        FreezeRow{"ExtrudeRecog",
                  [](KyrGeoFactory* f, KyrTopData* d, KyrBody* b, KyrShell* s) -> KyrTopOperator* {
                    return KyrCreateTopExtrudeRecog(f, d, b, s);
                  }},
        FreezeRow{"LocalExtrudeRecog",
                  [](KyrGeoFactory* f, KyrTopData* d, KyrBody* b, KyrShell* s) -> KyrTopOperator* {
                    return KyrCreateTopLocalExtrudeRecog(f, d, b, s);
                  }},
        FreezeRow{"Converger",
                  [](KyrGeoFactory* f, KyrTopData* d, KyrBody* b, KyrShell*) -> KyrTopOperator* {
                    return KyrCreateTopExtrusionConverger(f, d, b);
                  }},
        FreezeRow{"Retriever",
                  [](KyrGeoFactory* f, KyrTopData* d, KyrBody* b, KyrShell*) -> KyrTopOperator* {
                    return KyrCreateTopExtrusionRetriever(f, d, b);
                  }}),
    [](const ::testing::TestParamInfo<FreezeRow>& info) { return info.param.name; });

}  // namespace
