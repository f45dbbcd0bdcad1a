// Text dumps of the face-editing debug toolbox: lists and tables of model objects, journals,
// errors, operator names, transformations, face-list differences and the journal check of the
// live operators.

#include <string>

#include "KyrAdvancedExtTopOperator.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "live/KyrCellManifold.h"
#include "KyrDRepExtTopOperator.h"
#include "KyrDRepOptions.h"
#include "live/KyrDeclarativeManifold.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGeometry.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "live/KyrLiveBody.h"
#include "KyrLiveBodyOrx.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldModification.h"
#include "KyrMathTransformation.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMode.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrTopOpInError.h"
#include "KyrTopology.h"
#include "KyrUnicodeString.h"
#include "KyrVertex.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilDebug.h"

namespace {

// Type code handed to IsATypeOf through kGeometryWords, where a match writes the word
// "CellManifold".
constexpr unsigned kCellManifoldType = 0x1100003u;

// Null-tolerant step from an interface to its implementation. TagOf, KindOf and MakeExplicit rely
// on it to accept a null object without a test at the call.
KyrOrxObject* Impl(const KyrIOrxObject* object) { return object ? object->GetImpl() : nullptr; }

// A null object, or one without an implementation, gives 0 and shows as "tag0" in a dump.
unsigned TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = Impl(object);
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}
unsigned TagOf(const KyrOrxObject* object) {
  return object ? static_cast<unsigned>(object->GetPersistentTag()) : 0u;
}
// Geometry interfaces answer the persistent tag themselves, so this overload makes no detour
// through Impl.
unsigned TagOf(KyrIOrxGeometry* object) {
  return object ? static_cast<unsigned>(object->GetPersistentTag()) : 0u;
}

// One candidate for KindOf: the code asked of the object and the word written when it matches.
struct KindWord {
  unsigned code;
  const char* word;
};

// The first kind of `words` that the object is a type of, "" when none.
const char* KindOf(const KyrOrxObject* object, std::initializer_list<KindWord> words) {
  if (!object) return "";
  // The search stops at the first match, so for an object that answers to several codes the order
  // of the list decides the word.
  for (const KindWord& w : words)
    if (object->IsATypeOf(w.code)) return w.word;
  return "";
}

using T = KyrOrxTopologyImpl;
// An initializer_list does not own its entries. At namespace scope the array behind it lives as
// long as the list itself, so KindOf may take the list by value and walk it at any time during the
// dumps.
const std::initializer_list<KindWord> kCellWords = {
    {T::kEdgeCode, "Edge"}, {T::kFaceCode, "Face"}, {T::kVertexCode, "Vertex"}, {T::kVolumeCode, "Volume"}};
// Same words as kCellWords with faces asked before edges; the order matters only for an object
// that answers to both codes.
const std::initializer_list<KindWord> kTableCellWords = {
    {T::kFaceCode, "Face"}, {T::kEdgeCode, "Edge"}, {T::kVertexCode, "Vertex"}, {T::kVolumeCode, "Volume"}};
// These words end with a blank and DumpTagged adds " tag", so a domain line carries two blanks, as
// in "KyrLump  tag12".
const std::initializer_list<KindWord> kDomainWords = {
    {T::kLumpCode, "KyrLump "}, {T::kShellCode, "KyrShell "}, {T::kLoopCode, "KyrLoop "}};
// A geometry that matches none of these codes is still listed, with an empty kind word in front of
// its tag.
const std::initializer_list<KindWord> kGeometryWords = {
    {T::kBodyCode, "Body"}, {T::kShellCode, "Shell"}, {T::kWireCode, "Wire"},
    {T::kFaceCode, "Face"}, {T::kEdgeCode, "Edge"}, {T::kVertexCode, "Vertex"},
    {kCellManifoldType, "CellManifold"}};

// The header line of a list dump: with a title, two blanks, the title, ".Size =" and the count
// (no blank before the count); without one, the default header and the count.
void Header(KyrOrxOutput& out, const char* title, const char* defaultHeader, int count) {
  // With the title "Faces" and a count of 3 this gives "  Faces.Size =3"; the default header of
  // the face list gives "  Face.Size = 3", its blank being part of the header text.
  if (title)
    out << "  " << title << ".Size =" << count << "\n";
  else
    out << defaultHeader << count << "\n";
}

