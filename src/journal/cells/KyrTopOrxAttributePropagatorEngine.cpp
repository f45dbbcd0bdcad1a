/*
 * Sets up and tears down the propagation engine and provides its topology helpers, environment
 * switches and dumps. One factory takes bodies, journals and a configuration; the other takes an
 * operator and leaves the lists to the setters. Bodies are held by reference count: the two body
 * setters add references and ReleaseBodies, called by those setters, Init and the destructor,
 * gives them back. Journals and the operator are plain pointers, while the tracker is deleted by
 * the engine. CleaningDataMembers drops the working tables and leaves the inputs, outputs and
 * options alone.
 */
#include "KyrTopOrxAttributePropagatorEngine.h"

#include <cstdlib>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrTopImprintAttributeServices.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopOperator.h"
#include "KyrVqTopology.h"
#include "KyrVq_NOrx.h"
#include "KyrOrxCellTrackerImp.h"

namespace Cells = KyrTopOrxAttributeCells;

namespace {
// The input list deduplicated in place, null entries dropped.
void Deduplicate(KyrListPtrKyrBody& bodies) {
  KyrListPtrKyrBody kept;
  // First occurrences keep their order: A, null, B, A becomes A, B.
  for (KyrBody* body : bodies)
    if (body && !kept.Locate(body)) kept.Append(body);
  bodies = kept;
}

int ReadIntegerSwitch(const char* name) {
  const char* value = KyrGetEnv(name);
  // Text that does not start with a number reads as 0, the same as an unset variable.
  return value ? std::atoi(value) : 0;
}

// Read at library load; the accessors latch the value on their first call.
const int kPropagationPCSAtLoad = ReadIntegerSwitch("KyrTopOrxAttributePropagationPCS");
const int kForceNoCellTrackerAtLoad = ReadIntegerSwitch("KyrTopForceNoCellTracker");
}  // namespace

KyrTopOrxAttributePropagatorEngine::KyrTopOrxAttributePropagatorEngine() = default;

KyrTopOrxAttributePropagatorEngine*
KyrTopOrxAttributePropagatorEngine::CreateKyrTopOrxAttributePropagatorEngine(
    KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& inputBodies,
    KyrListPtrKyrBody& outputBodies, KyrListPtrKyrOrxJournal& journals, int labels) {
  // Checked before anything is allocated or deduplicated, so a refused call leaves the caller's
  // lists unchanged.
  if (!configuration) {
    KyrOrxnull();
    return nullptr;
  }
  auto* engine = new KyrTopOrxAttributePropagatorEngine();
  engine->configuration_ = configuration;
  configuration->AddRef();
  engine->useTassedJournal_ = 1;
  Deduplicate(inputBodies);
  engine->SetInputBodies(inputBodies);
  engine->SetOutputBodies(outputBodies);
  KyrListPtrKyrOrxJournal kept;
  for (KyrOrxJournal* journal : journals)
    if (journal) kept.Append(journal);
  engine->SetListOfOrxJounal(kept);
  engine->labelMask_ = labels;
  return engine;
}

KyrTopOrxAttributePropagatorEngine*
KyrTopOrxAttributePropagatorEngine::CreateKyrTopOrxAttributePropagatorEngine(KyrTopOperator* op,
                                                                             int labels) {
  auto* engine = new KyrTopOrxAttributePropagatorEngine();
  engine->operator_ = op;
  engine->labelMask_ = labels;
  return engine;
}

KyrTopOrxAttributePropagatorEngine::~KyrTopOrxAttributePropagatorEngine() {
  CleaningDataMembers();
  ReleaseBodies(inputs_);
  ReleaseBodies(outputs_);
  journals_.RemoveAll();
  delete tracker_;
  tracker_ = nullptr;
  // Null for an engine built on an operator, and after Init.
  if (configuration_) configuration_->Release();
}

void KyrTopOrxAttributePropagatorEngine::ReleaseBodies(KyrListPtrKyrBody& bodies) {
  for (KyrBody* body : bodies)
    if (body) body->Release();
  bodies.RemoveAll();
}

void KyrTopOrxAttributePropagatorEngine::SetInputBodies(const KyrListPtrKyrBody& bodies) {
  // The new references are taken before the old ones are released, so a body in both lists cannot
  // lose its last reference in between. The separate list also allows `bodies` to be the held list
  // itself, which ReleaseBodies empties. A body given twice is held and released twice.
  KyrListPtrKyrBody taken;
  for (KyrBody* body : bodies)
    if (body) {
      body->AddRef();
      taken.Append(body);
    }
  ReleaseBodies(inputs_);
  inputs_ = taken;
}

