// The edge sharpness marker: declared sharpness stored on copies of edges of a body.

#include "KyrSharpnessEdgeMarker.h"

#include <sstream>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMetaClass.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSharpnessRecord.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopSharpnessContexts.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVq_NOrx.h"

namespace {
constexpr const char* kPrefixSmooth =
    "KyrTopEdgeSharpnessMarkerOrx::SetSmoothEdgesToMark(...)  * * * ERROR * * * : ";
constexpr const char* kPrefixSharp =
    "KyrTopEdgeSharpnessMarkerOrx::SetSharpEdgesToMark(...)  * * * ERROR * * * : ";

// "<class name> <tag>" of a model object, "NULL" for none.
void Name(KyrOrxOutput& out, KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    out << "NULL";
    return;
  }
  out << impl->GetMetaObject()->ClassName() << " " << impl->GetPersistentTag();
}

// DumpSharpnessData writes to a standard stream, so the text is built in a string first and then
// passed on to the model's output.
void Sharpness(KyrOrxOutput& out, const KyrTopSharpness& s) {
  std::ostringstream text;
  DumpSharpnessData(&text, s.sharpness, s.convexity, nullptr, 0);
  out << text.str();
}

// Null in gives null out, so callers can test the result once instead of testing the edge as well.
KyrVqEdge* Vq(KyrEdge* edge) { return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr; }
}  // namespace

KyrTopEdgeSharpnessMarkerOrx::KyrTopEdgeSharpnessMarkerOrx(KyrGeoFactory* factory,
                                                           const KyrTopData* data, KyrBody* body,
                                                           double angularTolerance)
    : KyrTopEdgeSharpnessMarker(factory, data, new KyrSharpnessRunExt(nullptr, nullptr, false),
                                nullptr),
      body_(body),
      tolerance_(angularTolerance) {
  // The run extension is created as an argument of the base constructor, when this object is not
  // built yet, and so it receives null pointers. The binding to `this` has to wait for the
  // constructor's body.
  KyrSharpnessRunExt::BindTo(this);
}

KyrTopEdgeSharpnessMarkerOrx::~KyrTopEdgeSharpnessMarkerOrx() {
  // The duplicator exists only if a run got as far as creating it; the reference is kept until
  // here so that GetDuplicatedCell can still answer after the run.
  if (duplicator_) duplicator_->Release();
}

KyrTopEdgeSharpnessMarker* KyrCreateEdgeSharpnessMarker(KyrGeoFactory* factory, KyrTopData* data,
                                                        KyrBody* body, double angularTolerance) {
  // All three arguments are required: a null one is reported and gives a null marker, so callers
  // must test the result.
  if (!factory || !data || !body) {
    KyrOrxnull("KyrCreateEdgeSharpnessMarker", __LINE__);
    return nullptr;
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateEdgeSharpnessMarker", "", 0))
    dump->Save(body, nullptr, "", 1);
  return new KyrTopEdgeSharpnessMarkerOrx(factory, data, body, angularTolerance);
}

void KyrTopEdgeSharpnessMarkerOrx::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(body_, KyrTopCheckJournalType_CopyMode);
  KyrTopEdgeSharpnessMarker::RequireDefinitionOfInputAndOutputObjects();
}

// Setters ---------------------------------------------------------------------------------------

void KyrTopEdgeSharpnessMarkerOrx::SetSmoothEdgesToMark(const KyrListPtrKyrEdge& edges) {
  // Once a run has begun the request is ignored without a message, since the contexts are built
  // from these lists and are addressed by position in them.
  if (run_) return;
  _ListOfSmoothEdgesToMark = edges;
  // Each remaining entry must stand for one context, because CheckSharpnessContexts compares the
  // number of contexts with the number of requests; hence repeats and nulls are taken out first.
  _ListOfSmoothEdgesToMark.RemoveDuplicates();
  _ListOfSmoothEdgesToMark.RemoveValue(nullptr);
  bool failed = false;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // An edge may not be both smooth and sharp. Both setters make this test against the other's
  // list, so the conflict is found whichever is called first. All offending edges are printed
  // before the single error is raised.
  for (KyrEdge* edge : _ListOfSmoothEdgesToMark) {
    if (_ListOfSharpEdgesToMark.Locate(edge) == 0) continue;
    out << KyrOrxEndl << kPrefixSmooth;
    Name(out, edge);
    out << " was already specified as Sharp in SetSharpEdgesToMark(...)." << KyrOrxEndl;
    failed = true;
  }
  if (failed) KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
}

