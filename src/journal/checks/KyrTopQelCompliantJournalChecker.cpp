// The journal checker of the public journal contract.

#include "KyrTopQelCompliantJournalChecker.h"

#include "CheckJournalOfCellManifolds.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxErrorHook.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckTopologicalJournal.h"
#include "KyrTopJournalItemText.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalUtilities.h"
#include "live/KyrLiveBody.h"

// Judges a journal by handing a flattened duplicate of it to the judgement that suits the software
// configuration's level and the kind of objects it holds. Input bodies are gathered first in two
// lists, copy and no copy, and are replayed into whichever judge is chosen, so they must be
// registered before the check runs. Journals of cells or domains go to the topological judge,
// journals of cell manifolds to their own check, and the answer comes back as 0, 1 or 2. The free
// functions further down write the items and warnings of the earlier report format on a plain
// stream.
KyrTopQelCompliantJournalChecker::KyrTopQelCompliantJournalChecker(
    KyrOrxJournalList* journal, KyrBody* result, const KyrUnicodeString* featureName,
    std::ostream* verdict, std::ostream* detail, unsigned char detailed, unsigned char html)
    : journal_(journal),
      detailed_(detailed),
      featureName_(featureName),
      detail_(detail),
      verdict_(verdict),
      result_(result),
      html_(html) {}

KyrTopQelCompliantJournalChecker::~KyrTopQelCompliantJournalChecker() {
  journal_ = nullptr;
  result_ = nullptr;
  detail_ = nullptr;
  verdict_ = nullptr;
}

const KyrOrxVirtualMetaClass* KyrTopQelCompliantJournalChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopQelCompliantJournalChecker", nullptr);  // kept to the end
  return meta;
}

// Only files the body in one of the two lists; nothing is judged here. The lists are read at check
// time, where copy bodies are replayed as 33 and no-copy bodies as 32.
int KyrTopQelCompliantJournalChecker::QelAddInputBody(KyrBody* body, int kind) {
  return KyrTopJournalToolsCells::AddInputBodyByMode(body, kind, copyBodies_, noCopyBodies_);
}

// Before the factorisation, the checker judged cells itself: the same rules, written straight
// on the caller's streams in its own report format.
int KyrTopQelCompliantJournalChecker::QelCheckBeforeFactorisation(KyrOrxJournalList& copy) {
  // The manifold test comes first because whatever passes it is declared a journal of cells below.
  // A 1 ends the judgement before any report is written.
  const int manifolds = JournalHoldsOnlyCellManifolds(&copy);
  if (manifolds == 1) return 1;
  if (manifolds == 2)
    return CheckJournalOfCellManifolds(&copy, detailed_, featureName_, detail_, verdict_, result_,
                                       &copyBodies_, &noCopyBodies_, html_);
  // The judge writes on KyrOrxOutput, so each stream is wrapped, and a null stream stays a null
  // output. The wrappers are declared before the judge, which holds them unowned, so that they are
  // destroyed after it.
  std::unique_ptr<KyrOrxOutput> verdict(verdict_ ? new KyrOrxOutput(*verdict_) : nullptr);
  std::unique_ptr<KyrOrxOutput> detail(detail_ ? new KyrOrxOutput(*detail_) : nullptr);
  KyrTopCheckTopologicalJournal judge(&copy, result_, featureName_, verdict.get(), detail.get(),
                                      detailed_, html_);
  judge.SetEarlierForm(1);
  for (KyrBody* body : copyBodies_)
    if (body) judge.AddInputBody(body, 33);
  for (KyrBody* body : noCopyBodies_)
    if (body) judge.AddInputBody(body, 32);
  judge.SetJournalKind(1);
  return judge.Check();
}

int JournalHoldsOnlyCellManifolds(KyrOrxJournalList* journal) {
  if (!journal) return 1;
  journal->Tass();
  bool any = false;
  // The first decisive object or element ends the walk: a manifold followed by a plain cell
  // answers 0 at the cell, even if a later element is not an item.
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return 1;
    for (const KyrListPtrKyrIOrxObject* objects : {&item->GetFirstObjs(), &item->GetLastObjs()})
      for (KyrIOrxObject* object : *objects) {
        if (KyrTopJournalUtilities::IsValidGeometryType(object, 3) != 1) return 0;
        any = true;
      }
  }
  // Items whose two lists are empty leave the flag false, so such a journal answers 0 and is
  // judged as one of cells.
  return any ? 2 : 0;
}

namespace {
void PrintQelObjects(std::ostream& out, const KyrListPtrKyrIOrxObject& objects) {
  for (int i = 1; i <= objects.Size(); ++i) {
    if (i > 1) out << ",";
    // Reset for each object, so one that matches none of the three tests below prints under this
    // prefix.
    const char* prefix = "UnauthorizedType_";
    if (KyrTopJournalToolsCells::IsFace(objects[i]))
      prefix = "Face_";
    else if (objects[i] && objects[i]->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode))
      prefix = "Edge_";
    else if (objects[i] && objects[i]->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode))
      prefix = "Vertex_";
    out << "[" << prefix << static_cast<int>(KyrTopJournalToolsCells::TagOf(objects[i])) << "]";
  }
}

