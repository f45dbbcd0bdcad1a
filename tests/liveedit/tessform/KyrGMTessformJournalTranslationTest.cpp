// Journals translated between cells, cell manifolds and declarative manifolds: a journal of
// cells of an operation from one live cube to another becomes a journal of their cell manifolds
// (kinds, parents, infos, deletions, the subdivision mark), and back; creations are dropped from a
// copy; the image report of a recognizer.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// A live cube whose faces (z = 0, z = 1, y = 0, y = 1, x = 0, x = 1) are given to cell
// manifolds as asked.
struct LiveCube {
  // The faces are built before the live body is made over the same body, because CreateLiveBody is
  // handed the finished cube. A result of another type turns into null through the dynamic_cast;
  // the fixture's SetUp checks for that, not this constructor.
  explicit LiveCube(KyrGeoFactory& factory) : brep(factory) {
    cube = brep.MakeClosedCube();
    live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  }
  // Takes the zero-based place in the face order above, so 0 is z = 0 and 5 is x = 1. The index is
  // not checked against the range. The face is returned as a KyrCell because both the cell lists
  // and the journals take it in that form.
  KyrCell* Face(int i) const {
    return static_cast<KyrFace*>(cube.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Puts the listed faces together into one new cell manifold. Faces that no call names stay
  // without a manifold, and the tests give a face to at most one manifold, so a cell leads back to
  // a single owner.
  KyrCellManifold* Manifold(std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(Face(i));
    return live->CreateCellManifold(cells);
  }
  // Declared first because the cube's faces and the live body both come from it.
  KyrTestBrep brep;
  KyrTestBrep::Solid cube;
  KyrLiveBodyOrx* live = nullptr;
};

// Two cubes play the two sides of an operation: in_ supplies the parents and out_ the children. No
// modelling operation runs; each test writes a journal by hand, has it translated and compares the
// text that Lines makes of the result.
class JournalTranslation : public ::testing::Test {
 protected:
  // The cubes are members, so they are already built when this runs, and whatever their building
  // met is forgotten too. The check at the end of a test then speaks for that test alone. A cube
  // without a live body stops the test before its body starts.
  void SetUp() override {
    ForgetOwedMembersMet();
    ASSERT_NE(in_.live, nullptr);
    ASSERT_NE(out_.live, nullptr);
  }
  // Names are keyed by pointer, and naming an object again replaces its name. An object never
  // named prints as "?", so a stray or null entry in a journal shows up as a failed comparison.
  void Name(KyrIOrxObject* object, const std::string& name) { names_[object] = name; }
  // An empty brace list is how the tests write "no parents" or "no children".
  static KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
    KyrListPtrKyrIOrxObject list;
    for (KyrIOrxObject* object : objects) list.Append(object);
    return list;
  }
  // Reports one item that carries a number. The reference that comes from new is given up straight
  // after the report, so the number that Lines reads later depends on the journal's own hold on
  // the info.
  void ReportInfo(KyrOrxJournalList& journal, int type, const KyrListPtrKyrIOrxObject& parents,
                  const KyrListPtrKyrIOrxObject& children, int number) {
    KyrOrxJournalInfo* info = new KyrOrxJournalInfo(number);
    journal.Report(type, parents, children, info);
    info->Release();
  }
  // One line per item: "<kind> [parents] -> [children] <info>", objects by their names, in
  // journal order (names of the parents sorted, so that table order does not matter).
  std::vector<std::string> Lines(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    std::vector<std::string> lines;
    for (KyrOrxJournalItem* item : items) {
      // Used for parents and children alike, so the order of objects within either side is not
      // tested, only which objects are there. The order of the items themselves is kept.
      auto names = [this](const KyrListPtrKyrIOrxObject& objects) {
        std::vector<std::string> list;
        for (KyrIOrxObject* object : objects)
          list.push_back(names_.count(object) ? names_[object] : std::string("?"));
        std::sort(list.begin(), list.end());
        std::string text;
        for (const std::string& name : list) text += (text.empty() ? "" : " ") + name;
        return "[" + text + "]";
      };
      std::ostringstream line;
      line << KyrOrxJournal::TypeName(item->GetType()) << " " << names(item->GetFirstObjs())
           << " -> " << names(item->GetLastObjs());
      // The number is printed whenever an info exists, even if it is 0. A line without a number
      // therefore means that the item has no info at all, which the expected lines rely on.
      if (item->GetAssociatedInfo()) line << " " << item->GetAssociatedInfo()->GetNumber();
      lines.push_back(line.str());
    }
    return lines;
  }
  KyrListPtrKyrBody Bodies(std::initializer_list<LiveCube*> cubes) {
    KyrListPtrKyrBody bodies;
    for (LiveCube* cube : cubes) bodies.Append(cube->brep.BodyItf());
    return bodies;
  }
  // Must stay above the two cubes: members are initialised in the order of declaration, and both
  // cubes take this factory in their initialisers. It is also destroyed after them.
  KyrGeoFactory factory_;
  LiveCube in_{factory_};
  LiveCube out_{factory_};
  std::map<KyrIOrxObject*, std::string> names_;
};

// Follows one cell journal through the merging of items by manifold. Result faces 2 and 3 share
// B23, so their two items become one, with the parent A2 from the first and the number 7 from the
// second. Face 0 has no parent and gives "Creation [] -> [B0]".
TEST_F(JournalTranslation, CellsToCellManifolds_KindsParentsInfosAndDeletions) {
  KyrCellManifold* a0 = in_.Manifold({0});
  KyrCellManifold* a1 = in_.Manifold({1});
  KyrCellManifold* a2 = in_.Manifold({2});
  // Two faces in one manifold, of which just face 3 is deleted below, to tell a partial deletion
  // from a whole one.
  KyrCellManifold* a34 = in_.Manifold({3, 4});
  KyrCellManifold* a5 = in_.Manifold({5});
  KyrCellManifold* b0 = out_.Manifold({0});
  KyrCellManifold* b1 = out_.Manifold({1});
  KyrCellManifold* b23 = out_.Manifold({2, 3});
  Name(a0, "A0");
  Name(a1, "A1");
  Name(a2, "A2");
  Name(a34, "A34");
  Name(a5, "A5");
  Name(b0, "B0");
  Name(b1, "B1");
  Name(b23, "B23");

  KyrOrxJournalList cells;
  cells.Report(KyrOrxJournal::Creation, Objs({}), Objs({out_.Face(0)}));
  ReportInfo(cells, KyrOrxJournal::Modification, Objs({in_.Face(1)}), Objs({out_.Face(1)}), 5);
  // This item and the next have their children in B23. The 3 reported here does not survive the
  // merge; the later 7 does.
  ReportInfo(cells, KyrOrxJournal::Creation, Objs({in_.Face(2)}), Objs({out_.Face(2)}), 3);
  ReportInfo(cells, KyrOrxJournal::Creation, Objs({}), Objs({out_.Face(3)}), 7);
  // Faces 0 and 5 are the whole of A0 and A5, so both manifolds come out in a single deletion
  // item.
  cells.ReportDeletion(Objs({in_.Face(0), in_.Face(3), in_.Face(5)}));

  KyrOrxJournalList manifolds;
  // An earlier report of the journal of cell manifolds takes part in the subdivision pass.
  manifolds.Report(KyrOrxJournal::Subdivision, Objs({a0}), Objs({b0, b23}));
  // B0 is z = 0 and B1 is z = 1, opposite faces without a common edge, so this item stays without
  // the mark. In the item before it, B23 holds y = 0 and y = 1, which both border z = 0, and -7 is
  // added.
  manifolds.Report(KyrOrxJournal::Subdivision, Objs({a0}), Objs({b0, b1}));
  ASSERT_EQ(KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
                nullptr, &cells, &manifolds, Bodies({&in_}), Bodies({&out_})),
            0);
  EXPECT_EQ(Lines(manifolds), (std::vector<std::string>{
                                  "Subdivision [A0] -> [B0 B23] -7",
                                  "Subdivision [A0] -> [B0 B1]",
                                  "Creation [A2] -> [B23] 7",
                                  "Modification [A1] -> [B1] 5",
                                  "Creation [] -> [B0]",
                                  "Deletion [A0 A5] -> []",
                              }))
      << "in the live body's order (newest first); A34 keeps a cell, so it is not deleted; the "
         "mark goes only to touching children";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A manifold is reported as kept when each of its cells is. Face 2 has no keep item, so Partly,
// made of faces 1 and 2, gives no line of any kind. The same body stands on both sides because
// kept cells are their own children.
TEST_F(JournalTranslation, CellsToCellManifolds_KeptWholeOrNotAtAll) {
  KyrCellManifold* whole = in_.Manifold({0});
  KyrCellManifold* partly = in_.Manifold({1, 2});
  Name(whole, "Whole");
  Name(partly, "Partly");
  KyrOrxJournalList cells;
  cells.ReportKeeping(in_.Face(0));
  cells.ReportKeeping(in_.Face(1));
  KyrOrxJournalList manifolds;
  ASSERT_EQ(KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
                nullptr, &cells, &manifolds, Bodies({&in_}), Bodies({&in_})),
            0);
  EXPECT_EQ(Lines(manifolds), std::vector<std::string>{"Keep [Whole] -> [Whole]"});
  EXPECT_TRUE(NoOwedMemberMet());
}

