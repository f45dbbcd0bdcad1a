// The cell-manifolds manager on a box's body: its options and state, the agent list, the domain
// analysis, the agent context, the live body of the output body with its options, and the
// creation and public calls of the manager.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrCellFollower.h"
#include "KyrChamferRecognizer.h"
#include "KyrDrivenChamferRecognizer.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepBehavior.h"
#include "KyrFace.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrDRepOptions.h"
#include "KyrError.h"
#include "KyrMathTransformation.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrDeclarativeContext.h"

namespace {

// Whether `work` raises the face-editing layer's invalid-internal-data error.
bool RaisesInvalidInternalData(const std::function<void()>& work) {
  // Two cases give false: `work` returns normally, or it raises a KyrError with another message
  // id. An exception that is no KyrError is not caught here and goes on to the test, so a wrong
  // kind of failure is never mistaken for the expected one.
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  return false;
}

// One option of the manager: its default, a setter that changes it, and the changed value.
struct OptionRow {
  // The name also becomes the suffix of the generated test name, so it must be unique in the table
  // and made of letters, digits or underscores.
  const char* name;
  // Asked on a manager just made, before `set` runs. It must read the option only, since `set`
  // works on the same object afterwards.
  std::function<bool(KyrCellManifoldsManagerImpl&)> isDefault;
  std::function<void(KyrCellManifoldsManagerImpl&)> set;
  // Asked after `set` on the same manager. It may combine several getters where one setter
  // influences more than one of them.
  std::function<bool(KyrCellManifoldsManagerImpl&)> isSet;
};
// googletest finds this overload by argument-dependent lookup and prints the row's name in its
// messages, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const OptionRow& row, std::ostream* os) { *os << row.name; }

// The fixture brings the factory, configuration and bodies, and the parameter interface brings the
// row. Both bases are needed for TEST_P to reach Impl() and GetParam() together.
class KyrCellManifoldsManagerOptionTest : public KyrCellManifoldsManagerTest,
                                          public ::testing::WithParamInterface<OptionRow> {};

// Checking the default first is what gives the second check its meaning: if an option already had
// the changed value, a setter that does nothing would pass.
TEST_P(KyrCellManifoldsManagerOptionTest, DefaultThenSet) {
  MakeManager(KyrListPtrKyrBody());
  const OptionRow& row = GetParam();
  EXPECT_TRUE(row.isDefault(*Impl()));
  row.set(*Impl());
  EXPECT_TRUE(row.isSet(*Impl()));
}

using M = KyrCellManifoldsManagerImpl;
// googletest makes a new fixture object for each row, and the test builds its own manager, so the
// rows do not depend on their order. Several rows set the same declarative application with
// different values (11, 0, 9 and 1) and rely on this.
INSTANTIATE_TEST_SUITE_P(
    Options, KyrCellManifoldsManagerOptionTest,
    ::testing::Values(
        OptionRow{"Subdivision", [](M& m) { return !m.IsSubdivisionAllowed(); },
                  [](M& m) { m.AllowSubdivision(); }, [](M& m) { return m.IsSubdivisionAllowed(); }},
        OptionRow{"FacePropagation", [](M& m) { return m.GetFacePropagation(); },
                  [](M& m) { m.SetNoFacePropagation(); },
                  [](M& m) { return !m.GetFacePropagation(); }},
        OptionRow{"CanonicRecognizer", [](M& m) { return m.GetCanonicRecognizerMode(); },
                  [](M& m) { m.SetCanonicRecognizerMode(false); },
                  [](M& m) { return !m.GetCanonicRecognizerMode(); }},
        OptionRow{"DatumCreation", [](M& m) { return m.GetDMCreationFromDatumManifoldCarrier(); },
                  [](M& m) { m.ForbidDMCreationFromDatumManifoldCarrier(); },
                  [](M& m) { return !m.GetDMCreationFromDatumManifoldCarrier(); }},
        OptionRow{"ForceCreationOrders", [](M& m) { return !m.GetForceCreationOrders(); },
                  [](M& m) { m.SetForceCreationOrders(true); },
                  [](M& m) { return m.GetForceCreationOrders(); }},
        OptionRow{"CarrierTypeChange", [](M& m) { return m.GetCarrierTypeChangeAllowed(); },
                  [](M& m) { m.SetCarrierTypeChangeAllowed(false); },
                  [](M& m) { return !m.GetCarrierTypeChangeAllowed(); }},
        OptionRow{"StoreNotUpToDate",
                  [](M& m) { return !m.GetStoreNotUpToDateDeclarativeManifolds(); },
                  [](M& m) { m.StoreNotUpToDateDeclarativeManifolds(true); },
                  [](M& m) { return m.GetStoreNotUpToDateDeclarativeManifolds(); }},
        // A splitter mode of 0 still reports that a splitter mode was set.
        OptionRow{"SplitterModeZero", [](M& m) { return !m.GetSplitterMode(); },
                  [](M& m) { m.SetSplitterMode(0); },
                  [](M& m) { return m.GetSplitterMode() && m.GetContextualSplitterMode() == 0; }},
        OptionRow{"SplitterModeValue", [](M& m) { return m.GetContextualSplitterMode() == 0; },
                  [](M& m) { m.SetSplitterMode(3); },
                  [](M& m) { return m.GetSplitterMode() && m.GetContextualSplitterMode() == 3; }},
        OptionRow{"PatternInstances", [](M& m) { return m.GetPatternNumberOfInstances() == 0; },
                  [](M& m) { m.SetPatternNumberOfInstances(4); },
                  [](M& m) { return m.GetPatternNumberOfInstances() == 4; }},
        OptionRow{"FullDomainMove", [](M& m) { return !m.GetFullDomainMove(); },
                  [](M& m) { m.SetFullDomainMove(); }, [](M& m) { return m.GetFullDomainMove(); }},
        OptionRow{"IsLastRun", [](M& m) { return !m.GetIsLastRun(); },
                  [](M& m) { m.SetIsLastRun(true); }, [](M& m) { return m.GetIsLastRun(); }},
        OptionRow{"RedoFillet", [](M& m) { return !m.GetIsCalledByRedoFillet(); },
                  [](M& m) { m.SetIsCalledByRedoFillet(true); },
                  [](M& m) { return m.GetIsCalledByRedoFillet(); }},
        OptionRow{"BRepToDRep", [](M& m) { return !m.GetBRepToDRepMode(); },
                  [](M& m) { m.SetBRepToDRepMode(true); }, [](M& m) { return m.GetBRepToDRepMode(); }},
        OptionRow{"Application", [](M& m) { return m.GetDeclarativeApplication() == -1; },
                  [](M& m) { m.SetDeclarativeApplication(11); },
                  [](M& m) { return m.IsOrxInternalUse() && !m.IsApplicationKind0(); }},
        OptionRow{"ApplicationKind0", [](M& m) { return !m.IsApplicationKind0(); },
                  [](M& m) { m.SetDeclarativeApplication(0); },
                  [](M& m) { return m.IsApplicationKind0(); }},
        OptionRow{"Carton", [](M& m) { return !m.IsCartonApplication(); },
                  [](M& m) { m.SetDeclarativeApplication(9); },
                  [](M& m) { return m.IsCartonApplication() && !m.IsSHMApplication(); }},
        OptionRow{"SheetMetal", [](M& m) { return !m.IsSHMApplication(); },
                  [](M& m) { m.SetDeclarativeApplication(1); },
                  [](M& m) { return m.IsSHMApplication() && !m.IsCartonApplication(); }},
        OptionRow{"OriginModelers",
                  [](M& m) {
                    // The origin modeler and the one used for the DRep options are two separate
                    // values, and both start at 0.
                    return m.GetDeclarativeOriginModeler() == 0 &&
                           m.GetDeclarativeOriginModelerForDRepOptions() == 0;
                  },
                  [](M& m) {
                    // The values 2 and 5 differ on purpose of the check: if both setters wrote to
                    // one shared field, one of the two getters would return the wrong number.
                    m.SetDeclarativeOriginModeler(2);
                    m.SetDeclarativeOriginModelerForDRepOptions(5);
                  },
                  [](M& m) {
                    return m.GetDeclarativeOriginModeler() == 2 &&
                           m.GetDeclarativeOriginModelerForDRepOptions() == 5;
                  }},
        OptionRow{"FatherOperator", [](M& m) { return m.GetNumFatherOperator() == 0; },
                  [](M& m) { m.SetNumFatherOperator(7); },
                  [](M& m) { return m.GetNumFatherOperator() == 7; }},
        OptionRow{"CuttingMode", [](M& m) { return !m.GetCellManifoldsCuttingMode(); },
                  [](M& m) { m.SetCellManifoldsCuttingMode(true); },
                  [](M& m) { return m.GetCellManifoldsCuttingMode(); }},
        OptionRow{"Contexts",
                  [](M& m) { return !m.InSmartContext() && !m.InAssembleContext(); },
                  [](M& m) {
                    // The two context flags are set together and read together, so neither setter
                    // may clear the other's flag.
                    m.SetSmartContext(true);
                    m.SetAssembleContext(true);
                  },
                  [](M& m) { return m.InSmartContext() && m.InAssembleContext(); }},
        OptionRow{"ExternalCaller", [](M& m) { return m.FromAnExternalCaller(); },
                  [](M& m) { m.SetLiveInfra(reinterpret_cast<KyrPersistentCellInfra*>(0x40)); },
                  [](M& m) {
                    // The answer is read before the infrastructure is taken away again. The order
                    // matters because a null infrastructure is the state in which the manager
                    // reports an external caller.
                    const bool external = m.FromAnExternalCaller();
                    // The address 0x40 is made up and points to no object. Setting null again
                    // keeps it from still being in the manager when the manager is destroyed.
                    m.SetLiveInfra(nullptr);
                    return !external;
                  }},
        OptionRow{"GlobalTransformation", [](M& m) { return !m.GetGlobalTransformation(); },
                  [](M& m) { m.SetGlobalTransformation(KyrMathTransformation()); },
                  [](M& m) {
                    // Setting the transformation also brings an agent input data carrier into
                    // being, although none was given. That carrier has no journal, so the journal
                    // getter still answers null.
                    return m.GetGlobalTransformation() && m.GetAgentInputDataCarrier() &&
                           !m.GetJournalForTransfo();
                  }}),
    [](const ::testing::TestParamInfo<OptionRow>& info) { return std::string(info.param.name); });

// The option table shows application 9 as carton only and application 1 as sheet metal only. With
// the project switched on, both questions answer true whatever the application, here for unset
// (-1), 0 and 11.
TEST_F(KyrCellManifoldsManagerTest, CartonProject_MakesEveryApplicationCartonAndSheetMetal) {
  MakeManager(KyrListPtrKyrBody());
  const auto carton = static_cast<KyrtfoProjectPilot::ProjectName>(66);
  // The project status is set through a free function and not on the manager, so it outlives the
  // manager and has to be put back before the test ends.
  SetTFOProjectStatus(carton, 1);
  // The checks in the loop are EXPECT and not ASSERT, so a failing application does not leave the
  // test early and the project is still reset below.
  for (int application : {-1, 0, 11}) {
    manager_->SetDeclarativeApplication(application);
    EXPECT_TRUE(manager_->IsCartonApplication()) << application;
    EXPECT_TRUE(manager_->IsSHMApplication()) << application;
  }
  SetTFOProjectToDefaultLevel(carton);
  SetTFOProjectStatus(carton, 0);
  // The application is still 11 from the last turn of the loop, so the false answer comes from the
  // project being off and not from a change of application.
  EXPECT_FALSE(manager_->IsCartonApplication());
}

// Each list is emptied after it was handed over. A manager that kept a reference to the caller's
// list would then give back nothing.
TEST_F(KyrCellManifoldsManagerTest, ListOptions_AreCopiesThatTheGettersGiveBack) {
  MakeManager(KyrListPtrKyrBody());
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(outputSolid_.faces[0]->GetInterface()));
  Impl()->SetExpectedCellsForReporting(cells);
  cells.RemoveAll();
  KyrListPtrKyrCell back;
  // The null put in beforehand shows that the getter replaces the content of the list: if it
  // appended, the size would be 2 and the first entry null.
  back.Append(nullptr);
  manager_->GetExpectedCellsForReporting(back);
  ASSERT_EQ(back.Size(), 1);
  // These lists count from 1, so the first entry is at index 1. The expected pointer is fetched
  // from the body again because the source list is empty by now.
  EXPECT_EQ(back[1], dynamic_cast<KyrCell*>(outputSolid_.faces[0]->GetInterface()));

  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(outputSolid_.faces[1]->GetInterface()));
  manager_->SetUserDefinedSelection(faces);
  // Same proof as for the cells: the caller's list is emptied between the setter and the getter,
  // so the face found below can only come from the manager's own list.
  faces.RemoveAll();
  KyrListPtrKyrFace selection;
  manager_->GetUserDefinedSelection(selection);
  ASSERT_EQ(selection.Size(), 1);
  EXPECT_EQ(selection[1], dynamic_cast<KyrFace*>(outputSolid_.faces[1]->GetInterface()));

  KyrListPtrKyrCellManifold collision;
  // A null entry is enough here, because only the number of entries is compared and the manifold
  // itself is not used by the test.
  collision.Append(nullptr);
  manager_->SetPatternOfPatternCollisionCM(collision);
  EXPECT_EQ(manager_->GetPatternOfPatternCollisionCM().Size(), 1);

  // The pattern groups are owned from then on; the carried-before table is made once.
  manager_->SetPatternGroupsInInstances(new KyrListPtrKyrCellManifoldGroup[2]);
  // The array came from new[] and the test has no delete[] for it, since the manager took it over
  // with the setter.
  EXPECT_NE(manager_->GetPatternGroupsInInstances(), nullptr);
  KyrOrxHashTable* carried = manager_->GetGroupsCarriedBeforeManifoldGroupCarrier();
  ASSERT_NE(carried, nullptr);
  // The second call must return the same table: a new table at each call would lose the groups
  // that were recorded in the earlier one.
  EXPECT_EQ(carried, manager_->GetGroupsCarriedBeforeManifoldGroupCarrier());
  EXPECT_EQ(carried->Size(), 0);
}

