#include "KyrFilletManifoldCreatorBase.h"

#include <sstream>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrHGeometryOrx.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrReadOnce.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

KYR_DEFINE_POOL(KyrFilletManifoldCreatorBase, kyrorxPoolTEMP, 3)

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);
// The face-editing project of variable fillet recognition.
constexpr int kVariableFilletProject = 68;
// The declarative applications that recognise variable fillets at every level: 5, 6, 11, 16.
constexpr unsigned kVariableApplications = 0x10860u;

int DebugSwitch(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

}  // namespace

KyrFilletManifoldCreatorBase::KyrFilletManifoldCreatorBase(const char* name)
    : KyrRibbonManifoldCreatorBase(name), _EndCellAttributeKey(KyrGiveUniqueAttributeKey()) {}

KyrFilletManifoldCreatorBase::~KyrFilletManifoldCreatorBase() {
  delete maximumRadius_;
  delete[] _HGeometryRadiusLists;
  delete[] _HGeometryDLists;
  for (KyrListPtrKyrHVertex* list : _HGeometryHVertexLists) delete list;
  _HGeometryHVertexLists.RemoveAll();
  for (KyrListPtrKyrHVertex* list : _HVertexAttributeHolders) delete list;
  _HVertexAttributeHolders.RemoveAll();
  _HGeometryPieces.RemoveAll();
}

void KyrFilletManifoldCreatorBase::SetMaximumRadius(double radius) {
  if (maximumRadius_ == nullptr) maximumRadius_ = new double(radius);
  *maximumRadius_ = radius;
}

bool KyrFilletManifoldCreatorBase::HasMaximumRadius(double& radius) const {
  if (maximumRadius_ == nullptr) return false;
  radius = *maximumRadius_;
  return true;
}

void KyrFilletManifoldCreatorBase::EnablePairingFilletFilter(double maximumThickness) {
  pairingFilterMaxThickness_ = maximumThickness;
  pairingFilterEnabled_ = true;
}

void KyrFilletManifoldCreatorBase::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(5, "iVersion");
  KyrDeclarativeManifoldAgent::Stream(stream);
  stream.WriteBoolean(maximumRadius_ != nullptr, "HasMaximumRadius");
  if (maximumRadius_ != nullptr) stream.WriteDouble(*maximumRadius_, "MaximumRadius");
  stream.WriteBoolean(pairingFilterEnabled_, "PairingFilletFilter_Enabled");
  stream.WriteDouble(pairingFilterMaxThickness_, "PairingFilletFilter_MaxThickness");
}

void KyrFilletManifoldCreatorBase::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                            KyrSoftwareConfiguration* configuration) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > 5) KyrOrxnull(__FILE__, __LINE__);
  if (version < 1) return;
  if (version >= 4) KyrDeclarativeManifoldAgent::UnStream(stream, factory, configuration);
  if (version >= 2) {
    bool has = false;
    stream.ReadBoolean(has, "HasMaximumRadius");
    if (has) {
      double radius = 0.0;
      stream.ReadDouble(radius, "MaximumRadius");
      SetMaximumRadius(radius);
    }
  }
  if (version == 3) {
    bool has = false;
    stream.ReadBoolean(has, "HasRecognizerContext");
    if (has) {
      KyrRecognizerParams params(nullptr, factory);
      auto* context = new KyrRecognizerContext(nullptr, params);
      // A record the context cannot read leaves the agent's context as it was.
      if (context->Load(stream))
        SetRecognizerContext(context);
      else
        delete context;
    }
  }
  if (version >= 5) {
    bool enabled = false;
    double thickness = 0.0;
    stream.ReadBoolean(enabled, "PairingFilletFilter_Enabled");
    stream.ReadDouble(thickness, "PairingFilletFilter_MaxThickness");
    // A record of a filter that is off leaves the agent's filter as it was.
    if (enabled) EnablePairingFilletFilter(thickness);
  }
}

void KyrFilletManifoldCreatorBase::Dump(KyrOrxOutput& out) const {
  KyrDeclarativeManifoldAgent::Dump(out);
  std::ostringstream text;
  if (maximumRadius_ != nullptr) text << "     - MaximumRadius: " << *maximumRadius_ << "\n";
  text << "     - PairingFilletFilter: " << (pairingFilterEnabled_ ? "TRUE" : "FALSE");
  if (pairingFilterEnabled_) text << "    MaxThickness : " << pairingFilterMaxThickness_;
  text << "\n";
  out << text.str().c_str();
  if (KyrRecognizerContext* context = GetRecognizerContext()) {
    out << "*** ";
    context->Dump(out);
  }
  if (KyrDeclarativeContext* context = GetDeclarativeContext()) {
    out << "*** ";
    context->Dump(out);
  }
}

