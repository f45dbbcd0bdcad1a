/*
 * Resolves how split domains meet around one connector cell. The constructor makes a split link
 * for each side of each live skin cell at the connector, and the two rules then use up these
 * links, merging domains or marking them as incompatible until the connector dies. Links lead to
 * domains through their split skins, so domains must be looked up before links are dropped.
 * CheckData guards the states between steps: a connector is either alive with an even degree of at
 * least 4, or dead with degree 0.
 */
#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrSkinCell.h"
#include "KyrSplitElements.h"

namespace {
const char* const kDashes = "------------------------------------------------------------";
const char* const kLongDashes =
    "------------------------------------------------------------------------";
}  // namespace

KyrSplitConnector::KyrSplitConnector(KyrSplitContext* context, KyrConnectorCell* cell)
    : KyrSplitElement(context), cell_(cell) {
  DiscoAssert(context);
  context->Append(KyrSplitContext::kConnector, this);
  // The cell points back to its split connector; Detach clears this pointer again.
  if (cell) cell->SetSplitConnector(this);
  // A connector that fails its checks leaves the context and its cell before the failure goes
  // on: no destructor runs for it, and the context must not delete it again.
  try {
    BuildSplitLinks();
    CheckData();
  } catch (...) {
    Detach();
    throw;
  }
}

KyrSplitConnector::~KyrSplitConnector() { Detach(); }

void KyrSplitConnector::Detach() {
  if (GetContext()) GetContext()->Unlink(KyrSplitContext::kConnector, this);
  for (KyrSplitLink*& link : links_) {
    // The skin must forget the link before the table is cleared, or it would keep a link that
    // belongs to no connector. The link object is not deleted here.
    if (link && link->GetSplitSkin()) link->GetSplitSkin()->RemoveSplitLink(link);
    link = nullptr;
  }
  links_.clear();
  // The back pointer is cleared only if it still names this connector, so that another one
  // registered on the cell since then is not cut off.
  if (cell_ && cell_->GetSplitConnector() == this) cell_->SetSplitConnector(nullptr);
  cell_ = nullptr;
}

void KyrSplitConnector::BuildSplitLinks() {
  DiscoAssert(cell_);
  for (KyrBoundaryLink* link : cell_->BoundedLinks()) {
    KyrSplitSkinCell* cell = AliveSplitSkinCellOf(link);
    // Skin cells without a live split counterpart take no part in the connector and add no links.
    if (!cell) continue;
    const bool left = link->GetOrientation() == Flags::kLeft;
    KyrSplitSkin* sides[2] = {cell->GetLeftSkin(), cell->GetRightSkin()};
    // The left skin takes the orientation of the boundary link and the right skin the opposite
    // one: a left link gives left and right, a right link gives right and left. A cell with both
    // skins thus adds one link of each kind, which keeps the two counts equal.
    const int matter[2] = {left ? Flags::kLeft : Flags::kRight,
                           link->GetOrientation() == Flags::kRight ? Flags::kLeft : Flags::kRight};
    for (int side = 0; side < 2; ++side) {
      if (!sides[side]) continue;
      auto* made = new KyrSplitLink(GetContext(), sides[side], link, matter[side]);
      links_.push_back(made);
      sides[side]->AddSplitLink(made, false);
    }
  }
}

void KyrSplitConnector::CheckData() {
  const int degree = GetDegree();
  if (degree < 0) BadError("Not Expected Negative Degree in KyrSplitConnector::CheckData");
  if (degree % 2) BadError("Not Expected Odd Degree in KyrSplitConnector::CheckData");
  // One skin cell with both sides yields 2 links and is refused here, two such cells yield 4 and
  // pass. Degree 2 may arise inside ApplyRule1, but must be resolved before this check runs again.
  if (degree == 2) BadError("Not Expected 2-Connector in KyrSplitConnector::CheckData");
  if (degree == 0 && IsAlive())
    BadError("Not Expected Alive 0-Connector in KyrSplitConnector::CheckData");
  if (degree >= 4 && !IsAlive())
    BadError("Not Expected Dead N(>=4)-Connector in KyrSplitConnector::CheckData");
  int left = 0, right = 0;
  for (KyrSplitLink* link : links_) {
    if (!link) continue;
    if (link->GetMatterOri() == Flags::kLeft) ++left;
    if (link->GetMatterOri() == Flags::kRight) ++right;
  }
  if (left != right)
    BadError("Not Identical Numbers of Left and Right SplitLinks in KyrSplitConnector::CheckData");
  if (left + right != degree)
    BadError("SplitLinks without Left or Right MatterOrientation in KyrSplitConnector::CheckData");
}

KyrSplitDomain* KyrSplitConnector::DomainOf(KyrSplitLink* link) {
  DiscoAssert(link);
  DiscoAssert(link->GetSplitSkin());
  KyrSplitDomain* domain = link->GetSplitSkin()->GetOwnerDomain();
  DiscoAssert(domain);
  return domain;
}

