// The run of the compatible fusion: groups, pairwise fusion, regrouping of the bodies put aside,
// domain rebuild, the manifold or non-manifold hand-over of the results with their journals,
// and the orientation stabilisation.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopCompatible.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalTools.h"
#include "KyrTopManifolder.h"
#include "KyrTopOpErrorConverter.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"
#include "KyrtfoProgressBarManager.h"

namespace {

// Fuses the input bodies with one boolean operator and files the resulting bodies with their
// journals. The first fusion writes to J0; bodies it puts aside may be fused again, each round in
// a group with its own journal. New results get their domains rebuilt and go to AddResults, either
// split by the manifolder or as one result per group. The level L selects among the journal
// treatments. Failures take two routes, the failed flag and a caught KyrError, and both reach the
// clean-up at the end, which relies on pointers being cleared when ownership moves.
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr const char* kSameBodies = "TopObInBoolFullResult_ERR_4524";

// The threshold of a behaviour with a boolean override: the override when set, else `unset`.
int Threshold(const char* name, int unset) {
  // The value -2 means that no override is set; any other value, 0 included, replaces the default
  // threshold.
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : unset;
}

// Three behaviours have no level constant of their own: they come with the level of the
// multi-body fusion itself.
int EmptyInputsLevel() {
  return Threshold("CompatibleMultiBody_EmptyInputs",
                   KyrOrxVersionLevel_CompatibleMultiBody_EmptyInputs);
}
int SuppressModeLevel() {
  return Threshold("CompatibleMultiBody_SuppressMode", KyrOrxVersionLevel_Compatible_Lucarne);
}
int ImprintPrereqLevel() {
  return Threshold("Compatible_Journal_ImprintPrereq", KyrOrxVersionLevel_Compatible_Lucarne);
}
int JournalUnCheckLevel() {
  return Threshold("Compatible_JournalUnCheck", KyrOrxVersionLevel_Compatible_Lucarne);
}

// The variable only has to exist: an empty value or "0" also switches the behaviour on.
bool IsOn(const char* name) { return KyrGetEnv(name) != nullptr; }

bool CheckInputOn() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([] { return IsOn("Use_Boolean_CheckInput"); });
  return on;
}

// Takes the body out of the container that holds its implementation; a null body, or one without
// implementation or container, is left alone.
void RemoveBody(KyrBody* body) {
  if (!body) return;
  KyrOrxObject* impl = body->GetImpl();
  if (!impl) return;
  if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
}

// A null body, or one without an implementation, counts as having no domain, so callers need no
// null test of their own.
bool HasDomain(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return vq && vq->GetNbDomains() > 0;
}

// Every non-null body of `bodies` as a copied input of `tools`.
void AddCopiedInputs(KyrTopJournalTools& tools, const KyrListPtrKyrBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i) {
    if (bodies[i]) tools.AddInputCopyBody(bodies[i]);
  }
}

// A group of the run: its bodies, its journal and its fused result.
struct Group {
  // The list belongs to the group and is deleted in the final clean-up of RunOperator.
  KyrListPtrKyrBody* bodies = nullptr;
  // Owned by the run until AddResults takes it; for the first group it is the same object as J0,
  // so it must be deleted through only one of the two pointers.
  KyrOrxJournalList* journal = nullptr;
  // May be one of the caller's input bodies rather than a new one, which the domain rebuild and
  // ProtectInputResults both take into account.
  KyrBody* result = nullptr;
};

}  // namespace

bool KyrTopCompatibleOrx::IsCheckInputOn() { return CheckInputOn(); }

// A result that is one of the caller's input bodies stays the caller's: the table must not
// remove it from the factory when nobody takes it.
void KyrTopCompatibleOrx::ProtectInputResults() {
  // Without a KyrExtTopCompatible extension there is no table to tell, and the call does nothing.
  auto* extension = dynamic_cast<KyrExtTopCompatible*>(GetExtensible());
  if (!extension || !_InputBodies) return;
  for (int i = 1; i <= _InputBodies->Size(); ++i) {
    if ((*_InputBodies)[i]) extension->KeepResult((*_InputBodies)[i]);
  }
}

