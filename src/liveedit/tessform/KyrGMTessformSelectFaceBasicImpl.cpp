// The face selection: construction, settings, the mode table, the run sequence and the checks
// of its initialisation.

#include "KyrGMTessformSelectFaceBasicImpl.h"

#include <string>
#include <utility>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTolerance.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "KyrVqCell.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMTessformSelectFaceBasicImpl, kyrorxPoolTEMP, 3)

const KyrString KyrGMTessformSelectFaceBasicImpl::_OperatorName("GMTessformSelectFaceBasic");

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";

[[noreturn]] void ThrowInvalidInput() {
  KYR_THROW(KyrTopOpInError("TopOpIntInvalidInput", kCatalog));
}

// Gives -1 for a cell without an implementation. As this is neither 1 nor 2, Initialisation
// refuses such a stopping cell with no separate test.
int CellDimension(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq ? vq->GetDimension() : -1;
}
}  // namespace

// The input table is copied in the initialiser list and survives Construct, because
// InitBasicParameters does not touch the input faces. Stopping cells are added last and may be
// absent.
KyrGMTessformSelectFaceBasicImpl::KyrGMTessformSelectFaceBasicImpl(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
    const KyrFaceHashTable& inputs, KyrGMTessformSelectFacePropagateMode mode,
    const KyrCellHashTable* stopping)
    : KyrDRepExtTopOperator(factory, configuration), inputFaces_(inputs) {
  SetFactory(factory);
  Construct(body, configuration, mode);
  if (stopping) SetStoppingCellList(*stopping);
}

// The last argument alone separates this constructor from the next: a face list passed by
// reference is a filter, while a pointer to one gives stopping faces. Adding or dropping an
// ampersand at the call therefore changes the meaning without a compile error.
KyrGMTessformSelectFaceBasicImpl::KyrGMTessformSelectFaceBasicImpl(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrFace& inputs, KyrGMTessformSelectFacePropagateMode mode,
    const KyrListPtrKyrFace& filter)
    : KyrDRepExtTopOperator(factory, configuration) {
  SetFactory(factory);
  Construct(body, configuration, mode);
  SetInputFaceList(inputs);
  // The filter must be set after Construct, whose call to InitBasicParameters empties it.
  filterFaces_ = filter;
}

KyrGMTessformSelectFaceBasicImpl::KyrGMTessformSelectFaceBasicImpl(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrFace& inputs, KyrGMTessformSelectFacePropagateMode mode,
    KyrListPtrKyrFace* stoppingFaces)
    : KyrDRepExtTopOperator(factory, configuration) {
  SetFactory(factory);
  Construct(body, configuration, mode);
  SetInputFaceList(inputs);
  // Stopping faces go into the same list as stopping cells, so Initialisation puts them through
  // the same dimension check.
  if (stoppingFaces) SetStoppingFacesList(*stoppingFaces);
}

KyrGMTessformSelectFaceBasicImpl::KyrGMTessformSelectFaceBasicImpl(
    KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrFace& inputs, KyrGMTessformSelectFacePropagateMode mode,
    const KyrListPtrKyrCell* stoppingCells)
    : KyrDRepExtTopOperator(factory, configuration) {
  SetFactory(factory);
  Construct(body, configuration, mode);
  SetInputFaceList(inputs);
  if (stoppingCells) SetStoppingCellList(*stoppingCells);
}

void KyrGMTessformSelectFaceBasicImpl::Construct(KyrBody* body,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrGMTessformSelectFacePropagateMode mode) {
  body_ = body;
  configuration_ = configuration;
  mode_ = mode;
  InitBasicParameters();
}

// The propagation table and the two custom names belong to this object and are deleted. The live
// body is only borrowed, so its pointer is just cleared.
KyrGMTessformSelectFaceBasicImpl::~KyrGMTessformSelectFaceBasicImpl() {
  resultFaces_.RemoveAll();
  referenceFaces_.RemoveAll();
  stoppingCells_.RemoveAll();
  filterFaces_.RemoveAll();
  delete propagation_;
  propagation_ = nullptr;
  delete customName_;
  delete customLibrary_;
  liveBody_ = nullptr;
}

