// The infrastructure's output persistent bodies and modeler journal of output cells: the work is
// KyrPersistentOutputBodyMaker's, on a host that answers with this infrastructure's fields.

#include <memory>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListPtrOf.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTopJournalSpy.h"
#include "KyrTransfoManager.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFile.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoUtilTrace.h"

// Lets KyrPersistentOutputBodyMaker create persistent bodies and fill modeler journals while the
// state stays in the infrastructure. The forwarding methods build an OutputHost on the stack, give
// it to a temporary maker and return the maker's result; since the host works on the
// infrastructure's fields by reference, what the maker changes there outlasts the call. Input
// modes arrive const and are copied first, so the caller's list is left alone. Fast extraction and
// transformation do part of the work here: the first clones views and reports new cells to the
// journal of persistent cells, the second builds a modeler journal and then has a body made from
// it.
class KyrPersistentCellInfra::OutputHost : public KyrPersistentOutputHost {
 public:
  explicit OutputHost(KyrPersistentCellInfra& infra) : infra_(infra) {}

  // Hands out the field as it is, null included. The infrastructure's own getter of this name
  // returns a reference, so it could not tell the maker that there is no factory; the same holds
  // for the thread context below.
  KyrPersistentCellFactory* GetPersistentCellFactory() const override {
    return infra_.persistentCellFactory_;
  }
  const KyrAutoBaseThreadContext* GetThreadContext() const override {
    return infra_.threadContext_;
  }
  KyrPersistentCellsJournal* GetPersistentCellsJournal() const override {
    return infra_.persistentCellsJournal_;
  }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const override {
    return infra_.GetSoftwareConfiguration();
  }
  int GetNewPCellsLevel() const override { return infra_.newPCellsLevel_; }
  int GetExpectedCellsReportingMode() const override { return infra_.expectedCellsReportingMode_; }
  // Returned by non-const reference, like the user edge and vertex lists: what the maker appends
  // or removes lands directly in the infrastructure's list.
  KyrListPtrKyrPersistentBody& GetInputPersistentBodies() override {
    return infra_.inputPersistentBodies_;
  }
  KyrListPtrKyrPersistentEdge& GetUserPersistentEdges() override {
    return infra_.userPersistentEdges_;
  }
  KyrListPtrKyrPersistentVertex& GetUserPersistentVertices() override {
    return infra_.userPersistentVertices_;
  }
  bool GetHasUserPersistentEdges() const override { return infra_.hasUserPersistentEdges_ != 0; }
  void SetHasUserPersistentEdges(bool on) override { infra_.hasUserPersistentEdges_ = on; }
  bool GetHasUserPersistentVertices() const override {
    return infra_.hasUserPersistentVertices_ != 0;
  }
  void SetHasUserPersistentVertices(bool on) override { infra_.hasUserPersistentVertices_ = on; }
  KyrPersistentBody* GetPersistentBodyFromBody(const KyrBody* body) override {
    return infra_.GetPersistentBodyFromBody(body);
  }
  // The maker records only what it made (kind 3); any other kind goes to the same registry.
  void RecordPersistentBody(KyrPersistentBody* body, int kind) override {
    if (!body) return;
    // The kind is used as an index into kindTags_, so a value outside the known range is first
    // turned into BodyKind_Created. With BodyKind_Created at 3, a kind of 9 or of -1 is recorded
    // as 3.
    if (kind < BodyKind_Input || kind > BodyKind_Created) kind = BodyKind_Created;
    // The registry keeps the address of the tag inside kindTags_, not the number, so that array
    // must stay in place as long as entries point to it.
    infra_.persistentBodyKinds_.Insert(body, &infra_.kindTags_[kind]);
  }
  void GetCommonPersistentCells(const KyrListPtrKyrPersistentBody& containers,
                                KyrListPtrKyrPersistentCell& out) const override {
    // The infrastructure's method takes a non-const list, so the const one is copied rather than
    // cast.
    KyrListPtrKyrPersistentBody copy = containers;
    infra_.GetCommonPersistentCells(copy, out);
  }
  KyrOrxOutput* GetDebugFile() const override { return TFOFileGetOutput(&infra_, KyrtfoFileIn); }
  void CompleteMinimalValidJournal(const KyrListPtrKyrPersistentBody& inputs, KyrBody* body,
                                   KyrOrxJournalList& journal) override {
    KyrtfoJournalUtil::CompleteMinimalValidJournal(inputs, KyrListPtrKyrPersistentBody(), infra_,
                                                   body, journal);
  }
  // Narrows the infrastructure's long CreateManifolds to the five arguments the maker supplies;
  // the rest go in as null or false. `body` is a reference to the pointer, so the call can replace
  // the maker's body.
  long CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                       KyrtfoPersistentContext* context,
                       KyrListPtrKyrDeclarativeManifold* notUpToDate,
                       KyrListPtrKyrPersistentBody* inputs) override {
    return infra_.CreateManifolds(body, journal, context, notUpToDate, nullptr, inputs, nullptr,
                                  nullptr, false, false, nullptr, nullptr, nullptr, false, nullptr,
                                  false);
  }

 private:
  // Not owned. A host must not outlive its infrastructure, which holds here because hosts are
  // locals of the infrastructure's own methods.
  KyrPersistentCellInfra& infra_;
};