void KyrTopEdgeSharpnessMarkerOrx::SetSharpEdgesToMark(
    const KyrListPtrKyrEdge& edges, const KyrListPtrOf<KyrTopSharpness>& sharpnesses) {
  if (run_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // Edge i is paired with sharpness i, so lists of different lengths cannot be matched; the error
  // is raised before either stored list is replaced.
  if (edges.Size() != sharpnesses.Size()) {
    out << "KyrTopEdgeSharpnessMarkerOrx::SetSharpEdgesToMark(...)  * * * ERROR * * * : The edge "
           "list and sharpnesses list have different sizes."
        << KyrOrxEndl;
    KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
  }
  _ListOfSharpEdgesToMark = edges;
  _ListOfSharpSharpnesses = sharpnesses;
  bool failed = false;
  for (int i = 1; i <= _ListOfSharpEdgesToMark.Size(); ++i) {
    // Looks for a repeat of edge i behind its own position; 0 means there is none. The first
    // occurrence is the one that stays: for edges A, B, A with sharpnesses s1, s2, s3, i = 1 finds
    // j = 3, and what remains is A, B with s1, s2.
    int j = _ListOfSharpEdgesToMark.Locate(_ListOfSharpEdgesToMark[i], i + 1);
    while (j != 0) {
      const KyrTopSharpness* a = _ListOfSharpSharpnesses[i];
      const KyrTopSharpness* b = _ListOfSharpSharpnesses[j];
      // Only differing convexities count as a contradiction. Repeats that differ in their
      // sharpness value alone, or where one sharpness is null, are merged without a message.
      if (a && b && a->convexity != b->convexity) {
        out << kPrefixSharp;
        Name(out, _ListOfSharpEdgesToMark[i]);
        out << " is specified with different convexities." << KyrOrxEndl;
        failed = true;
      }
      // The same position leaves both lists, which keeps edge and sharpness paired. Later entries
      // move down by one, so the search starts again from i + 1.
      _ListOfSharpEdgesToMark.RemovePosition(j);
      _ListOfSharpSharpnesses.RemovePosition(j);
      j = _ListOfSharpEdgesToMark.Locate(_ListOfSharpEdgesToMark[i], i + 1);
    }
  }
  for (KyrEdge* edge : _ListOfSharpEdgesToMark) {
    if (_ListOfSmoothEdgesToMark.Locate(edge) == 0) continue;
    out << kPrefixSharp;
    Name(out, edge);
    out << " was already specified as Smooth in SetSmoothEdgesToMark(...)." << KyrOrxEndl;
    failed = true;
  }
  if (failed) KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
}

// Maps the 1-based context number k back to its request, counting the smooth edges first and then
// the sharp ones, in the order BuildSharpnessContexts appends them. With 2 smooth and 3 sharp
// edges, k = 2 is the last smooth edge and k = 4 reads sharpness 2. A null sharpness gives a
// default-constructed one.
KyrTopSharpness KyrTopEdgeSharpnessMarkerOrx::Requested(int k) const {
  KyrTopSharpness requested;
  if (k <= _ListOfSmoothEdgesToMark.Size()) {
    requested.sharpness = KyrTopSharpness::kSmooth;
    return requested;
  }
  const KyrTopSharpness* given = _ListOfSharpSharpnesses[k - _ListOfSmoothEdgesToMark.Size()];
  return given ? *given : requested;
}

// Queries ---------------------------------------------------------------------------------------

void KyrTopEdgeSharpnessMarkerOrx::GetMarkedEdges(KyrListPtrKyrEdge& edges) {
  // Appends to what the caller's list already holds. The edges are those of the input body, not
  // their copies, and they are the ones CheckSharpnessContexts accepted, so nothing is added
  // before a run.
  for (int i = 1; i <= contextsToMark_.Size(); ++i) edges.Append(_ListOfEdges[contextsToMark_[i]]);
}

void KyrTopEdgeSharpnessMarkerOrx::GetDuplicatedCell(KyrCell* cell, KyrCell*& copy) {
  // Without a duplicator or a cell, `copy` is left untouched, so the caller should set it
  // beforehand.
  if (!duplicator_ || !cell) return;
  copy = duplicator_->GetDuplicatedCell(cell);
}

// Run -------------------------------------------------------------------------------------------

int KyrTopEdgeSharpnessMarkerOrx::RunSharpnessOperator() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (run_) {
    out << KyrOrxEndl << " * * * WARNING : KyrTopEdgeSharpnessMarkerOrx::Run() already performed. * * *"
        << KyrOrxEndl << KyrOrxEndl;
    return 1;
  }
  // Set before any work, so from here on the setters ignore new requests and another call only
  // prints the warning and answers 1.
  run_ = true;
  if (!body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrTopData data(GetSoftwareConfiguration());
  out << "KyrTopEdgeSharpnessMarkerOrx::Run() on ";
  Name(out, body_);
  out << " : " << KyrOrxEndl;
  // The contexts must be chosen before the duplication: the check touches the accepted edges of
  // the input body, and the duplicator is told below to transfer touches.
  BuildSharpnessContexts();
  CheckSharpnessContexts();

  // 3. Duplication.
  out << "3) Smart duplication du body d'entree en ";
  KyrGeoFactory* factory = GetFactory();
  KyrBody* result = factory ? factory->CreateBody(1, "KyrTopEdgeSharpnessMarkerOrx") : nullptr;
  if (!result) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  SetResult(result);
  duplicator_ = result->CreateSmartDuplicator(body_, data);
  if (!duplicator_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The duplicator's options are set before its Run, which makes the copies that the trace,
  // MarkEdges and the journal look up afterwards.
  duplicator_->TransferTouch(true);
  duplicator_->SetFullDuplication(1);
  duplicator_->Run();
  Name(out, result);
  out << KyrOrxEndl;
  // Cells and domains have separate lookups in the duplicator, so the kind of the object decides:
  // edges and faces go through the first, shells through the second. A null object or one of
  // another kind gives null, which Name prints as "NULL".
  auto copyOf = [this](KyrIOrxObject* object) -> KyrIOrxObject* {
    if (auto* cell = dynamic_cast<KyrCell*>(object)) return duplicator_->GetDuplicatedCell(cell);
    if (auto* domain = dynamic_cast<KyrDomain*>(object))
      return duplicator_->GetDuplicatedDomain(domain);
    return nullptr;
  };
  if (contextsToMark_.Size() == 0) {
    out << "        Aucune edge n'a ete dupliquee." << KyrOrxEndl;
  } else {
    out << contextsToMark_.Size() << " contextes sont dupliques :" << KyrOrxEndl;
    for (int i = 1; i <= contextsToMark_.Size(); ++i) {
      const int k = contextsToMark_[i];
      KyrIOrxObject* members[4] = {_ListOfEdges[k], _ListOfFirstFaces[k], _ListOfSecondFaces[k],
                                   _ListOfShells[k]};
      out << "        Le contexte " << k << ") ";
      for (int m = 0; m < 4; ++m) {
        if (m) out << " - ";
        Name(out, members[m]);
      }
      out << " est duplique en ";
      for (int m = 0; m < 4; ++m) {
        if (m) out << " - ";
        Name(out, copyOf(members[m]));
      }
      out << KyrOrxEndl;
    }
  }
  // Marking needs the copies, and it has to precede Completed at the end of the run, which may be
  // asked to freeze the result: MarkEdges rejects frozen edges.
  MarkEdges();

  // 5. Journal.
  out << "5) Journal topologique :" << KyrOrxEndl;
  if (KyrOrxJournalList* journal = GetJournal()) {
    auto* list = new KyrOrxJournalList(GetSoftwareConfiguration());
    for (int i = 1; i <= contextsToMark_.Size(); ++i) {
      const int k = contextsToMark_[i];
      // Only the two faces of a marked context are reported, each as modified into its own copy; a
      // face without a copy is passed over. A face that belongs to two marked contexts is reported
      // once for each.
      for (KyrFace* face : {_ListOfFirstFaces[k], _ListOfSecondFaces[k]}) {
        KyrIOrxObject* copy = copyOf(face);
        if (!copy) continue;
        KyrListPtrKyrIOrxObject from;
        KyrListPtrKyrIOrxObject to;
        from.Append(face);
        to.Append(copy);
        list->ReportUnspecModify(from, to);
      }
    }
    list->Dump(out);
    journal->InsertJournal(list);
  } else {
    out << "        Pas de journal demande." << KyrOrxEndl;
  }
  if (checkMode_)
    out << "KyrTopEdgeSharpnessMarkerOrx Check with EvalGlobalSharpness before "
           "KyrBody->Completed(...) OK."
        << KyrOrxEndl;
  KyrExtTopOperator* ext = GetTopExtensible(false);
  // The result is frozen only when an extensible operator exists and its freeze mode is on;
  // without one the flag is 0.
  const unsigned char freeze = ext && ext->GetFreezeMode() == KyrBodyFreezeMode_On ? 1 : 0;
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result))
    vq->Completed(freeze, "KyrTopEdgeSharpnessMarkerOrx", &data);
  return 1;
}

