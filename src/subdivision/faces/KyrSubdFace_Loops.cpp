// The loops of an engine face: a loop enters the face's located domains after it has learnt its
// face, its location and its reversed mark, and leaves them forgetting its face.

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrOrxDebugCheckPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

// Walks the located domains held in _FaceDomains and passes one operation at a time to the loops
// among them, such as counting edges, disconnecting or cleaning twins. Loops enter that list
// through AddLoopAt or InsertFullLoop and leave through UnlinkLoop. AdjacentDisconnectLoops and
// DetectFlattenedFaces act on touched loops only, so the touched marks must be up to date before
// they run. Some methods refuse a face with no domains, while others simply do nothing on it.
// ActivateVerticesInFace turns the vertex domains into engine vertices, and _SubdCleaner reports
// or removes what remains in the face's contents.
void KyrSubdFace::AddLoopAt(KyrVqLoop* loop, short location, short orientation) {
  if (!loop) KyrSubdBlockThrowInternalError();
  loop->SetFace(this);
  // This tests the location the loop brings with it, not the `location` argument, which is stored
  // only further down. Moving SetLocation above the test would change which branch is taken.
  if (loop->GetLocation() == KyrLocationFull) {
    loop->SetReversedInFace(false);
  } else if (location == KyrLocationFull) {
    loop->SetReversedInFace(true);
  } else if (orientation == 1 || orientation == -1) {
    // The orientation counts only when neither location is full: -1 marks the loop reversed and 1
    // does not.
    loop->SetReversedInFace(orientation == -1);
  } else {
    KyrOrxnull();
  }
  loop->SetLocation(location);
  _FaceDomains.Add(loop, location, 0);
}

void KyrSubdFace::UnlinkLoop(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  // The loop forgets its face first: leaving the located domains may release the last use of
  // the loop, which then leaves its factory.
  loop->SetFace(nullptr);
  _FaceDomains.Remove(loop, 0);
}

// Unlike AddLoopAt, this only files the loop under the full location. Its face, reversed mark and
// own location stay as the caller left them.
void KyrSubdFace::InsertFullLoop(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  _FaceDomains.Add(loop, KyrLocationFull, 0);
}

namespace {

// The loop that `domain` is, null for an empty entry or a domain of another kind.
KyrVqLoop* LoopOf(KyrVqDomain* domain) { return domain ? domain->CastToLoop() : nullptr; }

}  // namespace

// Every loop-wide operation below walks the located domains in their order and skips empty
// entries and domains that are not loops.
void KyrSubdFace::ComputeEdges(KyrSubdArrayBoundingEdgeP& edges) {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->ComputeEdges(&edges);
}

// The loops' own counts are added up without looking for edges in common: loops of 4 and 3 edges
// give 7. A face without loops gives 0.
int32_t KyrSubdFace::GetNbEdges() {
  int32_t count = 0;
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) count += loop->GetNbEdges();
  return count;
}

void KyrSubdFace::DishermetiseLoops() {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->Dishermetise();
}

// Only the touched loops have cuttings to make; the answer says whether any of them was cut.
int KyrSubdFace::AdjacentDisconnectLoops() {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  int result = -1;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop || !loop->IsTouched()) continue;
    loop->AdjacentDisconnect();
    // The answer becomes 1 as soon as one touched loop has been handed over, whatever
    // AdjacentDisconnect did with it; -1 means that no loop was touched.
    result = 1;
  }
  return result;
}

// Calls the loops' CleanBoundaryTwin with a fixed false, whereas the face's own CleanBoundaryTwin
// calls their CleanTwin with the caller's option. The two are not interchangeable despite their
// names.
void KyrSubdFace::CleanBoundaryTwinLoops() {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->CleanBoundaryTwin(KyrSubdBooleanFalse);
}

void KyrSubdFace::DetectFlattenedFaces() {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    // Untouched loops are passed over, so calling this after ResetTouched would detect nothing.
    if (loop && loop->IsTouched()) loop->DetectFlattenedFaces();
  }
}

void KyrSubdFace::UpdateMacroPoints() {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->UpdateMacroPoints();
}

void KyrSubdFace::UpdateRefToVertices() {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->UpdateRefToVertices();
}

void KyrSubdFace::DumpSubd() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << KyrOrxEndl << "Face[" << (_Class ? _Class->GetTag() : 0) << "]" << KyrOrxEndl;
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->SubdDump();
}