// The opening of item `i`: "  <title>[" or the default item text, then i and "] = ".
void Item(KyrOrxOutput& out, const char* title, const char* defaultItem, int i) {
  // The line is left open after "] = ": the caller writes the value and ends the line.
  if (title)
    out << "  " << title << "[";
  else
    out << defaultItem;
  out << i << "] = ";
}

// The common pattern: header, one line per non-null entry with its kind word and tag, and the
// blank line after the list when `blank`.
template <class List, class Kind>
void DumpTagged(KyrOrxOutput& out, const List& list, const char* title, const char* header,
                const char* item, bool blank, Kind kind) {
  // Lists are indexed from 1. The header counts null entries too, and the loop skips them without
  // renumbering: a list of three whose second entry is null gives a size of 3, then items [1] and
  // [3].
  const int n = list.Size();
  Header(out, title, header, n);
  for (int i = 1; i <= n; ++i) {
    auto* entry = list[i];
    // Skipping here means that `kind` is never called with a null entry.
    if (!entry) continue;
    Item(out, title, item, i);
    out << kind(entry) << " tag" << TagOf(entry) << "\n";
  }
  if (blank) out << "\n";
}

// Taking a const void* lets this one function serve as `kind` for lists of any object pointer. The
// empty word leaves two blanks before the tag, as in "  Edge[1] =  tag12".
const char* NoKind(const void*) { return ""; }

// Shared by the reference and the pointer forms of the cell table dump, which therefore write the
// same text.
void DumpCellTable(KyrOrxOutput& out, const KyrCellHashTable& table, const char* title) {
  const int n = table.Size();
  Header(out, title, "  CellHashTable.Size = ", n);
  // The table is indexed from 0, unlike the lists, but the printed number is i + 1: the cell at
  // index 0 appears as "Cell[1]", in line with the list dumps.
  for (int i = 0; i < n; ++i) {
    KyrCell* cell = table.Get(i);
    if (!cell) continue;
    Item(out, title, "  Cell[", i + 1);
    out << KindOf(Impl(cell), kTableCellWords) << " tag" << TagOf(cell) << "\n";
  }
  out << "\n";
}

// The bodies of `list` under the name `name`: the header with its size, then one line per
// non-null body.
void DumpNamedBodies(KyrOrxOutput& out, const char* name, const KyrListPtrKyrBody& list) {
  // The size includes null bodies, which get no line of their own, so the count may exceed the
  // number of lines that follow.
  out << "  " << name << ".Size =" << list.Size() << "\n";
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i]) out << "  " << name << "[" << i << "] = " << " tag" << TagOf(list[i]) << "\n";
}

const char* const kDashes77 =
    "-----------------------------------------------------------------------------";

// The answer may point into `text` itself, so it is valid only while that string lives. The
// callers use it within the same output expression, which also keeps a returned temporary alive
// long enough.
const char* TextOrNull(const std::string& text) { return text.empty() ? "NULL" : text.c_str(); }

}  // namespace

