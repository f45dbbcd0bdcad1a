/*
 * Translates cells of a body as it was into the matching cells of the body as it is now. Initial
 * and current persistent bodies form pairs by position, and the persistent cell infrastructure
 * links the cells of a pair. The overloads for manifolds, groups and constraint supports reduce
 * their input to plain cells, go through the one cell translation, and turn the result back into
 * manifolds where asked. Stream saves the pairs with one journal each, and UnStream rebuilds an
 * infrastructure and a tracker from them. Copies share the original's data and own none of it.
 */
#include "KyrTransientCellTracker.h"

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMConstraint.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLoop.h"
#include "KyrNavigatorBase.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrRawColl.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoTagStreams.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrTransientCellTracker, kyrorxPoolTEMP, 4)

namespace {
constexpr const char* kSource = "KyrTransientCellTracker";
// Positive (2147500037) where long has 64 bits and negative where it has 32, so a status has to be
// compared with 0 and not tested by its sign.
constexpr long kFail = static_cast<long>(0x80004005);

// The number is reported as the line of the error. Callers pass a different fixed number for each
// check, which tells the failures apart.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}
}  // namespace

// The object is made on the first call, and later calls return the same pointer, so the result
// must not be deleted.
const KyrOrxVirtualMetaClass* KyrTransientCellTracker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta) meta = new KyrOrxVirtualMetaClass("KyrTransientCellTracker", nullptr);  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTransientCellTracker::GetMetaClass() const {
  return StaticMetaClass();
}

// The caller owns the tracker returned but also keeps `infra`, which the tracker only points to
// and which must outlive it. A null configuration throws.
KyrTransientCellTracker* KyrCreateTransientCellTracker(KyrPersistentCellInfra& infra,
                                                       const KyrListPtrKyrPersistentBody& initial,
                                                       const KyrListPtrKyrPersistentBody& current,
                                                       KyrSoftwareConfiguration* configuration) {
  if (!configuration) Fail(142);
  return new KyrTransientCellTracker(infra, initial, current, configuration);
}

KyrTransientCellTracker::KyrTransientCellTracker(KyrPersistentCellInfra& infra,
                                                 const KyrListPtrKyrPersistentBody& initial,
                                                 const KyrListPtrKyrPersistentBody& current,
                                                 KyrSoftwareConfiguration* configuration)
    : infra_(&infra), initial_(initial), current_(current), configuration_(configuration) {}

// The copy points to the same infrastructure and the same list of unmodified bodies. Clearing
// `original_` keeps its destructor from deleting them, so a copy must not be used after the
// original is gone.
KyrTransientCellTracker::KyrTransientCellTracker(const KyrTransientCellTracker& other)
    : infra_(other.infra_),
      initial_(other.initial_),
      current_(other.current_),
      unmodified_(other.unmodified_),
      configuration_(other.configuration_),
      madeByUnStream_(other.madeByUnStream_),
      original_(false) {}

KyrTransientCellTracker& KyrTransientCellTracker::operator=(const KyrTransientCellTracker& other) {
  if (this == &other) return *this;
  // What this object owns is freed before its pointers are overwritten. Afterwards it only borrows
  // from `other`, even if it was an original before, and the self-assignment test above keeps it
  // from freeing what it is about to copy.
  if (original_) {
    delete unmodified_;
    if (madeByUnStream_) delete infra_;
  }
  infra_ = other.infra_;
  initial_ = other.initial_;
  current_ = other.current_;
  unmodified_ = other.unmodified_;
  configuration_ = other.configuration_;
  madeByUnStream_ = other.madeByUnStream_;
  original_ = false;
  return *this;
}

KyrTransientCellTracker::~KyrTransientCellTracker() {
  // Only an original deletes. The list of unmodified bodies is its own, but the infrastructure is
  // its own only when UnStream made it; otherwise it belongs to whoever created the tracker.
  if (original_) {
    delete unmodified_;
    if (madeByUnStream_) delete infra_;
  }
  unmodified_ = nullptr;
  infra_ = nullptr;
  configuration_ = nullptr;
}

// Bodies.