// Restores the default settings and frees what the object owns, so the owned pointers must be null
// or valid when it is called, even from a constructor. Input faces, stopping cells and the mode
// are left as they are. The type test starts switched off but marked as right, which lets
// FillInResultFaceList work normally.
void KyrGMTessformSelectFaceBasicImpl::InitBasicParameters() {
  testTypeMode_ = false;
  testTypeIsRight_ = true;
  needToContinue_ = true;
  delete propagation_;
  propagation_ = nullptr;
  liveBody_ = nullptr;
  tangencyFlag_ = pointFlag_ = noSharpFlag_ = cellManifoldFlag_ = false;
  wantedConvexity_ = 0;
  filterFaces_.RemoveAll();
  maxAngleSet_ = false;
  maxAngle_ = 0;
  convexityAnglesSet_ = false;
  maxConvexAngle_ = maxConcaveAngle_ = 0;
  delete customName_;
  delete customLibrary_;
  customName_ = customLibrary_ = nullptr;
  SetLiveBodyAllowed(true);
}

// Returns a string literal, which the caller must not free, or null for a value outside the table.
// A caller that prints the name has to handle the null.
const char* KyrGMTessformSelectFaceBasicImpl::GetPropagationName(int mode) {
  switch (mode) {
    case POINT: return "POINT";
    case TANGENCY: return "TANGENCY";
    case DEPRESSION: return "DEPRESSION";
    case PROTRUSION: return "PROTRUSION";
    case CELLMANIFOLD: return "CELLMANIFOLD";
    case NATURAL_LOCAL: return "NATURAL_LOCAL";
    case NATURAL_EXTENDED: return "NATURAL_EXTENDED";
    case NATURAL_DEPRESSION: return "NATURAL_DEPRESSION";
    case NATURAL_PROTRUSION: return "NATURAL_PROTRUSION";
    case DECLARATIVE: return "DECLARATIVE";
    case NEIGHBORHOOD: return "NEIGHBORHOOD";
    case WALL: return "WALL";
    case REMOVE_RIBBONS: return "REMOVE_RIBBONS";
    case SYMMETRY: return "SYMMETRY";
    case LOCALSYMMETRY: return "LOCALSYMMETRY";
    case DEPRESSION_DETECTION: return "DEPRESSION_DETECTION";
    case PROTRUSION_DETECTION: return "PROTRUSION_DETECTION";
    case TWIN: return "TWIN";
    case VKTSF_RIBBON_IMPACT: return "VKTSF_RIBBON_IMPACT";
    case VKTSF_RIBBON_SAME_SPEC: return "VKTSF_RIBBON_SAME_SPEC";
    case VKTSF_RIBBON_SAME_SPEC_NO_FORK: return "VKTSF_RIBBON_SAME_SPEC_NO_FORK";
    case VKTSF_GLOBAL_RANGE_SPEC: return "VKTSF_GLOBAL_RANGE_SPEC";
    case MULTI_WALL: return "MULTI_WALL";
    case VKTSF_DRAFT_SAME_SPEC: return "VKTSF_DRAFT_SAME_SPEC";
    case VKTSF_DRAFT_GLOBAL_SAME_ANGLE: return "VKTSF_DRAFT_GLOBAL_SAME_ANGLE";
    case VKTSF_DRAFT_GLOBAL_SAME_PULDIR: return "VKTSF_DRAFT_GLOBAL_SAME_PULDIR";
    case VKTSF_DRAFT_GLOBAL_SAME_NEUTRAL: return "VKTSF_DRAFT_GLOBAL_SAME_NEUTRAL";
    case VKTSF_MINIMAL_BUMP: return "VKTSF_MINIMAL_BUMP";
    case TANGENCY_NOSHARP_EDGE: return "TANGENCY_NOSHARP_EDGE";
    case VKTSF_DFT_LIMITING_DETECTION: return "VKTSF_DFT_LIMITING_DETECTION";
    case VKTSF_MOVE_EXTENDED_SELECTION: return "VKTSF_MOVE_EXTENDED_SELECTION";
    case VKTSF_CUSTOM_PROPAG_FUNCTION: return "VKTSF_CUSTOM_PROPAG_FUNCTION";
    case VKTSF_DETAIL1_THINPART_OR_BUMP: return "VKTSF_DETAIL1_THINPART_OR_BUMP";
    case VKTSF_DETAIL2_ADJACENT_DETAIL: return "VKTSF_DETAIL2_ADJACENT_DETAIL";
    case DEPRESSION_WITHOUT_SMOOTH_CONTACT: return "DEPRESSION_WITHOUT_SMOOTH_CONTACT";
    case PROTRUSION_WITHOUT_SMOOTH_CONTACT: return "PROTRUSION_WITHOUT_SMOOTH_CONTACT";
    case VKTSF_NEUTRAL_DRAFT: return "VKTSF_NEUTRAL_DRAFT";
    case VKTSF_VISU_DRAFT_FACE: return "VKTSF_VISU_DRAFT_FACE";
    default: return nullptr;
  }
}