// Unlike the other lists that go through DumpTagged, bodies are written without a closing blank
// line.
void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrBody& list, const char* title) {
  DumpTagged(out, list, title, "  bodyList.Size = ", "  Body[", false, NoKind);
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrCell& list, const char* title) {
  // KindOf works on implementations, so the lambda goes from the cell to its implementation first;
  // a cell without one gets an empty word.
  DumpTagged(out, list, title, "  Cell.Size = ", "  Cell[", true,
             [](KyrCell* c) { return KindOf(Impl(c), kCellWords); });
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& list,
                               const char* title) {
  DumpTagged(out, list, title, "  CellManifold.Size = ", "  CellManifold[", true, NoKind);
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrDeclarativeManifold& list,
                               const char* title) {
  DumpTagged(out, list, title, "  DelcarativeManifold.Size = ", "  DeclarativeManifold[", true,
             NoKind);
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrDomain& list, const char* title) {
  DumpTagged(out, list, title, "  DomainList.Size = ", "  DomainList[", true,
             [](KyrDomain* d) { return KindOf(Impl(d), kDomainWords); });
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrEdge& list, const char* title) {
  DumpTagged(out, list, title, "  Edge.Size = ", "  Edge[", true, NoKind);
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrFace& list, const char* title) {
  DumpTagged(out, list, title, "  Face.Size = ", "  Face[", true, NoKind);
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrGeometry& list,
                               const char* title) {
  // A geometry is passed to KindOf directly, with no step through Impl.
  DumpTagged(out, list, title, "  Geom.Size = ", "  Geom[", true,
             [](KyrGeometry* g) { return KindOf(g, kGeometryWords); });
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrManifold& list,
                               const char* title) {
  // Written out here instead of through DumpTagged because the kind follows the tag on the line,
  // where DumpTagged puts it in front.
  const int n = list.Size();
  Header(out, title, "  ListOfManifold.Size = ", n);
  for (int i = 1; i <= n; ++i) {
    KyrManifold* manifold = list[i];
    if (!manifold) continue;
    Item(out, title, "  ListOfManifold[", i);
    out << " tag" << TagOf(manifold);
    // The declarative form is asked first and wins; a manifold that answers to neither form ends
    // its line after the tag.
    if (manifold->GetAsDeclarativeManifold())
      out << "  (DeclarativeManifold)";
    else if (manifold->GetAsCellManifoldGroup())
      out << "  (CellManifoldGroup)";
    out << "\n";
  }
  out << "\n";
}

// The modifications have no text dump of their own on this platform: each entry writes its
// frame only.
void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrManifoldModification& list,
                               const char* title) {
  // Uses its own "# " and "- " openings instead of Header and Item. Without a title the first
  // entry opens as "- ModificationList[1]".
  const int n = list.Size();
  if (title)
    out << "# " << title << ".Size =" << n << "\n";
  else
    out << "# ModificationList.Size = " << n << "\n";
  for (int i = 1; i <= n; ++i) {
    if (!list[i]) continue;
    out << "- " << (title ? title : "ModificationList") << "[" << i << "]\n";
    out << "-------------------------------------\n";
  }
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrPersistentCell& list,
                               const char* title) {
  const int n = list.Size();
  Header(out, title, "  PersistentCell.Size = ", n);
  for (int i = 1; i <= n; ++i) {
    KyrPersistentCell* cell = list[i];
    if (!cell) continue;
    // Item writes on `out`, while the cell's own text goes to the trace output, so the two parts
    // share a line only when both streams lead to the same place.
    Item(out, title, "  PersistentCell[", i);
    cell->Dump();  // writes on the trace output of the persistent cells
  }
  out << "\n";
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrTopology& list,
                               const char* title) {
  const int n = list.Size();
  // This header differs from Header: no leading blanks before the title and a blank before the
  // count, as in "Shells.Size = 2". The items below still use the common opening.
  if (title)
    out << title << ".Size = " << n << "\n";
  else
    out << "Topo.Size = " << n << "\n";
  for (int i = 1; i <= n; ++i) {
    KyrTopology* topology = list[i];
    if (!topology) continue;
    Item(out, title, "  Topo[", i);
    const KyrOrxObject* impl = Impl(topology);
    // Faces are the one kind told apart here; edges, vertices and the rest, or an object without
    // an implementation, are written as "Topo".
    out << (impl && impl->IsATypeOf(T::kFaceCode) ? "Face" : "Topo") << " tag" << TagOf(topology)
        << "\n";
  }
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrListPtrKyrVertex& list, const char* title) {
  DumpTagged(out, list, title, "  Vertex.Size = ", "  Vertex[", true, NoKind);
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrRawColldouble& list, const char* title) {
  const int n = list.Size();
  Header(out, title, "  ListOfDouble.Size = ", n);
  for (int i = 1; i <= n; ++i) {
    const double value = list[i];
    // Zeros are left out as null entries are in the object lists, and the numbering keeps the gap:
    // 1.5, 0, 2 gives a size of 3 and the items [1] and [3].
    if (value == 0.0) continue;
    Item(out, title, "  ListOfDouble[", i);
    out << value << "\n";
  }
  out << "\n";
}

void KyrtfoUtilDebug::DumpList(KyrOrxOutput& out, const KyrCellHashTable* table, const char* title) {
  // A null table writes nothing at all, not even a header, whereas an empty table writes a size of
  // 0.
  if (table) DumpCellTable(out, *table, title);
}