void KyrTransientCellTracker::GetBodies(KyrListPtrKyrBody& bodies) const {
  if (!infra_) Fail(953);
  // Every initial body needs its current one here. Two pairs are appended as initial 1, current 1,
  // initial 2, current 2, after whatever `bodies` already holds.
  if (initial_.Size() != current_.Size()) Fail(956);
  for (int i = 1; i <= initial_.Size(); ++i) {
    bodies.Append(infra_->GetBodyFromPersistentBody(initial_[i]));
    bodies.Append(infra_->GetBodyFromPersistentBody(current_[i]));
  }
}

KyrBody* KyrTransientCellTracker::GetCurrentBody(const KyrBody* body,
                                                 KyrPersistentBody*& currentPersistent) const {
  if (!infra_) Fail(92);
  currentPersistent = nullptr;
  // An unmodified body is its own current body. `currentPersistent` stays null in that case, so a
  // null there does not by itself mean failure.
  if (unmodified_ && unmodified_->Locate(const_cast<KyrBody*>(body)))
    return const_cast<KyrBody*>(body);
  for (int i = 1; i <= initial_.Size(); ++i) {
    KyrPersistentBody* initial = initial_[i];
    // The first pair whose initial body matches decides, and null entries are passed over. An
    // initial body with no counterpart at its position gives null.
    if (!initial || infra_->GetBodyFromPersistentBody(initial) != body) continue;
    if (i > current_.Size()) return nullptr;
    currentPersistent = current_[i];
    return infra_->GetBodyFromPersistentBody(currentPersistent);
  }
  return nullptr;
}

KyrBody* KyrTransientCellTracker::GetCurrentBody(const KyrBody* body) const {
  KyrPersistentBody* persistent = nullptr;
  KyrBody* current = GetCurrentBody(body, persistent);
  // In a tracker rebuilt from a stream, a body that belongs to no pair stands for itself. The
  // overload above still returns null for it, and the cell translation uses that one.
  if (!current && madeByUnStream_) return const_cast<KyrBody*>(body);
  return current;
}

void KyrTransientCellTracker::GetCurrentBodies(KyrListPtrKyrBody& bodies) const {
  bodies.RemoveAll();
  for (KyrPersistentBody* current : current_)
    bodies.Append(infra_->GetBodyFromPersistentBody(current));
}

void KyrTransientCellTracker::SetUnmodifiedBodies(KyrListPtrKyrBody& bodies) {
  // The first call copies the list. Later calls change nothing, so the unmodified bodies cannot be
  // replaced once set.
  if (!unmodified_) unmodified_ = new KyrListPtrKyrBody(bodies);
}

// Translation.

long KyrTransientCellTracker::GetTranslatedCellList(const KyrListPtrKyrCell& cells,
                                                    const KyrBody* from, KyrListPtrKyrCell& out,
                                                    KyrBody*& current) {
  return GetTranslatedCellList(cells, from, out, nullptr, current);
}

long KyrTransientCellTracker::GetTranslatedCellList(const KyrListPtrKyrCell& cells,
                                                    const KyrBody* from, KyrListPtrKyrCell& out,
                                                    KyrRawCollint& orientations,
                                                    KyrBody*& current) {
  return GetTranslatedCellList(cells, from, out, &orientations, current);
}