bool KyrFilletManifoldCreatorBase::IsVariableFilletAuthorized() {
  static KyrReadOnce<int> debug;
  if (debug.Get([] { return DebugSwitch("VariableFilletIsActive"); }) != 0) return true;
  if (GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kVariableFilletProject)))
    return true;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (manager == nullptr) return false;  // reported by the agent
  const int application = manager->GetDeclarativeApplication();
  const bool listed =
      application >= 0 && application <= 16 && ((kVariableApplications >> application) & 1u) != 0;
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("BRepToDRep_VariableRecognition_CNS") : 0;
  if (level < KyrOrxVersionLevel_BRepToDRep_VariableRecognition_CNS) return listed;
  return listed || application == 0;
}

bool KyrFilletManifoldCreatorBase::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (KyrCellFollower* follower = GetCellFollower()) follower->GetCreatedCells(cells);
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (body == nullptr) return true;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* vq = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (vq != nullptr && vq->GetDimension() < 2 && vq->GetNbBoundedCells(body, 0) >= 2)
      cells[i] = nullptr;
  }
  return true;
}

void KyrFilletManifoldCreatorBase::GetAllSharedDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrRibbonManifoldCreatorShared::GetSharedDeclarativeManifoldsOfKind(
      *this,
      [](KyrDeclarativeManifold& manifold) {
        return manifold.GetAsBoneFillet() != nullptr || manifold.GetAsJointFillet() != nullptr;
      },
      manifolds, __FILE__, __LINE__);
}

long KyrFilletManifoldCreatorBase::SortFacesImplementation(KyrListPtrKyrFace& faces,
                                                           KyrListPtrKyrDRepSeed& seeds) {
  seeds.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!HaveCellManifoldManager()) KyrOrxnull(__FILE__, __LINE__);
  if (body == nullptr) return kFail;
  KyrDRepSeedsContainer& container = GetDRepSeedsContainer();
  const long result = RecognizeFilletPieces(*body, faces, container);
  if (result != 0) return result;
  container.GetRecogPrimitives(seeds);
  return 0;
}

long KyrFilletManifoldCreatorBase::RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                                         KyrDRepSeedsContainer& container) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrListPtrKyrFace excluded;

  // The recognition context of the run: built from the declarative context, else from the
  // agent's recognizer context, else from the maximum radius; none otherwise.
  KyrRecognizerParams* params = nullptr;
  KyrRecognizerContext* context = nullptr;
  if (KyrDeclarativeContext* declarative = GetDeclarativeContext()) {
    params = new KyrRecognizerParams(configuration, factory);
    context = new KyrRecognizerContext(configuration, *params);
    context->InitWithDeclarativeContext(declarative);
  } else if (KyrRecognizerContext* own = GetRecognizerContext()) {
    params = new KyrRecognizerParams(configuration, factory);
    own->GetParms(*params);
    if (level < KyrOrxVersionLevel_FilletRecog_CheckMinRadiusInLogicalRecognizer)
      params->GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMin, 0.0);
    context = new KyrRecognizerContext(configuration, *params);
  } else if (maximumRadius_ != nullptr) {
    params = new KyrRecognizerParams(configuration, factory);
    params->GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMax, *maximumRadius_);
    context = new KyrRecognizerContext(configuration, *params);
  }
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();

  long result = 0;
  {
    KyrFilletSurfaceTypeRecognizer recognizer(configuration, &body, faces, &tolerance, context,
                                              &container, &excluded);
    recognizer.SetVariableFilletAuthorized(IsVariableFilletAuthorized());
    recognizer.SetDeclarativeApplication(GetDeclarativeApplication());
    try {
      result = recognizer.Run();
    } catch (...) {
      delete context;
      delete params;
      throw;
    }
  }
  delete context;
  delete params;
  if (result != 0) return result;

  KyrRibbonManifoldCreatorShared::KeepUnrecognisedFaces(container, excluded, faces);
  return 0;
}

bool KyrFilletManifoldCreatorBase::IsTriTangent(KyrListPtrKyrCellManifold&) { return false; }