// This set is narrower than the one Initialisation accepts: TANGENCY_NOSHARP_EDGE, for example, is
// refused here but passes there. The two switches serve different questions and need separate
// updates when a mode is added.
bool KyrGMTessformSelectFaceBasicImpl::CheckAdmissiblePropagation(int mode) {
  switch (mode) {
    case POINT:
    case TANGENCY:
    case DEPRESSION:
    case PROTRUSION:
    case CELLMANIFOLD:
    case DECLARATIVE:
    case NEIGHBORHOOD:
    case VKTSF_RIBBON_IMPACT:
    case VKTSF_VISU_DRAFT_FACE:
      return true;
    default:
      return false;
  }
}

// Adds to the cells already present, so repeated calls accumulate. Nothing is checked here; null
// cells and mixed dimensions are refused later by Initialisation, when the operator runs.
void KyrGMTessformSelectFaceBasicImpl::SetStoppingCellList(const KyrCellHashTable& cells) {
  for (int i = 0; i < cells.Size(); ++i) stoppingCells_.Append(cells.Get(i));
}

void KyrGMTessformSelectFaceBasicImpl::SetStoppingCellList(const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells) stoppingCells_.Append(cell);
}

void KyrGMTessformSelectFaceBasicImpl::SetStoppingFacesList(const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces) stoppingCells_.Append(face);
}

// The separate flag distinguishes an angle of 0 that was asked for from no angle at all, since the
// field also holds 0 by default.
void KyrGMTessformSelectFaceBasicImpl::SetTangencyMaxRadAngle(double angle) {
  maxAngle_ = angle;
  maxAngleSet_ = true;
}

// One flag covers both limits, so convex and concave values are given together. It is independent
// of the single angle set by SetTangencyMaxRadAngle.
void KyrGMTessformSelectFaceBasicImpl::SetTangencyMaxRadAngleWithConvexity(double convex,
                                                                           double concave) {
  maxConvexAngle_ = convex;
  maxConcaveAngle_ = concave;
  convexityAnglesSet_ = true;
}

// Refused in any mode but the custom one. The status depends on the function alone, while the
// names are stored whenever both are given: an empty function with two names replaces the names
// and still returns the failure code. An empty function does not erase one set earlier.
long KyrGMTessformSelectFaceBasicImpl::SetCustomPropagationFunction(
    KyrGMTessformSelectFacePropagFunction function, const char* name, const char* library) {
  if (mode_ != VKTSF_CUSTOM_PROPAG_FUNCTION) return 0x80004005L;
  long status = 0x80004005L;
  if (function) {
    custom_ = std::move(function);
    status = 0;
  }
  if (name && library) {
    delete customName_;
    delete customLibrary_;
    customName_ = new KyrUnicodeString(name);
    customLibrary_ = new KyrUnicodeString(library);
  }
  return status;
}

