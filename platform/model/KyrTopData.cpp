#include "KyrTopData.h"

#include "KyrSoftwareConfiguration.h"

KyrTopData::KyrTopData(KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal)
    : journal_(journal) {
  SetSoftwareConfiguration(configuration);
}

KyrTopData::KyrTopData(const KyrTopData& other)
    : journal_(other.journal_), journalByOperator_(other.journalByOperator_) {
  SetSoftwareConfiguration(other.configuration_);
}

KyrTopData& KyrTopData::operator=(const KyrTopData& other) {
  SetSoftwareConfiguration(other.configuration_);
  journal_ = other.journal_;
  journalByOperator_ = other.journalByOperator_;
  return *this;
}

KyrTopData::~KyrTopData() { SetSoftwareConfiguration(nullptr); }

// The new configuration is referenced before the old one is released, so that giving the data
// the configuration it already holds never destroys it.
void KyrTopData::SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}
