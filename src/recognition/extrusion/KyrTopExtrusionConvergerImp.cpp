/*
 * Gathers extrusion primitives from one of four sources, turns them into a coloured result body,
 * and can afterwards pair the caller's primitives with the gathered ones. The setters only store
 * values and raise a flag; the run checks that flag, picks the source from the reference or the
 * run type, and fills the current list. BuildCurrent moves that list to the built primitives,
 * which the destructor deletes and the validation reads, so validation belongs after the run. All
 * bodies, those of the validation included, are made by CreateBodyFromListPrimStd, which also
 * keeps the journal and empties the current list.
 */
#include "KyrTopExtrusionConvergerImp.h"

#include <cstring>
#include <memory>
#include <string>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrDRepNavigator.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtrusionPrimitiveStr.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopExtrusionGlobalRecognition.h"
#include "KyrTopExtrusionRecognitionShared.h"
#include "KyrTopExtrusionResultBody.h"
#include "KyrTopOperator.h"
#include "KyrTopRecObj.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqSwitch.h"
#include "KyrVqTools.h"
#include "KyrVq_NOrx.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrFeatureNavigatorInterfaces.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrLiveBody.h"

const KyrString KyrTopExtrusionConvergerImp::_OperatorId("TopExtrusionConverger");

KYR_DEFINE_POOL(KyrTopExtrusionConvergerImp, kyrorxPoolTEMP, 1)

using KyrTopExtrusionRecognitionShared::DumpPartAndShell;
using KyrTopExtrusionRecognitionShared::kRule;
using KyrTopExtrusionRecognitionShared::SwitchIs;
using KyrTopExtrusionRecognitionShared::TraceBanner;
using KyrTopExtrusionRecognitionShared::WriteShellFields;

namespace {
// Indices start at 1. The cast is unchecked, so pass only lists of primitives, not the record
// lists, which have the same collection type.
KyrGMLiveExtrusionPrimitive* PrimitiveAt(const KyrRawCollPV& list, int i) {
  return static_cast<KyrGMLiveExtrusionPrimitive*>(list[i]);
}
}  // namespace

KyrTopExtrusionConvergerImp::KyrTopExtrusionConvergerImp(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body)
    : body_(body), factory_(factory) {
  // A null argument is reported, but construction goes on with what there is; later steps test
  // body and factory again.
  if (!factory || !data || !body) KyrOrxnull(__FILE__, __LINE__);
  if (body && !KyrOrxTopologyImpl::IsOrxExact(body))
    KyrTopRecObj::Raise("TopOpIntNotImplemented", 14);
  // The destructor deletes data_, so it must be this object's own copy. The replay loader passes
  // data from a local object that is gone before the operator can run.
  data_ = data ? new KyrTopData(*data) : new KyrTopData();
  configuration_ = data_->GetSoftwareConfiguration();
  if (SwitchIs("KyrExtrConverger_DbgMode", "Yes")) debug_ = 1;
  if (SwitchIs("KyrExtrConverger", "1")) referenceMode_ = 1;
  if (SwitchIs("KyrExtrConverger", "0")) referenceMode_ = 0;
  (void)KyrVqSwitch::DebugText("KyrOrxReplay");
  if (debug_) {
    TraceBanner("TopExtrusionConverger", body);
  }
}

// Input and built primitives are owned separately. For an input list A, B, A, Locate gives 1 for
// the third entry, which differs from 3, so A is deleted only at its first place. The navigator
// goes before the journal it refers to.
KyrTopExtrusionConvergerImp::~KyrTopExtrusionConvergerImp() {
  delete recognition_;
  delete navigator_;
  delete navigatorJournal_;
  // A primitive given twice is listed twice and deleted once.
  for (int i = 1; i <= inputPrimitives_.Size(); ++i)
    if (inputPrimitives_.Locate(inputPrimitives_[i]) == i) delete PrimitiveAt(inputPrimitives_, i);
  // There is no duplicate test here, so a pointer must enter this list once only and must not also
  // be in the input list.
  for (int i = 1; i <= builtPrimitives_.Size(); ++i) delete PrimitiveAt(builtPrimitives_, i);
  for (int i = 1; i <= records_.Size(); ++i)
    delete static_cast<KyrExtrusionPrimitiveStr*>(records_[i]);
  delete data_;
  delete localJournal_;
}

// --- Options ---------------------------------------------------------------------------------