// Each cell is looked up through its persistent cells first. An edge or vertex that has no image
// that way is sought again through its neighbours of the next higher dimension. The status is 0 or
// comes from the latest neighbour translation, so 0 does not prove that every cell found an image.
long KyrTransientCellTracker::GetTranslatedCellList(const KyrListPtrKyrCell& cells,
                                                    const KyrBody* from, KyrListPtrKyrCell& out,
                                                    KyrRawCollint* orientations,
                                                    KyrBody*& current) {
  if (!infra_) Fail(183);
  // May be null, in which case the persistent lookup is skipped and only the search through
  // neighbours remains.
  KyrPersistentBody* source = infra_->GetPersistentBodyFromBody(from);
  out.RemoveAll();
  if (orientations) orientations->RemoveAll();
  current = nullptr;
  long status = 0;
  KyrListPtrKyrBody currents;
  GetCurrentBodies(currents);
  auto* body = const_cast<KyrBody*>(from);
  // A body that is unmodified or already current needs no translation: the cells come back as they
  // are, with orientation 1 for edges and 0 for the rest. This must come before the pair lookup,
  // which returns no persistent body for an unmodified body and would end in failure.
  if (body && ((unmodified_ && unmodified_->Locate(body)) || currents.Locate(body))) {
    out = cells;
    current = body;
    if (orientations)
      for (KyrCell* cell : cells)
        orientations->Append(cell && KyrPersistentCellTools::DimensionOf(cell) == 1 ? 1 : 0);
    out.RemoveDuplicates();
    return 0;
  }
  KyrPersistentBody* target = nullptr;
  current = GetCurrentBody(from, target);
  if (!current || !target) {
    out.RemoveDuplicates();
    return kFail;
  }
  // Neighbours are searched in the source body, where the cells still exist, and not in the
  // current one.
  KyrNavigatorBase navigator(KyrTopData(configuration_), body);
  int lowest = -1, highest = -1;
  // The highest dimension of the current body tells whether the neighbour searches can succeed: an
  // edge needs faces around it and a vertex needs edges.
  KyrtfoBodyUtil::GetBodyDimensions(current, lowest, highest);
  for (KyrCell* cell : cells) {
    if (!cell) Fail(247);
    const int dimension = KyrPersistentCellTools::DimensionOf(cell);
    bool found = false;
    if (source) {
      KyrListPtrKyrCell one;
      one.Append(cell);
      KyrListPtrKyrPersistentCell persistent;
      infra_->GetListOfPersistentCellsInContainer(one, persistent, source);
      KyrListPtrKyrCell images;
      // One cell may have several images. A face split in two adds both parts, each with
      // orientation 0, and the neighbour search is then skipped.
      infra_->GetListOfPersistentCellsRepresentation(target, persistent, images, nullptr, nullptr);
      for (KyrCell* image : images) {
        out.Append(image);
        if (orientations) orientations->Append(0);
      }
      found = images.Size() > 0;
    }
    if (found) continue;
    // The recursion ends because the dimension rises by one at each step: a vertex asks for its
    // edges, a lost edge asks for its faces, and a face is not searched further.
    if (dimension == 1 && highest >= 2) {
      KyrListPtrKyrCell neighbours, translated;
      navigator.FindNeighbours(cell, neighbours, 2);
      KyrBody* ignored = nullptr;
      status = GetTranslatedCellList(neighbours, from, translated, ignored);
      // A common edge takes at least two faces, so with a single translated face the edge stays
      // without an image.
      if (translated.Size() > 1) {
        // A lost edge is found again as the common edge of its translated faces.
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::ConvertListOfCellsToListOfFaces(translated, faces);
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonEdgesFromFaces(faces, common);
        KyrListPtrKyrCell edges;
        for (KyrEdge* edge : common) edges.Append(edge);
        out.Append(edges);
        // This is where orientations other than 0 arise in a real translation, because an edge
        // rebuilt from its faces may run the other way than the source edge.
        if (orientations) AppendEdgeOrientation(cell, edges, body, *orientations);
      }
    } else if (dimension == 0 && highest >= 1) {
      KyrListPtrKyrCell neighbours, translated;
      navigator.FindNeighbours(cell, neighbours, 1);
      KyrBody* ignored = nullptr;
      status = GetTranslatedCellList(neighbours, from, translated, ignored);
      // A lost vertex is found again as the common vertex of its translated edges.
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::ConvertListOfCellsToListOfEdges(translated, edges);
      KyrListPtrKyrVertex common;
      KyrGMTessformUtilities::GetCommonVerticeFromEdges(edges, common);
      for (KyrVertex* vertex : common) {
        out.Append(vertex);
        if (orientations) orientations->Append(0);
      }
    }
  }
  // Two source cells that merged into one have the same image, which is kept once. Positions in
  // `out` therefore do not follow the positions in `cells`.
  out.RemoveDuplicates();
  return status;
}

