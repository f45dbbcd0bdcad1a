/*
 * Splits a cell in stages that Run calls in a fixed order, the later ones relying on what the
 * earlier ones left in the split context. Skin cells are wrapped, gathered into sheets, and the
 * domains of those sheets are merged at shared connectors by reduction rules until no connector is
 * alive. The sheet of the cut is built first, so the context's first skin stands for the cut
 * throughout, and its twin for the other side. When the cut turns out dangling, a Moebius ribbon
 * or in a degenerate domain, Run stops with a null result. Otherwise the surviving domains are
 * distributed over two cells, with index 0 for the cell being split and 1 for the new one.
 */
#include "KyrSplitOperator.h"

#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSkinCell.h"
#include "KyrSplitElements.h"

namespace {
// Applies rule 1 to every connector taken out of `wake` from its end.
void Drain(BasicList& wake) {
  // The size is read again on each turn because ApplyRule1 receives the same list and can add
  // connectors to it. An entry may have been resolved since it was queued, hence the alive test.
  while (wake.Size() > 0) {
    auto* connector = static_cast<KyrSplitConnector*>(wake.RemoveLast());
    if (connector && connector->IsAlive()) connector->ApplyRule1(&wake);
  }
}
}  // namespace

// Nothing is computed here, and the split context stays null until Run creates it. The stages
// below read null `data` as callback level 0 with the optional checks and dumps off.
KyrSplitOperator::KyrSplitOperator(KyrDisconnectCell* cell, KyrDisconnectEngineData* data,
                                   BasicList* skinCells, short level)
    : data_(data), _SkinCellList(skinCells), _DiscoCellToSplit(cell), level_(level) {}

KyrSplitOperator::~KyrSplitOperator() {
  data_ = nullptr;
  _SkinCellList = nullptr;
  _DiscoCellToSplit = nullptr;
  // The flag starts at 1, so a result built before a stage throws is deleted here. After
  // ReleaseResult it is 0 and the cell is left to the caller.
  if (ownsResult_) delete _DiscoCellResult;
  _DiscoCellResult = nullptr;
  // Deleting the context deletes its elements, and each split skin cell then clears the pointer
  // its skin cell holds to it. Without that, a later operator on the same skin cells would fail in
  // BuildSplitSkinCells.
  delete _SplitContext;
  _SplitContext = nullptr;
  outer_[0] = outer_[1] = externalInner_[0] = externalInner_[1] = nullptr;
}

// Null clears the slot, and giving the same domain again is harmless. To replace one domain by
// another the slot must be cleared first. `index` is used unchecked and must be 0 or 1.
void KyrSplitOperator::SetOuterDomain(int index, KyrDiscoDomain* domain) {
  if (!domain) {
    outer_[index] = nullptr;
    return;
  }
  if (outer_[index] && outer_[index] != domain)
    BadError("Too Many Calls with different DiscoDomains To KyrSplitOperator::SetOuterDomain");
  outer_[index] = domain;
  // The disco domain must already be tied to its split domain, so SetCloneDiscoDomain has to come
  // before this call. The index written next also makes ClassifyInnerDomains skip the domain, as
  // its index is no longer -1.
  DiscoAssert(domain->GetCloneSplitDomain());
  domain->GetCloneSplitDomain()->SetDiscoCellInd(static_cast<short>(index));
}

// Unlike SetOuterDomain this gives no cell index to the split domain; a caller that needs one sets
// it itself, as the hole case does.
void KyrSplitOperator::SetExternalInnerDomain(int index, KyrDiscoDomain* domain) {
  if (!domain) {
    externalInner_[index] = nullptr;
    return;
  }
  if (externalInner_[index] && externalInner_[index] != domain)
    BadError(
        "Too Many Calls with different DiscoDomains To KyrSplitOperator::SetExternalInnerDomain");
  externalInner_[index] = domain;
}

// Leaves the result null on two early exits: when BuildSplitSkins answers 0 and when the domain of
// the cut's sheet ends up degenerate. Neither is an error, and the cell to split keeps its
// boundary links as they were.
void KyrSplitOperator::Run() {
  // A context left from an earlier run means that Run was called twice on one operator. It is
  // freed and the pointer cleared before the throw, so the destructor does not delete it again.
  if (_SplitContext) {
    delete _SplitContext;
    _SplitContext = nullptr;
    BadError("_SplitContext Not Nul At The Beginning Of KyrSplitOperator::Run");
  }
  if (!_DiscoCellToSplit)
    BadError("_DiscoCellToSplit Nul At The Beginning Of KyrSplitOperator::Run");
  // Must precede every other stage, since split elements append themselves to this context when
  // constructed and are owned by it.
  _SplitContext = new KyrSplitContext(this);
  BuildSplitSkinCells();
  if (!BuildSplitSkins()) return;
  BuildSplitConnectors();
  // The software level selects the reduction algorithm, so a cell handled at an older level keeps
  // the older order of merges.
  if (level_ < KyrOrxVersionLevel_DiscoEngine_FixReductionRules)
    ReduceSplitConnectors();
  else
    ReduceSplitConnectorsNewAlgo();
  KyrSplitSkin* first = _SplitContext->FirstSkin();
  DiscoAssert(first);
  DiscoAssert(first->GetOwnerDomain());
  // The cut's sheet lies in a degenerate domain, so the cut does not separate the cell and no
  // second cell is made.
  if (first->GetOwnerDomain()->IsDegenerate()) return;
  BuildFinalDisconnectCells();
  if (data_ && data_->dumpAfterSplit && _DiscoCellResult) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    data_->Dump(out);
    _DiscoCellResult->DumpData(out);
  }
}