int KyrTopCompatibleOrx::RunOperator() {
  if (_RunDone) return 1;
  // Set before any work, so the fusion is attempted once per operator and a later call returns at
  // once.
  _RunDone = 1;
  _ResultQueryCount = 1;
  KyrGeoFactory* factory = GetFactory();
  KyrGeoFactory* working = factory;  // the platform's factory is its own working factory
  // Leaves before anything is allocated, so this return needs no clean-up.
  if (!_InputBodies || _InputBodies->Size() == 0) {
    KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
    return 0;
  }
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int L = Level();
  const KyrListPtrKyrBody& inputs = *_InputBodies;

  KyrTopData td;
  // These variables live outside the try block because the catch and the clean-up after it must
  // still reach whatever had been created when an error came.
  KyrOrxJournalList* J0 = nullptr;
  KyrTopBooleanOperator* B = nullptr;
  KyrTopManifolder* manifolder = nullptr;
  KyrBody* R = nullptr;
  std::vector<Group> groups;
  bool failed = false;
  std::exception_ptr kept;

  // Records the failure without throwing: the following stages test the flag and are skipped, the
  // clean-up still runs, and RunOperator answers 0.
  auto fail = [&](int line) {
    KyrOrxnull("KyrTopCompatibleOrx", line);
    failed = true;
  };

  try {
    // Must come before the journal work, since several later branches read this mode to decide on
    // imprint edges and tracker journals.
    if (L >= Threshold("Compatible_Journal_Imprint", 32000)) SetImprintFollowUpMode(true);
    // Compares the first two entries only: {A, A, B} throws, while a list starting with two null
    // entries passes.
    if (inputs.Size() >= 2 && inputs[1] && inputs[2] == inputs[1]) {
      KYR_THROW(KyrTopOpInError(kSameBodies, kCatalog));
    }
    // Suppress mode can produce several groups, whereas the manifold path hands only the first
    // group's body to the manifolder, so the two are refused together.
    if (GetSuppressMode() != 0 && _NonManifoldAuthorized == 0) {
      KYR_THROW(KyrTopOpInError(kSameBodies, kCatalog));
    }
    for (int i = 1; i <= inputs.Size(); ++i) {
      if (KyrVqBody* vq = inputs[i] ? KyrOrxTopologyImpl::GetImplementVqBody(inputs[i]) : nullptr)
        vq->CompletedFreeze(this);
    }
    if (CheckInputOn()) CheckInputs();

    // Keeps the mode the caller asked for, because the cell tracker forces the member to 1 just
    // below. The later journal treatment depends on the caller's choice, not on the forced value.
    const int initialComplete = _CompleteJournalMode;
    const bool tracker = IsCellTrackerEnable();
    if (tracker) _CompleteJournalMode = 1;

    GetTopData(td);
    J0 = new KyrOrxJournalList(configuration);
    // The boolean works on this local data, so the fusion is recorded in J0 and can be completed
    // or corrected before the caller's results receive it.
    td.SetJournal(J0);
    B = KyrCreateTopBooleanOperator(working, &td, nullptr);
    if (!B) {
      fail(__LINE__);
    } else {
      // The boolean reports its progress inside this operator's.
      if (L >= KyrOrxVersionLevel_Boolean_ProgressBarCarrying)
        KyrtfoProgressBarManager::CreateAChildProgressBar(this, B, 0.0, 100.0);
      // With freezing off for this operator, the inner boolean is told not to freeze its result
      // either.
      if (L >= KyrOrxVersionLevel_BooleanFace_ThroughCompatible &&
          GetFreezeMode() == KyrBodyFreezeMode_Off)
        B->SetFreezeResultBody(0);

      // The first group.
      Group first;
      first.bodies = new KyrListPtrKyrBody;
      // Lower levels pass the whole list on, null entries included. Higher levels keep only bodies
      // with a domain: {A, null, E, B} with E empty gives {A, B}.
      if (L < EmptyInputsLevel()) {
        first.bodies->Append(inputs);
      } else {
        for (int i = 1; i <= inputs.Size(); ++i) {
          if (!inputs[i]) {
            KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
            continue;
          }
          if (HasDomain(inputs[i])) first.bodies->Append(inputs[i]);
        }
      }
      // When the filter has dropped everything, the first input is put back so that the fusion
      // still gets a list of one entry.
      if (first.bodies->Size() == 0) first.bodies->Append(inputs[1]);
      if (_CompleteJournalMode != 0 || L >= KyrOrxVersionLevel_Compatible_CompletionJournal)
        B->SetAllCellsExpected(1);
      if (_VolumeJournalMode) B->SetVolumeReporting(1);

      // Stored before the fusion, so that the clean-up finds and deletes the list if
      // CompatibleWithError throws. The journal is filled in afterwards; until then J0 alone holds
      // it.
      groups.push_back(first);
      R = CompatibleWithError(B, groups[0].bodies);
      // The group must list just the bodies that went into its result, because the imprint
      // treatment later declares these as the inputs of its journal.
      if (_SuppressedBodies) {
        for (int i = 1; i <= _SuppressedBodies->Size(); ++i)
          groups[0].bodies->RemoveValue((*_SuppressedBodies)[i]);
      }
      groups[0].journal = J0;
      groups[0].result = R;

      // Regrouping of the bodies put aside.
      if (_SuppressedBodies) {
        // Bodies put aside while suppress mode is off have no group to go to, so the run fails
        // instead of dropping them silently.
        if (GetSuppressMode() == 0) {
          fail(__LINE__);
        } else {
          // Each round fuses what the previous one put aside. With 5 bodies aside, a round leaving
          // 2 and a next one leaving 1 add two groups; the last body then gets a group of its own,
          // four groups in all with the first.
          while (true) {
            const int m = _SuppressedBodies->Size();
            if (m <= 1) break;
            Group again;
            again.journal = new KyrOrxJournalList(configuration);
            // Redirects the boolean to this round's journal, so J0 keeps describing the first
            // group only.
            B->SetJournal(again.journal);
            // The list is copied and then emptied because the next fusion puts its own rejected
            // bodies into the same member; what it holds afterwards belongs to this round alone.
            again.bodies = new KyrListPtrKyrBody(*_SuppressedBodies);
            _SuppressedBodies->RemoveAll();
            again.result = CompatibleWithError(B, again.bodies);
            for (int i = 1; i <= _SuppressedBodies->Size(); ++i)
              again.bodies->RemoveValue((*_SuppressedBodies)[i]);
            groups.push_back(again);
            // A round that puts aside as many bodies as it received made no progress: 3 in and 3
            // out ends the loop, which would otherwise repeat the same fusion.
            if (_SuppressedBodies->Size() >= m) break;
          }
          // Whatever is left becomes a result unchanged: the body itself, not a copy, with a
          // journal in which no fusion has been recorded.
          for (int i = 1; i <= _SuppressedBodies->Size(); ++i) {
            Group alone;
            alone.bodies = new KyrListPtrKyrBody;
            alone.bodies->Append((*_SuppressedBodies)[i]);
            alone.journal = new KyrOrxJournalList(configuration);
            alone.result = (*_SuppressedBodies)[i];
            groups.push_back(alone);
          }
        }
      }
      // From here on R and the first group's result must be the same non-null body; the manifolder
      // and the removal of R depend on it.
      if (!failed && (!R || groups.empty() || groups[0].result != R)) fail(__LINE__);
    }

    if (!failed) {
      // Domain rebuild of every new result.
      const bool old = L < EmptyInputsLevel();
      for (Group& group : groups) {
        KyrBody* r = group.result;
        const int at = r ? inputs.Locate(r) : 0;
        // Input bodies are not rebuilt, since they belong to the caller. Locate counts from 1 and
        // gives 0 for a body that is not an input. Lower levels spare only the first input: a
        // result equal to input 2 is rebuilt there and left as it is at higher levels.
        if (r && (at == 0 || (old && at != 1))) {
          RebuildDomains(group.result);
          // Reads R again so that it still matches the first group if the rebuild replaced the
          // body.
          if (&group == &groups[0]) R = group.result;
        }
      }

      const bool completion = L >= KyrOrxVersionLevel_Compatible_CompletionJournal;
      if (_NonManifoldAuthorized == 0) {
        // Manifold path: the manifolder separates the fused body into manifold results.
        if (groups.size() != 1) KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
        // The manifolder gets a copy of the data without a journal, so it cannot add to J0; its
        // part is collected per result through GetResult instead.
        KyrTopData manifoldData(td);
        manifoldData.SetJournal(nullptr);
        manifolder = KyrCreateTopManifolder(factory, &manifoldData, R);
        if (!manifolder) {
          fail(__LINE__);
        } else {
          if (tracker || completion) manifolder->EnableCellTracker(true);
          if (GetVolumeJournalMode())
            manifolder->SetVolumeJournalling(1);
          manifolder->Run();
          // Carried over to this operator before its own validity check in the clean-up.
          if (manifolder->InvalidResultsAreTolerated()) AuthoriseInvalidResults(true);
          const int m = manifolder->GetNumberOfResults();
          std::vector<KyrBody*> bodies(m, nullptr);
          std::vector<KyrOrxJournalList*> journals(m, nullptr);
          // Wider than the condition for handing the trackers over: with completion alone they are
          // built here and deleted after AddResults.
          const bool trackerJournals = tracker || completion || GetImprintFollowUpMode();
          std::vector<KyrOrxJournalList*> trackers(trackerJournals ? m : 0, nullptr);
          manifolder->BeginningResult();
          // Stops early if the manifolder runs out of results; the remaining entries then stay
          // null.
          for (int i = 0; i < m && manifolder->NextResult(); ++i) {
            KyrOrxJournalList* Ji = new KyrOrxJournalList(configuration);
            bodies[i] = manifolder->GetResult(Ji);
            // Each result needs the fusion history as well as its own separation step. A duplicate
            // is inserted because several results may share J0, which is deleted once all are
            // done.
            if (J0) Ji->InsertJournal(J0->Duplicate());
            if (trackerJournals && J0) {
              if (L >= ImprintPrereqLevel()) {
                KyrTopJournalTools tools(Ji, bodies[i], configuration);
                AddCopiedInputs(tools, inputs);
                tools.CorrectOutputs(1, 0, 0, 0, 0, 1, 1, 0, _VolumeJournalMode);
                if (GetImprintFollowUpMode()) tools.ImprintNewInternalEdges(nullptr);
              }
              // The tracker copy is taken before the reduction below, so it keeps the detail that
              // the result's own journal may lose.
              trackers[i] = Ji->Duplicate();
              trackers[i]->Tass();
              // A caller who asked for the complete journal keeps it; otherwise it is reduced by
              // one of three treatments chosen by level.
              if (initialComplete != 1) {
                KyrTopJournalTools tools(Ji, bodies[i], configuration);
                if (L < KyrOrxVersionLevel_Boolean_CellTrackerCorrectOutputs) {
                  tools.AddInputBodies(inputs);
                  tools.TrimJournal(1, 0);
                  tools.NetJournal(0);
                  if (completion) {
                    tools.ReplaceOperandes();
                    tools.ConvertCreationToModify();
                  }
                } else {
                  AddCopiedInputs(tools, inputs);
                  if (L < KyrOrxVersionLevel_TopCompatible_NewJournalTreatment) {
                    tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
                    tools.ConvertCreationToModify();
                  } else {
                    tools.CorrectOutputs(0, 1, 1, 0, 1, 1, 1, 0, _VolumeJournalMode);
                  }
                }
              }
            }
            Ji->Tass();
            if (IsCheckJournalOn())
              CheckOutputJournal(this, working, Ji, bodies[i], _InputBodies, _CompleteJournalMode);
            Ji->Tass();
            journals[i] = Ji;
          }
          const bool handTrackers = GetImprintFollowUpMode() || tracker;
          AddResults(bodies.data(), journals.data(), m,
                     handTrackers && trackerJournals ? trackers.data() : nullptr);
          ProtectInputResults();
          // Trackers that were not handed over still belong to this run. The vector is empty when
          // none were made.
          if (!(handTrackers && trackerJournals)) {
            for (KyrOrxJournalList* t : trackers) delete t;
          }
          // R was only an intermediate body if the first manifold result is another one, so it
          // leaves the factory, unless it is the caller's first input. Clearing R keeps the debug
          // dump and the error handler away from a removed body.
          if (m < 1 || bodies[0] != R) {
            if (working && R != inputs[1]) RemoveBody(R);
            R = nullptr;
          }
          // The results hold duplicates, so J0 can go. The first group's pointer names the same
          // object and is cleared with it to avoid a second delete.
          delete J0;
          J0 = nullptr;
          groups[0].journal = nullptr;
        }
      } else {
        // Non-manifold path: one result per group.
        const int n = static_cast<int>(groups.size());
        const bool trackerJournals =
            (tracker || GetImprintFollowUpMode()) && L >= SuppressModeLevel();
        std::vector<KyrOrxJournalList*> trackers(trackerJournals ? n : 0, nullptr);
        std::vector<KyrBody*> bodies(n, nullptr);
        std::vector<KyrOrxJournalList*> journals(n, nullptr);
        for (int i = 0; i < n; ++i) {
          Group& group = groups[i];
          KyrBody* r = group.result;
          KyrOrxJournalList* J = group.journal;
          KyrOrxJournalList* replaced = nullptr;
          // Only the bodies fused in this group are declared, not all inputs, as the journal
          // describes this group alone.
          if (GetImprintFollowUpMode() && J) {
            KyrTopJournalTools tools(J, r, configuration);
            AddCopiedInputs(tools, *group.bodies);
            tools.ImprintNewInternalEdges(nullptr);
          }
          if (L >= KyrOrxVersionLevel_Compatible_Lucarne &&
              L < KyrOrxVersionLevel_Compatible_FixJournalCheck)
            CheckOutputJournal(this, working, J, r, _InputBodies, _CompleteJournalMode);
          // Keeps hold of the journal as it is now; J may point to a reduced copy a few lines
          // below.
          KyrOrxJournalList* uncorrected = J;
          if (J && completion) {
            if (initialComplete == 1) {
              if (L >= KyrOrxVersionLevel_Compatible_FixJournalCheck) {
                KyrTopJournalTools tools(J, r, configuration);
                AddCopiedInputs(tools, inputs);
                tools.CorrectOutputs(1, 0, 0, 0, 0, 1, 1, 0, GetVolumeJournalMode());
              }
            } else {
              // The reduction works on a copy because the tracker journal still has to be taken
              // from the unreduced one, which is deleted only after that.
              KyrOrxJournalList* J2 = new KyrOrxJournalList(configuration);
              J2->InsertJournal(J->Duplicate());
              replaced = J;
              // The group points to the copy at once, so the clean-up deletes it if a later step
              // throws.
              group.journal = J = J2;
              KyrTopJournalTools tools(J, r, configuration);
              if (L < KyrOrxVersionLevel_Boolean_CellTrackerCorrectOutputs) {
                tools.AddInputBodies(inputs);
                tools.TrimJournal(1, 0);
                tools.NetJournal(0);
                tools.ReplaceOperandes();
                tools.ConvertCreationToModify();
              } else {
                AddCopiedInputs(tools, inputs);
                if (L < KyrOrxVersionLevel_TopCompatible_NewJournalTreatment) {
                  tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
                  tools.ConvertCreationToModify();
                  if (L >= KyrOrxVersionLevel_Compatible_MixedDimJournal)
                    tools.ConvertModifyToCreateForIncreasingDimension();
                } else {
                  tools.CorrectOutputs(0, 1, 1, 1, 1, 1, 1, 0, 0);
                }
              }
            }
          }
          // Must come before the replaced journal is deleted, since that may be the very one
          // duplicated here.
          if (trackerJournals && uncorrected) {
            trackers[i] = uncorrected->Duplicate();
            trackers[i]->Tass();
          }
          // Gives three ranges of levels: below the first threshold the check runs on request,
          // between the two it runs regardless, and from the second one up on request again.
          const bool check = L < KyrOrxVersionLevel_Compatible_FixJournalCheck
                                 ? IsCheckJournalOn()
                                 : (L < JournalUnCheckLevel() || IsCheckJournalOn());
          if (check)
            CheckOutputJournal(this, working, J, r, _InputBodies, _CompleteJournalMode);
          // A working factory that differs from the operator's would mark r with the
          // geometric-object mode 8; the platform's factory is its own working factory.
          delete replaced;
          // For the first group the deleted journal was J0 itself; the pointer is cleared so that
          // neither the error handler nor the clean-up deletes it again.
          if (replaced == J0) J0 = nullptr;
          bodies[i] = r;
          journals[i] = J;
        }
        AddResults(bodies.data(), journals.data(), n, trackerJournals ? trackers.data() : nullptr);
        ProtectInputResults();
        for (Group& group : groups) group.journal = nullptr;  // the table owns them now
        // J0 was either handed over with the first group or already replaced by its reduced copy.
        J0 = nullptr;
      }

      if (!failed) {
        if (GetImprintFollowUpMode()) {
          if (auto* extension = dynamic_cast<KyrExtTopOperator*>(GetExtensible()))
            KyrTopImprintCellServices::EventuallyDeactiveGenericPropag(extension, inputs);
        }
        if (L >= KyrOrxVersionLevel_Compatible_Stabilized_Orientations) StabilizeOrientations();
      }
    }
  } catch (KyrError&) {
    // J0 is deleted here, so the group sharing it loses its pointer; journals of other groups are
    // left to the clean-up.
    delete J0;
    for (Group& group : groups) {
      if (group.journal == J0) group.journal = nullptr;
    }
    J0 = nullptr;
    // Removes the partly processed fusion from the factory, but not when it is the caller's first
    // input.
    if (R && working && R != inputs[1]) RemoveBody(R);
    R = nullptr;
    ReleaseResults();
    // Kept rather than rethrown at once, so that the operators, lists and journals below are
    // released first.
    kept = std::current_exception();
  }

  // Clean-up, always.
  if (manifolder) manifolder->Release();
  DoCheckValidityOfResultBodies(false);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("CompatibleResult", "", 0)) {
    KyrListPtrKyrIOrxObject objects;
    for (int i = 1; i <= inputs.Size(); ++i)
      if (inputs[i]) objects.Append(inputs[i]);
    if (R) objects.Append(R);
    dump->SaveObjects(objects, "", 1);
  }
  // A successful run and a caught error both leave J0 null, so this dump happens only after a
  // failure recorded by the flag.
  if (IsCheckJournalOn() && J0) J0->Dump(KyrOrxOutput::GetOut());
  for (Group& group : groups) {
    // The journal equal to J0 is skipped here and deleted once, after the loop.
    if (group.journal && group.journal != J0) delete group.journal;
    delete group.bodies;
  }
  delete J0;
  if (B) B->Release();
  // Converts the kept error for the caller, as the last step; a failure recorded by the flag comes
  // back as 0 instead.
  if (kept) std::rethrow_exception(KyrTopOpErrorConverter(kept));
  return failed ? 0 : 1;
}
