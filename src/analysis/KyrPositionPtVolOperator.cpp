#include "KyrPositionPtVolOperator.h"

#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtVolOperatorImpl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The extension of the positioning: the run step of the operator.
class KyrPositionPtVolOperatorExt : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    auto* op = dynamic_cast<KyrPositionPtVolOperatorImpl*>(GetTopOperator());
    if (!op) {
      KyrOrxnull();
      return 1;
    }
    return op->RunPosition();
  }
};

const KyrTopData& NoTopData() {
  static const KyrTopData* none = new KyrTopData();  // kept
  return *none;
}

}  // namespace

const KyrOrxVirtualMetaClass* KyrPositionPtVolOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrPositionPtVolOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrPositionPtVolOperator::GetMetaClass() const {
  return StaticMetaClass();
}

// Without topological data the operator works on data of its own, with no configuration.
KyrPositionPtVolOperator::KyrPositionPtVolOperator(KyrGeoFactory* factory, const KyrTopData* data)
    : KyrTopOperator(factory, data ? data : &NoTopData(), KyrBodyFreezeMode_On,
                     new KyrPositionPtVolOperatorExt()) {}

const KyrOrxVirtualMetaClass* KyrPositionPtVolOperatorImpl::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrPositionPtVolOperatorImpl", KyrPositionPtVolOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrPositionPtVolOperatorImpl::GetMetaClass() const {
  return StaticMetaClass();
}

KyrPositionPtVolOperatorImpl::KyrPositionPtVolOperatorImpl(KyrGeoFactory* factory, KyrTopData* data,
                                                           short mode, const KyrMathPoint& point,
                                                           KyrFace** faces, int count,
                                                           const short* orientations)
    : KyrPositionPtVolOperator(factory, data), mode_(mode), orientations_(orientations) {
  point_[0] = point.GetX();
  point_[1] = point.GetY();
  point_[2] = point.GetZ();
  tolerance_ = factory ? factory->GetResolution() : 0.0;
  for (int i = 0; i < count; ++i) {
    AddFaceSupport(faces ? faces[i] : nullptr);
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    if (const KyrMathBox* faceBox = vqFace->Get3DBoundingBox()) box_.AddInside(*faceBox);
  }
  MakeClassifier(data);
}

KyrPositionPtVolOperatorImpl::KyrPositionPtVolOperatorImpl(KyrGeoFactory* factory, KyrTopData* data,
                                                           short mode, const KyrMathPoint& point,
                                                           KyrVolume* volume)
    : KyrPositionPtVolOperator(factory, data), mode_(mode), volume_(volume) {
  point_[0] = point.GetX();
  point_[1] = point.GetY();
  point_[2] = point.GetZ();
  tolerance_ = factory ? factory->GetResolution() : 0.0;
  KyrVqVolume* vqVolume = volume ? KyrOrxTopologyImpl::GetImplementVqVolume(volume) : nullptr;
  if (!vqVolume) KyrSubdBlockThrowInternalError();
  vqVolume->_GetBoundingBox(box_);
  GatherVolumeFaces();
  MakeClassifier(data);
}

KyrPositionPtVolOperatorImpl::~KyrPositionPtVolOperatorImpl() { delete classifier_; }

// A loop read from a record keeps its edges as a compact block until it is first walked, and
// expanding the block resets the boxes above the loop. The classifier keeps the faces' boxes for
// all its rays and walks the loops during its run: a block expanded there would free a box it
// still reads, and the rays would miss faces. The blocks are expanded here, before any box of
// the face is read, so that the answer does not depend on whether the faces were walked before.
void KyrPositionPtVolOperatorImpl::AddFaceSupport(KyrFace* face) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  KyrSubdFace* support = vqFace ? vqFace->GetSubdFace() : nullptr;
  if (!support) KyrSubdBlockThrowInternalError();
  if (KyrVqLocatedDomains* domains = support->GetDomains())
    for (int i = 0; i < domains->Size(); ++i) {
      KyrVqDomain* domain = (*domains)[i];
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (loop && loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    }
  supports_.push_back(support);
}

// The faces of the volume: every face of it below the level of the switch
// "PtVol_IgnoreFullFaces"; from it on, only those of its shells located inner or outer.
void KyrPositionPtVolOperatorImpl::GatherVolumeFaces() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("PointVol_RayThroughBoundary") : 0;
  static KyrReadOnce<int> ignoreFull;
  const int switchLevel =
      ignoreFull.Get([]() { return KyrSubdBooleanThresholdLevel("PtVol_IgnoreFullFaces"); });
  KyrVqVolume* vqVolume = KyrOrxTopologyImpl::GetImplementVqVolume(volume_);
  KyrVqLocatedDomains* domains = vqVolume->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    auto* shell = dynamic_cast<KyrVqShell*>(domain);
    if (!shell) continue;
    if (level >= switchLevel) {
      const short inVolume = shell->GetLocation(volume_);
      if (inVolume != KyrLocationInner && inVolume != KyrLocationOuter) continue;
    }
    for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
      auto* face = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(f));
      AddFaceSupport(face ? static_cast<KyrFace*>(face->GetInterface()) : nullptr);
    }
  }
}

// Below the level of "PointVol_RayThroughBoundary" the classifier gets the caller's data; from
// it on, the operator's own (of which the classifier keeps a copy).
void KyrPositionPtVolOperatorImpl::MakeClassifier(KyrTopData* data) {
  KyrGeoFactory* factory = GetFactory();
  if (mode_ == 1 || mode_ == 2) {
    classifier_ = new KyrSubdPointVolumeRay(factory, box_, static_cast<int>(supports_.size()),
                                            supports_.data(), point_, tolerance_);
    return;
  }
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("PointVol_RayThroughBoundary") : 0;
  KyrTopData own(GetSoftwareConfiguration());
  KyrTopData* given = level < KyrOrxVersionLevel_PointVol_RayThroughBoundary ? data : &own;
  classifier_ = new KyrSubdPointVolumeRay(factory, given, box_, static_cast<int>(supports_.size()),
                                          supports_.data(), point_, tolerance_);
}

void KyrPositionPtVolOperatorImpl::SetPoint(const KyrMathPoint& point) {
  point_[0] = point.GetX();
  point_[1] = point.GetY();
  point_[2] = point.GetZ();
  position_ = 10;
  if (classifier_) classifier_->SetPoint(point_);
}

int KyrPositionPtVolOperatorImpl::RunPosition() {
  if (!classifier_) {
    KyrOrxnull();
    return 1;
  }
  classifier_->ClassifyPoint();
  switch (classifier_->GetResult()) {
    case 1:
      position_ = KyrLocationInner;
      break;
    case -1:
      position_ = KyrLocationOuter;
      break;
    case 0:
      position_ = KyrLocationFull;
      break;
    default:
      break;
  }
  return 0;
}

KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                         const KyrMathPoint& point, KyrFace** faces,
                                                         int count, const short* orientations) {
  return new KyrPositionPtVolOperatorImpl(factory, nullptr, 2, point, faces, count, orientations);
}

KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                         const KyrMathPoint& point,
                                                         KyrVolume* volume) {
  return new KyrPositionPtVolOperatorImpl(factory, nullptr, 1, point, volume);
}

KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                         const KyrMathPoint& point, KyrFace** faces,
                                                         int count, const short* orientations) {
  return new KyrPositionPtVolOperatorImpl(factory, data, 4, point, faces, count, orientations);
}

KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                         const KyrMathPoint& point,
                                                         KyrVolume* volume) {
  return new KyrPositionPtVolOperatorImpl(factory, data, 3, point, volume);
}