void KyrtfoUtilDebug::DumpHashTable(KyrOrxOutput& out, const KyrCellHashTable& table,
                                    const char* title) {
  DumpCellTable(out, table, title);
}

void KyrtfoUtilDebug::DumpHT(KyrOrxOutput& out, const KyrHashTableWithIntAssoc& table,
                             const char* title) {
  // Indices are printed from 0 here, as the table stores them, and not from 1 as in the cell table
  // dump. No blank line closes the list.
  const int n = table.Size();
  Header(out, title, "  HTIntAssoc.Size = ", n);
  for (int i = 0; i < n; ++i) {
    if (title)
      out << "  " << title << "[";
    else
      out << "  HTIntAssoc[";
    out << i << "] = {";
    // The cast is unchecked, so the table must hold KyrOrxObject pointers. An entry with a null
    // object keeps its line and its integer: "{ ; 5}" beside, for example, "{Face tag12 ; 5}".
    if (auto* item = static_cast<KyrOrxObject*>(table.Get(i)))
      out << KindOf(item, kGeometryWords) << " tag" << TagOf(item);
    out << " ; " << static_cast<int>(table.GetIntegerAt(i)) << "}\n";
  }
}

void KyrtfoUtilDebug::DumpJournal(KyrOrxOutput& out, KyrOrxJournalList* journal, const char* title) {
  const char* name = title ? title : "Journal";
  // A null journal and an empty one are told apart: null gives a single "= NULL" line, while an
  // empty journal is dumped and then followed by the ERROR line.
  if (!journal) {
    out << "  " << name << " = NULL\n";
    return;
  }
  out << name << " =\n";
  journal->Dump(out);
  if (KyrtfoJournalUtil::ComputeNbJournalItem(journal) == 0)
    out << "  ERROR : " << name << " Empty\n";
}

// The platform's errors carry no national-language request, diagnostic or advice texts: the
// diagnostic is empty and its three lines are never written.
void KyrtfoUtilDebug::DumpOrxInputError(KyrOrxOutput& out, const KyrInputError* error,
                                        const char* title) {
  // The title switches the whole dump: without one nothing is written, even for an existing error.
  // With a title, a null error is written as " NULL".
  if (!title) return;
  out << title << "\n";
  if (!error) {
    out << " NULL\n";
    return;
  }
  out << "  MsgCatalog = " << TextOrNull(error->GetCatalog()) << "\n";
  out << "  ErrorMsgId = " << TextOrNull(error->GetMessageId()) << "\n";
}

namespace {

// A diagnosis is written as an input error is: its catalogue and message identifier.
void DumpDiagnosis(KyrOrxOutput& out, const KyrOrxDiagnosis& diagnosis, const char* title) {
  out << title << "\n";
  out << "  MsgCatalog = " << TextOrNull(diagnosis.GetCatalog()) << "\n";
  out << "  ErrorMsgId = " << TextOrNull(diagnosis.GetMessageId()) << "\n";
}

// Sets the mode on the implementation; a null body is left alone because Impl answers null for it.
void MakeExplicit(KyrBody* body) {
  if (KyrOrxObject* impl = Impl(body)) impl->SetMode(KyrOrxModeDefault);
}

}  // namespace

void KyrtfoUtilDebug::DumpTopOpInError(KyrOrxOutput& out, const KyrTopOpInError* error,
                                       const char* title) {
  // Without a title this part writes nothing, yet the dashes and the diagnoses still follow. A
  // null error ends after the dashes.
  DumpOrxInputError(out, error, title);
  out << kDashes77 << "\n";
  if (!error) return;
  const KyrListPtrKyrOrxDiagnosis& diagnoses = error->GetDiagnosisList(1);
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = diagnoses[i];
    if (!diagnosis) continue;
    const std::string heading = "- Diagnosis #" + std::to_string(i);
    DumpDiagnosis(out, *diagnosis, heading.c_str());
    // Declared inside the loop so that each diagnosis starts with empty lists. Of the three, only
    // the locations are written; the inputs serve the mode change below, and the contexts are
    // received because the call asks for them.
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnosis->GetLocationWithInputBodies(locations, inputs, contexts, 1);
    DumpNamedBodies(out, "LocatationBodies", locations);
    out << kDashes77 << "\n" << "\n";
    // The dump has an effect on the model: location and input bodies are set to the default mode.
    // This comes after the location bodies have been written, so their lines are produced before
    // the change.
    for (KyrBody* body : locations) MakeExplicit(body);
    for (KyrBody* body : inputs) MakeExplicit(body);
  }
}