void KyrSplitConnector::DropLink(std::size_t i) {
  KyrSplitLink* link = links_[i];
  // Erasing shifts the later links down by one, so positions above i held by a caller are no
  // longer valid.
  links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
  DiscoAssert(link);
  DiscoAssert(link->GetSplitSkin());
  link->GetSplitSkin()->RemoveSplitLink(link);
  // The dropped link is marked dead but not deleted.
  link->SetStatus(0);
}

void KyrSplitConnector::DropAllLinks() {
  while (!links_.empty()) DropLink(links_.size() - 1);
}

void KyrSplitConnector::Die(BasicList* alive) {
  // The status is cleared before the check, since an alive connector of degree 0 is refused. The
  // links must all have been dropped by now; the list of alive elements may be null.
  SetStatus(0);
  if (alive) alive->Remove(this);
  CheckData();
}

// Rule 1: two links of one domain with opposite matter orientations close that domain at the
// connector and cancel; the two links that remain of a degree-4 connector join their domains.
short KyrSplitConnector::ApplyRule1(BasicList* alive) {
  if (!IsAlive()) return 0;
  const int entryDegree = GetDegree();
  bool changed = false;
  // A productive pass removes two links, so degree 6 allows at most three of them. Reaching as
  // many passes as the entry degree means that the links are not being used up.
  for (int pass = 0;; ++pass) {
    if (pass >= entryDegree && entryDegree > 0)
      BadError("Break Of CPU Loop In KyrSplitConnector::ApplyRule1");
    if (GetDegree() <= 1) break;
    bool found = false;
    for (std::size_t i = 0; i < links_.size() && !found; ++i)
      for (std::size_t j = i + 1; j < links_.size() && !found; ++j) {
        if (!links_[i]->IsCompatibleForRule1With(links_[j])) continue;
        found = true;
        // The higher position goes first; dropping i before j would move the link at j down by one
        // and the wrong one would be removed.
        DropLink(j);
        DropLink(i);
      }
    if (!found) break;
    changed = true;
  }
  if (!changed) return 0;
  if (GetDegree() == 0) {
    Die(alive);
  } else if (GetDegree() == 2) {
    KyrSplitLink* first = links_[0];
    KyrSplitLink* second = links_[1];
    if (!first->IsTopologicalyCompatibleWith(second))
      BadError("Bad Relative Orientations between 2 SplitLinks In KyrSplitConnector::ApplyRule1");
    KyrSplitDomain* a = DomainOf(first);
    KyrSplitDomain* b = DomainOf(second);
    if (!a->IsCompatibleWith(b))
      BadError("Bad Compatibility between 2 SplitDomains In KyrSplitConnector::ApplyRule1");
    a->Absorb(b, alive);
    DropAllLinks();
    Die(alive);
  } else {
    CheckData();
  }
  // The result 1 says that at least one pair cancelled, even if the connector is still alive.
  return 1;
}