void KyrSplitOperator::BuildSplitSkinCells() {
  for (int i = 0; i < _DiscoCellToSplit->GetNbLinks(); ++i) {
    KyrBoundaryLink* link = _DiscoCellToSplit->GetLinkByPosition(i);
    // Links in which the cell is not the bounded one do not describe its boundary and are passed
    // over.
    if (!link || link->GetBoundedCell() != _DiscoCellToSplit) continue;
    KyrSkinCell* skin = link->GetBoundingCell()->GetSkinCell();
    DiscoAssert(skin);
    // A skin cell carries at most one split skin cell, because the later stages go from one to the
    // other through this single pointer.
    if (skin->GetSplitSkinCell())
      BadError("SkinCell with Already One SplitSkinCell In KyrSplitOperator::BuildSplitSkinCells");
    // The object is not lost: its constructor appends it to the context, which deletes it, and
    // sets the pointer in the skin cell.
    new KyrSplitSkinCell(_SplitContext, skin, link);
  }
}

// Builds the cut's sheet from the first cell of the list alone, then uses the rest of the list to
// check that the propagation reached them. This must be the first sheet created, since other
// stages fetch it with FirstSkin.
void KyrSplitOperator::CreateFirstFullSplitSkin() {
  KyrSplitSkin* first = nullptr;
  for (int i = 0; i < _SkinCellList->Size(); ++i) {
    auto* work = static_cast<KyrWorkCell*>((*_SkinCellList)[i]);
    KyrSkinCell* skin = work ? work->GetSkinCell() : nullptr;
    DiscoAssert(skin);
    KyrSplitSkinCell* cell = skin->GetSplitSkinCell();
    DiscoAssert(cell);
    if (i == 0) first = KyrSplitSkin::PropagateSplitSkinCells(_SplitContext, cell);
    // Exactly one side of a cut cell may belong to the sheet. With left = first and right = null
    // the test compares true with false and passes. A cell that was not reached compares false
    // with false and fails, which is how a cut in several unconnected pieces is refused.
    if ((cell->GetLeftSkin() == first) == (cell->GetRightSkin() == first))
      BadError(
          "Bad Links between FirstSplitSkin et _SkinCellList In "
          "KyrSplitOperator::CreateFirstFullSplitSkin");
  }
  DiscoAssert(first);
}

// Answers 0 when the cut cannot separate the cell, 1 when the sheets are ready for
// BuildSplitConnectors. The order matters: dangling marks are spread before the twins exist, and
// twins are made before the sheets of oriented cells, which take no twin.
int KyrSplitOperator::BuildSplitSkins() {
  CreateFirstFullSplitSkin();
  KyrSplitSkin* first = _SplitContext->FirstSkin();
  DiscoAssert(first);
  if (first->IsDangling() || first->IsMoebiusRibbon()) return 0;
  // Full cells outside the cut may form further sheets. Propagation records a side on each cell it
  // reaches, so the test on both sides keeps a sheet from being started twice.
  for (KyrSplitSkinCell* cell = _SplitContext->FirstSkinCell(); cell; cell = cell->Next())
    if (cell->GetOrientation() == 0 && !cell->GetLeftSkin() && !cell->GetRightSkin())
      KyrSplitSkin::PropagateSplitSkinCells(_SplitContext, cell);
  // Has to run before the duplication, because PropagateDanglingInfo rejects a cell with two
  // sheets and because a twin copies the dangling flag and picks its domain by it.
  PropagateDanglingSplitSkins();
  // The cut's own sheet may have been marked by a dangling neighbour, so it is tested a second
  // time.
  if (first->IsDangling()) return 0;
  DuplicateFullSplitSkins();
  BuildNotFullSplitSkins();
  return 1;
}

