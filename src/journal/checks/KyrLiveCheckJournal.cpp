/*
 * Judges a journal by gathering the cell manifolds of the result and input bodies, running the
 * active items of a duplicate through a Judgement, and looking up each result manifold in the
 * lists this fills. Input bodies have to be added before Check runs, since a reported origin
 * counts only when it is found among their manifolds. The reports are written as the work goes on,
 * so a failure part-way answers 1 and leaves them cut short. Wrong types and foreign origins do
 * not fail the check directly, but they keep an item's objects out of the lists and so can leave a
 * result manifold untraced.
 */
#include "KyrLiveCheckJournal.h"

#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrTopJournalItemText.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrUnicodeString.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

int TagOf(const KyrIOrxObject* object) {
  return static_cast<int>(KyrTopJournalToolsCells::TagOf(object));
}

bool IsCellManifold(KyrIOrxObject* object) {
  return dynamic_cast<KyrCellManifold*>(object) != nullptr;
}

// The cell manifolds of the live body of `body`, appended to `out` (none when it is not live).
void CellManifoldsOf(KyrBody* body, KyrListPtrKyrIOrxObject& out) {
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!live) return;
  for (int i = 1; i <= live->GetNbCellManifolds(); ++i)
    if (KyrCellManifold* manifold = live->GetCellManifold(i)) out.Append(manifold);
}

void PrintObjects(std::ostream& out, const KyrListPtrKyrIOrxObject& objects) {
  if (objects.Size() == 0) {
    out << "[ ]";
    return;
  }
  for (int i = 1; i <= objects.Size(); ++i) {
    if (i > 1) out << ",";
    out << "[" << (IsCellManifold(objects[i]) ? "CellManifold_" : "UnauthorizedType_")
        << TagOf(objects[i]) << "]";
  }
}

// An item as the reports show it: first objects, type, last objects, information, a newline.
void PrintItem(std::ostream& out, const KyrOrxJournalItem& item) {
  PrintObjects(out, item.GetFirstObjs());
  out << KyrTopJournalItemTypeText(item.GetType());
  PrintObjects(out, item.GetLastObjs());
  if (const KyrOrxJournalInfo* info = item.GetAssociatedInfo())
    out << " Info=" << info->GetNumber();
  out << "\n";
}

void PrintTags(std::ostream& out, const KyrListPtrKyrIOrxObject& objects) {
  for (KyrIOrxObject* object : objects) out << TagOf(object) << " ";
}

// The wording that differs between the plain and the HTML reports; Check writes the same fields in
// the same order for both. kPlain and kHtml are filled by position, so a field added or moved here
// must be added or moved in both.
struct Texts {
  const char* verdictTitle;
  const char* detailTitle;
  const char* bodyOpening;
  const char* closingTitle;
  const char* closingEnd;
  const char* separator;
  const char* documentEnd;
};

constexpr Texts kPlain = {"\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT\r\n",
                          "\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND DETAILS\r\n",
                          "\r\n ",
                          "\nTOPOLOGICAL JOURNAL FOR FEATURE ",
                          "\n",
                          "\n---------------------------------------\n",
                          ""};
constexpr Texts kHtml = {
    "<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT</TITLE>\n</HEAD>",
    "<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND DETAILS</TITLE>\n"
    "</HEAD>",
    "\n<BODY bgcolor='#FCBD6A'>\n<p>",
    " \n</xmp><p><font color='#FF0000'>TOPOLOGICAL JOURNAL FOR FEATURE ",
    " </font>\n</p>\n",
    "<hr width=\"50%\" align=\"left\">",
    "\n</body>\n</html>"};

// The judgement of the items of the duplicate: the lists the verdict is made of.
struct Judgement {
  // A reference, so the list must outlive the judgement and be complete before the first item is
  // judged.
  const KyrListPtrKyrIOrxObject& inputs;
  std::ostream* detail;
  // created, deleted and news receive objects only from items accepted whole; notBording and
  // wrongType also record what caused a refusal.
  KyrListPtrKyrIOrxObject created, deleted, news, notBording, wrongType;

  // Whether `object` is a cell manifold; otherwise the type warning and the wrong-type list.
  bool TypeOk(KyrIOrxObject* object, const KyrOrxJournalItem& item) {
    // dynamic_cast answers null for a null pointer, so a null object counts as one of the wrong
    // type.
    if (IsCellManifold(object)) return true;
    if (detail) {
      *detail << "WARNING\n";
      PrintItem(*detail, item);
      *detail << TagOf(object) << " is not a KyrCellManifold - The order is ignored"
              << "\n * \n";
    }
    // Recorded even without a detail stream, because the summary in the verdict report reads this
    // list.
    wrongType.Append(object);
    return false;
  }
  // Locate answers a position counted from 1, and 0 when the object is absent.
  bool IsInput(KyrIOrxObject* object) const { return inputs.Locate(object) > 0; }