namespace {
// The cells of the cell manifolds of every non-null group.
KyrListPtrKyrCellManifold ManifoldsOf(KyrListPtrKyrCellManifoldGroup& groups) {
  KyrListPtrKyrCellManifold manifolds;
  for (KyrCellManifoldGroup* group : groups)
    if (group) {
      KyrListPtrKyrCellManifold of;
      group->CollectAllCellManifolds(of);
      manifolds.Append(of);
    }
  return manifolds;
}

KyrListPtrKyrCell CellsOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) {
      KyrListPtrKyrCell of;
      manifold->GetCells(of);
      cells.Append(of);
    }
  return cells;
}

// The cell manifolds of the live body of `body` that hold `cells`; 0x80004005 without one.
long LiveManifoldsOf(KyrBody* body, const KyrListPtrKyrCell& cells,
                     KyrListPtrKyrCellManifold& manifolds) {
  // A null live body and one of another kind both end as null here, so one test covers them.
  auto* live = body ? dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(body)) : nullptr;
  if (!live) return kFail;
  return live->GetCellManifoldFromCells(cells, manifolds);
}
}  // namespace

// The grouping is lost on the way: null groups are skipped and the cells of all manifolds of all
// groups are translated as one flat list.
long KyrTransientCellTracker::GetTranslatedCellList(KyrListPtrKyrCellManifoldGroup& groups,
                                                    const KyrBody* from, KyrListPtrKyrCell& out,
                                                    KyrBody*& current) {
  return GetTranslatedCellList(CellsOf(ManifoldsOf(groups)), from, out, current);
}

long KyrTransientCellTracker::GetTranslatedCellList(KyrCellManifoldGroup* group,
                                                    const KyrBody* from, KyrListPtrKyrCell& out,
                                                    KyrBody*& current) {
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(group);
  return GetTranslatedCellList(groups, from, out, current);
}

long KyrTransientCellTracker::GetTranslatedCellManifold(const KyrListPtrKyrCell& cells,
                                                        const KyrBody* from,
                                                        KyrCellManifold*& manifold,
                                                        KyrBody*& current) {
  manifold = nullptr;
  current = nullptr;
  KyrListPtrKyrCell translated;
  // Once the translation has succeeded, `current` is set and stays set even if the manifold search
  // below fails, so the status must be checked before either output is used.
  long status = GetTranslatedCellList(cells, from, translated, current);
  if (status != 0) return status;
  KyrListPtrKyrCellManifold manifolds;
  status = LiveManifoldsOf(current, translated, manifolds);
  // The translated cells must all belong to one manifold. If the original manifold was divided in
  // two, the call fails and does not pick one of them.
  if (manifolds.Size() != 1) return kFail;
  manifold = manifolds[1];
  return status;
}

long KyrTransientCellTracker::GetTranslatedCellManifoldList(KyrListPtrKyrCellManifold& manifolds,
                                                            const KyrBody* from,
                                                            KyrListPtrKyrCellManifold& out,
                                                            KyrBody*& current) {
  out.RemoveAll();
  current = nullptr;
  KyrListPtrKyrCell translated;
  // Unlike the single-manifold call, any number of resulting manifolds is accepted, none included,
  // and the status is the one the live body returns.
  const long status = GetTranslatedCellList(CellsOf(manifolds), from, translated, current);
  if (status != 0) return status;
  return LiveManifoldsOf(current, translated, out);
}

long KyrTransientCellTracker::GetTranslatedCellManifoldList(KyrListPtrKyrCellManifoldGroup& groups,
                                                            const KyrBody* from,
                                                            KyrListPtrKyrCellManifold& out,
                                                            KyrBody*& current) {
  KyrListPtrKyrCellManifold manifolds = ManifoldsOf(groups);
  return GetTranslatedCellManifoldList(manifolds, from, out, current);
}

long KyrTransientCellTracker::GetTranslatedCellManifoldList(KyrCellManifoldGroup* group,
                                                            const KyrBody* from,
                                                            KyrListPtrKyrCellManifold& out,
                                                            KyrBody*& current) {
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(group);
  return GetTranslatedCellManifoldList(groups, from, out, current);
}

