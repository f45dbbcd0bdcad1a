/*
 * Builds and stores the graph on which a split is worked out. The context keeps one numbered list
 * for each kind of element; the elements shown here enter their list on construction and leave it
 * on destruction. Sheets grow from a starting cell across connectors where exactly two alive cells
 * meet, and sheet and cell point to each other through the cell's left (1) or right (2) side. Full
 * sheets later get a twin on the opposite side, and dangling marks have to be spread before that.
 * Links answer whether two sheets may be joined at a connector, and sheets ask the client's
 * callbacks whether they lie inside a domain.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSkinCell.h"
#include "KyrSplitElements.h"
#include "KyrSplitOperator.h"

namespace {
const char* const kDashes = "------------------------------------------------------------";
const char* const kLongDashes =
    "------------------------------------------------------------------------";

// Every step of the chain is asserted, so the caller gets a usable engine or an exception, never
// null.
KyrDisconnectEngine* EngineOf(KyrSplitContext* context) {
  DiscoAssert(context);
  KyrSplitOperator* splitOperator = context->GetSplitOperator();
  DiscoAssert(splitOperator);
  DiscoAssert(splitOperator->GetDiscoCellToSplit());
  KyrDisconnectEngine* engine = splitOperator->GetDiscoCellToSplit()->GetEngine();
  DiscoAssert(engine);
  return engine;
}
}  // namespace

// ---- Walks of the split -----------------------------------------------------------------

std::vector<KyrConnectorCell*> SplitConnectorCellsOf(KyrSkinCell* skin) {
  // The order of the bounding cells is kept, and the propagations follow it, so it decides the
  // order in which a sheet's cells are recorded.
  std::vector<KyrConnectorCell*> connectors;
  for (KyrWorkCell* bounding : skin->BoundingCells()) {
    KyrConnectorCell* connector = bounding->GetConnectorCell();
    DiscoAssert(connector);
    connectors.push_back(connector);
  }
  return connectors;
}

KyrSplitSkinCell* AliveSplitSkinCellOf(KyrBoundaryLink* link) {
  KyrSkinCell* skin = link->GetBoundedCell()->GetSkinCell();
  DiscoAssert(skin);
  KyrSplitSkinCell* cell = skin->GetSplitSkinCell();
  // Null stands both for a skin cell that was never wrapped for this split and for one whose split
  // cell is dead. Callers can thus ignore whatever else meets at a connector.
  return cell && cell->IsAlive() ? cell : nullptr;
}

// Returns one entry for each link and not for each distinct cell, so a cell attached twice to the
// connector appears twice. BuildSplitConnectors relies on this count.
std::vector<KyrSplitSkinCell*> AliveSplitSkinCellsAt(KyrConnectorCell* connector) {
  std::vector<KyrSplitSkinCell*> cells;
  for (KyrBoundaryLink* link : connector->BoundedLinks())
    if (KyrSplitSkinCell* cell = AliveSplitSkinCellOf(link)) cells.push_back(cell);
  return cells;
}

// ---- Elements and context ---------------------------------------------------------------

KyrSplitElement::~KyrSplitElement() {
  context_ = nullptr;
  next_ = nullptr;
}

// The status column is aligned for numbers of up to five digits: the blanks before it take
// ten places less the number of digits, five at least.
void KyrSplitElement::Dump(KyrOrxOutput& out) {
  const int digits = static_cast<int>(std::to_string(number_ < 0 ? -number_ : number_).size());
  const std::string blanks(static_cast<std::size_t>(std::max(5, 10 - digits)), ' ');
  out << KyrOrxEndl << " SplitElement # " << number_ << " :" << blanks.c_str() << " _Status :"
      << (status_ == 1   ? "Alive   "
          : status_ == 0 ? "Dead    "
                         : "Unknown ")
      << kDashes << KyrOrxEndl;
}

KyrSplitContext::~KyrSplitContext() {
  // The loop ends only because each destructor unlinks its element and so advances first_. Sheets
  // go before skin cells: a sheet's destructor still writes to its cells, and afterwards the cells
  // hold no pointer to a deleted sheet.
  for (Kind kind : {kConnector, kLink, kDomain, kSkin, kSkinCell})
    while (first_[kind]) delete first_[kind];  // each element unlinks itself
  operator_ = nullptr;
}

KyrDisconnectEngineData* KyrSplitContext::GetEngineData() const {
  return operator_ ? operator_->GetEngineData() : nullptr;
}

int KyrSplitContext::GetSoftwareLevel() const {
  // Without an operator the level is 0, the lowest choice in the version tests.
  return operator_ ? operator_->GetSoftwareLevel() : 0;
}

KyrSplitConnector* KyrSplitContext::FirstConnector() const {
  return static_cast<KyrSplitConnector*>(first_[kConnector]);
}
KyrSplitSkinCell* KyrSplitContext::FirstSkinCell() const {
  return static_cast<KyrSplitSkinCell*>(first_[kSkinCell]);
}
KyrSplitSkin* KyrSplitContext::FirstSkin() const {
  return static_cast<KyrSplitSkin*>(first_[kSkin]);
}
KyrSplitDomain* KyrSplitContext::FirstDomain() const {
  return static_cast<KyrSplitDomain*>(first_[kDomain]);
}
KyrSplitLink* KyrSplitContext::FirstLink() const {
  return static_cast<KyrSplitLink*>(first_[kLink]);
}
int KyrSplitContext::GetNbSplitSkins() const {
  // This is the number of the last element and not a count of those present. With elements 1, 2,
  // 3, deleting 2 still gives 3, while deleting 3 gives 2.
  return last_[kSkin] ? last_[kSkin]->GetNumber() : 0;
}
int KyrSplitContext::GetNbSplitLinks() const {
  return last_[kLink] ? last_[kLink]->GetNumber() : 0;
}

void KyrSplitContext::Append(Kind kind, KyrSplitElement* element) {
  DiscoAssert(element);
  // Numbering starts at 1, which leaves 0 free to mean none in the dumps. After the last element
  // is removed, its number is given out again.
  element->SetNumber(last_[kind] ? last_[kind]->GetNumber() + 1 : 1);
  element->SetNext(nullptr);
  if (last_[kind])
    last_[kind]->SetNext(element);
  else
    first_[kind] = element;
  last_[kind] = element;
}

// The list has single links, so the predecessor is found by walking from the start. An element
// that is not in the list leaves everything unchanged.
void KyrSplitContext::Unlink(Kind kind, KyrSplitElement* element) {
  KyrSplitElement* previous = nullptr;
  for (KyrSplitElement* e = first_[kind]; e; previous = e, e = e->GetNext()) {
    if (e != element) continue;
    if (previous)
      previous->SetNext(e->GetNext());
    else
      first_[kind] = e->GetNext();
    // When the tail is removed the predecessor becomes the tail, or null if the list is now empty.
    // Otherwise the next Append would write through a deleted element.
    if (last_[kind] == e) last_[kind] = previous;
    e->SetNext(nullptr);
    return;
  }
}

// ---- Split skin cells ---------------------------------------------------------------------

KyrSplitSkinCell::KyrSplitSkinCell(KyrSplitContext* context, KyrSkinCell* skinCell,
                                   KyrBoundaryLink* link)
    : KyrSplitElement(context), skinCell_(skinCell) {
  DiscoAssert(context);
  DiscoAssert(skinCell);
  // Orientation and component are copied, so the sheet stages read the values the link had at the
  // start. Without a link the cell counts as full: orientation 0, component -1.
  if (link) {
    orientation_ = link->GetOrientation();
    component_ = link->GetComponentIndex();
  } else {
    orientation_ = 0;
    component_ = -1;
  }
  context->Append(KyrSplitContext::kSkinCell, this);
  skinCell->SetSplitSkinCell(this);
}

KyrSplitSkinCell::~KyrSplitSkinCell() {
  // Called while the base part is still intact, as Unlink reads this element's next pointer, which
  // the base destructor clears later.
  if (GetContext()) GetContext()->Unlink(KyrSplitContext::kSkinCell, this);
  // Both sheets drop their entry for the cell; otherwise they would keep a pointer to deleted
  // memory.
  if (left_) left_->RemoveSplitSkinCell(this);
  if (right_) right_->RemoveSplitSkinCell(this);
  // Cleared only if it still leads here, so a newer split cell set on the same skin cell is not
  // disconnected.
  if (skinCell_ && skinCell_->GetSplitSkinCell() == this) skinCell_->SetSplitSkinCell(nullptr);
  skinCell_ = nullptr;
}

void KyrSplitSkinCell::Dump(KyrOrxOutput& out) {
  KyrSplitElement::Dump(out);
  out << "     SplitSkinCell        -> NextElement = " << (Next() ? Next()->GetNumber() : 0)
      << KyrOrxEndl << "      _SkinCell = " << static_cast<const void*>(skinCell_) << "    ";
  if (skinCell_) skinCell_->Dump(0);
  out << KyrOrxEndl << "      Left SplitSkin number " << (left_ ? left_->GetNumber() : 0)
      << " | Right SplitSkin number " << (right_ ? right_->GetNumber() : 0) << kDashes
      << KyrOrxEndl;
}

// ---- Split skins ----------------------------------------------------------------------------

KyrSplitSkin::KyrSplitSkin(KyrSplitContext* context) : KyrSplitElement(context) {
  DiscoAssert(context);
  context->Append(KyrSplitContext::kSkin, this);
}

// Creates a sheet with a domain of its own and fills it from `initial`. Both new objects belong to
// the context, even when a check below throws.
KyrSplitSkin* KyrSplitSkin::PropagateSplitSkinCells(KyrSplitContext* context,
                                                    KyrSplitSkinCell* initial) {
  auto* skin = new KyrSplitSkin(context);
  new KyrSplitDomain(context, skin);
  DiscoAssert(initial);
  if (!initial->IsAlive())
    BadError("Dead Init SplitSkinCell In KyrSplitSkin::PropagateSplitSkinCells");
  // Stored before the walk starts, since Across compares each neighbour's component with it.
  skin->_Component = static_cast<short>(initial->GetComponent());
  // An oriented boundary cell starts on the side it bounds. A full cell of the cut has no side of
  // its own, so the walk starts on the left (1), and CreateTwinSplitSkin covers the other side
  // later. Other combinations of component and orientation are refused.
  int side = 0;
  if (initial->GetComponent() >= 0 &&
      (initial->GetOrientation() == 1 || initial->GetOrientation() == 2))
    side = initial->GetOrientation();
  else if (initial->GetComponent() == -1 && initial->GetOrientation() == 0)
    side = 1;
  else
    BadError("Inconsistent InitSplitSkinCell In KyrSplitSkin::PropagateSplitSkinCells");
  // Both walks visit a sheet in the same connector order; the level merely decides which of them
  // runs.
  if (context->GetSoftwareLevel() < KyrOrxVersionLevel_Disconnect_IterativeRewrite)
    skin->RecursivePropagation(initial, side);
  else
    skin->IterativePropagation(initial, side);
  return skin;
}

// Records `cell` on `side` and answers whether the walk should go on from it. False means that the
// cell was already in this sheet, on the same side or on the other; `origin` only names the caller
// in error texts.
bool KyrSplitSkin::Enter(KyrSplitSkinCell* cell, int side, const char* origin) {
  const std::string where = std::string(" In KyrSplitSkin::") + origin;
  KyrSplitSkin* present = side == 1   ? cell->GetLeftSkin()
                          : side == 2 ? cell->GetRightSkin()
                                      : nullptr;
  if (side != 1 && side != 2) BadError(("Bad Orientation For SplitSkinCell" + where).c_str());
  if (present) {
    // The walk has come round to a cell it already holds on this side, which is normal for a
    // closed sheet. A different sheet on that side means that two propagations collided.
    if (present == this) return false;
    BadError(("BadPropagation" + where).c_str());
  }
  // The answer 1 cannot occur in a consistent graph, since the side pointer would have shown the
  // cell above. The answer -1 means that the sheet has reached the cell's other side, and the walk
  // stops there.
  const int added = AddSplitSkinCell(cell, side);
  if (added == 1)
    BadError(("Current SplitSkinCell is not supposed to be already recorded" + where).c_str());
  return added != -1;
}

// Finds the cell that continues the sheet beyond `connector` and the side on which it does so.
// Null means that the sheet ends there, and `nextSide` is then left as it was.
KyrSplitSkinCell* KyrSplitSkin::Across(KyrSplitSkinCell* cell, int side,
                                       KyrConnectorCell* connector, int& nextSide,
                                       const char* origin) {
  const std::string where = std::string(" In KyrSplitSkin::") + origin;
  // The alive cells at the connector with the orientations of their links; a cell whose two
  // ends meet at this connector appears twice, and is then its own neighbour.
  std::vector<std::pair<KyrSplitSkinCell*, int>> around;
  for (KyrBoundaryLink* link : connector->BoundedLinks())
    if (KyrSplitSkinCell* at = AliveSplitSkinCellOf(link))
      around.push_back({at, link->GetOrientation()});
  const std::size_t count = around.size();
  // At least the cell the walk comes from should be here, so finding none means that the links
  // between skin and connector do not match.
  if (count == 0) BadError(("Bad BoundaryLink SkinCell/ConnectorCell" + where).c_str());
  // Nobody else is at this edge, so it is free and the whole sheet is dangling. The walk still
  // goes on over the other connectors.
  if (count == 1) {
    _IsDangling = 1;
    return nullptr;
  }
  // Where three or more ends meet, the sheet stops; a split connector later decides which sheets
  // join.
  if (count > 2) return nullptr;
  // For a cell that closes on itself both entries are the same cell, so `own` is 0 and entry 1
  // becomes the neighbour.
  const std::size_t own = around[0].first == cell ? 0 : 1;
  if (around[own].first != cell) return nullptr;
  KyrSplitSkinCell* other = around[1 - own].first;
  const int ownOrientation = around[own].second;
  const int otherOrientation = around[1 - own].second;
  // Two cells joined without a branch must come from the same former component, or both from the
  // full cells (-1).
  if (other->GetComponent() != _Component)
    BadError(("Not Common Component Index Between 2 neighbours SkinCells" + where).c_str());
  // Equal link orientations mean that the neighbour is turned over, so the side flips. From side
  // 1, orientations 1 and 1 give 3 - 1 = 2, while 1 and 2 keep side 1. A cell that is its own
  // neighbour with equal orientations thus arrives on its other side and is found to be a Moebius
  // ribbon.
  nextSide = ownOrientation == otherOrientation ? 3 - side : side;
  return other;
}

// The recursion visits a cell, then follows each of its connectors (but the one it came from)
// to the end before the next; the frames below keep that order without using the call stack.
void KyrSplitSkin::RecursivePropagation(KyrSplitSkinCell* initial, int side) {
  struct Frame {
    KyrSplitSkinCell* cell;
    int side;
    KyrConnectorCell* from;
    std::vector<KyrConnectorCell*> connectors;
    std::size_t next;
  };
  std::vector<Frame> stack;
  auto enter = [&](KyrSplitSkinCell* cell, int cellSide, KyrConnectorCell* from) {
    // A frame is pushed only for a newly recorded cell, so there are never more frames than cells
    // and the walk ends.
    if (!Enter(cell, cellSide, "RecursivePropagation")) return;
    DiscoAssert(cell->GetSkinCell());
    stack.push_back({cell, cellSide, from, SplitConnectorCellsOf(cell->GetSkinCell()), 0});
  };
  enter(initial, side, nullptr);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.connectors.size()) {
      stack.pop_back();
      continue;
    }
    KyrConnectorCell* connector = top.connectors[top.next++];
    // Going back over the connector of arrival would only lead to the cell just left.
    if (connector == top.from) continue;
    int nextSide = 0;
    KyrSplitSkinCell* other =
        Across(top.cell, top.side, connector, nextSide, "RecursivePropagation");
    if (other) enter(other, nextSide, connector);  // may invalidate `top`
  }
}

void KyrSplitSkin::IterativePropagation(KyrSplitSkinCell* initial, int side) {
  struct Item {
    KyrSplitSkinCell* cell;
    int side;
    KyrConnectorCell* from;
  };
  std::vector<Item> stack{{initial, side, nullptr}};
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    // A cell can be waiting on the stack several times, reached over different connectors. Testing
    // it when taken off, and not when pushed, lets the first arrival in walk order fix its side.
    if (!Enter(item.cell, item.side, "IterativePropagation")) continue;
    DiscoAssert(item.cell->GetSkinCell());
    // The neighbours are pushed from the last connector to the first, so that they are taken
    // in connector order and a sheet is walked in the order of the recursion (a Moebius ribbon
    // then keeps the same sides).
    std::vector<Item> next;
    for (KyrConnectorCell* connector : SplitConnectorCellsOf(item.cell->GetSkinCell())) {
      if (connector == item.from) continue;
      int nextSide = 0;
      KyrSplitSkinCell* other =
          Across(item.cell, item.side, connector, nextSide, "IterativePropagation");
      if (other) next.push_back({other, nextSide, connector});
    }
    stack.insert(stack.end(), next.rbegin(), next.rend());
  }
}

// Gives a full sheet its opposite side as a second sheet. `full` must be alive, not empty and of a
// component below 0; sheets of oriented boundary cells have no second side here.
KyrSplitSkin* KyrSplitSkin::CreateTwinSplitSkin(KyrSplitSkin* full) {
  DiscoAssert(full);
  KyrSplitContext* context = full->GetContext();
  DiscoAssert(context);
  if (!full->IsAlive() || full->_Component >= 0 || full->cells_.empty())
    BadError("Bad Twin For New SplitSkin In KyrSplitSkin::CreateTwinSplitSkin");
  auto* twin = new KyrSplitSkin(context);
  twin->cells_.reserve(full->cells_.size());
  // The cells are taken from last to first, so entry 0 of the twin is the last cell of `full`. The
  // positions of the two sheets therefore do not correspond.
  for (std::size_t i = full->cells_.size(); i-- > 0;) {
    KyrSplitSkinCell* cell = full->cells_[i]._SplitCell;
    DiscoAssert(cell);
    if (cell->GetOrientation() != 0)
      BadError("Full SplitSkin With Not Full SplitSkinCell In KyrSplitSkin::CreateTwinSplitSkin");
    // 3 minus the side swaps 1 and 2. A cell on the left of `full` gets the twin as its right
    // sheet, after which both its sides are taken.
    if (twin->AddSplitSkinCell(cell, 3 - full->cells_[i]._Ori) != 0)
      BadError(
          "Current SplitSkinCell is not supposed to be already recorded In "
          "KyrSplitSkin::CreateTwinSplitSkin");
  }
  if (twin->cells_.size() != full->cells_.size())
    BadError(
        "Twin SplitSkins Without same Number of SkinCells In KyrSplitSkin::CreateTwinSplitSkin");
  full->_TwinSkin = twin;
  twin->_TwinSkin = full;
  twin->_IsDangling = full->_IsDangling;
  twin->_IsMoebiusRibbon = full->_IsMoebiusRibbon;
  // Around the free edge of a dangling sheet one side leads to the other, so both sheets share a
  // domain from the start, which BuildSplitConnectors verifies. Otherwise the sides count as
  // separated until a reduction rule merges their domains.
  if (full->_IsDangling) {
    DiscoAssert(full->_OwnerDomain);
    full->_OwnerDomain->AddSplitSkin(twin);
  } else {
    new KyrSplitDomain(context, twin);
  }
  return twin;
}

KyrSplitSkin::~KyrSplitSkin() {
  if (GetContext()) GetContext()->Unlink(KyrSplitContext::kSkin, this);
  _OwnerDomain = nullptr;
  // Whichever twin is deleted first clears the pointer in the other, so the second destructor does
  // not read a deleted sheet.
  if (_TwinSkin && _TwinSkin->_TwinSkin == this) _TwinSkin->_TwinSkin = nullptr;
  _TwinSkin = nullptr;
  // The cells outlive the sheet, so their side pointers are cleared, but only where they still
  // name this sheet.
  for (OriSkinCell& entry : cells_) {
    if (!entry._SplitCell) continue;
    if (entry._SplitCell->GetLeftSkin() == this) entry._SplitCell->SetLeftSkin(nullptr);
    if (entry._SplitCell->GetRightSkin() == this) entry._SplitCell->SetRightSkin(nullptr);
  }
  cells_.clear();
  links_.clear();
}

// Answers 0 when the cell was added, 1 when it was already there on this side, and -1 when it was
// there on the other side. The whole list is scanned, so the time for building a sheet grows with
// the square of its size.
int KyrSplitSkin::AddSplitSkinCell(KyrSplitSkinCell* cell, int side) {
  DiscoAssert(cell);
  if (side != 1 && side != 2)
    BadError("Bad SplitSkinCell Orientation Input KyrSplitSkin::AddSplitSkinCell");
  for (const OriSkinCell& entry : cells_) {
    if (entry._SplitCell != cell) continue;
    if (entry._Ori == side) return 1;
    // One sheet reaching both sides of a cell has a single side overall. Just the flag is set: the
    // cell keeps its first side, which is why a ribbon still lists each cell once.
    _IsMoebiusRibbon = 1;
    return -1;
  }
  cells_.push_back({cell, side});
  if (side == 1)
    cell->SetLeftSkin(this);
  else
    cell->SetRightSkin(this);
  return 0;
}

void KyrSplitSkin::RemoveSplitSkinCell(KyrSplitSkinCell* cell) {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i]._SplitCell != cell) continue;
    // Erasing keeps the order of the remaining entries, but their positions move down by one, so
    // indexes held by a caller are no longer valid.
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (!cell) return;
  if (cell->GetLeftSkin() == this) cell->SetLeftSkin(nullptr);
  if (cell->GetRightSkin() == this) cell->SetRightSkin(nullptr);
}

// A null link is ignored. The search for duplicates is made only on request, so without `unique`
// the same link can be stored twice.
void KyrSplitSkin::AddSplitLink(KyrSplitLink* link, bool unique) {
  if (!link) return;
  if (unique && std::find(links_.begin(), links_.end(), link) != links_.end()) return;
  links_.push_back(link);
}

void KyrSplitSkin::RemoveSplitLink(KyrSplitLink* link) {
  // Only the first occurrence is removed; a link stored twice stays once.
  auto at = std::find(links_.begin(), links_.end(), link);
  if (at != links_.end()) links_.erase(at);
}

// Several links of a sheet can lie on one connector, hence AppendUnique. Connectors are added to
// what `connectors` already holds, in the order of the links.
void KyrSplitSkin::GetSplitConnectors(BasicList& connectors) {
  for (KyrSplitLink* link : links_)
    if (link) connectors.AppendUnique(link->GetSplitConnector());
}

KyrSplitSkinCell* KyrSplitSkin::GetSplitSkinCell(int index, int& side) {
  // Set before the checks, so a caller that catches the error finds -1 and not an old side.
  side = -1;
  if (index < 0 || index >= static_cast<int>(cells_.size()))
    BadError("Bad Index In KyrSplitSkin::GetSplitSkinCell()");
  const OriSkinCell& entry = cells_[static_cast<std::size_t>(index)];
  if (!entry._SplitCell) BadError("NULL SplitSkinCell In KyrSplitSkin::GetSplitSkinCell()");
  side = entry._Ori;
  return entry._SplitCell;
}

// Marks the sheets that this dangling sheet leaves alone at a connector and answers how many it
// marked. The caller subtracts that number from its count of sheets not yet dangling, so a sheet
// must not be reported twice; once marked, its cells are skipped as dangling.
int KyrSplitSkin::PropagateDanglingInfo() {
  if (!_IsDangling) return 0;
  int made = 0;
  for (std::size_t i = 0; i < cells_.size() && _IsDangling; ++i) {
    KyrSplitSkinCell* entry = cells_[i]._SplitCell;
    DiscoAssert(entry);
    DiscoAssert(entry->GetSkinCell());
    for (KyrConnectorCell* connector : SplitConnectorCellsOf(entry->GetSkinCell())) {
      int counted = 0;
      KyrSplitSkinCell* kept = nullptr;
      for (KyrBoundaryLink* link : connector->BoundedLinks()) {
        KyrSkinCell* skin = link->GetBoundedCell()->GetSkinCell();
        DiscoAssert(skin);
        KyrSplitSkinCell* at = skin->GetSplitSkinCell();
        if (!at) continue;
        // While the marks are spread a cell has at most one sheet. Two would mean that the twins
        // were made too early.
        if (at->GetLeftSkin() && at->GetRightSkin())
          BadError(
              "SplitSkinCell with 2 SplitSkins before Duplication In "
              "KyrSplitSkin::PropagateDanglingInfo");
        const bool dangling = (at->GetLeftSkin() && at->GetLeftSkin()->IsDangling()) ||
                              (at->GetRightSkin() && at->GetRightSkin()->IsDangling());
        // Dangling cells are treated as absent. A cell without any sheet yet, such as an oriented
        // boundary cell, is not dangling and is counted.
        if (dangling) continue;
        ++counted;
        if (at->GetOrientation() == 0) kept = at;
      }
      // With A and B dangling and C not, the count is 1: once A and B are ignored, C has a free
      // edge here and its sheet becomes dangling too. A count of 2 or more lets the remaining
      // cells continue each other. Links are counted, so a cell attached twice gives 2.
      if (counted != 1) continue;
      // `kept` is set only for full cells. If the one left alone is an oriented boundary cell,
      // this fails, since the former boundary may not end in a free edge.
      DiscoAssert(kept);
      KyrSplitSkin* skin = kept->GetLeftSkin() ? kept->GetLeftSkin() : kept->GetRightSkin();
      if (!skin)
        BadError(
            "Not Dangling Full SplitSkinCell without SplitSkin in "
            "KyrSplitSkin::PropagateDanglingInfo");
      skin->SetDangling();
      ++made;
    }
  }
  return made;
}

// Answers what the client's callback says about this sheet lying inside `domain`. Mode 0 asks
// about a single cell without sides; the other modes pass the domain's sides as well, and mode 2
// passes them reversed.
short KyrSplitSkin::IsInsideSplitDomain(KyrSplitDomain* domain, short mode) {
  KyrSplitContext* context = GetContext();
  DiscoAssert(context);
  DiscoAssert(domain);
  if (cells_.empty())
    BadError("Unexpected Empty Oriented SkinCells List in KyrSplitSkin::IsInsideSplitDomain");
  const int n = domain->GetNbSkinCells();
  BasicList ordered(n > 2 ? n : 2);
  domain->GetOrderedSkinCells(ordered);
  if (ordered.Size() != n) BadError("Bad List Of SkinCells in KyrSplitSkin::IsInsideSplitDomain");
  const int own = static_cast<int>(cells_.size());
  // One array holds the sheet's ids followed by those of the domain. With 2 own cells and 5 in the
  // domain, positions 0 and 1 are the sheet and domainIds starts at position 2.
  std::vector<void*> ids(static_cast<std::size_t>(own + n));
  for (int i = 0; i < own; ++i) {
    KyrSplitSkinCell* cell = cells_[static_cast<std::size_t>(i)]._SplitCell;
    DiscoAssert(cell);
    DiscoAssert(cell->GetSkinCell());
    ids[static_cast<std::size_t>(i)] = cell->GetSkinCell()->GetClientId();
  }
  std::vector<short> sides(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* skin = static_cast<KyrSkinCell*>(ordered[i]);
    DiscoAssert(skin);
    ids[static_cast<std::size_t>(own + i)] = skin->GetClientId();
    if (mode == 0) continue;
    KyrSplitSkinCell* cell = skin->GetSplitSkinCell();
    DiscoAssert(cell);
    short side = 0;
    // The side passed is 0 where the domain lies on the right of the cell and 1 on the left. The
    // right is tested first, so it wins when both sides belong to the domain.
    if (cell->GetRightSkin() && cell->GetRightSkin()->GetOwnerDomain() == domain)
      side = 0;
    else if (cell->GetLeftSkin() && cell->GetLeftSkin()->GetOwnerDomain() == domain)
      side = 1;
    else
      BadError(
          "Unexpected SplitSkinCell without Side in its owner SplitDomain in "
          "KyrSplitSkin::IsInsideSplitDomain");
    // Mode 2 turns 0 into 1 and 1 into 0, which asks about the domain with its opposite
    // orientation.
    sides[static_cast<std::size_t>(i)] = mode == 2 ? static_cast<short>(1 - side) : side;
  }
  KyrDisconnectEngine* engine = EngineOf(context);
  KyrDisconnectEngineData* data = context->GetEngineData();
  void** domainIds = ids.data() + own;
  // With sides, the callback receives the cells from `first` to the end; without, the cell at
  // `first` alone. For a sheet of 3 cells ask(1) passes 2 ids in the first form and 1 in the
  // second.
  auto ask = [&](int first) -> short {
    if (mode != 0) {
      engine->IncrementNbIsSetEnclosingCB();
      return static_cast<short>(
          engine->IsSetEnclosingCB(n, domainIds, sides.data(), own - first, ids.data() + first));
    }
    engine->IncrementNbIsContainedCB();
    return static_cast<short>(
        engine->IsContainedCB(ids[static_cast<std::size_t>(first)], n, domainIds));
  };
  // The normal answer costs one callback, based on the first cell or on the whole sheet depending
  // on the mode.
  const short answer = ask(0);
  // A sheet is connected, so its cells should agree on being inside. Repeating the question from
  // each further cell multiplies the callbacks, so it is done only on request and never for a
  // single cell.
  if (data && data->consistencyChecks && own >= 2) {
    for (int i = 1; i < own; ++i) {
      // Answers are compared as zero or not zero, so different non-zero values from the client
      // agree.
      if ((ask(i) != 0) == (answer != 0)) continue;
      if (data->dumpOnInconsistency) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << KyrOrxEndl << kLongDashes << KyrOrxEndl
            << "Inconsistency of IsContainedCB for one of two neighbour SkinCells " << KyrOrxEndl
            << kLongDashes << KyrOrxEndl << "Dump of the " << n
            << "SkinCells In Domain :" << KyrOrxEndl;
        for (int k = 0; k < n; ++k) {
          out << "Dump of SkinCell num " << k << " : ";
          engine->DumpCB(domainIds[k]);
          out << KyrOrxEndl;
        }
        out << "INCONSISTENT LOCATION for one of the 2 following SkinCells:" << KyrOrxEndl
            << " SKINCELL 1 = ";
        engine->DumpCB(ids[0]);
        out << KyrOrxEndl << " SKINCELL 2 = ";
        engine->DumpCB(ids[static_cast<std::size_t>(i)]);
        out << KyrOrxEndl;
      }
      BadError("Inconsistency between 2 IsContainedCB in KyrSplitSkin::IsInsideSplitDomain");
    }
  }
  return answer;
}

// A number 0 stands for no element, as real numbers start at 1. With `detail` set each entry also
// dumps its skin cell.
void KyrSplitSkin::Dump(KyrOrxOutput& out, short detail) {
  KyrSplitElement::Dump(out);
  out << "     SplitSkin        -> NextElement = " << (Next() ? Next()->GetNumber() : 0)
      << KyrOrxEndl << "     _OwnerDomain number " << (_OwnerDomain ? _OwnerDomain->GetNumber() : 0)
      << "   _TwinSkin number " << (_TwinSkin ? _TwinSkin->GetNumber() : 0)
      << "   _Component : " << _Component << KyrOrxEndl;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const OriSkinCell& entry = cells_[i];
    out << "      _OriSkinCellTab[" << static_cast<int>(i) << "]._SplitCell number "
        << (entry._SplitCell ? entry._SplitCell->GetNumber() : 0) << " ._Ori = " << entry._Ori;
    if (detail && entry._SplitCell && entry._SplitCell->GetSkinCell()) {
      out << " ";
      entry._SplitCell->GetSkinCell()->Dump(0);
    }
    out << KyrOrxEndl;
  }
  out << "     _IsDangling : " << (_IsDangling ? "YES" : "NOT") << KyrOrxEndl
      << "     _IsMoebiusRibbon :" << (_IsMoebiusRibbon ? "YES" : "NOT") << KyrOrxEndl << kDashes
      << KyrOrxEndl;
}

// ---- Split links ----------------------------------------------------------------------------

KyrSplitLink::KyrSplitLink(KyrSplitContext* context, KyrSplitSkin* skin, KyrBoundaryLink* link,
                           int matterOri)
    : KyrSplitElement(context), skin_(skin), link_(link), MatterOri(matterOri) {
  DiscoAssert(context);
  // The link enters the context's list but not the sheet's; whoever creates it has to call
  // AddSplitLink for that.
  context->Append(KyrSplitContext::kLink, this);
}

// The sheet's own list is not touched. This agrees with the context's destructor, which deletes
// links before sheets, as a sheet drops its list without reading the links in it.
KyrSplitLink::~KyrSplitLink() {
  if (GetContext()) GetContext()->Unlink(KyrSplitContext::kLink, this);
  skin_ = nullptr;
  link_ = nullptr;
}

void KyrSplitLink::Dump(KyrOrxOutput& out) {
  KyrSplitElement::Dump(out);
  out << "     SplitLink        -> NextElement = " << (GetNext() ? GetNext()->GetNumber() : 0)
      << KyrOrxEndl << "     _SplitSkin number " << (skin_ ? skin_->GetNumber() : 0)
      << " MatterOri = " << MatterOri << KyrOrxEndl;
  if (link_) {
    KyrWorkCell* skin = link_->GetBoundedCell();
    KyrWorkCell* connector = link_->GetBoundingCell();
    if (skin) {
      out << "      SkinCell = " << static_cast<const void*>(skin) << " ";
      skin->Dump(0);
      out << KyrOrxEndl;
    } else {
      out << "      No SkinCell !" << KyrOrxEndl;
    }
    if (connector) {
      out << "      ConnectorCell = " << static_cast<const void*>(connector) << " ";
      connector->Dump(0);
      out << KyrOrxEndl;
    } else {
      out << "      No ConnectorCell !" << KyrOrxEndl;
    }
  } else {
    out << "      No BoundaryLink !" << KyrOrxEndl;
  }
  out << kDashes << KyrOrxEndl;
}

// Null when there is no boundary link or it has no bounding cell. A bounding cell that is not a
// connector cell is an error.
KyrConnectorCell* KyrSplitLink::ConnectorOf() {
  if (!link_ || !link_->GetBoundingCell()) return nullptr;
  KyrConnectorCell* connector = link_->GetBoundingCell()->GetConnectorCell();
  DiscoAssert(connector);
  return connector;
}

// May be null for a valid connector too, since BuildSplitConnectors gives a split connector only
// to those with three or more alive ends.
KyrSplitConnector* KyrSplitLink::GetSplitConnector() {
  KyrConnectorCell* connector = ConnectorOf();
  return connector ? connector->GetSplitConnector() : nullptr;
}

int KyrSplitLink::IsTopologicalyCompatibleWith(KyrSplitLink* other) {
  DiscoAssert(other);
  KyrConnectorCell* mine = ConnectorOf();
  KyrConnectorCell* theirs = other->ConnectorOf();
  DiscoAssert(mine);
  DiscoAssert(theirs);
  // The comparison has meaning only around one connector, so links from two different ones are an
  // error and not just incompatible.
  if (mine != theirs)
    BadError(
        "Not Common Connector Between 2 SplitLinks In "
        "KyrSplitLink::IsTopologicalyCompatibleWith");
  // Two sheets can bound the same matter only if they face it from opposite sides: 1 with 2 fits,
  // while 1 with 1, or any other value, does not.
  return (MatterOri == 1 && other->MatterOri == 2) || (MatterOri == 2 && other->MatterOri == 1) ? 1
                                                                                                : 0;
}

// Rule 1 pairs two facing links whose sheets are already in one domain, so the pairing brings no
// new domains together.
int KyrSplitLink::IsCompatibleForRule1With(KyrSplitLink* other) {
  if (!IsTopologicalyCompatibleWith(other)) return 0;
  DiscoAssert(skin_);
  DiscoAssert(other->skin_);
  KyrSplitDomain* mine = skin_->GetOwnerDomain();
  KyrSplitDomain* theirs = other->skin_->GetOwnerDomain();
  DiscoAssert(mine);
  DiscoAssert(theirs);
  // A dead domain was merged away, and a sheet still naming it was not updated; comparing the
  // pointers would then give a wrong answer.
  if (!mine->IsAlive() || !theirs->IsAlive())
    BadError("Dead Domain In KyrSplitLink::IsCompatibleForRule1With");
  return mine == theirs ? 1 : 0;
}

// Rule 3 may join sheets of different domains, so it is stricter about its input: dead sheets are
// an error even before the sides are compared.
int KyrSplitLink::IsCompatibleForRule3With(KyrSplitLink* other, short tolerance) {
  DiscoAssert(other);
  DiscoAssert(skin_);
  DiscoAssert(other->skin_);
  if (!skin_->IsAlive() || !other->skin_->IsAlive())
    BadError("Dead Skin In KyrSplitLink::IsCompatibleForRule3With");
  if (!IsTopologicalyCompatibleWith(other)) return 0;
  // Without tolerance a sheet may not be joined to its own twin, which would connect the two sides
  // of the sheet around this connector. The tolerant form allows it as a last resort. Sheets
  // without a twin pass, as `other` has a sheet and so never equals null.
  if (!tolerance && other->skin_ == skin_->GetTwinSkin()) return 0;
  KyrSplitDomain* mine = skin_->GetOwnerDomain();
  KyrSplitDomain* theirs = other->skin_->GetOwnerDomain();
  DiscoAssert(mine);
  DiscoAssert(theirs);
  if (!mine->IsAlive() || !theirs->IsAlive())
    BadError("Dead Domain In KyrSplitLink::IsCompatibleForRule3With");
  // Facing sides are not enough; the owner domains have the last word on whether they may be
  // merged.
  return mine->IsCompatibleWith(theirs);
}
