#include "KyrIntersectionCheckUtilities.h"

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"

namespace {

constexpr int kMeets = 1;
constexpr int kApart = 2;

void Trace(const char* word) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << word;
  out << "\n";
}

}  // namespace

int KyrIntersectionCheckUtilities::CheckSplitByIntersection(KyrGeoFactory* factory,
                                                            KyrSoftwareConfiguration* configuration,
                                                            KyrSubdOccurence* occurrence,
                                                            KyrFace* face) {
  if (!factory || !configuration || !occurrence || !face) return kApart;
  if (occurrence->IsIE() == KyrSubdBooleanTrue)
    return CheckSplitByIntersectionEdge(factory, configuration, occurrence, face);
  if (occurrence->IsIV() == KyrSubdBooleanTrue)
    return CheckSplitByIntersectionVertex(factory, configuration, occurrence, face);
  return kApart;
}

int KyrIntersectionCheckUtilities::CheckSplitByIntersectionVertex(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* occurrence,
    KyrFace* face) {
  if (!factory || !configuration || !occurrence || !face) return kApart;
  int answer = kApart;
  KyrTopData* data = nullptr;
  try {
    data = new KyrTopData(configuration, nullptr);
    KyrVqCell* model = occurrence->GetClass();
    auto* vertex = model ? dynamic_cast<KyrVertex*>(model->GetInterface()) : nullptr;
    if (vertex && IsVertexInsideFace(factory, data, vertex, face, factory->GetResolution(), 1)) {
      Trace("SplitVertexInter");
      answer = kMeets;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      delete data;
      throw;
    }
    error.Flush();
  }
  delete data;
  return answer;
}

namespace {

// The p-curve on `surface` of the intersection edge `occurrence`: its own, else its paired
// edge's; null when neither lies on `surface`.
KyrPCurve* IntersectionPCurveOn(KyrSubdOccurence* occurrence, KyrSurface* surface) {
  if (occurrence->IsIE() != KyrSubdBooleanTrue) return nullptr;
  auto* edge = occurrence->CastToIntersectionEdge();
  KyrPCurve* own = edge ? edge->ReturnPCurve() : nullptr;
  KyrSubdEdge* paired = edge ? edge->GetInter() : nullptr;
  KyrPCurve* other = paired ? paired->ReturnPCurve() : nullptr;
  if (own && own->GetSurface() == surface) return own;
  if (other && other->GetSurface() == surface) return other;
  return nullptr;
}

// Runs `step`, flushing an error of the platform's hierarchy (a not-yet-built error goes on).
template <class Step>
void FlushingErrors(Step step) {
  try {
    step();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

// The body of the clones: the edge image as a wire and the face image as a shell, with exact
// upward links. Null when the factory makes no body.
KyrBody* MakeCloneBody(KyrGeoFactory* factory, KyrTopData* data, KyrEdge* edge, KyrFace* face) {
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) return nullptr;
  KyrListPtrKyrCell cells;
  cells.Append(edge);
  cells.Append(face);
  KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  FlushingErrors([&] {
    KyrTopToolsCreateDomains* builder =
        KyrCreateTopCreateDomains(body, cells, orientations, &domains, *data);
    if (!builder) return;
    try {
      builder->Run();
    } catch (...) {
      builder->Release();
      throw;
    }
    builder->Release();
  });
  domains.RemoveAll();
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (vq && vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "CloneBody", 1);
  return body;
}

// The clones of one check: each image is held from its making to the end of the check; then the
// clone body (when made) leaves the factory with what only it held, and every image that nothing
// uses any more goes with its own dependencies, so that no clone outlives the check.
class CheckClones {
 public:
  explicit CheckClones(KyrGeoFactory* factory) : factory_(factory) {}
  CheckClones(const CheckClones&) = delete;
  CheckClones& operator=(const CheckClones&) = delete;
  ~CheckClones() { Drop(); }

  void Hold(KyrOrxObject* image) {
    if (!image) return;
    image->AddRef();
    held_.push_back(image);
  }
  void SetBody(KyrBody* body) { body_ = body; }
  KyrBody* Body() const { return body_; }

  void Drop() {
    // The objects made from the first image on, in creation order: the clones and whatever the
    // split made of them (its pieces, their vertices and curves, the points it replaced).
    // They are found by tag over the whole factory: the image of least tag may sit where the
    // factory's walk from it does not reach the objects made after it.
    std::vector<int> made;
    KyrOrxObject* first = nullptr;
    for (KyrOrxObject* image : held_)
      if (!first || image->GetTag() < first->GetTag()) first = image;
    for (KyrOrxObject* object = first ? factory_->First() : nullptr; object;
         object = factory_->Next(object))
      if (object->GetTag() >= first->GetTag()) made.push_back(object->GetTag());
    if (KyrBody* body = body_) {
      body_ = nullptr;
      // The upward links go first: the clones would otherwise keep the body alive through them.
      if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body))
        if (vq->GetUpwardLinksBody() == vq) vq->EnsureInverseCache(nullptr, "CloneBody", 0);
      KyrOrxRemoveWithDependencies(factory_, body->GetBoundImplementation());
    }
    // The engine occurrences the split left on the edge image and its pieces (outside any face)
    // each hold a use of their model edge, and through it of its vertices and curves: they are
    // isolated, or the images would outlive the check.
    for (KyrOrxObject* image : held_)
      if (auto* edge = dynamic_cast<KyrVqEdge*>(image)) IsolateOccurrencesOf(edge);
    for (KyrOrxObject* image : held_) image->Release();
    held_.clear();
    // Every object made since that nothing uses any more leaves, found again by tag (the removal
    // of one may take others with it); a pass may free objects an earlier one passed over.
    for (bool removed = true; removed;) {
      removed = false;
      for (int tag : made) {
        KyrOrxObject* object = factory_->FindObjectFromTag(tag);
        if (!object || object->GetUseCount() != 0) continue;
        KyrOrxRemoveWithDependencies(factory_, object);
        removed = removed || factory_->FindObjectFromTag(tag) != object;
      }
    }
  }

