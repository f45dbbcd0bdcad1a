/*
 * Puts each pattern found in a live body through the model check and a chain of rules, then
 * removes the groups of the patterns that broke one. Findings travel in two ways: a warning queues
 * the pattern's group and does not by itself stop the rules, while a non-zero code ends the checks
 * of that pattern and is added to the answer of Run. Removal waits until the patterns have been
 * checked, since it changes the body they are read from. The setters steer the checks, so they
 * have to be called before Run.
 */
#include "KyrGMLivePatternChecker.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "KyrBoneFillet.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrGMLivePatternChecker, kyrorxPoolTEMP, 8)

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr double kTwoPi = 6.28318530717958647692;
// The face-editing project that switches the collision and volume-support rules on.
constexpr int kPatternRulesProject = 55;

// The caller passes its own line, so the error names the failing test and not this helper. Because
// it never returns, callers can use a pointer straight after testing it.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Gates Rule 2 and the reporting half of Rule 3; while it is off, neither of them gives a warning
// or a code.
bool PatternRulesOn() {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kPatternRulesProject));
}

KyrCellManifoldGroup* NetworkGroupOf(KyrCellManifoldPatternNavigator* navigator) {
  KyrCellManifoldGroup* group = nullptr;
  navigator->GetNetworkGroup(group);
  return group;
}

// The cells of dimension `dimension` of `manifolds` (their own cells of that dimension).
KyrListPtrKyrCell CellsOf(const KyrListPtrKyrCellManifold& manifolds, short dimension) {
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCell own;
    manifold->GetCells(own);
    for (KyrCell* cell : own) {
      KyrVqTopology* vq = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
      // Locate answers a rank counted from 1, and 0 for an absent cell, so a cell shared by two
      // manifolds is listed once.
      if (vq && vq->GetDimension() == dimension && cells.Locate(cell) == 0) cells.Append(cell);
    }
  }
  return cells;
}

// The body of a reference live body made for a rule is left in its factory: it holds the
// reference's own domains, which the patterned body holds too, and taking it out of the factory
// would take them away from that body.
void RemoveReferenceBody(KyrLiveBody*) {}
}  // namespace

KyrGMLivePatternChecker::KyrGMLivePatternChecker(KyrLiveBody* liveBody,
                                                 KyrSoftwareConfiguration* configuration)
    : liveBody_(liveBody), configuration_(configuration) {}

// Starts with null pointers and an empty warning list, so the assignment finds nothing to release.
KyrGMLivePatternChecker::KyrGMLivePatternChecker(const KyrGMLivePatternChecker& other)
    : liveBody_(nullptr), configuration_(nullptr) {
  *this = other;
}

KyrGMLivePatternChecker& KyrGMLivePatternChecker::operator=(const KyrGMLivePatternChecker& other) {
  // Without this test a self-assignment would empty the warning list before copying from it.
  if (this == &other) return *this;
  ReleaseWarnings();
  liveBody_ = other.liveBody_;
  lastRun_ = other.lastRun_;
  calledByLiveOperator_ = other.calledByLiveOperator_;
  noThrow_ = other.noThrow_;
  for (KyrOrxDiagnosis* diagnosis : other.warnings_) {
    // Each checker holds its own reference to a diagnosis, which ReleaseWarnings gives back;
    // without the AddRef two checkers would release the same one. Null entries are copied as null.
    if (diagnosis) diagnosis->AddRef();
    warnings_.Append(diagnosis);
  }
  // From here on the pointers are shared, not duplicated: the queued groups, infrastructure,
  // operator and configuration belong to neither checker.
  toDelete_ = other.toDelete_;
  infrastructure_ = other.infrastructure_;
  operator_ = other.operator_;
  configuration_ = other.configuration_;
  return *this;
}

KyrGMLivePatternChecker::~KyrGMLivePatternChecker() {
  ReleaseWarnings();
  liveBody_ = nullptr;
  infrastructure_ = nullptr;
  operator_ = nullptr;
  configuration_ = nullptr;
}

// Emptying the list after the releases makes a second call harmless; Run, the assignment and the
// destructor all come through here.
void KyrGMLivePatternChecker::ReleaseWarnings() {
  for (KyrOrxDiagnosis* diagnosis : warnings_)
    if (diagnosis) diagnosis->Release();
  warnings_.RemoveAll();
}

void KyrGMLivePatternChecker::SetWarningReport(KyrPersistentCellInfra* infrastructure,
                                               KyrExtTopOperator* op) {
  infrastructure_ = infrastructure;
  operator_ = op;
  if (!configuration_ && infrastructure_)
    configuration_ = infrastructure_->GetSoftwareConfiguration();
}

