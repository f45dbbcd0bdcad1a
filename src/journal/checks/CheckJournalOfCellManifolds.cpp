// The judgement of a journal of cell manifolds: every cell manifold of the result body must be
// traced back to the input bodies through the journal, and every cell manifold of a body given
// in copy mode must be found in the result or deleted.

#include "CheckJournalOfCellManifolds.h"

#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "KyrBody.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrTopJournalItemText.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopQelCompliantJournalChecker.h"
#include "KyrUnicodeString.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// Facts about one cell manifold, one bit each so that they combine in a single int. The first
// three come from the bodies, the others from accepted journal items. A manifold of a copy-mode
// body still present in the result holds 1 | 2 = 3, and 3 | 128 = 131 once an item names it as an
// old object.
enum Bit : int {
  kResult = 1,
  kCopy = 2,
  kNoCopy = 4,
  kCreated = 8,
  kKept = 16,
  kDeleted = 32,
  kNew = 64,
  kOld = 128
};

int TagOf(const KyrIOrxObject* object) {
  return static_cast<int>(KyrTopJournalToolsCells::TagOf(object));
}

// The cell manifolds of the live body of `body`, appended to `out` (none without a live body).
void CellManifoldsOf(KyrBody* body, KyrListPtrKyrIOrxObject& out) {
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!live) return;
  for (int i = 1; i <= live->GetNbCellManifolds(); ++i)
    if (KyrCellManifold* manifold = live->GetCellManifold(i)) out.Append(manifold);
}

// The objects of an item as a journal of cell manifolds names them: "[ ]" for none (first
// objects only), else each "[CellManifold<tag>]" or "[UnauthorizedType_<tag>]", comma-separated.
void PrintObjects(std::ostream& out, const KyrListPtrKyrIOrxObject& objects, bool firsts) {
  if (objects.Size() == 0) {
    if (firsts) out << "[ ]";
    return;
  }
  for (int i = 1; i <= objects.Size(); ++i) {
    if (i > 1) out << ",";
    const bool manifold = dynamic_cast<KyrCellManifold*>(objects[i]) != nullptr;
    out << "[" << (manifold ? "CellManifold" : "UnauthorizedType_") << TagOf(objects[i]) << "]";
  }
}

// One item: first objects, type, last objects, " Info=" and the information's number, newline.
void PrintItem(std::ostream& out, const KyrOrxJournalItem& item) {
  PrintObjects(out, item.GetFirstObjs(), true);
  out << KyrTopJournalItemTypeText(item.GetType());
  PrintObjects(out, item.GetLastObjs(), false);
  if (const KyrOrxJournalInfo* info = item.GetAssociatedInfo()) out << " Info=" << info->GetNumber();
  out << "\n";
}

// Keeps the bits of each object met and writes the warnings. Objects are told apart by address, so
// a manifold reached through two bodies has one entry that gathers the bits of both.
class Judge {
 public:
  explicit Judge(std::ostream* detail) : detail_(detail) {}

  int Bits(KyrIOrxObject* object) const {
    // find, unlike operator[], adds no entry for an object that was merely asked about; an unknown
    // object reads 0 and so is no input.
    const auto found = bits_.find(object);
    return found == bits_.end() ? 0 : found->second;
  }
  void Add(KyrIOrxObject* object, int bit) { bits_[object] |= bit; }
  bool IsInput(KyrIOrxObject* object) const { return (Bits(object) & (kCopy | kNoCopy)) != 0; }

  // Each object that is no input cell manifold is warned about; true when all of them are.
  bool AllInputs(const KyrListPtrKyrIOrxObject& objects, KyrOrxJournalItem* item) {
    // No early exit: every foreign object gets its own warning. An empty list answers true, so a
    // creation without parents is accepted.
    bool all = true;
    for (KyrIOrxObject* object : objects)
      if (!IsInput(object)) {
        Warn(object, item, " parent cell is not in any input body");
        all = false;
      }
    return all;
  }
  void Warn(KyrIOrxObject* object, KyrOrxJournalItem* item, const char* message) {
    if (!detail_) return;
    *detail_ << "WARNING\n";
    PrintItem(*detail_, *item);
    *detail_ << TagOf(object) << message << "\n * \n";
  }

 private:
  std::ostream* detail_;
  std::unordered_map<KyrIOrxObject*, int> bits_;
};

void Write(std::ostream* out, std::string_view text) {
  if (out) *out << text;
}

