// Replacement of subdivision items by items that tell the pieces apart.

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalToolsReports.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;

// The switch "KyrTopJournalTools_NoPersistentTagNumbering" (read once; set when defined) turns
// the numbering by persistent tag off: pieces are then numbered along their chain at every level.
bool NoPersistentTagNumbering() {
  static KyrReadOnce<bool> noTagOnce;
  return noTagOnce.Get(
      [] { return KyrGetEnv("KyrTopJournalTools_NoPersistentTagNumbering") != nullptr; });
}

// The number a piece's information carries when pieces are numbered by tag: the persistent tag,
// folded below the largest 32-bit number.
int TagNumber(KyrCell* piece) {
  const KyrOrxObject* impl = piece ? piece->GetBoundImplementation() : nullptr;
  const auto tag =
      static_cast<long long>(static_cast<unsigned>(impl ? impl->GetPersistentTag() : 0));
  return tag > INT_MAX ? static_cast<int>(INT_MAX - tag) : static_cast<int>(tag);
}
}  // namespace

// Every piece of a subdivided edge or face gets a modification of its own, numbered along the
// chain of adjacent pieces (or by its tag, when asked at the newer levels); the pieces that
// touch no other are reported together in one modification without number.
void KyrTopJournalTools::ReplaceSubdivideByModifyPlusInfo(int dimension, unsigned char flag) {
  if (!journal_ || (dimension != 1 && dimension != 2)) return;
  const int general = KyrTopJournalToolsCells::GeneralLevel(RetrieveConfiguration());
  const bool byTag = flag && general >= KyrOrxVersionLevel_MultiTrim_Journal_UseSmarterInfo &&
                     !NoPersistentTagNumbering();
  Init_UpwardLinksForAllBodies(0);
  journal_->Tass();
  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  KyrListPtrKyrOrxJournal items;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
        type != KyrOrxJournal::Absorption)
      continue;
    KyrIOrxObject* first = item->GetFirstObjs().Size() > 0 ? item->GetFirstObjs()[1] : nullptr;
    if (!first) {
      KyrOrxnull();
      continue;
    }
    KyrCell* cell = AsCell(first);
    if (cell && DimensionOf(cell) == dimension) items.Append(item);
  }
  if (items.Size() == 0) return;
  CellHashTableAssocList* forwardMade = nullptr;
  CellHashTableAssocList::FillFromJournalItems(items, &forwardMade, nullptr, false, false, true,
                                               false);
  std::unique_ptr<CellHashTableAssocList> forward(forwardMade);
  for (int i = 0; forward && i < forward->Size(); ++i) {
    KyrCell* parent = forward->GetItem(i);
    KyrListPtrKyrCell pieces;
    forward->GetAllAssocCells(parent, pieces, dimension);
    KyrListPtrKyrTopology topologies;
    for (KyrCell* piece : pieces) {
      if (!piece) {
        KyrOrxnull();
        continue;
      }
      topologies.Append(piece);
    }
    std::unique_ptr<CellHashTableAssocList> links(
        CellHashTableAssocList::CreateFromTopology(topologies, true, true, true, true, false));
    KyrAdaptiveHashTable met;
    KyrListPtrKyrCell connected;
    KyrListPtrKyrIOrxObject isolated;
    for (KyrCell* piece : pieces) {
      if (!piece || met.Locate(piece)) continue;
      KyrAdaptiveHashTable adjacent;
      links->GetAdjacentCellsOfSameDimension(piece, adjacent);
      if (adjacent.Size() == 0) {
        met.Insert(piece);
        isolated.Append(piece);
        continue;
      }
      met.Insert(piece);
      connected.Append(piece);
      for (int k = 0; k < adjacent.Size(); ++k) {
        auto* neighbour = static_cast<KyrCell*>(adjacent.Get(k));
        if (met.Locate(neighbour)) continue;
        met.Insert(neighbour);
        connected.Append(neighbour);
      }
    }
    KyrListPtrKyrIOrxObject from;
    from.Append(parent);
    for (int k = 1; k <= connected.Size(); ++k) {
      KyrListPtrKyrIOrxObject into;
      into.Append(connected[k]);
      auto* info = new KyrOrxJournalInfo(byTag ? TagNumber(connected[k]) : k);
      made.Report(KyrOrxJournal::Modification, from, into, info);
      info->Release();
    }
    if (isolated.Size() > 0) made.Report(KyrOrxJournal::Modification, from, isolated, nullptr);
  }
  for (KyrOrxJournal* item : items) item->SetActiveMode(0);
  if (made.IsMade()) {
    made.InsertInto(*journal_);
    journal_->Tass();
  }
}

namespace {
// The shells that use each face, by orientation: P for +1, N for -1 (one shell a face and a
// table; a later use replaces an earlier one).
struct ShellsOfFaces {
  std::unordered_map<KyrCell*, KyrDomain*> positive;
  std::unordered_map<KyrCell*, KyrDomain*> negative;