namespace {

// The point of `vertex` on `surface`: the one its macro point already holds on that surface, or
// else a new point at the surface's inversion of the vertex's position, added to the macro point
// so that the vertex's geometry keeps every point made for it.
KyrPointOnSurface* PointOfVertexOnSurface(KyrVqVertex* vertex, KyrSurface* surface) {
  KyrPoint* geometric = vertex->GetPoint();
  if (!geometric || !surface) KyrSubdBlockThrowInternalError();
  auto* macro = dynamic_cast<KyrMacroPoint*>(geometric);
  // The macro point numbers its points from 1. Surfaces are compared by address, so an equal
  // surface held as another object does not match and a new point is made.
  if (macro)
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
      auto* onSurface = dynamic_cast<KyrPointOnSurface*>(macro->GetPoint(i));
      if (onSurface && onSurface->GetSurface() == surface) return onSurface;
    }
  KyrSurParam param;
  KyrGeoFactory* factory = GetFactory();
  // The inversion fills `param`, which the creation below needs, so a failed inversion cannot be
  // passed over.
  if (!factory || !surface->InvertPoint(geometric->GetMathPoint(), param))
    KyrSubdBlockThrowInternalError();
  KyrPointOnSurface* point = factory->CreatePointOnSurface(surface, param);
  if (!point) KyrSubdBlockThrowInternalError();
  // When the vertex's geometry is not a macro point, the new point is recorded nowhere on the
  // vertex and only the caller receives it.
  if (macro) macro->AddPoint(point);
  return point;
}

}  // namespace

// A new engine vertex is built for each vertex domain on every call, with no search for one made
// earlier, so a second call makes a second set. `vertices` may be null when the caller does not
// need the list.
void KyrSubdFace::ActivateVerticesInFace(KyrSubdArrayOccurenceP* vertices) {
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqVertexInFace* vertexInFace = domain ? domain->CastToVertexInFace() : nullptr;
    if (!vertexInFace) continue;
    KyrVqVertex* vertex = vertexInFace->GetVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrPointOnSurface* point = vertexInFace->GetPointOnSurface();
    // The point is stored back on the vertex domain, so a later activation finds it and does not
    // invert the position again.
    if (!point) {
      point = PointOfVertexOnSurface(vertex, _SupportSurface);
      vertexInFace->SetPointOnSurface(point);
    }
    auto* engineVertex = new KyrSubdVertexInFace(point);
    vertex->LinkOccurence(engineVertex);
    engineVertex->SetVqVertexInFace(vertexInFace);
    if (vertices) vertices->Add(engineVertex);
  }
}

// A face without an outer loop answers null, so callers must test the result.
KyrSubdBoundingBox* KyrSubdFace::GetOuterLoopBox() const {
  KyrVqLoop* loop = GetFirstOuterLoop();
  return loop ? loop->HasAlreadyBox() : nullptr;
}

void KyrSubdFace::Visu(int red, int green, int blue) {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->VisuLoop(red, green, blue);
}

void KyrSubdFace::PropagateMultiConfused(KyrSubdBoolean state) {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->PropagateMultiConfused(state);
}

// The flag is ignored and every loop is disconnected, touched or not, in contrast to
// AdjacentDisconnectLoops.
void KyrSubdFace::DisconnectBoundary(KyrSubdBoolean) {
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->Disconnect();
}

void KyrSubdFace::CleanBoundaryTwin(KyrSubdBoolean option) {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->CleanTwin(option);
}


// The result is allocated anew and passes to the caller, who has to delete it.
KyrMathBox* KyrSubdFace::CreateMathBox() {
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  if (!box) KyrSubdBlockThrowInternalError();
  if (_Class) MarkOuterLoopsOfUnfinishedBoxModified(box);
  KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
  // A box in the surface's parameters has to be converted to space first; a box of another kind is
  // asked for its space box directly.
  KyrSubdBoundingBoxXYZ* boxXYZ = boxUV ? boxUV->ComputeBoxXYZ() : box->GetBoxXYZ();
  if (!boxXYZ) KyrSubdBlockThrowInternalError();
  return new KyrMathBox(boxXYZ->GetBox());
}

void KyrSubdFace::VisuBox(int color) {
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  if (!box) KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV()) boxUV->Visu(1, 1, color);
  KyrOrxDebugCheckPoint("KyrSubdFace::VisuBox");
  GetVisuGarbage(1)->Flush();
}