// `body` is a reference to the caller's pointer and is passed on as such, so after the call the
// caller may hold another body than the one it gave.
KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromOperatorResult(
    const KyrListPtrKyrPersistentBody& inputs, const KyrRawCollint& modes,
    KyrOrxJournalList* journal, KyrBody*& body, KyrOrxCellTracker* tracker, KyrTopJournalSpy* spy,
    bool useJournalInformation) {
  OutputHost host(*this);
  KyrRawCollint copyInputModes = modes;
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyFromOperatorResult(
      inputs, copyInputModes, journal, body, tracker, spy, useJournalInformation);
}

// Here the body pointer comes by value, so the caller's own pointer stays as it was, unlike in
// CreatePersistentBodyFromOperatorResult.
KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, const KyrRawCollint& modes,
    KyrOrxJournalList* journal, bool freeze, bool useJournalInformation, bool createDomainCells) {
  OutputHost host(*this);
  KyrRawCollint copyInputModes = modes;
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyFromJournal(
      body, inputs, copyInputModes, journal, freeze, useJournalInformation, createDomainCells);
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyWithNoInfo(KyrBody* body,
                                                                          unsigned char freeze) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyWithNoInfo(body, freeze);
}

int KyrPersistentCellInfra::FillOrxJournal(KyrPersistentBody* output, KyrOrxJournalList& journal,
                                           KyrListPtrKyrPersistentBody* inputs,
                                           const KyrRawCollint* keptInputs,
                                           unsigned char keepAllInputs) {
  OutputHost host(*this);
  // A null `keptInputs` stays null for the maker, so "no list given" remains distinct from "an
  // empty list". Otherwise the maker receives the address of this local copy, which is valid only
  // during the call.
  KyrRawCollint kept;
  if (keptInputs) kept = *keptInputs;
  return KyrPersistentOutputBodyMaker(host).FillOrxJournal(
      output, journal, inputs, keptInputs ? &kept : nullptr, keepAllInputs);
}

KyrCellHashTable* KyrPersistentCellInfra::GetExpectedCellsForReporting(KyrPersistentBody* body) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).GetExpectedCellsForReporting(body);
}

// Through the host the maker reaches userPersistentEdges_ and its flag.
// GetAllJournalPEdgesInContainer leaves out the edges found in that list, so the two must agree on
// what a user edge is.
KyrPersistentEdge* KyrPersistentCellInfra::CreateUserPersistentEdge(KyrPersistentBody* body,
                                                                    KyrEdge* edge) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).CreateUserPersistentEdge(body, edge);
}

KyrPersistentVertex* KyrPersistentCellInfra::CreateUserPersistentVertex(KyrPersistentBody* body,
                                                                        KyrVertex* vertex) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).CreateUserPersistentVertex(body, vertex);
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromEmptyJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyFromEmptyJournal(body, inputs);
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromEmptyJournal(
    KyrBody* body, KyrPersistentBody* input) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyFromEmptyJournal(body, input);
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyWithMinimalJournal(
    KyrBody* body, const KyrListPtrKyrPersistentBody& inputs) {
  OutputHost host(*this);
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyWithMinimalJournal(body, inputs);
}