void KyrtfoUtilDebug::DumpOperatorName(KyrDRepExtTopOperator* extension, KyrOrxOutput& out,
                                       const char* extra) {
  // A null extension is accepted and gives "Run # 0  --- Operator : Unknown". The dynamic_cast
  // below then answers null too, so the run number stays 0.
  const char* name = extension ? extension->GetOperatorId() : nullptr;
  int run = 0;
  if (auto* advanced = dynamic_cast<KyrAdvancedExtTopOperator*>(extension))
    if (KyrPersistentExtTopOperator* persistent = advanced->GetAsPersistentExtTopOperator())
      run = persistent->GetNumberOfRun();
  out << "Run # " << run << "  --- Operator : " << (name ? name : "Unknown");
  if (extra) out << "  ---  " << extra;
  out << "\n";
}

// The platform's transformations have no text dump of their own: the twelve coefficients are
// written, the nine of the matrix by rows, then the translation.
void KyrtfoUtilDebug::DumpTransformation(KyrOrxOutput& out,
                                         const KyrMathTransformation& transformation) {
  out << "  _Transformation = " << "\n";
  out << "  # -----------------------------" << "\n";
  double c[12];
  transformation.GetCoef(c);
  // Row r starts at c[3 * r]: the second row, r = 1, writes c[3], c[4] and c[5]. The last three
  // coefficients, c[9] to c[11], are left for the translation line.
  for (int row = 0; row < 3; ++row)
    out << "  " << c[3 * row] << " " << c[3 * row + 1] << " " << c[3 * row + 2] << "\n";
  out << "  " << c[9] << " " << c[10] << " " << c[11] << "\n";
  out << "\n";
}

void KyrtfoUtilDebug::DumpDRepOptions(KyrOrxOutput& out, KyrLiveBody* liveBody) {
  if (!liveBody) return;
  auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  // A live body that is not a KyrLiveBodyOrx still reaches the options dump, with null options.
  KyrDRepOptions::Dump(out, orx ? orx->GetDRepOptions() : nullptr);
}

void KyrtfoUtilDebug::DumpFaceListDifferences(const KyrListPtrKyrFace& first,
                                              const KyrUnicodeString& firstName,
                                              const KyrListPtrKyrFace& second,
                                              const KyrUnicodeString& secondName,
                                              KyrOrxOutput& out) {
  // The two tables serve only to look faces up. The output follows the order of the lists, so it
  // does not depend on how the tables arrange their entries.
  KyrFaceHashTable firstTable, secondTable;
  for (KyrFace* face : first) firstTable.Insert(face);
  for (KyrFace* face : second) secondTable.Insert(face);
  const char* a = firstName.CastToCharPtr();
  const char* b = secondName.CastToCharPtr();
  out << "\n" << "Compare " << a << " and " << b << ":" << "\n";
  // Called once in each direction. With the lists F1, F2 and F2, F3 the first call writes F1 and
  // the second F3. A face that stands twice in its own list and not in the other is written twice.
  auto missing = [&out](const KyrListPtrKyrFace& list, const KyrFaceHashTable& other,
                        const char* own, const char* others) {
    out << "  Faces in " << own << " not in " << others << ":" << "\n";
    for (KyrFace* face : list)
      if (face && !other.Locate(face)) out << "    - FaceTag " << TagOf(face) << "\n";
  };
  missing(first, secondTable, a, b);
  missing(second, firstTable, b, a);
  out << "\n";
}