// The manager takes a copy of the carrier, so the caller may keep its own on the stack. A null
// carrier is ignored and does not erase the copy already held.
TEST_F(KyrCellManifoldsManagerTest, AgentInputData_CopiedAndReplaced) {
  MakeManager(KyrListPtrKyrBody());
  KyrtfoAgentInputDataCarrier carrier;
  // A flag away from its default serves as a marker: finding it set in the kept carrier shows that
  // the content was copied and not merely a new carrier made.
  carrier.SetForbidDMCreationFromDatumManifoldCarrier(true);
  KyrOrxJournalList journal;
  carrier.SetJournalForTransfo(&journal);
  Impl()->SetAgentInputDataCarrier(&carrier);
  KyrtfoAgentInputDataCarrier* kept = Impl()->GetAgentInputDataCarrier();
  ASSERT_NE(kept, nullptr);
  // The kept carrier must be another object, since the local one ends with the test body.
  EXPECT_NE(kept, &carrier);
  EXPECT_TRUE(kept->GetForbidDMCreationFromDatumManifoldCarrier());
  // The copy holds a journal of its own.
  EXPECT_NE(Impl()->GetJournalForTransfo(), nullptr);
  EXPECT_NE(Impl()->GetJournalForTransfo(), &journal);
  // Null is no way to clear the carrier: the pointer held before the call is still the one
  // returned after it.
  Impl()->SetAgentInputDataCarrier(nullptr);
  EXPECT_EQ(Impl()->GetAgentInputDataCarrier(), kept);
  // The direct setter differs from the carrier's path: it keeps the very pointer it is given,
  // while the copy of a carrier gets a journal of its own.
  Impl()->SetJournalForTransfo(&journal);
  EXPECT_EQ(Impl()->GetJournalForTransfo(), &journal);
}