 private:
  static void IsolateOccurrencesOf(KyrVqEdge* edge) {
    std::vector<KyrSubdEdge*> occurrences;
    KyrSubdArrayMemEdgeP& uses = edge->GetSubdEdges();
    for (int i = 0; i < uses.GetCount(); ++i)
      if (KyrSubdOccurence::IsLive(uses[i])) occurrences.push_back(uses[i]);
    for (KyrSubdEdge* occurrence : occurrences)
      FlushingErrors([&] {
        edge->RemoveOccurence(occurrence, 0);
        occurrence->IsolateAndDelete();
      });
  }

  KyrGeoFactory* factory_;
  KyrBody* body_ = nullptr;
  std::vector<KyrOrxObject*> held_;
};

}  // namespace

int KyrIntersectionCheckUtilities::CheckSplitByIntersectionEdge(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* occurrence,
    KyrFace* face) {
  if (!factory || !configuration || !occurrence || !face) return kApart;
  KyrSurface* surface = face->GetSurface();
  int answer = kApart;
  KyrTopData* data = nullptr;
  KyrTopologicalOperator* toolbox = nullptr;
  CheckClones clones(factory);
  bool brokenOccurrences = false;  // thrown to the caller once everything is cleaned
  const auto cleanUp = [&] {
    if (toolbox) toolbox->SetCreationBody(nullptr);
    clones.Drop();
    if (toolbox) toolbox->Release();
    toolbox = nullptr;
    delete data;
    data = nullptr;
  };
  try {
    data = new KyrTopData(configuration, nullptr);
    toolbox = KyrCreateTopologicalOperator(factory, data, nullptr, nullptr);
    KyrVqCell* model = toolbox ? occurrence->GetClass() : nullptr;
    if (toolbox) Trace("SplitEdgeCreated");
    auto* edge = model ? dynamic_cast<KyrEdge*>(model->GetInterface()) : nullptr;
    KyrPCurve* pcurve = edge ? IntersectionPCurveOn(occurrence, surface) : nullptr;
    if (pcurve) {
      // The split works on clones: the input edge, face and p-curve stay as they are.
      KyrEdge* edgeImage = nullptr;
      KyrFace* faceImage = nullptr;
      KyrPCurve* pcurveImage = nullptr;
      {
        KyrCloneManager manager(factory, 100, configuration);
        manager.Add(static_cast<KyrIOrxObject*>(edge));
        manager.Add(static_cast<KyrIOrxObject*>(face));
        manager.Add(static_cast<KyrOrxObject*>(pcurve));
        manager.Run();
        edgeImage = dynamic_cast<KyrEdge*>(manager.ReadImage(static_cast<KyrIOrxObject*>(edge)));
        faceImage = dynamic_cast<KyrFace*>(manager.ReadImage(static_cast<KyrIOrxObject*>(face)));
        pcurveImage =
            dynamic_cast<KyrPCurve*>(manager.ReadImage(static_cast<KyrOrxObject*>(pcurve)));
        clones.Hold(edgeImage ? edgeImage->GetBoundImplementation() : nullptr);
        clones.Hold(faceImage ? faceImage->GetBoundImplementation() : nullptr);
        clones.Hold(pcurveImage);
      }
      // The clone of the p-curve lies on the image of its surface, which is the face image's.
      if (KyrVqFace* vqFace =
              faceImage ? KyrOrxTopologyImpl::GetImplementVqFace(faceImage) : nullptr) {
        // The vertices in face of the clone are no part of the split.
        std::vector<KyrVqDomain*> inFace;
        const KyrVqLocatedDomains* domains = vqFace->GetDomains();
        for (int d = 0; domains && d < domains->Size(); ++d)
          if ((*domains)[d] && (*domains)[d]->CastToVertexInFace()) inFace.push_back((*domains)[d]);
        for (KyrVqDomain* domain : inFace)
          vqFace->RemoveDomain(static_cast<KyrDomain*>(domain->GetInterface()), 0);
      }
      if (edgeImage && faceImage)
        clones.SetBody(MakeCloneBody(factory, data, edgeImage, faceImage));
      bool supported = false;
      if (KyrVqEdge* vqEdge =
              edgeImage ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeImage) : nullptr) {
        KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetSubdEdges();
        for (int i = 0; i < occurrences.GetCount() && !brokenOccurrences; ++i) {
          KyrSubdEdge* engine = occurrences[i];
          if (!engine) {
            brokenOccurrences = true;
          } else if (engine->IsEC() == KyrSubdBooleanTrue) {
            engine->SetSupportCurve(pcurveImage);
            supported = true;
          }
        }
      }
      if (!brokenOccurrences && supported && edgeImage && faceImage && clones.Body())
        FlushingErrors([&] {
          toolbox->SetCreationBody(clones.Body());
          int count = 0;
          short* codes = nullptr;
          std::unique_ptr<KyrEdge*[]> pieces(
              toolbox->SplitEdge(edgeImage, faceImage, count, &codes, 1, 0, 0, nullptr, 0, 1));
          std::unique_ptr<short[]> positions(codes);
          for (int i = 0; pieces && i < count; ++i)
            if (pieces[i] && pieces[i] != edgeImage)
              clones.Hold(pieces[i]->GetBoundImplementation());
          if (count > 1) Trace("PlusieurSplitedEdge");
          for (int i = 0; pieces && positions && i < count; ++i)
            if (positions[i] == -1 || positions[i] == 0) {
              Trace("SplitEdgeInter");
              answer = kMeets;
            }
        });
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      cleanUp();
      throw;
    }
    error.Flush();
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  if (brokenOccurrences) KyrSubdBlockThrowInternalError(0x2000d);
  return answer;
}