// Rule 3: of the three pairings of a four-link connector, the only one whose pairs are both
// compatible says which domains continue each other across the connector.
int KyrSplitConnector::ApplyRule3(short mode, BasicList* alive) {
  if (GetDegree() != 4) return 0;
  // Each row lists two pairs of link positions: row 1 pairs 0 with 2 and 1 with 3. A row counts
  // only if both of its pairs are compatible in the given mode.
  static const int kPairings[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
  int compatible = 0;
  int chosen = -1;
  for (int p = 0; p < 3; ++p) {
    const int* q = kPairings[p];
    if (links_[static_cast<std::size_t>(q[0])]->IsCompatibleForRule3With(
            links_[static_cast<std::size_t>(q[1])], mode) &&
        links_[static_cast<std::size_t>(q[2])]->IsCompatibleForRule3With(
            links_[static_cast<std::size_t>(q[3])], mode)) {
      ++compatible;
      chosen = p;
    }
  }
  // Two fitting pairings leave the choice open, so the connector is left untouched and 0 is
  // returned. None or all three fitting is treated as an inconsistency and reported.
  if (compatible == 2) return 0;
  if (compatible != 1) {
    KyrSplitContext* context = GetContext();
    DiscoAssert(context);
    DiscoAssert(context->GetSplitOperator());
    KyrDisconnectEngineData* data = context->GetEngineData();
    DiscoAssert(data);
    if (data->dumpOnInconsistency) DumpIncompatibility(KyrOrxOutput::GetOut());
    BadError("Not Expected Number Of Compatibilities In KyrSplitConnector::ApplyRule3");
  }
  const int* q = kPairings[chosen];
  KyrSplitDomain* d[4];
  for (int k = 0; k < 4; ++k) d[k] = DomainOf(links_[static_cast<std::size_t>(q[k])]);
  // A pair that already lies in one domain needs no merging.
  if (d[0] != d[1]) d[0]->Absorb(d[1], alive);
  if (d[2] != d[3]) d[2]->Absorb(d[3], alive);
  // The absorbed domains of the pairs are those of their first links now.
  KyrSplitDomain* a = DomainOf(links_[static_cast<std::size_t>(q[0])]);
  KyrSplitDomain* c = DomainOf(links_[static_cast<std::size_t>(q[2])]);
  // The two merged domains lie on different sides of the connector, and the mark is set on both so
  // that either one knows of the other.
  a->AddIncompatibleDomain(c);
  c->AddIncompatibleDomain(a);
  DropAllLinks();
  Die(alive);
  return 1;
}

void KyrSplitConnector::DumpIncompatibility(KyrOrxOutput& out) {
  if (GetDegree() != 4) return;
  KyrSplitDomain* sideDomain[2] = {nullptr, nullptr};
  bool first[2] = {true, true};
  // For each matter side, keeps the domain shared by all its links, or null as soon as two differ.
  // With left links in domains A and A and right links in B and C, the left side keeps A and the
  // right side null, so only A is reported.
  for (KyrSplitLink* link : links_) {
    const int side = link->GetMatterOri() == Flags::kLeft ? 0 : 1;
    KyrSplitDomain* domain = DomainOf(link);
    if (first[side]) {
      sideDomain[side] = domain;
      first[side] = false;
    } else if (sideDomain[side] != domain) {
      sideDomain[side] = nullptr;
    }
  }
  // Equal entries mean that neither side has a single domain, or that both have the same one;
  // there is no side to report then.
  if (sideDomain[0] == sideDomain[1]) return;
  for (int side = 0; side < 2; ++side) {
    KyrSplitDomain* domain = sideDomain[side];
    if (!domain) continue;
    out << kLongDashes << KyrOrxEndl
        << "Incompatibility of Sides preventing DisconnectEngine from closing Domain" << KyrOrxEndl
        << kLongDashes << KyrOrxEndl << "Dump of All SkinCells Oriented In Domain :" << KyrOrxEndl;
    int count = 0;
    for (int s = 0; s < domain->GetNbSplitSkins(); ++s) {
      KyrSplitSkin* skin = domain->GetSplitSkin(s);
      DiscoAssert(skin);
      for (int k = 0; k < skin->GetNbSplitSkinCells(); ++k) {
        int ori = -1;
        KyrSplitSkinCell* cell = skin->GetSplitSkinCell(k, ori);
        DiscoAssert(cell->GetSkinCell());
        out << "Dump of "
            << (ori == 1   ? "POSITIVE"
                : ori == 2 ? "NEGATIVE"
                           : "UNKNOWN ")
            << " SkinCell num " << ++count << " : ";
        cell->GetSkinCell()->Dump(0);
        out << KyrOrxEndl;
      }
    }
    DiscoAssert(cell_);
    out << "Incompatibility Around Connector : ";
    cell_->Dump(0);
    out << KyrOrxEndl << "INCONSISTENT SIDES between the 2 following SkinCells:" << KyrOrxEndl;
    for (KyrSplitLink* link : links_) {
      // Narrows the report to the links on the side whose domain was just dumped.
      if ((link->GetMatterOri() == Flags::kLeft ? 0 : 1) != side) continue;
      KyrBoundaryLink* boundary = link->GetBoundaryLink();
      DiscoAssert(boundary);
      DiscoAssert(boundary->GetBoundedCell());
      out << (boundary->GetOrientation() == Flags::kLeft    ? "LEFT "
              : boundary->GetOrientation() == Flags::kRight ? "RIGHT"
                                                            : "SideUnknown")
          << " SKINCELL = ";
      boundary->GetBoundedCell()->Dump(0);
      out << KyrOrxEndl;
    }
    out << kLongDashes << KyrOrxEndl;
  }
}

void KyrSplitConnector::Dump(KyrOrxOutput& out) {
  KyrSplitElement::Dump(out);
  out << "     SplitConnector        -> NextElement = " << (Next() ? Next()->GetNumber() : 0)
      << KyrOrxEndl << "      _ConnectorCell = " << static_cast<const void*>(cell_) << "    ";
  if (cell_) cell_->Dump(0);
  out << KyrOrxEndl << "      _CurDegree = " << GetDegree() << "            _SplitLinkTab : ";
  if (links_.empty()) {
    out << "EMPTY !" << KyrOrxEndl;
  } else {
    out << KyrOrxEndl;
    // Links are printed two to a line, the break following each odd position. With 5 links,
    // positions 0 to 3 fill two lines and position 4 is reported separately as an error.
    const std::size_t even = links_.size() - links_.size() % 2;
    for (std::size_t i = 0; i < even; ++i) {
      if (links_[i])
        out << " _SplitLinkTab[" << static_cast<int>(i) << "] number " << links_[i]->GetNumber()
            << " MatterOri = " << links_[i]->GetMatterOri();
      if (i % 2 == 1) out << KyrOrxEndl;
    }
    if (links_.size() % 2) {
      KyrSplitLink* last = links_.back();
      out << "BAD ERROR -> NOT EXPECTED ODD CONNECTOR : "
          << " _SplitLinkTab[" << static_cast<int>(links_.size() - 1) << "] number "
          << (last ? last->GetNumber() : 0) << " MatterOri = " << (last ? last->GetMatterOri() : 0)
          << KyrOrxEndl;
    }
  }
  out << kDashes << KyrOrxEndl;
}
