// Features recognised on bodies the booleans make, through the calls a caller makes: a block
// with a hole, a pocket or a slot cut by a boolean difference is made live by the cell-manifolds
// manager with the extrusion creators among its agents, and the extrusion layer of its live body
// holds the feature's group with the attribute of its kind, over the walls the boolean cut.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrBoxesBuilder.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotchManifoldAttribute.h"
#include "KyrNotchManifoldCreator.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrSlotManifoldCreator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

struct Case {
  const char* name;
  // The block and the tool cut from it (or united with it).
  std::function<KyrBody*(KyrGeoFactory&)> block;
  std::function<KyrBody*(KyrGeoFactory&)> tool;
  bool unite;
  int holes;     // hole groups expected in the extrusion layer
  int pockets;   // pad-pocket groups
  int extruded;  // cell manifolds of the feature's walls, over every group
  // The pad-pocket type and legacy extrusion type of the pad-pocket group (1 pad, 2 pocket; 1
  // pad, 2 blind pocket, 3 through pocket), 0 when there is none.
  int padPocketType, legacyType;
  // The hole's diameter and its depth along its axis (0 when there is no hole); its axis is the
  // line x = 5, y = 5 of the tool.
  double holeDiameter, holeDepth;
  // What still goes wrong on this road, empty when the row passes; a listed row that starts
  // passing fails, so that the list stays true.
  const char* knownFault;
  // A second tool taken from the first result (the countersink of a drilled hole), or none.
  std::function<KyrBody*(KyrGeoFactory&)> then = nullptr;
  // The hole's kind, and the countersink's full angle in degrees (0 without one).
  KyrHoleManifoldAttribute::KyrHoleType holeType = KyrHoleManifoldAttribute::Simple;
  double sinkAngle = 0;
  // Whether the cell manifolds get their declarative manifolds first (the canonic recognizer
  // runs before the creators) and the hole reads them, at the level below the reading of faces.
  bool fromDeclaratives = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr double kPi = 3.14159265358979323846;


class KyrFeatureRecognitionRoadTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrFeatureRecognitionRoadTest, TheCutFeatureIsRecognised) {
  const Case& c = GetParam();
  KyrBody* block = c.block(factory_);
  KyrBody* tool = c.tool(factory_);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(tool, nullptr);
  block->Freeze();
  tool->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part =
      c.unite ? toolbox.Union(block, tool, nullptr) : toolbox.Diff(block, tool, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();
  if (c.then) {
    KyrBody* second = c.then(factory_);
    ASSERT_NE(second, nullptr);
    second->Freeze();
    part = toolbox.Diff(part, second, nullptr);
    ASSERT_NE(part, nullptr);
    part->Freeze();
  }

  if (c.fromDeclaratives)
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_HoleRecog_GetRadiusNoThrow - 1);
  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  if (c.fromDeclaratives) {
    KyrDeclarativeManifoldAgent* canonic = KyrCreateCanonicRecognizer();
    ASSERT_EQ(manager.AddAgent(canonic), 0);
  }
  for (KyrDeclarativeManifoldAgent* agent :
       {KyrCreateHoleManifoldCreator(), KyrCreatePadPocketManifoldCreator()}) {
    ASSERT_NE(agent, nullptr);
    ASSERT_EQ(manager.AddAgent(agent), 0);
  }
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);

  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                              groups);
  int holes = 0, pockets = 0, extruded = 0, padPocketType = 0, legacyType = 0;
  double holeDiameter = 0.0, holeDepth = 0.0, holeMinDiameter = 0.0;
  KyrMathLine holeAxis;
  KyrHoleManifoldAttribute::KyrHoleType holeType = KyrHoleManifoldAttribute::Unknown;
  double sinkAngle = 0.0, sinkPrimary = 0.0;
  for (KyrCellManifoldGroup* group : groups) {
    KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
    KyrExtrusionManifoldAttribute* extrusion =
        attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
    if (!extrusion) continue;
    if (KyrHoleManifoldAttribute* hole = extrusion->GetAsHoleManifoldAttribute()) {
      ++holes;
      bool ambiguous = false;
      hole->GetAxis(holeAxis, ambiguous);
      holeDiameter = hole->GetMaxDiameter();
      holeMinDiameter = hole->GetMinDiameter();
      holeDepth = hole->GetDepth();
      holeType = hole->GetHoleType();
      if (holeType == KyrHoleManifoldAttribute::CounterSink) {
        double primary = 0;
        EXPECT_EQ(hole->GetCountersunkHoleParameters(primary, sinkAngle), 0);
        sinkPrimary = primary;
      }
    }
    if (KyrPadPocketManifoldAttribute* padPocket = extrusion->GetAsPadPocketManifoldAttribute()) {
      ++pockets;
      padPocketType = padPocket->GetPadPocketType();
      legacyType = padPocket->GetType();
    }
    KyrListPtrKyrCellManifold walls;
    extrusion->GetExtrManifolds(walls);
    extruded += walls.Size();
    // The walls are the feature's, cut within [3, 7] x [3, 7], not the block's sides.
    KyrListPtrKyrFace wallFaces;
    KyrGMTessformUtilities::GetFaces(walls, wallFaces);
    for (KyrFace* face : wallFaces) {
      const KyrMathBox* box = face ? face->Get3DBoundingBox() : nullptr;
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->GetLow().GetX() > 2.9 && box->GetHigh().GetX() < 7.1 &&
                  box->GetLow().GetY() > 2.9 && box->GetHigh().GetY() < 7.1)
          << "a wall outside the feature";
    }
  }
  const bool right = holes == c.holes && pockets == c.pockets && extruded == c.extruded &&
                     (c.holes == 0 || holeType == c.holeType) &&
                     std::fabs(sinkAngle - c.sinkAngle * kPi / 180) <= 1e-9;
  if (*c.knownFault) {
    EXPECT_FALSE(right) << "passes now: take it off the known faults (" << c.knownFault << ")";
    GTEST_SKIP() << c.knownFault << " (" << holes << " holes, " << pockets << " pockets, "
                 << extruded << " walls, sink angle " << sinkAngle << ")";
  }
  EXPECT_EQ(holes, c.holes);
  EXPECT_EQ(pockets, c.pockets);
  EXPECT_EQ(extruded, c.extruded);
  EXPECT_EQ(padPocketType, c.padPocketType);
  EXPECT_EQ(legacyType, c.legacyType);
  if (c.holes > 0) {
    EXPECT_EQ(holeType, c.holeType);
  }
  EXPECT_NEAR(sinkAngle, c.sinkAngle * kPi / 180, 1e-9);
  if (c.sinkAngle > 0) {
    EXPECT_NEAR(sinkPrimary, c.holeDiameter, 1e-9);
  }
  EXPECT_NEAR(holeDiameter, c.holeDiameter, 1e-9);
  EXPECT_NEAR(holeMinDiameter, c.holeDiameter, 1e-9);
  EXPECT_NEAR(holeDepth, c.holeDepth, 1e-9);
  if (c.holes > 0) {
    // The axis is the tool's: through (5, 5) along z, whichever way it points.
    const KyrMathPoint& origin = holeAxis.GetOrigin();
    const KyrMathDirection& direction = holeAxis.GetDirection();
    EXPECT_NEAR(std::fabs(direction.GetZ()), 1.0, 1e-12);
    EXPECT_NEAR(origin.GetX(), 5.0, 1e-9);
    EXPECT_NEAR(origin.GetY(), 5.0, 1e-9);
  }
}