// Same calling rules as CreatePersistentBodyFromOperatorResult: modes are copied and the body
// pointer may be replaced. CreatePersistentBodyFromTransfo takes this route when it reports
// creations.
KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromJournalReportingCreationOrders(
    const KyrListPtrKyrPersistentBody& inputs, const KyrRawCollint& modes,
    KyrOrxJournalList* journal, KyrBody*& body, unsigned char useJournalInformation) {
  OutputHost host(*this);
  KyrRawCollint copyInputModes = modes;
  return KyrPersistentOutputBodyMaker(host).CreatePersistentBodyFromJournalReportingCreationOrders(
      inputs, copyInputModes, journal, body, useJournalInformation);
}

// The persistent body of a body made by a fast extraction: the persistent cells (in blocks, one
// per input, `counts` long) clone their views from their inputs, the user persistent cells come
// along empty, and each new edge or vertex gets a new persistent cell created from the journal
// persistent cells of the cells of the geometry it comes from.
KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyForFastExtract(
    KyrBody* body, KyrListPtrKyrPersistentBody& inputs, KyrListPtrKyrPersistentCell& cells,
    KyrRawCollint& counts, KyrRawCollint&, KyrOrxHashTableWithAssoc* newCells,
    KyrListPtrKyrPersistentCell* userCells, KyrListPtrKyrCell* cellList) {
  KyrPersistentCellsJournal* journal = GetPersistentCellsJournal();
  // The parents of new cells are recorded in this journal, so its absence is an error. The check
  // comes before the body is made and applies even when `newCells` is null.
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrPersistentCellFactory& factory = GetPersistentCellFactory();
  // Sizes the body for the carried cells plus the new ones: 12 entries in `cells` and 3 in
  // `newCells` give 15. Null entries count too; user persistent cells do not.
  const int size = cells.Size() + (newCells ? newCells->Size() : 0);
  KyrPersistentBody* fast = factory.CreateFastPersistentBody(context, body, true, size);
  if (!fast) return nullptr;

  // `position` runs on across the blocks while `k` restarts in each. With counts {2, 3}, cells 1
  // and 2 are cloned from input 1 and cells 3 to 5 from input 2. A null cell is skipped but still
  // uses up its place, which keeps the later blocks aligned.
  int position = 1;
  for (int i = 1; i <= counts.Size(); ++i) {
    KyrPersistentBody* input = i <= inputs.Size() ? inputs[i] : nullptr;
    for (int k = 0; k < counts[i] && position <= cells.Size(); ++k, ++position) {
      KyrPersistentCell* p = cells[position];
      if (!p) continue;
      // A missing input is an error only once its block holds a real cell; a block of nulls or of
      // length 0 passes.
      if (!input) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      p->CloneView(*input, *fast, context);
    }
  }

  // User cells are carried only from NewPCellsLevel_3 on and only when both lists are given. Nulls
  // are filtered out, so the body receives a list without gaps.
  if (GetNewPCellsLevel() >= NewPCellsLevel_3 && userCells && cellList) {
    KyrListPtrKyrPersistentCell users;
    for (KyrPersistentCell* user : *userCells) {
      if (!user) continue;
      user->SetRepresentationInContainer(context, fast, nullptr, 2, nullptr, 1);
      users.Append(user);
    }
    fast->AddUserPersistentCells(users);
  }

  if (newCells) {
    OutputHost host(*this);
    KyrPersistentOutputBodyMaker maker(host);
    // The table is indexed from 0, whereas the lists above are indexed from 1.
    for (int i = 0; i < newCells->Size(); ++i) {
      auto* cell = static_cast<KyrCell*>(newCells->GetKey(i));
      auto* geometries = static_cast<KyrListPtrKyrGeometry*>(newCells->GetAssoc(i));
      KyrPersistentCell* created = nullptr;
      // A null cell gets dimension -1, which matches neither branch, so no persistent cell is made
      // for it; the same goes for a cell of dimension 2 or more.
      const int dimension = cell ? KyrPersistentCellTools::DimensionOf(cell) : -1;
      if (dimension == 1)
        created = fast->CreateNewPersistentEdge(context, static_cast<KyrEdge*>(cell));
      else if (dimension == 0)
        created = fast->CreateNewPersistentVertex(context, static_cast<KyrVertex*>(cell));
      KyrListPtrKyrPersistentCell parents;
      if (geometries) {
        KyrListPtrKyrCell sources;
        KyrGMTessformUtilities::GetCells(*geometries, sources);
        // Every source cell is looked up in every input, and a parent found twice is kept once.
        // Two sources and two inputs therefore give at most four parents. A new cell without
        // geometries is reported with an empty parent list.
        for (KyrCell* source : sources) {
          if (!source) continue;
          for (KyrPersistentBody* input : inputs) {
            if (!input) continue;
            KyrPersistentCell* parent =
                maker.GetTheJournalPersistentCellInContainer(*source, *input);
            if (parent && !parents.Locate(parent)) parents.Append(parent);
          }
        }
      }
      // The geometry lists hanging on the table are consumed here, so the caller must not use or
      // free the associated values of `newCells` afterwards.
      delete geometries;
      journal->ReportCreation(parents, created, nullptr);
    }
  }
  AddToCreatedPersistentBodiesList(fast);
  return fast;
}

