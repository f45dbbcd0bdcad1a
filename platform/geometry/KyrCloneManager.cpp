/*
 * Keeps one entry per source object with its image, and makes missing images on demand by cloning.
 * ComputeImage is the centre: it answers a known image, otherwise computes the object's links
 * first, then calls Clone with this manager and records the result. Curves and surfaces also carry
 * a map from source to image parameters, either stored through SetTransfoW and SetTransfoUV or,
 * for images handed to Add, worked out from sample points when first asked for. The scale and
 * vertex list queries at the end only read state.
 */
#include "KyrCloneManager.h"

#include <algorithm>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"

namespace {
constexpr unsigned kBodyTypeCode = 0x8000004;

// One query serves all managers. It is null until SetLinksFirstQuery writes through this
// reference, and null means that no links are walked.
KyrCloneManager::LinksFirstQuery& InstalledLinksFirstQuery() {
  static KyrCloneManager::LinksFirstQuery query = nullptr;
  return query;
}

KyrOrxObject* ImplOf(const KyrIOrxObject* itf) {
  return itf ? itf->GetBoundImplementation() : nullptr;
}

// The parameter of `curve` at the point closest to `point`, for the curves that can tell it.
bool InvertOnCurve(const KyrCurve& curve, const KyrMathPoint& point, double& t) {
  if (const auto* line = dynamic_cast<const KyrLine*>(&curve)) {
    t = line->InvertPoint(point).GetParam();
    return true;
  }
  if (const auto* pline = dynamic_cast<const KyrPLine*>(&curve)) {
    KyrSurParam uv;
    if (!pline->GetSurface() || !pline->GetSurface()->InvertPoint(point, uv)) return false;
    // Projects uv onto the line from start to end, without clamping. From (0, 0) to (4, 0), uv =
    // (1, 3) gives t = (1 * 4 + 3 * 0) / 16 = 0.25.
    const double du = pline->GetEndParam().GetU() - pline->GetStartParam().GetU();
    const double dv = pline->GetEndParam().GetV() - pline->GetStartParam().GetV();
    const double length2 = du * du + dv * dv;
    if (length2 == 0.0) return false;
    t = ((uv.GetU() - pline->GetStartParam().GetU()) * du +
         (uv.GetV() - pline->GetStartParam().GetV()) * dv) /
        length2;
    return true;
  }
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(&curve)) {
    // An edge curve is inverted in two steps: the parameter on its reference curve, then back
    // through the map between the two, which must therefore be invertible.
    const KyrCurve* reference = edgeCurve->GetReferenceCurve();
    double onReference = 0.0;
    if (!reference || !InvertOnCurve(*reference, point, onReference)) return false;
    const KyrMapX map = edgeCurve->GetMap(1);
    if (!map.IsInvertible()) return false;
    t = map.ApplyInverse(onReference);
    return true;
  }
  return false;
}
}  // namespace

KyrCloneManager::KyrCloneManager(KyrGeoFactory* target, int cloneType,
                                 KyrSoftwareConfiguration* configuration)
    : target_(target), cloneType_(cloneType), configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrCloneManager::~KyrCloneManager() {
  if (configuration_) configuration_->Release();
}

void KyrCloneManager::Add(KyrOrxObject* object, KyrOrxObject* image) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto it = entries_.try_emplace(object).first;
  // The entry may already exist because the object was met as a link or was given a map, so
  // inputs_ itself is searched to keep each input once, in order of first addition.
  if (std::find(inputs_.begin(), inputs_.end(), object) == inputs_.end()) inputs_.push_back(object);
  if (image) {
    // A given image starts from a fresh entry, which drops a map set earlier: SetTransfoW and
    // SetTransfoUV have to come after this call to count.
    it->second = Entry();
    it->second.image = image;
    it->second.given = true;
  }
}