  // Judges one active item; false when the check must end (a failure to judge).
  bool Item(const KyrOrxJournalItem& item) {
    // There are two kinds of refusal: accepted turning false drops this item and the scan goes on,
    // while returning false makes Check answer 1 at once.
    bool accepted = true;
    switch (item.GetType()) {
      case KyrOrxJournal::Creation: {
        KyrIOrxObject* constructed = item.GetConstructedObject();
        if (!constructed) return false;
        if (!TypeOk(constructed, item)) accepted = false;
        KyrListPtrKyrIOrxObject parents;
        item.GetConstructionObjects(parents);
        // The loop runs on after a refusal so that every parent of the wrong type is reported. A
        // parent outside the inputs is refused without being listed, unlike the origins of a
        // modification. With no parents the creation is accepted.
        for (KyrIOrxObject* parent : parents) {
          if (!TypeOk(parent, item))
            accepted = false;
          else if (!IsInput(parent))
            accepted = false;
        }
        if (accepted) created.Append(constructed);
        return true;
      }
      case KyrOrxJournal::Deletion: {
        KyrListPtrKyrIOrxObject gone;
        item.GetDeletedObjects(gone);
        if (gone.Size() == 0) return false;
        for (KyrIOrxObject* object : gone) {
          if (!TypeOk(object, item))
            accepted = false;
          else if (!IsInput(object))
            accepted = false;
        }
        if (accepted) deleted.Append(gone);
        return true;
      }
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision:
      case KyrOrxJournal::Absorption: {
        KyrListPtrKyrIOrxObject olds, made;
        item.GetNewObjects(made);
        item.GetOldObjects(olds);
        for (KyrIOrxObject* object : made)
          if (object && !TypeOk(object, item)) accepted = false;
        for (KyrIOrxObject* object : olds) {
          if (!TypeOk(object, item)) {
            accepted = false;
          } else if (!IsInput(object)) {
            // Remembered for the reports, and it bars the new objects: if A, foreign to the
            // inputs, becomes B, then B stays out of news, and a result that holds B is untraced
            // unless another item or an input accounts for it.
            notBording.Append(object);
            accepted = false;
          }
        }
        if (accepted)
          for (KyrIOrxObject* object : made)
            if (object) news.Append(object);
        return true;
      }
      case KyrOrxJournal::Keep:
        return false;  // a live journal keeps nothing
      default:
        return true;
    }
  }
};

}  // namespace

// The initialisers follow the order in which the class declares its members, not the order of the
// parameters, where verdict precedes detail. inputs_ starts empty.
KyrLiveCheckJournal::KyrLiveCheckJournal(KyrOrxJournalList* journal, KyrBody* result,
                                         const KyrUnicodeString* featureName, std::ostream* verdict,
                                         std::ostream* detail, unsigned char summary,
                                         unsigned char html)
    : journal_(journal),
      summary_(summary),
      featureName_(featureName),
      detail_(detail),
      verdict_(verdict),
      result_(result),
      html_(html) {}

KyrLiveCheckJournal::~KyrLiveCheckJournal() {
  journal_ = nullptr;
  featureName_ = nullptr;
  detail_ = nullptr;
  verdict_ = nullptr;
  result_ = nullptr;
  inputs_.RemoveAll();
}

int KyrLiveCheckJournal::AddInputBody(KyrBody* body) {
  if (!body) return 1;
  inputs_.Append(body);
  return 0;
}