// The persistent body of the image of `pb`'s body by `transformation`: every expected cell of
// `pb` goes to its image through a Creation item carrying `info` (when `info` is positive or
// creation is forced) or a Modification item, and the output persistent body follows that
// journal. `outJournal`, when given, receives a copy of it.
KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromTransfo(
    KyrPersistentBody* pb, const KyrMathTransformation& transformation, int info,
    KyrOrxJournalList*& outJournal, unsigned char forceCreation) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto* journal = new KyrOrxJournalList(configuration);
  // Owns the journal on every way out, including the early return; the raw pointer is only for
  // passing it to calls.
  std::unique_ptr<KyrOrxJournalList> owned(journal);
  KyrGeoFactory* factory = GetFactory();
  // Leaves before `outJournal` is touched, so without a factory the caller gets neither a body nor
  // journal items.
  if (!factory) return nullptr;
  KyrTransfoManager manager(transformation, factory, 10, configuration);
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrBody* body = pb ? pb->GetBody(context) : nullptr;
  // With info 5 the items are creations carrying 5; with info 0 they are modifications, unless
  // creation is forced, in which case they are creations and 0 is still passed on as their number.
  const bool creation = info > 0 || forceCreation;
  KyrBody* image = nullptr;
  if (body) {
    // The body must be added before Run, and images can be read only after it.
    manager.Add(static_cast<KyrIOrxObject*>(body));
    TFOTraceBeforeRun("TransfoManager");
    manager.Run();
    TFOTraceAfterRun("TransfoManager", 1);
    KyrListPtrKyrCell expected;
    pb->GetExpectedCellsForReporting(context, expected);
    for (KyrCell* cell : expected) {
      if (!cell) continue;
      KyrIOrxObject* cellImage = manager.ReadImage(static_cast<KyrIOrxObject*>(cell));
      KyrListPtrKyrIOrxObject firsts;
      firsts.Append(cell);
      KyrListPtrKyrIOrxObject lasts;
      // A cell without an image still gets its item, with nothing on the last side, so the journal
      // mentions each non-null expected cell.
      if (cellImage) lasts.Append(cellImage);
      journal->Report(creation ? 21 : 23, firsts, lasts);
    }
    if (creation) {
      KyrOrxJournalList* numbered = journal;
      KyrtfoJournalUtil::AddInfoToCreationItem(numbered, info);
    }
    journal->Tass();
    image = dynamic_cast<KyrBody*>(manager.ReadImage(static_cast<KyrIOrxObject*>(body)));
  }
  KyrPersistentBody* result = nullptr;
  if (image) {
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(pb);
    KyrRawCollint modes;
    // One mode for the single input, matching the items just written: 0 for creation, 1 for
    // modification.
    modes.Append(creation ? 0 : 1);
    if (creation) {
      result =
          CreatePersistentBodyFromJournalReportingCreationOrders(inputs, modes, journal, image, 0);
    } else {
      OutputHost host(*this);
      KyrTopJournalSpy spy(configuration);
      result = KyrPersistentOutputBodyMaker(host).CreatePersistentBodyFromJournal(
          image, inputs, modes, journal, spy, 1, 0, 1);
    }
  }
  // The caller gets a duplicate because the local journal is deleted on return. This also happens
  // when `pb` is null or has no body: the result is then null and the duplicated journal has no
  // items.
  if (outJournal) outJournal->InsertJournal(journal->Duplicate());
  if (result) AddToCreatedPersistentBodiesList(result);
  return result;
}