void KyrTopExtrusionConvergerImp::SetShell(KyrShell* shell) {
  // A second shell sets the flag yet replaces the first; null sets the flag and leaves the shell
  // already there.
  if (!shell || shell_) invalidOption_ = 1;
  if (shell) shell_ = shell;
}
void KyrTopExtrusionConvergerImp::SetAppli(int application) {
  // The value is stored even when it is out of range, here and in the setters below, so the dump
  // and the record show what the caller gave.
  application_ = application;
  if (application < 1 || application > 4) invalidOption_ = 1;
}
void KyrTopExtrusionConvergerImp::SetRefType(int type) {
  refType_ = type;
  if (type < 1 || type > 4) invalidOption_ = 1;
}
void KyrTopExtrusionConvergerImp::SetRunType(int type) {
  runType_ = type;
  if (type < 1 || type > 4) invalidOption_ = 1;
}
void KyrTopExtrusionConvergerImp::SetPrimShape(int shape) {
  primShape_ = shape;
  if (shape < 1 || shape > 3) invalidOption_ = 1;
}
void KyrTopExtrusionConvergerImp::AddRefFeature(int type) {
  if (type < 1 || type > 7) invalidOption_ = 1;
  refFeatures_.Append(type);
}
void KyrTopExtrusionConvergerImp::AddExtrusion(KyrGMLiveExtrusionPrimitive* primitive) {
  // The search must come before the append, or each primitive would find itself and count as a
  // duplicate. A null primitive is listed too, which is why later loops over the list test for
  // null.
  if (!primitive || inputPrimitives_.Locate(primitive) != 0) invalidOption_ = 1;
  // Listed as often as given (the recorded input shows the caller's list); owned once.
  inputPrimitives_.Append(primitive);
}

// --- The run ---------------------------------------------------------------------------------