void KyrFilletManifoldCreatorBase::UpdateContextWhenSnappedOnExistingJoint(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& bone) {
  if (liveBody == nullptr || bone.Size() == 0) return;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrListPtrKyrCellManifold connected;
  liveBody->GetConnectedCellManifolds(bone, connected, true, configuration);
  KyrCellManifold* first = bone[1];
  for (KyrCellManifold* manifold : connected) {
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    KyrJointFillet* joint = declarative ? declarative->GetAsJointFillet() : nullptr;
    if (joint == nullptr) continue;
    auto* jointOrx = dynamic_cast<KyrJointFilletOrx*>(joint->CastToImplementation(0x1613206u));
    if (jointOrx == nullptr) continue;
    KyrListPtrKyrCellManifold positive;
    joint->GetBoneContexts(positive, nullptr);
    KyrListPtrKyrDeclarativeManifold parents;
    GetDeclarativeManifoldParent(declarative, parents);
    if (parents.Size() == 0) {
      if (positive.Locate(first) != 0) continue;
      positive.Append(first);
      KyrRawCollint sides;
      for (int i = 1; i <= positive.Size(); ++i) sides.Append(1);
      jointOrx->SetContextManifolds(sides, positive);
      continue;
    }
    KyrJointFillet* parentJoint = parents[1] ? parents[1]->GetAsJointFillet() : nullptr;
    if (parentJoint == nullptr || positive.Locate(first) != 0) continue;
    // The parents of the declarative manifolds of the joint's bones.
    KyrListPtrKyrDeclarativeManifold bones, boneParents;
    for (KyrCellManifold* context : positive) {
      KyrDeclarativeManifold* owner = context ? context->GetDeclarativeManifold() : nullptr;
      if (owner != nullptr && bones.Locate(owner) == 0) bones.Append(owner);
    }
    GetDeclarativeManifoldParent(bones, boneParents);
    KyrListPtrKyrCellManifold parentPositive;
    KyrRawCollint parentPositiveSides;
    parentJoint->GetBoneContexts(parentPositive, &parentPositiveSides);
    KyrRawCollint parentSides;
    if (level < KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports) {
      if (auto* contextual = parentJoint->GetAsContextualManifold())
        contextual->GetContextSides(parentSides);
    }
    for (int i = 1; i <= parentPositive.Size(); ++i) {
      KyrCellManifold* context = parentPositive[i];
      KyrDeclarativeManifold* owner = context ? context->GetDeclarativeManifold() : nullptr;
      if (owner == nullptr) continue;
      if (boneParents.Locate(owner) != 0) continue;
      const KyrRawCollint& from = level >= KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports
                                      ? parentPositiveSides
                                      : parentSides;
      if (i <= from.Size()) jointOrx->AppendContextManifold(from[i], first);
      break;
    }
  }
}

void KyrFilletManifoldCreatorBase::UpdateRepWhenSnappedOnExistingBone(
    KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrCellManifold& supports,
    KyrListPtrKyrCellManifold& manifolds, double& radius) {
  if (GetAsFilletRecognizer() != nullptr || manifolds.Size() == 0) return;
  if (liveBody == nullptr || bone == nullptr) return;
  const int count = manifolds.Size();
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrListPtrKyrCellManifold connected, others, touching;
  liveBody->GetConnectedCellManifolds(manifolds, connected, true, configuration);
  for (KyrCellManifold* manifold : connected)
    if (manifold != nullptr && manifolds.Locate(manifold) == 0) others.Append(manifold);
  for (KyrCellManifold* candidate : others) {
    KyrListPtrKyrCellManifold one;
    one.Append(candidate);
    for (KyrCellManifold* own : manifolds) {
      KyrListPtrKyrCellManifold mine;
      mine.Append(own);
      if (KyrGMTessformUtilities::GetFrontierContinuity(one, mine, configuration) == 2) {
        if (touching.Locate(candidate) == 0) touching.Append(candidate);
        break;
      }
    }
  }
  auto* boneOrx = dynamic_cast<KyrBoneFilletOrx*>(bone->CastToImplementation(0x1613106u));
  for (KyrCellManifold* candidate : touching) {
    KyrDeclarativeManifold* owner = candidate->GetDeclarativeManifold();
    KyrBoneFillet* existing = owner ? owner->GetAsBoneFillet() : nullptr;
    if (existing == nullptr) continue;
    KyrListPtrKyrCellManifold contexts;
    KyrRawCollint sides;
    existing->GetContextManifolds(contexts, &sides);
    bool inside = true;
    for (KyrCellManifold* context : contexts)
      if (context != nullptr && supports.Locate(context) == 0) inside = false;
    if (!inside) continue;
    double minimum = 0.0, maximum = 0.0, shape = 0.0;
    KyrFilletRadiusType radiusType{};
    KyrFilletSectionType sectionType{};
    if (KyrGMLiveFilletUtilities::GetRadius(*existing, minimum, maximum, radiusType, sectionType,
                                            shape))
      continue;
    if (boneOrx == nullptr || boneOrx->GetSectionType() != sectionType ||
        boneOrx->GetRadiusType() != radiusType)
      continue;
    if (radius != minimum && radius != maximum) continue;
    manifolds.Append(candidate);
    KyrListPtrKyrCellManifold own[2];
    for (int i = 1; i <= contexts.Size(); ++i)
      own[i <= sides.Size() && sides[i] > 0 ? 1 : 0].Append(contexts[i]);
    existing->Init(manifolds, own, radius);
  }
  if (manifolds.Size() == count) return;
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities = GetUtilities();
  if (utilities == nullptr) return;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrCell cells;
  utilities->GetFilletCellsToSimplify(cells);
  for (KyrFace* face : faces) cells.Append(face);
  utilities->SetFilletCellsToSimplify(cells);
}