// Two kinds of journal are covered. The operator journal is held by pointer, with a flag that says
// whether the manager owns it; the local journal list is copied from the one given.
TEST_F(KyrCellManifoldsManagerTest, Journals_OperatorAndLocalJournals) {
  MakeManager(KyrListPtrKyrBody());
  EXPECT_EQ(Impl()->GetTopOpJournal(), &operatorJournal_);
  // The flag true hands the new journal over to the manager, so the test keeps no pointer to it
  // and does not delete it.
  Impl()->SetTopOpJournal(new KyrOrxJournalList, true);
  Impl()->SetTopOpJournal(new KyrOrxJournalList, true);  // the first is deleted
  // The flag false leaves the ownership with the fixture, whose member this journal is. Passing
  // true would have the manager delete an object that was not made with new.
  Impl()->SetTopOpJournal(&operatorJournal_, false);
  EXPECT_EQ(Impl()->GetTopOpJournal(), &operatorJournal_);

  KyrOrxJournalList given;
  KyrListPtrKyrIOrxObject none;
  // One creation is reported, even with an empty parent list and no object, so that the given
  // journal has exactly one item and its copy can be told from an empty list.
  given.ReportCreation(none, nullptr);
  Impl()->SetLocalJournalList(&given);
  KyrOrxJournalList* local = Impl()->GetLocalJournalList();
  ASSERT_NE(local, nullptr);
  // A different address together with the single item found below shows a real copy, not the
  // caller's list kept by pointer.
  EXPECT_NE(local, &given);
  std::vector<KyrOrxJournalItem*> items;
  local->CollectItems(items);
  EXPECT_EQ(items.size(), 1u);
  // Cleaning drops the local list altogether, so the getter then answers null and not an empty
  // list.
  Impl()->CleanLocalJournalList();
  EXPECT_EQ(Impl()->GetLocalJournalList(), nullptr);
  // Giving null is allowed and makes no empty copy: the manager still has no local list.
  Impl()->SetLocalJournalList(nullptr);
  EXPECT_EQ(Impl()->GetLocalJournalList(), nullptr);
}

// The inputs are numbered from 1, first those to copy and then those not to copy. With the null
// left out, the copy input gets number 1 and the no-copy input number 2, although the lists held
// three entries together.
TEST_F(KyrCellManifoldsManagerTest, InputBodies_CopyThenNoCopyAndOutOfRange) {
  KyrListPtrKyrBody copies;
  copies.Append(nullptr);
  copies.Append(input_.BodyItf());
  KyrListPtrKyrBody noCopies;
  noCopies.Append(output_.BodyItf());
  // The manager is built directly here because the case needs both input lists filled, while
  // MakeManager is given a single list.
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, copies, noCopies,
                                             output_.BodyItf(), &operatorJournal_));
  // The null copy input is left out.
  EXPECT_EQ(manager_->GetNbOfInputBodies(), 2);
  EXPECT_EQ(manager_->GetInputBody(1), input_.BodyItf());
  EXPECT_EQ(manager_->GetInputBody(2), output_.BodyItf());
  // Two inputs make 1 and 2 the valid numbers, so 3 lies just past the end and 0 just before the
  // start. Both raise the error instead of giving null.
  EXPECT_TRUE(RaisesInvalidInternalData([&] { manager_->GetInputBody(3); }));
  EXPECT_TRUE(RaisesInvalidInternalData([&] { manager_->GetInputBody(0); }));
  EXPECT_TRUE(Impl()->HasInputBody());
  EXPECT_FALSE(Impl()->HasInputLiveBody());
  // The body is made live after the manager was built, and the answer changes from false to true.
  // The manager therefore looks at the bodies when asked and does not remember a state from its
  // creation.
  KyrLiveBodyOrx::CreateLiveBody(output_.BodyItf(), nullptr);
  EXPECT_TRUE(Impl()->HasInputLiveBody());
  EXPECT_EQ(manager_->GetInputLiveBody(2), OutputLive());

  MakeManager(KyrListPtrKyrBody());
  // Without inputs, number 1 is a special case that gives null without an error, while number 2
  // still raises. Callers that take the first input must be ready for null.
  EXPECT_EQ(manager_->GetInputBody(1), nullptr);
  EXPECT_TRUE(RaisesInvalidInternalData([&] { manager_->GetInputBody(2); }));
  EXPECT_FALSE(Impl()->HasInputBody());
}

