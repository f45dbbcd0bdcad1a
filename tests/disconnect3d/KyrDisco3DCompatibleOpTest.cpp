// The compatible operator of the 3D disconnection: its option flags at creation and after
// SetOptions for each forced switch, the result arrays handed to its callers, the skins it
// declares, and a run on operands that have nothing to disconnect.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyrDisco3DCompatibleOp.h"
#include "KyrDisco3DEngine.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "HashTableAssocList.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqVolume.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrTestOwedMembers.h"

namespace {

// The flags SetOptions adjusts, as one word: create-full-shells, optimisation mode, callback
// preference, out-of-compatible-session, sort the volumes, sort by skin number, split closed
// connectors, fix missing flattened skins.
std::string Flags(const KyrDisco3DCompatibleOp& op) {
  std::string text;
  for (unsigned char flag : {op._CreateFullShells, op._OptimisationMode, op._ClientCBPreference,
                             op._OutOfCompatibleSession, op._SortTheVolumes,
                             op._SortCompoBySkinNum, op._SplitClosedConnectors,
                             op._FixMissingFlattenSkins})
    text += flag ? '1' : '0';
  return text;
}

// Runs SetOptions of a new operator at `level` in a session of `operation`, with `forced` (a
// switch name, or null) forced at `forcedLevel`; answers the flags, or "error" when SetOptions
// raised the internal error. Forced levels are read once per process: callers run this in a
// child process of their own.
std::string FlagsAfterSetOptions(int level, KyrSubdOperation operation, const char* forced,
                                 int forcedLevel) {
  if (forced) KyrOrxVersionningHooks::Force(forced, forcedLevel);
  KyrSoftwareConfiguration configuration;
  configuration.SetOrxLevel("Disco3D_Versionning_Variables", level);
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp* op = KyrCreateDisco3DCompatibleOp(&configuration,
                                                            reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  std::string text;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = operation;
    try {
      op->SetOptions();
      text = Flags(*op);
    } catch (const KyrSubdInternalError&) {
      text = "error";
    }
  });
  delete op;
  return text;
}

TEST(KyrDisco3DCompatibleOpOptions, CreationValues) {
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  EXPECT_EQ(Flags(op), "01101101");
  EXPECT_EQ(op._PreliminaryAddVolumicDiscoCells, 1);
  EXPECT_EQ(op._KeepEmptyVolumesInside, 1);
  EXPECT_EQ(op._KeepOtherEmptyVolumes, 0);
  EXPECT_EQ(op._KeepUntouchedInnerShells, 1);
  EXPECT_EQ(op._KeepUntouchedInsideShells, 1);
  EXPECT_EQ(op._KeepUntouchedFreeShells, 1);
  EXPECT_EQ(op._InaccurateContactCheck, 1);
  EXPECT_EQ(op._RemoveInsideSkins, 0);
  EXPECT_TRUE(op._AppartenanceViaVolumicLinks);
  EXPECT_EQ(op._Operation, KyrSubdOperationCompatible);
  EXPECT_EQ(op._Level, -1);
}

struct OptionsCase {
  const char* name;
  int level;
  KyrSubdOperation operation;
  const char* forced;
  int forcedLevel;
  const char* expected;
};