  // Records every face of every shell of `body`; an orientation other than +1 or -1 is an
  // impossible state of the model.
  void Fill(KyrBody* body) {
    if (!body) return;
    KyrListPtrKyrDomain shells;
    body->GetAllDomains(2, 3, shells);
    for (KyrDomain* shell : shells) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
      if (!domain) continue;
      for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
        short orientation = 0;
        KyrCell* face = domain->GetCell(i, &orientation);
        if (!face) continue;
        if (orientation == 1)
          positive[face] = shell;
        else if (orientation == -1)
          negative[face] = shell;
        else
          KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
  }
  static KyrDomain* Find(const std::unordered_map<KyrCell*, KyrDomain*>& table, KyrCell* face) {
    const auto found = table.find(face);
    return found == table.end() ? nullptr : found->second;
  }
  KyrDomain* Positive(KyrCell* face) const { return Find(positive, face); }
  KyrDomain* Negative(KyrCell* face) const { return Find(negative, face); }
};

// The surface of a face of this model and its orientation against it; null when the face has
// none or its orientation is not known (neither +1 nor -1).
KyrSurface* OrientedSurfaceOf(KyrIOrxObject* face, short& orientation) {
  orientation = 2;
  KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!impl) return nullptr;
  KyrSurface* surface = impl->GetSurface(&orientation);
  return orientation == 1 || orientation == -1 ? surface : nullptr;
}

int OtherSide(int side) { return side == 1 ? 2 : 1; }
}  // namespace

// A face split along a wall of the output (an edge of the output shared by two pieces and a
// third face) gets its pieces told apart by the side of that third face they lie on: 1 or 2,
// from how the third face's origin is used by its shell. Every piece must get one side without
// contradiction; otherwise the subdivision stays as it is.
void KyrTopJournalTools::SplitSubdivideInModifyPlusInfo() {
  if (!journal_) return;
  Init_UpwardLinksForAllBodies(0);
  ShellsOfFaces sides;
  sides.Fill(outputBody_);
  for (KyrBody* body : inputBodies_) sides.Fill(body);
  journal_->Tass();

  std::unordered_map<KyrIOrxObject*, KyrIOrxObject*> origins;
  KyrListPtrKyrOrxJournal subdivisions;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || !item->IsActive()) continue;
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    switch (item->GetType()) {
      case KyrOrxJournal::Creation:
        if (olds.Size() == 1)
          for (KyrIOrxObject* created : news) origins[created] = olds[1];
        break;
      case KyrOrxJournal::Modification:
        if (olds.Size() != 1 || news.Size() != 1) KyrSubdBlockThrowInternalError(0x2000d);
        origins[news[1]] = olds[1];
        break;
      case KyrOrxJournal::Subdivision:
        subdivisions.Append(item);
        break;
      default:
        break;
    }
  }

  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  for (KyrOrxJournal* element : subdivisions) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    if (olds.Size() != 1 || news.Size() < 2) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrTopJournalToolsCells::IsFace(olds[1])) continue;
    CellHashTableAssocList* outputLinks = GetTableForOutputBody();
    if (!outputLinks) {
      KyrOrxnull();
      continue;
    }
    std::unordered_map<KyrCell*, int> sideOf;
    std::unordered_map<KyrCell*, bool> isNew;
    for (KyrIOrxObject* piece : news)
      if (KyrCell* cell = AsCell(piece)) isNew[cell] = true;
    bool conflict = false;
    for (int k = 1; k < news.Size() && !conflict; ++k) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(news[k]);
      if (!face) continue;
      KyrListPtrKyrCell edges;
      face->GetAllCells(edges, 1);
      for (KyrCell* edge : edges) {
        KyrListPtrKyrCell uppers;
        outputLinks->GetAllAssocCells(edge, uppers);
        if (uppers.Size() != 3) continue;
        std::vector<KyrCell*> collected;
        KyrCell* third = nullptr;
        for (KyrCell* upper : uppers) {
          if (isNew.count(upper))
            collected.push_back(upper);
          else
            third = upper;
        }
        const auto origin = third ? origins.find(third) : origins.end();
        if (collected.size() != 2 || origin == origins.end()) continue;
        KyrCell* originCell = AsCell(origin->second);
        int side = originCell && sides.Negative(originCell) ? 2 : 1;
        short originOrientation = 2;
        short thirdOrientation = 2;
        KyrSurface* originSurface = OrientedSurfaceOf(origin->second, originOrientation);
        KyrSurface* thirdSurface = OrientedSurfaceOf(third, thirdOrientation);
        if (originSurface && originSurface == thirdSurface && originOrientation != thirdOrientation)
          side = OtherSide(side);
        for (KyrCell* piece : collected) {
          int given = 0;
          for (KyrDomain* shell : {sides.Positive(piece), sides.Negative(piece)}) {
            if (!shell) continue;
            if (shell == sides.Positive(third)) {
              given = side;
              break;
            }
            if (shell == sides.Negative(third)) {
              given = OtherSide(side);
              break;
            }
          }
          if (!given) continue;
          const auto held = sideOf.find(piece);
          if (held != sideOf.end() && held->second != given) conflict = true;
          sideOf[piece] = given;
        }
      }
    }
    if (conflict) continue;
    bool everyPieceHasSide = true;
    for (KyrIOrxObject* piece : news) everyPieceHasSide &= sideOf.count(AsCell(piece)) > 0;
    if (!everyPieceHasSide) continue;
    for (KyrIOrxObject* piece : news) {
      KyrListPtrKyrIOrxObject into;
      into.Append(piece);
      auto* info = new KyrOrxJournalInfo(sideOf[AsCell(piece)]);
      made.Report(KyrOrxJournal::Modification, olds, into, info);
      info->Release();
    }
    item->SetActiveMode(0);
  }
  if (made.IsMade()) {
    made.InsertInto(*journal_);
    journal_->Tass();
  }
}

void KyrTopJournalTools::ReplaceSubdivideByCreateWithCuttings(KyrOrxHashTableWithAssoc*) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ReplaceSubdivideByCreateWithCuttings");
}