void KyrCloneManager::Add(KyrIOrxObject* object, KyrIOrxObject* image) {
  KyrOrxObject* objectImpl = ImplOf(object);
  KyrOrxObject* imageImpl = ImplOf(image);
  // An image without an implementation is an error here; passed on as null it would look like a
  // request to compute one.
  if (!objectImpl || (image && !imageImpl)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  Add(objectImpl, imageImpl);
}

// Positions count from 1: position 1 is inputs_[0].
KyrOrxObject* KyrCloneManager::GetInput(int position) const {
  if (position < 1 || position > GetNbInputs()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return inputs_[position - 1];
}

void KyrCloneManager::Run() {
  for (size_t i = 0; i < inputs_.size(); ++i) {
    if (!ReadImage(inputs_[i])) ComputeImage(inputs_[i]);
  }
}

KyrOrxObject* KyrCloneManager::ComputeImage(KyrOrxObject* object) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // This reference is used again after the nested calls below, which can add entries, so entries_
  // must be a container whose references survive insertion.
  Entry& entry = entries_[object];
  if (entry.image) return entry.image;
  // The object was asked for again while its own image is being made: answering null ends a
  // recursion that would not stop by itself.
  if (entry.computing) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (KyrOrxObject* settled = SettledImage(object)) {
    entry.image = settled;
    return settled;
  }
  entry.computing = true;
  KyrOrxObject* image = nullptr;
  try {
    ComputeLinksFirst(object);
    image = MakeImage(object);
  } catch (...) {
    // Without this reset, a later call for the same object would be taken for a cycle instead of a
    // new attempt.
    entry.computing = false;
    throw;
  }
  entry.computing = false;
  if (!image) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  entry.image = image;
  return image;
}

// Answers the former query so that the caller can put it back.
KyrCloneManager::LinksFirstQuery KyrCloneManager::SetLinksFirstQuery(LinksFirstQuery query) {
  LinksFirstQuery former = InstalledLinksFirstQuery();
  InstalledLinksFirstQuery() = query;
  return former;
}

// The links are read before any image is made: making one may change what the object lists.
void KyrCloneManager::ComputeLinksFirst(KyrOrxObject* object) {
  LinksFirstQuery query = InstalledLinksFirstQuery();
  if (!query) return;
  std::vector<KyrOrxObject*> links;
  query(object, links);
  for (KyrOrxObject* link : links) {
    if (!link || link == object) continue;
    auto known = entries_.find(link);
    // Links being computed are passed over quietly, so cycles are allowed here. If A and B list
    // each other, computing A starts B, B skips A and is cloned, then A is cloned.
    if (known != entries_.end() && (known->second.image || known->second.computing)) continue;
    ComputeImage(link);
  }
}

KyrIOrxObject* KyrCloneManager::ComputeImage(KyrIOrxObject* object) {
  KyrOrxObject* impl = ImplOf(object);
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrOrxObject* image = ComputeImage(impl);
  return image ? image->GetInterface() : nullptr;
}

// Only looks up: null means either an unknown object or an image not made yet, and no entry is
// added.
KyrOrxObject* KyrCloneManager::ReadImage(const KyrOrxObject* object) const {
  auto it = entries_.find(object);
  return it == entries_.end() ? nullptr : it->second.image;
}

KyrIOrxObject* KyrCloneManager::ReadImage(const KyrIOrxObject* object) const {
  KyrOrxObject* image = ReadImage(ImplOf(object));
  return image ? image->GetInterface() : nullptr;
}

KyrOrxObject* KyrCloneManager::MakeImage(KyrOrxObject* object) {
  KyrIOrxObject* copy = object->Clone(*this);
  return ImplOf(copy);
}

KyrCurve* KyrCloneManager::ComputeW(KyrCurve* curve, KyrMathTransformation1D& w) {
  w = KyrMathTransformation1D();
  auto* image = dynamic_cast<KyrCurve*>(ComputeImage(curve));
  if (!image) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Read after ComputeImage, because RetrieveTransfoW answers null while the curve has no image.
  // On failure w stays as reset above.
  if (const KyrMathTransformation1D* known = RetrieveTransfoW(curve)) w = *known;
  return image;
}

const KyrMathTransformation1D* KyrCloneManager::RetrieveTransfoW(const KyrCurve* curve) {
  auto it = entries_.find(curve);
  if (it == entries_.end() || !it->second.image) return nullptr;
  Entry& entry = it->second;
  if (!entry.hasW && entry.given) {
    if (const auto* image = dynamic_cast<const KyrCurve*>(entry.image))
      ComputeGivenW(curve, image, entry);
  }
  // Set even when no map could be worked out, so the inversion is tried once and the entry's map
  // is answered from then on.
  entry.hasW = true;
  return &entry.w;
}

KyrSurface* KyrCloneManager::ComputeUV(KyrSurface* surface, const KyrMathTransformation2D*& uv) {
  uv = nullptr;
  auto* image = dynamic_cast<KyrSurface*>(ComputeImage(surface));
  if (!image) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  Entry& entry = entries_[surface];
  if (!entry.hasUV && entry.given) ComputeGivenUV(surface, image, entry);
  entry.hasUV = true;
  // The caller gets null for the identity; otherwise the pointer leads into the entry and shows
  // later changes to it.
  if (!entry.uv.IsIdentity()) uv = &entry.uv;
  return image;
}

void KyrCloneManager::SetTransfoW(const KyrCurve* source, const KyrMathTransformation1D& w) {
  if (!source) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  Entry& entry = entries_[source];
  entry.w = w;
  entry.hasW = true;
}

void KyrCloneManager::SetTransfoUV(const KyrSurface* source, const KyrMathTransformation2D& uv) {
  if (!source) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  Entry& entry = entries_[source];
  entry.uv = uv;
  entry.hasUV = true;
}

// The map sends the parameters 0 and 1 of the curve to the parameters of the image at the images
// of the curve's points there. An image that cannot invert points keeps the identity.
void KyrCloneManager::ComputeGivenW(const KyrCurve* curve, const KyrCurve* image,
                                    Entry& entry) const {
  // If the two image points lie at parameters 3 and 5 of the image, the map is t -> 2t + 3. When
  // either inversion fails, entry.w is left untouched.
  double t0 = 0.0, t1 = 0.0;
  const KyrMathPoint p0 = ImageOfPosition(curve->EvalPoint(KyrCrvParam(0.0)));
  const KyrMathPoint p1 = ImageOfPosition(curve->EvalPoint(KyrCrvParam(1.0)));
  if (!InvertOnCurve(*image, p0, t0) || !InvertOnCurve(*image, p1, t1)) return;
  KyrMathTransformation1D::FromPairs(0.0, t0, 1.0, t1, entry.w);
}

// The affine map sends (0, 0), (1, 0) and (0, 1) to the parameters of the image at the images of
// the surface's points there.
void KyrCloneManager::ComputeGivenUV(const KyrSurface* surface, const KyrSurface* image,
                                     Entry& entry) const {
  KyrSurParam q[3];
  const KyrSurParam p[3] = {KyrSurParam(0.0, 0.0), KyrSurParam(1.0, 0.0), KyrSurParam(0.0, 1.0)};
  for (int i = 0; i < 3; ++i) {
    if (!image->InvertPoint(ImageOfPosition(surface->EvalPoint(p[i])), q[i])) return;
  }
  // The first two columns are the steps from q[0] to q[1] and q[2], the last is q[0]. With q = (5,
  // 5), (5, 7), (4, 5), the point (1, 0) goes to (0 + 5, 2 + 5) = (5, 7).
  entry.uv = KyrMathTransformation2D(q[1].GetU() - q[0].GetU(), q[2].GetU() - q[0].GetU(),
                                     q[1].GetV() - q[0].GetV(), q[2].GetV() - q[0].GetV(),
                                     q[0].GetU(), q[0].GetV());
}

bool KyrCloneManager::OnlyBodiesInInput() const {
  // No input answers false, where the loop alone would answer true.
  if (inputs_.empty()) return false;
  for (const KyrOrxObject* input : inputs_)
    if (!input->IsATypeOf(kBodyTypeCode)) return false;
  return true;
}

// The first input that has a factory decides. With none, the target's own scale is answered, so
// FactoryScaleIsChanging then depends on the length ratio alone.
double KyrCloneManager::GetSourceScale() const {
  for (const KyrOrxObject* input : inputs_)
    if (const KyrGeoFactory* factory = input->GetFactory()) return factory->GetScale();
  return target_ ? target_->GetScale() : 1.0;
}

bool KyrCloneManager::FactoryScaleIsChanging() const {
  if (GetLengthRatio() != 1.0) return true;
  return target_ && target_->GetScale() != GetSourceScale();
}

bool KyrCloneManager::AlreadyInListWithSharpnessData(const KyrIOrxObject* vertex) const {
  for (const KyrIOrxObject* listed : verticesWithSharpness_)
    if (listed == vertex) return true;
  return false;
}

// Ignores null and vertices already listed, compared by pointer, so the list keeps the order of
// first addition.
void KyrCloneManager::AddVertexWithSharpnessData(KyrIOrxObject* vertex) {
  if (vertex && !AlreadyInListWithSharpnessData(vertex)) verticesWithSharpness_.push_back(vertex);
}

const std::vector<KyrIOrxObject*>& KyrCloneManager::GetVolatileVerticesWithSharpnessData(
    int) const {
  return verticesWithSharpness_;
}