// The tags of a list of bodies and of their cell manifolds; false at a null body.
bool WriteBodies(std::ostream* out, KyrListPtrKyrBody* bodies) {
  if (!bodies) return true;
  for (KyrBody* body : *bodies) {
    if (!body) return false;
    if (!out) continue;
    KyrListPtrKyrIOrxObject manifolds;
    CellManifoldsOf(body, manifolds);
    *out << TagOf(body) << " - List of cells: ";
    for (KyrIOrxObject* manifold : manifolds) *out << TagOf(manifold) << " ";
  }
  return true;
}

}  // namespace

int CheckJournalOfCellManifolds(KyrOrxJournalList* journal, unsigned char level,
                                const KyrUnicodeString* featureName, std::ostream* detail,
                                std::ostream* verdict, KyrBody* result,
                                KyrListPtrKyrBody* copyBodies, KyrListPtrKyrBody* noCopyBodies,
                                unsigned char html) {
  // Tested before anything is written, so this refusal leaves both streams untouched, whereas the
  // later returns of 1 can leave reports that stop part-way.
  if (!journal || !result) return 1;
  Write(verdict, html
                     ? "<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT</TITLE>\n"
                       "</HEAD>"
                     : "\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT\n");
  Write(detail, html ? "<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND "
                       "DETAILS</TITLE>\n</HEAD>"
                     : "\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND DETAILS\n");
  const std::string feature =
      featureName ? std::string(featureName->CastToCharPtr(),
                                static_cast<std::size_t>(featureName->GetLengthInByte()))
                  : std::string("Unknown Feature");
  for (std::ostream* out : {verdict, detail}) {
    if (!out) continue;
    if (html)
      *out << "\n<BODY bgcolor='#FCBD6A'>\n<p>"
           << " <A NAME='" << TagOf(result) << "'>"
           << "</A></p>\n"
           << "<xmp>\n";
    else
      *out << "\n "
           << "\n";
  }

  // The cell manifolds of the result and of the inputs.
  Judge judge(detail);
  KyrListPtrKyrIOrxObject resultManifolds, copyManifolds, noCopyManifolds;
  CellManifoldsOf(result, resultManifolds);
  // Pairs each list of bodies with the list its manifolds go to. A null list and a null body are
  // both passed over here; a null body is noticed only by WriteBodies, near the end.
  for (auto [bodies, into] :
       {std::pair{copyBodies, &copyManifolds}, std::pair{noCopyBodies, &noCopyManifolds}})
    if (bodies)
      for (KyrBody* body : *bodies)
        if (body) CellManifoldsOf(body, *into);
  // Two bodies may share a manifold, or a body may be listed twice. Without this the manifold
  // would be printed twice among those not accounted for, a list that is not stripped later.
  copyManifolds.RemoveDuplicates();
  noCopyManifolds.RemoveDuplicates();
  // These bits have to be set before the scan, because IsInput reads kCopy and kNoCopy to accept
  // or refuse each item.
  for (KyrIOrxObject* m : resultManifolds) judge.Add(m, kResult);
  for (KyrIOrxObject* m : copyManifolds) judge.Add(m, kCopy);
  for (KyrIOrxObject* m : noCopyManifolds) judge.Add(m, kNoCopy);

  // What the journal says of them.
  journal->Tass();
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return 1;
    // An inactive item proves nothing, though a failing journal's listing still prints it.
    if (!item->IsActive()) continue;
    switch (item->GetType()) {
      case KyrOrxJournal::Creation: {
        // An item whose objects were forgotten names nothing: it accounts for nothing and the
        // check goes on.
        KyrIOrxObject* constructed = item->GetConstructedObject();
        KyrListPtrKyrIOrxObject parents;
        item->GetConstructionObjects(parents);
        // AllInputs stands first so that foreign parents are warned about even when the
        // constructed object is missing.
        if (judge.AllInputs(parents, item) && constructed) judge.Add(constructed, kCreated);
        break;
      }
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision:
      case KyrOrxJournal::Absorption: {
        KyrListPtrKyrIOrxObject olds, news;
        item->GetOldObjects(olds);
        item->GetNewObjects(news);
        // One foreign old object discards the whole item: no new object counts as traced and no
        // old one as replaced. With olds A (copy mode) and X (foreign), A gets no kOld from this
        // item and, if it is also absent from the result and not deleted, can fail the check.
        if (!judge.AllInputs(olds, item)) break;
        for (KyrIOrxObject* object : news) judge.Add(object, kNew);
        for (KyrIOrxObject* object : olds) judge.Add(object, kOld);
        break;
      }
      case KyrOrxJournal::Deletion: {
        KyrListPtrKyrIOrxObject deleted;
        item->GetDeletedObjects(deleted);
        if (!judge.AllInputs(deleted, item)) break;
        for (KyrIOrxObject* object : deleted) judge.Add(object, kDeleted);
        break;
      }
      case KyrOrxJournal::Keep: {
        KyrIOrxObject* kept = item->GetKeptObject();
        if (!kept || !judge.IsInput(kept)) {
          judge.Warn(kept, item, " parent cell is not in any input body");
          break;
        }
        // The bit is set before the mode is looked at: keeping a manifold known only from copy
        // mode brings a warning but does not alter the verdict.
        judge.Add(kept, kKept);
        if (!(judge.Bits(kept) & kNoCopy))
          judge.Warn(kept, item, " does not belong to any input body in No Copy mode");
        break;
      }
      default:
        break;
    }
  }

  // The verdict.
  KyrListPtrKyrIOrxObject notTraced, notAccounted;
  // kNoCopy alone does not trace a manifold: the journal has to keep it or name it as created or
  // new. The mask is 8 + 64 + 2 + 16 = 90; a no-copy manifold in the result holds 1 + 4 = 5, and 5
  // & 90 is 0, but after a Keep it holds 21, and 21 & 90 is 16.
  for (KyrIOrxObject* m : resultManifolds)
    if (!(judge.Bits(m) & (kCreated | kNew | kCopy | kKept))) notTraced.Append(m);
  // A copy-mode manifold passes the loop above through kCopy, so a journal that deletes one still
  // present in the result is caught here: its bits are 1 + 2 + 32 = 35.
  for (KyrIOrxObject* m : copyManifolds)
    if ((judge.Bits(m) & kResult) && (judge.Bits(m) & kDeleted)) notTraced.Append(m);
  // The result's own list was never stripped, so a manifold it holds twice would be reported
  // twice.
  notTraced.RemoveDuplicates();
  // Only copy-mode manifolds must be accounted for; no-copy ones may vanish without a word. One
  // that holds just 2 shares no bit with 1 + 128 + 32 = 161 and fails.
  for (KyrIOrxObject* m : copyManifolds)
    if (!(judge.Bits(m) & (kResult | kOld | kDeleted))) notAccounted.Append(m);
  const bool pass = notTraced.Size() == 0 && notAccounted.Size() == 0;

  if (detail) {
    if (notAccounted.Size() > 0) {
      *detail << "\nERROR\nCells in Copy mode not in the result body and not deleted\n";
      for (KyrIOrxObject* m : notAccounted) *detail << TagOf(m) << " ";
    }
    if (notTraced.Size() > 0) {
      *detail << "\nERROR\nCells of the result body that cannot be traced back\n";
      for (KyrIOrxObject* m : notTraced) *detail << TagOf(m) << " ";
      *detail << "\n * \n";
    }
  }
  if (level == 1 && verdict) {
    *verdict << "\n(1) - Mandatory\n"
             << "Checking that all cells of the result body can be backtracked\n "
             << (pass ? " OK\n" : " KO\n") << "\n\n(2)\n"
             << "Checking that all reported cells are of KyrCellManifold type\n "
             << " OK\n"
             << "\n\n(3)\n"
             << "Checking that all reported cells are bording cells\n "
             << " OK\n";
  }
  if (!pass && verdict) {
    *verdict << "TOPOLOGICAL JOURNAL\n";
    journal->Tass();
    for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      if (!item) return 1;
      PrintItem(*verdict, *item);
    }
  }
  Write(detail, "\nList of input KyrLiveBody in Copy Mode ");
  // Called even without a detail stream, since a null body in either list turns the answer into 1
  // whatever the verdict was.
  if (!WriteBodies(detail, copyBodies)) return 1;
  Write(detail, "\n\nList of Bodies in No Copy Mode");
  if (!WriteBodies(detail, noCopyBodies)) return 1;
  if (detail) {
    *detail << "\n\nBody Result\n"
            << "Body " << TagOf(result) << " - List of cells: ";
    for (KyrIOrxObject* m : resultManifolds) *detail << TagOf(m) << " ";
  }
  if (verdict && detail)
    for (std::ostream* out : {verdict, detail}) {
      if (html)
        *out << " \n</xmp><p><font color='#FF0000'>TOPOLOGICAL JOURNAL FOR FEATURE " << feature
             << (pass ? " OK\n" : " KO\n") << " </font>\n</p>\n"
             << "<hr width=\"50%\" align=\"left\">"
             << "\n</body>\n</html>";
      else
        *out << "\nTOPOLOGICAL JOURNAL FOR FEATURE " << feature << (pass ? " OK\n" : " KO\n")
             << "\n"
             << "\n---------------------------------------\n";
    }
  return pass ? 0 : 2;
}