KyrBody* Cube(KyrGeoFactory& f) {
  return KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
}

// A drill of radius `rho` right through the cube about x = y = 5.
std::function<KyrBody*(KyrGeoFactory&)> Drill(double rho) {
  return [rho](KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, -1), rho, 12); };
}

// The countersink of a drill of radius `rho`: a cone about its axis of half angle `halfAngle`
// (degrees) that meets the drill's wall at the height `z0`, from a quarter below it to z = 11.
std::function<KyrBody*(KyrGeoFactory&)> Sink(double rho, double halfAngle, double z0) {
  return [=](KyrGeoFactory& f) {
    const double slope = std::tan(halfAngle * kPi / 180), bottom = z0 - 0.25;
    return KyrMakeCone(f, KyrMathPoint(5, 5, bottom), rho - 0.25 * slope,
                       rho + (11 - z0) * slope, 11 - bottom);
  };
}

INSTANTIATE_TEST_SUITE_P(
    BooleanMadeBlocks, KyrFeatureRecognitionRoadTest,
    ::testing::Values(
        Case{"ThroughHole", Cube,
             [](KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, -1), 2, 12); },
             false, 1, 0, 1, 0, 0, 4, 10, ""},
        Case{"BlindHole", Cube,
             [](KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, 6), 2, 5); },
             false, 1, 0, 1, 0, 0, 4, 4, ""},
        Case{"BlindHoleFromBelow", Cube,
             [](KyrGeoFactory& f) {
               return KyrMakeCylinder(f, KyrMathPoint(5, 5, -2), 1.5, 5.25);
             },
             false, 1, 0, 1, 0, 0, 3, 3.25, ""},
        Case{"ThinThroughHole", Cube,
             [](KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, -3), 0.5, 16); },
             false, 1, 0, 1, 0, 0, 1, 10, ""},
        Case{"CountersunkHole", Cube, Drill(1), false, 1, 0, 1, 0, 0, 2, 10, "", Sink(1, 45, 9),
             KyrHoleManifoldAttribute::CounterSink, 90},
        Case{"CountersunkHole82", Cube, Drill(1.5), false, 1, 0, 1, 0, 0, 3, 10,
             "", Sink(1.5, 41, 9.2), KyrHoleManifoldAttribute::CounterSink, 82},
        Case{"CountersunkHole120", Cube, Drill(0.75), false, 1, 0, 1, 0, 0, 1.5, 10,
             "", Sink(0.75, 60, 9.5), KyrHoleManifoldAttribute::CounterSink, 120},
        // The same countersinks read from the cone manifold of the dress-up.
        Case{"CountersunkHole82FromItsCone", Cube, Drill(1.5), false, 1, 0, 1, 0, 0, 3, 10, "",
             Sink(1.5, 41, 9.2), KyrHoleManifoldAttribute::CounterSink, 82, true},
        Case{"CountersunkHole120FromItsCone", Cube, Drill(0.75), false, 1, 0, 1, 0, 0, 1.5, 10,
             "", Sink(0.75, 60, 9.5), KyrHoleManifoldAttribute::CounterSink, 120, true},
        Case{"Pocket", Cube,
             [](KyrGeoFactory& f) {
               return KyrMakeBox(f, KyrMathPoint(3, 3, 6), KyrMathPoint(7, 7, 11));
             },
             false, 0, 1, 4, 2, 2, 0, 0, ""},
        // A tool that misses the block leaves the block alone: its sides, closed by its top and
        // bottom, are no feature.
        Case{"NothingCut", Cube,
             [](KyrGeoFactory& f) {
               return KyrMakeBox(f, KyrMathPoint(20, 20, 20), KyrMathPoint(24, 24, 24));
             },
             false, 0, 0, 0, 0, 0, 0, 0, ""},
        // The block's four sides, closed by its top and bottom, are no feature beside the pocket.
        Case{"ThroughPocket", Cube,
             [](KyrGeoFactory& f) {
               return KyrMakeBox(f, KyrMathPoint(3, 3, -1), KyrMathPoint(7, 7, 11));
             },
             false, 0, 1, 4, 2, 3, 0, 0, ""},
        Case{"Boss",
             [](KyrGeoFactory& f) {
               return KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
             },
             [](KyrGeoFactory& f) {
               return KyrMakeBox(f, KyrMathPoint(3, 3, 1), KyrMathPoint(7, 7, 5));
             },
             true, 0, 1, 4, 1, 1, 0, 0, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The notch creator on a slot cut by a boolean through one side of a block: the block is made
// live with its canonic forms recognised, the slot's primitive is handed over as the extrusion
// recognition gives an open strip (a possible notch, open, a depression), and the notch creator
// identifies it and records its group in the extrusion layer with the notch's type, end-wall
// type and cell manifolds.
struct NotchCase {
  const char* name;
  double slotBottom;  // the slot runs in z from here to above the block's top (z = 10)
  int type;           // 2 with an exit face (through), 1 with a floor (blind)
  int supports, clogs, exits;  // cell manifolds of the attribute's lists
  // What still goes wrong when the whole run recognises the slot itself, empty when it passes;
  // a listed row that starts passing fails, so that the list stays true.
  const char* fullRunFault;
};

void PrintTo(const NotchCase& c, std::ostream* os) { *os << c.name; }

// The skin recognition's open strip never marks the slot's walls as a possible notch: the
// through slot gives no group, the blind one a pocket.
constexpr const char* kNoOpenStrip = "the slot's open strip is not marked as a possible notch";

class KyrNotchCreatorRoadTest : public ::testing::TestWithParam<NotchCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  // The faces of `body` whose box (padded by the factory's boxes) lies within [low, high].
  static KyrListPtrKyrFace FacesWithin(KyrBody* body, const KyrMathPoint& low,
                                       const KyrMathPoint& high) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 2);
    KyrListPtrKyrFace faces;
    for (KyrCell* cell : cells) {
      auto* face = dynamic_cast<KyrFace*>(cell);
      const KyrMathBox* box = face ? face->Get3DBoundingBox() : nullptr;
      if (!box) continue;
      const KyrMathPoint& a = box->GetLow();
      const KyrMathPoint& b = box->GetHigh();
      const double margin = 1e-3;
      if (a.GetX() > low.GetX() - margin && a.GetY() > low.GetY() - margin &&
          a.GetZ() > low.GetZ() - margin && b.GetX() < high.GetX() + margin &&
          b.GetY() < high.GetY() + margin && b.GetZ() < high.GetZ() + margin)
        faces.Append(face);
    }
    return faces;
  }
  // The block [0, 10]^3 less the slot [3, 7] x [-1, 5] x [bottom, 11] of the row.
  KyrBody* MakeSlottedBlock(const NotchCase& c) {
    KyrBody* block = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
    KyrBody* slot =
        KyrMakeBox(factory_, KyrMathPoint(3, -1, c.slotBottom), KyrMathPoint(7, 5, 11));
    if (!block || !slot) return nullptr;
    block->Freeze();
    slot->Freeze();
    KyrTopData data(configuration_, nullptr);
    KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
    KyrBody* part = toolbox.Diff(block, slot, nullptr);
    if (part) part->Freeze();
    return part;
  }
  // The type of each notch group of the extrusion layer of `part`, and the number of other
  // groups there.
  static std::vector<int> NotchTypes(KyrBody* part, int& others) {
    KyrListPtrKyrCellManifoldGroup made;
    KyrLiveBody::GetLiveBody(part)->GetCellManifoldGroups(
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(), made);
    std::vector<int> types;
    others = 0;
    for (KyrCellManifoldGroup* group : made) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      KyrExtrusionManifoldAttribute* extrusion =
          attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
      KyrNotchManifoldAttribute* notch =
          extrusion ? extrusion->GetAsNotchManifoldAttribute() : nullptr;
      if (notch)
        types.push_back(notch->GetType());
      else
        ++others;
    }
    return types;
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrNotchCreatorRoadTest, TheSlotIsRecordedAsANotch) {
  const NotchCase& c = GetParam();
  KyrBody* part = MakeSlottedBlock(c);
  ASSERT_NE(part, nullptr);
  KyrTopData data(configuration_, nullptr);

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  KyrDeclarativeManifoldAgent* canonic = KyrCreateCanonicAdvancedRecognizer();
  ASSERT_EQ(manager.AddAgent(canonic), 0);
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);

  // The slot's walls (x = 3, x = 7, y = 5), the block's top around the slot's mouth and, below
  // the walls, the block's bottom (through) or the slot's floor (blind).
  const double bottom = c.slotBottom < 0 ? 0 : c.slotBottom;
  KyrListPtrKyrFace walls = FacesWithin(part, KyrMathPoint(3, 0, bottom), KyrMathPoint(7, 5, 10));
  KyrListPtrKyrFace floor;
  for (int i = walls.Size(); i >= 1; --i) {
    const KyrMathBox* box = walls[i]->Get3DBoundingBox();
    if (box->GetHigh().GetZ() - box->GetLow().GetZ() < 1e-3) {
      floor.Append(walls[i]);
      walls.RemovePosition(i);
    }
  }
  ASSERT_EQ(walls.Size(), 3);
  KyrListPtrKyrFace top = FacesWithin(part, KyrMathPoint(0, 0, 10), KyrMathPoint(10, 10, 10));
  KyrListPtrKyrFace under = FacesWithin(part, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 0));
  ASSERT_EQ(top.Size(), 1);
  KyrGMLiveExtrusionPrimitive primitive(KyrMathVector(0, 0, 10 - bottom), walls);
  primitive.SetPrimitiveExtrude(walls);
  primitive.SetRecogType(2);
  primitive.SetClosureType(2);
  primitive.SetExtrusionType(c.type == 2 ? 3 : 2);
  primitive.AddPrimAdjacentFaces(top, KyrGMLiveExtrusionPrimitive::AdjConvex);
  if (c.type == 2) {
    ASSERT_EQ(under.Size(), 1);
    primitive.AddPrimAdjacentFaces(under, KyrGMLiveExtrusionPrimitive::AdjConvex);
  } else {
    ASSERT_EQ(floor.Size(), 1);
    primitive.AddPrimAdjacentFaces(floor, KyrGMLiveExtrusionPrimitive::AdjConcave);
  }

  auto* notch = new KyrNotchManifoldCreator;
  KyrDeclarativeManifoldAgent* added = notch;
  ASSERT_EQ(manager.AddAgent(added), 0);
  EXPECT_EQ(notch->IdentifyNotchFeature(part, &primitive), 0);
  EXPECT_EQ(notch->GetEndWallType(), 1) << "planar walls only";
  std::unique_ptr<KyrCellManifoldGroupOperator> groups(KyrCreateCellManifoldGroupOperator(
      &factory_, &data, part, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()));
  ASSERT_NE(groups, nullptr);
  groups->InputLiveBodyIsModifiable();
  EXPECT_EQ(notch->CreateNotchCMGroup(groups.get(), live, &primitive), 0);
  // The walls are grouped now: a second primitive on them makes no second group.
  EXPECT_EQ(notch->CreateNotchCMGroup(groups.get(), live, &primitive), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrListPtrKyrCellManifoldGroup made;
  live->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                              made);
  ASSERT_EQ(made.Size(), 1);
  KyrManifoldAttribute* attribute = made[1] ? made[1]->GetManifoldAttribute() : nullptr;
  KyrExtrusionManifoldAttribute* extrusion =
      attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
  KyrNotchManifoldAttribute* recorded =
      extrusion ? extrusion->GetAsNotchManifoldAttribute() : nullptr;
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->GetType(), c.type);
  EXPECT_EQ(recorded->GetEndWallType(), 1);
  KyrListPtrKyrCellManifold extruded;
  recorded->GetExtrManifolds(extruded);
  EXPECT_EQ(extruded.Size(), 3);
  KyrListPtrKyrCellManifold supports, clogs, exits;
  recorded->GetSupports(supports);
  recorded->GetEnds(clogs);
  recorded->GetExits(exits);
  EXPECT_EQ(supports.Size(), c.supports);
  EXPECT_EQ(clogs.Size(), c.clogs);
  EXPECT_EQ(exits.Size(), c.exits);
}