int KyrLiveCheckJournal::Check() {
  if (!journal_ || !result_) return 1;
  // Tidying and scanning the duplicate leaves the caller's journal alone; the unique_ptr frees it
  // on every return path.
  std::unique_ptr<KyrOrxJournalList> copy(journal_->Duplicate());
  if (!copy) return 1;
  const Texts& texts = html_ ? kHtml : kPlain;

  // Headings.
  if (verdict_) *verdict_ << texts.verdictTitle;
  if (detail_) *detail_ << texts.detailTitle;
  const std::string feature = featureName_ ? featureName_->CastToCharPtr() : "Unknown Feature";
  for (std::ostream* out : {verdict_, detail_}) {
    if (!out) continue;
    *out << texts.bodyOpening;
    if (html_)
      *out << " <A NAME='" << TagOf(result_) << "'>"
           << "</A></p>\n"
           << "<xmp>\n";
    else
      *out << "\n";
  }

  // The cell manifolds of the result and of the inputs.
  KyrListPtrKyrIOrxObject resultManifolds, inputManifolds;
  CellManifoldsOf(result_, resultManifolds);
  std::cout << "Get the list of cell manifolds in all the bodies in copy mode " << std::endl;
  for (KyrBody* body : inputs_) CellManifoldsOf(body, inputManifolds);
  inputManifolds.RemoveDuplicates();

  // The items.
  Judgement judgement{inputManifolds, detail_, {}, {}, {}, {}, {}};
  copy->Tass();
  for (KyrOrxJournal* child = copy->Next(); child; child = copy->Next(child)) {
    const KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return 1;
    // An inactive item is not judged, but the listing of a failed journal prints it too.
    if (!item->IsActive()) continue;
    if (!judgement.Item(*item)) return 1;
  }

  // What cannot be traced.
  KyrListPtrKyrIOrxObject untraced;
  // Absence from all four lists makes a manifold untraced. With input A, result A, B and C, and a
  // creation of B from A, A is found among the inputs, B in created, and C is left: the check ends
  // in KO and answers 1.
  for (KyrIOrxObject* manifold : resultManifolds)
    if (judgement.created.Locate(manifold) == 0 && judgement.news.Locate(manifold) == 0 &&
        inputManifolds.Locate(manifold) == 0 && judgement.deleted.Locate(manifold) == 0)
      untraced.Append(manifold);
  // The result's list was not stripped, so it may name a manifold twice.
  untraced.RemoveDuplicates();
  std::cout << "listOfNotTracedManifoldCells" << std::endl;
  const bool ok = untraced.Size() == 0;
  if (!ok && detail_) {
    *detail_ << "ERROR\n"
             << "Cells of the result body that cannot be traced back\n";
    PrintTags(*detail_, untraced);
  }
  // Foreign origins are reported but do not touch ok; repeats stay in, so an origin named by two
  // items is printed twice.
  if (judgement.notBording.Size() > 0) {
    std::cout << "listOfNotBordingManifoldCells non vide" << std::endl;
    if (detail_) {
      *detail_ << "\nWARNING\nThe following cells are not bording cells:\n";
      PrintTags(*detail_, judgement.notBording);
    }
  }
  judgement.wrongType.RemoveDuplicates();
  if (judgement.wrongType.Size() > 0 && detail_) {
    *detail_ << "\nWARNING\nThe following objects are not of KyrCellManifold type: \n";
    PrintTags(*detail_, judgement.wrongType);
  }

  // The summary of the three checks.
  if (verdict_ && summary_ == 1) {
    *verdict_ << "\n(1) - Mandatory\n"
              << "Checking that all cells in result body can be traced back\n "
              << (ok ? " OK\n" : " KO\n") << "\n\n(2)\n"
              << "Checking that all reported cells are of KyrCellManifold type\n "
              << (judgement.wrongType.Size() == 0 ? " OK\n" : " KO\n") << "\n\n(3)\n"
              << "Checking that all reported cells are bording cells\n "
              << (judgement.notBording.Size() == 0 ? " OK\n" : " KO\n");
  }

  // A failed journal is listed whole.
  if (!ok && verdict_) {
    *verdict_ << "\n\nTOPOLOGICAL JOURNAL\n";
    journal_->Tass();
    for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
      const KyrOrxJournalItem* item = child->CastToReportItem();
      // The answer would be 1 in any case here, but the lists of bodies and the closing lines are
      // not written.
      if (!item) {
        std::cout << "Tass problem" << std::endl;
        return 1;
      }
      PrintItem(*verdict_, *item);
    }
  }

  // The bodies.
  if (detail_) {
    *detail_ << "\n\nList of bodies (KyrBody) in Copy Mode";
    for (KyrBody* body : inputs_) {
      KyrListPtrKyrIOrxObject manifolds;
      CellManifoldsOf(body, manifolds);
      *detail_ << "\nBody " << TagOf(body) << " - List of KyrCellManifolds: ";
      PrintTags(*detail_, manifolds);
    }
    *detail_ << "\n\nBody Result\n"
             << "Body " << TagOf(result_) << " - List of cells: ";
    PrintTags(*detail_, resultManifolds);
  }

  // Closing.
  if (verdict_ && detail_) {
    // Both streams are known to be non-null here, so these loops do not test them as the heading
    // loop does. Each fragment goes to both reports before the next one starts.
    for (std::ostream* out : {verdict_, detail_}) *out << texts.closingTitle << feature;
    for (std::ostream* out : {verdict_, detail_}) *out << (ok ? " OK\n" : " KO\n");
    for (std::ostream* out : {verdict_, detail_}) *out << texts.closingEnd << texts.separator;
    for (std::ostream* out : {verdict_, detail_}) *out << "\n*\n";
    for (std::ostream* out : {verdict_, detail_}) *out << texts.documentEnd;
  }
  return ok ? 0 : 1;
}