// ---- End-of-operation cleaner --------------------------------------------------------------

namespace {

// Empties `contents` (the engine arrays of a face), clearing the held mark of each content.
void EmptyContents(KyrSubdArrayOccurenceP* contents) {
  // The held marks are cleared before the reset because afterwards the array no longer leads to
  // its contents. The contents themselves are not deleted here.
  if (!contents) return;
  for (int i = 0; i < contents->GetCount(); ++i)
    if (KyrSubdOccurence* content = (*contents)[i])
      content->UnSetContainedInSomeDimContentsWithoutControl();
  contents->Reset();
}

}  // namespace

// Mode -1 writes a line for each kind of contents that remains, mode 1 detaches and empties them,
// and any other mode only checks the face's own contents. The answer tells what was found, not
// what is left: a face emptied by mode 1 still answers false, and a second pass is needed to see
// true.
KyrSubdBoolean KyrSubdFace::_SubdCleaner(int mode, KyrSubdArrayOccurenceP* visited) {
  KyrSubdBoolean clean = KyrSubdBooleanTrue;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const int tag = _Class ? _Class->GetTag() : 0;
  const auto report = [&](int count, const char* kind) {
    out << " **** SubdCleaner : Face [" << tag << "] remains " << count << kind << KyrOrxEndl;
  };
  // Each kind of contents is visited the same way; `clean` tells what to do with a content.
  const auto sweep = [&](KyrSubdArrayOccurenceP* contents, const char* kind, auto&& cleanOne) {
    const int count = contents ? contents->GetCount() : 0;
    if (count == 0) return false;
    clean = KyrSubdBooleanFalse;
    if (mode == -1) report(count, kind);
    if (mode != 1) return false;
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      // The content is cleaned before it is recorded, so what a nested cleaning adds comes first:
      // for a face holding a face that holds an edge, `visited` receives the edge and then the
      // inner face. Emptying waits until after the loop, as it resets the array being walked.
      cleanOne(content);
      if (visited) visited->FindOrAdd(content);
    }
    EmptyContents(contents);
    return true;
  };

  // The sweep answers true only when it has emptied the array, so compaction is skipped in the
  // checking modes.
  if (sweep(GetIsoDimContents(), " Iso Dim ", [&](KyrSubdOccurence* content) {
        // The kind test guards the cast below: only a content that passes it is cleaned in turn,
        // while others are just recorded and released. The container is reset only if it is this
        // face, leaving another holder's claim alone.
        if (content->IsCF() != KyrSubdBooleanTrue) return;
        if (content->GetContainer() == this) content->ResetContainer();
        static_cast<KyrSubdFace*>(content)->_SubdCleaner(1, visited);
      }))
    CompactIsoDimContents();
  if (sweep(GetLowerDimContents(), " Lower Dim ", [&](KyrSubdOccurence* content) {
        if (content->IsIE() != KyrSubdBooleanTrue) return;
        if (content->GetContainer() == this) content->ResetContainer();
        static_cast<KyrSubdEdge*>(content)->_SubdCleaner(KyrSubdBooleanTrue, visited);
      }))
    CompactLowerDimContents();
  if (sweep(_Lower2DimContents, " Lower 2 Dim ", [&](KyrSubdOccurence* content) {
        if (content->IsIV() == KyrSubdBooleanTrue && content->GetContainer() == this)
          content->ResetContainer();
      }))
    CompactLower2DimContents();

  // The loops receive the same mode and `visited` array, and one loop answering false is enough to
  // make the whole face answer false.
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i]))
      if (loop->SubdCleaner(static_cast<KyrSubdBoolean>(mode), visited) == KyrSubdBooleanFalse)
        clean = KyrSubdBooleanFalse;
  return clean;
}

// The answer is the number of contents met, not of vertices added: with 3 contents of which 1 is
// already in `vertices`, 2 are added and 3 is returned.
int KyrSubdFace::GetVerticesInFace(KyrSubdArrayOccurenceP& vertices) {
  const int count = GetLower2DimContentsCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* vertex = (*_Lower2DimContents)[i];
    if (!vertex) KyrSubdBlockThrowInternalError();
    vertices.FindOrAdd(vertex);
  }
  return count;
}

// The qualified name pins the call to this class's own version, so an override in a derived face
// would not be reached.
void KyrSubdFace::CleanLoopTwins(KyrSubdBoolean flag) { KyrSubdFace::CleanBoundaryTwin(flag); }