// A dangling sheet makes dangling the one sheet that continues it alone at a connector; the
// passes repeat until no sheet changes.
void KyrSplitOperator::PropagateDanglingSplitSkins() {
  int all = 0, notDangling = 0;
  for (KyrSplitSkin* skin = _SplitContext->FirstSkin(); skin; skin = skin->Next()) {
    ++all;
    if (!skin->IsDangling()) ++notDangling;
  }
  // With no dangling sheet there is nothing to spread, and with all of them dangling nothing is
  // left to mark.
  if (notDangling <= 0 || notDangling >= all) return;
  for (int passes = 0;; ++passes) {
    // Every pass but the last marks at least one sheet, so more passes than sheets means the marks
    // are inconsistent.
    if (passes > all)
      BadError("Break of first CPU Loop in KyrSplitOperator::PropagateDanglingSplitSkins");
    int changes = 0;
    int visited = 0;
    for (KyrSplitSkin* skin = _SplitContext->FirstSkin(); skin && notDangling > 0;
         skin = skin->Next()) {
      if (visited++ > all)
        BadError("Break of second CPU Loop in KyrSplitOperator::PropagateDanglingSplitSkins");
      if (!skin->IsDangling()) continue;
      // A sheet marked further on in the list is handled in the same pass, an earlier one in the
      // next. With sheets 1, 2, 3 where 3 is dangling and leads to 2, then 1, the first pass marks
      // 2 and the second marks 1; notDangling goes 2, 1, 0 and the loop ends.
      const int made = skin->PropagateDanglingInfo();
      changes += made;
      notDangling -= made;
    }
    if (changes == 0 || notDangling <= 0) break;
  }
}

void KyrSplitOperator::DuplicateFullSplitSkins() {
  // The sheets are copied out first because each twin is appended to the very list being walked.
  // Walking it directly would reach the twins, which already have a twin, and fail.
  std::vector<KyrSplitSkin*> existing;
  for (KyrSplitSkin* skin = _SplitContext->FirstSkin(); skin; skin = skin->Next())
    existing.push_back(skin);
  for (KyrSplitSkin* skin : existing) {
    if (skin->GetTwinSkin())
      BadError(
          "SplitSkin with already TwinSkin before Duplication In "
          "KyrSplitOperator::DuplicateFullSplitSkins");
    KyrSplitSkin::CreateTwinSplitSkin(skin);
  }
}

// The cells still without a sheet are the former boundary of the cell, with orientation 1 or 2;
// they get a sheet on that one side. A full cell found here means that an earlier stage missed it.
void KyrSplitOperator::BuildNotFullSplitSkins() {
  for (KyrSplitSkinCell* cell = _SplitContext->FirstSkinCell(); cell; cell = cell->Next()) {
    if (cell->GetLeftSkin() || cell->GetRightSkin()) continue;
    if (cell->GetOrientation() == 0)
      BadError("Full SkinCell without SplitSkin In KyrSplitOperator::BuildNotFullSplitSkins");
    if (!cell->IsAlive())
      BadError("Dead Not Full SkinCell In KyrSplitOperator::BuildNotFullSplitSkins");
    KyrSplitSkin::PropagateSplitSkinCells(_SplitContext, cell);
  }
}

void KyrSplitOperator::BuildSplitConnectors() {
  for (KyrSplitSkinCell* cell = _SplitContext->FirstSkinCell(); cell; cell = cell->Next()) {
    if (!cell->IsAlive()) continue;
    DiscoAssert(cell->GetSkinCell());
    for (KyrConnectorCell* connector : SplitConnectorCellsOf(cell->GetSkinCell())) {
      // A connector is met once from each skin cell around it, but gets a single split connector.
      if (connector->GetSplitConnector()) continue;
      const std::vector<KyrSplitSkinCell*> around = AliveSplitSkinCellsAt(connector);
      // The count is of links, so a cell that closes on itself at the connector counts twice. With
      // two, propagation has already carried the sheet across and there is no choice to make; from
      // three on the reduction rules must decide which sheets belong together.
      if (around.size() >= 3) {
        new KyrSplitConnector(_SplitContext, connector);
      } else if (around.size() == 1) {
        // A lone cell has a free edge, around which one side leads to the other. Its two sheets
        // must therefore be twins, both dangling and in one domain, and anything else shows that
        // the dangling marks were not spread properly.
        KyrSplitSkin* left = around[0]->GetLeftSkin();
        KyrSplitSkin* right = around[0]->GetRightSkin();
        if (!left || !right || left->GetTwinSkin() != right || right->GetTwinSkin() != left)
          BadError(
              "Bad Twin SplitSkin Link Around 1-ConnectorCell in "
              "KyrSplitOperator::BuildSplitConnectors");
        if (!left->IsDangling() || !right->IsDangling())
          BadError(
              "1-ConnectorCell with Link to Not Dangling SplitSkin in "
              "KyrSplitOperator::BuildSplitConnectors");
        if (left->GetOwnerDomain() != right->GetOwnerDomain())
          BadError(
              "Dangling Twin SplitSkins without Common SplitDomain in "
              "KyrSplitOperator::BuildSplitConnectors");
      }
    }
  }
}

namespace {
// Applies `rule` to every alive split connector of `context`, pass after pass while a pass
// changed something; more passes than `bound` fail with `message`. Answers whether anything
// changed.
template <typename Rule>
bool RepeatPasses(KyrSplitContext* context, int bound, const char* message, Rule rule) {
  // A last pass without change is needed to leave the loop. With a bound of 4, four changing
  // passes and one idle pass are accepted, and a sixth pass fails. Resolved connectors stay in the
  // list and are skipped by the alive test.
  bool changedAny = false;
  bool changed = true;
  for (int passes = 0; changed; ++passes) {
    if (passes > bound) BadError(message);
    changed = false;
    for (KyrSplitConnector* c = context->FirstConnector(); c; c = c->Next())
      if (c->IsAlive() && rule(c)) changed = true;
    changedAny = changedAny || changed;
  }
  return changedAny;
}

// A connector still alive after the reduction means that the sheets around it were never paired,
// so the domains cannot be used to build cells.
void CheckNoneAlive(KyrSplitContext* context, const char* message) {
  for (KyrSplitConnector* c = context->FirstConnector(); c; c = c->Next())
    if (c->IsAlive()) BadError(message);
}
}  // namespace