void KyrTopOrxAttributePropagatorEngine::SetOutputBodies(const KyrListPtrKyrBody& bodies) {
  KyrListPtrKyrBody taken;
  for (KyrBody* body : bodies)
    if (body) {
      body->AddRef();
      taken.Append(body);
    }
  ReleaseBodies(outputs_);
  outputs_ = taken;
}

void KyrTopOrxAttributePropagatorEngine::SetListOfOrxJounal(
    const KyrListPtrKyrOrxJournal& journals) {
  journals_ = journals;
}

void KyrTopOrxAttributePropagatorEngine::SetOrxAttributeFlagsToManage(int labels) {
  labelMask_ = labels;
  labels_.RemoveAll();
}

void KyrTopOrxAttributePropagatorEngine::SetKeepCurrentCellTracker(unsigned char on) {
  if (on && runCounter_ == 0) runCounter_ = 1;
}

void KyrTopOrxAttributePropagatorEngine::SetCheckIfCellIsSmartInOutputBody(KyrBody* body,
                                                                           unsigned char on) {
  if (!body) return;
  // Held without a reference, so the caller must keep this body alive while the engine may use it.
  smartBody_ = body;
  checkSmartCells_ = on;
}

void KyrTopOrxAttributePropagatorEngine::Init() {
  const unsigned char tassed = useTassedJournal_;
  CleaningDataMembers();
  ReleaseBodies(inputs_);
  ReleaseBodies(outputs_);
  journals_.RemoveAll();
  dimensions_.clear();
  delete tracker_;
  tracker_ = nullptr;
  if (configuration_) configuration_->Release();
  // Cleared after the release so that the destructor does not release it a second time.
  configuration_ = nullptr;
  operator_ = nullptr;
  runCounter_ = 0;
  labelMask_ = 0;
  labels_.RemoveAll();
  // From here on the option values repeat the member initialisers in the header; a default changed
  // there must be changed here too.
  ambiguityByGeometry_ = 0;
  correctImprintJournal_ = 0;
  inputsInCopyMode_ = 1;
  propagateImprintOnFaces_ = 0;
  activateImprintJournaling_ = 1;
  checkImprintOnVertex_ = 0;
  filterSeamCases_ = 0;
  propagateFromVertexToEdge_ = 0;
  checkSmartCells_ = 0;
  smartBody_ = nullptr;
  forceTracking_ = 0;
  useTassedJournal_ = tassed;
}

int KyrTopOrxAttributePropagatorEngine::GetHandledOrxAttributes(KyrGeoFactory* factory) {
  if (!factory) return 0;
  // Starts with every label bit and clears those not handled: with neither older imprints nor
  // active seams, 273 - 16 - 1 leaves 256.
  int labels = KyrTopOrxAttributeLabel_All;
  if (!KyrTopImprintAttributeServices::HasOldImprintAttribute(factory))
    labels &= ~KyrTopOrxAttributeLabel_OldImprint;
  if (!KyrTopHiddenSeamCellQuery::IsActive(factory)) labels &= ~KyrTopOrxAttributeLabel_HiddenSeam;
  if (!KyrTopImprintCellServices::HasImprintAttribut(factory))
    labels &= ~KyrTopOrxAttributeLabel_Imprint;
  return labels;
}

bool KyrTopOrxAttributePropagatorEngine::IsActive(KyrGeoFactory* factory,
                                                  KyrGeoFactory* otherFactory) {
  if (!otherFactory) return false;
  // `factory` is consulted for the 256 imprint alone and may be null; seams or older imprints
  // found only there do not make the answer true.
  return KyrTopHiddenSeamCellQuery::IsActive(otherFactory) ||
         KyrTopImprintAttributeServices::IsActive(otherFactory) ||
         KyrTopImprintCellServices::HasImprintAttribut(otherFactory) ||
         (factory && KyrTopImprintCellServices::HasImprintAttribut(factory));
}

int KyrTopOrxAttributePropagatorEngine::IsAttributePropagationPCSActivated() {
  static const int value = kPropagationPCSAtLoad;
  return value;
}

int KyrTopOrxAttributePropagatorEngine::IsForceNoCellTracker() {
  static const int value = kForceNoCellTrackerAtLoad;
  return value;
}

int KyrTopOrxAttributePropagatorEngine::GetDimBody(KyrBody* body) {
  if (!body) {
    KyrOrxnull();
    return -1;
  }
  for (const auto& [known, dimension] : dimensions_)
    if (known == body) return dimension;
  int dimension = 0;
  const int count = body->GetNbDomains();
  // Stops at 3, which is enough for the result: domains of dimension 1, 3 and 2 give 3 without
  // reading the last. A domain with no topology behind it counts for nothing.
  for (int i = 1; i <= count && dimension < 3; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrOrxObject* impl = domain ? domain->GetBoundImplementation() : nullptr;
    auto* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
    if (topology && topology->GetDimension() > dimension) dimension = topology->GetDimension();
  }
  dimensions_.emplace_back(body, dimension);
  return dimension;
}