// The kind of bad body decides the outcome: a body that is not live returns the failure code on
// either side, a null input body throws, and a null output body is passed over.
TEST_F(JournalTranslation, CellsToCellManifolds_BodiesThatAreNotLive) {
  KyrTestBrep plain(factory_);
  // This cube has faces like the others, but no live body is ever created over it.
  plain.MakeClosedCube();
  KyrListPtrKyrBody notLive;
  notLive.Append(plain.BodyItf());
  KyrOrxJournalList cells, manifolds;
  cells.Report(KyrOrxJournal::Creation, Objs({}), Objs({out_.Face(0)}));
  // The manifold is needed just for being there: it gives the created face an owner on the output
  // side. The returned pointer is not used.
  out_.Manifold({0});
  EXPECT_EQ(KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
                nullptr, &cells, &manifolds, notLive, Bodies({&out_})),
            static_cast<long>(0x80004005));
  EXPECT_EQ(KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
                nullptr, &cells, &manifolds, Bodies({&in_}), notLive),
            static_cast<long>(0x80004005));
  // Has to be read before the last call of this test, which succeeds and writes to the same
  // journal.
  EXPECT_EQ(manifolds.GetNumberOfChildren(), 0) << "nothing reported";
  KyrListPtrKyrBody withNull;
  withNull.Append(nullptr);
  EXPECT_THROW(KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
                   nullptr, &cells, &manifolds, withNull, Bodies({&out_})),
               KyrError);
  KyrListPtrKyrBody outputs = Bodies({&out_});
  outputs.Append(nullptr);
  EXPECT_EQ(KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
                nullptr, &cells, &manifolds, Bodies({&in_}), outputs),
            0)
      << "a null output body is skipped";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The way back spreads a manifold's item over its cells. Faces get lower-case names and the