void KyrSplitOperator::ReduceSplitConnectors() {
  // Link numbers run in creation order, so this is half the number of the last link and does not
  // shrink as connectors are resolved.
  const int bound = _SplitContext->GetNbSplitLinks() / 2;
  bool changedAny = true;
  // The two rules alternate because merging domains by rule 3 can put two links into one domain,
  // which is what rule 1 asks for. The end is reached when a full turn of both changes nothing.
  for (int turns = 0; changedAny; ++turns) {
    if (turns > bound) BadError("Break of Big CPU Loop in KyrSplitOperator::ReduceSplitConnectors");
    // Both results are stored before being combined, so rule 3 runs even when rule 1 has changed
    // something.
    const bool one = RepeatPasses(
        _SplitContext, bound, "Break of Rule1 CPU Loop in KyrSplitOperator::ReduceSplitConnectors",
        [](KyrSplitConnector* c) { return c->ApplyRule1(nullptr) != 0; });
    const bool three = RepeatPasses(
        _SplitContext, bound, "Break of Rule3 CPU Loop in KyrSplitOperator::ReduceSplitConnectors",
        [](KyrSplitConnector* c) { return c->ApplyRule3(0, nullptr) != 0; });
    changedAny = one || three;
  }
  CheckNoneAlive(
      _SplitContext,
      "Remaining Alive SplitConnector At The End Of KyrSplitOperator::ReduceSplitConnectors");
}

// The connectors of the cut are resolved first, from its last one, each change waking the
// connectors its merged domains share; the others then by the tolerant rule 3.
void KyrSplitOperator::ReduceSplitConnectorsNewAlgo() {
  BasicList wake(2);
  BasicList collection(2);
  const int bound = _SplitContext->GetNbSplitLinks() / 2;
  // The cheap pairings inside one domain are settled before the cut is touched. No wake list is
  // passed, as the passes revisit every alive connector anyway.
  RepeatPasses(_SplitContext, bound,
               "Break of Rule1 CPU Loop in KyrSplitOperator::ReduceSplitConnectorsNewAlgo",
               [](KyrSplitConnector* c) { return c->ApplyRule1(nullptr) != 0; });
  KyrSplitSkin* first = _SplitContext->FirstSkin();
  DiscoAssert(first);
  // Taken after the rule 1 passes, so the list can hold connectors already resolved; the loop
  // tests for them.
  first->GetSplitConnectors(collection);
  while (collection.Size() > 0) {
    auto* c = static_cast<KyrSplitConnector*>(collection.RemoveLast());
    // The woken connectors are drained before the next connector of the cut is taken, so rule 1
    // has settled the effects of one merge before rule 3 chooses again.
    if (c && c->IsAlive() && c->ApplyRule3(0, &wake) && wake.Size() > 0) Drain(wake);
  }
  RepeatPasses(_SplitContext, bound,
               "Break of Rule3tol CPU Loop in KyrSplitOperator::ReduceSplitConnectorsNewAlgo",
               [&wake](KyrSplitConnector* c) {
                 // The argument 1 selects the tolerant form, used here for what the strict rule
                 // left alive. Draining inside the pass can resolve connectors further down the
                 // list, which the alive test in RepeatPasses then skips.
                 if (!c->ApplyRule3(1, &wake)) return false;
                 Drain(wake);
                 return true;
               });
  CheckNoneAlive(_SplitContext,
                 "Remaining Alive SplitConnector At The End Of "
                 "KyrSplitOperator::ReduceSplitConnectorsNewAlgo");
}

// Unchanged domains are matched first, then the two sides of the cut get new domains, then the
// rest are placed. ClassifyInnerDomains requires a disco domain for each alive domain that is not
// degenerate, so neither earlier step can be left out.
void KyrSplitOperator::BuildFinalDisconnectCells() {
  FindCloneDiscoDomains();
  BuildOuterAndExternalInnerDiscoDomains();
  ClassifyInnerDomains();
  if (_DiscoCellResult)
    BadError("Unexpected Not Null _DiscoCellResult in KyrSplitOperator::BuildFinalDisconnectCells");
  // Created after the steps that may call the client about containment, so a failure there leaves
  // no half-built cell. From here on the destructor deletes it unless it is released.
  _DiscoCellResult = new KyrDisconnectCell(_DiscoCellToSplit->GetEngine());
  ClassifyAllDiscoDomains();
  BuildFinalBoundaryLinks();
}