// ---- The run.

int KyrGMLivePatternChecker::Run() {
  if (!liveBody_) Invalid(__LINE__);
  ReleaseWarnings();
  int total = 0;
  {
    // The enclosing block ends the navigator's life before the removals below change the groups it
    // gives access to.
    KyrDRepNavigator drep(KyrTopData(), liveBody_);
    KyrListPtrKyrCellManifoldPatternNavigator navigators;
    drep.GetCellManifoldPatternNavigators(navigators);
    for (KyrCellManifoldPatternNavigator* navigator : navigators) total += CheckPattern(navigator);
  }
  if (toDelete_.Size() == 0) return total;
  // Every warning appends the group again, so one pattern can be queued several times; on the last
  // run a pattern with a single instance fails both count tests of Rule 1. Without this step the
  // same group would be removed twice.
  toDelete_.RemoveDuplicates();
  // The queued groups stay in the live body here. For example, a pattern that answered 12 and
  // another that was only reported give 112.
  if (!configuration_) return total + 100;
  KyrBody* body = liveBody_->GetBody();
  for (KyrCellManifoldGroup* group : toDelete_) {
    if (!body) Invalid(__LINE__);
    const KyrTopData data(configuration_);
    KyrCellManifoldGroupOperator* removal = KyrCreateCellManifoldGroupOperator(
        body->GetFactory(), &data, body,
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    if (!removal) Invalid(__LINE__);
    int status = 0;
    try {
      removal->InputLiveBodyIsModifiable();
      removal->RemoveGroupWithAllChildren(group);
      status = removal->Run();
      if (status == 0) {
        KyrOrxJournalList groups(configuration_);
        removal->FillCellManifoldGroupJournal(&groups);
      }
    } catch (...) {
      // The operator is a raw pointer and has to be freed before the error travels on. Groups
      // handled earlier in the loop are not put back.
      delete removal;
      throw;
    }
    // Deleted before the status is tested, because Invalid throws and the operator would leak.
    delete removal;
    if (status != 0) Invalid(__LINE__);
  }
  return total;
}

// A broken rule raises no error here: the method returns and the calling rule carries on. Only a
// null argument or a null cell raises one. The group is queued even when there is no
// infrastructure to receive the warning.
void KyrGMLivePatternChecker::CreateWarningOrError(const char* message,
                                                   KyrCellManifoldPatternNavigator* navigator) {
  if (!message || !navigator) Invalid(__LINE__);
  if (infrastructure_) {
    KyrListPtrKyrCell cells;
    navigator->GetAllCells(cells);
    KyrListPtrKyrCell faces;
    for (KyrCell* cell : cells) {
      if (!cell) Invalid(__LINE__);
      if (dynamic_cast<KyrFace*>(cell)) faces.Append(cell);
    }
    infrastructure_->SetLastWarning(operator_ ? operator_->GetOperator() : nullptr, message,
                                    &faces, kCatalog);
  }
  toDelete_.Append(NetworkGroupOf(navigator));
}

// ---- One pattern.

int KyrGMLivePatternChecker::CheckPattern(KyrCellManifoldPatternNavigator* navigator) {
  if (!navigator) Invalid(__LINE__);
  int diagnosis = 0;
  KyrOrxOutput report;
  navigator->CheckModel(diagnosis, noThrow_ ? &report : nullptr);
  if (noThrow_) KyrOrxOutput::GetOut() << report.GetText();
  // The minus sign keeps model failures apart from rule codes: diagnosis 3 answers -3, while the
  // rules answer 12, 31 or 42. Such a pattern skips the rules and is not queued.
  if (diagnosis != 0) return -diagnosis;
  int code = CheckRule_1(navigator);
  if (code == 0 && PatternRulesOn() && lastRun_) code = CheckRule_2(navigator);
  if (code == 0) code = CheckRule_3(navigator);
  if (code == 0) code = CheckRule_4(navigator);
  if (code == 0) code = CheckRule_5(navigator);
  if (code == 0) code = CheckRule_6(navigator);
  if (code == 0) code = CheckRule_7(navigator);
  if (code == 0) code = CheckRule_8(navigator);
  if (code == 0) {
    KyrListPtrKyrCellManifold references;
    navigator->GetReferenceCellManifolds(references);
  }
  return code;
}

// Instance counts: at least two instances; as many instance groups as active instances; on the
// last run, at least two active of at least three.
int KyrGMLivePatternChecker::CheckRule_1(KyrCellManifoldPatternNavigator* navigator) {
  short total = 0;
  navigator->GetNumberOfInstances(total);
  // There is no return after this warning, so the group counts below are still compared.
  if (total < 2) CreateWarningOrError("TopOpInWarningNoPatternInstancesNumberKOLiveOpe_WNG_8402",
                                      navigator);
  KyrCellManifoldGroup* group = NetworkGroupOf(navigator);
  int code = 0;
  int active = 0;
  if (group) {
    KyrListValShort instances;
    navigator->GetActiveInstances(instances);
    active = instances.Size();
    KyrListPtrKyrCellManifoldGroup sons;
    group->GetSons(sons);
    int groups = 0;
    for (KyrCellManifoldGroup* son : sons) {
      if (!son) Invalid(__LINE__);
      // Sons carrying another kind of attribute are not instances and are left out. With four sons
      // of which three carry this attribute, three active instances match and two give 12.
      if (dynamic_cast<KyrPatternManifoldAttribute*>(son->GetManifoldAttribute())) ++groups;
    }
    if (groups != active) code = 12;
  }
  // Two active instances of three pass; two of two, or one of five, are reported. Without a
  // network group the active count stays 0, so the pattern is reported too. Code 12 suppresses
  // this warning.
  if (lastRun_ && code == 0 && !(active >= 2 && total >= 3))
    CreateWarningOrError("TopOpInWarningNoPatternActiveInstancesKOLiveOpe_WNG_8403", navigator);
  return code;
}

// Collision of the instances.
int KyrGMLivePatternChecker::CheckRule_2(KyrCellManifoldPatternNavigator* navigator) {
  if (navigator->IsInCollision())
    CreateWarningOrError("TopOpInWarningNoPatternCollisionLiveOpe_WNG_8404", navigator);
  return 0;
}

// Volume support: every domain of the body that shares faces with the pattern is a volume.
int KyrGMLivePatternChecker::CheckRule_3(KyrCellManifoldPatternNavigator* navigator) {
  KyrLiveBody* live = navigator->GetLiveBody();
  KyrBody* body = live ? live->GetBody() : nullptr;
  KyrCellManifoldGroup* group = NetworkGroupOf(navigator);
  if (!body || !group) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  const KyrListPtrKyrCell faces = CellsOf(manifolds, 2);
  KyrListPtrKyrDomain touched;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) Invalid(__LINE__);
    KyrListPtrKyrCell own;
    vq->GetAllCells(own, 2);
    for (KyrCell* face : own)
      if (faces.Locate(face) != 0) {
        // One shared face is enough, and the break lists the domain once, which the count of
        // touched domains at the end relies on.
        touched.Append(domain);
        break;
      }
  }
  bool volumes = true;
  for (KyrDomain* domain : touched)
    if (KyrOrxTopologyImpl::GetImplementVqDomain(domain)->GetLowDimension() < 3) volumes = false;
  if (!PatternRulesOn() || volumes) return 0;
  CreateWarningOrError("TopOpInWarningNoPatternOnSurfacicLiveOpe_WNG_8401", navigator);
  // A pattern touching a single sheet domain gets the warning and 0, so the later rules still run.
  // One touching a sheet and a volume gets the warning and 31, which stops them.
  return touched.Size() > 1 ? 31 : 0;
}

