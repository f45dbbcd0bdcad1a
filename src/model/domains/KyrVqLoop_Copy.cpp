// Copies and moves of the loop through the clone and transformation managers. The loop copies
// no edge itself: each use of the copy is made on the manager's image of the use's edge, with
// the image of its p-curve as the support of the new edge curve.
//
// Levels are read from the manager's software configuration (its general level, the empty name);
// a manager without configuration runs the newest behaviour.

#include <vector>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrTransfoManager.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCopySteps.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLoopBrdrIter.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kFaceTypeCode = 0x8012005;

int GeneralLevel(const KyrCloneManager& manager) {
  const KyrSoftwareConfiguration* configuration = manager.GetSoftwareConfiguration();
  return configuration ? configuration->GetOrxLevel("")
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// The level of the fix of full loops under a transformation, read once per process.
int FixFullLevel() {
  static KyrReadOnce<int> levelOnce;
  const int level = levelOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("LoopTransfo_FixFull");
    return forced == -2 ? KyrOrxVersionLevel_LoopTransfo_FixFull : forced;
  });
  return level;
}

// The implementation of a public cell as an edge of the model; null when it is none.
KyrVqEdge* EdgeOf(KyrIOrxObject* cell) {
  KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  return topology ? topology->CastToEdge() : nullptr;
}

KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// The empty copy of `source` in the manager's target factory, placed in the body being cloned
// with the source's location. Null after a null report.
KyrVqLoop* NewCopy(KyrVqLoop& source, KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  KyrOrxObject* made = target ? source.CreateOfSameType(target) : nullptr;
  KyrVqTopology* topology = made ? made->CastToKyrVqTopology() : nullptr;
  KyrVqLoop* copy = topology ? topology->CastToLoop() : nullptr;
  if (!copy) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const short location = source.GetLocation();
  copy->Set(KyrVqBody::_CloneBody, location);
  copy->SetLocation(location);
  return copy;
}

// The oriented boxes kept on `source`, carried by `transformation` (null: as they are), each a new
// copy owned by the caller; a box that comes out undefined (a transformation that does not keep
// angles) is null.
struct OrientedBoxes {
  KyrMathOBB* box = nullptr;
  KyrMathOBBCloud* cloud = nullptr;
};
OrientedBoxes ImagesOfOrientedBoxes(const KyrVqLoop& source,
                                    const KyrMathTransformation* transformation) {
  OrientedBoxes images;
  if (const KyrMathOBB* box = source.GetOrientedBoxCache()) {
    KyrMathOBB image = transformation ? *transformation * *box : *box;
    if (image.IsDefined()) images.box = image.Duplicate();
  }
  if (const KyrMathOBBCloud* cloud = source.GetOrientedBoxCloudCache()) {
    KyrMathOBBCloud image = transformation ? *transformation * *cloud : *cloud;
    if (image.IsDefined()) images.cloud = image.Duplicate();
  }
  return images;
}

bool HasOrientedBoxes(const KyrVqLoop& loop) {
  return loop.GetOrientedBoxCache() || loop.GetOrientedBoxCloudCache();
}

// Makes the edge curve of the copy's use run with its p-curve: +1 when the p-curve runs with the
// image edge's curve, and the edge curve turned over when its orientation against its edge
// differs from that.
void AlignWithPCurve(KyrVqEdge* edge, KyrSubdEdgeCurve* edgeCurve, KyrCurve* pcurve) {
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const short wanted = curve->GetOrientation(pcurve) == 1 ? 1 : -1;
  const short actual = edgeCurve->GetOriVsClass() == KyrSubdBooleanFalse ? -1 : 1;
  if (wanted != actual) edge->InvertSubdEdge(edgeCurve);
}

// Destroys the iterator on every way out of a walk.
class IteratorScope {
 public:
  explicit IteratorScope(KyrVqDomainBrdrIter* iterator) : iterator_(iterator) {}
  ~IteratorScope() { delete iterator_; }
  IteratorScope(const IteratorScope&) = delete;
  IteratorScope& operator=(const IteratorScope&) = delete;

 private:
  KyrVqDomainBrdrIter* iterator_;
};

}  // namespace

