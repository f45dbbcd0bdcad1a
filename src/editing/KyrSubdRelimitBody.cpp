// Relimitation of a body of mixed dimensions by another body: each kind of domain of the
// relimited body is cut by each kind of domain of the relimiting body with the operation that
// fits the pair, and the partial results are united into one body.

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLoopsOfFace.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopOperItf.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

namespace {

// Common exit for states the relimitation can't continue from; since it does not return, code
// after a failed test may use the tested pointers directly.
[[noreturn]] void Impossible() { KyrSubdBlockThrowInternalError(0x2000d); }

// A null body gives null, so one test on the result covers both a missing body and a body without
// an implementation.
KyrVqBody* VqOf(KyrBody* body) {
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

// A null body, or one with no bound implementation, counts as not frozen, which makes it eligible
// as the receiving body in UniteBodies.
bool IsFrozen(KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl && impl->IsFrozen();
}

// Goes through the container that holds the implementation, not through the operator's factory; a
// null body, or one without implementation or container, is left alone without an error.
void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

// Adds every domain of `from` to `to`, directly in the body.
void MoveDomains(KyrBody* from, KyrBody* to) {
  // The interfaces are collected in full before the first AddDomain, so the indexed walk over the
  // source is finished before any domain is attached elsewhere. Domain indices start at 1 and null
  // domains are skipped. `from` itself stays in its factory; the caller decides whether to remove
  // it.
  KyrVqBody* source = VqOf(from);
  if (!source || !to) return;
  std::vector<KyrDomain*> domains;
  for (int i = 1; i <= source->GetNbDomains(); ++i)
    if (KyrVqDomain* domain = source->GetDomainImpl(i))
      domains.push_back(static_cast<KyrDomain*>(domain->GetInterface()));
  for (KyrDomain* domain : domains) to->AddDomain(domain, 3);
}

// Whether `edge`, met twice in the boundary of `face`, is used there once each way: its engine
// occurrences on the face must be exactly two.
bool IsEdgeTwiceOppositeOri(KyrVqEdge* edge, KyrVqFace* face) {
  // The caller must already have counted two uses of the edge in the loops of the face. The engine
  // occurrences are then a second view of the same boundary, and a disagreement between the two
  // views is raised as an internal error rather than answered with false.
  std::vector<KyrSubdEdge*> onFace;
  KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    // The container of an edge's use in a loop is the engine face of the loop.
    KyrSubdOccurence* container = occurrence->GetContainer();
    if (!container)
      if (auto* use = dynamic_cast<KyrSubdBoundingEdge*>(occurrence))
        container = use->RetrieveFace();
    // An edge shared with a neighbour also has occurrences there, and these must not count: with
    // occurrences on F, F and G, a query for F keeps two.
    if (container && container->GetClass() == face) onFace.push_back(occurrence);
  }
  // The tags are written out before the throw because the error carries just a code, which would
  // not tell which edge and face disagree.
  if (onFace.size() != 2) {
    KyrOrxOutput::GetOut() << "Error: In IsEdgeTwiceOppositeOri, edge" << edge->GetTag()
                           << " appears twice in the boundary of face " << face->GetTag() << "\n"
                           << " but it doesn't have two SubdBoundingEdges on this face. "
                           << "\n";
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  // Orientations 1 and -1, in either order, give true. Two equal orientations, or a value other
  // than 1 and -1, give false, and the journal is then left as it is for this edge.
  const int first = onFace[0]->GetOriVsEdgeDomain();
  const int second = onFace[1]->GetOriVsEdgeDomain();
  return (first == 1 && second == -1) || (first == -1 && second == 1);
}

}  // namespace

// Hands the operation to the operators library with this operator's factory, data and
// simplification flag. A KyrError is stamped with this source position and rethrown as the same
// object, while other exceptions pass unchanged. GetTopData runs before the try, so an error from
// it is not stamped here.
KyrBody* KyrTopBooleanOperator::RelimitBody(KyrBody* relimiting, KyrBody* relimited, int mode) {
  KyrTopData data;
  GetTopData(data);
  try {
    // The operators library's bridge, kept once found; a missing one is an orderly error.
    KyrTopOperItf* bridge = KyrTopOperItf::GetFullInstance();
    if (!bridge)
      bridge =
          &KyrTopOperItf::DynamicGetInstanceRef("KyrTopologicalOperators", "GetTopOperItfImpl");
    return bridge->RelimitBody(GetFactory(), &data, relimiting, relimited, mode, GetNoSimplif());
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

// Sorts the domains by dimension and returns one body per dimension found, null for the others.
// When a single dimension is present, the output is `body` itself and not a new body, so a caller
// must compare with `body` before removing a part. Three volumes alone give volumes == body; two
// volumes and a wire give two new bodies; a body without domains gives four nulls.
void KyrTopBooleanOperator::GetRegularBodies(KyrBody* body, KyrBody*& volumes, KyrBody*& skins,
                                             KyrBody*& wires, KyrBody*& vertices) {
  volumes = skins = wires = vertices = nullptr;
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* vq = VqOf(body);
  if (!factory || !vq) Impossible();
  std::vector<KyrDomain*> byDimension[4];
  for (int i = 1; i <= vq->GetNbDomains(); ++i) {
    KyrVqDomain* domain = vq->GetDomainImpl(i);
    if (!domain) continue;
    const short dimension = domain->GetDimension();
    // The dimension indexes a four-entry array on the next line, so a value outside 0 to 3 must
    // stop here.
    if (dimension < 0 || dimension > 3) Impossible();
    byDimension[dimension].push_back(static_cast<KyrDomain*>(domain->GetInterface()));
  }
  int present = 0;
  for (const auto& domains : byDimension) present += domains.empty() ? 0 : 1;
  // The order matters: the position in this array is the dimension, from 0 for vertices to 3 for
  // volumes, matching byDimension.
  KyrBody** outputs[4] = {&vertices, &wires, &skins, &volumes};
  for (int dimension = 3; dimension >= 0; --dimension) {
    if (byDimension[dimension].empty()) continue;
    if (present == 1) {
      *outputs[dimension] = body;
      continue;
    }
    KyrBody* part = factory->CreateBody(1, "", __FILE__, __LINE__);
    if (!part) Impossible();
    for (KyrDomain* domain : byDimension[dimension]) part->AddDomain(domain, 3);
    *outputs[dimension] = part;
  }
}

// Intersects two skin bodies and activates the cutting on the result, which may be null. Result
// freezing is switched off meanwhile, so that the partial result can still be modified and later
// receive other domains, and the previous setting is put back on both the normal and the exception
// path.
KyrBody* KyrTopBooleanOperator::SkinsRelimitSkins(KyrBody* first, KyrBody* second) {
  if (!first || !second) Impossible();
  const short freeze = GetFreezeResultBody();
  SetFreezeResultBody(0);
  KyrBody* result = nullptr;
  try {
    result = IntersectShells(first, second, nullptr, nullptr, 0, nullptr);
    if (result) {
      // Activation comes before the two recalculations, which apply to the operands and not to the
      // result; without a result, none of the three is run.
      KyrTopCutting::ActivateCutting(result, nullptr, 1);
      RecalculateTouched(first);
      RecalculateTouched(second);
    }
    if (KyrOrxJournalList* journal = GetJournal()) journal->Tass();
  } catch (...) {
    // Catching everything, not just KyrError, keeps the operator from staying with freezing off
    // after a failure, which would change how later operations finish.
    SetFreezeResultBody(freeze);
    throw;
  }
  SetFreezeResultBody(freeze);
  return result;
}

// The operator holds one reference on the accumulated body: the old one is released and the new
// one referenced. Passing null just drops it. The early return for the same body matters, because
// releasing first could destroy the very body about to be kept.
void KyrTopBooleanOperator::SetAccumulatedBody(KyrBody* body) {
  if (body == accumulated_) return;
  if (accumulated_) accumulated_->Release();
  accumulated_ = body;
  if (accumulated_) accumulated_->AddRef();
}

// Treats each shell and wire pair, so two shells and three wires give six calls, and gathers the
// results in accumulated_. That body outlives the call: a second call adds to the same one until
// SetAccumulatedBody(nullptr) resets it. The returned pointer carries no extra reference.
KyrBody* KyrTopBooleanOperator::SkinsRelimitWires(KyrBody* skins, KyrBody* wires) {
  KyrVqBody* skinBody = VqOf(skins);
  KyrVqBody* wireBody = VqOf(wires);
  if (!skinBody || !wireBody) Impossible();
  // The body is made on first need, so accumulated_ stays null when no skin and wire pair of
  // bodies is treated, and the final union then ignores it.
  if (!accumulated_) {
    KyrGeoFactory* factory = GetFactory();
    KyrBody* made = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
    if (!made) Impossible();
    SetAccumulatedBody(made);
  }
  if (KyrVqBody* held = VqOf(accumulated_)) held->IsActiveBodyForDisjointBodies(skinBody, wireBody);
  for (int i = 1; i <= skinBody->GetNbDomains(); ++i) {
    KyrVqDomain* shell = skinBody->GetDomainImpl(i);
    for (int j = 1; shell && j <= wireBody->GetNbDomains(); ++j) {
      KyrVqDomain* wire = wireBody->GetDomainImpl(j);
      if (!wire) continue;
      // SkinRelimitWire takes the body by reference and may fill it in, so it works on a local
      // copy of the pointer. SetAccumulatedBody then adjusts the reference counts, and does
      // nothing if the pointer is unchanged.
      KyrBody* body = accumulated_;
      SkinRelimitWire(body, skins, dynamic_cast<KyrShell*>(shell->GetInterface()), wires,
                      dynamic_cast<KyrWire*>(wire->GetInterface()), 0);
      SetAccumulatedBody(body);
    }
  }
  return accumulated_;
}

// Cuts one wire by one shell and merges the outcome into `accumulated`. The arguments must have
// dimensions 2 and 1; a null shell or wire, such as one from a failed cast in the caller, ends in
// the internal error. Freezing is suspended as in SkinsRelimitSkins.
void KyrTopBooleanOperator::SkinRelimitWire(KyrBody*& accumulated, KyrBody* skinBody,
                                            KyrShell* shell, KyrBody* wireBody, KyrWire* wire,
                                            unsigned char keepActivation) {
  KyrVqDomain* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  KyrVqDomain* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqDomain(wire) : nullptr;
  if (!vqShell || !vqWire || vqShell->GetDimension() != 2 || vqWire->GetDimension() != 1)
    Impossible();
  const short freeze = GetFreezeResultBody();
  SetFreezeResultBody(0);
  try {
    KyrBody* result = IntersectWireShell(wire, shell, wireBody, skinBody, keepActivation);
    if (result) {
      KyrTopCutting::ActivateCutting(result, nullptr, 1);
      RecalculateTouched(shell);
      RecalculateTouched(wire);
      // Without an accumulated body the first result takes that role. Otherwise its domains are
      // added to the existing body and the emptied holder is removed, the domains being added
      // first because the removal ends the use of `result`.
      if (!accumulated) {
        accumulated = result;
      } else {
        MoveDomains(result, accumulated);
        RemoveBody(result);
      }
    }
    if (KyrOrxJournalList* journal = GetJournal()) journal->Tass();
  } catch (...) {
    SetFreezeResultBody(freeze);
    throw;
  }
  SetFreezeResultBody(freeze);
}

// The returned body may be either input or a new one, so callers must go on with the return value.
// The first unfrozen input receives the domains of the other: with `first` frozen and `second`
// not, `second` is returned. If both are frozen, a new body receives both. With `remove` set, an
// absorbed input leaves its factory and its pointer must not be used again.
KyrBody* KyrTopBooleanOperator::UniteBodies(KyrBody* first, KyrBody* second, unsigned char remove) {
  if (!first) return second;
  if (!second || second == first) return first;
  KyrBody* target = !IsFrozen(first) ? first : !IsFrozen(second) ? second : nullptr;
  if (!target) {
    KyrGeoFactory* factory = GetFactory();
    target = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
    if (!target) Impossible();
    if (KyrOrxObject* impl = target->GetBoundImplementation()) impl->SetMode(8);
  }
  for (KyrBody* body : {first, second}) {
    if (body == target) continue;
    MoveDomains(body, target);
    if (remove) RemoveFromItsFactory(body);
  }
  return target;
}

// Same rule for up to five bodies, any of which may be null. The order of the arguments decides
// which unfrozen body becomes the target.
KyrBody* KyrTopBooleanOperator::UniteBodies(KyrBody* a, KyrBody* b, KyrBody* c, KyrBody* d,
                                            KyrBody* e, unsigned char remove) {
  // Duplicates are dropped so that a body is neither merged twice nor removed twice: for null, B,
  // C, B, null the list is B, C.
  std::vector<KyrBody*> present;
  for (KyrBody* body : {a, b, c, d, e})
    if (body && std::find(present.begin(), present.end(), body) == present.end())
      present.push_back(body);
  if (present.empty()) return nullptr;
  // A lone body is returned as it stands, even if frozen, since nothing has to be added to it.
  if (present.size() == 1) return present.front();
  KyrBody* target = nullptr;
  for (KyrBody* body : present)
    if (!IsFrozen(body)) {
      target = body;
      break;
    }
  if (!target) {
    KyrGeoFactory* factory = GetFactory();
    target = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
    if (!target) Impossible();
    if (KyrOrxObject* impl = target->GetBoundImplementation()) impl->SetMode(8);
  }
  for (KyrBody* body : present) {
    if (body == target) continue;
    MoveDomains(body, target);
    if (remove) RemoveFromItsFactory(body);
  }
  return target;
}

// Finds the edges that a face uses exactly twice in opposite directions and, where a journal item
// lists such an edge among its last objects, reports the edge as deleted. Without a body or a
// journal it does nothing.
void KyrTopBooleanOperator::CorrectJournalOfEdgesTwiceInLoop(KyrBody* result,
                                                             KyrOrxJournalList* journal) {
  KyrVqBody* body = VqOf(result);
  if (!body || !journal) return;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
    if (!face) continue;
    // How many times each edge bounds the face (once, twice, three times or more).
    std::unordered_map<KyrVqEdge*, int> uses;
    // Keeps the edges in the order they are first met. Iterating the hash map instead would make
    // the order of the reported deletions depend on pointer hashing.
    std::vector<KyrVqEdge*> order;
    for (KyrVqLoop* loop : KyrLoopsOfFace(face))
      for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
        KyrVqCell* use = loop->GetCellImpl(i);
        KyrVqEdge* edge = use ? use->CastToEdge() : nullptr;
        if (!edge) continue;
        int& count = uses[edge];
        if (count == 0) order.push_back(edge);
        // Counting stops at 3 because the test below needs to tell just two from more: an edge met
        // four times ends at 3 and is passed over.
        if (count < 3) ++count;
      }
    for (KyrVqEdge* edge : order) {
      // The count is tested first on purpose, as IsEdgeTwiceOppositeOri throws for an edge that
      // does not have two occurrences on the face.
      if (uses[edge] != 2 || !IsEdgeTwiceOppositeOri(edge, face)) continue;
      auto* itf = static_cast<KyrIOrxObject*>(edge->GetInterface());
      std::vector<KyrOrxJournalItem*> items;
      // The items are collected before the deletion is reported, so the search result is not
      // walked while being built. The break below limits this to one deletion per edge and face,
      // however many items mention the edge.
      journal->SearchReportsAbout(itf, &items);
      for (KyrOrxJournalItem* item : items)
        if (item->GetLastObjs().Locate(itf)) {
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(itf);
          journal->ReportDeletion(deleted);
          break;
        }
    }
  }
}

// Splits both bodies by dimension, runs the operation for each pair that is present, removes the
// temporary parts, then unites the partial results. Suffix 2 marks parts of the relimited body and
// suffix 1 those of the relimiting one. Both bodies are required; the result may be null when no
// pair yields anything.
KyrBody* KyrTopBooleanOperator::RelimitBodyInternal(KyrBody* relimiting, KyrBody* relimited,
                                                    int mode) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("RelimitBody");
  if (!relimiting || !relimited) Impossible();
  // The journal correction's name has no exported level: it runs from the level forced for it.
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("FaceDisco_JournalEdgeTwiceInLoop") : 0;
  const int threshold = KyrSubdBooleanThresholdLevel("FaceDisco_JournalEdgeTwiceInLoop");
  KyrGeoFactory* factory = GetFactory();
  KyrBody* marker = nullptr;
  // This empty body is created before any part or result, since CleanNewerUnused takes it as its
  // reference point at the end.
  if (GetFreezeResultBody() && factory) marker = factory->CreateBody(1, "", __FILE__, __LINE__);