// Three objects are tied together: the public manager, the operator it holds, and the
// implementation. The checks follow the links in both directions, from manager to operator and
// from implementation back to manager.
TEST_F(KyrCellManifoldsManagerTest, Creation_OperatorImplementationAndPublicManager) {
  MakeManager(KyrListPtrKyrBody());
  KyrCellManifoldsManagerOpe* op = manager_->GetOperator();
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->GetOperatorId(), "CellManifoldsManagerOperator");
  // The identifier is stored in the implementation as well as answered by the operator, and the
  // two must stay equal.
  EXPECT_STREQ(Impl()->_OperatorId.CastToCharPtr(), "CellManifoldsManagerOperator");
  EXPECT_EQ(Impl()->GetCellManifoldsManager(), manager_.get());
  EXPECT_EQ(manager_->GetFactory(), &factory_);
  EXPECT_EQ(manager_->GetConfig(), &configuration_);
  EXPECT_NE(manager_->GetJournal(), nullptr);
  EXPECT_EQ(manager_->GetOutputBody(), output_.BodyItf());
  EXPECT_EQ(manager_->GetCellManifoldJournal(), Impl()->GetCellManifoldJournal());
  EXPECT_EQ(op->GetMetaClass(), KyrCellManifoldsManagerOpe::StaticMetaClass());

  // The operator made without a manager makes its own; a second one is refused.
  KyrTopData data(&configuration_);
  // This overload takes no manager, so the operator has to make one itself. The reverse link is
  // checked too: the manager it made must name this same operator.
  KyrCellManifoldsManagerOpe* own = KyrCreateCellManifoldsManagerOpe(
      &factory_, &data, KyrListPtrKyrBody(), KyrListPtrKyrBody(), output_.BodyItf());
  ASSERT_NE(own, nullptr);
  KyrCellManifoldsManager* made = own->GetImpl()->GetCellManifoldsManager();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetOperator(), own);
  // The implementation already has its manager at this point. Making another would leave two
  // managers for one operator, so the call raises the error.
  EXPECT_TRUE(RaisesInvalidInternalData([&] { own->GetImpl()->CreateKyrCellManifoldsManager(own); }));
  // The creation gave the caller one reference, which is returned here. The manager that the
  // operator made is not deleted by the test.
  own->Release();

  // The manager made by this function belongs to the caller, hence the unique_ptr.
  std::unique_ptr<KyrCellManifoldsManager> created(
      KyrCreateCellManifoldsManager(&factory_, &configuration_, output_.BodyItf()));
  ASSERT_NE(created, nullptr);
  // No journal was passed to the creation, yet the manager has an operator journal, so callers
  // need not supply one.
  EXPECT_NE(created->GetCMManagerImpl()->GetTopOpJournal(), nullptr);
}

// Creation answers null when the factory, the data or the output body is missing, and also when
// memory runs out. A manager without an operator behaves differently: its calls raise the error.
TEST_F(KyrCellManifoldsManagerTest, Creation_MissingArgumentsAndMissingOperator) {
  KyrTopData data(&configuration_);
  const KyrListPtrKyrBody none;
  // Each of the first three calls lacks exactly one required argument: here the factory, then the
  // data, then the output body. One check that is dropped therefore shows up in one line.
  EXPECT_EQ(KyrCreateCellManifoldsManagerOpe(nullptr, &data, none, none, output_.BodyItf()),
            nullptr);
  EXPECT_EQ(KyrCreateCellManifoldsManagerOpe(&factory_, nullptr, none, none, output_.BodyItf()),
            nullptr);
  EXPECT_EQ(KyrCreateCellManifoldsManagerOpe(&factory_, &data, none, none, nullptr), nullptr);
  // The overloads that take fewer or other arguments must refuse in the same way, so each is
  // called with a missing output body.
  EXPECT_EQ(KyrCreateCellManifoldsManagerOpe(&factory_, &data, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrCreateCellManifoldsManagerOpe(nullptr, &data, none, nullptr, nullptr, nullptr),
            nullptr);

  // An allocation that fails gives null, from the operator's and the manager's creations.
  KyrOrxPoolStats::FailNextAllocations(1);
  // The arguments are complete this time, so the null can only come from the failed allocation.
  EXPECT_EQ(KyrCreateCellManifoldsManagerOpe(&factory_, &data, output_.BodyItf(), nullptr),
            nullptr);
  // The failure is armed again, because the count of 1 was meant for the operator's creation above
  // and the manager's creation needs a failure of its own.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(KyrCreateCellManifoldsManager(&factory_, &configuration_, output_.BodyItf()), nullptr);
  // The count is shared by the pool and not tied to this test. Setting it to 0 keeps a failure
  // that was not consumed from hitting a later allocation.
  KyrOrxPoolStats::FailNextAllocations(0);

  // A default-constructed manager has no operator behind it. A getter, a creating call and a
  // setter are tried, and each raises the error instead of going through a null pointer.
  KyrCellManifoldsManager empty;
  EXPECT_TRUE(RaisesInvalidInternalData([&] { empty.GetConfig(); }));
  EXPECT_TRUE(RaisesInvalidInternalData([&] { empty.CreateImageManifolds(nullptr); }));
  EXPECT_TRUE(RaisesInvalidInternalData([&] { empty.SetIsLastRun(true); }));
}

// Each creation of the operator is framed by the trace's construction lines of "CMManagerOpe":
// the beginning shown from level 1, the end from level 2, whether the creation succeeds or not.
TEST_F(KyrCellManifoldsManagerTest, CreationTrace_BeginningAtLevelOneEndAtLevelTwo) {
  // The trace goes to the standard output, so that output is turned into a string which the test
  // can read and clear.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTopData data(&configuration_);
  const KyrListPtrKyrBody none;
  struct Row {
    const char* name;
    std::function<KyrCellManifoldsManagerOpe*()> create;
    // The expected result of the creation. The trace checks are the same for both values, since a
    // refused creation must write its two lines as well.
    bool made;
  };
  // One row for each overload that is traced, and one with a null output body, where the creation
  // is refused early and the end line must still appear.
  const Row rows[] = {
      {"Inputs", [&] { return KyrCreateCellManifoldsManagerOpe(&factory_, &data, none, none,
                                                               output_.BodyItf()); }, true},
      {"InputsJournalManager", [&] { return KyrCreateCellManifoldsManagerOpe(
                                         &factory_, &data, none, none, output_.BodyItf(),
                                         nullptr, nullptr); }, true},
      {"CopyInputsJournalManager", [&] { return KyrCreateCellManifoldsManagerOpe(
                                             &factory_, &data, none, output_.BodyItf(), nullptr,
                                             nullptr); }, true},
      {"OutputManager", [&] { return KyrCreateCellManifoldsManagerOpe(
                                  &factory_, &data, output_.BodyItf(), nullptr); }, true},
      {"NoOutput", [&] { return KyrCreateCellManifoldsManagerOpe(&factory_, &data, nullptr,
                                                                 nullptr); }, false},
  };
  // The texts are compared exactly, including the two spaces after the name and the line break, so
  // a change in the trace format shows up here.
  const std::string begin = "GMTFO - Level1 - CMManagerOpe  - CONSTRUCTOR_BEGINNING\n";
  const std::string end = "GMTFO - Level2 - CMManagerOpe  - CONSTRUCTOR_END\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // With a maximum of 1 only the beginning line is in range; with 2 both lines are.
    for (int maxLevel : {1, 2}) {
      SetTFOTraceMinLevel(1);
      SetTFOTraceMaxLevel(maxLevel);
      // Cleared before each creation, so that position 0 of the text is the first thing this
      // creation wrote and nothing remains from the previous row.
      KyrOrxOutput::GetOut().ClearText();
      KyrCellManifoldsManagerOpe* op = row.create();
      // The maximum is lowered directly after the creation, so the release and the checks below no
      // longer run under the traced levels.
      SetTFOTraceMaxLevel(0);
      EXPECT_EQ(op != nullptr, row.made);
      // A successful creation returns a reference that the test must give back; the refused row
      // has nothing to release.
      if (op) op->Release();
      const std::string text = KyrOrxOutput::GetOut().GetText();
      // Position 0 asks for more than presence: the beginning line must come before any other
      // output. The end line may stand anywhere, since other traced lines could come between the
      // two.
      EXPECT_EQ(text.find(begin), 0u) << text;
      EXPECT_EQ(text.find(end) != std::string::npos, maxLevel == 2) << text;
    }
  }
  // The trace levels and the redirection are global settings, so they are put back for the tests
  // that follow.
  SetTFOTraceMinLevel(0);
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A copy is a second handle on the same operator. Destroying a copy must not destroy the operator,
// or the original would be left with a dangling pointer.
TEST_F(KyrCellManifoldsManagerTest, Copy_SharesTheOperatorAndDeletesNothing) {
  MakeManager(KyrListPtrKyrBody());
  {
    // The inner block exists for its end: both the copied and the assigned manager are destroyed
    // there, and the checks after it use the original.
    KyrCellManifoldsManager copy(*manager_);
    EXPECT_EQ(copy.GetOperator(), manager_->GetOperator());
    EXPECT_EQ(copy.GetJournal(), manager_->GetJournal());
    // Assignment is tried on a manager without an operator, which must take over the shared one
    // just as the copy constructor does.
    KyrCellManifoldsManager assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetCMManagerImpl(), Impl());
  }
  // The original still holds a living operator.
  EXPECT_STREQ(manager_->GetOperator()->GetOperatorId(), "CellManifoldsManagerOperator");
  // A setter called through the original must still arrive in the implementation, which shows that
  // the link is whole and not only that the identifier can be read.
  manager_->SetIsLastRun(true);
  EXPECT_TRUE(Impl()->GetIsLastRun());
}

