/*
 * Keeps the edges of a stamp with the faces attached to each, and answers which edge and which
 * side a face selection belongs to. The queries intersect the selection with the stored face
 * tables, then with the faces gathered afresh from the two manifolds. The edge table holds raw
 * pointers to face tables this class allocates, so whatever fills or empties it must also settle
 * who deletes them. `Stream` and `UnStream` must read and write the same fields in the same order.
 */
#include "KyrtfoAdvancedStampData.h"

#include <cstdint>

#include "KyrBoneFillet.h"
#include "KyrBody.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoFaceUtil.h"
#include "live/KyrLiveBody.h"

namespace {

// The line comes from the caller because `__LINE__` used here would always name this helper.
// `[[noreturn]]` lets `SideOf` end on this call without returning a value.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoAdvancedStampData", line));
}

KyrFaceHashTable* FacesAt(const KyrOrxHashTableWithAssoc& table, int i) {
  return static_cast<KyrFaceHashTable*>(table.GetAssoc(i));
}
KyrEdge* EdgeAt(const KyrOrxHashTableWithAssoc& table, int i) {
  return static_cast<KyrEdge*>(table.GetKey(i));
}

// Whether the two face tables have a face in common.
bool Meet(const KyrFaceHashTable& a, const KyrFaceHashTable& b) {
  // Walks the smaller table and looks up in the larger one: 2 faces against 500 cost at most 2
  // lookups. Null entries are skipped, and an empty table meets nothing.
  const KyrFaceHashTable& small = a.Size() <= b.Size() ? a : b;
  const KyrFaceHashTable& large = a.Size() <= b.Size() ? b : a;
  for (int i = 0; i < small.Size(); ++i)
    if (small.Get(i) && large.Locate(small.Get(i))) return true;
  return false;
}

// The faces of a declarative manifold (through its cell manifolds) inserted into `faces`.
void InsertFacesOf(KyrDeclarativeManifold* manifold, KyrFaceHashTable& faces) {
  // An absent manifold adds nothing. Faces already in the table stay, which lets `GetAllFaceHT`
  // collect both manifolds into one table.
  if (!manifold) return;
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  KyrListPtrKyrFace list;
  KyrGMTessformUtilities::GetFaces(manifolds, list);
  faces.Insert(list);
}

bool SameCells(const KyrCellHashTable& a, const KyrCellHashTable& b) {
  // Equal sizes plus every cell of `a` found in `b` is enough, as a table holds a cell once; order
  // plays no part. {e1, e2} and {e1, e3} pass the size test and fail on e2.
  if (a.Size() != b.Size()) return false;
  for (int i = 0; i < a.Size(); ++i)
    if (!b.Locate(a.Get(i))) return false;
  return true;
}

unsigned PersistentTagOf(KyrIOrxGeometry* object) {
  return object ? static_cast<unsigned>(object->GetPersistentTag()) : 0u;
}

}  // namespace

KyrtfoAdvancedStampData::KyrtfoAdvancedStampData(KyrLiveBody* liveBody, KyrBoneFillet* boneFillet,
                                                 KyrDraftManifold* draftManifold,
                                                 KyrFaceHashTable& topFaces,
                                                 const KyrOrxHashTableWithAssoc& edgeToFaces)
    : liveBody_(liveBody), boneFillet_(boneFillet), draftManifold_(draftManifold) {
  for (int i = 0; i < edgeToFaces.Size(); ++i) {
    KyrEdge* edge = EdgeAt(edgeToFaces, i);
    KyrFaceHashTable* faces = FacesAt(edgeToFaces, i);
    // Dropping incomplete entries here keeps nulls out of the stored table, which the queries and
    // the streaming treat as invalid data.
    if (!edge || !faces) continue;
    // The copy leaves the caller owning its own face tables; `UnStream` relies on this when it
    // deletes its own after construction.
    auto* copy = new KyrFaceHashTable(*faces);
    if (!edgeToFaces_.Insert(edge, copy)) delete copy;  // an edge given twice keeps its first
  }
  for (int i = 0; i < topFaces.Size(); ++i) topFaces_.Insert(topFaces.Get(i));
}

KyrtfoAdvancedStampData::~KyrtfoAdvancedStampData() {
  DeleteAllAssocs(edgeToFaces_);
  topFaces_.RemoveAll();
}

void KyrtfoAdvancedStampData::ResetMembers() {
  liveBody_ = nullptr;
  boneFillet_ = nullptr;
  draftManifold_ = nullptr;
  DeleteAllAssocs(edgeToFaces_);
  topFaces_.RemoveAll();
}