long KyrTransientCellTracker::GetCellManifoldsSupport(KyrGMConstraint* constraint, int index,
                                                      KyrListPtrKyrCellManifold& manifolds,
                                                      KyrListPtrKyrBody& bodies) {
  if (!constraint) return kFail;
  manifolds.RemoveAll();
  bodies.RemoveAll();
  KyrGMConstraintSupport* support = nullptr;
  // This status is the starting value of the result: if it is not 0, the call reports it even when
  // every pair below is translated.
  long status = constraint->GetSupport(index, support);
  if (!support) return kFail;
  KyrListPtrKyrCellManifold viewed;
  KyrListPtrKyrBody viewedIn;
  const bool view = support->GetCellManifoldView(viewed, viewedIn);
  // The support obtained from the constraint is deleted here, before the checks, so that the early
  // returns do not leak it. Only the two viewed lists are used afterwards.
  delete support;
  if (!view || viewed.Size() != viewedIn.Size()) return kFail;
  // Each pair gives one entry to both lists, a null manifold or body where none was found.
  for (int i = 1; i <= viewed.Size(); ++i) {
    KyrCellManifold* manifold = viewed[i];
    KyrBody* body = viewedIn[i];
    if (!manifold || !body) return kFail;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    KyrListPtrKyrCell translated;
    KyrBody* current = nullptr;
    KyrCellManifold* found = nullptr;
    if (GetTranslatedCellList(cells, body, translated, current) != 0) {
      // A failed translation does not stop the loop. The remaining pairs are still handled and the
      // failure shows in the status, so the lists can be partly usable when the result is not 0.
      status = kFail;
    } else {
      KyrListPtrKyrCellManifold ofCells;
      if (LiveManifoldsOf(current, translated, ofCells) != 0 || ofCells.Size() != 1)
        status = kFail;
      else
        found = ofCells[1];
    }
    manifolds.Append(found);
    bodies.Append(current);
  }
  return status;
}

long KyrTransientCellTracker::GetCellManifoldsSupport(KyrGMConstraint* constraint, int index,
                                                      KyrCellManifold*& manifold, KyrBody*& body) {
  manifold = nullptr;
  body = nullptr;
  KyrListPtrKyrCellManifold manifolds;
  KyrListPtrKyrBody bodies;
  // Needs exactly one manifold in exactly one body. Both outputs stay null in every other case,
  // even when the list version found something.
  if (GetCellManifoldsSupport(constraint, index, manifolds, bodies) != 0 || manifolds.Size() != 1 ||
      bodies.Size() != 1)
    return kFail;
  manifold = manifolds[1];
  body = bodies[1];
  return 0;
}

// Orientations of edges.

int KyrTransientCellTracker::ComputeStableEdgeOrientation(KyrEdge* edge, KyrFace* face,
                                                          KyrBody* body) {
  if (!edge || !face || !body) Fail(460);
  int answer = 2;
  KyrTopData data(configuration_);
  KyrTopBooleanOperator* op = KyrCreateTopBooleanOperator(body->GetFactory(), &data, body);
  KyrLoop* loop = nullptr;
  if (op) {
    try {
      loop = op->RetrieveLoop(edge, face);
    } catch (KyrError& error) {
      // A feature that is not yet built is passed on to the caller. Other errors of this kind are
      // flushed and only leave the orientation unknown. The operator is released on every path,
      // the rethrowing ones included.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        op->Release();
        throw;
      }
      error.Flush();
      loop = nullptr;
    } catch (...) {
      op->Release();
      throw;
    }
    op->Release();
  }
  KyrVqDomain* vqLoop = loop ? KyrOrxTopologyImpl::GetImplementVqDomain(loop) : nullptr;
  if (!vqLoop) return answer;
  short orientation = 0;
  vqLoop->GetCellOrientation(edge, orientation, body);
  if (orientation == 1 || orientation == -1) {
    KyrVqFace* vqFace = dynamic_cast<KyrVqFace*>(KyrOrxTopologyImpl::GetImplementVqCell(face));
    const short own = vqFace ? vqFace->GetGeometryOrientation() : 1;
    // The edge's direction in the loop is turned round when the face runs against its geometry: -1
    // in the loop of a face with orientation -1 gives 1. A face without that information counts as
    // 1.
    answer = orientation * (own == -1 ? -1 : 1);
  }
  return answer;
}