long KyrTopOrxAttributePropagatorEngine::GetCommonVertices(KyrCell* cell1, KyrCell* cell2,
                                                           KyrListPtrKyrCell& vertices) {
  if (Cells::Dim(cell1) != 1 || Cells::Dim(cell2) != 1) return kFailure;
  KyrListPtrKyrCell first;
  KyrListPtrKyrCell second;
  Cells::LowerCells(cell1, first);
  Cells::LowerCells(cell2, second);
  // `vertices` is added to, not emptied. The second test keeps a vertex from being listed twice,
  // as when an earlier call has already put it there.
  for (KyrCell* vertex : first)
    if (second.Locate(vertex) && !vertices.Locate(vertex)) vertices.Append(vertex);
  return 0;
}

long KyrTopOrxAttributePropagatorEngine::GetCommonEdgesOfFaces(const KyrListPtrKyrCell& faces,
                                                               KyrListPtrKyrCell& edges) {
  if (faces.Size() == 0) return kFailure;
  for (KyrCell* face : faces)
    if (!face) return kFailure;
  if (faces.Size() == 1) return 0;
  KyrListPtrKyrCell common;
  Cells::LowerCells(faces[1], common);
  for (int i = 2; i <= faces.Size(); ++i) {
    KyrListPtrKyrCell boundary;
    Cells::LowerCells(faces[i], boundary);
    // `k` advances only when an edge is kept, because a removal moves the next edge into its
    // place: with a, b, c in `common` and a, c in `boundary`, b is removed at 2 and c is then
    // tested at 2.
    for (int k = 1; k <= common.Size();) {
      if (boundary.Locate(common[k]))
        ++k;
      else
        common.RemovePosition(k);
    }
    if (common.Size() == 0) return 0;
  }
  // Written only once the intersection is complete; the earlier returns leave `edges` as it came.
  edges.Append(common);
  return 0;
}

void KyrTopOrxAttributePropagatorEngine::InsertHashTable(KyrCellHashTable* target,
                                                         KyrCellHashTable* source) {
  if (!target || !source) return;
  for (int i = 0; i < source->Size(); ++i) target->Insert(source->Get(i));
}

long KyrTopOrxAttributePropagatorEngine::GetIncidCells() { return kFailure; }

void KyrTopOrxAttributePropagatorEngine::SaveModel(const char* name) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrTopOrxAttributePropagatorEngine");
  if (!dump) return;
  KyrListPtrKyrIOrxObject objects;
  for (KyrBody* body : outputs_) objects.Append(body);
  for (KyrBody* body : inputs_) objects.Append(body);
  const std::string stem = std::string("KyrTopOrxAttributePropagatorEngine_") + (name ? name : "");
  dump->SaveObjects(objects, stem.c_str());
}

void KyrTopOrxAttributePropagatorEngine::CleaningDataMembers() {
  // Only the pointers go; the tables they point to are not deleted here.
  storedCells_.clear();
  // Must precede the reset, which destroys the table that DeleteAll works on.
  if (ancestorStates_) ancestorStates_->DeleteAll();
  ancestorStates_.reset();
  ancestorBounding_.clear();
}

void KyrTopOrxAttributePropagatorEngine::Dump(KyrOrxOutput& out, const char* title) {
  out << " ** Dump Attributes of Input Bodies ** "
      << "\n";
  for (KyrBody* body : inputs_) Dump(out, body);
  out << " ** Dump Attributes of Output Body ( " << (title ? title : "") << " ) ** "
      << "\n";
  for (KyrBody* body : outputs_) Dump(out, body);
  for (KyrOrxJournal* journal : journals_) {
    out << "-------------------------------"
        << "\n";
    // SetListOfOrxJounal takes the list unfiltered, so an entry can be null; its separators are
    // written all the same.
    if (journal) journal->Dump(out);
    out << "-------------------------------"
        << "\n";
    KyrTopImprintCellServices::DumpImprintJournal(journal ? journal->CastToReportList() : nullptr,
                                                  out, 0);
    out << "-------------------------------"
        << "\n";
  }
}

void KyrTopOrxAttributePropagatorEngine::Dump(KyrOrxOutput& out, KyrBody* body) {
  if (!body) return;
  out << "Body : ";
  Cells::WriteName(out, body);
  out << "\n\n";
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  KyrRawCollint labels;
  // Taken from the mask because `labels_` may be empty at this point, as after
  // SetOrxAttributeFlagsToManage. With mask 256 alone the body's name is followed by no cell
  // output, since the manager's Dump writes nothing for that label.
  KyrTopOrxAttributeLabelTable::LabelsOfMask(labelMask_, labels);
  for (KyrCell* cell : cells) KyrTopOrxAttributeManager::Dump(out, labels, cell, body);
}