// Null faces are dropped here, so they never reach the check against the body. Calls add to the
// input already present.
void KyrGMTessformSelectFaceBasicImpl::SetInputFaceList(const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces)
    if (face) inputFaces_.KyrCellHashTable::Insert(face);
}

void KyrGMTessformSelectFaceBasicImpl::SetSubBodyFilterFaceList(const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces) filterFaces_.Append(face);
}

// The table exists only once Initialisation has got past its input checks; asking for it earlier
// throws. It stays owned by this object and is deleted at the next run or on destruction, so the
// pointer must not be kept beyond that.
KyrCellHashTable* KyrGMTessformSelectFaceBasicImpl::GetFacePropHT() const {
  if (!propagation_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return propagation_;
}

// Whatever the caller's container held is dropped first, so the result never mixes with earlier
// content. The same holds for the list version below.
void KyrGMTessformSelectFaceBasicImpl::GetFaceListResult(KyrCellHashTable& faces) const {
  faces.RemoveAll();
  for (int i = 0; i < resultFaces_.Size(); ++i) faces.Insert(resultFaces_.Get(i));
}

void KyrGMTessformSelectFaceBasicImpl::GetFaceListResult(KyrListPtrKyrFace& faces) const {
  faces.RemoveAll();
  resultFaces_.ConvertTo(faces);
}

const char* KyrGMTessformSelectFaceBasicImpl::GetOperatorId() const {
  return _OperatorName.CastToCharPtr();
}

// The guard keeps the body from being declared twice when the framework calls again. The body is
// registered before the base class finishes the definition.
void KyrGMTessformSelectFaceBasicImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (IsFullyDefinedForInputAndOutputObjects()) return;
  if (body_) AddInputObject(body_, KyrTopCheckJournalType_NoCopyMode);
  KyrDRepExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The configuration held by the operator's data takes precedence; the one given at construction is
// the fallback.
KyrSoftwareConfiguration* KyrGMTessformSelectFaceBasicImpl::Configuration() const {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  return configuration ? configuration : configuration_;
}

const KyrTolerance& KyrGMTessformSelectFaceBasicImpl::Tolerance() const {
  return GetFactory() ? GetFactory()->GetTolerance() : KyrTolerance::Default();
}

// Locate gives a position counted from 1, so 0 means that the face is absent. Null faces are
// ignored, and the list keeps the order of first insertion.
void KyrGMTessformSelectFaceBasicImpl::AppendOnce(KyrListPtrKyrFace& list, KyrFace* face) {
  if (face && list.Locate(face) == 0) list.Append(face);
}

// The errors of the run pass on to the framework's run driver, which reports them; this
// operator has nothing of its own to release when one is met.
int KyrGMTessformSelectFaceBasicImpl::RunOperator() { return RunAdvancedOperator(); }

// The trace reads the size of the result after the run and changes neither the result nor the
// status.
int KyrGMTessformSelectFaceBasicImpl::RunAdvancedOperator() {
  const int status = RunBasicSelectFace();
  if (GetTFOTraceOuput(7, 20)) {
    const std::string line = "_ResultFaceList.Size() = " + std::to_string(resultFaces_.Size());
    TFOTraceLevelN(7, 20, line.c_str());
  }
  return status;
}

// Runs in a fixed order: the shortcut for empty input, the checks and setup of Initialisation, the
// propagation that belongs to the mode, then the collection of the result. A status other than 0
// from Initialisation ends the run before any propagation.
int KyrGMTessformSelectFaceBasicImpl::RunBasicSelectFace() {
  if (inputFaces_.Size() == 0) {
    // Without input faces, the modes listed go on to Initialisation. All others end here with an
    // empty result and status 0, before the body or the stopping cells are checked, so an empty
    // selection is not an error.
    switch (mode_) {
      case DEPRESSION_DETECTION:
      case PROTRUSION_DETECTION:
      case TWIN:
      case VKTSF_GLOBAL_RANGE_SPEC:
      case VKTSF_DRAFT_GLOBAL_SAME_ANGLE:
      case VKTSF_DRAFT_GLOBAL_SAME_PULDIR:
      case VKTSF_DRAFT_GLOBAL_SAME_NEUTRAL:
        break;
      default:
        resultFaces_.RemoveAll();
        return 0;
    }
  }
  const int initialisation = Initialisation();
  if (initialisation != 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return initialisation;
  }
  // These modes have a propagation of their own. Except for the last one, which returns at once,
  // they leave the switch and then stop at the flag test below, because Initialisation sets no
  // flag for them. FillInResultFaceList is thus not run after them.
  switch (mode_) {
    case DECLARATIVE:
      DeclarativePropagation(static_cast<KyrListPtrKyrDeclarativeManifold*>(nullptr));
      break;
    case NEIGHBORHOOD:
      NeighborhoodPropagation();
      break;
    case VKTSF_RIBBON_IMPACT:
      RibbonImpactPropagation();
      break;
    case VKTSF_RIBBON_SAME_SPEC:
    case VKTSF_RIBBON_SAME_SPEC_NO_FORK:
      RibbonSameSpecPropagation();
      break;
    case VKTSF_VISU_DRAFT_FACE:
      ChooseFaceForVisualization();
      return 0;
    default:
      break;
  }
  if (cellManifoldFlag_) {
    CellManifoldPropagation();
    return 0;
  }
  // Past this point come POINT, TANGENCY, TANGENCY_NOSHARP_EDGE, PROTRUSION, DEPRESSION and the
  // custom mode. The custom mode is named because it has no flag of its own.
  if (!pointFlag_ && !tangencyFlag_ && mode_ != VKTSF_CUSTOM_PROPAG_FUNCTION) return 0;
  const int status = noSharpFlag_ ? NoSharpPropagation() : ClassicalPropagation();
  // The result is collected even when the propagation returns a status other than 0, and that
  // status is passed on unchanged.
  FillInResultFaceList();
  return status;
}

void KyrGMTessformSelectFaceBasicImpl::FillInResultFaceList() {
  // When the type test is on and has failed, the result is left exactly as it was, not emptied.
  // Otherwise it is rebuilt from the propagated faces, the joint faces and the kept faces.
  if (testTypeMode_ && !testTypeIsRight_) return;
  resultFaces_.RemoveAll();
  if (propagation_)
    for (int i = 0; i < propagation_->Size(); ++i)
      resultFaces_.KyrCellHashTable::Insert(propagation_->Get(i));
  for (KyrFace* face : jointFaces_) resultFaces_.KyrCellHashTable::Insert(face);
  for (KyrFace* face : keptFaces_) resultFaces_.KyrCellHashTable::Insert(face);
}

int KyrGMTessformSelectFaceBasicImpl::Initialisation() {
  // Every input face lies in the input body.
  if (inputFaces_.Size() > 0) {
    // Without a body this table stays empty, so any input face is then refused as invalid.
    KyrFaceHashTable bodyFaces;
    if (body_) KyrtfoBodyUtil::GetAllFaces(body_, bodyFaces);
    for (int i = 0; i < inputFaces_.Size(); ++i)
      if (!bodyFaces.Locate(inputFaces_.Get(i))) ThrowInvalidInput();
  }
  // The stopping cells share one dimension, 1 or 2.
  if (stoppingCells_.Size() > 0) {
    // The first cell sets the dimension for the rest; lists count from 1. Dimensions 1, 1, 2 are
    // refused at the third cell. A null cell counts as -1 and is refused too.
    const int dimension = stoppingCells_[1] ? CellDimension(stoppingCells_[1]) : -1;
    if (dimension != 1 && dimension != 2) ThrowInvalidInput();
    for (int i = 2; i <= stoppingCells_.Size(); ++i)
      if ((stoppingCells_[i] ? CellDimension(stoppingCells_[i]) : -1) != dimension)
        ThrowInvalidInput();
  }

  // The pointer is cleared straight after the delete, so that if a later call throws before the
  // new table exists, the destructor does not delete the old one again.
  delete propagation_;
  propagation_ = nullptr;
  liveBody_ = GetLiveBodyOrx(body_);
  propagation_ = new KyrCellHashTable(50);
  // Starts true whenever there is a live body and turns false at the first input face whose
  // declarative manifold is not contextual. A face without a declarative manifold leaves it true.
  // The same loop seeds the propagation table with every input face, live body or not.
  bool allRibbons = liveBody_ != nullptr;
  for (int i = 0; i < inputFaces_.Size(); ++i) {
    KyrCell* face = inputFaces_.Get(i);
    propagation_->Insert(face);
    if (!liveBody_) continue;
    KyrDeclarativeManifold* manifold = liveBody_->GetDeclarativeManifoldFromCell(face);
    if (manifold && !manifold->GetAsContextualManifold()) allRibbons = false;
  }
  // When the flag holds, DEPRESSION and PROTRUSION cannot be combined with the type test or a face
  // filter. When it does not, the three ribbon modes are refused; a body that is not live always
  // ends up in this second case.
  if (allRibbons) {
    if ((testTypeMode_ || filterFaces_.Size() > 0) && (mode_ == DEPRESSION || mode_ == PROTRUSION))
      KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  } else if (mode_ == VKTSF_RIBBON_IMPACT || mode_ == VKTSF_RIBBON_SAME_SPEC ||
             mode_ == VKTSF_RIBBON_SAME_SPEC_NO_FORK) {
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  }

  // The flags are cleared before the mode sets its own, so a second run of the same object does
  // not inherit those of the first.
  tangencyFlag_ = pointFlag_ = noSharpFlag_ = cellManifoldFlag_ = false;
  wantedConvexity_ = 0;
  // PROTRUSION and DEPRESSION are tangency propagations with a wanted convexity of 1 and -1. The
  // other modes keep it at 0, and modes absent from this switch set no flag.
  switch (mode_) {
    case POINT: pointFlag_ = true; break;
    case TANGENCY: tangencyFlag_ = true; break;
    case TANGENCY_NOSHARP_EDGE: tangencyFlag_ = noSharpFlag_ = true; break;
    case PROTRUSION: tangencyFlag_ = true; wantedConvexity_ = 1; break;
    case DEPRESSION: tangencyFlag_ = true; wantedConvexity_ = -1; break;
    case CELLMANIFOLD: cellManifoldFlag_ = true; break;
    default: break;
  }
  if (mode_ == VKTSF_CUSTOM_PROPAG_FUNCTION && !custom_)
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));

  // Decides which modes the operator carries out. Any other, such as WALL or SYMMETRY, gives 1,
  // which RunBasicSelectFace returns without propagating. The input checks above come first, so
  // bad input throws even for an unsupported mode.
  switch (mode_) {
    case POINT:
    case TANGENCY:
    case DEPRESSION:
    case PROTRUSION:
    case CELLMANIFOLD:
    case DECLARATIVE:
    case NEIGHBORHOOD:
    case DEPRESSION_DETECTION:
    case PROTRUSION_DETECTION:
    case VKTSF_RIBBON_IMPACT:
    case VKTSF_RIBBON_SAME_SPEC:
    case VKTSF_RIBBON_SAME_SPEC_NO_FORK:
    case VKTSF_MINIMAL_BUMP:
    case TANGENCY_NOSHARP_EDGE:
    case VKTSF_CUSTOM_PROPAG_FUNCTION:
    case VKTSF_DETAIL1_THINPART_OR_BUMP:
    case VKTSF_DETAIL2_ADJACENT_DETAIL:
    case VKTSF_VISU_DRAFT_FACE:
      return 0;
    default:
      return 1;
  }
}