void KyrTopEdgeSharpnessMarkerOrx::BuildSharpnessContexts() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // With no requests the context lists stay empty, the check finds 0 equal to 0, and the run still
  // delivers a duplicated body, with nothing marked.
  if (_ListOfSmoothEdgesToMark.Size() == 0 && _ListOfSharpEdgesToMark.Size() == 0) {
    out << "1) Pas d'edges specifies : aucune edge ne sera marquee." << KyrOrxEndl;
    return;
  }
  out << "1) Les " << _ListOfSmoothEdgesToMark.Size()
      << " edges suivantes ont ete specifiees a marquer Smooth : ";
  for (KyrEdge* edge : _ListOfSmoothEdgesToMark) {
    Name(out, edge);
    out << " ";
  }
  out << KyrOrxEndl << "   Les " << _ListOfSharpSharpnesses.Size()
      << " edges suivantes ont ete specifiees a marquer Sharp : ";
  for (int i = 1; i <= _ListOfSharpEdgesToMark.Size(); ++i) {
    Name(out, _ListOfSharpEdgesToMark[i]);
    const KyrTopSharpness* s = _ListOfSharpSharpnesses[i];
    const short convexity = s ? s->convexity : 0;
    out << (convexity == 1 ? "(convex)" : convexity == -1 ? "(concave)" : "(UnknownConvexity)")
        << " ";
  }
  out << KyrOrxEndl << "   Les contextes de vivicite correspondants vont etre marques."
      << KyrOrxEndl;
  bool failed = false;
  // Smooth edges first, then sharp ones: Requested depends on this order to find the request of a
  // context from its number.
  for (const KyrListPtrKyrEdge* list : {&_ListOfSmoothEdgesToMark, &_ListOfSharpEdgesToMark}) {
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrFace first;
    KyrListPtrKyrFace second;
    KyrListPtrKyrShell shells;
    KyrTopGetSharpnessContextsForEdgesInList(body_, *list, edges, first, second, shells);
    for (KyrEdge* edge : *list) {
      // The contexts found need not follow the order of the request list, so each edge is looked
      // up by value. Locate answers one position, so a requested edge contributes one context even
      // if several were found for it.
      const int at = edges.Locate(edge);
      if (at == 0) {
        out << "KyrTopEdgeSharpnessMarkerOrx::BuildSharpnessContexts()  * * * ERROR * * * : no "
               "vivicity context was found for ";
        Name(out, edge);
        out << "." << KyrOrxEndl;
        // A missing context leaves the member lists shorter than the requests, which would shift
        // every later number; the error after both lists are done keeps such lists from being
        // used, yet lets every missing edge be named first.
        failed = true;
        continue;
      }
      _ListOfEdges.Append(edge);
      _ListOfFirstFaces.Append(first[at]);
      _ListOfSecondFaces.Append(second[at]);
      _ListOfShells.Append(shells[at]);
    }
  }
  if (failed) KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
}

