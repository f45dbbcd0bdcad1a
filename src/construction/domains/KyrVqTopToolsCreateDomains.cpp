// The create-domains tool: the choice between the partition builder, the older builder and the
// generic run of the extension, and what each receives and hands back.

#include "KyrVqTopToolsCreateDomains.h"

#include "CreateDomainsFromOrientablePartition.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtTopToolsCreateDomains.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCreateDomainsFromCells.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqStartUpSwitches.h"
#include "KyrVqSwitch.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqTopToolsCreateDomainsTraces.h"
#include "KyrWeekVersioning.h"

// Builds domains from a list of oriented cells by choosing one of several builders and gathering
// their results in one place. SetInputs stores the request, and RunOperator makes a missing body
// if it may, then branches on the kind of input. Exact input goes to the partition builder or the
// older one, unless a setting diverts it to the generic run that also serves polyhedral input. The
// builders leave their domains in domains_, which is also appended to the caller's list when one
// was given. GetDomains and GetOrientations answer only once runStatus_ is 0.
KYR_DEFINE_POOL(KyrVqTopToolsCreateDomains, kyrorxPoolTEMP, 16)

const KyrString KyrVqTopToolsCreateDomains::_OperatorId(kOperatorId);

namespace {

// Negative where long has 32 bits but positive where it has 64, so callers should compare the
// answer with 0 and not test its sign.
constexpr long kFailure = static_cast<long>(0x80004005u);
constexpr short kLocationIn3D = 3;
// Stands for a cell whose orientation the caller did not give; RunLegacy pads with it.
constexpr int kFree = 2;
constexpr const char* kLevelName = "Orx_Versionning_KyrCreateTopCreateDomains";

// The platform's week switch "TopToolsCreateDom_CreateBody" (week 14, open by default): a tool
// without body makes one.
bool CreateBodyWhenMissing() { return GetWeekVersioning("TopToolsCreateDom_CreateBody", 14, true); }

// The debug switch that sends every exact run to the generic run, read when the library is
// loaded (0 without debugging).
int ForceGenericRun() {
  return KyrVqStartUpSwitches::Integer("KyrTopToolsCreateDomains_ForceGenericRun");
}

// "KyrVqForceInactivate": set to anything, the input body is forced inactive. Read once.
bool ForceInactivateFromEnvironment() {
  static KyrReadOnce<bool> setOnce;
  const bool set = setOnce.Get([&] { return KyrVqSwitch::PlainFlag("KyrVqForceInactivate") != 0; });
  return set;
}

}  // namespace

KyrVqTopToolsCreateDomains::KyrVqTopToolsCreateDomains(KyrGeoFactory* factory,
                                                       const KyrTopData& data)
    : KyrTopToolsCreateDomains(factory, data) {}

KyrVqTopToolsCreateDomains::KyrVqTopToolsCreateDomains(KyrGeoFactory* factory)
    : KyrTopToolsCreateDomains(factory, static_cast<KyrOrxJournalList*>(nullptr)) {
  // The journal form of the base gives the operator a default configuration: a tool made
  // without configuration keeps none, so that no version level is read.
  if (KyrExtTopOperator* ext = GetTopExtensible(false))
    ext->GetTopData().SetSoftwareConfiguration(nullptr);
}

KyrVqTopToolsCreateDomains::~KyrVqTopToolsCreateDomains() = default;

// The caller's domain list is kept as a pointer and filled during the run, so it must live until
// then. The flags are reduced to 0 or 1 because later tests compare with exactly 1: an addDomain
// of 5 would otherwise fail `_AddDomain == 1`.
void KyrVqTopToolsCreateDomains::SetInputs(KyrBody* body, const KyrListPtrKyrCell& cells,
                                           const KyrRawCollint& orientations,
                                           KyrListPtrKyrDomain* callerDomains,
                                           unsigned char addDomain, unsigned char dedicated,
                                           KyrCell* referenceCell) {
  body_ = body;
  cells_ = cells;
  orientations_ = orientations;
  callerDomains_ = callerDomains;
  _AddDomain = addDomain ? 1 : 0;
  dedicated_ = dedicated ? 1 : 0;
  referenceCell_ = referenceCell;
}