// The length tolerance is ten times the resolution of the factory, while the angle tolerance is
// taken over unchanged.
TEST_F(KyrCellManifoldsManagerTest, Tolerances_OfTheFactoryOrTheDefault) {
  MakeManager(KyrListPtrKyrBody());
  EXPECT_DOUBLE_EQ(manager_->GetLengthTolerance(), 10.0 * factory_.GetResolution());
  EXPECT_DOUBLE_EQ(manager_->GetAngleTolerance(), factory_.GetTolerance().GetAngleTolerance());
  EXPECT_DOUBLE_EQ(Impl()->GetLengthTolerance(), manager_->GetLengthTolerance());
  // With null there is no factory to ask, so the static form falls back to the default tolerance,
  // with the same factor of ten.
  EXPECT_DOUBLE_EQ(KyrCellManifoldsManager::GetLengthTolerance(nullptr),
                   10.0 * KyrGetDefaultTolerance().GetResolution());
  // A null implementation gives -1, the same value as a manager whose application was never set,
  // so the two cases cannot be told apart by the answer.
  EXPECT_EQ(KyrCellManifoldsManager::GetDeclarativeApplication(nullptr), -1);
  EXPECT_EQ(KyrCellManifoldsManager::GetDeclarativeApplication(Impl()), -1);
}

TEST_F(KyrCellManifoldsManagerTest, DeclarativeContext_HeldByReferenceAndTransferred) {
  MakeManager(KyrListPtrKyrBody());
  // A new context starts with one reference, which belongs to the test.
  KyrDeclarativeContext* context = new KyrDeclarativeContext(1, 0.1, 0.2, 0.3);
  manager_->SetDeclarativeContext(context);
  EXPECT_EQ(manager_->GetDeclarativeContext(), context);
  // AddRef returns the new count: 1 from the creation, 1 held by the manager and 1 from this call
  // make 3. The Release that follows takes back only the reference of the probe.
  EXPECT_EQ(context->AddRef(), 3u);
  context->Release();
  manager_->SetDeclarativeContext(nullptr);
  // Setting null made the manager give up its reference, so the count went back to 1 and the probe
  // raises it to 2. The two releases below then bring it to 0.
  EXPECT_EQ(context->AddRef(), 2u);
  context->Release();
  context->Release();
}

TEST_F(KyrCellManifoldsManagerTest, DRepBehavior_GivesModelerApplicationAndContext) {
  MakeManager(KyrListPtrKyrBody());
  // A null behaviour is accepted and changes nothing; the manager still holds none.
  manager_->TransferDataFromDRepBehavior(nullptr);
  EXPECT_EQ(Impl()->GetDRepBehavior(), nullptr);
  KyrDeclarativeContext* context = new KyrDeclarativeContext(3, 0.1, 0.2, 0.3);
  // The arguments are the context, the application 9 and the origin modeler 2, as the checks below
  // read them back.
  KyrDRepBehavior* behavior = new KyrDRepBehavior(context, 9, 2);
  manager_->TransferDataFromDRepBehavior(behavior);
  EXPECT_EQ(Impl()->GetDRepBehavior(), behavior);
  EXPECT_EQ(manager_->GetDeclarativeOriginModeler(), 2);
  // One modeler of the behaviour fills both values of the manager, the general one and the one for
  // the DRep options, which can otherwise be set separately.
  EXPECT_EQ(Impl()->GetDeclarativeOriginModelerForDRepOptions(), 2);
  EXPECT_EQ(manager_->GetDeclarativeApplication(), 9);
  EXPECT_EQ(manager_->GetDeclarativeContext(), context);
  EXPECT_EQ(KyrCellManifoldsManager::GetDeclarativeApplication(Impl()), 9);
  // A behaviour already held stays; the values still come from the new one.
  KyrDRepBehavior* other = new KyrDRepBehavior(nullptr, 1, 4);
  manager_->TransferDataFromDRepBehavior(other);
  EXPECT_EQ(Impl()->GetDRepBehavior(), behavior);
  EXPECT_EQ(manager_->GetDeclarativeApplication(), 1);
  // A null context is transferred like a value: it replaces the context of the first behaviour and
  // does not leave it in place.
  EXPECT_EQ(manager_->GetDeclarativeContext(), nullptr);
  // The manager goes first, while the behaviours and the context still exist. Only then does the
  // test give back the references from its own creations.
  manager_.reset();
  other->Release();
  behavior->Release();
  context->Release();
}

// ---- The agent list.

struct AddRow {
  // Describes one sequence of additions: the agents in the order they are added, the list that
  // results, and whether each addition is accepted.
  const char* name;
  std::vector<std::pair<int, bool>> agents;  // priority, allows same priority
  std::vector<std::string> order;            // names ("a1".."aN") of the list, in order
  // Holds one answer for each entry of `agents`, at the same index, so the two must have the same
  // length.
  std::vector<bool> accepted;
};
void PrintTo(const AddRow& row, std::ostream* os) { *os << row.name; }