void KyrTransientCellTracker::AppendEdgeOrientation(KyrCell* input,
                                                    const KyrListPtrKyrCell& results, KyrBody* from,
                                                    KyrRawCollint& orientations) {
  // Orientations are added only for volumes and surfaces, where edges have faces to be compared
  // on.
  if (!KyrtfoBodyUtil::IsVolumic(from) && !KyrtfoBodyUtil::IsSurfacic(from)) return;
  auto* edge = dynamic_cast<KyrEdge*>(input);
  KyrFace* faces[2] = {nullptr, nullptr};
  if (edge) KyrTopTools::GetBnddFacesOnShell(edge, nullptr, from, faces, 2);
  // The direction of the source edge on its first bounding face, against which each result is
  // measured. ComputeStableEdgeOrientation throws if the input is no edge or no such face was
  // found.
  const int reference = ComputeStableEdgeOrientation(edge, faces[0], from);
  KyrListPtrKyrCell one, translated;
  one.Append(faces[0]);
  KyrBody* current = nullptr;
  // The same face is followed into the current body, so that both directions are taken on
  // corresponding faces.
  GetTranslatedCellList(one, from, translated, current);
  for (KyrCell* result : results) {
    int o = 2;
    auto* resultEdge = dynamic_cast<KyrEdge*>(result);
    // The face may have been split, and a result edge need not bound every part. The first part
    // that gives a definite direction decides.
    for (KyrCell* cell : translated) {
      auto* face = dynamic_cast<KyrFace*>(cell);
      if (!resultEdge || !face || !current) break;
      o = ComputeStableEdgeOrientation(resultEdge, face, current);
      if (o == 1 || o == -1) break;
    }
    // Equal directions multiply to 1 and opposite ones to -1. If either side is unknown the
    // product is 2, -2 or 4, and 2 is stored; the trace below prints the raw product.
    const int v = o * reference;
    orientations.Append(v == 1 ? 1 : (v == -1 ? -1 : 2));
    if (input && result)
      KyrOrxOutput::GetOut() << "KyrTransientCellTracker : EdgeOrientationBetweenBodies=" << v
                             << "  inputEdge=" << KyrPersistentCellTools::TagOf(input)
                             << "  resultEdge=" << KyrPersistentCellTools::TagOf(result) << "\n";
  }
}

// Streams.

namespace {
constexpr unsigned kBodyKind = 0x8000004u;
}  // namespace

// The order written is the format: version, number of pairs, initial tags, current tags, journals,
// a flag, and the unmodified bodies if there are any. UnStream reads in exactly this order, so a
// change here needs a new version number and the matching change there.
void KyrTransientCellTracker::Stream(KyrGeoFactory* factory, KyrOrxStream& stream) {
  stream.WriteShort(2, "iVersion");
  if (!infra_) Fail(746);
  const int n = initial_.Size();
  std::vector<std::unique_ptr<KyrOrxJournalList>> journals;
  // One journal per pair, limited to that pair's initial body, because UnStream rebuilds each
  // current persistent body from its own journal.
  for (int i = 1; i <= n; ++i) {
    journals.emplace_back(new KyrOrxJournalList(infra_->GetSoftwareConfiguration()));
    KyrListPtrKyrPersistentBody one;
    one.Append(initial_[i]);
    if (i <= current_.Size())
      infra_->FillOrxJournal(current_[i], *journals.back(), &one, nullptr, 0);
  }
  stream.WriteLong(n, "");
  // All initial bodies come before all current ones: two pairs are written as initial 1, initial
  // 2, current 1, current 2.
  for (const KyrListPtrKyrPersistentBody* list : {&initial_, &current_})
    for (int i = 1; i <= n; ++i) {
      KyrBody* body = i <= list->Size() ? infra_->GetBodyFromPersistentBody((*list)[i]) : nullptr;
      if (!body) {
        KyrOrxnull(kSource, __LINE__);
        return;
      }
      stream.WriteULong(KyrtfoTagStreams::TagOf(body), "");
    }
  for (const auto& journal : journals)
    KyrtfoBodyUtil::StreamJournal(journal.get(), stream, factory);
  // The flag tells the reader whether a list follows at all.
  stream.WriteBoolean(unmodified_ != nullptr, "");
  if (unmodified_) KyrtfoBodyUtil::StreamBodyList(*unmodified_, stream);
}

