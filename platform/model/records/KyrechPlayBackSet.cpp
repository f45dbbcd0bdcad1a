/*
 * Links are appended and never overwritten, and look-ups walk them from the newest back, which is
 * how a later link hides an earlier one.
 */
#include "KyrechPlayBackSet.h"

KyrechPlayBackSet::~KyrechPlayBackSet() {
  std::vector<Entry> links;
  // The list is emptied before the releases, so code run by a datum's destruction finds no entry
  // that is being released.
  links.swap(links_);
  for (Entry& entry : links) entry.data->Release();
}

KyrBaseUnknown* KyrechPlayBackSet::FindData(const std::string& dataName) const {
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (it->dataName == dataName) return it->data;
  return nullptr;
}

void KyrechPlayBackSet::Link(KyrechAttribute* record, const std::string& linkName,
                             const std::string& dataName, KyrBaseUnknown* data) {
  if (!record || !data) return;
  // One reference per link: a datum linked twice is counted twice and released twice.
  data->AddRef();
  links_.push_back(Entry{record, linkName, dataName, data});
}

const KyrechPlayBackSet::Entry* KyrechPlayBackSet::FindLink(const KyrechAttribute* record,
                                                            const std::string& linkName) const {
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if (it->record == record && it->linkName == linkName) return &*it;
  return nullptr;
}

KyrBaseUnknown* KyrechPlayBackSet::GetLinked(const KyrechAttribute* record,
                                             const std::string& linkName) const {
  const Entry* entry = FindLink(record, linkName);
  return entry ? entry->data : nullptr;
}

std::string KyrechPlayBackSet::GetLinkedDataName(const KyrechAttribute* record,
                                                 const std::string& linkName) const {
  const Entry* entry = FindLink(record, linkName);
  return entry ? entry->dataName : std::string();
}