// Secondary transformations, and the shape of each instance: a cell of an instance without
// geometry is a shape the operation broke.
int KyrGMLivePatternChecker::CheckRule_4(KyrCellManifoldPatternNavigator* navigator) {
  KyrLiveBody* live = navigator->GetLiveBody();
  if (!live || !live->GetBody()) Invalid(__LINE__);
  KyrListValShort numbers;
  KyrListPtrOf<KyrMathTransformation> transformations;
  navigator->GetSecondaryTransfoData(numbers, transformations);
  // The transformations are freed here, since only the number of entries matters to this rule.
  for (KyrMathTransformation* transformation : transformations) delete transformation;
  if (numbers.Size() > 0)
    CreateWarningOrError("TopOpInWarningNoPatternSecondaryTransformationsLiveOpe_WNG_8405",
                         navigator);
  short total = 0;
  navigator->GetNumberOfInstances(total);
  // The secondary transformation test above applies to every caller; the shape test below is
  // skipped when a live operator runs the check.
  if (calledByLiveOperator_ || total < 1) return 0;
  int code = 0;
  bool broken = false;
  // Instances are numbered from 0 here, whereas the kernel lists are read from 1.
  for (short i = 0; i < total; ++i) {
    KyrListPtrKyrCell cells;
    if (navigator->GetInstanceCells(i, cells) != 0) {
      // The loop goes on to the other instances, so a pattern can end with both code 42 and the
      // shape warning.
      code = 42;
      continue;
    }
    for (KyrCell* cell : cells) {
      if (!cell) Invalid(__LINE__);
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      if (!vq || !vq->GetGeometry()) broken = true;
    }
  }
  // Tested after the loop so that several broken instances give one warning.
  if (broken)
    CreateWarningOrError("TopOpInWarningNoPatternInstanceShapeModificationLiveOpe_WNG_8406",
                         navigator);
  return code;
}