// Gives `copy` a copy of this loop's cached box when the box holds a 3D box: on the image of the
// box's surface, with the limits read through the image's parameter map and the 3D box shifted
// by `translation` (three coefficients; null for none). Without an image surface the copy gets
// no box (after a null report).
void KyrVqLoop::CopyCachedBoxInto(KyrVqLoop& copy, KyrCloneManager& manager,
                                  const double* translation) {
  KyrSubdBoundingBox* cached = HasAlreadyBox();
  KyrSubdBoundingBoxUV* boxUV = cached ? cached->CastToBoxUV() : nullptr;
  KyrSubdBoundingBoxXYZ* boxXYZ = boxUV ? boxUV->GetBoxXYZ() : nullptr;
  if (!boxXYZ) return;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = boxUV->GetSurface() ? manager.ComputeUV(boxUV->GetSurface(), uv) : nullptr;
  if (!image) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSurLimits limits = boxUV->GetLimits();
  if (uv) limits.ApplyTransformation2D(*uv);
  KyrMathBox box = boxXYZ->GetBox();
  if (translation && !box.IsEmpty()) {
    const KyrMathVector shift(translation[0], translation[1], translation[2]);
    box = KyrMathBox(box.GetLow() + shift, box.GetHigh() + shift);
  }
  auto* copied = new KyrSubdBoundingBoxUV(limits, image);
  copied->SetBoxXYZ(new KyrSubdBoundingBoxXYZ(box));
  copied->SetMode(boxUV->GetMode());
  copy.SetCachedBox(copied);
}

// The copy is made for the face being cloned when there is one (it then lies on that face's
// engine face with the source's sense); each use gets the image of its edge and of its p-curve.
// Below the level where the copy takes only its direct dependencies, the image vertices also get
// the images of the source vertices' points on the image edge.
KyrIOrxObject* KyrVqLoop::Clone(KyrCloneManager& manager) {
  KyrVqFace* face = KyrVqFace::GetCloneFace();
  if (face && !face->IsATypeOf(kFaceTypeCode)) face = nullptr;
  KyrVqLoop* copy = NewCopy(*this, manager);
  if (!copy) return nullptr;
  const short sense = GetSense();
  if (face) {
    copy->SetFace(face->GetSubdFace());
    if (sense == 0 || sense == 1)
      copy->SetReversedInFace(false);
    else if (sense == -1)
      copy->SetReversedInFace(true);
    else
      KyrOrxnull(__FILE__, __LINE__);
  } else {
    copy->SetReversedInFace(false);
  }

  auto* iterator = static_cast<KyrVqLoopBrdrIter*>(CreateBrdrIter());
  if (!iterator) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  IteratorScope scope(iterator);
  const int level = GeneralLevel(manager);
  const bool full = GetLocation() == KyrLocationFull;
  short orientation = 2;
  for (KyrCell* cell = iterator->Next(&orientation); cell; cell = iterator->Next(&orientation)) {
    KyrIOrxObject* image = manager.ComputeImage(static_cast<KyrIOrxObject*>(cell));
    KyrVqEdge* edge = EdgeOf(cell);
    KyrVqEdge* imageEdge = EdgeOf(image);
    if (!edge || !imageEdge) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrCurve* pcurve = nullptr;
    iterator->Geometry(&pcurve);
    if (pcurve && !(imageEdge == edge && edge->IsFrozen())) {
      pcurve = dynamic_cast<KyrCurve*>(manager.ComputeImage(pcurve));
      if (!pcurve) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
    }
    const short orientations[2] = {full ? short{1} : orientation, -1};
    for (int k = 0; k < (full ? 2 : 1); ++k) {
      KyrSubdEdgeCurve* use = copy->AddEdgeImpl(imageEdge, orientations[k]);
      if (!KyrSubdOccurence::IsLive(use)) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      if (pcurve) use->SetSupportCurve(pcurve);
    }
    if (level < KyrOrxVersionLevel_VqLoop_Clone_OnlyDirectDependencies) {
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      edge->GetVerticesImpl(&ends[0], &ends[1]);
      for (int k = 0; k < 2; ++k) {
        short side = k == 0 ? 1 : -1;
        KyrIOrxObject* vertexItf = ends[k] ? ends[k]->GetInterface() : nullptr;
        KyrIOrxObject* vertexImage = vertexItf ? manager.ComputeImage(vertexItf) : nullptr;
        KyrOrxObject* vertexImpl = vertexImage ? vertexImage->GetBoundImplementation() : nullptr;
        KyrVqTopology* imageTopology = vertexImpl ? vertexImpl->CastToKyrVqTopology() : nullptr;
        KyrVqVertex* imageVertex = imageTopology ? imageTopology->CastToVertex() : nullptr;
        KyrPointOnEdgeCurve* point =
            imageVertex ? ends[k]->GetGeometryOnEdge(EdgeItf(edge), side) : nullptr;
        auto* pointImage =
            point ? dynamic_cast<KyrPointOnEdgeCurve*>(manager.ComputeImage(point)) : nullptr;
        if (!pointImage) {
          KyrOrxnull(__FILE__, __LINE__);
          return nullptr;
        }
        imageVertex->SetGeometryOnEdge(EdgeItf(imageEdge), side, pointImage);
      }
    }
  }

  if (level >= KyrOrxVersionLevel_KyrVqLoop_CloneAndMoveOBBs && manager.OnlyBodiesInInput()) {
    const OrientedBoxes images = ImagesOfOrientedBoxes(*this, nullptr);
    copy->SetOrientedBoxCache(images.box);
    copy->SetOrientedBoxCloudCache(images.cloud);
  }
  const KyrGeoFactory* factory = GetFactory();
  copy->ReframeDesignRange(factory ? factory->GetScale() : 1.0, manager);
  return copy->GetInterface();
}