// Answers the meta class of the base, so a type query sees the tool as a plain
// KyrTopToolsCreateDomains.
const KyrOrxVirtualMetaClass* KyrVqTopToolsCreateDomains::GetMetaClass() const {
  return KyrTopToolsCreateDomains::StaticMetaClass();
}

// Adds the body, if one is set, and each cell in copy mode before the base class does its own
// part. Lists count from 1.
void KyrVqTopToolsCreateDomains::RequireDefinitionOfInputAndOutputObjects() {
  if (body_) AddInputBody(body_, KyrTopCheckJournalType_CopyMode);
  for (int i = 1; i <= cells_.Size(); ++i)
    AddInputObject(cells_[i], KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

int KyrVqTopToolsCreateDomains::RunOperator() {
  // The first cell decides the type of the new body, so an empty list must be ruled out before
  // cells_[1] is read.
  if (!body_ && cells_.Size() > 0 && GetFactory() && CreateBodyWhenMissing()) {
    // A null answer leaves the body unset (the creation made its null report).
    body_ = KyrTopTools::CreateBodyWithTheSameTypeOf(cells_[1], GetFactory(), 1);
  }
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    runStatus_ = 1;
    return runStatus_;
  }
  ext->SetModeFlag(KyrExtGeoOperator::kFlagDeclareInputs, true);
  // Starts as a failure: an input type that is neither exact nor polyhedral keeps 1, and the
  // getters then answer kFailure.
  int status = 1;
  switch (ext->GetInputsDefinitionType()) {
    case KyrTopInputDefinitionType_Exact:
      status = RunExactOperator();
      break;
    case KyrTopInputDefinitionType_Polyhedral:
      status = RunPolyOperator();
      break;
    default:
      break;
  }
  // Reached only when the chosen run returns. A run that throws leaves runStatus_ at its earlier
  // value.
  runStatus_ = status;
  return status;
}

void KyrVqTopToolsCreateDomains::PrepareBody() {
  if (!body_) return;
  // The two requests exclude each other and the inverse cache wins: with it requested, neither the
  // inactivation request nor the environment switch is looked at. An already active body is left
  // as it is.
  if (inverseCacheRequest_) {
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(body_);
    if (body && !body->IsActive()) body->EnsureInverseCache(body, "TopToolsCreateDomains", 0);
  } else if (forceInactivateRequest_ || ForceInactivateFromEnvironment()) {
    KyrVqForceInactive(body_);
  }
}

int KyrVqTopToolsCreateDomains::RunExactOperator() {
  // This return comes before the results are reset and the body prepared, so a diverted run gets
  // neither of these steps.
  if (_AuthorizeAnyOrientation || ForceGenericRun() != 0) return RunPolyOperator();
  orientationError_ = 0;
  domains_.RemoveAll();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Any one of the three conditions is enough. A tool without configuration has no level to
  // compare, so with dedicated_ 0 and the traces inactive it takes the older builder.
  const bool partition = dedicated_ == 1 ||
                         (configuration && configuration->GetOrxLevel(kLevelName) >=
                                               KyrOrxVersionLevel_KyrCreateTopCreateDomains) ||
                         KyrVqTopToolsCreateDomainsTraces::IsBuildBodyActive();
  PrepareBody();
  if (partition)
    RunPartition();
  else
    RunLegacy();
  // The caller's list is filled before the orientation error is raised, so the domains reach it
  // even when this method then throws.
  if (callerDomains_) callerDomains_->Append(domains_);
  if (orientationError_)
    KyrVqThrowModelError(static_cast<int>(KyrVqModelErrorAssertion), kSourceName, __LINE__);
  return 0;
}

// One cell is placed by the tool itself, in a domain of the cell's kind that the body always
// receives; more cells go to the partition builder.
void KyrVqTopToolsCreateDomains::RunPartition() {
  const int count = cells_.Size();
  // Fewer orientations than cells are accepted, more are an error. The check precedes the empty
  // case, so one orientation without a cell throws too.
  if (orientations_.Size() > count) KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
  if (count == 0) return;
  if (!body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (count == 1) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells_[1]);
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrDomain* domain = body_->CreateDomain(cell->GetDimension(), 3, kLocationIn3D);
    KyrVqDomain* vqDomain = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    if (!vqDomain) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    // Only an explicit -1 reverses the cell. A missing orientation, 1 and the free value 2 all
    // give 1.
    const short orientation = orientations_.Size() >= 1 && orientations_[1] == -1 ? -1 : 1;
    vqDomain->AddCell(cells_[1], orientation);
    body_->AddDomain(domain, kLocationIn3D);
    domains_.Append(domain);
    return;
  }
  KyrListPtrKyrDomain built;
  KyrRawCollint orientations = orientations_;
  int error = 0;
  try {
    CreateDomainsFromOrientablePartition(body_, cells_, orientations, built, error,
                                         _MakeClosedShellAsIsolatedLump != 0);
  } catch (...) {
    built.RemoveAll();
    throw;
  }
  // Any error code becomes 1 here and is raised by RunExactOperator, after the domains have been
  // handed over.
  orientationError_ = error != 0 ? 1 : 0;
  // With several cells the body receives the domains only on request, while domains_ gets them in
  // either case.
  if (_AddDomain == 1)
    for (int i = 1; i <= built.Size(); ++i) body_->AddDomain(built[i], kLocationIn3D);
  domains_.Append(built);
}