void KyrTopEdgeSharpnessMarkerOrx::CheckSharpnessContexts() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "2) Verification des continuites a declarer :" << KyrOrxEndl;
  const int n = _ListOfEdges.Size();
  // The four lists are parallel, with entry k of each describing the same context, and their
  // common length must equal the number of requests. For 2 smooth and 3 sharp edges each must hold
  // 5 entries, otherwise Requested would pair a context with the wrong sharpness.
  if (_ListOfFirstFaces.Size() != n || _ListOfSecondFaces.Size() != n ||
      _ListOfShells.Size() != n ||
      n != _ListOfSmoothEdgesToMark.Size() + _ListOfSharpSharpnesses.Size()) {
    out << "KyrTopEdgeSharpnessMarkerOrx::CheckSharpnessContexts()  * * * ERROR * * * : The "
           "vivicity contexts are not coherent :"
        << KyrOrxEndl;
    out << "          _ListOfSmoothEdgesToMark.Size() = " << _ListOfSmoothEdgesToMark.Size()
        << KyrOrxEndl << "          _ListOfSharpEdgesToMark.Size() = "
        << _ListOfSharpEdgesToMark.Size() << KyrOrxEndl
        << "          _ListOfSharpSharpnesses.Size() = " << _ListOfSharpSharpnesses.Size()
        << KyrOrxEndl << "          _ListOfEdges.Size() = " << n << KyrOrxEndl
        << "          _ListOfFirstFaces.Size() = " << _ListOfFirstFaces.Size() << KyrOrxEndl
        << "          _ListOfSecondFaces.Size() = " << _ListOfSecondFaces.Size() << KyrOrxEndl
        << "          _ListOfShells.Size() = " << _ListOfShells.Size() << KyrOrxEndl;
    KyrVqThrowModelError(KyrVqModelErrorAssertion);
  }
  for (int k = 1; k <= n; ++k) {
    KyrEdge* edge = _ListOfEdges[k];
    // An incomplete context is left out of the marking without a trace line; the others keep their
    // numbers.
    if (!edge || !_ListOfFirstFaces[k] || !_ListOfSecondFaces[k] || !_ListOfShells[k]) continue;
    const KyrTopSharpness requested = Requested(k);
    out << "        " << k << ") ";
    Name(out, edge);
    out << " - ";
    Name(out, _ListOfFirstFaces[k]);
    out << " - ";
    Name(out, _ListOfSecondFaces[k]);
    out << " - ";
    Name(out, _ListOfShells[k]);
    out << " asked to be marked as ";
    Sharpness(out, requested);
    // In check mode the request is compared with what the geometry gives at tolerance_, and a
    // difference in either field drops the edge: a request for convexity 1 on an edge evaluated as
    // -1 is not marked. Outside check mode the request is accepted without evaluation.
    if (checkMode_) {
      KyrTopSharpness evaluated;
      unsigned char isStatic = 0;
      Vq(edge)->EvalGlobalSharpness(tolerance_, _ListOfFirstFaces[k], _ListOfSecondFaces[k],
                                    evaluated, nullptr, _ListOfShells[k], &isStatic, 1);
      out << " (";
      Sharpness(out, evaluated);
      out << ")";
      if (evaluated.sharpness != requested.sharpness ||
          evaluated.convexity != requested.convexity) {
        out << KyrOrxEndl
            << "                        * * * WARNING : Not coherent with EvalGlobalSharpness -> "
               "this edge will NOT be marked * * *"
            << KyrOrxEndl;
        continue;
      }
    }
    out << KyrOrxEndl;
    Vq(edge)->Touch(body_);
    // The context's number is stored, not the edge, so that faces, shell and request can all be
    // reached from it. If context 3 of 5 was dropped, the list holds 1, 2, 4, 5.
    contextsToMark_.Append(k);
  }
  if (contextsToMark_.Size() > 0)
    out << contextsToMark_.Size() << " edges doivent etre marquees." << KyrOrxEndl;
  else
    out << "        Aucune edge n'est a marquer." << KyrOrxEndl;
}