void KyrSplitOperator::FindCloneDiscoDomains() {
  for (KyrSplitDomain* d = _SplitContext->FirstDomain(); d; d = d->Next()) {
    if (!d->IsAlive() || d->GetNbSplitSkins() == 0) continue;
    // -2 means no sheet seen yet; -1 cannot serve, as it is the component of full cells.
    int component = -2;
    bool same = true;
    for (int i = 0; i < d->GetNbSplitSkins() && same; ++i) {
      KyrSplitSkin* skin = d->GetSplitSkin(i);
      DiscoAssert(skin);
      if (component == -2)
        component = skin->GetComponent();
      else
        same = component == skin->GetComponent();
    }
    // Sheets from different components, or cut sheets alone (-1), mean that the domain is new and
    // no former one can be reused.
    if (!same || component < 0) continue;
    // Component 0 is the outer domain and component k is inner domain k - 1, so component 3 is
    // read with GetInnerDomain(2).
    KyrDiscoDomain* existing = component == 0 ? _DiscoCellToSplit->GetOuterDomain()
                                              : _DiscoCellToSplit->GetInnerDomain(component - 1);
    DiscoAssert(existing);
    if (existing->GetComponentIndex() != component)
      BadError(
          "Bad ComponentIndex For CloneDiscoDomain in KyrSplitOperator::FindCloneDiscoDomains");
    // An equal number of skin cells confirms that the whole former domain survived and not just a
    // part of it.
    if (existing->GetNbSkinCells() != d->GetNbSkinCells())
      BadError("Bad NbSkinCells For CloneDiscoDomain in KyrSplitOperator::FindCloneDiscoDomains");
    d->SetCloneDiscoDomain(existing);
  }
}

void KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains() {
  KyrSplitSkin* s = _SplitContext->FirstSkin();
  DiscoAssert(s);
  KyrSplitSkin* t = s->GetTwinSkin();
  DiscoAssert(t);
  // These are the domains on the two sides of the cut. If they were the same, the cut would
  // separate nothing and Run should have stopped at the degenerate test.
  KyrSplitDomain* d[2] = {s->GetOwnerDomain(), t->GetOwnerDomain()};
  if (!d[0] || !d[1] || d[0] == d[1])
    BadError(
        "Bad SplitDomains for First SplitSkin and Twin in "
        "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains");
  int fragments = 0;
  for (KyrSplitDomain* domain : d) {
    if (!domain->IsAlive())
      BadError(
          "Unexpected Dead SplitDomain in "
          "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains");
    // Both domains contain a sheet of the cut, with component -1, so FindCloneDiscoDomains cannot
    // have matched them to a former domain.
    if (domain->GetCloneDiscoDomain())
      BadError(
          "Unexpected Clone DiscoDomain in "
          "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains");
    int sum = 0;
    bool outerFragment = false;
    for (int i = 0; i < domain->GetNbSplitSkins(); ++i) {
      KyrSplitSkin* skin = domain->GetSplitSkin(i);
      DiscoAssert(skin);
      sum += skin->GetNbSplitSkinCells();
      if (skin->GetComponent() == 0) outerFragment = true;
    }
    // Counts how many sides of the cut carry a piece of the former outer domain. Two means that
    // the cut divides the outer boundary, none that it lies wholly inside, as a closed cut not
    // touching that boundary does.
    if (outerFragment) ++fragments;
    BasicList ordered(sum > 2 ? sum : 2);
    domain->GetOrderedSkinCells(ordered);
    if (ordered.Size() != sum)
      BadError(
          "Bad OrderedSkinCellList for SplitDomain in "
          "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains");
    domain->SetCloneDiscoDomain(new KyrDiscoDomain(data_, &ordered));
  }
  // Both sides become outer domains, and both still lie in the inner domain that enclosed the
  // former outer one.
  if (fragments == 2) {
    SetOuterDomain(0, d[0]->GetCloneDiscoDomain());
    SetOuterDomain(1, d[1]->GetCloneDiscoDomain());
    KyrDiscoDomain* outer = _DiscoCellToSplit->GetOuterDomain();
    DiscoAssert(outer);
    DiscoAssert(outer->GetExternalInnerDomain());
    SetExternalInnerDomain(0, outer->GetExternalInnerDomain());
    SetExternalInnerDomain(1, outer->GetExternalInnerDomain());
  } else if (fragments == 0) {
    // The former outer domain is untouched and stays with cell 0. The new cell fills a hole,
    // bounded by one side of the cut.
    hole_ = 1;
    KyrDiscoDomain* former = _DiscoCellToSplit->GetOuterDomain();
    // Looks for the split domain matched to the former outer domain; the first one that is active,
    // owned by the cell and of component 0 is taken. If none is found, outer_[0] stays null and
    // the assertion below fails.
    for (KyrSplitDomain* x = _SplitContext->FirstDomain(); x; x = x->Next()) {
      if (!x->IsAlive() || x->IsDegenerate() || x == d[0] || x == d[1]) continue;
      KyrDiscoDomain* clone = x->GetCloneDiscoDomain();
      if (!clone || clone != former || clone->GetStatus() != 1 ||
          clone->GetOwner() != _DiscoCellToSplit || clone->GetComponentIndex() != 0)
        continue;
      SetOuterDomain(0, clone);
      if (clone->GetExternalInnerDomain())
        SetExternalInnerDomain(0, clone->GetExternalInnerDomain());
      break;
    }
    // Two ways to learn which side is the inner one: ask about the side alone, or ask whether it
    // lies inside the other. The engine data picks which.
    auto inner = [&](int which) -> short {
      if (data_ && data_->clientCBPreference) return d[which]->IsBoundedPartInside();
      return d[which]->IsInside(d[1 - which], 0);
    };
    const bool firstInner = inner(0) != 0;
    // Exactly one side can be the inner one, so equal answers are a contradiction. The second
    // question is put to the client only when the checks are on.
    if (data_ && data_->consistencyChecks && (inner(1) != 0) == firstInner)
      BadError(
          "Inconsistency between CallBacks in "
          "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains");
    // `in` becomes the outer domain of the new cell. `out` becomes an inner domain of the old cell
    // and so encloses the new one.
    KyrSplitDomain* in = firstInner ? d[0] : d[1];
    KyrSplitDomain* out = firstInner ? d[1] : d[0];
    SetOuterDomain(1, in->GetCloneDiscoDomain());
    // Set by hand, since SetExternalInnerDomain records no index. ClassifyAllDiscoDomains then
    // adds this domain to cell 0.
    out->SetDiscoCellInd(0);
    SetExternalInnerDomain(1, out->GetCloneDiscoDomain());
  } else {
    BadError(
        "Unexpected Number Of Former Outer Domain fragments in "
        "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains");
  }
  DiscoAssert(outer_[0]);
  DiscoAssert(outer_[1]);
  // In the hole case the former outer domain may have had no enclosing inner domain, so null is
  // accepted for index 0.
  if (!hole_) DiscoAssert(externalInner_[0]);
  DiscoAssert(externalInner_[1]);
}