// Each use of the copy is made on the image of its edge with the transformed p-curve, its edge
// curve turned to run with that p-curve. With the identity at the newest level, a source walked
// backwards is walked forwards instead (orientations negated) so that the copy keeps the
// source's chain order; the copy is then marked reversed in its face.
KyrIOrxObject* KyrVqLoop::CloneAndMove3D(KyrTransfoManager& manager) {
  const int level = GeneralLevel(manager);
  KyrVqLoop* copy = NewCopy(*this, manager);
  if (!copy) return nullptr;
  copy->SetReversedInFace(false);

  KyrSubdBoundingFace* subdFace = RetrieveFace();
  KyrVqCell* faceCell = KyrSubdOccurence::IsLive(subdFace) ? subdFace->GetClass() : nullptr;
  KyrVqFace* face = faceCell ? faceCell->CastToFace() : nullptr;
  auto* iterator =
      face && face->GetInterface() ? static_cast<KyrVqLoopBrdrIter*>(CreateBrdrIter()) : nullptr;
  if (!iterator) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  IteratorScope scope(iterator);
  const bool full = GetLocation() == KyrLocationFull;
  const bool reversed = level >= KyrOrxVersionLevel_LoopClone_KeepEdgeOrder &&
                        manager.IsIdentity() && iterator->IsBackward();
  if (reversed) iterator->Reverse();

  short orientation = 2;
  for (KyrCell* cell = iterator->Next(&orientation); cell; cell = iterator->Next(&orientation)) {
    if (reversed) orientation = static_cast<short>(-orientation);
    KyrIOrxObject* image = manager.ComputeImage(static_cast<KyrIOrxObject*>(cell));
    KyrVqEdge* edge = EdgeOf(cell);
    KyrVqEdge* imageEdge = EdgeOf(image);
    if (!edge || !imageEdge) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrCurve* pcurve = nullptr;
    iterator->Geometry(&pcurve);
    if (pcurve) {
      KyrMathTransformation1D w;
      pcurve = manager.ComputeW(pcurve, w);
      if (!pcurve) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
    }
    if (full) {
      KyrSubdEdgeCurve* forward = copy->AddEdgeImpl(imageEdge, 1);
      KyrSubdEdgeCurve* backward = copy->AddEdgeImpl(imageEdge, -1);
      if (!KyrSubdOccurence::IsLive(forward) || !KyrSubdOccurence::IsLive(backward)) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      if (pcurve) {
        forward->SetSupportCurve(pcurve);
        backward->SetSupportCurve(pcurve);
      }
      if (level >= FixFullLevel()) {
        KyrEdgeCurve* curve = imageEdge->GetCurve();
        if (!curve) {
          KyrOrxnull(__FILE__, __LINE__);
          return nullptr;
        }
        const short wanted = curve->GetOrientation(pcurve) == 1 ? 1 : -1;
        const short actual = forward->GetOriVsClass() == KyrSubdBooleanFalse ? -1 : 1;
        if (wanted != actual) {
          imageEdge->InvertSubdEdge(forward);
          imageEdge->InvertSubdEdge(backward);
        }
      }
    } else {
      KyrSubdEdgeCurve* use = copy->AddEdgeImpl(imageEdge, orientation);
      if (!KyrSubdOccurence::IsLive(use)) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      if (pcurve) {
        use->SetSupportCurve(pcurve);
        AlignWithPCurve(imageEdge, use, pcurve);
      }
    }
  }
  if (reversed) copy->SetReversedInFace(!full);

  // The cached box on the surface follows a pure translation: the copy's box is made on the image
  // surface with the limits read through its parameter map and the 3D box shifted.
  if (manager.GetInternalMode() != 1 && !manager.GetMathNonLinearTransformation() &&
      !manager.FactoryScaleIsChanging() && HasAlreadyBox()) {
    const KyrMathTransformation* linear = manager.GetMathTransformation();
    if (!linear) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    double c[12];
    linear->GetCoef(c);
    const bool identity = c[0] == 1.0 && c[1] == 0.0 && c[2] == 0.0 && c[3] == 0.0 && c[4] == 1.0 &&
                          c[5] == 0.0 && c[6] == 0.0 && c[7] == 0.0 && c[8] == 1.0;
    const bool still = c[9] == 0.0 && c[10] == 0.0 && c[11] == 0.0;
    if (identity && !(level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface && still))
      CopyCachedBoxInto(*copy, manager, still ? nullptr : c + 9);
  }
  // The copy's oriented boxes are the images of the source's.
  if (level >= KyrOrxVersionLevel_KyrVqLoop_CloneAndMoveOBBs && manager.OnlyBodiesInInput() &&
      manager.IsSimilitude() && HasOrientedBoxes(*this)) {
    const OrientedBoxes images = ImagesOfOrientedBoxes(*this, manager.GetMathTransformation());
    copy->SetOrientedBoxCache(images.box);
    copy->SetOrientedBoxCloudCache(images.cloud);
  }
  return copy->GetInterface();
}