// All three pointers are tested before the first write, so a refused warning leaves no partial
// text on the stream.
int QelWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item,
               const char* message) {
  if (!out || !cell || !item) return 1;
  *out << "WARNING\n";
  QelPrintAJournalItem(out, item);
  *out << static_cast<int>(KyrTopJournalToolsCells::TagOf(cell)) << message << "\n * \n";
  return 0;
}
}  // namespace

int QelPrintAJournalItem(std::ostream* out, KyrOrxJournalItem* item) {
  if (!out || !item) return 1;
  // Only an empty first list gets a placeholder; an empty last list prints nothing after the type
  // text.
  if (item->GetFirstObjs().Size() == 0)
    *out << "[ ]";
  else
    PrintQelObjects(*out, item->GetFirstObjs());
  *out << KyrTopJournalItemTypeText(item->GetType());
  PrintQelObjects(*out, item->GetLastObjs());
  if (const KyrOrxJournalInfo* info = item->GetAssociatedInfo())
    *out << " Info=" << info->GetNumber();
  *out << "\n";
  return 0;
}

int QelBordingCellWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item) {
  return QelWarning(out, cell, item, " is not a bording cell - The order is ignored");
}

int QelCellNotInInputBodyWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item) {
  return QelWarning(out, cell, item, " parent cell is not in any input body");
}

int QelCellTypeWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item) {
  return QelWarning(out, cell, item,
                    " is not a KyrFace, a KyrEdge or a KyrVertex - The order is ignored");
}

int KyrTopQelCompliantJournalChecker::QelCheck() {
  if (!journal_ || !journal_->GetConfiguration()) return 1;
  const int level = journal_->GetConfiguration()->GetOrxLevel(
      "Orx_Versionning_KyrTopQelCompliantJournalChecker_Factorisation");
  // Below the null-result level a missing result body cannot be judged; from that level on, the
  // null is passed along to the judges.
  if (level < KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_NullResult && !result_) return 1;
  // Flattening changes the list in place, hence the duplicate, which is released on every return
  // path.
  std::unique_ptr<KyrOrxJournalList> copy(journal_->Duplicate());
  if (!copy) return 1;
  copy->Tass();
  int code = 1;
  const bool factorised =
      level >= KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_Factorisation;
  if (factorised) {
    bool anyItem = false;
    for (KyrOrxJournal* child = copy->Next(); child; child = copy->Next(child))
      if (child->CastToReportItem()) anyItem = true;
    // An empty journal is one of cell manifolds for a live result, one of cells otherwise.
    const bool live = result_ && KyrLiveBody::GetLiveBody(result_);
    // The kind is computed only when there is an item to compute it from. An empty journal with no
    // result body, for example, gets kind 1.
    const int kind =
        anyItem ? KyrTopJournalUtilities::ComputeTypeOfJournal(copy.get()) : (live ? 3 : 1);
    // Mixed kinds are reported on the platform's output, not on the caller's streams, and this
    // return skips the recording of the code at the end.
    if (kind == 0) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "KyrTopQelCompliantJournalChecker::QelCheck() : Undefined Journal Kind :"
          << " references type of entities of that should not be present in a single journal : "
             "Cell / CellManifold / Domains"
          << "\n";
      out << "~~~~~~~~~~~~~~~~~~~~~~~~"
          << "\n";
      copy->Dump(out);
      out << "~~~~~~~~~~~~~~~~~~~~~~~~"
          << "\n";
      return 1;
    }
    if (kind == 1 || kind == 2) {
      std::unique_ptr<KyrOrxOutput> verdict(verdict_ ? new KyrOrxOutput(*verdict_) : nullptr);
      std::unique_ptr<KyrOrxOutput> detail(detail_ ? new KyrOrxOutput(*detail_) : nullptr);
      KyrTopCheckTopologicalJournal judge(copy.get(), result_, featureName_, verdict.get(),
                                          detail.get(), detailed_, html_);
      for (KyrBody* body : copyBodies_)
        if (body) judge.AddInputBody(body, 33);
      for (KyrBody* body : noCopyBodies_)
        if (body) judge.AddInputBody(body, 32);
      judge.SetJournalKind(kind);
      code = judge.Check();
    } else if (kind == 3) {
      // This check takes the caller's streams directly, so no wrappers are needed.
      code = CheckJournalOfCellManifolds(copy.get(), detailed_, featureName_, detail_, verdict_,
                                         result_, &copyBodies_, &noCopyBodies_, html_);
    } else {
      // Any other kind is accepted without being judged.
      code = 0;
    }
  } else {
    code = QelCheckBeforeFactorisation(*copy);
  }
  // Failures below the factorisation level also call the platform's error hook. The code is then
  // recorded and returned unchanged, so a judge's 2 reaches the caller as 2, not 1.
  if (code == 0) return 0;
  if (!factorised) kyrorxerror();
  KyrTopJournalUtilities::KyrTopQelCompliantJournalChecker_SetRC(code, 1);
  return code;
}

// A null cell answers 0 without reaching the border test, while a null body is left to that test.
unsigned char IsABordingCell(KyrCell* cell, KyrBody* body) {
  return cell && KyrTopJournalUtilities::IsABordingTopology(cell, body) ? 1 : 0;
}