TEST(KyrDisco3DCompatibleOpOptions, SetOptionsForEachSwitch) {
  const int full = KyrOrxVersionLevel_Compatible_Create_FullShells;
  const OptionsCase cases[] = {
      {"no override, below the full-shells level", full - 1, KyrSubdOperationCompatible, nullptr,
       0, "01101101"},
      {"no override, at the full-shells level", full, KyrSubdOperationCompatible, nullptr, 0,
       "11101101"},
      {"full shells forced above the level", full, KyrSubdOperationCompatible,
       "Compatible_Create_FullShells", full + 1, "01101101"},
      {"simple run", 100, KyrSubdOperationCompatible, "Disco3D_ForceEngineSimpleRun", 100,
       "00101101"},
      {"contained-cell callback preferred", 100, KyrSubdOperationCompatible,
       "Disco3D_PreferCtndCB", 50, "01001101"},
      {"no sort at all", 100, KyrSubdOperationCompatible,
       "Disco3D_DoNotSortFinalShellsCompoBySkinNum", 100, "01100001"},
      {"no sort of the volumes", 100, KyrSubdOperationCompatible, "Disco3D_DoNotSortTheVolumes",
       100, "01100101"},
      {"override above the level has no effect", 100, KyrSubdOperationCompatible,
       "Disco3D_DoNotSortTheVolumes", 101, "01101101"},
      {"split closed connectors", 100, KyrSubdOperationCompatible, "SplitClosedConnectors", 0,
       "01101111"},
      {"do not fix missed flattened skins", 100, KyrSubdOperationCompatible,
       "DontFixMissingFlattenSkins", 0, "01101100"},
      {"session of another operation", 100, KyrSubdOperationRelimitByVolume, nullptr, 0,
       "01111101"},
      {"no preliminary integration", 100, KyrSubdOperationCompatible,
       "Disco3D_DoNotPreliminaryAddVolumicDiscoCells", 100, "error"},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          const std::string flags =
              FlagsAfterSetOptions(c.level, c.operation, c.forced, c.forcedLevel);
          std::fprintf(stderr, "flags %s\n", flags.c_str());
          std::exit(flags == c.expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Child of the refused appartenance test: exits 0 when SetOptions wrote the block and raised.
[[noreturn]] void RefusedAppartenanceChild() {
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  op._AppartenanceViaVolumicLinks = false;
  KyrOrxOutput::RedirectStandardToStrings(true);
  bool raised = false;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationCompatible;
    try {
      op.SetOptions();
    } catch (const KyrSubdInternalError&) {
      raised = true;
    }
  });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  std::exit(raised && text.find("computation of appartenance") != std::string::npos ? 0 : 1);
}

TEST(KyrDisco3DCompatibleOpOptions, RefusedPreliminaryIntegrationWritesItsMessage) {
  EXPECT_EXIT(
      {
        KyrOrxOutput::RedirectStandardToStrings(true);
        const std::string flags = FlagsAfterSetOptions(
            100, KyrSubdOperationCompatible, "Disco3D_DoNotPreliminaryAddVolumicDiscoCells", 0);
        const std::string text = KyrOrxOutput::GetOut().GetText();
        KyrOrxOutput::RedirectStandardToStrings(false);
        const bool ok = flags == "error" && text.rfind("**\n** ERROR : you are trying to "
                                                       "desactivate the preliminary integration",
                                                       0) == 0 &&
                        text.find("(and rebuild NewTopologicalObjects) \n**\n") != std::string::npos;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The other block: the appartenance through the volumic links cannot be turned off.
  EXPECT_EXIT(RefusedAppartenanceChild(), ::testing::ExitedWithCode(0), "");
}

TEST(KyrDisco3DCompatibleOp, GetCurves_EmptiesOrAppends) {
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  KyrSubdVolume v1, v2, v3;
  op._ResultVols1.Add(&v1);
  op._ResultVols2.Add(&v2);
  KyrSubdArrayVolumeP first, second;
  first.Add(&v3);
  op.GetCurves(first, second, 0);
  ASSERT_EQ(first.GetCount(), 2);
  EXPECT_EQ(first[1], &v1);
  op.GetCurves(first, second, 1);
  ASSERT_EQ(first.GetCount(), 1);
  EXPECT_EQ(first[0], &v1);
  ASSERT_EQ(second.GetCount(), 1);
  EXPECT_EQ(second[0], &v2);
  EXPECT_EQ(op._ResultVols1.GetCount(), 1);  // the operator keeps its own
}

TEST(KyrDisco3DCompatibleOp, AcceptSkin_ByVolumeFlagsPositionAndOperation) {
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  KyrSubdIntersectionSkin is;
  KyrSubdVolume volume;
  KyrDisco3DVol vol(&volume, 1);
  vol._Touched = 1;
  struct Case {
    const char* name;
    int position, touchedVol, fullTouched;
    bool linked;
    bool compatible, relimit;
  } cases[] = {
      {"out skin of no active volume", -1, -1, -1, false, false, false},
      {"in skin", 1, -1, -1, false, true, false},
      {"out skin bounding an active volume", -1, 1, -1, true, true, true},
      {"out full skin of an active volume", -1, -1, 1, false, true, false},
      {"boundary skin with a link", 3, -1, -1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrDisco3DSkin skin(&is, 1);
    skin._Position = c.position;
    if (c.linked) KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &vol, 1, 1, 0);
    skin._TouchedVol = c.touchedVol;
    skin._FullTouched = c.fullTouched;
    op._Operation = KyrSubdOperationCompatible;
    EXPECT_EQ(op.AcceptSkin(&skin), c.compatible);
    op._Operation = KyrSubdOperationRelimitByVolume;
    EXPECT_EQ(op.AcceptSkin(&skin), c.relimit);
  }
  EXPECT_THROW(op.AcceptSkin(nullptr), KyrSubdInternalError);
}

// Child of the run test: exits 0 when the run stopped after the operands' preparation.
[[noreturn]] void RunNothingChild() {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration configuration;
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp* op = KyrCreateDisco3DCompatibleOp(
      &configuration, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  bool ok = true;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationCompatible;
    op->Run();
  });
  ok = ok && op->_Vols.GetCount() == 0 && op->_Skins.GetCount() == 0 &&
       op->_VolumeAssociations == nullptr && op->_Level >= 0 && NoOwedMemberMet();
  delete op;
  std::exit(ok ? 0 : 1);
}

TEST(KyrDisco3DCompatibleOp, Run_NothingToDisconnectStillDisconnectsTheBoundaries) {
  EXPECT_EXIT(RunNothingChild(), ::testing::ExitedWithCode(0), "");
}

// The result volume of a composition: two volumes of a common cell, one of a cell of one
// operand; the associations of the input volumes need the engine's records; an operation
// other than the two supported ones writes its message and makes nothing.
TEST(KyrDisco3DCompatibleOpResults, CreateCurrentResultVol_ByOperation) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, &factory, &a, &b);
  KyrDisco3DCellCompo compo;
  compo.SetAppartenance(3);
  op.CreateCurrentResultVol(&compo, brep.Body(), false);
  ASSERT_EQ(op._ResultVols1.GetCount(), 1);
  ASSERT_EQ(op._ResultVols2.GetCount(), 1);
  EXPECT_EQ(op._ResultVols1[0]->GetConfusedVolume(), op._ResultVols2[0]);
  compo.SetAppartenance(2);
  op.CreateCurrentResultVol(&compo, brep.Body(), false);
  EXPECT_EQ(op._ResultVols1.GetCount(), 1);
  EXPECT_EQ(op._ResultVols2.GetCount(), 2);
  EXPECT_THROW(op.CreateCurrentResultVol(nullptr, brep.Body(), false), KyrSubdInternalError);

  op._VolumeAssociations = new HashTableAssocList(4);
  EXPECT_THROW(op.CreateCurrentResultVol(&compo, brep.Body(), false), KyrSubdInternalError)
      << "the associations need the engine's records of the cell";
  EXPECT_EQ(op._ResultVols2.GetCount(), 3) << "the volume is made before the associations";

  op._Operation = KyrSubdOperationRelimitByVolume;
  EXPECT_THROW(op.CreateCurrentResultVol(&compo, brep.Body(), false), KyrSubdInternalError)
      << "no engine";

  op._Operation = KyrSubdOperationUnion;
  op.CreateCurrentResultVol(&compo, brep.Body(), false);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(),
            "Error : unsupported operation KyrSubdOperationUnion in "
            "KyrDisco3DCompatibleOp::CreateCurrentResultVol\n"
            "        Supported operations are : KyrSubdOperationCompatible and "
            "KyrSubdOperationRelimitByVolume\n");
  EXPECT_EQ(op._ResultVols1.GetCount() + op._ResultVols2.GetCount(), 4);
  EXPECT_STREQ(KyrDisco3DCompatibleOp::OperationName(-1), "KyrSubdOperationUnset");
  EXPECT_STREQ(KyrDisco3DCompatibleOp::OperationName(14), "KyrSubdOperationRelimitByVolume");
  EXPECT_STREQ(KyrDisco3DCompatibleOp::OperationName(15), "???");
  EXPECT_STREQ(KyrDisco3DCompatibleOp::OperationName(-2), "???");

  // The recovery removes every result volume from the factory; the arrays keep their entries.
  std::vector<int> tags;
  for (KyrSubdArrayVolumeP* results : {&op._ResultVols1, &op._ResultVols2})
    for (int i = 0; i < results->GetCount(); ++i) tags.push_back((*results)[i]->GetVqVolume()->GetTag());
  for (int tag : tags) ASSERT_NE(factory.FindObjectFromTag(tag), nullptr);
  op.RemoveCurrentResults();
  for (int tag : tags) EXPECT_EQ(factory.FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(op._ResultVols1.GetCount() + op._ResultVols2.GetCount(), 4);
  op._ResultVols1.Reset();
  op._ResultVols2.Reset();
  op._ResultVols1.Add(nullptr);
  EXPECT_THROW(op.RemoveCurrentResults(), KyrSubdInternalError);
  op._ResultVols1.Reset();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// The result volumes handed to the caller: appended after what the output arrays hold, or in
// place of it with the empty-first flag; the operator keeps its own arrays.
TEST(KyrDisco3DCompatibleOpResults, GetResultVolumes_AppendsOrReplaces) {
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  KyrSubdVolume held, r1, r2, r3;
  op._ResultVols1.Add(&r1);
  op._ResultVols2.Add(&r2);
  op._ResultVols2.Add(&r3);
  for (bool emptyFirst : {false, true}) {
    SCOPED_TRACE(emptyFirst ? "emptied first" : "appended");
    KyrSubdArrayVolumeP first(2), second(2);
    first.Add(&held);
    second.Add(&held);
    op.GetResultVolumes(first, second, emptyFirst);
    const int offset = emptyFirst ? 0 : 1;
    ASSERT_EQ(first.GetCount(), offset + 1);
    ASSERT_EQ(second.GetCount(), offset + 2);
    if (!emptyFirst) {
      EXPECT_EQ(first[0], &held);
      EXPECT_EQ(second[0], &held);
    }
    EXPECT_EQ(first[offset], &r1);
    EXPECT_EQ(second[offset], &r2);
    EXPECT_EQ(second[offset + 1], &r3);
    EXPECT_EQ(op._ResultVols1.GetCount(), 1);
    EXPECT_EQ(op._ResultVols2.GetCount(), 2);
  }
  op._ResultVols1.Reset();
  op._ResultVols2.Reset();
}

// The associations of the input volumes recorded on a cell with the result volumes made for
// it: each input volume with the result of its own side; an empty input volume whose side made
// nothing becomes the twin of the other side's result; the relimitation associates both
// operands' volumes with its one volume of a common cell. A cell without records, with only an
// empty volume, or with a record of no operand is refused.
TEST(KyrDisco3DCompatibleOpResults, CreateCurrentResultVol_AssociatesTheRecordedInputVolumes) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrSubdMultiVolume a, b;
  // Input volumes: active ones hold a touched shell, empty ones nothing.
  KyrSubdVolume active1, active2, empty1, empty2;
  for (KyrSubdVolume* volume : {&active1, &active2}) {
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(10);
    shell->SetTouched(true);
    volume->AddOuterShell(shell, 1);
  }
  ASSERT_EQ(active1.HasActiveContents(2), KyrSubdBooleanTrue);
  ASSERT_EQ(empty2.HasActiveContents(2), KyrSubdBooleanFalse);
  struct Record {
    KyrSubdVolume* volume;
    int operand;
  };
  struct Case {
    const char* name;
    KyrSubdOperation operation;
    int membership;
    std::vector<Record> records;
    int made1, made2;                           // result volumes of each side
    std::vector<std::pair<KyrSubdVolume*, int>> associated;  // input volume, side of its result
    KyrSubdVolume* twinOfFirst;                 // input volume made twin of the side-1 result
    bool refused;
  } cases[] = {
      {"common cell", KyrSubdOperationCompatible, 3, {{&active1, 1}, {&active2, 2}}, 1, 1,
       {{&active1, 1}, {&active2, 2}}, nullptr, false},
      {"cell of the first", KyrSubdOperationCompatible, 1, {{&active1, 1}}, 1, 0, {{&active1, 1}},
       nullptr, false},
      {"empty volume of the second over it", KyrSubdOperationCompatible, 1,
       {{&active1, 1}, {&empty2, 2}}, 1, 0, {{&active1, 1}}, &empty2, false},
      {"no records", KyrSubdOperationCompatible, 1, {}, 1, 0, {}, nullptr, true},
      {"only an empty volume of the other side", KyrSubdOperationCompatible, 1, {{&empty1, 2}}, 1,
       0, {}, &empty1, true},
      {"a record of no operand", KyrSubdOperationCompatible, 1, {{&active1, 3}}, 1, 0, {}, nullptr,
       true},
      {"relimitation, common cell", KyrSubdOperationRelimitByVolume, 3,
       {{&active1, 1}, {&active2, 2}}, 0, 1, {{&active1, 2}, {&active2, 2}}, nullptr, false},
      {"relimitation, cell of the first", KyrSubdOperationRelimitByVolume, 1, {{&active1, 1}}, 1,
       0, {{&active1, 1}}, nullptr, false},
      {"relimitation, cell of the second", KyrSubdOperationRelimitByVolume, 2, {{&active2, 2}}, 0,
       0, {}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrDisco3DCompatibleOp op(nullptr, &factory, &a, &b);
    op._Operation = c.operation;
    op._Engine = new KyrDisco3DOperatorEngine(brep.Body(), nullptr);
    op._VolumeAssociations = new HashTableAssocList(4);
    std::vector<std::unique_ptr<KyrDisco3DVol>> records;
    int key = 0;
    auto* cell = reinterpret_cast<KyrDisconnectCell*>(&key);
    for (const Record& r : c.records) {
      records.push_back(std::make_unique<KyrDisco3DVol>(r.volume, r.operand));
      op._Engine->_CellVols->AddAssoc(cell, records.back().get());
    }
    KyrDisco3DCellCompo compo;
    compo.SetAppartenance(c.membership);
    compo._DisconnectCell = cell;
    ForgetOwedMembersMet();
    if (c.refused) {
      EXPECT_THROW(op.CreateCurrentResultVol(&compo, brep.Body(), false), KyrSubdInternalError);
    } else {
      op.CreateCurrentResultVol(&compo, brep.Body(), false);
      ASSERT_EQ(op._ResultVols1.GetCount(), c.made1);
      ASSERT_EQ(op._ResultVols2.GetCount(), c.made2);
      int associations = 0;
      for (auto [input, side] : c.associated) {
        KyrListPtrOrxVoid* made = op._VolumeAssociations->LocateAssoc(input);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->Size(), 1);
        EXPECT_EQ((*made)[1], (side == 1 ? op._ResultVols1 : op._ResultVols2)[0]);
        ++associations;
      }
      EXPECT_EQ(op._VolumeAssociations->Size(), associations);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    if (c.twinOfFirst) {
      ASSERT_EQ(op._ResultVols1.GetCount(), 1);
      EXPECT_EQ(c.twinOfFirst->GetConfusedVolume(), op._ResultVols1[0]);
      EXPECT_EQ(op._ResultVols1[0]->GetConfusedVolume(), c.twinOfFirst);
      EXPECT_EQ(op._VolumeAssociations->LocateAssoc(c.twinOfFirst), nullptr);
      // An input volume that already has a twin cannot take a second one.
      KyrDisco3DCellCompo again;
      again.SetAppartenance(1);
      again._DisconnectCell = cell;
      EXPECT_THROW(op.CreateCurrentResultVol(&again, brep.Body(), false), KyrSubdInternalError);
    }
  }
}

// The relimitation sorts the dropped boundary pairs; the compatible fusion leaves them; every
// dropped skin must have a bounding edge to take as its scar edge.
TEST(KyrDisco3DCompatibleOpResults, ClassifyDroppedBoundarySkins_OnlyForTheRelimitation) {
  KyrSubdMultiVolume a, b;
  KyrDisco3DCompatibleOp op(nullptr, reinterpret_cast<KyrGeoFactory*>(&a), &a, &b);
  KyrSubdIntersectionSkin is;
  KyrDisco3DSkin skin(&is, 1);
  KyrSubdArrayDisco3DSkinP dropped;
  dropped.Add(&skin);
  op.ClassifyDroppedBoundarySkins(&dropped);  // operation 11: nothing
  EXPECT_EQ(skin._ScarEdge, nullptr);
  op._Operation = KyrSubdOperationRelimitByVolume;
  op.ClassifyDroppedBoundarySkins(nullptr);
  EXPECT_THROW(op.ClassifyDroppedBoundarySkins(&dropped), KyrSubdInternalError)
      << "no bounding edge";
  dropped[0] = nullptr;
  EXPECT_THROW(op.ClassifyDroppedBoundarySkins(&dropped), KyrSubdInternalError);
  EXPECT_EQ(op._UnlinkedSkins, nullptr);
}

// The relimitation's sorting of dropped boundary pairs on two skins glued along a common edge
// of a cube (operand 1 on one face, its twin of operand 2 on the next): the operand-1 skin's
// intersection skin goes to the unlinked skins when it has no link, to the two-link skins when
// one skin has two links, else by the skins' orientation against each other.
TEST(KyrDisco3DCompatibleOpResults, ClassifyDroppedBoundarySkins_SortsThePairs) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto edgesOf = [](KyrVqFace* face) {
    std::vector<KyrSubdEdgeCurve*> edges;
    KyrSubdBoundingEdge* first = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    KyrSubdBoundingEdge* e = first;
    do {
      edges.push_back(e->CastToEdgeCurve());
      e = e->GetNextInEdgeDomain();
    } while (e && e != first);
    return edges;
  };
  KyrSubdEdgeCurve *onA = nullptr, *onB = nullptr;
  KyrVqFace* neighbour = nullptr;
  for (std::size_t j = 1; j < cube.faces.size() && !neighbour; ++j)
    for (KyrSubdEdgeCurve* a : edgesOf(cube.faces[0]))
      for (KyrSubdEdgeCurve* b : edgesOf(cube.faces[j]))
        if (!neighbour && a && b && a->GetVqEdge() == b->GetVqEdge()) {
          onA = a;
          onB = b;
          neighbour = cube.faces[j];
        }
  ASSERT_NE(neighbour, nullptr);
  KyrSubdIntersectionSkin isA, isB;
  isA.AddBoundingFace(cube.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  isB.AddBoundingFace(neighbour->GetSubdFace(), KyrSubdBooleanTrue);
  onA->BecomeTwin(1);
  onB->BecomeTwin(1);
  // The faces take their model faces' orientation, so that the edges' orientation classes
  // against the skins are known.
  cube.faces[0]->GetSubdFace()->SetOriVsClass(KyrSubdBooleanTrue);
  neighbour->GetSubdFace()->SetOriVsClass(KyrSubdBooleanTrue);
  isA.SetScarEdgeCurve(onA, 1);
  isB.SetScarEdgeCurve(onB, 1);
  KyrSubdVolume v1, v2, v3;
  KyrDisco3DVol vol1(&v1, 1), vol2(&v2, 2), vol3(&v3, 1);

  KyrSubdMultiVolume mv1, mv2;
  struct Case {
    const char* name;
    int linksA, linksB;  // links of the operand-1 skin and of its operand-2 twin
    const char* expected;  // the array that receives isA, or "error"
  } cases[] = {{"operand-1 skin unlinked", 0, 1, "unlinked"},
               {"only the twin unlinked", 1, 0, "error"},
               {"two links", 2, 1, "two links"},
               {"one link each", 1, 1, "orientation"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrDisco3DCompatibleOp op(nullptr, &factory, &mv1, &mv2);
    op._Operation = KyrSubdOperationRelimitByVolume;
    KyrDisco3DSkin a(&isA, 1), b(&isB, 2);
    a._Position = b._Position = KyrSubdPositionBoundary;
    a._BdrySkin = &b;
    b._BdrySkin = &a;
    if (c.linksA > 0) KyrDisco3DLinkVolSkin::LinkSkinToVol(&a, &vol1, 1, 1, 0);
    if (c.linksA > 1) KyrDisco3DLinkVolSkin::LinkSkinToVol(&a, &vol3, -1, 1, 0);
    if (c.linksB > 0) KyrDisco3DLinkVolSkin::LinkSkinToVol(&b, &vol2, 1, 1, 0);
    KyrSubdArrayDisco3DSkinP dropped;
    dropped.Add(&a);
    std::string got;
    try {
      op.ClassifyDroppedBoundarySkins(&dropped);
      EXPECT_EQ(a._ScarEdge, onA->GetVqEdge());
      EXPECT_EQ(b._ScarEdge, onA->GetVqEdge()) << "the twin finds the edge in its scar";
      auto holds = [&](KyrSubdArrayIntersectionSkinP* array) {
        return array && array->GetCount() == 1 && (*array)[0] == &isA;
      };
      if (holds(op._UnlinkedSkins)) got = "unlinked";
      if (holds(op._TwoLinkSkins)) got += "two links";
      if (holds(op._SameOriSkins) || holds(op._OppositeOriSkins)) {
        got += "orientation";
        EXPECT_EQ(holds(op._SameOriSkins), a.GetOrientationVsTwin() == 1);
      }
    } catch (const KyrSubdInternalError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expected);
  }
  isA.TakeOffScars();
  isB.TakeOffScars();
  for (KyrSubdIntersectionSkin* is : {&isA, &isB}) {
    is->GetSharedFaces()[0]->SetShared(nullptr);
    is->GetSharedFaces().Reset();
  }
}

}  // namespace