int KyrTopExtrusionConvergerImp::RunOperator() {
  // An operator runs once. The flag is set before the work starts, so a run that ends in an
  // exception also counts, and a second call only reports and returns 0.
  if (runDone_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  runDone_ = 1;
  RunConverge_c();
  if (debug_)
    KyrOrxOutput::GetOut() << "\n\n\nTopExtrusionConverger Fin du Run"
                           << "\n"
                           << kRule << "\n"
                           << kRule;
  return 0;
}

int KyrTopExtrusionConvergerImp::RunConverge_c() {
  // The mode decides which option counts: refType_ in reference mode, runType_ otherwise.
  return referenceMode_ ? RunConverge_BuildRef() : RunConverge_NewSpecs();
}

void KyrTopExtrusionConvergerImp::OptionInitialization() {
  // The setters do not throw; their errors surface here, before any source is read. Both modes
  // pass through this step.
  if (invalidOption_) KyrTopRecObj::ThrowInvalidInput();
  DebugInit();
}

void KyrTopExtrusionConvergerImp::DebugInit() {
  if (!debug_ || !debugSave_) return;
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TopRec", "", 0)) dump->Save(body_, nullptr, "", 1);
}

int KyrTopExtrusionConvergerImp::RunConverge_BuildRef() {
  OptionInitialization();
  return CreateBodyOfSource(refType_);
}

int KyrTopExtrusionConvergerImp::RunConverge_NewSpecs() {
  OptionInitialization();
  // The switch replaces the run type for this run only and leaves runType_ as it was set. An empty
  // text counts as no switch. The option check has already been made, so a forced source does not
  // rescue an invalid option.
  int type = runType_;
  if (const char* forced = KyrVqSwitch::DebugText("KyrExtrConverger_ForceRun"); forced && *forced) {
    if (std::strcmp(forced, "ExtrReco") == 0)
      type = 2;
    else if (std::strcmp(forced, "LiveBody") == 0)
      type = 3;
    else if (std::strcmp(forced, "BRepDRep") == 0)
      type = 4;
    else
      KyrTopRecObj::ThrowInvalidInput();
  }
  return CreateBodyOfSource(type);
}

int KyrTopExtrusionConvergerImp::CreateBodyOfSource(int source) {
  switch (source) {
    case 1:
      return CreateBodyFromInputLEP();
    case 2:
      return CreateBodyFromTopRecog();
    case 3:
      return CreateBodyFromLiveBody();
    case 4:
      return CreateBodyFromBRepDRep();
    // A type that was never set is still 0 and raises no flag, so it ends here: nothing is built
    // and no result is set.
    default:
      return 0;
  }
}

void KyrTopExtrusionConvergerImp::BuildCurrent(const char* referenceName, const char* resultName) {
  // The pointers must join the built list first, because CreateBodyFromListPrimStd empties
  // currentPrimitives_ before it returns and they would otherwise be lost to the destructor and
  // the validation.
  for (int i = 1; i <= currentPrimitives_.Size(); ++i)
    builtPrimitives_.Append(currentPrimitives_[i]);
  CreateBodyFromListPrimStd(currentPrimitives_, referenceMode_ ? referenceName : resultName);
}

// This source leaves builtPrimitives_ empty: adding the input primitives there would have the
// destructor delete them twice. A validation after such a run therefore finds no results, and
// three distinct input primitives come out as three unpaired references.
int KyrTopExtrusionConvergerImp::CreateBodyFromInputLEP() {
  if (!shell_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The input primitives stay owned by the input list: they are shown, not moved.
  CreateBodyFromListPrimStd(inputPrimitives_, "Ref_InputLEP");
  return 0;
}

int KyrTopExtrusionConvergerImp::CreateBodyFromTopRecog() {
  // The current list must start empty, since BuildCurrent hands all of it to the built primitives
  // and older entries would be owned twice.
  if (!shell_ || currentPrimitives_.Size() != 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrTopExtrudeRecogImp* imp =
      KyrTopExtrusionGlobalRecognition::Renew(recognition_, factory_, data_, body_, shell_);
  if (!imp) return 0;
  imp->SetConverger(1);
  const int result = recognition_->Run();
  for (int i = 1; i <= recognition_->GetNbExtrusions(); ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    recognition_->GetExtrusion(i, primitive);
    if (!primitive) {
      KyrOrxnull(__FILE__, __LINE__);
      // A missing primitive ends the gathering, but those already collected are still built into a
      // body.
      break;
    }
    currentPrimitives_.Append(primitive);
  }
  // The primitives are used below and live on in the built list, so they must not depend on the
  // recognition object. The pointer is cleared because the destructor deletes it as well.
  delete recognition_;
  recognition_ = nullptr;
  BuildCurrent("Ref_TopRecog", "Res_TopRecog");
  return result;
}

bool KyrTopExtrusionConvergerImp::RenewNavigator(KyrListPtrKyrCellManifoldGroupNavigator& groups) {
  KyrLiveBody* liveBody = body_ ? KyrLiveBody::GetLiveBody(body_) : nullptr;
  if (currentPrimitives_.Size() != 0 || !body_ || !liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  delete navigator_;
  delete navigatorJournal_;
  navigatorJournal_ = new KyrOrxJournalList(configuration_);
  // The topological data is a temporary, but the journal it points to is a member and outlasts
  // this statement.
  navigator_ = new KyrDRepNavigator(KyrTopData(configuration_, navigatorJournal_), liveBody);
  // A failure here is not an error for the caller: the groups are emptied and true is returned, so
  // the run goes on to an empty result body.
  if (KyrFailed(navigator_->GetGroupNavigators(groups))) groups.RemoveAll();
  return true;
}

int KyrTopExtrusionConvergerImp::CreateBodyFromLiveBody() {
  KyrListPtrKyrCellManifoldGroupNavigator groups;
  if (!RenewNavigator(groups)) return 0;
  for (KyrCellManifoldGroupNavigator* group : groups) {
    if (!group) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrCellManifoldExtrusionNavigatorInterface* extrusion = group->GetAsExtrusionNavigator();
    // Groups that are not extrusions are passed over without a report; only a null group stops the
    // run.
    if (!extrusion) continue;
    KyrMathVector direction;
    extrusion->GetExtrusionDirection(direction);
    int type = 0;
    // A hole gets type 2 without being asked for its type. For the others the type stays 0 unless
    // the navigator fills it in. With colour code 0 this type decides the colour of the faces.
    if (extrusion->GetAsHoleNavigator())
      type = 2;
    else
      extrusion->GetExtrusionType(type);
    KyrListPtrKyrCellManifold manifolds;
    extrusion->GetExtrusionFaces(manifolds);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(manifolds, faces);
    auto* primitive = new KyrGMLiveExtrusionPrimitive(direction, faces);
    primitive->SetPrimitiveExtrude(faces);
    primitive->SetExtrusionType(type);
    currentPrimitives_.Append(primitive);
  }
  BuildCurrent("Ref_LiveBody", "Res_LiveBody");
  return 0;
}

int KyrTopExtrusionConvergerImp::CreateBodyFromBRepDRep() {
  KyrListPtrKyrCellManifoldGroupNavigator groups;
  if (!RenewNavigator(groups)) return 0;
  for (KyrCellManifoldGroupNavigator* group : groups) {
    if (!group) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    // The faces of each extrusion group's cells are read; no primitive is made of them.
    if (group->GetAsExtrusionNavigator()) {
      KyrListPtrKyrCell cells;
      group->GetCells(cells);
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(cells, faces);
    }
  }
  CreateBodyFromListPrimStd(currentPrimitives_, referenceMode_ ? "Ref_BRepDRep" : "Res_BRepDRep");
  return 0;
}

// --- Bodies of primitives --------------------------------------------------------------------

void KyrTopExtrusionConvergerImp::ColourFor(int code, int type, int index, int& red, int& green,
                                            int& blue) {
  auto set = [&](int r, int g, int b) {
    red = r;
    green = g;
    blue = b;
  };
  // Code 0 and codes from 11 up colour by extrusion type; codes between them without a case below,
  // such as 5, get the dark default.
  if (code == 0 || code >= 11) return KyrExtrusionTypeColour(type, red, green, blue);
  switch (code) {
    case 1:
      return set(10, 10, 15);
    case 2:
      return set(5, 15, 5);
    case 3:
      return set(15, 5, 5);
    case 4:
      return set(15, 8, 0);
    case 6:
      return set(10, 13, 13);
    case 10:
      // Faces alternate by position: faces 1 and 3 get (0, 10, 15), faces 2 and 4 get (15, 15, 0).
      return index % 2 == 1 ? set(0, 10, 15) : set(15, 15, 0);
    default:
      return set(1, 1, 1);
  }
}

void KyrTopExtrusionConvergerImp::CreateBodyFromListPrimStd(const KyrRawCollPV& primitives,
                                                            const char* name, int code) {
  if (!factory_ || !body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (primitives.Size() == 0) {
    // No primitive: an empty body of that name is the result.
    if (KyrBody* empty = factory_->CreateBody(1, name)) SetResult(empty);
    // The parameter may be currentPrimitives_ itself, as when BuildCurrent calls, so the list may
    // be emptied only once primitives is no longer needed. The same holds at the other exits.
    currentPrimitives_ = KyrRawCollPV();
    return;
  }
  KyrPersistentUtilities utilities(factory_, configuration_);
  KyrBody* result = nullptr;
  for (int i = 1; i <= primitives.Size(); ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = PrimitiveAt(primitives, i);
    if (!primitive) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListPtrKyrFace faces;
    primitive->GetPrimitiveExtrude(faces);
    KyrListPtrKyrCell cells;
    for (int f = 1; f <= faces.Size(); ++f) {
      // A null face is skipped but keeps its index, so the alternating colours follow the position
      // in the list.
      if (!faces[f]) continue;
      cells.Append(faces[f]);
      int red = 0, green = 0, blue = 0;
      ColourFor(code, primitive->GetExtrusionType(), f, red, green, blue);
      if (KyrOrxObject* impl = faces[f]->GetImpl()) impl->PutColor(red, green, blue);
    }
    // Decoration faces join the cells after the loop, so they do not get the colour chosen above.
    KyrAppendExtrusionDecorationFaces(*primitive, cells);
    // The result starts as null and is carried from call to call, so all primitives end up in one
    // body. If it is still null after the loop, no result is set.
    KyrAddExtrusionCellsBody(utilities, factory_, cells, result);
  }
  if (!result) {
    currentPrimitives_ = KyrRawCollPV();
    return;
  }
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result))
    vq->SetName(new KyrUnicodeString(name));
  // The journal belongs to the body being made now, and each call replaces the one before. It
  // stays a member because the topological data set at the end refers to it.
  delete localJournal_;
  localJournal_ = new KyrOrxJournalList(configuration_);
  // A new edge comes from the faces of the part body that it bounds.
  const bool journalled =
      KyrTryFillExtrusionResultJournal(configuration_, body_, result, *localJournal_);
  currentPrimitives_ = KyrRawCollPV();
  // The journal could not be filled: no result is set.
  if (!journalled) return;
  SetResult(result);
  SetTopData(KyrTopData(configuration_, localJournal_));
}

void KyrTopExtrusionConvergerImp::CreateBodyFromListPrimStr(const KyrRawCollPV& records,
                                                            const char* name, int code) {
  // An empty list is reported but still leads to an empty body. A null record is reported and
  // skipped, while a record without a primitive is skipped silently.
  if (records.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  KyrRawCollPV primitives;
  for (int i = 1; i <= records.Size(); ++i) {
    auto* record = static_cast<KyrExtrusionPrimitiveStr*>(records[i]);
    KyrGMLiveExtrusionPrimitive* primitive = record ? record->GetPrimitive() : nullptr;
    if (!record) KyrOrxnull(__FILE__, __LINE__);
    if (primitive) primitives.Append(primitive);
  }
  CreateBodyFromListPrimStd(primitives, name, code);
}

KyrExtrusionPrimitiveStr* KyrTopExtrusionConvergerImp::CreateStrPrim(
    KyrGMLiveExtrusionPrimitive* primitive) {
  auto* record = new KyrExtrusionPrimitiveStr;
  record->SetPrimitive(primitive);
  // The record is owned by this list until the destructor runs. The lists of the validation only
  // borrow it, so they can drop or clear their entries freely.
  records_.Append(record);
  return record;
}

// --- Output validation -----------------------------------------------------------------------

bool KyrTopExtrusionConvergerImp::ValidateTopOutput() {
  // The names are cleared before the type test, so a refused validation leaves none from an
  // earlier one.
  categoryNames_.RemoveAll();
  if (refType_ != 1) return false;
  KyrRawCollPV reference, result;
  for (int i = 1; i <= inputPrimitives_.Size(); ++i)
    reference.Append(CreateStrPrim(PrimitiveAt(inputPrimitives_, i)));
  for (int i = 1; i <= builtPrimitives_.Size(); ++i)
    result.Append(CreateStrPrim(PrimitiveAt(builtPrimitives_, i)));

  KyrRawCollPV pairs, pairsThroughParts, referenceWithParts, resultWithParts, referenceDivergences,
      resultDivergences;
  // Each result is compared with the references still in the list until it is settled. A slot set
  // to null means that its record has been used up, which keeps it out of the unpaired lists
  // later.
  for (int r = 1; r <= result.Size(); ++r) {
    bool settled = false;
    for (int f = 1; f <= reference.Size() && !settled; ++f) {
      auto* res = static_cast<KyrExtrusionPrimitiveStr*>(result[r]);
      auto* ref = static_cast<KyrExtrusionPrimitiveStr*>(reference[f]);
      if (!res) {
        settled = true;
        break;
      }
      if (!ref) continue;
      switch (res->CompareTo(ref)) {
        case KyrExtrusionPrimitiveStr::CompSame:
          // One record stands for the pair, so the matching reference is not listed as well.
          pairs.Append(res);
          result[r] = nullptr;
          reference[f] = nullptr;
          settled = true;
          break;
        case KyrExtrusionPrimitiveStr::CompIncluded:
          // The reference keeps its slot so that further results can join it. If A and B both lie
          // within R, both are added to R and leave the result list; whether R counts as paired is
          // decided in settleParts.
          ref->AddSousEns(res);
          if (referenceWithParts.Locate(ref) == 0) referenceWithParts.Append(ref);
          result[r] = nullptr;
          settled = true;
          break;
        case KyrExtrusionPrimitiveStr::CompIncluding:
          // Here the result takes in the reference and is not settled, so the loop goes on to look
          // for more references within it.
          res->AddSousEns(ref);
          if (resultWithParts.Locate(res) == 0) resultWithParts.Append(res);
          reference[f] = nullptr;
          break;
        case KyrExtrusionPrimitiveStr::CompDifferent:
          break;
        // Any other answer of the comparison counts as a divergence: both records leave the
        // pairing, each into its own list.
        default:
          referenceDivergences.Append(ref);
          resultDivergences.Append(res);
          result[r] = nullptr;
          reference[f] = nullptr;
          settled = true;
          break;
      }
    }
  }
  // A primitive whose sub-parts cover it exactly is paired through them.
  auto settleParts = [&](KyrRawCollPV& withParts, KyrRawCollPV& list) -> bool {
    for (int i = 1; i <= withParts.Size(); ++i) {
      auto* record = static_cast<KyrExtrusionPrimitiveStr*>(withParts[i]);
      if (!record) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      const int at = list.Locate(record);
      // A position of 0 means that the record was used up by a later match after it had gained
      // parts, so it must not be listed again. One whose parts do not cover it keeps its slot and
      // ends as unpaired.
      if (record->GetResEns() == 0 && at != 0) {
        list[at] = nullptr;
        pairsThroughParts.Append(record);
      }
    }
    return true;
  };
  if (!settleParts(resultWithParts, result) || !settleParts(referenceWithParts, reference))
    return false;
  // What still has a slot found no partner. Take references R1, R2, R3 and results A, B, C, where
  // A equals R1 while B and C together cover R2: pairs holds A, pairsThroughParts holds R2, and R3
  // is left here as an unpaired reference.
  KyrRawCollPV unpairedResults, unpairedReferences;
  for (int i = 1; i <= result.Size(); ++i)
    if (result[i]) unpairedResults.Append(result[i]);
  for (int i = 1; i <= reference.Size(); ++i)
    if (reference[i]) unpairedReferences.Append(reference[i]);

  const struct {
    const char* name;
    KyrRawCollPV* list;
    int code;
  } categories[] = {
      {"Prims Ref & Res appariees", &pairs, 1},
      {"Prims Ref & Res appariees en sous-parties", &pairsThroughParts, 6},
      {"Prims Res non appariees", &unpairedResults, 2},
      {"Prims Ref non appariees", &unpairedReferences, 3},
      {"Prims Ref avec divergences", &referenceDivergences, 10},
      {"Prims Res avec divergences", &resultDivergences, 10},
  };
  for (const auto& category : categories) {
    // Empty categories get neither a name nor a body. In the example above three remain, with
    // codes 1, 6 and 3, in the order of the table.
    if (category.list->Size() == 0) continue;
    categoryNames_.Append(KyrString(category.name));
    CreateBodyFromListPrimStr(*category.list, category.name, category.code);
    *category.list = KyrRawCollPV();
  }
  // True says that the pairing was carried out, not that both sets agree; differences show only in
  // the categories.
  return true;
}

// --- Record, declaration and dump ------------------------------------------------------------

void KyrTopExtrusionConvergerImp::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopOperator* op = GetTopOperator())
    op->AddInputBody(body_, KyrTopCheckJournalType_NoCopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopExtrusionConvergerImp::WriteInput(KyrOrxStream& stream) {
  // The loader reads these fields by position, so their order and the version number must change
  // on both sides together. Counts and options are written as short, which limits a list to 32767
  // entries.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  WriteShellFields(stream, shell_);
  stream.WriteShort(static_cast<short>(application_), "AppName");
  stream.WriteShort(static_cast<short>(refType_), "RefType");
  stream.WriteShort(static_cast<short>(runType_), "RunType");
  stream.WriteShort(static_cast<short>(refFeatures_.Size()), "NbFeatTypes");
  for (int i = 1; i <= refFeatures_.Size(); ++i)
    stream.WriteShort(static_cast<short>(refFeatures_[i]), "FeatType");
  stream.WriteShort(static_cast<short>(primShape_), "PshType");
  stream.WriteShort(static_cast<short>(inputPrimitives_.Size()), "NbP");
  for (int i = 1; i <= inputPrimitives_.Size(); ++i) {
    // The record is a local wrapper for writing; the primitive stays owned by the input list.
    KyrExtrusionPrimitiveStr record;
    record.SetPrimitive(PrimitiveAt(inputPrimitives_, i));
    record.Stream(stream);
  }
  stream.CloseWriteStreamHeader();
}

void KyrTopExtrusionConvergerImp::Dump(KyrOrxOutput& out) {
  // A missing body is reported, and the dump still goes on.
  if (!body_) KyrOrxnull(__FILE__, __LINE__);
  out << "Operator KyrTopExtrusionConverger\n";
  KyrExtTopOperator::Dump(out);
  DumpPartAndShell(out, body_, shell_);
  out << "- AppName : " << application_ << "\n";
  out << "- RefType : " << refType_ << "\n";
  out << "- RunType : " << runType_ << "\n";
  out << "- NbFeatTypes : " << refFeatures_.Size() << "\n";
  for (int i = 1; i <= refFeatures_.Size(); ++i)
    out << "-     _LFtrTyp[" << i << "]= " << refFeatures_[i] << "\n";
  out << "- PshType : " << primShape_ << "\n";
  // Only the number of primitives is printed; their content goes into the record written by
  // WriteInput.
  out << "- NbPrims : " << inputPrimitives_.Size() << "\n";
}