namespace {

// Removes from `objects` every cell manifold of the live bodies and appends their bodies to
// `bodies`.
void TakeOutLiveBodies(const KyrListPtrKyrLiveBody& lives, KyrListPtrKyrIOrxObject& objects,
                       KyrListPtrKyrBody& bodies) {
  // What stays in `objects` afterwards belongs to none of the live bodies, and this remainder is
  // what the journal check judges.
  for (KyrLiveBody* live : lives) {
    if (!live) continue;
    KyrListPtrKyrCellManifold manifolds;
    live->GetCellManifolds(manifolds, -1);
    // RemoveValue is repeated until it answers 0, so a manifold recorded several times in the
    // journal is taken out completely and no second entry is left to be reported as foreign.
    for (KyrCellManifold* manifold : manifolds)
      while (objects.RemoveValue(manifold) != 0) {
      }
    // The body is appended even when none of its manifolds were in `objects`, so the body lists
    // show all non-null live bodies that were given.
    bodies.Append(live->GetBody());
  }
}

// The left objects under `title`, written as a geometry list is.
void DumpObjects(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& list, const char* title) {
  DumpTagged(out, list, title, "  Geom.Size = ", "  Geom[", true,
             [](KyrIOrxObject* o) { return KindOf(Impl(o), kGeometryWords); });
}

}  // namespace

void KyrtfoUtilDebug::CheckJournalForDebug(KyrOrxJournalList* journal, const char* name,
                                           const KyrListPtrKyrLiveBody& inputs,
                                           const KyrListPtrKyrLiveBody& outputs) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // The first geometries are matched against the input bodies and the last ones against the
  // outputs. If the journal starts from M1, M2, M3 and the inputs own M1 and M3, M2 is left and
  // the check is KO.
  KyrListPtrKyrIOrxObject firsts, lasts;
  KyrtfoJournalUtil::FindAllFirstGeometry(journal, firsts);
  KyrtfoJournalUtil::FindAllLastGeometry(journal, lasts);
  KyrListPtrKyrBody inputBodies, outputBodies;
  TakeOutLiveBodies(inputs, firsts, inputBodies);
  TakeOutLiveBodies(outputs, lasts, outputBodies);
  out << " --- Check Journal of " << (name ? name : "") << " ---" << "\n";
  if (firsts.Size() == 0 && lasts.Size() == 0) {
    // On success the journal is dumped only when this project status is on; on failure it is
    // dumped whenever there is one.
    if (journal && GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(9)))
      journal->Dump(out);
    out << "  Check Journal OK : All CM from journal belongs to Bodies." << "\n";
  } else {
    if (journal) journal->Dump(out);
    // The two sides are reported separately, so one check can write both KO messages.
    if (firsts.Size() > 0) {
      out << "  Check Journal KO : Some Input CM from journal don't belong to Bodies." << "\n";
      DumpObjects(out, firsts, "Wrong input CM");
    }
    if (lasts.Size() > 0) {
      out << "  Check Journal KO : Some Output CM from journal don't belong to Bodies." << "\n";
      DumpObjects(out, lasts, "Wrong ouput CM");
    }
  }
  // The bodies are listed after either outcome, so that a reader can compare them with the journal
  // above.
  DumpNamedBodies(out, "InputBodyList", inputBodies);
  DumpNamedBodies(out, "OutputBodyList", outputBodies);
}

void KyrtfoUtilDebug::SendToExplicitFactory(const KyrListPtrKyrBody& bodies) {
  // Applies the same mode change as DumpTopOpInError does to the bodies of a diagnosis; null
  // entries are skipped.
  for (KyrBody* body : bodies)
    if (body) MakeExplicit(body);
}

int TFODump(KyrOrxHashTable* table) {
  // The answer is 0 in both cases, so it tells nothing about the table.
  if (!table) return 0;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const int n = table->Size();
  // The opening and closing frames are tied to a non-empty table: with no entries nothing is
  // written.
  if (n > 0) {
    out << "==============Start_Dump_HashTable==============" << "\n";
    out << "========Number of Objects : " << n << "=================" << "\n";
  }
  // The entries are cast without a check, so the table must hold KyrIOrxObject pointers; null ones
  // are passed over, though the count in the frame includes them.
  for (int i = 0; i < n; ++i)
    if (auto* object = static_cast<KyrIOrxObject*>(table->Get(i)))
      out << "KyrIOrxObject : " << TagOf(object) << "\n";
  if (n > 0) {
    out << "========Number of Objects : " << n << "=================" << "\n";
    out << "==============End_Dump_HashTable==============" << "\n";
  }
  return 0;
}