  // The accumulated body of an earlier relimitation is not part of this one.
  SetAccumulatedBody(nullptr);
  KyrBody* result = nullptr;
  // A KyrError is held here instead of being rethrown at once, so that the marker body is removed
  // first.
  std::exception_ptr kept;
  try {
    KyrBody *V2, *S2, *W2, *P2, *V1, *S1, *W1, *P1;
    GetRegularBodies(relimited, V2, S2, W2, P2);
    GetRegularBodies(relimiting, V1, S1, W1, P1);

    // Volumes of the relimited body, split by the skins and cut by the volumes.
    KyrBody* volumeResult = nullptr;
    // With no skins in the relimiting body the split is V2 itself, and with no volumes either the
    // result is V2 unchanged. The tests below against V2 keep it from being removed in those
    // cases.
    if (V2) {
      KyrBody* split = S1 ? SplitBySkin(V2, S1, mode, nullptr, nullptr) : V2;
      if (V1 && split) {
        // Mode 1 keeps what lies inside the relimiting volumes, by intersection; other modes keep
        // what lies outside, by difference.
        volumeResult = mode == 1 ? Inter(V1, split, nullptr) : Diff(split, V1, nullptr);
        if (split != V2) RemoveBody(split);
      } else if (!V1) {
        volumeResult = split;
      }
    }
    // Skins of the relimited body.
    KyrBody* skinByVolume = S2 && V1 ? RelimitSkin(V1, S2, mode) : nullptr;
    KyrBody* skinBySkin = S2 && S1 ? SkinsRelimitSkins(S1, S2) : nullptr;
    // The return value is not needed: this call and the one for W2 and S1 both add to
    // accumulated_, which joins the union below.
    if (S2 && W1) SkinsRelimitWires(S2, W1);
    KyrBody* vertexBySkin = S2 && P1 ? RelimitVIV(S2, P1, mode) : nullptr;
    // Wires of the relimited body.
    KyrBody* wireByVolume = W2 && V1 ? RelimitWires(V1, W2, mode) : nullptr;
    if (W2 && S1) SkinsRelimitWires(S1, W2);
    // Isolated vertices of the relimited body; the vertices relimited by the skins of the
    // relimiting body take the place of those of the skins of the relimited one, which go.
    KyrBody* vertexByVolume = P2 && V1 ? RelimitVIV(V1, P2, mode) : nullptr;
    if (P2 && S1) {
      KyrBody* replacing = RelimitVIV(S1, P2, mode);
      if (vertexBySkin && vertexBySkin != replacing) RemoveBody(vertexBySkin);
      vertexBySkin = replacing;
    }
    // The parts made by the split into dimensions go.
    for (KyrBody* part : {V1, S1, W1, P1})
      if (part && part != relimiting) RemoveBody(part);
    // Two bodies must survive here: the caller's own, when it has a single dimension and so is its
    // own part, and V2 when it already serves as the volume result.
    if (V2 && V2 != relimited && V2 != volumeResult) RemoveBody(V2);
    for (KyrBody* part : {S2, W2, P2})
      if (part && part != relimited) RemoveBody(part);

    // The union, each step removing what it absorbs.
    result = UniteBodies(volumeResult, skinByVolume, 1);
    result = UniteBodies(result, skinBySkin, accumulated_, wireByVolume, vertexByVolume, 1);
    result = UniteBodies(result, vertexBySkin, 1);

    KyrOrxJournalList* journal = GetJournal();
    if (level >= threshold && result && journal) CorrectJournalOfEdgesTwiceInLoop(result, journal);
    // Freezing comes after the union and the journal correction, because UniteBodies does not add
    // domains to a frozen body. The cleaning must precede the removal of the marker it receives.
    if (GetFreezeResultBody() && result) {
      if (KyrVqBody* vq = VqOf(result)) vq->CompletedFreeze(this);
      if (marker) CleanNewerUnused(marker);
    }
    if (dump) dump->Save(relimiting, relimited, "RelimitBody");
    if (dump && result) dump->Save(result, nullptr, "RelimitBody_Result");
  } catch (KyrError& error) {
    if (KyrVq_NOrx* errorDump = KyrVq_NOrx::GetDebug("ErrorRelimitBody"))
      errorDump->Save(relimiting, relimited);
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  if (marker) RemoveFromItsFactory(marker);
  if (kept) std::rethrow_exception(kept);
  return result;
}