// manifolds none, so a manifold left untranslated would print as "?".
TEST_F(JournalTranslation, CellManifoldsToCells_KeepsOnlyWithAKeepItem) {
  KyrCellManifold* a0 = in_.Manifold({0});
  KyrCellManifold* a12 = in_.Manifold({1, 2});
  KyrCellManifold* a3 = in_.Manifold({3});
  KyrCellManifold* a4 = in_.Manifold({4});
  KyrCellManifold* b0 = out_.Manifold({0});
  for (int i = 0; i < 6; ++i) {
    Name(in_.Face(i), "a" + std::to_string(i));
    Name(out_.Face(i), "b" + std::to_string(i));
  }
  KyrOrxJournalList manifolds;
  ReportInfo(manifolds, KyrOrxJournal::Creation, Objs({a0}), Objs({b0}), 4);
  // The same cell manifold on both sides: its cells are unchanged.
  manifolds.Report(KyrOrxJournal::Subdivision, Objs({a12}), Objs({a12}));
  // The list mixes a manifold with a bare face on purpose; a3 and the number 9 come through, a5
  // does not.
  ReportInfo(manifolds, KyrOrxJournal::Deletion, Objs({a3, in_.Face(5)}), Objs({}), 9);

  KyrOrxJournalList cells;
  KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(nullptr, &manifolds,
                                                                         &cells);
  EXPECT_EQ(Lines(cells), (std::vector<std::string>{"Creation [a0] -> [b0] 4", "Deletion [a3] -> [] 9"}))
      << "a face among the cell manifolds is traced and left out";

  // One keep item changes how the whole journal is translated: besides a4, the unchanged cells a1
  // and a2 now get keep lines, at the place of the subdivision item of a12. A fresh target journal
  // is used so that the first result is not mixed in.
  manifolds.ReportKeeping(a4);
  KyrOrxJournalList withKeep;
  KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(nullptr, &manifolds,
                                                                         &withKeep);
  EXPECT_EQ(Lines(withKeep), (std::vector<std::string>{
                                 "Creation [a0] -> [b0] 4",
                                 "Keep [a1] -> [a1]",
                                 "Keep [a2] -> [a2]",
                                 "Deletion [a3] -> [] 9",
                                 "Keep [a4] -> [a4]",
                             }));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each datum stands on one cell manifold, so the items can be followed one to one from A to D and
// from B to E.
TEST_F(JournalTranslation, CellManifoldsToDeclarativeManifolds) {
  KyrCellManifold* a0 = in_.Manifold({0});
  KyrCellManifold* a1 = in_.Manifold({1});
  KyrCellManifold* a2 = in_.Manifold({2});
  KyrCellManifold* b0 = out_.Manifold({0});
  auto datum = [](LiveCube& cube, KyrCellManifold* manifold) {
    KyrListPtrKyrCellManifold rep;
    rep.Append(manifold);
    KyrDatumManifold* made = cube.live->CreateDatumManifold();
    made->Init(rep);
    return made;
  };
  KyrDatumManifold* d0 = datum(in_, a0);
  KyrDatumManifold* d1 = datum(in_, a1);
  KyrDatumManifold* d2 = datum(in_, a2);
  KyrDatumManifold* e0 = datum(out_, b0);
  Name(d0, "D0");
  Name(d1, "D1");
  Name(d2, "D2");
  Name(e0, "E0");
  KyrOrxJournalList manifolds;
  // An absorption between cell manifolds is written as a modification between their datums, with
  // the number 2 kept.
  ReportInfo(manifolds, KyrOrxJournal::Absorption, Objs({a0}), Objs({b0}), 2);
  ReportInfo(manifolds, KyrOrxJournal::Deletion, Objs({a1}), Objs({}), 6);
  manifolds.ReportDeletion(Objs({a0}));
  manifolds.ReportKeeping(a2);
  KyrOrxJournalList declaratives;
  ASSERT_EQ(KyrGMTessformUtilities::CreateJournalOfDeclarativeManifoldsFromJournalOfCellManifolds(
                &manifolds, &declaratives, KyrListPtrKyrBody(), KyrListPtrKyrBody()),
            0);
  EXPECT_EQ(Lines(declaratives), (std::vector<std::string>{
                                     "Modification [D0] -> [E0] 2",
                                     "Deletion [D1] -> [] 6",
                                     "Keep [D2] -> [D2]",
                                 }))
      << "D0 is a parent of a modification, so its deletion is not written";

  KyrOrxJournalList twoAtOnce, unused;
  // Two manifolds in one deletion item are refused with the failure code, although deletions with
  // a single manifold pass above.
  twoAtOnce.ReportDeletion(Objs({a0, a1}));
  EXPECT_EQ(KyrGMTessformUtilities::CreateJournalOfDeclarativeManifoldsFromJournalOfCellManifolds(
                &twoAtOnce, &unused, KyrListPtrKyrBody(), KyrListPtrKyrBody()),
            static_cast<long>(0x80004005));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(JournalTranslation, DeleteCreationOrderAndImageReports) {
  KyrCellManifold* a0 = in_.Manifold({0});
  KyrCellManifold* a1 = in_.Manifold({1});
  Name(a0, "A0");
  Name(a1, "A1");
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({a0}));
  ReportInfo(journal, KyrOrxJournal::Modification, Objs({a0}), Objs({a1}), 3);
  // The copy loses more than the creation: the modification was reported with 3 and comes back
  // without an info. The copy belongs to the caller, who deletes it.
  KyrOrxJournalList* copy = KyrGMTessformUtilities::DeleteCreationOrder(&journal);
  EXPECT_EQ(Lines(*copy), std::vector<std::string>{"Modification [A0] -> [A1]"});
  delete copy;
  EXPECT_THROW(KyrGMTessformUtilities::DeleteCreationOrder(nullptr), KyrError);

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  struct Row {
    const char* name;
    int level, number, type;
    bool withImages;
    const char* line;
  };
  // The first two rows bracket the level: at the level itself a creation loses the -7, one below
  // it the number stays. The last row asks for a modification but has no images, so the type gives
  // way to a deletion.
  const Row rows[] = {
      {"CreationDropsTheMarkFromTheLevel", KyrOrxVersionLevel_GMTessform_Jovem_02, -7,
       KyrOrxJournal::Creation, true, "Creation [A0] -> [A1]"},
      {"CreationKeepsTheMarkBelowIt", KyrOrxVersionLevel_GMTessform_Jovem_02 - 1, -7,
       KyrOrxJournal::Creation, true, "Creation [A0] -> [A1] -7"},
      {"SubdivisionKeepsTheMark", KyrOrxVersionLevel_GMTessform_Jovem_02, -7,
       KyrOrxJournal::Subdivision, true, "Subdivision [A0] -> [A1] -7"},
      {"NumberZeroWritesNoInfo", KyrOrxVersionLevel_GMTessform_Jovem_02, 0,
       KyrOrxJournal::Modification, true, "Modification [A0] -> [A1]"},
      {"NoImageIsADeletionWithTheNumber", KyrOrxVersionLevel_GMTessform_Jovem_02, 8,
       KyrOrxJournal::Modification, false, "Deletion [A0] -> [] 8"},
  };
  for (const Row& row : rows) {
    // The list is made before the level is set, so a row gets its own level only if it is looked
    // up at the time of the report. A level fixed here would still be that of the row before.
    KyrOrxJournalList images(configuration);
    configuration->SetOrxLevel("ReportInfoForSubdiv", row.level);
    KyrListPtrKyrCellManifold parents, children;
    parents.Append(a0);
    if (row.withImages) {
      // The null child comes first and must be skipped; otherwise the line would show a "?" beside
      // A1.
      children.Append(nullptr);
      children.Append(a1);
    }
    KyrGMTessformUtilities::AddCellManifoldImage(&images, parents, children, row.number, row.type);
    EXPECT_EQ(Lines(images), std::vector<std::string>{row.line}) << row.name;
  }
  // Comes after the loop, when the journals built on the configuration are already destroyed.
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