// The step is a translation or a rotation.
int KyrGMLivePatternChecker::CheckRule_5(KyrCellManifoldPatternNavigator* navigator) {
  if (!navigator) Invalid(__LINE__);
  short type = 0;
  // An unreadable type is reported like an unsupported one. Type 2 is the one Rule 8 treats as a
  // rotation.
  if (navigator->GetPatternType(type) != 0 || (type != 1 && type != 2))
    CreateWarningOrError("TopOpInWarningNoPatternUnitaryTransformationLiveOpe_WNG_8407", navigator);
  return 0;
}

// The reference is in one piece.
int KyrGMLivePatternChecker::CheckRule_6(KyrCellManifoldPatternNavigator* navigator) {
  KyrLiveBody* reference = navigator->CreateReferenceLiveBody();
  KyrBody* body = reference ? reference->GetBody() : nullptr;
  if (!body) Invalid(__LINE__);
  // A reference body without a domain is reported as well as one in several pieces.
  if (body->GetNbDomains() != 1)
    CreateWarningOrError("TopOpInWarningNoPatternAllInstancesSplitLiveOpe_WNG_8409", navigator);
  RemoveReferenceBody(reference);
  return 0;
}

// The images of each reference fillet keep one convexity.
int KyrGMLivePatternChecker::CheckRule_7(KyrCellManifoldPatternNavigator* navigator) {
  KyrLiveBody* live = navigator->GetLiveBody();
  KyrBody* body = live ? live->GetBody() : nullptr;
  KyrLiveBody* reference = navigator->CreateReferenceLiveBody();
  if (!body || !reference) Invalid(__LINE__);
  KyrListPtrKyrDeclarativeManifold declared;
  reference->GetDeclarativeManifolds(declared);
  for (KyrDeclarativeManifold* fillet : declared) {
    if (!fillet || !fillet->GetAsBoneFillet()) continue;
    KyrListPtrKyrDeclarativeManifold images;
    navigator->GetReferenceDeclarativeManifoldImages(fillet, images);
    short expected = 0;
    bool differs = false;
    for (int j = 1; j <= images.Size() && !differs; ++j) {
      KyrBoneFillet* bone = images[j] ? images[j]->GetAsBoneFillet() : nullptr;
      if (!bone) continue;
      const short convexity =
          KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *body, nullptr, true);
      // The first image sets the expected value, and a value of 0 leaves it open for the next
      // image. Convexities 0, 1, 1 therefore pass, while 1, 2 differ and end the loop.
      if (expected == 0 || j == 1)
        expected = convexity;
      else if (convexity != expected)
        differs = true;
    }
    if (differs) {
      CreateWarningOrError("TopOpInWarningNoPatternFilletConvexityLiveOpe_WNG_8410", navigator);
      // One fillet is enough to report the pattern; the remaining ones are not examined.
      break;
    }
  }
  RemoveReferenceBody(reference);
  return 0;
}

// A rotation does not turn more than a full turn.
int KyrGMLivePatternChecker::CheckRule_8(KyrCellManifoldPatternNavigator* navigator) {
  short type = 0;
  // An unreadable type needs no second report here, since Rule 5 has already given one.
  if (navigator->GetPatternType(type) != 0 || type != 2) return 0;
  KyrPatternManifoldSpecificationAttribute* specification = navigator->GetSpecification();
  if (!specification) return 0;
  KyrMathVector origin, direction;
  double angle = 0.0;
  specification->GetRotationData(origin, direction, angle);
  short total = 0;
  navigator->GetNumberOfInstances(total);
  // The count includes inactive instances. Four instances at a quarter turn make exactly one turn
  // and pass; five make 1.25 turns and are reported. The tolerance keeps rounding from failing a
  // full circle.
  if (total * angle > kTwoPi + KyrTolerance().GetAngleTolerance())
    CreateWarningOrError("TopOpInWarningNoPatternRotationTransformationLiveOpe_WNG_8411", navigator);
  return 0;
}