// The whole run: the canonic recognizer, the notch creator and the pad-pocket creator made live
// on the slotted block by the manager; the extrusion recognition must offer the slot's open
// strip as a possible notch for the notch creator to record it.
TEST_P(KyrNotchCreatorRoadTest, AWholeRunRecordsTheSlotAsANotch) {
  const NotchCase& c = GetParam();
  KyrBody* part = MakeSlottedBlock(c);
  ASSERT_NE(part, nullptr);
  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  for (KyrDeclarativeManifoldAgent* agent :
       {KyrCreateCanonicAdvancedRecognizer(), KyrCreateNotchManifoldCreator(),
        KyrCreatePadPocketManifoldCreator()}) {
    ASSERT_NE(agent, nullptr);
    ASSERT_EQ(manager.AddAgent(agent), 0);
  }
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  int others = 0;
  const std::vector<int> types = NotchTypes(part, others);
  const bool right = types == std::vector<int>{c.type} && others == 0;
  if (*c.fullRunFault) {
    EXPECT_FALSE(right) << "passes now: take it off the known faults (" << c.fullRunFault << ")";
    GTEST_SKIP() << c.fullRunFault << " (" << types.size() << " notch groups, " << others
                 << " other groups)";
  }
  EXPECT_EQ(types, std::vector<int>{c.type});
  EXPECT_EQ(others, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BooleanMadeSlots, KyrNotchCreatorRoadTest,
    ::testing::Values(NotchCase{"ThroughSlot", -1, 2, 1, 0, 1, kNoOpenStrip},
                      NotchCase{"BlindSlot", 4, 1, 1, 1, 0, kNoOpenStrip}),
    [](const ::testing::TestParamInfo<NotchCase>& info) { return std::string(info.param.name); });

}  // namespace