// The tables must be deleted before `RemoveAll`, which drops the only pointers to them. Call it
// only on a table that owns its values: one filled by `GetEdgeToFaceHT` shares them with the data,
// which would then be left with dangling pointers.
void KyrtfoAdvancedStampData::DeleteAllAssocs(KyrOrxHashTableWithAssoc& edgeToFaces) {
  for (int i = 0; i < edgeToFaces.Size(); ++i) delete FacesAt(edgeToFaces, i);
  edgeToFaces.RemoveAll();
}

// Adds to whatever `edges` already holds, unlike `GetEdgeToFaceHT`, which empties its table first.
void KyrtfoAdvancedStampData::GetEdgeHTToKeep(KyrEdgeHashTable& edges) const {
  for (int i = 0; i < edgeToFaces_.Size(); ++i) edges.Insert(EdgeAt(edgeToFaces_, i));
}

void KyrtfoAdvancedStampData::GetEdgeToFaceHT(KyrOrxHashTableWithAssoc& table) const {
  table.RemoveAll();
  // Only pointers are handed out, so the result must not be used after this object is destroyed or
  // reset.
  for (int i = 0; i < edgeToFaces_.Size(); ++i)
    table.Insert(edgeToFaces_.GetKey(i), edgeToFaces_.GetAssoc(i));
}

void KyrtfoAdvancedStampData::GetTopFaceHT(KyrFaceHashTable& faces) const {
  for (int i = 0; i < topFaces_.Size(); ++i) faces.Insert(topFaces_.Get(i));
}

void KyrtfoAdvancedStampData::GetAllFaceHT(KyrFaceHashTable& faces) const {
  InsertFacesOf(boneFillet_, faces);
  InsertFacesOf(draftManifold_, faces);
}

// Faces on neither manifold are ignored as long as another one settles the side. With fillet faces
// {f1, f2} and draft faces {f8}, the selection {f1, f7} gives the bone fillet, {f1, f8} raises the
// error, and so does {f7} alone.
KyrAdvancedStampFaceType KyrtfoAdvancedStampData::SideOf(const KyrFaceHashTable& faces) const {
  KyrFaceHashTable filletFaces, draftFaces;
  InsertFacesOf(boneFillet_, filletFaces);
  InsertFacesOf(draftManifold_, draftFaces);
  const bool onFillet = Meet(faces, filletFaces);
  const bool onDraft = Meet(faces, draftFaces);
  if (onFillet && !onDraft) return KyrAdvancedStampFaceType_BoneFillet;
  if (onDraft && !onFillet) return KyrAdvancedStampFaceType_DraftManifold;
  InvalidData(__LINE__);
}

KyrEdge* KyrtfoAdvancedStampData::GetEdgeFromFaceHT(const KyrFaceHashTable& faces,
                                                   KyrAdvancedStampFaceType& type) const {
  if (!boneFillet_ || !draftManifold_) InvalidData(__LINE__);
  KyrEdge* found = nullptr;
  for (int i = 0; i < edgeToFaces_.Size(); ++i) {
    KyrEdge* edge = EdgeAt(edgeToFaces_, i);
    KyrFaceHashTable* attached = FacesAt(edgeToFaces_, i);
    if (!edge || !attached) InvalidData(__LINE__);
    // The loop goes on after a match so that a second matching edge is noticed instead of the
    // first being returned silently.
    if (!Meet(*attached, faces)) continue;
    if (found) InvalidData(__LINE__);  // the faces belong to two kept edges
    found = edge;
  }
  // Returning before `SideOf` matters: a selection away from every kept edge is an ordinary
  // answer, while `SideOf` could raise an error for it.
  if (!found) return nullptr;
  type = SideOf(faces);
  return found;
}

void KyrtfoAdvancedStampData::GetEdgeHTFromFaceHT(const KyrFaceHashTable& faces,
                                                  KyrEdgeHashTable& edges,
                                                  KyrAdvancedStampFaceType& type) const {
  edges.RemoveAll();
  if (!boneFillet_ || !draftManifold_) InvalidData(__LINE__);
  for (int i = 0; i < edgeToFaces_.Size(); ++i) {
    KyrEdge* edge = EdgeAt(edgeToFaces_, i);
    KyrFaceHashTable* attached = FacesAt(edgeToFaces_, i);
    if (!edge || !attached) InvalidData(__LINE__);
    if (Meet(*attached, faces)) edges.Insert(edge);
  }
  // With no edge found, `type` keeps the value the caller gave it, so test `edges` before reading
  // it.
  if (edges.Size() == 0) return;
  type = SideOf(faces);
}

