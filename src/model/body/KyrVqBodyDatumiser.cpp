// The library's body datumiser: copies moved through the transformation manager.

#include "KyrVqBodyDatumiser.h"

#include <utility>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTransfoManager.h"

// Copies the input bodies into the factory through a transformation manager and publishes the
// copies as frozen results. The constructor gathers the non-null inputs, and Run first calls SetUp
// to drop what the previous run left. Run then fills the image map as it goes, but hands over the
// results and the journal only once every input has been copied. The getters read that shared
// state, so they find nothing before a successful run.
KyrVqBodyDatumiser::KyrVqBodyDatumiser(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                                       const KyrTopData& data,
                                       const KyrListPtrKyrIOrxObject* objects)
    : KyrBodyDatumiser(factory, data), configuration_(data.GetSoftwareConfiguration()) {
  // This reference is held until the destructor releases it; a null configuration is accepted in
  // both places.
  if (configuration_) configuration_->AddRef();
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) inputs_.Append(bodies[i]);
  SetObjectsToKeep(objects);
}

KyrVqBodyDatumiser::~KyrVqBodyDatumiser() {
  if (configuration_) configuration_->Release();
}

void KyrVqBodyDatumiser::SetUp() {
  results_.RemoveAll();
  images_.clear();
  journal_.reset();
  // One input with a domain is enough for 0: inputs with 0 and 2 domains give status 0, and Run
  // then copies the empty one as well.
  status_ = 1;
  for (int i = 1; i <= inputs_.Size(); ++i)
    if (inputs_[i]->GetNbDomains() > 0) status_ = 0;
}

void KyrVqBodyDatumiser::SetTransformation(const KyrMathTransformation& transformation) {
  transformation_ = transformation;
}

int KyrVqBodyDatumiser::Run() {
  SetUp();
  if (status_ == 1) return 1;
  // Refuses a transformation that is not a similitude before anything is made.
  KyrTransfoManager manager(transformation_, GetFactory(), KyrTransfoManager::kCopyType,
                            configuration_);
  for (int i = 1; i <= inputs_.Size(); ++i) manager.Add(static_cast<KyrIOrxObject*>(inputs_[i]));
  manager.Run();
  // Objects to keep are not added to the manager, so their images are asked for separately, before
  // the ReadImage calls below.
  for (int i = 1; i <= objectsToKeep_.Size(); ++i) manager.ComputeImage(objectsToKeep_[i]);

  auto journal = std::make_unique<KyrOrxJournalList>(configuration_);
  KyrListPtrKyrBody made;
  for (int i = 1; i <= inputs_.Size(); ++i) {
    KyrBody* input = inputs_[i];
    auto* image =
        dynamic_cast<KyrBody*>(manager.ReadImage(static_cast<const KyrIOrxObject*>(input)));
    // The cast makes a missing image and an image that is not a body fail alike. Only images_
    // needs clearing, since results_ and journal_ are still empty from SetUp.
    if (!image) {
      images_.clear();
      return 2;
    }
    made.Append(image);
    images_[input] = image;
    // Every cell of the input is modified into its copy, cell for cell.
    for (short dimension = 0; dimension <= 3; ++dimension) {
      KyrListPtrKyrCell cells;
      input->GetAllCells(cells, dimension);
      for (int c = 1; c <= cells.Size(); ++c) {
        KyrIOrxObject* copy = manager.ReadImage(static_cast<const KyrIOrxObject*>(cells[c]));
        if (!copy) {
          images_.clear();
          return 2;
        }
        images_[cells[c]] = copy;
        // Fresh lists for each cell keep every journal entry a one-to-one pair.
        KyrListPtrKyrIOrxObject olds, news;
        olds.Append(cells[c]);
        news.Append(copy);
        journal->ReportUnspecModify(olds, news);
      }
    }
  }
  // Unlike a cell, a kept object without an image is skipped and does not fail the run.
  for (int i = 1; i <= objectsToKeep_.Size(); ++i)
    if (KyrIOrxObject* image =
            manager.ReadImage(static_cast<const KyrIOrxObject*>(objectsToKeep_[i])))
      images_[objectsToKeep_[i]] = image;
  for (int i = 1; i <= made.Size(); ++i) {
    made[i]->Freeze();
    results_.Append(made[i]);
  }
  journal_ = std::move(journal);
  return 0;
}

KyrBody* KyrVqBodyDatumiser::GetResult() { return results_.Size() ? results_[1] : nullptr; }

KyrBody* KyrVqBodyDatumiser::GetResult(KyrOrxJournalList*& journal) {
  KyrBody* result = GetResult();
  // The member journal stays in place, so each call yields a separate copy. It covers all inputs,
  // not just the first body.
  journal = result && journal_ ? journal_->Duplicate() : nullptr;
  return result;
}

void KyrVqBodyDatumiser::GetResults(KyrListPtrKyrBody& bodies) {
  // Appends, leaving entries already in the caller's list.
  for (int i = 1; i <= results_.Size(); ++i) bodies.Append(results_[i]);
}

void KyrVqBodyDatumiser::SetObjectsToKeep(const KyrListPtrKyrIOrxObject* objects) {
  objectsToKeep_.RemoveAll();
  if (!objects) return;
  for (int i = 1; i <= objects->Size(); ++i)
    if ((*objects)[i]) objectsToKeep_.Append((*objects)[i]);
}

KyrIOrxObject* KyrVqBodyDatumiser::GetImage(KyrIOrxObject* input) {
  // Lookup is by address, and find adds no entry for an unknown object.
  auto found = images_.find(input);
  return found == images_.end() ? nullptr : found->second;
}

void KyrVqBodyDatumiser::Dump(KyrOrxOutput& out) const {
  out << "KyrVqBodyDatumiser: inputs " << inputs_.Size() << ", tolerance " << tolerance_
      << ", keep topology " << static_cast<int>(keepTopology_) << ", objects to keep "
      << objectsToKeep_.Size() << ", status " << status_ << ", datum bodies " << results_.Size()
      << "\n";
}