class KyrCellManifoldsManagerAddTest : public KyrCellManifoldsManagerTest,
                                       public ::testing::WithParamInterface<AddRow> {};

// The manager keeps its agents in rising priority. The names follow the order of addition, so "a3"
// is the third agent offered even when an earlier one was refused.
TEST_P(KyrCellManifoldsManagerAddTest, OrderAndRefusals) {
  MakeManager(KyrListPtrKyrBody());
  const AddRow& row = GetParam();
  for (size_t i = 0; i < row.agents.size(); ++i) {
    const std::string name = "a" + std::to_string(i + 1);
    // A null result from the fixture's Add stands for a refusal.
    KyrManagerTestAgent* added = Add(name, row.agents[i].first, row.agents[i].second);
    EXPECT_EQ(added != nullptr, row.accepted[i]) << name;
    if (added) {
      // Joining the manager is what gives the agent its journal: it must be the very journal of
      // the manager, so that both record in the same place.
      EXPECT_EQ(added->GetCellManifoldJournal(), Impl()->GetCellManifoldJournal());
      EXPECT_EQ(added->HaveCellManifoldManager(), true);
    }
  }
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager_->GetDeclarativeManifoldAgents(agents);
  std::vector<std::string> order;
  // The list counts from 1, unlike the vectors of the row. The cast to the test agent holds
  // because this test adds no agent of another class.
  for (int i = 1; i <= agents.Size(); ++i)
    order.push_back(static_cast<KyrManagerTestAgent*>(agents[i])->Name());
  EXPECT_EQ(order, row.order);
}

// In "LaterEqualGoesAfter", priorities 5, 2, 8 give a2, a1, a3; the second agent of priority 2
// then goes behind a2, giving a2, a4, a1, a3. Two agents of equal priority need the consent of
// both: the next two rows refuse a4 once because of the agent already there and once because of
// the newcomer. A negative priority is refused even when the agent allows the same priority.
INSTANTIATE_TEST_SUITE_P(
    Priorities, KyrCellManifoldsManagerAddTest,
    ::testing::Values(
        AddRow{"LaterEqualGoesAfter",
               {{5, false}, {2, true}, {8, false}, {2, true}},
               {"a2", "a4", "a1", "a3"},
               {true, true, true, true}},
        AddRow{"FirstTwoRefusesSame",
               {{5, false}, {2, false}, {8, false}, {2, true}},
               {"a2", "a1", "a3"},
               {true, true, true, false}},
        AddRow{"SecondTwoRefusesSame",
               {{5, false}, {2, true}, {8, false}, {2, false}},
               {"a2", "a1", "a3"},
               {true, true, true, false}},
        AddRow{"NegativeRefused", {{3, false}, {-1, true}}, {"a1"}, {true, false}},
        AddRow{"BetweenAndEnds",
               {{4, false}, {6, false}, {5, false}, {1, false}, {9, false}},
               {"a4", "a1", "a3", "a2", "a5"},
               {true, true, true, true, true}},
        AddRow{"SameAtTheEnd", {{4, true}, {4, true}, {4, true}}, {"a1", "a2", "a3"},
               {true, true, true}}),
    [](const ::testing::TestParamInfo<AddRow>& info) { return std::string(info.param.name); });

TEST_F(KyrCellManifoldsManagerTest, AddAgent_NullAndOwnership) {
  MakeManager(KyrListPtrKyrBody());
  KyrDeclarativeManifoldAgent* none = nullptr;
  // A null agent is refused with the failure code 0x80004005 and no error is raised. The variable
  // is needed because AddAgent takes the pointer by reference.
  EXPECT_EQ(Impl()->AddAgent(none), static_cast<long>(0x80004005));
  KyrDeclarativeManifoldAgent* agent = new KyrManagerTestAgent("a", 3);
  EXPECT_EQ(manager_->AddAgent(agent), 0);
  // On success the caller's pointer is set to null, since the agent now belongs to the manager and
  // must not be released by the caller.
  EXPECT_EQ(agent, nullptr);
  // The lookups find no agent of the standard kinds among test agents.
  EXPECT_EQ(Impl()->GetCellManifoldCreator(), nullptr);
  EXPECT_EQ(Impl()->GetCellManifoldMerger(), nullptr);
  EXPECT_EQ(Impl()->GetDatumManifoldCreator(), nullptr);
  EXPECT_EQ(Impl()->GetCellManifoldGroupCarrier(), nullptr);
  EXPECT_EQ(Impl()->GetDuplicationCarrier(), nullptr);
  KyrListPtrKyrCellManifold created;
  // The null entry shows that the list is emptied even when there is nothing to report; the size 0
  // below could not come about otherwise.
  created.Append(nullptr);
  Impl()->GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(created);
  EXPECT_EQ(created.Size(), 0);
  KyrListPtrKyrDeclarativeManifold shared;
  Impl()->GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(shared);
  EXPECT_EQ(shared.Size(), 0);
  // With no standard agents in the list there is no table of the output body's manifolds, and the
  // answer is null and not an empty table.
  EXPECT_EQ(Impl()->GetOutBodyCellManifoldHashTable(), nullptr);
}

// An agent that records the contexts it is given.
class KyrContextAgent : public KyrManagerTestAgent {
 public:
  // The priority 4 is arbitrary for the test, as this agent is the only one in its manager.
  KyrContextAgent() : KyrManagerTestAgent("context", 4) {}
  long InitAgentWithContexts(KyrDeclarativeContext* context, int originModeler,
                             KyrGeoFactory* factory) override {
    seen = context;
    modeler = originModeler;
    factoryGiven = factory;
    return 0;
  }
  // The three start values tell "never called" from "called with null". The modeler starts at -1,
  // and the factory at a made-up address that is not null, so a null passed by the manager is
  // visible as a change.
  KyrDeclarativeContext* seen = nullptr;
  int modeler = -1;
  KyrGeoFactory* factoryGiven = reinterpret_cast<KyrGeoFactory*>(0x8);
};

TEST_F(KyrCellManifoldsManagerTest, InitAllAgents_OnlyWithADeclarativeContext) {
  MakeManager(KyrListPtrKyrBody());
  // A second pointer is kept because AddAgent sets the one it is given to null, while the test
  // still has to read the fields of the agent.
  auto* agent = new KyrContextAgent;
  KyrDeclarativeManifoldAgent* held = agent;
  ASSERT_EQ(manager_->AddAgent(held), 0);
  Impl()->InitAllAgentsWithContexts();
  // Without a declarative context the agents are not called, so the modeler keeps its start value.
  EXPECT_EQ(agent->modeler, -1);
  KyrDeclarativeContext* context = new KyrDeclarativeContext(0, 0.1, 0.2, 0.3);
  manager_->SetDeclarativeContext(context);
  manager_->SetDeclarativeOriginModeler(6);
  Impl()->InitAllAgentsWithContexts();
  EXPECT_EQ(agent->seen, context);
  EXPECT_EQ(agent->modeler, 6);
  // The manager passes no factory. This null is a real argument, since the field started with the
  // address 0x8.
  EXPECT_EQ(agent->factoryGiven, nullptr);
  // The test gives back its own reference; the manager still holds one for as long as the context
  // is set.
  context->Release();
}