bool KyrtfoAdvancedStampData::AreSameData(const KyrtfoAdvancedStampData* a,
                                          const KyrtfoAdvancedStampData* b) {
  KyrEdgeHashTable edgesA, edgesB;
  KyrFaceHashTable topA, topB;
  if (a) {
    a->GetEdgeHTToKeep(edgesA);
    a->GetTopFaceHT(topA);
  }
  if (b) {
    // A null `a` counts as three null pointers here, so `b` must have none set to get past this
    // test.
    if (b->liveBody_ != (a ? a->liveBody_ : nullptr) ||
        b->boneFillet_ != (a ? a->boneFillet_ : nullptr) ||
        b->draftManifold_ != (a ? a->draftManifold_ : nullptr))
      return false;
    b->GetEdgeHTToKeep(edgesB);
    b->GetTopFaceHT(topB);
  }
  return SameCells(edgesA, edgesB) && SameCells(topA, topB);
}

void KyrtfoAdvancedStampData::Dump(KyrOrxOutput& out) const {
  out << "# --------------------------------" << "\n";
  out << "#      AdvancedStampLiveData      " << "\n";
  out << "# --------------------------------" << "\n";
  // The live body's tag is read from the implementation object of its body, and a gap anywhere
  // along that chain prints 0.
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  out << "# Live Body : " << (impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u) << "\n";
  out << "# Bone Fillet : " << PersistentTagOf(boneFillet_) << "\n";
  out << "# Draft Manifold : " << PersistentTagOf(draftManifold_) << "\n";
}

void KyrtfoAdvancedStampData::Stream(KyrOrxStream& stream) const {
  // The order is version, live body, fillet, draft manifold, edge list, top faces. A change to it
  // needs the same change in `UnStream` and a new version number.
  stream.WriteShort(1, "");
  KyrtfoBodyUtil::StreamLiveBody(liveBody_, stream);
  KyrtfoBodyUtil::StreamCell(boneFillet_, stream);
  KyrtfoBodyUtil::StreamCell(draftManifold_, stream);
  EdgeToFaceListStream(stream);
  KyrtfoFaceUtil::StreamFaceHT(topFaces_, stream);
}

void KyrtfoAdvancedStampData::EdgeToFaceListStream(KyrOrxStream& stream) const {
  // The count goes first because the reader has no end mark to stop at.
  stream.WriteLong(edgeToFaces_.Size(), "");
  for (int i = 0; i < edgeToFaces_.Size(); ++i) {
    KyrEdge* edge = EdgeAt(edgeToFaces_, i);
    KyrFaceHashTable* faces = FacesAt(edgeToFaces_, i);
    if (!edge || !faces) InvalidData(__LINE__);
    KyrtfoBodyUtil::StreamCell(edge, stream);
    KyrtfoFaceUtil::StreamFaceHT(*faces, stream);
  }
}

// Fills a table whose face tables belong to the caller, also when an error interrupts the reading;
// `UnStream` frees them in that case.
void KyrtfoAdvancedStampData::EdgeToFaceListUnstream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                     KyrOrxHashTableWithAssoc& edgeToFaces) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    KyrEdge* edge = KyrtfoEdgeUtil::UnStreamEdge(stream, factory);
    if (!edge) InvalidData(__LINE__);
    auto* faces = new KyrFaceHashTable;
    KyrtfoFaceUtil::UnStreamFaceHT(*faces, stream, factory, false);
    // A repeated edge still has its faces read, which keeps the stream at the next entry; they are
    // then discarded and the first set stays.
    if (!edgeToFaces.Insert(edge, faces)) delete faces;
  }
}

KyrtfoAdvancedStampData* KyrtfoAdvancedStampData::UnStream(KyrOrxStream& stream,
                                                           KyrGeoFactory* factory) {
  short version = 0;
  stream.ReadShort(version, "");
  if (version != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrLiveBody* liveBody = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory);
  KyrDeclarativeManifold* first = KyrtfoBodyUtil::UnStreamDeclarativeManifold(stream, factory);
  KyrDeclarativeManifold* second = KyrtfoBodyUtil::UnStreamDeclarativeManifold(stream, factory);
  KyrBoneFillet* boneFillet = first ? first->GetAsBoneFillet() : nullptr;
  KyrDraftManifold* draftManifold = second ? second->GetAsDraftManifold() : nullptr;
  KyrOrxHashTableWithAssoc edgeToFaces;
  KyrFaceHashTable topFaces;
  // The face tables in `edgeToFaces` are raw pointers, so an error during either read must free
  // them before it travels on.
  try {
    EdgeToFaceListUnstream(stream, factory, edgeToFaces);
    KyrtfoFaceUtil::UnStreamFaceHT(topFaces, stream, factory, false);
  } catch (...) {
    DeleteAllAssocs(edgeToFaces);
    throw;
  }
  auto* data = new KyrtfoAdvancedStampData(liveBody, boneFillet, draftManifold, topFaces, edgeToFaces);
  // The new data holds its own copies by now, so the tables read from the stream are no longer
  // needed.
  DeleteAllAssocs(edgeToFaces);
  return data;
}