void KyrSplitOperator::ClassifyInnerDomains() {
  DiscoAssert(outer_[1]);
  KyrSplitDomain* outerOfResult = outer_[1]->GetCloneSplitDomain();
  DiscoAssert(outerOfResult);
  for (KyrSplitDomain* d = _SplitContext->FirstDomain(); d; d = d->Next()) {
    if (!d->IsAlive()) continue;
    if (d->IsDegenerate()) {
      if (d->GetCloneDiscoDomain())
        BadError(
            "Degenerate SplitDomain WITH Unexpected Clone DiscoDomain in "
            "KyrSplitOperator::ClassifyInnerDomains");
    } else {
      DiscoAssert(d->GetCloneDiscoDomain());
    }
    // -1 marks a domain not placed yet. The outer domains, and the inner side of a hole, have
    // their index already.
    if (d->GetDiscoCellInd() != -1) continue;
    // A domain inside the new cell's outer domain goes to that cell, anything else stays. The
    // index is then propagated at once, so domains that receive it are skipped without another
    // containment question.
    d->SetDiscoCellInd(d->IsInside(outerOfResult, 1) ? 1 : 0);
    d->PropagateDiscoCellIndex();
  }
}

void KyrSplitOperator::ClassifyAllDiscoDomains() {
  KyrDisconnectCell* cells[2] = {_DiscoCellToSplit, _DiscoCellResult};
  // Moves each outer domain under its new enclosing inner domain, removing it from the old one
  // first so that it is not listed in two.
  for (int k = 0; k < 2; ++k) {
    KyrDiscoDomain* old = outer_[k]->GetExternalInnerDomain();
    if (old == externalInner_[k]) continue;
    if (old) old->RemoveInternalOuterDomain(outer_[k]);
    if (externalInner_[k]) externalInner_[k]->AddInternalOuterDomain(outer_[k]);
  }
  KyrDiscoDomain* current = _DiscoCellToSplit->GetOuterDomain();
  DiscoAssert(current);
  // Without a split domain the former outer domain was broken up by the cut and is retired. If it
  // survived it must be the one chosen for cell 0.
  if (!current->GetCloneSplitDomain())
    current->Deactivate();
  else if (current != outer_[0])
    BadError("Bad OuterDomain for _DiscoCellToSplit in KyrSplitOperator::ClassifyAllDiscoDomains");
  // Inner domains for which no split domain stands any more. They are gathered first so that the
  // walk by position does not depend on what deactivation does to the list.
  std::vector<KyrDiscoDomain*> untouched;
  for (int i = 0; i < _DiscoCellToSplit->GetNbInnerDomains(); ++i) {
    KyrDiscoDomain* inner = _DiscoCellToSplit->GetInnerDomain(i);
    if (inner && !inner->GetCloneSplitDomain()) untouched.push_back(inner);
  }
  for (KyrDiscoDomain* inner : untouched) {
    std::vector<KyrDiscoDomain*> enclosed;
    for (int j = 0; j < inner->GetNbInternalOuterDomains(); ++j)
      if (KyrDiscoDomain* e = inner->GetInternalOuterDomain(j)) enclosed.push_back(e);
    // Cells lying in a vanished inner domain still need an enclosing one, so their outer domains
    // are handed over before it is deactivated.
    for (KyrDiscoDomain* e : enclosed) externalInner_[1]->AddInternalOuterDomain(e);
    if (inner->GetStatus() != 1)
      BadError(
          "Unexpected Dead DiscoDomain before Deactivation in "
          "KyrSplitOperator::ClassifyAllDiscoDomains");
    inner->Deactivate();
  }
  _DiscoCellToSplit->SetOuterDomain(outer_[0]);
  _DiscoCellResult->SetOuterDomain(outer_[1]);

  // The new cell is served first, so the domains that move have left the old cell before the old
  // cell receives its own additions.
  for (int walk = 1; walk >= 0; --walk)
    for (KyrSplitDomain* d = _SplitContext->FirstDomain(); d; d = d->Next()) {
      if (!d->IsAlive() || d->IsDegenerate()) continue;
      KyrDiscoDomain* clone = d->GetCloneDiscoDomain();
      DiscoAssert(clone);
      if (clone->GetStatus() != 1)
        BadError(
            "Unexpected Dead Final Inner DiscoDomain in "
            "KyrSplitOperator::ClassifyAllDiscoDomains");
      if (d->GetDiscoCellInd() > 1)
        BadError("bad DiscoCell Index for SpliDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
      if (d->GetDiscoCellInd() != walk || clone == outer_[walk]) continue;
      if (walk == 1) {
        // A domain new to the split has no owner to be taken from; one matched to a former domain
        // must leave its old cell first.
        if (clone->GetOwner() == _DiscoCellToSplit) _DiscoCellToSplit->RemoveInnerDomain(clone);
        _DiscoCellResult->AddInnerDomain(clone);
      } else {
        _DiscoCellToSplit->AddInnerDomain(clone);
      }
    }

  for (KyrDisconnectCell* cell : cells) {
    // Position -1 stands for the outer domain, so the expected component index is i + 1: 0 for the
    // outer domain, 1 for the first inner one.
    for (int i = -1; i < cell->GetNbInnerDomains(); ++i) {
      KyrDiscoDomain* domain = i < 0 ? cell->GetOuterDomain() : cell->GetInnerDomain(i);
      DiscoAssert(domain);
      if (domain->GetStatus() != 1)
        BadError("Unexpected Dead DiscoDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
      if (domain->GetComponentIndex() != i + 1)
        BadError(
            "Bad Component Index for DiscoDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
      if (domain->GetOwner() != cell)
        BadError("Bad OwnerDiscoCell for DiscoDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
      if (!domain->GetCloneSplitDomain())
        BadError("DiscoDomain without SplitDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
    }
  }

  // Counts again from the split domains and compares with the cells, which catches a domain that
  // was lost or added twice.
  int outers[2] = {0, 0};
  int inners[2] = {0, 0};
  int counted = 0;
  for (KyrSplitDomain* d = _SplitContext->FirstDomain(); d; d = d->Next()) {
    if (!d->IsAlive() || d->IsDegenerate()) continue;
    ++counted;
    KyrDiscoDomain* clone = d->GetCloneDiscoDomain();
    DiscoAssert(clone);
    if (clone->GetStatus() != 1)
      BadError("Unexpected Dead Clone DiscoDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
    const int index = d->GetDiscoCellInd();
    if (index < 0 || index > 1)
      BadError("bad DiscoCell Index for SpliDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
    if (clone->GetComponentIndex() == 0) {
      if (clone != outer_[index])
        BadError("Bad Outer DiscoDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
      if (outers[index]++ > 0)
        BadError("Several Outer DiscoDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
    } else {
      ++inners[index];
    }
  }
  if (counted == 0 || outers[0] == 0 || outers[1] == 0)
    BadError(
        "DisconnectCell without Outer SplitDomain in KyrSplitOperator::ClassifyAllDiscoDomains");
  if (inners[0] != _DiscoCellToSplit->GetNbInnerDomains())
    BadError(
        "Bad Number of inner SplitDomains for _DiscoCellToSplit in "
        "KyrSplitOperator::ClassifyAllDiscoDomains");
  if (inners[1] != _DiscoCellResult->GetNbInnerDomains())
    BadError(
        "Bad Number of inner SplitDomains for _DiscoCellResult in "
        "KyrSplitOperator::ClassifyAllDiscoDomains");
}

// Every skin cell of the former cell is linked to the cell of each side's domain, with that
// side as orientation and the domain's place as component; the client hears of the new cell
// through the creation callback of the level it asked for.
void KyrSplitOperator::BuildFinalBoundaryLinks() {
  KyrRawCollPV moved, resultLeft, resultRight, splitLeft, splitRight;
  const int level = data_ ? data_->creationCBRequestLevel : 0;
  struct Entry {
    KyrSplitDomain* domain;
    int orientation;
  };
  for (KyrSplitSkinCell* cell = _SplitContext->FirstSkinCell(); cell; cell = cell->Next()) {
    KyrSkinCell* skin = cell->GetSkinCell();
    DiscoAssert(skin);
    // The former link is reused for one of the two cells wherever possible; a second one is made
    // only for a skin cell that ends up in both.
    KyrBoundaryLink* link = skin->GetLink(_DiscoCellToSplit);
    DiscoAssert(link);
    void* id = skin->GetClientId();
    std::vector<Entry> entries;
    KyrSplitDomain* left = cell->GetLeftSkin() ? cell->GetLeftSkin()->GetOwnerDomain() : nullptr;
    KyrSplitDomain* right = cell->GetRightSkin() ? cell->GetRightSkin()->GetOwnerDomain() : nullptr;
    for (KyrSplitDomain* d : {left, right})
      if (d && (!d->IsAlive() || d->GetDiscoCellInd() < 0))
        BadError("Unexpected Dead SplitDomain in KyrSplitOperator::BuildFinalBoundaryLinks");
    // The same domain on both sides is accepted only if it is degenerate. The skin cell then stays
    // full, with orientation 0 and, for want of a disco domain, component -1.
    if (left && left == right) {
      if (!left->IsDegenerate() || left->GetCloneDiscoDomain())
        BadError(
            "SplitCell with 2 links to NotDegenerate Domain in "
            "KyrSplitOperator::BuildFinalBoundaryLinks");
      entries.push_back({left, 0});
    } else {
      if (left) entries.push_back({left, 1});
      if (right) entries.push_back({right, 2});
    }
    if (entries.empty())
      BadError(
          "SplitSkinCell without any SplitDomain in KyrSplitOperator::BuildFinalBoundaryLinks");
    if (entries.size() == 2) {
      if (entries[0].domain->IsDegenerate() || entries[1].domain->IsDegenerate())
        BadError("Unexpected Degenerate SplitDomain in KyrSplitOperator::BuildFinalBoundaryLinks");
      // Two different domains on one skin cell are opposite sides of the separation, so they must
      // fall into different cells.
      if (entries[0].domain->GetDiscoCellInd() == entries[1].domain->GetDiscoCellInd())
        BadError(
            "Unexpected Opposited Domains in the same DisconnectCell in "
            "KyrSplitOperator::BuildFinalBoundaryLinks");
    }
    const Entry* slot[2] = {nullptr, nullptr};
    // `slot` points into `entries`, which must not grow after this. For a cut cell whose left
    // domain is in cell 0 and right domain in cell 1, slot[0] has orientation 1 and slot[1]
    // orientation 2; at level 2 its id goes to splitLeft and resultRight.
    for (const Entry& entry : entries) slot[entry.domain->GetDiscoCellInd()] = &entry;
    auto componentOf = [](const Entry* entry) {
      KyrDiscoDomain* clone = entry->domain->GetCloneDiscoDomain();
      return clone ? clone->GetComponentIndex() : -1;
    };
    if (slot[0]) {
      if (level == 2 && id) {
        if (slot[0]->orientation == 1) splitLeft.Append(id);
        if (slot[0]->orientation == 2) splitRight.Append(id);
      }
      link->SetOrientation(slot[0]->orientation);
      link->SetComponentIndex(componentOf(slot[0]));
    }
    if (slot[1]) {
      KyrBoundaryLink* toResult = nullptr;
      if (!slot[0]) {
        // Read before the link is redirected and its orientation overwritten below. Level 1
        // reports skin cells that changed cell with their side 1 or 2 unchanged, and this is what
        // it compares.
        const int before = link->GetOrientation();
        link->ReplaceBoundedCell(_DiscoCellResult);
        toResult = link;
        if (level == 1 && id && before == slot[1]->orientation && (before == 1 || before == 2))
          moved.Append(id);
      } else {
        toResult = new KyrBoundaryLink(skin, _DiscoCellResult, slot[1]->orientation);
      }
      if (level == 2 && id) {
        if (slot[1]->orientation == 1) resultLeft.Append(id);
        if (slot[1]->orientation == 2) resultRight.Append(id);
      }
      toResult->SetOrientation(slot[1]->orientation);
      toResult->SetComponentIndex(componentOf(slot[1]));
    }
  }
  // The client is called after the last link is set, so it finds both cells complete. At any level
  // but 1 or 2 no callback is made.
  KyrDisconnectEngine* engine = _DiscoCellToSplit->GetEngine();
  DiscoAssert(engine);
  if (level == 1)
    engine->DiscoCellCreatedLevel1CB(_DiscoCellResult, _DiscoCellToSplit, &moved);
  else if (level == 2)
    engine->DiscoCellCreatedLevel2CB(_DiscoCellResult, &resultLeft, &resultRight, _DiscoCellToSplit,
                                     &splitLeft, &splitRight);
  // The collections are local, so a client must copy the ids it wants to keep beyond the callback.
  moved.RemoveAll();
  resultLeft.RemoveAll();
  resultRight.RemoveAll();
  splitLeft.RemoveAll();
  splitRight.RemoveAll();
}