// The older builder is given one orientation per cell: four cells with 1, -1 become 1, -1, 2, 2.
// It writes straight into domains_.
void KyrVqTopToolsCreateDomains::RunLegacy() {
  KyrRawCollint padded = orientations_;
  while (padded.Size() < cells_.Size()) padded.Append(kFree);
  try {
    KyrTopCreateDomainsFromCells(body_, cells_, padded, &domains_);
  } catch (...) {
    padded.RemoveAll();
    throw;
  }
}

// Serves polyhedral input and diverted exact runs. All settings are passed to the extension before
// RunGrouping, and results are read back only when that answers 0.
int KyrVqTopToolsCreateDomains::RunPolyOperator() {
  auto* ext = dynamic_cast<KyrExtTopToolsCreateDomains*>(GetTopExtensible(false));
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  ext->SetBody(body_);
  ext->SetInputs(cells_, orientations_);
  ext->SetReferenceCell(referenceCell_);
  ext->SetAddDomainsToBody(_AddDomain != 0);
  ext->SetCreateLumps(_MakeClosedShellAsIsolatedLump != 0);
  const int status = ext->RunGrouping();
  if (status == 0) {
    KyrListPtrKyrDomain built;
    if (ext->GetDomains(built) == 0) {
      // Replaces the domains of an earlier run, whereas the caller's list is appended to.
      domains_ = built;
      if (callerDomains_) callerDomains_->Append(built);
    }
    if (ext->GetOrientations(computedOrientations_) == 1) {
      orientationError_ = 0;
      // The orientations count as changed when the caller left some out: three cells with one
      // orientation give 1, three with three give 0.
      orientationsChanged_ = orientations_.Size() < cells_.Size() ? 1 : 0;
    } else {
      // The error is only recorded on this path; the throw in RunExactOperator is not reached from
      // here.
      orientationError_ = 1;
      orientationsChanged_ = 1;
    }
  }
  return status;
}

// Appends without clearing, so asking twice with the same list gives each domain twice.
long KyrVqTopToolsCreateDomains::GetDomains(KyrListPtrKyrDomain& domains) {
  if (runStatus_ != 0) return kFailure;
  domains.Append(domains_);
  return 0;
}

// Appends the orientations obtained from the extension in RunPolyOperator. `changed` may be null
// when the caller does not need it, and on failure neither argument is written.
long KyrVqTopToolsCreateDomains::GetOrientations(KyrRawCollint& orientations,
                                                 unsigned char* changed) {
  if (runStatus_ != 0) return kFailure;
  for (int i = 1; i <= computedOrientations_.Size(); ++i)
    orientations.Append(computedOrientations_[i]);
  if (changed) *changed = orientationsChanged_;
  return 0;
}
