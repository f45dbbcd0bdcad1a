// The persistency step of the output check of a replayed operator: the frozen objects of the
// run are saved into memory, loaded back into a factory of their own and compared by tag with
// the originals.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "KyrBody.h"
#include "KyrCloseOrxContainer.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectsLoad.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrMakePoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxNameDictionary.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"
#include "KyrReplayCheckDiffReport.h"
#include "KyrReplayCheckStep.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"

namespace {

// The saved stream is copied into a buffer of this size held in place; a longer one takes a
// heap block.
constexpr std::size_t kInPlaceBytes = 131072;
// The type names of the objects found different are gathered in a dictionary of this size.
constexpr int kDifferenceBuckets = 10;
// The comparison by tag looks at the objects' own records too.
constexpr int kCompareRecords = 1;

bool BelongsToAFactory(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl && impl->GetFactory();
}

// The frozen objects of the run: the inputs to copy, then the inputs not copied (bodies that are
// not null, other objects that belong to a factory), then the results that are not null. None
// when the freeze mode is off.
KyrListPtrKyrIOrxObject FrozenObjects(KyrExtTopOperator* ext, bool freeze) {
  KyrListPtrKyrIOrxObject frozen;
  if (!freeze) return frozen;
  if (KyrTopCheckJournalData* data = ext->GetTopCheckJournalData(false)) {
    const KyrListPtrKyrBody* bodies[2] = {&data->copyModeInputBodies, &data->noCopyModeInputBodies};
    const KyrListPtrKyrIOrxObject* others[2] = {&data->copyModeInputObjects,
                                                &data->noCopyModeInputObjects};
    for (int pass = 0; pass < 2; ++pass) {
      for (KyrBody* body : *bodies[pass])
        if (body) frozen.Append(body);
      for (KyrIOrxObject* object : *others[pass])
        if (BelongsToAFactory(object)) frozen.Append(object);
    }
  }
  KyrBody** results = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int resultCount = 0;
  ext->GetAllResults(results, journals, resultCount);
  for (int i = 0; i < resultCount; ++i)
    if (results[i]) frozen.Append(results[i]);
  std::free(results);
  std::free(journals);
  return frozen;
}

// The implementation container of `factory`, made ready as the model's creation sequences do
// (null for no factory).
KyrOrxContainer* ContainerOf(KyrGeoFactory* factory) {
  if (!factory) return nullptr;
  if (!factory->GetImplContainer()) KyrGeoFactoryProtected::InitRootContainer(factory);
  return factory->GetImplContainer();
}

// One line of the difference report under the test scenario's log directory (none: no report).
void ReportDifferences(const KyrOrxNameDictionary& names, int differences) {
  const char* logDirectory = KyrOrxIsUnderNox::GetKyrMathNoxLOG();
  if (!logDirectory) return;
  KyrReplayCheckDiffReport::Line line;
  const char* framework = KyrOrxIsUnderNox::GetFwName();
  const char* test = KyrOrxIsUnderNox::GetNoxName();
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  line.framework = framework ? framework : "";
  line.testName = test ? test : "";
  line.scenario = scenario ? scenario : "";
  line.executable = KyrMakePoint::GetComputerAndMain();
  for (int i = 1; i <= names.Size(); ++i) line.types.emplace_back(names.GetName(i));
  line.differences = differences;
  KyrReplayCheckDiffReport::Append(logDirectory, line);
}

}  // namespace

// Save, copy, load and compare run under error handlers: a platform error counts one error of
// the step and is flushed. What the step cannot do without (the save's and the load's own
// answers, the copy, the count, the containers) ends the whole output check instead.
bool KyrTopOperator::CheckOutputPersistency(KyrReplayCheckStep& step, KyrExtTopOperator* ext,
                                            KyrOrxOutput& out, int& failures) {
  step.status = KyrReplayCheckStep::kNotEvaluated;
  KyrListPtrKyrIOrxObject frozen = FrozenObjects(ext, GetFreezeMode() != KyrBodyFreezeMode_Off);
  if (frozen.Size() == 0 || KyrOrxStreamVersionOfNOrxSaved() < kKyrOrxStreamLevelPersistencyCheck) {
    return true;
  }
  frozen.RemoveDuplicates();
  const int level = KyrOrxStreamVersionOfKyrPartSaved();
  KyrGeoFactory* factory = GetFactory();
  auto loadedFactory = factory ? std::make_unique<KyrGeoFactory>(factory->GetTolerance())
                               : std::make_unique<KyrGeoFactory>();
  bool mechanicsFailed = false;
  int errors = 0;
  try {
    KyrOrxMemoryStream saved;
    saved.ClearSavingOption();
    std::unique_ptr<uint8_t[]> heapBlock;
    uint8_t inPlace[kInPlaceBytes];
    std::size_t length = 0;
    uint8_t* buffer = inPlace;
    if (KyrIOrxObjectsSave::Save(saved, frozen, level) != KyrIOrxObjectsSave::kSaved) {
      mechanicsFailed = true;
    } else {
      length = saved.GetLength();
      std::size_t capacity = sizeof inPlace;
      if (length > capacity) {
        heapBlock = std::make_unique<uint8_t[]>(length);
        buffer = heapBlock.get();
        capacity = length;
      }
      mechanicsFailed = saved.GetMemoryCopy(buffer, capacity) != length;
    }
    if (!mechanicsFailed) {
      try {
        KyrOrxMemoryStream toLoad(buffer, length);
        toLoad.ClearSavingOption();
        KyrListPtrKyrIOrxObject loaded;
        if (KyrIOrxObjectsLoad::Load(toLoad, *loadedFactory, loaded) !=
                KyrIOrxObjectsLoad::kLoaded ||
            loaded.Size() != frozen.Size()) {
          mechanicsFailed = true;
        } else {
          step.status = KyrReplayCheckStep::kPassed;
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        ++errors;
        error.Flush();
      }
    }
    if (!mechanicsFailed && step.status == KyrReplayCheckStep::kPassed) {
      step.status = KyrReplayCheckStep::kNotEvaluated;
      KyrOrxContainer* loadedContainer = ContainerOf(loadedFactory.get());
      KyrOrxContainer* ownContainer = ContainerOf(factory);
      if (!loadedContainer || !ownContainer) {
        mechanicsFailed = true;
      } else {
        try {
          KyrOrxNameDictionary names(kDifferenceBuckets);
          const int differences =
              loadedContainer->AsymetricDiffByTag(ownContainer, level, names, kCompareRecords);
          if (differences != 0) ReportDifferences(names, differences);
          step.status = KyrReplayCheckStep::kPassed;
        } catch (KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          ++errors;
          error.Flush();
        }
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    ++errors;
    error.Flush();
  }
  KyrCloseOrxContainer(loadedFactory.get());
  loadedFactory.reset();
  if (mechanicsFailed) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (errors != 0) {
    out << "<** CheckOutput : KO  (Persistency(Save-Load) of outputs has failed."
        << "\n";
    KyrOrxOutput::GetOut() << "   CheckOutput : KO  (Persistency(Save-Load) of outputs has failed.)"
                           << "\n";
    failures += step.Registered(ext->KyrOrxReplay_CheckOutput_Persistency(out));
  }
  step.End();
  return true;
}