KyrListPtrKyrHVertex* KyrFilletManifoldCreatorBase::GetCachedHVertices(int rank) const {
  if (rank < 1 || rank > _HGeometryHVertexLists.Size()) return nullptr;
  return _HGeometryHVertexLists[rank];
}

long KyrFilletManifoldCreatorBase::CleanCachedHGeometry() {
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (factory == nullptr || configuration == nullptr || liveBody == nullptr)
    KyrOrxnull(__FILE__, __LINE__);
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  const bool throughLiveBody = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  auto remove = [&](KyrHGeometry* geometry) {
    if (geometry == nullptr) return;
    if (throughLiveBody) {
      if (liveBody != nullptr) liveBody->Remove(geometry);
    } else {
      // The factory's removal of the H-geometry object is the platform's; the live body's
      // removal takes the object out of the same container.
      if (liveBody != nullptr) liveBody->Remove(geometry);
    }
  };
  for (KyrListPtrKyrHVertex* list : _HGeometryHVertexLists) {
    if (list == nullptr) continue;
    KyrListPtrOf<KyrHEdge> hedges;
    for (KyrHVertex* hvertex : *list) {
      if (hvertex == nullptr) continue;
      if (KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex()) hedges.Append(ratio->GetHEdge());
      remove(hvertex);
    }
    hedges.RemoveDuplicates();
    for (KyrHEdge* hedge : hedges) remove(hedge);
    list->RemoveAll();
  }
  return 0;
}

void KyrFilletManifoldCreatorBase::CleanHVerticesAtIndex(int rank) {
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (liveBody == nullptr) KyrOrxnull(__FILE__, __LINE__);
  if (rank < 1 || rank > _HGeometryHVertexLists.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrHVertex* list = _HGeometryHVertexLists[rank];
  if (rank <= _HGeometryPieces.Size()) _HGeometryPieces.RemovePosition(rank);
  if (list != nullptr) {
    CleanEndCellListFromHVertex(*list);
    for (KyrHVertex* hvertex : *list)
      if (hvertex != nullptr && liveBody != nullptr) liveBody->Remove(hvertex);
  }
  _HGeometryHVertexLists.RemovePosition(rank);
  delete list;
  // The value lists of the later ranks move down by one.
  if (rank <= _NbHGeometryRadiusLists) {
    for (int i = rank; i < _NbHGeometryRadiusLists; ++i) {
      if (_HGeometryRadiusLists) _HGeometryRadiusLists[i - 1] = _HGeometryRadiusLists[i];
      if (_HGeometryDLists) _HGeometryDLists[i - 1] = _HGeometryDLists[i];
    }
    if (_HGeometryRadiusLists) _HGeometryRadiusLists[_NbHGeometryRadiusLists - 1].RemoveAll();
    if (_HGeometryDLists) _HGeometryDLists[_NbHGeometryRadiusLists - 1].RemoveAll();
    --_NbHGeometryRadiusLists;
  }
}