namespace {

// The live edge curve of `edge` on `face` for `side` (1 or -1); none, with a null report, when
// the face holds no such engine edge.
KyrSubdEdgeCurve* CurveOnFace(KyrVqEdge* edge, KyrFace* face, short side) {
  KyrSubdBoundingEdge* use = face ? edge->GetSubdEdge(face, side) : nullptr;
  KyrSubdEdgeCurve* curve = KyrSubdOccurence::IsLive(use) ? use->CastToEdgeCurve() : nullptr;
  if (!curve) KyrOrxnull(__FILE__, __LINE__);
  return curve;
}

// Takes the engine edges of `edge` on `face` out of the scar of `skin`: the sides (1 and -1 for
// the two uses of a full loop's edge) whose removal succeeded.
std::vector<short> TakeOutOfScar(KyrVqEdge* edge, KyrFace* face, short side,
                                 KyrSubdIntersectionSkin& skin) {
  std::vector<short> removed;
  for (short s : side == 0 ? std::vector<short>{1, -1} : std::vector<short>{side}) {
    KyrSubdEdgeCurve* curve = CurveOnFace(edge, face, s);
    KyrSubdBoolean toSimplify = KyrSubdBooleanFalse;
    if (curve && curve->RemoveFromScar(&skin, toSimplify) == 1) removed.push_back(s);
  }
  return removed;
}

// Puts the engine edge of `image` on `face` for `side` into the scar of `skin`.
void PutBackIntoScar(KyrVqEdge* image, KyrFace* face, short side, KyrSubdIntersectionSkin& skin) {
  if (KyrSubdEdgeCurve* curve = CurveOnFace(image, face, side))
    curve->AddInScar(&skin, KyrSubdBooleanTrue);
}

}  // namespace