TEST_F(KyrCellManifoldsManagerTest, CellFollower_OnTheOperatorJournal) {
  MakeManager(LiveInput());
  // The follower belongs to the caller, who deletes it.
  KyrCellFollower* follower = manager_->CreateCellFollower(true);
  ASSERT_NE(follower, nullptr);
  ASSERT_NE(follower->GetAsOrxJournalCellFollower(), nullptr);
  delete follower;
  // A follower is also made with subdivision allowed and the other argument value, to run that
  // second way through the creation.
  Impl()->AllowSubdivision();
  follower = Impl()->CreateCellFollower(false);
  delete follower;
  // The output cells are the output body's, made once.
  KyrCellHashTable* cells = Impl()->GetOutputBodyCellHashTable();
  ASSERT_NE(cells, nullptr);
  // The table is kept after the first request, so the second one returns the same pointer and does
  // not collect the cells again.
  EXPECT_EQ(cells, Impl()->GetOutputBodyCellHashTable());
}

// ---- Domains, agent context and the live body.

TEST_F(KyrCellManifoldsManagerTest, AnalyseDomains_ByIdentityOfTheLowerDomains) {
  // A body with a shell but no box, so it has a domain that the output body does not contain.
  KyrTestBrep shell(factory_);
  shell.MakeOpenShell();
  KyrTestBrep empty(factory_);
  struct Row {
    const char* name;
    std::vector<KyrBody*> inputs;
    KyrBody* output;
    // The first answer says that the output's domains are all found among the inputs, the second
    // that the inputs' domains are all found in the output. They are independent, and the rows
    // cover all four combinations.
    bool outputInInputs, inputsInOutput;
  };
  // Domains are compared as objects, not by shape, so an equal box made separately does not match.
  // In "ShellAndBox" the second input supplies the output's domains, but the first input's shell
  // is not in the output, giving true and false. With no inputs the second answer is true, because
  // nothing is there to be missing.
  const std::vector<Row> rows = {
      // The shells of two boxes are other objects.
      {"OtherBox", {input_.BodyItf()}, output_.BodyItf(), false, false},
      {"SameBox", {output_.BodyItf()}, output_.BodyItf(), true, true},
      {"ShellAndBox", {shell.BodyItf(), output_.BodyItf()}, output_.BodyItf(), true, false},
      {"NoInputs", {}, output_.BodyItf(), false, true},
      {"NullInputSkipped", {nullptr, output_.BodyItf()}, output_.BodyItf(), true, true},
      // Without any vertex, wire or shell domain on either side, both hold.
      {"NothingToCompare", {}, empty.BodyItf(), true, true},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrBody inputs;
    // A null body is put in the list on purpose in one row; the analysis has to skip it.
    for (KyrBody* body : row.inputs) inputs.Append(body);
    KyrTopData data(&configuration_);
    // The implementation is built on its own, without operator or public manager, which is all the
    // analysis needs. A new one for each row keeps the answers of one row out of the next.
    KyrCellManifoldsManagerImpl impl(&factory_, data, inputs, KyrListPtrKyrBody(), row.output);
    EXPECT_EQ(impl.AnalyseDomains(), 0) << row.name;
    EXPECT_EQ(impl.AllDomainsFromOutputBodyAreInInputBodies(), row.outputInInputs) << row.name;
    EXPECT_EQ(impl.AllDomainsFromInputBodiesAreInOutputBody(), row.inputsInOutput) << row.name;
  }
  KyrTopData data(&configuration_);
  KyrCellManifoldsManagerImpl impl(&factory_, data, KyrListPtrKyrBody(), KyrListPtrKyrBody(),
                                   nullptr);
  // Without an output body there is nothing to analyse: the call returns the failure code, and the
  // first answer stays false, unlike the empty output body above, where it is true.
  EXPECT_EQ(impl.AnalyseDomains(), static_cast<long>(0x80004005));
  EXPECT_FALSE(impl.AllDomainsFromOutputBodyAreInInputBodies());
}

// The context receives what was set on the manager when it is created. Some flags are set and
// others left alone, so both carried and default values are seen.
TEST_F(KyrCellManifoldsManagerTest, AgentContext_TakesTheRunFlags) {
  MakeManager(LiveInput());
  KyrListPtrKyrLiveBody livification;
  livification.Append(KyrLiveBody::GetLiveBody(input_.BodyItf()));
  manager_->SetLivificationInputLiveBodyList(&livification);
  manager_->SetFullDomainMove();
  manager_->SetIsCalledByRedoFillet(true);
  // The list counts from 1; this is the live body of the fixture's input.
  manager_->SetOriginalBodyForKeepManifolds(livification[1]);
  // The address 0x80 is made up. It is only carried through and compared, never followed by the
  // test.
  manager_->SetDeclarativeOperatorsBridge(reinterpret_cast<KyrDeclarativeOperatorsBridge*>(0x80));
  // The context is handed to the caller, who deletes it through the unique_ptr.
  std::unique_ptr<KyrDMAgentContext> context(Impl()->CreateAgentContext());
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(context->GetIsFullDomainMove());
  // The last-run flag was not set, in contrast to the full domain move and the fillet call, so it
  // must arrive as false.
  EXPECT_FALSE(context->GetIsLastRun());
  EXPECT_TRUE(context->GetIsCalledByRedoFillet());
  EXPECT_FALSE(context->GetIsCalledByLiveOperator());
  EXPECT_FALSE(context->DuplicationMode());
  EXPECT_EQ(context->GetOriginalBodyForKeepManifolds(), livification[1]);
  EXPECT_EQ(context->GetLiveInfra(), nullptr);
  EXPECT_EQ(context->GetDeclarativeOperatorsBridge(),
            reinterpret_cast<KyrDeclarativeOperatorsBridge*>(0x80));
}

// The options of the live body that CreateLiveBodyWithDRepOptions makes, as (level, modeler,
// application, industry), or "none".
std::string OptionsText(KyrLiveBody* live) {
  // A dynamic_cast of null gives null, so a missing live body and one of another class both give
  // the first text.
  auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live);
  if (!impl) return "no live body";
  KyrDRepOptions* options = impl->GetDRepOptions();
  if (!options) return "none";
  // The order of the four numbers matches the arguments of KyrDRepOptions used below, so options
  // made with 5, 6, 7, 3 read "5 6 7 3".
  return std::to_string(options->GetOrxSoftWareLevel()) + " " +
         std::to_string(options->GetDeclarativeOriginModeler()) + " " +
         std::to_string(options->GetDeclarativeApplication()) + " " +
         std::to_string(options->GetDeclarativeContextIndustry());
}