void KyrTopEdgeSharpnessMarkerOrx::MarkEdges() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "4) Marquage des edges dupliquees :" << KyrOrxEndl;
  if (contextsToMark_.Size() == 0) {
    out << "        Aucune edge n'est marquee." << KyrOrxEndl;
    return;
  }
  for (int i = 1; i <= contextsToMark_.Size(); ++i) {
    const int k = contextsToMark_[i];
    // The declaration goes on the copies in the result body, so all four members of the context
    // are translated through the duplicator. A member without a copy, or with one of another type,
    // becomes null through the cast.
    auto* edge = dynamic_cast<KyrEdge*>(duplicator_->GetDuplicatedCell(_ListOfEdges[k]));
    auto* face1 = dynamic_cast<KyrFace*>(duplicator_->GetDuplicatedCell(_ListOfFirstFaces[k]));
    auto* face2 = dynamic_cast<KyrFace*>(duplicator_->GetDuplicatedCell(_ListOfSecondFaces[k]));
    auto* shell = dynamic_cast<KyrShell*>(duplicator_->GetDuplicatedDomain(_ListOfShells[k]));
    KyrVqEdge* vqEdge = Vq(edge);
    // A context that cannot be marked is reported and passed over, and the remaining ones are
    // still treated. A frozen edge is refused in the same way as a missing one.
    if (!vqEdge || vqEdge->IsFrozen() || !face1 || !face2 || !shell) {
      out << "KyrTopEdgeSharpnessMarkerOrx::MarkEdges()  * * * ERROR * * * : No vivicity context "
             "could be found in the result body for ";
      Name(out, _ListOfEdges[k]);
      out << "." << KyrOrxEndl;
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    out << "        Marquage du contexte " << k << ") ";
    Name(out, edge);
    out << " - ";
    Name(out, face1);
    out << " - ";
    Name(out, face2);
    out << " - ";
    Name(out, shell);
    out << " : ";
    const KyrTopSharpness requested = Requested(k);
    // The declaration is stored with kKyrSharpnessHalfDegree; tolerance_ is what
    // CheckSharpnessContexts evaluates with.
    vqEdge->SetSharpness(face1, face2, requested.sharpness, requested.convexity, shell,
                         kKyrSharpnessHalfDegree);
    KyrTopSharpness stored;
    unsigned char isStatic = 0;
    // Reads the sharpness back from the marked copy, so the trace shows what the edge now answers
    // together with its static flag. The value is only printed and not compared with the request.
    vqEdge->EvalGlobalSharpness(face1, face2, stored, nullptr, shell, &isStatic);
    std::ostringstream text;
    DumpSharpnessData(&text, stored.sharpness, stored.convexity, &isStatic, 0);
    out << text.str() << KyrOrxEndl;
  }
}