// A move in place keeps the loop's uses when the edges are their own images: each use's p-curve
// becomes its image. When some edge has another image, the loop is rebuilt on its face: every
// edge is taken out of the face (held by a temporary lock meanwhile) and its image put back into
// this loop with the use's side and the image of its p-curve; an edge in the scar of the face's
// intersection skin leaves it and its image's engine edge enters it.
void KyrVqLoop::Move3D(KyrTransfoManager& manager) {
  KyrSubdBoundingFace* subdFace = RetrieveFace();
  KyrVqCell* faceCell = KyrSubdOccurence::IsLive(subdFace) ? subdFace->GetClass() : nullptr;
  KyrVqFace* face = faceCell ? faceCell->CastToFace() : nullptr;
  if (!face || !face->GetInterface()) KyrOrxnull(__FILE__, __LINE__);
  const int level = GeneralLevel(manager);
  const bool full = GetLocation() == KyrLocationFull;
  const bool runsBackwards = RunsBackwards();

  struct Record {
    KyrVqEdge* edge;
    KyrVqEdge* image;
    short side;
    KyrCurve* pcurve;
  };
  std::vector<Record> records;
  bool someEdgeReplaced = false;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* use = first; use;) {
    KyrVqEdge* edge = use->GetVqEdge();
    KyrVqTopology* image = edge ? KyrVqImageOf(manager, edge) : nullptr;
    KyrVqEdge* imageEdge = image ? image->CastToEdge() : nullptr;
    KyrCurve* pcurveImage = nullptr;
    if (!edge || !imageEdge) {
      KyrOrxnull(__FILE__, __LINE__);
    } else if (KyrCurve* pcurve = use->GetSupportCurve()) {
      KyrMathTransformation1D w;
      pcurveImage = manager.ComputeW(pcurve, w);
      if (!pcurveImage) {
        KyrOrxnull(__FILE__, __LINE__);
      } else if (imageEdge == edge && pcurveImage != pcurve) {
        use->SetSupportCurve(pcurveImage);
      } else if (imageEdge == edge) {
        const KyrEdgeCurve* curve = edge->GetCurve();
        const KyrMathTransformation1D* onCurve = curve ? manager.RetrieveTransfoW(curve) : nullptr;
        // The same p-curve on an edge curve whose parameter now runs the other way: set it
        // again, so that the use's orientation against the edge is read anew.
        if (onCurve && onCurve->GetCoef(0) < 0.0)
          edge->SetGeometryOnCell(dynamic_cast<KyrFace*>(face->GetInterface()),
                                  full ? short{0} : use->GetSubdSide(nullptr, 0), pcurveImage);
      }
    }
    if (edge && imageEdge) {
      someEdgeReplaced = someEdgeReplaced || imageEdge != edge;
      // A full loop holds its edge twice; the face gives it back both uses.
      if (!(full && !records.empty() && records.back().edge == edge))
        records.push_back(
            {edge, imageEdge, full ? short{0} : use->GetSubdSide(nullptr, 0), pcurveImage});
    }
    use = GetNextEdgeInDomain(use);
    if (use == first) break;
  }

  if (someEdgeReplaced && face) {
    const bool fixFull = full && level >= FixFullLevel();
    // The scar of the face's intersection skin follows the rebuilt loop: an edge taken out of
    // the scar has its image's engine edge put back there.
    KyrSubdIntersectionSkin* skin =
        KyrSubdOccurence::IsLive(subdFace) ? subdFace->GetShared() : nullptr;
    if (!KyrSubdOccurence::IsLive(skin)) skin = nullptr;
    KyrFace* faceItf = dynamic_cast<KyrFace*>(face->GetInterface());
    std::vector<std::vector<short>> inScar(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      const Record& r = records[i];
      r.edge->RestrictivedTemporaryLock(1, 1);
      if (skin) inScar[i] = TakeOutOfScar(r.edge, faceItf, r.side, *skin);
      face->RemoveBoundingCellImpl(r.edge, 2, 0);
      if (fixFull) face->RemoveBoundingCellImpl(r.edge, 2, 0);
    }
    for (size_t i = 0; i < records.size(); ++i) {
      const Record& r = records[i];
      if (fixFull) {
        face->AddBoundingCellImpl(r.image, 1, this, r.pcurve);
        face->AddBoundingCellImpl(r.image, -1, this, r.pcurve);
      } else {
        // The uses go back in chain order, each appended with its orientation in the chain: on a
        // loop that runs backwards in its face that is the opposite of its side there.
        face->AddBoundingCellImpl(r.image, runsBackwards ? static_cast<short>(-r.side) : r.side,
                                  this, r.pcurve);
      }
      for (short side : inScar[i]) PutBackIntoScar(r.image, faceItf, side, *skin);
      r.edge->RestrictivedTemporaryLock(0, 1);
    }
  }
  // The oriented boxes move with the loop; boxes that cannot be carried are dropped rather than
  // kept where the loop was.
  if (HasOrientedBoxes(*this)) {
    OrientedBoxes images;
    if (level >= KyrOrxVersionLevel_KyrVqLoop_CloneAndMoveOBBs && manager.OnlyBodiesInInput() &&
        manager.IsSimilitude())
      images = ImagesOfOrientedBoxes(*this, manager.GetMathTransformation());
    SetOrientedBoxCache(images.box);
    SetOrientedBoxCloudCache(images.cloud);
  }
  if (full && level >= FixFullLevel())
    VqDone();
  else
    Done();
}