// One way of making the output live: the options of the two copy inputs (none when the
// industry is below -1), a declarative context's industry (none below -1), and the options the
// output gets.
struct LiveBodyRow {
  const char* name;
  // The value -1 is an industry like the others here: the input does get options, with -1 in them.
  // Only lower values leave the options out.
  int firstIndustry;
  int secondIndustry;
  int contextIndustry;
  const char* expected;  // "fresh" for the manager's own values with the industry that follows
};
void PrintTo(const LiveBodyRow& row, std::ostream* os) { *os << row.name; }

class KyrCellManifoldsManagerLiveBodyTest : public KyrCellManifoldsManagerTest,
                                            public ::testing::WithParamInterface<LiveBodyRow> {};

// The output inherits the options of the first input when no context is given and the industries
// do not disagree. With a context, with differing industries or without inputs, the manager makes
// options from its own values.
TEST_P(KyrCellManifoldsManagerLiveBodyTest, Options) {
  const LiveBodyRow& row = GetParam();
  KyrTestBrep second(factory_);
  second.MakeClosedCube();
  KyrListPtrKyrBody inputs;
  int industries[2] = {row.firstIndustry, row.secondIndustry};
  KyrBody* bodies[2] = {input_.BodyItf(), second.BodyItf()};
  for (int k = 0; k < 2; ++k) {
    // Skipping before the append means the body is neither an input nor made live, whereas -2 goes
    // on and gives a live input without options.
    if (industries[k] == -9) continue;
    inputs.Append(bodies[k]);
    auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(bodies[k], nullptr));
    if (industries[k] >= -1) live->SetDRepOptions(new KyrDRepOptions(5, 6, 7, industries[k]));
  }
  MakeManager(inputs);
  // Application 1 and modeler 4 differ from the 7 and 6 of the inputs' options, so the text shows
  // whether options were inherited or made anew.
  manager_->SetDeclarativeApplication(1);
  Impl()->SetDeclarativeOriginModelerForDRepOptions(4);
  KyrDeclarativeContext* context = nullptr;
  if (row.contextIndustry >= -1) {
    context = new KyrDeclarativeContext(row.contextIndustry, 0.1, 0.1, 0.1);
    manager_->SetDeclarativeContext(context);
    // The manager took a reference of its own, so the test can return the one from the creation at
    // once.
    context->Release();
  }
  // The level comes from the configuration and is not written as a fixed number, so the
  // expectation follows the configuration. The cast to short brings it to the width that is
  // compared.
  const std::string level =
      std::to_string(static_cast<short>(configuration_.GetOrxLevel("DRepOption")));
  std::string expected = row.expected;
  // The word "fresh" has five letters, so substr(5) keeps the blank and the industry: "fresh 2"
  // becomes the level followed by " 4 1 2".
  if (expected.rfind("fresh", 0) == 0) expected = level + " 4 1" + expected.substr(5);
  // In "FirstWithoutOptions" the first input has none and the second has industry 0, yet the
  // output gets none. In "SecondWithoutOptions" the first input's 5 6 7 3 is taken. So it is the
  // first input that decides what is inherited.
  KyrLiveBody* live = Impl()->CreateLiveBodyWithDRepOptions();
  EXPECT_EQ(live, OutputLive());
  EXPECT_EQ(OptionsText(live), expected);
}

// Industry -2 gives a live input without options, -9 no input at all.
INSTANTIATE_TEST_SUITE_P(
    Inputs, KyrCellManifoldsManagerLiveBodyTest,
    ::testing::Values(LiveBodyRow{"NoInputs", -9, -9, -2, "fresh -1"},
                      LiveBodyRow{"ContextGivesItsIndustry", 3, 3, 2, "fresh 2"},
                      LiveBodyRow{"IndustriesDiffer", 1, 2, -2, "fresh -1"},
                      LiveBodyRow{"SameIndustryInherits", 3, 3, -2, "5 6 7 3"},
                      LiveBodyRow{"FirstWithoutOptions", -2, 0, -2, "none"},
                      LiveBodyRow{"SecondWithoutOptions", 3, -2, -2, "5 6 7 3"}),
    [](const ::testing::TestParamInfo<LiveBodyRow>& info) { return std::string(info.param.name); });

TEST_F(KyrCellManifoldsManagerTest, SetDRepOptions_ReplacesTheOptions) {
  MakeManager(KyrListPtrKyrBody());
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(output_.BodyItf(), nullptr);
  // A null live body is accepted, and the output's live body stays without options.
  Impl()->SetDRepOptions(nullptr);
  EXPECT_EQ(OptionsText(live), "none");
  manager_->SetDeclarativeApplication(9);
  Impl()->SetDRepOptions(live);
  const std::string level =
      std::to_string(static_cast<short>(configuration_.GetOrxLevel("DRepOption")));
  // The application is the 9 set above. The modeler is 0, its default, and the industry is -1
  // because no declarative context was given.
  EXPECT_EQ(OptionsText(live), level + " 0 9 -1");
}

// The chamfer recognizer takes no agent of its own priority beside it, whichever comes first;
// the driven chamfer recognizer, of the same priority, takes another driven one.
TEST_F(KyrCellManifoldsManagerTest, AddAgent_ChamferRecognizersOfOnePriority) {
  struct Row {
    const char* name;
    bool firstDriven;
    bool secondDriven;
    // Tells whether the second agent is accepted; the first one always is, as the list is empty.
    bool secondJoins;
  };
  // The mixed pair is tried in both orders because the refusal may come from the agent already in
  // the list or from the one being added.
  const Row rows[] = {{"driven, then chamfer", true, false, false},
                      {"chamfer, then driven", false, true, false},
                      {"driven, then driven", true, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(KyrListPtrKyrBody());
    auto make = [](bool driven) -> KyrDeclarativeManifoldAgent* {
      if (driven) return new KyrDrivenChamferRecognizer;
      return KyrCreateChamferRecognizer();
    };
    KyrDeclarativeManifoldAgent* first = make(row.firstDriven);
    KyrDeclarativeManifoldAgent* second = make(row.secondDriven);
    // The refusal rests on equal priorities. If they differed, both agents would simply be sorted
    // into the list and the rows would test nothing.
    ASSERT_EQ(first->GetPriorityWithConfig(&configuration_),
              second->GetPriorityWithConfig(&configuration_));
    ASSERT_EQ(Impl()->AddAgent(first), 0);
    const long answer = Impl()->AddAgent(second);
    EXPECT_EQ(answer == 0, row.secondJoins);
    // A refused agent was not taken over, so the pointer is still valid and the caller must
    // release it. After a success this would be a call through null.
    if (answer != 0) second->Release();
    KyrListPtrKyrDeclarativeManifoldAgent agents;
    manager_->GetDeclarativeManifoldAgents(agents);
    EXPECT_EQ(agents.Size(), row.secondJoins ? 2 : 1);
    // The next row builds a manager on the same output body, so the manager and the live body of
    // this row are dropped first.
    DropManagerAndOutputLive();
  }
}

}  // namespace