KyrTransientCellTracker* KyrTransientCellTracker::UnStream(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           KyrOrxStream& stream) {
  if (!factory || !configuration) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  // Starts at -1, which the check below refuses, so a read that leaves the variable untouched is
  // not taken for a valid version.
  short version = static_cast<short>(65535);
  stream.ReadShort(version, "iVersion");
  if (version != 1 && version != 2) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  int32_t n = 0;
  stream.ReadLong(n, "");
  KyrListPtrKyrBody initialBodies, currentBodies;
  for (KyrListPtrKyrBody* list : {&initialBodies, &currentBodies})
    for (int32_t i = 0; i < n; ++i) {
      uint32_t tag = 0;
      stream.ReadULong(tag, "");
      // One tag that cannot be resolved to a body abandons the whole reading, since a gap would
      // shift the pairing by position.
      auto* body = KyrtfoTagStreams::Resolve<KyrBody>(tag, factory, kBodyKind);
      if (!body) {
        KyrOrxnull(kSource, __LINE__);
        return nullptr;
      }
      list->Append(body);
    }
  // Held by smart pointers, so the journals already read are freed when a later one fails.
  std::vector<std::unique_ptr<KyrOrxJournalList>> journals;
  for (int32_t i = 0; i < n; ++i) {
    journals.emplace_back(KyrtfoBodyUtil::UnStreamJournal(stream, factory, configuration));
    if (!journals.back()) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
  }
  // Stays in a smart pointer until the tracker takes it over, so each early return below frees it.
  auto infra = std::make_unique<KyrPersistentCellInfra>(*factory, configuration, nullptr);
  KyrListPtrKyrPersistentBody initial, current;
  // All initial bodies are registered before any current one is built, because each current
  // persistent body is derived from its initial one.
  for (KyrBody* body : initialBodies) {
    KyrGMLivePersistentCellInformer informer;
    KyrPersistentBody* persistent = infra->AppendInputBody(body, informer, true);
    if (!persistent) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    initial.Append(persistent);
  }
  for (int32_t i = 1; i <= n; ++i) {
    KyrListPtrKyrPersistentBody one;
    one.Append(initial[i]);
    KyrRawCollint modes;
    modes.Append(1);
    // The body lists count from 1 and the vector from 0: pair 1 uses currentBodies[1] with
    // journals[0].
    KyrPersistentBody* persistent = infra->CreatePersistentBodyFromJournal(
        currentBodies[i], one, modes, journals[i - 1].get(), true, false, true);
    if (!persistent) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    current.Append(persistent);
  }
  journals.clear();
  KyrListPtrKyrBody unchanged;
  // Version 1 ends after the journals, so reading the flag from such a stream would go past its
  // content.
  if (version >= 2) {
    bool present = false;
    stream.ReadBoolean(present, "");
    if (present) KyrtfoBodyUtil::UnStreamBodyList(unchanged, stream, factory);
  }
  // From here on the tracker holds the infrastructure, and setting `madeByUnStream_` makes its
  // destructor delete it. The flag also lets GetCurrentBody return bodies that belong to no pair.
  auto* tracker = new KyrTransientCellTracker(*infra.release(), initial, current, configuration);
  tracker->madeByUnStream_ = true;
  // An empty list is not set, which leaves the pointer null as in a tracker that never had
  // unmodified bodies.
  if (unchanged.Size() > 0) tracker->SetUnmodifiedBodies(unchanged);
  return tracker;
}
